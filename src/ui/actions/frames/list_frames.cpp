/*
 * Maps an operation part type to the frame widget that edits its settings. Each case creates a new
 * frame with the given part type and parent. Any other part type yields nullptr.
 */
#include "ui/actions/frames/frame_groups.h"
#include "ui/actions/frames/list_simple_frames.h"
#include "ui/actions/frames/move_files_frame.h"
#include "ui/actions/frames/multi_replace_frame.h"
#include "ui/actions/frames/word_list_frame.h"

namespace quillon {

TOpFrame* CreateListFrame(TOperationPartType APartType, QWidget* AParent) {
    using PT = TOperationPartType;
    switch (APartType) {
    case PT::optRemoveMultipleTerms:
        return new TFrameMemo(APartType, AParent);
    case PT::optRemoveSpaces:
        return new TFrameRemoveSpaces(APartType, AParent);
    case PT::optChangeNotationToCriteria:
        return new TFrameNotationCriteria(APartType, AParent);
    case PT::optChangeNotationToList:
        return new TFrameList(APartType, AParent);
    case PT::optChangeLineCount:
        return new TFrameLineChange(APartType, AParent);
    case PT::optMultiReplace:
        return new TFrameMultiReplace(APartType, AParent);
    case PT::optMoveData:
        return new TFrameMoveFiles(APartType, AParent);
    // Callers must handle nullptr here: only the seven part types above get a frame.
    default:
        return nullptr;
    }
}

} // namespace quillon
