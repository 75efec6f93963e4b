/*
 * Drives one task through its life: Prepare builds a rename and a move operation, forwards their
 * events to the task's own callbacks and resets them around taking the history store's lock. Start
 * runs the operations in list order; each Execute starts one operation, and its finished event
 * calls OperationFinished, which goes on to the next through RunFrom. Decide answers an operation
 * paused on a failed item, Abort cancels, and Close trims the undo and redo catalogs according to
 * the mode and releases the store. Start and Close do nothing until Prepare has succeeded.
 */
#include "core/engine/task.h"

namespace quillon {

TTask::TTask(TDisplayMode mode, TTaskContext context, THistoryStore* store)
    : FMode(mode), FContext(std::move(context)), FStore(store) {
    // With a store, its catalogs replace the context's before any operation is created, so the
    // operations, which get the context at creation, use the journaled catalogs.
    if (FStore) {
        FContext.Undo = &FStore->Undo();
        FContext.Redo = &FStore->Redo();
    }
}

TTask::~TTask() {
    Close();
}

bool TTask::Prepare(QString* error) {
    if (FPrepared)
        return true;
    // The operations are created only once; a Prepare retried after a failed BeginTask reuses them
    // and only resets them again.
    if (!FRenamer) {
        FRenamer = std::make_shared<TRenamer>(FMode, FContext);
        FMover = std::make_shared<TMover>(FMode, FContext);
        if (FMode == TDisplayMode::dpmUndo) {
            FOpList.Add(FMover);
            FOpList.Add(FRenamer);
        } else {
            FOpList.Add(FRenamer);
            FOpList.Add(FMover);
        }
        for (int i = 0; i < FOpList.Count(); ++i) {
            IAmFileOperation* op = FOpList.At(i);
            op->SetOnProgress([this](IAmFileOperation& o, int p) {
                if (OnProgress)
                    OnProgress(o, p);
            });
            op->SetOnError([this](IAmFileOperation& o, int index) {
                if (OnError)
                    OnError(o, index);
            });
            op->SetOnChanged([this](IAmFileOperation& o, int index) {
                if (OnChanged)
                    OnChanged(o, index);
            });
            op->SetOnFinished([this](IAmFileOperation& o) { OperationFinished(o); });
        }
    }
    // The operations are set up before the history's lock is taken: meanwhile a journal
    // compacted on opening is still being written. Should another process have changed the
    // history by then, they are set up again from what it wrote.
    for (int i = 0; i < FOpList.Count(); ++i)
        FOpList.At(i)->Reset();
    bool reloaded = false;
    // On failure FPrepared stays false, so Start and Close remain no-ops and Prepare can be called
    // again.
    if (FStore && !FStore->BeginTask(FMode, error, &reloaded))
        return false;
    if (reloaded)
        for (int i = 0; i < FOpList.Count(); ++i)
            FOpList.At(i)->Reset();
    FPrepared = true;
    (FMode == TDisplayMode::dpmUndo ? FContext.Redo : FContext.Undo)->AddList();
    return true;
}

bool TTask::IsWaiting() const {
    const auto* base = dynamic_cast<const TOpBase*>(FCurrOp);
    return base && base->IsWaitingForDecision();
}

void TTask::Start() {
    if (!FPrepared || FStarted)
        return;
    FStarted = true;
    FAborted = false;
    RunFrom(0);
}

void TTask::RunFrom(int position) {
    for (int i = position; i < FOpList.Count(); ++i) {
        if (FAborted)
            return;
        IAmFileOperation* op = FOpList.At(i);
        // An operation with no items is never executed and so never reports finishing; the loop
        // simply moves on.
        if (op->GetCountOf().Overall == 0)
            continue;
        FCurrOp = op;
        // The operation reports its end through OperationFinished, which goes on from there.
        op->Execute();
        return;
    }
    FFinished = true;
    if (OnFinished)
        OnFinished();
}

void TTask::OperationFinished(IAmFileOperation& op) {
    if (OnOperationFinished)
        OnOperationFinished(op);
    // After an abort no further operation starts, so the task's end is reported here instead of
    // through RunFrom.
    if (FAborted) {
        FFinished = true;
        if (OnFinished)
            OnFinished();
        return;
    }
    RunFrom(FOpList.IndexOf(&op) + 1);
}

void TTask::Decide(TFailureHandlingType handling) {
    if (!IsWaiting())
        return;
    // The paused operation still receives an abort or unknown answer so it can end itself;
    // FAborted then keeps OperationFinished from starting the next one.
    if (handling == TFailureHandlingType::fhtAbort || handling == TFailureHandlingType::fhtUnKnown)
        FAborted = true;
    FCurrOp->ResumeAfterError(handling);
}

void TTask::Abort() {
    if (!FStarted || FFinished) {
        FAborted = true;
        return;
    }
    FAborted = true;
    if (!FCurrOp)
        return;
    if (IsWaiting()) {
        // Not resumed: the paused operation ends here.
        FCurrOp->Cancel();
        FFinished = true;
        if (OnFinished)
            OnFinished();
        return;
    }
    FCurrOp->Cancel();
}

void TTask::Close() {
    if (FClosed || !FPrepared)
        return;
    FClosed = true;
    // A task started but not finished counts as aborted, so the redo history and the replayed step
    // are kept.
    if (!FFinished && FStarted)
        FAborted = true;
    THistoryCatalog& undo = *FContext.Undo;
    THistoryCatalog& redo = *FContext.Redo;
    switch (FMode) {
    case TDisplayMode::dpmRename:
        // For example, a rename run in which every item failed leaves its new undo list with an
        // overall count of 0, and that list is deleted.
        if (undo.GetLastCountOverall() == 0)
            undo.DeleteLastList();
        if (!FAborted)
            redo.ClearLists();
        break;
    case TDisplayMode::dpmUndo:
        if (redo.GetLastCountOverall() == 0)
            redo.DeleteLastList();
        if (!FAborted)
            undo.DeleteLastList();
        break;
    case TDisplayMode::dpmRedo:
        if (undo.GetLastCountOverall() == 0)
            undo.DeleteLastList();
        if (!FAborted)
            redo.DeleteLastList();
        break;
    }
    // Pending new names are dropped: a renamed item's current name is already its new one, and a
    // failed item gets its current name back.
    if (FStarted)
        for (TSourceInfo* item : FContext.Items)
            item->FNewName = item->CurrName();
    if (FStore)
        FStore->EndTask();
}

} // namespace quillon
