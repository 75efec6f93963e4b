/*
 * Maps each TPartKind to its place in the part tree, its date meaning and its caption by doing
 * arithmetic on the enum's integer values. This relies on the fixed group layout that the
 * static_asserts check. GetNamePartDateRef decodes a date kind into source, part and form, and
 * GetNamePartParent and GetNamePartOwnCaption use the same layout. GetNamePartCaption joins the
 * captions along the parent chain. GetFolderLevelName walks a folder path upwards with ParentPath
 * to name a single folder level.
 */
#include "core/operations/name_parts.h"

#include "core/operations/op_texts.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

constexpr int kFirstImage = static_cast<int>(TPartKind::ptImageWidth);
constexpr int kFirstAudio = static_cast<int>(TPartKind::ptAudioArtist);
constexpr int kFirstExif = static_cast<int>(TPartKind::ptExifCameraMake);
constexpr int kFirstIptc = static_cast<int>(TPartKind::ptIptcObjectName);
constexpr int kFirstDateRoot = static_cast<int>(TPartKind::ptExifDate);
constexpr int kDateGroupSize = 25; // root + 8 parts * (part, long, short)
constexpr int kParentFolder = static_cast<int>(TPartKind::ptParentFolder);

// These checks stop compilation if kinds are added or reordered, since every index calculation
// below needs four groups of 25 ending right at ptParentFolder and 144 values in all.
static_assert(kFirstDateRoot + 4 * kDateGroupSize == kParentFolder);
static_assert(static_cast<int>(TPartKind::ptCreationDate) == kFirstDateRoot + kDateGroupSize);
static_assert(EnumCount<TPartKind>() == 144);

// Each caption array follows its group's enum order: entry i belongs to the group's first kind
// plus i.
const char16_t* const kImageCaptions[] = {u"Bildbreite", u"Bildhöhe", u"Horz. Auflösung",
                                          u"Vert. Auflösung", u"Bittiefe"};
const char16_t* const kAudioCaptions[] = {u"Interpret", u"Album", u"Titel", u"Jahr",
                                          u"Kommentar", u"Track", u"Genre", u"Bitrate"};
const char16_t* const kExifCaptions[] = {
    u"Hersteller",      u"Modell", u"Bildbreite", u"Bildhöhe",     u"Horz. Auflösung",
    u"Vert. Auflösung", u"Blitz",  u"Fotograf",   u"Beschreibung", u"Kommentar"};
const char16_t* const kIptcCaptions[] = {u"Bezeichnung", u"Fotograf",     u"Stadt", u"Ort",
                                         u"Bundesland",  u"Länderkürzel", u"Land",  u"Titel",
                                         u"Anbieter",    u"Quelle"};
const char16_t* const kDateRootCaptions[] = {u"Foto-Aufnahmedatum", u"Erstelldatum",
                                             u"Änderungsdatum", u"Heutiges Datum"};
const char16_t* const kDatePartCaptions[] = {u"Jahr",      u"Monatsname", u"Monat",  u"Tag",
                                             u"Wochentag", u"Stunde",     u"Minute", u"Sekunde"};

QString Text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

TNamePartDateRef GetNamePartDateRef(TPartKind kind) {
    const int k = static_cast<int>(kind);
    TNamePartDateRef r;
    if (k < kFirstDateRoot || k >= kParentFolder)
        return r;
    // Example: ptExifDateMonthLong lies 8 after ptExifDate. Group 0 gives Source PhotoDate, Part
    // (8-1)/3 = 2 (month) and Form (8-1)%3 = 1 (Long). Offset 7 would give Form None, which is the
    // part kind itself.
    const int group = (k - kFirstDateRoot) / kDateGroupSize;
    const int offset = (k - kFirstDateRoot) % kDateGroupSize;
    r.Source = static_cast<TNamePartDateSource>(group + 1);
    // A group root keeps Part -1 and Form None.
    if (offset == 0)
        return r;
    r.Part = (offset - 1) / 3;
    r.Form = static_cast<TNamePartDateForm>((offset - 1) % 3);
    return r;
}

TPartKind GetNamePartParent(TPartKind kind) {
    const int k = static_cast<int>(kind);
    if (k >= kFirstImage && k < kFirstAudio)
        return TPartKind::ptImageData;
    if (k >= kFirstAudio && k < kFirstExif)
        return TPartKind::ptAudioData;
    if (k >= kFirstExif && k < kFirstIptc)
        return TPartKind::ptExifData;
    if (k >= kFirstIptc && k < kFirstDateRoot)
        return TPartKind::ptIptcData;
    if (k >= kFirstDateRoot && k < kParentFolder) {
        // Roots have no parent, part kinds hang under their root, and long and short forms hang
        // under their part kind. Example: ptCreationDayShort lies 12 after ptCreationDate, and
        // (12-1)%3 = 2, so its parent is root + 1 + 3*3, which is ptCreationDay.
        const int root = kFirstDateRoot + (k - kFirstDateRoot) / kDateGroupSize * kDateGroupSize;
        const int offset = k - root;
        if (offset == 0)
            return TPartKind::ptNone;
        if ((offset - 1) % 3 == 0)
            return static_cast<TPartKind>(root);
        return static_cast<TPartKind>(root + 1 + (offset - 1) / 3 * 3);
    }
    // The folder levels hang under ptParentFolder. The four group kinds, ptParentFolder itself and
    // ptNone fall through to ptNone.
    if (k > kParentFolder)
        return TPartKind::ptParentFolder;
    return TPartKind::ptNone;
}

