/*
 * Builds the editing frame for a value-based operation part with one switch over the part type:
 * sequences, dates, metadata, file properties, name lists, random characters, and the choice of
 * name or extension. The replace-with and insert variants of each value share a frame class, which
 * stores the part type it was given. Part types not listed yield nullptr.
 */
#include "ui/actions/frames/frame_groups.h"

#include "ui/actions/frames/other_data_frames.h"
#include "ui/actions/frames/part_rows_frames.h"
#include "ui/actions/frames/property_frames.h"
#include "ui/actions/frames/simple_value_frames.h"

namespace quillon {

TOpFrame* CreateValueFrame(TOperationPartType APartType, QWidget* AParent) {
    using PT = TOperationPartType;
    switch (APartType) {
    // Ordered and random numbering share one frame; only the part type tells them apart, not a
    // widget.
    case PT::optReplaceWithSequenceOrdered:
    case PT::optReplaceWithSequenceRandom:
    case PT::optInsertSequenceOrdered:
    case PT::optInsertSequenceRandom:
        return new TFrameSequence(APartType, AParent);
    // Dates from Exif, file creation, last change and today's date all use TFrameDate.
    case PT::optReplaceWithMetaDataExifDate:
    case PT::optInsertMetaDataExifDate:
    case PT::optReplaceWithPropertyCreationDate:
    case PT::optInsertPropertyCreationDate:
    case PT::optReplaceWithPropertyLastChangeDate:
    case PT::optInsertPropertyLastChangeDate:
    case PT::optReplaceWithOtherDataTodaysDate:
    case PT::optInsertOtherDataTodaysDate:
        return new TFrameDate(APartType, AParent);
    case PT::optReplaceWithMetaDataExif:
    case PT::optInsertMetaDataExif:
        return new TFrameExifExtended(APartType, AParent);
    case PT::optReplaceWithMetaDataImage:
    case PT::optInsertMetaDataImage:
        return new TFrameImageInfo(APartType, AParent);
    case PT::optReplaceWithMetaDataAudio:
    case PT::optInsertMetaDataAudio:
        return new TFrameAudioInfo(APartType, AParent);
    case PT::optReplaceWithMetaDataIptc:
    case PT::optInsertMetaDataIptc:
        return new TFrameIptc(APartType, AParent);
    case PT::optReplaceWithPropertyParentFolder:
    case PT::optInsertPropertyParentFolder:
        return new TFrameParentFolder(APartType, AParent);
    case PT::optReplaceWithPropertyFileSize:
    case PT::optInsertPropertyFileSize:
        return new TFrameFileSize(APartType, AParent);
    case PT::optReplaceWithOtherDataNameList:
    case PT::optInsertOtherDataNameList:
        return new TFrameNameList(APartType, AParent);
    case PT::optReplaceWithOtherDataRandomChars:
    case PT::optInsertOtherDataRandomChars:
        return new TFrameRandomChars(APartType, AParent);
    // Both remove and change-notation only choose the name, the extension, or both.
    case PT::optRemoveNameExt:
    case PT::optChangeNotationOfNameExt:
        return new TFrameChkNameExtension(APartType, AParent);
    default:
        return nullptr;
    }
}

} // namespace quillon
