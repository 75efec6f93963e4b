/*
 * Checks CompareText and CompareNatural. CompareText folds only ASCII letters and then orders by
 * UTF-16 code unit. CompareNatural is checked against a naive reference that puts 320 nines per
 * digit in front of each digit run and then compares the texts plainly, so a longer number sorts
 * after a shorter one. A long randomized test also requires the run form (AppendCompareRuns with
 * CompareRuns) and the byte keys from AppendSortBytes to give the same sign as the reference,
 * because these are the forms the sort engine compares.
 */
#include "core/ordering/natural_compare.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

using namespace quillon;

namespace {

// Maps any comparison result to -1, 0 or 1, since the comparators only promise the sign.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The comparison and the "320 nines per digit" transformation of the original program, written
// naively as the reference.
int ReferenceCompareText(const QString& a, const QString& b) {
    // Only a to z are upper-cased, so ä and Ä still differ and compare by code unit. When one text
    // is a prefix of the other, the shorter one comes first.
    const auto up = [](QChar c) {
        return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 0x20) : c;
    };
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (up(a[i]) != up(b[i]))
            return up(a[i]).unicode() < up(b[i]).unicode() ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsNonZero(QChar c) {
    return c >= u'1' && c <= u'9';
}

// m marks the first character of the current digit run, which may be a kept zero. At the first
// non-zero digit, n counts the digits from there on, and 320*n nines go in at m; p then skips past
// the nines and the digits. For example, "a9" becomes "a" + 320 nines + "9", and "a10" becomes "a"
// + 640 nines + "10", so a9 ends first and sorts first.
QString ReferenceTransform(QString s, bool ignoreZeros) {
    qsizetype p = 0;
    qsizetype m = -1;
    while (p < s.size()) {
        const QChar c = s[p];
        // With zeros ignored, a '0' is removed when a non-zero digit follows anywhere later in the
        // text, not only in the same run, so "a0b1" becomes "ab1".
        if (c == u'0' && ignoreZeros &&
            std::any_of(s.begin() + p, s.end(), [](QChar x) { return IsNonZero(x); })) {
            s.remove(p, 1);
            continue;
        }
        if (IsDigit(c) && m < 0)
            m = p;
        if (IsNonZero(c)) {
            qsizetype n = 0;
            while (p + n < s.size() && IsDigit(s[p + n]))
                ++n;
            // For "Bild 007", m is at the first zero and n is 1, which gives 320 nines + "007";
            // its '0' then meets the '7' of "Bild 7", so it sorts first.
            s.insert(m, QString(320 * n, u'9'));
            p += 320 * n + n;
            m = -1;
            continue;
        }
        ++p;
    }
    return s;
}

// The transformation is used only when both texts hold a digit; otherwise the texts are compared
// as they are.
int ReferenceCompareNatural(const QString& a, const QString& b, bool ignoreZeros) {
    const auto hasDigit = [](const QString& s) {
        return std::any_of(s.begin(), s.end(), IsDigit);
    };
    if (!hasDigit(a) || !hasDigit(b))
        return ReferenceCompareText(a, b);
    return ReferenceCompareText(ReferenceTransform(a, ignoreZeros),
                                ReferenceTransform(b, ignoreZeros));
}

} // namespace

