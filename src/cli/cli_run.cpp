#include "cli/cli_run.h"

#include "cli/cli_action_list.h"
#include "cli/cli_output.h"
#include "cli/cli_texts.h"
#include "core/engine/conflicts.h"
#include "core/engine/preview.h"
#include "core/engine/task.h"
#include "core/engine/task_context.h"
#include "core/items/action_handler.h"
#include "core/items/folder_loader.h"
#include "core/items/item_globals.h"
#include "core/items/item_list_file.h"
#include "core/items/item_paths.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "persistence/persistence_files.h"
#include "platform/file_names.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"
#include "translation/language_manager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <future>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <utility>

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

// A path the user named: an argument, a line of the list file, or an entry of a folder given
// as an argument (a folder stands for its entries).
struct TNamedPath {
    QString Path;
    bool Direct = true; // named itself, not found as an entry of a named folder
};

// Why something is not in the plan; `Blocking` problems stop --apply like a conflict, the
// others (the user's own filters left the item out) are only said.
struct TProblem {
    QString Path, Message;
    bool Blocking = true;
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

std::vector<QByteArray> ProblemsJson(const std::vector<TProblem>& problems) {
    std::vector<QByteArray> items;
    for (const TProblem& p : problems)
        items.push_back(TJsonObject()
                            .Add("path", p.Path)
                            .Add("message", p.Message)
                            .AddBool("blocking", p.Blocking)
                            .ToJson());
    return items;
}

// The current and the new folder of rows, with trailing delimiter. Siblings share both (the
// new folder follows the renamed ancestors); only a file's move request or a row without a
// parent gives a row folders of its own.
class TRowFolders {
public:
    struct TPair {
        QString Curr, New;
    };
    static inline const QString None;

    const TPair& Of(const TSourceInfo* item) {
        const TSourceInfo* parent = item->Parent();
        if (!parent || item->IsDecoupled() || (item->MoveInfo().FProceed && !item->FIsFolder)) {
            FOwn = {item->CurrPath(), item->NewPath()};
            return FOwn;
        }
        auto [it, added] = FFolders.try_emplace(parent);
        if (added)
            it->second = {item->CurrPath(), item->AssembleNewPath()};
        return it->second;
    }

private:
    std::unordered_map<const TSourceInfo*, TPair> FFolders;
    TPair FOwn;
};

// What a task leaves (items, history copies, its report) is not freed piece by piece: the
// process ends right after the task (see main), and the system takes it all back at once.
template <typename T, typename... A> T& KeptToExit(A&&... args) {
    return *new T(std::forward<A>(args)...);
}

// Runs one task to its end; a failed item is skipped, as "Überspringen" would.
int RunTask(TTask& task, TCliWriter& out, QTextStream& err) {
    QString error;
    if (!task.Prepare(&error)) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", error) << '\n';
        return 1;
    }
    // Paths are kept and written as folder and name: siblings share the folder's text.
    struct TPlanned {
        IAmFileOperation* Op;
        int Index;
        QString FromFolder, FromName, ToFolder, ToName;
    };
    auto& planned = KeptToExit<std::vector<TPlanned>>();
    {
        TRowFolders before; // nothing moves until the task starts
        for (int o = 0; o < task.Operations().Count(); ++o) {
            IAmFileOperation* op = task.Operations().At(o);
            for (int i = 0; i < op->GetCountOf().Overall; ++i) {
                const TSourceInfo* item = op->GetItem(i);
                const QString folder = before.Of(item).Curr;
                planned.push_back(
                    {op, i, folder, item->CurrName(),
                     op->GetOpType() == TFileOperationType::fotRename ? folder : item->NewPath(),
                     item->FNewName});
            }
        }
    }
    task.OnError = [&task](IAmFileOperation&, int) {
        task.Decide(TFailureHandlingType::fhtIgnore);
    };
    task.Start();
    const TCount counts = task.Counts();
    const bool json = out.Mode() == TOutputMode::Json;
    auto& items = KeptToExit<std::vector<QByteArray>>();
    TRowFolders now; // where live items are after the task; the tree no longer changes
    for (const TPlanned& p : planned) {
        const TOpStatusType state = p.Op->GetStatus(p.Index);
        const QString status = StatusName(state);
        const TSourceInfo* item = p.Op->GetItem(p.Index);
        const QString message = item->FailureMsg();
        // A live item that went through is where it now is (below a renamed folder, too).
        const bool moved = state == TOpStatusType::opsSuccess && !item->IsDecoupled();
        const QString& toFolder = moved ? now.Of(item).Curr : p.ToFolder;
        const QString& toName = moved ? item->CurrName() : p.ToName;
        if (json) {
            items.push_back(TJsonObject()
                                .Add("operation", p.Op->GetOpType() == TFileOperationType::fotRename
                                                      ? QStringLiteral("rename")
                                                      : QStringLiteral("move"))
                                .Add("path", p.FromFolder + p.FromName)
                                .Add("newPath", toFolder + toName)
                                .Add("status", status)
                                .Add("message", message)
                                .ToJson());
        } else {
            out.Record({{status}, {p.FromFolder, p.FromName}, {toFolder, toName}, {message}});
        }
    }
    const bool allDone =
        task.IsFinished() && counts.Errors == 0 && counts.Processed == counts.Overall;
    task.Close();
    if (json) {
        out.Json(TJsonObject()
                     .AddArray("items", items)
                     .Add("processed", qint64(counts.Processed))
                     .Add("overall", qint64(counts.Overall))
                     .Add("errors", qint64(counts.Errors)));
    } else if (counts.Errors > 0) {
        err << Tr(u"%s1 von %s2 Einträgen sind fehlgeschlagen", QString::number(counts.Errors),
                  QString::number(counts.Overall))
            << '\n';
    }
    return allDone ? 0 : 1;
}

