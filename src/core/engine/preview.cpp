/*
 * Computes the name preview on a worker thread and brings its result back to the items and the
 * actions. Preview() creates the program-wide instance on first use, registers texts and connects
 * it to the flat source list, the display rows and the planner. Update and a change to the active
 * state mark the CalculatePreview activity as planned; when the action handler reports it is to
 * execute, OnStateChanged marks it started and Start takes a snapshot of the actions, items,
 * checked flags and rows as a TPreviewInput, then runs ComputePreview on a QThread. The result
 * comes back through the handler's FinishActivity, and validity and errors reach the actions only
 * if the action list has not changed since the snapshot.
 */
#include "core/engine/preview.h"

#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/items/sources.h"
#include "core/operations/name_list_editor.h"
#include "core/operations/name_parts.h"

#include <QThread>

namespace quillon {

std::vector<TSourceInfo*> FlatListOf(TSources& sources) {
    const QList<TSourceInfo*>& list = sources.SourceList();
    return std::vector<TSourceInfo*>(list.begin(), list.end());
}

std::vector<TSourceInfo*> DisplayRowsOf(TDisplayItems& display) {
    std::vector<TSourceInfo*> rows(std::size_t(display.Count()), nullptr);
    // Rows start as null, so a row GetItemInfo leaves unset stays null.
    for (int i = 0; i < display.Count(); ++i)
        display.GetItemInfo(i, rows[std::size_t(i)]);
    return rows;
}

TPreview& Preview() {
    // The lambda runs once; the instance is allocated with new and never deleted.
    static TPreview* preview = [] {
        // The texts of the name parts and of the name list editor are shown by windows that
        // use this engine; they are registered once with it.
        RegisterNamePartTexts();
        TLEOpActionList::RegisterTexts();
        auto* p = new TPreview(ActionHandler(), {[] { return FlatListOf(Sources()); },
                                                 [] {
                                                     return DisplayRowsOf(DisplayItems());
                                                 }});
        // New files switch the preview to active, which plans a new calculation.
        Planner().SetOnFilesAdded([p] { p->OnFilesAdded(); });
        return p;
    }();
    return *preview;
}

TPreview::TPreview(TActionHandler& handler, TPreviewItemsSource source)
    : FHandler(handler), FSource(std::move(source)) {
    // Registering as receiver is what makes the handler call OnStateChanged.
    FHandler.AddReceiver(this);
}

TPreview::~TPreview() {
    if (FPreviewThread) {
        // Setting the shared cancel flag first lets ComputePreview stop early, so the wait is
        // short.
        FHandler.States().Cancel().store(true);
        FPreviewThread->wait();
    }
}

void TPreview::Update() {
    {
        QMutexLocker lock(&FLock);
        // Unlike SetPreviewState, this always plans a run, even when the preview is already
        // active.
        FPreviewState = TPreviewStateType::pstActive;
    }
    FHandler.States().CalculatePreview().MarkAsPlanned();
}

TPreviewStateType TPreview::PreviewState() const {
    QMutexLocker lock(&FLock);
    return FPreviewState;
}

void TPreview::SetPreviewState(TPreviewStateType state) {
    {
        QMutexLocker lock(&FLock);
        // An unchanged state does nothing; only a switch to active plans a run.
        if (FPreviewState == state)
            return;
        FPreviewState = state;
    }
    if (state == TPreviewStateType::pstActive)
        FHandler.States().CalculatePreview().MarkAsPlanned();
}

void TPreview::SetActionList(std::vector<TPreviewActionRef> actions) {
    QMutexLocker lock(&FLock);
    FActionList = std::move(actions);
    // The generation lets a finishing worker tell that the actions were replaced after its
    // snapshot.
    ++FActionGeneration;
}

void TPreview::OnFilesAdded() {
    SetPreviewState(TPreviewStateType::pstActive);
}

void TPreview::OnStateChanged(TActionHandler& handler) {
    // State changes that do not ask for a preview run are ignored.
    if (!handler.States().IsToExecute(TActivity::CalculatePreview))
        return;
    handler.States().CalculatePreview().MarkAsStarted();
    Start();
}

void TPreview::WaitForWorker() {
    if (FPreviewThread)
        FPreviewThread->wait();
}

std::shared_ptr<TPreviewInput> TPreview::TakeInput(bool active,
                                                   const std::vector<TPreviewActionRef>& actions,
                                                   std::vector<TSourceInfo*> flat,
                                                   const std::vector<TSourceInfo*>& rows,
                                                   std::vector<const TPreviewActionRef*>* built) {
    auto input = std::make_shared<TPreviewInput>();
    input->Active = active;
    if (active) {
        for (const TPreviewActionRef& action : actions) {
            // Unchecked actions, unknown types and actions CreateOperation cannot build are left
            // out, so `built` lines up with input->Ops one to one.
            if (!action.Checked || action.OpType == TOperationType::otUnknown)
                continue;
            TPreviewOp op;
            op.Operation = CreateOperation(action.OpType, action.Left, action.Right);
            if (!op.Operation)
                continue;
            input->Ops.push_back(std::move(op));
            if (built)
                built->push_back(&action);
        }
    }
    input->Flat = std::move(flat);
    const std::vector<TSourceInfo*>& items = input->Flat;
    input->Checked.resize(items.size());
    // Checked flags are copied so the worker never reads them from the live items.
    for (std::size_t i = 0; i < items.size(); ++i)
        input->Checked[i] = items[i]->FIsChecked;
    // After a list update the rows are the flat list itself, which needs no index.
    std::size_t same = 0;
    // Compares from the start: rows {A,B,C} against flat {A,B,C} gives 3 and needs no index; rows
    // {A,C} stops at 1 and builds one.
    while (same < rows.size() && same < items.size() && rows[same] && rows[same] == items[same])
        ++same;
    if (same == rows.size() && same == items.size()) {
        input->RowsAreFlat = true;
        return input;
    }
    QHash<const TSourceInfo*, int> index;
    index.reserve(qsizetype(items.size()));
    for (int i = 0; i < int(items.size()); ++i)
        index.insert(items[i], i);
    std::vector<unsigned char> seen(items.size());
    input->Rows.reserve(rows.size());
    for (TSourceInfo* row : rows) {
        // A null row, or one not in the flat list, maps to -1.
        const int i = row ? index.value(row, -1) : -1;
        if (i >= 0) {
            // RowsRepeat becomes true once any flat item appears in two rows.
            input->RowsRepeat = input->RowsRepeat || seen[std::size_t(i)];
            seen[std::size_t(i)] = 1;
        }
        input->Rows.push_back(i);
    }
    return input;
}

void TPreview::Start() {
    WaitForWorker(); // the previous worker has handed over already; let its thread end

    bool active = false;
    std::vector<TPreviewActionRef> actions;
    int generation = 0;
    {
        QMutexLocker lock(&FLock);
        // The snapshot is taken under the lock; when inactive, `actions` stays empty and no
        // operations are built.
        generation = FActionGeneration;
        active = FPreviewState == TPreviewStateType::pstActive;
        if (active)
            actions = FActionList;
    }
    std::vector<const TPreviewActionRef*> built;
    auto input = TakeInput(
        active, actions, FSource.FlatList ? FSource.FlatList() : std::vector<TSourceInfo*>{},
        FSource.DisplayRows ? FSource.DisplayRows() : std::vector<TSourceInfo*>{}, &built);
    // The setters are copied out because `built` points into the local `actions`, which is gone
    // before the worker finishes.
    auto validSetters = std::make_shared<std::vector<std::function<void(bool)>>>();
    auto errorSetters = std::make_shared<std::vector<std::function<void(const QString&)>>>();
    for (const TPreviewActionRef* action : built) {
        validSetters->push_back(action->SetValid);
        errorSetters->push_back(action->SetError);
        if (action->SetValid)
            action->SetValid(true);
    }

    TActionHandler* handler = &FHandler;
    // The callback locks this weak pointer and does nothing once FAlive is gone.
    std::weak_ptr<bool> alive = FAlive;
    FPreviewThread.reset(QThread::create([this, input, validSetters, errorSetters, handler,
                                          generation, alive] {
        auto result =
            std::make_shared<TPreviewResult>(ComputePreview(*input, handler->States().Cancel()));
        handler->FinishActivity(TActivity::CalculatePreview, [this, input, result, validSetters,
                                                              errorSetters, handler, generation,
                                                              alive] {
            // The thread object keeps these captures until the next run: the per-item arrays
            // are dropped once applied (the worker is done with them when this runs).
            struct TRelease {
                TPreviewInput& In;
                TPreviewResult& Res;
                ~TRelease() {
                    In = TPreviewInput();
                    Res = TPreviewResult();
                }
            } release{*input, *result};
            const auto token = alive.lock();
            // A result is dropped when the preview is gone, the computation was cancelled or the
            // handler has been cancelled since.
            if (!token || result->Cancelled || handler->States().IsCancelled())
                return;
            // The item result is applied even when the actions changed; only the per-action
            // feedback below is withheld.
            ApplyPreviewResult(*input, *result);
            if (generation != FActionGeneration)
                return;
            // Bounded by both sizes, so a result shorter than the setter list leaves the rest
            // untouched.
            for (std::size_t i = 0; i < validSetters->size() && i < result->OpValid.size(); ++i)
                if ((*validSetters)[i])
                    (*validSetters)[i](result->OpValid[i] != 0);
            for (std::size_t i = 0; i < errorSetters->size() && i < result->OpErrors.size(); ++i)
                if ((*errorSetters)[i] && !result->OpErrors[i].isEmpty())
                    (*errorSetters)[i](result->OpErrors[i]);
        });
    }));
    FPreviewThread->start();
}

} // namespace quillon
