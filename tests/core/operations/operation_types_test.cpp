/*
 * Tests for the operation type tables. They check the stored ordinals and name round trip of
 * TOperationPartType, the kind fields GetPartTypeKinds attaches to each part type, and how each
 * TOperationType splits into two text types. They also check captions and the nested menus built
 * for each text type. The menu test walks every menu with CollectLeaves and checks that each
 * current part type appears exactly once and has a record class. The last test checks that the
 * captions used above are registered with the language manager.
 */
#include "core/operations/operation_types.h"
#include "core/operations/ser_data.h"
#include "support/test_support.h"
#include "translation/language_manager.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

TEST(OperationTypes, PartTypeGroupsStartAtStoredOrdinals) {
    // The counts pin the sizes of both enums. The start table fixes the numeric value of the first
    // member of each group, so inserting a value earlier in the enum shifts these numbers and
    // fails here.
    EXPECT_EQ(EnumCount<TOperationPartType>(), 84);
    const std::pair<PT, int> starts[] = {{PT::optUnKnown, 0},
                                         {PT::optReplaceOcs, 1},
                                         {PT::optReplaceWithText, 9},
                                         {PT::optInsertOnBeforeOrAfterText, 32},
                                         {PT::optInsertText, 38},
                                         {PT::optMoveText, 61},
                                         {PT::optMoveToLeftOrRight, 65},
                                         {PT::optRemoveOcs, 69},
                                         {PT::optChangeNotationOfNameExt, 78},
                                         {PT::optChangeLineCount, 81},
                                         {PT::optMultiReplace, 82},
                                         {PT::optMoveData, 83}};
    for (auto [type, ordinal] : starts)
        EXPECT_EQ(static_cast<int>(type), ordinal) << EnumToName(type).toStdString();
    // Each name maps back to its own value.
    for (auto t : EnumValues<TOperationPartType>())
        EXPECT_EQ(EnumFromName<TOperationPartType>(EnumToName(t)), t);
    EXPECT_EQ(EnumToName(PT::optInsertOtherDataRandomChars), u"optInsertOtherDataRandomChars"_s);
    EXPECT_EQ(EnumToName(TOperationType::otMoveData), u"otMoveData"_s);
    EXPECT_EQ(EnumCount<TOperationTextType>(), 12);
}

