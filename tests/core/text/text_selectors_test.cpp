/*
 * Covers the text selectors, which all count positions from 1 and use 0 or -1 for "not found".
 * TTextInfo finds a literal text by occurrence. TCharTypeInfo picks characters of a kind.
 * TPartTextInfo and TPartTypeInfo take the part before, until, from or after an anchor found by
 * text or by character kind. TPositionsInfo builds ranges from stored numeric positions. Each
 * replace or insert method returns the changed string and sets a found flag. Small builders fill a
 * selector from arguments so that table rows stay short.
 */
#include "core/text/text_selectors.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using O = TOccurrenceType;
using R = TRelativePosition;

// Builds a text selector from the search text, its occurrence type and 1-based index, and the case
// flag.
TTextInfo Text(const QString& t, O type, int index, bool ignoreCase = false) {
    TTextInfo i;
    i.Text() = t;
    i.OccurenceInfo() = {type, index};
    i.IgnoreCase() = ignoreCase;
    return i;
}

// GetOccurrencePos searches forward from the given 1-based start and allows overlap. In "aaaa",
// "aa" is found at 1 from 1 and at 3 from 3, but not from 4 (too little room left) or from 0.
// Counting from the end uses the non-overlapping count instead. With two such matches, the 1st
// from the end is the 2nd forward match at 2, and the 2nd from the end is the 1st at 1.
TEST(TextInfo, OverlappingSearchButNonOverlappingCountFromTheEnd) {
    const TTextInfo aa = Text(u"aa"_s, O::octIndexFromStart, 1);
    EXPECT_EQ(aa.GetOccurrencePos(u"aaaa"_s, 1), 1);
    EXPECT_EQ(aa.GetOccurrencePos(u"aaaa"_s, 3), 3);
    EXPECT_EQ(aa.GetOccurrencePos(u"aaaa"_s, 4), 0);
    EXPECT_EQ(aa.GetOccurrencePos(u"aaaa"_s, 0), 0);
    EXPECT_EQ(Text(u"aa"_s, O::octIndexFromEnd, 1).GetOccurrencePosFromEnd(u"aaaa"_s), 2);
    EXPECT_EQ(Text(u"aa"_s, O::octIndexFromEnd, 2).GetOccurrencePosFromEnd(u"aaaa"_s), 1);
    // An empty search text is never found.
    EXPECT_EQ(Text(QString(), O::octIndexFromStart, 1).GetOccurrencePos(u"abc"_s, 1), 0);
}

TEST(TextInfo, ReplaceByOccurrence) {
    struct Case {
        QString s;
        TTextInfo sel;
        QString expected;
        bool found;
    };
    const Case cases[] = {
        {u"banana"_s, Text(u"a"_s, O::octIndexFromStart, 2), u"banXna"_s, true},
        {u"banana"_s, Text(u"a"_s, O::octIndexFromEnd, 1), u"bananX"_s, true},
        {u"banana"_s, Text(u"a"_s, O::octIndexFromStart, 4), u"banana"_s, false},
        {u"banana"_s, Text(u"a"_s, O::octAll, 0), u"bXnXnX"_s, true},
        {u"abcabc"_s, Text(u"abc"_s, O::octIndexFromStart, 0), u"abcabc"_s, false},
        {u"abcabc"_s, Text(u"abc"_s, O::octIndexFromStart, 3), u"abcabc"_s, false},
        {u"abcabc"_s, Text(u"abc"_s, O::octIndexFromEnd, 3), u"abcabc"_s, false},
        {u"foto_FOTO"_s, Text(u"Foto"_s, O::octIndexFromStart, 1, true), u"X_FOTO"_s, true},
        {u"foto_FOTO"_s, Text(u"Foto"_s, O::octAll, 0, true), u"X_X"_s, true},
        {u"foto_FOTO"_s, Text(u"Foto"_s, O::octAll, 0, false), u"foto_FOTO"_s, false},
        {u"ÄPFEL"_s, Text(u"äpfel"_s, O::octIndexFromStart, 1, true), u"X"_s, true},
        {u"x"_s, Text(QString(), O::octAll, 0), u"x"_s, false},
        // Both foldings: replacing all folds É/é, picking the n-th uses the own mapping only.
        {u"Éa_éa"_s, Text(u"éa"_s, O::octAll, 0, true), u"X_X"_s, true},
        {u"Éa_éa"_s, Text(u"éa"_s, O::octIndexFromStart, 1, true), u"Éa_X"_s, true},
        {u"Éa_éa"_s, Text(u"éa"_s, O::octIndexFromStart, 2, true), u"Éa_éa"_s, false},
    };
    for (const Case& c : cases) {
        // found is seeded with the opposite of the expected value, so the check proves Replace
        // sets it either way.
        bool found = !c.found;
        EXPECT_EQ(c.sel.Replace(c.s, u"X"_s, found), c.expected) << c.s.toStdString();
        EXPECT_EQ(found, c.found) << c.s.toStdString();
    }
}

