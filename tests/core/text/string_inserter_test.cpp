/*
 * Tests text insertion in several ways. Each insert operation places a fixed "-" at anchors chosen
 * by text, character type, position or character set, and must report whether it found one. Insert
 * patterns take their text from parts of the subject, and counter sequences cover start values,
 * width, increments, prefix and suffix, and restarts per folder or file type. A TStringInserter
 * holds an insert selection and an insert pattern, and Insert combines them with the subject,
 * folder and extension. Sequence state lives in the inserter, so the order of Insert calls decides
 * the numbers. The random index list and the random character generator with its spec strings are
 * tested last.
 */
#include "core/text/random_chars.h"
#include "core/text/string_inserter.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using O = TOccurrenceType;
using R = TRelativePosition;
using I = TInsertOperation;

TEST(StringInserter, EveryInsertOperationWithAFixedText) {
    struct Case {
        I op;
        R rel;
        QString s, expected;
        bool found;
    };
    // Anchors: text selector '_' (2nd occurrence, or the set of characters '_.' for the char
    // operations), type selector digits (1st), positions selector position 2.
    const Case cases[] = {
        {I::inoInsertBeforeText, R::repBefore, u"a_b_c"_s, u"a_b-_c"_s, true},
        {I::inoInsertAfterText, R::repAfter, u"a_b_c"_s, u"a_b_-c"_s, true},
        {I::inoInsertAfterText, R::repAfter, u"a_b"_s, u"a_b"_s, false},
        {I::inoInsertBeforeAllTextOcs, R::repBefore, u"a_b_c"_s, u"a-_b-_c"_s, true},
        {I::inoInsertAfterAllTextOcs, R::repAfter, u"a_b_c"_s, u"a_-b_-c"_s, true},
        {I::inoInsertBeforeType, R::repBefore, u"a1b2"_s, u"a-1b2"_s, true},
        {I::inoInsertAfterType, R::repAfter, u"a1b2"_s, u"a1-b2"_s, true},
        {I::inoInsertBeforeAllTypeOcs, R::repBefore, u"a1b2"_s, u"a-1b-2"_s, true},
        {I::inoInsertAfterAllTypeOcs, R::repAfter, u"a1b2"_s, u"a1-b2-"_s, true},
        {I::inoInsertAfterAllTypeOcs, R::repAfter, u"ab"_s, u"ab"_s, false},
        {I::inoInsertBeforePos, R::repBefore, u"abc"_s, u"a-bc"_s, true},
        {I::inoInsertAfterPos, R::repAfter, u"abc"_s, u"ab-c"_s, true},
        {I::inoInsertBeforeChar, R::repBefore, u"a_b.c"_s, u"a-_b-.c"_s, true},
        {I::inoInsertAfterChar, R::repAfter, u"a_b.c"_s, u"a_-b.-c"_s, true},
        {I::inoInsertSurroundChar, R::repSurround, u"a_b"_s, u"a-_-b"_s, true},
        {I::inoInsertSurroundChar, R::repSurround, u"ab"_s, u"ab"_s, false},
    };
    for (const Case& c : cases) {
        TStringInserter ins;
        TInsertInfo& ii = ins.InsertInfo();
        ii.InsertOperation() = c.op;
        // The char operations treat the search word as a set of characters, so they get "_." and
        // act at every "_" or "."; the other operations search for the text "_".
        const bool charOp = c.op == I::inoInsertBeforeChar || c.op == I::inoInsertAfterChar ||
                            c.op == I::inoInsertSurroundChar;
        ii.TextPartInfo().SearchWord() = charOp ? u"_."_s : u"_"_s;
        ii.TextPartInfo().RelativePos() = c.rel;
        // Second occurrence: in "a_b_c" that is the "_" at index 3, giving "a_b-_c" when inserting
        // before it. "a_b" has only one "_", so nothing is found.
        ii.TextPartInfo().OccurrenceInfo() = {O::octIndexFromStart, 2};
        ii.TypePartInfo().CharType() = TCharType::chtDigit;
        ii.TypePartInfo().RelativePos() = c.rel;
        ii.TypePartInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
        ii.PosInfo().RelativePos() = c.rel;
        ii.PosInfo().StartInfo().Pos() = 2;
        // Position 2 counts from the end for the after operations and from the start otherwise. In
        // "abc" both pick "b", giving "a-bc" before it and "ab-c" after it.
        ii.PosInfo().StartInfo().PosType() =
            c.rel == R::repAfter ? O::octIndexFromEnd : O::octIndexFromStart;
        ins.InsertPatternInfo().Text() = u"-"_s;
        // Preset to the opposite of the expected value, so the check proves Insert writes the flag
        // in both directions.
        bool found = !c.found;
        EXPECT_EQ(ins.Insert(c.s, u"/f"_s, u".x"_s, &found), c.expected)
            << EnumToName(c.op).toStdString();
        EXPECT_EQ(found, c.found) << EnumToName(c.op).toStdString();
    }
}

