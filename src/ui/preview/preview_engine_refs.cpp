/*
 * Bundles the program's single engine objects into one TPreviewEngineRefs. Every member is filled
 * from its accessor, so the returned value holds no null pointer.
 */
#include "ui/preview/preview_engine_refs.h"

#include "core/engine/conflicts.h"
#include "core/engine/history.h"
#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"

namespace quillon {

// Each call reads all eight accessors again; callers get pointers to the same shared objects, not
// copies.
TPreviewEngineRefs ProgramPreviewEngine() {
    TPreviewEngineRefs r;
    r.Handler = &ActionHandler();
    r.Root = &SourceInfoRoot();
    r.Planner = &Planner();
    r.Display = &DisplayItems();
    r.Preview = &Preview();
    r.Conflicts = &Conflicts();
    r.History = &HistoryStore();
    r.Criteria = &Criteria();
    return r;
}

} // namespace quillon
