/*
 * Tests the file system entry helpers on a real temporary folder: how EntryKindAt classifies
 * files, folders and links, how the target checks tell another entry from the item itself, the two
 * no-replace rename functions, and that listing and path cleaning keep raw name bytes. Each test
 * builds its own TempTree. Both rename functions return a value that tests false on success and
 * compares equal to a std::errc value on failure.
 */
#include "platform/file_names.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"

#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using test::TempTree;

TEST(FsEntries, KindsOfEntries) {
    TempTree t;
    t.writeFile(u"f.txt"_s, "x");
    t.makeDir(u"d"_s);
    ASSERT_EQ(::symlink("d", QFile::encodeName(t.path(u"ld"_s)).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(t.path(u"dangling"_s)).constData()), 0);
    EXPECT_EQ(EntryKindAt(t.path(u"f.txt"_s)), TEntryKind::File);
    EXPECT_EQ(EntryKindAt(t.path(u"d"_s)), TEntryKind::Folder);
    // A link to a folder is followed and reported as a folder, while a dangling link counts as a
    // file rather than as absent.
    EXPECT_EQ(EntryKindAt(t.path(u"ld"_s)), TEntryKind::Folder);
    EXPECT_EQ(EntryKindAt(t.path(u"dangling"_s)), TEntryKind::File);
    EXPECT_EQ(EntryKindAt(t.path(u"none"_s)), TEntryKind::None);
    // An empty path gives None rather than the kind of the current folder.
    EXPECT_EQ(EntryKindAt(QString()), TEntryKind::None);
}

TEST(FsEntries, TargetExistsOnlyWhenItIsNotTheItemItself) {
    TempTree t;
    const QString a = t.writeFile(u"a.txt"_s, "a");
    const QString upper = t.writeFile(u"A.txt"_s, "A");
    // Case-sensitive file system: another A.txt is a real conflict, never an overwrite.
    EXPECT_TRUE(TargetExistsNotSelf(upper, a));
    EXPECT_EQ(TargetEntryNotSelf(upper, a), TEntryKind::File);
    EXPECT_FALSE(TargetExistsNotSelf(t.path(u"b.txt"_s), a));
    // A target that is the item itself is no conflict.
    EXPECT_FALSE(TargetExistsNotSelf(a, a));
    // A hard link under another name is a different entry for the rename.
    const QString hard = t.path(u"hard.txt"_s);
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(hard).constData()), 0);
    EXPECT_TRUE(IsSameEntry(a, hard));
    EXPECT_TRUE(TargetExistsNotSelf(hard, a));
}

TEST(FsEntries, RenameNeverReplaces) {
    TempTree t;
    const QString a = t.writeFile(u"a.txt"_s, "a");
    const QString b = t.writeFile(u"b.txt"_s, "b");
    // Both functions must refuse an existing target and leave both files as they were.
    for (auto rename : {&RenameNoReplace, &RenameNoReplaceWithoutFlag}) {
        EXPECT_EQ(rename(a, b), std::errc::file_exists);
        EXPECT_EQ(t.read(u"a.txt"_s), QByteArray("a"));
        EXPECT_EQ(t.read(u"b.txt"_s), QByteArray("b"));
        // Case-sensitive: A.txt is a new name next to a.txt.
        t.writeFile(u"A.txt"_s, "A");
        EXPECT_EQ(rename(a, t.path(u"A.txt"_s)), std::errc::file_exists);
        // A.txt is removed so that the next pass starts from the same two files.
        QFile::remove(t.path(u"A.txt"_s));
    }
}

