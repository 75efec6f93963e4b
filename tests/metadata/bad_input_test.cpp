/*
 * Feeds the metadata readers empty, random, foreign, truncated, bit-flipped and deliberately
 * damaged files, plus non-regular paths, and checks that nothing crashes, nothing is printed and
 * no data is reported where the file cannot hold any. SetUp builds one sample per format, with
 * HeaderEnd marking where real data can first be found. Load writes each variant under a fresh
 * name, reads it, runs every accessor through UseEverything and deletes it. StderrCapture
 * redirects descriptor 2 to a file during the truncation test, so any library warning becomes a
 * failure.
 */
#include "fixtures/media_fixtures.h"
#include "metadata/meta_info.h"
#include "support/test_support.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Hostile inputs make the libraries try huge allocations; under AddressSanitizer those must
// fail like in production (std::bad_alloc, caught by the readers) rather than abort.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime looks this function up by its unmangled name, hence extern "C".
    return "allocator_may_return_null=1";
}

namespace quillon {
namespace {

// Captures what is written to the standard error stream while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const QString& path) {
        // Flushing first sends output buffered before the capture to the old destination rather
        // than into the file.
        std::fflush(stderr);
        FSaved = dup(2);
        // w+ lets Restore read the file back; if it cannot be opened, descriptor 2 stays as it was
        // and Restore returns an empty array.
        FFile = std::fopen(QFile::encodeName(path).constData(), "w+");
        if (FFile)
            dup2(fileno(FFile), 2);
    }
    ~StderrCapture() { Restore(); }
    // Flushes and restores descriptor 2 before reading, then reads the whole file from its start;
    // a second call, as from the destructor, finds both members reset and returns an empty array.
    QByteArray Restore() {
        QByteArray text;
        if (FSaved >= 0) {
            std::fflush(stderr);
            dup2(FSaved, 2);
            close(FSaved);
            FSaved = -1;
        }
        if (FFile) {
            std::fseek(FFile, 0, SEEK_SET);
            char buf[512];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, FFile)) > 0)
                text.append(buf, qsizetype(n));
            std::fclose(FFile);
            FFile = nullptr;
        }
        return text;
    }

private:
    int FSaved = -1;
    std::FILE* FFile = nullptr;
};

bool HasAnyData(const TMetaInfo& info) {
    for (auto t : EnumValues<TMetaDataType>())
        if (info.AreMetaDataAvailable(t))
            return true;
    return false;
}

// Everything a caller may ask must work on whatever was read.
void UseEverything(const TMetaInfo& info, const QString& path) {
    // Every tag string is tried against every metadata type, mismatched pairs included; results
    // are discarded, since only the calls themselves matter.
    for (const char* tags : {"ipWidth:x:ipHeight:", "epCameraMake:epFlashFired:",
                             "iptCity:iptDateCreated:", "aipArtist:aipTrack:aipBitrate:"})
        for (auto t : EnumValues<TMetaDataType>())
            (void)info.GetTaggedStr(t, QString::fromUtf8(tags));
    (void)info.GetTaggedStr(TMetaDataType::mdtExifDate, QStringLiteral("dplYear:dpsNameOfDay:"));
    (void)info.GetImageNVList();
    (void)info.GetAudioNVList();
    (void)info.AssignPicture(path);
    TMetaInfo copy;
    info.CopyValuesTo(copy);
}

struct TSample {
    QString Name;
    QByteArray Bytes;
    qsizetype HeaderEnd; // cut before this, the file must give no data at all
};

