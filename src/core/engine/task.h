#pragma once

#include "core/engine/mover.h"
#include "core/engine/op_base.h"
#include "core/engine/renamer.h"

#include <functional>
#include <memory>

namespace quillon {

// One task from preparation to closing, as the task dialog and quillon-cli run it:
//   Prepare  - takes the history journal for the task, creates and prepares the rename and the
//              move operation, and adds the new history step (after the preparation, so an
//              undo or redo reads the step it replays before the new one exists);
//   Start    - runs the operations in order, skipping those without items, each after the
//              previous one has finished; a failed item pauses the run until Decide;
//   Abort    - cancels the running operation; nothing further starts;
//   Close    - tidies the history (an empty new step goes; a task that was not aborted clears
//              the redo history, or drops the step it undid or redid), resets the new names of
//              the listed items when the task was started, and releases the journal.
// An undo runs the moves before the renames, the reverse of the task it undoes, so a file goes
// back into its folder before that folder gets its old name again.
class TTask {
public:
    // `store` may be null: the context's catalogs are then used without a journal.
    TTask(TDisplayMode mode, TTaskContext context, THistoryStore* store);
    ~TTask();
    TTask(const TTask&) = delete;
    TTask& operator=(const TTask&) = delete;

    bool Prepare(QString* error = nullptr);
    TOperationList& Operations() { return FOpList; }
    TRenamer* Renamer() const { return FRenamer.get(); }
    TMover* Mover() const { return FMover.get(); }

    void Start();
    void Decide(TFailureHandlingType handling);
    void Abort();
    void Close();

    bool IsStarted() const { return FStarted; }
    bool IsAborted() const { return FAborted; }
    bool IsWaiting() const;
    bool IsFinished() const { return FFinished; }
    IAmFileOperation* Current() const { return FCurrOp; }
    TCount Counts() const { return FOpList.GetOvCount(); }
    TDisplayMode Mode() const { return FMode; }

    // Forwarded from the operations; set before Prepare.
    TOpProgressEvent OnProgress;
    TOpIndexEvent OnError;
    TOpIndexEvent OnChanged;
    TOpEvent OnOperationFinished;
    std::function<void()> OnFinished; // the whole task has ended (also after an abort)

private:
    void RunFrom(int position);
    void OperationFinished(IAmFileOperation& op);

    TDisplayMode FMode;
    TTaskContext FContext;
    THistoryStore* FStore;
    std::shared_ptr<TRenamer> FRenamer;
    std::shared_ptr<TMover> FMover;
    TOperationList FOpList;
    IAmFileOperation* FCurrOp = nullptr;
    bool FPrepared = false;
    bool FStarted = false;
    bool FAborted = true;
    bool FFinished = false;
    bool FClosed = false;
};

} // namespace quillon
