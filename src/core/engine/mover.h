#pragma once

#include "core/engine/op_base.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace quillon {

// Shared between the move operation and the thread that moves one file; every field below the
// lock is read and written under it.
class TMoveThreadInfo {
public:
    TMoveThreadInfo(const QString& source, const QString& target);

    mutable std::mutex FLock;
    std::condition_variable FDoneSignal;
    bool FDone = false;
    bool FCancel = false;
    bool FError = false;
    QString FSource;
    QString FTarget;
    QString FErrorMsg;
    std::error_code FErrorCode;
    qint64 FSize = 0;
    qint64 FTransferred = 0;
};

// Moves one file: creates the target folder with its parents, then moves with progress and
// cancel (copying across file systems). Starts at once; the destructor waits for the end.
class TSingleFileMoveThread {
public:
    explicit TSingleFileMoveThread(TMoveThreadInfo& info);
    ~TSingleFileMoveThread();
    TSingleFileMoveThread(const TSingleFileMoveThread&) = delete;
    TSingleFileMoveThread& operator=(const TSingleFileMoveThread&) = delete;

    // True once the move has ended; waits at most `ms` for it.
    bool WaitFor(int ms);

private:
    void Run();
    TMoveThreadInfo& FInfo;
    std::thread FThread;
};

// Tries to remove `path` (only an empty folder goes); with rmdAllEmptyDirs then each parent in
// turn until one cannot be removed.
void RemoveEmptyDirs(const QString& path, TRemDirType type);

// Moves files into their target folders under their new names, one worker thread per file,
// while the calling (UI) thread keeps processing events in 50 ms steps, so an abort reaches a
// copy in progress. Progress is weighted by file size.
class TMover : public TOpBase {
public:
    TMover(TDisplayMode mode, const TTaskContext& context);

    void Reset() override;
    bool GetWaitingForThread() const override { return FWaitingForThread; }

protected:
    bool ProcessItem(int index) override;
    void BeforeRun() override;
    void DoProgress(bool force) override;

private:
    qint64 FTotalSize = 0;
    qint64 FCompletedSize = 0;
    qint64 FPartSize = 0;
    int FLastIncludedIndex = 0;
    bool FWaitingForThread = false;
};

} // namespace quillon
