#pragma once

#include "core/text/enum_names.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Dates of the metadata, file dates and today's date share one representation: days since
// 1899-12-30 as a double, the fraction being the time of day.
namespace quillon {

using TDateTime = double;

// The smallest value of the type (0100-01-01 00:00:00.000); stands for "no date".
inline constexpr TDateTime NoDateTime = -657434.0;

struct TDateTimeInfo {
    struct TStringInfo {
        QString LongFormat;
        QString ShortFormat;
    };
    TDateTime FDateTime = NoDateTime;

    bool Exists() const { return FDateTime != NoDateTime; }
};

enum class TDateTimePartLong {
    dplNameOfMonth,
    dplNameOfDay,
    dplYear,
    dplMonth,
    dplDay,
    dplHour,
    dplMinute,
    dplSecond,
    dplMilliSecond
};
QUILLON_ENUM_NAMES(TDateTimePartLong, "dplNameOfMonth", "dplNameOfDay", "dplYear", "dplMonth",
                   "dplDay", "dplHour", "dplMinute", "dplSecond", "dplMilliSecond");

enum class TDateTimePartShort {
    dpsNameOfMonth,
    dpsNameOfDay,
    dpsYear,
    dpsMonth,
    dpsDay,
    dpsHour,
    dpsMinute,
    dpsSecond,
    dpsMilliSecond
};
QUILLON_ENUM_NAMES(TDateTimePartShort, "dpsNameOfMonth", "dpsNameOfDay", "dpsYear", "dpsMonth",
                   "dpsDay", "dpsHour", "dpsMinute", "dpsSecond", "dpsMilliSecond");

struct TDateTimeFields {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
    int DayOfWeek = 0; // 1 = Monday ... 7 = Sunday
};

// NoDateTime when the fields do not form a valid date and time.
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0,
                         int ASecond = 0, int AMilliSecond = 0);
// False for a value outside 0001-01-01 .. 9999-12-31 (NoDateTime decodes as 0100-01-01).
bool DecodeDateTime(TDateTime ADate, TDateTimeFields& AFields);
// Local time of the QDateTime; an invalid one gives NoDateTime, and back.
TDateTime DateTimeFromQDateTime(const QDateTime& ADateTime);
QDateTime DateTimeToQDateTime(TDateTime ADate);
// The whole-day part (time 00:00:00.000).
TDateTime DateOf(TDateTime ADate);

// The system's default rendering: short date, then long time unless exactly midnight.
// Empty for NoDateTime.
QString DateTimeToDefaultStr(TDateTime ADate);

// Translated month (1..12) and weekday (1 = Monday .. 7) names.
QString GetMonthName(int AMonth);
QString GetDayName(int ADayOfWeek);
// The German month and weekday names (for registration with the language manager).
QStringList MonthAndDayNames();

TDateTimeInfo::TStringInfo GetDatePartStrings(const TDateTimeInfo& ADate, TDateTimePartLong APart);
TDateTimeInfo::TStringInfo GetDatePartStrings(const TDateTimeInfo& ADate, TDateTimePartShort APart);

// Tokens separated by ":" become date parts (long or short identifiers) or stay literal;
// "dplsUnknown" tokens are dropped.
QString GetTaggedDateStr(const TDateTimeInfo& ADate, const QString& ATagStr);

// Positional parse: format letters y m d h n s pick the digits at the same positions of
// AText; the result has 500 ms. NoDateTime when lengths differ or the values are invalid.
TDateTime ParseDateTimeByFormat(const QString& AText, const QString& AFormat);

} // namespace quillon
