/*
 * Covers the 1-based string primitives StrCopy, StrDelete and StrInsert, each with its own
 * clamping of out-of-range arguments. Also covers non-overlapping occurrence counting under two
 * case foldings, key/value splitting at a delimiter, and character-kind membership with lookup of
 * the n-th character of a kind.
 */
#include "core/text/text_utils.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

TEST(TextPrimitives, CopyClampsLikeTheStoredFormatExpects) {
    const QString s = u"abcdef"_s;
    // StrCopy takes 3 characters starting at the 2nd, giving "bcd".
    EXPECT_EQ(StrCopy(s, 2, 3), u"bcd"_s);
    EXPECT_EQ(StrCopy(s, 0, 2), u"ab"_s) << "index below 1 counts as 1, count not reduced";
    EXPECT_EQ(StrCopy(s, -5, 2), u"ab"_s);
    // A count running past the end stops at the last character.
    EXPECT_EQ(StrCopy(s, 5, 100), u"ef"_s);
    // An index past the last character yields an empty string, as does a count of zero or less.
    EXPECT_EQ(StrCopy(s, 7, 1), QString());
    EXPECT_EQ(StrCopy(s, 1, 0), QString());
    EXPECT_EQ(StrCopy(s, 1, -1), QString());
}

TEST(TextPrimitives, DeleteIgnoresOutOfRangeIndexes) {
    struct Case {
        qsizetype index, count;
        QString expected;
    };
    // Unlike StrCopy, StrDelete does nothing for index 0 rather than clamping it. An index past
    // the end also does nothing, and a count past the end deletes only to the end.
    const Case cases[] = {{2, 2, u"adef"_s},  {0, 2, u"abcdef"_s}, {7, 1, u"abcdef"_s},
                          {6, 9, u"abcde"_s}, {3, 0, u"abcdef"_s}, {3, -1, u"abcdef"_s}};
    for (const Case& c : cases) {
        QString s = u"abcdef"_s;
        StrDelete(s, c.index, c.count);
        EXPECT_EQ(s, c.expected) << c.index << "," << c.count;
    }
}

TEST(TextPrimitives, InsertClampsToFrontAndEnd) {
    struct Case {
        QString t;
        qsizetype index;
        QString expected;
    };
    // Indexes below 1 insert at the front, and indexes past the end append. Inserting an empty
    // text leaves the string as it was.
    const Case cases[] = {{u"X"_s, 1, u"Xabc"_s},  {u"X"_s, 0, u"Xabc"_s},  {u"X"_s, -3, u"Xabc"_s},
                          {u"X"_s, 4, u"abcX"_s},  {u"X"_s, 99, u"abcX"_s}, {u"X"_s, 2, u"aXbc"_s},
                          {QString(), 2, u"abc"_s}};
    for (const Case& c : cases) {
        QString s = u"abc"_s;
        StrInsert(c.t, s, c.index);
        EXPECT_EQ(s, c.expected) << c.index;
    }
}

