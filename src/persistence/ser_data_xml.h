#pragma once

#include "core/operations/ser_data.h"
#include "persistence/xml_tree.h"

#include <memory>

// The file form of a parameter record: one element named by the record's class whose children
// are its writable published properties in declaration order (strings only when not empty, a
// string list as "(TStringList)" with a Base64 "DefinedProperties" block, left out when empty).
namespace quillon {

void WriteSerData(TXmlWriter& AWriter, const TSerData& ARecord);

// Reads the properties present as child elements into ARecord; absent elements, unknown value
// names and unknown elements leave the values as they are. Returns false (with AError) only
// for a string-list block that cannot be decoded.
bool ReadSerDataProperties(const TXmlElement& ANode, TSerData& ARecord, QString& AError);

struct TSerDataFromNode {
    std::unique_ptr<TSerData> Record; // null for an element that names no record class
    QString Error;                    // set for a damaged string-list block
};

// Creates the record an element describes, converting the three record forms of older
// versions (TTextOcsData before/after text, TNameExtData name-or-extension, TListData name
// lists).
TSerDataFromNode CreateSerDataFromNode(const TXmlElement& ANode);

// Version-1 files used generic part types (optReplaceWithSequence, optInsertMetaData, ...);
// replaces such a record by one of the specific part type its sub-type names. Other records
// come back unchanged.
std::unique_ptr<TSerData> UpgradePartType(std::unique_ptr<TSerData> ARecord);

} // namespace quillon
