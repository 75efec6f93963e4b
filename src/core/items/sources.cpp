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
    root.SetOnStructureChanged([this] { Invalidate(); });
}

void TSources::Invalidate() {
    FSourceList.clear();
    FSourceDict.clear();
    if (FDisplay)
        FDisplay->Clear();
}

void TSources::UpdateList() {
    FSourceList.clear();
    FSourceDict.clear();
    FRoot.FillList(FSourceList, FCriteria);
    if (!FDisplay) {
        RebuildDict({});
        return;
    }
    // The rows are made first so that the dictionary can share their text.
    FDisplay->Update();
    RebuildDict(FDisplay->Rows());
}

void TSources::RebuildDict(const QStringList& fullNames) {
    FSourceDict.clear();
    FSourceDict.reserve(FSourceList.size());
    const bool shared = fullNames.size() == FSourceList.size();
    for (qsizetype i = 0; i < FSourceList.size(); ++i)
        FSourceDict.insert(shared ? fullNames[i] : FSourceList[i]->FullName(), FSourceList[i]);
}

TSourceInfo* TSources::GetItemByFullName(const QString& fullName) const {
    if (TSourceInfo* item = FSourceDict.value(fullName))
        return item;
    // A different spelling on a file system that folds case: ask the tree, which knows the
    // rules of each folder, and accept the node only if it is listed.
    TSourceInfo* node = FRoot.FindNode(fullName);
    if (node && node->Parent() && FSourceDict.value(node->FullName()) == node)
        return node;
    return nullptr;
}

QString TSources::StoredFullName(const QString& fullName) const {
    auto it = FSourceDict.constFind(fullName);
    return it == FSourceDict.cend() ? QString() : it.key();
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
    if (!date.isValid())
        return item.GetData(kind);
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
    // Rows are the parent's full name and the item's name: each folder's part is made once.
    QHash<const TSourceInfo*, QString> folderParts;
    const auto rowOf = [&](const TSourceInfo& item) {
        const TSourceInfo* parent = item.Parent();
        if (!parent)
            return item.FullName();
        auto it = folderParts.find(parent);
        if (it == folderParts.end()) {
            QString part = parent->FullName();
            if (!part.isEmpty() && !part.endsWith(PathDelim))
                part += PathDelim;
            it = folderParts.insert(parent, part);
        }
        QString row;
        row.reserve(it->size() + item.CurrName().size());
        row.append(*it).append(item.CurrName());
        return row;
    };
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
            if (keyIsName && !name.isEmpty()) {
                key = name;
            } else {
                keys[slot] = DisplayGroupKey(*item, kind);
                key = keys[slot];
                slot ^= 1;
            }
            if (key != prevKey)
                color = Toggle(color);
            prevKey = key;
            item->FBgColor = color;
        }
        FList.append(rowOf(*item));
    }
}

void TDisplayItems::UpdateStates() {
    FFileChangesCount = 0;
    FFolderChangesCount = 0;
    for (const TSourceInfo* item : std::as_const(FSources.FSourceList)) {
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
    return FSources.GetItemByFullName(FList.at(index));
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
        FList.append(item->FullName());
}

void TDisplayItems::InsertItem(int index, TSourceInfo* item) {
    if (item && index >= 0 && index < FList.size())
        FList.insert(index, item->FullName());
}

void TDisplayItems::DeleteItem(int index) {
    if (index >= 0 && index < FList.size())
        FList.removeAt(index);
}

void TDisplayItems::ChangeLockState(int selIndex, bool lock) {
    if (selIndex < 0 || selIndex >= FList.size())
        return;
    for (int i = 0; i < FList.size(); ++i)
        if (TSourceInfo* item = GetItem(i))
            item->FIsLocked = lock;
    if (lock)
        if (TSourceInfo* item = GetItem(selIndex))
            item->FIsLocked = false;
}

QStringList TDisplayItems::RowNames(TSelKind kind, const QList<int>& selected) const {
    if (kind == TSelKind::slkAll)
        return FList;
    QList<int> rows = selected;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QStringList names;
    for (int r : rows)
        if (r >= 0 && r < FList.size())
            names.append(FList.at(r));
    return names;
}

} // namespace quillon
