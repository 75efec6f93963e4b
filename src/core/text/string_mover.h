#pragma once

#include "core/text/text_selectors.h"

namespace quillon {

// The part to move.
class TMoveInfo {
public:
    TTextInfo FTextInfo;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPositionsInfo FPosInfo;
    TMoveOperation FMoveOperation = TMoveOperation::mooMoveText;

    QUILLON_PUBLISHED(TextInfo, FTextInfo)
    QUILLON_PUBLISHED(PartTextInfo, FPartTextInfo)
    QUILLON_PUBLISHED(PartTypeInfo, FPartTypeInfo)
    QUILLON_PUBLISHED(PositionsInfo, FPosInfo)
    QUILLON_PUBLISHED(MoveOperation, FMoveOperation)

    TTextRange GetRange(const QString& s) const;
};

// Where the part goes.
class TMoveToInfo {
public:
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPosInfo FPosInfo;
    TMoveToOperation FMoveToOperation = TMoveToOperation::mtoMoveToBeforeText;
    int FShiftValue = 0;

    QUILLON_PUBLISHED(PartTextInfo, FPartTextInfo)
    QUILLON_PUBLISHED(PartTypeInfo, FPartTypeInfo)
    QUILLON_PUBLISHED(PosInfo, FPosInfo)
    QUILLON_PUBLISHED(MoveToOperation, FMoveToOperation)
    QUILLON_PUBLISHED(ShiftValue, FShiftValue)
};

class TStringMover {
public:
    TMoveInfo FMoveInfo;
    TMoveToInfo FMoveToInfo;

    virtual ~TStringMover() = default;

    QUILLON_PUBLISHED(MoveInfo, FMoveInfo)
    QUILLON_PUBLISHED(MoveToInfo, FMoveToInfo)

    // Unchanged when the part or the target is not found, or the target lies inside the part.
    QString Move(const QString& strToProcess) const;
};

} // namespace quillon
