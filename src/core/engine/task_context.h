#pragma once

#include "core/engine/op_base.h"

namespace quillon {

class TSourceInfoRoot;

// A task context over an item tree: `items` is the flat list; the tree's lookups update the
// live items in undo and redo and re-hang moved files. Catalogs, sort rules and the folder
// option are taken from the program (history store, criteria, options) unless set afterwards.
TTaskContext MakeTaskContext(TSourceInfoRoot* root, const QList<TSourceInfo*>& items);

// The program's context: its item tree and flat list (the task dialog's choice).
TTaskContext DefaultTaskContext();

} // namespace quillon
