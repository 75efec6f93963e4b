/*
 * Picks the text for an insertion by the configured operation, handing each part operation to its
 * selector, which is applied to the subject name.
 */
#include "core/text/insert_pattern.h"

namespace quillon {

QString TInsertPatternInfo::GetText(const QString& s) const {
    switch (FInsertPatternOperation) {
    case TInsertPatternOperation::inpInsertText:
        return FText;
    case TInsertPatternOperation::inpInsertPartText:
        return FPartTextInfo.GetPart(s);
    case TInsertPatternOperation::inpInsertPartType:
        return FPartTypeInfo.GetPart(s);
    case TInsertPatternOperation::inpInsertPartPos:
        return FPosInfo.GetPart(s);
    // Breaks to the shared empty return, which also covers an operation value outside the
    // enumeration.
    case TInsertPatternOperation::inpInsertSequence:
        break;
    }
    return {};
}

} // namespace quillon