TEST(InsertPattern, TextFromPartsOfTheSameName) {
    TInsertPatternInfo p;
    p.InsertPatternOperation() = TInsertPatternOperation::inpInsertPartType;
    p.PartTypeInfo().CharType() = TCharType::chtDigit;
    // Starting from the first digit, "IMG_0042" yields "0042".
    p.PartTypeInfo().RelativePos() = R::repFrom;
    p.PartTypeInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
    EXPECT_EQ(p.GetText(u"IMG_0042"_s), u"0042"_s);
    p.InsertPatternOperation() = TInsertPatternOperation::inpInsertPartPos;
    // Until position 3 keeps the first three characters, "IMG".
    p.PositionsInfo().RelativePos() = R::repUntil;
    p.PositionsInfo().StartInfo().Pos() = 3;
    EXPECT_EQ(p.GetText(u"IMG_0042"_s), u"IMG"_s);
    p.InsertPatternOperation() = TInsertPatternOperation::inpInsertSequence;
    // GetText gives no text for the sequence operation; the numbers come from Insert, as the
    // Sequence tests show.
    EXPECT_EQ(p.GetText(u"IMG_0042"_s), QString());
}

TEST(NumberInfo, StartValueSetsMinimumAndWidth) {
    struct Case {
        QString start;
        int minValue, minLength;
    };
    // The width is the length of the start string and the minimum is its numeric value. Text that
    // is not a number, and "99999999999", which is beyond int, give minimum 0 but keep their
    // width. StartValue returns the string as given.
    const Case cases[] = {{u"001"_s, 1, 3},         {u"0"_s, 0, 1},    {u"10"_s, 10, 2},
                          {u"abc"_s, 0, 3},         {QString(), 0, 0}, {u"000"_s, 0, 3},
                          {u"99999999999"_s, 0, 11}};
    for (const Case& c : cases) {
        TNumberInfo n;
        n.SetStartValue(c.start);
        EXPECT_EQ(n.FMinValue, c.minValue) << c.start.toStdString();
        EXPECT_EQ(n.FMinLength, c.minLength) << c.start.toStdString();
        EXPECT_EQ(n.StartValue(), c.start);
    }
}

// Numbers handed out to names that all match (insert at the front).
QStringList Number(TStringInserter& ins, const QList<std::pair<QString, QString>>& items) {
    QStringList out;
    for (const auto& [folder, ext] : items)
        out << ins.Insert(QString(), folder, ext);
    return out;
}

TStringInserter SequenceInserter(const QString& start, int increment,
                                 TSequenceRestartFlags restart = {}) {
    // Inserting before position 1 puts the text at the front, so with an empty subject every name
    // matches. No restart flags means one counter for all folders and types.
    TStringInserter ins;
    ins.InsertInfo().InsertOperation() = I::inoInsertBeforePos;
    ins.InsertInfo().PosInfo().RelativePos() = R::repBefore;
    ins.InsertInfo().PosInfo().StartInfo().Pos() = 1;
    ins.InsertPatternInfo().InsertPatternOperation() = TInsertPatternOperation::inpInsertSequence;
    TSequenceInfo& seq = ins.InsertPatternInfo().SequenceInfo();
    seq.NumberInfo().SetStartValue(start);
    seq.Increment() = increment;
    seq.SequenceRestart() = restart;
    return ins;
}

