/*
 * Moves the files of a rename, undo or redo task, one item at a time. TMover::ProcessItem records
 * the step in the history catalog before the file is touched, then runs TSingleFileMoveThread and
 * pumps events until the thread reports. The two threads share a TMoveThreadInfo whose fields are
 * guarded by its FLock: the cancel flag and bytes copied travel through it while the move runs,
 * and the result comes back through it. Afterwards the step is committed or abandoned. DoProgress
 * adds the sizes of finished items to the part of the current one.
 */
#include "core/engine/mover.h"
#include "platform/file_names.h"

#include "core/engine/file_transfer.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"
#include "translation/language_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

QString Text(const char16_t* s) {
    return ExecutionText(s);
}

// The part before the last slash; no slash, or only a leading one, gives "/". For example
// "/a/b.txt" gives "/a", and "/b.txt" or "b.txt" gives "/".
QString FolderOf(const QString& fullName) {
    const int slash = fullName.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : fullName.left(slash);
}

} // namespace

// lstat gives the size of a link itself, not of its target; FSize keeps its initial value when
// lstat fails.
TMoveThreadInfo::TMoveThreadInfo(const QString& source, const QString& target)
    : FSource(source), FTarget(target) {
    struct stat st {};
    if (::lstat(EncodeFileName(source).constData(), &st) == 0)
        FSize = st.st_size;
}

// The thread starts here and reads `info`, so `info` must outlive this object; the destructor
// joins the thread.
TSingleFileMoveThread::TSingleFileMoveThread(TMoveThreadInfo& info)
    : FInfo(info), FThread([this] { Run(); }) {}

TSingleFileMoveThread::~TSingleFileMoveThread() {
    if (FThread.joinable())
        FThread.join();
}

// True once Run has set FDone; false when `ms` pass without it.
bool TSingleFileMoveThread::WaitFor(int ms) {
    std::unique_lock lock(FInfo.FLock);
    return FInfo.FDoneSignal.wait_for(lock, std::chrono::milliseconds(ms),
                                      [this] { return FInfo.FDone; });
}

// The target folder is made first; a failure there stops the move. Cancel is checked after that
// step, so an abort given meanwhile still stops the move before any byte is copied.
void TSingleFileMoveThread::Run() {
    std::error_code ec;
    std::filesystem::create_directories(
        std::filesystem::path(EncodeFileName(FolderOf(FInfo.FTarget)).toStdString()), ec);
    bool cancelled;
    {
        std::lock_guard lock(FInfo.FLock);
        cancelled = FInfo.FCancel;
    }
    if (!ec && cancelled)
        ec = std::make_error_code(std::errc::operation_canceled);
    if (!ec) {
        // Returning false stops the transfer. A report with done equal to total is not stored, so
        // the part in progress never counts the whole file.
        ec = MoveFileWithProgress(FInfo.FSource, FInfo.FTarget, [this](qint64 done, qint64 total) {
            std::lock_guard lock(FInfo.FLock);
            if (FInfo.FCancel)
                return false;
            if (done < total)
                FInfo.FTransferred = done;
            return true;
        });
    }
    // FDone is set last and under the lock, so a waiter that sees it also sees the error fields.
    std::lock_guard lock(FInfo.FLock);
    FInfo.FError = bool(ec);
    FInfo.FErrorCode = ec;
    if (ec)
        FInfo.FErrorMsg = SystemErrorText(ec);
    FInfo.FDone = true;
    FInfo.FDoneSignal.notify_all();
}

// rmdir only removes an empty folder, so the walk stops at the first one that still holds
// something. Only rmdAllEmptyDirs climbs on: for "/a/b/c/" it tries "/a/b/c", then "/a/b", then
// "/a".
void RemoveEmptyDirs(const QString& path, TRemDirType type) {
    if (type == TRemDirType::rmdNone)
        return;
    QString folder = ExcludeTrailingPathDelimiter(path);
    while (!folder.isEmpty() && !IsRootPath(folder)) {
        if (::rmdir(EncodeFileName(folder).constData()) != 0)
            return;
        if (type != TRemDirType::rmdAllEmptyDirs)
            return;
        folder = FolderOf(folder);
    }
}

TMover::TMover(TDisplayMode mode, const TTaskContext& context)
    : TOpBase(TFileOperationType::fotMove, mode, context) {}

// Each item starts with the "not yet moved" message, so items the task never reaches report it.
void TMover::Reset() {
    PrepareSourceList();
    const QString pending = Text(u"Noch nicht verschoben");
    FPrevPathList.reserve(FSourceList.size());
    for (TSourceInfo* item : FSourceList) {
        item->SetPrevName(item->CurrName());
        item->SetFailureMsg(pending);
        const QString newPath = item->NewPath();
        switch (FMode) {
        case TDisplayMode::dpmRename:
            item->SetUndoPath(newPath);
            item->SetRedoPath(item->CurrPath());
            break;
        case TDisplayMode::dpmUndo:
            item->SetRedoPath(newPath);
            break;
        case TDisplayMode::dpmRedo:
            item->SetUndoPath(newPath);
            break;
        }
        FPrevPathList.append(item->CurrPath());
    }
    // A zero total makes BeforeRun add up the sizes again.
    FTotalSize = FCompletedSize = FPartSize = 0;
    FLastIncludedIndex = 0;
    FWaitingForThread = false;
}

