/*
 * Wires the real preview engine for tests: an action handler over the shared States, a planner
 * that books files into Root, the sources and display list, the preview and conflict workers, and
 * the preview list form. The constructor builds them in dependency order, each taking references
 * to objects built before it. Load writes files into the temporary tree and books them through the
 * planner. RunUntilIdle then pumps the Qt event loop until no action is running or due. Replace
 * gives the preview one replace action and waits the same way. The destructor stops the timer and
 * waits for both workers before the form is destroyed.
 */
#include "preview_fixture.h"

#include "ui/preview/preview_list_model.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QTableView>
#include <QThread>

namespace quillon::preview_test {

// Called by the handler on state changes. Whenever a Rename activity is due, it is marked started
// and executed at once, so the activity completes without any file being renamed here.
void TRenameStandIn::OnStateChanged(TActionHandler& handler) {
    TActionStates& s = handler.States();
    if (s.IsToExecute(TActivity::Rename)) {
        s.Rename().MarkAsStarted();
        s.Rename().MarkAsExecuted();
    }
}

TPreviewFixture::TPreviewFixture() {
    Handler = std::make_unique<TActionHandler>(States);
    // The planner is created before the sources, so it receives them afterwards through
    // SetSources.
    Planner = std::make_unique<TPlanner>(Root, *Handler, Criteria);
    Sources = std::make_unique<TSources>(Root, Criteria);
    Planner->SetSources(Sources.get());
    Display = std::make_unique<TDisplayItems>(*Sources, *Handler, Criteria);
    // StandIn must be registered as a receiver before any rename can come due.
    Handler->AddReceiver(&StandIn);
    // The preview reads items through two callbacks: the flat list of all sources, and the rows as
    // displayed. Both capture `this`, so the fixture must stay at its address while they can run.
    Preview = std::make_unique<TPreview>(
        *Handler, TPreviewItemsSource{[this] { return FlatListOf(*Sources); },
                                      [this] {
                                          return DisplayRowsOf(*Display);
                                      }});
    // Files booked by the planner reach the preview through OnFilesAdded.
    Planner->SetOnFilesAdded([this] { Preview->OnFilesAdded(); });
    // Conflicts get the displayed rows and a lookup of any source item by full name.
    Conflicts = std::make_unique<TConflicts>(
        *Handler, TConflictItemsSource{[this] { return DisplayRowsOf(*Display); },
                                       [this](const QString& fullName) {
                                           return Sources->GetItemByFullName(fullName);
                                       }});
    Form = std::make_unique<TFormPreview>(Refs());
    // A fixed size keeps the header geometry the same in every test.
    Form->resize(900, 500);
}

TPreviewFixture::~TPreviewFixture() {
    // The timer stops first so no new action starts. Both workers are then awaited, and only then
    // is the form destroyed, ahead of the engine objects it points to.
    Handler->StopTimer();
    Preview->WaitForWorker();
    Conflicts->WaitForWorker();
    Form.reset();
}

// Bundles plain pointers into this fixture; they are valid only while the fixture lives.
TPreviewEngineRefs TPreviewFixture::Refs() {
    TPreviewEngineRefs r;
    r.Handler = Handler.get();
    r.Display = Display.get();
    r.Planner = Planner.get();
    r.Preview = Preview.get();
    r.Conflicts = Conflicts.get();
    r.History = &History;
    r.Criteria = &Criteria;
    r.Root = &Root;
    return r;
}

void TPreviewFixture::Load(const QStringList& relativePaths) {
    QStringList paths;
    for (const QString& rel : relativePaths)
        paths.append(rel.endsWith(u'/') ? Tree.makeDir(rel.chopped(1))
                                        : Tree.writeFile(rel, QByteArray("12345")));
    // Paths ending in "/" become folders without the slash; every file gets the same 5 bytes. All
    // paths are booked in one call, and the loop then runs until the list is built.
    Planner->BookAddItems(paths);
    RunUntilIdle();
}

void TPreviewFixture::RunUntilIdle() {
    // The handler's timer drives the actions, so it is started before pumping events.
    Handler->StartTimer();
    // Gives up after 20 s instead of hanging. No error is raised then; the checks that follow fail
    // instead.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const TStampTable stamps = States.Snapshot();
        // Idle means nothing is published, nothing is running and nothing is due in a snapshot
        // taken after this round of events.
        if (States.IsIdle() && !GetRunningAction(stamps) && !GetNextAction(stamps, true))
            break;
        // A short sleep lets the worker threads progress between rounds.
        QThread::msleep(1);
    }
}

void TPreviewFixture::Replace(const QString& find, const QString& by) {
    auto left = std::make_unique<TTextOcsData>();
    left->FOpPartType = TOperationPartType::optReplaceOcs;
    left->FText = find;
    left->FIgnoreCase = false;
    auto right = std::make_unique<TTextData>();
    right->FOpPartType = TOperationPartType::optReplaceWithText;
    right->FText = by;
    // One enabled replace action built from the two records; its callback ignores its argument.
    std::vector<TPreviewActionRef> refs{
        {TOperationType::otReplace, true, left.get(), right.get(), [](bool) {
         }}};
    // The action refers to the records only by raw pointer, so they are kept in Records for the
    // fixture's life.
    Records.push_back(std::move(left));
    Records.push_back(std::move(right));
    Preview->SetActionList(std::move(refs));
    Preview->Update();
    RunUntilIdle();
}

void TPreviewFixture::Select(const QList<int>& rows) {
    QItemSelectionModel* sel = Form->ListView()->selectionModel();
    // The selection is cleared first, so an empty list leaves no row selected.
    sel->clearSelection();
    for (int r : rows)
        sel->select(Form->Model()->index(r, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList TPreviewFixture::RowNames() const {
    QStringList names;
    for (int r = 0; r < Form->Model()->rowCount(); ++r) {
        const TSourceInfo* item = Display->GetItem(r);
        // A row without an item gives an empty name, so the result keeps one entry per model row.
        names.append(item ? item->CurrName() : QString());
    }
    return names;
}

} // namespace quillon::preview_test
