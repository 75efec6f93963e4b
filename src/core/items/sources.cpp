/*
 * Keeps the flat list of items that passed the filters, and the preview rows built from it.
 * TSources fills the list with a filter walk of the tree and stamps its items with a list number,
 * so a full-name lookup in the tree can tell whether a node is listed. It drops the list whenever
 * the tree signals a structure change. TDisplayItems sorts that list, resets new names, counts
 * folders and gives file rows alternating background colours by group key. It recounts pending
 * changes when the action handler has UpdateDisplayStates due.
 */
#include "core/items/sources.h"

#include "core/items/item_paths.h"
#include "core/items/source_root.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_engine.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/options.h"
#include "metadata/date_parts.h"

#include <QLocale>

#include <algorithm>

namespace quillon {

// --- flat list -------------------------------------------------------------------------------

TSources::TSources(TSourceInfoRoot& root, TCriteria& criteria) : FRoot(root), FCriteria(criteria) {
    // A structure change in the tree empties both the flat list and the rows.
    root.SetOnStructureChanged([this] { Invalidate(); });
}

void TSources::Invalidate() {
    FSourceList.clear();
    // Nodes still stamped with the old number no longer count as listed (the list's nodes may
    // be gone, so they are not visited).
    ++FListStamp;
    if (FDisplay)
        FDisplay->Clear();
}

void TSources::StampList() {
    // Each update takes a fresh number, so nodes from an earlier list keep an older stamp and fail
    // the lookup.
    ++FListStamp;
    for (TSourceInfo* item : std::as_const(FSourceList))
        item->FListStamp = FListStamp;
}

void TSources::UpdateList() {
    FSourceList.clear();
    FRoot.FillList(FSourceList, FCriteria);
    StampList();
    if (FDisplay)
        FDisplay->Update();
}

TSourceInfo* TSources::GetItemByFullName(const QString& fullName) const {
    // The tree follows each folder's rules: a different spelling on a file system that folds
    // case finds the node too. The root nodes themselves are never items.
    TSourceInfo* node = FRoot.FindNode(fullName);
    // Returns null for a root node, for a node from an older list, and for every node while the
    // stamp is still 0.
    if (node && node->Parent() && node->FListStamp == FListStamp && FListStamp != 0)
        return node;
    return nullptr;
}

TCountInfo TSources::CountInfo() const {
    return FRoot.CountInfo();
}

// --- display rows ----------------------------------------------------------------------------

QString DisplayGroupKey(const TSourceInfo& item, TSortKind kind) {
    QDateTime date;
    switch (kind) {
    case TSortKind::sokCreationDate:
        date = item.Created();
        break;
    case TSortKind::sokModificationDate:
        date = item.LastModified();
        break;
    case TSortKind::sokExifDate:
        if (item.MetaInfo().AreMetaDataAvailable(TMetaDataType::mdtExifDate))
            date = DateTimeToQDateTime(item.MetaInfo().PhotoDate().FDateTime);
        break;
    default:
        return item.GetData(kind);
    }
    // A date with no value, such as an EXIF date not read yet, falls back to the item's own sort
    // text.
    if (!date.isValid())
        return item.GetData(kind);
    // Cutting the date to the day in the system short format gives all files of one day the same
    // key and colour.
    return QLocale::system().toString(date.date(), QLocale::ShortFormat);
}

static TColor Toggle(TColor c) {
    return c == clWhite ? clAlternateBackground : clWhite;
}

TDisplayItems::TDisplayItems(TSources& sources, TActionHandler& handler, TCriteria& criteria)
    : FSources(sources), FCriteria(criteria) {
    sources.SetDisplayItems(this);
    handler.AddReceiver(this);
}

void TDisplayItems::Clear() {
    FList.clear();
    FFolderCount = 0;
    FFileChangesCount = 0;
    FFolderChangesCount = 0;
}

void TDisplayItems::Update() {
    FList.clear();
    FFolderCount = 0;
    const TSortSettings sort = FCriteria.Sort().Copy();
    // The flat list itself is replaced by the sorted one, so later users of it see it in row
    // order.
    FSources.FSourceList = SortItems(sort, FSources.FSourceList);

    const bool changeColors = Options().ChangeColors;
    const TSortKind kind = sort.Kind();
    // The first group is white unless its key is empty.
    TColor color = clAlternateBackground;
    // By name, a non-empty name is its own key: compared in place, without a copy per row.
    // Other keys are kept in two slots so the previous one stays valid while the next is made.
    const bool keyIsName = kind == TSortKind::sokCurrentName;
    QString keys[2];
    int slot = 0;
    QStringView prevKey;
    const bool keyIsPath = kind == TSortKind::sokCurrentPath;
    const TSourceInfo* prevParent = nullptr;
    FList.reserve(FSources.FSourceList.size());
    for (TSourceInfo* item : std::as_const(FSources.FSourceList)) {
        // Same data and length is the same text; skips touching each name's shared block.
        const QString& name = item->CurrName();
        if (item->FNewName.constData() != name.constData() || item->FNewName.size() != name.size())
            item->FNewName = name;
        if (item->FIsFolder) {
            ++FFolderCount;
        } else if (changeColors) {
            QStringView key;
            // By path, siblings reuse the previous key without building one; the first file of a
            // new folder builds a key and may flip the colour.
            if (keyIsName && !name.isEmpty()) {
                key = name;
            } else if (keyIsPath && item->Parent() && item->Parent() == prevParent) {
                key = prevKey; // siblings: the same folder
            } else {
                keys[slot] = DisplayGroupKey(*item, kind);
                key = keys[slot];
                slot ^= 1;
            }
            prevParent = item->Parent();
            // Example: starting from clAlternateBackground, the keys x, x, y give white, white,
            // alternate.
            if (key != prevKey)
                color = Toggle(color);
            prevKey = key;
            item->FBgColor = color;
        }
        // Folders get no colour here; GetColor gives them the folder background.
        FList.append(item);
    }
}

void TDisplayItems::UpdateStates() {
    FFileChangesCount = 0;
    FFolderChangesCount = 0;
    for (const TSourceInfo* item : std::as_const(FSources.FSourceList)) {
        // A folder counts only when renamed; a file also counts when a move is pending.
        const bool renamed = item->CurrName() != item->FNewName;
        if (item->FIsFolder) {
            if (renamed)
                ++FFolderChangesCount;
        } else if (renamed || item->MoveInfo().FProceed) {
            ++FFileChangesCount;
        }
    }
}

void TDisplayItems::OnStateChanged(TActionHandler& handler) {
    TActionStates& states = handler.States();
    // The recount runs only when that activity is due, and the activity is marked started and
    // executed around it.
    if (!states.IsToExecute(TActivity::UpdateDisplayStates))
        return;
    states.UpdateDisplayStates().MarkAsStarted();
    UpdateStates();
    states.UpdateDisplayStates().MarkAsExecuted();
}

TSourceInfo* TDisplayItems::GetItem(int index) const {
    // Checked all the same: a stale index from a window must not read past the rows.
    if (index < 0 || index >= FList.size())
        return nullptr;
    return FList.at(index);
}

bool TDisplayItems::GetItemInfo(int index, TSourceInfo*& item) const {
    item = nullptr;
    if (index < 0 || index >= FList.size())
        return false;
    item = GetItem(index);
    return item != nullptr;
}

TColor TDisplayItems::GetColor(int index) {
    TSourceInfo* item = nullptr;
    if (!GetItemInfo(index, item))
        return clWhite;
    TColor color = clWhite;
    if (item->FIsFolder) {
        color = clFolderBackground;
    } else if (Options().ChangeColors && index > 0) {
        TSourceInfo* prev = nullptr;
        if (GetItemInfo(index - 1, prev) && !prev->FIsFolder) {
            TSortKind kind;
            {
                QMutexLocker lock(&FCriteria.Sort().Lock());
                kind = FCriteria.Sort().Kind();
            }
            color = prev->FBgColor;
            if (DisplayGroupKey(*prev, kind) != DisplayGroupKey(*item, kind))
                color = Toggle(color);
        }
    }
    item->FBgColor = color;
    return color;
}

void TDisplayItems::AddItem(TSourceInfo* item) {
    if (item)
        FList.append(item);
}

void TDisplayItems::InsertItem(int index, TSourceInfo* item) {
    if (item && index >= 0 && index < FList.size())
        FList.insert(index, item);
}

void TDisplayItems::DeleteItem(int index) {
    if (index >= 0 && index < FList.size())
        FList.removeAt(index);
}

void TDisplayItems::ChangeLockState(int selIndex, bool lock) {
    if (selIndex < 0 || selIndex >= FList.size())
        return;
    // Locking marks every row locked and then unlocks the selected one; unlocking clears every
    // row. In both cases selIndex must be a valid row.
    for (int i = 0; i < FList.size(); ++i)
        if (TSourceInfo* item = GetItem(i))
            item->FIsLocked = lock;
    if (lock)
        if (TSourceInfo* item = GetItem(selIndex))
            item->FIsLocked = false;
}

QStringList TDisplayItems::RowNames(TSelKind kind, const QList<int>& selected) const {
    QStringList names;
    if (kind == TSelKind::slkAll) {
        names.reserve(FList.size());
        for (const TSourceInfo* item : FList)
            names.append(item->FullName());
        return names;
    }
    QList<int> rows = selected;
    // Sorting and removing duplicates gives row order with each row once; indexes outside the rows
    // are dropped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int r : rows)
        if (r >= 0 && r < FList.size())
            names.append(FList.at(r)->FullName());
    return names;
}

} // namespace quillon
