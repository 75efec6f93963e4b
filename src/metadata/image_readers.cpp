#include "metadata/exiv2_private.h"
#include "metadata/image_header.h"
#include "metadata/image_reading.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace quillon {

namespace {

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

// The IFD numbers of exiv2's groups, looked up once (exiv2 does not export its enumeration).
struct TIfds {
    int Image = -1, Photo = -1;
    std::vector<int> Structural; // further image directories: thumbnail, pages, sub-images
};

const TIfds& Ifds() {
    static const TIfds ifds = [] {
        TIfds r;
        try {
            r.Image = Exiv2::ExifKey("Exif.Image.Make").ifdId();
            r.Photo = Exiv2::ExifKey("Exif.Photo.Flash").ifdId();
            for (const char* group :
                 {"Thumbnail", "Image2", "Image3", "SubImage1", "SubImage2", "SubImage3",
                  "SubImage4", "SubImage5", "SubImage6", "SubImage7", "SubImage8", "SubImage9"})
                r.Structural.push_back(
                    Exiv2::ExifKey(std::string("Exif.") + group + ".ImageWidth").ifdId());
        } catch (...) {
        }
        return r;
    }();
    return ifds;
}

// The tags the readers use, found in one pass over the Exif data (a lookup by key costs a
// parse of the key each time).
struct TExifView {
    const Exiv2::Exifdatum *Make = nullptr, *Model = nullptr, *XResolution = nullptr,
                           *YResolution = nullptr, *ResolutionUnit = nullptr, *Artist = nullptr,
                           *Description = nullptr, *BitsPerSample = nullptr,
                           *SamplesPerPixel = nullptr, *DateTaken = nullptr, *Flash = nullptr,
                           *PixelX = nullptr, *PixelY = nullptr, *UserComment = nullptr;
    // Tags beyond those that every TIFF carries for its own structure.
    bool HasExif = false;

