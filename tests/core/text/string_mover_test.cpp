/*
 * Tests moving a selected part of a subject and the case rules of TStringNotationChanger. The part
 * is chosen by the first occurrence of a text, a position range, a character type or a search
 * word. It goes to an absolute position, by a shift, or before or after a text or a digit.
 * TStringMover holds a move selection, saying what to cut, and a move-to selection, saying where
 * to put it, and Move applies both to the subject. In the cases shown, the subject comes back
 * unchanged when either selection finds nothing.
 */
#include "core/text/notation_changer.h"
#include "core/text/string_mover.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using O = TOccurrenceType;
using R = TRelativePosition;
using M = TMoveToOperation;

// Moves the first occurrence of `what`.
TStringMover MoveText(const QString& what) {
    TStringMover m;
    m.MoveInfo().MoveOperation() = TMoveOperation::mooMoveText;
    m.MoveInfo().TextInfo().Text() = what;
    m.MoveInfo().TextInfo().OccurenceInfo() = {O::octIndexFromStart, 1};
    return m;
}

TEST(StringMover, ToPositionAndByShift) {
    struct Case {
        QString s, what;
        M op;
        int value;
        O posType;
        QString expected;
    };
    // Positions are 1-based and refer to where the part ends up. Moving "b" to position 5 gives
    // "acdebf", to 1 from the end gives "acdefb", and to 3 from the end gives "acdbef". Position
    // 99 is held to the nearest end, and shifts past an edge, int max included, stop there. A text
    // that is not found leaves the subject alone.
    const Case cases[] = {
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 5, O::octIndexFromStart, u"acdebf"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 1, O::octIndexFromEnd, u"acdefb"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 1, O::octIndexFromStart, u"bacdef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 3, O::octIndexFromEnd, u"acdbef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 99, O::octIndexFromStart, u"acdefb"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToPos, 99, O::octIndexFromEnd, u"bacdef"_s},
        {u"abcdef"_s, u"bc"_s, M::mtoMoveToPos, 1, O::octIndexFromEnd, u"adefbc"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToRight, 1, O::octIndexFromStart, u"acbdef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToRight, 10, O::octIndexFromStart, u"acdefb"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToLeft, 1, O::octIndexFromStart, u"bacdef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToLeft, 5, O::octIndexFromStart, u"bacdef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToRight, std::numeric_limits<int>::max(),
         O::octIndexFromStart, u"acdefb"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToLeft, std::numeric_limits<int>::max(),
         O::octIndexFromStart, u"bacdef"_s},
        {u"abcdef"_s, u"x"_s, M::mtoMoveToLeft, 1, O::octIndexFromStart, u"abcdef"_s},
    };
    for (const Case& c : cases) {
        TStringMover m = MoveText(c.what);
        m.MoveToInfo().MoveToOperation() = c.op;
        m.MoveToInfo().ShiftValue() = c.value;
        // Both fields get the case's value, so one table serves both the position and the shift
        // operations.
        m.MoveToInfo().PosInfo().Pos() = c.value;
        m.MoveToInfo().PosInfo().PosType() = c.posType;
        EXPECT_EQ(m.Move(c.s), c.expected)
            << c.what.toStdString() << " " << EnumToName(c.op).toStdString() << " " << c.value;
    }
}

