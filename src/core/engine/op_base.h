#pragma once

#include "core/engine/history.h"
#include "core/engine/task_types.h"
#include "core/items/source_info.h"
#include "core/settings/options.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillon {

class IAmFileOperation;

using TOpProgressEvent = std::function<void(IAmFileOperation& op, int percent)>;
using TOpIndexEvent = std::function<void(IAmFileOperation& op, int index)>;
using TOpEvent = std::function<void(IAmFileOperation& op)>;

// Where a task gets its items, history and settings. The program's default (task.h) takes the
// program-wide objects; tests and the command line may give their own.
struct TTaskContext {
    QList<TSourceInfo*> Items;       // the flat list (rename mode)
    THistoryCatalog* Undo = nullptr; // required
    THistoryCatalog* Redo = nullptr; // required
    // The live tree, when there is one: finds the item a history copy stands for (by folder
    // and current name), and relocates a moved file's node (`history` given in undo and redo).
    std::function<TSourceInfo*(const QString& folder, const QString& name)> FindItem;
    std::function<void(TSourceInfo& item, const TSourceInfo* history)> MoveNode;
    bool NumbersByValue = false; // the current sort settings' number rules
    bool IgnoreLeadingZeros = false;
    // Removal of folders a moved file leaves; unset means the program's option, so a context
    // built without it (an undo or redo of the history alone) still follows the user's choice.
    std::optional<TRemDirType> RemEmptyDirs;
    // Every failure is skipped without asking (the command line): no failure stops the run.
    bool SkipFailures = false;
};

// One operation of a task (the rename operation or the move operation), as the task dialog and
// its pages drive it. All calls on the thread that runs the task (the UI thread).
class IAmFileOperation {
public:
    virtual ~IAmFileOperation() = default;
    virtual TColor GetStatusColor(int index) const = 0;
    virtual TSourceInfo* GetItem(int index) const = 0;
    virtual TCount GetCountOf() = 0;
    virtual const TOpProgressEvent& GetOnProgress() const = 0;
    virtual const TOpIndexEvent& GetOnError() const = 0;
    virtual const TOpEvent& GetOnFinished() const = 0;
    virtual const TOpIndexEvent& GetOnChanged() const = 0;
    virtual TFileOperationType GetOpType() const = 0;
    virtual bool GetWaitingForThread() const = 0;
    virtual void SetOnChanged(TOpIndexEvent handler) = 0;
    virtual void SetOnFinished(TOpEvent handler) = 0;
    virtual void SetOnError(TOpIndexEvent handler) = 0;
    virtual void SetOnProgress(TOpProgressEvent handler) = 0;
    virtual void Execute() = 0;
    virtual void Cancel() = 0;
    virtual void Reset() = 0;
    virtual void ResumeAfterError(TFailureHandlingType handling) = 0;
    // The folder shown for an item in the task's lists (depends on the mode).
    virtual QString GetCurrentPath(int index) const = 0;
    virtual TOpStatusType GetStatus(int index) const = 0;
    virtual TDisplayMode GetMode() const = 0;
};

// The task dialog's operations: the rename operation, then the move operation.
class TOperationList {
public:
    void Add(std::shared_ptr<IAmFileOperation> op) { FList.push_back(std::move(op)); }
    void Clear() { FList.clear(); }
    int Count() const { return int(FList.size()); }
    IAmFileOperation* At(int i) const { return FList[std::size_t(i)].get(); }
    int IndexOf(const IAmFileOperation* op) const;
    // Processed, Overall and Errors summed over the operations.
    TCount GetOvCount() const;

private:
    std::vector<std::shared_ptr<IAmFileOperation>> FList;
};

// Implemented by the task dialog's pages, one per operation type.
class IDisplayOpData {
public:
    virtual ~IDisplayOpData() = default;
    virtual void UpdateLvCount(TOperationList& list) = 0;
    virtual void MakeItemVisible(int index) = 0;
    virtual TFileOperationType GetOpType() const = 0;
};

// The program's task pages.
class TDisplayOpList {
public:
    void Add(IDisplayOpData* page) { FPages.push_back(page); }
    void Remove(IDisplayOpData* page);
    void Update(TOperationList& list);
    void ShowError(TFileOperationType type, int index);
    // The rename operation (fotRename) or the move operation (fotMove) of a list, or null.
    static IAmFileOperation* GetOperator(const TOperationList& list, TFileOperationType type);

private:
    std::vector<IDisplayOpData*> FPages;
};

