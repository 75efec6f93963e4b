/*
 * Keeps default parameter records in two tables: a vector with one slot per part type, and a map
 * keyed by sub-type value names for the generic sequence, metadata, property and other-data part
 * types. SetDefaultSer files a record of a generic part type in the map under its own sub-type
 * field and any other record in the vector. GetDefaultSer by part type returns a fresh record
 * built by CreateSerData and filled by Assign, while the by-name overload and GetStoredDefault
 * hand out the stored record, which the store keeps owning. SetStored and SetSpecialStored give
 * the file reader direct access, and Clear empties the records but keeps the keys.
 */
#include "core/operations/ser_data_defaults.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using PT = TOperationPartType;

// The vector gets one empty slot per enumerator, so any valid part type indexes inside it. Every
// special key is created up front with a null record, which is what lets SetSpecialStored refuse
// names outside this set.
TDefaultSerValues::TDefaultSerValues() : FDict(EnumCount<TOperationPartType>()) {
    for (const QString& key : SpecialKeys())
        FSpecialDict[key];
}

const QStringList& TDefaultSerValues::SpecialKeys() {
    // Built once, on first use. The order is the sequence, metadata, property and other-data
    // values, each in enumeration order.
    static const QStringList keys = [] {
        QStringList k;
        for (auto v : EnumValues<TSequenceType>())
            k << EnumToName(v);
        for (auto v : EnumValues<TMetaDataType>())
            k << EnumToName(v);
        for (auto v : EnumValues<TPropertyType>())
            k << EnumToName(v);
        for (auto v : EnumValues<TOtherDataType>())
            k << EnumToName(v);
        return k;
    }();
    return keys;
}

// CreateSerData supplies the class defaults, and Assign overlays the stored values only when the
// stored record is of that class or a descendant. A stored record of another class therefore
// leaves the defaults in place. optUnKnown returns nullptr before FDict is read.
std::unique_ptr<TSerData> TDefaultSerValues::GetDefaultSer(TOperationPartType AOpPartType) const {
    auto record = CreateSerData(AOpPartType);
    if (record) {
        if (const TSerData* stored = FDict[static_cast<std::size_t>(AOpPartType)].get())
            record->Assign(*stored);
    }
    return record;
}

// find does not insert, unlike operator[]. An unknown name gives nullptr, and so does a known key
// whose record is still empty.
TSerData* TDefaultSerValues::GetDefaultSer(const QString& AOpName) const {
    const auto it = FSpecialDict.find(AOpName);
    return it == FSpecialDict.end() ? nullptr : it->second.get();
}

namespace {

// The sub-type value name a record of a generic part type is stored under; empty if the record
// is not of the class that part type expects.
QString SubTypeName(TOperationPartType type, const TSerData& record) {
    // Each Replace/Insert pair of generic part types expects one record class. For example,
    // optInsertMetaData with a TMetaData whose FDataType is mdtExifDate gives "mdtExifDate". A
    // record of another class gives an empty name.
    switch (type) {
    case PT::optReplaceWithSequence:
    case PT::optInsertSequence:
        if (const auto* r = SerDataAs<TSequenceData>(&record))
            return EnumToName(r->FSequenceType);
        break;
    case PT::optReplaceWithMetaData:
    case PT::optInsertMetaData:
        if (const auto* r = SerDataAs<TMetaData>(&record))
            return EnumToName(r->FDataType);
        break;
    case PT::optReplaceWithProperty:
    case PT::optInsertProperty:
        if (const auto* r = SerDataAs<TPropertyData>(&record))
            return EnumToName(r->FDataType);
        break;
    case PT::optReplaceWithOtherData:
    case PT::optInsertOtherData:
        if (const auto* r = SerDataAs<TOtherData>(&record))
            return EnumToName(r->FDataType);
        break;
    default:
        break;
    }
    return {};
}

// These literals must equal entries of SpecialKeys; otherwise GetDefaultSer by name finds nothing
// and returns nullptr.
QString FirstSubTypeName(TOperationPartType type) {
    switch (type) {
    case PT::optReplaceWithSequence:
    case PT::optInsertSequence:
        return u"sqtOrdered"_s;
    case PT::optReplaceWithMetaData:
    case PT::optInsertMetaData:
        return u"mdtExifDate"_s;
    case PT::optReplaceWithProperty:
    case PT::optInsertProperty:
        return u"prtCreationDate"_s;
    case PT::optReplaceWithOtherData:
    case PT::optInsertOtherData:
        return u"odtNameList"_s;
    default:
        return {};
    }
}

} // namespace

void TDefaultSerValues::SetDefaultSer(TOperationPartType APartType,
                                      std::unique_ptr<TSerData> ARecord) {
    // A null record, or one without a sub-type name, goes to the per-part-type slot. SetStored
    // ignores part types outside the vector.
    if (ARecord) {
        const QString sub = SubTypeName(APartType, *ARecord);
        if (!sub.isEmpty()) {
            // Move-assigning frees the record stored before under this name.
            FSpecialDict[sub] = std::move(ARecord);
            return;
        }
    }
    SetStored(APartType, std::move(ARecord));
}

// For the generic part types this reads the special entry of their first sub-type and never looks
// at FDict.
TSerData* TDefaultSerValues::GetStoredDefault(TOperationPartType APartType) const {
    const QString sub = FirstSubTypeName(APartType);
    if (!sub.isEmpty())
        return GetDefaultSer(sub);
    return FDict[static_cast<std::size_t>(APartType)].get();
}

TSerData* TDefaultSerValues::GetDictEntry(TOperationPartType APartType) const {
    const auto i = static_cast<std::size_t>(APartType);
    return i < FDict.size() ? FDict[i].get() : nullptr;
}

void TDefaultSerValues::SetStored(TOperationPartType APartType, std::unique_ptr<TSerData> ARecord) {
    const auto i = static_cast<std::size_t>(APartType);
    if (i < FDict.size())
        FDict[i] = std::move(ARecord);
}

// Only replaces an existing key, so the map keeps exactly the SpecialKeys set. For an unknown name
// it returns false, and ARecord is destroyed when the parameter goes out of scope.
bool TDefaultSerValues::SetSpecialStored(const QString& AOpName,
                                         std::unique_ptr<TSerData> ARecord) {
    const auto it = FSpecialDict.find(AOpName);
    if (it == FSpecialDict.end())
        return false;
    it->second = std::move(ARecord);
    return true;
}

// The vector keeps its size and the map keeps its keys, so later SetStored and SetSpecialStored
// calls still succeed.
void TDefaultSerValues::Clear() {
    for (auto& r : FDict)
        r.reset();
    for (auto& [key, r] : FSpecialDict)
        r.reset();
}

} // namespace quillon
