/*
 * Runs the steps shared by the rename and the move operation, and keeps the task's operation list,
 * the page registry and the translated execution texts. PrepareSourceList fixes the processing
 * order: live items sorted in rename mode, or the replayed history list reversed in undo and redo.
 * Execute calls BeforeRun and then Run, which hands each item to the subclass's ProcessItem and
 * moves FIndex on. A failure goes through HandleError, which either passes at once (skip all, or a
 * handler that decided inside the event) or stops the loop until ResumeAfterError calls Execute
 * again. Every stop settles work done ahead and flushes the target catalog's journal.
 */
#include "core/engine/op_base.h"

#include "core/ordering/sort_engine.h"
#include "core/ordering/sort_kind.h"
#include "translation/language_manager.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace quillon {

// Each text is added to the language manager so that later Translate calls can find it.
void RegisterExecutionTexts() {
    static const char16_t* const texts[] = {
        u"Noch nicht umbenannt",
        u"Umzubenennende Datei existiert nicht mehr",
        u"Umzubenennendes Verzeichnis existiert nicht mehr",
        u"Eine Datei dieses Namens existiert bereits",
        u"Ein Verzeichnis dieses Namens existiert bereits",
        u"Neuer Name ist zu lang",
        u"Unbekannter Konflikt",
        u"Ordner erfolgreich umbenannt",
        u"Datei erfolgreich umbenannt",
        u"Noch nicht verschoben",
        u"Datei erfolgreich verschoben",
        u"Die Datei wurde inzwischen durch eine andere ersetzt",
        u"Das Verzeichnis wurde inzwischen durch ein anderes ersetzt",
    };
    for (const char16_t* t : texts)
        LanguageManager().Add(QString::fromUtf16(t));
}

QString ExecutionText(const char16_t* german) {
    // The function-local static runs RegisterExecutionTexts once, on the first call; the comma
    // operator makes the initializer true.
    static const bool registered = (RegisterExecutionTexts(), true);
    (void)registered;
    // The German text is the lookup key and the result is its translation.
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// Compares by pointer identity; -1 when the operation is not in the list.
int TOperationList::IndexOf(const IAmFileOperation* op) const {
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == op)
            return int(i);
    return -1;
}

// Each operation refreshes its own counts in GetCountOf; TOpBase sets Processed from FIndex there.
TCount TOperationList::GetOvCount() const {
    TCount sum;
    for (const auto& op : FList) {
        const TCount c = op->GetCountOf();
        sum.Processed += c.Processed;
        sum.Overall += c.Overall;
        sum.Errors += c.Errors;
    }
    return sum;
}

void TDisplayOpList::Remove(IDisplayOpData* page) {
    // std::erase removes every copy of the pointer, so a page added twice is fully removed.
    std::erase(FPages, page);
}

void TDisplayOpList::Update(TOperationList& list) {
    for (auto* page : FPages)
        page->UpdateLvCount(list);
}

void TDisplayOpList::ShowError(TFileOperationType type, int index) {
    // Only the first page of the matching type is asked to show the item.
    for (auto* page : FPages) {
        if (page->GetOpType() == type) {
            page->MakeItemVisible(index);
            return;
        }
    }
}

IAmFileOperation* TDisplayOpList::GetOperator(const TOperationList& list, TFileOperationType type) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.At(i)->GetOpType() == type)
            return list.At(i);
    return nullptr;
}

TDisplayOpList& DisplayOpList() {
    static TDisplayOpList list;
    return list;
}

TOpBase::TOpBase(TFileOperationType type, TDisplayMode mode, const TTaskContext& context)
    : FOpType(type), FMode(mode), FContext(context),
      FRandom(QRandomGenerator::global()->generate() | 1u) {}

TColor TOpBase::GetStatusColor(int index) const {
    // An index outside the list counts as opsUnchanged through QList::value, so it gets the
    // path-text color.
    switch (FStatusList.value(index, TOpStatusType::opsUnchanged)) {
    case TOpStatusType::opsSuccess:
        return clChangedName;
    case TOpStatusType::opsError:
        return clConflict;
    case TOpStatusType::opsUnchanged:
        break;
    }
    return clPathText;
}

TCount TOpBase::GetCountOf() {
    // Processed is the run position, not the number of successes: items 0 and 1 done and item 2
    // skipped after a failure gives 3.
    FCount.Processed = FIndex;
    return FCount;
}

QString TOpBase::GetCurrentPath(int index) const {
    switch (FMode) {
    case TDisplayMode::dpmRename:
        // value() gives an empty path for an index with no entry; the undo and redo branches index
        // FSourceList directly and need a valid index.
        return FPrevPathList.value(index);
    case TDisplayMode::dpmUndo:
        return FSourceList[index]->UndoPath();
    case TDisplayMode::dpmRedo:
        return FSourceList[index]->RedoPath();
    }
    return {};
}

