#pragma once

#include "core/engine/history_journal.h"
#include "core/engine/task_types.h"
#include "core/items/source_info.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillon {

// Which file a step left at its place: device and inode (both 0 when unknown).
struct TFileIdentity {
    quint64 Dev = 0, Ino = 0;
    bool Known() const { return Dev != 0 || Ino != 0; }
};

// One operation type's share of one undo or redo step: decoupled copies of the items as they
// are after the step, each with the step reversed as its plan. A step read back from the
// journal keeps its entries as read until a copy is first asked for: most runs only add a step
// or drop the redo steps, and never look at the copies of the older ones.
class THistoryList {
public:
    QString FDate;
    // What of this step the journal could not read back (empty when intact): such entries are
    // missing from the list and cannot be undone or redone.
    QStringList FDamage;

    int Count() const { return int(FItems.size() + FEntries.size()); }
    TSourceInfo* Item(int i) const {
        MakeCopies();
        return FItems[std::size_t(i)].get();
    }
    // The file each copy stands for (unknown where copies were added without one).
    TFileIdentity IdentityAt(int i) const {
        return std::size_t(i) < FIds.size() ? FIds[std::size_t(i)] : TFileIdentity();
    }
    void Append(std::unique_ptr<TSourceInfo> copy, TFileIdentity id);
    // Entries read from the journal (`text` holds their undecoded fields), made into copies
    // on first use.
    void Defer(std::vector<THistoryEntry> entries, const QByteArray& text);

private:
    void MakeCopies() const;
    mutable std::vector<std::unique_ptr<TSourceInfo>> FItems;
    std::vector<TFileIdentity> FIds;
    mutable std::vector<THistoryEntry> FEntries;
    mutable QByteArray FText;
};

// The undo or the redo history. One step = one THistoryList per operation type, always added
// and removed together. While the program's history store has a task open, every change is
// also written to the journal (see history_journal.h), so the history outlives the process.
class THistoryCatalog {
public:
    explicit THistoryCatalog(THistoryKind kind);

    THistoryKind Kind() const { return FKind; }

    void AddList();
    void DeleteLastList();
    void ClearLists();
    int GetListsCount() const { return int(FRename.size()); }
    int GetLastCountOverall() const;
    THistoryList* LastList(TFileOperationType type) const;
    const std::vector<std::shared_ptr<THistoryList>>& Lists(TFileOperationType type) const {
        return type == TFileOperationType::fotRename ? FRename : FMove;
    }
    // Shared, so an operation that replays the list keeps it alive after the step is deleted.
    std::shared_ptr<THistoryList> LastListShared(TFileOperationType type) const;
    // Hands buffered journal records to the kernel (before waiting for the user).
    void FlushJournal();

    // The history copy that a successful step of `item` adds (the item as it is before the
    // step; see the class comment). `currPath`, when given, is the item's CurrPath() already
    // at hand.
    static std::unique_ptr<TSourceInfo> MakeHistoryCopy(TFileOperationType type,
                                                        const TSourceInfo& item, TDisplayMode mode,
                                                        const QString& prevPath,
                                                        const QString* currPath = nullptr);
    // Copy and append in one go (no journal step; for callers that touch no file).
    void AddHistoryItem(TFileOperationType type, const TSourceInfo& item, TDisplayMode mode,
                        const QString& prevPath);

    // The journal side of one step: Intend before the file is touched, then Commit (the copy
    // joins the last list) or Abandon. Returns 0 when no journal is attached.
    quint64 Intend(TFileOperationType type, const QString& from, const QString& to,
                   const TSourceInfo& copy, quint64 dev = 0, quint64 ino = 0, bool flush = true);
    // The same for a step within one folder, the paths given as folder and names.
    quint64 IntendIn(TFileOperationType type, const QString& folder, const QString& fromName,
                     const QString& toName, const TSourceInfo& copy, quint64 dev, quint64 ino,
                     bool flush);
    // `id`: the file the step left at the copy's current place, for the check before it is
    // undone or redone.
    void Commit(TFileOperationType type, std::unique_ptr<TSourceInfo> copy, quint64 seq,
                TFileIdentity id = {});
    void Abandon(quint64 seq);

    void AttachJournal(THistoryJournal* journal) { FJournal = journal; }
    void LoadFrom(std::vector<THistoryStepData> steps, const QByteArray& text = {});

private:
    THistoryJournal* Journal() const;

    THistoryKind FKind;
    THistoryJournal* FJournal = nullptr;
    std::vector<std::shared_ptr<THistoryList>> FRename;
    std::vector<std::shared_ptr<THistoryList>> FMove;
};

std::unique_ptr<TSourceInfo> FromHistoryEntry(const THistoryEntry& entry);

// The program's undo and redo catalogs and the journal behind them.
class THistoryStore {
public:
    THistoryStore();
    ~THistoryStore();

    THistoryCatalog& Undo() { return FUndo; }
    THistoryCatalog& Redo() { return FRedo; }
    THistoryCatalog& Catalog(THistoryKind kind) {
        return kind == THistoryKind::Undo ? FUndo : FRedo;
    }

    // Opens the journal in `folder` (the data folder when empty) and loads both catalogs,
    // reconciling a task that an earlier process left unfinished.
    bool Open(const QString& folder = {}, QString* error = nullptr);
    bool IsOpen() const { return FJournal.IsOpen(); }
    void Close();

    // Brackets one task: takes the journal's lock and picks up what other processes wrote.
    // A store that was never opened runs its tasks in memory only.
    // `reloaded` is set when the steps were read again (another process wrote since).
    bool BeginTask(TDisplayMode mode, QString* error = nullptr, bool* reloaded = nullptr);
    void EndTask();
    THistoryJournal& Journal() { return FJournal; }

private:
    void Load(THistoryState& state); // takes the steps out of `state`

    QString FFolder; // where the journal lives once Open was asked for
    THistoryJournal FJournal;
    THistoryCatalog FUndo{THistoryKind::Undo};
    THistoryCatalog FRedo{THistoryKind::Redo};
};

// The program-wide store (opened by the program at start-up).
THistoryStore& HistoryStore();

} // namespace quillon
