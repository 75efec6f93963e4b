// TagLib stays inside this file.
#include "metadata/audio_info.h"
#include "metadata/image_reading.h"
#include "platform/file_names.h"

#include <QFile>

#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v1genres.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tdebuglistener.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tfilestream.h>
#include <taglib/xiphcomment.h>

#include <memory>
#include <mutex>
#include <string>

namespace quillon {

namespace {

// Swallows every TagLib diagnostic message; InitTagLib installs it so that damaged files produce
// no output.
class TSilentListener : public TagLib::DebugListener {
public:
    void printMessage(const TagLib::String&) override {}
};

QString Text(const TagLib::String& s) {
    // Converts through UTF-8, so characters outside Latin-1 survive the trip into QString.
    return QString::fromStdString(s.to8Bit(true));
}

// Read-only stream; null when the file cannot be opened.
std::unique_ptr<TagLib::FileStream> OpenStream(const QString& fileName) {
    // The second argument opens the file read-only; the stream must outlive every TagLib file
    // object built on it, which each caller ensures by keeping it in a local unique_ptr.
    auto stream = std::make_unique<TagLib::FileStream>(EncodeFileName(fileName).constData(), true);
    if (!stream->isOpen())
        return nullptr;
    return stream;
}

QString FrameText(TagLib::ID3v2::Tag* tag, const char* id) {
    const auto& list = tag->frameListMap()[id];
    // Only the first frame with that identifier is used; a missing frame gives the empty string.
    return list.isEmpty() ? QString() : Text(list.front()->toString());
}

bool FillV1(TagLib::ID3v1::Tag* tag, TAudioBaseInfo& info) {
    // Reset comes first so that a null tag leaves an empty info and returns false.
    info.Reset();
    if (!tag)
        return false;
    info.Artist = EnsureValidChars(Text(tag->artist()));
    info.Album = EnsureValidChars(Text(tag->album()));
    info.Title = EnsureValidChars(Text(tag->title()));
    // A year of 0 means no year and becomes the empty string rather than "0".
    info.Year = tag->year() ? EnsureValidChars(QString::number(tag->year())) : QString();
    info.Comment = EnsureValidChars(Text(tag->comment()));
    info.FTrack = QString::number(tag->track());
    // A genre number outside 0..125 gives an empty genre through Id3v1GenreName.
    info.Genre = EnsureValidChars(Id3v1GenreName(int(tag->genreNumber())));
    info.HasTagInfo = true;
    return true;
}

bool FillV2(TagLib::ID3v2::Tag* tag, TAudioBaseInfo& info) {
    info.Reset();
    if (!tag)
        return false;
    info.Artist = EnsureValidChars(FrameText(tag, "TPE1"));
    info.Album = EnsureValidChars(FrameText(tag, "TALB"));
    info.Title = EnsureValidChars(FrameText(tag, "TIT2"));
    info.Year = EnsureValidChars(FrameText(tag, "TDRC"));
    info.Comment = EnsureValidChars(Text(tag->comment()));
    // A missing track frame passes the empty string, which TrackFromText turns into "0"; Merge
    // relies on that "0".
    info.FTrack = TId3V2Info::TrackFromText(FrameText(tag, "TRCK"));
    // TagLib hands a version 2.3 "(13)" over as the field "13"; both forms name genre 13.
    QString genre;
    const auto& frames = tag->frameListMap()["TCON"];
    if (!frames.isEmpty()) {
        if (auto* f = dynamic_cast<TagLib::ID3v2::TextIdentificationFrame*>(frames.front())) {
            const TagLib::StringList fields = f->fieldList();
            if (!fields.isEmpty()) {
                const QString first = Text(fields.front());
                bool number = false;
                const int n = first.toInt(&number);
                // Example: field "13" becomes "(13)", which GenreFromText maps to the name of
                // genre 13. Field "Rock", or a number outside 0..125, keeps the frame's full text
                // instead.
                genre = number && n >= 0 && n < 126 ? QStringLiteral("(%1)").arg(n)
                                                    : Text(f->toString());
            }
        }
    }
    // With no TCON frame, or one that is not a text frame, the genre goes through as the empty
    // string.
    info.Genre = TId3V2Info::GenreFromText(genre);
    info.HasTagInfo = true;
    return true;
}

// TagLib reports a tag as soon as the identifier is there; a tag whose header is cut off or
// that claims more bytes than the file holds is damaged and counts as none.
template <typename TFile> TagLib::ID3v2::Tag* WholeId3v2(TFile& file) {
    if (!file.hasID3v2Tag())
        return nullptr;
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    const auto* header = tag ? tag->header() : nullptr;
    // An ID3v2 header takes 10 bytes, so a shorter file cannot hold a whole tag; completeTagSize
    // counts the header as well, so the tag must fit inside the file length.
    if (!header || header->tagSize() == 0 || file.length() < 10 ||
        static_cast<long>(header->completeTagSize()) > file.length())
        return nullptr;
    return tag;
}

QByteArray Bytes(const TagLib::ByteVector& v) {
    return QByteArray(v.data(), qsizetype(v.size()));
}

// Returns the raw picture bytes of the first frame that really is an attached-picture frame, with
// no check of image type.
QByteArray FirstApic(TagLib::ID3v2::Tag* tag) {
    if (!tag)
        return {};
    for (auto* frame : tag->frameListMap()["APIC"])
        if (auto* pic = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame))
            return Bytes(pic->picture());
    return {};
}

// Both tags of an MPEG-style file (also a FLAC with ID3 tags) merged, and a bitrate.
void LoadId3(TId3Info& info, TagLib::ID3v1::Tag* v1tag, TagLib::ID3v2::Tag* v2tag, int bitrate) {
    TId3V1Info v1;
    TId3V2Info v2;
    // FillV1 and FillV2 reset their targets, so a missing tag hands Merge a null pointer rather
    // than stale values.
    const bool has1 = FillV1(v1tag, v1);
    const bool has2 = FillV2(v2tag, v2);
    info.Merge(has1 ? &v1 : nullptr, has2 ? &v2 : nullptr);
    // The bitrate is set only after Merge, because Merge resets; a file with no tag gets no
    // bitrate.
    if (info.HasTagInfo && bitrate > 0)
        info.Bitrate = QString::number(bitrate);
}

QString XiphField(TagLib::Ogg::XiphComment* x, const char* name) {
    // The field map is taken by value, so the iterator stays valid while the field is read.
    const auto map = x->fieldListMap();
    const auto it = map.find(name);
    return it == map.end() || it->second.isEmpty() ? QString() : Text(it->second.front());
}

QString AsfAttribute(TagLib::ASF::Tag* tag, const char* name) {
    const TagLib::String wanted = TagLib::String(name).upper();
    // Keys are compared in upper case, so "wm/year" matches "WM/Year". The first matching key with
    // a non-empty list decides the result.
    for (const auto& [key, list] : tag->attributeListMap()) {
        if (key.upper() != wanted || list.isEmpty())
            continue;
        const auto& a = list.front();
        // Numeric attributes become decimal text; bytes, boolean and GUID attributes give the
        // empty string.
        switch (a.type()) {
        case TagLib::ASF::Attribute::UnicodeType:
            return Text(a.toString());
        case TagLib::ASF::Attribute::DWordType:
            return QString::number(a.toUInt());
        case TagLib::ASF::Attribute::QWordType:
            return QString::number(a.toULongLong());
        case TagLib::ASF::Attribute::WordType:
            return QString::number(a.toUShort());
        default:
            return {};
        }
    }
    return {};
}

TagLib::ByteVector Guid(const char* hex) {
    // Turns 32 hex digits into 16 bytes, two digits at a time, in the order they are written.
    TagLib::ByteVector v;
    for (int i = 0; i < 16; ++i)
        v.append(char(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16)));
    return v;
}

