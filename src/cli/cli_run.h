#pragma once

#include "cli/cli_args.h"

#include <QIODevice>
#include <QTextStream>

namespace quillon::cli {

// Loads the language file and chooses the language: `lang` ("de", "en") or the user's option.
void LoadLanguage(const QString& lang);

// Carries out one command line: the dry run (the plan, exit 1 on a conflict), --apply (exit 0
// only when every item succeeded), --undo, --redo. Exit 2 for an unusable action list or path.
// Runs the engine through the coordinator, so it needs a QCoreApplication. Results go to `out`
// as bytes (see cli_output.h), messages for the user to `err`.
int RunCli(const TCliArgs& args, QIODevice& out, QTextStream& err);

} // namespace quillon::cli
