/*
 * Declares TPartKind, whose value order is itself data. name_parts.cpp derives parents, date
 * meanings and captions from the integer positions, and QUILLON_ENUM_NAMES gives each value the
 * name that is written to files. Date kinds are decoded with GetNamePartDateRef, the tree is
 * walked with GetNamePartParent, and display texts are built with GetNamePartCaption.
 * GetFolderLevelName names a single folder of a path.
 */
#pragma once

#include "core/text/enum_names.h"

#include <QString>

// The name parts of which the move-files action assembles sub-folder names. The values form a
// tree (groups, date parts and their long/short forms); their identifiers are stored in action
// list files.
namespace quillon {

// Values must keep this order and count: four group heads, then the image, audio, Exif and IPTC
// kinds, then four date groups of 25, then the parent-folder kinds. The static_asserts in
// name_parts.cpp fail if the date block moves or the count changes from 144.
enum class TPartKind {
    // Has no caption and no parent; GetPartKindByName returns it for unknown names.
    ptNone,
    // Group heads; each has the kinds of its block below as children and ptNone as parent.
    ptImageData,
    ptAudioData,
    ptExifData,
    ptIptcData,
    // Five kinds, children of ptImageData.
    ptImageWidth,
    ptImageHeight,
    ptImageDpiX,
    ptImageDpiY,
    ptImageBitDepth,
    // Eight kinds under ptAudioData.
    ptAudioArtist,
    ptAudioAlbum,
    ptAudioTitle,
    ptAudioYear,
    ptAudioComment,
    ptAudioTrack,
    ptAudioGenre,
    ptAudioBitrate,
    // Ten kinds under ptExifData.
    ptExifCameraMake,
    ptExifCameraModel,
    ptExifImageWidth,
    ptExifImageHeight,
    ptExifXResolution,
    ptExifYResolution,
    ptExifFlashFired,
    ptExifArtist,
    ptExifImageDescription,
    ptExifUserComment,
    // Ten kinds under ptIptcData.
    ptIptcObjectName,
    ptIptcAuthor,
    ptIptcCity,
    ptIptcSublocation,
    ptIptcProvince,
    ptIptcCountryCode,
    ptIptcCountryName,
    ptIptcHeadline,
    ptIptcProvider,
    ptIptcSource,
    // First of four date groups. Each is a root followed by eight parts in the order year, month
    // name, month, day, weekday, hour, minute, second, and every part is followed by its Long and
    // Short form.
    ptExifDate,
    // A part kind's parent is its root, and the Long and Short kinds after it have the part as
    // parent.
    ptExifDateYear,
    ptExifDateYearLong,
    ptExifDateYearShort,
    ptExifDateMonthName,
    ptExifDateMonthNameLong,
    ptExifDateMonthNameShort,
    ptExifDateMonth,
    ptExifDateMonthLong,
    ptExifDateMonthShort,
    ptExifDateDay,
    ptExifDateDayLong,
    ptExifDateDayShort,
    ptExifDateWeekDay,
    ptExifDateWeekDayLong,
    ptExifDateWeekDayShort,
    ptExifDateHour,
    ptExifDateHourLong,
    ptExifDateHourShort,
    ptExifDateMinute,
    ptExifDateMinuteLong,
    ptExifDateMinuteShort,
    ptExifDateSecond,
    ptExifDateSecondLong,
    ptExifDateSecondShort,
    // Root of date group 1, with Source Creation; it must sit exactly 25 after ptExifDate.
    ptCreationDate,
    ptCreationYear,
    ptCreationYearLong,
    ptCreationYearShort,
    ptCreationMonthName,
    ptCreationMonthNameLong,
    ptCreationMonthNameShort,
    ptCreationMonth,
    ptCreationMonthLong,
    ptCreationMonthShort,
    ptCreationDay,
    ptCreationDayLong,
    ptCreationDayShort,
    ptCreationWeekDay,
    ptCreationWeekDayLong,
    ptCreationWeekDayShort,
    ptCreationHour,
    ptCreationHourLong,
    ptCreationHourShort,
    ptCreationMinute,
    ptCreationMinuteLong,
    ptCreationMinuteShort,
    ptCreationSecond,
    ptCreationSecondLong,
    ptCreationSecondShort,
    // Date group 2, Source Modification.
    ptModificationDate,
    ptModificationYear,
    ptModificationYearLong,
    ptModificationYearShort,
    ptModificationMonthName,
    ptModificationMonthNameLong,
    ptModificationMonthNameShort,
    ptModificationMonth,
    ptModificationMonthLong,
    ptModificationMonthShort,
    ptModificationDay,
    ptModificationDayLong,
    ptModificationDayShort,
    ptModificationWeekDay,
    ptModificationWeekDayLong,
    ptModificationWeekDayShort,
    ptModificationHour,
    ptModificationHourLong,
    ptModificationHourShort,
    ptModificationMinute,
    ptModificationMinuteLong,
    ptModificationMinuteShort,
    ptModificationSecond,
    ptModificationSecondLong,
    ptModificationSecondShort,
    // Date group 3, Source Today.
    ptTodaysDate,
    ptTodaysDateYear,
    ptTodaysDateYearLong,
    ptTodaysDateYearShort,
    ptTodaysDateMonthName,
    ptTodaysDateMonthNameLong,
    ptTodaysDateMonthNameShort,
    ptTodaysDateMonth,
    ptTodaysDateMonthLong,
    ptTodaysDateMonthShort,
    ptTodaysDateDay,
    ptTodaysDateDayLong,
    ptTodaysDateDayShort,
    ptTodaysDateWeekDay,
    ptTodaysDateWeekDayLong,
    ptTodaysDateWeekDayShort,
    ptTodaysDateHour,
    ptTodaysDateHourLong,
    ptTodaysDateHourShort,
    ptTodaysDateMinute,
    ptTodaysDateMinuteLong,
    ptTodaysDateMinuteShort,
    ptTodaysDateSecond,
    ptTodaysDateSecondLong,
    ptTodaysDateSecondShort,
    // Directly follows the last date group; its caption is Elternordnername.
    ptParentFolder,
    // These are captioned Ebene 1 to Ebene 5 by their distance from ptParentFolder, which is their
    // parent.
    ptParentFolderName1,
    ptParentFolderName2,
    ptParentFolderName3,
    ptParentFolderName4,
    ptParentFolderName5,
};

// One name per value, in the same order. These strings are what files store and what
// GetPartKindByName reads, so an old name that no longer appears here reads back as ptNone.
QUILLON_ENUM_NAMES(
    TPartKind, "ptNone", "ptImageData", "ptAudioData", "ptExifData", "ptIptcData", "ptImageWidth",
    "ptImageHeight", "ptImageDpiX", "ptImageDpiY", "ptImageBitDepth", "ptAudioArtist",
    "ptAudioAlbum", "ptAudioTitle", "ptAudioYear", "ptAudioComment", "ptAudioTrack", "ptAudioGenre",
    "ptAudioBitrate", "ptExifCameraMake", "ptExifCameraModel", "ptExifImageWidth",
    "ptExifImageHeight", "ptExifXResolution", "ptExifYResolution", "ptExifFlashFired",
    "ptExifArtist", "ptExifImageDescription", "ptExifUserComment", "ptIptcObjectName",
    "ptIptcAuthor", "ptIptcCity", "ptIptcSublocation", "ptIptcProvince", "ptIptcCountryCode",
    "ptIptcCountryName", "ptIptcHeadline", "ptIptcProvider", "ptIptcSource", "ptExifDate",
    "ptExifDateYear", "ptExifDateYearLong", "ptExifDateYearShort", "ptExifDateMonthName",
    "ptExifDateMonthNameLong", "ptExifDateMonthNameShort", "ptExifDateMonth", "ptExifDateMonthLong",
    "ptExifDateMonthShort", "ptExifDateDay", "ptExifDateDayLong", "ptExifDateDayShort",
    "ptExifDateWeekDay", "ptExifDateWeekDayLong", "ptExifDateWeekDayShort", "ptExifDateHour",
    "ptExifDateHourLong", "ptExifDateHourShort", "ptExifDateMinute", "ptExifDateMinuteLong",
    "ptExifDateMinuteShort", "ptExifDateSecond", "ptExifDateSecondLong", "ptExifDateSecondShort",
    "ptCreationDate", "ptCreationYear", "ptCreationYearLong", "ptCreationYearShort",
    "ptCreationMonthName", "ptCreationMonthNameLong", "ptCreationMonthNameShort", "ptCreationMonth",
    "ptCreationMonthLong", "ptCreationMonthShort", "ptCreationDay", "ptCreationDayLong",
    "ptCreationDayShort", "ptCreationWeekDay", "ptCreationWeekDayLong", "ptCreationWeekDayShort",
    "ptCreationHour", "ptCreationHourLong", "ptCreationHourShort", "ptCreationMinute",
    "ptCreationMinuteLong", "ptCreationMinuteShort", "ptCreationSecond", "ptCreationSecondLong",
    "ptCreationSecondShort", "ptModificationDate", "ptModificationYear", "ptModificationYearLong",
    "ptModificationYearShort", "ptModificationMonthName", "ptModificationMonthNameLong",
    "ptModificationMonthNameShort", "ptModificationMonth", "ptModificationMonthLong",
    "ptModificationMonthShort", "ptModificationDay", "ptModificationDayLong",
    "ptModificationDayShort", "ptModificationWeekDay", "ptModificationWeekDayLong",
    "ptModificationWeekDayShort", "ptModificationHour", "ptModificationHourLong",
    "ptModificationHourShort", "ptModificationMinute", "ptModificationMinuteLong",
    "ptModificationMinuteShort", "ptModificationSecond", "ptModificationSecondLong",
    "ptModificationSecondShort", "ptTodaysDate", "ptTodaysDateYear", "ptTodaysDateYearLong",
    "ptTodaysDateYearShort", "ptTodaysDateMonthName", "ptTodaysDateMonthNameLong",
    "ptTodaysDateMonthNameShort", "ptTodaysDateMonth", "ptTodaysDateMonthLong",
    "ptTodaysDateMonthShort", "ptTodaysDateDay", "ptTodaysDateDayLong", "ptTodaysDateDayShort",
    "ptTodaysDateWeekDay", "ptTodaysDateWeekDayLong", "ptTodaysDateWeekDayShort",
    "ptTodaysDateHour", "ptTodaysDateHourLong", "ptTodaysDateHourShort", "ptTodaysDateMinute",
    "ptTodaysDateMinuteLong", "ptTodaysDateMinuteShort", "ptTodaysDateSecond",
    "ptTodaysDateSecondLong", "ptTodaysDateSecondShort", "ptParentFolder", "ptParentFolderName1",
    "ptParentFolderName2", "ptParentFolderName3", "ptParentFolderName4", "ptParentFolderName5");

// Which date a date kind reads, which part of it, and in which form.
enum class TNamePartDateSource { None, PhotoDate, Creation, Modification, Today };
// None marks a root, or a part kind without a form.
enum class TNamePartDateForm { None, Long, Short };

// The default values mean the kind is not a date kind.
struct TNamePartDateRef {
    // Group index plus one, so a date kind never has None.
    TNamePartDateSource Source = TNamePartDateSource::None;
    // Stays -1 for roots and for kinds that are not dates.
    int Part = -1; // 0..7: year, month name, month, day, weekday, hour, minute, second
    // Long or Short only for the two kinds that follow each part.
    TNamePartDateForm Form = TNamePartDateForm::None;
};

// Example: ptTodaysDateSecondShort gives Source Today, Part 7 and Form Short.
TNamePartDateRef GetNamePartDateRef(TPartKind kind);

// Gives the node above kind in the part tree, and ptNone for roots and group heads.
TPartKind GetNamePartParent(TPartKind kind);
// The German caption of the kind alone (empty for ptNone); a translation key.
QString GetNamePartOwnCaption(TPartKind kind);
// Parent's full caption, " - ", own caption; translated.
QString GetNamePartCaption(TPartKind kind);
// Reads a stored identifier; any name not listed gives ptNone.
TPartKind GetPartKindByName(QStringView name);
// Whether the part's value comes from the file's metadata (picture, audio or photo date).
bool IsMetaDataPartKind(TPartKind kind);
// Registers every caption with the language manager.
void RegisterNamePartTexts();

// A folder path ending with a path delimiter that answers the name of its n-th folder upwards.
struct TFolderNameInfo {
    // Level 1 of a/b/c and of a/b/c/ are both c, since trailing delimiters are stripped first.
    QString FPath;
};

// Level 1 is the last folder of the path; levels at or above the root give the empty text.
QString GetFolderLevelName(const TFolderNameInfo& info, int level);

} // namespace quillon
