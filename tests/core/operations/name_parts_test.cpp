/*
 * Tests for the name-part lookups. They cover the TPartKind tree with its parent links and
 * dash-joined captions, and the date reference each date kind resolves to. They also cover
 * case-insensitive lookup of a kind by its enum name and picking a folder name out of a path by
 * level.
 */
#include "core/operations/name_parts.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

TEST(NameParts, TreeHasAllValuesWithParents) {
    // Pinning the kind count means any added or removed value forces this table to be checked
    // again.
    EXPECT_EQ(EnumCount<TPartKind>(), 144);
    struct Case {
        TPartKind kind;
        TPartKind parent;
        QString caption;
    };
    // A child's caption is its parent's caption plus " - " and its own label, so
    // ptExifDateYearLong chains through two parents. Top-level kinds have ptNone as parent, and
    // ptNone has an empty caption.
    const Case cases[] = {
        {TPartKind::ptNone, TPartKind::ptNone, u""_s},
        {TPartKind::ptImageData, TPartKind::ptNone, u"Bild-Daten"_s},
        {TPartKind::ptImageBitDepth, TPartKind::ptImageData, u"Bild-Daten - Bittiefe"_s},
        {TPartKind::ptAudioBitrate, TPartKind::ptAudioData, u"Audio-Daten - Bitrate"_s},
        {TPartKind::ptExifUserComment, TPartKind::ptExifData, u"Exif-Daten - Kommentar"_s},
        {TPartKind::ptIptcCountryCode, TPartKind::ptIptcData, u"IPTC-Daten - Länderkürzel"_s},
        {TPartKind::ptExifDate, TPartKind::ptNone, u"Foto-Aufnahmedatum"_s},
        {TPartKind::ptExifDateYear, TPartKind::ptExifDate, u"Foto-Aufnahmedatum - Jahr"_s},
        {TPartKind::ptExifDateYearLong, TPartKind::ptExifDateYear,
         u"Foto-Aufnahmedatum - Jahr - Langform"_s},
        {TPartKind::ptCreationMonthNameShort, TPartKind::ptCreationMonthName,
         u"Erstelldatum - Monatsname - Kurzform"_s},
        {TPartKind::ptModificationWeekDay, TPartKind::ptModificationDate,
         u"Änderungsdatum - Wochentag"_s},
        {TPartKind::ptTodaysDateSecondShort, TPartKind::ptTodaysDateSecond,
         u"Heutiges Datum - Sekunde - Kurzform"_s},
        {TPartKind::ptParentFolder, TPartKind::ptNone, u"Elternordnername"_s},
        {TPartKind::ptParentFolderName5, TPartKind::ptParentFolder,
         u"Elternordnername - Ebene 5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToName(c.kind).toStdString());
        EXPECT_EQ(GetNamePartParent(c.kind), c.parent);
        EXPECT_EQ(GetNamePartCaption(c.kind), c.caption);
    }
    EXPECT_EQ(EnumToName(TPartKind::ptCreationMonthNameShort), u"ptCreationMonthNameShort"_s);
    EXPECT_EQ(EnumToName(TPartKind::ptExifDateHourLong), u"ptExifDateHourLong"_s);
    EXPECT_EQ(EnumToName(TPartKind::ptTodaysDateSecond), u"ptTodaysDateSecond"_s);
}

TEST(NameParts, DateReferences) {
    // A date kind yields a source, a part index and a form: the modification year is part 0 in
    // short form, and the photo-date second is part 7 in long form.
    const TNamePartDateRef y = GetNamePartDateRef(TPartKind::ptModificationYearShort);
    EXPECT_EQ(y.Source, TNamePartDateSource::Modification);
    EXPECT_EQ(y.Part, 0);
    EXPECT_EQ(y.Form, TNamePartDateForm::Short);
    const TNamePartDateRef s = GetNamePartDateRef(TPartKind::ptExifDateSecondLong);
    EXPECT_EQ(s.Source, TNamePartDateSource::PhotoDate);
    EXPECT_EQ(s.Part, 7);
    EXPECT_EQ(s.Form, TNamePartDateForm::Long);
    // A whole-date kind has Part -1, and a kind outside the date groups has source None.
    EXPECT_EQ(GetNamePartDateRef(TPartKind::ptTodaysDate).Part, -1);
    EXPECT_EQ(GetNamePartDateRef(TPartKind::ptAudioYear).Source, TNamePartDateSource::None);
}

TEST(NameParts, KindByNameIgnoresCase) {
    // Matching ignores case; an unknown or empty name falls back to ptNone instead of failing.
    EXPECT_EQ(GetPartKindByName(u"PTIMAGEWIDTH"), TPartKind::ptImageWidth);
    EXPECT_EQ(GetPartKindByName(u"ptParentFolderName2"), TPartKind::ptParentFolderName2);
    EXPECT_EQ(GetPartKindByName(u"ptUnknown"), TPartKind::ptNone);
    EXPECT_EQ(GetPartKindByName(u""), TPartKind::ptNone);
}

TEST(NameParts, FolderLevelNames) {
    const QString sep = QDir::separator();
    const QString path = sep + u"Fotos"_s + sep + u"2012"_s + sep;
    struct Case {
        int level;
        QString name;
    };
    // With the trailing separator, level 1 is the innermost folder, 2012, and levels 0 and below
    // also give 2012. Level 2 gives Fotos, and levels past the root give an empty string.
    const Case cases[] = {{1, u"2012"_s},  {0, u"2012"_s}, {-3, u"2012"_s},
                          {2, u"Fotos"_s}, {3, u""_s},     {4, u""_s}};
    for (const Case& c : cases)
        EXPECT_EQ(GetFolderLevelName({path}, c.level), c.name) << c.level;
    // A path made only of the separator has no folder names, so even level 1 is empty.
    EXPECT_EQ(GetFolderLevelName({sep}, 1), u""_s);
}

} // namespace
} // namespace quillon