// TagLib trusts the counts inside a Windows Media header: a damaged attribute count makes it
// parse up to 65,535 empty attributes per object, seconds for a file of a few hundred bytes.
// A header whose objects or counts cannot fit into it is damaged; it is checked beforehand.
bool IsPlausibleAsfHeader(TagLib::IOStream& s) {
    static const TagLib::ByteVector header = Guid("3026b2758e66cf11a6d900aa0062ce6c");
    static const TagLib::ByteVector extendedContent = Guid("40a4d0d207e3d21197f000a0c95ea850");
    static const TagLib::ByteVector headerExtension = Guid("b503bf5f2ea9cf118ee300c00c205365");
    static const TagLib::ByteVector metadata = Guid("eacbf8c5af5b77488467aa8c44fa4cca");
    static const TagLib::ByteVector metadataLibrary = Guid("941c23449894d149a1411d134e457054");
    const long long fileSize = s.length();
    s.seek(0);
    // The header object is 30 bytes: a 16-byte GUID, an 8-byte little-endian total size at offset
    // 16, and a 4-byte object count at offset 24.
    const TagLib::ByteVector h = s.readBlock(30);
    if (h.size() != 30 || h.mid(0, 16) != header)
        return false;
    const long long headerSize = h.toLongLong(16, false);
    if (headerSize < 30 || headerSize > fileSize)
        return false;
    // Checks `count` objects from `begin` (all up to `end` when count < 0), and inside the
    // header extension its nested objects.
    const auto objectsFit = [&](long long begin, long long end, long long count, auto&& self,
                                int depth) -> bool {
        long long pos = begin;
        for (long long i = 0; count < 0 ? pos < end : i < count; ++i) {
            // Every object needs its 24-byte GUID and size inside the range, and its size must not
            // run past end.
            if (pos + 24 > end)
                return false;
            s.seek(long(pos));
            const TagLib::ByteVector o = s.readBlock(24);
            if (o.size() != 24)
                return false;
            const TagLib::ByteVector guid = o.mid(0, 16);
            const long long size = o.toLongLong(16, false);
            if (size < 24 || size > end - pos)
                return false;
            // The minimum record sizes are 6 bytes for extended content and 12 for the two
            // metadata objects. They bound how many records the object's size can hold.
            const long long minRecord = guid == extendedContent                       ? 6
                                        : guid == metadata || guid == metadataLibrary ? 12
                                                                                      : 0;
            if (minRecord > 0) {
                // The readBlock(24) above leaves the stream at pos+24, so these 2 bytes are the
                // object's record count. Example: a count of 65,535 extended-content records would
                // need a size of at least 26 + 393,210 = 393,236 bytes.
                const TagLib::ByteVector c = size >= 26 ? s.readBlock(2) : TagLib::ByteVector();
                if (c.size() != 2 || size < 26 + c.toUShort(0, false) * minRecord)
                    return false;
            }
            // Only the top level descends into a header extension. Nested objects are walked up to
            // the end of its data (count -1), and any leftover shorter than 24 bytes fails.
            if (guid == headerExtension && depth == 0) {
                if (size < 46)
                    return false;
                // The header extension's data size sits at offset 42 and its nested objects start
                // at offset 46.
                s.seek(long(pos + 42));
                const TagLib::ByteVector d = s.readBlock(4);
                const long long dataSize = d.size() == 4 ? d.toUInt(0, false) : -1;
                if (dataSize < 0 || dataSize > size - 46 ||
                    !self(pos + 46, pos + 46 + dataSize, -1, self, depth + 1))
                    return false;
            }
            // Each iteration seeks to its own object, so stream positions left by earlier reads do
            // not matter.
            pos += size;
        }
        return true;
    };
    // Objects are checked only as far as the header's own count; bytes after the last counted
    // object are not examined.
    const bool fit = objectsFit(30, headerSize, h.toUInt(24, false), objectsFit, 0);
    s.seek(0); // TagLib reads on from the stream's position
    return fit;
}

