#pragma once

#include "core/text/enum_names.h"

#include <QChar>
#include <QString>

namespace quillon {

enum class TSizeUnit { suByte, suKiloByte, suMegaByte, suGigaByte, suTeraByte, suPetaByte };
QUILLON_ENUM_NAMES(TSizeUnit, "suByte", "suKiloByte", "suMegaByte", "suGigaByte", "suTeraByte",
                   "suPetaByte");

enum class TDecSepType { dstPoint, dstComma };
QUILLON_ENUM_NAMES(TDecSepType, "dstPoint", "dstComma");

// "B", "KB", ... "PB".
QString GetSizeUnitName(TSizeUnit AUnit);

// Powers of 1024 up to PB: 0 decimals for bytes, 1 for KB, 2 above, then " " and the unit.
// The first form uses the system's decimal separator.
QString FormatFileSize(qint64 ASize);
QString FormatFileSize(qint64 ASize, QChar ADecimalSeparator);

// Tag string "unit:suffix:separator:decimals", e.g. "suKiloByte: KB:dstComma:2"; empty for
// any other field count or an unknown unit.
QString FormatFileSizeTagged(qint64 ASize, const QString& ATagStr);

// The size in AUnit with ADecimals decimals (0: whole part only, rounded down), the separator
// a comma or a point, optionally followed by " " and the unit's short name.
QString FormatFileSizeInUnit(qint64 ASize, TSizeUnit AUnit, bool AUseComma, int ADecimals,
                             bool AAppendUnit);

} // namespace quillon
