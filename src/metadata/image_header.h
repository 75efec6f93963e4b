#pragma once

#include <QString>

// The few header values exiv2 does not give (bit depth, resolution of the pixel format),
// read from the first bytes of JPEG, PNG, GIF and BMP files without touching pixel data.
namespace quillon {

// hfTiff covers the TIFF-based camera formats too; for them only the structure is checked.
enum class THeaderFormat { hfUnknown, hfJpeg, hfPng, hfGif, hfBmp, hfTiff };

struct TImageHeader {
    bool IsFile = false;          // a regular file that could be opened
    qint64 Size = 0;              // of the file, when IsFile
    unsigned char Magic[16] = {}; // the first bytes of the file
    int MagicSize = 0;
    THeaderFormat Format = THeaderFormat::hfUnknown;
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 0;
    double DpiX = 0; // 0 when the header gives none
    double DpiY = 0;
};

// Format is hfUnknown when the file is none of these formats; false when it is one of them
// but its header is damaged or incomplete (a JPEG cut before its scan, a TIFF whose first
// directory runs past the end).
bool ReadImageHeader(const QString& AFileName, TImageHeader& AHeader);
// Whether the first bytes are the signature of a picture format exiv2 reads that the header
// readers above do not know (Canon CRW, Fuji RAF, Minolta MRW, Olympus ORF, Panasonic RW2,
// JPEG 2000).
bool HasOtherPictureSignature(const TImageHeader& AHeader);

} // namespace quillon
