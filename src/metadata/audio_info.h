#pragma once

#include "metadata/meta_base.h"

#include <QByteArray>
#include <QString>

// The audio side of a file's metadata. TAudioInfo picks a format reader by extension; the
// format readers run on a temporary object whose values are copied over.
namespace quillon {

enum class TAudioInfoPart {
    aipNone,
    aipArtist,
    aipAlbum,
    aipTitle,
    aipYear,
    aipComment,
    aipTrack,
    aipGenre,
    aipBitrate
};
QUILLON_ENUM_NAMES(TAudioInfoPart, "aipNone", "aipArtist", "aipAlbum", "aipTitle", "aipYear",
                   "aipComment", "aipTrack", "aipGenre", "aipBitrate");

class TAudioBaseInfo : public TPartReader<TAudioInfoPart> {
public:
    TAudioBaseInfo() = default;
    void Reset() override;
    QString GetPartValue(TAudioInfoPart APart) const override;
    // Copies every value and HasTagInfo; the track goes over in its padded form.
    void CopyValuesTo(TAudioBaseInfo& AInfo) const;

    // The stored track with a leading "0" when it is a single character.
    QString Track() const;
    static QString PadTrack(const QString& ATrack);

    QString Year, Genre, FTrack, Comment, Title, Artist, Album;
    QString Bitrate; // kilobits per second, digits only
};

// The standard ID3v1 genre name (0..125); empty for any other index.
QString Id3v1GenreName(int AIndex);

class TId3V1Info : public TAudioBaseInfo {
public:
    bool LoadFromFile(const QString& AFileName);
};

class TId3V2Info : public TAudioBaseInfo {
public:
    bool LoadFromFile(const QString& AFileName);
    // Track text "5/12" -> "5" (8-bit value); genre "(13)" -> the name of genre 13.
    static QString TrackFromText(const QString& AText);
    static QString GenreFromText(const QString& AText);
};

// MP3: ID3v1 and ID3v2 read separately and merged (v2 wins where it is not blank), plus the
// MPEG bitrate.
class TId3Info : public TAudioBaseInfo {
public:
    void LoadFromFile(const QString& AFileName);
    void Merge(const TId3V1Info* AV1, const TId3V2Info* AV2);
    static QByteArray AssignPicture(const QString& AFileName);
};

class TWmaInfo : public TAudioBaseInfo {
public:
    void LoadFromFile(const QString& AFileName);
    // The JPEG cover, else the PNG one.
    static QByteArray AssignPicture(const QString& AFileName);
};

class TFlacInfo : public TAudioBaseInfo {
public:
    void LoadFromFile(const QString& AFileName);
    static QByteArray AssignPicture(const QString& AFileName);
};

class TAudioInfo : public TAudioBaseInfo {
public:
    void LoadFromFile(const QString& AFileName);
    // The encoded bytes of the embedded cover; empty when there is none or no tag was read.
    QByteArray AssignPicture(const QString& AFileName) const;
};

} // namespace quillon
