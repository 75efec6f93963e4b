#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon::cli {

enum class TCliCommand { DryRun, Apply, Undo, Redo, Help };

struct TCliArgs {
    TCliCommand Command = TCliCommand::DryRun;
    QStringList Paths;
    bool Recursive = false;
    QString FromList;
    QString Actions;
    QString SortKind; // a sort kind's value name, with or without "sok"
    bool Descending = false;
    QString FilterBy; // the text filter's kind
    QString Include;  // terms separated by "|"
    QString Exclude;
    bool Json = false;
    bool Null = false; // NUL-terminated fields instead of tab-separated lines
    QString Lang;      // "de", "en" or empty (the user's options)
};

// Parses the arguments after the program name. False with `error` (one line, in the current
// language) when they are not usable.
bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error);

// The usage text (in the current language).
QString CliUsage();

} // namespace quillon::cli
