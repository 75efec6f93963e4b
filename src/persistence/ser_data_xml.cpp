/*
 * Converts TSerData records to and from XML elements and brings records stored in older forms up
 * to date. Writing walks the record's property descriptors and emits one child for each writable
 * property, wrapping string lists in a base64 block. Reading walks the same descriptors and looks
 * children up by name, so element order does not matter and unknown children are ignored.
 * CreateSerDataFromNode builds the record from its element name and swaps three kinds of records
 * read under former part-type names for current ones; UpgradePartType maps generic part types to
 * specific ones by the record's sub-type.
 */
#include "persistence/ser_data_xml.h"

#include "persistence/persistence_files.h"
#include "persistence/stored_encodings.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using PT = TOperationPartType;

namespace {

// Written as the list element's text ahead of its DefinedProperties child; reading ignores it and
// looks only at that child.
constexpr auto ListClassText = u"(TStringList)";

void WriteList(TXmlWriter& w, QStringView name, const QStringList& lines) {
    // An empty list writes no element, so on reading the property keeps the value the record
    // already has.
    if (lines.isEmpty())
        return;
    w.Begin(name);
    w.Text(ListClassText);
    // Base64 output is ASCII, so fromLatin1 carries it over unchanged.
    w.Element(u"DefinedProperties", QString::fromLatin1(EncodeStringListBlock(lines).toBase64()));
    w.End();
}

} // namespace

void WriteSerData(TXmlWriter& AWriter, const TSerData& ARecord) {
    AWriter.Begin(QString(ARecord.ClassName()));
    for (const TSerProperty* p : ARecord.Properties()) {
        // Read-only properties are neither written nor read.
        if (p->IsReadOnly())
            continue;
        const QString name = QString(p->Name());
        switch (p->Kind()) {
        case TSerPropertyKind::spkList:
            if (const QStringList* lines = p->List(ARecord))
                WriteList(AWriter, name, *lines);
            break;
        case TSerPropertyKind::spkString: {
            const QString text = p->GetText(ARecord);
            // Only strings are left out when empty; every other kind is written even when its text
            // is empty.
            if (!text.isEmpty())
                AWriter.Element(name, text);
            break;
        }
        default:
            AWriter.Element(name, p->GetText(ARecord));
            break;
        }
    }
    AWriter.End();
}

