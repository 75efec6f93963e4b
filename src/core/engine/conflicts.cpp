/*
 * Runs the program's conflict check in the background and keeps its result for display.
 * Conflicts() creates the single instance on first use, wired to the displayed rows and to a
 * lookup by full name. When the handler asks for CheckForConflicts, Start takes a snapshot of the
 * rows on the calling thread with TakeRows and runs CheckConflicts on a QThread. FinishActivity
 * then writes FIsConflict, FList and FTypes. The shared FAlive flag makes a hand-over that arrives
 * after destruction do nothing.
 */
#include "core/engine/conflicts.h"

#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/source_info.h"
#include "core/items/sources.h"
#include "core/operations/op_texts.h"

#include <QHash>
#include <QThread>

namespace quillon {

TConflicts& Conflicts() {
    // The instance is allocated once and never deleted, so its destructor does not run at exit.
    static TConflicts* conflicts =
        new TConflicts(ActionHandler(), {[] { return DisplayRowsOf(DisplayItems()); },
                                         [](const QString& fullName) {
                                             return Sources().GetItemByFullName(fullName);
                                         }});
    return *conflicts;
}

TConflicts::TConflicts(TActionHandler& handler, TConflictItemsSource source)
    : FHandler(handler), FSource(std::move(source)) {
    RegisterConflictTexts();
    FHandler.AddReceiver(this);
}

TConflicts::~TConflicts() {
    *FAlive = false;
    if (FConflictThread) {
        // The handler's cancel flag makes the worker return early, and the wait keeps the thread
        // from outliving the `this` it captured.
        FHandler.States().Cancel().store(true);
        FConflictThread->wait();
    }
}

void TConflicts::OnStateChanged(TActionHandler& handler) {
    if (!handler.States().IsToExecute(TActivity::CheckForConflicts))
        return;
    handler.States().CheckForConflicts().MarkAsStarted();
    Start();
}

TSourceInfo* TConflicts::GetItem(int index) const {
    // The item is looked up by name at call time, so a row whose item has gone yields whatever
    // FindItem returns.
    if (index < 0 || index >= FList.size() || !FSource.FindItem)
        return nullptr;
    return FSource.FindItem(FList[index]);
}

QString TConflicts::GetFullName(int index) const {
    return index >= 0 && index < FList.size() ? FList[index] : QString();
}

QString TConflicts::GetConflictText(int index) const {
    if (index < 0 || index >= int(FTypes.size()))
        return {};
    return OpTr(ConflictMessage(FTypes[index]));
}

TConflictType TConflicts::GetConflictType(int index) const {
    // Unlike the getters above, at() throws std::out_of_range for a bad index.
    return FTypes.at(index);
}

void TConflicts::WaitForWorker() {
    if (FConflictThread)
        FConflictThread->wait();
}

TConflictRows TConflicts::TakeRows(const std::vector<TSourceInfo*>& rows) {
    TConflictRows result;
    // Rows and Info stay aligned by index; a null item keeps a default row and has Present set to
    // false.
    result.Rows.resize(rows.size());
    // Siblings share their folder's entry; only a move request makes a file's new path its own.
    QHash<const TSourceInfo*, int> folderOf;
    int lastOwn = -1;
    // A folder that keeps its path keeps one text for both.
    const auto paths = [](QString curr, QString next) {
        // Assigning curr makes next share curr's implicitly shared data, so equal paths hold one
        // buffer.
        if (next == curr)
            next = curr;
        return TConflictFolder{std::move(curr), std::move(next)};
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TSourceInfo* item = rows[i];
        TConflictRowInfo info;
        if (!item) {
            info.Present = false;
            result.Info.Append(info);
            continue;
        }
        const TSourceInfo* parent = item->Parent();
        // An item plans its own path if it has no parent, is decoupled, or is a file with a move
        // request; every other item shares its parent's entry.
        const bool ownPath =
            !parent || item->IsDecoupled() || (item->MoveInfo().FProceed && !item->FIsFolder);
        if (ownPath) {
            TConflictFolder own = paths(item->CurrPath(), item->NewPath());
            // Files moved together follow each other and plan the same paths: one entry.
            if (lastOwn >= 0 && result.Folders[lastOwn].CurrPath == own.CurrPath &&
                result.Folders[lastOwn].NewPath == own.NewPath) {
                info.Folder = lastOwn;
            } else {
                lastOwn = int(result.Folders.size());
                info.Folder = lastOwn;
                result.Folders.push_back(std::move(own));
            }
        } else {
            auto it = folderOf.find(parent);
            if (it == folderOf.end()) {
                it = folderOf.insert(parent, int(result.Folders.size()));
                // The folder entry is built from the first child that meets the parent.
                result.Folders.push_back(paths(item->CurrPath(), item->AssembleNewPath()));
            }
            info.Folder = *it;
        }
        result.Rows[i] = {item->CurrName(), item->FNewName};
        info.IsFolder = item->FIsFolder;
        info.IsChecked = item->FIsChecked;
        info.HasMoveRequest = item->MoveInfo().FProceed;
        result.Info.Append(info);
    }
    return result;
}

void TConflicts::Start() {
    // Waiting first ensures that at most one worker runs and that the old QThread is finished
    // before reset destroys it.
    WaitForWorker();
    FList.clear();
    FTypes.clear();
    // One list of the rows' items, kept for the result: a large list is not copied.
    auto rowItems = std::make_shared<std::vector<TSourceInfo*>>(
        FSource.DisplayRows ? FSource.DisplayRows() : std::vector<TSourceInfo*>{});
    // rowItems is shared by the worker and the hand-over, so the item list is not copied.
    auto rows = std::make_shared<TConflictRows>(TakeRows(*rowItems));
    TActionHandler* handler = &FHandler;
    std::weak_ptr<bool> alive = FAlive;
    FConflictThread.reset(QThread::create([this, rows, rowItems, handler, alive]() mutable {
        auto result =
            std::make_shared<TConflictResult>(CheckConflicts(*rows, handler->States().Cancel()));
        // The thread object keeps this function until the next check: the rows go now, the
        // items with the hand-over.
        rows.reset();
        handler->FinishActivity(
            TActivity::CheckForConflicts, [this, result, rowItems = std::move(rowItems), alive] {
                // lock() fails, or the flag reads false, once the destructor has run.
                const auto token = alive.lock();
                if (!token || !*token)
                    return;
                // On cancel, only rows the check reached are updated; the others keep their
                // previous FIsConflict.
                for (std::size_t i = 0; i < rowItems->size() && i < result->Rows.size(); ++i)
                    if ((*rowItems)[i] && result->Reached(i))
                        (*rowItems)[i]->FIsConflict = result->Conflict(i).has_value();
                FList = result->List;
                FTypes = result->ListTypes;
            });
    }));
    FConflictThread->start();
}

} // namespace quillon
