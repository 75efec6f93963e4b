#include "cli/cli_args.h"
#include "cli/cli_run.h"
#include "cli/cli_texts.h"
#include "core/settings/options.h"
#include "persistence/engine_texts.h"
#include "platform/file_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// quillon-cli: the engine without windows, for scripts. See CliUsage() for the arguments.
int main(int argc, char* argv[]) {
#ifdef __GLIBC__
    // The loading and checking threads allocate what the items keep; with an arena per thread
    // the heap ends up split and a large run peaks about 15 % higher. One arena is enough here.
    mallopt(M_ARENA_MAX, 1);
    // The sort, the preview and the conflict check each need large arrays for a moment. Left
    // to itself, malloc raises its threshold after the first such array is freed and takes the
    // later ones from the heap, where they stay; mapped, they go back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
    return code;
}