// The span removed is as long as the search text, so "AB" found by "ab" ignoring case is cut out
// whole.
TEST(TextInfo, RemovedLengthIsTheSearchTextsEvenWhenCaseDiffers) {
    bool found = false;
    EXPECT_EQ(Text(u"ab"_s, O::octIndexFromStart, 1, true).Replace(u"xABy"_s, u"-"_s, found),
              u"x-y"_s);
}

TEST(TextInfo, FromTheEndCountsWithTheSameFoldingAsTheSearch) {
    // Three 'éa' ignoring Unicode case, but only two under the own mapping: the last one is the
    // last of those two, and the 2nd from the end is the first of them.
    const QString s = u"Éa_éa_éa"_s;
    bool found = false;
    EXPECT_EQ(Text(u"éa"_s, O::octIndexFromEnd, 1, true).Replace(s, u"X"_s, found), u"Éa_éa_X"_s);
    EXPECT_TRUE(found);
    EXPECT_EQ(Text(u"éa"_s, O::octIndexFromEnd, 2, true).Replace(s, u"X"_s, found), u"Éa_X_éa"_s);
    // The Unicode folding sees a third "éa", but counting from the end uses the own mapping, which
    // finds only two. The 3rd from the end therefore does not exist.
    EXPECT_EQ(Text(u"éa"_s, O::octIndexFromEnd, 3, true).Replace(s, u"X"_s, found), s);
    EXPECT_FALSE(found);
}

// Builds a part-by-text selector. It defaults to the 1st occurrence of the anchor, with case
// respected.
TPartTextInfo Part(const QString& w, R rel, O type = O::octIndexFromStart, int index = 1,
                   bool ignoreCase = false) {
    TPartTextInfo p;
    p.SearchWord() = w;
    p.RelativePos() = rel;
    p.OccurrenceInfo() = {type, index};
    p.IgnoreCase() = ignoreCase;
    return p;
}

// The anchor is the 2nd '_', at position 6. Before spans 1..5, until 1..6, from 6..8 and after
// 7..8, and GetPart agrees with each range. Only before and after insert text. Until and from
// leave the string unchanged but still report found.
TEST(PartTextInfo, PartsRangesAndInsertPointsAroundTheAnchor) {
    struct Case {
        R rel;
        QString part;
        qsizetype insertPos, start, len;
        QString replaced, inserted;
    };
    // Anchor '_' (2nd occurrence) in 'ab_cd_ef'.
    const Case cases[] = {
        {R::repBefore, u"ab_cd"_s, 5, 1, 5, u"X_ef"_s, u"ab_cdX_ef"_s},
        {R::repUntil, u"ab_cd_"_s, 6, 1, 6, u"Xef"_s, u"ab_cd_ef"_s},
        {R::repFrom, u"_ef"_s, 6, 6, 3, u"ab_cdX"_s, u"ab_cd_ef"_s},
        {R::repAfter, u"ef"_s, 7, 7, 2, u"ab_cd_X"_s, u"ab_cd_Xef"_s},
    };
    const QString s = u"ab_cd_ef"_s;
    for (const Case& c : cases) {
        const TPartTextInfo p = Part(u"_"_s, c.rel, O::octIndexFromStart, 2);
        EXPECT_EQ(p.GetPart(s), c.part) << int(c.rel);
        EXPECT_EQ(p.GetInsertPos(s), c.insertPos) << int(c.rel);
        const TTextRange r = p.GetRange(s);
        EXPECT_EQ(r.StartPos, c.start) << int(c.rel);
        EXPECT_EQ(r.Len, c.len) << int(c.rel);
        bool found = false;
        EXPECT_EQ(p.ReplacePart(s, u"X"_s, found), c.replaced) << int(c.rel);
        EXPECT_TRUE(found);
        EXPECT_EQ(p.InsertAtOccurrence(s, u"X"_s, found), c.inserted) << int(c.rel);
        EXPECT_TRUE(found);
    }
}

