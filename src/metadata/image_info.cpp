/*
 * Implements reset, value lookup and the IPTC dataset table for the three picture metadata
 * holders; each GetPartValue returns the stored text for a part and empty text for the None part
 * or any value outside the enum.
 */
#include "metadata/image_info.h"

#include "translation/language_manager.h"

namespace quillon {

// Assigning a default-constructed object clears every field, flags and dates included, in one
// step.
void TImageInfo::Reset() {
    *this = TImageInfo();
}

QString TImageInfo::GetPartValue(TImagePart APart) const {
    switch (APart) {
    case TImagePart::ipNone:
        return {};
    case TImagePart::ipWidth:
        return Width;
    case TImagePart::ipHeight:
        return Height;
    case TImagePart::ipDpiX:
        return DpiX;
    case TImagePart::ipDpiY:
        return DpiY;
    case TImagePart::ipBitDepth:
        return BitDepth;
    }
    return {};
}

void TExifInfo::Reset() {
    *this = TExifInfo();
}

QString TExifInfo::FlashFiredAsString() const {
    // Picks one of two fixed German texts by FlashFired and passes it through the language
    // manager's Translate.
    return LanguageManager().Translate(FlashFired ? QStringLiteral("Blitz verwendet")
                                                  : QStringLiteral("Blitz nicht verwendet"));
}

QString TExifInfo::GetPartValue(TExifPart APart) const {
    switch (APart) {
    case TExifPart::epNone:
        return {};
    case TExifPart::epCameraMake:
        return CameraMake;
    case TExifPart::epCameraModel:
        return CameraModel;
    case TExifPart::epExifImageWidth:
        return ExifImageWidth;
    case TExifPart::epExifImageHeight:
        return ExifImageHeight;
    case TExifPart::epXResolution:
        return XResolution;
    case TExifPart::epYResolution:
        return YResolution;
    case TExifPart::epFlashFired:
        // The flash part is the only Exif part derived from a flag rather than stored as text.
        return FlashFiredAsString();
    case TExifPart::epArtist:
        return Artist;
    case TExifPart::epImageDescription:
        return ImageDescription;
    case TExifPart::epUserComment:
        return UserComment;
    }
    return {};
}

void TIptcInfo::Reset() {
    *this = TIptcInfo();
}

QString TIptcInfo::GetPartValue(TIptcPart APart) const {
    // iptNone is caught here, so its slot 0 in FValuesDict is never returned.
    return APart == TIptcPart::iptNone ? QString() : Value(APart);
}

// Maps dataset numbers of the IPTC application record to parts, e.g. 80 gives iptAuthor and 55
// iptDateCreated; any other number yields iptNone.
TIptcPart TIptcInfo::PartOfDataset(int ADataset) {
    switch (ADataset) {
    case 5:
        return TIptcPart::iptObjectName;
    case 55:
        return TIptcPart::iptDateCreated;
    case 60:
        return TIptcPart::iptTimeCreated;
    case 80:
        return TIptcPart::iptAuthor;
    case 90:
        return TIptcPart::iptCity;
    case 92:
        return TIptcPart::iptSublocation;
    case 95:
        return TIptcPart::iptProvince;
    case 100:
        return TIptcPart::iptCountryCode;
    case 101:
        return TIptcPart::iptCountryName;
    case 105:
        return TIptcPart::iptHeadline;
    case 110:
        return TIptcPart::iptProvider;
    case 115:
        return TIptcPart::iptSource;
    default:
        return TIptcPart::iptNone;
    }
}

} // namespace quillon
