/*
 * Tests the main window TFormMain: which page is shown and when the top strip is visible, the dock
 * table that maps window names to their host widgets, dropped paths, status hints gated by
 * Options().ShowHints, wheel events that move focus, and saving on close. The close test has to
 * come last because closing stops the coordinator for the rest of the process.
 */
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "support/test_support.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(FormMain, TopStripOnlyOnActionsPageAndMenuTabClickedAgainGoesBack) {
    TFormMain form;
    form.show();
    QTabWidget* pages = form.PageControl();
    EXPECT_EQ(pages->currentIndex(), 1) << "the actions page is active once shown";
    EXPECT_TRUE(form.TopStrip()->isVisible());

    QTabBar* bar = pages->tabBar();
    // A click on the "Menü" tab while another page is active only switches pages and starts no
    // timer.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_FALSE(form.TopStrip()->isVisible());
    EXPECT_FALSE(form.TabsTimer()->isActive()) << "a first click only changes the page";

    // Clicking the already active "Menü" tab returns on the next tick of timTabs.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(form.TabsTimer()->isActive());
    // QTRY_COMPARE keeps polling until the timer has fired and switched back to the actions page.
    QTRY_COMPARE(pages->currentIndex(), 1);
    EXPECT_TRUE(form.TopStrip()->isVisible());
}

TEST(FormMain, DockingTableHostsEveryWindowOfTheMainWindow) {
    TFormMain form;
    for (const char* name :
         {"FormMenu", "FormPreview", "FormActions", "FormPreviewAdd", "FormPreviewUpDown"}) {
        // Every named window has a host inside the main window.
        QWidget* host = GetDockParent(QLatin1String(name));
        ASSERT_NE(host, nullptr) << name;
        EXPECT_EQ(host->window(), &form) << name;
    }
    QWidget docked;
    // DockForm places the widget in the host registered for that name. The widget is then
    // detached, so the call with an unknown name starts from a widget without a parent and must
    // fail.
    ASSERT_TRUE(DockForm(&docked, QStringLiteral("FormPreview")));
    EXPECT_EQ(docked.parentWidget(), GetDockParent(QStringLiteral("FormPreview")));
    docked.setParent(nullptr);
    EXPECT_FALSE(DockForm(&docked, QStringLiteral("NoSuchForm")));
}

TEST(FormMain, DroppedFilesSetTheirFolderAsLastPathAndAreBooked) {
    test::TempTree tree;
    const QString a = tree.writeFile(QStringLiteral("trip/photo1.jpg"));
    const QString b = tree.writeFile(QStringLiteral("trip/photo2.jpg"));
    TFormMain form;
    // Both files sit in "trip", so that folder becomes the last path, and the paths are taken out
    // of the source list once booked.
    form.HandleDroppedPaths({a, b});
    EXPECT_EQ(Settings().LastPath, tree.path(QStringLiteral("trip")));
    EXPECT_TRUE(form.FSourceList.isEmpty()) << "booked paths leave the list";
}

TEST(FormMain, StatusHintPassedOnOnlyWithTheOption) {
    TFormMain form;
    QStringList shown;
    // Collects the hints instead of showing them in the status bar.
    form.SetHintSink([&shown](const QString& t) { shown.append(t); });
    Options().ShowHints = true;
    form.ShowStatusHintFor(QStringLiteral("btnRename"));
    form.ShowStatusHintFor(QStringLiteral("lvFiles"));
    Options().ShowHints = false;
    form.ShowStatusHintFor(QStringLiteral("btnUndo"));
    Options().ShowHints = true;
    // lvFiles passes on an empty hint, and btnUndo adds nothing because hints were off; ShowHints
    // is turned back on for later tests.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Aufgaben-Dialog anzeigen"), QString()}));
}

TEST(FormMain, WheelOverAListOrComboGivesItTheFocus) {
    TFormMain form;
    // Both widgets are parented to dock hosts, so the main window owns and frees them.
    auto* view = new QTableView(GetDockParent(QStringLiteral("FormPreview")));
    auto* combo = new QComboBox(GetDockParent(QStringLiteral("FormActions")));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Sends a wheel event to the view and then to the combo, and the combo ends up with the focus;
    // the single event below then has to move the focus back to the view.
    for (QWidget* target :
         {static_cast<QWidget*>(view->viewport()), static_cast<QWidget*>(combo)}) {
        QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    EXPECT_TRUE(combo->hasFocus());
    QWheelEvent wheel(QPointF(5, 5), view->viewport()->mapToGlobal(QPointF(5, 5)), {}, {0, -120},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_TRUE(view->hasFocus());
}

// Last: closing stops the coordinator for the rest of the process.
TEST(FormMain, ClosingSavesOnceAfterTheCoordinatorIsIdle) {
    int saved = 0;
    // Counts the saves and is cleared at the end so that no other code calls into this test's
    // counter.
    WindowHooks().SaveSettingsAndColumns = [&saved] {
        ++saved;
    };
    TFormMain form;
    form.show();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.ClosedCleanly());
    // The settings and columns are saved exactly once on close.
    EXPECT_EQ(saved, 1);
    WindowHooks().SaveSettingsAndColumns = nullptr;
}

} // namespace
} // namespace quillon
