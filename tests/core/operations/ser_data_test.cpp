/*
 * Tests for the serializable operation records. Each record class exposes an ordered list of
 * published properties that can be read and written as text. Records copy themselves through
 * Assign and Clone, and CreateSerData picks a record class for each part type. TDefaultSerValues
 * keeps a store of default records, keyed by part type or sub-type name. Records are created by
 * class name or part type, then inspected through Properties, FindProperty and SerDataAs, which
 * returns null for a record of a different class.
 */
#include "core/operations/ser_data.h"
#include "core/operations/ser_data_defaults.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// Published properties in declaration order with their stored default texts.
TEST(SerData, PropertyOrderAndClassDefaults) {
    // Each case lists the properties a class adds after the two common ones, as Name=Text pairs
    // read from a fresh record.
    struct Case {
        const char* cls;
        QStringList namesAndValues; // name=value pairs after OpPartType
    };
    const Case cases[] = {
        {"TSerData", {}},
        {"TTextData", {u"Text="_s}},
        {"TTextOcsData",
         {u"Text="_s, u"IgnoreCase=True"_s, u"OcrType=octIndexFromStart"_s, u"OcrIndex=1"_s}},
        {"TTextTypeData",
         {u"CharType=chtDigit"_s, u"OcrType=octIndexFromStart"_s, u"OcrIndex=1"_s}},
        {"TTextPartWordData",
         {u"SearchWord="_s, u"IgnoreCase=True"_s, u"OcrType=octIndexFromStart"_s, u"OcrIndex=1"_s,
          u"RelativePos=repBefore"_s}},
        {"TTextPartTypeData",
         {u"CharType=chtDigit"_s, u"OcrType=octIndexFromStart"_s, u"OcrIndex=1"_s,
          u"RelativePos=repBefore"_s}},
        {"TSimplePosData", {u"Pos=1"_s, u"PosType=octIndexFromStart"_s}},
        {"TShiftData", {u"Value=1"_s, u"MoveToType=mtoMoveToLeft"_s}},
        {"TSequenceData",
         {u"Increment=1"_s, u"RestartFlags=[]"_s, u"StartValue=001"_s, u"Prefix="_s, u"Suffix="_s,
          u"SequenceType=sqtOrdered"_s}},
        {"TRelCharPosData",
         {u"StartPos=1"_s, u"StartPosType=octIndexFromStart"_s, u"EndPos=1"_s,
          u"EndPosType=octIndexFromStart"_s, u"RelativePos=repUntil"_s}},
        {"TNameExtData", {u"NameChecked=True"_s, u"ExtChecked=False"_s}},
        {"TNotationData", {u"CaseType=catUpperCase"_s, u"Operation=nooUpAfterSpaces"_s}},
        {"TMetaData", {u"DataType=mdtExifDate"_s, u"Data="_s, u"Prefix="_s}},
        {"TListData", {u"FileName="_s, u"Prefix="_s, u"Suffix="_s, u"Trim=True"_s}},
        {"TTrimData", {u"TrimType=trtBoth"_s, u"NameChecked=True"_s, u"ExtChecked=True"_s}},
        {"TPropertyData", {u"DataType=prtCreationDate"_s, u"Data="_s, u"Prefix="_s}},
        {"TOtherData", {u"DataType=odtNameList"_s, u"Data="_s, u"Prefix="_s, u"Suffix="_s}},
        {"TLineChangeData", {u"LineChange=lctRemoveEmpty"_s, u"Step=1"_s}},
        {"TStringListData", {u"List="_s}},
        {"TMoveCopyData", {u"List="_s, u"Path="_s}},
    };
    // The table must cover every registered class, so adding a record class fails here until it is
    // listed.
    EXPECT_EQ(SerDataClassNames().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto r = CreateSerDataByClassName(QString::fromLatin1(c.cls));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ClassName(), QLatin1StringView(c.cls));
        const auto& props = r->Properties();
        // Every class starts with OpPartType and the read-only SpecialDataType, hence the extra
        // two properties.
        ASSERT_EQ(props.size(), std::size_t(c.namesAndValues.size() + 2));
        EXPECT_EQ(props[0]->Name(), "OpPartType"_L1);
        EXPECT_EQ(props[0]->GetText(*r), u"optUnKnown"_s);
        EXPECT_EQ(props[1]->Name(), "SpecialDataType"_L1);
        EXPECT_TRUE(props[1]->IsReadOnly());
        for (qsizetype i = 0; i < c.namesAndValues.size(); ++i)
            EXPECT_EQ(QString(props[i + 2]->Name()) + u'=' + props[i + 2]->GetText(*r),
                      c.namesAndValues[i]);
    }
    // Class-name lookup is case-sensitive and accepts only record classes.
    EXPECT_FALSE(CreateSerDataByClassName(u"ttextdata"));
    EXPECT_FALSE(CreateSerDataByClassName(u"TStringList"));
}

