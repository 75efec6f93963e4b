#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Byte encodings found inside the program's XML files.
namespace quillon {

// The "DefinedProperties" block of a string-list property: 0x07 "Strings", 0x01, each line, 0x00.
// A line goes as short or long ASCII (0x06 / 0x0C), UTF-8 (0x14) or UTF-16LE (0x12), whichever
// the rule picks (UTF-8 only when shorter than twice the UTF-16 length).
QByteArray EncodeStringListBlock(const QStringList& ALines);
// Reads all four line forms; nullopt for a block that is truncated, has a length past its end,
// an unknown line form, or a wrong header.
std::optional<QStringList> DecodeStringListBlock(const QByteArray& ABlock);

// Base64 (standard alphabet, "=" padding, no line breaks) of the text's ISO-8859-1 bytes;
// characters outside ISO-8859-1 become "?".
QString EncodeLatin1Base64(const QString& AText);
// The inverse; nullopt for text that is not valid Base64.
std::optional<QString> DecodeLatin1Base64(QStringView ABase64);

// Lines joined so that each ends with CR LF (a name list's stored form).
QString JoinLinesCrLf(const QStringList& ALines);
// Decodes a text file's bytes: UTF-8 or UTF-16 when a byte-order mark says so, UTF-8 when the
// bytes are valid UTF-8, ISO-8859-1 otherwise.
QString DecodeTextFile(const QByteArray& ABytes);
// Lines ended by CR, LF or CR LF; a final line break adds no empty line.
QStringList SplitLines(const QString& AText);

} // namespace quillon
