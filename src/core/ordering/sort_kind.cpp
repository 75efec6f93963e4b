/*
 * Names, groups and resolves the sort criteria. A fixed table of German captions, indexed by
 * enumeration value, serves as translation keys. A single TSortGroups instance holds the menu
 * groups; creating it registers the captions with the language manager, and every caption lookup
 * goes through it first. The settings classes resolve the kind that counts, copy values under a
 * monitor lock, and apply header clicks. Several range checks compare enumeration values with
 * Between, so they depend on the declared order of TSortKind.
 */
#include "core/ordering/sort_kind.h"

#include "translation/language_manager.h"

#include <QMutexLocker>

#include <algorithm>

namespace quillon {

using K = TSortKind;

namespace {

// Sizes the caption table; SortKindCaptionText rejects any index outside it.
constexpr int KindCount = EnumCount<TSortKind>();

// German captions in enumeration order.
constexpr std::array<const char16_t*, KindCount> Captions = {
    u"",
    u"Name",
    u"Dateityp",
    u"Erstelldatum",
    u"Änderungsdatum",
    u"Dateigröße",
    u"Allgemein",
    u"Exif-Daten",
    u"IPTC-Daten",
    u"Bild-Daten",
    u"Audio-Daten",
    u"Aufnahmedatum",
    u"Hersteller",
    u"Modell",
    u"Bildbreite (Orig.)",
    u"Bildhöhe (Orig.)",
    u"Horz. Auflösung (Orig.)",
    u"Vert. Auflösung (Orig.)",
    u"Blitz",
    u"Fotograf",
    u"Beschreibung",
    u"Kommentar",
    u"Bezeichnung",
    u"Fotograf",
    u"Stadt",
    u"Ort",
    u"Bundesland",
    u"Länderkürzel",
    u"Land",
    u"Titel",
    u"Anbieter",
    u"Quelle",
    u"Bildbreite",
    u"Bildhöhe",
    u"Horz. Auflösung",
    u"Vert. Auflösung",
    u"Bittiefe",
    u"Interpret",
    u"Album",
    u"Titel",
    u"Jahr",
    u"Kommentar",
    u"Track",
    u"Genre",
    u"Bitrate",
    u"Aktueller Name",
    u"Neuer Name",
    u"Aktueller Pfad",
    u"Neuer Pfad",
};

// Inclusive on both ends and based on declaration order. For example, Between(k, sokGeneralData,
// sokAudioData) covers the five group values from sokGeneralData to sokAudioData.
bool Between(K k, K lo, K hi) {
    return k >= lo && k <= hi;
}

const char16_t* UnsortableText =
    u"Folgende Kriterien können nicht für die Sortierung verwendet werden:";

} // namespace

// The order of checks matters: dates, then integers, then sokNone and the group values (which hold
// no value of their own). Everything else, sokName and sokNewName included, compares as text.
TSortValueType SortValueType(TSortKind kind) {
    if (TSortSettings::IsDateTime(kind))
        return TSortValueType::Date;
    if (TSortSettings::IsInteger(kind))
        return TSortValueType::Integer;
    if (kind == K::sokNone || Between(kind, K::sokGeneralData, K::sokAudioData))
        return TSortValueType::None;
    return TSortValueType::Text;
}

// Out-of-range values give an empty text, just as sokNone does through its empty table entry.
QString SortKindCaptionText(TSortKind kind) {
    const int i = static_cast<int>(kind);
    if (i < 0 || i >= KindCount)
        return {};
    return QString::fromUtf16(Captions[i]);
}

// Calling SortGroups first guarantees the keys are registered before Translate is asked. An empty
// caption is returned without translating.
QString GetSortKindCaption(TSortKind kind) {
    (void)SortGroups(); // registers the captions
    const QString text = SortKindCaptionText(kind);
    return text.isEmpty() ? text : LanguageManager().Translate(text);
}

// Searches only the five menu groups, so sokName, sokNewName, sokNewPath and the group values give
// an empty text. For example, sokAudioYear gives the sokAudioData caption, " - ", then the
// sokAudioYear caption.
QString GetSortKindCaptionWithGroup(TSortKind kind) {
    for (const auto& [group, list] : SortGroups().MenuGroups())
        if (std::find(list->begin(), list->end(), kind) != list->end())
            return GetSortKindCaption(group) + QStringLiteral(" - ") + GetSortKindCaption(kind);
    return {};
}

// The column list adds sokNewName and sokNewPath to the general kinds. The main list uses the four
// metadata group values in place of their kinds.
TSortGroups::TSortGroups()
    : FGeneralList{K::sokCurrentName,  K::sokCurrentPath,      K::sokExtension,
                   K::sokCreationDate, K::sokModificationDate, K::sokSize},
      FImageList{K::sokImageWidth, K::sokImageHeight, K::sokImageDpiX, K::sokImageDpiY,
                 K::sokImageBitDepth},
      FExifList{K::sokExifDate,        K::sokExifCameraMake,       K::sokExifCameraModel,
                K::sokExifArtist,      K::sokExifImageDescription, K::sokExifUserComment,
                K::sokExifImageWidth,  K::sokExifImageHeight,      K::sokExifXResolution,
                K::sokExifYResolution, K::sokExifFlashFired},
      FIptcList{K::sokIptcObjectName,  K::sokIptcAuthor,   K::sokIptcCity,
                K::sokIptcSublocation, K::sokIptcProvince, K::sokIptcCountryCode,
                K::sokIptcCountryName, K::sokIptcHeadline, K::sokIptcProvider,
                K::sokIptcSource},
      FAudioList{K::sokAudioArtist,  K::sokAudioAlbum, K::sokAudioTitle, K::sokAudioYear,
                 K::sokAudioComment, K::sokAudioTrack, K::sokAudioGenre, K::sokAudioBitrate},
      FColLvGeneralList{K::sokCurrentName,      K::sokNewName,   K::sokCurrentPath,
                        K::sokNewPath,          K::sokExtension, K::sokCreationDate,
                        K::sokModificationDate, K::sokSize},
      FMainList{K::sokCurrentName,      K::sokCurrentPath, K::sokExtension, K::sokCreationDate,
                K::sokModificationDate, K::sokSize,        K::sokExifData,  K::sokIptcData,
                K::sokImageData,        K::sokAudioData} {
    RegisterSortKindTexts();
}

// Skips entries whose first character is zero, which means the empty caption.
void RegisterSortKindTexts() {
    for (int i = 0; i < KindCount; ++i)
        if (Captions[i][0] != 0)
            LanguageManager().Add(QString::fromUtf16(Captions[i]));
    LanguageManager().Add(QString::fromUtf16(UnsortableText));
}

// The pointers point into this object's lists, so they stay valid as long as the object lives;
// through SortGroups that is the whole run.
std::vector<std::pair<TSortKind, const std::vector<TSortKind>*>> TSortGroups::MenuGroups() const {
    return {{K::sokGeneralData, &FGeneralList},
            {K::sokImageData, &FImageList},
            {K::sokExifData, &FExifList},
            {K::sokIptcData, &FIptcList},
            {K::sokAudioData, &FAudioList}};
}

// Linear search in menu order; the first list that contains the kind decides. Kinds in none of the
// lists, including sokName and the group values themselves, give sokNone.
TSortKind TSortGroups::GroupOf(TSortKind kind) const {
    for (const auto& [group, list] : MenuGroups())
        if (std::find(list->begin(), list->end(), kind) != list->end())
            return group;
    return K::sokNone;
}

// Extension, the two dates and size (the sokExtension..sokSize range), plus the current name and
// path, show their own caption. The four metadata groups show the sub kind's caption. Anything
// else, such as sokGeneralData, gives an empty text.
QString TSortGroups::GetCurrentSortCaption(TSortKind mainKind, TSortKind subKind) const {
    if (Between(mainKind, K::sokExtension, K::sokSize) || mainKind == K::sokCurrentName ||
        mainKind == K::sokCurrentPath)
        return GetSortKindCaption(mainKind);
    if (Between(mainKind, K::sokExifData, K::sokAudioData))
        return GetSortKindCaption(subKind);
    return {};
}

// Function-local static: built on the first call, and the language guarantees it is built only
// once even under concurrent first calls.
const TSortGroups& SortGroups() {
    static const TSortGroups groups;
    return groups;
}

// Reads the kind through the virtual Kind(), so copying from a TSerSortSettings takes the resolved
// kind rather than its stored field.
void TBasicSortSettings::Assign(const TBasicSortSettings& source) {
    FKind = source.Kind();
    FDirection = source.FDirection;
    FSubDirsSeparately = source.FSubDirsSeparately;
    FNumbersByValue = source.FNumbersByValue;
    FIgnoreLeadingZeros = source.FIgnoreLeadingZeros;
}

TSortKind TBasicSortSettings::GetKindGroup() const {
    return SortGroups().GroupOf(Kind());
}

bool TSortSettings::IsDateTime(TSortKind kind) {
    return kind == K::sokCreationDate || kind == K::sokModificationDate || kind == K::sokExifDate;
}

// Sizes, pixel dimensions, resolutions, bit depth and the audio year, track and bitrate count as
// integers.
bool TSortSettings::IsInteger(TSortKind kind) {
    switch (kind) {
    case K::sokSize:
    case K::sokExifImageWidth:
    case K::sokExifImageHeight:
    case K::sokExifXResolution:
    case K::sokExifYResolution:
    case K::sokImageWidth:
    case K::sokImageHeight:
    case K::sokImageDpiX:
    case K::sokImageDpiY:
    case K::sokImageBitDepth:
    case K::sokAudioYear:
    case K::sokAudioTrack:
    case K::sokAudioBitrate:
        return true;
    default:
        return false;
    }
}

// The returned copy carries its own fresh mutex. Holding the lock keeps a change made under the
// same lock, as in ApplyColumnClick, from landing halfway through the copy.
TSortSettings TSortSettings::Copy() const {
    QMutexLocker lock(&FLock);
    return *this;
}

// An explicit kind wins. Otherwise the main kind is used when it is a plain criterion, else the
// sub kind. For example, FKind sokNone with MainKind sokExifData and SubKind sokExifDate gives
// sokExifDate. sokName is finally mapped to sokCurrentName.
TSortKind TSerSortSettings::Kind() const {
    TSortKind k = FKind;
    if (k == K::sokNone) {
        k = FMainKind;
        if (!Between(k, K::sokName, K::sokSize) && !Between(k, K::sokCurrentName, K::sokNewPath))
            k = FSubKind;
    }
    return k == K::sokName ? K::sokCurrentName : k;
}

bool ApplyColumnClick(TSortSettings& live, TSortKind column) {
    if (column == K::sokNone || column == K::sokNewName || column == K::sokNewPath)
        return false;
    QMutexLocker lock(&live.Lock());
    // The direction is decided from the kind before SetKind replaces it. With size ascending, a
    // click on size gives descending, a second click gives ascending, and a click on name gives
    // name ascending.
    live.SetDirection(live.Kind() == column && live.Direction() == TSortDirection::sodUp
                          ? TSortDirection::sodDown
                          : TSortDirection::sodUp);
    live.SetKind(column);
    return true;
}

// The translated heading is followed by the two unsortable columns, each on its own line and
// prefixed with "- ".
QString UnsortableColumnsText() {
    return LanguageManager().Translate(QString::fromUtf16(UnsortableText)) +
           QStringLiteral("\n- ") + GetSortKindCaption(K::sokNewName) + QStringLiteral("\n- ") +
           GetSortKindCaption(K::sokNewPath);
}

} // namespace quillon
