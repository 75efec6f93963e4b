#pragma once

#include "metadata/image_info.h"

// Reads header, Exif and IPTC of a picture in one parse; no lock (see InitExiv2).
namespace quillon {

void LoadImageMetaData(const QString& AFileName, TImageInfo& AImage, TExifInfo& AExif,
                       TIptcInfo& AIptc);
// Once per process: exiv2's global state and silence.
void InitExiv2();
// Once per process: TagLib's silence.
void InitTagLib();

} // namespace quillon
