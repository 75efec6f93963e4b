#pragma once

#include "core/items/source_info.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// The work of the loading thread: listing folders and reading files into new nodes that belong
// to the loader until the tree's owner hangs them in (TSourceInfoRoot::ApplyLoad).
namespace quillon {

class TSourceInfoRoot;

// One folder the loader met, with the new file nodes found directly in it.
struct TStagedFolder {
    QString Path;           // absolute and clean, no trailing separator (the root: "/")
    bool AddAsItem = false; // add the folder itself as an included item
    TIOInfo Info;           // the folder's own data (when AddAsItem)
    bool FoldCase = false;  // its file system folds case in names
    std::vector<std::unique_ptr<TSourceInfo>> Files; // parentless until applied
};

// An entry the loader met but could not take: its path is too long for the system calls
// (ENAMETOOLONG) or its folder could not be listed.
struct TLoadProblem {
    QString Path;
    int Error = 0; // errno
};

struct TFolderLoadResult {
    std::vector<TStagedFolder> Folders;
    // Running counts for the progress text; written by the loader, read by anyone.
    std::atomic<int> FolderCount{0};
    std::atomic<int> FileCount{0};
    std::vector<TLoadProblem> Problems;
    bool Cancelled = false;
};

struct TLoadRequest {
    QStringList Folders; // existing folders to add
    QStringList Files;   // existing files to add
    bool SubDirs = true; // the display filter's sub-folder switch when the run started
    bool IncludeFiles = true;
    bool ReadMetaData = true;
    int Threads = 0; // threads that read the folders of a recursive add; 0: as the machine has
};

// Runs the load. `tree` is only read (to skip items that are already there) and must not change
// while this runs; `cancel` is polled between items.
void RunLoad(const TLoadRequest& request, const TSourceInfoRoot* tree,
             const std::atomic<bool>& cancel, TFolderLoadResult& result);

// Sub-folders of `folder` at every depth (parents before their children), not descending into
// symbolic links; a symbolic link to a folder is listed but not entered. Entries whose path is
// too long and folders that cannot be listed go to `problems`.
QStringList ListSubFolders(const QString& folder, const std::atomic<bool>* cancel = nullptr,
                           std::vector<TLoadProblem>* problems = nullptr);

// Paths of this many bytes or more cannot be handed to the system (PATH_MAX).
inline constexpr qsizetype kMaxPathBytes = 4096;

} // namespace quillon