// "a_b_c" holds two '_', so asking for the 3rd leaves no anchor. Every method then signals a miss:
// an empty part, -1 as insert position, the unchanged string and found false.
TEST(PartTextInfo, MissingAnchorChangesNothing) {
    const TPartTextInfo p = Part(u"_"_s, R::repAfter, O::octIndexFromStart, 3);
    bool found = true;
    EXPECT_EQ(p.GetPart(u"a_b_c"_s), QString());
    EXPECT_EQ(p.GetInsertPos(u"a_b_c"_s), -1);
    EXPECT_EQ(p.ReplacePart(u"a_b_c"_s, u"X"_s, found), u"a_b_c"_s);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(p.InsertAtOccurrence(u"a_b_c"_s, u"X"_s, found), u"a_b_c"_s);
    EXPECT_FALSE(found);
}

TEST(PartTextInfo, UntilAppendsTheStoredWordAndOctAllCountsFromTheEnd) {
    // With ignoreCase, repUntil ends the part with the stored search word "img", not the "IMG"
    // that was matched.
    EXPECT_EQ(Part(u"img"_s, R::repUntil, O::octIndexFromStart, 1, true).GetPart(u"x_IMG_1"_s),
              u"x_img"_s);
    // octAll here works as 1st from the end, so the anchor is the last '_' and the part after it
    // is "c". Counting 2nd from the end picks the first '_', giving "b_c".
    EXPECT_EQ(Part(u"_"_s, R::repAfter, O::octAll, 1).GetPart(u"a_b_c"_s), u"c"_s);
    EXPECT_EQ(Part(u"_"_s, R::repAfter, O::octIndexFromEnd, 2).GetPart(u"a_b_c"_s), u"b_c"_s);
}

TEST(PartTextInfo, ReplaceExamples) {
    bool found = false;
    EXPECT_EQ(Part(u"_"_s, R::repAfter).ReplacePart(u"IMG_0042"_s, u"x"_s, found), u"IMG_x"_s);
    EXPECT_EQ(Part(u"_"_s, R::repUntil).ReplacePart(u"IMG_0042"_s, u"x"_s, found), u"x0042"_s);
}

// Matches are taken without overlap. In "aaa" only one "aa" exists, so one '-' goes before it,
// while "aaaa" gets a '-' after each of its two "aa". An empty insert text or an empty search word
// reports not found.
TEST(PartTextInfo, InsertAtEveryOccurrence) {
    struct Case {
        QString s, w;
        R rel;
        bool ignoreCase;
        QString newText, expected;
        bool found;
    };
    const Case cases[] = {
        {u"banana"_s, u"a"_s, R::repAfter, false, u"-"_s, u"ba-na-na-"_s, true},
        {u"banana"_s, u"a"_s, R::repBefore, false, u"-"_s, u"b-an-an-a"_s, true},
        {u"aaa"_s, u"aa"_s, R::repBefore, false, u"-"_s, u"-aaa"_s, true},
        {u"aaaa"_s, u"aa"_s, R::repAfter, false, u"-"_s, u"aa-aa-"_s, true},
        {u"Foto_foto"_s, u"FOTO"_s, R::repBefore, true, u"#"_s, u"#Foto_#foto"_s, true},
        {u"Éa_éa"_s, u"éa"_s, R::repAfter, true, u"!"_s, u"Éa!_éa!"_s, true},
        {u"Foto_foto"_s, u"FOTO"_s, R::repBefore, false, u"#"_s, u"Foto_foto"_s, false},
        {u"banana"_s, u"a"_s, R::repAfter, false, QString(), u"banana"_s, false},
        {u"banana"_s, QString(), R::repAfter, false, u"-"_s, u"banana"_s, false},
        // Neither before nor after: found, but nothing is inserted.
        {u"banana"_s, u"n"_s, R::repFrom, false, u"-"_s, u"banana"_s, true},
    };
    for (const Case& c : cases) {
        // Index 0 is passed because octAll does not use it.
        TPartTextInfo p = Part(c.w, c.rel, O::octAll, 0, c.ignoreCase);
        bool found = !c.found;
        EXPECT_EQ(p.InsertAtAllOccurrences(c.s, c.newText, found), c.expected) << c.s.toStdString();
        EXPECT_EQ(found, c.found) << c.s.toStdString();
    }
}