THistoryCatalog& TOpBase::TargetCatalog() const {
    // An undo records its steps in the redo catalog; rename and redo record in the undo catalog.
    return FMode == TDisplayMode::dpmUndo ? *FContext.Redo : *FContext.Undo;
}

QString TOpBase::ReplacedSince(int index, quint64 dev, quint64 ino) const {
    if (FMode == TDisplayMode::dpmRename || !FReplayed)
        return {};
    // The replayed list runs last item first.
    const TFileIdentity id = FReplayed->IdentityAt(FReplayed->Count() - 1 - index);
    if (!id.Known())
        return {};
    // A rename keeps device and inode. A move across file systems gives the file a new inode
    // on another device, which a step read back from the journal does not know.
    const bool same = id.Dev == dev ? id.Ino == ino : FOpType == TFileOperationType::fotMove;
    if (same)
        return {};
    return ExecutionText(FSourceList[index]->FIsFolder
                             ? u"Das Verzeichnis wurde inzwischen durch ein anderes ersetzt"
                             : u"Die Datei wurde inzwischen durch eine andere ersetzt");
}

TSourceInfo* TOpBase::FindLiveItem(const TSourceInfo& copy) const {
    return FContext.FindItem ? FContext.FindItem(copy.CurrPath(), copy.CurrName()) : nullptr;
}

void TOpBase::PrepareSourceList() {
    // Every run-state field starts over, so Reset also drops a pending error decision.
    FIndex = 0;
    FCount = TCount();
    FCancel = false;
    FWaiting = false;
    // With SkipFailures the run starts in skip-all, so HandleError never stops to wait.
    FFailureHandling = FContext.SkipFailures ? TFailureHandlingType::fhtIgnoreAll
                                             : TFailureHandlingType::fhtUnKnown;
    FProgress = 0;
    FStatusList.clear();
    FSourceList.clear();
    FPrevPathList.clear();
    FReplayed.reset();

    if (FMode == TDisplayMode::dpmRename) {
        TSortSettings sort;
        sort.SetKind(TSortKind::sokCurrentName);
        sort.SetDirection(TSortDirection::sodUp);
        sort.SetSubDirsSeparately(true);
        sort.SetNumbersByValue(FContext.NumbersByValue);
        sort.SetIgnoreLeadingZeros(FContext.IgnoreLeadingZeros);
        FSourceList.reserve(FContext.Items.size());
        // As SortItems orders them, with each folder path assembled once per parent instead of
        // once per item (the sort only groups by the path and orders within by name).
        std::unordered_map<const TSourceInfo*, QString> parentPaths;
        QStringList ownPaths; // items without a parent node; stable storage for the views
        // Folders are collected and sorted first, then files, so every folder comes before every
        // file.
        for (const bool folders : {true, false}) {
            QList<TSourceInfo*> group;
            group.reserve(FContext.Items.size());
            for (TSourceInfo* item : FContext.Items) {
                // Only items asking for this operation type take part; their old failure message
                // is cleared.
                if (item->FIsFolder == folders && item->IsOperationRequested(FOpType)) {
                    item->SetFailureMsg({});
                    group.append(item);
                }
            }
            std::vector<TSortRecordView> records(std::size_t(group.size()));
            for (qsizetype i = 0; i < group.size(); ++i) {
                const TSourceInfo* item = group[i];
                TSortRecordView& r = records[std::size_t(i)];
                r.IsFolder = item->FIsFolder;
                r.Name = item->CurrName();
                r.Key = r.Name;
                if (const TSourceInfo* parent = item->Parent()) {
                    // try_emplace inserts only for a parent's first child; later children reuse
                    // that string, so CurrPath is built once per parent.
                    auto [it, added] = parentPaths.try_emplace(parent);
                    if (added)
                        it->second = item->CurrPath();
                    r.Path = it->second;
                } else {
                    ownPaths.append(item->CurrPath());
                    r.Path = ownPaths.last();
                }
            }
            // SortOrder returns positions within `group`; the lambda supplies each record's path
            // for grouping.
            for (const int i : SortOrder(
                     sort, records, [&](int i) { return records[std::size_t(i)].Path.toString(); }))
                FSourceList.append(group[i]);
        }
    } else {
        const THistoryCatalog& source =
            FMode == TDisplayMode::dpmUndo ? *FContext.Undo : *FContext.Redo;
        // Null when the catalog has no list of this type, which leaves the source list empty.
        FReplayed = source.LastListShared(FOpType);
        if (FReplayed) {
            FSourceList.reserve(FReplayed->Count());
            // Items are taken last first, so the step is replayed in reverse order; ReplacedSince
            // maps an index back with Count() - 1 - index.
            for (int i = FReplayed->Count() - 1; i >= 0; --i)
                FSourceList.append(FReplayed->Item(i));
        }
    }
    // Every item starts as unchanged, and Overall is fixed here for the whole run.
    FStatusList.fill(TOpStatusType::opsUnchanged, FSourceList.size());
    FCount.Overall = int(FSourceList.size());
}

