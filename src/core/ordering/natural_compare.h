#pragma once

#include <QStringView>

#include <vector>

// Text comparisons used wherever names are ordered.
namespace quillon {

// Code unit by code unit after mapping ASCII a-z to upper case; umlauts and every other
// character compare by code unit; a prefix sorts first. Result below, equal to or above 0.
int CompareText(QStringView a, QStringView b);

// Natural order: digit runs compare by value (a longer number after every shorter one, equal
// lengths digit by digit), optionally with zeros dropped before later digits (a0b1 equals ab1).
// Texts without any digit on either side compare as CompareText. Gives exactly the order of the
// historic "prefix every digit run with 320 nines per digit" transformation, including its odd
// cases (a9x sorts after a10), in one pass without building any string.
int CompareNatural(QStringView a, QStringView b, bool ignoreZeros);

// For sorting many texts: the compared form of a text as runs of equal characters, built once
// per text. Each run is (character << 32 | count); adjacent runs differ in character.
// `natural` false gives CompareText's form, true the natural form (which CompareNatural uses
// when both texts hold a digit; otherwise it falls back to CompareText).
void AppendCompareRuns(QStringView text, bool natural, bool ignoreZeros,
                       std::vector<quint64>& runs);
// Compares two run sequences as the expanded texts would compare.
int CompareRuns(const quint64* a, qsizetype na, const quint64* b, qsizetype nb);
bool HasAsciiDigit(QStringView text);

// The compared form as bytes whose plain byte order (a prefix first) is the order of the
// expanded texts, so a sort compares with memcmp. Characters become UTF-8 style bytes of their
// code units; only runs of nines of the natural form (which may be huge) are written as the
// character and a code for the run's length: a longer run sorts later when the next character
// is smaller (or the text ends), earlier when it is greater. Returns how many of the bytes come
// before the text's first digit, where the natural form is still the plain one, or -1 when the
// text holds no digit (then both forms are the same).
qsizetype AppendSortBytes(QStringView text, bool natural, bool ignoreZeros,
                          std::vector<uchar>& out);

} // namespace quillon