// The character kinds follow the same membership as IsCharOfType: 'ß' counts as upper case, and
// 'é' and '-' both count as punctuation.
TEST(CharTypeInfo, ReplaceNthOrEveryCharacterOfAKind) {
    struct Case {
        QString s;
        TCharType type;
        O ocr;
        int index;
        QString expected;
        bool found;
    };
    const Case cases[] = {
        {u"a1b22"_s, TCharType::chtDigit, O::octAll, 0, u"a#b##"_s, true},
        {u"ab1c"_s, TCharType::chtAlpha, O::octAll, 0, u"##1#"_s, true},
        {u"abc"_s, TCharType::chtDigit, O::octAll, 0, u"abc"_s, false},
        {u"a1b22"_s, TCharType::chtDigit, O::octIndexFromStart, 2, u"a1b#2"_s, true},
        {u"a1b22"_s, TCharType::chtDigit, O::octIndexFromEnd, 1, u"a1b2#"_s, true},
        {u"a1b22"_s, TCharType::chtDigit, O::octIndexFromStart, 4, u"a1b22"_s, false},
        {u"ßa"_s, TCharType::chtUpper, O::octIndexFromStart, 1, u"#a"_s, true},
        {u"Café-1"_s, TCharType::chtPunct, O::octAll, 0, u"Caf##1"_s, true},
    };
    for (const Case& c : cases) {
        TCharTypeInfo t;
        t.CharType() = c.type;
        t.OccurrenceInfo() = {c.ocr, c.index};
        bool found = !c.found;
        EXPECT_EQ(t.Replace(c.s, u"#"_s, found), c.expected) << c.s.toStdString();
        EXPECT_EQ(found, c.found) << c.s.toStdString();
    }
}

// Builds a part-by-kind selector. It defaults to the 1st matching character counted from the
// start.
TPartTypeInfo PartType(TCharType t, R rel, O ocr = O::octIndexFromStart, int index = 1) {
    TPartTypeInfo p;
    p.CharType() = t;
    p.RelativePos() = rel;
    p.OccurrenceInfo() = {ocr, index};
    return p;
}

// The last digit of "ab1cd2ef" sits at 6. The parts, ranges and insert points around it mirror the
// text-anchor case.
TEST(PartTypeInfo, PartsAroundTheNthCharacterOfAKind) {
    struct Case {
        R rel;
        QString part;
        qsizetype insertPos, start;
        QString replaced, inserted;
    };
    // Anchor: the last digit of 'ab1cd2ef'.
    const Case cases[] = {
        {R::repBefore, u"ab1cd"_s, 5, 1, u"X2ef"_s, u"ab1cdX2ef"_s},
        {R::repUntil, u"ab1cd2"_s, 6, 1, u"Xef"_s, u"ab1cd2ef"_s},
        {R::repFrom, u"2ef"_s, 6, 6, u"ab1cdX"_s, u"ab1cd2ef"_s},
        {R::repAfter, u"ef"_s, 7, 7, u"ab1cd2X"_s, u"ab1cd2Xef"_s},
    };
    const QString s = u"ab1cd2ef"_s;
    for (const Case& c : cases) {
        const TPartTypeInfo p = PartType(TCharType::chtDigit, c.rel, O::octIndexFromEnd, 1);
        EXPECT_EQ(p.GetPart(s), c.part) << int(c.rel);
        EXPECT_EQ(p.GetInsertPos(s), c.insertPos) << int(c.rel);
        EXPECT_EQ(p.GetRange(s).StartPos, c.start) << int(c.rel);
        // The range length always equals the length of the part that GetPart returns.
        EXPECT_EQ(p.GetRange(s).Len, c.part.size()) << int(c.rel);
        bool found = false;
        EXPECT_EQ(p.ReplacePart(s, u"X"_s, found), c.replaced) << int(c.rel);
        EXPECT_TRUE(found);
        EXPECT_EQ(p.InsertAtOccurrence(s, u"X"_s, found), c.inserted) << int(c.rel);
    }
    bool found = true;
    // "abc" has no digit, so the part replacement finds nothing and the insert position is -1.
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repAfter).ReplacePart(u"abc"_s, u"X"_s, found),
              u"abc"_s);
    EXPECT_FALSE(found);
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repAfter).GetInsertPos(u"abc"_s), -1);
}