TEST(OperationTypes, PartTypeKinds) {
    struct Case {
        PT type;
        TSpecialDataType special;
    };
    // Only the specific sub-types carry a special data type; the generic member of a group, such
    // as optReplaceWithSequence or optInsertMetaData, reports sdtNone.
    const Case cases[] = {
        {PT::optReplaceWithSequenceRandom, TSpecialDataType::sdtSequence},
        {PT::optReplaceWithSequence, TSpecialDataType::sdtNone},
        {PT::optInsertMetaDataAudio, TSpecialDataType::sdtMetaData},
        {PT::optInsertMetaData, TSpecialDataType::sdtNone},
        {PT::optReplaceWithPropertyFileSize, TSpecialDataType::sdtProperty},
        {PT::optInsertOtherDataTodaysDate, TSpecialDataType::sdtOtherData},
        {PT::optChangeNotationToList, TSpecialDataType::sdtList},
        {PT::optReplaceWithList, TSpecialDataType::sdtNone},
        {PT::optInsertText, TSpecialDataType::sdtNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPartTypeKinds(c.type).SpecialDataType, c.special)
            << EnumToName(c.type).toStdString();

    // Besides the special type, the kinds record which sequence, metadata, property or other-data
    // sub-type a part type selects.
    EXPECT_EQ(GetPartTypeKinds(PT::optInsertSequenceRandom).SequenceType, TSequenceType::sqtRandom);
    EXPECT_EQ(GetPartTypeKinds(PT::optReplaceWithMetaDataIptc).MetaDataType,
              TMetaDataType::mdtIptc);
    EXPECT_EQ(GetPartTypeKinds(PT::optInsertPropertyParentFolder).PropertyType,
              TPropertyType::prtParentFolder);
    EXPECT_EQ(GetPartTypeKinds(PT::optReplaceWithOtherDataRandomChars).OtherDataType,
              TOtherDataType::odtRandomChars);

    // A record reports its special data type from its FOpPartType, so setting the part type is
    // enough to change it.
    TSequenceData seq;
    seq.FOpPartType = PT::optReplaceWithSequenceRandom;
    EXPECT_EQ(seq.SpecialDataType(), TSpecialDataType::sdtSequence);
}

TEST(OperationTypes, HalvesOfEachKind) {
    using T = TOperationTextType;
    // Each operation type maps to a pair of text types. An operation with only one half, like
    // removal, has ottUnknown as its second, and an unknown operation gives two unknowns.
    EXPECT_EQ(GetOperationTextTypes(TOperationType::otInsert),
              std::pair(T::ottInsertOn, T::ottInsert));
    EXPECT_EQ(GetOperationTextTypes(TOperationType::otRemove),
              std::pair(T::ottRemove, T::ottUnknown));
    EXPECT_EQ(GetOperationTextTypes(TOperationType::otNotation),
              std::pair(T::ottChangeNotationOf, T::ottChangeNotationTo));
    EXPECT_EQ(GetOperationTextTypes(TOperationType::otUnknown),
              std::pair(T::ottUnknown, T::ottUnknown));
}

TEST(OperationTypes, TextsAndCaptions) {
    const auto& texts = OperationTexts();
    EXPECT_EQ(texts.Get(TOperationTextType::ottReplaceWith).Caption(),
              u"Womit soll ersetzt werden?"_s);
    EXPECT_EQ(texts.Get(TOperationTextType::ottReplaceWith).CbCatText(), u"Ersetze durch"_s);
    // A text type with no combo-box text or caption returns an empty string.
    EXPECT_EQ(texts.Get(TOperationTextType::ottChangeNotationOf).CbCatText(), QString());
    EXPECT_EQ(texts.Get(TOperationTextType::ottUnknown).Caption(), QString());

    EXPECT_EQ(PartTypeCaption(PT::optMoveRelCharPos), u"einen Bereich (... Position)"_s);
    EXPECT_EQ(PartTypeCaption(PT::optRemoveTextPartType), u"einen Bereich (... Zeichentyp)"_s);
    EXPECT_EQ(PartTypeCaption(PT::optInsertPropertyLastChangeDate), u"Änderungsdatum"_s);
    EXPECT_EQ(PartTypeCaption(PT::optChangeNotationToCriteria), u"Schreibe klein/groß"_s);
    // HasPartTypeCaption tells a deliberately empty caption, as for optChangeNotationOfNameExt,
    // apart from having no caption at all, as for optChangeLineCount. Legacy part types must have
    // no caption.
    EXPECT_TRUE(HasPartTypeCaption(PT::optChangeNotationOfNameExt));
    EXPECT_TRUE(PartTypeCaption(PT::optChangeNotationOfNameExt).isEmpty());
    EXPECT_FALSE(HasPartTypeCaption(PT::optChangeLineCount));
    for (auto t : EnumValues<TOperationPartType>())
        if (IsLegacyPartType(t)) {
            EXPECT_FALSE(HasPartTypeCaption(t)) << EnumToName(t).toStdString();
        }
}

// Recursively gathers the part types of menu leaves. An entry with optUnKnown is a submenu and
// must have children; any other entry is a leaf and must have none.
void CollectLeaves(const std::vector<TOpTypeMenuItem>& menu, std::vector<PT>& out) {
    for (const auto& item : menu) {
        if (item.PartType == PT::optUnKnown) {
            EXPECT_FALSE(item.Children.empty()) << item.Caption.toStdString();
            CollectLeaves(item.Children, out);
        } else {
            EXPECT_TRUE(item.Children.empty());
            out.push_back(item.PartType);
        }
    }
}

TEST(OperationTypes, MenusOfferEveryCurrentPartTypeOnce) {
    std::vector<PT> offered;
    for (auto t : EnumValues<TOperationTextType>())
        CollectLeaves(GetOpTypeMenu(t), offered);
    std::multiset<PT> seen(offered.begin(), offered.end());
    for (auto t : EnumValues<TOperationPartType>()) {
        // Every part type except legacy ones, optUnKnown and the three list-level actions (line
        // count, multi-replace, move data) must appear exactly once across all menus and have a
        // record class. Excluded types must not appear at all.
        const bool expected = !IsLegacyPartType(t) && t != PT::optUnKnown &&
                              t != PT::optChangeLineCount && t != PT::optMultiReplace &&
                              t != PT::optMoveData;
        EXPECT_EQ(seen.count(t), expected ? 1u : 0u) << EnumToName(t).toStdString();
        if (expected) {
            EXPECT_TRUE(CreateSerData(t)) << EnumToName(t).toStdString();
        }
    }
    // The multi-replace text type offers no menu.
    EXPECT_TRUE(GetOpTypeMenu(TOperationTextType::ottMultiReplace).empty());

    // Order and nesting of one full menu.
    const auto& m = GetOpTypeMenu(TOperationTextType::ottReplaceWith);
    // The replace-with menu has six top-level entries; indexing into Children also fixes the order
    // inside each submenu.
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0].Caption, u"einen Text"_s);
    EXPECT_EQ(m[1].Caption, u"einen Bereich"_s);
    EXPECT_EQ(m[1].Children[1].Caption, u"definiert durch Suchwort"_s);
    EXPECT_EQ(m[1].Children[1].PartType, PT::optReplaceWithTextPartWord);
    EXPECT_EQ(m[2].Children[1].PartType, PT::optReplaceWithSequenceRandom);
    EXPECT_EQ(m[3].Caption, u"Metadaten"_s);
    EXPECT_EQ(m[3].Children[4].PartType, PT::optReplaceWithMetaDataIptc);
    EXPECT_EQ(m[5].Caption, u"sonstige Daten"_s);
    EXPECT_EQ(m[5].Children[2].Caption, u"zufällige Zeichen"_s);

    // The change-notation-of menu is a single entry with an empty caption.
    const auto& of = GetOpTypeMenu(TOperationTextType::ottChangeNotationOf);
    ASSERT_EQ(of.size(), 1u);
    EXPECT_TRUE(of[0].Caption.isEmpty());
}

TEST(OperationTypes, EveryTextIsRegistered) {
    // Registration must run before KnownTexts is read. The sample strings are captions and menu
    // entries already checked in the tests above.
    RegisterOperationTypeTexts();
    const QStringList known = LanguageManager().KnownTexts();
    for (const QString& t :
         {u"Womit soll ersetzt werden?"_s, u"Ersetze durch"_s, u"definiert durch Suchwort"_s,
          u"sonstige Daten"_s, u"einen Bereich (... Zeichentyp)"_s, u"Schreibe klein/groß"_s})
        EXPECT_TRUE(known.contains(t)) << t.toStdString();
}

} // namespace
} // namespace quillon
