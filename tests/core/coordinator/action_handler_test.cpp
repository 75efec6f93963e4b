/*
 * Tests the coordinator that, on each timer tick, picks the next activity from a shared
 * TActionStates and publishes it to its registered IReadStateInfo receivers. TRecorder is the
 * receiver in most tests: it records each published activity and marks it executed at once, or
 * hands it to a thread that waits for Release or the cancel flag and then reports back through
 * FinishActivity. Tests drive ticks either directly through OnTimer, wrapped by Tick, or through
 * the running timer while WaitFor pumps the Qt event loop so that queued callbacks and timer
 * events run. They cover the stamp clock, the chain order, cancelling and re-running a worker,
 * stopping, the timer intervals and the receiver order.
 */
#include "core/items/action_handler.h"

#include "translation/language_manager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using namespace quillon;
using A = TActivity;

namespace {

// Carries out every published activity at once, except those given to a worker.
class TRecorder : public IReadStateInfo {
public:
    // Every activity published since the last Tick call, in publish order.
    std::vector<A> Published;
    // Counts notifications that came with no activity to execute, which the handler sends when it
    // withdraws the published name.
    int Withdrawn = 0;
    std::set<A> Workers; // activities run on a worker thread that waits for Release
    std::atomic<bool> Release{false};
    // Incremented by a worker once it leaves its wait loop, whether released or cancelled, so
    // tests can count finished workers.
    std::atomic<int> ItemsDone{0};
    // Worker threads are joined in the destructor; each test declares the recorder after the
    // states and handler, so it is destroyed first and the joins end while the references the
    // threads hold are still valid.
    std::vector<std::thread> Threads;
    // Set by the callback passed to FinishActivity; true only when that callback ran on the thread
    // the handler lives on.
    bool AppliedOnUiThread = false;
    // When true, executing DelItems also plans ReposFileLv, so the chain after a delete includes a
    // repositioning.
    bool PlanReposAfterDelete = true;

    ~TRecorder() override {
        for (auto& t : Threads)
            t.join();
    }

    // Marks the activity started before anything else so it counts as running while a worker
    // waits; inline activities are then executed in the same call.
    void OnStateChanged(TActionHandler& handler) override {
        TActionStates& s = handler.States();
        const auto a = s.ActivityToExecute();
        if (!a) {
            ++Withdrawn;
            return;
        }
        Published.push_back(*a);
        TActionState& state = s.State(*a);
        state.MarkAsStarted();
        if (!Workers.count(*a)) {
            if (*a == A::DelItems && PlanReposAfterDelete)
                s.ReposFileLv().MarkAsPlanned();
            state.MarkAsExecuted();
            return;
        }
        // The activity is captured by value because ActivityToExecute changes on later ticks,
        // while handler and states are captured by reference.
        Threads.emplace_back([this, &handler, &s, activity = *a] {
            // Polls the cancel flag between items, as a loading thread does.
            while (!Release.load() && !s.Cancel().load())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++ItemsDone;
            // FinishActivity is called from the worker thread; the lambda records which thread it
            // actually ends up running on.
            handler.FinishActivity(activity, [this, &handler] {
                AppliedOnUiThread = QThread::currentThread() == handler.thread();
            });
        });
    }
};

// Runs the event loop until `done` or the deadline.
bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    // The loop calls processEvents so that calls queued to the handler's thread and timer ticks
    // run while waiting; the final done() call lets a condition met right at the deadline still
    // count.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

std::vector<A> Tick(TActionHandler& h, TRecorder& r, int ticks) {
    // Clearing first makes the result hold only what this batch of ticks published.
    r.Published.clear();
    for (int i = 0; i < ticks; ++i)
        h.OnTimer();
    return r.Published;
}

} // namespace

