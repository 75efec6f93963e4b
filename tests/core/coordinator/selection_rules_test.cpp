/*
 * Tests the pure selection functions that read a TStampTable, holding one planned, started and
 * executed stamp per activity, and decide which activity is running, whether a running one must be
 * cancelled for a newer request, and which activity to publish next. TTable is a small builder
 * that fills such a table step by step; results are compared by activity name so that failures
 * print readable names. A run counts as running while its start stamp is above its executed stamp,
 * as cancelled when the two are equal, and as needing an update while its planned stamp is above
 * its start stamp.
 */
#include "core/items/action_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace quillon;
using A = TActivity;

namespace {

struct TTable {
    // Value-initialised, so every stamp starts at zero and the empty table is idle.
    TStampTable T{};
    TTable& Set(A a, qint64 planned, qint64 started, qint64 executed) {
        T[static_cast<int>(a)] = {planned, started, executed};
        return *this;
    }
    // Leaves Started and Executed alone, so the activity needs an update once the stamp is above
    // its last start.
    TTable& Planned(A a, qint64 stamp) { // a request after its last run
        T[static_cast<int>(a)].Planned = stamp;
        return *this;
    }
    TTable& Running(A a, qint64 started) {
        auto& s = T[static_cast<int>(a)];
        s.Started = started;
        // Pulls Executed below the start so the activity reads as running; for example Running(a,
        // 5) on a zero entry keeps Executed at min(0, 4) = 0, and after Done(a, 30) a Running(a,
        // 40) keeps 30.
        s.Executed = std::min(s.Executed, started - 1);
        return *this;
    }
    // A consumed request and a finished run: Done(a, 100) gives planned 98, started 99 and
    // executed 100.
    TTable& Done(A a, qint64 stamp) { return Set(a, stamp - 2, stamp - 1, stamp); }
    // The list view was emptied after it was last filled.
    TTable& LvCleared() { return Done(A::FillFileLv, 10).Done(A::ClearFileLv, 20); }
};

// Prints "none" for no activity so a mismatch shows both sides as names.
std::string Name(std::optional<A> a) {
    return a ? ActivityName(*a).toStdString() : std::string("none");
}

} // namespace

TEST(SelectionRules, StampsDeriveRunningAndNeedsUpdate) {
    // Started 5 above executed 4 means running.
    EXPECT_TRUE((TStamps{0, 5, 4}).IsRunning());
    EXPECT_FALSE((TStamps{0, 5, 5}).IsRunning()); // cancelled: executed == started
    // Planned 6 above started 5 means a request arrived after the last start.
    EXPECT_TRUE((TStamps{6, 5, 5}).NeedsUpdate());
    EXPECT_FALSE((TStamps{5, 5, 0}).NeedsUpdate()); // same stamp: already consumed
}

TEST(SelectionRules, RunningActionFollowsFixedOrderAndIgnoresReposFileLv) {
    EXPECT_EQ(GetRunningAction(TTable().T), std::nullopt);
    // ReposFileLv is never reported as the running action, even while its stamps say it runs.
    EXPECT_EQ(GetRunningAction(TTable().Running(A::ReposFileLv, 5).T), std::nullopt);
    // AddItems wins although CalculatePreview started earlier, so a fixed order decides, not the
    // stamps.
    EXPECT_EQ(GetRunningAction(TTable().Running(A::CalculatePreview, 5).Running(A::AddItems, 9).T),
              A::AddItems);
    EXPECT_EQ(GetRunningAction(
                  TTable().Running(A::UpdateDescrControls, 5).Running(A::CancelAddItems, 9).T),
              A::CancelAddItems);
    // Same start stamp 5 for both: Rename is chosen, again by the fixed order.
    EXPECT_EQ(GetRunningAction(TTable().Running(A::Rename, 5).Running(A::ClearFileLv, 5).T),
              A::Rename);
}

