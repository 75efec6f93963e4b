#pragma once

#include "core/items/action_handler.h"
#include "core/items/folder_loader.h"
#include "core/items/source_info.h"

#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class TCriteria;
class TSourceInfoRoot;
class TSources;

// Turns the windows' requests (add these paths, remove these items, clear the list) into
// bookings and carries them out when the coordinator publishes the matching activity. Adding
// runs on the loading thread (TUpdater), which builds new nodes of its own; they are hung into
// the tree on the UI thread when the thread ends, before AddItems counts as done.
//
// Booking may be called from any thread; everything else runs on the UI thread.
class TPlanner : public IReadStateInfo {
public:
    TPlanner(TSourceInfoRoot& root, TActionHandler& handler, TCriteria& criteria);
    ~TPlanner() override; // cancels a running load and waits for its thread
    TPlanner(const TPlanner&) = delete;
    TPlanner& operator=(const TPlanner&) = delete;

    // `firstRun` with the option to clear the list first plans ClearList before the batch.
    void BookAddItems(const QStringList& names, bool firstRun = true);
    void BookRemoveItems(const QStringList& fullNames);
    void BookClear();

    void OnStateChanged(TActionHandler& handler) override;

    // The list update target (the flat list is created after the planner).
    void SetSources(TSources* sources) { FSources = sources; }
    // Raised when paths are booked (the preview switches itself on).
    void SetOnFilesAdded(std::function<void()> fn) { FOnFilesAdded = std::move(fn); }

    // The tree's counts plus what the running load has found so far (progress text).
    TCountInfo LoadingCountInfo() const;
    bool IsLoading() const;
    // Booked paths that were gone and entries the finished loads met but could not take (too
    // long a path, a folder that cannot be listed), for the caller to report; emptied by the
    // call.
    std::vector<TLoadProblem> TakeLoadProblems();
    // Whether metadata is read while loading (the benchmarks switch it off to compare with a
    // plain listing; names without media extensions are never read anyway).
    void SetReadMetaData(bool on) { FReadMetaData = on; }

private:
    void StartUpdater();

    TSourceInfoRoot& FRoot;
    TActionHandler& FHandler;
    TCriteria& FCriteria;
    TSources* FSources = nullptr;

    mutable QMutex FLock; // the booking lists and the current lists
    QStringList FCurrentFoldersToAdd;
    QStringList FCurrentFilesToAdd;
    QStringList FItemsToDel;
    QStringList FNewFoldersFromSubDirs;
    QStringList FNewItems;
    bool FSubsRead = true;
    bool FFilesRead = true;
    bool FReadMetaData = true;
    std::function<void()> FOnFilesAdded;

    QPointer<QThread> FUpdater;
    std::shared_ptr<TFolderLoadResult> FRunning; // the result the running thread fills
    std::vector<TLoadProblem> FLoadProblems;
    std::shared_ptr<bool> FAlive; // false once the planner is gone
};

} // namespace quillon
