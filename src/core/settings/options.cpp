/*
 * Loads and saves the user options as "Options.xml" through the config document reader and writer,
 * and converts exclusion term lists to and from their stored Base64 form. Load parses the whole
 * file first, then reads each property into a copy and assigns the copy back only when no read
 * failed. Save writes the Version section and then General, using the same element names that Load
 * reads. Options() hands out one function-local static object, built on first use.
 */
#include "core/settings/options.h"

#include "core/ordering/criteria.h"
#include "core/settings/config_xml.h"
#include "core/settings/data_folder.h"

#include <QRegularExpression>

namespace quillon {

// The language default comes from the system at construction and replaces the lngDe given in the
// class.
TOptions::TOptions() : LanguageType(TLanguageManager::GetSystemLanguageType()) {}

QString TOptions::FileName() {
    return GetDataFolder() + QStringLiteral("Options.xml");
}

TConfigLoadResult TOptions::Load() {
    return Load(FileName());
}

TConfigLoadResult TOptions::Load(const QString& fileName) {
    TConfigLoadResult result;
    TConfigDocument doc;
    doc.Read(fileName, result);
    // A parse error or a missing file returns before any read, so every value stays as it was.
    if (!result.Ok() || !result.FileFound)
        return result;
    // Read into a copy so that a faulty file changes nothing.
    TOptions o = *this;
    TConfigReader r(doc, result);
    const QString general = QStringLiteral("General");
    r.ReadInt(QStringLiteral("Version"), QStringLiteral("Version"), o.Version);
    r.ReadBool(general, QStringLiteral("ShowHints"), o.ShowHints);
    r.ReadBool(general, QStringLiteral("ShortPreviewPath"), o.ShortPreviewPath);
    r.ReadBool(general, QStringLiteral("ChangeColors"), o.ChangeColors);
    r.ReadEnum(general, QStringLiteral("LanguageType"), o.LanguageType);
    r.ReadBool(general, QStringLiteral("LanguageChosen"), o.LanguageChosen);
    r.ReadEnum(general, QStringLiteral("UpdateInterval"), o.UpdateInterval);
    r.ReadSet(general, QStringLiteral("ActiveExcls"), o.ActiveExcls);
    r.ReadString(general, QStringLiteral("ExclPaths"), o.ExclPaths);
    r.ReadString(general, QStringLiteral("ExclNames"), o.ExclNames);
    r.ReadString(general, QStringLiteral("ExclExts"), o.ExclExts);
    r.ReadEnum(general, QStringLiteral("RemEmptyDirs"), o.RemEmptyDirs);
    r.ReadBool(general, QStringLiteral("ClearList"), o.ClearList);
    // A failed read can leave some fields of `o` already changed, which is why the copy is dropped
    // unless the result is still Ok.
    if (result.Ok())
        *this = o;
    return result;
}

bool TOptions::Save() {
    return Save(FileName());
}

bool TOptions::Save(const QString& fileName) {
    // Version is set on the object itself, so it reads 1 after Save even when the file could not
    // be written.
    Version = 1;
    TConfigWriter w(QStringLiteral("Options"));
    w.BeginSection(QStringLiteral("Version"));
    w.WriteInt(QStringLiteral("Version"), Version);
    w.EndSection();
    w.BeginSection(QStringLiteral("General"));
    w.WriteBool(QStringLiteral("ShowHints"), ShowHints);
    w.WriteBool(QStringLiteral("ShortPreviewPath"), ShortPreviewPath);
    w.WriteBool(QStringLiteral("ChangeColors"), ChangeColors);
    w.WriteEnum(QStringLiteral("LanguageType"), LanguageType);
    w.WriteBool(QStringLiteral("LanguageChosen"), LanguageChosen);
    w.WriteEnum(QStringLiteral("UpdateInterval"), UpdateInterval);
    w.WriteSet(QStringLiteral("ActiveExcls"), ActiveExcls);
    w.WriteString(QStringLiteral("ExclPaths"), ExclPaths);
    w.WriteString(QStringLiteral("ExclNames"), ExclNames);
    w.WriteString(QStringLiteral("ExclExts"), ExclExts);
    w.WriteEnum(QStringLiteral("RemEmptyDirs"), RemEmptyDirs);
    w.WriteBool(QStringLiteral("ClearList"), ClearList);
    w.EndSection();
    return WriteConfigFile(fileName, w.Finish());
}

void TOptions::ApplyExclusions(TCriteria& criteria) const {
    // Each list goes in together with its active flag; an inactive list still passes its text.
    criteria.ApplyExclusions(ActiveExcls.Contains(TActiveExcl::aexPaths), ExclPaths,
                             ActiveExcls.Contains(TActiveExcl::aexNames), ExclNames,
                             ActiveExcls.Contains(TActiveExcl::aexExts), ExclExts);
}

QString EncodeExclusionTerms(const QStringList& terms) {
    // toLatin1 turns characters outside ISO-8859-1 into "?". Example: {"a","b"} joins to "a\r\nb",
    // whose bytes 61 0D 0A 62 encode as "YQ0KYg==". An empty list gives "".
    return QString::fromLatin1(terms.join(QStringLiteral("\r\n")).toLatin1().toBase64());
}

QStringList DecodeExclusionTerms(const QString& encoded) {
    const QString text = QString::fromLatin1(QByteArray::fromBase64(encoded.toLatin1()));
    // Empty decoded text returns no terms rather than one empty term.
    if (text.isEmpty())
        return {};
    // Any of CR LF, CR or LF splits, so text with other line ends still decodes.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // A trailing break leaves an empty last item, which is dropped: "a\r\n" splits to ["a",""] and
    // becomes ["a"].
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

TOptions& Options() {
    static TOptions options;
    return options;
}

} // namespace quillon
