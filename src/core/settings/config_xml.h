#pragma once

#include "core/settings/config_file.h"
#include "core/settings/xml_writer.h"
#include "core/text/enum_names.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

// The two-level layout shared by "Options.xml" and "Settings.xml": root, sections, one element
// per property with the value as text.
namespace quillon {

class TConfigDocument {
public:
    // Reads the whole file. A missing file is no error (FileFound stays false); malformed XML
    // sets the result to cfgError with the parser's message.
    void Read(const QString& fileName, TConfigLoadResult& result);
    void ReadBytes(const QByteArray& bytes, TConfigLoadResult& result);

    bool HasSection(const QString& section) const { return FSections.contains(section); }
    // The element text, or nullopt when the section or element is absent. The first of
    // duplicate sections or elements counts.
    std::optional<QString> Value(const QString& section, const QString& property) const;

private:
    QHash<QString, QHash<QString, QString>> FSections;
};

// Collects typed values from a document; the first unknown name makes the load a read error.
class TConfigReader {
public:
    TConfigReader(const TConfigDocument& doc, TConfigLoadResult& result)
        : FDoc(doc), FResult(result) {}

    // Each leaves `value` unchanged for an absent or empty text.
    void ReadString(const QString& section, const QString& property, QString& value);
    void ReadInt(const QString& section, const QString& property, int& value);
    void ReadBool(const QString& section, const QString& property, bool& value);
    template <typename E> void ReadEnum(const QString& section, const QString& property, E& value) {
        const auto text = NonEmpty(section, property);
        if (!text)
            return;
        if (auto v = EnumFromName<E>(*text))
            value = *v;
        else
            Fail(section, property, *text);
    }
    template <typename E>
    void ReadSet(const QString& section, const QString& property, TEnumSet<E>& value) {
        const auto text = NonEmpty(section, property);
        if (!text)
            return;
        if (auto v = EnumSetFromName<E>(*text))
            value = *v;
        else
            Fail(section, property, *text);
    }

private:
    std::optional<QString> NonEmpty(const QString& section, const QString& property) const;
    void Fail(const QString& section, const QString& property, const QString& text);

    const TConfigDocument& FDoc;
    TConfigLoadResult& FResult;
};

// Writes the compact document: no declaration, no indentation, UTF-8 without byte-order mark.
class TConfigWriter {
public:
    explicit TConfigWriter(const QString& rootName);
    void BeginSection(const QString& name);
    void EndSection();
    void WriteString(const QString& property, const QString& value);
    void WriteInt(const QString& property, int value);
    void WriteBool(const QString& property, bool value);
    template <typename E> void WriteEnum(const QString& property, E value) {
        WriteString(property, EnumToName(value));
    }
    // Member names joined by "," without brackets; an empty set gives an empty text.
    template <typename E> void WriteSet(const QString& property, TEnumSet<E> value) {
        QString text;
        for (E v : EnumValues<E>()) {
            if (!value.Contains(v))
                continue;
            if (!text.isEmpty())
                text += QLatin1Char(',');
            text += EnumToName(v);
        }
        WriteString(property, text);
    }
    QByteArray Finish();

private:
    TXmlWriter FWriter{kXmlStyleConfig};
};

// Creates the folder and replaces the file atomically (temporary file, then rename). False
// when the folder cannot be created or the file cannot be written; the old file then stays.
bool WriteConfigFile(const QString& fileName, const QByteArray& bytes);

// The texts of the options and settings readers' messages.
void RegisterConfigTexts();

} // namespace quillon
