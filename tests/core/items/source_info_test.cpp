/*
 * Checks the tree nodes that hold each file's or folder's current name and path and its planned
 * new ones. Apart from the metadata test, every test works on a tree built in memory by a small
 * fixture, so nothing touches the disk. The Tree fixture hangs a root, two folders and any number
 * of files below one another through AddChild. Each test then changes names, move requests or
 * flags on those nodes and reads back extensions, paths, colours and column texts. Tests that
 * change the global display filter or options restore them before they end.
 */
#include "core/items/source_info.h"
#include "core/items/source_info_meta.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/options.h"
#include "platform/fs_paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every node gets the same fixed timestamp, so date columns can be checked against known text.
// Size defaults to zero, which the folders keep.
TIOInfo Info(const QString& name, bool folder, bool included = true, qint64 size = 0) {
    TIOInfo i;
    i.Name = name;
    i.IsFolder = folder;
    i.IsIncluded = included;
    i.Size = size;
    i.LastModified = i.Created = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    return i;
}

// A detached tree "/" -> home -> photos -> (files), built without touching the disk.
struct Tree {
    // The root's own name is the path "/". This is why ancestors' full names below join into
    // "/home/photos/" without doubled separators.
    std::unique_ptr<TSourceInfo> root = TSourceInfo::CreateAsRoot(u"/"_s);
    TSourceInfo* home = nullptr;
    TSourceInfo* photos = nullptr;

    Tree() {
        home = root->AddChild(
            std::make_unique<TSourceInfo>(Info(u"home"_s, true, false), root.get(), false));
        photos = home->AddChild(
            std::make_unique<TSourceInfo>(Info(u"photos"_s, true, true), home, false));
    }
    // Files default to photos as their parent and always get 1536 bytes, the size the copy and
    // column tests expect.
    TSourceInfo* file(const QString& name, TSourceInfo* parent = nullptr) {
        parent = parent ? parent : photos;
        return parent->AddChild(
            std::make_unique<TSourceInfo>(Info(name, false, true, 1536), parent, false));
    }
};

struct DisplayFilterGuard {
    // The copy is taken when the guard is built. Declare the guard before any change to the global
    // filter, or the changed filter is what gets restored.
    TDisplayFilter saved = Criteria().DisplayFilterCopy();
    ~DisplayFilterGuard() {
        // The global filter is written back only under the criteria lock, the same lock the tests
        // hold when they change it.
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter() = saved;
    }
};

} // namespace

TEST(SourceInfo, ExtensionsAndNamesWithoutExtension) {
    Tree t;
    struct Case {
        QString name;
        QString ext;
    };
    // Only the last dot starts an extension. "a.tar.gz" gives ".gz", a name that starts with a dot
    // is all extension, and a trailing dot alone is an extension.
    const Case cases[] = {{u"a.tar.gz"_s, u".gz"_s},
                          {u".profile"_s, u".profile"_s},
                          {u"name."_s, u"."_s},
                          {u"noext"_s, u""_s}};
    for (const Case& c : cases) {
        TSourceInfo* f = t.file(c.name);
        EXPECT_EQ(f->CurrExtension(), c.ext) << c.name.toStdString();
        f->SetNewExtension(f->CurrExtension());
        // Setting the current extension as the new one must give the rest of the name back. For
        // example, "a.tar.gz" chopped by 3 characters gives "a.tar".
        EXPECT_EQ(f->NewNameWithoutExtension(), c.name.chopped(c.ext.size()));
    }
    EXPECT_EQ(t.photos->CurrExtension(), u""_s);
    // Folders have no extension, so a new one set on them is dropped and their whole name stays as
    // the name without extension.
    t.photos->SetNewExtension(u".x"_s);
    EXPECT_EQ(t.photos->NewExtension(), u""_s);
    EXPECT_EQ(t.photos->NewNameWithoutExtension(), u"photos"_s);
}

