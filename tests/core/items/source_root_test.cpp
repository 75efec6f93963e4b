#include "core/items/folder_loader.h"
#include "core/items/source_root.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "platform/file_names.h"
#include "platform/fs_paths.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

std::pair<int, int> Counts(const TSourceInfoRoot& root) {
    const TCountInfo c = root.CountInfo();
    return {c.FolderCount, c.FileCount};
}

QStringList Names(const QList<TSourceInfo*>& items, const QString& base) {
    QStringList r;
    for (const TSourceInfo* i : items)
        r << i->FullName().mid(base.size() + 1);
    r.sort();
    return r;
}

// Leaves the global criteria as the test found them.
struct CriteriaGuard {
    TDisplayFilter display = Criteria().DisplayFilterCopy();
    TTextFilter text = Criteria().TextFilterCopy();
    ~CriteriaGuard() {
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter() = display;
        Criteria().TextFilter() = text;
        Criteria().ApplyExclusions(false, {}, false, {}, false, {});
    }
};

std::unique_ptr<TFolderLoadResult> Load(const TSourceInfoRoot& root, QStringList folders,
                                        QStringList files = {}, bool subDirs = true,
                                        bool includeFiles = true) {
    TLoadRequest request;
    request.Folders = folders;
    request.Files = files;
    request.SubDirs = subDirs;
    request.IncludeFiles = includeFiles;
    std::atomic<bool> cancel{false};
    auto result = std::make_unique<TFolderLoadResult>();
    RunLoad(request, &root, cancel, *result);
    return result;
}

} // namespace

TEST(SourceRoot, FoldersAreIncludedAndCountedOnce) {
    TempTree tree;
    tree.writeFile(u"a/b/f.txt"_s, "x");
    TSourceInfoRoot root;
    root.AddFile(tree.path(u"a/b/f.txt"_s)); // a and b become path folders, not items
    EXPECT_EQ(Counts(root), std::pair(0, 1));
    TSourceInfo* b = root.FindNode(tree.path(u"a/b"_s));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->FIsIncluded);
    EXPECT_TRUE(b->FIsFolder);

    root.AddFolder(tree.path(u"a/b"_s));
    root.AddFolder(tree.path(u"a/b/"_s));
    EXPECT_TRUE(b->FIsIncluded);
    EXPECT_EQ(Counts(root), std::pair(1, 1));
    root.AddFile(tree.path(u"a/b/f.txt"_s));
    EXPECT_EQ(Counts(root), std::pair(1, 1));

    root.AddFolder(u"/"_s); // a root is no item
    EXPECT_EQ(Counts(root), std::pair(1, 1));
    EXPECT_EQ(root.RootCount(), 1);

    QStringList folders;
    root.GetFolderList(folders);
    EXPECT_EQ(folders, QStringList{tree.path(u"a/b"_s)});
}

TEST(SourceRoot, RemovingKeepsFolderContentsAndDestroysFiles) {
    TempTree tree;
    tree.writeFile(u"d/f1.txt"_s);
    tree.writeFile(u"d/f2.txt"_s);
    TSourceInfoRoot root;
    int changes = 0;
    root.SetOnStructureChanged([&] { ++changes; });
    root.AddFolder(tree.path(u"d"_s));
    root.AddFile(tree.path(u"d/f1.txt"_s));
    root.AddFile(tree.path(u"d/f2.txt"_s));
    EXPECT_EQ(Counts(root), std::pair(1, 2));

    root.Remove(tree.path(u"d"_s));
    EXPECT_EQ(Counts(root), std::pair(0, 2));
    TSourceInfo* d = root.FindNode(tree.path(u"d"_s));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ChildCount(), 2);
    EXPECT_EQ(changes, 0);

    root.Remove(tree.path(u"d/f1.txt"_s));
    EXPECT_EQ(Counts(root), std::pair(0, 1));
    EXPECT_EQ(d->ChildCount(), 1);
    EXPECT_EQ(changes, 1);
    root.Remove(tree.path(u"d/missing.txt"_s));
    EXPECT_EQ(Counts(root), std::pair(0, 1));

    root.Clear();
    EXPECT_EQ(Counts(root), std::pair(0, 0));
    EXPECT_EQ(root.RootCount(), 0);
    EXPECT_EQ(changes, 2);
}

