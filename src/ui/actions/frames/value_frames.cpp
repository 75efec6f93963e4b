#include "ui/actions/frames/frame_groups.h"

namespace quillon {

TOpFrame* CreateValueFrame(TOperationPartType, QWidget*) {
    return nullptr;
}

} // namespace quillon
