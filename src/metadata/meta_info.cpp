/*
 * Holds one file's metadata behind an atomic pointer that is null (not read), one of two shared
 * sentinels, or an owned TReaders. ReadReaders chooses audio or picture reading by file extension
 * and keeps only the readers that found data. ReadOnce lets one worker claim the read by swapping
 * in the "being read" sentinel, while other workers block on the atomic until the result is
 * published. Accessors fall back to static empty readers, and the name/value lists use German
 * captions translated through the language manager.
 */
#include "metadata/meta_info.h"
#include "platform/file_names.h"

#include "metadata/image_reading.h"
#include "translation/language_manager.h"

#include <QFile>
#include <qplatformdefs.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

namespace quillon {

// The owned state: each reader is present only when it found data.
struct TMetaInfo::TReaders {
    std::unique_ptr<TImageInfo> Image;
    std::unique_ptr<TExifInfo> Exif;
    std::unique_ptr<TIptcInfo> Iptc;
    std::unique_ptr<TAudioInfo> Audio;
    TDateTimeInfo PhotoDate;

    TReaders() = default;
    // Deep copy, so two holders never share a reader.
    TReaders(const TReaders& o) : PhotoDate(o.PhotoDate) {
        if (o.Image)
            Image = std::make_unique<TImageInfo>(*o.Image);
        if (o.Exif)
            Exif = std::make_unique<TExifInfo>(*o.Exif);
        if (o.Iptc)
            Iptc = std::make_unique<TIptcInfo>(*o.Iptc);
        if (o.Audio)
            Audio = std::make_unique<TAudioInfo>(*o.Audio);
    }
};

namespace {

// Every listed extension holds one dot, so "ends with it" means "the text from the last dot
// is it". Asked once per listed file, so the usual miss must be cheap: the extension is
// lowered once and compared bytewise.
struct TLowerExtension {
    char Text[6] = {};
    std::size_t Size = 0;

