/*
 * Builds the editing frame for a text-based operation part. A single switch maps each part type to
 * the frame class that edits its record, and passes the part type on so the frame can write it
 * back on Save. Part types the switch does not list yield nullptr, so the caller must handle a
 * missing frame.
 */
#include "ui/actions/frames/frame_groups.h"

#include "ui/actions/frames/plain_frames.h"
#include "ui/actions/frames/position_frames.h"
#include "ui/actions/frames/text_ocs_frames.h"
#include "ui/actions/frames/text_part_frames.h"

namespace quillon {

TOpFrame* CreateTextFrame(TOperationPartType APartType, QWidget* AParent) {
    using P = TOperationPartType;
    // The grouped cases differ only in the part type handed to the frame; for example
    // optReplaceTextPartWord and optRemoveTextPartWord both get a TFrameTextPartWord, and each
    // later saves its own type into the record.
    switch (APartType) {
    case P::optReplaceOcs:
    case P::optRemoveOcs:
        return new TFrameTextOcs(APartType, AParent);
    case P::optMoveText:
        return new TFrameSimpleTextOcs(APartType, AParent);
    case P::optReplaceType:
    case P::optRemoveType:
        return new TFrameTypeOcs(APartType, AParent);
    case P::optReplaceTextPartWord:
    case P::optReplaceWithTextPartWord:
    case P::optInsertTextPartWord:
    case P::optMoveTextPartWord:
    case P::optRemoveTextPartWord:
        return new TFrameTextPartWord(APartType, AParent);
    case P::optMoveToBeforeOrAfterText:
        return new TFrameTextPartWord2(APartType, AParent);
    case P::optInsertOnBeforeOrAfterText:
        return new TFrameTextPartWord2Compl(APartType, AParent);
    case P::optReplaceTextPartType:
    case P::optReplaceWithTextPartType:
    case P::optInsertTextPartType:
    case P::optMoveTextPartType:
    case P::optRemoveTextPartType:
        return new TFrameTextPartType(APartType, AParent);
    case P::optMoveToBeforeOrAfterType:
        return new TFrameTextPartType2(APartType, AParent);
    case P::optInsertOnBeforeOrAfterType:
        return new TFrameTextPartType2Compl(APartType, AParent);
    case P::optReplaceRelCharPos:
    case P::optReplaceWithRelCharPos:
    case P::optInsertRelCharPos:
    case P::optMoveRelCharPos:
    case P::optRemoveRelCharPos:
        return new TFrameRelCharPos(APartType, AParent);
    case P::optInsertOnBeforeOrAfterChars:
        return new TFrameRelChars(APartType, AParent);
    case P::optInsertOnPos:
    case P::optMoveToPos:
        return new TFrameSimplePos(APartType, AParent);
    case P::optMoveToLeftOrRight:
        return new TFrameShiftPos(APartType, AParent);
    case P::optReplaceWithText:
    case P::optInsertText:
        return new TFrameText(APartType, AParent);
    case P::optRemoveDuplicateChars:
        return new TFrameLabeledEdit(APartType, AParent);
    case P::optReplaceName:
    case P::optReplaceExtension:
        return new TFrameLabel(APartType, AParent);
    // Part types outside this group, such as the sequence and metadata parts that CreateValueFrame
    // handles, fall through to nullptr rather than to a default frame.
    default:
        return nullptr;
    }
}

} // namespace quillon
