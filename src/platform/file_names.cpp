/*
 * Converts file names between raw bytes and QString without losing bytes: valid UTF-8 is decoded
 * normally, and each byte of an invalid sequence becomes U+DC00 plus that byte. Such bytes are
 * always 0x80 or more, since a byte below 0x80 is a valid one-byte sequence, so the escapes lie in
 * U+DC80..U+DCFF. EncodeFileName turns escapes back into their bytes, and VisibleFileName shows
 * them as \xNN: bytes 61 FF decode to "a" plus U+DCFF, encode back to 61 FF and show as "a\xFF".
 */
#include "platform/file_names.h"

namespace quillon {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsEscape(char16_t c) {
    return c >= 0xDC80 && c <= 0xDCFF;
}

// Length of the valid UTF-8 sequence at p (strict: no overlong forms, no surrogates, at most
// U+10FFFF), or 0.
int ValidSequence(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = p[0];
    const auto cont = [&](int i) {
        return p + i < end && (p[i] & 0xC0) == 0x80;
    };
    // Lead bytes 0x80..0xC1 and 0xF5..0xFF reach the final return 0; cont also fails past end, so
    // a cut-off sequence is invalid.
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        if (c == 0xE0 && p[1] < 0xA0)
            return 0; // overlong
        // 0xED with a second byte of 0xA0 or more would encode U+D800..U+DFFF.
        if (c == 0xED && p[1] >= 0xA0)
            return 0; // a surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        if (c == 0xF0 && p[1] < 0x90)
            return 0;
        // 0xF4 with a second byte of 0x90 or more would go past U+10FFFF.
        if (c == 0xF4 && p[1] >= 0x90)
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString DecodeFileName(const char* bytes, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + size;
    const auto* q = p;
    while (q < end && *q < 0x80)
        ++q;
    // For all-ASCII bytes, ISO-8859-1 and UTF-8 give the same characters.
    if (q == end)
        return QString::fromLatin1(bytes, size);
    // Check the rest before choosing: valid UTF-8 is by far the common case.
    const auto* r = q;
    bool valid = true;
    while (r < end) {
        const int n = ValidSequence(r, end);
        if (n == 0) {
            valid = false;
            break;
        }
        r += n;
    }
    if (valid)
        return QString::fromUtf8(bytes, size);
    QString out;
    out.reserve(size);
    const auto* s = p;
    while (s < end) {
        const int n = ValidSequence(s, end);
        if (n == 0) {
            // An encoded surrogate ED A0 80 is escaped byte by byte as U+DCED, U+DCA0, U+DC80.
            out.append(QChar(char16_t(kEscapeBase + *s)));
            ++s;
        } else {
            out.append(QString::fromUtf8(reinterpret_cast<const char*>(s), n));
            s += n;
        }
    }
    return out;
}

QByteArray EncodeFileName(QStringView name) {
    bool plain = true;
    for (QChar c : name) {
        if (c.isSurrogate()) {
            plain = false;
            break;
        }
    }
    // Without any surrogate there can be no escape, so plain UTF-8 gives the same bytes.
    if (plain)
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size() * 3);
    const qsizetype n = name.size();
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype upTo) {
        if (upTo > runStart)
            out.append(name.mid(runStart, upTo - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name[i].unicode();
        // A valid pair stays in the current run and is converted together with it.
        if (QChar::isHighSurrogate(c) && i + 1 < n &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            ++i;
            continue;
        }
        if (!QChar::isSurrogate(c))
            continue;
        flush(i);
        if (IsEscape(c))
            out.append(char(c - kEscapeBase));
        else
            out.append("\xEF\xBF\xBD");
        runStart = i + 1;
    }
    flush(n);
    return out;
}

bool HasEscapedBytes(QStringView name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // A low surrogate right after a high one is taken as half of a pair, as EncodeFileName
        // does, not as an escape.
        if (IsEscape(c) && (i == 0 || !QChar::isHighSurrogate(name[i - 1].unicode())))
            return true;
    }
    return false;
}

QString VisibleFileName(QStringView name) {
    if (!HasEscapedBytes(name))
        return name.toString();
    QString out;
    out.reserve(name.size() + 8);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool paired = i > 0 && QChar::isHighSurrogate(name[i - 1].unicode());
        if (IsEscape(c) && !paired)
            out += QStringLiteral("\\x") + QString::number(unsigned(c - kEscapeBase), 16).toUpper();
        else
            out.append(QChar(c));
    }
    return out;
}

} // namespace quillon
