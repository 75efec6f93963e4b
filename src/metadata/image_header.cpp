/*
 * Reads width, height, bits per pixel and resolution from JPEG, PNG, GIF and BMP headers and
 * checks the first directory of classic TIFF, through a small positioned reader that caches the
 * file's first 4096 bytes. ReadImageHeader keeps the first bytes in Magic, recognises the format
 * by its signature and hands the file to the matching reader, which seeks to absolute offsets
 * itself. When a reader fails, the header is cut back to format, size and first bytes, so
 * HasOtherPictureSignature can still test them.
 */
#include "metadata/image_header.h"
#include "platform/file_names.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace quillon {

namespace {

// Big- and little-endian reads of 16 and 32 bits from unaligned bytes; the 32-bit forms join two
// 16-bit halves.
std::uint32_t Be16(const unsigned char* p) {
    return std::uint32_t(p[0]) << 8 | p[1];
}
std::uint32_t Be32(const unsigned char* p) {
    return Be16(p) << 16 | Be16(p + 2);
}
std::uint32_t Le16(const unsigned char* p) {
    return std::uint32_t(p[1]) << 8 | p[0];
}
std::uint32_t Le32(const unsigned char* p) {
    return Le16(p + 2) << 16 | Le16(p);
}

// Compares the literal without its terminating zero, so "JFIF\0" checks five bytes including the
// written zero.
template <std::size_t N> bool Same(const unsigned char* p, const char (&text)[N]) {
    return std::memcmp(p, text, N - 1) == 0;
}

// A read-only file with a position, whose first bytes are read once: the headers of small
// pictures need a single system call, larger ones a few positioned reads.
class THeaderFile {
public:
    // For anything but a regular file the size stays -1, so isOpen is false even when the
    // descriptor is open; the destructor still closes it.
    explicit THeaderFile(const QString& name) {
        // Non-blocking, so that a named pipe cannot stall the open; only regular files count.
        FFd = ::open(EncodeFileName(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat st;
        if (FFd < 0 || ::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode))
            return;
        FSize = st.st_size;
        const ssize_t n = ::pread(FFd, FHead, sizeof FHead, 0);
        FHeadSize = n > 0 ? n : 0;
    }
    ~THeaderFile() {
        if (FFd >= 0)
            ::close(FFd);
    }
    THeaderFile(const THeaderFile&) = delete;
    THeaderFile& operator=(const THeaderFile&) = delete;

    bool isOpen() const { return FFd >= 0 && FSize >= 0; }
    qint64 size() const { return FSize; }
    qint64 pos() const { return FPos; }
    bool seek(qint64 pos) {
        if (pos < 0 || pos > FSize)
            return false;
        FPos = pos;
        return true;
    }
    // Requests are clamped to the remaining bytes and served from the head cache when they lie
    // wholly inside it, else by a positioned read that may return fewer; a failed read returns 0
    // and leaves the position.
    qint64 read(char* buf, qint64 n) {
        if (n <= 0 || FPos >= FSize)
            return 0;
        n = std::min(n, FSize - FPos);
        if (FPos + n <= FHeadSize) {
            std::memcpy(buf, FHead + FPos, std::size_t(n));
        } else {
            const ssize_t got = ::pread(FFd, buf, std::size_t(n), FPos);
            if (got <= 0)
                return 0;
            n = got;
        }
        FPos += n;
        return n;
    }

private:
    int FFd = -1;
    qint64 FSize = -1;
    qint64 FPos = 0;
    char FHead[4096];
    qint64 FHeadSize = 0;
};

bool ReadExact(THeaderFile& f, unsigned char* buf, qint64 n) {
    return f.read(reinterpret_cast<char*>(buf), n) == n;
}

// Start-of-frame codes are C0 to CF except C4, C8 and CC, which share the range but are not frame
// headers.
bool IsSof(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool ReadJpeg(THeaderFile& f, TImageHeader& h) {
    unsigned char b[16];
    for (int segments = 0; segments < 4096; ++segments) {
        // A marker is one or more 0xFF bytes followed by its code.
        if (!ReadExact(f, b, 1) || b[0] != 0xFF)
            return false;
        int marker = 0xFF;
        for (int fill = 0; marker == 0xFF && fill < 64; ++fill) {
            if (!ReadExact(f, b, 1))
                return false;
            marker = b[0];
        }
        if (marker == 0xFF)
            return false;
        // Markers 01 and D0 to D8 stand alone without a length field, so reading goes on with the
        // next marker.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        if (marker == 0xD9)
            return false;
        if (!ReadExact(f, b, 2))
            return false;
        // The length counts its own two bytes, so the payload is length - 2 and must fit inside
        // the file.
        const qint64 length = Be16(b);
        if (length < 2)
            return false;
        const qint64 payloadStart = f.pos();
        if (payloadStart + length - 2 > f.size())
            return false;
        if (marker == 0xDA) // the scan: every header segment was complete
            return h.Width > 0 && h.Height > 0 && h.BitsPerPixel > 0;
        if (IsSof(marker) && h.Width == 0) {
            if (length < 8 || !ReadExact(f, b, 6))
                return false;
            h.Height = int(Be16(b + 1));
            h.Width = int(Be16(b + 3));
            // The frame payload is precision, height, width, component count: 8-bit samples with 3
            // components give 24 bits. Only the first frame header is used.
            h.BitsPerPixel = b[0] * b[5];
        }
        // JFIF APP0 needs 14 payload bytes: identifier, version, unit at offset 7, two densities.
        // Unit 1 is dots per inch, unit 2 dots per centimetre, so 118 per cm gives about 300 dpi.
        if (marker == 0xE0 && length >= 16) {
            if (!ReadExact(f, b, 12))
                return false;
            if (Same(b, "JFIF\0") && (b[7] == 1 || b[7] == 2)) {
                const double factor = b[7] == 1 ? 1.0 : 2.54;
                h.DpiX = Be16(b + 8) * factor;
                h.DpiY = Be16(b + 10) * factor;
            }
        }
        if (!f.seek(payloadStart + length - 2))
            return false;
    }
    return false;
}

bool ReadPng(THeaderFile& f, TImageHeader& h) {
    unsigned char b[32];
    // After the 8-byte signature the first chunk must be IHDR with length 13; its data starts at b
    // + 8.
    if (!f.seek(8) || !ReadExact(f, b, 8 + 13) || Be32(b) != 13 || !Same(b + 4, "IHDR"))
        return false;
    h.Width = int(Be32(b + 8) & 0x7FFFFFFF);
    h.Height = int(Be32(b + 12) & 0x7FFFFFFF);
    const int depth = b[16];
    int channels = 0;
    // Colour types 0 and 3 have one sample per pixel, 4 two, 2 three and 6 four; an 8-bit type 6
    // gives 32 bits.
    switch (b[17]) {
    case 0:
    case 3:
        channels = 1;
        break;
    case 2:
        channels = 3;
        break;
    case 4:
        channels = 2;
        break;
    case 6:
        channels = 4;
        break;
    default:
        return false;
    }
    h.BitsPerPixel = depth * channels;
    if (h.Width <= 0 || h.Height <= 0 || depth <= 0 || depth > 16)
        return false;
    qint64 pos = 8 + 8 + 13 + 4;
    for (int chunks = 0; chunks < 1024; ++chunks) {
        if (!f.seek(pos) || !ReadExact(f, b, 8))
            break;
        const qint64 length = Be32(b);
        // pHYs must come before image data, so the search ends at IDAT or IEND; without pHYs the
        // resolution stays 0 and the read still succeeds.
        if (Same(b + 4, "IDAT") || Same(b + 4, "IEND"))
            break;
        if (Same(b + 4, "pHYs") && length == 9 && ReadExact(f, b + 8, 9)) {
            if (b[16] == 1) { // pixels per metre
                // Pixels per metre times 0.0254 gives per inch: 2835 becomes about 72.
                h.DpiX = Be32(b + 8) * 0.0254;
                h.DpiY = Be32(b + 12) * 0.0254;
            }
            break;
        }
        pos += 8 + length + 4;
        if (pos > f.size())
            break;
    }
    return true;
}

// Classic TIFF: the first directory must lie wholly inside the file.
bool ReadTiff(THeaderFile& f, bool littleEndian, TImageHeader&) {
    unsigned char b[8];
    if (!f.seek(4) || !ReadExact(f, b, 4))
        return false;
    const auto u32 = [&](const unsigned char* p) {
        return littleEndian ? Le32(p) : Be32(p);
    };
    const auto u16 = [&](const unsigned char* p) {
        return littleEndian ? Le16(p) : Be16(p);
    };
    // The first directory's offset sits at byte 4; each entry is 12 bytes and a 4-byte next offset
    // follows, so 10 entries at offset 8 need 134 bytes.
    const qint64 ifd = u32(b);
    if (ifd < 8 || !f.seek(ifd) || !ReadExact(f, b, 2))
        return false;
    const qint64 entries = u16(b);
    return entries > 0 && ifd + 2 + entries * 12 + 4 <= f.size();
}

bool ReadGif(THeaderFile& f, TImageHeader& h) {
    unsigned char b[13];
    if (!f.seek(0) || !ReadExact(f, b, 13))
        return false;
    h.Width = int(Le16(b + 6));
    h.Height = int(Le16(b + 8));
    // Bit 7 of the packed byte marks a global colour table whose low three bits give bits per
    // pixel minus one; without one, 8 is assumed.
    h.BitsPerPixel = (b[10] & 0x80) ? (b[10] & 7) + 1 : 8;
    return h.Width > 0 && h.Height > 0;
}

bool ReadBmp(THeaderFile& f, TImageHeader& h) {
    unsigned char b[40];
    if (!f.seek(14) || !ReadExact(f, b, 12))
        return false;
    // The DIB header size after the 14-byte file header picks the layout: 12 for the 16-bit form,
    // 40 or more for the 32-bit form, whose first 40 bytes are read.
    const std::uint32_t size = Le32(b);
    if (size == 12) {
        h.Width = int(Le16(b + 4));
        h.Height = int(Le16(b + 6));
        h.BitsPerPixel = int(Le16(b + 10));
    } else if (size >= 40 && size < 1024) {
        if (!ReadExact(f, b + 12, 28))
            return false;
        h.Width = std::int32_t(Le32(b + 4));
        const std::int32_t height = std::int32_t(Le32(b + 8));
        h.Height = height == INT32_MIN ? 0 : std::abs(height); // negative: top-down rows
        h.BitsPerPixel = int(Le16(b + 14));
        h.DpiX = std::int32_t(Le32(b + 24)) * 0.0254;
        h.DpiY = std::int32_t(Le32(b + 28)) * 0.0254;
        if (h.DpiX < 0 || h.DpiY < 0)
            h.DpiX = h.DpiY = 0;
    } else {
        return false;
    }
    return h.Width > 0 && h.Height > 0 && h.BitsPerPixel > 0 && h.BitsPerPixel <= 64;
}

} // namespace

bool ReadImageHeader(const QString& AFileName, TImageHeader& AHeader) {
    AHeader = {};
    THeaderFile f(AFileName);
    if (!f.isOpen())
        return false;
    AHeader.IsFile = true;
    AHeader.Size = f.size();
    // Magic takes up to 16 bytes; the format is then decided from a second read of the first 8.
    const qint64 got = f.read(reinterpret_cast<char*>(AHeader.Magic), sizeof AHeader.Magic);
    AHeader.MagicSize = int(std::max<qint64>(got, 0));
    f.seek(0);
    unsigned char magic[8] = {};
    const qint64 n = f.read(reinterpret_cast<char*>(magic), 8);
    bool ok = false;
    if (n >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        AHeader.Format = THeaderFormat::hfJpeg;
        ok = f.seek(2) && ReadJpeg(f, AHeader);
    } else if (n == 8 && Same(magic, "\x89PNG\r\n\x1a\n")) {
        AHeader.Format = THeaderFormat::hfPng;
        ok = ReadPng(f, AHeader);
    } else if (n >= 6 && (Same(magic, "GIF87a") || Same(magic, "GIF89a"))) {
        AHeader.Format = THeaderFormat::hfGif;
        ok = ReadGif(f, AHeader);
    } else if (n >= 4 && (Same(magic, "II*\0") || Same(magic, "MM\0*"))) {
        AHeader.Format = THeaderFormat::hfTiff;
        ok = ReadTiff(f, magic[0] == 'I', AHeader);
    } else if (n >= 2 && magic[0] == 'B' && magic[1] == 'M') {
        AHeader.Format = THeaderFormat::hfBmp;
        ok = ReadBmp(f, AHeader);
    }
    // A failed reader may have set some fields, so all but format, file flag and size are cleared,
    // and Magic is rebuilt from the 8 detection bytes plus the next 8.
    if (!ok) {
        const THeaderFormat format = AHeader.Format;
        AHeader = {};
        AHeader.Format = format;
        AHeader.IsFile = true;
        AHeader.Size = f.size();
        std::memcpy(AHeader.Magic, magic, sizeof magic);
        f.seek(8);
        const qint64 rest = f.read(reinterpret_cast<char*>(AHeader.Magic + 8), 8);
        AHeader.MagicSize = int(std::min<qint64>(n, 8) + std::max<qint64>(rest, 0));
    }
    return ok;
}

bool HasOtherPictureSignature(const TImageHeader& AHeader) {
    const unsigned char* m = AHeader.Magic;
    const int n = AHeader.MagicSize;
    const auto at = [&](int pos, const char* text, int len) {
        return n >= pos + len && std::memcmp(m + pos, text, std::size_t(len)) == 0;
    };
    // Each signature counts only when MagicSize covers its offset and length, so short files never
    // match.
    return (at(0, "II\x1a\0", 4) && at(6, "HEAPCCDR", 8)) || at(0, "FUJIFILM", 8) ||
           at(0, "\0MRM", 4) || at(0, "IIRO", 4) || at(0, "IIRS", 4) || at(0, "MMOR", 4) ||
           at(0, "IIU\0", 4) || at(0, "\0\0\0\x0cjP  \r\n\x87\n", 12);
}

} // namespace quillon
