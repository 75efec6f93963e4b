#include "ui/actions/frames/frame_groups.h"

namespace quillon {

TOpFrame* CreateListFrame(TOperationPartType, QWidget*) {
    return nullptr;
}

} // namespace quillon