TEST(ActionHandler, StampsComeFromAMonotonicMillisecondCalendarClock) {
    // Two back-to-back calls must differ, even within the same millisecond.
    const qint64 a = CurrentStamp();
    const qint64 b = CurrentStamp();
    EXPECT_LT(a, b); // strictly increasing, so a request never shares its stamp with a start
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds since 0001-01-01 in local time; for example one day after that date gives 1 ×
    // 86,400,000 and no time-of-day part, and the check allows one hour of drift.
    const qint64 expected = (now.date().toJulianDay() - QDate(1, 1, 1).toJulianDay()) * 86'400'000 +
                            now.time().msecsSinceStartOfDay();
    // Each call advances by at least 1 ms, so a burst of calls runs ahead of the wall clock for
    // a while; the anchor is the local calendar.
    EXPECT_NEAR(double(a), double(expected), 3'600'000.0);

    // Four threads call 500 times each; the set of 2000 stamps only keeps size 2000 if no two
    // calls, even on different threads, returned the same stamp.
    std::vector<qint64> stamps(4 * 500);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                stamps[t * 500 + i] = CurrentStamp();
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(std::set<qint64>(stamps.begin(), stamps.end()).size(), stamps.size());
}

TEST(ActionHandler, AddingAFolderRunsTheWholeChainOnePerTick) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    handler.AddReceiver(&r);
    // Planning AddItems alone starts the chain; ClearFileLv comes first because the list view has
    // never been cleared.
    states.AddItems().MarkAsPlanned();
    const std::vector<A> expected = {
        A::ClearFileLv,        A::AddItems,         A::UpdateList,        A::FillFileLv,
        A::ReposFileLv,        A::CalculatePreview, A::CheckForConflicts, A::UpdateDisplayStates,
        A::UpdateDescrControls};
    // Nine activities in twelve ticks leaves three spare ticks: the first withdraws the name, and
    // the other two publish nothing and withdraw nothing more.
    EXPECT_EQ(Tick(handler, r, 12), expected);
    EXPECT_TRUE(states.IsIdle());
    EXPECT_EQ(r.Withdrawn, 1) << "the first idle tick withdraws the name once";
    EXPECT_EQ(handler.TimerInterval(), TActionHandler::IdleInterval);
}

TEST(ActionHandler, TwoRequestsBeforeTheStartCountAsOne) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    handler.AddReceiver(&r);
    // Both requests precede the run's start, so the single run consumes them both.
    states.CalculatePreview().MarkAsPlanned();
    states.CalculatePreview().MarkAsPlanned();
    const auto published = Tick(handler, r, 20);
    EXPECT_EQ(std::count(published.begin(), published.end(), A::CalculatePreview), 1);
}

TEST(ActionHandler, DeletingClearsTheListViewFirstAndRepositionsAfterwards) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    handler.AddReceiver(&r);
    // With FillFileLv executed and no later ClearFileLv, the list view does not count as cleared,
    // so the delete is guarded by a ClearFileLv first.
    states.FillFileLv().MarkAsExecuted(); // the list view shows rows
    states.DelItems().MarkAsPlanned();
    const auto published = Tick(handler, r, 4);
    ASSERT_GE(published.size(), 4u);
    EXPECT_EQ(published[0], A::ClearFileLv);
    EXPECT_EQ(published[1], A::DelItems);
    EXPECT_EQ(published[2], A::UpdateList);
    EXPECT_EQ(published[3], A::FillFileLv);
}

