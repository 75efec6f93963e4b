/*
 * Turns byte counts into text in three ways: picking the unit by powers of 1024, a unit given as
 * arguments, or a unit described by a colon-separated tag string. The two fixed-unit paths share
 * FormatInUnit for scaling and the separator, and negative sizes count as zero throughout.
 */
#include "metadata/file_size.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace quillon {

namespace {

// Divides by 1024 once per unit step; QString::number writes a point, which is then swapped for
// the chosen separator. Example: 1536 bytes, unit 1, one decimal, comma gives "1,5"; zero decimals
// gives "1".
QString FormatInUnit(qint64 size, int unit, bool comma, int decimals) {
    double v = size > 0 ? double(size) : 0.0;
    for (int i = 0; i < unit; ++i)
        v /= 1024.0;
    QString text = decimals <= 0 ? QString::number(static_cast<qint64>(std::floor(v)))
                                 : QString::number(v, 'f', decimals);
    const QChar sep = comma ? QLatin1Char(',') : QLatin1Char('.');
    for (QLatin1Char c : {QLatin1Char('.'), QLatin1Char(',')}) {
        const qsizetype i = text.indexOf(c);
        if (i >= 0)
            text[i] = sep;
    }
    return text;
}

} // namespace

QString GetSizeUnitName(TSizeUnit AUnit) {
    static const char* const cNames[] = {"B", "KB", "MB", "GB", "TB", "PB"};
    const int i = static_cast<int>(AUnit);
    return i >= 0 && i < 6 ? QLatin1StringView(cNames[i]) : QString();
}

QString FormatFileSize(qint64 ASize) {
    return FormatFileSize(ASize, QLocale::system().decimalPoint().at(0));
}

QString FormatFileSize(qint64 ASize, QChar ADecimalSeparator) {
    double v = ASize > 0 ? double(ASize) : 0.0;
    int unit = 0;
    // Strictly greater than 1024, so exactly 1024 bytes stays "1024 B", while 1536 becomes "1.5
    // KB" with a point.
    while (v > 1024.0 && unit < static_cast<int>(TSizeUnit::suPetaByte)) {
        v /= 1024.0;
        ++unit;
    }
    QString text = QString::number(v, 'f', unit == 0 ? 0 : unit == 1 ? 1 : 2);
    text.replace(QLatin1Char('.'), ADecimalSeparator);
    return text + QLatin1Char(' ') + GetSizeUnitName(static_cast<TSizeUnit>(unit));
}

QString FormatFileSizeTagged(qint64 ASize, const QString& ATagStr) {
    const QStringList fields = ATagStr.split(QLatin1Char(':'));
    if (fields.size() != 4)
        return {};
    const auto unit = EnumFromName<TSizeUnit>(fields[0]);
    if (!unit)
        return {};
    // Any separator field other than dstPoint means a comma; a non-numeric decimals field reads as
    // 0.
    const bool point = fields[2] == QLatin1StringView("dstPoint");
    return FormatInUnit(ASize, static_cast<int>(*unit), !point, fields[3].toInt()) + fields[1];
}

QString FormatFileSizeInUnit(qint64 ASize, TSizeUnit AUnit, bool AUseComma, int ADecimals,
                             bool AAppendUnit) {
    QString text = FormatInUnit(ASize, static_cast<int>(AUnit), AUseComma, ADecimals);
    if (AAppendUnit)
        text += QLatin1Char(' ') + GetSizeUnitName(AUnit);
    return text;
}

} // namespace quillon
