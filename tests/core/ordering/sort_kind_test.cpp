/*
 * Checks the sort-kind enumeration and the settings built on it: the names and order of its
 * values, how a stored kind, main kind and sub kind resolve to one live kind, the group and value
 * type of each kind, the captions and menu lists, and how a column click changes kind or
 * direction. Each test builds its own TSortSettings or TSerSortSettings. The shared SortGroups()
 * object is only read, so no state passes from one test to another.
 */
#include "core/ordering/sort_kind.h"

#include "translation/language_manager.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillon;
using K = TSortKind;

TEST(SortKind, ValueNamesInStoredOrder) {
    // The count covers every value, including sokNone and the group kinds such as sokExifData, so
    // adding or removing a kind must change this number.
    EXPECT_EQ(EnumCount<TSortKind>(), 49);
    EXPECT_EQ(EnumToName(K::sokNone), QStringLiteral("sokNone"));
    EXPECT_EQ(EnumToName(K::sokExifFlashFired), QStringLiteral("sokExifFlashFired"));
    EXPECT_EQ(EnumToName(K::sokNewPath), QStringLiteral("sokNewPath"));
    EXPECT_EQ(EnumFromName<TSortKind>(u"sokAudioBitrate"), K::sokAudioBitrate);
    EXPECT_EQ(EnumToName(TSortDirection::sodDown), QStringLiteral("sodDown"));
}

TEST(SortKind, StoredFormResolvesItsKind) {
    struct TCase {
        // Kind is the stored single kind, Main and Sub the stored pair of group kind and kind
        // within it, and Expected what Kind() must return.
        K Kind, Main, Sub, Expected;
    } cases[] = {
        {K::sokNone, K::sokExifData, K::sokExifCameraModel, K::sokExifCameraModel},
        {K::sokNone, K::sokSize, K::sokExifCameraModel, K::sokSize},
        {K::sokNone, K::sokName, K::sokAudioAlbum, K::sokCurrentName},
        {K::sokName, K::sokGeneralData, K::sokCurrentPath, K::sokCurrentName},
        {K::sokNone, K::sokNewPath, K::sokSize, K::sokNewPath},
        {K::sokNone, K::sokGeneralData, K::sokCurrentPath, K::sokCurrentPath}, // defaults
        {K::sokAudioTrack, K::sokExifData, K::sokExifArtist, K::sokAudioTrack},
    };
    // From the rows: a stored Kind other than sokNone is used as it is, as in the sokAudioTrack
    // row. With sokNone, a group main kind such as sokExifData takes its sub kind, a plain main
    // kind such as sokSize is taken itself, and sokName resolves to sokCurrentName wherever it
    // appears.
    for (const TCase& c : cases) {
        TSerSortSettings s;
        s.SetKind(c.Kind);
        s.SetMainKind(c.Main);
        s.SetSubKind(c.Sub);
        EXPECT_EQ(s.Kind(), c.Expected) << EnumToName(c.Main).toStdString();
        // StoredKind() returns the raw value even when Kind() resolves to a different one; in the
        // row marked defaults, for example, sokNone stays sokNone.
        EXPECT_EQ(s.StoredKind(), c.Kind) << "writing stores the value unchanged";
        TSortSettings live;
        live.Assign(s);
        EXPECT_EQ(live.Kind(), c.Expected) << "assigning copies the resolved kind";
    }
    // A fresh object stores sokNone, so its resolved kind comes only from its main and sub kinds.
    TSerSortSettings fresh;
    EXPECT_EQ(fresh.StoredKind(), K::sokNone);
}

TEST(SortKind, GroupsTypesAndDefaults) {
    TSortSettings s;
    // These defaults match the SortSettings block in the default settings file checked in the
    // settings tests.
    EXPECT_EQ(s.Kind(), K::sokCurrentPath);
    EXPECT_EQ(s.Direction(), TSortDirection::sodUp);
    EXPECT_FALSE(s.SubDirsSeparately() || s.NumbersByValue() || s.IgnoreLeadingZeros());
    // Each pair is a kind and the group GetKindGroup() must report for it; sokNewPath and sokName
    // report sokNone.
    const std::pair<K, K> groups[] = {{K::sokNewPath, K::sokNone},
                                      {K::sokExifFlashFired, K::sokExifData},
                                      {K::sokCurrentName, K::sokGeneralData},
                                      {K::sokImageBitDepth, K::sokImageData},
                                      {K::sokIptcSource, K::sokIptcData},
                                      {K::sokAudioGenre, K::sokAudioData},
                                      {K::sokName, K::sokNone}};
    for (auto [kind, group] : groups) {
        s.SetKind(kind);
        EXPECT_EQ(s.GetKindGroup(), group) << EnumToName(kind).toStdString();
    }
    EXPECT_TRUE(TSortSettings::IsInteger(K::sokAudioTrack));
    EXPECT_FALSE(TSortSettings::IsInteger(K::sokAudioTitle));
    EXPECT_FALSE(TSortSettings::IsInteger(K::sokNewPath));
    EXPECT_TRUE(TSortSettings::IsDateTime(K::sokExifDate));
    EXPECT_EQ(SortValueType(K::sokSize), TSortValueType::Integer);
    EXPECT_EQ(SortValueType(K::sokModificationDate), TSortValueType::Date);
    EXPECT_EQ(SortValueType(K::sokExifCameraMake), TSortValueType::Text);
    // Group kinds such as sokAudioData carry no value type of their own.
    EXPECT_EQ(SortValueType(K::sokAudioData), TSortValueType::None);
    // Counts the integer kinds over all enum values; 13 changes whenever a kind is added or given
    // another type.
    int integers = 0;
    for (K k : EnumValues<TSortKind>())
        integers += TSortSettings::IsInteger(k);
    EXPECT_EQ(integers, 13);
}

