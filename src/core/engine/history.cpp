/*
 * Keeps the undo and redo history in memory and mirrors each change to a shared on-disk journal.
 * Each catalog holds two parallel stacks of lists, one for renames and one for moves, and every
 * step adds, removes or clears a list on both stacks together. A file operation is first recorded
 * with Intend or IntendIn, which returns a sequence number. Commit then stores the entry's copy
 * and confirms that number, and Abandon voids it. Lists loaded from the journal keep their raw
 * entries until first use. THistoryStore owns the journal and both catalogs, opens the journal and
 * reloads the catalogs when a task begins.
 */
#include "core/engine/history.h"

#include "core/settings/data_folder.h"

#include <QLocale>
#include <QTime>

namespace quillon {

THistoryCatalog::THistoryCatalog(THistoryKind kind) : FKind(kind) {}

THistoryJournal* THistoryCatalog::Journal() const {
    // Outside a task the catalogs change only in memory; nothing reaches the journal.
    return FJournal && FJournal->InTask() ? FJournal : nullptr;
}

void THistoryCatalog::AddList() {
    // Both lists of the step share one time-of-day text in the system locale's long format, and
    // the journal records that same text.
    const QString date = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    for (auto* lists : {&FRename, &FMove}) {
        lists->push_back(std::make_shared<THistoryList>());
        lists->back()->FDate = date;
    }
    if (auto* j = Journal())
        j->AddStep(FKind, date);
}

void THistoryCatalog::DeleteLastList() {
    // FRename and FMove always have the same length, so testing one covers both.
    if (FRename.empty())
        return;
    FRename.pop_back();
    FMove.pop_back();
    if (auto* j = Journal())
        j->DeleteLastStep(FKind);
}

void THistoryCatalog::ClearLists() {
    // The journal is told to clear only when there was something to clear.
    const bool had = !FRename.empty();
    FRename.clear();
    FMove.clear();
    if (auto* j = Journal(); j && had)
        j->ClearSteps(FKind);
}

int THistoryCatalog::GetLastCountOverall() const {
    if (FRename.empty())
        return 0;
    // Sums the two lists of the newest step, for example 3 renames and 2 moves give 5.
    return FRename.back()->Count() + FMove.back()->Count();
}

THistoryList* THistoryCatalog::LastList(TFileOperationType type) const {
    const auto& lists = Lists(type);
    return lists.empty() ? nullptr : lists.back().get();
}

std::shared_ptr<THistoryList> THistoryCatalog::LastListShared(TFileOperationType type) const {
    const auto& lists = Lists(type);
    return lists.empty() ? nullptr : lists.back();
}

void THistoryCatalog::FlushJournal() {
    if (auto* j = Journal())
        j->Flush();
}

std::unique_ptr<TSourceInfo> THistoryCatalog::MakeHistoryCopy(TFileOperationType type,
                                                              const TSourceInfo& item,
                                                              TDisplayMode mode,
                                                              const QString& prevPath,
                                                              const QString* currPath) {
    // Only what a history entry keeps (and the journal stores) is copied, so a copy made now and
    // one read back from the journal are alike; metadata and dates play no part in the history.
    auto v = std::make_unique<TSourceInfo>();
    v->FIsFolder = item.FIsFolder;
    v->SetNewExtension(item.NewExtension());
    v->SetPrevName(item.PrevName());
    v->SetUndoPath(item.UndoPath());
    v->SetRedoPath(item.RedoPath());
    v->FSize = item.FSize;
    v->SetMoveInfo(item.MoveInfo());
    // A child item takes its path from `currPath` or its current path, for both own and previous
    // path; a top item keeps its stored paths.
    if (item.Parent()) {
        v->SetOwnPath(currPath ? *currPath : item.CurrPath());
        v->SetPrevPath(v->OwnPath());
    } else {
        v->SetOwnPath(item.OwnPath());
        v->SetPrevPath(item.PrevPath());
    }
    v->DecouplePath();
    if (type == TFileOperationType::fotMove) {
        v->MoveInfo().FNewSubFolder.clear();
        // For a move, the copy's move target is where the item came from, and its own path is
        // where it went. In undo mode that is taken from the item's move info, otherwise from its
        // new path.
        v->MoveInfo().FNewPath = currPath ? *currPath : item.CurrPath();
        v->SetOwnPath(mode == TDisplayMode::dpmUndo ? item.MoveInfo().FNewPath : item.NewPath());
    }
    v->SetCurrName(item.FNewName);
    v->FNewName = item.CurrName();
    // A non-empty `prevPath` overrides every previous path set above.
    if (!prevPath.isEmpty())
        v->SetPrevPath(prevPath);
    return v;
}

void THistoryCatalog::AddHistoryItem(TFileOperationType type, const TSourceInfo& item,
                                     TDisplayMode mode, const QString& prevPath) {
    // Sequence 0 means no intent was recorded, so Commit confirms nothing in the journal.
    Commit(type, MakeHistoryCopy(type, item, mode, prevPath), 0);
}

namespace {

// The entry of a history copy, its texts viewed rather than copied: the renamer makes it on one
// thread while another uses the same folder texts, whose reference counts are left alone.
THistoryEntryView EntryOf(TFileOperationType type, const TSourceInfo& copy) {
    const TMoveCopyInfo& move = copy.MoveInfo();
    THistoryEntryView e;
    e.IsMove = type == TFileOperationType::fotMove;
    e.IsFolder = copy.FIsFolder;
    e.MoveProceed = move.FProceed;
    e.Size = copy.FSize;
    e.CurrPath = copy.OwnPath();
    e.CurrName = copy.CurrName();
    e.NewName = copy.FNewName;
    e.PrevPath = copy.PrevPath();
    e.UndoPath = copy.UndoPath();
    e.RedoPath = copy.RedoPath();
    e.PrevName = copy.PrevName();
    e.NewExtension = copy.NewExtensionView();
    e.MoveNewPath = move.FNewPath;
    e.MoveSubFolder = move.FNewSubFolder;
    return e;
}

} // namespace

quint64 THistoryCatalog::Intend(TFileOperationType type, const QString& from, const QString& to,
                                const TSourceInfo& copy, quint64 dev, quint64 ino, bool flush) {
    auto* j = Journal();
    if (!j)
        return 0;
    // When neither device nor inode is known, the overload without identity and flush flag is
    // used.
    return dev || ino ? j->Intend(FKind, from, to, dev, ino, EntryOf(type, copy), flush)
                      : j->Intend(FKind, from, to, EntryOf(type, copy));
}

quint64 THistoryCatalog::IntendIn(TFileOperationType type, const QString& folder,
                                  const QString& fromName, const QString& toName,
                                  const TSourceInfo& copy, quint64 dev, quint64 ino, bool flush) {
    auto* j = Journal();
    // Returns 0 without a journal; Commit and Abandon then skip the journal.
    return j ? j->IntendIn(FKind, folder, fromName, toName, dev, ino, EntryOf(type, copy), flush)
             : 0;
}

void THistoryCatalog::Commit(TFileOperationType type, std::unique_ptr<TSourceInfo> copy,
                             quint64 seq, TFileIdentity id) {
    // If AddList was never called there is no list, and the copy is destroyed while the sequence
    // is still confirmed.
    if (THistoryList* list = LastList(type))
        list->Append(std::move(copy), id);
    if (auto* j = Journal(); j && seq)
        j->Confirm(seq);
}

void THistoryCatalog::Abandon(quint64 seq) {
    if (auto* j = Journal(); j && seq)
        j->Void(seq);
}

void THistoryList::Append(std::unique_ptr<TSourceInfo> copy, TFileIdentity id) {
    // Deferred entries are decoded first, so the new item follows them. Resizing FIds to FItems
    // first keeps ids index-aligned with items.
    MakeCopies();
    FIds.resize(FItems.size());
    FIds.push_back(id);
    FItems.push_back(std::move(copy));
}

void THistoryList::Defer(std::vector<THistoryEntry> entries, const QByteArray& text) {
    MakeCopies();
    FIds.resize(FItems.size());
    // Each deferred entry's id comes from its device and inode, so ids are known before the
    // entries are decoded.
    for (const THistoryEntry& e : entries)
        FIds.push_back({e.Dev, e.Ino});
    FEntries = std::move(entries);
    // The text is kept only while undecoded entries still need it.
    FText = FEntries.empty() ? QByteArray() : text;
}

void THistoryList::MakeCopies() const {
    // After the first decode FEntries is empty, so later calls return at once.
    if (FEntries.empty())
        return;
    DecodeHistoryEntries(FEntries);
    FItems.reserve(FItems.size() + FEntries.size());
    for (const THistoryEntry& e : FEntries)
        FItems.push_back(FromHistoryEntry(e));
    FEntries = {};
    FText = {};
}

void THistoryCatalog::LoadFrom(std::vector<THistoryStepData> steps, const QByteArray& text) {
    FRename.clear();
    FMove.clear();
    // Every step yields a rename list and a move list with the same date and damage, which keeps
    // the two stacks parallel.
    for (auto& step : steps) {
        for (const bool isMove : {false, true}) {
            auto list = std::make_shared<THistoryList>();
            list->FDate = step.Date;
            list->FDamage = step.Damage;
            list->Defer(std::move(step.List(isMove)), text);
            (isMove ? FMove : FRename).push_back(std::move(list));
        }
    }
}

// Sets the same fields that EntryOf reads, so a copy read back from the journal matches one made
// by MakeHistoryCopy.
std::unique_ptr<TSourceInfo> FromHistoryEntry(const THistoryEntry& e) {
    auto c = std::make_unique<TSourceInfo>();
    c->FIsFolder = e.IsFolder;
    c->SetCurrName(e.CurrName);
    c->FNewName = e.NewName;
    c->SetOwnPath(e.CurrPath);
    c->SetPrevPath(e.PrevPath);
    c->SetUndoPath(e.UndoPath);
    c->SetRedoPath(e.RedoPath);
    c->SetPrevName(e.PrevName);
    c->SetNewExtension(e.NewExtension);
    c->SetMoveInfo({e.MoveNewPath, e.MoveSubFolder, e.MoveProceed});
    c->FSize = e.Size;
    c->DecouplePath();
    return c;
}

THistoryStore::THistoryStore() {
    // Both catalogs write to the one journal owned by this store.
    FUndo.AttachJournal(&FJournal);
    FRedo.AttachJournal(&FJournal);
}

THistoryStore::~THistoryStore() {
    Close();
}

bool THistoryStore::Open(const QString& folder, QString* error) {
    QString dir = folder.isEmpty() ? GetDataFolder() : folder;
    // Trailing slashes are removed but a lone root stays: "/data//" becomes "/data", "/" stays
    // "/".
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    // The folder is kept even if opening fails, so BeginTask can try again later.
    FFolder = dir;
    THistoryState state;
    if (!FJournal.Open(dir, state, error))
        return false;
    Load(state);
    return true;
}

void THistoryStore::Close() {
    // With the folder cleared, BeginTask no longer tries to reopen the journal.
    FFolder.clear();
    FJournal.Close();
}

bool THistoryStore::BeginTask(TDisplayMode mode, QString* error, bool* reloaded) {
    if (reloaded)
        *reloaded = false;
    // A journal that could not be opened at start-up (another process held it) is tried again:
    // a task must not run without its history when there is one.
    if (!FJournal.IsOpen()) {
        // No folder was ever opened, so the task runs without a journal.
        if (FFolder.isEmpty())
            return true;
        if (!Open(FFolder, error))
            return false;
        if (reloaded)
            *reloaded = true;
    }
    THistoryState state;
    bool again = false;
    if (!FJournal.BeginTask(EnumToName(mode), state, &again, error))
        return false;
    // The journal reported a state different from the loaded one, so both catalogs are rebuilt
    // from it.
    if (again) {
        Load(state);
        if (reloaded)
            *reloaded = true;
    }
    return true;
}

void THistoryStore::EndTask() {
    FJournal.EndTask();
}

void THistoryStore::Load(THistoryState& state) {
    // Both catalogs are built from the same journal text, each taking the steps stored under its
    // kind.
    FUndo.LoadFrom(std::move(state.Catalogs[int(THistoryKind::Undo)]), state.Text);
    FRedo.LoadFrom(std::move(state.Catalogs[int(THistoryKind::Redo)]), state.Text);
}

THistoryStore& HistoryStore() {
    // One store per process, created on first call; its destructor closes the journal at exit.
    static THistoryStore store;
    return store;
}

} // namespace quillon