    explicit TExifView(const Exiv2::ExifData& data) {
        const TIfds& ifds = Ifds();
        const auto take = [](const Exiv2::Exifdatum*& slot, const Exiv2::Exifdatum& d) {
            if (!slot && d.count() > 0)
                slot = &d;
        };
        for (const auto& d : data) {
            const int ifd = d.ifdId();
            const auto tag = d.tag();
            if (ifd == ifds.Image) {
                switch (tag) {
                case 0x010f:
                    take(Make, d);
                    HasExif = true;
                    break;
                case 0x0110:
                    take(Model, d);
                    HasExif = true;
                    break;
                case 0x013b:
                    take(Artist, d);
                    HasExif = true;
                    break;
                case 0x010e:
                    take(Description, d);
                    HasExif = true;
                    break;
                case 0x0132:
                    HasExif = true;
                    break; // DateTime
                case 0x8298:
                    HasExif = true;
                    break; // Copyright
                case 0x011a:
                    take(XResolution, d);
                    break;
                case 0x011b:
                    take(YResolution, d);
                    break;
                case 0x0128:
                    take(ResolutionUnit, d);
                    break;
                case 0x0102:
                    take(BitsPerSample, d);
                    break;
                case 0x0115:
                    take(SamplesPerPixel, d);
                    break;
                default:
                    break;
                }
            } else if (ifd == ifds.Photo) {
                HasExif = true;
                switch (tag) {
                case 0x9003:
                    take(DateTaken, d);
                    break;
                case 0x9209:
                    take(Flash, d);
                    break;
                case 0xa002:
                    take(PixelX, d);
                    break;
                case 0xa003:
                    take(PixelY, d);
                    break;
                case 0x9286:
                    take(UserComment, d);
                    break;
                default:
                    break;
                }
            } else if (std::find(ifds.Structural.begin(), ifds.Structural.end(), ifd) ==
                       ifds.Structural.end()) {
                HasExif = true; // GPS, interoperability, maker notes
            }
        }
    }
};

// Text of a value; string values are taken as stored (printing them goes through a stream).
QString ValueText(const Exiv2::Value& v) {
    if (const auto* s = dynamic_cast<const Exiv2::StringValueBase*>(&v))
        return NarrowText(s->value_);
    return NarrowText(v.toString());
}

QString ExifText(const Exiv2::Exifdatum* d) {
    return d ? ValueText(d->value()) : QString();
}

// Whole number of an integer or real tag; empty when absent or out of range.
QString ExifNumber(const Exiv2::Exifdatum* d) {
    if (!d)
        return {};
    const double v = d->toFloat(0);
    if (!std::isfinite(v) || std::fabs(v) > 1e15)
        return {};
    return QString::number(static_cast<qint64>(std::trunc(v)));
}

QString UserCommentText(const Exiv2::Exifdatum* d) {
    const auto* comment = d ? dynamic_cast<const Exiv2::CommentValue*>(&d->value()) : nullptr;
    if (!comment)
        return {};
    QString text = NarrowText(comment->comment());
    // Cameras pad the field with blanks or zero bytes.
    while (!text.isEmpty() && (text.back().isSpace() || text.back().isNull()))
        text.chop(1);
    return text;
}

// Resolution in dots per inch from the first image directory; 0 when absent.
double ExifDpi(const Exiv2::Exifdatum* d, const Exiv2::Exifdatum* unit) {
    if (!d)
        return 0;
    double v = d->toFloat(0);
    if (unit && unit->toLong(0) == 3)
        v *= 2.54;
    return std::isfinite(v) && v > 0 && v < 1e7 ? v : 0;
}

QString DpiText(double dpi) {
    const long long v = std::llround(dpi);
    return v > 0 ? QString::number(v) : QStringLiteral("72");
}

void FillImage(const TImageHeader& header, bool headerOk, const Exiv2::Image* image,
               const TExifView* exif, TImageInfo& info) {
    int width = 0, height = 0, bits = 0;
    double dpiX = 0, dpiY = 0;
    if (header.Format != THeaderFormat::hfUnknown && header.Format != THeaderFormat::hfTiff) {
        if (!headerOk)
            return;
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
    if (exif) {
        if (dpiX <= 0 || dpiY <= 0) {
            dpiX = ExifDpi(exif->XResolution, exif->ResolutionUnit);
            dpiY = ExifDpi(exif->YResolution, exif->ResolutionUnit);
        }
        if (bits <= 0) {
            const long b = exif->BitsPerSample ? exif->BitsPerSample->toLong(0) : 0;
            const long n = exif->SamplesPerPixel ? exif->SamplesPerPixel->toLong(0) : 1;
            if (b > 0 && b <= 64 && n > 0 && n <= 16)
                bits = int(b * n);
        }
    }
    info.Width = QString::number(width);
    info.Height = QString::number(height);
    info.DpiX = DpiText(dpiX);
    info.DpiY = DpiText(dpiY);
    info.BitDepth = bits > 0 ? QString::number(bits) : QString();
    info.HasTagInfo = true;
}

void FillExif(const TExifView& v, TExifInfo& info) {
    if (!v.HasExif)
        return;
    info.HasTagInfo = true;
    info.DateInfo.FDateTime =
        ParseDateTimeByFormat(ExifText(v.DateTaken), QStringLiteral("YYYY:MM:DD HH:NN:SS"));
    info.HasDateInfo = info.DateInfo.Exists();
    info.CameraMake = EnsureValidChars(ExifText(v.Make));
    info.CameraModel = EnsureValidChars(ExifText(v.Model));
    info.ExifImageWidth = EnsureValidChars(ExifNumber(v.PixelX));
    info.ExifImageHeight = EnsureValidChars(ExifNumber(v.PixelY));
    info.XResolution = EnsureValidChars(ExifNumber(v.XResolution));
    info.YResolution = EnsureValidChars(ExifNumber(v.YResolution));
    const long f = v.Flash ? v.Flash->toLong(0) : 0;
    info.FlashFired = f == 1 || f == 5 || f == 7;
    info.UserComment = EnsureValidChars(UserCommentText(v.UserComment));
    info.Artist = EnsureValidChars(ExifText(v.Artist));
    info.ImageDescription = EnsureValidChars(ExifText(v.Description));
}

// exiv2 parses valid dates and times into values that print in ISO form; their own encoding
// gives back the dataset's text ("YYYYMMDD", "HHMMSS+HHMM"). Unparsed ones are kept as text.
QString RawIptcText(const Exiv2::Iptcdatum& d) {
    const Exiv2::Value& v = d.value();
    if (v.typeId() != Exiv2::date && v.typeId() != Exiv2::time)
        return ValueText(v);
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
        info.SetValue(part, raw ? RawIptcText(d) : EnsureValidChars(ValueText(d.value())));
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
    const bool headerOk = ReadImageHeader(fileName, header);
    if (!header.IsFile)
        return; // missing, unreadable, or no regular file (a pipe would block exiv2)
    if (header.Format != THeaderFormat::hfUnknown && !headerOk)
        return; // a damaged or cut-off header: no data from any reader
    // exiv2 throws on an empty file and on one whose signature it does not know; both are
    // common (placeholders, misnamed files) and unwinding costs far more than a probe.
    if (header.Size <= 0)
        return;
    // exiv2 reads names such as "-" or "http://..." as streams, never so an absolute path.
    const QString path =
        QDir::isRelativePath(fileName) ? QDir::current().absoluteFilePath(fileName) : fileName;
    // TGA has no signature; exiv2 takes it by its extension, as here.
    const bool tga =
        fileName.endsWith(QLatin1StringView(".tga"), Qt::CaseInsensitive) && header.Size >= 18;
    if (header.Format == THeaderFormat::hfUnknown && !HasOtherPictureSignature(header) && !tga)
        return;
    std::unique_ptr<Exiv2::Image> picture;
    try {
        picture.reset(Exiv2::ImageFactory::open(EncodeFileName(path).toStdString()).release());
        if (picture)
            picture->readMetadata();
    } catch (...) {
        picture.reset();
    }
    try {
        std::optional<TExifView> view;
        if (picture && (exif || image))
            view.emplace(picture->exifData());
        if (image)
            FillImage(header, headerOk, picture.get(), view ? &*view : nullptr, *image);
        if (!picture)
            return;
        if (exif)
            FillExif(*view, *exif);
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

// exiv2 reads separate files on separate threads safely once XmpParser::initialize has run
// (the XMP toolkit's global state is the only part that needs it, done once below), so the
// readers take no lock: loading and preview workers read pictures on both cores.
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
    ReadPicture(AFileName, &AImage, &AExif, &AIptc);
}

void TImageInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    ReadPicture(AFileName, this, nullptr, nullptr);
}

void TExifInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    ReadPicture(AFileName, nullptr, this, nullptr);
}

void TIptcInfo::LoadFromFile(const QString& AFileName) {
    InitExiv2();
    ReadPicture(AFileName, nullptr, nullptr, this);
}

} // namespace quillon