// Any exception turns into a value-initialised result: false for the loaders, an empty array for
// the picture readers.
template <typename F> auto Guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (...) {
        return {};
    }
}

} // namespace

void InitTagLib() {
    static std::once_flag once;
    // call_once makes installation happen once per process even with concurrent first calls; the
    // listener is static so it outlives every later TagLib call.
    std::call_once(once, [] {
        static TSilentListener listener;
        TagLib::setDebugListener(&listener);
    });
}

QString Id3v1GenreName(int AIndex) {
    return AIndex >= 0 && AIndex < 126 ? Text(TagLib::ID3v1::genre(AIndex)) : QString();
}

bool TId3V1Info::LoadFromFile(const QString& AFileName) {
    InitTagLib();
    Reset();
    return Guarded([&]() -> bool {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return false;
        // The third argument false skips reading audio properties, because only the tag is needed
        // here.
        TagLib::MPEG::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
        return file.isValid() && file.hasID3v1Tag() && FillV1(file.ID3v1Tag(), *this);
    });
}

bool TId3V2Info::LoadFromFile(const QString& AFileName) {
    InitTagLib();
    Reset();
    return Guarded([&]() -> bool {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return false;
        TagLib::MPEG::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
        return file.isValid() && FillV2(WholeId3v2(file), *this);
    });
}

