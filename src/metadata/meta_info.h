#pragma once

#include "metadata/audio_info.h"
#include "metadata/date_parts.h"
#include "metadata/file_size.h"
#include "metadata/image_info.h"
#include "metadata/meta_base.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace quillon {

struct TNameValueInfo {
    QString Name;
    QString Value;
};
using TNameValueList = std::vector<TNameValueInfo>;

inline constexpr std::array<QLatin1StringView, 3> AudioExtensions = {
    QLatin1StringView(".flac"), QLatin1StringView(".wma"), QLatin1StringView(".mp3")};
inline constexpr std::array<QLatin1StringView, 15> ImageExtensions = {
    QLatin1StringView(".TIFF"), QLatin1StringView(".TIF"), QLatin1StringView(".GIF"),
    QLatin1StringView(".Jpeg"), QLatin1StringView(".Jpg"), QLatin1StringView(".BMP"),
    QLatin1StringView(".ICO"),  QLatin1StringView(".CUR"), QLatin1StringView(".PNG"),
    QLatin1StringView(".WMF"),  QLatin1StringView(".EMF"), QLatin1StringView(".TGA"),
    QLatin1StringView(".PXM"),  QLatin1StringView(".JP2"), QLatin1StringView(".J2K")};
inline constexpr std::array<QLatin1StringView, 25> RawImageExtensions = {
    QLatin1StringView(".dng"),  QLatin1StringView(".crw"), QLatin1StringView(".cr2"),
    QLatin1StringView(".raw"),  QLatin1StringView(".erf"), QLatin1StringView(".raf"),
    QLatin1StringView(".3fr"),  QLatin1StringView(".dcr"), QLatin1StringView(".dcs"),
    QLatin1StringView(".kdc"),  QLatin1StringView(".rwl"), QLatin1StringView(".mef"),
    QLatin1StringView(".mrw"),  QLatin1StringView(".mdc"), QLatin1StringView(".nef"),
    QLatin1StringView(".orf"),  QLatin1StringView(".rw2"), QLatin1StringView(".pef"),
    QLatin1StringView(".x3f"),  QLatin1StringView(".cs1"), QLatin1StringView(".cs4"),
    QLatin1StringView(".cs16"), QLatin1StringView(".srf"), QLatin1StringView(".sr2"),
    QLatin1StringView(".arw")};

// Matched case-insensitively as the end of the file name.
bool IsAudioFileName(QStringView AFileName);
bool IsImageFileName(QStringView AFileName); // ImageExtensions or RawImageExtensions

// Once per process before the first read (the loader calls it before starting its worker):
// silences the libraries' console output, initialises exiv2 and registers the texts.
void InitMetaData();
// Registers every German text of this module with the language manager.
void RegisterMetaDataTexts();

// The metadata of one file, read on demand at most once per item. Files without metadata (the
// vast majority in a big list) hold a single pointer; the readers are allocated only when one
// found data. Accessors of an absent or not yet read reader return a shared empty one.
//
// Thread handoff: the pointer is the only state and is atomic. A worker reads the file into
// private readers and publishes them with one release store (ReadOnce); a reader of the values
// (the UI thread painting a column) loads it with acquire, so it sees either "not read yet"
// (empty values, the windows ask for a read) or the complete readers, never a half-filled
// holder. Published readers are never changed again while workers run; the writers below
// (LoadFromFile, Edit*, Clear, assignment) are for the owner of the item when no worker runs.
class TMetaInfo {
public:
    TMetaInfo();
    ~TMetaInfo();
    TMetaInfo(const TMetaInfo& AOther);
    TMetaInfo& operator=(const TMetaInfo& AOther);
    TMetaInfo(TMetaInfo&&) noexcept;
    TMetaInfo& operator=(TMetaInfo&&) noexcept;

    // Reads the file now, whether or not it was read before.
    void LoadFromFile(const QString& AFileName);
    // Whether the file was read (or found to need no read) since the holder was made or cleared.
    bool IsRead() const;
    // Reads the file unless that happened already; any thread. Of several workers asking at
    // once, one reads and the others wait for its result, so a file is opened at most once.
    void ReadOnce(const QString& AFileName);
    // Marks the holder read without opening anything (a name without a media extension).
    void MarkAsRead();
    void CopyValuesTo(TMetaInfo& AInfo) const { AInfo = *this; }
    void Clear();

    bool AreMetaDataAvailable(TMetaDataType AType) const;
    QString GetTaggedStr(TMetaDataType AType, const QString& ATagStr) const;
    // The embedded cover of an audio file (empty without audio data).
    QByteArray AssignPicture(const QString& AFileName) const;

    TNameValueList GetImageNVList() const;
    TNameValueList GetAudioNVList() const;

    const TImageInfo& Image() const;
    const TExifInfo& Exif() const;
    const TIptcInfo& Iptc() const;
    const TAudioInfo& Audio() const;
    TDateTimeInfo PhotoDate() const;

    // Writable readers, allocated on first use (tests and copies of values from elsewhere).
    TImageInfo& EditImage();
    TExifInfo& EditExif();
    TIptcInfo& EditIptc();
    TAudioInfo& EditAudio();
    void SetPhotoDate(TDateTimeInfo ADate);

    struct TReaders;

private:
    TReaders& Readers();
    const TReaders* Loaded() const;
    // Drops readers that hold no data, so an empty holder is one sentinel pointer again.
    void Compact();
    void Reset(TReaders* AReaders);

    // nullptr: not read; one of two shared sentinels: read and empty, or being read; else owned.
    std::atomic<TReaders*> FReaders{nullptr};
};

} // namespace quillon
