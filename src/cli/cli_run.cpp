#include "cli/cli_run.h"

#include "cli/cli_action_list.h"
#include "cli/cli_texts.h"
#include "core/engine/conflicts.h"
#include "core/engine/preview.h"
#include "core/engine/task.h"
#include "core/engine/task_context.h"
#include "core/items/action_handler.h"
#include "core/items/item_globals.h"
#include "core/items/item_list_file.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "persistence/persistence_files.h"
#include "platform/fs_paths.h"
#include "translation/language_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace quillon::cli {

namespace {

// The preview list window's activities, which a program without windows has nothing to do for;
// and the end of the chain (the first idle tick after the conflict check) ends the wait.
class TCliReceiver : public IReadStateInfo {
public:
    explicit TCliReceiver(QEventLoop& loop) : FLoop(loop) {}
    void OnStateChanged(TActionHandler& handler) override {
        TActionStates& s = handler.States();
        for (TActivity a : {TActivity::ClearFileLv, TActivity::FillFileLv, TActivity::ReposFileLv,
                            TActivity::UpdateDescrControls}) {
            if (s.IsToExecute(a)) {
                s.State(a).MarkAsStarted();
                s.State(a).MarkAsExecuted();
            }
        }
        if (s.IsIdle() && s.AddItems().Stamps().Executed > 0 &&
            s.CheckForConflicts().Stamps().Executed > 0 && !s.AddItems().NeedsUpdate() &&
            !s.CalculatePreview().NeedsUpdate())
            FLoop.quit();
    }

private:
    QEventLoop& FLoop;
};

struct TPlanRow {
    QString Path, NewPath, Conflict;
};

struct TOutcome {
    QString Operation, Path, NewPath, Status, Message;
};

QString StatusName(TOpStatusType s) {
    switch (s) {
    case TOpStatusType::opsSuccess:
        return QStringLiteral("ok");
    case TOpStatusType::opsError:
        return QStringLiteral("failed");
    case TOpStatusType::opsUnchanged:
        break;
    }
    return QStringLiteral("not-done");
}

void Print(QTextStream& out, const QStringList& fields) {
    out << fields.join(QLatin1Char('\t')) << '\n';
}

void PrintJson(QTextStream& out, const QJsonObject& o) {
    out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

// Runs one task to its end; a failed item is skipped, as "Überspringen" would.
int RunTask(TTask& task, bool json, QTextStream& out, QTextStream& err) {
    QString error;
    if (!task.Prepare(&error)) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", error) << '\n';
        return 1;
    }
    struct TPlanned {
        IAmFileOperation* Op;
        int Index;
        QString From, To;
    };
    std::vector<TPlanned> planned;
    for (int o = 0; o < task.Operations().Count(); ++o) {
        IAmFileOperation* op = task.Operations().At(o);
        for (int i = 0; i < op->GetCountOf().Overall; ++i) {
            const TSourceInfo* item = op->GetItem(i);
            planned.push_back(
                {op, i, item->CurrPath() + item->CurrName(),
                 (op->GetOpType() == TFileOperationType::fotRename ? item->CurrPath()
                                                                   : item->NewPath()) +
                     item->FNewName});
        }
    }
    task.OnError = [&task](IAmFileOperation&, int) {
        task.Decide(TFailureHandlingType::fhtIgnore);
    };
    task.Start();
    const TCount counts = task.Counts();
    QJsonArray items;
    for (const TPlanned& p : planned) {
        const QString opName = p.Op->GetOpType() == TFileOperationType::fotRename
                                   ? QStringLiteral("rename")
                                   : QStringLiteral("move");
        const TOpStatusType state = p.Op->GetStatus(p.Index);
        const QString status = StatusName(state);
        const TSourceInfo* item = p.Op->GetItem(p.Index);
        const QString message = item->FFailureMsg;
        // A live item that went through is where it now is (below a renamed folder, too).
        const QString to =
            state == TOpStatusType::opsSuccess && !item->IsDecoupled() ? item->FullName() : p.To;
        if (json) {
            items.append(QJsonObject{{QStringLiteral("operation"), opName},
                                     {QStringLiteral("path"), p.From},
                                     {QStringLiteral("newPath"), to},
                                     {QStringLiteral("status"), status},
                                     {QStringLiteral("message"), message}});
        } else {
            Print(out, {status, p.From, to, message});
        }
    }
    const bool allDone =
        task.IsFinished() && counts.Errors == 0 && counts.Processed == counts.Overall;
    task.Close();
    if (json) {
        PrintJson(out, QJsonObject{{QStringLiteral("items"), items},
                                   {QStringLiteral("processed"), counts.Processed},
                                   {QStringLiteral("overall"), counts.Overall},
                                   {QStringLiteral("errors"), counts.Errors}});
    } else if (counts.Errors > 0) {
        err << Tr(u"%s1 von %s2 Einträgen sind fehlgeschlagen", QString::number(counts.Errors),
                  QString::number(counts.Overall))
            << '\n';
    }
    return allDone ? 0 : 1;
}

int RunHistory(const TCliArgs& args, QTextStream& out, QTextStream& err) {
    QString error;
    if (!HistoryStore().IsOpen() && !HistoryStore().Open({}, &error)) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", error) << '\n';
        return 1;
    }
    const bool undo = args.Command == TCliCommand::Undo;
    if ((undo ? HistoryStore().Undo() : HistoryStore().Redo()).GetListsCount() == 0) {
        err << (undo ? Tr(u"Es gibt nichts rückgängig zu machen")
                     : Tr(u"Es gibt nichts wiederherzustellen"))
            << '\n';
        return 1;
    }
    // Entries of a damaged step are lost: what is intact is still carried out, the rest named.
    const THistoryList* last = (undo ? HistoryStore().Undo() : HistoryStore().Redo())
                                   .LastList(TFileOperationType::fotRename);
    const QStringList damage = last ? last->FDamage : QStringList();
    TTask task(undo ? TDisplayMode::dpmUndo : TDisplayMode::dpmRedo, TTaskContext{},
               &HistoryStore());
    const int result = RunTask(task, args.Json, out, err);
    if (damage.isEmpty())
        return result;
    err << Tr(u"Der Verlauf ist beschädigt; nicht ausführbar: %s1",
              damage.join(QStringLiteral("; ")))
        << '\n';
    return 1;
}

