#pragma once

#include "core/text/numbering.h"
#include "core/text/text_selectors.h"

// What an insertion (or replacement) puts into a name: a fixed text, a part of the same name, or
// the next number of a sequence.
namespace quillon {

class TInsertPatternInfo {
public:
    QString FText;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPositionsInfo FPosInfo;
    TInsertPatternOperation FInsertPatternOperation = TInsertPatternOperation::inpInsertText;
    TSequenceInfo FSequenceInfo;

    QUILLON_PUBLISHED(Text, FText)
    QUILLON_PUBLISHED(PartTextInfo, FPartTextInfo)
    QUILLON_PUBLISHED(PartTypeInfo, FPartTypeInfo)
    QUILLON_PUBLISHED(PositionsInfo, FPosInfo)
    QUILLON_PUBLISHED(InsertPatternOperation, FInsertPatternOperation)
    QUILLON_PUBLISHED(SequenceInfo, FSequenceInfo)

    bool IsSequence() const {
        return FInsertPatternOperation == TInsertPatternOperation::inpInsertSequence;
    }
    // The text for subject s; empty for sequences (callers ask the sequence instead).
    QString GetText(const QString& s) const;
};

} // namespace quillon
