/*
 * Saves and loads the default records of the operation part types as XML. The root "Items" holds
 * "Info/Version", then, per part type, an element named after the type with a "Frame" around the
 * serialized record. Loading accepts version 2 and version 1. Version 1 also holds entries under
 * special keys, each expanded into a replace and an insert record through a fixed pair table.
 * Missing or empty files and unknown versions leave the store untouched and count as success.
 */
#include "persistence/default_values_file.h"

#include "core/settings/data_folder.h"
#include "persistence/persistence_files.h"
#include "persistence/ser_data_xml.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using PT = TOperationPartType;

QByteArray DefaultSerValuesToBytes(const TDefaultSerValues& AStore) {
    TXmlWriter w;
    w.Begin(u"Items");
    w.Begin(u"Info");
    // Always written as version 2, so saved files skip the version-1 expansion when loaded.
    w.Element(u"Version", u"2");
    w.End();
    for (PT type : EnumValues<TOperationPartType>()) {
        const TSerData* record = AStore.GetDictEntry(type);
        // Types without a record are left out; loading version 2 then keeps whatever the store
        // holds for them.
        if (!record)
            continue;
        w.Begin(EnumToName(type));
        w.Begin(u"Frame");
        WriteSerData(w, *record);
        w.End();
        w.End();
    }
    w.End();
    return w.Bytes();
}

bool SaveDefaultSerValues(const TDefaultSerValues& AStore, const QString& AFileName) {
    return WriteFileAtomically(AFileName, DefaultSerValuesToBytes(AStore));
}

namespace {

// The record under root/<name>/Frame; Ok with a null record when there is none.
bool ReadEntry(const TXmlElement& root, const QString& name, std::unique_ptr<TSerData>& record,
               QString& error) {
    // Reset first so a skipped entry yields a null record instead of the previous one.
    record.reset();
    const TXmlElement* entry = root.Child(name);
    const TXmlElement* frame = entry ? entry->Child(u"Frame") : nullptr;
    const TXmlElement* node = frame ? frame->FirstChild() : nullptr;
    const TXmlElement* partType = node ? node->Child(u"OpPartType") : nullptr;
    const auto type = partType ? EnumFromName<TOperationPartType>(partType->Text()) : std::nullopt;
    // A missing element, an unknown type name or optUnKnown means no record, not an error.
    if (!type || *type == PT::optUnKnown)
        return true;
    TSerDataFromNode read = CreateSerDataFromNode(*node);
    if (!read.Error.isEmpty()) {
        error = read.Error;
        return false;
    }
    record = std::move(read.Record);
    return true;
}

// The two specific part types a version-1 sub-type entry stands for.
std::pair<PT, PT> SpecificPair(int specialIndex) {
    static const std::pair<PT, PT> pairs[] = {
        {PT::optReplaceWithSequenceOrdered, PT::optInsertSequenceOrdered},
        {PT::optReplaceWithSequenceRandom, PT::optInsertSequenceRandom},
        {PT::optReplaceWithMetaDataExifDate, PT::optInsertMetaDataExifDate},
        {PT::optReplaceWithMetaDataExif, PT::optInsertMetaDataExif},
        {PT::optReplaceWithMetaDataImage, PT::optInsertMetaDataImage},
        {PT::optReplaceWithMetaDataAudio, PT::optInsertMetaDataAudio},
        {PT::optReplaceWithMetaDataIptc, PT::optInsertMetaDataIptc},
        {PT::optReplaceWithPropertyCreationDate, PT::optInsertPropertyCreationDate},
        {PT::optReplaceWithPropertyLastChangeDate, PT::optInsertPropertyLastChangeDate},
        {PT::optReplaceWithPropertyParentFolder, PT::optInsertPropertyParentFolder},
        {PT::optReplaceWithPropertyFileSize, PT::optInsertPropertyFileSize},
        {PT::optReplaceWithOtherDataNameList, PT::optInsertOtherDataNameList},
        {PT::optReplaceWithOtherDataTodaysDate, PT::optInsertOtherDataTodaysDate},
        {PT::optReplaceWithOtherDataRandomChars, PT::optInsertOtherDataRandomChars},
    };
    static_assert(std::size(pairs) == 14);
    // The index is not range-checked: the i-th special key gets the i-th pair, so the order of
    // SpecialKeys and this table belong together.
    return pairs[specialIndex];
}

} // namespace

bool LoadDefaultSerValues(TDefaultSerValues& AStore, const QString& AFileName, QString* AError) {
    auto fail = [&](const QString& detail) {
        if (AError)
            *AError = ReadErrorMessage(AFileName, detail);
        return false;
    };
    // Cleared so a successful load leaves no stale message.
    if (AError)
        AError->clear();
    QByteArray bytes;
    switch (ReadWholeFile(AFileName, bytes)) {
    case TReadFileStatus::rfsOk:
        break;
    case TReadFileStatus::rfsMissing:
    case TReadFileStatus::rfsEmpty:
        return true;
    case TReadFileStatus::rfsTooLarge:
        return fail(PersistenceText(u"Die Datei ist zu groß."_s));
    case TReadFileStatus::rfsUnreadable:
        return fail(PersistenceText(u"Die Datei kann nicht geöffnet werden."_s));
    case TReadFileStatus::rfsNotAFile:
        return fail(PersistenceText(u"Das ist keine gewöhnliche Datei."_s));
    }
    const TXmlParseResult doc = ParseXml(bytes);
    if (!doc.Root)
        return fail(doc.Error);
    const TXmlElement& root = *doc.Root;

    int version = 0;
    if (const TXmlElement* info = root.Child(u"Info")) {
        const TXmlElement* v = info->Child(u"Version");
        bool ok = false;
        // Info without Version counts as 2; a non-numeric Version becomes -1, and a file without
        // Info stays 0. Example: " 1 " is trimmed and read as 1.
        version = v ? v->Text().trimmed().toInt(&ok) : 2;
        if (v && !ok)
            version = -1;
    }
    // Versions other than 1 and 2 leave the store as it is and still report success.
    if (version != 1 && version != 2)
        return true;

    QString error;
    std::unique_ptr<TSerData> record;
    for (PT type : EnumValues<TOperationPartType>()) {
        if (!ReadEntry(root, EnumToName(type), record, error))
            return fail(error);
        // Version 2 stores only records it found; version 1 also stores the null ones, clearing
        // types the file does not mention.
        if (record || version == 1)
            AStore.SetStored(type, std::move(record));
    }
    if (version == 2)
        return true;

    const QStringList& keys = TDefaultSerValues::SpecialKeys();
    for (const QString& key : keys) {
        if (!ReadEntry(root, key, record, error))
            return fail(error);
        // Special entries are stored even when null.
        AStore.SetSpecialStored(key, std::move(record));
    }
    for (int i = 0; i < keys.size(); ++i) {
        const TSerData* special = AStore.GetDefaultSer(keys[i]);
        if (!special)
            continue;
        const auto [replaceType, insertType] = SpecificPair(i);
        for (PT target : {replaceType, insertType}) {
            // The type is set after Assign, so whatever Assign copied, each copy ends up with its
            // own target type.
            auto copy = CreateSerData(target);
            copy->Assign(*special);
            copy->FOpPartType = target;
            // These overwrite any record read for the same type in the first loop.
            AStore.SetStored(target, std::move(copy));
        }
    }
    return true;
}

QString GetDefaultValuesFileName() {
    return GetDataFolder() + u"DefaultValues.dat"_s;
}

QString GetListEditorDefaultValuesFileName() {
    return GetDataFolder() + u"DefaultLEValues.dat"_s;
}

} // namespace quillon
