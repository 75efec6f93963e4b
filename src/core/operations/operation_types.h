#pragma once

#include "core/text/enum_names.h"
#include "metadata/meta_base.h"

#include <QString>

#include <utility>
#include <vector>

// Action kinds, the part types of an action's two halves, and the texts and choice menus that
// the action editor shows for them. Value names and order are stored in action list files.
namespace quillon {

enum class TOperationType {
    otUnknown,
    otReplace,
    otInsert,
    otMove,
    otRemove,
    otNotation,
    otMultiReplace,
    otMoveData
};
QUILLON_ENUM_NAMES(TOperationType, "otUnknown", "otReplace", "otInsert", "otMove", "otRemove",
                   "otNotation", "otMultiReplace", "otMoveData");

enum class TSequenceType { sqtOrdered, sqtRandom };
QUILLON_ENUM_NAMES(TSequenceType, "sqtOrdered", "sqtRandom");

enum class TPropertyType { prtCreationDate, prtLastChangeDate, prtParentFolder, prtFileSize };
QUILLON_ENUM_NAMES(TPropertyType, "prtCreationDate", "prtLastChangeDate", "prtParentFolder",
                   "prtFileSize");

enum class TOtherDataType { odtNameList, odtTodaysDate, odtRandomChars };
QUILLON_ENUM_NAMES(TOtherDataType, "odtNameList", "odtTodaysDate", "odtRandomChars");

enum class TSpecialDataType {
    sdtNone,
    sdtSequence,
    sdtMetaData,
    sdtList,
    sdtProperty,
    sdtOtherData
};
QUILLON_ENUM_NAMES(TSpecialDataType, "sdtNone", "sdtSequence", "sdtMetaData", "sdtList",
                   "sdtProperty", "sdtOtherData");

enum class TLineChangeType { lctRemoveEmpty, lctRemoveXth, lctDoubleXth };
QUILLON_ENUM_NAMES(TLineChangeType, "lctRemoveEmpty", "lctRemoveXth", "lctDoubleXth");

enum class TOperationTextType {
    ottUnknown,
    ottReplace,
    ottReplaceWith,
    ottInsertOn,
    ottInsert,
    ottMove,
    ottMoveTo,
    ottRemove,
    ottChangeNotationOf,
    ottChangeNotationTo,
    ottMultiReplace,
    ottMoveData
};
QUILLON_ENUM_NAMES(TOperationTextType, "ottUnknown", "ottReplace", "ottReplaceWith", "ottInsertOn",
                   "ottInsert", "ottMove", "ottMoveTo", "ottRemove", "ottChangeNotationOf",
                   "ottChangeNotationTo", "ottMultiReplace", "ottMoveData");

// Comments give the ordinal where a group starts; files store the names, the program the order.
enum class TOperationPartType {
    optUnKnown, // 0
    // Replace, left half (1)
    optReplaceOcs,
    optReplaceType,
    optReplaceTextPartWord,
    optReplaceTextPartType,
    optReplaceRelCharPos,
    optReplaceNameOrExt,
    optReplaceName,
    optReplaceExtension,
    // Replace, right half (9)
    optReplaceWithText,
    optReplaceWithTextPartWord,
    optReplaceWithTextPartType,
    optReplaceWithRelCharPos,
    optReplaceWithSequence,
    optReplaceWithList,
    optReplaceWithMetaData,
    optReplaceWithProperty,
    optReplaceWithOtherData,
    optReplaceWithSequenceOrdered,
    optReplaceWithSequenceRandom,
    optReplaceWithMetaDataExifDate,
    optReplaceWithMetaDataExif,
    optReplaceWithMetaDataImage,
    optReplaceWithMetaDataAudio,
    optReplaceWithMetaDataIptc,
    optReplaceWithPropertyCreationDate,
    optReplaceWithPropertyLastChangeDate,
    optReplaceWithPropertyParentFolder,
    optReplaceWithPropertyFileSize,
    optReplaceWithOtherDataNameList,
    optReplaceWithOtherDataTodaysDate,
    optReplaceWithOtherDataRandomChars,
    // Insert, left half: where (32)
    optInsertOnBeforeOrAfterText,
    optInsertOnBeforeText,
    optInsertOnAfterText,
    optInsertOnBeforeOrAfterType,
    optInsertOnBeforeOrAfterChars,
    optInsertOnPos,
    // Insert, right half: what (38)
    optInsertText,
    optInsertTextPartWord,
    optInsertTextPartType,
    optInsertRelCharPos,
    optInsertSequence,
    optInsertFromList,
    optInsertMetaData,
    optInsertProperty,
    optInsertOtherData,
    optInsertSequenceOrdered,
    optInsertSequenceRandom,
    optInsertMetaDataExifDate,
    optInsertMetaDataExif,
    optInsertMetaDataImage,
    optInsertMetaDataAudio,
    optInsertMetaDataIptc,
    optInsertPropertyCreationDate,
    optInsertPropertyLastChangeDate,
    optInsertPropertyParentFolder,
    optInsertPropertyFileSize,
    optInsertOtherDataNameList,
    optInsertOtherDataTodaysDate,
    optInsertOtherDataRandomChars,
    // Move, left half: what (61)
    optMoveText,
    optMoveTextPartWord,
    optMoveTextPartType,
    optMoveRelCharPos,
    // Move, right half: where to (65)
    optMoveToLeftOrRight,
    optMoveToBeforeOrAfterText,
    optMoveToBeforeOrAfterType,
    optMoveToPos,
    // Remove (69)
    optRemoveOcs,
    optRemoveType,
    optRemoveTextPartWord,
    optRemoveTextPartType,
    optRemoveRelCharPos,
    optRemoveNameExt,
    optRemoveMultipleTerms,
    optRemoveDuplicateChars,
    optRemoveSpaces,
    // Change notation (78)
    optChangeNotationOfNameExt,
    optChangeNotationToCriteria,
    optChangeNotationToList,
    optChangeLineCount, // 81, name list editor only
    optMultiReplace,    // 82
    optMoveData         // 83
};
QUILLON_ENUM_NAMES(
    TOperationPartType, "optUnKnown", "optReplaceOcs", "optReplaceType", "optReplaceTextPartWord",
    "optReplaceTextPartType", "optReplaceRelCharPos", "optReplaceNameOrExt", "optReplaceName",
    "optReplaceExtension", "optReplaceWithText", "optReplaceWithTextPartWord",
    "optReplaceWithTextPartType", "optReplaceWithRelCharPos", "optReplaceWithSequence",
    "optReplaceWithList", "optReplaceWithMetaData", "optReplaceWithProperty",
    "optReplaceWithOtherData", "optReplaceWithSequenceOrdered", "optReplaceWithSequenceRandom",
    "optReplaceWithMetaDataExifDate", "optReplaceWithMetaDataExif", "optReplaceWithMetaDataImage",
    "optReplaceWithMetaDataAudio", "optReplaceWithMetaDataIptc",
    "optReplaceWithPropertyCreationDate", "optReplaceWithPropertyLastChangeDate",
    "optReplaceWithPropertyParentFolder", "optReplaceWithPropertyFileSize",
    "optReplaceWithOtherDataNameList", "optReplaceWithOtherDataTodaysDate",
    "optReplaceWithOtherDataRandomChars", "optInsertOnBeforeOrAfterText", "optInsertOnBeforeText",
    "optInsertOnAfterText", "optInsertOnBeforeOrAfterType", "optInsertOnBeforeOrAfterChars",
    "optInsertOnPos", "optInsertText", "optInsertTextPartWord", "optInsertTextPartType",
    "optInsertRelCharPos", "optInsertSequence", "optInsertFromList", "optInsertMetaData",
    "optInsertProperty", "optInsertOtherData", "optInsertSequenceOrdered",
    "optInsertSequenceRandom", "optInsertMetaDataExifDate", "optInsertMetaDataExif",
    "optInsertMetaDataImage", "optInsertMetaDataAudio", "optInsertMetaDataIptc",
    "optInsertPropertyCreationDate", "optInsertPropertyLastChangeDate",
    "optInsertPropertyParentFolder", "optInsertPropertyFileSize", "optInsertOtherDataNameList",
    "optInsertOtherDataTodaysDate", "optInsertOtherDataRandomChars", "optMoveText",
    "optMoveTextPartWord", "optMoveTextPartType", "optMoveRelCharPos", "optMoveToLeftOrRight",
    "optMoveToBeforeOrAfterText", "optMoveToBeforeOrAfterType", "optMoveToPos", "optRemoveOcs",
    "optRemoveType", "optRemoveTextPartWord", "optRemoveTextPartType", "optRemoveRelCharPos",
    "optRemoveNameExt", "optRemoveMultipleTerms", "optRemoveDuplicateChars", "optRemoveSpaces",
    "optChangeNotationOfNameExt", "optChangeNotationToCriteria", "optChangeNotationToList",
    "optChangeLineCount", "optMultiReplace", "optMoveData");

static_assert(EnumCount<TOperationPartType>() == 84);
static_assert(static_cast<int>(TOperationPartType::optMoveData) == 83);

// The special value a part type produces. Only the member that belongs to SpecialDataType is
// meaningful; the others keep their first value.
struct TPartTypeKinds {
    TSpecialDataType SpecialDataType = TSpecialDataType::sdtNone;
    TSequenceType SequenceType = TSequenceType::sqtOrdered;
    TMetaDataType MetaDataType = TMetaDataType::mdtExifDate;
    TPropertyType PropertyType = TPropertyType::prtCreationDate;
    TOtherDataType OtherDataType = TOtherDataType::odtNameList;
};

TPartTypeKinds GetPartTypeKinds(TOperationPartType APartType);

// Part types that are only read from older files and never offered in a menu.
bool IsLegacyPartType(TOperationPartType APartType);

// The menus of the left and right half of an action kind (ottUnknown: no such half).
// otMultiReplace and otMoveData have a fixed left part type and no menu.
std::pair<TOperationTextType, TOperationTextType> GetOperationTextTypes(TOperationType AOpType);

struct TOperationTextInfo {
    QString FCaption;   // the question above a half
    QString FCbCatText; // the verb on the half's choice button
    const QString& Caption() const { return FCaption; }
    const QString& CbCatText() const { return FCbCatText; }
};

// German texts; they are translated where they are shown.
class TOperationTexts {
public:
    TOperationTexts();
    // ottUnknown gives empty texts.
    const TOperationTextInfo& Get(TOperationTextType AType) const;

private:
    std::vector<TOperationTextInfo> FDict; // indexed by TOperationTextType
};

const TOperationTexts& OperationTexts();

// The short text on a half's choice button once a part type is chosen (German). Part types
// without an entry (legacy, generic, optChangeLineCount) give an empty text.
QString PartTypeCaption(TOperationPartType APartType);
bool HasPartTypeCaption(TOperationPartType APartType);

// One entry of a half's choice menu. An entry with optUnKnown is a submenu heading whose
// entries are Children. Captions are German; windows translate them (lower case in English).
struct TOpTypeMenuItem {
    QString Caption;
    TOperationPartType PartType = TOperationPartType::optUnKnown;
    std::vector<TOpTypeMenuItem> Children;
};

// The choice menu of a half; empty for ottMultiReplace, ottMoveData and ottUnknown.
const std::vector<TOpTypeMenuItem>& GetOpTypeMenu(TOperationTextType AType);

// Registers every German text of the action kinds, captions and menus with the language manager.
void RegisterOperationTypeTexts();

} // namespace quillon
