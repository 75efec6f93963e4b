/*
 * Covers the replacer and the deleter. A TStringReplacer picks what to replace through the
 * selector named by its ReplaceInfo operation, and builds the new text from its InsertPatternInfo.
 * Replace and ReplaceExtension return the changed string and set an optional found flag. Sequence
 * numbers live in the replacer, so successive calls on one object share a counter. The static
 * ReplaceByList chains key/value lines. TStringDeleter reuses the same selectors to remove text,
 * and also offers Trim, RemoveByList and RemoveDupChars.
 */
#include "core/text/string_deleter.h"
#include "core/text/string_replacer.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using O = TOccurrenceType;
using R = TRelativePosition;

// Only the occurrence text is set, yet the 2nd 'a' of "banana" goes, so the default operation
// selects by ReplaceInfo's occurrence text. The default pattern inserts nothing, which turns the
// replacement into a deletion.
TEST(StringReplacer, UnconfiguredReplacesWithNothing) {
    TStringReplacer rep;
    rep.ReplaceInfo().OccurrenceInfo().Text() = u"a"_s;
    rep.ReplaceInfo().OccurrenceInfo().OccurenceInfo() = {O::octIndexFromStart, 2};
    bool found = false;
    // The folder "/f" and extension ".jpg" take no part in this result; they are passed because
    // Replace needs them for patterns that use them.
    EXPECT_EQ(rep.Replace(u"banana"_s, u"/f"_s, u".jpg"_s, &found), u"banna"_s);
    EXPECT_TRUE(found);
}

// The pattern is the fixed text "o" in every case, so each case checks only which span its
// selector picks.
TEST(StringReplacer, EachSelectorWithAFixedText) {
    struct Case {
        const char* what;
        std::function<void(TReplaceInfo&)> configure;
        QString s, expected;
        bool found;
    };
    const Case cases[] = {
        {"2nd a",
         [](TReplaceInfo& i) {
             i.OccurrenceInfo().Text() = u"a"_s;
             i.OccurrenceInfo().OccurenceInfo() = {O::octIndexFromStart, 2};
         },
         u"banana"_s, u"banona"_s, true},
        {"4th a",
         [](TReplaceInfo& i) {
             i.OccurrenceInfo().Text() = u"a"_s;
             // "banana" holds just three 'a', so the 4th is not found, the subject comes back
             // unchanged and found is false.
             i.OccurrenceInfo().OccurenceInfo() = {O::octIndexFromStart, 4};
         },
         u"banana"_s, u"banana"_s, false},
        {"every digit",
         [](TReplaceInfo& i) {
             i.ReplaceOperation() = TReplaceOperation::reoReplaceType;
             i.CharTypeInfo().CharType() = TCharType::chtDigit;
             // octAll ignores the index, here 0, and replaces each digit separately: "a1b22"
             // becomes "aoboo", not "aobo".
             i.CharTypeInfo().OccurrenceInfo() = {O::octAll, 0};
         },
         u"a1b22"_s, u"aoboo"_s, true},
        {"after _",
         [](TReplaceInfo& i) {
             i.ReplaceOperation() = TReplaceOperation::reoReplacePartText;
             i.PartTextInfo().SearchWord() = u"_"_s;
             i.PartTextInfo().RelativePos() = R::repAfter;
             // The part after the 1st '_' is "0042", so only that tail is swapped for "o".
             i.PartTextInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
         },
         u"IMG_0042"_s, u"IMG_o"_s, true},
        {"until first digit",
         [](TReplaceInfo& i) {
             i.ReplaceOperation() = TReplaceOperation::reoReplacePartType;
             i.PartTypeInfo().CharType() = TCharType::chtDigit;
             // repUntil includes the anchor itself: "IMG_0" (up to and including the first digit)
             // becomes "o", leaving "042".
             i.PartTypeInfo().RelativePos() = R::repUntil;
             i.PartTypeInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
         },
         u"IMG_0042"_s, u"o042"_s, true},
        {"between 2 and 2",
         [](TReplaceInfo& i) {
             i.ReplaceOperation() = TReplaceOperation::reoReplacePartPos;
             i.PositionsInfo().RelativePos() = R::repBetween;
             i.PositionsInfo().StartInfo().Pos() = 2;
             // Equal start and end positions give an empty range, which counts as not found.
             i.PositionsInfo().EndInfo().Pos() = 2;
         },
         u"abcdef"_s, u"abcdef"_s, false},
    };
    for (const Case& c : cases) {
        TStringReplacer rep;
        rep.InsertPatternInfo().Text() = u"o"_s;
        c.configure(rep.ReplaceInfo());
        // found starts as the opposite of the expected value, so each check proves that Replace
        // writes the flag in both directions.
        bool found = !c.found;
        EXPECT_EQ(rep.Replace(c.s, u"/f"_s, QString(), &found), c.expected) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
    }
}