TEST(SourceRoot, MoveFileRehangsTheNode) {
    TempTree tree;
    tree.writeFile(u"src/a.jpg"_s);
    TSourceInfoRoot root;
    root.AddFile(tree.path(u"src/a.jpg"_s));
    TSourceInfo* a = root.FindNode(tree.path(u"src/a.jpg"_s));
    ASSERT_NE(a, nullptr);
    a->FNewName = u"b.jpg"_s;
    a->MoveInfo().FProceed = true;
    a->MoveInfo().FNewPath = tree.path(u"dst"_s);
    a->MoveInfo().FNewSubFolder = u"2024"_s;

    root.MoveFile(a);
    EXPECT_EQ(a->FullName(), tree.path(u"dst/2024/b.jpg"_s));
    EXPECT_FALSE(a->MoveInfo().FProceed);
    EXPECT_EQ(root.FindNode(tree.path(u"src/a.jpg"_s)), nullptr);
    EXPECT_EQ(root.FindNode(tree.path(u"dst/2024/b.jpg"_s)), a);
    EXPECT_EQ(Counts(root), std::pair(0, 1));

    // Undo from a history record: back to where the record says, under the record's new name.
    auto hist = a->GetCopy();
    hist->DecouplePath();
    hist->SetPrevPath(tree.path(u"src/"_s));
    hist->SetCurrName(u"b.jpg"_s);
    hist->FNewName = u"a.jpg"_s;
    root.MoveFile(a, hist.get());
    EXPECT_EQ(a->FullName(), tree.path(u"src/a.jpg"_s));
    EXPECT_EQ(a->PrevName(), u"b.jpg"_s);
}

TEST(SourceRoot, LoaderListsSubFoldersWithoutFollowingLinks) {
    TempTree tree;
    tree.writeFile(u"top/one.txt"_s);
    tree.writeFile(u"top/sub/two.txt"_s);
    tree.writeFile(u"top/sub/deeper/three.txt"_s);
    tree.makeDir(u"top/empty"_s);
    // A link back up would loop for ever if it were followed.
    ASSERT_TRUE(QFile::link(tree.path(u"top"_s), tree.path(u"top/sub/loop"_s)));
    ASSERT_TRUE(QFile::link(tree.path(u"top/one.txt"_s), tree.path(u"top/link.txt"_s)));

    QStringList subs = ListSubFolders(tree.path(u"top"_s));
    subs.sort();
    EXPECT_EQ(subs, (QStringList{tree.path(u"top/empty"_s), tree.path(u"top/sub"_s),
                                 tree.path(u"top/sub/deeper"_s), tree.path(u"top/sub/loop"_s)}));

    TSourceInfoRoot root;
    auto result = Load(root, {tree.path(u"top"_s)});
    EXPECT_FALSE(result->Cancelled);
    EXPECT_EQ(result->FileCount.load(), 4); // one, link, two, three
    // Nothing is in the tree until the owner applies the result.
    EXPECT_EQ(root.RootCount(), 0);
    root.ApplyLoad(*result);
    EXPECT_EQ(Counts(root), std::pair(5, 4));
    EXPECT_NE(root.FindNode(tree.path(u"top/sub/deeper/three.txt"_s)), nullptr);
    EXPECT_NE(root.FindNode(tree.path(u"top/link.txt"_s)), nullptr);
    TSourceInfo* loop = root.FindNode(tree.path(u"top/sub/loop"_s));
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->HasChilds());

    // A second run finds everything there already.
    auto again = Load(root, {tree.path(u"top"_s)});
    EXPECT_EQ(again->FileCount.load(), 0);
    root.ApplyLoad(*again);
    EXPECT_EQ(Counts(root), std::pair(5, 4));
}

TEST(SourceRoot, LoaderSwitches) {
    TempTree tree;
    tree.writeFile(u"top/one.txt"_s);
    tree.writeFile(u"top/sub/two.txt"_s);
    tree.writeFile(u"single.txt"_s);
    TSourceInfoRoot root;
    // Sub-folders off: only the folder item itself; files off: explicit files are ignored.
    auto r = Load(root, {tree.path(u"top"_s)}, {tree.path(u"single.txt"_s)}, false, false);
    root.ApplyLoad(*r);
    EXPECT_EQ(Counts(root), std::pair(1, 0));

    r = Load(root, {}, {tree.path(u"single.txt"_s), tree.path(u"single.txt"_s)}, false, true);
    root.ApplyLoad(*r);
    EXPECT_EQ(Counts(root), std::pair(1, 1)); // booked twice, added once

    std::atomic<bool> cancel{true};
    TLoadRequest request;
    request.Folders = {tree.path(u"top"_s)};
    TFolderLoadResult cancelled;
    RunLoad(request, &root, cancel, cancelled);
    EXPECT_TRUE(cancelled.Cancelled);
    EXPECT_EQ(cancelled.FileCount.load(), 0);
}