void TId3Info::LoadFromFile(const QString& AFileName) {
    InitTagLib();
    Reset();
    // Properties are read here (true) because the bitrate comes from them.
    Guarded([&]() -> bool {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return false;
        // The FLAC branch serves TAudioInfo's fallback for FLAC files that carry ID3 tags but no
        // Vorbis comment.
        if (AFileName.endsWith(QLatin1StringView(".flac"), Qt::CaseInsensitive)) {
            // A FLAC stream carrying ID3 tags: MPEG frame headers would be read from audio
            // data that is not MPEG, so the bitrate is the stream's own.
            TagLib::FLAC::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), true);
            if (!file.isValid())
                return false;
            LoadId3(*this, file.hasID3v1Tag() ? file.ID3v1Tag() : nullptr, WholeId3v2(file),
                    file.audioProperties() ? file.audioProperties()->bitrate() : 0);
            return true;
        }
        TagLib::MPEG::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), true);
        if (!file.isValid())
            return false;
        LoadId3(*this, file.hasID3v1Tag() ? file.ID3v1Tag() : nullptr, WholeId3v2(file),
                file.audioProperties() ? file.audioProperties()->bitrate() : 0);
        return true;
    });
    // Clears anything an exception left half-filled; HasTagInfo is set only once a tag was merged.
    if (!HasTagInfo)
        Reset();
}

QByteArray TId3Info::AssignPicture(const QString& AFileName) {
    InitTagLib();
    return Guarded([&]() -> QByteArray {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return {};
        if (AFileName.endsWith(QLatin1StringView(".flac"), Qt::CaseInsensitive)) {
            TagLib::FLAC::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
            // Only ID3v2 picture frames are looked at, because ID3v1 cannot hold a picture.
            return file.isValid() ? FirstApic(WholeId3v2(file)) : QByteArray();
        }
        TagLib::MPEG::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
        return file.isValid() ? FirstApic(WholeId3v2(file)) : QByteArray();
    });
}

void TWmaInfo::LoadFromFile(const QString& AFileName) {
    InitTagLib();
    Reset();
    // The extension is checked again because this reader can be called directly, not only through
    // TAudioInfo.
    if (!AFileName.endsWith(QLatin1StringView(".wma"), Qt::CaseInsensitive))
        return;
    Guarded([&]() -> bool {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return false;
        // Also refuses a header cut off between two objects, which TagLib would accept.
        if (!IsPlausibleAsfHeader(*stream))
            return false;
        TagLib::ASF::File file(stream.get(), true);
        auto* tag = file.isValid() ? file.tag() : nullptr;
        // A file without readable audio properties counts as having no tag, since the bitrate
        // comes from them.
        if (!tag || !file.audioProperties())
            return false;
        Artist = EnsureValidChars(Text(tag->artist()));
        Album = EnsureValidChars(AsfAttribute(tag, "WM/AlbumTitle"));
        Title = EnsureValidChars(Text(tag->title()));
        Year = EnsureValidChars(AsfAttribute(tag, "WM/Year"));
        Comment = EnsureValidChars(Text(tag->comment()));
        FTrack = EnsureValidChars(AsfAttribute(tag, "WM/TrackNumber"));
        Genre = EnsureValidChars(AsfAttribute(tag, "WM/Genre"));
        Bitrate = QString::number(file.audioProperties()->bitrate());
        // HasTagInfo is set last, so an exception thrown earlier leaves it false and the Reset
        // below clears the partial values.
        HasTagInfo = true;
        return true;
    });
    if (!HasTagInfo)
        Reset();
}

