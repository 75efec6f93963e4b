/*
 * Tests the XML form of the operation-part records, TSerData and its subclasses: writing with
 * WriteSerData, reading with CreateSerDataFromNode, and raising generic part types with
 * UpgradePartType. Write and Read wrap a single record in its own document, so each test can
 * compare exact bytes or inspect the record rebuilt from a hand-written snippet. The cases cover a
 * round trip of every registered class, the exact element layout, lenient reading of odd values,
 * damaged list blocks, older record classes that are converted on read, and the upgrade of
 * version-one part types.
 */
#include "persistence/ser_data_xml.h"
#include "persistence/stored_encodings.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// Serializes one record as a document of its own and returns the bytes.
QByteArray Write(const TSerData& r) {
    TXmlWriter w;
    WriteSerData(w, r);
    return w.Bytes();
}

// A parse failure is reported with the parser's message, and the returned result has a null
// Record, so the callers' ASSERT on Record stops the test rather than dereferencing it.
TSerDataFromNode Read(const QByteArray& xml) {
    const TXmlParseResult doc = ParseXml(xml);
    EXPECT_TRUE(doc.Root) << doc.Error.toStdString();
    return doc.Root ? CreateSerDataFromNode(*doc.Root) : TSerDataFromNode{};
}

// A value different from the class default for every kind of property.
void SetNonDefaults(TSerData& r) {
    // Works only through the generic property interface, so it covers every class without knowing
    // its fields.
    for (const TSerProperty* p : r.Properties()) {
        switch (p->Kind()) {
        case TSerPropertyKind::spkString:
            // Spaces at both ends, non-ASCII letters and the XML specials & < > check escaping and
            // that whitespace is kept.
            p->SetText(r, u" äb & <c> "_s);
            break;
        case TSerPropertyKind::spkInteger:
            p->SetText(r, u"-42"_s);
            break;
        case TSerPropertyKind::spkBoolean:
            // Flips the current value: "True" becomes false and anything else true, so the written
            // value always differs from the class default.
            p->SetText(r, SerBooleanToText(p->GetText(r) != u"True"_s));
            break;
        case TSerPropertyKind::spkSet:
            p->SetText(r, u"[srFolder,srFileType]"_s);
            break;
        case TSerPropertyKind::spkList:
            *p->List(r) = QStringList{u"abc"_s, u"äx:y"_s, QString(), u"日本"_s};
            break;
        case TSerPropertyKind::spkEnumeration:
            // Enumerations are set by the caller in the round-trip test.
            break;
        }
    }
    // The same part type for every class; only write and read agreeing matters here, not whether
    // the part type fits the class.
    r.FOpPartType = PT::optMoveData;
}

TEST(SerDataXml, EveryRecordClassRoundTrips) {
    // SerDataClassNames lists the record classes, so a newly registered class is covered
    // automatically.
    for (const QString& cls : SerDataClassNames()) {
        SCOPED_TRACE(cls.toStdString());
        auto original = CreateSerDataByClassName(cls);
        SetNonDefaults(*original);
        // The last value of each enumeration, so that the read can't pass by default.
        for (const TSerProperty* p : original->Properties())
            if (p->Kind() == TSerPropertyKind::spkEnumeration && !p->IsReadOnly() &&
                p->Name() != "OpPartType"_L1) {
                // Each name is set in turn on every writable enumeration except OpPartType, which
                // keeps the optMoveData from SetNonDefaults; the check below only needs the
                // written and read values to agree.
                for (const char* last : {"octAll", "chtSpace", "repSurround", "mtoMoveToRight",
                                         "sqtRandom", "catLowerCase", "nooUpFirstChar", "mdtIptc",
                                         "trtEnd", "prtFileSize", "odtRandomChars", "lctDoubleXth"})
                    p->SetText(*original, QString::fromLatin1(last));
            }
        const TSerDataFromNode read = Read(Write(*original));
        ASSERT_TRUE(read.Record);
        EXPECT_EQ(read.Record->ClassName(), original->ClassName());
        // Compared as text through the same property accessors, so every kind of property is
        // checked the same way.
        for (const TSerProperty* p : original->Properties())
            EXPECT_EQ(p->GetText(*read.Record), p->GetText(*original)) << p->Name().data();
    }
}

