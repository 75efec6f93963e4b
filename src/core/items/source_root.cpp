/*
 * Builds and changes the item tree: one root node per file-system root, folder nodes made on the
 * way to any added path, and file nodes read from disk with statx. Adds and removals keep the
 * included folder and file counts in step under a mutex. Removing a file node, Clear, and a move
 * onto a name the target folder already holds call the structure-changed callback, so pointer
 * lists held elsewhere are dropped. ApplyLoad merges a loading thread's staged nodes. FillList and
 * GetFolderList walk the tree depth first without recursion.
 */
#include "core/items/source_root.h"
#include "platform/file_names.h"

#include "core/items/folder_loader.h"
#include "core/ordering/criteria.h"
#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include <QFile>
#include <QMutexLocker>

#include <fcntl.h>
#include <sys/stat.h>

namespace quillon {

namespace {

struct TStatValues {
    bool IsFolder = false;
    qint64 Size = 0;
    qint64 Modified = 0;
    qint64 Created = 0;
};

// Milliseconds since the epoch: tv_sec 1 and tv_nsec 250000000 give 1000 + 250 = 1250.
qint64 Ms(const struct statx_timestamp& t) {
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool StatPath(const QString& path, TStatValues& v) {
    const QByteArray local = EncodeFileName(path);
    struct statx sx;
    const unsigned mask = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    // The link target is stat'ed first; if that fails, for example on a dangling link, the link
    // itself is stat'ed, so the path still counts as present.
    if (::statx(AT_FDCWD, local.constData(), AT_NO_AUTOMOUNT, mask, &sx) != 0 &&
        ::statx(AT_FDCWD, local.constData(), AT_NO_AUTOMOUNT | AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
        return false;
    v.IsFolder = S_ISDIR(sx.stx_mode);
    v.Size = qint64(sx.stx_size);
    v.Modified = Ms(sx.stx_mtime);
    // A file system that reports no birth time gets the modification time as its creation time.
    v.Created = (sx.stx_mask & STATX_BTIME) ? Ms(sx.stx_btime) : v.Modified;
    return true;
}

// Visits every node below the roots, each before its children, without recursion.
template <typename Fn>
void WalkTree(const std::vector<std::unique_ptr<TSourceInfo>>& roots, Fn fn) {
    // Children are popped from the back, so siblings are visited in reverse ForEachChild order;
    // the root nodes themselves are never passed to fn.
    std::vector<TSourceInfo*> stack;
    for (const auto& root : roots) {
        stack.clear();
        root->ForEachChild([&](TSourceInfo* c) { stack.push_back(c); });
        while (!stack.empty()) {
            TSourceInfo* node = stack.back();
            stack.pop_back();
            fn(node);
            node->ForEachChild([&](TSourceInfo* c) { stack.push_back(c); });
        }
    }
}

} // namespace

TIOInfo TSourceInfoRoot::ReadFolderInfo(const QString& path, bool included) {
    TIOInfo info;
    info.Name = ExtractFileName(ExcludeTrailingPathDelimiter(path));
    info.IsFolder = true;
    info.IsIncluded = included;
    TStatValues v;
    if (StatPath(path, v)) {
        info.LastModified = QDateTime::fromMSecsSinceEpoch(v.Modified, Qt::UTC);
        info.Created = QDateTime::fromMSecsSinceEpoch(v.Created, Qt::UTC);
    } else {
        // A folder that cannot be stat'ed gets the current time for both dates instead of invalid
        // ones.
        info.LastModified = info.Created = QDateTime::currentDateTimeUtc();
    }
    return info;
}

bool TSourceInfoRoot::ReadFileInfo(const QString& path, TIOInfo& info) {
    TStatValues v;
    // A folder at the path is reported the same as a missing file.
    if (!StatPath(path, v) || v.IsFolder)
        return false;
    info.Name = ExtractFileName(path);
    info.IsFolder = false;
    info.LastModified = QDateTime::fromMSecsSinceEpoch(v.Modified, Qt::UTC);
    info.Created = QDateTime::fromMSecsSinceEpoch(v.Created, Qt::UTC);
    info.Size = v.Size;
    info.IsIncluded = true;
    return true;
}

void TSourceInfoRoot::ChangeCounts(int folders, int files) {
    QMutexLocker lock(&FLock);
    FCountInfo.FolderCount += folders;
    FCountInfo.FileCount += files;
}

void TSourceInfoRoot::ResetCounts() {
    QMutexLocker lock(&FLock);
    FCountInfo = {};
}

TCountInfo TSourceInfoRoot::CountInfo() const {
    QMutexLocker lock(&FLock);
    return FCountInfo;
}

void TSourceInfoRoot::StructureChanged() {
    if (FOnStructureChanged)
        FOnStructureChanged();
}

TSourceInfo* TSourceInfoRoot::GetRootNode(const QString& path) {
    // Roots are matched without regard to case, so two spellings of one root that differ only in
    // case share a node.
    const QString root = PathRoot(CleanAbsolutePath(path));
    for (const auto& r : FList)
        if (r->OwnPath().compare(root, Qt::CaseInsensitive) == 0)
            return r.get();
    auto node = TSourceInfo::CreateAsRoot(root);
    // Whether lookups among a node's children fold case is set per node, from the rules of the
    // file system at that path.
    node->SetFoldsCase(RulesForPath(root) == TFsRules::Windows);
    FList.push_back(std::move(node));
    return FList.back().get();
}

TSourceInfo* TSourceInfoRoot::FindChild(const TSourceInfo* folder, QStringView name) {
    return folder ? folder->FindChild(name) : nullptr;
}

TSourceInfo* TSourceInfoRoot::NewFolderNode(TSourceInfo* parent, const TIOInfo& info,
                                            const QString& path) {
    auto node = std::make_unique<TSourceInfo>(info, parent, false);
    node->SetFoldsCase(RulesForPath(path) == TFsRules::Windows);
    return parent->AddChild(std::move(node));
}

TSourceInfo* TSourceInfoRoot::ForceFolderNode(const QString& path) {
    const QString clean = CleanAbsolutePath(path);
    TSourceInfo* node = GetRootNode(clean);
    QString current = node->OwnPath();
    for (const QString& component : PathComponents(clean)) {
        current = IncludeTrailingPathDelimiter(current) + component;
        // Missing components are read from disk and created not included, so they change no
        // counts.
        TSourceInfo* child = node->FindChild(component);
        if (!child)
            child = NewFolderNode(node, ReadFolderInfo(current, false), current);
        node = child;
    }
    return node;
}

TSourceInfo* TSourceInfoRoot::FindNode(const QString& path) const {
    const QString clean = CleanAbsolutePath(path);
    const QString root = PathRoot(clean);
    const TSourceInfo* node = nullptr;
    // Without a matching root node, node stays null and the result is null.
    for (const auto& r : FList)
        if (r->OwnPath().compare(root, Qt::CaseInsensitive) == 0)
            node = r.get();
    for (const QString& component : PathComponents(clean)) {
        if (!node)
            return nullptr;
        node = node->FindChild(component);
    }
    return const_cast<TSourceInfo*>(node);
}

TSourceInfo* TSourceInfoRoot::AddFolderNode(const QString& path, const TIOInfo* info) {
    const QString clean = CleanAbsolutePath(path);
    // A root path only finds or makes its root node, which is never counted as an included folder.
    if (IsRootPath(clean))
        return GetRootNode(clean);
    TSourceInfo* parent = ForceFolderNode(ExtractFilePath(clean));
    const QString name = ExtractFileName(clean);
    TSourceInfo* child = parent->FindChild(name);
    if (!child) {
        // Staged info from the loader saves a disk read; the name and both flags are set here
        // whatever that info holds.
        TIOInfo i = info ? *info : ReadFolderInfo(clean, true);
        i.Name = name;
        i.IsFolder = true;
        i.IsIncluded = true;
        child = NewFolderNode(parent, i, clean);
        ChangeCounts(1, 0);
    } else if (child->FIsFolder && !child->FIsIncluded) {
        child->FIsIncluded = true;
        ChangeCounts(1, 0);
    }
    return child;
}

void TSourceInfoRoot::AddFolder(const QString& path) {
    AddFolderNode(path, nullptr);
}

void TSourceInfoRoot::AddFile(const QString& path) {
    const QString clean = CleanAbsolutePath(path);
    const QString name = ExtractFileName(clean);
    // A path that ends in a delimiter has no file name and is ignored.
    if (name.isEmpty())
        return;
    TSourceInfo* folder = ForceFolderNode(ExtractFilePath(clean));
    // Duplicates, and paths that are not readable files, are skipped without changing the counts.
    if (folder->FindChild(name))
        return;
    TIOInfo info;
    if (!ReadFileInfo(clean, info))
        return;
    folder->AddChild(std::make_unique<TSourceInfo>(info, folder, true));
    ChangeCounts(0, 1);
}

void TSourceInfoRoot::Remove(const QString& path) {
    TSourceInfo* node = FindNode(path);
    // Root nodes have no parent and are never removed.
    if (!node || !node->Parent())
        return;
    if (node->FIsFolder) {
        if (node->FIsIncluded) {
            // A folder keeps its node and its children, so no pointer dies and no structure change
            // is signalled.
            node->FIsIncluded = false;
            ChangeCounts(-1, 0);
        }
        return;
    }
    const bool included = node->FIsIncluded;
    // The flag was read beforehand because the node must not be touched after DeleteChild.
    node->Parent()->DeleteChild(node);
    if (included)
        ChangeCounts(0, -1);
    StructureChanged();
}

void TSourceInfoRoot::Clear() {
    FList.clear();
    TSourceInfo::ReleaseStaleNodes();
    // The counts are reset and listeners drop their pointers only after every node is gone.
    ResetCounts();
    StructureChanged();
}

void TSourceInfoRoot::FillList(QList<TSourceInfo*>& list, TCriteria& criteria) {
    TFilterPass pass(criteria);
    WalkTree(FList, [&](TSourceInfo* node) {
        if (!node->FIsIncluded)
            return;
        if (pass.Accept(*node)) {
            node->FValid = true;
            list.append(node);
        } else {
            // A filtered-out node gets its new name reset to its current one, so no rename stays
            // pending for it.
            node->FValid = false;
            node->FNewName = node->CurrName();
        }
    });
}

void TSourceInfoRoot::GetFolderList(QStringList& list) const {
    WalkTree(FList, [&](TSourceInfo* node) {
        if (node->FIsFolder && node->FIsIncluded)
            list.append(node->FullName());
    });
}

void TSourceInfoRoot::MoveFile(TSourceInfo* info, const TSourceInfo* histItem) {
    if (!info || !info->Parent() || info->FIsFolder)
        return;
    const QString target = histItem ? histItem->NewPath() : info->NewPath();
    const QString newName = histItem ? histItem->FNewName : info->FNewName;
    TSourceInfo* folder = ForceFolderNode(ExcludeTrailingPathDelimiter(target));
    // Hanging the node under itself is refused when the target path resolves to this very node.
    if (folder == info)
        return;
    std::unique_ptr<TSourceInfo> node = info->Parent()->TakeChild(info);
    if (!node)
        return;
    // For undo or redo, the node's previous name and pending name come from the history item's
    // current name, and its current name from the item's new name.
    if (histItem) {
        node->SetPrevName(histItem->CurrName());
        node->FNewName = histItem->CurrName();
    }
    node->SetCurrName(newName);
    node->ResetMoveInfo();
    // Checked before AddChild: if the target folder already holds that name, the callback runs
    // after the add so that pointer lists held elsewhere are dropped.
    const bool replaces = folder->FindChild(newName) != nullptr;
    folder->AddChild(std::move(node));
    if (replaces)
        StructureChanged();
}

void TSourceInfoRoot::ApplyLoad(TFolderLoadResult& result) {
    int files = 0;
    for (TStagedFolder& staged : result.Folders) {
        TSourceInfo* folder = staged.AddAsItem ? AddFolderNode(staged.Path, &staged.Info)
                                               : ForceFolderNode(staged.Path);
        if (!folder->FIsFolder && folder->Parent())
            continue; // a file took the folder's place in the meantime
        for (auto& node : staged.Files) {
            // A file already in the tree is skipped; its staged node is destroyed by the clear
            // below.
            if (folder->FindChild(node->CurrName()))
                continue;
            folder->AddChild(std::move(node));
            ++files;
        }
        staged.Files.clear();
    }
    result.Folders.clear();
    // Files are counted once per load under one lock; folders were already counted by
    // AddFolderNode.
    ChangeCounts(0, files);
}

} // namespace quillon