TEST(SourceRoot, FilterWalk) {
    CriteriaGuard guard;
    TempTree tree;
    for (const char* f : {"top/a.jpg", "top/b.png", "top/thumb.jpg", "top/c.txt", "top/sub/d.jpg",
                          "top/Template/e.jpg", "loose.jpg"})
        tree.writeFile(QString::fromLatin1(f));
    TSourceInfoRoot root;
    auto r = Load(root, {tree.path(u"top"_s)}, {tree.path(u"loose.jpg"_s)});
    root.ApplyLoad(*r);
    const QString base = tree.root();

    auto fill = [&] {
        QList<TSourceInfo*> list;
        root.FillList(list, Criteria());
        return Names(list, base);
    };
    EXPECT_EQ(fill().size(), 10); // 3 folders + 7 files

    {
        std::lock_guard lock(Criteria().Lock());
        Criteria().TextFilter().SetKind(TSortKind::sokCurrentName);
        Criteria().TextFilter().SetIncludeText(u"JPG|png"_s);
        Criteria().TextFilter().SetExcludeText(u"THUMB"_s);
    }
    EXPECT_EQ(fill(), (QStringList{u"loose.jpg"_s, u"top/Template/e.jpg"_s, u"top/a.jpg"_s,
                                   u"top/b.png"_s, u"top/sub/d.jpg"_s}));
    EXPECT_EQ(Criteria().ExcludedCount(), 5); // thumb, c.txt and the three folders
    TSourceInfo* thumb = root.FindNode(tree.path(u"top/thumb.jpg"_s));
    EXPECT_FALSE(thumb->FValid);

    {
        std::lock_guard lock(Criteria().Lock());
        Criteria().TextFilter().SetIncludeText(u"|"_s);
        Criteria().TextFilter().SetExcludeText({});
        Criteria().ApplyExclusions(true, EncodeExclusionTerms({u"temp"_s}), false, {}, true,
                                   EncodeExclusionTerms({u".png"_s}));
    }
    // The path term "temp" also hits "Template"; the extension term drops b.png.
    QStringList all = fill();
    EXPECT_FALSE(all.contains(u"top/Template/e.jpg"_s));
    EXPECT_FALSE(all.contains(u"top/b.png"_s));
    EXPECT_TRUE(all.contains(u"top/Template"_s));
    EXPECT_EQ(all.size(), 8);

    {
        std::lock_guard lock(Criteria().Lock());
        Criteria().ApplyExclusions(false, {}, false, {}, false, {});
        Criteria().DisplayFilter().SetIncludeSubDirs(false);
    }
    // Contents of added folders hidden; the added folder and the loose file stay.
    EXPECT_EQ(fill(), (QStringList{u"loose.jpg"_s, u"top"_s}));
    EXPECT_EQ(Criteria().ExcludedCount(), 0);
    TSourceInfo* a = root.FindNode(tree.path(u"top/a.jpg"_s));
    a->FNewName = u"changed.jpg"_s;
    fill();
    EXPECT_FALSE(a->FValid);
    EXPECT_EQ(a->FNewName, u"a.jpg"_s); // a hidden item keeps its name
}

namespace {

// Creates a file or folder whose path is given as raw bytes.
void MakeRaw(const QByteArray& path, bool folder) {
    if (folder)
        ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.constData();
    else
        ::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644));
}

} // namespace