TEST(SerDataXml, LayoutInDeclarationOrderWithEmptyStringsLeftOut) {
    TSequenceData seq;
    seq.FOpPartType = PT::optInsertSequenceOrdered;
    seq.FSuffix = u"_"_s;
    // Properties appear in declaration order; Increment and RestartFlags are written although they
    // hold defaults, while the empty Prefix is left out, so only empty strings are omitted.
    EXPECT_EQ(Write(seq),
              QByteArray("<TSequenceData><OpPartType>optInsertSequenceOrdered</OpPartType>"
                         "<Increment>1</Increment><RestartFlags>[]</RestartFlags>"
                         "<StartValue>001</StartValue><Suffix>_</Suffix>"
                         "<SequenceType>sqtOrdered</SequenceType></TSequenceData>"));
    // An empty string saved over a non-empty default comes back as the default.
    seq.FStartValue.clear();
    // The cleared StartValue is not written, so reading leaves the class default "001" in place.
    auto back = Read(Write(seq));
    EXPECT_EQ(SerDataAs<TSequenceData>(back.Record.get())->FStartValue, u"001"_s);

    TMoveCopyData move;
    move.FOpPartType = PT::optMoveData;
    // An empty list writes no List element at all.
    EXPECT_EQ(Write(move), QByteArray("<TMoveCopyData><OpPartType>optMoveData</OpPartType>"
                                      "</TMoveCopyData>"));
    move.FList = {u"abc"_s};
    // A non-empty list is written as the "(TStringList)" marker followed by DefinedProperties
    // holding the base64 of EncodeStringListBlock.
    const QByteArray block = EncodeStringListBlock(move.FList).toBase64();
    EXPECT_EQ(Write(move), "<TMoveCopyData><OpPartType>optMoveData</OpPartType><List>(TStringList)"
                           "<DefinedProperties>" +
                               block + "</DefinedProperties></List></TMoveCopyData>");
    TSerData plain;
    plain.FOpPartType = PT::optReplaceName;
    // The base class writes only its OpPartType.
    EXPECT_EQ(Write(plain),
              QByteArray("<TSerData><OpPartType>optReplaceName</OpPartType></TSerData>"));
}

TEST(SerDataXml, ReadingIsLenient) {
    // Checks each kind of odd value in one record: an upper-case part type, an unknown enumeration
    // name, "0" for a boolean, an unreadable integer, an unknown element and padded text.
    const auto read = Read("<TTextOcsData><OpPartType>OPTREPLACEOCS</OpPartType>"
                           "<OcrType>octNowhere</OcrType><IgnoreCase>0</IgnoreCase>"
                           "<OcrIndex>x</OcrIndex><Unknown>1</Unknown><Text>  a  </Text>"
                           "</TTextOcsData>");
    auto* r = SerDataAs<TTextOcsData>(read.Record.get());
    ASSERT_TRUE(r);
    // Part type names match regardless of case.
    EXPECT_EQ(r->FOpPartType, PT::optReplaceOcs);
    // The unknown name octNowhere leaves the default octIndexFromStart; likewise "x" leaves
    // OcrIndex at 1.
    EXPECT_EQ(r->FOcrType, TOccurrenceType::octIndexFromStart);
    EXPECT_FALSE(r->FIgnoreCase);
    EXPECT_EQ(r->FOcrIndex, 1);
    EXPECT_EQ(r->FText, u"  a  "_s);

    // A root naming a class that is not a record class yields no record.
    EXPECT_FALSE(
        Read("<TStringList><OpPartType>optMultiReplace</OpPartType></TStringList>").Record);
    // Class names must match in case, unlike part type names.
    EXPECT_FALSE(Read("<ttextdata/>").Record);
}

