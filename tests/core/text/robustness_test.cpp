/*
 * Drives the replace, move, insert, notation, duplicate-removal and trim operations with thousands
 * of random configurations and short random subjects, and checks properties that must hold
 * whatever the settings. Random wraps a Mersenne Twister and hands out integers, enum values,
 * positions and texts. The Randomize overloads use it to fill each selector struct, and each test
 * builds one operation per round from them. Fixed seeds make every run repeat the same sequence,
 * so a failing round can be replayed.
 */
#include "core/text/notation_changer.h"
#include "core/text/string_deleter.h"
#include "core/text/string_inserter.h"
#include "core/text/string_mover.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Qt::Literals::StringLiterals;

// Random subjects and random (also absurd) stored configurations: no operation may read outside
// the text, and the invariants users rely on hold for every combination.
namespace quillon {
namespace {

class Random {
public:
    explicit Random(unsigned seed) : FGen(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FGen); }
    // Picks any declared value because the distribution's upper bound is inclusive: a count of 3
    // yields 0, 1 or 2. The enum's values must therefore run from 0 without gaps.
    template <typename E> E Enum() { return static_cast<E>(Int(0, EnumCount<E>() - 1)); }
    // One draw in six gives the largest int and one gives the smallest, which exercises overflow
    // in position arithmetic. The rest fall in -3..12, covering negative, zero and positions
    // beyond the longest subject of 8 characters.
    int Position() {
        switch (Int(0, 5)) {
        case 0:
            return std::numeric_limits<int>::max();
        case 1:
            return std::numeric_limits<int>::min();
        default:
            return Int(-3, 12);
        }
    }
    QString Text(int maxLen) {
        // Mixes ASCII letters, digits, separators and a tab with ß, ä, Ä, é and É, so the case and
        // letter rules meet characters they treat differently.
        static const QString alphabet = u"aAbB1 _-'.éÉßäÄ\t"_s;
        QString s;
        // Length 0 is possible, so empty subjects and empty search words are covered.
        const int n = Int(0, maxLen);
        for (int i = 0; i < n; ++i)
            s += alphabet[Int(0, int(alphabet.size()) - 1)];
        return s;
    }
    TOccurenceInfo Ocr() { return {Enum<TOccurrenceType>(), Position()}; }

private:
    std::mt19937 FGen;
};

void Randomize(Random& r, TTextInfo& t) {
    t.FText = r.Text(3);
    t.FOcrInfo = r.Ocr();
    t.FIgnoreCase = r.Int(0, 1);
}
void Randomize(Random& r, TPartTextInfo& t) {
    t.FSearchWord = r.Text(3);
    t.FOcrInfo = r.Ocr();
    t.FRelativePos = r.Enum<TRelativePosition>();
    t.FIgnoreCase = r.Int(0, 1);
}
void Randomize(Random& r, TPartTypeInfo& t) {
    t.FCharType = r.Enum<TCharType>();
    t.FOcrInfo = r.Ocr();
    t.FRelativePos = r.Enum<TRelativePosition>();
}
void Randomize(Random& r, TPositionsInfo& t) {
    // Cleared first so that the fields of the start selector not drawn below hold their defaults.
    t.FStartInfo = {};
    t.FStartInfo.FPosType = r.Enum<TOccurrenceType>();
    t.FStartInfo.FPos = r.Position();
    t.FEndInfo.FPosType = r.Enum<TOccurrenceType>();
    t.FEndInfo.FPos = r.Position();
    t.FRelativePos = r.Enum<TRelativePosition>();
}

// Sorting both strings compares them as multisets, so equal results mean the move only reordered
// characters. For example, "abc" and "cab" both sort to "abc".
QString Sorted(QString s) {
    std::sort(s.begin(), s.end());
    return s;
}

TEST(Robustness, ReplaceChangesNothingWhenNotFound) {
    Random r(99);
    for (int round = 0; round < 20000; ++round) {
        TReplaceInfo info;
        Randomize(r, info.FOcrInfo);
        Randomize(r, info.FPartTextInfo);
        Randomize(r, info.FPartTypeInfo);
        Randomize(r, info.FPosInfo);
        info.FCharTypeInfo.FCharType = r.Enum<TCharType>();
        info.FCharTypeInfo.FOcrInfo = r.Ocr();
        info.FReplaceOperation = r.Enum<TReplaceOperation>();
        const QString s = r.Text(8);
        // Starts true, so the equality check below runs only when Apply reports that it found
        // nothing.
        bool found = true;
        const QString result = info.Apply(s, r.Text(2), found);
        if (!found) {
            ASSERT_EQ(result, s) << EnumToName(info.FReplaceOperation).toStdString();
        }
    }
}

TEST(Robustness, MovingNeverLosesOrDuplicatesCharacters) {
    Random r(7);
    for (int round = 0; round < 20000; ++round) {
        TStringMover m;
        Randomize(r, m.FMoveInfo.FTextInfo);
        Randomize(r, m.FMoveInfo.FPartTextInfo);
        Randomize(r, m.FMoveInfo.FPartTypeInfo);
        Randomize(r, m.FMoveInfo.FPosInfo);
        m.FMoveInfo.FMoveOperation = r.Enum<TMoveOperation>();
        Randomize(r, m.FMoveToInfo.FPartTextInfo);
        Randomize(r, m.FMoveToInfo.FPartTypeInfo);
        m.FMoveToInfo.FPosInfo.FPosType = r.Enum<TOccurrenceType>();
        m.FMoveToInfo.FPosInfo.FPos = r.Position();
        m.FMoveToInfo.FShiftValue = r.Position();
        m.FMoveToInfo.FMoveToOperation = r.Enum<TMoveToOperation>();
        const QString s = r.Text(8);
        const QString moved = m.Move(s);
        ASSERT_EQ(Sorted(moved), Sorted(s)) << s.toStdString() << " -> " << moved.toStdString();
    }
}

TEST(Robustness, InsertAndTheSimpleTransformsStayInBounds) {
    Random r(3);
    for (int round = 0; round < 20000; ++round) {
        TStringInserter ins;
        Randomize(r, ins.FInsertInfo.FTextPartInfo);
        Randomize(r, ins.FInsertInfo.FPartTypeInfo);
        Randomize(r, ins.FInsertInfo.FPosInfo);
        ins.FInsertInfo.FInsertOperation = r.Enum<TInsertOperation>();
        TInsertPatternInfo& pat = ins.FInsertPatternInfo;
        pat.FText = r.Text(2);
        Randomize(r, pat.FPartTextInfo);
        Randomize(r, pat.FPartTypeInfo);
        Randomize(r, pat.FPosInfo);
        pat.FInsertPatternOperation = r.Enum<TInsertPatternOperation>();
        pat.FSequenceInfo.FNumberInfo.SetStartValue(r.Text(3));
        pat.FSequenceInfo.FIncrement = r.Position();
        const QString s = r.Text(8);
        // Whenever found is false after the call, the subject must come back unchanged, and in
        // every case the result may only grow.
        bool found = false;
        const QString result = ins.Insert(s, u"/f"_s, u".x"_s, &found);
        if (!found) {
            ASSERT_EQ(result, s);
        }
        ASSERT_GE(result.size(), s.size());

        TStringNotationChanger n;
        n.FCaseType = r.Enum<TCaseType>();
        n.FOperation = r.Enum<TNotationOperation>();
        // Changing notation only changes case, so the length stays the same; duplicate removal and
        // trimming below may only shorten.
        ASSERT_EQ(n.ChangeNotation(s).size(), s.size());
        ASSERT_LE(TStringDeleter::RemoveDupChars(s, r.Text(3)).size(), s.size());
        ASSERT_LE(TStringDeleter::Trim(s, r.Enum<TTrimType>()).size(), s.size());
    }
}

} // namespace
} // namespace quillon
