/*
 * Reads and writes the name list editor's text files and turns each failure into a translated
 * message that names only the file, not its folder. Reading checks the size before and after the
 * read, decodes by byte-order mark or else by the chosen encoding, rejects text holding NUL
 * characters and splits the rest into lines. Writing is handed to WriteItemListFile.
 * RegisterNameListFileTexts registers the message templates with the language manager.
 */
#include "ui/dialogs/list_editor_file.h"

#include "persistence/stored_encodings.h"
#include "translation/language_manager.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const QString UnreadableText = u"Die Datei \"%s1\" konnte nicht gelesen werden: %s2"_s;
const QString TooLargeText = u"Die Datei \"%s1\" ist zu groß für eine Namensliste."_s;
const QString NotTextText = u"Die Datei \"%s1\" enthält keinen Text in der gewählten Kodierung."_s;
const QString UnwritableText = u"Die Datei \"%s1\" konnte nicht geschrieben werden."_s;

// A byte-order mark (UTF-8, UTF-16LE, UTF-16BE) wins over AEncoding and is cut off before
// decoding; lenAscii and lenLatin1 share the Latin-1 decoder.
QString Decode(const QByteArray& ABytes, TListEncoding AEncoding) {
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(ABytes.mid(3));
    if (ABytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(ABytes.mid(2));
    if (ABytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(ABytes.mid(2));
    switch (AEncoding) {
    case TListEncoding::lenSystem:
        return QStringDecoder(QStringConverter::System)(ABytes);
    case TListEncoding::lenAscii:
    case TListEncoding::lenLatin1:
        return QString::fromLatin1(ABytes);
    case TListEncoding::lenUtf16LE:
        return QStringDecoder(QStringConverter::Utf16LE)(ABytes);
    case TListEncoding::lenUtf16BE:
        return QStringDecoder(QStringConverter::Utf16BE)(ABytes);
    case TListEncoding::lenUtf8:
        return QString::fromUtf8(ABytes);
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

QString Name(const QString& AFileName) {
    return QFileInfo(AFileName).fileName();
}

} // namespace

void RegisterNameListFileTexts() {
    for (const QString& t : {UnreadableText, TooLargeText, NotTextText, UnwritableText})
        LanguageManager().Add(t);
}

bool ReadNameListFile(const QString& AFileName, TListEncoding AEncoding, QStringList& ALines,
                      QString& AError) {
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        AError =
            LanguageManager().GetWithParam(UnreadableText, Name(AFileName), file.errorString());
        return false;
    }
    // A device without a size (a pipe) is read up to the limit and one byte more.
    if (file.size() > NameListMaxBytes) {
        AError = LanguageManager().GetWithParam(TooLargeText, Name(AFileName));
        return false;
    }
    // Reading one byte past NameListMaxBytes (16 MiB, 16,777,216 bytes) tells a source without a
    // known size that is exactly at the limit from one that is over it.
    const QByteArray bytes = file.read(NameListMaxBytes + 1);
    if (bytes.size() > NameListMaxBytes) {
        AError = LanguageManager().GetWithParam(TooLargeText, Name(AFileName));
        return false;
    }
    // A read error is checked only after the size checks, so an oversized file gets the size
    // message.
    if (file.error() != QFileDevice::NoError) {
        AError =
            LanguageManager().GetWithParam(UnreadableText, Name(AFileName), file.errorString());
        return false;
    }
    const QString text = Decode(bytes, AEncoding);
    // A NUL usually means the wrong encoding: a UTF-16LE file without a mark, read as UTF-8,
    // decodes "A" (bytes 41 00) into 'A' followed by a NUL.
    if (text.contains(QChar(0))) {
        AError = LanguageManager().GetWithParam(NotTextText, Name(AFileName));
        return false;
    }
    // ALines is assigned only here, so every failure above leaves the caller's lines as they were.
    ALines = SplitLines(text);
    return true;
}

bool WriteNameListFile(const QString& AFileName, const QStringList& ALines, TListEncoding AEncoding,
                       QString& AError) {
    if (WriteItemListFile(AFileName, ALines, AEncoding))
        return true;
    // WriteItemListFile reports only success or failure, so the message carries the file name and
    // no reason.
    AError = LanguageManager().GetWithParam(UnwritableText, Name(AFileName));
    return false;
}

} // namespace quillon
