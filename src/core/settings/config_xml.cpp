/*
 * Reads the small XML options and settings files into a two-level map of section, then property,
 * then text, and writes them back. Read limits the file size, parses it, and records any failure
 * in a TConfigLoadResult; a failed parse leaves the map empty. TConfigReader then pulls typed
 * values out of the map and leaves the caller's default untouched when a value is absent or
 * unparsable. TConfigWriter builds the matching shape, and WriteConfigFile stores the bytes
 * through QSaveFile. Message templates are registered with the language manager the first time a
 * result is read or formatted.
 */
#include "core/settings/config_xml.h"

#include "platform/read_limited.h"
#include "translation/language_manager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <cstring>

namespace quillon {

// Options and settings files are tiny; anything larger is not one of ours.
static constexpr qint64 MaxConfigFileSize = 16 * 1024 * 1024;

// The %s1 and %s2 placeholders are filled in by GetWithParam.
static const char* const ReadErrorText = "Die Datei \"%s1\" konnte nicht gelesen werden: %s2";
static const char* const UnknownValueText = "unbekannter Wert \"%s1\" für %s2";
static const char* const TooLargeText = "die Datei ist zu groß";
static const char* const NoRootText = "kein Wurzelelement";
static const char* const NotAFileText = "keine gewöhnliche Datei";

void RegisterConfigTexts() {
    for (const char* t : {ReadErrorText, UnknownValueText, TooLargeText, NoRootText, NotAFileText})
        LanguageManager().Add(QString::fromUtf8(t));
}

// The static initializer runs the registration exactly once; the comma expression only supplies a
// value to initialize it with.
static void RegisterTexts() {
    static const bool once = (RegisterConfigTexts(), true);
    (void)once;
}

// A successful load, including a missing file, gives no message at all.
QString TConfigLoadResult::Message() const {
    RegisterTexts();
    if (Ok())
        return {};
    return LanguageManager().GetWithParam(QString::fromUtf8(ReadErrorText),
                                          QDir::toNativeSeparators(FileName), Detail);
}

// A missing file returns early with Status still cfgOk and FileFound false, so the caller's
// defaults stay. Every other outcome sets FileFound, and every outcome except Ok falls through to
// cfgError.
void TConfigDocument::Read(const QString& fileName, TConfigLoadResult& result) {
    RegisterTexts();
    result.FileName = fileName;
    QByteArray bytes;
    const TReadLimitedResult read = ReadLimitedFile(fileName, MaxConfigFileSize, bytes);
    if (read.Status == TReadLimitedStatus::Missing)
        return;
    result.FileFound = true;
    switch (read.Status) {
    case TReadLimitedStatus::Ok:
        ReadBytes(bytes, result);
        return;
    case TReadLimitedStatus::Missing:
    case TReadLimitedStatus::Unreadable:
        // The system error text for the errno reported by ReadLimitedFile.
        result.Detail = QString::fromLocal8Bit(std::strerror(read.Errno));
        break;
    case TReadLimitedStatus::NotAFile:
        result.Detail = LanguageManager().Translate(QString::fromUtf8(NotAFileText));
        break;
    case TReadLimitedStatus::TooLarge:
        result.Detail = LanguageManager().Translate(QString::fromUtf8(TooLargeText));
        break;
    }
    result.Status = TConfigLoadStatus::cfgError;
}

// Clearing first ensures that nothing from an earlier read survives. The root element's name is
// never checked. Only the first occurrence counts: a repeated section is skipped entirely, and a
// repeated property keeps its first text. For example,
// <R><A><x>1</x><x>2</x></A><A><y>3</y></A></R> gives A/x = 1 and no A/y.
void TConfigDocument::ReadBytes(const QByteArray& bytes, TConfigLoadResult& result) {
    FSections.clear();
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement()) {
        result.Status = TConfigLoadStatus::cfgError;
        result.Detail = xml.hasError() ? xml.errorString()
                                       : LanguageManager().Translate(QString::fromUtf8(NoRootText));
        return;
    }
    while (xml.readNextStartElement()) {
        const QString section = xml.name().toString();
        const bool first = !FSections.contains(section);
        QHash<QString, QString>& values = FSections[section];
        while (xml.readNextStartElement()) {
            const QString property = xml.name().toString();
            // IncludeChildElements also collects text found in nested elements instead of stopping
            // with an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (first && !values.contains(property))
                values.insert(property, text);
        }
    }
    // Read to the end so that garbage after the root element is noticed as well.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    // Any error, including one found after the root element, discards everything collected and
    // reports the position as line:column.
    if (xml.hasError()) {
        FSections.clear();
        result.Status = TConfigLoadStatus::cfgError;
        result.Detail = QStringLiteral("%1 (%2:%3)")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber());
    }
}