void TMover::BeforeRun() {
    if (FTotalSize == 0)
        for (const TSourceInfo* item : FSourceList)
            FTotalSize += item->FSize;
}

bool TMover::ProcessItem(int index) {
    TSourceInfo* item = FSourceList[index];
    FPartSize = 0;
    // Another item of this task took the name in the tree: this item's file was gone, and what
    // now carries the name is that other item's file.
    if (FMode == TDisplayMode::dpmRename && !item->HoldsItsPlace()) {
        item->SetFailureMsg(
            SystemErrorText(std::make_error_code(std::errc::no_such_file_or_directory)));
        return false;
    }
    const QString target = item->NewPath() + item->FNewName;
    const QString source = item->CurrPath() + item->CurrName();
    // The folder to go back to is the one the file leaves now: a rename earlier in the same
    // task may have renamed it since the task was prepared.
    const QString prevPath = item->CurrPath();
    // In undo and redo, ReplacedSince is given the device and inode now at the source; any text it
    // returns fails the item. When lstat fails the check is skipped and the move reports the
    // error.
    if (FMode != TDisplayMode::dpmRename) {
        struct stat st {};
        if (::lstat(EncodeFileName(source).constData(), &st) == 0) {
            const QString replaced = ReplacedSince(index, quint64(st.st_dev), quint64(st.st_ino));
            if (!replaced.isEmpty()) {
                item->SetFailureMsg(replaced);
                return false;
            }
        }
    }
    const TDisplayMode copyMode =
        FMode == TDisplayMode::dpmUndo ? TDisplayMode::dpmUndo : TDisplayMode::dpmRename;
    THistoryCatalog& catalog = TargetCatalog();
    auto copy = THistoryCatalog::MakeHistoryCopy(FOpType, *item, copyMode, prevPath);
    // The returned sequence number is the one that Abandon or Commit later closes.
    const quint64 seq = catalog.Intend(FOpType, source, target, *copy);

    bool failed;
    QString errorMsg;
    std::error_code errorCode;
    {
        TMoveThreadInfo info(source, target);
        TSingleFileMoveThread thread(info);
        QElapsedTimer started;
        started.start();
        // Polls every 50 ms. Cancel is copied both before and after the events run, so an abort
        // given in between reaches the copy without waiting another turn. After one second
        // FWaitingForThread is set.
        while (!thread.WaitFor(50)) {
            QCoreApplication::processEvents();
            {
                std::lock_guard lock(info.FLock);
                info.FCancel = FCancel;
                FPartSize = info.FTransferred;
            }
            DoProgress(false);
            QCoreApplication::processEvents();
            // An abort given in the progress handler or the events reaches the copy at once.
            {
                std::lock_guard lock(info.FLock);
                info.FCancel = FCancel;
            }
            FWaitingForThread = started.elapsed() > 1000;
        }
        FPartSize = 0;
        FWaitingForThread = false;
        std::lock_guard lock(info.FLock);
        failed = info.FError;
        errorMsg = info.FErrorMsg;
        errorCode = info.FErrorCode;
    }
    if (failed) {
        catalog.Abandon(seq);
        // A taken target (also one that appeared during a copy) in the program's own words.
        if (errorCode == std::errc::file_exists)
            errorMsg = Text(EntryKindAt(target) == TEntryKind::Folder
                                ? u"Ein Verzeichnis dieses Namens existiert bereits"
                                : u"Eine Datei dieses Namens existiert bereits");
        item->SetFailureMsg(errorMsg);
        return false;
    }
    // The file as it now is at its new place (a copy across file systems is a new inode).
    TFileIdentity id;
    // The identity stays at its default when lstat fails.
    if (struct stat st{}; ::lstat(EncodeFileName(target).constData(), &st) == 0)
        id = {quint64(st.st_dev), quint64(st.st_ino)};
    catalog.Commit(FOpType, std::move(copy), seq, id);
    // In rename mode the item itself moves, through MoveNode or by taking its new name. In undo
    // and redo, the tree's live counterpart is moved instead.
    if (FMode == TDisplayMode::dpmRename) {
        if (FContext.MoveNode) {
            FContext.MoveNode(*item, nullptr);
        } else {
            item->SetCurrName(item->FNewName);
            item->ResetMoveInfo();
        }
    } else if (TSourceInfo* live = FindLiveItem(*item); live && FContext.MoveNode) {
        FContext.MoveNode(*live, item);
    }
    item->SetFailureMsg(Text(u"Datei erfolgreich verschoben"));
    RemoveEmptyDirs(FolderOf(source), FContext.RemEmptyDirs.value_or(Options().RemEmptyDirs));
    return true;
}

// Adds the size of each item before FIndex exactly once. With a total of 200, 100 done and 50 of
// the current item copied, the result is 75; an empty total gives 100.
void TMover::DoProgress(bool force) {
    while (FLastIncludedIndex < FIndex) {
        if (FLastIncludedIndex < Count())
            FCompletedSize += FSourceList[FLastIncludedIndex]->FSize;
        ++FLastIncludedIndex;
    }
    const int percent =
        FTotalSize == 0 ? 100
                        : int(std::lround(double(FCompletedSize + FPartSize) * 100.0 / FTotalSize));
    RaiseProgress(force, percent);
}

} // namespace quillon
