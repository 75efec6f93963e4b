#pragma once

#include "core/engine/conflicts.h"
#include "core/engine/history.h"
#include "core/engine/preview.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/operations/ser_data.h"
#include "core/ordering/criteria.h"
#include "ui/preview/form_preview.h"

#include "support/test_support.h"

#include <memory>
#include <vector>

namespace quillon::preview_test {

// Marks done what no object of the fixture owns (the task's Rename).
class TRenameStandIn : public IReadStateInfo {
public:
    void OnStateChanged(TActionHandler& handler) override;
};

// A temporary tree loaded through the real planner, coordinator, display list, preview and
// conflict check, with the preview list window as the owner of its activities.
class TPreviewFixture {
public:
    TPreviewFixture();
    ~TPreviewFixture();

    test::TempTree Tree;
    TSourceInfoRoot Root;
    TCriteria Criteria;
    TActionStates States;
    std::unique_ptr<TActionHandler> Handler;
    std::unique_ptr<TPlanner> Planner;
    std::unique_ptr<TSources> Sources;
    std::unique_ptr<TDisplayItems> Display;
    TRenameStandIn StandIn;
    std::unique_ptr<TPreview> Preview;
    std::unique_ptr<TConflicts> Conflicts;
    THistoryStore History;
    std::unique_ptr<TFormPreview> Form;
    // The actions given to the preview (records owned here).
    std::vector<std::unique_ptr<TSerData>> Records;

    TPreviewEngineRefs Refs();
    // Creates files (names ending in "/" are folders), books them and waits until idle.
    void Load(const QStringList& relativePaths);
    void RunUntilIdle();
    // One replace action: every `find` by `by` in the names; then waits for the preview.
    void Replace(const QString& find, const QString& by);
    // Selects exactly these rows.
    void Select(const QList<int>& rows);
    QStringList RowNames() const; // current names, row order
};

} // namespace quillon::preview_test
