/*
 * Saves and restores the main window's position, size and maximized state, and the sizes of
 * dialogs, between widgets and the settings structures. Storing takes the normal (unmaximized)
 * geometry, so a maximized window later reopens at its former normal bounds. Restoring either
 * centres the window on its screen and stops there, or applies the stored bounds and then sets or
 * clears the maximized state.
 */
#include "ui/main/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quillon {

void StoreMainWindowBounds(const QWidget* window, TMainWindowBounds& bounds) {
    // A maximized or minimized window reports its screen-filling or hidden geometry, so the normal
    // geometry is taken to keep the bounds it returns to.
    const QRect r = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                                   : window->geometry();
    // An invalid rectangle leaves the earlier bounds untouched, while the state below is still
    // written.
    if (r.isValid()) {
        bounds.Left = r.left();
        bounds.Top = r.top();
        bounds.Width = r.width();
        bounds.Height = r.height();
    }
    // Minimized is stored as normal, so the window never reopens minimized.
    bounds.WindowState = window->isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void RestoreMainWindowBounds(QWidget* window, const TSettings& settings) {
    const TMainWindowBounds& b = settings.MainWindow;
    // Centring ignores the stored bounds and state and keeps the window's current size.
    if (settings.CenterMainWindow) {
        if (const QScreen* screen =
                window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
            QRect r(QPoint(), window->size());
            r.moveCenter(screen->availableGeometry().center());
            window->move(r.topLeft());
        }
        return;
    }
    // The bounds apply only when Load marked them applied and both sides are positive.
    if (settings.MainWindowBoundsApplied && b.Width > 0 && b.Height > 0)
        window->setGeometry(b.Left, b.Top, b.Width, b.Height);
    // The else branch drops both the minimized and maximized bits and keeps the other state bits.
    if (b.WindowState == TWindowState::wsMaximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    else
        window->setWindowState(window->windowState() &
                               ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void StoreDialogSize(const QWidget* dialog, TWindowSize& size) {
    size.Width = dialog->width();
    size.Height = dialog->height();
}

void RestoreDialogSize(QWidget* dialog, const TWindowSize& size) {
    // A stored size of 0 on either side keeps the dialog's design size.
    if (size.Width > 0 && size.Height > 0)
        dialog->resize(size.Width, size.Height);
}

} // namespace quillon
