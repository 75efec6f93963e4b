#include "core/items/folder_loader.h"
#include "core/items/source_root.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <mutex>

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
    hist->FPrevPath = tree.path(u"src/"_s);
    hist->SetCurrName(u"b.jpg"_s);
    hist->FNewName = u"a.jpg"_s;
    root.MoveFile(a, hist.get());
    EXPECT_EQ(a->FullName(), tree.path(u"src/a.jpg"_s));
    EXPECT_EQ(a->FPrevName, u"b.jpg"_s);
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
