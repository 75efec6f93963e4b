// The column, sort and filter values of an item.
#include "core/items/item_paths.h"
#include "core/items/source_info.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/options.h"

#include <QLocale>

#include <mutex>

namespace quillon {

bool DisplayFilterIncludesDirs() {
    TCriteria& c = Criteria();
    // The shared criteria are read under their own lock, since the value can be read from other
    // threads.
    std::lock_guard lock(c.Lock());
    return c.DisplayFilter().IncludeDirs();
}

// Short date, blank, long time ("ddddd tt"); the time without the zone name that Qt's long
// format carries.
static QString FormatFileDate(const QDateTime& d) {
    // The format is built once from the system locale at the first call and reused; later locale
    // changes are not seen.
    static const QString format = []() -> QString {
        const QLocale loc = QLocale::system();
        QString time = loc.timeFormat(QLocale::LongFormat);
        // Strips the time zone field letters from the long time format, keeping the date short and
        // the time long.
        time.remove(QLatin1Char('t'));
        return loc.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + time.trimmed();
    }();
    return QLocale::system().toString(d, format);
}

static QString ExifValue(const TExifInfo& e, TSortKind kind) {
    switch (kind) {
    case TSortKind::sokExifCameraMake:
        return e.CameraMake;
    case TSortKind::sokExifCameraModel:
        return e.CameraModel;
    case TSortKind::sokExifImageWidth:
        return e.ExifImageWidth;
    case TSortKind::sokExifImageHeight:
        return e.ExifImageHeight;
    case TSortKind::sokExifXResolution:
        return e.XResolution;
    case TSortKind::sokExifYResolution:
        return e.YResolution;
    case TSortKind::sokExifFlashFired:
        return e.FlashFiredAsString();
    case TSortKind::sokExifArtist:
        return e.Artist;
    case TSortKind::sokExifImageDescription:
        return e.ImageDescription;
    case TSortKind::sokExifUserComment:
        return e.UserComment;
    default:
        return {};
    }
}

static QString IptcValue(const TIptcInfo& i, TSortKind kind) {
    switch (kind) {
    case TSortKind::sokIptcObjectName:
        return i.ObjectName();
    case TSortKind::sokIptcAuthor:
        return i.Author();
    case TSortKind::sokIptcCity:
        return i.City();
    case TSortKind::sokIptcSublocation:
        return i.Sublocation();
    case TSortKind::sokIptcProvince:
        return i.Province();
    case TSortKind::sokIptcCountryCode:
        return i.CountryCode();
    case TSortKind::sokIptcCountryName:
        return i.CountryName();
    case TSortKind::sokIptcHeadline:
        return i.Headline();
    case TSortKind::sokIptcProvider:
        return i.Provider();
    case TSortKind::sokIptcSource:
        return i.Source();
    default:
        return {};
    }
}

static QString ImageValue(const TImageInfo& i, TSortKind kind) {
    switch (kind) {
    case TSortKind::sokImageWidth:
        return i.Width;
    case TSortKind::sokImageHeight:
        return i.Height;
    case TSortKind::sokImageDpiX:
        return i.DpiX;
    case TSortKind::sokImageDpiY:
        return i.DpiY;
    case TSortKind::sokImageBitDepth:
        return i.BitDepth;
    default:
        return {};
    }
}

static QString AudioValue(const TAudioInfo& a, TSortKind kind) {
    switch (kind) {
    case TSortKind::sokAudioArtist:
        return a.Artist;
    case TSortKind::sokAudioAlbum:
        return a.Album;
    case TSortKind::sokAudioTitle:
        return a.Title;
    case TSortKind::sokAudioYear:
        return a.Year;
    case TSortKind::sokAudioComment:
        return a.Comment;
    case TSortKind::sokAudioTrack:
        return a.Track();
    case TSortKind::sokAudioGenre:
        return a.Genre;
    case TSortKind::sokAudioBitrate:
        return a.Bitrate;
    default:
        return {};
    }
}

// The built-in kinds come first; any kind whose value turns out empty falls through to the
// metadata lookups below.
QString TSourceInfo::GetData(TSortKind kind) const {
    QString r;
    switch (kind) {
    case TSortKind::sokExtension:
        r = CurrExtension();
        break;
    case TSortKind::sokCreationDate:
        r = FormatFileDate(Created());
        break;
    case TSortKind::sokModificationDate:
        r = FormatFileDate(LastModified());
        break;
    case TSortKind::sokSize:
        if (!FIsFolder)
            r = FormatFileSize(FSize);
        break;
    case TSortKind::sokExifDate:
        // The EXIF date is shown only when that metadata was read; otherwise the fall-through
        // below returns empty for this kind.
        if (FMetaInfo.AreMetaDataAvailable(TMetaDataType::mdtExifDate))
            r = DateTimeToDefaultStr(FMetaInfo.PhotoDate().FDateTime);
        break;
    case TSortKind::sokCurrentName:
        r = FCurrName;
        break;
    case TSortKind::sokNewName:
        r = FNewName;
        break;
    case TSortKind::sokCurrentPath:
        r = CurrPath();
        break;
    case TSortKind::sokNewPath:
        // The option chooses between the shortened and the full new folder for this column.
        r = Options().ShortPreviewPath ? NewPathInShortFormat() : NewPath();
        break;
    default:
        break;
    }
    if (!r.isEmpty())
        return r;
    // The metadata groups are tried in a fixed order, EXIF, IPTC, image and then audio, and the
    // first non-empty value wins; kinds a group does not handle give empty through its default
    // branch.
    if (FMetaInfo.AreMetaDataAvailable(TMetaDataType::mdtExif))
        r = ExifValue(FMetaInfo.Exif(), kind);
    if (r.isEmpty() && FMetaInfo.AreMetaDataAvailable(TMetaDataType::mdtIptc))
        r = IptcValue(FMetaInfo.Iptc(), kind);
    if (r.isEmpty() && FMetaInfo.AreMetaDataAvailable(TMetaDataType::mdtImage))
        r = ImageValue(FMetaInfo.Image(), kind);
    if (r.isEmpty() && FMetaInfo.AreMetaDataAvailable(TMetaDataType::mdtAudio))
        r = AudioValue(FMetaInfo.Audio(), kind);
    return r;
}

QString TSourceInfo::GetSortData() const {
    TSortKind kind;
    {
        const TSortSettings& sort = Criteria().Sort();
        QMutexLocker lock(&sort.Lock());
        kind = sort.Kind();
    }
    return GetData(kind);
}

} // namespace quillon
