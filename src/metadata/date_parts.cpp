/*
 * Converts between day-count date-times and calendar fields, QDateTime values and text. In a
 * day-count value the whole part counts days from the epoch and the fraction is the time of day.
 * EncodeDateTime and DecodeDateTime form the core pair, and every other function goes through one
 * of them. PartStrings formats one date part chosen by index, and the part enums are cast straight
 * to that index: 0 is the month name, 1 the day name, 2 the year, and 3 to 8 the month, day, hour,
 * minute, second and millisecond. Month and day names are stored as German source texts and looked
 * up through the language manager.
 */
#include "metadata/date_parts.h"

#include "translation/language_manager.h"

#include <QLocale>
#include <QStringList>

#include <array>
#include <cmath>

namespace quillon {

namespace {

constexpr qint64 cEpochJulianDay = 2415019; // 1899-12-30
constexpr qint64 cMsPerDay = 86400000;

const std::array<QString, 12> cMonthNames = {
    QStringLiteral("Januar"),  QStringLiteral("Februar"),  QStringLiteral("März"),
    QStringLiteral("April"),   QStringLiteral("Mai"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("August"),   QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};

const std::array<QString, 7> cDayNames = {QStringLiteral("Montag"),   QStringLiteral("Dienstag"),
                                          QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                          QStringLiteral("Freitag"),  QStringLiteral("Samstag"),
                                          QStringLiteral("Sonntag")};

QString Padded(int value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// "%.Nd" of a possibly negative value: the sign stays in front of the zeros.
QString FormatInt(int value, int digits) {
    // Example: FormatInt(-5, 4) gives "-0005", where a plain padded arg would put the zeros before
    // the sign.
    return value < 0 ? QLatin1Char('-') + Padded(-value, digits) : Padded(value, digits);
}

// Splits a tag string at ":"; a trailing separator adds no empty token.
QStringList SplitTags(const QString& tags) {
    QStringList parts = tags.split(QLatin1Char(':'));
    // Example: "a::b:" splits into "a", "", "b", ""; only the final empty token is dropped, so the
    // inner empty one stays.
    if (!parts.isEmpty() && parts.constLast().isEmpty())
        parts.removeLast();
    return parts;
}

TDateTimeInfo::TStringInfo PartStrings(const TDateTimeFields& f, int part) {
    TDateTimeInfo::TStringInfo r;
    switch (part) {
    case 0: {
        r.LongFormat = GetMonthName(f.Month);
        r.ShortFormat = r.LongFormat.left(3);
        break;
    }
    case 1: {
        r.LongFormat = GetDayName(f.DayOfWeek);
        r.ShortFormat = r.LongFormat.left(2);
        break;
    }
    case 2:
        r.LongFormat = FormatInt(f.Year, 4);
        // Example: year 2024 gives "24" and year 5 gives "05"; four-digit years lose their first
        // two digits through right(2).
        r.ShortFormat = FormatInt(f.Year, 2).right(2);
        break;
    default: {
        const std::array<int, 6> values = {f.Month,  f.Day,    f.Hour,
                                           f.Minute, f.Second, f.MilliSecond};
        const int v = values[static_cast<std::size_t>(part - 3)];
        // Only the millisecond (part 8) is padded to three digits; the short form has no padding,
        // so 7 minutes gives "07" and "7".
        r.LongFormat = FormatInt(v, part == 8 ? 3 : 2);
        r.ShortFormat = QString::number(v);
        break;
    }
    }
    return r;
}

} // namespace

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                         int AMilliSecond) {
    // The year range, month and day lengths, and leap days are all checked through QDate; anything
    // invalid gives NoDateTime.
    if (AYear < 1 || AYear > 9999 || !QDate::isValid(AYear, AMonth, ADay))
        return NoDateTime;
    if (AHour < 0 || AHour > 23 || AMinute < 0 || AMinute > 59 || ASecond < 0 || ASecond > 59 ||
        AMilliSecond < 0 || AMilliSecond > 999)
        return NoDateTime;
    const double days = double(QDate(AYear, AMonth, ADay).toJulianDay() - cEpochJulianDay);
    const double time =
        double(((AHour * 60 + AMinute) * 60 + ASecond) * 1000 + AMilliSecond) / cMsPerDay;
    // Before the epoch the time of day still counts forwards from the day's start.
    return days >= 0 ? days + time : days - time;
}

bool DecodeDateTime(TDateTime ADate, TDateTimeFields& AFields) {
    AFields = {};
    // AFields is cleared first, so callers that ignore the result see zero fields for NaN,
    // infinite or out-of-range input.
    if (!std::isfinite(ADate) || ADate < -693594.0 || ADate >= 2958466.0)
        return false;
    double dayPart = std::trunc(ADate);
    // Taking the absolute fraction undoes the sign convention of EncodeDateTime: -1.25 gives day
    // -1 and 21,600,000 ms, which is 06:00.
    qint64 ms = std::llround(std::fabs(ADate - dayPart) * cMsPerDay);
    if (ms >= cMsPerDay) { // rounding reached the next day
        ms -= cMsPerDay;
        // Example: 0.99999999999 rounds to a full day of milliseconds and becomes day 1 at
        // 00:00:00.000.
        dayPart += ADate >= 0 ? 1 : -1;
    }
    const QDate d = QDate::fromJulianDay(qint64(dayPart) + cEpochJulianDay);
    if (!d.isValid())
        return false;
    AFields.Year = d.year();
    AFields.Month = d.month();
    AFields.Day = d.day();
    AFields.DayOfWeek = d.dayOfWeek();
    AFields.Hour = int(ms / 3600000);
    AFields.Minute = int(ms / 60000 % 60);
    AFields.Second = int(ms / 1000 % 60);
    AFields.MilliSecond = int(ms % 1000);
    return true;
}

TDateTime DateTimeFromQDateTime(const QDateTime& ADateTime) {
    if (!ADateTime.isValid())
        return NoDateTime;
    // Converts to local time first, so the stored value reflects the local wall clock rather than
    // UTC.
    const QDateTime local = ADateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime DateTimeToQDateTime(TDateTime ADate) {
    TDateTimeFields f;
    if (ADate == NoDateTime || !DecodeDateTime(ADate, f))
        return {};
    // The result uses the QDateTime constructor's default local time, matching
    // DateTimeFromQDateTime's conversion.
    return QDateTime(QDate(f.Year, f.Month, f.Day),
                     QTime(f.Hour, f.Minute, f.Second, f.MilliSecond));
}

TDateTime DateOf(TDateTime ADate) {
    TDateTimeFields f;
    if (ADate == NoDateTime || !DecodeDateTime(ADate, f))
        return NoDateTime;
    // Re-encoding only the year, month and day drops the time of day.
    return EncodeDateTime(f.Year, f.Month, f.Day);
}

QString DateTimeToDefaultStr(TDateTime ADate) {
    TDateTimeFields f;
    if (ADate == NoDateTime || !DecodeDateTime(ADate, f))
        return {};
    const QLocale locale = QLocale::system();
    QString s = locale.toString(QDate(f.Year, f.Month, f.Day), QLocale::ShortFormat);
    // The time is appended only when some part of it is not zero, so a pure date prints as a date
    // alone.
    if (f.Hour || f.Minute || f.Second || f.MilliSecond)
        s += QLatin1Char(' ') +
             locale.toString(QTime(f.Hour, f.Minute, f.Second, f.MilliSecond), QLocale::LongFormat);
    return s;
}

QString GetMonthName(int AMonth) {
    if (AMonth < 1 || AMonth > 12)
        return {};
    return LanguageManager().Translate(cMonthNames[static_cast<std::size_t>(AMonth - 1)]);
}

QString GetDayName(int ADayOfWeek) {
    if (ADayOfWeek < 1 || ADayOfWeek > 7)
        return {};
    return LanguageManager().Translate(cDayNames[static_cast<std::size_t>(ADayOfWeek - 1)]);
}

// Returns the 12 month names and then the 7 day names untranslated, as they are passed to
// Translate.
QStringList MonthAndDayNames() {
    QStringList r;
    for (const auto& m : cMonthNames)
        r << m;
    for (const auto& d : cDayNames)
        r << d;
    return r;
}

TDateTimeInfo::TStringInfo GetDatePartStrings(const TDateTimeInfo& ADate, TDateTimePartLong APart) {
    TDateTimeFields f;
    // The decode result is ignored; an undecodable date leaves zero fields, which give empty names
    // and zero numbers.
    DecodeDateTime(ADate.FDateTime, f);
    return PartStrings(f, static_cast<int>(APart));
}

TDateTimeInfo::TStringInfo GetDatePartStrings(const TDateTimeInfo& ADate,
                                              TDateTimePartShort APart) {
    // The short enum is cast to the long one, so both enums must keep the same order of parts.
    return GetDatePartStrings(ADate, static_cast<TDateTimePartLong>(APart));
}

QString GetTaggedDateStr(const TDateTimeInfo& ADate, const QString& ATagStr) {
    TDateTimeFields f;
    DecodeDateTime(ADate.FDateTime, f);
    QString result;
    // Tokens matching a long part name give the long form and tokens matching a short name give
    // the short form; "dplsUnknown" is skipped, and any other token is copied through as literal
    // text.
    for (const QString& token : SplitTags(ATagStr)) {
        if (token == QLatin1StringView("dplsUnknown"))
            continue;
        bool matched = false;
        for (auto p : EnumValues<TDateTimePartLong>()) {
            if (token == EnumToName(p)) {
                result += PartStrings(f, static_cast<int>(p)).LongFormat;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        for (auto p : EnumValues<TDateTimePartShort>()) {
            if (token == EnumToName(p)) {
                result += PartStrings(f, static_cast<int>(p)).ShortFormat;
                matched = true;
                break;
            }
        }
        if (!matched)
            result += token;
    }
    return result;
}

TDateTime ParseDateTimeByFormat(const QString& AText, const QString& AFormat) {
    // Text and format must have the same length, because each format character describes the text
    // character at the same position.
    if (AText.size() != AFormat.size())
        return NoDateTime;
    static constexpr char16_t cFields[] = u"ymdhns";
    // Each field's characters form one number; any non-digit among them makes it 0.
    std::array<qint64, 6> value{};
    std::array<bool, 6> valid{true, true, true, true, true, true};
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const char16_t f = AFormat[i].unicode();
        // Format letters match in either case; characters other than y, m, d, h, n and s are
        // separators whose text positions go unchecked.
        const char16_t lower = f >= u'A' && f <= u'Z' ? char16_t(f + 32) : f;
        for (std::size_t k = 0; k < 6; ++k) {
            if (lower != cFields[k])
                continue;
            const char16_t c = AText[i].unicode();
            // A value that reaches 100,000,000 stops taking digits and counts as invalid, which
            // keeps the later int conversion in range.
            if (c >= u'0' && c <= u'9' && value[k] < 100000000)
                value[k] = value[k] * 10 + (c - u'0');
            else
                valid[k] = false;
        }
    }
    std::array<int, 6> v{};
    for (std::size_t k = 0; k < 6; ++k)
        v[k] = valid[k] ? int(value[k]) : 0;
    // A field missing from the format or holding a non-digit becomes 0. That is accepted for time
    // parts but gives NoDateTime for the year, month or day. Example: "dd.mm.yyyy" with
    // "05.03.2021" gives 2021-03-05 00:00:00 with 500 ms.
    return EncodeDateTime(v[0], v[1], v[2], v[3], v[4], v[5], 500);
}

} // namespace quillon