TEST(FsEntries, RenameMovesFilesFoldersAndLinks) {
    TempTree t;
    const QString a = t.writeFile(u"a.txt"_s, "a");
    // On a case-sensitive file system a change of case is an ordinary rename.
    EXPECT_FALSE(RenameNoReplace(a, t.path(u"A.txt"_s)));
    EXPECT_EQ(t.read(u"A.txt"_s), QByteArray("a"));
    EXPECT_FALSE(t.exists(u"a.txt"_s));

    // The fallback for file systems without the flag: link + unlink for files...
    EXPECT_FALSE(RenameNoReplaceWithoutFlag(t.path(u"A.txt"_s), t.path(u"c.txt"_s)));
    EXPECT_EQ(t.read(u"c.txt"_s), QByteArray("a"));
    EXPECT_FALSE(t.exists(u"A.txt"_s));
    // ...and a check before rename for folders, contents kept.
    t.writeFile(u"dir/inner.txt"_s, "i");
    EXPECT_FALSE(RenameNoReplaceWithoutFlag(t.path(u"dir"_s), t.path(u"Dir2"_s)));
    EXPECT_EQ(t.read(u"Dir2/inner.txt"_s), QByteArray("i"));
    t.makeDir(u"other"_s);
    // A plain rename(2) may replace an empty folder, but both functions refuse an existing empty
    // folder.
    EXPECT_EQ(RenameNoReplaceWithoutFlag(t.path(u"Dir2"_s), t.path(u"other"_s)),
              std::errc::file_exists);
    EXPECT_EQ(RenameNoReplace(t.path(u"Dir2"_s), t.path(u"other"_s)), std::errc::file_exists);
    // Dir2 is still in place after the refused renames, so it can now move to a free name.
    EXPECT_FALSE(RenameNoReplace(t.path(u"Dir2"_s), t.path(u"Dir3"_s)));

    // A symbolic link is renamed as a link; its target stays.
    ASSERT_EQ(::symlink("c.txt", QFile::encodeName(t.path(u"link"_s)).constData()), 0);
    // The renames are chained: the flagged call moves link to link2, then the fallback moves link2
    // to link3.
    for (auto rename : {&RenameNoReplace, &RenameNoReplaceWithoutFlag}) {
        const QString to = t.path(rename == &RenameNoReplace ? u"link2"_s : u"link3"_s);
        const QString from = t.path(rename == &RenameNoReplace ? u"link"_s : u"link2"_s);
        EXPECT_FALSE(rename(from, to));
        // symLinkTarget resolves the stored relative target c.txt against the link's folder, so an
        // unchanged result shows that the link moved and its target did not.
        EXPECT_EQ(QFile::symLinkTarget(to), t.path(u"c.txt"_s));
    }
    // Neither link rename touched the file the link points to.
    EXPECT_EQ(t.read(u"c.txt"_s), QByteArray("a"));

    // A missing source gives no_such_file_or_directory from both functions.
    EXPECT_EQ(RenameNoReplace(t.path(u"missing"_s), t.path(u"x"_s)),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(RenameNoReplaceWithoutFlag(t.path(u"missing"_s), t.path(u"x"_s)),
              std::errc::no_such_file_or_directory);
}

// Listing and the working folder give names as their bytes, whatever the locale makes of them.
TEST(FsEntries, ListingAndWorkingFolderKeepBytes) {
    TempTree t;
    const QByteArray root = QFile::encodeName(t.root());
    // The names are made from bytes with POSIX calls, without Qt's name encoding, so they hold
    // bytes that are not valid UTF-8.
    ASSERT_EQ(::mkdir(QByteArray(root + "/d\xff").constData(), 0755), 0);
    ::close(::open(QByteArray(root + "/d\xff/caf\xe9.txt").constData(), O_CREAT | O_WRONLY, 0644));
    ASSERT_EQ(::symlink("d\xff", QByteArray(root + "/ld").constData()), 0);

    // DecodeFileName maps the raw bytes to a QString that EncodeFileName turns back into the same
    // bytes, which lets the helpers be given this folder.
    const QString folder = DecodeFileName(root + "/d\xff");
    QStringList names;
    ASSERT_TRUE(ListEntryNames(folder, names));
    EXPECT_EQ(names, QStringList{DecodeFileName("caf\xe9.txt")});
    int error = 0;
    // A missing folder returns false and reports the errno value through the optional third
    // argument.
    EXPECT_FALSE(ListEntryNames(t.path(u"none"_s), names, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(IsSymLink(t.path(u"ld"_s)));
    // The folder reached through the link is not itself a link.
    EXPECT_FALSE(IsSymLink(folder));

    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    // The working folder becomes the folder with the odd byte, so CleanAbsolutePath must put it
    // before the relative name without losing that byte; the old folder is restored before the
    // result is checked.
    ASSERT_EQ(::chdir(EncodeFileName(folder).constData()), 0);
    const QString clean = CleanAbsolutePath(DecodeFileName("caf\xe9.txt"));
    EXPECT_EQ(::chdir(old), 0);
    EXPECT_EQ(EncodeFileName(clean), root + "/d\xff/caf\xe9.txt");
}
