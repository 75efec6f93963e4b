/*
 * Declares the holders of a picture's metadata, header values, Exif and IPTC, each a part reader
 * over its own part enum whose member names are registered as text. TImageInfo and TExifInfo keep
 * one text field per part and pick it in GetPartValue, while TIptcInfo keeps every part in an
 * array indexed by the enum value. Each class fills itself with LoadFromFile, clears itself with
 * Reset and copies itself whole with CopyValuesTo.
 */
#pragma once

#include "metadata/date_parts.h"
#include "metadata/meta_base.h"

#include <QString>

#include <array>

// The picture side of a file's metadata: header values, Exif and IPTC. Each reader holds a
// process-wide lock of its own for the whole read.
namespace quillon {

// ipNone selects no value; GetPartValue gives empty text for it.
enum class TImagePart { ipNone, ipWidth, ipHeight, ipDpiX, ipDpiY, ipBitDepth };
QUILLON_ENUM_NAMES(TImagePart, "ipNone", "ipWidth", "ipHeight", "ipDpiX", "ipDpiY", "ipBitDepth");

enum class TExifPart {
    epNone,
    epCameraMake,
    epCameraModel,
    epExifImageWidth,
    epExifImageHeight,
    epXResolution,
    epYResolution,
    epFlashFired,
    epArtist,
    epImageDescription,
    epUserComment
};
QUILLON_ENUM_NAMES(TExifPart, "epNone", "epCameraMake", "epCameraModel", "epExifImageWidth",
                   "epExifImageHeight", "epXResolution", "epYResolution", "epFlashFired",
                   "epArtist", "epImageDescription", "epUserComment");

enum class TIptcPart {
    iptNone,
    iptObjectName,
    iptDateCreated,
    iptTimeCreated,
    iptAuthor,
    iptCity,
    iptSublocation,
    iptProvince,
    iptCountryCode,
    iptCountryName,
    iptHeadline,
    iptProvider,
    iptSource
};
QUILLON_ENUM_NAMES(TIptcPart, "iptNone", "iptObjectName", "iptDateCreated", "iptTimeCreated",
                   "iptAuthor", "iptCity", "iptSublocation", "iptProvince", "iptCountryCode",
                   "iptCountryName", "iptHeadline", "iptProvider", "iptSource");

class TImageInfo : public TPartReader<TImagePart> {
public:
    TImageInfo() = default;
    void Reset() override;
    QString GetPartValue(TImagePart APart) const override;
    // A full assignment, so flags and dates are copied along with the texts.
    void CopyValuesTo(TImageInfo& AInfo) const { AInfo = *this; }
    void LoadFromFile(const QString& AFileName);

    QString Width, Height, DpiX, DpiY, BitDepth; // decimal text
};

class TExifInfo : public TPartReader<TExifPart> {
public:
    TExifInfo() = default;
    void Reset() override;
    QString GetPartValue(TExifPart APart) const override;
    void CopyValuesTo(TExifInfo& AInfo) const { AInfo = *this; }
    void LoadFromFile(const QString& AFileName);

    // "Blitz verwendet" / "Blitz nicht verwendet", translated.
    QString FlashFiredAsString() const;

    // Kept as text; FlashFired is the only Exif part held as a flag and turned into text by
    // FlashFiredAsString.
    QString CameraMake, CameraModel, ExifImageWidth, ExifImageHeight, XResolution, YResolution;
    QString Artist, ImageDescription, UserComment;
    bool FlashFired = false;
    TDateTimeInfo DateInfo; // date taken
    // Set apart from DateInfo, whose Exists tests the date value itself.
    bool HasDateInfo = false;
};

class TIptcInfo : public TPartReader<TIptcPart> {
public:
    TIptcInfo() = default;
    void Reset() override;
    QString GetPartValue(TIptcPart APart) const override;
    void CopyValuesTo(TIptcInfo& AInfo) const { AInfo = *this; }
    void LoadFromFile(const QString& AFileName);

    // Each named getter is Value with a fixed part.
    QString ObjectName() const { return Value(TIptcPart::iptObjectName); }
    QString DateCreated() const { return Value(TIptcPart::iptDateCreated); }
    QString TimeCreated() const { return Value(TIptcPart::iptTimeCreated); }
    QString Author() const { return Value(TIptcPart::iptAuthor); }
    QString City() const { return Value(TIptcPart::iptCity); }
    QString Sublocation() const { return Value(TIptcPart::iptSublocation); }
    QString Province() const { return Value(TIptcPart::iptProvince); }
    QString CountryCode() const { return Value(TIptcPart::iptCountryCode); }
    QString CountryName() const { return Value(TIptcPart::iptCountryName); }
    QString Headline() const { return Value(TIptcPart::iptHeadline); }
    QString Provider() const { return Value(TIptcPart::iptProvider); }
    QString Source() const { return Value(TIptcPart::iptSource); }

    // APart indexes the array directly; the array has one slot per enum member, so every member,
    // iptNone included, has a slot.
    QString Value(TIptcPart APart) const { return FValuesDict[static_cast<int>(APart)]; }
    void SetValue(TIptcPart APart, const QString& AValue) {
        FValuesDict[static_cast<int>(APart)] = AValue;
    }

    // The part of an IPTC application-record dataset number; iptNone when not in the table.
    static TIptcPart PartOfDataset(int ADataset);

    std::array<QString, EnumCount<TIptcPart>()> FValuesDict; // every part, empty by default
    TDateTimeInfo DateInfo;                                  // date created, at 00:00
    // Flags kept apart from the texts; Reset clears them together with everything else.
    bool HasIptcInfo = false;
    bool HasDateInfo = false;
};

} // namespace quillon