// The pattern text is always taken from the name, even when the extension is what gets replaced.
TEST(StringReplacer, PatternTakenFromTheNameEvenForTheExtension) {
    TStringReplacer rep;
    // Whole subject: from position 1.
    rep.ReplaceInfo().ReplaceOperation() = TReplaceOperation::reoReplacePartPos;
    rep.ReplaceInfo().PositionsInfo().RelativePos() = R::repFrom;
    rep.ReplaceInfo().PositionsInfo().StartInfo().Pos() = 1;
    rep.InsertPatternInfo().InsertPatternOperation() = TInsertPatternOperation::inpInsertPartText;
    rep.InsertPatternInfo().PartTextInfo().SearchWord() = u"_"_s;
    rep.InsertPatternInfo().PartTextInfo().RelativePos() = R::repAfter;
    rep.InsertPatternInfo().PartTextInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
    // From position 1 covers the whole extension ".png"; it becomes "jpeg", the part of
    // "photo_jpeg" after the 1st '_'.
    EXPECT_EQ(rep.ReplaceExtension(u"photo_jpeg"_s, u"/f"_s, u".png"_s), u"jpeg"_s);
    EXPECT_EQ(rep.Replace(u"photo_jpeg"_s, u"/f"_s, u".png"_s), u"jpeg"_s);
    bool found = true;
    // With an empty extension the positional selector finds no range, so the result is empty and
    // found is cleared.
    EXPECT_EQ(rep.ReplaceExtension(u"photo_jpeg"_s, u"/f"_s, QString(), &found), QString());
    EXPECT_FALSE(found) << "an empty extension offers no range";
}

// The counter advances only when the selector matched, so names without a match leave the sequence
// untouched.
TEST(StringReplacer, SequenceNumberOnlyForNamesThatMatched) {
    TStringReplacer rep;
    rep.ReplaceInfo().OccurrenceInfo().Text() = u"x"_s;
    rep.ReplaceInfo().OccurrenceInfo().OccurenceInfo() = {O::octIndexFromStart, 1};
    rep.InsertPatternInfo().InsertPatternOperation() = TInsertPatternOperation::inpInsertSequence;
    TSequenceInfo& seq = rep.InsertPatternInfo().SequenceInfo();
    seq.NumberInfo().SetStartValue(u"01"_s);
    seq.Increment() = 1;
    // The 'x' in "ax" becomes the start value "01", and the counter moves to "02".
    EXPECT_EQ(rep.Replace(u"ax"_s, u"/f"_s, u".jpg"_s), u"a01"_s);
    // "ab" has no 'x', so no number is consumed and the next match still gets "02".
    EXPECT_EQ(rep.Replace(u"ab"_s, u"/f"_s, u".jpg"_s), u"ab"_s);
    EXPECT_EQ(rep.Replace(u"xb"_s, u"/f"_s, u".jpg"_s), u"02b"_s);
    // An empty extension offers nothing to replace, so it takes no number either.
    rep.ReplaceInfo().ReplaceOperation() = TReplaceOperation::reoReplacePartPos;
    rep.ReplaceInfo().PositionsInfo().RelativePos() = R::repFrom;
    rep.ReplaceInfo().PositionsInfo().StartInfo().Pos() = 1;
    // The empty extension offers no range, so "03" is kept for the next call, which does match.
    EXPECT_EQ(rep.ReplaceExtension(u"n"_s, u"/f"_s, QString()), QString());
    EXPECT_EQ(rep.ReplaceExtension(u"n"_s, u"/f"_s, u"jpg"_s), u"03"_s);
}

