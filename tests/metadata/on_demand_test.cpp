#include "fixtures/media_fixtures.h"
#include "metadata/meta_info.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>

#include <atomic>
#include <thread>
#include <vector>

// Counts every C++ throw in the process (the libraries' included), so a test can show that the
// normal path through the readers raises none.
namespace {
std::atomic<int> gThrows{0};
}
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* obj, std::type_info* type, void (*dest)(void*)) {
    ++gThrows;
    using TThrow = void (*)(void*, std::type_info*, void (*)(void*));
    static const auto real = reinterpret_cast<TThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    real(obj, type, dest);
    __builtin_unreachable();
}
} // namespace __cxxabiv1

namespace quillon {
namespace {

class MetaOnDemand : public ::testing::Test {
protected:
    void SetUp() override { InitMetaData(); }
    QString Photo(const QString& name) {
        const QString path = tree.writeFile(name, fixtures::TinyJpeg());
        EXPECT_TRUE(fixtures::AddExifIptc(path, fixtures::TExifSpec()));
        return path;
    }
    test::TempTree tree;
};

TEST_F(MetaOnDemand, ReadOnceReadsAFileOnlyOnceAndCopiesKeepTheState) {
    const QString path = Photo(QStringLiteral("p.jpg"));
    TMetaInfo info;
    EXPECT_FALSE(info.IsRead());
    EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtExif)) << "empty until read";
    const TMetaInfo unreadCopy(info);
    EXPECT_FALSE(unreadCopy.IsRead());

    info.ReadOnce(path);
    ASSERT_TRUE(info.IsRead());
    EXPECT_EQ(info.Exif().CameraMake, QStringLiteral("Canon"));
    // Gone from disk: a second request must not read again (the values stay).
    ASSERT_TRUE(QFile::remove(path));
    info.ReadOnce(path);
    EXPECT_EQ(info.Exif().CameraMake, QStringLiteral("Canon"));
    EXPECT_TRUE(info.PhotoDate().Exists());

    const TMetaInfo copy(info);
    EXPECT_TRUE(copy.IsRead());
    EXPECT_EQ(copy.Exif().CameraMake, QStringLiteral("Canon"));

    TMetaInfo plain;
    plain.MarkAsRead();
    EXPECT_TRUE(plain.IsRead());
    plain.ReadOnce(Photo(QStringLiteral("q.jpg")));
    EXPECT_FALSE(plain.AreMetaDataAvailable(TMetaDataType::mdtExif)) << "marked read: no read";
    TMetaInfo copyOfEmpty;
    copyOfEmpty = plain;
    EXPECT_TRUE(copyOfEmpty.IsRead());
    copyOfEmpty.Clear();
    EXPECT_FALSE(copyOfEmpty.IsRead());
}

// Workers asking for the same holder at once: one reads, all see the complete values.
TEST_F(MetaOnDemand, ConcurrentRequestsSeeOneCompleteResult) {
    const QString path = Photo(QStringLiteral("p.jpg"));
    for (int round = 0; round < 20; ++round) {
        TMetaInfo info;
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                info.ReadOnce(path);
                if (!info.IsRead() || info.Iptc().City() != QStringLiteral("Berlin-Mitte"))
                    ++wrong;
            });
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(wrong.load(), 0);
    }
}

// Empty, misnamed and cut-off pictures are recognised before the library would throw.
TEST_F(MetaOnDemand, UnreadablePicturesRaiseNoException) {
    const QByteArray jpeg = fixtures::TinyJpeg();
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {{"empty.jpg", {}},
                 {"empty.nef", {}},
                 {"text.jpg", "not a picture\n"},
                 {"text.cr2", "not a picture either\n"},
                 {"cut.jpg", jpeg.left(40)},
                 {"mp3.png", fixtures::TaggedMp3()}};
    for (const auto& c : cases) {
        const QString path = tree.writeFile(QString::fromLatin1(c.Name), c.Bytes);
        const int before = gThrows.load();
        TMetaInfo info;
        info.ReadOnce(path);
        EXPECT_TRUE(info.IsRead()) << c.Name;
        EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtImage)) << c.Name;
        EXPECT_FALSE(info.AreMetaDataAvailable(TMetaDataType::mdtExif)) << c.Name;
        EXPECT_EQ(gThrows.load(), before) << c.Name;
    }
    // The counter works: a good picture read still counts nothing, a throw counts one.
    const int before = gThrows.load();
    try {
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(gThrows.load(), before + 1);
}

} // namespace
} // namespace quillon