TEST(ActionHandler, ANewRequestCancelsTheRunningWorkerWhichRunsAgain) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    r.Workers = {A::CalculatePreview};
    handler.AddReceiver(&r);
    states.CalculatePreview().MarkAsPlanned();
    // The worker now waits on Release or the cancel flag, so CalculatePreview stays running across
    // the following ticks.
    handler.OnTimer();
    ASSERT_TRUE(states.IsToExecute(A::CalculatePreview));
    ASSERT_TRUE(states.CalculatePreview().IsRunning());
    handler.OnTimer(); // running, nothing newer: no cancel
    EXPECT_FALSE(states.IsCancelled());

    states.CalculatePreview().MarkAsPlanned(); // e.g. an action was edited meanwhile
    // A planned stamp later than the run's start is a newer request for the same activity, which
    // the selection rules treat as obsoleting the run.
    handler.OnTimer();
    EXPECT_TRUE(states.IsCancelled());
    ASSERT_TRUE(WaitFor([&] { return !states.CalculatePreview().IsRunning(); }));
    EXPECT_TRUE(r.AppliedOnUiThread);
    // Equal Executed and Started stamps are how a cancelled run is recorded.
    EXPECT_EQ(states.CalculatePreview().Stamps().Executed,
              states.CalculatePreview().Stamps().Started)
        << "marked cancelled";

    // Release is set first so that the worker started by the next tick finishes at once instead of
    // waiting.
    r.Release = true;
    handler.OnTimer();
    EXPECT_TRUE(states.IsToExecute(A::CalculatePreview)) << "published again";
    EXPECT_FALSE(states.IsCancelled()) << "publishing resets the flag";
}

TEST(ActionHandler, TimerLoopRunsWorkersAndEndsIdle) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    r.Workers = {A::AddItems, A::CalculatePreview, A::CheckForConflicts};
    // Release is set before anything starts, so every worker finishes as soon as it is started.
    r.Release = true;
    handler.AddReceiver(&r);
    handler.StartTimer();
    states.AddItems().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return states.UpdateDescrControls().Stamps().Executed > 0; }));
    // One count per worker activity: AddItems, CalculatePreview and CheckForConflicts.
    EXPECT_EQ(r.ItemsDone.load(), 3);
    EXPECT_EQ(handler.TimerInterval(), TActionHandler::BusyInterval);
    ASSERT_TRUE(WaitFor([&] { return states.IsIdle() && r.Withdrawn > 0; }));
    EXPECT_EQ(handler.TimerInterval(), TActionHandler::IdleInterval);
    EXPECT_TRUE(handler.IsTimerActive());
    for (A a : {A::AddItems, A::CalculatePreview, A::CheckForConflicts})
        EXPECT_GT(states.State(a).Stamps().Executed, states.State(a).Stamps().Started)
            << "executed, not cancelled";
}

TEST(ActionHandler, StoppingCancelsRunningWorkStartsNothingAndStopsWhenIdle) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    r.Workers = {A::AddItems};
    handler.AddReceiver(&r);
    handler.StartTimer();
    // FillFileLv and then ClearFileLv executed makes the list view count as cleared, so AddItems
    // is published without a ClearFileLv first.
    states.FillFileLv().MarkAsExecuted();
    states.ClearFileLv().MarkAsExecuted();
    states.AddItems().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return states.IsToExecute(A::AddItems); }));
    // StopTimer sets the cancel flag; the waiting AddItems worker sees it and ends without Release
    // ever being set.
    handler.StopTimer();
    EXPECT_TRUE(states.IsCancelled());
    // Planned after stopping, so it must never be published.
    states.UpdateList().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return states.IsIdle(); }));
    EXPECT_EQ(r.ItemsDone.load(), 1) << "the worker saw the flag and ended";
    EXPECT_EQ(states.AddItems().Stamps().Executed, states.AddItems().Stamps().Started);
    EXPECT_EQ(std::count(r.Published.begin(), r.Published.end(), A::UpdateList), 0);
    EXPECT_EQ(r.Withdrawn, 0) << "no notification once closing";
    EXPECT_FALSE(handler.IsTimerActive());
}

