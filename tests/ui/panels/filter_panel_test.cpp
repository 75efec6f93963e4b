/*
 * Tests the side filter panel, which edits the text filter held in TCriteria. Through
 * TActionHandler and TActionStates, the panel plans a list update whenever the filter really
 * changes. The fixture shows the panel and looks its controls up by object name. The tests cover
 * typing, the criterion menu, the excluded count, typing while another thread holds the criteria
 * lock, a filter loaded with an action list, and tab order.
 */
#include "core/items/action_handler.h"
#include "core/items/action_state.h"
#include "core/ordering/criteria.h"
#include "ui/panels/form_side_filter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace quillon {
namespace {

class FilterPanel : public ::testing::Test {
protected:
    FilterPanel() : Handler(States), Panel(Criteria, Handler, nullptr) {
        Panel.show();
        Incl = Panel.findChild<QLineEdit*>(QStringLiteral("edtFilterIncl"));
        Excl = Panel.findChild<QLineEdit*>(QStringLiteral("edtFilterExcl"));
        Kind = Panel.findChild<QPushButton*>(QStringLiteral("lblFilterKind"));
        Count = Panel.findChild<QLabel*>(QStringLiteral("lblFilterCount"));
    }
    // A planned update shows up as NeedsUpdate on the update-list state. ForgetPlans clears its
    // stamps, so only plans made after that call are seen.
    bool UpdateListPlanned() { return States.UpdateList().NeedsUpdate(); }
    void ForgetPlans() { States.UpdateList().SetStamps({}); }