void TOpBase::Reset() {
    PrepareSourceList();
}

void TOpBase::Execute() {
    // Execute is also the re-entry point after ResumeAfterError, so the waiting flag is cleared
    // first.
    FWaiting = false;
    BeforeRun();
    Run();
}

void TOpBase::Run() {
    // After a cancel the loop goes on only while the current item was already done ahead, so
    // finished work is still reported.
    while (FIndex < Count() && (!FCancel || DoneAhead(FIndex))) {
        const int index = FIndex;
        if (ProcessItem(index)) {
            FStatusList[index] = TOpStatusType::opsSuccess;
            FIndex = index + 1;
            if (FOnChanged)
                FOnChanged(*this, index);
            DoProgress(false);
            continue;
        }
        // After a cancel a failure is recorded only if the next item was done ahead and still has
        // to be reported.
        if (FCancel && !DoneAhead(index + 1))
            break;
        if (!HandleError()) {
            // Waiting stops without NotifyFinished; ResumeAfterError restarts the loop at FIndex.
            SettleRun();
            TargetCatalog().FlushJournal();
            return; // waiting for ResumeAfterError
        }
    }
    SettleRun();
    TargetCatalog().FlushJournal();
    DoProgress(true);
    NotifyFinished();
}

bool TOpBase::HandleError() {
    // Marks and counts the failure and reports it before the decision, so the list shows it at
    // once.
    FStatusList[FIndex] = TOpStatusType::opsError;
    ++FCount.Errors;
    if (FOnChanged)
        FOnChanged(*this, FIndex);
    DoProgress(true);
    if (FFailureHandling == TFailureHandlingType::fhtIgnoreAll) {
        ++FIndex;
        return true;
    }
    // A previous single skip or retry does not carry over to this failure; the handler must decide
    // again.
    FFailureHandling = TFailureHandlingType::fhtUnKnown;
    FWaiting = true;
    FDecidedInside = false;
    // While this is set, ResumeAfterError called from inside FOnError only records the decision
    // instead of calling Execute again.
    FInErrorEvent = true;
    if (FOnError)
        FOnError(*this, FIndex);
    DisplayOpList().ShowError(FOpType, FIndex);
    FInErrorEvent = false;
    // A handler that decided at once (the command line) lets the loop go on without recursion.
    return FDecidedInside;
}

void TOpBase::ResumeAfterError(TFailureHandlingType handling) {
    // A call while not waiting does nothing, so a second decision for the same failure is ignored.
    if (!FWaiting)
        return;
    FWaiting = false;
    FFailureHandling = handling;
    switch (handling) {
    case TFailureHandlingType::fhtUnKnown:
    // An undecided answer is taken as an abort.
    case TFailureHandlingType::fhtAbort:
        FCancel = true;
        break;
    case TFailureHandlingType::fhtIgnore:
    case TFailureHandlingType::fhtIgnoreAll:
        ++FIndex;
        break;
    case TFailureHandlingType::fhtRetry:
        // FIndex stays put, so the same item is tried again; its error is taken back and counted
        // again if it fails once more.
        --FCount.Errors;
        break;
    }
    // A decision from inside the error event returns through HandleError, and Run's loop goes on
    // without recursion.
    if (FInErrorEvent) {
        FDecidedInside = true;
        return;
    }
    Execute();
}

void TOpBase::RaiseProgress(bool force, int percent) {
    // Compared before FProgress is overwritten.
    const bool grew = percent > FProgress;
    FProgress = percent;
    // The one-in-seven chance from a cheap generator of the operation's own (asked per item).
    FRandom ^= FRandom << 13;
    FRandom ^= FRandom >> 17;
    FRandom ^= FRandom << 5;
    // Reports when forced, when the percentage rose, or for about one call in seven otherwise.
    if (force || grew || FRandom % 7 == 0) {
        if (FOnProgress)
            FOnProgress(*this, FProgress);
    }
}

void TOpBase::DoProgress(bool force) {
    // No items means no percentage; the early return also avoids dividing by zero.
    if (Count() == 0)
        return;
    // Rounded to the nearest percent: FIndex 1 of 3 gives 33.33, reported as 33.
    RaiseProgress(force, int(std::lround(double(FIndex) * 100.0 / Count())));
}

void TOpBase::NotifyFinished() {
    // Fires after a cancel or once every item is passed.
    if (FCancel || FIndex >= Count()) {
        if (FOnFinished)
            FOnFinished(*this);
    }
}

} // namespace quillon
