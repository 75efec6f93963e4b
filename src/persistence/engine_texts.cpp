/*
 * Gathers the text registration of every engine module into one call. Each module's Register
 * function is called in turn, so a module's table is known at start only if its call is listed
 * here.
 */
#include "persistence/engine_texts.h"

#include "core/engine/conflicts_engine.h"
#include "core/engine/op_base.h"
#include "core/items/action_state.h"
#include "core/items/item_list_file.h"
#include "core/operations/name_list_editor.h"
#include "core/operations/name_parts.h"
#include "core/operations/operation_types.h"
#include "core/operations/xt_operations.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/config_xml.h"
#include "metadata/meta_info.h"
#include "persistence/persistence_files.h"

namespace quillon {

void RegisterEngineTexts() {
    RegisterMetaDataTexts();
    RegisterActionStateTexts();
    RegisterItemListTexts();
    RegisterSortKindTexts();
    RegisterConfigTexts();
    RegisterNamePartTexts();
    RegisterOperationTypeTexts();
    RegisterXtOperationTexts();
    // The list editor's texts are registered through a static member of its class, not a free
    // function.
    TLEOpActionList::RegisterTexts();
    RegisterConflictTexts();
    RegisterExecutionTexts();
    RegisterPersistenceTexts();
}

} // namespace quillon