TEST(ActionHandler, ProgressTextsOfPublishedActivities) {
    // Per its comment, constructing TActionStates registers the progress texts that
    // ActivityProgressText and the language manager look up.
    TActionStates states; // registers the texts
    EXPECT_EQ(ActivityProgressText(A::AddItems), QStringLiteral("Daten werden eingelesen"));
    EXPECT_EQ(ActivityProgressText(A::Rename), QStringLiteral("Dateien/Ordner werden umbenannt"));
    // Activities without a progress text, and no activity at all, both give an empty string.
    EXPECT_EQ(ActivityProgressText(A::FillFileLv), QString());
    EXPECT_EQ(ActivityProgressText(std::nullopt), QString());
    EXPECT_TRUE(LanguageManager().KnownTexts().contains(
        QStringLiteral("Konfliktpr\u00FCfung wird durchgef\u00FChrt")));
}

TEST(ActionHandler, ReceiversAreCalledInOrderUntilRemoved) {
    TActionStates states;
    TActionHandler handler(states);
    std::vector<int> calls;
    struct TTagged : IReadStateInfo {
        std::vector<int>& Calls;
        int Tag;
        TTagged(std::vector<int>& calls, int tag) : Calls(calls), Tag(tag) {}
        void OnStateChanged(TActionHandler&) override { Calls.push_back(Tag); }
    };
    TTagged first(calls, 1), second(calls, 2);
    handler.AddReceiver(&first);
    handler.AddReceiver(&second);
    // A null receiver is accepted and never called, as the call list shows only the two tags.
    handler.AddReceiver(nullptr);
    states.CheckForConflicts().MarkAsPlanned();
    handler.OnTimer();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    handler.RemoveReceiver(&first);
    // Marking it started and executed directly completes the activity, so the next tick finds
    // nothing to do and withdraws the name.
    states.CheckForConflicts().MarkAsStarted();
    states.CheckForConflicts().MarkAsExecuted();
    handler.OnTimer(); // withdraws the name: only the remaining receiver hears it
    EXPECT_TRUE(states.IsIdle());
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(ActionHandler, GlobalCoordinatorIsOne) {
    // Each call returns the same single instance, and the global handler works on the global
    // states.
    EXPECT_EQ(&ActionHandler().States(), &ActionStates());
    EXPECT_EQ(&ActionHandler(), &ActionHandler());
}

TEST(ActionHandler, ImmediateModeTicksAtOnceWhilePendingAndWaitsOnWorkers) {
    TActionStates states;
    TActionHandler handler(states);
    TRecorder r;
    r.Workers = {A::CalculatePreview};
    handler.AddReceiver(&r);
    handler.SetImmediateMode(true);
    handler.StartTimer();
    states.AddItems().MarkAsPlanned();
    // With immediate mode on, the interval drops to 0 while inline work is pending.
    handler.OnTimer(); // ClearFileLv runs inline, AddItems waits
    EXPECT_EQ(handler.TimerInterval(), 0);
    for (int i = 0; i < 10 && states.ActivityToExecute() != A::CalculatePreview; ++i)
        handler.OnTimer(); // up to the preview, which goes to a worker
    ASSERT_EQ(states.ActivityToExecute(), A::CalculatePreview);
    // Once the current activity waits on a worker, the interval goes back to BusyInterval instead
    // of 0.
    EXPECT_EQ(handler.TimerInterval(), TActionHandler::BusyInterval) << "no spinning on a worker";
    r.Release = true;
    ASSERT_TRUE(WaitFor([&] { return states.CalculatePreview().Stamps().Executed > 0; }));
    ASSERT_TRUE(WaitFor([&] { return states.IsIdle() && r.Withdrawn > 0; }));
    EXPECT_EQ(handler.TimerInterval(), TActionHandler::IdleInterval);
    EXPECT_GT(states.UpdateDescrControls().Stamps().Executed, 0);

    TActionStates plainStates;
    TActionHandler plain(plainStates);
    TRecorder plainR;
    plain.AddReceiver(&plainR);
    plainStates.AddItems().MarkAsPlanned();
    plain.OnTimer();
    // Without SetImmediateMode, a tick that publishes work sets BusyInterval.
    EXPECT_EQ(plain.TimerInterval(), TActionHandler::BusyInterval) << "off by default";
}
