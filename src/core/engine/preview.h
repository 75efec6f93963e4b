#pragma once

#include "core/engine/preview_engine.h"
#include "core/items/action_handler.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace quillon {

class TSerData;
class TSources;
class TDisplayItems;

enum class TPreviewStateType { pstInactive, pstActive };

// One action as the preview sees it. The records are read on the UI thread only, when a run
// starts (the operations copy what they need); SetValid is called on the UI thread when the
// run ends.
struct TPreviewActionRef {
    TOperationType OpType = TOperationType::otUnknown;
    bool Checked = true;
    const TSerData* Left = nullptr;
    const TSerData* Right = nullptr;
    std::function<void(bool)> SetValid;
    // Optional: called with the reason when the action could not run (an unreadable word list).
    std::function<void(const QString&)> SetError = {};
};

// Where the preview takes its items: the flat list and the display rows (row order; a row whose
// item is gone is nullptr). Both are called on the UI thread.
struct TPreviewItemsSource {
    std::function<std::vector<TSourceInfo*>()> FlatList;
    std::function<std::vector<TSourceInfo*>()> DisplayRows;
};

// The program's flat list and display rows as the preview and the conflict check take them.
std::vector<TSourceInfo*> FlatListOf(TSources& sources);
std::vector<TSourceInfo*> DisplayRowsOf(TDisplayItems& display);

// The actions of an action list (any list of entries with FOpType, FChecked, FValid and the two
// records, such as TSerInfoList) as the preview takes them. The entries must outlive the run
// or be replaced through SetActionList before they go.
template <class TList> std::vector<TPreviewActionRef> PreviewActionRefs(TList& AList) {
    std::vector<TPreviewActionRef> refs;
    for (auto& entry : AList.List()) {
        auto* e = entry.get();
        refs.push_back({e->FOpType, e->FChecked, e->FrameLeft(), e->FrameRight(), [e](bool valid) {
                            e->FValid = valid;
                        }});
    }
    return refs;
}

// The coordinator's receiver for CalculatePreview. A run builds the operations from the checked
// actions and snapshots the check marks on the UI thread, computes on a worker thread, and the
// result is written into the items on the UI thread when the worker ends (nothing when it was
// cancelled; the coordinator starts a new run).
class TPreview : public IReadStateInfo {
public:
    TPreview(TActionHandler& handler, TPreviewItemsSource source);
    ~TPreview() override;
    TPreview(const TPreview&) = delete;
    TPreview& operator=(const TPreview&) = delete;

    // Becomes active (if it was not) and plans CalculatePreview. Any thread.
    void Update();
    TPreviewStateType PreviewState() const;
    // Plans CalculatePreview when it becomes active.
    void SetPreviewState(TPreviewStateType state);
    // The actions of the list being edited, in order; replaces the previous list. UI thread.
    void SetActionList(std::vector<TPreviewActionRef> actions);
    // The planner's "files added" event: the preview becomes active.
    void OnFilesAdded();

    void OnStateChanged(TActionHandler& handler) override;

    // Waits for a running worker (tests, shutdown).
    void WaitForWorker();

    // What a run is given, taken on the UI thread: operations built from the checked actions,
    // the items (each once) and rows, the check marks. `built` receives, per operation, its
    // action.
    static std::shared_ptr<TPreviewInput>
    TakeInput(bool active, const std::vector<TPreviewActionRef>& actions,
              std::vector<TSourceInfo*> flat, const std::vector<TSourceInfo*>& rows,
              std::vector<const TPreviewActionRef*>* built = nullptr);

private:
    void Start();

    TActionHandler& FHandler;
    TPreviewItemsSource FSource;
    mutable QMutex FLock;
    TPreviewStateType FPreviewState = TPreviewStateType::pstInactive;
    std::vector<TPreviewActionRef> FActionList;
    std::unique_ptr<QThread> FPreviewThread;
    // Counts SetActionList calls: a run hands valid flags back only to the list it started
    // with (the entries of an older list may be gone).
    int FActionGeneration = 0;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The program's preview, wired to the program's item objects and coordinator (created on first
// use, on the UI thread; the planner's "files added" event switches it on).
TPreview& Preview();

} // namespace quillon
