/*
 * Formats the command line's output in three forms: tab-separated lines with backslash escapes,
 * NUL-terminated fields, and indented JSON. TCliWriter::Record builds each record in the member
 * FLine buffer and writes it to FDevice in one call. The plain form escapes each field through
 * AppendPlainField; the null form writes EncodeFileName bytes unescaped, each followed by a NUL.
 * TJsonObject keeps already-encoded key/value pairs in insertion order, and ToJson lays them out;
 * Json writes an object with four-space indentation.
 */
#include "cli/cli_output.h"

#include "core/engine/plain_ascii.h"
#include "platform/file_names.h"

namespace quillon::cli {

namespace {

// Appends `bytes` with \ tab LF CR escaped.
void AppendEscapedBytes(QByteArray& out, QByteArrayView bytes) {
    // Runs over encoded bytes; bytes of 0x80 and above never match an ASCII case and pass
    // unchanged.
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            out.append("\\\\");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        default:
            out.append(c);
        }
    }
}

// For each ASCII character the letter of its escape, or 0.
struct TEscapeTable {
    // Zero-initialised, so every character without an escape maps to 0. Only codes below 0x80 may
    // be looked up, and AppendPlainField stops before any larger one.
    char T[0x80];
    constexpr TEscapeTable() : T{} {
        T['\\'] = '\\';
        T['\t'] = 't';
        T['\n'] = 'n';
        T['\r'] = 'r';
    }
    constexpr char operator[](char16_t c) const { return T[c]; }
};
constexpr TEscapeTable kEscape;

// Appends one plain field to `out`. The ASCII head of a name (nearly every path) is its own
// encoding and is written as it is scanned; the rest goes through EncodeFileName, which encodes
// each character apart, so encoding the tail alone gives the same bytes.
void AppendPlainField(QByteArray& out, QStringView text) {
    const qsizetype n = text.size();
    const qsizetype at = out.size();
    // 2n bytes cover the worst case of the ASCII head, where every character becomes two. For
    // "a\tb", n is 3, 6 bytes are reserved and 4 are written: a, backslash, t, b.
    out.resize(at + 2 * n);
    char* d = out.data() + at;
    const QChar* s = text.constData();
    // CopyPlainAscii returns how many leading characters it copied to d; the loop continues from
    // there.
    qsizetype i = CopyPlainAscii(s, n, d);
    d += i;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        // The first non-ASCII character ends the head; that character and everything after it go
        // through EncodeFileName.
        if (c >= 0x80)
            break;
        const char e = kEscape[c];
        if (e == 0) {
            *d++ = char(c);
        } else {
            *d++ = '\\';
            *d++ = e;
        }
    }
    // The unused part of the reservation is dropped before the tail is appended.
    out.resize(d - out.constData());
    if (i < n)
        AppendEscapedBytes(out, EncodeFileName(text.sliced(i)));
}

} // namespace

QByteArray PlainField(QStringView text) {
    QByteArray out;
    AppendPlainField(out, text);
    return out;
}

// Runs of characters needing no escape are copied with one UTF-8 conversion each. Control
// characters, quote, backslash and unpaired surrogates are escaped, while a valid surrogate pair
// stays inside the run. For a"b the result is "a\"b" with its quotes.
QByteArray JsonString(QStringView text) {
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('"');
    const auto hex = [&out](char16_t c) {
        out.append("\\u");
        out.append(QByteArray::number(int(c), 16).rightJustified(4, '0'));
    };
    const qsizetype n = text.size();
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype upTo) {
        if (upTo > runStart)
            out.append(text.mid(runStart, upTo - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (c >= 0x20 && c != u'"' && c != u'\\' && !QChar::isSurrogate(c))
            continue;
        flush(i);
        // The next run starts just past the escaped character.
        runStart = i + 1;
        switch (c) {
        case u'"':
            out.append("\\\"");
            break;
        case u'\\':
            out.append("\\\\");
            break;
        case u'\n':
            out.append("\\n");
            break;
        case u'\r':
            out.append("\\r");
            break;
        case u'\t':
            out.append("\\t");
            break;
        default:
            hex(c);
        }
    }
    flush(n);
    out.append('"');
    return out;
}

TJsonObject& TJsonObject::Add(const char* key, QStringView value) {
    FMembers.emplace_back(JsonString(QString::fromLatin1(key)), JsonString(value));
    return *this;
}

TJsonObject& TJsonObject::Add(const char* key, qint64 value) {
    FMembers.emplace_back(JsonString(QString::fromLatin1(key)), QByteArray::number(value));
    return *this;
}

TJsonObject& TJsonObject::AddBool(const char* key, bool value) {
    FMembers.emplace_back(JsonString(QString::fromLatin1(key)),
                          value ? QByteArray("true") : QByteArray("false"));
    return *this;
}

// Each item is already JSON and goes on its own line, indented eight spaces, with the closing
// bracket at four. That matches the indentation Json uses via ToJson(4).
TJsonObject& TJsonObject::AddArray(const char* key, const std::vector<QByteArray>& items) {
    QByteArray value;
    if (items.empty()) {
        value = "[]";
    } else {
        value = "[\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            value += "        " + items[i];
            value += i + 1 < items.size() ? ",\n" : "\n";
        }
        value += "    ]";
    }
    FMembers.emplace_back(JsonString(QString::fromLatin1(key)), value);
    return *this;
}

QByteArray TJsonObject::ToJson(int indent) const {
    // The closed form has no trailing newline; the indented form ends with "}\n".
    if (indent == 0) {
        // One line: the form of an item inside an array.
        QByteArray out = "{";
        for (std::size_t i = 0; i < FMembers.size(); ++i) {
            if (i > 0)
                out += ", ";
            out += FMembers[i].first + ": " + FMembers[i].second;
        }
        return out + '}';
    }
    QByteArray out = "{\n";
    const QByteArray pad(indent, ' ');
    for (std::size_t i = 0; i < FMembers.size(); ++i) {
        out += pad + FMembers[i].first + ": " + FMembers[i].second;
        out += i + 1 < FMembers.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

void TCliWriter::Record(const QStringList& fields) {
    // One buffer for every line: its capacity is kept from record to record.
    QByteArray& line = FLine;
    line.resize(0);
    // The null form has no escaping and no newline; a NUL follows every field, the last one
    // included.
    if (FMode == TOutputMode::Null) {
        for (const QString& f : fields) {
            line += EncodeFileName(f);
            line += '\0';
        }
    } else {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i > 0)
                line += '\t';
            AppendPlainField(line, fields[i]);
        }
        line += '\n';
    }
    FDevice.write(line);
}

// Head and Tail of a field are written together as one field with nothing between them.
void TCliWriter::Record(std::initializer_list<TCliField> fields) {
    // Each character is encoded apart, so the pieces give the bytes of the joined text.
    QByteArray& line = FLine;
    line.resize(0);
    bool first = true;
    for (const TCliField& f : fields) {
        if (FMode == TOutputMode::Null) {
            line += EncodeFileName(f.Head);
            if (!f.Tail.isEmpty())
                line += EncodeFileName(f.Tail);
            line += '\0';
            continue;
        }
        if (!first)
            line += '\t';
        first = false;
        AppendPlainField(line, f.Head);
        AppendPlainField(line, f.Tail);
    }
    // Only the plain form ends the record with a newline.
    if (FMode != TOutputMode::Null)
        line += '\n';
    FDevice.write(line);
}

void TCliWriter::Json(const TJsonObject& object) {
    FDevice.write(object.ToJson(4));
}

} // namespace quillon::cli
