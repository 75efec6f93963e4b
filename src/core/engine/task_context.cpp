/*
 * Builds the context a rename task runs with: the given item list, the program's undo and redo
 * catalogs, the sort flags copied from the current criteria, and the empty-folder option. When a
 * tree is given, it also binds the lookup and move callbacks to that tree.
 */
#include "core/engine/task_context.h"

#include "core/items/item_globals.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"

namespace quillon {

TTaskContext MakeTaskContext(TSourceInfoRoot* root, const QList<TSourceInfo*>& items) {
    TTaskContext c;
    c.Items = items;
    c.Undo = &HistoryStore().Undo();
    c.Redo = &HistoryStore().Redo();
    const TSortSettings sort = Criteria().Sort().Copy();
    c.NumbersByValue = sort.NumbersByValue();
    c.IgnoreLeadingZeros = sort.IgnoreLeadingZeros();
    c.RemEmptyDirs = Options().RemEmptyDirs;
    if (root) {
        c.FindItem = [root](const QString& folder, const QString& name) -> TSourceInfo* {
            TSourceInfo* node = root->FindNode(folder + name);
            // A node found without a parent yields null, the same as no match.
            return node && node->Parent() ? node : nullptr;
        };
        c.MoveNode = [root](TSourceInfo& item, const TSourceInfo* history) {
            root->MoveFile(&item, history);
        };
    }
    return c;
}

TTaskContext DefaultTaskContext() {
    return MakeTaskContext(&SourceInfoRoot(), Sources().SourceList());
}

} // namespace quillon
