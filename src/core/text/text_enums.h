/*
 * Declares the option enumerations that the text selectors and operations switch on, each paired
 * through QUILLON_ENUM_NAMES with a name list spelling its identifiers in the same order.
 * TTextInfo, TPartTextInfo and TPositionsInfo read TOccurrenceType and TRelativePosition,
 * TReplaceInfo::Apply dispatches on TReplaceOperation, and the mover's info classes hold
 * TMoveOperation and TMoveToOperation. A new value goes at the end of both its enum and its name
 * list.
 */
#pragma once

#include "core/text/enum_names.h"

// Every enumeration of the text library. Identifiers and their order are stored in action list
// files: never reorder or rename a value.
namespace quillon {

// The selectors and GetCharOfTypePos test only for octIndexFromStart, so every other value, octAll
// included, counts OcrIndex from the end there. The exceptions are TTextInfo::Replace and
// TCharTypeInfo::Replace, which give octAll its own all-occurrences branch.
enum class TOccurrenceType { octIndexFromStart, octIndexFromEnd, octAll };
QUILLON_ENUM_NAMES(TOccurrenceType, "octIndexFromStart", "octIndexFromEnd", "octAll");

// Relative to an anchor at p: repBefore is the text before it, repUntil that text plus the anchor,
// repFrom the anchor and all after it, and repAfter all after the anchor. Only TPositionsInfo
// gives repBetween a range, and the shown selectors give repSurround none.
enum class TRelativePosition { repBefore, repUntil, repFrom, repAfter, repBetween, repSurround };
QUILLON_ENUM_NAMES(TRelativePosition, "repBefore", "repUntil", "repFrom", "repAfter", "repBetween",
                   "repSurround");

enum class TTrimType { trtBoth, trtBegin, trtEnd };
QUILLON_ENUM_NAMES(TTrimType, "trtBoth", "trtBegin", "trtEnd");

// The kinds of character IsCharOfType tests; TCharTypeInfo and TPartTypeInfo default to chtDigit.
enum class TCharType {
    chtDigit,
    chtAlpha,
    chtLower,
    chtUpper,
    chtAlnum,
    chtPunct,
    chtPunctExclAp,
    chtSpace
};
QUILLON_ENUM_NAMES(TCharType, "chtDigit", "chtAlpha", "chtLower", "chtUpper", "chtAlnum",
                   "chtPunct", "chtPunctExclAp", "chtSpace");

// One value per selector field of TReplaceInfo, in the order of the Apply switch: occurrence text,
// character type, part around a text, part around a character type, and position range.
enum class TReplaceOperation {
    reoReplaceOccurrences,
    reoReplaceType,
    reoReplacePartText,
    reoReplacePartType,
    reoReplacePartPos
};
QUILLON_ENUM_NAMES(TReplaceOperation, "reoReplaceOccurrences", "reoReplaceType",
                   "reoReplacePartText", "reoReplacePartType", "reoReplacePartPos");

enum class TInsertOperation {
    inoInsertBeforeText,
    inoInsertAfterText,
    inoInsertBeforeAllTextOcs,
    inoInsertAfterAllTextOcs,
    inoInsertBeforeType,
    inoInsertAfterType,
    inoInsertBeforeAllTypeOcs,
    inoInsertAfterAllTypeOcs,
    inoInsertBeforePos,
    inoInsertAfterPos,
    inoInsertBeforeChar,
    inoInsertAfterChar,
    inoInsertSurroundChar
};
QUILLON_ENUM_NAMES(TInsertOperation, "inoInsertBeforeText", "inoInsertAfterText",
                   "inoInsertBeforeAllTextOcs", "inoInsertAfterAllTextOcs", "inoInsertBeforeType",
                   "inoInsertAfterType", "inoInsertBeforeAllTypeOcs", "inoInsertAfterAllTypeOcs",
                   "inoInsertBeforePos", "inoInsertAfterPos", "inoInsertBeforeChar",
                   "inoInsertAfterChar", "inoInsertSurroundChar");

enum class TInsertPatternOperation {
    inpInsertText,
    inpInsertPartText,
    inpInsertPartType,
    inpInsertPartPos,
    inpInsertSequence
};
QUILLON_ENUM_NAMES(TInsertPatternOperation, "inpInsertText", "inpInsertPartText",
                   "inpInsertPartType", "inpInsertPartPos", "inpInsertSequence");

// Members of TSequenceRestartFlags; stored as a set, e.g. "[srFolder,srFileType]".
enum class TSequenceRestartFlag { srFolder, srFileType };
QUILLON_ENUM_NAMES(TSequenceRestartFlag, "srFolder", "srFileType");
using TSequenceRestartFlags = TEnumSet<TSequenceRestartFlag>;

enum class TRandomCharType { rctLower, rctUpper, rctNumbers };
QUILLON_ENUM_NAMES(TRandomCharType, "rctLower", "rctUpper", "rctNumbers");

// Names which TMoveInfo field supplies the part: its text info, part text info, part type info or
// positions info.
enum class TMoveOperation { mooMoveText, mooMovePartText, mooMovePartType, mooMovePartPos };
QUILLON_ENUM_NAMES(TMoveOperation, "mooMoveText", "mooMovePartText", "mooMovePartType",
                   "mooMovePartPos");

enum class TMoveToOperation {
    mtoMoveToBeforeText,
    mtoMoveToAfterText,
    mtoMoveToBeforeType,
    mtoMoveToAfterType,
    mtoMoveToPos,
    mtoMoveToLeft,
    mtoMoveToRight
};
QUILLON_ENUM_NAMES(TMoveToOperation, "mtoMoveToBeforeText", "mtoMoveToAfterText",
                   "mtoMoveToBeforeType", "mtoMoveToAfterType", "mtoMoveToPos", "mtoMoveToLeft",
                   "mtoMoveToRight");

enum class TCaseType { catUpperCase, catLowerCase };
QUILLON_ENUM_NAMES(TCaseType, "catUpperCase", "catLowerCase");

enum class TNotationOperation {
    nooUpAfterSpaces,
    nooUpAfterNonLit,
    nooUpAll,
    nooUpFirstLetter,
    nooUpFirstChar
};
QUILLON_ENUM_NAMES(TNotationOperation, "nooUpAfterSpaces", "nooUpAfterNonLit", "nooUpAll",
                   "nooUpFirstLetter", "nooUpFirstChar");

} // namespace quillon

// Exposes a field under its published property name: `sel.SearchWord() = u"x"_s`. The field
// itself stays public (callers may use either); the published name is the one stored by name.
#define QUILLON_PUBLISHED(Name, Field)                                                             \
    auto& Name() {                                                                                 \
        return Field;                                                                              \
    }                                                                                              \
    const auto& Name() const {                                                                     \
        return Field;                                                                              \
    }