TEST(SerDataXml, DamagedListBlockIsAnError) {
    // Each of these blocks is either invalid base64 or bytes that do not form a valid list block.
    const QByteArray bad[] = {"!!!", "BwAAAA==",
                              QByteArray("\x07Strings\x01\x06\x09"
                                         "ab")
                                  .toBase64()};
    for (const QByteArray& b : bad) {
        const auto read = Read("<TStringListData><OpPartType>optMultiReplace</OpPartType>"
                               "<List>(TStringList)<DefinedProperties>" +
                               b + "</DefinedProperties></List></TStringListData>");
        // A damaged block rejects the whole record and sets an error, instead of reading an empty
        // list.
        EXPECT_FALSE(read.Record);
        EXPECT_FALSE(read.Error.isEmpty());
    }
}

TEST(SerDataXml, OlderRecordFormsAreConverted) {
    // TTextOcsData with optInsertOnAfterText is read as a TTextPartWordData with the combined part
    // type: Text moves to FSearchWord, the occurrence fields are kept and FRelativePos becomes
    // repAfter.
    auto before = Read("<TTextOcsData><OpPartType>optInsertOnAfterText</OpPartType><Text>x</Text>"
                       "<IgnoreCase>False</IgnoreCase><OcrType>octIndexFromEnd</OcrType>"
                       "<OcrIndex>2</OcrIndex></TTextOcsData>");
    auto* word = SerDataAs<TTextPartWordData>(before.Record.get());
    ASSERT_TRUE(word);
    EXPECT_EQ(word->FOpPartType, PT::optInsertOnBeforeOrAfterText);
    EXPECT_EQ(word->FSearchWord, u"x"_s);
    EXPECT_FALSE(word->FIgnoreCase);
    EXPECT_EQ(word->FOcrType, TOccurrenceType::octIndexFromEnd);
    EXPECT_EQ(word->FOcrIndex, 2);
    EXPECT_EQ(word->FRelativePos, TRelativePosition::repAfter);
    // The comparison is exact: another spelling keeps the record as it is.
    EXPECT_TRUE(SerDataAs<TTextOcsData>(
        Read("<TTextOcsData><OpPartType>OPTINSERTONAFTERTEXT</OpPartType></TTextOcsData>")
            .Record.get()));

    // TNameExtData with optReplaceNameOrExt becomes a plain TSerData whose part type comes from
    // NameChecked: True gives optReplaceName and False optReplaceExtension.
    for (auto [checked, expected] :
         {std::pair("True", PT::optReplaceName), std::pair("False", PT::optReplaceExtension)}) {
        auto ne = Read(QByteArray("<TNameExtData><OpPartType>optReplaceNameOrExt</OpPartType>"
                                  "<NameChecked>") +
                       checked + "</NameChecked></TNameExtData>");
        ASSERT_TRUE(ne.Record);
        EXPECT_EQ(ne.Record->ClassName(), "TSerData"_L1);
        EXPECT_EQ(ne.Record->FOpPartType, expected);
    }

    test::TempTree tree;
    // Lines end in LF, then CRLF, and the last has no line break.
    const QString names = tree.writeFile(u"names.txt"_s, "Anna\nB\xC3\xA9la\r\n\xE6\x97\xA5");
    for (auto [type, expected] : {std::pair("optReplaceWithList", PT::optReplaceWithOtherData),
                                  std::pair("optInsertFromList", PT::optInsertOtherData)}) {
        // TListData naming a file becomes a TOtherData of type odtNameList: the file is read
        // during loading and its lines are stored in FData, while Prefix and Suffix are kept.
        auto list = Read(QByteArray("<TListData><OpPartType>") + type + "</OpPartType><FileName>" +
                         names.toUtf8() +
                         "</FileName><Prefix>p</Prefix><Suffix>s</Suffix><Trim>False</Trim>"
                         "</TListData>");
        auto* other = SerDataAs<TOtherData>(list.Record.get());
        ASSERT_TRUE(other);
        EXPECT_EQ(other->FOpPartType, expected);
        EXPECT_EQ(other->FDataType, TOtherDataType::odtNameList);
        EXPECT_EQ(other->FPrefix, u"p"_s);
        EXPECT_EQ(other->FSuffix, u"s"_s);
        // The stored lines are rejoined with CRLF, a final CRLF is added, and the third line comes
        // back as "?".
        EXPECT_EQ(DecodeLatin1Base64(other->FData), u"Anna\r\nBéla\r\n?\r\n"_s);
    }
    // A file that cannot be read still converts the record, leaving FData empty.
    auto missing = Read("<TListData><OpPartType>optInsertFromList</OpPartType>"
                        "<FileName>/no/such/file.txt</FileName></TListData>");
    ASSERT_TRUE(SerDataAs<TOtherData>(missing.Record.get()));
    EXPECT_TRUE(SerDataAs<TOtherData>(missing.Record.get())->FData.isEmpty());
    // Every conversion compares exactly: other spellings keep their record class.
    const struct {
        const char* xml;
        const char* className;
    } spelled[] = {
        {"<TTextOcsData><OpPartType>optinsertonbeforetext</OpPartType></TTextOcsData>",
         "TTextOcsData"},
        {"<TNameExtData><OpPartType>OPTREPLACENAMEOREXT</OpPartType></TNameExtData>",
         "TNameExtData"},
        {"<TListData><OpPartType>optReplaceWithLIST</OpPartType></TListData>", "TListData"},
        {"<TListData><OpPartType>OptInsertFromList</OpPartType></TListData>", "TListData"},
    };
    // Each snippet is misspelled only in letter case, and the record keeps its class.
    for (const auto& c : spelled) {
        SCOPED_TRACE(c.xml);
        const auto read = Read(c.xml);
        ASSERT_TRUE(read.Record);
        EXPECT_EQ(read.Record->ClassName(), QLatin1String(c.className));
    }
    // optChangeNotationToList keeps its TListData.
    EXPECT_TRUE(SerDataAs<TListData>(
        Read("<TListData><OpPartType>optChangeNotationToList</OpPartType></TListData>")
            .Record.get()));
}