// An unchanged extension is kept as a reference to the current name: renaming the file, copying
// it and clearing the extension must all read as if the text were stored.
TEST(SourceInfo, NewExtensionSurvivesRenamesAndCopies) {
    Tree t;
    TSourceInfo* f = t.file(u"a.jpg"_s);
    f->FNewName = u"b.jpg"_s;
    f->SetNewExtension(u".jpg"_s);
    EXPECT_EQ(f->NewExtension(), u".jpg"_s);
    EXPECT_EQ(f->NewNameWithoutExtension(), u"b"_s);

    f->SetCurrName(u"x.jpg"_s); // same extension
    EXPECT_EQ(f->NewExtension(), u".jpg"_s);
    // The stored extension no longer follows the current name once it differs. Renaming the file
    // to "y.tar" still leaves ".jpg".
    f->SetCurrName(u"y.tar"_s); // the extension was meant, not the current name's
    EXPECT_EQ(f->NewExtension(), u".jpg"_s);
    EXPECT_EQ(f->NewNameWithoutExtension(), u"b"_s);
    EXPECT_EQ(f->GetCopy()->NewExtension(), u".jpg"_s);

    f->SetNewExtension(u".tar"_s);
    auto copy = f->GetCopy();
    // Even after the copy is detached from its parent and renamed to a name without an extension,
    // its new extension must still read ".tar".
    copy->DecouplePath();
    copy->SetCurrName(u"z"_s);
    EXPECT_EQ(copy->NewExtension(), u".tar"_s);
    EXPECT_EQ(f->NewExtension(), u".tar"_s);

    // A null text clears the extension, and the name without extension then becomes the whole new
    // name.
    f->SetNewExtension(QString());
    EXPECT_EQ(f->NewExtension(), u""_s);
    EXPECT_EQ(f->NewNameWithoutExtension(), u"b.jpg"_s);
}

TEST(SourceInfo, PathsAreAssembledFromAncestors) {
    Tree t;
    TSourceInfo* f = t.file(u"x.jpg"_s);
    EXPECT_EQ(f->CurrPath(), u"/home/photos/"_s);
    EXPECT_EQ(f->FullName(), u"/home/photos/x.jpg"_s);
    EXPECT_EQ(t.root->FullName(), u"/"_s);
    // A node's current path is its parent's full name. home sits directly under the root, so its
    // path is "/".
    EXPECT_EQ(t.home->CurrPath(), u"/"_s);

    // Renaming a folder moves everything below it without touching the nodes.
    t.home->SetCurrName(u"users"_s);
    EXPECT_EQ(f->FullName(), u"/users/photos/x.jpg"_s);
    // Renaming re-keys the node in its parent's child map, so the old name no longer finds it.
    EXPECT_EQ(t.root->FindChild(u"home"), nullptr);
    EXPECT_EQ(t.root->FindChild(u"users"), t.home);

    // The new path uses the ancestors' new names.
    t.home->FNewName = u"people"_s;
    t.photos->FNewName = u"pics"_s;
    EXPECT_EQ(f->AssembleNewPath(), u"/people/pics/"_s);
    EXPECT_EQ(f->NewPath(), u"/people/pics/"_s);
}

TEST(SourceInfo, RekeyingOnRename) {
    Tree t;
    TSourceInfo* a = t.file(u"a.txt"_s);
    t.file(u"b.txt"_s);
    ASSERT_EQ(t.photos->ChildCount(), 2);

    // A change of case alone gives a new key on a case-sensitive parent. The node is moved to that
    // key rather than added a second time.
    a->SetCurrName(u"A.txt"_s); // case only: still there once
    EXPECT_EQ(t.photos->ChildCount(), 2);
    EXPECT_EQ(t.photos->FindChild(u"A.txt"), a);
    EXPECT_EQ(t.photos->FindChild(u"a.txt"), nullptr); // exact keys on a POSIX file system

    // Renaming onto a sibling's key destroys that sibling. The count drops from 2 to 1, and the
    // renamed node stays under the same parent.
    a->SetCurrName(u"b.txt"_s); // the sibling under that key is destroyed
    EXPECT_EQ(t.photos->ChildCount(), 1);
    EXPECT_EQ(t.photos->FindChild(u"b.txt"), a);
    EXPECT_EQ(a->Parent(), t.photos);
}

TEST(SourceInfo, KeysFoldCaseOnWindowsFileSystems) {
    Tree t;
    // Case folding is set per parent before any child is added, so keys are folded from the first
    // insert on, including non-ASCII letters.
    t.photos->SetFoldsCase(true);
    TSourceInfo* a = t.file(u"Ärger.TXT"_s);
    EXPECT_EQ(t.photos->FindChild(u"ärger.txt"), a);
    EXPECT_EQ(t.photos->FindChild(u"ÄRGER.TXT"), a);
    // A name that folds to a different key finds nothing.
    EXPECT_EQ(t.photos->FindChild(u"\u00C9"), nullptr);
    a->SetCurrName(u"ärger.txt"_s); // same key: kept, not destroyed
    EXPECT_EQ(t.photos->ChildCount(), 1);
    EXPECT_EQ(t.photos->FindChild(u"ÄRGER.txt"), a);
    // A file whose key equals an existing one replaces it.
    TSourceInfo* b = t.file(u"ÄRGER.txt"_s);
    EXPECT_EQ(t.photos->ChildCount(), 1);
    EXPECT_EQ(t.photos->FindChild(u"ärger.txt"), b);
}

