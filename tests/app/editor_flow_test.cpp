/*
 * Drives the real windows through one editing session. A temporary folder with two names
 * containing blanks is loaded. A replace action is added from the editor's kind menu, and its two
 * frames must sit in the action area's part of the Tab cycle. Typing a blank and an underscore
 * into them must show the new names in the preview. Running the task through its modal dialog must
 * then rename the files on disk.
 */
#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/settings/options.h"
#include "support/test_support.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/task/form_operations.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The first text box the user sees in a half's frame.
QLineEdit* FrameEdit(QWidget* main, const char* host) {
    // Returns null when the named panel is missing, or when it holds no visible line edit.
    auto* panel = main->findChild<QWidget*>(QLatin1String(host));
    if (!panel)
        return nullptr;
    for (QLineEdit* e : panel->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Looks at the display text of every cell, so the new name counts in whichever column it appears.
bool PreviewShows(const QString& text) {
    QTableView* view = GetPreviewListView();
    if (!view)
        return false;
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == text)
                return true;
    return false;
}

// The path a user takes with the action editor: a folder is loaded, a replace action is added
// through the editor's command, its two frames are typed into, the preview shows the new names,
// and the task renames the files.
TEST(EditorFlow, AddReplaceActionTypeSeePreviewAndRename) {
    test::TempTree tree;
    tree.writeFile(QStringLiteral("pics/beach day.txt"));
    tree.writeFile(QStringLiteral("pics/city walk.txt"));
    const QString folder = tree.path(QStringLiteral("pics"));

    // The language is set before PrepareProgramData, so the windows come up in German.
    Options().LanguageType = TLanguageType::lngDe;
    PrepareProgramData();
    TAppWindows windows;
    windows.Create({folder});
    TdmData data(windows);
    // Reports are discarded; unlike the whole-program test, this one does not check them.
    data.OnReport = [](const QString&) {
    };
    data.DataModuleCreate();
    TFormMain* main = windows.Main.get();
    main->show();
    ASSERT_TRUE(WaitUntilSettled(30000));
    ASSERT_NE(windows.OpActionList, nullptr);

    // If several entries carry the replace type, the last one wins.
    QAction* replace = nullptr;
    for (QAction* a : windows.OpActionList->KindMenu()->actions())
        if (a->data().toInt() == static_cast<int>(TOperationType::otReplace))
            replace = a;
    ASSERT_NE(replace, nullptr);
    // Adds the action, which makes the frames shown and so reachable by FrameEdit.
    replace->trigger();
    QLineEdit* what = FrameEdit(main, "pnlLeftFrame");
    QLineEdit* with = FrameEdit(main, "pnlRightFrame");
    ASSERT_TRUE(what && with) << "the replace frames are shown";
    // Frames made after the window was shown still sit in the action area's part of the Tab
    // cycle, behind their half's buttons.
    const QList<QWidget*> regions = {main->TopStrip(), GetDockParent(QStringLiteral("FormActions")),
                                     GetDockParent(QStringLiteral("FormPreview"))};
    QList<int> order;
    QWidget* first = main->PageControl()->tabBar();
    QWidget* previous = nullptr;
    QWidget* beforeWhat = nullptr;
    // The guard ends the walk even when the focus chain never leads back to the tab bar.
    int guard = 0;
    for (QWidget* w = first->nextInFocusChain(); w != first && ++guard < 5000;
         w = w->nextInFocusChain()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != main)
            continue;
        // previous counts only visible Tab stops of the main window, so beforeWhat is the stop the
        // user leaves just before the left text box.
        if (w == what)
            beforeWhat = previous;
        previous = w;
        for (int i = 0; i < regions.size(); ++i)
            if (regions[i]->isAncestorOf(w))
                order.append(i);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    ASSERT_NE(beforeWhat, nullptr);
    EXPECT_EQ(beforeWhat->objectName(), QStringLiteral("btnSaveLeftFrame"));

    // A blank to find and an underscore to put in its place: "beach day.txt" should become
    // "beach_day.txt".
    QTest::keyClicks(what, QStringLiteral(" "));
    QTest::keyClicks(with, QStringLiteral("_"));
    ASSERT_TRUE(WaitUntilSettled(30000));
    QTRY_VERIFY(PreviewShows(QStringLiteral("beach_day.txt")));

    auto* rename = main->findChild<QPushButton*>(QStringLiteral("btnRename"));
    ASSERT_NE(rename, nullptr);
    QTRY_VERIFY(rename->isEnabled());
    QTimer driver;
    driver.setInterval(20);
    // Polls every 20 ms while the modal dialog runs its own event loop. It presses Start while the
    // dialog is waiting, and presses it again once the work is finished, which ends the dialog so
    // the click below can return.
    QObject::connect(&driver, &QTimer::timeout, [] {
        auto* dlg = qobject_cast<TFormOperations*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        auto* start = dlg->findChild<QPushButton*>(QStringLiteral("btnStart"));
        if ((dlg->WorkStatus() == TWorkStatus::wstWaiting ||
             dlg->WorkStatus() == TWorkStatus::wstFinished) &&
            start->isEnabled())
            start->click();
    });
    driver.start();
    rename->click(); // returns when the task dialog has closed
    driver.stop();
    // Both files renamed, and nothing else left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("beach_day.txt"), QStringLiteral("city_walk.txt")}));
    main->close();
}

} // namespace
} // namespace quillon
