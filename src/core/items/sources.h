#pragma once

#include "core/items/action_handler.h"
#include "core/items/source_info.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

class TCriteria;
class TDisplayItems;
class TSourceInfoRoot;

// The items that passed the filters at the last list update, as a list and by full name. The
// list holds node pointers; it is dropped whenever the tree destroys nodes, so it never
// points at freed nodes. A full name is looked up in the tree, which already indexes every
// node by name; a node stamped with the current list's number is in the list.
class TSources {
public:
    TSources(TSourceInfoRoot& root, TCriteria& criteria);
    TSources(const TSources&) = delete;
    TSources& operator=(const TSources&) = delete;

    // The work of UpdateList: filter walk, the display list's update, dictionary.
    void UpdateList();
    TSourceInfo* GetItemByFullName(const QString& fullName) const;
    TCountInfo CountInfo() const;

    QList<TSourceInfo*>& SourceList() { return FSourceList; }
    const QList<TSourceInfo*>& SourceList() const { return FSourceList; }
    void SetDisplayItems(TDisplayItems* display) { FDisplay = display; }
    TSourceInfoRoot& Root() { return FRoot; }

private:
    friend class TDisplayItems;
    void Invalidate();
    // Gives the list a new number and stamps its items with it.
    void StampList();

    TSourceInfoRoot& FRoot;
    TCriteria& FCriteria;
    TDisplayItems* FDisplay = nullptr;
    QList<TSourceInfo*> FSourceList;
    quint32 FListStamp = 0;
};

enum class TSelKind { slkAll, slkSelOnly };

// The rows of the preview list (one item per row, folders first) with their colours and the
// change counts of the status area. A row holds its item, not the item's full name: the list
// is dropped with the flat list whenever the tree destroys nodes, and a row keeps showing its
// item after the item was renamed.
class TDisplayItems : public IReadStateInfo {
public:
    TDisplayItems(TSources& sources, TActionHandler& handler, TCriteria& criteria);
    TDisplayItems(const TDisplayItems&) = delete;
    TDisplayItems& operator=(const TDisplayItems&) = delete;

    // Sorts the flat list, resets every new name and rebuilds the rows and their colours.
    void Update();
    void UpdateStates();
    void OnStateChanged(TActionHandler& handler) override;

    bool GetItemInfo(int index, TSourceInfo*& item) const;
    TSourceInfo* GetItem(int index) const;
    // The row background (stored into the item's FBgColor as well).
    TColor GetColor(int index);

    void AddItem(TSourceInfo* item);
    void InsertItem(int index, TSourceInfo* item);
    void DeleteItem(int index);
    void ChangeLockState(int selIndex, bool lock);
    void Clear();

    int Count() const { return int(FList.size()); }
    const QList<TSourceInfo*>& Rows() const { return FList; }
    int FolderCount() const { return FFolderCount; }
    int FileChangesCount() const { return FFileChangesCount; }
    int FolderChangesCount() const { return FFolderChangesCount; }
    int ChangesCount() const { return FFileChangesCount + FFolderChangesCount; }

    // Full names of all rows or of the selected ones (`selected` row indexes), in row order.
    QStringList RowNames(TSelKind kind, const QList<int>& selected = {}) const;

private:
    TSources& FSources;
    TCriteria& FCriteria;
    QList<TSourceInfo*> FList;
    int FFolderCount = 0;
    int FFileChangesCount = 0;
    int FFolderChangesCount = 0;
};

// The key that groups rows of one colour: the item's sort value, a date cut to the day.
QString DisplayGroupKey(const TSourceInfo& item, TSortKind kind);

} // namespace quillon