TEST(SerData, SetFromStoredText) {
    TSequenceData seq;
    const TSerProperty* flags = seq.FindProperty(u"RestartFlags");
    ASSERT_TRUE(flags);
    EXPECT_EQ(flags->Kind(), TSerPropertyKind::spkSet);
    // Set texts parse in any case and are written back in their proper spelling. A set with an
    // unknown member is rejected and leaves the old value.
    EXPECT_TRUE(flags->SetText(seq, u"[srFolder,SRFILETYPE]"));
    EXPECT_EQ(flags->GetText(seq), u"[srFolder,srFileType]"_s);
    EXPECT_FALSE(flags->SetText(seq, u"[srNope]"));
    EXPECT_EQ(flags->GetText(seq), u"[srFolder,srFileType]"_s);

    // Enum properties follow the same rule: any case is accepted, and an unknown name fails
    // without changing the field.
    EXPECT_TRUE(seq.FindProperty(u"SequenceType")->SetText(seq, u"SQTRANDOM"));
    EXPECT_EQ(seq.FSequenceType, TSequenceType::sqtRandom);
    EXPECT_FALSE(seq.FindProperty(u"SequenceType")->SetText(seq, u"sqtChaos"));
    EXPECT_EQ(seq.FSequenceType, TSequenceType::sqtRandom);
    // Integer text must be fully numeric; a leading minus is allowed.
    EXPECT_FALSE(seq.FindProperty(u"Increment")->SetText(seq, u"x1"));
    EXPECT_TRUE(seq.FindProperty(u"Increment")->SetText(seq, u"-3"));
    EXPECT_EQ(seq.FIncrement, -3);
    // The read-only property refuses writes, and an unknown name finds no property.
    EXPECT_FALSE(seq.FindProperty(u"SpecialDataType")->SetText(seq, u"sdtList"));
    EXPECT_EQ(seq.FindProperty(u"Nope"), nullptr);

    // A property of one class never touches a record of another.
    TTextData text;
    // The Prefix property looked up on a TSequenceData refuses a TTextData target and returns
    // false instead of writing.
    EXPECT_FALSE(seq.FindProperty(u"Prefix")->SetText(text, u"x"));

    TNameExtData ne;
    const TSerProperty* name = ne.FindProperty(u"NameChecked");
    struct B {
        const char16_t* text;
        bool ok;
        bool value;
    };
    // Booleans accept False and True in any case, or an integer where 0 is false and any other
    // number, even a negative one, is true. Other words and the empty string fail.
    const B bools[] = {{u"False", true, false}, {u"TRUE", true, true}, {u"0", true, false},
                       {u"7", true, true},      {u"-1", true, true},   {u"yes", false, false},
                       {u"", false, false}};
    for (const auto& b : bools) {
        // The flag is reset each round, so a true result proves the write happened.
        ne.FNameChecked = false;
        const QString text = QString::fromUtf16(b.text);
        EXPECT_EQ(name->SetText(ne, text), b.ok) << text.toStdString();
        if (b.ok) {
            EXPECT_EQ(ne.FNameChecked, b.value);
        }
    }
}

TEST(SerData, AssignOnlyFromSameClass) {
    TTextOcsData ocs;
    ocs.FOpPartType = PT::optReplaceOcs;
    ocs.FText = u"abc"_s;
    TTextData text;
    text.FOpPartType = PT::optInsertText;
    text.FText = u"keep"_s;
    // Assigning from a different class does nothing: both the part type and the text keep their
    // values.
    text.Assign(ocs);
    EXPECT_EQ(text.FOpPartType, PT::optInsertText);
    EXPECT_EQ(text.FText, u"keep"_s);

    TTextOcsData copy;
    copy.Assign(ocs);
    EXPECT_EQ(copy.FOpPartType, PT::optReplaceOcs);
    EXPECT_EQ(copy.FText, u"abc"_s);
    // FIgnoreCase comes through as true, which is also the class default shown in the property
    // table.
    EXPECT_TRUE(copy.FIgnoreCase);

    // A plain TSerData takes the part type of any record.
    TSerData plain;
    plain.Assign(ocs);
    EXPECT_EQ(plain.FOpPartType, PT::optReplaceOcs);

    TMoveCopyData move;
    move.FList = {u"a"_s, u"b"_s};
    move.FFileName = u"/x"_s;
    // Clone gives an independent record: changing the clone's list leaves the source list alone.
    // The clone is a TMoveCopyData, so casting it to TTextData gives null.
    auto clone = move.Clone();
    auto* c = SerDataAs<TMoveCopyData>(clone.get());
    ASSERT_TRUE(c);
    c->FList[0] = u"changed"_s;
    EXPECT_EQ(move.FList[0], u"a"_s);
    EXPECT_EQ(c->FFileName, u"/x"_s);
    EXPECT_EQ(SerDataAs<TTextData>(clone.get()), nullptr);
}