// However a linked folder reaches the loader, it is an item and what it points to stays out.
TEST(SourceRoot, LinkedFoldersAreItemsNeverEntered) {
    struct Case {
        const char* name;
        QString linkTarget; // relative to the tree root, or "." for the folder itself
        QString requested;  // the folder given to the loader, relative
    };
    const Case cases[] = {
        {"link given as the folder", u"out"_s, u"w/ld"_s},
        {"link met while recursing", u"out"_s, u"w"_s},
        {"link to its own folder", u"."_s, u"w"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree tree;
        tree.writeFile(u"out/secret.txt"_s);
        tree.writeFile(u"w/mine.txt"_s);
        const QString target = c.linkTarget == u"."_s ? c.linkTarget : tree.path(c.linkTarget);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(tree.path(u"w/ld"_s)).constData()),
                  0);
        TSourceInfoRoot root;
        auto result = Load(root, {tree.path(c.requested)});
        root.ApplyLoad(*result);
        TSourceInfo* link = root.FindNode(tree.path(u"w/ld"_s));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->FIsIncluded);
        EXPECT_FALSE(link->HasChilds());
        EXPECT_EQ(root.FindNode(tree.path(u"out/secret.txt"_s)), nullptr);
        EXPECT_EQ(root.FindNode(tree.path(u"w/ld/mine.txt"_s)), nullptr);
    }
}

// A name is bytes: names that are not UTF-8 are loaded, in folders and below them, and their
// full names give back the exact bytes.
TEST(SourceRoot, LoaderKeepsNamesThatAreNotUtf8) {
    TempTree tree;
    const QByteArray base = QFile::encodeName(tree.root());
    MakeRaw(base + "/top", true);
    MakeRaw(base + "/top/caf\xe9.txt", false);
    MakeRaw(base + "/top/d\xff", true);
    MakeRaw(base + "/top/d\xff/x\x80y.txt", false);
    TSourceInfoRoot root;
    auto result = Load(root, {tree.path(u"top"_s)});
    root.ApplyLoad(*result);
    EXPECT_EQ(Counts(root), std::pair(2, 2));
    for (const QByteArray& bytes :
         QList<QByteArray>{base + "/top/caf\xe9.txt", base + "/top/d\xff/x\x80y.txt"}) {
        TSourceInfo* node = root.FindNode(DecodeFileName(bytes));
        ASSERT_NE(node, nullptr) << bytes.constData();
        EXPECT_EQ(EncodeFileName(node->FullName()), bytes);
    }
    EXPECT_TRUE(result->Problems.empty());
}

// Entries whose path the system cannot take are reported, not dropped without a word.
TEST(SourceRoot, LoaderReportsPathsTooLongAndUnreadableFolders) {
    TempTree tree;
    tree.writeFile(u"top/short.txt"_s);
    // Build a chain of folders relative to open handles, so no path is ever too long for us.
    const QByteArray part(200, 'd');
    int fd = ::open(QFile::encodeName(tree.path(u"top"_s)).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    QByteArray deep = QFile::encodeName(tree.path(u"top"_s));
    while (deep.size() + 1 + part.size() < kMaxPathBytes) {
        ASSERT_EQ(::mkdirat(fd, part.constData(), 0755), 0);
        const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        ASSERT_GE(fd, 0);
        deep += '/' + part;
    }
    // Crosses the limit: a file and a folder whose paths are too long.
    const QByteArray longName(255, 'f');
    ::close(::openat(fd, longName.constData(), O_CREAT | O_WRONLY, 0644));
    ASSERT_EQ(::mkdirat(fd, QByteArray(255, 'g').constData(), 0755), 0);
    ::close(fd);

    TSourceInfoRoot root;
    auto result = Load(root, {tree.path(u"top"_s)});
    root.ApplyLoad(*result);
    QStringList reported;
    for (const TLoadProblem& p : result->Problems) {
        EXPECT_EQ(p.Error, ENAMETOOLONG);
        reported.append(ExtractFileName(p.Path).left(1));
    }
    reported.sort();
    EXPECT_EQ(reported, (QStringList{u"f"_s, u"g"_s}));
    EXPECT_NE(root.FindNode(tree.path(u"top/short.txt"_s)), nullptr);

    // A folder that cannot be listed is reported too (root may read anything).
    if (::geteuid() != 0) {
        tree.makeDir(u"locked"_s);
        QFile::setPermissions(tree.path(u"locked"_s), QFileDevice::WriteOwner);
        auto locked = Load(root, {tree.path(u"locked"_s)});
        QFile::setPermissions(tree.path(u"locked"_s), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
        ASSERT_FALSE(locked->Problems.empty());
        EXPECT_EQ(locked->Problems.front().Error, EACCES);
    }
    // QTemporaryDir cannot remove paths this long; rm can.
    QProcess::execute(u"rm"_s, {u"-rf"_s, tree.path(u"top"_s)});
}