// Matches are counted without overlap: "aa" occurs twice in both "aaaa" and "aaaaa". An empty
// search text or an empty subject counts 0.
TEST(CountOccurrences, NonOverlappingWithBothFoldings) {
    struct Case {
        QString sub, s;
        bool ignoreCase;
        int expected;
    };
    const Case cases[] = {
        {u"aa"_s, u"aaaa"_s, false, 2},
        {u"aa"_s, u"aaaaa"_s, false, 2},
        {u"a"_s, u"banana"_s, false, 3},
        {QString(), u"abc"_s, false, 0},
        {u"a"_s, QString(), false, 0},
        {u"x"_s, u"abc"_s, false, 0},
        {u"foto"_s, u"Foto_FOTO"_s, false, 0},
        {u"foto"_s, u"Foto_FOTO"_s, true, 2},
        {u"ä"_s, u"Ää"_s, true, 2},
        // The Unicode folding catches accented capitals the own mapping leaves alone.
        {u"é"_s, u"É_é"_s, true, 2},
        {u"é"_s, u"É_é"_s, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountOccurrences(c.sub, c.s, c.ignoreCase), c.expected)
            << c.sub.toStdString() << " in " << c.s.toStdString() << " ic=" << c.ignoreCase;
}

// The key is the text before the last delimiter and the value the text after the first. Without a
// delimiter, the key is empty and the value is the whole string.
TEST(Delimiters, KeyBeforeLastAndValueAfterFirst) {
    EXPECT_EQ(CopyBeforeLastDelim(u"a:b"_s, u':'), u"a"_s);
    EXPECT_EQ(CopyAfterFirstDelim(u"a:b"_s, u':'), u"b"_s);
    EXPECT_EQ(CopyBeforeLastDelim(u"a:b:c"_s, u':'), u"a:b"_s);
    EXPECT_EQ(CopyAfterFirstDelim(u"a:b:c"_s, u':'), u"b:c"_s);
    EXPECT_EQ(CopyBeforeLastDelim(u":x"_s, u':'), QString());
    EXPECT_EQ(CopyAfterFirstDelim(u"x:"_s, u':'), QString());
    EXPECT_EQ(CopyBeforeLastDelim(u"abc"_s, u':'), QString());
    EXPECT_EQ(CopyAfterFirstDelim(u"abc"_s, u':'), u"abc"_s);
}

TEST(CharTypes, MembershipOfEveryKind) {
    using T = TCharType;
    // Characters of each kind, out of the probe "aZ5 \tß'é-ÖÄü’" (ß is both cases, é punctuation).
    struct Case {
        T type;
        QString members;
    };
    // The trailing '_' is in the probe too, and it counts as punctuation.
    const QString probe = u"aZ5 \tß'é-ÖÄü\u2019_"_s;
    const Case cases[] = {
        {T::chtDigit, u"5"_s},
        {T::chtAlpha, u"aZßÖÄü"_s},
        {T::chtLower, u"aßü"_s},
        {T::chtUpper, u"ZßÖÄ"_s},
        {T::chtAlnum, u"aZ5ßÖÄü"_s},
        {T::chtPunct, u"'é-\u2019_"_s},
        {T::chtPunctExclAp, u"é-\u2019_"_s},
        {T::chtSpace, u" \t"_s},
    };
    for (const Case& c : cases) {
        QString got;
        for (QChar ch : probe)
            if (IsCharOfType(ch, c.type))
                got += ch;
        EXPECT_EQ(got, c.members) << EnumToName(c.type).toStdString();
        // The counting function must agree with per-character membership for every kind.
        EXPECT_EQ(CountCharsOfType(probe, c.type), c.members.size());
    }
}

TEST(CharTypes, NthCharacterFromEitherEnd) {
    using O = TOccurrenceType;
    struct Case {
        QString s;
        O type;
        int index;
        qsizetype expected;
    };
    // GetCharOfTypePos returns the 1-based position of the n-th digit, or 0 when it is missing. In
    // "a1b22" the 3rd digit from the start is at 5 and the 3rd from the end at 2. An index of 0,
    // an index past the count, or an extreme int also gives 0.
    const Case cases[] = {
        {u"a1b22"_s, O::octIndexFromStart, 1, 2},
        {u"a1b22"_s, O::octIndexFromStart, 3, 5},
        {u"a1b22"_s, O::octIndexFromStart, 4, 0},
        {u"a1b22"_s, O::octIndexFromStart, 0, 0},
        {u"a1b22"_s, O::octIndexFromEnd, 1, 5},
        {u"a1b22"_s, O::octIndexFromEnd, 3, 2},
        {u"a1b22"_s, O::octIndexFromEnd, 4, 0},
        {u"abc"_s, O::octIndexFromEnd, 1, 0},
        {u"a1b22"_s, O::octIndexFromStart, std::numeric_limits<int>::max(), 0},
        {u"a1b22"_s, O::octIndexFromEnd, std::numeric_limits<int>::min(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCharOfTypePos(c.s, {c.type, c.index}, TCharType::chtDigit), c.expected)
            << c.s.toStdString() << " " << int(c.type) << " " << c.index;
    // The search starts at the given 1-based position: from 3 it finds the digit at 4, and from 5,
    // past the end, it returns 0.
    EXPECT_EQ(GetNextCharOfTypePos(u"a1b2", 3, TCharType::chtDigit), 4);
    EXPECT_EQ(GetNextCharOfTypePos(u"a1b2", 5, TCharType::chtDigit), 0);
}

} // namespace
} // namespace quillon
