#include "metadata/exiv2_private.h"
#include "metadata/image_header.h"
#include "metadata/image_reading.h"

#include <QFile>
#include <QStringDecoder>

#include <cmath>
#include <memory>
#include <mutex>

namespace quillon {

namespace {

// One lock per reader class: at most one header, one Exif and one IPTC read at a time.
std::mutex gImageLock;
std::mutex gExifLock;
std::mutex gIptcLock;

// Narrow library texts: UTF-8 when they are valid UTF-8, else ISO-8859-1.
QString NarrowText(const std::string& s) {
    std::string_view v(s);
    while (!v.empty() && (v.back() == '\0'))
        v.remove_suffix(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString r = utf8(QByteArrayView(v.data(), qsizetype(v.size())));
    if (utf8.hasError())
        r = QString::fromLatin1(v.data(), qsizetype(v.size()));
    return r;
}

const Exiv2::Exifdatum* FindExif(const Exiv2::ExifData& data, const char* key) {
    const auto it = data.findKey(Exiv2::ExifKey(key));
    return it == data.end() || it->count() == 0 ? nullptr : &*it;
}

QString ExifText(const Exiv2::ExifData& data, const char* key) {
    const auto* d = FindExif(data, key);
    return d ? NarrowText(d->toString()) : QString();
}

// Whole number of an integer or real tag; empty when absent or out of range.
QString ExifNumber(const Exiv2::ExifData& data, const char* key) {
    const auto* d = FindExif(data, key);
    if (!d)
        return {};
    const double v = d->toFloat(0);
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return {};
    return QString::number(static_cast<qint64>(std::trunc(v)));
}

QString UserCommentText(const Exiv2::ExifData& data) {
    const auto* d = FindExif(data, "Exif.Photo.UserComment");
    if (!d)
        return {};
    const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&d->value());
    if (!comment)
        return {};
    QString text = NarrowText(comment->comment());
    // Cameras pad the field with blanks or zero bytes.
    while (!text.isEmpty() && (text.back().isSpace() || text.back().isNull()))
        text.chop(1);
    return text;
}

// Tags that every TIFF carries for its own structure; they alone do not make Exif data.
bool IsStructuralTag(const Exiv2::Exifdatum& d) {
    const std::string group = d.groupName();
    if (group.rfind("Image", 0) != 0 && group.rfind("SubImage", 0) != 0 && group != "Thumbnail")
        return false;
    switch (d.tag()) {
    case 0x010e: // ImageDescription
    case 0x010f: // Make
    case 0x0110: // Model
    case 0x0132: // DateTime
    case 0x013b: // Artist
    case 0x8298: // Copyright
        return false;
    default:
        return true;
    }
}

bool HasExifData(const Exiv2::ExifData& data) {
    for (const auto& d : data)
        if (!IsStructuralTag(d))
            return true;
    return false;
}

// Resolution in dots per inch from the first image directory; 0 when absent.
double ExifDpi(const Exiv2::ExifData& data, const char* key) {
    const auto* d = FindExif(data, key);
    if (!d)
        return 0;
    double v = d->toFloat(0);
    const auto* unit = FindExif(data, "Exif.Image.ResolutionUnit");
    if (unit && unit->toLong(0) == 3)
        v *= 2.54;
    return std::isfinite(v) && v > 0 && v < 1e7 ? v : 0;
}

QString DpiText(double dpi) {
    const long long v = std::llround(dpi);
    return v > 0 ? QString::number(v) : QStringLiteral("72");
}

void FillImage(const TImageHeader& header, bool headerOk, const Exiv2::Image* image,
               TImageInfo& info) {
    int width = 0, height = 0, bits = 0;
    double dpiX = 0, dpiY = 0;
    if (header.Format != THeaderFormat::hfUnknown) {
        if (!headerOk)
            return; // damaged header of a format we know
        width = header.Width;
        height = header.Height;
        bits = header.BitsPerPixel;
        dpiX = header.DpiX;
        dpiY = header.DpiY;
    } else if (image) {
        width = image->pixelWidth();
        height = image->pixelHeight();
    }
    if (width <= 0 || height <= 0)
        return;
    if (image) {
        const Exiv2::ExifData& exif = const_cast<Exiv2::Image*>(image)->exifData();
        if (dpiX <= 0 || dpiY <= 0) {
            dpiX = ExifDpi(exif, "Exif.Image.XResolution");
            dpiY = ExifDpi(exif, "Exif.Image.YResolution");
        }
        if (bits <= 0) {
            const auto* bps = FindExif(exif, "Exif.Image.BitsPerSample");
            const auto* spp = FindExif(exif, "Exif.Image.SamplesPerPixel");
            const long b = bps ? bps->toLong(0) : 0;
            const long s = spp ? spp->toLong(0) : 1;
            if (b > 0 && b <= 64 && s > 0 && s <= 16)
                bits = int(b * s);
        }
    }
    info.Width = QString::number(width);
    info.Height = QString::number(height);
    info.DpiX = DpiText(dpiX);
    info.DpiY = DpiText(dpiY);
    info.BitDepth = bits > 0 ? QString::number(bits) : QString();
    info.HasTagInfo = true;
}

void FillExif(const Exiv2::ExifData& data, TExifInfo& info) {
    if (!HasExifData(data))
        return;
    info.HasTagInfo = true;
    info.DateInfo.FDateTime = ParseDateTimeByFormat(ExifText(data, "Exif.Photo.DateTimeOriginal"),
                                                    QStringLiteral("YYYY:MM:DD HH:NN:SS"));
    info.HasDateInfo = info.DateInfo.Exists();
    info.CameraMake = EnsureValidChars(ExifText(data, "Exif.Image.Make"));
    info.CameraModel = EnsureValidChars(ExifText(data, "Exif.Image.Model"));
    info.ExifImageWidth = EnsureValidChars(ExifNumber(data, "Exif.Photo.PixelXDimension"));
    info.ExifImageHeight = EnsureValidChars(ExifNumber(data, "Exif.Photo.PixelYDimension"));
    info.XResolution = EnsureValidChars(ExifNumber(data, "Exif.Image.XResolution"));
    info.YResolution = EnsureValidChars(ExifNumber(data, "Exif.Image.YResolution"));
    const auto* flash = FindExif(data, "Exif.Photo.Flash");
    const long f = flash ? flash->toLong(0) : 0;
    info.FlashFired = f == 1 || f == 5 || f == 7;
    info.UserComment = EnsureValidChars(UserCommentText(data));
    info.Artist = EnsureValidChars(ExifText(data, "Exif.Image.Artist"));
    info.ImageDescription = EnsureValidChars(ExifText(data, "Exif.Image.ImageDescription"));
}

// exiv2 parses valid dates and times into values that print in ISO form; their own encoding
// gives back the dataset's text ("YYYYMMDD", "HHMMSS+HHMM"). Unparsed ones are kept as text.
QString RawIptcText(const Exiv2::Iptcdatum& d) {
    const Exiv2::Value& v = d.value();
    if (v.typeId() != Exiv2::date && v.typeId() != Exiv2::time)
        return NarrowText(d.toString());
    const long size = v.size();
    if (size <= 0 || size > 64)
        return {};
    std::string buf(static_cast<std::size_t>(size), '\0');
    v.copy(reinterpret_cast<Exiv2::byte*>(buf.data()), Exiv2::bigEndian);
    return NarrowText(buf);
}

void FillIptc(const Exiv2::IptcData& data, TIptcInfo& info) {
    if (data.empty())
        return;
    info.HasIptcInfo = true;
    for (const auto& d : data) {
        // The table's datasets all belong to the application record; the envelope record
        // reuses their numbers for other things (1:90 is the character set).
        if (d.record() != Exiv2::IptcDataSets::application2)
            continue;
        const TIptcPart part = TIptcInfo::PartOfDataset(d.tag());
        if (part == TIptcPart::iptNone)
            continue;
        const bool raw = part == TIptcPart::iptDateCreated || part == TIptcPart::iptTimeCreated;
        info.SetValue(part, raw ? RawIptcText(d) : EnsureValidChars(NarrowText(d.toString())));
    }
    const QString date = info.DateCreated();
    if (!date.isEmpty()) {
        info.DateInfo.FDateTime = DateOf(ParseDateTimeByFormat(date, QStringLiteral("YYYYMMDD")));
        info.HasDateInfo = info.DateInfo.Exists();
    }
    info.HasTagInfo = info.HasIptcInfo;
}

// One parse of the file; each reader given is reset and filled. Library errors of any kind
// mean "no data" for whatever was not filled yet.
void ReadPicture(const QString& fileName, TImageInfo* image, TExifInfo* exif, TIptcInfo* iptc) {
    if (image)
        image->Reset();
    if (exif)
        exif->Reset();
    if (iptc)
        iptc->Reset();
    TImageHeader header;
    bool headerOk = false;
    if (image)
        headerOk = ReadImageHeader(fileName, header);
    std::unique_ptr<Exiv2::Image> picture;
    try {
        picture.reset(
            Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString()).release());
        if (picture)
            picture->readMetadata();
    } catch (...) {
        picture.reset();
    }
    try {
        if (image)
            FillImage(header, headerOk, picture.get(), *image);
        if (!picture)
            return;
        if (exif)
            FillExif(picture->exifData(), *exif);
        if (iptc)
            FillIptc(picture->iptcData(), *iptc);
    } catch (...) {
        if (exif && !exif->HasTagInfo)
            exif->Reset();
        if (iptc && !iptc->HasTagInfo)
            iptc->Reset();
    }
}

} // namespace

void InitExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize();
    });
}

void LoadImageMetaData(const QString& AFileName, TImageInfo& AImage, TExifInfo& AExif,
                       TIptcInfo& AIptc) {
    InitExiv2();
    std::scoped_lock lock(gImageLock, gExifLock, gIptcLock);
    ReadPicture(AFileName, &AImage, &AExif, &AIptc);
}

void TImageInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    std::scoped_lock lock(gImageLock);
    ReadPicture(AFileName, this, nullptr, nullptr);
}

void TExifInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    std::scoped_lock lock(gExifLock);
    ReadPicture(AFileName, nullptr, this, nullptr);
}

void TIptcInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    std::scoped_lock lock(gIptcLock);
    ReadPicture(AFileName, nullptr, nullptr, this);
}

} // namespace quillon