bool ReadSerDataProperties(const TXmlElement& ANode, TSerData& ARecord, QString& AError) {
    bool ok = true;
    for (const TSerProperty* p : ARecord.Properties()) {
        if (p->IsReadOnly())
            continue;
        const TXmlElement* e = ANode.Child(QString(p->Name()));
        if (!e)
            continue;
        // Non-list values go through SetText, and no failure from it is reported here.
        if (p->Kind() != TSerPropertyKind::spkList) {
            p->SetText(ARecord, e->Text());
            continue;
        }
        QStringList* lines = p->List(ARecord);
        const TXmlElement* block = e->Child(u"DefinedProperties");
        // A list property without a list in the record, or an element without the block, is
        // skipped without error.
        if (!lines || !block)
            continue;
        // trimmed drops the whitespace that indentation puts around the text; with
        // AbortOnBase64DecodingErrors an invalid character yields no bytes at all instead of
        // partial ones.
        const auto bytes = QByteArray::fromBase64Encoding(block->Text().trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        const auto decoded = bytes ? DecodeStringListBlock(*bytes) : std::optional<QStringList>();
        // After a damaged block the loop still reads the remaining properties; AError names the
        // last damaged list, and the result is false.
        if (decoded) {
            *lines = *decoded;
        } else {
            AError = PersistenceText(u"Die Liste \"%s1\" eines Parameters ist beschädigt."_s,
                                     QString(p->Name()));
            ok = false;
        }
    }
    return ok;
}

namespace {

QString OpPartTypeText(const TXmlElement& node) {
    const TXmlElement* e = node.Child(u"OpPartType");
    return e ? e->Text() : QString();
}

// The name list a version before 2 kept in a file of its own, in its stored form.
QString ReadNameListFile(const QString& fileName) {
    // An empty name, or a file that is missing, empty or unreadable, gives an empty string, so the
    // record simply carries no list data.
    if (fileName.isEmpty())
        return {};
    QByteArray bytes;
    if (ReadWholeFile(fileName, bytes) != TReadFileStatus::rfsOk)
        return {};
    // The text is decoded, split into lines and rejoined with CR LF before being encoded into the
    // stored form.
    return EncodeLatin1Base64(JoinLinesCrLf(SplitLines(DecodeTextFile(bytes))));
}

} // namespace

TSerDataFromNode CreateSerDataFromNode(const TXmlElement& ANode) {
    TSerDataFromNode result;
    auto record = CreateSerDataByClassName(ANode.Name());
    // An unknown element name gives neither a record nor an error, which lets the caller tell an
    // unknown class from a damaged record.
    if (!record)
        return result;
    // A record whose properties failed to read is dropped, and only the error is returned.
    if (!ReadSerDataProperties(ANode, *record, result.Error))
        return result;
    // The part type is compared as the raw element text.
    const QString partType = OpPartTypeText(ANode);

    // Example: a TTextOcsData whose OpPartType is "optInsertOnBeforeText" becomes a
    // TTextPartWordData that searches for its FText, with FRelativePos repBefore and part type
    // optInsertOnBeforeOrAfterText.
    if (auto* ocs = SerDataAs<TTextOcsData>(record.get());
        ocs && (partType == u"optInsertOnBeforeText"_s || partType == u"optInsertOnAfterText"_s)) {
        auto word = std::make_unique<TTextPartWordData>();
        word->FSearchWord = ocs->FText;
        word->FIgnoreCase = ocs->FIgnoreCase;
        word->FOcrType = ocs->FOcrType;
        word->FOcrIndex = ocs->FOcrIndex;
        word->FRelativePos = partType == u"optInsertOnBeforeText"_s ? TRelativePosition::repBefore
                                                                    : TRelativePosition::repAfter;
        word->FOpPartType = PT::optInsertOnBeforeOrAfterText;
        record = std::move(word);
    } else if (auto* ne = SerDataAs<TNameExtData>(record.get());
               ne && partType == u"optReplaceNameOrExt"_s) {
        auto plain = std::make_unique<TSerData>();
        // The new record carries only the part type: FNameChecked true gives optReplaceName, false
        // gives optReplaceExtension.
        plain->FOpPartType = ne->FNameChecked ? PT::optReplaceName : PT::optReplaceExtension;
        record = std::move(plain);
    } else if (auto* list = SerDataAs<TListData>(record.get());
               list &&
               (partType == u"optReplaceWithList"_s || partType == u"optInsertFromList"_s)) {
        auto other = std::make_unique<TOtherData>();
        other->FPrefix = list->FPrefix;
        other->FSuffix = list->FSuffix;
        other->FDataType = TOtherDataType::odtNameList;
        // The list in the file named by the old record becomes data held inside the new record
        // itself.
        other->FData = ReadNameListFile(list->FFileName);
        other->FOpPartType = partType == u"optReplaceWithList"_s ? PT::optReplaceWithOtherData
                                                                 : PT::optInsertOtherData;
        record = std::move(other);
    }
    result.Record = std::move(record);
    return result;
}

namespace {

// The specific part type for a generic one and the record's sub-type; the generic type itself
// when the record is not of the class the generic type expects.
PT SpecificPartType(PT type, const TSerData& record) {
    // pick indexes the choices by the sub-type's integer value, so their order must follow the
    // sub-type's declaration and the value must lie within the list; for example, sequence type
    // value 1 under optInsertSequence gives optInsertSequenceRandom.
    auto pick = [](int index, std::initializer_list<PT> choices) {
        return *(choices.begin() + index);
    };
    // Each pointer is null unless the record is of that class, so a case whose class does not
    // match falls to break and returns the generic type.
    const auto* seq = SerDataAs<TSequenceData>(&record);
    const auto* meta = SerDataAs<TMetaData>(&record);
    const auto* prop = SerDataAs<TPropertyData>(&record);
    const auto* other = SerDataAs<TOtherData>(&record);
    switch (type) {
    case PT::optReplaceWithSequence:
        if (seq)
            return pick(static_cast<int>(seq->FSequenceType),
                        {PT::optReplaceWithSequenceOrdered, PT::optReplaceWithSequenceRandom});
        break;
    case PT::optInsertSequence:
        if (seq)
            return pick(static_cast<int>(seq->FSequenceType),
                        {PT::optInsertSequenceOrdered, PT::optInsertSequenceRandom});
        break;
    case PT::optReplaceWithMetaData:
        if (meta)
            return pick(static_cast<int>(meta->FDataType),
                        {PT::optReplaceWithMetaDataExifDate, PT::optReplaceWithMetaDataExif,
                         PT::optReplaceWithMetaDataImage, PT::optReplaceWithMetaDataAudio,
                         PT::optReplaceWithMetaDataIptc});
        break;
    case PT::optInsertMetaData:
        if (meta)
            return pick(static_cast<int>(meta->FDataType),
                        {PT::optInsertMetaDataExifDate, PT::optInsertMetaDataExif,
                         PT::optInsertMetaDataImage, PT::optInsertMetaDataAudio,
                         PT::optInsertMetaDataIptc});
        break;
    case PT::optReplaceWithProperty:
        if (prop)
            return pick(
                static_cast<int>(prop->FDataType),
                {PT::optReplaceWithPropertyCreationDate, PT::optReplaceWithPropertyLastChangeDate,
                 PT::optReplaceWithPropertyParentFolder, PT::optReplaceWithPropertyFileSize});
        break;
    case PT::optInsertProperty:
        if (prop)
            return pick(static_cast<int>(prop->FDataType),
                        {PT::optInsertPropertyCreationDate, PT::optInsertPropertyLastChangeDate,
                         PT::optInsertPropertyParentFolder, PT::optInsertPropertyFileSize});
        break;
    case PT::optReplaceWithOtherData:
        if (other)
            return pick(static_cast<int>(other->FDataType),
                        {PT::optReplaceWithOtherDataNameList, PT::optReplaceWithOtherDataTodaysDate,
                         PT::optReplaceWithOtherDataRandomChars});
        break;
    case PT::optInsertOtherData:
        if (other)
            return pick(static_cast<int>(other->FDataType),
                        {PT::optInsertOtherDataNameList, PT::optInsertOtherDataTodaysDate,
                         PT::optInsertOtherDataRandomChars});
        break;
    default:
        break;
    }
    return type;
}

} // namespace

std::unique_ptr<TSerData> UpgradePartType(std::unique_ptr<TSerData> ARecord) {
    // Null passes through. A record whose type needs no change comes back as the same object;
    // otherwise a new record of the target class is filled by Assign, and the old one is destroyed
    // when ARecord goes out of scope.
    if (!ARecord)
        return ARecord;
    const PT target = SpecificPartType(ARecord->FOpPartType, *ARecord);
    if (target == ARecord->FOpPartType)
        return ARecord;
    auto upgraded = CreateSerData(target);
    upgraded->Assign(*ARecord);
    // Set after Assign, so the target type replaces whatever part type Assign copied.
    upgraded->FOpPartType = target;
    return upgraded;
}

} // namespace quillon
