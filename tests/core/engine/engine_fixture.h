#pragma once

#include "core/engine/conflicts.h"
#include "core/engine/preview.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/operations/ser_data.h"
#include "core/ordering/criteria.h"

#include "support/test_support.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace quillon::test {

// Marks the activities that windows and the display list own as done, so the coordinator runs
// on to idle in a test without windows.
class TOtherReceivers : public IReadStateInfo {
public:
    void OnStateChanged(TActionHandler& handler) override;
};

// One action built in code; the records are owned here.
struct TTestAction {
    TOperationType OpType = TOperationType::otUnknown;
    std::unique_ptr<TSerData> Left;
    std::unique_ptr<TSerData> Right;
    bool Checked = true;
    bool Valid = true;
};

// A temporary tree, the coordinator, the planner with the flat and display lists, the preview
// and the conflict check, wired as in the program. Rows are the display rows.
class TEngineFixture {
public:
    TEngineFixture();
    ~TEngineFixture();

    TempTree Tree;
    TSourceInfoRoot Root;
    TCriteria Criteria;
    TActionStates States;
    std::unique_ptr<TActionHandler> Handler;
    std::unique_ptr<TPlanner> Planner;
    std::unique_ptr<TSources> Sources;
    std::unique_ptr<TDisplayItems> Display;
    TOtherReceivers Others;
    std::unique_ptr<TPreview> Preview;
    std::unique_ptr<TConflicts> Conflicts;
    std::vector<std::unique_ptr<TTestAction>> Actions;

    // Creates the files/folders (names ending in "/" are folders), books them with the planner
    // and runs the coordinator until they are listed.
    void Load(const QStringList& relativePaths);
    std::vector<TSourceInfo*> Rows() const;
    void RunUntilIdle();
    TSourceInfo* Item(const QString& relativePath) const;
    TTestAction& Add(TOperationType type, std::unique_ptr<TSerData> left,
                     std::unique_ptr<TSerData> right = nullptr);
    // Publishes the actions, requests a preview and runs the coordinator until it is idle.
    void Run();
    // New names of the items at these relative paths.
    QStringList NewNames(const QStringList& relativePaths) const;
    QStringList ConflictNames() const;
};

template <class C> std::unique_ptr<C> Rec(TOperationPartType type) {
    auto c = std::make_unique<C>();
    c->FOpPartType = type;
    return c;
}

} // namespace quillon::test
