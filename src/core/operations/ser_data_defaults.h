#pragma once

#include "core/operations/ser_data.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// The user's default parameter records per part type. The action editor and the name list editor
// each keep one store; its file encoding lives with the action list files.
namespace quillon {

class TDefaultSerValues {
public:
    TDefaultSerValues();
    TDefaultSerValues(const TDefaultSerValues&) = delete;
    TDefaultSerValues& operator=(const TDefaultSerValues&) = delete;

    // A new record of the part type's class, with the stored default's values when one is stored
    // under that part type; nullptr for optUnKnown. The caller owns it and sets OpPartType.
    std::unique_ptr<TSerData> GetDefaultSer(TOperationPartType AOpPartType) const;
    // The record stored under a sub-type value name ("sqtOrdered", "mdtImage", ...): not a copy,
    // may be nullptr.
    TSerData* GetDefaultSer(const QString& AOpName) const;

    // Stores ARecord as the default of a part type and frees the one stored before. The generic
    // part types (optReplaceWithSequence, optInsertMetaData, ...) store under the record's own
    // sub-type value name instead.
    void SetDefaultSer(TOperationPartType APartType, std::unique_ptr<TSerData> ARecord);
    // The stored record itself (nullptr if none); the generic part types give the special entry
    // of their first sub-type (sqtOrdered, mdtExifDate, prtCreationDate, odtNameList).
    TSerData* GetStoredDefault(TOperationPartType APartType) const;

    // The record stored under exactly this part type (what the file holds); nullptr if none.
    TSerData* GetDictEntry(TOperationPartType APartType) const;
    // Direct access for the file reader: replaces an entry (also by nullptr).
    void SetStored(TOperationPartType APartType, std::unique_ptr<TSerData> ARecord);
    bool SetSpecialStored(const QString& AOpName, std::unique_ptr<TSerData> ARecord);
    void Clear();

    // The 14 sub-type value names, in the order sequence, metadata, property, other data.
    static const QStringList& SpecialKeys();

private:
    std::vector<std::unique_ptr<TSerData>> FDict; // indexed by TOperationPartType
    std::map<QString, std::unique_ptr<TSerData>> FSpecialDict;
};

} // namespace quillon
