#pragma once

#include <QStringView>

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

} // namespace quillon
