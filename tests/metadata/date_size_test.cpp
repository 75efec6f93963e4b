/*
 * Pins down the date and size helpers. EncodeDateTime counts days since 30 December 1899 with the
 * time of day as a fraction, ParseDateTimeByFormat reads digit positions laid out by a format, and
 * the part and tagged-string functions render a date in long or short form. The size tests check
 * FormatFileSize's automatic unit choice and the tagged and explicit-unit variants. Month and day
 * names come from the language manager and appear in German unless a loaded translation and
 * SetLanguage say otherwise.
 */
#include "metadata/date_parts.h"
#include "metadata/file_size.h"
#include "translation/language_manager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillon {
namespace {

TDateTimeInfo Date(int y, int m, int d, int h = 0, int n = 0, int s = 0, int ms = 0) {
    return {EncodeDateTime(y, m, d, h, n, s, ms)};
}

TEST(MetaDate, EncodingMatchesTheDayCountSince1899) {
    EXPECT_EQ(EncodeDateTime(1899, 12, 30), 0.0);
    // Two days after the epoch plus half a day: 2 + 0.5.
    EXPECT_EQ(EncodeDateTime(1900, 1, 1, 12), 2.5);
    // Day −1 with six hours gives −1.25 rather than −0.75: the quarter day adds to the magnitude.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6), -1.25); // time counts forward before the epoch
    // Year 100 lies outside the accepted range, February 30 does not exist, and hour 24 is
    // rejected rather than rolled over.
    EXPECT_EQ(EncodeDateTime(100, 1, 1), NoDateTime);
    EXPECT_EQ(EncodeDateTime(2012, 2, 30), NoDateTime);
    EXPECT_EQ(EncodeDateTime(2012, 1, 1, 24), NoDateTime);
    for (const auto& d : {Date(2012, 3, 5, 23, 59, 59, 999), Date(1850, 7, 1, 6, 30),
                          Date(9999, 12, 31, 1, 2, 3, 4)}) {
        TDateTimeFields f;
        ASSERT_TRUE(DecodeDateTime(d.FDateTime, f));
        EXPECT_EQ(EncodeDateTime(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second, f.MilliSecond),
                  d.FDateTime);
    }
    const QDateTime q(QDate(2020, 2, 29), QTime(13, 14, 15, 16));
    EXPECT_EQ(DateTimeToQDateTime(DateTimeFromQDateTime(q)), q);
    EXPECT_FALSE(DateTimeToQDateTime(NoDateTime).isValid());
}

TEST(MetaDate, ParseByFormat) {
    const QString exif = QStringLiteral("YYYY:MM:DD HH:NN:SS");
    // A date with whole seconds lands at 500 ms, the middle of its second; a date-only format
    // lands at 00:00:00.500.
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("2012:03:05 10:20:30"), exif),
              EncodeDateTime(2012, 3, 5, 10, 20, 30, 500));
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("2012:13:01 10:00:00"), exif), NoDateTime);
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("2012:03:05 10:00"), exif), NoDateTime);
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("0000:00:00 00:00:00"), exif), NoDateTime);
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("2012-03-05T10.20.30"), exif),
              EncodeDateTime(2012, 3, 5, 10, 20, 30, 500)); // separators are not checked
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("20120315"), QStringLiteral("YYYYMMDD")),
              EncodeDateTime(2012, 3, 15, 0, 0, 0, 500));
    EXPECT_EQ(ParseDateTimeByFormat(QStringLiteral("2012x315"), QStringLiteral("YYYYMMDD")),
              NoDateTime);
}

TEST(MetaDate, PartStrings) {
    const TDateTimeInfo d = Date(2012, 3, 5, 7, 8, 9, 45); // a Monday
    // Long forms pad numbers (two digits, three for milliseconds, four for the year) and give full
    // German names; short forms drop leading zeros, keep the last two year digits and abbreviate
    // names.
    struct Case {
        TDateTimePartLong part;
        const char* longForm;
        const char* shortForm;
    } cases[] = {
        {TDateTimePartLong::dplNameOfMonth, "März", "Mär"},
        {TDateTimePartLong::dplNameOfDay, "Montag", "Mo"},
        {TDateTimePartLong::dplYear, "2012", "12"},
        {TDateTimePartLong::dplMonth, "03", "3"},
        {TDateTimePartLong::dplDay, "05", "5"},
        {TDateTimePartLong::dplHour, "07", "7"},
        {TDateTimePartLong::dplMinute, "08", "8"},
        {TDateTimePartLong::dplSecond, "09", "9"},
        {TDateTimePartLong::dplMilliSecond, "045", "45"},
    };
    for (const auto& c : cases) {
        const auto s = GetDatePartStrings(d, c.part);
        EXPECT_EQ(s.LongFormat, QString::fromUtf8(c.longForm));
        EXPECT_EQ(s.ShortFormat, QString::fromUtf8(c.shortForm));
    }
    EXPECT_EQ(GetDatePartStrings(Date(5, 1, 1), TDateTimePartShort::dpsYear).ShortFormat,
              QStringLiteral("05"));
    EXPECT_EQ(GetDatePartStrings(Date(5, 1, 1), TDateTimePartLong::dplYear).LongFormat,
              QStringLiteral("0005"));
}