// nullopt separates an absent section or property from one that is present but empty.
std::optional<QString> TConfigDocument::Value(const QString& section,
                                              const QString& property) const {
    auto s = FSections.constFind(section);
    if (s == FSections.cend())
        return std::nullopt;
    auto v = s->constFind(property);
    if (v == s->cend())
        return std::nullopt;
    return *v;
}

// Empty texts count as absent, so none of the Read methods overwrite the value with a blank.
std::optional<QString> TConfigReader::NonEmpty(const QString& section,
                                               const QString& property) const {
    auto v = FDoc.Value(section, property);
    if (!v || v->isEmpty())
        return std::nullopt;
    return v;
}

// Keeps only the first failure, so Detail names the earliest bad value.
void TConfigReader::Fail(const QString& section, const QString& property, const QString& text) {
    if (FResult.Status == TConfigLoadStatus::cfgError)
        return;
    FResult.Status = TConfigLoadStatus::cfgError;
    FResult.Detail = LanguageManager().GetWithParam(QString::fromUtf8(UnknownValueText), text,
                                                    section + QLatin1Char('/') + property);
}

void TConfigReader::ReadString(const QString& section, const QString& property, QString& value) {
    if (auto t = NonEmpty(section, property))
        value = *t;
}

// Surrounding spaces are trimmed: " 42 " gives 42, while "4x" leaves the value unchanged and does
// not record a failure.
void TConfigReader::ReadInt(const QString& section, const QString& property, int& value) {
    if (auto t = NonEmpty(section, property)) {
        bool ok = false;
        const int v = t->trimmed().toInt(&ok);
        if (ok)
            value = v;
    }
}

// "TRUE" gives true, "0" gives false and "-3" gives true. Text that is neither word nor an
// integer, such as "yes", leaves the value unchanged.
void TConfigReader::ReadBool(const QString& section, const QString& property, bool& value) {
    auto t = NonEmpty(section, property);
    if (!t)
        return;
    const QString s = t->trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        value = false;
    else {
        bool ok = false;
        const qlonglong n = s.toLongLong(&ok);
        if (ok)
            value = n != 0;
    }
}

// Opens the root element that Finish closes with its single End, so every BeginSection needs its
// EndSection before Finish is called.
TConfigWriter::TConfigWriter(const QString& rootName) {
    FWriter.Begin(rootName);
}

void TConfigWriter::BeginSection(const QString& name) {
    FWriter.Begin(name);
}

void TConfigWriter::EndSection() {
    FWriter.End();
}

void TConfigWriter::WriteString(const QString& property, const QString& value) {
    FWriter.Element(property, value);
}

void TConfigWriter::WriteInt(const QString& property, int value) {
    WriteString(property, QString::number(value));
}

// Writes the two words that ReadBool accepts.
void TConfigWriter::WriteBool(const QString& property, bool value) {
    WriteString(property, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QByteArray TConfigWriter::Finish() {
    FWriter.End();
    return FWriter.Bytes();
}

// The folder is created first. A short write cancels the QSaveFile, so an existing file is only
// replaced when commit succeeds.
bool WriteConfigFile(const QString& fileName, const QByteArray& bytes) {
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace quillon
