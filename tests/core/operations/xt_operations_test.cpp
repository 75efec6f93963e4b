/*
 * Tests the editing operations and their helpers. CreateOperation maps an operation type to a
 * class. The replacer, inserter, deleter, mover and notation changer are each built from pointers
 * to one or two part records, and the FOpPartType of those records chooses the mode the object
 * sets up in its constructor. The checks cover both the configured fields and the strings the
 * operations produce. Free helpers that read text files in several encodings, decode base64 name
 * lists, take parent folder values and split letter runs are tested on their own.
 */
#include "core/operations/special_values.h"
#include "core/operations/xt_operations.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;

// Default-constructs a part record of type C and sets only its part type, so each test fills in
// just the fields its case reads.
template <class C> C Rec(PT type) {
    C c;
    c.FOpPartType = type;
    return c;
}

// otReplace and otRemove take the text record, while otMoveData gets no records and still yields a
// path assembler; dynamic_cast checks the concrete class, and otUnknown must give null.
TEST(XtOperations, FactoryBuildsOneClassPerKind) {
    auto text = Rec<TTextOcsData>(PT::optReplaceOcs);
    EXPECT_NE(dynamic_cast<TXTStringReplacer*>(
                  CreateOperation(TOperationType::otReplace, &text, nullptr).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TXTStringDeleter*>(
                  CreateOperation(TOperationType::otRemove, &text, nullptr).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TXTPathAssembler*>(
                  CreateOperation(TOperationType::otMoveData, nullptr, nullptr).get()),
              nullptr);
    EXPECT_EQ(CreateOperation(TOperationType::otUnknown, &text, nullptr), nullptr);
}

TEST(XtOperations, ReplaceWholeNameAndExtension) {
    // The replacer reads which whole part to replace from the first record's part type and sets
    // FReplaceName or FReplaceExt from it.
    TSerData name;
    name.FOpPartType = PT::optReplaceName;
    TSerData ext;
    ext.FOpPartType = PT::optReplaceExtension;
    auto with = Rec<TTextData>(PT::optReplaceWithText);
    with.FText = u"x"_s;
    TXTStringReplacer byName(&name, &with);
    EXPECT_TRUE(byName.FReplaceName);
    EXPECT_EQ(byName.Replace(u"photo"_s, {}, {}), u"x"_s);
    // An empty name stays empty rather than becoming the replacement text.
    EXPECT_EQ(byName.Replace(u""_s, {}, {}), u""_s); // empty subject: nothing to replace
    TXTStringReplacer byExt(&ext, &with);
    EXPECT_TRUE(byExt.FReplaceExt);
    // The extension is passed as the third argument, dot included, and the whole of it is replaced
    // by "x".
    EXPECT_EQ(byExt.ReplaceExtension(u"a"_s, {}, u".txt"_s), u"x"_s);
}

// Positions are counted from one at either end: from the start, 1 inserts before the first
// character; from the end, 1 appends after the last and 2 goes before the last, so "abc" becomes
// "ab-c".
TEST(XtOperations, InsertPositionsCountFromEitherEnd) {
    struct Case {
        int pos;
        TOccurrenceType type;
        QString result;
    };
    const Case cases[] = {{1, TOccurrenceType::octIndexFromStart, u"-abc"_s},
                          {2, TOccurrenceType::octIndexFromStart, u"a-bc"_s},
                          {1, TOccurrenceType::octIndexFromEnd, u"abc-"_s},
                          {2, TOccurrenceType::octIndexFromEnd, u"ab-c"_s}};
    for (const Case& c : cases) {
        auto where = Rec<TSimplePosData>(PT::optInsertOnPos);
        where.FPos = c.pos;
        where.FOcrType = c.type;
        auto what = Rec<TTextData>(PT::optInsertText);
        what.FText = u"-"_s;
        TXTStringInserter ins(&where, &what);
        EXPECT_EQ(ins.Insert(u"abc"_s, {}, {}), c.result) << c.pos;
    }
}

// Each relative position places the text around every match of the search word: before, after, or
// on both sides, as in "a#_#b".
TEST(XtOperations, InsertBeforeOrAfterChars) {
    struct Case {
        TRelativePosition rp;
        QString result;
    };
    const Case cases[] = {{TRelativePosition::repBefore, u"a#_b"_s},
                          {TRelativePosition::repAfter, u"a_#b"_s},
                          {TRelativePosition::repSurround, u"a#_#b"_s}};
    for (const Case& c : cases) {
        auto where = Rec<TTextPartWordData>(PT::optInsertOnBeforeOrAfterChars);
        where.FSearchWord = u"_"_s;
        where.FRelativePos = c.rp;
        auto what = Rec<TTextData>(PT::optInsertText);
        what.FText = u"#"_s;
        TXTStringInserter ins(&where, &what);
        EXPECT_EQ(ins.Insert(u"a_b"_s, {}, {}), c.result);
    }
}

// The start value is given as text, and each call to Insert advances by FIncrement, so two calls
// give 7 and then 7 + 5 = 12.
TEST(XtOperations, SequenceIsConfiguredFromItsRecord) {
    auto where = Rec<TSimplePosData>(PT::optInsertOnPos);
    auto what = Rec<TSequenceData>(PT::optInsertSequenceRandom);
    what.FStartValue = u"7"_s;
    what.FIncrement = 5;
    what.FSequenceType = TSequenceType::sqtRandom;
    TXTStringInserter ins(&where, &what);
    EXPECT_EQ(ins.FSpecialDataType, TSpecialDataType::sdtSequence);
    EXPECT_EQ(ins.FSequenceType, TSequenceType::sqtRandom);
    // The order of the calls matters here, because the inserter keeps its sequence value between
    // calls.
    EXPECT_EQ(ins.Insert(u"a"_s, {}, {}), u"7a"_s);
    EXPECT_EQ(ins.Insert(u"a"_s, {}, {}), u"12a"_s);
}

// Each remove part type maps to its own TRemoveOperation in the constructor; only the occurrence
// case is run, and it drops every "_".
TEST(XtOperations, DeleterChoosesItsRemoval) {
    auto spaces = Rec<TTrimData>(PT::optRemoveSpaces);
    auto nameExt = Rec<TNameExtData>(PT::optRemoveNameExt);
    auto terms = Rec<TStringListData>(PT::optRemoveMultipleTerms);
    auto dup = Rec<TTextData>(PT::optRemoveDuplicateChars);
    auto ocs = Rec<TTextOcsData>(PT::optRemoveOcs);
    ocs.FText = u"_"_s;
    ocs.FOcrType = TOccurrenceType::octAll;
    EXPECT_EQ(TXTStringDeleter(&spaces).FOperation, TRemoveOperation::ropTrim);
    EXPECT_EQ(TXTStringDeleter(&nameExt).FOperation, TRemoveOperation::ropRemNameExt);
    EXPECT_EQ(TXTStringDeleter(&terms).FOperation, TRemoveOperation::ropRemByList);
    EXPECT_EQ(TXTStringDeleter(&dup).FOperation, TRemoveOperation::ropRemDupChars);
    TXTStringDeleter remove(&ocs);
    EXPECT_EQ(remove.FOperation, TRemoveOperation::ropReplace);
    EXPECT_EQ(remove.Replace(u"a_b_c"_s, {}, {}), u"abc"_s);
}

// Shifting "b" one place to the right swaps it with the next character; position 1 from the end
// moves it behind the last character.
TEST(XtOperations, MoverTargets) {
    auto what = Rec<TTextOcsData>(PT::optMoveText);
    what.FText = u"b"_s;
    auto shift = Rec<TShiftData>(PT::optMoveToLeftOrRight);
    shift.FValue = 1;
    shift.FMoveToType = TMoveToOperation::mtoMoveToRight;
    EXPECT_EQ(TXTStringMover(&what, &shift).Move(u"abcdef"_s), u"acbdef"_s);
    auto pos = Rec<TSimplePosData>(PT::optMoveToPos);
    pos.FPos = 1;
    pos.FOcrType = TOccurrenceType::octIndexFromEnd;
    EXPECT_EQ(TXTStringMover(&what, &pos).Move(u"abcdef"_s), u"acdefb"_s);
}

// The list file holds one spelling per line, and GetFromDict swaps only whole words, matched
// without regard to case, for the listed spelling.
TEST(XtOperations, WordListChangesWholeWordsOnly) {
    test::TempTree tree;
    const QString file = tree.writeFile(u"words.txt"_s, "iPhone\nOK\nIPHONE X\n");
    auto of = Rec<TNameExtData>(PT::optChangeNotationOfNameExt);
    auto to = Rec<TListData>(PT::optChangeNotationToList);
    to.FFileName = file;
    TXTStringNotationChanger op(&of, &to);
    EXPECT_EQ(op.FSpecialDataType, TSpecialDataType::sdtList);
    // FillDict must run before GetFromDict, because it loads the file named in the list record
    // into FDict.
    op.FillDict();
    EXPECT_EQ(op.GetFromDict(u"my iphone photo"_s), u"my iPhone photo"_s);
    // "iphones" is not a whole word of the list, so it is left as it is.
    EXPECT_EQ(op.GetFromDict(u"iphones"_s), u"iphones"_s);
    // The hyphen separates words, so both "ok" and "Ok" are respelled.
    EXPECT_EQ(op.GetFromDict(u"ok-Ok"_s), u"OK-OK"_s);

    // A list file that does not exist leaves the dictionary empty, and Change then returns its
    // input unchanged.
    to.FFileName = tree.path(u"missing.txt"_s);
    TXTStringNotationChanger missing(&of, &to);
    missing.FillDict();
    EXPECT_TRUE(missing.FDict.isEmpty());
    EXPECT_EQ(missing.Change(u"abc"_s), u"abc"_s);
}

// ReadTextFileLines must find the same single line in UTF-8, in UTF-8 behind a three-byte prefix,
// in UTF-16LE with a BOM and in Latin-1, and the CRLF endings must not show up as an extra line or
// trailing characters.
TEST(XtOperations, TextFilesAreReadInTheirEncoding) {
    test::TempTree tree;
    const QString word = u"Größe"_s;
    // WriteBom puts the byte-order mark at the start of the UTF-16LE bytes.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray u16 = utf16.encode(word + u"\r\n"_s);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {{"utf8.txt", word.toUtf8()},
                          {"bom8.txt", "\xEF\xBB\xBF" + word.toUtf8()},
                          {"utf16.txt", u16},
                          {"latin1.txt", word.toLatin1() + "\r\n"}};
    for (const Case& c : cases) {
        QStringList lines;
        ASSERT_TRUE(ReadTextFileLines(tree.writeFile(QString::fromLatin1(c.name), c.bytes), lines));
        EXPECT_EQ(lines, QStringList{word}) << c.name;
    }
    QStringList lines;
    // A missing file makes the read report failure.
    EXPECT_FALSE(ReadTextFileLines(tree.path(u"none.txt"_s), lines));
}

// An empty entry and a non-ASCII name survive the round trip, and anything after a ":" is ignored;
// an empty or non-base64 text decodes to no names.
TEST(XtOperations, NameListsDecodeFromBase64) {
    const QStringList lines{u"Anna"_s, u""_s, u"Jürgen"_s};
    EXPECT_EQ(DecodeNameList(EncodeNameList(lines)), lines);
    EXPECT_EQ(DecodeNameList(EncodeNameList(lines) + u":ignored"_s), lines);
    EXPECT_TRUE(DecodeNameList(u""_s).isEmpty());
    EXPECT_TRUE(DecodeNameList(u"%%%"_s).isEmpty());
}

// The data reads as a separator with an optional ":level". An empty text gives the nearest folder
// "2012". "-:2" goes up one more folder and appends "-". A level that is not a number behaves like
// level 1. Level 3 lies above "/Fotos/", so the folder is empty but the separator is still
// returned.
TEST(XtOperations, ParentFolderValues) {
    const QString path = u"/Fotos/2012/"_s;
    struct Case {
        QString data;
        QString value;
        QString folder;
    };
    const Case cases[] = {{u""_s, u"2012"_s, u"2012"_s},
                          {u"-:2"_s, u"Fotos-"_s, u"Fotos"_s},
                          {u"_"_s, u"2012_"_s, u"2012"_s},
                          {u"x:abc"_s, u"2012x"_s, u"2012"_s},
                          {u"-:3"_s, u"-"_s, u""_s}};
    for (const Case& c : cases) {
        QString folder;
        EXPECT_EQ(GetParentFolderValue(path, c.data, &folder), c.value) << c.data.toStdString();
        EXPECT_EQ(folder, c.folder) << c.data.toStdString();
    }
}

// ß counts as a letter inside a run, and an empty text gives no runs at all.
TEST(XtOperations, LetterRuns) {
    EXPECT_EQ(SplitLetterRuns(u"ab 12cd"_s), (QStringList{u"ab"_s, u" 12"_s, u"cd"_s}));
    EXPECT_EQ(SplitLetterRuns(u"Straße-é"_s), (QStringList{u"Straße"_s, u"-é"_s}));
    EXPECT_TRUE(SplitLetterRuns(u""_s).isEmpty());
}

} // namespace
} // namespace quillon