// Each line splits into a key (before the last ':') and a replacement (after the first ':'). Lines
// apply in list order, so a later line sees the output of an earlier one: "a:b" then "b:c" turns
// "ab" into "cc". Matching is case-sensitive and non-overlapping, so "aa" in "aaaaa" gives "bba".
// Lines whose key is empty, including ":b", "abc" and an empty line, change nothing, and an empty
// value deletes the key.
TEST(MultiReplace, LinesChainInListOrder) {
    struct Case {
        QStringList lines;
        QString s, expected;
    };
    const Case cases[] = {
        {{u"a:b"_s, u"b:c"_s}, u"ab"_s, u"cc"_s},
        {{u"b:c"_s, u"a:b"_s}, u"ab"_s, u"bc"_s},
        {{u"x:y:z"_s}, u"x:y!"_s, u"y:z!"_s},
        {{u"aa:b"_s}, u"aaaaa"_s, u"bba"_s},
        {{u"A:b"_s}, u"aA"_s, u"ab"_s},
        {{u":b"_s, u"abc"_s, QString()}, u"abc"_s, u"abc"_s},
        {{u"a:"_s}, u"banana"_s, u"bnn"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TStringReplacer::ReplaceByList(c.s, c.lines, u':'), c.expected)
            << c.lines.join(u'|').toStdString();
}

// The start is the 3rd character from the end. In "IMG_0042" (8 characters) that is position 6, so
// "042" is deleted. "ab" has no 3rd-from-end character, so it is kept whole.
TEST(StringDeleter, RemovesWhatTheSelectorFinds) {
    TStringDeleter del;
    del.ReplaceInfo().ReplaceOperation() = TReplaceOperation::reoReplacePartPos;
    del.ReplaceInfo().PositionsInfo().RelativePos() = R::repFrom;
    del.ReplaceInfo().PositionsInfo().StartInfo().PosType() = O::octIndexFromEnd;
    del.ReplaceInfo().PositionsInfo().StartInfo().Pos() = 3;
    EXPECT_EQ(del.Replace(u"IMG_0042"_s, QString(), QString()), u"IMG_0"_s);
    EXPECT_EQ(del.Replace(u"ab"_s, QString(), QString()), u"ab"_s);
}

// The trim treats tab, newline and the control character \x01 like spaces. The non-breaking space
// U+00A0 is not trimmed, and an all-space string trims to empty.
TEST(StringDeleter, Trim) {
    struct Case {
        TTrimType type;
        QString s, expected;
    };
    const Case cases[] = {
        {TTrimType::trtEnd, u" a "_s, u" a"_s},
        {TTrimType::trtBegin, u" a "_s, u"a "_s},
        {TTrimType::trtBoth, u"\t\n a b \x01"_s, u"a b"_s},
        {TTrimType::trtBoth, u"   "_s, QString()},
        {TTrimType::trtBoth, u"\u00A0a\u00A0"_s, u"\u00A0a\u00A0"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TStringDeleter::Trim(c.s, c.type), c.expected) << c.s.toStdString();
}

TEST(StringDeleter, RemoveByListAndDuplicateCharacters) {
    // Entries are removed in list order, and an empty entry is skipped. After "Copy of " goes,
    // "IMG_IMG" loses both "IMG" and leaves "_".
    EXPECT_EQ(
        TStringDeleter::RemoveByList(u"IMG_Copy of IMG"_s, {u"Copy of "_s, QString(), u"IMG"_s}),
        u"_"_s);
    EXPECT_EQ(TStringDeleter::RemoveByList(u"aabb"_s, {u"ab"_s}), u"ab"_s)
        << "a join made by a removal is not removed again";
    // Removal is case-sensitive: "abc" does not take out "Abc".
    EXPECT_EQ(TStringDeleter::RemoveByList(u"Abc"_s, {u"abc"_s}), u"Abc"_s);

    struct Case {
        QString s, dup, expected;
    };
    const Case cases[] = {
        {u"  a  b "_s, u" "_s, u" a b "_s}, {u"a__b__c"_s, u"_"_s, u"a_b_c"_s},
        {u"abab"_s, u"ab"_s, u"abab"_s},    {u"a--__b"_s, u"-_"_s, u"a-_b"_s},
        {u"aAaa"_s, u"a"_s, u"aAa"_s},      {u"x  y"_s, QString(), u"x  y"_s},
        {u"aa__"_s, u"_"_s, u"aa_"_s},
    };
    // Each character of dup collapses separately wherever it repeats next to itself. "a--__b" with
    // "-_" keeps one of each, "abab" has no adjacent repeat, and an empty dup changes nothing.
    // Matching is case-sensitive, so in "aAaa" only the final "aa" shrinks.
    for (const Case& c : cases)
        EXPECT_EQ(TStringDeleter::RemoveDupChars(c.s, c.dup), c.expected) << c.s.toStdString();
}

} // namespace
} // namespace quillon
