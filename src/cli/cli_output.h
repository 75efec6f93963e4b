#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <utility>
#include <vector>

// What quillon-cli writes to standard output. Names are bytes on Linux, so every field is
// written as the exact bytes of the name (EncodeFileName), never re-encoded as text.
//
// Plain output: one record per line, fields separated by a tab; a backslash, tab, newline or
// carriage return inside a field is written as \\, \t, \n or \r, so every record is one line
// whatever the names hold. With --null every field is followed by a NUL byte instead and nothing
// is escaped. JSON stays valid UTF-8: a byte that is not part of valid UTF-8 appears as the
// escape \udcXX (XX the byte, the "surrogateescape" convention), which decodes back to it.
namespace quillon::cli {

enum class TOutputMode { Plain, Null, Json };

// One field of the plain output: the name's bytes with \ tab LF CR escaped.
QByteArray PlainField(QStringView text);
// A JSON string literal (with quotes) for `text`; lone surrogates are written as \uXXXX.
QByteArray JsonString(QStringView text);

// A JSON value built by hand (Qt's writer cannot keep lone surrogates).
class TJsonObject {
public:
    TJsonObject& Add(const char* key, QStringView value);
    TJsonObject& Add(const char* key, const QString& value) { return Add(key, QStringView(value)); }
    TJsonObject& Add(const char* key, qint64 value);
    TJsonObject& AddBool(const char* key, bool value);
    // `items` are objects already written (ToJson of TJsonObject).
    TJsonObject& AddArray(const char* key, const std::vector<QByteArray>& items);
    QByteArray ToJson(int indent = 0) const;

private:
    std::vector<std::pair<QByteArray, QByteArray>> FMembers; // key literal, value
};

// A field written from two pieces (a folder and a name), so that no joined copy is made.
struct TCliField {
    QStringView Head;
    QStringView Tail = {};
};

class TCliWriter {
public:
    TCliWriter(QIODevice& device, TOutputMode mode) : FDevice(device), FMode(mode) {}
    TOutputMode Mode() const { return FMode; }
    // One record of the plain or NUL-separated output.
    void Record(const QStringList& fields);
    void Record(std::initializer_list<TCliField> fields);
    void Json(const TJsonObject& object);

private:
    QIODevice& FDevice;
    TOutputMode FMode;
    QByteArray FLine;
};

} // namespace quillon::cli
