/*
 * Converts strings to and from the byte forms stored inside the XML files: the binary string-list
 * block, Base64 of ISO-8859-1 text, CR LF joined lists, and raw text-file bytes.
 * DecodeStringListBlock accepts every line form EncodeStringListBlock writes, in any mix.
 * SplitLines undoes JoinLinesCrLf for lines without CR or LF.
 */
#include "persistence/stored_encodings.h"

#include <QStringDecoder>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const QByteArray BlockHeader = QByteArray("\x07Strings\x01", 9);

void AppendInt32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

bool IsAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QByteArray EncodeStringListBlock(const QStringList& ALines) {
    QByteArray out = BlockHeader;
    for (const QString& line : ALines) {
        const QByteArray utf8 = line.toUtf8();
        // UTF-8 is chosen only when it takes fewer bytes than UTF-16: "abc" has 3 < 6 and goes as
        // ASCII, "aé" has 3 < 4 and goes as UTF-8, "é" has 2, not below 2, and goes as UTF-16. An
        // empty line has 0, not below 0, so it is written as 0x12 with length 0.
        if (utf8.size() < 2 * line.size()) {
            if (IsAscii(utf8)) {
                // Up to 255 bytes the length fits in one byte; longer ASCII lines take a four-byte
                // little-endian length.
                if (utf8.size() <= 255) {
                    out += '\x06';
                    out += static_cast<char>(utf8.size());
                } else {
                    out += '\x0C';
                    AppendInt32(out, static_cast<quint32>(utf8.size()));
                }
            } else {
                out += '\x14';
                AppendInt32(out, static_cast<quint32>(utf8.size()));
            }
            out += utf8;
        } else {
            out += '\x12';
            // The 0x12 length counts UTF-16 code units, not bytes; each unit follows as two
            // little-endian bytes.
            AppendInt32(out, static_cast<quint32>(line.size()));
            for (QChar c : line) {
                char b[2];
                qToLittleEndian(c.unicode(), b);
                out.append(b, 2);
            }
        }
    }
    // The 0x00 end marker is required: DecodeStringListBlock refuses a block without it.
    out += '\x00';
    return out;
}

std::optional<QStringList> DecodeStringListBlock(const QByteArray& ABlock) {
    if (!ABlock.startsWith(BlockHeader))
        return std::nullopt;
    QStringList lines;
    qsizetype pos = BlockHeader.size();
    const qsizetype size = ABlock.size();
    auto readLength = [&](qsizetype& length) {
        if (size - pos < 4)
            return false;
        length = qFromLittleEndian<quint32>(ABlock.constData() + pos);
        pos += 4;
        return true;
    };
    while (pos < size) {
        const auto type = static_cast<unsigned char>(ABlock[pos++]);
        if (type == 0x00)
            return lines; // anything after the end marker is ignored
        qsizetype length = 0;
        switch (type) {
        case 0x06:
            if (pos >= size)
                return std::nullopt;
            length = static_cast<unsigned char>(ABlock[pos++]);
            break;
        case 0x0C:
        case 0x14:
        case 0x12:
            if (!readLength(length))
                return std::nullopt;
            break;
        default:
            return std::nullopt;
        }
        // For 0x12 the length is doubled to a byte count; the checks refuse a doubling that wraps
        // and a length reaching past the block's end.
        const qsizetype bytes = type == 0x12 ? length * 2 : length;
        if (length < 0 || bytes < length || bytes > size - pos)
            return std::nullopt;
        const char* data = ABlock.constData() + pos;
        if (type == 0x12) {
            QString line(length, Qt::Uninitialized);
            for (qsizetype i = 0; i < length; ++i)
                line[i] = QChar(qFromLittleEndian<quint16>(data + 2 * i));
            lines << line;
        } else if (type == 0x14) {
            lines << QString::fromUtf8(data, bytes);
        } else {
            // The ASCII forms are read as ISO-8859-1, so a byte of 0x80 or more in them gives
            // U+0080..U+00FF instead of failing.
            lines << QString::fromLatin1(data, bytes);
        }
        pos += bytes;
    }
    return std::nullopt; // no end marker
}

QString EncodeLatin1Base64(const QString& AText) {
    return QString::fromLatin1(AText.toLatin1().toBase64());
}

std::optional<QString> DecodeLatin1Base64(QStringView ABase64) {
    // Characters outside ISO-8859-1 become '?' in toLatin1, which is not a Base64 character, so
    // such input also yields nullopt.
    const auto decoded =
        QByteArray::fromBase64Encoding(ABase64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return QString::fromLatin1(*decoded);
}

QString JoinLinesCrLf(const QStringList& ALines) {
    QString out;
    // Every line, the last one too, gets CR LF; an empty list gives an empty string.
    for (const QString& line : ALines) {
        out += line;
        out += u"\r\n"_s;
    }
    return out;
}

QString DecodeTextFile(const QByteArray& ABytes) {
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(ABytes.mid(3));
    if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(ABytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                             : QStringDecoder::Utf16BE);
        return decoder.decode(ABytes.mid(2));
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(ABytes);
    if (!utf8.hasError())
        return text;
    // ISO-8859-1 accepts every byte, so this function never fails; empty input gives an empty
    // string.
    return QString::fromLatin1(ABytes);
}

QStringList SplitLines(const QString& AText) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = AText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AText[i];
        if (c == u'\r' || c == u'\n') {
            lines << AText.mid(start, i - start);
            // CR LF counts as one break: "a\r\n\nb" gives "a", "", "b".
            if (c == u'\r' && i + 1 < n && AText[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Text ending in a break adds no empty line, and empty text gives an empty list.
    if (start < n)
        lines << AText.mid(start);
    return lines;
}

} // namespace quillon
