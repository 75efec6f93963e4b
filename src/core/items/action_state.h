#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

// The coordinator's activities and their time stamps. Every long or structure-changing piece of
// work is an activity with a fixed name; code that wants it only marks it planned, and the
// handler (action_handler.h) decides on the UI thread which single activity runs next.
namespace quillon {

// The activities, in the order of the fields of TActionStates. Receivers compare the published
// name (TActionStates::ActionToExecute) with ActivityName(...) or use TActionStates::IsToExecute.
enum class TActivity {
    CheckForConflicts,
    Rename,
    DelItems,
    AddItems,
    UpdateList,
    ClearList,
    ClearFileLv,
    FillFileLv,
    CalculatePreview,
    ReposFileLv,
    UpdateDisplayStates,
    UpdateDescrControls,
    CancelAddItems,
};
inline constexpr int ActivityCount = 13;

// "CheckForConflicts", "Rename", ... (the fixed names, never translated).
QString ActivityName(TActivity activity);
std::optional<TActivity> ActivityFromName(QStringView name);
// The German progress text shown while `activity` is published ("Daten werden eingelesen", ...;
// translate at use); empty for the activities without one and for none.
QString ActivityProgressText(std::optional<TActivity> activity);

// Milliseconds in the local calendar (days since 0001-01-01 times 86,400,000 plus the
// milliseconds of the day) at the first call, advanced by a monotonic clock afterwards (a
// wall-clock change has no effect). Safe from any thread. Successive calls return strictly
// increasing values, so a request never shares its stamp with the start of the run it has to
// follow; a burst of more than one call per millisecond runs ahead of the clock until calls
// slow down, which only the order of stamps cares about.
qint64 CurrentStamp();

// The three stamps of one activity as plain values: what the selection rules look at.
struct TStamps {
    qint64 Planned = 0;
    qint64 Started = 0;
    qint64 Executed = 0;
    bool IsRunning() const { return Executed < Started; }
    bool NeedsUpdate() const { return Started < Planned; }
};
using TStampTable = std::array<TStamps, ActivityCount>;

// One activity. Stamps are atomics: requests may be placed from any thread while the UI thread
// reads them in the timer.
class TActionState {
public:
    explicit TActionState(QString description);
    TActionState(const TActionState&) = delete;
    TActionState& operator=(const TActionState&) = delete;

    void MarkAsPlanned();
    void MarkAsStarted();
    void MarkAsExecuted();
    // No longer running, but counts as not done after its last start.
    void MarkAsCanceled();
    bool IsRunning() const { return Stamps().IsRunning(); }
    bool NeedsUpdate() const { return Stamps().NeedsUpdate(); }

    TStamps Stamps() const;
    void SetStamps(const TStamps& stamps); // for tests and for restoring a known state
    const QString& Description() const { return FDescription; }

private:
    std::atomic<qint64> FPlanned{0};
    std::atomic<qint64> FStarted{0};
    std::atomic<qint64> FExecuted{0};
    const QString FDescription;
};

// The program's activity states plus the published activity and the shared cancel flag.
class TActionStates {
public:
    TActionStates();
    TActionStates(const TActionStates&) = delete;
    TActionStates& operator=(const TActionStates&) = delete;

    TActionState& State(TActivity activity) { return *FStates[static_cast<int>(activity)]; }
    const TActionState& State(TActivity activity) const {
        return *FStates[static_cast<int>(activity)];
    }
    TStampTable Snapshot() const;

    TActionState& CheckForConflicts() { return State(TActivity::CheckForConflicts); }
    TActionState& Rename() { return State(TActivity::Rename); }
    TActionState& DelItems() { return State(TActivity::DelItems); }
    TActionState& AddItems() { return State(TActivity::AddItems); }
    TActionState& UpdateList() { return State(TActivity::UpdateList); }
    TActionState& ClearList() { return State(TActivity::ClearList); }
    TActionState& ClearFileLv() { return State(TActivity::ClearFileLv); }
    TActionState& FillFileLv() { return State(TActivity::FillFileLv); }
    TActionState& CalculatePreview() { return State(TActivity::CalculatePreview); }
    TActionState& ReposFileLv() { return State(TActivity::ReposFileLv); }
    TActionState& UpdateDisplayStates() { return State(TActivity::UpdateDisplayStates); }
    TActionState& UpdateDescrControls() { return State(TActivity::UpdateDescrControls); }
    TActionState& CancelAddItems() { return State(TActivity::CancelAddItems); }

    // The published activity; empty when none. Written by the handler and read by receivers,
    // both on the UI thread only.
    const QString& ActionToExecute() const { return FActionToExecute; }
    std::optional<TActivity> ActivityToExecute() const { return FActivityToExecute; }
    bool IsToExecute(TActivity activity) const { return FActivityToExecute == activity; }
    bool IsIdle() const { return !FActivityToExecute.has_value(); }
    void Publish(std::optional<TActivity> activity);

    // Raised when a newer request makes the running work obsolete; workers poll it between
    // items. Reset whenever a new activity is published.
    std::atomic<bool>& Cancel() { return FCancel; }
    bool IsCancelled() const { return FCancel.load(std::memory_order_acquire); }

private:
    std::array<std::unique_ptr<TActionState>, ActivityCount> FStates;
    QString FActionToExecute;
    std::optional<TActivity> FActivityToExecute;
    std::atomic<bool> FCancel{false};
};

// The selection rules, as pure functions of the stamps.
std::optional<TActivity> GetRunningAction(const TStampTable& stamps);
bool MustCancel(TActivity running, const TStampTable& stamps, bool enabled);
bool IsFileLvCleared(const TStampTable& stamps);
std::optional<TActivity> GetNextAction(const TStampTable& stamps, bool enabled);

// The progress texts of the activities (the states register them when they are created).
void RegisterActionStateTexts();

} // namespace quillon