TEST(SourceInfo, OperationRequests) {
    Tree t;
    TSourceInfo* f = t.file(u"a.jpg"_s);
    TSourceInfo* d = t.photos;
    auto both = [](const TSourceInfo* n) {
        return std::pair(n->IsOperationRequested(TFileOperationType::fotRename),
                         n->IsOperationRequested(TFileOperationType::fotMove));
    };
    EXPECT_EQ(both(f), std::pair(false, false));
    f->FNewName = u"b.jpg"_s;
    EXPECT_EQ(both(f), std::pair(true, false));
    f->MoveInfo().FProceed = true;
    f->MoveInfo().FNewSubFolder = u"2024"_s;
    // With a move requested, a changed name no longer counts as a rename. The pair turns from
    // (true, false) to (false, true).
    EXPECT_EQ(both(f), std::pair(false, true));
    f->FIsChecked = false;
    EXPECT_EQ(both(f), std::pair(false, false));
    f->FIsChecked = true;
    f->FIsLocked = true;
    // An unchecked or locked node requests neither operation, whatever its names and move settings
    // say.
    EXPECT_EQ(both(f), std::pair(false, false));

    d->FNewName = u"pics"_s;
    d->MoveInfo().FProceed = true;
    // For a folder, a move request is ignored, but its new name still asks for a rename.
    EXPECT_EQ(both(d), std::pair(true, false));
    EXPECT_EQ(d->NewPath(), u"/home/"_s); // folders are never moved
}

TEST(SourceInfo, MoveTargets) {
    Tree t;
    TSourceInfo* f = t.file(u"a.jpg"_s);
    f->MoveInfo().FProceed = true;
    f->MoveInfo().FNewSubFolder = u"2024/03"_s;
    // With no target path, the sub-folder is appended to the current path, and a trailing
    // separator is always added.
    EXPECT_EQ(f->NewPath(), u"/home/photos/2024/03/"_s);
    f->MoveInfo().FNewPath = u"/archive"_s;
    EXPECT_EQ(f->NewPath(), u"/archive/2024/03/"_s);
    f->MoveInfo().FNewSubFolder.clear();
    EXPECT_EQ(f->NewPath(), u"/archive/"_s);
    EXPECT_EQ(f->NewDisplayPath(), u"/archive/"_s);
    // Nothing in common but the root: the short form is the whole target.
    EXPECT_EQ(f->NewPathInShortFormat(), u"/archive/"_s);
    f->MoveInfo().FNewPath = u"/home/archive"_s;
    // The short form replaces the part shared with the current path by "...". Here "/home/archive"
    // shares "/home" with "/home/photos/", so ".../archive/" is left.
    EXPECT_EQ(f->NewPathInShortFormat(), u".../archive/"_s);
    f->MoveInfo().FNewPath = u"/archive"_s;
    // Reset clears the request but leaves the target text, so the new path falls back to the
    // current path.
    f->MoveInfo().Reset();
    EXPECT_FALSE(f->MoveInfo().FProceed);
    EXPECT_EQ(f->NewPath(), u"/home/photos/"_s);
}

TEST(SourceInfo, DisplayPathAndShortFormat) {
    DisplayFilterGuard guard;
    Tree t;
    TSourceInfo* sub = t.photos->AddChild(
        std::make_unique<TSourceInfo>(Info(u"2024"_s, true, true), t.photos, false));
    TSourceInfo* f = t.file(u"a.jpg"_s, sub);
    t.photos->FNewName = u"pics"_s;

    // photos is an included, valid ancestor: its new name shows in the path.
    EXPECT_EQ(f->NewDisplayPath(), u"/home/pics/2024/"_s);
    EXPECT_EQ(f->NewPathInShortFormat(), u".../pics/2024/"_s);
    EXPECT_EQ(f->FontColorNewPath(), clChangedPath);

    t.photos->FValid = false; // filtered out: its new name no longer counts
    EXPECT_EQ(f->NewDisplayPath(), u"/home/photos/2024/"_s);
    t.photos->FValid = true;

    {
        std::lock_guard lock(Criteria().Lock());
        // With folders excluded from display, ancestors' new names are not shown and the path
        // counts as unchanged.
        Criteria().DisplayFilter().SetIncludeDirs(false);
    }
    EXPECT_EQ(f->NewDisplayPath(), u"/home/photos/2024/"_s);
    EXPECT_EQ(f->FontColorNewPath(), clUnchanged);
    // Unchanged: "..." and the last folder; a root shows itself.
    EXPECT_EQ(f->NewPathInShortFormat(), u".../2024/"_s);
    EXPECT_EQ(t.home->NewPathInShortFormat(), u"/"_s);
}

