#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "platform/file_names.h"
#include "platform/malloc_tuning.h"
#include "ui/main/form_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>

// quillon: the desktop program. Arguments are paths to add; --actions FILE gives the preview
// an action list; --version prints the version without needing a display.
int main(int argc, char* argv[]) {
    quillon::TuneMalloc();
    // Paths are bytes: decoded so that each one round-trips, not through the locale.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw.append(quillon::DecodeFileName(argv[i]));
    const quillon::TAppArgs args = quillon::ParseAppArgs(raw);
    if (args.Version) {
        std::printf("quillon %s\n", QUILLON_VERSION);
        return 0;
    }
    if (!args.Error.isEmpty()) {
        std::fprintf(stderr, "quillon: %s\n", qPrintable(args.Error));
        return 2;
    }

    QApplication app(argc, argv);
    quillon::InitApplication();
    quillon::PrepareProgramData();

    quillon::TAppWindows windows;
    windows.Create(args.Paths);
    quillon::TdmData data(windows);
    data.DataModuleCreate();
    if (!args.Actions.isEmpty()) {
        QString error;
        if (!data.LoadActionList(args.Actions, &error))
            QMessageBox::warning(windows.Main.get(), QStringLiteral("Quillon"), error);
    }
    windows.Main->show();
    const int code = app.exec();
    data.DataModuleDestroy();
    return code;
}