// A separator goes before or after each digit. A subject without digits, or an empty insert text
// even when digits exist, reports not found and leaves the string unchanged.
TEST(PartTypeInfo, InsertAtEveryCharacterOfAKind) {
    bool found = false;
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repBefore, O::octAll)
                  .InsertAtAllOccurrences(u"a1b2"_s, u"-"_s, found),
              u"a-1b-2"_s);
    EXPECT_TRUE(found);
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repAfter, O::octAll)
                  .InsertAtAllOccurrences(u"a1b2"_s, u"-"_s, found),
              u"a1-b2-"_s);
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repAfter, O::octAll)
                  .InsertAtAllOccurrences(u"ab"_s, u"-"_s, found),
              u"ab"_s);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(PartType(TCharType::chtDigit, R::repAfter, O::octAll)
                  .InsertAtAllOccurrences(u"a1"_s, QString(), found),
              u"a1"_s);
    EXPECT_FALSE(found);
}

// Builds a positional selector. The end position defaults to 0 counted from the start, and only
// repBetween uses it.
TPositionsInfo Positions(R rel, O pType, int p, O qType = O::octIndexFromStart, int q = 0) {
    TPositionsInfo i;
    i.RelativePos() = rel;
    i.StartInfo().PosType() = pType;
    i.StartInfo().Pos() = p;
    i.EndInfo().PosType() = qType;
    i.EndInfo().Pos() = q;
    return i;
}

// GetRange returns a half-open range, so Len is EndPos - StartPos. Each end is flagged valid only
// when it falls inside the subject. After 3 from the left gives 4..7, with the end invalid because
// it lies past "abcdef". For repBetween the two stored values are boundaries, and their order does
// not matter. 1 from the right is the end boundary 7, so "between 2 left and 1 right" spans 2..7,
// "bcdef". Equal boundaries give an empty 0..0 range.
TEST(PositionsInfo, RangesFromLeftRightAndBetween) {
    struct Case {
        const char* what;
        TPositionsInfo sel;
        QString s;
        qsizetype start, end;
        bool startValid, endValid;
        QString part, replaced;
    };
    const O L = O::octIndexFromStart;
    const O Rt = O::octIndexFromEnd;
    const Case cases[] = {
        {"before 3 left", Positions(R::repBefore, L, 3), u"abcdef"_s, 1, 3, true, true, u"ab"_s,
         u"Xcdef"_s},
        {"first 3", Positions(R::repUntil, L, 3), u"abcdef"_s, 1, 4, true, true, u"abc"_s,
         u"Xdef"_s},
        {"from 3 left", Positions(R::repFrom, L, 3), u"abcdef"_s, 3, 7, true, false, u"cdef"_s,
         u"abX"_s},
        {"after 3 left", Positions(R::repAfter, L, 3), u"abcdef"_s, 4, 7, true, false, u"def"_s,
         u"abcX"_s},
        {"before 2 right", Positions(R::repBefore, Rt, 2), u"abcdef"_s, 1, 5, true, true, u"abcd"_s,
         u"Xef"_s},
        {"until 2 right", Positions(R::repUntil, Rt, 2), u"abcdef"_s, 1, 6, true, true, u"abcde"_s,
         u"Xf"_s},
        {"last 2", Positions(R::repFrom, Rt, 2), u"abcdef"_s, 5, 7, true, false, u"ef"_s,
         u"abcdX"_s},
        {"after 2 right", Positions(R::repAfter, Rt, 2), u"abcdef"_s, 6, 7, true, false, u"f"_s,
         u"abcdeX"_s},
        {"first 3 of 2", Positions(R::repUntil, L, 3), u"ab"_s, 1, 4, true, false, u"ab"_s, u"X"_s},
        {"last 3 of 2", Positions(R::repFrom, Rt, 3), u"ab"_s, 0, 3, false, false, u"ab"_s,
         u"ab"_s},
        {"between 2 and 4", Positions(R::repBetween, L, 2, L, 4), u"abcdef"_s, 2, 4, true, true,
         u"bc"_s, u"aXdef"_s},
        {"between 4 and 2", Positions(R::repBetween, L, 4, L, 2), u"abcdef"_s, 2, 4, true, true,
         u"bc"_s, u"aXdef"_s},
        {"between 2 and 2", Positions(R::repBetween, L, 2, L, 2), u"abcdef"_s, 0, 0, false, false,
         QString(), u"abcdef"_s},
        {"between 2 left and 1 right", Positions(R::repBetween, L, 2, Rt, 1), u"abcdef"_s, 2, 7,
         true, false, u"bcdef"_s, u"aX"_s},
        {"between 4 right and 2 right", Positions(R::repBetween, Rt, 4, Rt, 2), u"abcdef"_s, 4, 6,
         true, true, u"de"_s, u"abcXf"_s},
        {"between 2 left and 2 right", Positions(R::repBetween, L, 2, Rt, 2), u"abcdef"_s, 2, 6,
         true, true, u"bcde"_s, u"aXf"_s},
        {"empty subject", Positions(R::repFrom, L, 1), QString(), 1, 1, false, false, QString(),
         QString()},
    };
    for (const Case& c : cases) {
        const TTextRange r = c.sel.GetRange(c.s);
        EXPECT_EQ(r.StartPos, c.start) << c.what;
        EXPECT_EQ(r.EndPos, c.end) << c.what;
        EXPECT_EQ(r.Len, c.end - c.start) << c.what;
        EXPECT_EQ(r.StartValid, c.startValid) << c.what;
        EXPECT_EQ(r.EndValid, c.endValid) << c.what;
        EXPECT_EQ(c.sel.GetPart(c.s), c.part) << c.what;
        bool found = false;
        // A range counts as found when either end is valid. "last 3 of 2" has neither, so "ab"
        // stays unchanged even though GetPart returns "ab".
        EXPECT_EQ(c.sel.ReplaceRange(c.s, u"X"_s, found), c.replaced) << c.what;
        EXPECT_EQ(found, c.startValid || c.endValid) << c.what;
    }
}

