#pragma once

#include "core/engine/conflicts_engine.h"
#include "core/items/action_handler.h"

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace quillon {

class TSourceInfo;

// Where the check takes its rows and finds an item by its full name (UI thread).
struct TConflictItemsSource {
    std::function<std::vector<TSourceInfo*>()> DisplayRows; // nullptr for a row without item
    std::function<TSourceInfo*(const QString& fullName)> FindItem;
};

// The coordinator's receiver for CheckForConflicts. The rows are taken on the UI thread, the
// check runs on a worker, and the flags, the conflict list and the items' FIsConflict are
// written on the UI thread when it ends (partially when it was cancelled: rows it reached).
class TConflicts : public IReadStateInfo {
public:
    TConflicts(TActionHandler& handler, TConflictItemsSource source);
    ~TConflicts() override;
    TConflicts(const TConflicts&) = delete;
    TConflicts& operator=(const TConflicts&) = delete;

    void OnStateChanged(TActionHandler& handler) override;

    int GetCount() const { return int(FList.size()); }
    // The item of row `index` of the sorted conflict list; nullptr when it is gone.
    TSourceInfo* GetItem(int index) const;
    QString GetFullName(int index) const;
    // Translated message of the row's conflict.
    QString GetConflictText(int index) const;
    TConflictType GetConflictType(int index) const;

    void WaitForWorker();

    // The rows as the check sees them (UI thread); exposed for the command line and benchmarks.
    static TConflictRows TakeRows(const std::vector<TSourceInfo*>& rows);

private:
    void Start();

    TActionHandler& FHandler;
    TConflictItemsSource FSource;
    QStringList FList;
    std::vector<TConflictType> FTypes;
    std::unique_ptr<QThread> FConflictThread;
    // The hand-over runs later on the UI thread; it does nothing once this object is gone.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The program's conflict check, wired to the program's item objects and coordinator.
TConflicts& Conflicts();

} // namespace quillon