TEST(SortKind, CaptionsAreRegisteredAndTranslated) {
    // sokNone has no caption, and sokNewName has no caption with group either.
    EXPECT_EQ(GetSortKindCaption(K::sokNone), QString());
    // A caption with group is the group caption, a space-dash-space separator, then the kind
    // caption; the next check pins the German text for one such pair.
    EXPECT_EQ(GetSortKindCaptionWithGroup(K::sokImageDpiX),
              GetSortKindCaption(K::sokImageData) + QStringLiteral(" - ") +
                  GetSortKindCaption(K::sokImageDpiX));
    EXPECT_EQ(GetSortKindCaptionWithGroup(K::sokImageDpiX),
              QStringLiteral("Bild-Daten - Horz. Aufl\u00F6sung"));
    EXPECT_EQ(GetSortKindCaptionWithGroup(K::sokNewName), QString());
    // Each German caption listed must be among the known texts of the language manager.
    const QStringList known = LanguageManager().KnownTexts();
    for (const char* text : {"Allgemein", "Änderungsdatum", "Bildbreite (Orig.)", "Neuer Pfad"})
        EXPECT_TRUE(known.contains(QString::fromUtf8(text))) << text;
    // The text ends with the two new-name and new-path columns, one per line after a dash.
    EXPECT_TRUE(UnsortableColumnsText().endsWith(QStringLiteral("\n- Neuer Name\n- Neuer Pfad")));
    // The sub kind counts only when the main kind is a group: sokExifData with sokExifArtist gives
    // the artist caption, sokSize ignores the sub kind and gives its own caption, and sokNewName
    // gives empty text.
    EXPECT_EQ(SortGroups().GetCurrentSortCaption(K::sokExifData, K::sokExifArtist),
              QStringLiteral("Fotograf"));
    EXPECT_EQ(SortGroups().GetCurrentSortCaption(K::sokSize, K::sokExifArtist),
              QStringLiteral("Dateigr\u00F6\u00DFe"));
    EXPECT_EQ(SortGroups().GetCurrentSortCaption(K::sokNewName, K::sokExifArtist), QString());
}

// The sizes and ends of the lists are fixed, so moving a kind within a group changes these
// positions.
TEST(SortKind, GroupListsHoldTheirKindsInMenuOrder) {
    const TSortGroups& g = SortGroups();
    EXPECT_EQ(g.GeneralList().front(), K::sokCurrentName);
    EXPECT_EQ(g.ExifList().size(), 11u);
    EXPECT_EQ(g.IptcList().size(), 10u);
    EXPECT_EQ(g.AudioList().back(), K::sokAudioBitrate);
    EXPECT_EQ(g.ColLvGeneralList()[1], K::sokNewName);
    EXPECT_EQ(g.MainList().back(), K::sokAudioData);
    // MenuGroups returns five pairs whose first member is a group kind, with image data second and
    // EXIF data third.
    const auto menu = g.MenuGroups();
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[1].first, K::sokImageData);
    EXPECT_EQ(menu[2].first, K::sokExifData);
}

// A click on the current kind flips the direction each time. A click on another sortable kind
// selects it and resets the direction to ascending. sokNone, sokNewName and sokNewPath are refused
// and leave the kind as it was.
TEST(SortKind, ColumnClicksFlipOrSortAscending) {
    TSortSettings s;
    s.SetKind(K::sokSize);
    EXPECT_TRUE(ApplyColumnClick(s, K::sokSize));
    EXPECT_EQ(s.Direction(), TSortDirection::sodDown);
    EXPECT_TRUE(ApplyColumnClick(s, K::sokSize));
    EXPECT_EQ(s.Direction(), TSortDirection::sodUp);
    // The third click leaves the direction down, so the next click shows the reset to ascending.
    ApplyColumnClick(s, K::sokSize);
    EXPECT_TRUE(ApplyColumnClick(s, K::sokExtension));
    EXPECT_EQ(s.Kind(), K::sokExtension);
    EXPECT_EQ(s.Direction(), TSortDirection::sodUp);
    for (K k : {K::sokNone, K::sokNewName, K::sokNewPath}) {
        EXPECT_FALSE(ApplyColumnClick(s, k));
        EXPECT_EQ(s.Kind(), K::sokExtension);
    }
}