// Paths as the loader takes them: a folder argument stands for its entries (and, with
// --recursive, for everything below them).
bool CollectPaths(const TCliArgs& args, QStringList& paths, QString& error) {
    QStringList given;
    for (const QString& p : args.Paths) {
        const QString path = CleanAbsolutePath(p);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            error = Tr(u"Pfad nicht gefunden: %s1", p);
            return false;
        }
        given.append(path);
    }
    if (!args.FromList.isEmpty()) {
        QStringList lines;
        if (!ReadItemListFile(args.FromList, TListEncoding::lenUtf8, lines)) {
            error = Tr(u"Die Liste %s1 kann nicht gelesen werden", args.FromList);
            return false;
        }
        for (const QString& line : lines)
            given.append(CleanAbsolutePath(line.trimmed()));
    }
    for (const QString& path : given) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name))
                paths.append(IncludeTrailingPathDelimiter(path) + name);
        } else {
            paths.append(path);
        }
    }
    return true;
}

} // namespace

int RunCli(const TCliArgs& args, QTextStream& out, QTextStream& err) {
    if (args.Command == TCliCommand::Undo || args.Command == TCliCommand::Redo)
        return RunHistory(args, out, err);

    TCliActionList list;
    QString message;
    const TCliLoad loaded = list.Load(args.Actions, message);
    if (loaded == TCliLoad::Incompatible) {
        err << Tr(u"Die Aktionsliste %s1 enthält Aktionen, die dieses Programm nicht kennt",
                  args.Actions)
            << '\n';
        return 2;
    }
    if (loaded != TCliLoad::Ok) {
        err << (message.isEmpty()
                    ? Tr(u"Die Aktionsliste %s1 kann nicht gelesen werden", args.Actions)
                    : Tr(u"Die Aktionsliste %s1 ist beschädigt: %s2", args.Actions,
                         message.simplified()))
            << '\n';
        return 2;
    }
    QString error;
    QStringList paths;
    if (!list.ApplyCriteria(args, error) || !CollectPaths(args, paths, error)) {
        err << error << '\n';
        return 2;
    }
    Options().ApplyExclusions(Criteria());

    TActionHandler& handler = ActionHandler();
    TSources& sources = Sources();
    TDisplayItems& display = DisplayItems();
    const auto rows = [&display] {
        std::vector<TSourceInfo*> r;
        r.reserve(std::size_t(display.Count()));
        for (int i = 0; i < display.Count(); ++i)
            r.push_back(display.GetItem(i));
        return r;
    };
    TPreview preview(handler, {[&sources] {
                                   return std::vector<TSourceInfo*>(sources.SourceList().begin(),
                                                                    sources.SourceList().end());
                               },
                               rows});
    TConflicts conflicts(handler, {rows, [&sources](const QString& fullName) {
                                       return sources.GetItemByFullName(fullName);
                                   }});
    QEventLoop loop;
    TCliReceiver receiver(loop);
    handler.AddReceiver(&receiver);

    std::vector<TPreviewActionRef> actions = list.PreviewActions();
    preview.SetActionList(std::move(actions));
    preview.SetPreviewState(TPreviewStateType::pstActive);
    Planner().BookAddItems(paths, false);
    handler.StartTimer();
    loop.exec();
    handler.StopTimer();

    QHash<QString, QString> conflictText;
    for (int i = 0; i < conflicts.GetCount(); ++i)
        conflictText.insert(conflicts.GetFullName(i), conflicts.GetConflictText(i));
    std::vector<TPlanRow> plan;
    for (TSourceInfo* item : rows())
        if (item)
            plan.push_back({item->FullName(), item->NewPath() + item->FNewName,
                            conflictText.value(item->FullName())});
    const int conflictCount = int(conflictText.size());

    if (args.Command == TCliCommand::DryRun || conflictCount > 0) {
        if (args.Json) {
            QJsonArray items;
            for (const TPlanRow& r : plan)
                items.append(QJsonObject{{QStringLiteral("path"), r.Path},
                                         {QStringLiteral("newPath"), r.NewPath},
                                         {QStringLiteral("conflict"), r.Conflict}});
            PrintJson(out, QJsonObject{{QStringLiteral("items"), items},
                                       {QStringLiteral("conflicts"), conflictCount}});
        } else {
            for (const TPlanRow& r : plan)
                Print(out, {r.Path, r.NewPath, r.Conflict});
        }
        if (conflictCount > 0) {
            err << Tr(u"Es liegen %s1 Konflikte vor.", QString::number(conflictCount));
            if (args.Command == TCliCommand::Apply)
                err << ' ' << Tr(u"Es wurde nichts geändert.");
            err << '\n';
            return 1;
        }
        return 0;
    }

    if (!HistoryStore().IsOpen() && !HistoryStore().Open({}, &error)) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", error) << '\n';
        return 1;
    }
    TTask task(TDisplayMode::dpmRename, MakeTaskContext(&SourceInfoRoot(), sources.SourceList()),
               &HistoryStore());
    return RunTask(task, args.Json, out, err);
}

void LoadLanguage(const QString& lang) {
    LanguageManager().Load(GetProgramFolder() + QStringLiteral("languages.xml"));
    TLanguageType type = Options().LanguageType;
    if (lang == QLatin1String("de"))
        type = TLanguageType::lngDe;
    else if (lang == QLatin1String("en"))
        type = TLanguageType::lngEn;
    LanguageManager().SetLanguage(type);
}

} // namespace quillon::cli
