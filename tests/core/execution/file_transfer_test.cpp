/*
 * Tests for moving files across file systems with progress, and for recognising partial copy
 * names. The parameterised fixture runs each test twice. One run sets the global
 * UseUnnamedCopies() flag to true and the other to false. TearDown sets the flag back to true.
 * SetUp skips the test when there is no writable tmpfs at /dev/shm on a device other than the
 * temporary tree's. The tests check content, mode and times, progress reports, cancelling, refusal
 * to replace an existing target, symbolic links, untouched foreign entries and names at the length
 * limit. A final test checks that a move on one file system keeps the inode.
 */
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

// Uses lstat, so a symbolic link reports its own mode and device rather than its target's. The
// result of lstat is not checked; if it fails, the zero-initialised struct is returned.
struct stat StatOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// A folder on another file system than the temporary folder, or none.
std::unique_ptr<QTemporaryDir> OtherFileSystem(const QString& than) {
    // Without a writable /dev/shm there is nowhere to move across, so the caller gets null.
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillon-test-XXXXXX"));
    // Equal st_dev values mean the new folder shares a device with the given path, so a move there
    // would be a rename. Returning null destroys the QTemporaryDir, which removes the folder it
    // made.
    if (!dir->isValid() || StatOf(dir->path()).st_dev == StatOf(than).st_dev)
        return nullptr;
    return dir;
}

// Each byte depends on its position, and the i >> 11 term changes every 2048 bytes. A chunk
// written at the wrong offset or written twice therefore changes the content the tests compare.
QByteArray Pattern(int size) {
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 11));
    return data;
}

// Every entry of a folder, hidden ones included.
QStringList EntriesOf(const QString& folder) {
    // Hidden is needed so dot-prefixed leftovers are listed. Sorting by name makes the list
    // comparable with a fixed QStringList.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Run once with copies written to unnamed files and once with the named fallback.
class FileTransfer : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The flag must be set before any move in the test body, which runs after SetUp.
        UseUnnamedCopies() = GetParam();
        // The comparison point is the tree's root, so `other` lies on a different device from
        // every source file the tests write.
        other = OtherFileSystem(tree.root());
        if (!other)
            GTEST_SKIP() << "no second file system (a writable tmpfs at /dev/shm) to move across";
    }
    void TearDown() override { UseUnnamedCopies() = true; }
    test::TempTree tree;
    std::unique_ptr<QTemporaryDir> other;
};

// The parameter becomes the suffix of each test name: "Unnamed" for true and "Named" for false.
INSTANTIATE_TEST_SUITE_P(CopyKinds, FileTransfer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

TEST_P(FileTransfer, AcrossFileSystemsKeepsContentModeAndTimes) {
    // The extra 17 bytes keep the size off a round number, so the last piece of the copy is
    // shorter than the rest.
    const QByteArray data = Pattern(3 * 1024 * 1024 + 17);
    const QString source = tree.writeFile(QStringLiteral("big.bin"), data);
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0640), 0);
    // The first timespec is the access time and the second the modification time. The 500 ns is
    // checked only on the modification time.
    const struct timespec times[2] = {{1000000000, 0}, {1200000000, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0), 0);
    const QString target = other->path() + QStringLiteral("/moved.bin");

    std::vector<qint64> seen;
    // Returning true lets the copy go on. Every report must carry the full source size as its
    // total.
    const std::error_code ec = MoveFileWithProgress(source, target, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, data.size());
        seen.push_back(done);
        return true;
    });
    ASSERT_FALSE(ec) << ec.message();
    EXPECT_FALSE(QFile::exists(source));
    // Times before reading the copy: reading may move its access time.
    const struct stat st = StatOf(target);
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), data);
    // Taken together, these checks require at least four reports, that `done` never decreases, and
    // that the last report equals the whole size.
    ASSERT_GE(seen.size(), 4u); // per chunk
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), data.size());
    // Only the moved file remains, so no temporary copy was left in the target folder.
    EXPECT_EQ(EntriesOf(other->path()), QStringList{QStringLiteral("moved.bin")});
}

