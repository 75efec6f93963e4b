#include "core/items/action_handler.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace quillon {

TActionHandler::TActionHandler(TActionStates& states, QObject* parent)
    : QObject(parent), FStates(states), FTimer(new QTimer(this)) {
    FTimer->setSingleShot(false);
    FTimer->setInterval(IdleInterval);
    QObject::connect(FTimer, &QTimer::timeout, this, [this] { OnTimer(); });
}

TActionHandler::~TActionHandler() = default;

void TActionHandler::AddReceiver(IReadStateInfo* receiver) {
    if (!receiver)
        return;
    QMutexLocker lock(&FReceiversLock);
    FReceivers.append(receiver);
}

void TActionHandler::RemoveReceiver(IReadStateInfo* receiver) {
    QMutexLocker lock(&FReceiversLock);
    FReceivers.removeAll(receiver);
}

void TActionHandler::StartTimer() {
    Q_ASSERT(QThread::currentThread() == thread());
    // A start after StopTimer (a new session in the same process) publishes again.
    FEnabled = true;
    FTimer->start(FImmediate ? 0 : IdleInterval);
}

void TActionHandler::StopTimer() {
    Q_ASSERT(QThread::currentThread() == thread());
    FEnabled = false;
    FStates.Cancel().store(true, std::memory_order_release);
    // Gives running workers a moment to see the flag before the window starts waiting; with
    // nothing running there is nobody to wait for (the command line stops here on every run).
    if (GetRunningAction(FStates.Snapshot()))
        QThread::msleep(100);
}

bool TActionHandler::IsTimerActive() const {
    return FTimer->isActive();
}
int TActionHandler::TimerInterval() const {
    return FTimer->interval();
}

void TActionHandler::OnTimer() {
    Q_ASSERT(QThread::currentThread() == thread());
    FTimer->stop();
    const TStampTable stamps = FStates.Snapshot();
    if (const auto running = GetRunningAction(stamps)) {
        if (MustCancel(*running, stamps, FEnabled))
            FStates.Cancel().store(true, std::memory_order_release);
        FTimer->setInterval(BusyInterval);
    } else if (const auto next = GetNextAction(stamps, FEnabled)) {
        FStates.Publish(next);
        FStates.Cancel().store(false, std::memory_order_release);
        NotifyReceivers();
        FTimer->setInterval(NextInterval(BusyInterval));
    } else if (!FStates.IsIdle()) {
        FStates.Publish(std::nullopt);
        if (!FEnabled)
            return; // closing: the timer stays stopped
        NotifyReceivers();
        FTimer->setInterval(NextInterval(IdleInterval));
    }
    FTimer->start();
}

int TActionHandler::NextInterval(int interval) const {
    if (!FImmediate || !FEnabled)
        return interval;
    // A worker still running reports its end through FinishActivity, which ticks at once; until
    // then the usual interval keeps the cancel checks going without spinning.
    const TStampTable stamps = FStates.Snapshot();
    if (GetRunningAction(stamps))
        return interval;
    // The tick that withdraws the last published activity is what a waiting caller ends on.
    return GetNextAction(stamps, FEnabled) || !FStates.IsIdle() ? 0 : interval;
}

void TActionHandler::NotifyReceivers() {
    if (QCoreApplication::closingDown())
        return;
    QList<IReadStateInfo*> receivers;
    {
        QMutexLocker lock(&FReceiversLock);
        receivers = FReceivers;
    }
    for (IReadStateInfo* r : receivers) {
        {
            // A receiver removed by an earlier one during this round is not called.
            QMutexLocker lock(&FReceiversLock);
            if (!FReceivers.contains(r))
                continue;
        }
        r->OnStateChanged(*this);
    }
    if (FOnStateChanged)
        FOnStateChanged();
}

void TActionHandler::FinishActivity(TActivity activity, std::function<void()> applyResult) {
    if (QThread::currentThread() == thread()) {
        FinishOnOwnThread(activity, applyResult);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, activity, apply = std::move(applyResult)] { FinishOnOwnThread(activity, apply); },
        Qt::QueuedConnection);
}

void TActionHandler::FinishOnOwnThread(TActivity activity,
                                       const std::function<void()>& applyResult) {
    if (applyResult)
        applyResult();
    TActionState& state = FStates.State(activity);
    if (FStates.IsCancelled())
        state.MarkAsCanceled();
    else
        state.MarkAsExecuted();
    if (FImmediate && FEnabled && FTimer->isActive()) {
        FTimer->setInterval(NextInterval(FTimer->interval()));
        if (FTimer->interval() == 0)
            FTimer->start();
    }
}

TActionStates& ActionStates() {
    static TActionStates states;
    return states;
}

TActionHandler& ActionHandler() {
    // Deliberately never destroyed: receivers and the timer may outlive static destruction order.
    static TActionHandler* handler = new TActionHandler(ActionStates());
    return *handler;
}

} // namespace quillon
