/*
 * Reads tags from small generated MP3, FLAC and WMA files through TMetaInfo and checks the merged
 * TAudioInfo, the embedded cover returned by AssignPicture, and the separate ID3 version-1 and
 * version-2 readers. Each fixture test writes into its own TempTree after SetUp has called
 * InitMetaData. The cases pin down which tag wins when both ID3 versions exist, how track and
 * genre text is normalised, and which extensions are read at all.
 */
#include "fixtures/media_fixtures.h"
#include "metadata/meta_info.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace quillon {
namespace {

class AudioReaders : public ::testing::Test {
protected:
    void SetUp() override { InitMetaData(); }
    test::TempTree tree;
};

TEST_F(AudioReaders, Mp3MergesBothTags) {
    const QString path = tree.writeFile(QStringLiteral("song.mp3"), fixtures::TaggedMp3());
    TMetaInfo info;
    info.LoadFromFile(path);
    const TAudioInfo& a = info.Audio();
    ASSERT_TRUE(a.HasTagInfo);
    EXPECT_EQ(a.Artist, QStringLiteral("Artist One")); // version 2 holds only blanks
    EXPECT_EQ(a.Album, QStringLiteral("Album v2"));
    EXPECT_EQ(a.Title, QStringLiteral("Title v2"));
    EXPECT_EQ(a.Year, QStringLiteral("2011"));
    EXPECT_EQ(a.Comment, QStringLiteral("Comment v2"));
    // Track() pads to two digits: the version-2 frame holds 7, as v2.FTrack shows below, and the
    // merged value reads 07.
    EXPECT_EQ(a.Track(), QStringLiteral("07"));
    // Genre comes from version 2 (Pop) although version 1 says Rock.
    EXPECT_EQ(a.Genre, QStringLiteral("Pop"));
    // The bitrate comes from the audio frames, not from a tag: the version-1 reader alone leaves
    // it empty.
    EXPECT_EQ(a.Bitrate, QStringLiteral("128"));
    // Tags are split at colons and the text between them is kept literally, so track, '. ' and
    // title join into '07. Title v2'.
    EXPECT_EQ(info.GetTaggedStr(TMetaDataType::mdtAudio, QStringLiteral("aipTrack:. :aipTitle:")),
              QStringLiteral("07. Title v2"));
    EXPECT_EQ(info.AssignPicture(path), fixtures::TinyJpeg());

    TId3V1Info v1;
    ASSERT_TRUE(v1.LoadFromFile(path));
    EXPECT_EQ(v1.Genre, QStringLiteral("Rock"));
    EXPECT_EQ(v1.FTrack, QStringLiteral("3"));
    EXPECT_TRUE(v1.Bitrate.isEmpty());
    TId3V2Info v2;
    ASSERT_TRUE(v2.LoadFromFile(path));
    EXPECT_EQ(v2.FTrack, QStringLiteral("7"));
    // Version 2 keeps its blanks unchanged; the merge above passes over them to the version-1
    // artist.
    EXPECT_EQ(v2.Artist, QStringLiteral("   "));
}

TEST_F(AudioReaders, Mp3WithOneTagOrNone) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool tagged;
        const char* track;
        const char* artist;
    } cases[] = {
        {"none.mp3", fixtures::MpegFrames(), false, "", ""},
        {"v2.mp3",
         fixtures::Id3v2Tag({fixtures::Id3v2Text("TPE1", " Solo ")}) + fixtures::MpegFrames(), true,
         "00", " Solo "},
        {"v1.mp3", fixtures::MpegFrames() + fixtures::Id3v1Tag("T", "Old", "", "", "", 0, 200),
         true, "00", "Old"},
        {"both.mp3",
         fixtures::Id3v2Tag({fixtures::Id3v2Text("TIT2", "x")}) + fixtures::MpegFrames() +
             fixtures::Id3v1Tag("T", "A", "", "", "", 3, 1),
         true, "03", "A"}, // a version-2 tag without track leaves the version-1 number
    };
    // Without any tag the bitrate also stays empty even though the same audio frames are present;
    // with a tag but no track number Track() gives 00.
    for (const auto& c : cases) {
        TMetaInfo info;
        info.LoadFromFile(tree.writeFile(QString::fromUtf8(c.name), c.bytes));
        const TAudioInfo& a = info.Audio();
        EXPECT_EQ(a.HasTagInfo, c.tagged) << c.name;
        EXPECT_EQ(a.Track(), QString::fromUtf8(c.track)) << c.name;
        // Artist text is not trimmed: ' Solo ' keeps its spaces.
        EXPECT_EQ(a.Artist, QString::fromUtf8(c.artist)) << c.name;
        EXPECT_EQ(a.Bitrate, c.tagged ? QStringLiteral("128") : QString()) << c.name;
    }
    TMetaInfo v1;
    v1.LoadFromFile(tree.path(QStringLiteral("v1.mp3")));
    EXPECT_TRUE(v1.Audio().Genre.isEmpty()); // index 200 is no standard genre
}

