/*
 * Builds the whole preview engine for tests over a temporary file tree and drives it the way the
 * program's event loop would. The constructor creates the coordinator, planner, flat and display
 * lists, preview and conflict check, and joins them with callbacks that read the current lists on
 * every call. Load and Run each hand work to the coordinator, then pump Qt events in RunUntilIdle
 * until no action is running or pending. Tests then read results through Rows, Item, NewNames and
 * ConflictNames. The destructor stops the timer and waits for both workers while every list they
 * read still exists.
 */
#include "engine_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {

// Stands in for the receivers a test has no windows for: every activity outside the listed ones is
// marked started and executed at once, so the coordinator's queue never stalls waiting on them.
void TOtherReceivers::OnStateChanged(TActionHandler& handler) {
    // An empty optional means there is nothing to execute, so the handler returns without touching
    // any state.
    const auto a = handler.States().ActivityToExecute();
    // The planner, the display list, the preview and the conflict check own theirs.
    if (!a || *a == TActivity::CalculatePreview || *a == TActivity::CheckForConflicts ||
        *a == TActivity::AddItems || *a == TActivity::DelItems || *a == TActivity::ClearList ||
        *a == TActivity::UpdateList || *a == TActivity::CancelAddItems ||
        *a == TActivity::UpdateDisplayStates)
        return;
    handler.States().State(*a).MarkAsStarted();
    handler.States().State(*a).MarkAsExecuted();
}

TEngineFixture::TEngineFixture() {
    // Construction order matters: Handler must exist before anything takes a reference to it, and
    // Sources before SetSources and Display use it.
    Handler = std::make_unique<TActionHandler>(States);
    Planner = std::make_unique<TPlanner>(Root, *Handler, Criteria);
    Sources = std::make_unique<TSources>(Root, Criteria);
    Planner->SetSources(Sources.get());
    Display = std::make_unique<TDisplayItems>(*Sources, *Handler, Criteria);
    Handler->AddReceiver(&Others);
    // Both lambdas capture this and dereference Sources and Display on each call, so the preview
    // always sees the current lists; they must not be called after the fixture is gone.
    Preview = std::make_unique<TPreview>(
        *Handler, TPreviewItemsSource{[this] { return FlatListOf(*Sources); },
                                      [this] {
                                          return DisplayRowsOf(*Display);
                                      }});
    // Lets the planner tell the preview when newly booked files have been listed.
    Planner->SetOnFilesAdded([this] { Preview->OnFilesAdded(); });
    Conflicts = std::make_unique<TConflicts>(
        *Handler, TConflictItemsSource{[this] { return DisplayRowsOf(*Display); },
                                       [this](const QString& fullName) {
                                           return Sources->GetItemByFullName(fullName);
                                       }});
}

// The timer is stopped first so no further activity is dispatched while the workers, which read
// the lists, are awaited before any member is destroyed.
TEngineFixture::~TEngineFixture() {
    Handler->StopTimer();
    Preview->WaitForWorker();
    Conflicts->WaitForWorker();
}

void TEngineFixture::Load(const QStringList& relativePaths) {
    QStringList paths;
    for (const QString& rel : relativePaths)
        paths.append(rel.endsWith(u'/') ? Tree.makeDir(rel.chopped(1))
                                        : Tree.writeFile(rel, QByteArray("12345")));
    // Booking only queues the work; RunUntilIdle lets the coordinator carry it out.
    Planner->BookAddItems(paths);
    RunUntilIdle();
}

std::vector<TSourceInfo*> TEngineFixture::Rows() const {
    return DisplayRowsOf(*Display);
}

TSourceInfo* TEngineFixture::Item(const QString& relativePath) const {
    // Maps the relative path to an absolute one inside the tree, then looks the node up; the
    // result is null for a path that was never loaded.
    return Root.FindNode(Tree.path(relativePath));
}

TTestAction& TEngineFixture::Add(TOperationType type, std::unique_ptr<TSerData> left,
                                 std::unique_ptr<TSerData> right) {
    // Each action sits behind its own unique_ptr, so the returned reference and the raw pointers
    // handed out in Run stay valid when more actions are added.
    auto a = std::make_unique<TTestAction>();
    a->OpType = type;
    a->Left = std::move(left);
    a->Right = std::move(right);
    Actions.push_back(std::move(a));
    return *Actions.back();
}

void TEngineFixture::Run() {
    std::vector<TPreviewActionRef> refs;
    for (const auto& a : Actions) {
        TTestAction* action = a.get();
        // The ref points into the fixture's action and reports validity back through the callback,
        // so Actions must stay unchanged until the preview has finished.
        refs.push_back({action->OpType, action->Checked, action->Left.get(), action->Right.get(),
                        [action](bool valid) {
                            action->Valid = valid;
                        }});
    }
    Preview->SetActionList(std::move(refs));
    Preview->Update();
    RunUntilIdle();
}

void TEngineFixture::RunUntilIdle() {
    Handler->StartTimer();
    // Caps the wait at 20 seconds so a stuck coordinator ends the loop instead of hanging the
    // test.
    const QDeadlineTimer deadline(20000);
    // Idle: the published name withdrawn and nothing left to do.
    while (!deadline.hasExpired()) {
        // Delivers queued events for up to 10 ms, including those posted by the worker threads.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const TStampTable stamps = States.Snapshot();
        // Idle requires the states to report idle and the same snapshot to show neither a running
        // nor a next action.
        if (States.IsIdle() && !GetRunningAction(stamps) && !GetNextAction(stamps, true))
            break;
        QThread::msleep(1);
    }
}

QStringList TEngineFixture::NewNames(const QStringList& relativePaths) const {
    QStringList names;
    for (const QString& rel : relativePaths) {
        // The trailing slash is stripped to match the folder names Load created; a path that is
        // not found yields "<missing>", so the comparison fails visibly.
        const TSourceInfo* item = Item(rel.endsWith(u'/') ? rel.chopped(1) : rel);
        names.append(item ? item->FNewName : u"<missing>"_s);
    }
    return names;
}

QStringList TEngineFixture::ConflictNames() const {
    QStringList names;
    for (int i = 0; i < Conflicts->GetCount(); ++i)
        names.append(QDir(Tree.root()).relativeFilePath(Conflicts->GetFullName(i)) + u" "_s +
                     EnumToName(Conflicts->GetConflictType(i)));
    return names;
}

} // namespace quillon::test