    // For "Photo.JPG" the dot is at 5 of 9 characters, giving ".jpg" with Size 4. A name with no
    // dot, or with more than five characters from the dot on, keeps Size 0 and matches nothing.
    explicit TLowerExtension(QStringView name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || name.size() - dot > 5)
            return;
        for (qsizetype i = dot; i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            // A non-ASCII character makes the whole extension unmatchable.
            if (c > 0x7F) {
                Size = 0;
                return;
            }
            Text[Size++] = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
    }
};

// Lowers each listed extension once. Items views point into this object's own Store, so a copy
// would still point at the source's storage.
template <std::size_t N> struct TLowerList {
    std::array<std::array<char, 6>, N> Store{};
    std::array<std::string_view, N> Items{};

    explicit TLowerList(const std::array<QLatin1StringView, N>& list) {
        for (std::size_t i = 0; i < N; ++i) {
            // Each entry is capped at the six characters a Store slot holds.
            const std::size_t n = std::min<std::size_t>(std::size_t(list[i].size()), 6);
            for (std::size_t k = 0; k < n; ++k) {
                const char c = list[i].data()[k];
                Store[i][k] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
            }
            Items[i] = std::string_view(Store[i].data(), n);
        }
    }
};

template <std::size_t N> bool IsOneOf(const TLowerExtension& ext, const TLowerList<N>& list) {
    const std::string_view v(ext.Text, ext.Size);
    for (const std::string_view e : list.Items)
        if (e == v)
            return true;
    return false;
}

struct TExtensionTables {
    TLowerList<AudioExtensions.size()> Audio{AudioExtensions};
    TLowerList<ImageExtensions.size()> Image{ImageExtensions};
    TLowerList<RawImageExtensions.size()> Raw{RawImageExtensions};
};

// Built once, on first use, as a function-local static.
const TExtensionTables& Extensions() {
    static const TExtensionTables tables;
    return tables;
}

// Moves a reader onto the heap only if it found data; otherwise returns nullptr. The source is
// moved from either way.
template <typename T> std::unique_ptr<T> KeepIfFound(T& reader) {
    return reader.HasTagInfo ? std::make_unique<T>(std::move(reader)) : nullptr;
}

// The German text itself is the lookup key.
QString Tr(const char* german) {
    return LanguageManager().Translate(QString::fromUtf8(german));
}

// cAudioCaptions must stay in the same order as the values in GetAudioNVList.
const char* const cImageCaptions[] = {
    "Vom:", "Hersteller:", "Modell:", "Breite/Höhe:", "Bittiefe:", "Dpi H/V:", "Blitz:"};
const char* const cAudioCaptions[] = {
    "Interpret:", "Album:", "Titel:", "Jahr:", "Track:", "Genre:", "Bitrate:"};
const char* const cOtherTexts[] = {"verwendet", "nicht verwendet", "Blitz verwendet",
                                   "Blitz nicht verwendet"};

} // namespace

bool IsAudioFileName(QStringView AFileName) {
    const TLowerExtension ext(AFileName);
    return ext.Size > 0 && IsOneOf(ext, Extensions().Audio);
}

bool IsImageFileName(QStringView AFileName) {
    const TLowerExtension ext(AFileName);
    return ext.Size > 0 && (IsOneOf(ext, Extensions().Image) || IsOneOf(ext, Extensions().Raw));
}

void RegisterMetaDataTexts() {
    auto& lm = LanguageManager();
    for (const QString& s : MonthAndDayNames())
        lm.Add(s);
    for (const char* s : cImageCaptions)
        lm.Add(QString::fromUtf8(s));
    for (const char* s : cAudioCaptions)
        lm.Add(QString::fromUtf8(s));
    for (const char* s : cOtherTexts)
        lm.Add(QString::fromUtf8(s));
}

// call_once lets concurrent first callers initialise exactly once.
void InitMetaData() {
    static std::once_flag once;
    std::call_once(once, [] {
        InitExiv2();
        InitTagLib();
        RegisterMetaDataTexts();
    });
}

namespace {
// The two shared states that own nothing.
TMetaInfo::TReaders gReadEmpty;
TMetaInfo::TReaders gReading;

// Only owned holders may be deleted or handed out by Loaded.
bool Owns(const TMetaInfo::TReaders* r) {
    return r && r != &gReadEmpty && r != &gReading;
}

// gReadEmpty is copied as itself, null and gReading become null, and an owned holder is copied
// deeply.
TMetaInfo::TReaders* CopyOf(const TMetaInfo::TReaders* r) {
    if (!Owns(r))
        return r == &gReadEmpty ? &gReadEmpty : nullptr;
    return new TMetaInfo::TReaders(*r);
}
} // namespace

TMetaInfo::TMetaInfo() = default;

// Frees an owned holder; sentinels are left alone.
TMetaInfo::~TMetaInfo() {
    Reset(nullptr);
}

// The source is left as null, meaning not read.
TMetaInfo::TMetaInfo(TMetaInfo&& AOther) noexcept
    : FReaders(AOther.FReaders.exchange(nullptr, std::memory_order_acq_rel)) {}

TMetaInfo& TMetaInfo::operator=(TMetaInfo&& AOther) noexcept {
    if (this != &AOther)
        Reset(AOther.FReaders.exchange(nullptr, std::memory_order_acq_rel));
    return *this;
}

// A holder being read by a worker is copied as not read.
TMetaInfo::TMetaInfo(const TMetaInfo& AOther)
    : FReaders(CopyOf(AOther.FReaders.load(std::memory_order_acquire))) {}

// The copy is made before Reset frees the old holder.
TMetaInfo& TMetaInfo::operator=(const TMetaInfo& AOther) {
    if (this != &AOther) {
        Reset(CopyOf(AOther.FReaders.load(std::memory_order_acquire)));
    }
    return *this;
}

// Swaps first and deletes afterwards, so FReaders never points at freed memory.
void TMetaInfo::Reset(TReaders* AReaders) {
    TReaders* old = FReaders.exchange(AReaders, std::memory_order_acq_rel);
    if (Owns(old))
        delete old;
}

// Both sentinels give nullptr, so "read, nothing found" and "not read" look the same to accessors.
const TMetaInfo::TReaders* TMetaInfo::Loaded() const {
    const TReaders* r = FReaders.load(std::memory_order_acquire);
    return Owns(r) ? r : nullptr;
}

// Replaces null or a sentinel with a fresh owned holder using a plain store. Meant for the owner,
// with no worker running.
TMetaInfo::TReaders& TMetaInfo::Readers() {
    TReaders* r = FReaders.load(std::memory_order_acquire);
    if (!Owns(r)) {
        r = new TReaders();
        FReaders.store(r, std::memory_order_release);
    }
    return *r;
}

void TMetaInfo::Clear() {
    Reset(nullptr);
}

// Turns an owned holder with no readers and no date back into the gReadEmpty sentinel and frees
// it.
void TMetaInfo::Compact() {
    const TReaders* r = Loaded();
    if (r && !r->Image && !r->Exif && !r->Iptc && !r->Audio && !r->PhotoDate.Exists())
        Reset(&gReadEmpty);
}

// True for gReadEmpty and for owned holders; false for null and gReading.
bool TMetaInfo::IsRead() const {
    const TReaders* r = FReaders.load(std::memory_order_acquire);
    return r && r != &gReading;
}

// Changes only null, so a holder that is already read or being read stays as it is.
void TMetaInfo::MarkAsRead() {
    TReaders* expected = nullptr;
    FReaders.compare_exchange_strong(expected, &gReadEmpty, std::memory_order_acq_rel);
}

// Only regular files are read: opening a named pipe would block the loading thread, and a
// device could be read without end.
static bool IsRegularFile(const QString& fileName) {
    QT_STATBUF st;
    return QT_STAT(EncodeFileName(fileName).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {
// Reads one file into fresh readers; nullptr when nothing was found.
TMetaInfo::TReaders* ReadReaders(const QString& AFileName) {
    // Audio extensions are tested first. Audio checks for a regular file here, whereas pictures
    // rely on the header probe in the picture reader.
    auto r = std::make_unique<TMetaInfo::TReaders>();
    if (IsAudioFileName(AFileName)) {
        if (!IsRegularFile(AFileName))
            return nullptr;
        InitMetaData();
        TAudioInfo audio;
        audio.LoadFromFile(AFileName);
        r->Audio = KeepIfFound(audio);
    } else if (IsImageFileName(AFileName)) {
        InitMetaData(); // the picture readers open only regular files themselves
        TImageInfo image;
        TExifInfo exif;
        TIptcInfo iptc;
        LoadImageMetaData(AFileName, image, exif, iptc);
        // The date is copied before KeepIfFound moves the readers away. An Exif date takes
        // precedence over an IPTC date.
        if (exif.HasDateInfo)
            r->PhotoDate = exif.DateInfo;
        else if (iptc.HasDateInfo)
            r->PhotoDate = iptc.DateInfo;
        r->Image = KeepIfFound(image);
        r->Exif = KeepIfFound(exif);
        r->Iptc = KeepIfFound(iptc);
    }
    if (!r->Image && !r->Exif && !r->Iptc && !r->Audio && !r->PhotoDate.Exists())
        return nullptr;
    return r.release();
}
} // namespace

// Unconditional read; Reset frees any earlier owned holder.
void TMetaInfo::LoadFromFile(const QString& AFileName) {
    TReaders* r = ReadReaders(AFileName);
    Reset(r ? r : &gReadEmpty);
}

void TMetaInfo::ReadOnce(const QString& AFileName) {
    TReaders* expected = nullptr;
    // The exchange succeeds only from null and claims the read. On failure, expected holds the
    // current value, and if that is not gReading the file is already read and the method returns.
    if (FReaders.compare_exchange_strong(expected, &gReading, std::memory_order_acq_rel)) {
        TReaders* r = ReadReaders(AFileName);
        // One release store publishes the fully built readers; notify_all wakes every waiter.
        FReaders.store(r ? r : &gReadEmpty, std::memory_order_release);
        FReaders.notify_all();
        return;
    }
    // Another worker is reading this file: wait for its result rather than reading it again.
    while (expected == &gReading) {
        // wait returns once the value differs from gReading and may also wake spuriously, so the
        // value is reloaded and tested again.
        FReaders.wait(&gReading, std::memory_order_acquire);
        expected = FReaders.load(std::memory_order_acquire);
    }
}

// A shared empty reader is returned whenever no owned holder or no image reader exists.
const TImageInfo& TMetaInfo::Image() const {
    static const TImageInfo empty;
    const TReaders* r = Loaded();
    return r && r->Image ? *r->Image : empty;
}

const TExifInfo& TMetaInfo::Exif() const {
    static const TExifInfo empty;
    const TReaders* r = Loaded();
    return r && r->Exif ? *r->Exif : empty;
}

const TIptcInfo& TMetaInfo::Iptc() const {
    static const TIptcInfo empty;
    const TReaders* r = Loaded();
    return r && r->Iptc ? *r->Iptc : empty;
}

const TAudioInfo& TMetaInfo::Audio() const {
    static const TAudioInfo empty;
    const TReaders* r = Loaded();
    return r && r->Audio ? *r->Audio : empty;
}

// Returned by value; a default date when nothing was read.
TDateTimeInfo TMetaInfo::PhotoDate() const {
    const TReaders* r = Loaded();
    return r ? r->PhotoDate : TDateTimeInfo();
}

// Allocates the holder and the reader on first use, which also marks the holder as read.
TImageInfo& TMetaInfo::EditImage() {
    auto& r = Readers();
    if (!r.Image)
        r.Image = std::make_unique<TImageInfo>();
    return *r.Image;
}

TExifInfo& TMetaInfo::EditExif() {
    auto& r = Readers();
    if (!r.Exif)
        r.Exif = std::make_unique<TExifInfo>();
    return *r.Exif;
}

TIptcInfo& TMetaInfo::EditIptc() {
    auto& r = Readers();
    if (!r.Iptc)
        r.Iptc = std::make_unique<TIptcInfo>();
    return *r.Iptc;
}

TAudioInfo& TMetaInfo::EditAudio() {
    auto& r = Readers();
    if (!r.Audio)
        r.Audio = std::make_unique<TAudioInfo>();
    return *r.Audio;
}

// An absent date does not allocate a holder; on a loaded holder it overwrites the stored date.
void TMetaInfo::SetPhotoDate(TDateTimeInfo ADate) {
    if (ADate.Exists() || Loaded())
        Readers().PhotoDate = ADate;
}

bool TMetaInfo::AreMetaDataAvailable(TMetaDataType AType) const {
    switch (AType) {
    case TMetaDataType::mdtExifDate:
        return PhotoDate().Exists();
    case TMetaDataType::mdtExif:
        return Exif().HasTagInfo;
    case TMetaDataType::mdtImage:
        return Image().HasTagInfo;
    case TMetaDataType::mdtAudio:
        return Audio().HasTagInfo;
    case TMetaDataType::mdtIptc:
        return Iptc().HasTagInfo;
    }
    // Reached only for values outside the enumeration.
    return true;
}

QString TMetaInfo::GetTaggedStr(TMetaDataType AType, const QString& ATagStr) const {
    switch (AType) {
    case TMetaDataType::mdtExifDate:
        // The photo date may come from IPTC when Exif had none.
        return GetTaggedDateStr(PhotoDate(), ATagStr);
    case TMetaDataType::mdtExif:
        return Exif().GetTaggedStr(ATagStr);
    case TMetaDataType::mdtImage:
        return Image().GetTaggedStr(ATagStr);
    case TMetaDataType::mdtAudio:
        return Audio().GetTaggedStr(ATagStr);
    case TMetaDataType::mdtIptc:
        return Iptc().GetTaggedStr(ATagStr);
    }
    return {};
}

// Without audio data, the shared empty audio reader answers.
QByteArray TMetaInfo::AssignPicture(const QString& AFileName) const {
    return Audio().AssignPicture(AFileName);
}

// Width/height and bit depth are always listed, even when empty (e.g. "x" and " bit"). Exif
// resolution is preferred over the header's; the image DpiX/DpiY text defaults to "72". The flash
// line appears only with Exif data.
TNameValueList TMetaInfo::GetImageNVList() const {
    TNameValueList list;
    const TExifInfo& exif = Exif();
    const TImageInfo& image = Image();
    if (PhotoDate().Exists())
        list.push_back({Tr("Vom:"), DateTimeToDefaultStr(PhotoDate().FDateTime)});
    if (exif.HasTagInfo && !exif.CameraMake.isEmpty())
        list.push_back({Tr("Hersteller:"), exif.CameraMake});
    if (exif.HasTagInfo && !exif.CameraModel.isEmpty())
        list.push_back({Tr("Modell:"), exif.CameraModel});
    list.push_back({Tr("Breite/Höhe:"), image.Width + QLatin1Char('x') + image.Height});
    list.push_back({Tr("Bittiefe:"), image.BitDepth + QLatin1StringView(" bit")});
    if (exif.HasTagInfo && !exif.XResolution.isEmpty())
        list.push_back({Tr("Dpi H/V:"), exif.XResolution + QLatin1Char('/') + exif.YResolution});
    else
        list.push_back({Tr("Dpi H/V:"), image.DpiX + QLatin1Char('/') + image.DpiY});
    if (exif.HasTagInfo)
        list.push_back({Tr("Blitz:"), Tr(exif.FlashFired ? "verwendet" : "nicht verwendet")});
    return list;
}

// Always seven entries, in caption order, including empty values; the count 7 must match both
// arrays.
TNameValueList TMetaInfo::GetAudioNVList() const {
    const TAudioInfo& a = Audio();
    const QString values[] = {a.Artist, a.Album, a.Title, a.Year, a.Track(), a.Genre, a.Bitrate};
    TNameValueList list;
    for (int i = 0; i < 7; ++i)
        list.push_back({Tr(cAudioCaptions[i]), values[i]});
    return list;
}

} // namespace quillon
