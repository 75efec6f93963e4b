#pragma once

#include "core/text/enum_names.h"

#include <QMutex>
#include <QString>

#include <vector>

// The one enumeration of item criteria: list columns, sort criteria and text filter criteria.
namespace quillon {

enum class TSortKind {
    sokNone,
    sokName,
    sokExtension,
    sokCreationDate,
    sokModificationDate,
    sokSize,
    sokGeneralData,
    sokExifData,
    sokIptcData,
    sokImageData,
    sokAudioData,
    sokExifDate,
    sokExifCameraMake,
    sokExifCameraModel,
    sokExifImageWidth,
    sokExifImageHeight,
    sokExifXResolution,
    sokExifYResolution,
    sokExifFlashFired,
    sokExifArtist,
    sokExifImageDescription,
    sokExifUserComment,
    sokIptcObjectName,
    sokIptcAuthor,
    sokIptcCity,
    sokIptcSublocation,
    sokIptcProvince,
    sokIptcCountryCode,
    sokIptcCountryName,
    sokIptcHeadline,
    sokIptcProvider,
    sokIptcSource,
    sokImageWidth,
    sokImageHeight,
    sokImageDpiX,
    sokImageDpiY,
    sokImageBitDepth,
    sokAudioArtist,
    sokAudioAlbum,
    sokAudioTitle,
    sokAudioYear,
    sokAudioComment,
    sokAudioTrack,
    sokAudioGenre,
    sokAudioBitrate,
    sokCurrentName,
    sokNewName,
    sokCurrentPath,
    sokNewPath,
};
QUILLON_ENUM_NAMES(TSortKind, "sokNone", "sokName", "sokExtension", "sokCreationDate",
                   "sokModificationDate", "sokSize", "sokGeneralData", "sokExifData", "sokIptcData",
                   "sokImageData", "sokAudioData", "sokExifDate", "sokExifCameraMake",
                   "sokExifCameraModel", "sokExifImageWidth", "sokExifImageHeight",
                   "sokExifXResolution", "sokExifYResolution", "sokExifFlashFired", "sokExifArtist",
                   "sokExifImageDescription", "sokExifUserComment", "sokIptcObjectName",
                   "sokIptcAuthor", "sokIptcCity", "sokIptcSublocation", "sokIptcProvince",
                   "sokIptcCountryCode", "sokIptcCountryName", "sokIptcHeadline", "sokIptcProvider",
                   "sokIptcSource", "sokImageWidth", "sokImageHeight", "sokImageDpiX",
                   "sokImageDpiY", "sokImageBitDepth", "sokAudioArtist", "sokAudioAlbum",
                   "sokAudioTitle", "sokAudioYear", "sokAudioComment", "sokAudioTrack",
                   "sokAudioGenre", "sokAudioBitrate", "sokCurrentName", "sokNewName",
                   "sokCurrentPath", "sokNewPath");

enum class TSortDirection { sodUp, sodDown };
QUILLON_ENUM_NAMES(TSortDirection, "sodUp", "sodDown");

// How values of a criterion compare.
enum class TSortValueType { None, Text, Integer, Date };
TSortValueType SortValueType(TSortKind kind);

// The German caption (the translation key); empty for sokNone.
QString SortKindCaptionText(TSortKind kind);
// The caption translated into the interface language; empty for sokNone.
QString GetSortKindCaption(TSortKind kind);
// "<group caption> - <kind caption>", translated; empty for a kind in no group.
QString GetSortKindCaptionWithGroup(TSortKind kind);

// The fixed groups in which the criteria are offered. One instance for the whole run; creating
// it registers every caption with the language manager.
class TSortGroups {
public:
    TSortGroups();
    const std::vector<TSortKind>& GeneralList() const { return FGeneralList; }
    const std::vector<TSortKind>& ImageList() const { return FImageList; }
    const std::vector<TSortKind>& ExifList() const { return FExifList; }
    const std::vector<TSortKind>& IptcList() const { return FIptcList; }
    const std::vector<TSortKind>& AudioList() const { return FAudioList; }
    const std::vector<TSortKind>& ColLvGeneralList() const { return FColLvGeneralList; }
    const std::vector<TSortKind>& MainList() const { return FMainList; }