QString GetNamePartOwnCaption(TPartKind kind) {
    const int k = static_cast<int>(kind);
    switch (kind) {
    case TPartKind::ptNone:
        return {};
    case TPartKind::ptImageData:
        return u"Bild-Daten"_s;
    case TPartKind::ptAudioData:
        return u"Audio-Daten"_s;
    case TPartKind::ptExifData:
        return u"Exif-Daten"_s;
    case TPartKind::ptIptcData:
        return u"IPTC-Daten"_s;
    case TPartKind::ptParentFolder:
        return u"Elternordnername"_s;
    default:
        break;
    }
    // Only kinds from ptImageWidth on get here, so the upper bound of each branch picks the
    // matching caption array.
    if (k < kFirstAudio)
        return Text(kImageCaptions[k - kFirstImage]);
    if (k < kFirstExif)
        return Text(kAudioCaptions[k - kFirstAudio]);
    if (k < kFirstIptc)
        return Text(kExifCaptions[k - kFirstExif]);
    if (k < kFirstDateRoot)
        return Text(kIptcCaptions[k - kFirstIptc]);
    if (k < kParentFolder) {
        const TNamePartDateRef ref = GetNamePartDateRef(kind);
        if (ref.Part < 0)
            return Text(kDateRootCaptions[static_cast<int>(ref.Source) - 1]);
        switch (ref.Form) {
        case TNamePartDateForm::Long:
            return u"Langform"_s;
        case TNamePartDateForm::Short:
            return u"Kurzform"_s;
        default:
            return Text(kDatePartCaptions[ref.Part]);
        }
    }
    // The folder levels get Ebene 1 to Ebene 5.
    return u"Ebene %1"_s.arg(k - kParentFolder);
}

QString GetNamePartCaption(TPartKind kind) {
    const QString own = OpTr(GetNamePartOwnCaption(kind));
    const TPartKind parent = GetNamePartParent(kind);
    if (parent == TPartKind::ptNone)
        return own;
    // Recurses at most three levels deep; ptExifDateMonthLong gives the translated
    // Foto-Aufnahmedatum - Monat - Langform.
    return GetNamePartCaption(parent) + u" - "_s + own;
}

TPartKind GetPartKindByName(QStringView name) {
    return EnumFromName<TPartKind>(name, TPartKind::ptNone);
}

void RegisterNamePartTexts() {
    for (TPartKind kind : EnumValues<TPartKind>()) {
        const QString caption = GetNamePartOwnCaption(kind);
        // ptNone has an empty caption and is skipped.
        if (!caption.isEmpty())
            OpRegister(caption);
    }
}

namespace {

// Strips trailing delimiters, then cuts back to just after the previous delimiter and keeps that
// delimiter; with / as separator, a/b/c/ gives a/b/. A path with no inner delimiter is its own
// parent (a gives a/), which makes GetFolderLevelName end at the top.
QString ParentPath(const QString& path) {
    const QChar delim = QDir::separator();
    QString p = path;
    while (p.endsWith(delim))
        p.chop(1);
    if (!p.contains(delim))
        return path.endsWith(delim) ? path : path + delim;
    while (!p.isEmpty() && !p.endsWith(delim))
        p.chop(1);
    return p;
}

} // namespace

QString GetFolderLevelName(const TFolderNameInfo& info, int level) {
    QString p = info.FPath;
    // A level below 1 behaves like level 1.
    for (int i = 1; i < level; ++i)
        p = ParentPath(p);
    const QString parent = ParentPath(p);
    // Whatever follows the parent is the folder's name. For a/b/c/, level 1 gives c and level 2
    // gives b. Level 3 reaches a/, whose parent is itself, so the name is empty.
    QString last = p.startsWith(parent) ? p.mid(parent.size()) : QString();
    while (last.endsWith(QDir::separator()))
        last.chop(1);
    return last;
}

bool IsMetaDataPartKind(TPartKind kind) {
    const int k = static_cast<int>(kind);
    // Covers the image, audio, Exif and IPTC values from ptImageWidth to ptIptcSource. Through the
    // date check it also covers all 25 kinds of the photo-date group. The group heads such as
    // ptImageData are not included.
    if (k >= static_cast<int>(TPartKind::ptImageWidth) &&
        k < static_cast<int>(TPartKind::ptExifDate))
        return true;
    return GetNamePartDateRef(kind).Source == TNamePartDateSource::PhotoDate;
}

} // namespace quillon
