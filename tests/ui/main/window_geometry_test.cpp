/*
 * Tests that main-window bounds and dialog sizes are stored in TSettings, survive a save and load
 * of the settings file, and are put back onto new widgets. A maximized window is recorded as such,
 * and on restore it is maximized without taking the stored rectangle. A stored minimized state
 * opens as a normal window at the stored rectangle. A dialog whose size was never stored keeps the
 * size it already has.
 */
#include "core/settings/settings.h"
#include "support/test_support.h"
#include "ui/main/window_geometry.h"

#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Stores a window's bounds, writes and reads "Settings.xml", restores onto a fresh window.
TSettings RoundTrip(const TSettings& saved, const QString& file) {
    TSettings copy = saved;
    EXPECT_TRUE(copy.Save(file));
    TSettings loaded;
    EXPECT_TRUE(loaded.Load(file).Ok());
    return loaded;
}

TEST(WindowGeometry, NormalBoundsSurviveARestart) {
    test::TempTree tree;
    QWidget window;
    window.setGeometry(40, 50, 700, 500);
    TSettings settings;
    StoreMainWindowBounds(&window, settings.MainWindow);
    EXPECT_EQ(settings.MainWindow.WindowState, TWindowState::wsNormal);

    const TSettings loaded = RoundTrip(settings, tree.path(QStringLiteral("Settings.xml")));
    QWidget restored;
    RestoreMainWindowBounds(&restored, loaded);
    EXPECT_EQ(restored.geometry(), QRect(40, 50, 700, 500));
    EXPECT_FALSE(restored.windowState() & Qt::WindowMaximized);
}

TEST(WindowGeometry, MaximizedKeepsTheNormalBoundsAndOpensMaximized) {
    test::TempTree tree;
    QWidget window;
    window.setGeometry(40, 50, 700, 500);
    window.show();
    window.showMaximized();
    TSettings settings;
    StoreMainWindowBounds(&window, settings.MainWindow);
    EXPECT_EQ(settings.MainWindow.WindowState, TWindowState::wsMaximized);

    const TSettings loaded = RoundTrip(settings, tree.path(QStringLiteral("Settings.xml")));
    QWidget restored;
    // 320 x 200 differs from the stored 700 x 500, so the check after restoring can tell which of
    // the two sizes was used.
    restored.resize(320, 200);
    RestoreMainWindowBounds(&restored, loaded);
    EXPECT_TRUE(restored.windowState() & Qt::WindowMaximized);
    // Stored bounds are ignored for a maximized window.
    EXPECT_EQ(restored.size(), QSize(320, 200));
}

TEST(WindowGeometry, StoredMinimizedOpensNormal) {
    TSettings settings;
    // With centring off, the check below expects the stored position 10, 20 rather than a centred
    // one.
    settings.CenterMainWindow = false;
    settings.MainWindow = {10, 20, 600, 400, TWindowState::wsMinimized};
    settings.MainWindowBoundsApplied = true;
    QWidget window;
    // The widget starts minimized, so the test sees the restore clear that state and not merely
    // leave it unset.
    window.setWindowState(Qt::WindowMinimized);
    RestoreMainWindowBounds(&window, settings);
    EXPECT_FALSE(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_EQ(window.geometry(), QRect(10, 20, 600, 400));
}

TEST(WindowGeometry, DialogSizeRoundTripAndUnstoredSizeKeepsDesign) {
    test::TempTree tree;
    QDialog dialog;
    dialog.resize(640, 480);
    TSettings settings;
    StoreDialogSize(&dialog, settings.RenameWindow);
    const TSettings loaded = RoundTrip(settings, tree.path(QStringLiteral("Settings.xml")));
    QDialog restored;
    restored.resize(300, 200);
    RestoreDialogSize(&restored, loaded.RenameWindow);
    EXPECT_EQ(restored.size(), QSize(640, 480));
    // The stored 0 x 0 size is not applied, so the dialog keeps the 640 x 480 it got from the
    // previous restore.
    RestoreDialogSize(&restored, loaded.ConflictWindow); // never stored: 0 x 0
    EXPECT_EQ(restored.size(), QSize(640, 480));
}

} // namespace
} // namespace quillon
