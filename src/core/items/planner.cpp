/*
 * Carries out the planner's bookings. The Book methods append to lists under FLock and mark
 * activities planned; OnStateChanged, on the handler's thread, performs at most one activity per
 * call, testing CancelAddItems, AddItems, ClearList, DelItems and UpdateList in that order, then
 * rereads folders when the display filter changed. Adding sorts booked paths into folders and
 * files and starts a thread running RunLoad; its result is applied in the callback given to
 * FinishActivity. The shared FAlive flag keeps that callback away from a destroyed planner, and
 * FRunning exposes the running result's counts to LoadingCountInfo.
 */
#include "core/items/planner.h"

#include "core/items/folder_loader.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "metadata/meta_info.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"

#include <QMutexLocker>

#include <cerrno>

namespace quillon {

// Starting from the filter's current switches means the first OnStateChanged sees no change and
// rereads nothing.
TPlanner::TPlanner(TSourceInfoRoot& root, TActionHandler& handler, TCriteria& criteria)
    : FRoot(root), FHandler(handler), FCriteria(criteria), FAlive(std::make_shared<bool>(true)) {
    const TDisplayFilter df = criteria.DisplayFilterCopy();
    FSubsRead = df.IncludeSubDirs();
    FFilesRead = df.IncludeFiles();
    handler.AddReceiver(this);
}

// The flag is cleared first so a callback still queued does nothing; FUpdater is a QPointer and is
// null once the thread object is deleted.
TPlanner::~TPlanner() {
    *FAlive = false;
    if (FUpdater) {
        FHandler.States().Cancel().store(true);
        FUpdater->wait();
    }
}

// Blank names are skipped; the rest are cleaned to absolute paths.
void TPlanner::BookAddItems(const QStringList& names, bool firstRun) {
    QStringList paths;
    paths.reserve(names.size());
    for (const QString& n : names)
        if (!n.trimmed().isEmpty())
            paths.append(CleanAbsolutePath(n));
    // ClearList is planned only for a first run with the option on and at least one path, so an
    // empty booking never clears the list.
    if (firstRun && Options().ClearList && !paths.isEmpty())
        FHandler.States().ClearList().MarkAsPlanned();
    {
        QMutexLocker lock(&FLock);
        FNewItems.append(paths);
    }
    // The callback runs on the booking thread, outside the lock.
    if (!paths.isEmpty() && FOnFilesAdded)
        FOnFilesAdded();
    FHandler.States().AddItems().MarkAsPlanned();
}

void TPlanner::BookRemoveItems(const QStringList& fullNames) {
    {
        QMutexLocker lock(&FLock);
        FItemsToDel.append(fullNames);
    }
    FHandler.States().DelItems().MarkAsPlanned();
}

void TPlanner::BookClear() {
    FHandler.States().ClearList().MarkAsPlanned();
}

// The running counts are read with relaxed loads, so the sum may trail the loader slightly.
TCountInfo TPlanner::LoadingCountInfo() const {
    TCountInfo c = FRoot.CountInfo();
    if (FRunning) {
        c.FolderCount += FRunning->FolderCount.load(std::memory_order_relaxed);
        c.FileCount += FRunning->FileCount.load(std::memory_order_relaxed);
    }
    return c;
}

// Swapping leaves FLoadProblems empty, so each problem is handed out once.
std::vector<TLoadProblem> TPlanner::TakeLoadProblems() {
    std::vector<TLoadProblem> problems;
    problems.swap(FLoadProblems);
    return problems;
}

bool TPlanner::IsLoading() const {
    return FUpdater && FUpdater->isRunning();
}

// The current lists are copied under the lock into a request the thread shares, and the filter is
// read now, so later changes do not affect this run.
void TPlanner::StartUpdater() {
    auto request = std::make_shared<TLoadRequest>();
    {
        QMutexLocker lock(&FLock);
        request->Folders = FCurrentFoldersToAdd;
        request->Files = FCurrentFilesToAdd;
    }
    {
        const TDisplayFilter df = FCriteria.DisplayFilterCopy();
        request->SubDirs = df.IncludeSubDirs();
        request->IncludeFiles = df.IncludeFiles();
    }
    request->ReadMetaData = FReadMetaData;
    if (FReadMetaData)
        InitMetaData();

    auto result = std::make_shared<TFolderLoadResult>();
    // Set before the thread starts so LoadingCountInfo includes its counts from the beginning.
    FRunning = result;
    TSourceInfoRoot* root = &FRoot;
    TActionHandler* handler = &FHandler;
    std::shared_ptr<bool> alive = FAlive;
    TPlanner* self = this;
    // Everything is captured by value; the copy of alive outlives the planner, so the callback can
    // still test it.
    QThread* thread = QThread::create([request, result, root, handler, alive, self] {
        RunLoad(*request, root, handler->States().Cancel(), *result);
        // The nodes go into the tree on the UI thread, then AddItems counts as done.
        handler->FinishActivity(TActivity::AddItems, [result, root, alive, self] {
            if (!*alive)
                return;
            root->ApplyLoad(*result);
            self->FLoadProblems.insert(self->FLoadProblems.end(), result->Problems.begin(),
                                       result->Problems.end());
            // A later StartUpdater may have replaced FRunning with a newer result, which must
            // stay.
            if (self->FRunning == result)
                self->FRunning.reset();
        });
    });
    // The thread object deletes itself when it finishes, which nulls FUpdater.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    FUpdater = thread;
    thread->start(QThread::HighPriority);
}

void TPlanner::OnStateChanged(TActionHandler& handler) {
    Q_ASSERT(QThread::currentThread() == FHandler.thread());
    TActionStates& states = handler.States();
    // Cancelling empties the bookings and the current lists under the lock.
    if (states.IsToExecute(TActivity::CancelAddItems)) {
        states.CancelAddItems().MarkAsStarted();
        {
            QMutexLocker lock(&FLock);
            FCurrentFoldersToAdd.clear();
            FCurrentFilesToAdd.clear();
            FNewFoldersFromSubDirs.clear();
            FNewItems.clear();
        }
        states.CancelAddItems().MarkAsExecuted();
    } else if (states.IsToExecute(TActivity::AddItems)) {
        states.AddItems().MarkAsStarted();
        {
            QMutexLocker lock(&FLock);
            FCurrentFoldersToAdd.clear();
            FCurrentFilesToAdd.clear();
            // Folders queued by a filter change come first, then the booked paths.
            FCurrentFoldersToAdd.append(FNewFoldersFromSubDirs);
            // A link to a folder is a folder item; the loader never enters it.
            for (const QString& path : std::as_const(FNewItems)) {
                // A folder kind goes to the folder list, no entry is recorded as ENOENT, and any
                // other kind is treated as a file.
                const TEntryKind kind = EntryKindAt(path);
                if (kind == TEntryKind::Folder)
                    FCurrentFoldersToAdd.append(path);
                else if (kind != TEntryKind::None)
                    FCurrentFilesToAdd.append(path);
                else
                    FLoadProblems.push_back({path, ENOENT}); // said, not dropped silently
            }
            FNewFoldersFromSubDirs.clear();
            FNewItems.clear();
        }
        StartUpdater();
    } else if (states.IsToExecute(TActivity::ClearList)) {
        states.ClearList().MarkAsStarted();
        {
            QMutexLocker lock(&FLock);
            FItemsToDel.clear();
        }
        // Pending removals are dropped first, since the whole tree is cleared anyway.
        FRoot.Clear();
        states.ClearList().MarkAsExecuted();
    } else if (states.IsToExecute(TActivity::DelItems)) {
        states.DelItems().MarkAsStarted();
        QStringList toDelete;
        {
            QMutexLocker lock(&FLock);
            // Swapping under the lock and removing outside it keeps the lock short while new
            // bookings may arrive.
            toDelete.swap(FItemsToDel);
        }
        for (const QString& fullName : std::as_const(toDelete))
            FRoot.Remove(fullName);
        // Removing rows plans ReposFileLv before DelItems is marked executed.
        states.ReposFileLv().MarkAsPlanned();
        states.DelItems().MarkAsExecuted();
    } else if (states.IsToExecute(TActivity::UpdateList)) {
        states.UpdateList().MarkAsStarted();
        if (FSources)
            FSources->UpdateList();
        states.UpdateList().MarkAsExecuted();
    }

    // Switching sub-folders or files on or off reads every included folder again.
    const TDisplayFilter df = FCriteria.DisplayFilterCopy();
    // This runs after every call, with or without an activity: each included folder is queued
    // again and AddItems planned, so the next call reloads them with the new switches.
    if (df.IncludeSubDirs() != FSubsRead || df.IncludeFiles() != FFilesRead) {
        QStringList folders;
        FRoot.GetFolderList(folders);
        FSubsRead = df.IncludeSubDirs();
        FFilesRead = df.IncludeFiles();
        {
            QMutexLocker lock(&FLock);
            FNewFoldersFromSubDirs.append(folders);
        }
        states.AddItems().MarkAsPlanned();
    }
}

} // namespace quillon
