/*
 * Parses the command line into TCliArgs in a single pass, then checks the combinations. Arguments
 * not starting with "-", a lone "-", and everything after "--" become paths. Options with a value
 * accept "--opt=value" as well as "--opt value". --help returns at once, so later arguments are
 * not examined. Afterwards at most one of apply, undo and redo is allowed, --json and --null
 * exclude each other, undo and redo take no paths or lists, and any other command needs paths or
 * --from-list plus --actions.
 */
#include "cli/cli_args.h"

#include "cli/cli_texts.h"

namespace quillon::cli {

namespace {

// With "=" after the first character the rest of the argument is the value; otherwise the next
// argument is consumed and i advances so the loop skips it. "--sort=name" and "--sort name" both
// give "name". The next argument is taken even when it starts with "-". An empty value such as
// "--sort=" is rejected.
bool TakeValue(const QStringList& args, qsizetype& i, const QString& name, QString& value,
               QString& error) {
    const QString& a = args[i];
    const qsizetype eq = a.indexOf(QLatin1Char('='));
    if (eq > 0) {
        value = a.mid(eq + 1);
    } else if (i + 1 < args.size()) {
        value = args[++i];
    } else {
        error = Tr(u"Die Option %s1 braucht einen Wert", name);
        return false;
    }
    if (value.isEmpty()) {
        error = Tr(u"Die Option %s1 braucht einen Wert", name);
        return false;
    }
    return true;
}

} // namespace

bool ParseCliArgs(const QStringList& args, TCliArgs& out, QString& error) {
    int commands = 0;
    bool onlyPaths = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Once "--" has been seen, even "--json" is a path.
        if (onlyPaths || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            out.Paths.append(a);
            continue;
        }
        // The option name is the text before the first "=" when that is past the first character:
        // "--json=1" gives "--json".
        const QString name =
            a.left(a.indexOf(QLatin1Char('=')) > 0 ? a.indexOf(QLatin1Char('=')) : a.size());
        const auto flag = [&](const char* n) {
            return name == QLatin1String(n);
        };
        // A name shorter than the argument means "=" was given, so "--json=1" is rejected.
        const auto noValue = [&]() {
            if (name.size() != a.size()) {
                error = Tr(u"Die Option %s1 nimmt keinen Wert", name);
                return false;
            }
            return true;
        };
        if (flag("--")) {
            onlyPaths = true;
        } else if (flag("--help") || flag("-h")) {
            // Returns true at once; the remaining arguments and the checks after the loop are
            // skipped.
            out.Command = TCliCommand::Help;
            return true;
        } else if (flag("--recursive") || flag("-r")) {
            if (!noValue())
                return false;
            out.Recursive = true;
        } else if (flag("--apply")) {
            if (!noValue())
                return false;
            out.Command = TCliCommand::Apply;
            // Each command option counts; the last one wins in Command, but more than one is
            // rejected after the loop.
            ++commands;
        } else if (flag("--undo")) {
            if (!noValue())
                return false;
            out.Command = TCliCommand::Undo;
            ++commands;
        } else if (flag("--redo")) {
            if (!noValue())
                return false;
            out.Command = TCliCommand::Redo;
            ++commands;
        } else if (flag("--json")) {
            if (!noValue())
                return false;
            out.Json = true;
        } else if (flag("--null") || flag("-0")) {
            if (!noValue())
                return false;
            out.Null = true;
        } else if (flag("--descending")) {
            if (!noValue())
                return false;
            out.Descending = true;
        } else if (flag("--from-list")) {
            if (!TakeValue(args, i, name, out.FromList, error))
                return false;
        } else if (flag("--actions")) {
            if (!TakeValue(args, i, name, out.Actions, error))
                return false;
        } else if (flag("--sort")) {
            if (!TakeValue(args, i, name, out.SortKind, error))
                return false;
        } else if (flag("--filter-by")) {
            if (!TakeValue(args, i, name, out.FilterBy, error))
                return false;
        } else if (flag("--include")) {
            if (!TakeValue(args, i, name, out.Include, error))
                return false;
        } else if (flag("--exclude")) {
            if (!TakeValue(args, i, name, out.Exclude, error))
                return false;
        } else if (flag("--lang")) {
            if (!TakeValue(args, i, name, out.Lang, error))
                return false;
            if (out.Lang != QLatin1String("de") && out.Lang != QLatin1String("en")) {
                error = Tr(u"Unbekannte Sprache: %s1 (de oder en)", out.Lang);
                return false;
            }
        } else {
            // The message shows the whole argument, including any "=value".
            error = Tr(u"Unbekannte Option: %s1", a);
            return false;
        }
    }
    if (commands > 1) {
        error = Tr(u"Nur eine der Optionen --apply, --undo und --redo ist möglich");
        return false;
    }
    if (out.Json && out.Null) {
        error = Tr(u"--json und --null schließen einander aus");
        return false;
    }
    // Undo and redo work without paths or an action list, so the path and --actions checks below
    // apply only to the other commands.
    const bool history = out.Command == TCliCommand::Undo || out.Command == TCliCommand::Redo;
    if (history && (!out.Paths.isEmpty() || !out.FromList.isEmpty() || !out.Actions.isEmpty())) {
        error = Tr(u"--undo und --redo nehmen keine Pfade und keine Aktionsliste");
        return false;
    }
    if (!history && out.Paths.isEmpty() && out.FromList.isEmpty()) {
        error = Tr(u"Keine Pfade angegeben (siehe --help)");
        return false;
    }
    if (!history && out.Actions.isEmpty()) {
        error = Tr(u"Keine Aktionsliste angegeben: --actions DATEI.arl (siehe --help)");
        return false;
    }
    return true;
}

QString CliUsage() {
    return Tr(kUsage);
}

} // namespace quillon::cli
