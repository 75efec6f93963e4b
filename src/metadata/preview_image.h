#pragma once

#include <QByteArray>
#include <QString>

namespace quillon {

// The embedded preview of a picture file (an Exif thumbnail, a camera raw file's JPEG preview):
// the smallest one whose longer side reaches AMinSide, else the largest one. Empty when the file
// has none or cannot be read. Safe on any thread.
QByteArray ReadEmbeddedPreview(const QString& AFileName, int AMinSide);

} // namespace quillon
