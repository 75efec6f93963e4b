#pragma once

#include "core/engine/conflicts.h"
#include "core/engine/preview.h"
#include "core/items/source_root.h"
#include "core/operations/ser_data.h"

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

// A temporary tree, the items loaded from it, the coordinator, the preview and the conflict
// check, wired as in the program. Rows are the loaded items in the order they were added.
class TEngineFixture {
public:
    TEngineFixture();
    ~TEngineFixture();

    TempTree Tree;
    TSourceInfoRoot Root;
    TActionStates States;
    std::unique_ptr<TActionHandler> Handler;
    TOtherReceivers Others;
    std::unique_ptr<TPreview> Preview;
    std::unique_ptr<TConflicts> Conflicts;
    std::vector<TSourceInfo*> Rows;
    std::vector<std::unique_ptr<TTestAction>> Actions;

    // Creates the files/folders (names ending in "/" are folders) and adds them as items in
    // this order.
    void Load(const QStringList& relativePaths);
    TSourceInfo* Item(const QString& relativePath) const;
    TTestAction& Add(TOperationType type, std::unique_ptr<TSerData> left,
                     std::unique_ptr<TSerData> right = nullptr);
    // Publishes the actions, requests a preview and runs the coordinator until it is idle.
    void Run();
    // New names of the rows, in row order.
    QStringList NewNames() const;
    QStringList ConflictNames() const;
};

template <class C> std::unique_ptr<C> Rec(TOperationPartType type) {
    auto c = std::make_unique<C>();
    c->FOpPartType = type;
    return c;
}

} // namespace quillon::test