// 'z' sorts before Ä because Ä lies above ASCII, 'ä' sorts after 'Ä' by code unit, and '_' comes
// after the folded 'B'.
TEST(NaturalCompare, CompareTextFoldsOnlyAsciiLetters) {
    struct TCase {
        const char16_t* A;
        const char16_t* B;
        int Expected;
    } cases[] = {
        {u"abc", u"ABC", 0},      {u"a", u"ab", -1}, {u"", u"", 0},
        {u"zebra", u"Äpfel", -1}, // z sorts before Ä
        {u"ä", u"Ä", 1},          {u"a_", u"aB", 1}, {u"B", u"a", 1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Sign(CompareText(QStringView(c.A), QStringView(c.B))), c.Expected)
            << QString::fromUtf16(c.A).toStdString() << " vs "
            << QString::fromUtf16(c.B).toStdString();
}

TEST(NaturalCompare, DocumentedOrderIncludingOddCases) {
    struct TCase {
        const char16_t* A;
        const char16_t* B;
        bool IgnoreZeros;
        int Expected;
    } cases[] = {
        {u"a9", u"a10", false, -1},
        {u"a9x", u"a10", false, 1}, // the x meets a nine
        {u"A2", u"a9", false, -1},
        {u"Bild 007", u"Bild 7", false, -1},
        {u"Bild 007", u"Bild 7", true, 0},
        {u"a0b1", u"ab1", true, 0}, // a lone zero between letters is dropped too
        {u"a0b1", u"ab1", false, -1},
        {u"0x7", u"x7", false, -1}, // nines go before the kept zero
        {u"file10.txt", u"file9.txt", false, 1},
        {u"abc", u"ab1", false, 1}, // no digit on one side: plain comparison
        {u"x100", u"x99", true, 1},
        {u"a00", u"a0", true, 1}, // zeros without a later digit are kept
        {u"v1.10", u"v1.9", false, 1},
    };
    // Each row is checked against both CompareNatural and the reference, so the table and the
    // reference cannot drift apart.
    for (const TCase& c : cases) {
        EXPECT_EQ(Sign(CompareNatural(QStringView(c.A), QStringView(c.B), c.IgnoreZeros)),
                  c.Expected)
            << QString::fromUtf16(c.A).toStdString() << " vs "
            << QString::fromUtf16(c.B).toStdString() << " zeros ignored " << c.IgnoreZeros;
        EXPECT_EQ(Sign(ReferenceCompareNatural(QString::fromUtf16(c.A), QString::fromUtf16(c.B),
                                               c.IgnoreZeros)),
                  c.Expected)
            << "reference disagrees with the table";
    }
}

// The one-pass comparator against the literal transformation on random texts rich in digits,
// zeros and case.
TEST(NaturalCompare, MatchesLiteralTransformationOnRandomTexts) {
    // The fixed seed makes every run use the same texts. The alphabet weights zeros, ones and
    // nines and adds two letters above ASCII.
    std::mt19937 rng(20261213);
    const QString alphabet = QStringLiteral("0000111299aAbBxz .-_:") + QChar(0x00E4) +
                             QChar(0x00C4) + QStringLiteral("9999");
    std::uniform_int_distribution<int> len(0, 9), pick(0, int(alphabet.size()) - 1), op(0, 3);
    const auto randomText = [&] {
        QString s;
        const int n = len(rng);
        for (int i = 0; i < n; ++i)
            s += alphabet[pick(rng)];
        return s;
    };
    int compared = 0;
    for (int i = 0; i < 60000; ++i) {
        const QString a = randomText();
        QString b;
        // b is made four ways: unrelated, sharing a prefix, with one character changed, or with a
        // digit inserted. The last three give pairs that differ late or only in their numbers.
        switch (op(rng)) {
        case 0: // unrelated
            b = randomText();
            break;
        case 1: // shared prefix
            b = a.left(a.size() / 2) + randomText();
            break;
        case 2: // one character changed
            b = a;
            if (!b.isEmpty())
                b[pick(rng) % b.size()] = alphabet[pick(rng)];
            break;
        default: // a digit inserted
            b = a;
            // Index 0 to 9 of the alphabet are digits, so this always inserts a digit.
            b.insert(b.isEmpty() ? 0 : pick(rng) % (b.size() + 1), alphabet[pick(rng) % 10]);
            break;
        }
        for (bool zeros : {false, true}) {
            const int expected = Sign(ReferenceCompareNatural(a, b, zeros));
            ASSERT_EQ(Sign(CompareNatural(a, b, zeros)), expected)
                << "\"" << a.toStdString() << "\" vs \"" << b.toStdString() << "\" zeros " << zeros;
            // Swapping the arguments must negate the sign.
            ASSERT_EQ(Sign(CompareNatural(b, a, zeros)), -expected);
            // The run forms used for sorting give the same results.
            std::vector<quint64> ra, rb;
            // Natural order needs a digit on both sides, so the pair decides this once and passes
            // it to the run form and the byte form alike.
            const bool natural = HasAsciiDigit(a) && HasAsciiDigit(b);
            AppendCompareRuns(a, natural, zeros, ra);
            AppendCompareRuns(b, natural, zeros, rb);
            ASSERT_EQ(Sign(CompareRuns(ra.data(), ra.size(), rb.data(), rb.size())), expected)
                << "runs of \"" << a.toStdString() << "\" vs \"" << b.toStdString() << "\"";
            // So do the byte keys the sorting engine compares with memcmp.
            std::vector<uchar> ka, kb;
            AppendSortBytes(a, natural, zeros, ka);
            AppendSortBytes(b, natural, zeros, kb);
            // The three-way comparison of the byte keys is turned into -1, 0 or 1, as memcmp would
            // order them.
            const int bytes = std::lexicographical_compare_three_way(ka.begin(), ka.end(),
                                                                     kb.begin(), kb.end()) < 0
                                  ? -1
                                  : (ka == kb ? 0 : 1);
            ASSERT_EQ(bytes, expected)
                << "bytes of \"" << a.toStdString() << "\" vs \"" << b.toStdString() << "\"";
            ++compared;
        }
    }
    // 60000 pairs times two zero modes gives 120000 comparisons.
    EXPECT_EQ(compared, 120000);
}

// The reference builds strings of about 320 times 3000 nines here, while CompareNatural must reach
// the same result without doing so; a's run of 3000 digits sorts before b's run of 3001.
TEST(NaturalCompare, LongDigitRunsNeedNoHugeStrings) {
    const QString a = QStringLiteral("x") + QString(3000, u'5') + QStringLiteral("y");
    const QString b = QStringLiteral("x1") + QString(3000, u'0');
    EXPECT_LT(CompareNatural(a, b, false), 0); // 3000 digits before 3001 digits
    EXPECT_EQ(Sign(CompareNatural(a, b, false)), Sign(ReferenceCompareNatural(a, b, false)));
}