// UpgradePartType turns a generic version-one part type into the specific one chosen by the
// record's data field and keeps the other values.
TEST(SerDataXml, VersionOnePartTypesAreUpgraded) {
    auto seq = std::make_unique<TSequenceData>();
    seq->FOpPartType = PT::optInsertSequence;
    seq->FSequenceType = TSequenceType::sqtRandom;
    seq->FPrefix = u"n"_s;
    auto up = UpgradePartType(std::move(seq));
    auto* s = SerDataAs<TSequenceData>(up.get());
    ASSERT_TRUE(s);
    // optInsertSequence together with sqtRandom gives optInsertSequenceRandom; FPrefix survives
    // the move into the result.
    EXPECT_EQ(s->FOpPartType, PT::optInsertSequenceRandom);
    EXPECT_EQ(s->FPrefix, u"n"_s);

    struct Case {
        std::unique_ptr<TSerData> record;
        PT expected;
    };
    auto meta = std::make_unique<TMetaData>();
    meta->FOpPartType = PT::optReplaceWithMetaData;
    meta->FDataType = TMetaDataType::mdtAudio;
    auto prop = std::make_unique<TPropertyData>();
    prop->FOpPartType = PT::optInsertProperty;
    prop->FDataType = TPropertyType::prtParentFolder;
    auto other = std::make_unique<TOtherData>();
    other->FOpPartType = PT::optReplaceWithOtherData;
    other->FDataType = TOtherDataType::odtTodaysDate;
    auto text = std::make_unique<TTextData>();
    text->FOpPartType = PT::optInsertText;
    EXPECT_EQ(UpgradePartType(std::move(meta))->FOpPartType, PT::optReplaceWithMetaDataAudio);
    EXPECT_EQ(UpgradePartType(std::move(prop))->FOpPartType, PT::optInsertPropertyParentFolder);
    EXPECT_EQ(UpgradePartType(std::move(other))->FOpPartType,
              PT::optReplaceWithOtherDataTodaysDate);
    // A part type that is already specific is returned unchanged.
    EXPECT_EQ(UpgradePartType(std::move(text))->FOpPartType, PT::optInsertText);
}

} // namespace
} // namespace quillon
