/*
 * Turns the desktop program's command line into paths, an optional action list file and flags, and
 * sets the application's name, version, style, desktop file name and icon. It also offers a wait
 * that pumps events until the action states stay idle.
 */
#include "app/app_main.h"

#include "persistence/persistence_files.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyleFactory>

namespace quillon {

// Arguments are scanned in order. Anything that is not a known option, including unknown dash
// arguments, becomes an absolute path resolved against the current folder. A repeated --actions
// keeps the last file.
TAppArgs ParseAppArgs(const QStringList& AArguments) {
    TAppArgs args;
    for (qsizetype i = 0; i < AArguments.size(); ++i) {
        const QString& a = AArguments[i];
        if (a == QLatin1String("--version")) {
            args.Version = true;
        } else if (a == QLatin1String("--actions")) {
            // A trailing --actions sets Error and ends the scan.
            if (i + 1 >= AArguments.size()) {
                args.Error = QStringLiteral("--actions needs a file");
                break;
            }
            args.Actions = AArguments[++i];
        } else if (a.startsWith(QLatin1String("--actions="))) {
            // Skips the 10 characters of "--actions=": "--actions=a.qal" gives "a.qal", while a
            // bare "--actions=" gives an empty name, which main treats as no list.
            args.Actions = a.mid(10);
        } else {
            args.Paths.append(QDir(a).absolutePath());
        }
    }
    return args;
}

void InitApplication() {
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));
    QApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The desktop file name lets Wayland compositors and panels match the windows to
    // quillon.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    // The theme icon comes first, with the program folder's SVG as the fallback.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("quillon"),
                         QIcon(GetProgramFolder() + QStringLiteral("icons/quillon.svg"))));
}

} // namespace quillon

#include "core/items/action_handler.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace quillon {

namespace {

// Settled means the action states are idle and no activity still needs an update.
bool Settled() {
    TActionStates& s = ActionStates();
    if (!s.IsIdle())
        return false;
    for (int a = 0; a < ActivityCount; ++a)
        if (s.State(TActivity(a)).NeedsUpdate())
            return false;
    return true;
}

} // namespace

// Each pass runs a nested event loop for one idle interval and then checks. It returns true after
// three settled checks in a row; any unsettled check starts the count over.
bool WaitUntilSettled(int ATimeoutMs) {
    const QDeadlineTimer deadline(ATimeoutMs);
    // Settled twice in a row, one idle tick apart: a notification may plan follow-up work.
    int calm = 0;
    // The deadline is checked only between passes, so the wait may run over by up to one interval.
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(TActionHandler::IdleInterval, &loop, &QEventLoop::quit);
        loop.exec();
        calm = Settled() ? calm + 1 : 0;
        if (calm >= 3)
            return true;
    }
    return false;
}

} // namespace quillon
