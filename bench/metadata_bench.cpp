// Reading metadata while items are added: 1,000 JPEGs with Exif and IPTC and 1,000 tagged
// MP3s through the holder, next to the floor of exiv2's and TagLib's own reads of the same
// files in the same process.
#include "bench.h"

#include "../tests/fixtures/media_fixtures.h"
#include "metadata/meta_info.h"

#include <QDir>
#include <QTemporaryDir>

#include <taglib/mpegfile.h>

#include <algorithm>
#include <ctime>
#include <functional>

namespace {

using namespace quillon;

constexpr int cFiles = 1000;

// Writes cFiles copies of the same bytes, named f0000.ext upwards, and returns their paths in that
// order.
QStringList WriteCopies(const QString& dir, const QString& ext, const QByteArray& bytes) {
    QStringList paths;
    for (int i = 0; i < cFiles; ++i) {
        const QString path = dir + QStringLiteral("/f%1.").arg(i, 4, 10, QLatin1Char('0')) + ext;
        fixtures::WriteFile(path, bytes);
        paths << path;
    }
    return paths;
}

// This thread's CPU time spent in fn, in ms; seconds and nanoseconds are subtracted as doubles, so
// a borrow works: from 1 s 900,000,000 ns to 2 s 100,000,000 ns gives 1000 - 800 = 200 ms.
double CpuMs(const std::function<void()>& fn) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    fn();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    return double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
}

// Counts files for which the holder reports Exif or audio data; each JPEG or MP3 copy should count
// one.
int ReadAll(const QStringList& paths) {
    int found = 0;
    for (const QString& p : paths) {
        TMetaInfo info;
        info.LoadFromFile(p);
        found += info.AreMetaDataAvailable(TMetaDataType::mdtExif) ||
                 info.AreMetaDataAvailable(TMetaDataType::mdtAudio);
    }
    return found;
}

int Exiv2Floor(const QStringList& paths) {
    int found = 0;
    for (const QString& p : paths) {
        // Any exception from opening or reading is swallowed, and that file does not count.
        try {
            auto image = Exiv2::ImageFactory::open(QFile::encodeName(p).toStdString());
            image->readMetadata();
            found += !image->exifData().empty();
        } catch (...) {
        }
    }
    return found;
}

int TagLibFloor(const QStringList& paths) {
    int found = 0;
    for (const QString& p : paths) {
        TagLib::MPEG::File file(QFile::encodeName(p).constData());
        // A file counts only with both an ID3v2 tag and audio properties.
        found += file.hasID3v2Tag() && file.audioProperties() != nullptr;
    }
    return found;
}

} // namespace

QUILLON_BENCH("metadata") {
    // Runs before any TMetaInfo is used below.
    InitMetaData();
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("seed.jpg"));
    fixtures::WriteFile(jpeg, fixtures::TinyJpeg());
    // Exif and IPTC go into the seed first, then its bytes are read back, so each copy carries
    // them.
    fixtures::AddExifIptc(jpeg, fixtures::TExifSpec());
    QFile seed(jpeg);
    seed.open(QIODevice::ReadOnly);
    const QStringList jpegs = WriteCopies(dir.path(), QStringLiteral("jpg"), seed.readAll());
    const QStringList mp3s = WriteCopies(dir.path(), QStringLiteral("mp3"), fixtures::TaggedMp3());

    // Ours and the floor alternate and are timed in CPU time of this thread, so that load from
    // other processes on a shared machine does not decide the ratio.
    const int runs = 7;
    // Each of the four readers adds one per file with the expected data: 7 runs × 4 × 1,000 =
    // 28,000 when all is as set up; a shortfall gets its own row at the end.
    int check = 0;
    double oursJpeg = 1e300, floorJpeg = 1e300, oursMp3 = 1e300, floorMp3 = 1e300;
    for (int i = 0; i < runs; ++i) {
        oursJpeg = std::min(oursJpeg, CpuMs([&] { check += ReadAll(jpegs); }));
        floorJpeg = std::min(floorJpeg, CpuMs([&] { check += Exiv2Floor(jpegs); }));
        oursMp3 = std::min(oursMp3, CpuMs([&] { check += ReadAll(mp3s); }));
        floorMp3 = std::min(floorMp3, CpuMs([&] { check += TagLibFloor(mp3s); }));
    }
    const auto perSecond = [](double ms) {
        // Files per second: 1,000 files in 250 ms gives 4,000 f/s.
        return cFiles * 1000.0 / ms;
    };
    const QString goal = QStringLiteral("goal: within 1.5x of the floor");

    report.Add(
        QStringLiteral("JPEG: TMetaInfo::LoadFromFile (CPU time)"), perSecond(oursJpeg),
        QStringLiteral("f/s"),
        QStringLiteral("%1x the floor's time; %2").arg(oursJpeg / floorJpeg, 0, 'f', 2).arg(goal));
    report.Add(QStringLiteral("JPEG floor: exiv2 open + readMetadata"), perSecond(floorJpeg),
               QStringLiteral("f/s"));
    report.Add(
        QStringLiteral("MP3: TMetaInfo::LoadFromFile (CPU time)"), perSecond(oursMp3),
        QStringLiteral("f/s"),
        QStringLiteral("%1x the floor's time; %2").arg(oursMp3 / floorMp3, 0, 'f', 2).arg(goal));
    report.Add(QStringLiteral("MP3 floor: TagLib MPEG::File (tags + properties)"),
               perSecond(floorMp3), QStringLiteral("f/s"));
    // Most files of a big list are neither pictures nor audio: their cost is the name check.
    QStringList others;
    // These 100,000 paths are only formed inside dir, never created on disk.
    for (int i = 0; i < 100000; ++i)
        others << dir.filePath(QStringLiteral("document %1.txt").arg(i));
    int ignored = 0;
    const double otherMs = bench::TimeBestMs(runs, [&] { ignored += ReadAll(others); });
    // Milliseconds for 100,000 files turned into nanoseconds per file: 5 ms gives 5 × 1e6 /
    // 100,000 = 50 ns.
    report.Add(QStringLiteral("other file: TMetaInfo::LoadFromFile"), otherMs * 1e6 / others.size(),
               QStringLiteral("ns"), QStringLiteral("per file; reads nothing"));
    report.Add(QStringLiteral("sizeof(TMetaInfo) for a file without metadata"),
               double(sizeof(TMetaInfo)), QStringLiteral("B"),
               QStringLiteral("one pointer; readers exist only when data was found"));
    // Any file that failed to yield its data in any run shows up as this difference.
    if (check != runs * 4 * cFiles)
        report.Add(QStringLiteral("files without the expected data (setup fault)"),
                   double(runs * 4 * cFiles - check), QString());
}