TEST(SelectionRules, MustCancelOnlyForObsoletingRequests) {
    // The thirteen activities, each tried as running against each as requested.
    const std::vector<A> all = {A::CheckForConflicts,
                                A::Rename,
                                A::DelItems,
                                A::AddItems,
                                A::UpdateList,
                                A::ClearList,
                                A::ClearFileLv,
                                A::FillFileLv,
                                A::CalculatePreview,
                                A::ReposFileLv,
                                A::UpdateDisplayStates,
                                A::UpdateDescrControls,
                                A::CancelAddItems};
    // For each running activity, the requests that obsolete it; running activities not listed here
    // are never cancelled while enabled.
    const std::map<A, std::vector<A>> obsoleting = {
        {A::AddItems, {A::ClearList, A::CancelAddItems}},
        {A::UpdateList, {A::AddItems, A::DelItems, A::ClearList}},
        {A::CalculatePreview, {A::AddItems, A::DelItems, A::ClearList, A::CalculatePreview}},
        {A::CheckForConflicts,
         {A::AddItems, A::DelItems, A::ClearList, A::CalculatePreview, A::CheckForConflicts}},
    };
    for (A running : all) {
        for (A request : all) {
            TTable t;
            // Started at 100 and requested at 200, so every request is newer than the run.
            t.Running(running, 100).Planned(request, 200);
            const auto it = obsoleting.find(running);
            const bool expected = it != obsoleting.end() &&
                                  std::count(it->second.begin(), it->second.end(), request) > 0;
            EXPECT_EQ(MustCancel(running, t.T, true), expected)
                << Name(running) << " running, " << Name(request) << " requested";
            // With the third argument false, each running activity is cancelled whatever is
            // requested.
            EXPECT_TRUE(MustCancel(running, t.T, false)) << "disabled always cancels";
        }
    }
    // A request placed before the run started is the run itself, not a newer one.
    EXPECT_FALSE(
        MustCancel(A::CalculatePreview, TTable().Set(A::CalculatePreview, 90, 100, 0).T, true));
}

TEST(SelectionRules, FileLvIsClearedOnlyAfterEmptyingSinceLastFill) {
    // Nothing ever filled or cleared does not count as cleared.
    EXPECT_FALSE(IsFileLvCleared(TTable().T));
    EXPECT_TRUE(IsFileLvCleared(TTable().LvCleared().T));
    // A fill at 30 after a clear at 20 means rows are shown again.
    EXPECT_FALSE(IsFileLvCleared(TTable().Done(A::ClearFileLv, 20).Done(A::FillFileLv, 30).T));
}

TEST(SelectionRules, StructureChangesComeFirstAndAreGuarded) {
    struct TCase {
        const char* What;
        TTable Table;
        std::optional<A> Expected;
    };
    // While the list view shows rows, any structural request first publishes ClearFileLv; once it
    // is cleared, the order is Rename, ClearList, CancelAddItems, AddItems, DelItems, and
    // CancelAddItems is published even without clearing.
    const std::vector<TCase> cases = {
        {"idle", TTable(), std::nullopt},
        {"rename beats everything", TTable().Planned(A::Rename, 50).Planned(A::ClearList, 50),
         A::ClearFileLv},
        {"rename, list view cleared", TTable().LvCleared().Planned(A::Rename, 50), A::Rename},
        {"clear list guarded", TTable().Planned(A::ClearList, 50).Planned(A::AddItems, 50),
         A::ClearFileLv},
        {"clear list before cancel",
         TTable().LvCleared().Planned(A::ClearList, 50).Planned(A::CancelAddItems, 50),
         A::ClearList},
        {"cancel add is not guarded",
         TTable().Planned(A::CancelAddItems, 50).Planned(A::AddItems, 50), A::CancelAddItems},
        {"add guarded", TTable().Planned(A::AddItems, 50).Planned(A::DelItems, 50), A::ClearFileLv},
        {"add before delete",
         TTable().LvCleared().Planned(A::AddItems, 50).Planned(A::DelItems, 50), A::AddItems},
        {"delete guarded",
         TTable().Done(A::ClearFileLv, 20).Done(A::FillFileLv, 30).Planned(A::DelItems, 50),
         A::ClearFileLv},
        {"delete", TTable().LvCleared().Planned(A::DelItems, 50), A::DelItems},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Name(GetNextAction(c.Table.T, true)), Name(c.Expected)) << c.What;
}

