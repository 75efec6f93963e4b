/*
 * Gives each activity its fixed name and an optional progress text, and hands out strictly
 * increasing time stamps. Each activity keeps three stamps in atomics, so any thread can plan
 * work. The handler takes a Snapshot of all stamps and passes it to the pure rule functions below.
 * GetRunningAction finds work in progress, MustCancel decides whether newer requests make it
 * obsolete, and GetNextAction picks the single activity to publish next by fixed priority and
 * stamp order.
 */
#include "core/items/action_state.h"

#include "translation/language_manager.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTime>

namespace quillon {

namespace {

// Indexed by the enum's value, so the entries must keep TActivity's order; ActivityName and the
// reverse scan in ActivityFromName both rely on it.
constexpr std::array<const char16_t*, ActivityCount> Names = {
    u"CheckForConflicts",
    u"Rename",
    u"DelItems",
    u"AddItems",
    u"UpdateList",
    u"ClearList",
    u"ClearFileLv",
    u"FillFileLv",
    u"CalculatePreview",
    u"ReposFileLv",
    u"UpdateDisplayStates",
    u"UpdateDescrControls",
    u"CancelAddItems",
};

// Activities missing here get an empty progress text; these strings are also registered for
// translation when the states are built.
constexpr std::pair<TActivity, const char16_t*> ProgressTexts[] = {
    {TActivity::AddItems, u"Daten werden eingelesen"},
    {TActivity::CancelAddItems, u"Vorgang wird abgebrochen"},
    {TActivity::DelItems, u"Einträge werden entfernt"},
    {TActivity::ClearList, u"Vorschauliste wird geleert"},
    {TActivity::UpdateList, u"Vorschauliste wird aktualisiert"},
    {TActivity::CalculatePreview, u"Vorschau wird berechnet"},
    {TActivity::CheckForConflicts, u"Konfliktprüfung wird durchgeführt"},
    {TActivity::Rename, u"Dateien/Ordner werden umbenannt"},
};

struct TStampClock {
    qint64 Base;
    QElapsedTimer Monotonic;
    // The last stamp handed out, shared by all threads.
    std::atomic<qint64> Last{0};
    TStampClock() {
        const QDateTime now = QDateTime::currentDateTime();
        const qint64 days = now.date().toJulianDay() - QDate(1, 1, 1).toJulianDay();
        // For example, 0001-01-02 at 00:00:01 gives one day, so Base = 86,400,000 + 1,000 =
        // 86,401,000.
        Base = days * 86'400'000 + now.time().msecsSinceStartOfDay();
        Monotonic.start();
    }
};

} // namespace

QString ActivityName(TActivity activity) {
    return QString::fromUtf16(Names[static_cast<int>(activity)]);
}

std::optional<TActivity> ActivityFromName(QStringView name) {
    // Exact, case-sensitive match; an unknown name gives no activity.
    for (int i = 0; i < ActivityCount; ++i)
        if (name == QStringView(Names[i]))
            return static_cast<TActivity>(i);
    return std::nullopt;
}

QString ActivityProgressText(std::optional<TActivity> activity) {
    if (activity)
        for (const auto& [a, text] : ProgressTexts)
            if (a == *activity)
                return QString::fromUtf16(text);
    return {};
}

qint64 CurrentStamp() {
    static TStampClock clock;
    const qint64 reading = clock.Base + clock.Monotonic.elapsed();
    qint64 last = clock.Last.load(std::memory_order_relaxed);
    qint64 next;
    // Retries until this thread's value is stored; a failed compare reloads last, so a stamp taken
    // concurrently is never reused. With reading 1000 and last 1000, the result is 1001.
    do {
        next = std::max(reading, last + 1);
    } while (!clock.Last.compare_exchange_weak(last, next, std::memory_order_acq_rel));
    return next;
}

TActionState::TActionState(QString description) : FDescription(std::move(description)) {}

void TActionState::MarkAsPlanned() {
    FPlanned.store(CurrentStamp(), std::memory_order_release);
}
void TActionState::MarkAsStarted() {
    FStarted.store(CurrentStamp(), std::memory_order_release);
}
void TActionState::MarkAsExecuted() {
    FExecuted.store(CurrentStamp(), std::memory_order_release);
}
void TActionState::MarkAsCanceled() {
    // Executed is set to the start stamp, so Executed < Started turns false and the run stops
    // counting as running. Its end is still no later than its start, which leaves it older than
    // anything stamped since.
    FExecuted.store(FStarted.load(std::memory_order_acquire), std::memory_order_release);
}

TStamps TActionState::Stamps() const {
    return {FPlanned.load(std::memory_order_acquire), FStarted.load(std::memory_order_acquire),
            FExecuted.load(std::memory_order_acquire)};
}

void TActionState::SetStamps(const TStamps& stamps) {
    FPlanned.store(stamps.Planned, std::memory_order_release);
    FStarted.store(stamps.Started, std::memory_order_release);
    FExecuted.store(stamps.Executed, std::memory_order_release);
}

TActionStates::TActionStates() {
    for (int i = 0; i < ActivityCount; ++i)
        FStates[i] = std::make_unique<TActionState>(ActivityName(static_cast<TActivity>(i)));
    RegisterActionStateTexts();
}

void RegisterActionStateTexts() {
    for (const auto& [a, text] : ProgressTexts)
        LanguageManager().Add(QString::fromUtf16(text));
}

TStampTable TActionStates::Snapshot() const {
    TStampTable t;
    // Each state is read on its own, so the table is not one atomic picture across activities.
    for (int i = 0; i < ActivityCount; ++i)
        t[i] = FStates[i]->Stamps();
    return t;
}

void TActionStates::Publish(std::optional<TActivity> activity) {
    FActivityToExecute = activity;
    FActionToExecute = activity ? ActivityName(*activity) : QString();
}

// ---- selection rules ----

namespace {

const TStamps& S(const TStampTable& t, TActivity a) {
    return t[static_cast<int>(a)];
}
bool Needs(const TStampTable& t, TActivity a) {
    return S(t, a).NeedsUpdate();
}

} // namespace

// If several activities run at once, the first in the list below is reported.
std::optional<TActivity> GetRunningAction(const TStampTable& t) {
    using A = TActivity;
    // ReposFileLv is not checked: it runs inside a single receiver call.
    for (A a : {A::AddItems, A::CancelAddItems, A::DelItems, A::ClearList, A::UpdateList,
                A::CalculatePreview, A::CheckForConflicts, A::Rename, A::ClearFileLv, A::FillFileLv,
                A::UpdateDisplayStates, A::UpdateDescrControls})
        if (S(t, a).IsRunning())
            return a;
    return std::nullopt;
}

bool MustCancel(TActivity running, const TStampTable& t, bool enabled) {
    using A = TActivity;
    // While closing, any running activity is cancelled; otherwise a run is also cancelled by a new
    // request for itself, such as CalculatePreview planned after its own start.
    if (!enabled)
        return true;
    switch (running) {
    case A::AddItems:
        return Needs(t, A::ClearList) || Needs(t, A::CancelAddItems);
    case A::UpdateList:
        return Needs(t, A::AddItems) || Needs(t, A::DelItems) || Needs(t, A::ClearList);
    case A::CalculatePreview:
        return Needs(t, A::AddItems) || Needs(t, A::DelItems) || Needs(t, A::ClearList) ||
               Needs(t, A::CalculatePreview);
    case A::CheckForConflicts:
        return Needs(t, A::AddItems) || Needs(t, A::DelItems) || Needs(t, A::ClearList) ||
               Needs(t, A::CalculatePreview) || Needs(t, A::CheckForConflicts);
    default:
        return false;
    }
}

bool IsFileLvCleared(const TStampTable& t) {
    // With both stamps zero, as before any run, the list counts as not cleared.
    return S(t, TActivity::FillFileLv).Executed < S(t, TActivity::ClearFileLv).Executed;
}

std::optional<TActivity> GetNextAction(const TStampTable& t, bool enabled) {
    using A = TActivity;
    if (!enabled)
        return std::nullopt;
    // Structure-changing activities wait for the file list to be cleared; until then ClearFileLv
    // is returned in their place.
    const auto guarded = [&](A a) {
        return IsFileLvCleared(t) ? a : A::ClearFileLv;
    };
    if (Needs(t, A::Rename))
        return guarded(A::Rename);
    if (Needs(t, A::ClearList))
        return guarded(A::ClearList);
    if (Needs(t, A::CancelAddItems))
        return A::CancelAddItems;
    if (Needs(t, A::AddItems))
        return guarded(A::AddItems);
    if (Needs(t, A::DelItems))
        return guarded(A::DelItems);
    // m is the latest end of the structure-changing activities, and a follow-up that ended before
    // it is stale. For example, AddItems ended at 2000 and UpdateList at 1500 picks UpdateList.
    qint64 m = 0;
    for (A a :
         {A::Rename, A::ClearList, A::AddItems, A::CancelAddItems, A::DelItems, A::UpdateList})
        m = std::max(m, S(t, a).Executed);
    const auto before = [&](A a, qint64 stamp) {
        return S(t, a).Executed < stamp;
    };
    if (before(A::UpdateList, m) || Needs(t, A::UpdateList))
        return guarded(A::UpdateList);
    if (before(A::FillFileLv, m) || Needs(t, A::FillFileLv))
        return A::FillFileLv;
    if (before(A::ReposFileLv, m) || Needs(t, A::ReposFileLv))
        return A::ReposFileLv;
    if (before(A::CalculatePreview, m) || Needs(t, A::CalculatePreview))
        return A::CalculatePreview;
    // Conflicts are checked again whenever the preview finished after the last check.
    const qint64 previewEnd = S(t, A::CalculatePreview).Executed;
    if (before(A::CheckForConflicts, previewEnd) || Needs(t, A::CheckForConflicts))
        return A::CheckForConflicts;
    if (before(A::UpdateDisplayStates, m) || before(A::UpdateDisplayStates, previewEnd) ||
        Needs(t, A::UpdateDisplayStates))
        return A::UpdateDisplayStates;
    // Picked only when it ended before UpdateDisplayStates did; a request for it alone is not
    // looked at.
    if (before(A::UpdateDescrControls, S(t, A::UpdateDisplayStates).Executed))
        return A::UpdateDescrControls;
    return std::nullopt;
}

} // namespace quillon