// Reads eight bytes at 'at' as a little-endian number, shifting in the highest byte first: 10 00
// 00 00 00 00 00 00 gives 16. The caller must make sure eight bytes exist from 'at'.
qsizetype Le64At(const QByteArray& b, qsizetype at) {
    qsizetype v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        InitMetaData();
        fixtures::TExifSpec spec;
        const QString jpg = tree.writeFile(QStringLiteral("src.jpg"), fixtures::TinyJpeg());
        ASSERT_TRUE(fixtures::AddExifIptc(jpg, spec));
        const QString wma = tree.path(QStringLiteral("src.wma"));
        ASSERT_TRUE(fixtures::WriteWma(wma));
        const QByteArray jpgBytes = tree.read(QStringLiteral("src.jpg"));
        const QByteArray wmaBytes = tree.read(QStringLiteral("src.wma"));
        const QByteArray mp3 = fixtures::TaggedMp3();
        const qsizetype audio = fixtures::FlacAudio().size();
        // The tif end is 8 + 2 + 12 * 12 + 4 = 158: an 8-byte header, a 2-byte entry count, twelve
        // 12-byte entries and a 4-byte next offset. Each flac end is everything before the
        // FlacAudio bytes. The WMA sample must stay last, since
        // WindowsMediaCountsBeyondTheirObject takes samples.back().
        samples = {
            {QStringLiteral("jpg"), jpgBytes, jpgBytes.indexOf("\xFF\xDA")},    // start of scan
            {QStringLiteral("tif"), fixtures::TinyTiff(), 8 + 2 + 12 * 12 + 4}, // first directory
            {QStringLiteral("mp3"), mp3, mp3.indexOf("\xFF\xFB")},              // end of ID3v2
            {QStringLiteral("flac"), fixtures::VorbisFlac(), fixtures::VorbisFlac().size() - audio},
            {QStringLiteral("flac"), fixtures::Id3OnlyFlac(),
             fixtures::Id3OnlyFlac().size() - audio},
            {QStringLiteral("wma"), wmaBytes, Le64At(wmaBytes, 16)}}; // header object
    }

    TMetaInfo Load(const QString& ext, const QByteArray& bytes) {
        // The running counter gives each variant its own file name, because the same extension is
        // written many times in one test.
        const QString path =
            tree.writeFile(QStringLiteral("case%1.%2").arg(++counter).arg(ext), bytes);
        TMetaInfo info;
        info.LoadFromFile(path);
        UseEverything(info, path);
        QFile::remove(path);
        return info;
    }

    test::TempTree tree;
    std::vector<TSample> samples;
    int counter = 0;
};

TEST_F(BadInput, EmptyRandomAndForeignContentGiveNoData) {
    QRandomGenerator rng(7);
    const QStringList exts = {QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png"),
                              QStringLiteral("nef"), QStringLiteral("mp3"), QStringLiteral("flac"),
                              QStringLiteral("wma"), QStringLiteral("gif"), QStringLiteral("bmp")};
    for (const QString& ext : exts) {
        EXPECT_FALSE(HasAnyData(Load(ext, {}))) << "empty ." << ext.toStdString();
        EXPECT_FALSE(HasAnyData(Load(ext, "just some text\n"))) << ext.toStdString();
        for (int i = 0; i < 5; ++i) {
            // bounded(1, 5000) excludes its upper bound, so the noise is 1 to 4999 bytes; the
            // fixed seed 7 feeds the same noise on every run.
            QByteArray noise(int(rng.bounded(1, 5000)), '\0');
            for (char& c : noise)
                c = char(rng.bounded(256));
            EXPECT_FALSE(HasAnyData(Load(ext, noise))) << "noise ." << ext.toStdString();
        }
    }
    // Real media of another kind than the extension says. Pictures are recognised by their
    // content, and a ".flac" falls back to ID3 tags, so only crossings that no reader may
    // accept are listed.
    const auto isAudio = [](const QString& e) {
        return e == QStringLiteral("mp3") || e == QStringLiteral("flac") ||
               e == QStringLiteral("wma");
    };
    for (const auto& s : samples) {
        for (const QString& ext : exts) {
            // Crossing means audio read as a picture or the reverse, or WMA on one side only: mp3
            // as .wma is checked, while mp3 as .flac or jpg as .png is not.
            const bool crossing =
                isAudio(s.Name) != isAudio(ext) ||
                ((s.Name == QStringLiteral("wma")) != (ext == QStringLiteral("wma")));
            if (crossing) {
                EXPECT_FALSE(HasAnyData(Load(ext, s.Bytes)))
                    << s.Name.toStdString() << " as ." << ext.toStdString();
            }
        }
    }
}