int RunHistory(const TCliArgs& args, TCliWriter& out, QTextStream& err) {
    QString error;
    if (!HistoryStore().IsOpen() && !HistoryStore().Open({}, &error)) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", error) << '\n';
        return 1;
    }
    const bool undo = args.Command == TCliCommand::Undo;
    if ((undo ? HistoryStore().Undo() : HistoryStore().Redo()).GetListsCount() == 0) {
        const QString message = undo ? Tr(u"Es gibt nichts rückgängig zu machen")
                                     : Tr(u"Es gibt nichts wiederherzustellen");
        err << message << '\n';
        // Scripts reading JSON get a result, not an empty output.
        if (out.Mode() == TOutputMode::Json)
            out.Json(TJsonObject()
                         .AddArray("items", {})
                         .Add("processed", qint64(0))
                         .Add("overall", qint64(0))
                         .Add("errors", qint64(0))
                         .AddBool("nothingToDo", true)
                         .Add("message", message));
        return 1;
    }
    // Entries of a damaged step are lost: what is intact is still carried out, the rest named.
    const THistoryList* last = (undo ? HistoryStore().Undo() : HistoryStore().Redo())
                                   .LastList(TFileOperationType::fotRename);
    const QStringList damage = last ? last->FDamage : QStringList();
    TTaskContext context;
    context.SkipFailures = true; // the command line reports failures, it never asks
    TTask& task = KeptToExit<TTask>(undo ? TDisplayMode::dpmUndo : TDisplayMode::dpmRedo, context,
                                    &HistoryStore());
    const int result = RunTask(task, out, err);
    if (damage.isEmpty())
        return result;
    err << Tr(u"Der Verlauf ist beschädigt; nicht ausführbar: %s1",
              damage.join(QStringLiteral("; ")))
        << '\n';
    return 1;
}

bool IsRealFolder(const QString& path) {
    return EntryKindAt(path) == TEntryKind::Folder && !IsSymLink(path);
}

// The lines of a list file as exact names: the file's bytes are the names' bytes (a leading
// UTF-8 byte-order mark is dropped; a file with a UTF-16 mark is read as UTF-16 text).
bool ReadListFile(const QString& fileName, QStringList& lines) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<QByteArray> raw;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(data.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                                  : QStringDecoder::Utf16BE);
        const QString text = decoder(data.mid(2));
        for (const QString& line : text.split(QLatin1Char('\n')))
            raw.append(EncodeFileName(line));
    } else {
        raw = data.split('\n');
    }
    for (QByteArray& line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        lines.append(DecodeFileName(line));
    }
    return true;
}

// A path as the user gave it, for a message.
QString Shown(const QString& path) {
    return VisibleFileName(path);
}

bool CheckGivenPath(const QString& path, const QString& given, QString& error) {
    if (EncodeFileName(path).size() >= kMaxPathBytes) {
        error = Tr(u"Pfad zu lang: %s1", Shown(given));
        return false;
    }
    if (EntryKindAt(path) == TEntryKind::None) {
        error = Tr(u"Pfad nicht gefunden: %s1", Shown(given));
        return false;
    }
    return true;
}

