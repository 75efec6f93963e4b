/*
 * Turns the update file's text into a version record and two note lists, and compares that version
 * with a running one. LoadFromString first resets all three fields, so a failure at any stage
 * leaves them not valid and empty. GetUpdateState offers an update only when Valid was set, which
 * happens when a Version element was present.
 */
#include "update/update_info.h"

#include "persistence/stored_encodings.h"
#include "persistence/xml_tree.h"

namespace quillon {

namespace {

// A missing element or text that is not a number gives ADefault. For example, " 7 " reads as 7,
// while "7a" gives the default.
int ChildNumber(const TXmlElement& AParent, QStringView AName, int ADefault) {
    const TXmlElement* e = AParent.Child(AName);
    if (!e)
        return ADefault;
    bool ok = false;
    const int v = e->Text().trimmed().toInt(&ok);
    return ok ? v : ADefault;
}

// A language element holds exactly one string-list element; anything else means no notes.
QStringList ReadNotes(const TXmlElement* ALanguage) {
    if (!ALanguage || ALanguage->ChildCount() != 1)
        return {};
    // FirstChild is the single child checked above; its element name is not checked.
    const TXmlElement* block = ALanguage->FirstChild()->Child(u"DefinedProperties");
    if (!block)
        return {};
    // Strict decoding: one stray character yields no bytes and so no notes, instead of partly
    // decoded data.
    const auto bytes = QByteArray::fromBase64Encoding(block->Text().trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return {};
    return DecodeStringListBlock(*bytes).value_or(QStringList());
}

} // namespace

void TUpdateInfo::LoadFromString(const QString& AContent) {
    // Reset first, so an object loaded twice keeps nothing from the earlier text.
    FVersionInfo = TVersionInfoRec();
    FStringsDe.clear();
    FStringsEn.clear();
    if (AContent.isEmpty())
        return;
    const TXmlParseResult parsed = ParseXml(AContent.toUtf8());
    if (!parsed.Root)
        return;
    const TXmlElement& root = *parsed.Root;
    if (const TXmlElement* version = root.Child(u"Version")) {
        // Valid as soon as the element exists: an empty Version element gives a valid 1.0.0.
        FVersionInfo.Valid = true;
        FVersionInfo.MajorVersion = ChildNumber(*version, u"Major", 1);
        FVersionInfo.MinorVersion = ChildNumber(*version, u"Minor", 0);
        FVersionInfo.ReleaseVersion = ChildNumber(*version, u"Release", 0);
    }
    if (const TXmlElement* log = root.Child(u"Changelog")) {
        FStringsDe = ReadNotes(log->Child(u"De"));
        FStringsEn = ReadNotes(log->Child(u"En"));
    }
}

TUpdateState TUpdateInfo::GetUpdateState(const TVersionInfoRec& ARunning) const {
    return FVersionInfo.Valid && ARunning.Value() < FVersionInfo.Value()
               ? TUpdateState::updAvailable
               : TUpdateState::updNotAvailable;
}

} // namespace quillon