TEST(SelectionRules, FollowUpsRunOneByOneAfterAStructureChange) {
    // After an add (executed at 100) with the list view cleared, each follow-up in turn.
    TTable t;
    // LvCleared leaves the list view emptied, and the add runs with stamps 98, 99 and 100.
    t.LvCleared().Done(A::AddItems, 100);
    const std::vector<A> chain = {
        A::UpdateList,        A::FillFileLv,          A::ReposFileLv,        A::CalculatePreview,
        A::CheckForConflicts, A::UpdateDisplayStates, A::UpdateDescrControls};
    // Each follow-up is finished with a stamp from 210 upwards, so it is always later than the add
    // and than the step before it.
    qint64 now = 200;
    for (A expected : chain) {
        const auto next = GetNextAction(t.T, true);
        ASSERT_EQ(Name(next), Name(expected));
        t.Done(*next, now += 10);
    }
    EXPECT_EQ(GetNextAction(t.T, true), std::nullopt);
}

TEST(SelectionRules, FollowUpRulesReadTheirOwnStamps) {
    // UpdateList after M but the list view shows rows: it is guarded.
    EXPECT_EQ(
        GetNextAction(
            TTable().Done(A::ClearFileLv, 20).Done(A::FillFileLv, 30).Done(A::DelItems, 100).T,
            true),
        A::ClearFileLv);
    // A direct UpdateList request counts even when nothing structural happened.
    EXPECT_EQ(GetNextAction(TTable().LvCleared().Planned(A::UpdateList, 50).T, true),
              A::UpdateList);
    // CheckForConflicts follows the preview's end, not M.
    TTable t;
    // The conflict check ended at 90, before the preview's end at 100, so it is out of date.
    t.Done(A::CalculatePreview, 100).Done(A::CheckForConflicts, 90);
    EXPECT_EQ(GetNextAction(t.T, true), A::CheckForConflicts);
    t.Done(A::CheckForConflicts, 110);
    // UpdateDisplayStates follows the preview's end as well.
    EXPECT_EQ(GetNextAction(t.T, true), A::UpdateDisplayStates);
    t.Done(A::UpdateDisplayStates, 120);
    EXPECT_EQ(GetNextAction(t.T, true), A::UpdateDescrControls);
    t.Done(A::UpdateDescrControls, 130);
    EXPECT_EQ(GetNextAction(t.T, true), std::nullopt);
    // Only a direct request re-runs the conflict check.
    t.Planned(A::CheckForConflicts, 140);
    // The planned stamp 140 is newer than the check's last start 109, so the check runs again.
    EXPECT_EQ(GetNextAction(t.T, true), A::CheckForConflicts);
}

TEST(SelectionRules, CancelledAddStillRebuildsTheList) {
    TTable t;
    // Planned 40, started and executed 50: a cancelled add.
    t.LvCleared().Set(A::AddItems, 40, 50, 50); // cancelled: executed = started
    t.Done(A::CancelAddItems, 60);
    // The cancelled add and the executed CancelAddItems still lead to UpdateList.
    EXPECT_EQ(GetNextAction(t.T, true), A::UpdateList);
}

TEST(SelectionRules, DisabledPublishesNothing) {
    // Passing false disables publishing even with a request waiting.
    EXPECT_EQ(GetNextAction(TTable().LvCleared().Planned(A::AddItems, 50).T, false), std::nullopt);
}

TEST(SelectionRules, ActivityNamesAreFixed) {
    EXPECT_EQ(ActivityName(A::CheckForConflicts), QStringLiteral("CheckForConflicts"));
    EXPECT_EQ(ActivityName(A::CancelAddItems), QStringLiteral("CancelAddItems"));
    for (int i = 0; i < ActivityCount; ++i)
        EXPECT_EQ(ActivityFromName(ActivityName(static_cast<A>(i))), static_cast<A>(i));
    // A name in the wrong case is not found, so the lookup is case-sensitive.
    EXPECT_EQ(ActivityFromName(u"additems"), std::nullopt);
}
