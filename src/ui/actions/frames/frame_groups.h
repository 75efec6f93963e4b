#pragma once

#include "core/operations/operation_types.h"

class QWidget;

// The frame catalogue is built from three groups; each returns the frame class it holds for a
// part type (named "Frame" + part type), or nullptr when the part type is not one of its own.
namespace quillon {

class TOpFrame;

// Text, occurrence, range, position, shift, label frames and the shared selectors.
TOpFrame* CreateTextFrame(TOperationPartType APartType, QWidget* AParent);
// Sequence, date, metadata part rows, parent folder, file size, name list, random characters,
// name/extension check boxes.
TOpFrame* CreateValueFrame(TOperationPartType APartType, QWidget* AParent);
// Memo, remove spaces, notation, word list, line change, multi-replace grid, move files.
TOpFrame* CreateListFrame(TOperationPartType APartType, QWidget* AParent);

} // namespace quillon