TEST(StringMover, BeforeOrAfterATextOrACharacterKind) {
    struct Case {
        QString s, what;
        M op;
        QString target; // search word; empty: the first digit
        QString expected;
    };
    // In "ab_x", moving "_x" before "a" gives "_xab" and after it gives "a_xb". A missing word or
    // digit, or a target inside the moved part, leaves the subject alone.
    const Case cases[] = {
        {u"ab_x"_s, u"_x"_s, M::mtoMoveToBeforeText, u"a"_s, u"_xab"_s},
        {u"ab_x"_s, u"_x"_s, M::mtoMoveToAfterText, u"a"_s, u"a_xb"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToAfterText, u"d"_s, u"acdbef"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToBeforeText, u"d"_s, u"acbdef"_s},
        {u"xyabc"_s, u"xy"_s, M::mtoMoveToAfterText, u"b"_s, u"abxyc"_s},
        {u"xyabc"_s, u"xy"_s, M::mtoMoveToAfterText, u"c"_s, u"abcxy"_s},
        {u"abcdef"_s, u"b"_s, M::mtoMoveToAfterText, u"zz"_s, u"abcdef"_s},
        {u"ab1cd"_s, u"cd"_s, M::mtoMoveToBeforeType, QString(), u"abcd1"_s},
        {u"ab1cd"_s, u"a"_s, M::mtoMoveToAfterType, QString(), u"b1acd"_s},
        {u"abcd"_s, u"a"_s, M::mtoMoveToAfterType, QString(), u"abcd"_s},
        // The target lies inside the part itself.
        {u"abcdef"_s, u"bcd"_s, M::mtoMoveToBeforeText, u"c"_s, u"abcdef"_s},
        {u"abcdef"_s, u"bcd"_s, M::mtoMoveToAfterText, u"c"_s, u"abcdef"_s},
        {u"abcdef"_s, u"bcd"_s, M::mtoMoveToAfterText, u"d"_s, u"abcdef"_s},
        {u"abcdef"_s, u"bcd"_s, M::mtoMoveToBeforeText, u"b"_s, u"abcdef"_s},
    };
    for (const Case& c : cases) {
        TStringMover m = MoveText(c.what);
        TMoveToInfo& to = m.MoveToInfo();
        to.MoveToOperation() = c.op;
        // Before operations anchor ahead of the target and the others after it, for both the text
        // and the type selector.
        const bool before = c.op == M::mtoMoveToBeforeText || c.op == M::mtoMoveToBeforeType;
        to.PartTextInfo().SearchWord() = c.target;
        to.PartTextInfo().RelativePos() = before ? R::repBefore : R::repAfter;
        to.PartTextInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
        to.PartTypeInfo().CharType() = TCharType::chtDigit;
        to.PartTypeInfo().RelativePos() = before ? R::repBefore : R::repAfter;
        to.PartTypeInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
        EXPECT_EQ(m.Move(c.s), c.expected) << c.s.toStdString() << " " << c.what.toStdString()
                                           << " " << EnumToName(c.op).toStdString();
    }
}

TEST(StringMover, PartsChosenByPositionTypeAndWord) {
    TStringMover m;
    m.MoveToInfo().MoveToOperation() = M::mtoMoveToPos;
    m.MoveToInfo().PosInfo().Pos() = 1;
    m.MoveToInfo().PosInfo().PosType() = O::octIndexFromStart;

    // The last 2 characters to the front.
    m.MoveInfo().MoveOperation() = TMoveOperation::mooMovePartPos;
    m.MoveInfo().PositionsInfo().RelativePos() = R::repFrom;
    m.MoveInfo().PositionsInfo().StartInfo().PosType() = O::octIndexFromEnd;
    // The last two characters, "ef", go to position 1, giving "efabcd".
    m.MoveInfo().PositionsInfo().StartInfo().Pos() = 2;
    EXPECT_EQ(m.Move(u"abcdef"_s), u"efabcd"_s);
    // A range that begins before the first character leaves the text alone.
    m.MoveInfo().PositionsInfo().StartInfo().Pos() = 10;
    EXPECT_EQ(m.Move(u"abc"_s), u"abc"_s);

    // Everything after the last digit.
    m.MoveInfo().MoveOperation() = TMoveOperation::mooMovePartType;
    m.MoveInfo().PartTypeInfo().CharType() = TCharType::chtDigit;
    m.MoveInfo().PartTypeInfo().RelativePos() = R::repAfter;
    // After the last digit of "IMG_0042 Copy" comes " Copy", which moves to the front.
    m.MoveInfo().PartTypeInfo().OccurrenceInfo() = {O::octIndexFromEnd, 1};
    EXPECT_EQ(m.Move(u"IMG_0042 Copy"_s), u" CopyIMG_0042"_s);

    // Everything from " Copy".
    m.MoveInfo().MoveOperation() = TMoveOperation::mooMovePartText;
    m.MoveInfo().PartTextInfo().SearchWord() = u" copy"_s;
    // Ignoring case, " copy" matches " Copy"; a subject without it stays unchanged.
    m.MoveInfo().PartTextInfo().IgnoreCase() = true;
    m.MoveInfo().PartTextInfo().RelativePos() = R::repFrom;
    m.MoveInfo().PartTextInfo().OccurrenceInfo() = {O::octIndexFromStart, 1};
    EXPECT_EQ(m.Move(u"IMG_0042 Copy"_s), u" CopyIMG_0042"_s);
    EXPECT_EQ(m.Move(u"IMG_0042"_s), u"IMG_0042"_s);
}