TEST(SourceInfo, CopiesForTheHistory) {
    Tree t;
    TSourceInfo* f = t.file(u"a.jpg"_s);
    f->FNewName = u"b.jpg"_s;
    f->SetFailureMsg(u"ok"_s);
    f->SetPrevName(u"prev.jpg"_s);
    f->SetUndoPath(u"/undo/"_s);
    f->SetRedoPath(u"/redo/"_s);
    f->SetPrevPath(u"/prev/"_s);
    f->MoveInfo().FProceed = true;
    f->MoveInfo().FNewPath = u"/x"_s;

    TSourceInfo untouched;
    untouched.FNewName = u"keep"_s;
    // Assigning from null leaves every field of the target as it was.
    untouched.Assign(nullptr);
    EXPECT_EQ(untouched.FNewName, u"keep"_s);

    // A copy keeps its parent pointer but is not added to the parent's children, and its rare
    // texts are its own.
    auto copy = f->GetCopy();
    EXPECT_EQ(copy->Parent(), t.photos);
    EXPECT_EQ(t.photos->ChildCount(), 1); // a copy is not hung into the tree
    EXPECT_FALSE(copy->FIsIncluded);      // not copied
    EXPECT_EQ(copy->CurrName(), u"a.jpg"_s);
    EXPECT_EQ(copy->FNewName, u"b.jpg"_s);
    EXPECT_EQ(copy->MoveInfo().FNewPath, u"/x"_s);
    EXPECT_EQ(copy->FSize, 1536);
    EXPECT_EQ(copy->FailureMsg(), u"ok"_s);
    EXPECT_EQ(copy->PrevName(), u"prev.jpg"_s);
    EXPECT_EQ(copy->UndoPath(), u"/undo/"_s);
    EXPECT_EQ(copy->RedoPath(), u"/redo/"_s);
    EXPECT_EQ(copy->PrevPath(), u"/prev/"_s);
    copy->SetUndoPath(u"/changed/"_s); // the copy's texts are its own
    EXPECT_EQ(f->UndoPath(), u"/undo/"_s);

    // Detaching stores the current path in the node itself and also sets it as the previous path.
    // From then on, the previous path serves as the copy's new path.
    copy->DecouplePath();
    EXPECT_TRUE(copy->IsDecoupled());
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->OwnPath(), u"/home/photos/"_s);
    EXPECT_EQ(copy->PrevPath(), u"/home/photos/"_s);
    EXPECT_EQ(copy->FullName(), u"/home/photos/a.jpg"_s);
    copy->SetPrevPath(u"/elsewhere/"_s);
    EXPECT_EQ(copy->NewPath(), u"/elsewhere/"_s);
    EXPECT_EQ(copy->NewDisplayPath(), u"/elsewhere/"_s);

    // The copy lives on after its original's tree is gone.
    t.root.reset();
    EXPECT_EQ(copy->CurrPath(), u"/home/photos/"_s);
}

TEST(SourceInfo, Colours) {
    Tree t;
    TSourceInfo* f = t.file(u"a.jpg"_s);
    EXPECT_EQ(f->FBgColor, clWhite);
    EXPECT_EQ(t.photos->FBgColor, clFolderBackground);
    EXPECT_EQ(f->FontColorOldName(), clWindowText);
    EXPECT_EQ(f->FontColorNewName(), clUnchanged);
    // The name comparison is case-sensitive, so "A.jpg" against "a.jpg" counts as a changed name.
    f->FNewName = u"A.jpg"_s; // case counts
    EXPECT_EQ(f->FontColorNewName(), clChangedName);
    f->FIsConflict = true;
    // A conflict takes priority over every other state and colours both the old and the new name.
    EXPECT_EQ(f->FontColorNewName(), clConflict);
    EXPECT_EQ(f->FontColorOldName(), clConflict);
    EXPECT_EQ(clChangedName, 0xFF056C0Fu);
}

