#include "core/engine/file_transfer.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

struct stat StatOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A folder on another file system than the temporary folder, or none.
std::unique_ptr<QTemporaryDir> OtherFileSystem(const QString& than) {
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillon-test-XXXXXX"));
    if (!dir->isValid() || StatOf(dir->path()).st_dev == StatOf(than).st_dev)
        return nullptr;
    return dir;
}

QByteArray Pattern(int size) {
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 11));
    return data;
}

class FileTransfer : public ::testing::Test {
protected:
    void SetUp() override {
        other = OtherFileSystem(tree.root());
        if (!other)
            GTEST_SKIP() << "no second file system (a writable tmpfs at /dev/shm) to move across";
    }
    test::TempTree tree;
    std::unique_ptr<QTemporaryDir> other;
};

TEST_F(FileTransfer, AcrossFileSystemsKeepsContentModeAndTimes) {
    const QByteArray data = Pattern(3 * 1024 * 1024 + 17);
    const QString source = tree.writeFile(QStringLiteral("big.bin"), data);
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0640), 0);
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);
    const QString target = other->path() + QStringLiteral("/moved.bin");

    std::vector<qint64> seen;
    const std::error_code ec = MoveFileWithProgress(source, target, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, data.size());
        seen.push_back(done);
        return true;
    });
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_FALSE(QFile::exists(source));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);
    const struct stat st = StatOf(target);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
    ASSERT_GE(seen.size(), 4u); // per chunk
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), data.size());
    EXPECT_FALSE(QFile::exists(PartialCopyName(target)));
}

TEST_F(FileTransfer, CancelRemovesThePartialCopyAndKeepsTheSource) {
    const QByteArray data = Pattern(4 * 1024 * 1024);
    const QString source = tree.writeFile(QStringLiteral("big.bin"), data);
    const QString target = other->path() + QStringLiteral("/moved.bin");
    int calls = 0;
    const std::error_code ec =
        MoveFileWithProgress(source, target, [&](qint64, qint64) { return ++calls < 3; });
    EXPECT_EQ(ec, std::errc::operation_canceled);
    EXPECT_EQ(tree.read(QStringLiteral("big.bin")), data);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(QFile::exists(PartialCopyName(target)));
}

TEST_F(FileTransfer, NeverReplacesAnExistingTarget) {
    const QString source = tree.writeFile(QStringLiteral("a.txt"), "mine");
    const QString target = other->path() + QStringLiteral("/a.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("theirs");
    t.close();
    EXPECT_EQ(MoveFileWithProgress(source, target), std::errc::file_exists);
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("theirs"));
    // The copy path refuses too, even when it is asked directly.
    EXPECT_EQ(CopyThenReplaceSource(source, target), std::errc::file_exists);
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
}

TEST_F(FileTransfer, SymbolicLinkIsMovedAsALink) {
    tree.writeFile(QStringLiteral("real.txt"), "x");
    const QString link = tree.path(QStringLiteral("link"));
    ASSERT_EQ(::symlink("real.txt", QFile::encodeName(link).constData()), 0);
    const QString target = other->path() + QStringLiteral("/link");
    ASSERT_FALSE(MoveFileWithProgress(link, target));
    EXPECT_EQ(QFile::symLinkTarget(target).section(QLatin1Char('/'), -1),
              QStringLiteral("real.txt"));
    EXPECT_TRUE(S_ISLNK(StatOf(target).st_mode));
    EXPECT_TRUE(tree.exists(QStringLiteral("real.txt")));
}

TEST(FileTransferSameFs, RenamesTheEntry) {
    test::TempTree tree;
    const QString source = tree.writeFile(QStringLiteral("a.txt"), "data");
    const ino_t ino = StatOf(source).st_ino;
    ASSERT_FALSE(MoveFileWithProgress(source, tree.path(QStringLiteral("b.txt"))));
    EXPECT_EQ(StatOf(tree.path(QStringLiteral("b.txt"))).st_ino, ino);
}

} // namespace
} // namespace quillon