TEST_P(FileTransfer, CancelRemovesThePartialCopyAndKeepsTheSource) {
    const QByteArray data = Pattern(4 * 1024 * 1024);
    const QString source = tree.writeFile(QStringLiteral("big.bin"), data);
    const QString target = other->path() + QStringLiteral("/moved.bin");
    int calls = 0;
    const std::error_code ec =
        MoveFileWithProgress(source, target, [&](qint64, qint64) { return ++calls < 3; });
    EXPECT_EQ(ec, std::errc::operation_canceled);
    EXPECT_EQ(tree.read(QStringLiteral("big.bin")), data);
    EXPECT_FALSE(QFile::exists(target));
    // The empty folder shows the partial copy was removed, not just left under another name.
    EXPECT_TRUE(EntriesOf(other->path()).isEmpty());
}

TEST_P(FileTransfer, NeverReplacesAnExistingTarget) {
    const QString source = tree.writeFile(QStringLiteral("a.txt"), "mine");
    const QString target = other->path() + QStringLiteral("/a.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("theirs");
    t.close();
    // The source keeps "mine" and the existing target keeps "theirs", so neither side was touched.
    EXPECT_EQ(MoveFileWithProgress(source, target), std::errc::file_exists);
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("theirs"));
    // The copy path refuses too, even when it is asked directly.
    EXPECT_EQ(CopyThenReplaceSource(source, target), std::errc::file_exists);
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
}

TEST_P(FileTransfer, SymbolicLinkIsMovedAsALink) {
    tree.writeFile(QStringLiteral("real.txt"), "x");
    const QString link = tree.path(QStringLiteral("link"));
    // The link text is relative. The symLinkTarget check below uses only the last path section,
    // because that call returns a resolved path.
    ASSERT_EQ(::symlink("real.txt", QFile::encodeName(link).constData()), 0);
    const QString target = other->path() + QStringLiteral("/link");
    ASSERT_FALSE(MoveFileWithProgress(link, target));
    EXPECT_EQ(QFile::symLinkTarget(target).section(QLatin1Char('/'), -1),
              QStringLiteral("real.txt"));
    EXPECT_TRUE(S_ISLNK(StatOf(target).st_mode));
    // The file the link points to stays in the source tree; only the link entry moved.
    EXPECT_TRUE(tree.exists(QStringLiteral("real.txt")));
}