// Paths as the loader takes them: a folder argument stands for its entries (and, with
// --recursive, for everything below them). A line of the list file is treated as an argument;
// a relative line is taken relative to the list file's folder, where the list belongs.
bool CollectPaths(const TCliArgs& args, std::vector<TNamedPath>& named, QString& error) {
    QStringList given;
    for (const QString& p : args.Paths) {
        const QString path = CleanAbsolutePath(p);
        if (!CheckGivenPath(path, p, error))
            return false;
        given.append(path);
    }
    if (!args.FromList.isEmpty()) {
        QStringList lines;
        if (!ReadListFile(args.FromList, lines)) {
            error = Tr(u"Die Liste %s1 kann nicht gelesen werden", Shown(args.FromList));
            return false;
        }
        const QString base = ExtractFilePath(CleanAbsolutePath(args.FromList));
        for (const QString& line : lines) {
            const QString path = CleanAbsolutePath(PathRoot(line).isEmpty() ? base + line : line);
            if (!CheckGivenPath(path, line, error)) {
                error = Tr(u"%s1 (in der Liste %s2)", error, Shown(args.FromList));
                return false;
            }
            given.append(path);
        }
    }
    for (const QString& path : given) {
        if (!IsRealFolder(path)) {
            named.push_back({path, true});
            continue;
        }
        QStringList names;
        int e = 0;
        if (!ListEntryNames(path, names, &e)) {
            error = Tr(u"Der Ordner %s1 kann nicht gelesen werden: %s2", Shown(path),
                       QString::fromStdString(std::generic_category().message(e)));
            return false;
        }
        names.sort();
        for (const QString& name : names)
            named.push_back({IncludeTrailingPathDelimiter(path) + name, false});
    }
    return true;
}

// Every path the user named is in the plan, or a problem says why it is not; so is every entry
// the loader met but could not take.
std::vector<TProblem> MissingFromPlan(const std::vector<TNamedPath>& named, const TSources& planned,
                                      const std::vector<TLoadProblem>& loadProblems) {
    std::vector<TProblem> problems;
    QSet<QString> said;
    for (const TLoadProblem& p : loadProblems) {
        if (said.contains(p.Path))
            continue;
        said.insert(p.Path);
        problems.push_back(
            {p.Path,
             p.Error == ENAMETOOLONG
                 ? Tr(u"Pfad zu lang, ausgelassen")
                 : Tr(u"Kann nicht gelesen werden: %s1",
                      QString::fromStdString(std::generic_category().message(p.Error))),
             true});
    }
    const TDisplayFilter df = Criteria().DisplayFilterCopy();
    for (const TNamedPath& n : named) {
        if (said.contains(n.Path) || planned.GetItemByFullName(n.Path))
            continue;
        const TSourceInfo* node = SourceInfoRoot().FindNode(n.Path);
        QString why;
        bool blocking = true;
        if (!node || !node->FIsIncluded) {
            if (EncodeFileName(n.Path).size() >= kMaxPathBytes)
                why = Tr(u"Pfad zu lang, ausgelassen");
            else if (!df.IncludeFiles() && !IsRealFolder(n.Path))
                why = Tr(u"Dateien sind im Anzeigefilter ausgeschaltet"), blocking = false;
            else
                why = Tr(u"Konnte nicht geladen werden");
        } else if (node->IsSubDir() && !df.IncludeSubDirs()) {
            why = Tr(u"Liegt in einem ebenfalls angegebenen Ordner, dessen Inhalt nur mit "
                     u"--recursive gezeigt wird");
        } else {
            why = Tr(u"Durch den Filter ausgeschlossen");
            blocking = false;
        }
        // What the user's filters leave out of a named folder is the point of the filters.
        if (!blocking && !n.Direct)
            continue;
        problems.push_back({n.Path, why, blocking});
    }
    return problems;
}

} // namespace