    // Declaration order is construction order. Handler is built from States, and Panel from
    // Criteria and Handler, so these members must stay above the ones that use them.
    TCriteria Criteria;
    TActionStates States;
    TActionHandler Handler;
    TFormSideFilter Panel;
    QLineEdit* Incl;
    QLineEdit* Excl;
    QPushButton* Kind;
    QLabel* Count;
};

TEST_F(FilterPanel, TypedTermsReachTheFilterAndPlanTheListUpdate) {
    ASSERT_TRUE(Incl && Excl && Kind && Count);
    QTest::keyClicks(Incl, QStringLiteral("jpg|png"));
    QTest::keyClicks(Excl, QStringLiteral("thumb"));
    EXPECT_EQ(Criteria.TextFilter().IncludeText(), QStringLiteral("jpg|png"));
    EXPECT_EQ(Criteria.TextFilter().ExcludeText(), QStringLiteral("thumb"));
    EXPECT_TRUE(UpdateListPlanned());

    // The filter as typed decides which items pass.
    const auto accepts = [&](const QString& name) {
        TFilterPass pass(Criteria);
        TFilterFacts facts;
        facts.CurrName = name;
        facts.CurrPath = QStringLiteral("/p/");
        facts.FilterValue = [name] {
            return name;
        };
        return pass.Accept(facts);
    };
    // Matching ignores case: A.JPG passes the include term jpg. Thumb.png passes the include terms
    // but is dropped by the exclude term thumb.
    EXPECT_TRUE(accepts(QStringLiteral("A.JPG")));
    EXPECT_FALSE(accepts(QStringLiteral("a.gif")));
    EXPECT_FALSE(accepts(QStringLiteral("Thumb.png")));

    // A key that changes nothing plans nothing.
    ForgetPlans();
    // End only moves the cursor, so neither the text nor the filter changes.
    QTest::keyClick(Incl, Qt::Key_End);
    EXPECT_FALSE(UpdateListPlanned());
}

TEST_F(FilterPanel, CriterionMenuSetsTheKindAndShowsItsCaption) {
    EXPECT_EQ(Kind->text(), GetSortKindCaptionWithGroup(TSortKind::sokCurrentName));
    QTest::keyClick(Kind, Qt::Key_Space); // opens the menu from the keyboard
    QMenu* menu = Panel.KindMenu();
    // The menu holds five group entries, each with a submenu of sort kinds. The wanted kind is
    // found through the int stored in each action's data.
    ASSERT_EQ(menu->actions().size(), 5);
    QAction* extension = nullptr;
    for (QAction* group : menu->actions())
        for (QAction* a : group->menu()->actions())
            if (a->data().toInt() == int(TSortKind::sokExtension))
                extension = a;
    ASSERT_NE(extension, nullptr);
    ForgetPlans();
    extension->trigger();
    menu->close();
    EXPECT_EQ(Criteria.TextFilter().Kind(), TSortKind::sokExtension);
    EXPECT_EQ(Kind->text(), GetSortKindCaptionWithGroup(TSortKind::sokExtension));
    // The accessible name ends with the caption, so a screen reader announces the chosen kind.
    EXPECT_TRUE(Kind->accessibleName().endsWith(Kind->text()));
    EXPECT_TRUE(UpdateListPlanned());
}

TEST_F(FilterPanel, ExcludedCountIsShownAfterTheCoordinatorReports) {
    // With the include term a, of a1, b2 and c3 only a1 passes, so two names are excluded.
    Criteria.SetTextFilter(TSortKind::sokCurrentName, QStringLiteral("a"), {});
    {
        // The pass is scoped so that it has finished before the panel reads the count.
        TFilterPass pass(Criteria);
        for (const char* name : {"a1", "b2", "c3"}) {
            TFilterFacts facts;
            facts.CurrName = QLatin1String(name);
            facts.FilterValue = [n = facts.CurrName] {
                return n;
            };
            pass.Accept(facts);
        }
    }
    // The count label is refreshed only when the handler's state change is reported.
    Panel.OnStateChanged(Handler);
    EXPECT_EQ(Count->text(), QStringLiteral("Filter: 2"));
    EXPECT_EQ(Count->accessibleName(), Count->text());
}

TEST_F(FilterPanel, TypingNeverWaitsForAListUpdateHoldingTheCriteria) {
    std::atomic<bool> locked{false}, release{false};
    // This thread holds the criteria lock the way a running list update would, until release is
    // set.
    std::thread update([&] {
        std::lock_guard lock(Criteria.Lock());
        locked = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!locked)
        std::this_thread::yield();
    // Typing must not block the GUI thread while the lock is held, so the panel keeps the text as
    // a pending apply.
    QTest::keyClicks(Incl, QStringLiteral("raw"));
    EXPECT_TRUE(Panel.IsApplyPending());
    release = true;
    update.join();
    // Once the lock is freed, the panel applies the pending text later, so QTRY polls for it.
    QTRY_COMPARE(Criteria.TextFilter().IncludeText(), QStringLiteral("raw"));
    EXPECT_TRUE(UpdateListPlanned());
}

TEST_F(FilterPanel, FilterBroughtByAnActionListIsShownAndApplied) {
    {
        // The filter is changed directly under the lock, and only ReportActionListLoaded tells the
        // panel about it.
        std::lock_guard lock(Criteria.Lock());
        Criteria.TextFilter().SetKind(TSortKind::sokExtension);
        Criteria.TextFilter().SetIncludeText(QStringLiteral("mp3|flac"));
        Criteria.TextFilter().SetExcludeText(QStringLiteral("demo"));
    }
    Criteria.ReportActionListLoaded();
    // The edits are filled in after the report arrives, hence the polling compare.
    QTRY_COMPARE(Incl->text(), QStringLiteral("mp3|flac"));
    EXPECT_EQ(Excl->text(), QStringLiteral("demo"));
    EXPECT_EQ(Kind->text(), GetSortKindCaptionWithGroup(TSortKind::sokExtension));
}

TEST_F(FilterPanel, ControlsAreNamedAndReachedInOrderByTab) {
    for (QWidget* w : Panel.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisible()) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    QApplication::setActiveWindow(&Panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Panel));
    Kind->setFocus();
    Kind->setFocus();
    // Starting from the criterion button, Tab must visit the include edit, the exclude edit and
    // then the count label, in that order.
    QWidget* order[] = {Incl, Excl, Count};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())
                   .toStdString();
    }
}

} // namespace
} // namespace quillon
