/*
 * Holds the tag values every audio reader fills and picks the reader that serves a file. Format
 * readers fill their own temporary objects, and CopyValuesTo moves the values, with the track
 * padded, into the TAudioInfo the caller keeps. TId3Info::Merge combines an ID3v1 reading with an
 * ID3v2 reading. TAudioInfo::LoadFromFile chooses a reader by extension, ignoring case, and lets
 * FLAC fall back to ID3 tags. AssignPicture answers empty while HasTagInfo is false, so it has to
 * follow a LoadFromFile that found tags.
 */
#include "metadata/audio_info.h"

#include "metadata/meta_info.h"

namespace quillon {

// Assigns a default-constructed base, which puts every value and HasTagInfo back to their
// defaults.
void TAudioBaseInfo::Reset() {
    *this = TAudioBaseInfo();
}

QString TAudioBaseInfo::PadTrack(const QString& ATrack) {
    // Only a one-character track is padded: "7" gives "07", while "12", "" and "123" stay as they
    // are.
    return ATrack.size() == 1 ? QLatin1Char('0') + ATrack : ATrack;
}

QString TAudioBaseInfo::Track() const {
    return PadTrack(FTrack);
}

QString TAudioBaseInfo::GetPartValue(TAudioInfoPart APart) const {
    switch (APart) {
    case TAudioInfoPart::aipNone:
        return {};
    case TAudioInfoPart::aipArtist:
        return Artist;
    case TAudioInfoPart::aipAlbum:
        return Album;
    case TAudioInfoPart::aipTitle:
        return Title;
    case TAudioInfoPart::aipYear:
        return Year;
    case TAudioInfoPart::aipComment:
        return Comment;
    case TAudioInfoPart::aipTrack:
        // The track is the only part that is given in padded form rather than as stored.
        return Track();
    case TAudioInfoPart::aipGenre:
        return Genre;
    case TAudioInfoPart::aipBitrate:
        return Bitrate;
    }
    return {};
}

void TAudioBaseInfo::CopyValuesTo(TAudioBaseInfo& AInfo) const {
    AInfo.HasTagInfo = HasTagInfo;
    AInfo.Year = Year;
    AInfo.Genre = Genre;
    // The receiver gets the padded track, so its own Track() returns it unchanged.
    AInfo.FTrack = Track();
    AInfo.Comment = Comment;
    AInfo.Title = Title;
    AInfo.Artist = Artist;
    AInfo.Album = Album;
    AInfo.Bitrate = Bitrate;
}

QString TId3V2Info::TrackFromText(const QString& AText) {
    const qsizetype slash = AText.indexOf(QLatin1Char('/'));
    bool ok = false;
    // Only the trimmed text before the first slash counts. "5/12" gives 5, "300" keeps its low 8
    // bits and gives 44, and text that is not a number gives "0".
    const int n = (slash < 0 ? AText : AText.left(slash)).trimmed().toInt(&ok);
    return QString::number(ok ? (n & 0xFF) : 0);
}

QString TId3V2Info::GenreFromText(const QString& AText) {
    // A number in parentheses below 126, such as "(13)", names a standard genre.
    const qsizetype open = AText.indexOf(QLatin1Char('('));
    if (open >= 0) {
        const qsizetype close = AText.indexOf(QLatin1Char(')'), open + 1);
        // The closing parenthesis must come at least one character after the opening one, so "()"
        // falls through to the whole text; "(200)" and "(x)" also keep the text as it is.
        if (close > open + 1) {
            bool ok = false;
            const int n = AText.mid(open + 1, close - open - 1).toInt(&ok);
            if (ok && n >= 0 && n < 126)
                return EnsureValidChars(Id3v1GenreName(n));
        }
    }
    return EnsureValidChars(AText);
}

void TId3Info::Merge(const TId3V1Info* AV1, const TId3V2Info* AV2) {
    Reset();
    if (!AV1 && !AV2)
        return;
    HasTagInfo = true;
    // With only one tag, the whole base part is copied, including that reading's HasTagInfo; its
    // track stays unpadded until Track() or CopyValuesTo pads it.
    if (!AV1 || !AV2) {
        const TAudioBaseInfo& only = AV1 ? static_cast<const TAudioBaseInfo&>(*AV1)
                                         : static_cast<const TAudioBaseInfo&>(*AV2);
        static_cast<TAudioBaseInfo&>(*this) = only;
        return;
    }
    // The version-2 value wins unless it is blank after trimming, and the result is trimmed either
    // way.
    const auto pick = [](const QString& v2, const QString& v1) {
        const QString t = v2.trimmed();
        return t.isEmpty() ? v1.trimmed() : t;
    };
    Artist = pick(AV2->Artist, AV1->Artist);
    Album = pick(AV2->Album, AV1->Album);
    Title = pick(AV2->Title, AV1->Title);
    Year = pick(AV2->Year, AV1->Year);
    Comment = pick(AV2->Comment, AV1->Comment);
    Genre = pick(AV2->Genre, AV1->Genre);
    // A version-2 tag without a track number reads as "0"; the version-1 number then wins.
    const QString t2 = AV2->FTrack.trimmed();
    // Example: a version-2 track "0" with a version-1 track "7" gives "07".
    FTrack = t2.isEmpty() || t2 == QLatin1StringView("0") ? PadTrack(AV1->FTrack.trimmed())
                                                          : PadTrack(t2);
}

void TAudioInfo::LoadFromFile(const QString& AFileName) {
    Reset();
    const auto endsWith = [&](const char* ext) {
        return AFileName.endsWith(QLatin1StringView(ext), Qt::CaseInsensitive);
    };
    // A FLAC reading counts only when it found tag information. Otherwise the file's ID3 tags are
    // tried, which is what happens when TFlacInfo declines a FLAC that has ID3 tags but no Vorbis
    // comment.
    if (endsWith(".flac")) {
        TFlacInfo flac;
        flac.LoadFromFile(AFileName);
        if (flac.HasTagInfo) {
            flac.CopyValuesTo(*this);
            return;
        }
        TId3Info id3;
        id3.LoadFromFile(AFileName);
        id3.CopyValuesTo(*this);
    } else if (endsWith(".wma")) {
        TWmaInfo wma;
        wma.LoadFromFile(AFileName);
        wma.CopyValuesTo(*this);
    } else if (endsWith(".mp3")) {
        TId3Info id3;
        id3.LoadFromFile(AFileName);
        id3.CopyValuesTo(*this);
    }
}

QByteArray TAudioInfo::AssignPicture(const QString& AFileName) const {
    if (!HasTagInfo)
        return {};
    if (AFileName.endsWith(QLatin1StringView(".flac"), Qt::CaseInsensitive)) {
        QByteArray p = TFlacInfo::AssignPicture(AFileName);
        return p.isEmpty() ? TId3Info::AssignPicture(AFileName) : p;
    }
    if (AFileName.endsWith(QLatin1StringView(".wma"), Qt::CaseInsensitive))
        return TWmaInfo::AssignPicture(AFileName);
    if (AFileName.endsWith(QLatin1StringView(".mp3"), Qt::CaseInsensitive))
        return TId3Info::AssignPicture(AFileName);
    return {};
}

} // namespace quillon