// Extreme stored positions must not overflow. After INT_MAX from the start finds nothing, and
// INT_MIN from the end still starts the range at 1.
TEST(PositionsInfo, ExtremeStoredPositionsDoNotOverflow) {
    const int big = std::numeric_limits<int>::max();
    bool found = true;
    EXPECT_EQ(
        Positions(R::repAfter, O::octIndexFromStart, big).ReplaceRange(u"ab"_s, u"X"_s, found),
        u"ab"_s);
    EXPECT_FALSE(found);
    EXPECT_EQ(Positions(R::repUntil, O::octIndexFromEnd, std::numeric_limits<int>::min())
                  .GetRange(u"ab"_s)
                  .StartPos,
              1);
}

// Positions outside the subject clamp: before position 9 of "abc" appends at the end. repFrom
// inserts nothing.
TEST(PositionsInfo, InsertBeforeOrAfterAPosition) {
    struct Case {
        R rel;
        O type;
        int pos;
        QString expected;
    };
    const Case cases[] = {
        {R::repBefore, O::octIndexFromStart, 1, u"Xabc"_s},
        {R::repBefore, O::octIndexFromStart, 3, u"abXc"_s},
        {R::repBefore, O::octIndexFromStart, 9, u"abcX"_s},
        {R::repAfter, O::octIndexFromEnd, 1, u"abcX"_s},
        {R::repAfter, O::octIndexFromEnd, 3, u"aXbc"_s},
        {R::repAfter, O::octIndexFromStart, 1, u"aXbc"_s},
        {R::repFrom, O::octIndexFromStart, 1, u"abc"_s},
    };
    for (const Case& c : cases) {
        bool found = false;
        EXPECT_EQ(Positions(c.rel, c.type, c.pos).InsertAt(u"abc"_s, u"X"_s, found), c.expected)
            << int(c.rel) << " " << c.pos;
        // found is expected to be true exactly when the insertion changed the subject.
        EXPECT_EQ(found, c.expected != u"abc"_s);
    }
}

} // namespace
} // namespace quillon
