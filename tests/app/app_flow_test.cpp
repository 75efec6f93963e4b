#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "persistence/column_info.h"
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "support/test_support.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/preview/form_preview.h"
#include "ui/task/form_operations.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon {
namespace {

const char* const BlanksList =
    "<Items><Info><Version>2</Version></Info>"
    "<Item0><OpType>otReplace</OpType><Caption>Blanks</Caption><Checked>True</Checked>"
    "<FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text> </Text>"
    "<IgnoreCase>True</IgnoreCase><OcrType>octAll</OcrType><OcrIndex>1</OcrIndex>"
    "</TTextOcsData></FrameL>"
    "<FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType><Text>_</Text></TTextData>"
    "</FrameR></Item0></Items>";

QPushButton* Button(QWidget* root, const char* name) {
    return root->findChild<QPushButton*>(QLatin1String(name));
}

// Presses a task button and works the modal task dialog the way a user does: Start, wait for
// the end, Close.
void RunTaskThroughDialog(QPushButton* taskButton) {
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [] {
        auto* dlg = qobject_cast<TFormOperations*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        QPushButton* start = Button(dlg, "btnStart");
        if ((dlg->WorkStatus() == TWorkStatus::wstWaiting ||
             dlg->WorkStatus() == TWorkStatus::wstFinished) &&
            start->isEnabled())
            start->click();
    });
    driver.start();
    taskButton->click(); // returns when the dialog has closed
    driver.stop();
}

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The whole program in one run: start-up reads the stored window state and column set, the
// folder given as argument loads, an action list gives new names, the task renames on disk,
// undo brings the old names back, and closing writes the settings.
TEST(AppFlow, StartRenameUndoClose) {
    test::TempTree tree;
    tree.writeFile(QStringLiteral("trip/beach day.jpg"));
    tree.writeFile(QStringLiteral("trip/city walk.jpg"));
    const QString folder = tree.path(QStringLiteral("trip"));
    const QString listFile = tree.writeFile(QStringLiteral("blanks.arl"), BlanksList);

    // What the last session left: a maximized window and a column set of three columns.
    TSettings last;
    last.MainWindow.WindowState = TWindowState::wsMaximized;
    last.DetailsMenuWidth = 310;
    ASSERT_TRUE(last.Save(TSettings::FileName()));
    TColumnInfoList columns;
    columns.Add(TSortKind::sokName);
    columns.Add(TSortKind::sokNewName);
    columns.Add(TSortKind::sokSize);
    ASSERT_TRUE(SaveColumnSet(columns, GetCurrentSetFileName()));

    Options().LanguageType = TLanguageType::lngDe;
    PrepareProgramData();
    TAppWindows windows;
    windows.Create({folder});
    TdmData data(windows);
    QStringList reports;
    data.OnReport = [&reports](const QString& t) {
        reports.append(t);
    };
    data.DataModuleCreate();
    ASSERT_TRUE(data.LoadActionList(listFile));
    TFormMain* main = windows.Main.get();
    main->show();

    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
    const TColumnInfoList shown = windows.Preview->CurrentColumns();
    ASSERT_EQ(shown.Count(), 3);
    EXPECT_EQ(shown[2].Kind(), TSortKind::sokSize);

    ASSERT_TRUE(WaitUntilSettled(30000));
    EXPECT_EQ(windows.Preview->SidePanel()->width(), 310);
    EXPECT_TRUE(reports.isEmpty()) << qPrintable(reports.join(QLatin1Char('\n')));
    QPushButton* rename = Button(main, "btnRename");
    QPushButton* undo = Button(main, "btnUndo");
    ASSERT_TRUE(rename && undo);
    QTRY_VERIFY(rename->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Rückgängig..."));

    RunTaskThroughDialog(rename);
    EXPECT_EQ(Names(folder),
              (QStringList{QStringLiteral("beach_day.jpg"), QStringLiteral("city_walk.jpg")}));
    ASSERT_TRUE(WaitUntilSettled(30000));
    QTRY_COMPARE(undo->text(), QStringLiteral("Rückgängig(1)..."));
    QTRY_VERIFY(undo->isEnabled());

    RunTaskThroughDialog(undo);
    EXPECT_EQ(Names(folder),
              (QStringList{QStringLiteral("beach day.jpg"), QStringLiteral("city walk.jpg")}));
    ASSERT_TRUE(WaitUntilSettled(30000));

    // Tab goes region by region: tab row and strips, action area, preview list with its pager;
    // and every visible control that takes Tab is in the one cycle.
    const QList<QWidget*> regions = {main->TopStrip(), GetDockParent(QStringLiteral("FormActions")),
                                     GetDockParent(QStringLiteral("FormPreview"))};
    QWidget* first = main->PageControl()->tabBar();
    QList<int> order;
    QSet<QWidget*> reached{first};
    for (QWidget* w = first->nextInFocusChain(); w != first && reached.size() < 2000;
         w = w->nextInFocusChain()) {
        if (reached.contains(w))
            break; // a cycle that misses the tab bar
        reached.insert(w);
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->window() != main)
            continue;
        int region = -1;
        for (int i = 0; i < regions.size(); ++i)
            if (regions[i]->isAncestorOf(w))
                region = i;
        if (region >= 0)
            order.append(region);
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    for (QWidget* w : main->findChildren<QWidget*>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            EXPECT_TRUE(reached.contains(w))
                << "not reached by Tab: " << qPrintable(w->objectName());
        }
    }

    // Every control the keyboard reaches says what it is.
    for (QWidget* w : main->findChildren<QWidget*>()) {
        if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
            << qPrintable(w->objectName()) << " " << w->metaObject()->className();
    }

    // The program's item list outlives the windows in this process: leave it empty.
    Planner().BookClear();
    ASSERT_TRUE(WaitUntilSettled(30000));
    main->close();
    EXPECT_TRUE(main->ClosedCleanly());
    TSettings saved;
    ASSERT_TRUE(saved.Load(TSettings::FileName()).Ok());
    EXPECT_EQ(saved.MainWindow.WindowState, TWindowState::wsMaximized);
    EXPECT_EQ(saved.DetailsMenuWidth, 310);
    EXPECT_EQ(LoadColumnSet(GetCurrentSetFileName()).Columns.Count(), 4) << "fixed column + 3";
}

} // namespace
} // namespace quillon