TEST(SerData, RecordClassPerPartType) {
    // Several part types share one record class, and SerDataClassName reports the same class that
    // CreateSerData builds.
    const std::pair<PT, const char*> cases[] = {
        {PT::optInsertOnAfterText, "TTextOcsData"},
        {PT::optInsertOnBeforeOrAfterChars, "TTextPartWordData"},
        {PT::optMoveToBeforeOrAfterType, "TTextPartTypeData"},
        {PT::optRemoveRelCharPos, "TRelCharPosData"},
        {PT::optChangeNotationOfNameExt, "TNameExtData"},
        {PT::optReplaceExtension, "TSerData"},
        {PT::optRemoveDuplicateChars, "TTextData"},
        {PT::optInsertSequence, "TSequenceData"},
        {PT::optChangeNotationToList, "TListData"},
        {PT::optInsertMetaDataIptc, "TMetaData"},
        {PT::optReplaceWithProperty, "TPropertyData"},
        {PT::optInsertOtherDataRandomChars, "TOtherData"},
        {PT::optMoveToPos, "TSimplePosData"},
        {PT::optMoveToLeftOrRight, "TShiftData"},
        {PT::optMultiReplace, "TStringListData"},
        {PT::optRemoveSpaces, "TTrimData"},
        {PT::optChangeNotationToCriteria, "TNotationData"},
        {PT::optChangeLineCount, "TLineChangeData"},
        {PT::optMoveData, "TMoveCopyData"},
    };
    for (auto [type, cls] : cases) {
        auto r = CreateSerData(type);
        ASSERT_TRUE(r) << cls;
        EXPECT_EQ(r->ClassName(), QLatin1StringView(cls));
        EXPECT_EQ(SerDataClassName(type), QLatin1StringView(cls));
    }
    EXPECT_EQ(CreateSerData(PT::optUnKnown), nullptr);
    // Every part type except optUnKnown gets a record.
    for (auto t : EnumValues<TOperationPartType>())
        EXPECT_EQ(CreateSerData(t) == nullptr, t == PT::optUnKnown);

    // A newly created range record starts at position 1 counted from the start, with repUntil as
    // its relative position.
    auto range = CreateSerData(PT::optReplaceRelCharPos);
    auto* rel = SerDataAs<TRelCharPosData>(range.get());
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->FRelativePos, TRelativePosition::repUntil);
    EXPECT_EQ(rel->FStartPos, 1);
    EXPECT_EQ(rel->FStartOcrType, TOccurrenceType::octIndexFromStart);
}

TEST(DefaultSerValues, StoredDefaultsAndGenericPartTypes) {
    TDefaultSerValues store;
    EXPECT_EQ(TDefaultSerValues::SpecialKeys().size(), 14);
    // With nothing stored, GetDefaultSer builds a fresh record of the part type's class, and
    // optUnKnown yields null.
    auto fresh = store.GetDefaultSer(PT::optInsertText);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->ClassName(), "TTextData"_L1);
    EXPECT_TRUE(SerDataAs<TTextData>(fresh.get())->FText.isEmpty());
    EXPECT_EQ(store.GetDefaultSer(PT::optUnKnown), nullptr);

    auto def = std::make_unique<TTextData>();
    def->FText = u"Foto_"_s;
    def->FOpPartType = PT::optInsertText;
    // SetDefaultSer takes ownership. GetDefaultSer then returns a copy distinct from the stored
    // record, which GetStoredDefault exposes.
    store.SetDefaultSer(PT::optInsertText, std::move(def));
    auto copy = store.GetDefaultSer(PT::optInsertText);
    EXPECT_EQ(SerDataAs<TTextData>(copy.get())->FText, u"Foto_"_s);
    EXPECT_NE(copy.get(), store.GetStoredDefault(PT::optInsertText));
    // Another part type of the same class is untouched.
    EXPECT_TRUE(
        SerDataAs<TTextData>(store.GetDefaultSer(PT::optReplaceWithText).get())->FText.isEmpty());

    // A generic part type files its record under the record's own sub-type.
    auto meta = std::make_unique<TMetaData>();
    meta->FDataType = TMetaDataType::mdtImage;
    meta->FData = u"ipWidth:"_s;
    TSerData* raw = meta.get();
    store.SetDefaultSer(PT::optInsertMetaData, std::move(meta));
    // A record stored under a generic part type is filed by its FDataType name. The string lookup
    // for mdtImage therefore returns the very object passed in, while the generic slot and the
    // image part type stay empty.
    EXPECT_EQ(store.GetDefaultSer(u"mdtImage"_s), raw);
    EXPECT_EQ(store.GetStoredDefault(PT::optInsertMetaData), nullptr); // mdtExifDate
    EXPECT_EQ(store.GetStoredDefault(PT::optReplaceWithMetaDataImage), nullptr);
    EXPECT_EQ(store.GetDefaultSer(u"nope"_s), nullptr);

    auto seq = std::make_unique<TSequenceData>();
    raw = seq.get();
    store.SetDefaultSer(PT::optReplaceWithSequence, std::move(seq));
    // Both sequence part types resolve to the same stored slot, so a record set through the
    // replace type is returned for the insert type.
    EXPECT_EQ(store.GetStoredDefault(PT::optInsertSequence), raw);

    // Clear drops every stored record, both the part-type slots and the sub-type keys.
    store.Clear();
    EXPECT_EQ(store.GetStoredDefault(PT::optInsertText), nullptr);
    EXPECT_EQ(store.GetDefaultSer(u"sqtOrdered"_s), nullptr);
}

} // namespace
} // namespace quillon
