#include "ui/actions/frames/frame_groups.h"

namespace quillon {

TOpFrame* CreateTextFrame(TOperationPartType, QWidget*) {
    return nullptr;
}

} // namespace quillon