QByteArray TWmaInfo::AssignPicture(const QString& AFileName) {
    InitTagLib();
    return Guarded([&]() -> QByteArray {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return {};
        if (!IsPlausibleAsfHeader(*stream))
            return {};
        TagLib::ASF::File file(stream.get(), false);
        auto* tag = file.isValid() ? file.tag() : nullptr;
        if (!tag)
            return {};
        QByteArray png;
        for (const auto& [key, list] : tag->attributeListMap()) {
            if (key.upper() != "WM/PICTURE")
                continue;
            for (const auto& a : list) {
                if (a.type() != TagLib::ASF::Attribute::BytesType)
                    continue;
                const TagLib::ASF::Picture pic = a.toPicture();
                if (!pic.isValid())
                    continue;
                const TagLib::String mime = pic.mimeType().upper();
                // Mime types are compared in upper case. The first valid JPEG is returned at once;
                // otherwise the first PNG is kept, and other image types are ignored.
                if (mime == "IMAGE/JPEG")
                    return Bytes(pic.picture());
                if (mime == "IMAGE/PNG" && png.isEmpty())
                    png = Bytes(pic.picture());
            }
        }
        return png;
    });
}

void TFlacInfo::LoadFromFile(const QString& AFileName) {
    InitTagLib();
    Reset();
    if (!AFileName.endsWith(QLatin1StringView(".flac"), Qt::CaseInsensitive))
        return;
    Guarded([&]() -> bool {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return false;
        TagLib::FLAC::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), true);
        if (!file.isValid() || !file.audioProperties())
            return false;
        // Without Vorbis comments but with an ID3 tag, the ID3 reader takes over.
        if (!file.hasXiphComment() && (WholeId3v2(file) || file.hasID3v1Tag()))
            return false;
        // A FLAC with neither Vorbis comments nor ID3 tags still counts as tagged below, with only
        // its bitrate filled in.
        if (auto* x = file.hasXiphComment() ? file.xiphComment() : nullptr) {
            Artist = EnsureValidChars(XiphField(x, "ARTIST"));
            Album = EnsureValidChars(XiphField(x, "ALBUM"));
            Title = EnsureValidChars(XiphField(x, "TITLE"));
            Year = EnsureValidChars(XiphField(x, "DATE"));
            QString comment = XiphField(x, "COMMENT");
            if (comment.isEmpty())
                comment = XiphField(x, "DESCRIPTION");
            Comment = EnsureValidChars(comment);
            FTrack = EnsureValidChars(XiphField(x, "TRACKNUMBER"));
            Genre = EnsureValidChars(XiphField(x, "GENRE"));
        }
        Bitrate = QString::number(file.audioProperties()->bitrate());
        HasTagInfo = true;
        return true;
    });
    if (!HasTagInfo)
        Reset();
}

QByteArray TFlacInfo::AssignPicture(const QString& AFileName) {
    InitTagLib();
    return Guarded([&]() -> QByteArray {
        auto stream = OpenStream(AFileName);
        if (!stream)
            return {};
        TagLib::FLAC::File file(stream.get(), TagLib::ID3v2::FrameFactory::instance(), false);
        if (!file.isValid())
            return {};
        const auto pictures = file.pictureList();
        // The first picture block is taken whatever its picture type.
        return pictures.isEmpty() ? QByteArray() : Bytes(pictures.front()->data());
    });
}

} // namespace quillon
