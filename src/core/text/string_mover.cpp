/*
 * Moves a part of a name to another place. TMoveInfo selects the part as a 1-based range through
 * one of four selectors. TStringMover cuts the part out and reinserts it at a target computed from
 * the move-to settings. It returns the name unchanged when the part or the target is missing, when
 * the target lies inside the part, or when the target equals the part's start.
 */
#include "core/text/string_mover.h"

namespace quillon {

TTextRange TMoveInfo::GetRange(const QString& s) const {
    switch (FMoveOperation) {
    case TMoveOperation::mooMoveText:
        return FTextInfo.GetRange(s);
    case TMoveOperation::mooMovePartText:
        return FPartTextInfo.GetRange(s);
    case TMoveOperation::mooMovePartType:
        return FPartTypeInfo.GetRange(s);
    case TMoveOperation::mooMovePartPos:
        return FPosInfo.GetRange(s);
    }
    return {};
}

QString TStringMover::Move(const QString& strToProcess) const {
    using O = TMoveToOperation;
    const QString& s = strToProcess;
    const qint64 l = s.size();
    const TTextRange r = FMoveInfo.GetRange(s);
    // Not found, or a position range that begins before the first character.
    if (r.StartPos < 1)
        return s;
    const QString piece = StrCopy(s, r.StartPos, r.Len);
    if (piece.isEmpty())
        return s;
    auto moveTo = [&](qint64 target) {
        QString res = s;
        // Target positions refer to the string after the part has been deleted.
        StrDelete(res, r.StartPos, r.Len);
        StrInsert(piece, res, target);
        return res;
    };

    const TMoveToInfo& to = FMoveToInfo;
    switch (to.FMoveToOperation) {
    case O::mtoMoveToLeft:
    case O::mtoMoveToRight: {
        qint64 a = to.FMoveToOperation == O::mtoMoveToLeft ? qint64(r.StartPos) - to.FShiftValue
                                                           : qint64(r.StartPos) + to.FShiftValue;
        // A part at 5 shifted 10 to the left gives -5, clamped to 1 at the front; shifts to the
        // right stop at l + 1.
        a = qMax<qint64>(a, 1);
        return moveTo(qMin(a, l + 1));
    }
    case O::mtoMoveToPos: {
        const bool fromStart = to.FPosInfo.FPosType == TOccurrenceType::octIndexFromStart;
        // Counting from the end, position p in a name of length l becomes l - p + 2, and the
        // piece's length is subtracted: l 10 and p 1 give 11, and a 3-character piece then goes to
        // 8, the end of the shortened name.
        const qint64 b = fromStart ? qint64(to.FPosInfo.FPos) : l - to.FPosInfo.FPos + 2;
        const qint64 c = qMin(b, l + 1);
        return moveTo(fromStart ? c : c - piece.size());
    }
    case O::mtoMoveToBeforeText:
    case O::mtoMoveToAfterText:
    case O::mtoMoveToBeforeType:
    case O::mtoMoveToAfterType: {
        const bool isText = to.FMoveToOperation == O::mtoMoveToBeforeText ||
                            to.FMoveToOperation == O::mtoMoveToAfterText;
        const bool isBefore = to.FMoveToOperation == O::mtoMoveToBeforeText ||
                              to.FMoveToOperation == O::mtoMoveToBeforeType;
        // A negative insert position means the target text or type was not found.
        qint64 b = isText ? to.FPartTextInfo.GetInsertPos(s) : to.FPartTypeInfo.GetInsertPos(s);
        if (b < 0)
            return s;
        // For the before variants a positive position moves one further; a position of 0 stays as
        // it is.
        if (isBefore && b > 0)
            ++b;
        // A target ahead of the part is not shifted by deleting the part.
        if (b < r.StartPos)
            return moveTo(b);
        if (b > r.StartPos) {
            // A target inside the part itself leaves the text as it is.
            if (r.Len >= 2 && b <= r.StartPos + r.Len)
                return s;
            // A target after the part moves left by the part's length once the part is deleted: a
            // part at 2 of length 3 with target 9 is reinserted at 6.
            return moveTo(qMin(b, l + 1) - r.Len);
        }
        // The target equals the part's start, so the part is already there.
        return s;
    }
    }
    return s;
}

} // namespace quillon