TEST(Sequence, WidthIsAMinimumAndIncrementsStep) {
    const QList<std::pair<QString, QString>> three(3, {u"/f"_s, u".jpg"_s});
    auto a = SequenceInserter(u"001"_s, 1);
    EXPECT_EQ(Number(a, three), (QStringList{u"001"_s, u"002"_s, u"003"_s}));
    auto b = SequenceInserter(u"98"_s, 1);
    // "98" has width 2, yet 100 gets three digits: the width pads but never cuts.
    EXPECT_EQ(Number(b, three), (QStringList{u"98"_s, u"99"_s, u"100"_s}));
    auto c = SequenceInserter(u"7"_s, 5);
    EXPECT_EQ(Number(c, three), (QStringList{u"7"_s, u"12"_s, u"17"_s}));
    auto d = SequenceInserter(u"001"_s, 1);
    QString last;
    // The 1000th number is 1 + 999 = 1000, four digits, past the three-digit width of "001".
    for (int i = 0; i < 1000; ++i)
        last = d.Insert(QString(), u"/f"_s, u".jpg"_s);
    EXPECT_EQ(last, u"1000"_s);
}

TEST(Sequence, PrefixSuffixAndNegativeCounters) {
    auto ins = SequenceInserter(u"01"_s, -1);
    ins.InsertPatternInfo().SequenceInfo().NumberInfo().Prefix() = u"("_s;
    ins.InsertPatternInfo().SequenceInfo().NumberInfo().Suffix() = u")"_s;
    const QList<std::pair<QString, QString>> three(3, {u"/f"_s, QString()});
    // Counting down from "01" gives 01, 00, then -1, whose minus sign counts toward the width of
    // 2.
    EXPECT_EQ(Number(ins, three), (QStringList{u"(01)"_s, u"(00)"_s, u"(-1)"_s}));
    auto wide = SequenceInserter(u"000"_s, -1);
    const QList<std::pair<QString, QString>> two(2, {u"/f"_s, QString()});
    // From "000", the value -1 is padded to three characters including the sign, giving "-01".
    EXPECT_EQ(Number(wide, two), (QStringList{u"000"_s, u"-01"_s}));
}

TEST(Sequence, RestartKeysPerFolderAndFileType) {
    using F = TSequenceRestartFlag;
    const QList<std::pair<QString, QString>> items = {
        {u"/a"_s, u".jpg"_s}, {u"/a"_s, u".JPG"_s}, {u"/b"_s, u".jpg"_s},
        {u"/b"_s, u".png"_s}, {u"/A"_s, u".Jpg"_s}, {u"/a"_s, u".png"_s},
    };
    struct Case {
        TSequenceRestartFlags flags;
        QStringList expected;
    };
    // With srFolder, "/a" and "/b" keep their own counters and "/A" starts another, so folders
    // compare with case; the last item continues "/a" with 3. With srFileType, ".jpg", ".JPG" and
    // ".Jpg" share one counter across folders and ".png" has another. With both flags the key is
    // the pair, so only "/a" with .jpg and .JPG reaches 2.
    const Case cases[] = {
        {{}, {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s}},
        {{F::srFolder}, {u"1"_s, u"2"_s, u"1"_s, u"2"_s, u"1"_s, u"3"_s}},
        {{F::srFileType}, {u"1"_s, u"2"_s, u"3"_s, u"1"_s, u"4"_s, u"2"_s}},
        {{F::srFolder, F::srFileType}, {u"1"_s, u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}},
    };
    for (const Case& c : cases) {
        auto ins = SequenceInserter(u"1"_s, 1, c.flags);
        EXPECT_EQ(Number(ins, items), c.expected) << c.flags.Bits();
    }
}

TEST(Sequence, NoNumberConsumedWhereNothingMatchedAndResetRestarts) {
    auto ins = SequenceInserter(u"1"_s, 1);
    ins.InsertInfo().InsertOperation() = I::inoInsertAfterText;
    ins.InsertInfo().TextPartInfo().SearchWord() = u"x"_s;
    ins.InsertInfo().TextPartInfo().RelativePos() = R::repAfter;
    ins.InsertInfo().TextPartInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
    EXPECT_EQ(ins.Insert(u"ax"_s, u"/f"_s, QString()), u"ax1"_s);
    // "ab" has no "x", so it stays unchanged and takes no number, and the next match gets 2 rather
    // than 3.
    EXPECT_EQ(ins.Insert(u"ab"_s, u"/f"_s, QString()), u"ab"_s);
    EXPECT_EQ(ins.Insert(u"xb"_s, u"/f"_s, QString()), u"x2b"_s);
    // Reset puts the counter back to the start value, so the next match gets 1 again.
    ins.InsertPatternInfo().SequenceInfo().Reset();
    EXPECT_EQ(ins.Insert(u"xb"_s, u"/f"_s, QString()), u"x1b"_s);
}

