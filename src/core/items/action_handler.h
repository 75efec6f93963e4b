#pragma once

#include "core/items/action_state.h"

#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>

class QTimer;

namespace quillon {

class TActionHandler;

// A receiver of the coordinator. Called on the UI thread each time the activity to execute has
// been published or withdrawn. A receiver that owns the published activity (handler.States()
// .IsToExecute(...)) calls MarkAsStarted on it, does the work or starts a worker, and marks it
// executed (work done inside the call) or lets the worker report its end through
// TActionHandler::FinishActivity.
class IReadStateInfo {
public:
    virtual ~IReadStateInfo() = default;
    virtual void OnStateChanged(TActionHandler& handler) = 0;
};

// The program's main loop in effect: a timer on the UI thread (30 ms busy, 50 ms idle) picks the
// single activity to run next from the stamps, publishes it and notifies every receiver; while
// an activity runs it only raises the cancel flag when a newer request makes the run obsolete.
// A QObject without its own meta-object (the build runs no moc): queued calls go through
// QMetaObject::invokeMethod with a functor.
class TActionHandler : public QObject {
public:
    static constexpr int BusyInterval = 30;
    static constexpr int IdleInterval = 50;

    // Lives on the thread that creates it (the UI thread).
    explicit TActionHandler(TActionStates& states, QObject* parent = nullptr);
    ~TActionHandler() override;

    TActionStates& States() { return FStates; }
    const TActionStates& States() const { return FStates; }

    // Receivers are called in registration order. A receiver that may be destroyed before the
    // handler (a test's, a short-lived one) removes itself in its destructor.
    void AddReceiver(IReadStateInfo* receiver);
    void RemoveReceiver(IReadStateInfo* receiver);

    // Immediate mode, for a front end without windows: the next activity runs at once when one
    // is pending (after a receiver finished inline, or when a worker reports its end) instead of
    // on the next 30/50 ms tick. Nothing is painted in between, so nothing is lost by not waiting.
    // Off by default; set before StartTimer, on the handler's thread.
    void SetImmediateMode(bool on) { FImmediate = on; }
    bool ImmediateMode() const { return FImmediate; }

    void StartTimer();
    // Closing: nothing new is published, running work is cancelled, and the first idle tick
    // withdraws the published name and leaves the timer stopped.
    void StopTimer();
    bool Enabled() const { return FEnabled; }
    bool IsTimerActive() const;
    int TimerInterval() const;

    // One timer event; public so that tests can step the loop without waiting.
    void OnTimer();

    // Thread-safe end of a worker's activity: on the handler's thread, runs `applyResult` (the
    // worker's hand-over, may be empty) and then marks the activity cancelled if the cancel flag
    // is set, otherwise executed.
    void FinishActivity(TActivity activity, std::function<void()> applyResult = {});

    // Called after every notification of the receivers (for the windows' waiting loop and tests).
    void SetOnStateChanged(std::function<void()> callback) {
        FOnStateChanged = std::move(callback);
    }

private:
    void NotifyReceivers();
    void FinishOnOwnThread(TActivity activity, const std::function<void()>& applyResult);
    // The next interval: `interval`, or 0 in immediate mode when an activity waits to be picked.
    int NextInterval(int interval) const;

    TActionStates& FStates;
    QMutex FReceiversLock;
    QList<IReadStateInfo*> FReceivers;
    QTimer* FTimer;
    bool FEnabled = true;
    bool FImmediate = false;
    std::function<void()> FOnStateChanged;
};

// The program's single coordinator (created on first use; first use must be on the UI thread).
TActionStates& ActionStates();
TActionHandler& ActionHandler();

} // namespace quillon