TDisplayOpList& DisplayOpList();

// What the rename and the move operation share: the items in processing order, their status,
// the counts, progress and the protocol for failed items.
//
// A failed item stops the run (FOnError) until ResumeAfterError brings the decision, except
// after "skip all", when later failures pass at once. The run loop is iterative, so a long
// series of skipped failures does not deepen the stack.
class TOpBase : public IAmFileOperation {
public:
    TOpBase(TFileOperationType type, TDisplayMode mode, const TTaskContext& context);

    TColor GetStatusColor(int index) const override;
    TSourceInfo* GetItem(int index) const override { return FSourceList[index]; }
    TCount GetCountOf() override;
    const TOpProgressEvent& GetOnProgress() const override { return FOnProgress; }
    const TOpIndexEvent& GetOnError() const override { return FOnError; }
    const TOpEvent& GetOnFinished() const override { return FOnFinished; }
    const TOpIndexEvent& GetOnChanged() const override { return FOnChanged; }
    TFileOperationType GetOpType() const override { return FOpType; }
    bool GetWaitingForThread() const override { return false; }
    void SetOnChanged(TOpIndexEvent h) override { FOnChanged = std::move(h); }
    void SetOnFinished(TOpEvent h) override { FOnFinished = std::move(h); }
    void SetOnError(TOpIndexEvent h) override { FOnError = std::move(h); }
    void SetOnProgress(TOpProgressEvent h) override { FOnProgress = std::move(h); }
    void Execute() override;
    void Cancel() override { FCancel = true; }
    void Reset() override;
    void ResumeAfterError(TFailureHandlingType handling) override;
    QString GetCurrentPath(int index) const override;
    TOpStatusType GetStatus(int index) const override { return FStatusList[index]; }
    TDisplayMode GetMode() const override { return FMode; }

    int Count() const { return int(FSourceList.size()); }
    bool IsCancelled() const { return FCancel; }
    bool IsWaitingForDecision() const { return FWaiting; }
    TFailureHandlingType FailureHandling() const { return FFailureHandling; }
    int Progress() const { return FProgress; }

protected:
    // One item: true on success; on failure the item's failure message is set and false returned.
    virtual bool ProcessItem(int index) = 0;
    // Called whenever the run stops (done, cancelled, or waiting for a decision on an error):
    // work an operation started ahead must be settled by then.
    virtual void SettleRun() {}
    // True when item `index` was already carried out on disk and waits only to be reported: the
    // run reports it even after a cancel, so the journal and the list show what was done.
    virtual bool DoneAhead(int /*index*/) const { return false; }
    virtual void BeforeRun() {}
    virtual void DoProgress(bool force);
    void RaiseProgress(bool force, int percent);
    void PrepareSourceList();
    // The catalog that records this task's steps, and the one whose last step an undo or redo
    // replays.
    THistoryCatalog& TargetCatalog() const;
    // Finds the live tree item that a history copy stands for (null if it is not in the tree).
    TSourceInfo* FindLiveItem(const TSourceInfo& copy) const;
    // In undo and redo: the reason (translated) not to touch the entry found at the current
    // place of item `index` (device `dev`, inode `ino`) because it is not the file the replayed
    // step left there; empty when it is, or when that cannot be told.
    QString ReplacedSince(int index, quint64 dev, quint64 ino) const;
    void NotifyFinished();

    int FIndex = 0;
    QList<TOpStatusType> FStatusList;
    QList<TSourceInfo*> FSourceList;
    QStringList FPrevPathList;
    TCount FCount;
    bool FCancel = false;
    bool FWaiting = false;
    TOpProgressEvent FOnProgress;
    TOpIndexEvent FOnError;
    TOpEvent FOnFinished;
    TOpIndexEvent FOnChanged;
    TFileOperationType FOpType;
    TDisplayMode FMode;
    TFailureHandlingType FFailureHandling = TFailureHandlingType::fhtUnKnown;
    int FProgress = 0;
    TTaskContext FContext;
    // Keeps the replayed history list alive for as long as the operation shows its items.
    std::shared_ptr<THistoryList> FReplayed;

private:
    // Marks the current item failed; true when the run may go on at once (skip all).
    bool HandleError();
    void Run();

    quint32 FRandom;
    bool FInErrorEvent = false;
    bool FDecidedInside = false;
};

// The texts of renaming and moving (results, failures); registered once, translated at use.
void RegisterExecutionTexts();
QString ExecutionText(const char16_t* german);

} // namespace quillon