TEST_F(BadInput, OnlyRegularFilesAreOpened) {
    const QString fifo = tree.path(QStringLiteral("pipe.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString dir = tree.makeDir(QStringLiteral("folder.jpg"));
    const QString link = tree.path(QStringLiteral("zero.flac"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));
    for (const QString& path :
         {fifo, dir, link, tree.path(QStringLiteral("missing.jpg")), QStringLiteral("-.jpg")}) {
        TMetaInfo info;
        info.LoadFromFile(path); // would block on the pipe or read /dev/zero without end
        EXPECT_FALSE(HasAnyData(info)) << path.toStdString();
        UseEverything(info, path);
    }
    // A symbolic link to a picture is read like the picture.
    const QString jpg = tree.path(QStringLiteral("src.jpg"));
    const QString jpgLink = tree.path(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(jpg, jpgLink));
    TMetaInfo info;
    info.LoadFromFile(jpgLink);
    // src.jpg was given Exif and IPTC in SetUp, so the link must yield Exif data.
    EXPECT_TRUE(info.AreMetaDataAvailable(TMetaDataType::mdtExif));
}

// TagLib believes attribute counts; a damaged one made it build 65,535 empty attributes.
TEST_F(BadInput, WindowsMediaCountsBeyondTheirObject) {
    const QByteArray wma = samples.back().Bytes;
    const QByteArray extendedContent(
        "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16);
    const qsizetype at = wma.indexOf(extendedContent);
    ASSERT_GT(at, 0);
    QByteArray damaged = wma;
    // Bytes 24 and 25 past the start of the found pattern become 0xFF; the untouched copy below
    // must still give data, so the rejection comes from this change alone.
    damaged[at + 24] = char(0xFF);
    damaged[at + 25] = char(0xFF);
    EXPECT_FALSE(HasAnyData(Load(QStringLiteral("wma"), damaged)));
    EXPECT_TRUE(HasAnyData(Load(QStringLiteral("wma"), wma)));
}

TEST_F(BadInput, TruncatedAndFlippedFilesAreSurvivedSilently) {
    const QString log = tree.path(QStringLiteral("stderr.txt"));
    StderrCapture capture(log);
    QRandomGenerator rng(42);
    int files = 0;
    for (const auto& s : samples) {
        const int size = int(s.Bytes.size());
        // This also fails when indexOf found no marker and returned -1.
        ASSERT_GT(s.HeaderEnd, 8);
        // Cut points: every byte of the first 64 and around the end of the header, then spread
        // over the rest.
        for (int cut = 0; cut < size;
             cut += (cut < 64 || std::abs(cut - s.HeaderEnd) < 4) ? 1 : std::max(1, size / 40)) {
            // Cut points step by one below 64 and within three bytes of HeaderEnd, otherwise by a
            // fortieth of the size, at least one: a 4000-byte sample steps by 100.
            const TMetaInfo info = Load(s.Name, s.Bytes.left(cut));
            if (cut < s.HeaderEnd) {
                EXPECT_FALSE(HasAnyData(info)) << s.Name.toStdString() << " cut " << cut;
            }
            ++files;
        }
        for (int i = 0; i < 60; ++i) {
            QByteArray b = s.Bytes;
            // One to eight flips per copy; each XOR uses 1 to 255, so a flipped byte always
            // changes unless the same position is picked twice.
            const int flips = 1 + int(rng.bounded(8));
            for (int k = 0; k < flips; ++k)
                b[int(rng.bounded(size))] ^= char(1 + rng.bounded(255));
            Load(s.Name, b);
            ++files;
        }
    }
    const QByteArray written = capture.Restore();
    EXPECT_GT(files, 300);
    // Text written to stderr by any library during the loads fails the test; only the first 500
    // bytes are shown.
    EXPECT_TRUE(written.isEmpty()) << written.left(500).toStdString();
}

} // namespace
} // namespace quillon