TEST_F(AudioReaders, Id3v2TextRules) {
    EXPECT_EQ(TId3V2Info::TrackFromText(QStringLiteral("5/12")), QStringLiteral("5"));
    EXPECT_EQ(TId3V2Info::TrackFromText(QStringLiteral(" 9 ")), QStringLiteral("9"));
    // 300 comes back as 44, which is 300 − 256.
    EXPECT_EQ(TId3V2Info::TrackFromText(QStringLiteral("300")), QStringLiteral("44"));
    EXPECT_EQ(TId3V2Info::TrackFromText(QStringLiteral("x")), QStringLiteral("0"));
    // A number in parentheses is looked up in the version-1 genre list, whose last index is 125;
    // 126 lies outside it, so the text stays as written.
    EXPECT_EQ(TId3V2Info::GenreFromText(QStringLiteral("(13)")), QStringLiteral("Pop"));
    EXPECT_EQ(TId3V2Info::GenreFromText(QStringLiteral("(126)")), QStringLiteral("(126)"));
    // A slash in a genre name becomes a hyphen.
    EXPECT_EQ(TId3V2Info::GenreFromText(QStringLiteral("Drum/Bass")), QStringLiteral("Drum-Bass"));
    EXPECT_EQ(Id3v1GenreName(0), QStringLiteral("Blues"));
    EXPECT_FALSE(Id3v1GenreName(125).isEmpty());
    EXPECT_TRUE(Id3v1GenreName(126).isEmpty());
}

TEST_F(AudioReaders, FlacWithVorbisCommentsAndCover) {
    // The upper-case .FLAC extension is still recognised.
    const QString path = tree.writeFile(QStringLiteral("a.FLAC"), fixtures::VorbisFlac());
    TMetaInfo info;
    info.LoadFromFile(path);
    const TAudioInfo& a = info.Audio();
    ASSERT_TRUE(a.HasTagInfo);
    EXPECT_EQ(a.Artist, QStringLiteral("Flac Artist"));
    EXPECT_EQ(a.Album, QStringLiteral("Flac Album"));
    EXPECT_EQ(a.Title, QStringLiteral("Flac- Title"));
    EXPECT_EQ(a.Year, QStringLiteral("2009"));
    EXPECT_EQ(a.Comment, QStringLiteral("Flac comment"));
    EXPECT_EQ(a.Track(), QStringLiteral("04"));
    EXPECT_EQ(a.Genre, QStringLiteral("Jazz"));
    // This FLAC reports a bitrate of 8, unlike the 128 of the MP3 and WMA fixtures.
    EXPECT_EQ(a.Bitrate, QStringLiteral("8"));
    EXPECT_EQ(info.AssignPicture(path), fixtures::TinyJpeg());
}

TEST_F(AudioReaders, FlacWithOnlyAnId3Tag) {
    const QString path = tree.writeFile(QStringLiteral("b.flac"), fixtures::Id3OnlyFlac());
    TMetaInfo info;
    info.LoadFromFile(path);
    const TAudioInfo& a = info.Audio();
    ASSERT_TRUE(a.HasTagInfo);
    EXPECT_EQ(a.Artist, QStringLiteral("Id3 Artist"));
    EXPECT_EQ(a.Title, QStringLiteral("Id3 Title"));
    EXPECT_EQ(a.Track(), QStringLiteral("12"));
    EXPECT_EQ(a.Bitrate, QStringLiteral("8"));
    // The ID3-only FLAC carries no cover, so AssignPicture returns an empty array.
    EXPECT_TRUE(info.AssignPicture(path).isEmpty());
}

TEST_F(AudioReaders, WmaTagsAndJpegCover) {
    const QString path = tree.path(QStringLiteral("c.WMA"));
    ASSERT_TRUE(fixtures::WriteWma(path));
    TMetaInfo info;
    info.LoadFromFile(path);
    const TAudioInfo& a = info.Audio();
    ASSERT_TRUE(a.HasTagInfo);
    EXPECT_EQ(a.Artist, QStringLiteral("Wma Artist"));
    EXPECT_EQ(a.Album, QStringLiteral("Wma Album"));
    EXPECT_EQ(a.Title, QStringLiteral("Wma Title"));
    EXPECT_EQ(a.Year, QStringLiteral("2008"));
    EXPECT_EQ(a.Comment, QStringLiteral("Wma comment"));
    EXPECT_EQ(a.Track(), QStringLiteral("05"));
    EXPECT_EQ(a.Genre, QStringLiteral("Blues"));
    EXPECT_EQ(a.Bitrate, QStringLiteral("128"));
    EXPECT_EQ(info.AssignPicture(path), fixtures::TinyJpeg()); // JPEG before PNG

    const QString asf = tree.path(QStringLiteral("c.asf"));
    // The same bytes under .asf give no audio data, so the reader is chosen by extension, and
    // reloading the same TMetaInfo drops what the .WMA left.
    ASSERT_TRUE(QFile::copy(path, asf));
    info.LoadFromFile(asf);
    EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtAudio));
}

} // namespace
} // namespace quillon