// Entries the program did not create are never removed or overwritten, whatever their names,
// when the move succeeds and when its target appears while the file is being copied.
TEST_P(FileTransfer, LeavesForeignEntriesInTheTargetFolderAlone) {
    const QByteArray data = Pattern(3 * 1024 * 1024);
    // These names look like temporary or partial copies, but this test did not create them through
    // the move.
    const QStringList foreign = {QStringLiteral(".a.bin.quillon-part"),
                                 QStringLiteral(".quillon-part-0000000000000000.tmp"),
                                 QStringLiteral("a.bin.tmp")};
    for (const QString& name : foreign) {
        QFile f(other->path() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("theirs:" + name.toUtf8());
    }
    // Each foreign file must still exist and hold exactly the text it was written with.
    const auto foreignIntact = [&] {
        for (const QString& name : foreign) {
            QFile f(other->path() + QLatin1Char('/') + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(f.readAll(), "theirs:" + name.toUtf8()) << name.toStdString();
        }
    };
    const QString source = tree.writeFile(QStringLiteral("a.bin"), data);
    const QString target = other->path() + QStringLiteral("/a.bin");

    // A target that appears during the copy wins; the copy is dropped, the source stays.
    bool planted = false;
    std::error_code ec = MoveFileWithProgress(source, target, [&](qint64 done, qint64) {
        // The target is planted on the first report after some bytes are done, while the copy is
        // in flight.
        if (done > 0 && !planted) {
            QFile t(target);
            planted = t.open(QIODevice::WriteOnly) && t.write("late") == 4;
        }
        return true;
    });
    ASSERT_TRUE(planted);
    EXPECT_EQ(ec, std::errc::file_exists);
    EXPECT_EQ(tree.read(QStringLiteral("a.bin")), data);
    QFile late(target);
    ASSERT_TRUE(late.open(QIODevice::ReadOnly));
    EXPECT_EQ(late.readAll(), QByteArray("late"));
    late.close();
    foreignIntact();
    // The count is the foreign files plus the planted target, so the dropped copy left nothing
    // behind.
    EXPECT_EQ(EntriesOf(other->path()).size(), foreign.size() + 1);

    ASSERT_TRUE(QFile::remove(target));
    // With the target gone, the same source now moves. The count stays the same because the moved
    // file takes the planted file's place.
    ec = MoveFileWithProgress(source, target);
    ASSERT_FALSE(ec) << ec.message();
    foreignIntact();
    EXPECT_EQ(EntriesOf(other->path()).size(), foreign.size() + 1);
    EXPECT_EQ(QFileInfo(target).size(), data.size());
}

// The hidden copy must not need more room than the name itself: a name at the system's limit
// moves across file systems as it renames in place.
TEST_P(FileTransfer, NameAtTheLengthLimitMovesAcross) {
    for (const int length : {250, 255}) {
        SCOPED_TRACE(length);
        // The name has length - 4 letters plus ".bin", so its total length is exactly `length`.
        // For 255 that is 251 letters and the four-character extension.
        const QString name = QString(length - 4, QLatin1Char('n')) + QStringLiteral(".bin");
        const QString source = tree.writeFile(name, "long");
        const QString target = other->path() + QLatin1Char('/') + name;
        const std::error_code ec = MoveFileWithProgress(source, target);
        EXPECT_FALSE(ec) << ec.message();
        EXPECT_EQ(QFileInfo(target).size(), 4);
        ASSERT_TRUE(QFile::remove(target));
        // The same for a symbolic link, which always goes through a hidden name.
        const QString link = tree.path(name);
        ASSERT_EQ(::symlink("somewhere", QFile::encodeName(link).constData()), 0);
        EXPECT_FALSE(MoveFileWithProgress(link, target));
        EXPECT_TRUE(S_ISLNK(StatOf(target).st_mode));
        ASSERT_TRUE(QFile::remove(target));
    }
}

TEST(FileTransferNames, PartialCopyNamesAreRecognised) {
    // Only a leading dot, "quillon-part-", exactly 16 lowercase hex digits and ".tmp" are
    // accepted. The rejected cases have 15 digits, a non-hex 'g', the other temporary form, and no
    // leading dot.
    EXPECT_TRUE(IsPartialCopyName(u".quillon-part-0123456789abcdef.tmp"));
    for (const char16_t* name :
         {u".quillon-part-0123456789abcde.tmp", u".quillon-part-0123456789abcdeg.tmp",
          u".a.bin.quillon-part", u"quillon-part-0123456789abcdef.tmp"})
        EXPECT_FALSE(IsPartialCopyName(QStringView(name)))
            << QString::fromUtf16(name).toStdString();
}

// Not part of the fixture, so no second file system is needed.
TEST(FileTransferSameFs, RenamesTheEntry) {
    test::TempTree tree;
    const QString source = tree.writeFile(QStringLiteral("a.txt"), "data");
    const ino_t ino = StatOf(source).st_ino;
    ASSERT_FALSE(MoveFileWithProgress(source, tree.path(QStringLiteral("b.txt"))));
    // An unchanged inode shows the move was a rename in place, not a copy followed by a delete.
    EXPECT_EQ(StatOf(tree.path(QStringLiteral("b.txt"))).st_ino, ino);
}

} // namespace
} // namespace quillon