TEST(SourceInfo, ColumnValues) {
    Tree t;
    TSourceInfo* f = t.file(u"a.JPG"_s);
    f->FNewName = u"b.jpg"_s;
    EXPECT_EQ(f->GetData(TSortKind::sokCurrentName), u"a.JPG"_s);
    EXPECT_EQ(f->GetData(TSortKind::sokNewName), u"b.jpg"_s);
    EXPECT_EQ(f->GetData(TSortKind::sokExtension), u".JPG"_s);
    EXPECT_EQ(f->GetData(TSortKind::sokCurrentPath), u"/home/photos/"_s);
    EXPECT_EQ(f->GetData(TSortKind::sokSize), FormatFileSize(1536));
    // Folders show no size. A file's size goes through the same FormatFileSize the program uses,
    // so the test does not depend on locale.
    EXPECT_EQ(t.photos->GetData(TSortKind::sokSize), u""_s);
    EXPECT_FALSE(f->GetData(TSortKind::sokModificationDate).isEmpty());
    // The fixed time 10:20:30 contains "10:20" whether or not the format shows seconds, so either
    // match is accepted.
    EXPECT_TRUE(f->GetData(TSortKind::sokModificationDate).contains(u"20:30"_s) ||
                f->GetData(TSortKind::sokModificationDate).contains(u"10:20"_s));
    for (TSortKind k : {TSortKind::sokNone, TSortKind::sokName, TSortKind::sokExifData,
                        TSortKind::sokExifCameraMake, TSortKind::sokAudioTitle})
        EXPECT_EQ(f->GetData(k), u""_s);

    // This option is global, so the test saves it and restores it at the end.
    const bool saved = Options().ShortPreviewPath;
    Options().ShortPreviewPath = false;
    EXPECT_EQ(f->GetData(TSortKind::sokNewPath), u"/home/photos/"_s);
    Options().ShortPreviewPath = true;
    EXPECT_EQ(f->GetData(TSortKind::sokNewPath), u".../photos/"_s);
    Options().ShortPreviewPath = saved;
}

TEST(SourceInfo, MetaDataOnDemand) {
    test::TempTree disk;
    auto root = TSourceInfo::CreateAsRoot(IncludeTrailingPathDelimiter(disk.root()));
    std::vector<TSourceInfo*> items;
    for (int i = 0; i < 40; ++i) {
        // Odd indexes get ".jpg" and are written as empty files. Even indexes get ".txt" and never
        // exist on disk.
        const QString name = QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? u"jpg"_s : u"txt"_s);
        if (i % 2)
            disk.writeFile(name); // empty pictures: read, nothing found
        items.push_back(
            root->AddChild(std::make_unique<TSourceInfo>(Info(name, false), root.get(), false)));
    }
    for (TSourceInfo* item : items)
        EXPECT_FALSE(item->MetaInfo().IsRead());

    // The flag is already set, so reading stops before any file is opened. Items without a media
    // extension are still marked as read, because there is nothing to read for them.
    const std::atomic<bool> cancelled{true};
    ReadMetaData(items, &cancelled);
    for (TSourceInfo* item : items)
        EXPECT_EQ(item->MetaInfo().IsRead(), !HasMetaDataExtension(*item))
            << "cancelled: only names without media extensions are settled";
    ReadMetaData(items);
    for (TSourceInfo* item : items) {
        EXPECT_TRUE(item->MetaInfo().IsRead());
        // The empty pictures are read but yield no image metadata.
        EXPECT_FALSE(item->MetaInfo().AreMetaDataAvailable(TMetaDataType::mdtImage));
    }
}

TEST(SourceInfo, CriteriaDemandMetaDataForMetadataSortAndActiveFilter) {
    TCriteria c;
    EXPECT_FALSE(c.NeedsMetaData());
    c.Sort().SetKind(TSortKind::sokExifDate);
    EXPECT_TRUE(c.NeedsMetaData());
    c.Sort().SetKind(TSortKind::sokCurrentName);
    // A metadata filter kind alone does not demand reading. Reading is needed only once the filter
    // has an include term.
    c.SetTextFilter(TSortKind::sokExifCameraMake, {}, {});
    EXPECT_FALSE(c.NeedsMetaData()) << "a filter without terms reads nothing";
    c.SetTextFilter(TSortKind::sokExifCameraMake, u"canon"_s, {});
    EXPECT_TRUE(c.NeedsMetaData());

    // Other code may already hold demands, so the test checks that removing its own demand
    // restores the earlier state rather than false.
    const bool before = IsMetaDataDemanded();
    const int id = AddMetaDataDemand([] { return true; });
    EXPECT_TRUE(IsMetaDataDemanded());
    RemoveMetaDataDemand(id);
    EXPECT_EQ(IsMetaDataDemanded(), before);
}