// TRandomList must hand out each index from 0 to n-1 exactly once. Here that shows as 1000
// distinct values spanning 0..999 in an unsorted order for seed 42. Once the list is used up,
// GetNext returns -1, and a size of zero or below gives an empty list.
TEST(RandomList, EveryIndexOnceInSomeOrder) {
    std::mt19937 gen(42);
    TRandomList list(1000, &gen);
    QSet<int> seen;
    QList<int> order;
    while (list.HasNext()) {
        const int v = list.GetNext();
        seen.insert(v);
        order.append(v);
    }
    EXPECT_EQ(seen.size(), 1000);
    EXPECT_EQ(*std::min_element(order.cbegin(), order.cend()), 0);
    EXPECT_EQ(*std::max_element(order.cbegin(), order.cend()), 999);
    EXPECT_FALSE(std::is_sorted(order.cbegin(), order.cend()));
    EXPECT_EQ(list.GetNext(), -1);
    EXPECT_FALSE(TRandomList(0).HasNext());
    EXPECT_FALSE(TRandomList(-3).HasNext());
}

TEST(RandomChars, SpecRoundTripAndParsingRules) {
    // The fields are min length, max length, then lower, upper and numbers. The spec string names
    // the chosen kinds, followed by ":min:max:".
    const TRandomCharsSpec spec{3, 8, true, false, true};
    EXPECT_EQ(BuildRandomCharsSpec(spec), u"rctLowerrctNumbers:3:8:"_s);
    EXPECT_EQ(ParseRandomCharsSpec(u"rctLowerrctNumbers:3:8:"_s), spec);
    // Kind names match ignoring case, and the trailing colon may be left out.
    EXPECT_EQ(ParseRandomCharsSpec(u"RCTUPPER:4:9"_s),
              (TRandomCharsSpec{4, 9, false, true, false}));
    // Lengths that are not numbers fall back to 1 and 10.
    EXPECT_EQ(ParseRandomCharsSpec(u"rctUpper:x:y:"_s),
              (TRandomCharsSpec{1, 10, false, true, false}));
    // Without a max length the whole spec falls back to the default, as an empty string does;
    // fields after the max are ignored.
    EXPECT_EQ(ParseRandomCharsSpec(u"rctUpper:4:"_s), TRandomCharsSpec{});
    EXPECT_EQ(ParseRandomCharsSpec(QString()), TRandomCharsSpec{});
    EXPECT_EQ(ParseRandomCharsSpec(u"rctNumbers:2:5:extra:"_s),
              (TRandomCharsSpec{2, 5, false, false, true}));
}

TEST(RandomChars, LengthKindsAndNoRepeatedNeighbours) {
    std::mt19937 gen(7);
    struct Case {
        TRandomCharsSpec spec;
        int minLen, maxLen;
        QString alphabet;
    };
    const QString lower = u"abcdefghijklmnopqrstuvwxyz"_s;
    const QString digits = u"0123456789"_s;
    // Equal bounds give exactly that length. With min below max the test accepts min to max - 1,
    // for example 1..9 for 1:10. With min above max the length is the max, for example 3 for 8:3.
    // No chosen kind gives an empty string, and a huge max is held to MaxRandomCharsLength.
    const Case cases[] = {
        {{4, 4, true, false, false}, 4, 4, lower},
        {{1, 10, false, false, true}, 1, 9, digits},
        {{8, 3, false, true, false}, 3, 3, lower.toUpper()},
        {{2, 6, true, true, true}, 2, 5, lower + lower.toUpper() + digits},
        {{5, 5, false, false, false}, 0, 0, QString()},
        {{1, 2000000000, false, false, true}, 1, MaxRandomCharsLength, digits},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 200; ++run) {
            const QString r = GetRandomChars(c.spec, &gen);
            ASSERT_GE(r.size(), c.minLen) << BuildRandomCharsSpec(c.spec).toStdString();
            ASSERT_LE(r.size(), c.maxLen) << BuildRandomCharsSpec(c.spec).toStdString();
            for (qsizetype i = 0; i < r.size(); ++i) {
                ASSERT_TRUE(c.alphabet.contains(r[i])) << r.toStdString();
                // Besides the alphabet check, no two adjacent characters may be equal.
                if (i > 0) {
                    ASSERT_NE(r[i], r[i - 1]) << r.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace quillon