TEST(MetaDate, TaggedDateStrings) {
    const TDateTimeInfo d = Date(2012, 3, 5, 14, 30);
    struct Case {
        const char* tags;
        const char* expected;
    } cases[] = {
        {"dplYear:-:dplMonth:-:dplDay:", "2012-03-05"},
        {"dpsDay:.:dpsNameOfMonth:", "5.Mär"},
        {"dplsUnknown:-:dplYear:", "-2012"},
        {"dplHour:h:dplMinute", "14h30"},
        {"DPLYEAR:", "DPLYEAR"},
        {"", ""},
    };
    // An unknown tag yields nothing while its literal neighbours stay, a final tag needs no
    // trailing colon, and tags are case-sensitive, so DPLYEAR is copied as text.
    for (const auto& c : cases)
        EXPECT_EQ(GetTaggedDateStr(d, QString::fromUtf8(c.tags)), QString::fromUtf8(c.expected))
            << c.tags;
}

TEST(MetaDate, NamesFollowTheLanguage) {
    auto& lm = LanguageManager();
    // Clear runs before and after, so other tests see the manager without this two-entry table.
    lm.Clear();
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("languages.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Translation><Item><lngDe>M\xc3\xa4rz</lngDe><lngEn>March</lngEn></Item>"
            "<Item><lngDe>Montag</lngDe><lngEn>Monday</lngEn></Item></Translation>");
    f.close();
    ASSERT_TRUE(lm.Load(f.fileName()));
    lm.SetLanguage(TLanguageType::lngEn);
    // The English short month comes out as Mar from the loaded March.
    EXPECT_EQ(GetTaggedDateStr(Date(2012, 3, 5), QStringLiteral("dpsNameOfMonth:-:dplNameOfDay")),
              QStringLiteral("Mar-Monday"));
    lm.Clear();
}

TEST(MetaSize, AutomaticSizeText) {
    struct Case {
        qint64 size;
        const char* expected;
    } cases[] = {
        {0, "0 B"},
        {-5, "0 B"},
        {1024, "1024 B"},
        {1025, "1.0 KB"},
        {1536, "1.5 KB"},
        {1048576, "1024.0 KB"},
        {1048577, "1.00 MB"},
        {qint64(5) << 50, "5.00 PB"},
        {qint64(3) << 60, "3072.00 PB"},
    };
    // Sizes stay in bytes up to and including 1024; above that they show as KB with one decimal,
    // then MB and larger with two, each unit starting just above 1024 of the one below. PB is the
    // largest unit, so 3 << 60 shows as 3072.00 PB, and negative sizes show as 0 B.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSize(c.size, QLatin1Char('.')), QString::fromUtf8(c.expected))
            << c.size;
    EXPECT_EQ(FormatFileSize(1536, QLatin1Char(',')), QStringLiteral("1,5 KB"));
}

TEST(MetaSize, TaggedAndExplicitUnit) {
    // 1536000 / 1024 = 1500 exactly; 1535999 gives 1499.999, cut to 1499 with no decimals, while
    // 1600 / 1024 = 1.5625 shows as 1,6 with one decimal.
    struct Case {
        qint64 size;
        const char* tags;
        const char* expected;
    } cases[] = {
        {1536000, "suKiloByte: KB:dstComma:2", "1500,00 KB"},
        {1536000, "suKiloByte: KB:dstPoint:2", "1500.00 KB"},
        {1536000, "suKiloByte::dstPoint:0", "1500"},
        {1535999, "suKiloByte::dstPoint:0", "1499"}, // whole part, rounded down
        {1600, "suKiloByte:k:dstComma:1", "1,6k"},
        {1600, "suKiloByte:k:anything:1", "1,6k"},
        {-1, "suByte: B:dstPoint:0", "0 B"},
        {1536000, "suKiloByte: KB:dstComma", ""},
        {1536000, "suKiloByte: KB:dstComma:2:x", ""},
        {1536000, "suNothing: KB:dstComma:2", ""},
    };
    // Tags are unit:suffix:separator:decimals and need exactly four fields; a wrong count or an
    // unknown unit gives an empty string, and an unknown separator name gives a comma here.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFileSizeTagged(c.size, QString::fromUtf8(c.tags)),
                  QString::fromUtf8(c.expected))
            << c.tags;
    // Flipping both flags switches from comma to point and drops the unit name; 3 MB in GB is 3 /
    // 1024 ≈ 0.00293, shown as 0.003 with three decimals.
    EXPECT_EQ(FormatFileSizeInUnit(3 * 1048576, TSizeUnit::suMegaByte, true, 1, true),
              QStringLiteral("3,0 MB"));
    EXPECT_EQ(FormatFileSizeInUnit(3 * 1048576, TSizeUnit::suGigaByte, false, 3, false),
              QStringLiteral("0.003"));
    EXPECT_EQ(GetSizeUnitName(TSizeUnit::suPetaByte), QStringLiteral("PB"));
}

} // namespace
} // namespace quillon
