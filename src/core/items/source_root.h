#pragma once

#include "core/items/source_info.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TCriteria;
struct TFolderLoadResult;

// The item tree: one root node per file-system root, the nodes of Part "item model" below, and
// the number of included folders and files.
//
// Thread rules: the tree is changed only on the thread that owns it (the UI thread). While the
// loading thread runs, it only reads the tree (to skip what is already there) and the owner
// changes nothing; its result is hung into the tree by ApplyLoad on the owner's thread.
class TSourceInfoRoot {
public:
    TSourceInfoRoot() = default;
    TSourceInfoRoot(const TSourceInfoRoot&) = delete;
    TSourceInfoRoot& operator=(const TSourceInfoRoot&) = delete;

    // Reads the disk. Paths are made absolute and cleaned.
    void AddFile(const QString& path);
    void AddFolder(const QString& path);
    // A folder item becomes not included (its contents stay); a file node is destroyed.
    void Remove(const QString& path);
    void Clear();

    // The filter walk: appends the items that pass the filters (and marks them valid); every
    // other included item gets FValid false and its current name as new name.
    void FillList(QList<TSourceInfo*>& list, TCriteria& criteria);
    // Full names of all included folders, in tree walk order.
    void GetFolderList(QStringList& list) const;
    // Re-hangs a file node after its move on disk; with a history item (undo/redo of a move)
    // target and names come from that item.
    void MoveFile(TSourceInfo* info, const TSourceInfo* histItem = nullptr);

    TSourceInfo* GetRootNode(const QString& path);
    static TSourceInfo* FindChild(const TSourceInfo* folder, QStringView name);
    // Walks from the root along the path's components, creating not-included folder nodes.
    TSourceInfo* ForceFolderNode(const QString& path);
    // The node at `path`, or none; never creates anything (safe for the loading thread while
    // the tree does not change).
    TSourceInfo* FindNode(const QString& path) const;
    static TIOInfo ReadFolderInfo(const QString& path, bool included);
    // False when there is no file (or folder) at `path`.
    static bool ReadFileInfo(const QString& path, TIOInfo& info);
    void ResetCounts();

    TCountInfo CountInfo() const; // under the counts' lock
    int RootCount() const { return int(FList.size()); }
    TSourceInfo* Root(int index) const { return FList[std::size_t(index)].get(); }

    // Hangs the loading thread's nodes into the tree, in the order they were found.
    void ApplyLoad(TFolderLoadResult& result);

    // Called after every change that may destroy nodes, so that lists of node pointers held
    // elsewhere (the flat list) are dropped before anyone can use them.
    void SetOnStructureChanged(std::function<void()> fn) { FOnStructureChanged = std::move(fn); }

private:
    TSourceInfo* AddFolderNode(const QString& path, const TIOInfo* info);
    TSourceInfo* NewFolderNode(TSourceInfo* parent, const TIOInfo& info, const QString& path);
    void ChangeCounts(int folders, int files);
    void StructureChanged();

    std::vector<std::unique_ptr<TSourceInfo>> FList;
    mutable QMutex FLock; // guards FCountInfo
    TCountInfo FCountInfo;
    std::function<void()> FOnStructureChanged;
};

} // namespace quillon
