#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// A Linux file name is bytes, not text. Names are decoded as UTF-8; every byte that is not part
// of a valid UTF-8 sequence becomes the lone surrogate U+DC00 + byte (U+DC80 ... U+DCFF), which
// encoding turns back into that byte. So every name round-trips exactly between the file system
// and the program. Use these instead of QFile::encodeName/decodeName everywhere a path meets the
// system.
namespace quillon {

QString DecodeFileName(const char* bytes, qsizetype size);
inline QString DecodeFileName(const QByteArray& bytes) {
    return DecodeFileName(bytes.constData(), bytes.size());
}
inline QString DecodeFileName(const char* bytes) {
    return DecodeFileName(bytes, qsizetype(qstrlen(bytes)));
}

// Lone surrogates outside the escape range (only a text operation can make them) are written
// as U+FFFD.
QByteArray EncodeFileName(QStringView name);
inline QByteArray EncodeFileName(const QString& name) {
    return EncodeFileName(QStringView(name));
}

// Whether `name` holds an escaped byte, and the name with each escaped byte shown as "\xHH"
// (for display only; never a path).
bool HasEscapedBytes(QStringView name);
QString VisibleFileName(QStringView name);

} // namespace quillon
