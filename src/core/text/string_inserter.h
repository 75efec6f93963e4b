#pragma once

#include "core/text/insert_pattern.h"

namespace quillon {

// Where an insertion goes.
class TInsertInfo {
public:
    TPositionsInfo FPosInfo;
    TInsertOperation FInsertOperation = TInsertOperation::inoInsertBeforeText;
    TPartTextInfo FTextPartInfo;
    TPartTypeInfo FPartTypeInfo;

    QUILLON_PUBLISHED(PosInfo, FPosInfo)
    QUILLON_PUBLISHED(InsertOperation, FInsertOperation)
    QUILLON_PUBLISHED(TextPartInfo, FTextPartInfo)
    QUILLON_PUBLISHED(TypePartInfo, FPartTypeInfo)
};

class TStringInserter {
public:
    TInsertInfo FInsertInfo;
    TInsertPatternInfo FInsertPatternInfo;

    virtual ~TStringInserter() = default;

    QUILLON_PUBLISHED(InsertInfo, FInsertInfo)
    QUILLON_PUBLISHED(InsertPatternInfo, FInsertPatternInfo)

    // folderName and extension only key the sequence counter. A sequence advances only when the
    // insertion took place; found (optional) reports that.
    QString Insert(const QString& strToProcess, const QString& folderName, const QString& extension,
                   bool* found = nullptr);
};

} // namespace quillon