    // The five menu groups in menu order: (group value, its kinds).
    std::vector<std::pair<TSortKind, const std::vector<TSortKind>*>> MenuGroups() const;
    // The group value of a kind (sokGeneralData, sokImageData, ...) or sokNone.
    TSortKind GroupOf(TSortKind kind) const;
    // Older two-level scheme: the caption of the main kind, or of the sub kind for a group.
    QString GetCurrentSortCaption(TSortKind mainKind, TSortKind subKind) const;

private:
    std::vector<TSortKind> FGeneralList, FImageList, FExifList, FIptcList, FAudioList,
        FColLvGeneralList, FMainList;
};
const TSortGroups& SortGroups();
// The captions of every sort kind (SortGroups registers them when it is created).
void RegisterSortKindTexts();

class TBasicSortSettings {
public:
    TBasicSortSettings() = default;
    TBasicSortSettings(const TBasicSortSettings&) = default;
    TBasicSortSettings& operator=(const TBasicSortSettings&) = default;
    virtual ~TBasicSortSettings() = default;

    // The kind that counts (for the stored form: the resolved kind).
    virtual TSortKind Kind() const { return FKind; }
    void SetKind(TSortKind kind) { FKind = kind; }
    TSortDirection Direction() const { return FDirection; }
    void SetDirection(TSortDirection d) { FDirection = d; }
    bool SubDirsSeparately() const { return FSubDirsSeparately; }
    void SetSubDirsSeparately(bool on) { FSubDirsSeparately = on; }
    bool NumbersByValue() const { return FNumbersByValue; }
    void SetNumbersByValue(bool on) { FNumbersByValue = on; }
    bool IgnoreLeadingZeros() const { return FIgnoreLeadingZeros; }
    void SetIgnoreLeadingZeros(bool on) { FIgnoreLeadingZeros = on; }

    // Copies the five properties; from a stored form the resolved kind.
    void Assign(const TBasicSortSettings& source);
    TSortKind GetKindGroup() const;

protected:
    TSortKind FKind = TSortKind::sokCurrentPath;
    TSortDirection FDirection = TSortDirection::sodUp;
    bool FSubDirsSeparately = false;
    bool FNumbersByValue = false;
    bool FIgnoreLeadingZeros = false;
};

// The live sort settings (held by the criteria) and the temporary settings of a sort. Copies
// carry the values only; each object has its own monitor lock.
class TSortSettings : public TBasicSortSettings {
public:
    TSortSettings() = default;
    TSortSettings(const TSortSettings& other) : TBasicSortSettings(other) {}
    TSortSettings& operator=(const TSortSettings& other) {
        TBasicSortSettings::operator=(other);
        return *this;
    }

    static bool IsDateTime(TSortKind kind);
    static bool IsInteger(TSortKind kind);

    // The monitor lock of the live object: held while the user changes the settings and while
    // a sort takes its copy.
    QMutex& Lock() const { return FLock; }
    // A consistent copy of the values, taken under the lock.
    TSortSettings Copy() const;

private:
    mutable QMutex FLock;
};

// The form stored in action lists: an older two-level scheme (MainKind, SubKind) beside Kind.
class TSerSortSettings : public TBasicSortSettings {
public:
    TSerSortSettings() { FKind = TSortKind::sokNone; }
    TSortKind Kind() const override;
    // The value last written, unresolved (what a file of this version stores).
    TSortKind StoredKind() const { return FKind; }
    TSortKind MainKind() const { return FMainKind; }
    void SetMainKind(TSortKind k) { FMainKind = k; }
    TSortKind SubKind() const { return FSubKind; }
    void SetSubKind(TSortKind k) { FSubKind = k; }

private:
    TSortKind FMainKind = TSortKind::sokGeneralData;
    TSortKind FSubKind = TSortKind::sokCurrentPath;
};

// A click on the header of a column of `column`'s kind. Returns false (and changes nothing) for
// the columns that cannot sort (sokNone, sokNewName, sokNewPath); otherwise flips the direction
// when the kind is already the sort kind, else sorts ascending by it. Takes the settings' lock.
bool ApplyColumnClick(TSortSettings& live, TSortKind column);
// The translated text of the information box shown for a column that cannot sort.
QString UnsortableColumnsText();

} // namespace quillon
