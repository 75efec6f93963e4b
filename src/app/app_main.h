#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The desktop program's command line: paths to add, and optionally an action list for the
// preview (until the action editor loads lists itself).
struct TAppArgs {
    QStringList Paths;
    QString Actions;
    bool Version = false;
    QString Error;
};

TAppArgs ParseAppArgs(const QStringList& AArguments);

// Sets up the application object (title, Fusion style) before any window exists.
void InitApplication();

} // namespace quillon

namespace quillon {

// Processes events until the coordinator has loaded, previewed and checked everything booked
// and has gone idle, or until the time is up (false then). For tests and the screenshots.
bool WaitUntilSettled(int ATimeoutMs);

} // namespace quillon