int RunCli(const TCliArgs& args, QIODevice& device, QTextStream& err) {
    TCliWriter out(device, args.Json   ? TOutputMode::Json
                           : args.Null ? TOutputMode::Null
                                       : TOutputMode::Plain);
    if (args.Command == TCliCommand::Undo || args.Command == TCliCommand::Redo)
        return RunHistory(args, out, err);

    // An apply needs the history: it is read (a large journal takes a while) on a thread of its
    // own while the plan is made.
    QString historyError;
    std::future<bool> historyOpened;
    if (args.Command == TCliCommand::Apply && !HistoryStore().IsOpen())
        historyOpened = std::async(
            std::launch::async, [&historyError] { return HistoryStore().Open({}, &historyError); });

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
    std::vector<TNamedPath> named;
    if (!list.ApplyCriteria(args, error) || !CollectPaths(args, named, error)) {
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
    QStringList paths;
    for (const TNamedPath& n : named)
        paths.append(n.Path);
    Planner().BookAddItems(paths, false);
    handler.SetImmediateMode(true);
    handler.StartTimer();
    loop.exec();
    handler.StopTimer();
    // A plan without an action the user asked for is not the plan they meant.
    if (!list.RunErrors().isEmpty()) {
        for (const QString& e : list.RunErrors())
            err << e << '\n';
        return 2;
    }

    // Conflicts are few: each is looked up once and kept by its item.
    QHash<const TSourceInfo*, QString> conflictText;
    for (int i = 0; i < conflicts.GetCount(); ++i)
        if (const TSourceInfo* item = conflicts.GetItem(i))
            conflictText.insert(item, conflicts.GetConflictText(i));
    const int conflictCount = int(conflictText.size());
    // The plan is written straight from the rows, each path in two pieces: its folder, made
    // once per folder, and the name. No copy of every path is kept.
    std::vector<QByteArray> jsonItems;
    TRowFolders folders;
    const auto writeRows = [&] {
        for (int i = 0; i < display.Count(); ++i) {
            const TSourceInfo* item = display.GetItem(i);
            if (!item)
                continue;
            const TRowFolders::TPair& f = folders.Of(item);
            const QString& conflict =
                conflictText.isEmpty() ? TRowFolders::None : conflictText.value(item);
            if (out.Mode() == TOutputMode::Json)
                jsonItems.push_back(TJsonObject()
                                        .Add("path", f.Curr + item->CurrName())
                                        .Add("newPath", f.New + item->FNewName)
                                        .Add("conflict", conflict)
                                        .ToJson());
            else
                out.Record({{f.Curr, item->CurrName()}, {f.New, item->FNewName}, {conflict}});
        }
    };
    // A dry run and a conflict show the plan whatever else is found; an apply shows it only
    // when a named path is missing from it.
    const bool showPlan = args.Command == TCliCommand::DryRun || conflictCount > 0;
    if (showPlan)
        writeRows();
    const std::vector<TProblem> problems =
        MissingFromPlan(named, sources, Planner().TakeLoadProblems());
    const int blocking = int(std::count_if(problems.begin(), problems.end(),
                                           [](const TProblem& p) { return p.Blocking; }));
    for (const TProblem& p : problems)
        err << Tr(u"Nicht im Plan: %s1: %s2", Shown(p.Path), p.Message) << '\n';

    if (showPlan || blocking > 0) {
        if (!showPlan)
            writeRows();
        if (out.Mode() == TOutputMode::Json)
            out.Json(TJsonObject()
                         .AddArray("items", jsonItems)
                         .Add("conflicts", qint64(conflictCount))
                         .AddArray("notInPlan", ProblemsJson(problems)));
        if (conflictCount > 0 || blocking > 0) {
            if (conflictCount > 0)
                err << Tr(u"Es liegen %s1 Konflikte vor.", QString::number(conflictCount));
            else
                err << Tr(u"%s1 angegebene Pfade fehlen im Plan.", QString::number(blocking));
            if (args.Command == TCliCommand::Apply)
                err << ' ' << Tr(u"Es wurde nichts geändert.");
            err << '\n';
            return 1;
        }
        return 0;
    }
    const bool historyOk = historyOpened.valid()
                               ? historyOpened.get()
                               : HistoryStore().IsOpen() || HistoryStore().Open({}, &historyError);
    if (!historyOk) {
        err << Tr(u"Der Verlauf kann nicht benutzt werden: %s1", historyError) << '\n';
        return 1;
    }
    TTaskContext context = MakeTaskContext(&SourceInfoRoot(), sources.SourceList());
    context.SkipFailures = true;
    TTask& task = KeptToExit<TTask>(TDisplayMode::dpmRename, std::move(context), &HistoryStore());
    return RunTask(task, out, err);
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