TEST(Notation, AllRules) {
    using N = TNotationOperation;
    struct Case {
        TCaseType caseType;
        N op;
        QString s, expected;
    };
    const TCaseType U = TCaseType::catUpperCase;
    // nooUpAfterSpaces raises the first letter and letters after a space, but not after "-" or
    // "_". nooUpAfterNonLit raises letters after any non-letter, digits included, except after an
    // apostrophe with a letter on both sides: "o'neil's" keeps "s" low, while "it''s" raises it.
    // nooUpAll skips ß and é, and nooUpFirstLetter raises the first letter past non-letters.
    // nooUpFirstChar raises only a leading letter. In lower-case mode É stays while other capitals
    // drop, and the first-char case lowers all of "ÄÖÜ ABC".
    const Case cases[] = {
        {U, N::nooUpAfterSpaces, u"hELLO wORLD"_s, u"HELLO WORLD"_s},
        {U, N::nooUpAfterSpaces, u"a-b c_d  e"_s, u"A-b C_d  E"_s},
        {U, N::nooUpAfterNonLit, u"o'neil's rock-n-roll"_s, u"O'neil's Rock-N-Roll"_s},
        {U, N::nooUpAfterNonLit, u"2nd place"_s, u"2Nd Place"_s},
        {U, N::nooUpAfterNonLit, u"'a' b'"_s, u"'A' B'"_s},
        {U, N::nooUpAfterNonLit, u"it''s x'1"_s, u"It''S X'1"_s},
        // é is no letter here: it is never upper-cased and the letter after it is.
        {U, N::nooUpAfterNonLit, u"décor café"_s, u"DéCor Café"_s},
        {U, N::nooUpAfterNonLit, u"über_öl"_s, u"Über_Öl"_s},
        {U, N::nooUpAll, u"straße"_s, u"STRAßE"_s},
        {U, N::nooUpAll, u"éäx"_s, u"éÄX"_s},
        {U, N::nooUpFirstLetter, u"12 abc"_s, u"12 Abc"_s},
        {U, N::nooUpFirstLetter, u"é-ab"_s, u"é-Ab"_s},
        {U, N::nooUpFirstLetter, u"123"_s, u"123"_s},
        {U, N::nooUpFirstChar, u"12 abc"_s, u"12 abc"_s},
        {U, N::nooUpFirstChar, u"äbc"_s, u"Äbc"_s},
        {TCaseType::catLowerCase, N::nooUpAll, u"ÉCOLE"_s, u"École"_s},
        {TCaseType::catLowerCase, N::nooUpFirstChar, u"ÄÖÜ ABC"_s, u"äöü abc"_s},
        {U, N::nooUpAfterSpaces, QString(), QString()},
    };
    for (const Case& c : cases) {
        TStringNotationChanger n;
        n.CaseType() = c.caseType;
        n.Operation() = c.op;
        EXPECT_EQ(n.ChangeNotation(c.s), c.expected)
            << EnumToName(c.op).toStdString() << " " << c.s.toStdString();
    }
}

} // namespace
} // namespace quillon
