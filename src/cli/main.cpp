#include "cli/cli_args.h"
#include "cli/cli_run.h"
#include "cli/cli_texts.h"
#include "core/engine/history.h"
#include "core/settings/options.h"
#include "persistence/engine_texts.h"
#include "platform/file_names.h"
#include "platform/malloc_tuning.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// quillon-cli: the engine without windows, for scripts. See CliUsage() for the arguments.
int main(int argc, char* argv[]) {
    // What is asked for decides how malloc is tuned, before anything is allocated.
    bool task = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        for (const char* command : {"--apply", "--undo", "--redo"})
            task = task || std::strcmp(argv[i], command) == 0;
    quillon::TuneMalloc(task ? quillon::TMallocUse::Task : quillon::TMallocUse::Plan);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillon-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    QTextStream err(stderr);

    // Paths are bytes: decoded so that each one round-trips, not through the locale.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(quillon::DecodeFileName(argv[i]));
    // The language comes first: even the argument errors are shown in it.
    QString lang;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lang") && i + 1 < args.size())
            lang = args[i + 1];
        else if (args[i].startsWith(QLatin1String("--lang=")))
            lang = args[i].mid(7);
    }
    quillon::Options().Load();
    quillon::RegisterEngineTexts();
    quillon::cli::RegisterCliTexts();
    quillon::cli::LoadLanguage(lang);

    quillon::cli::TCliArgs parsed;
    QString error;
    if (!quillon::cli::ParseCliArgs(args, parsed, error)) {
        err << "quillon-cli: " << error << '\n';
        return 2;
    }
    if (parsed.Command == quillon::cli::TCliCommand::Help) {
        out.write("quillon-cli " QUILLON_VERSION "\n" + quillon::cli::CliUsage().toUtf8());
        return 0;
    }
    const int code = quillon::cli::RunCli(parsed, out, err);
    out.flush();
    err.flush();
    // The history's files are closed properly; the memory of a task over many items is left to
    // the system, which takes it back at once instead of item by item.
    quillon::HistoryStore().Close();
    std::fflush(nullptr);
    std::_Exit(code);
}
