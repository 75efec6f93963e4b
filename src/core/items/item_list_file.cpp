/*
 * Reads and writes item list text files and links them to the planner and the display list. Import
 * reads a file into lines and books them for adding as a first run; export writes the display's
 * row names. Decode and Encode convert between bytes and text for each TListEncoding, and a
 * byte-order mark at the start of a read file wins over the chosen encoding. The two German
 * caption texts are registered with the language manager so that they can be translated.
 */
#include "core/items/item_list_file.h"

#include "core/items/planner.h"
#include "core/items/sources.h"
#include "core/settings/settings.h"
#include "platform/read_limited.h"
#include "translation/language_manager.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace quillon {

// Room for a few million paths; more than this is not a list of ours.
constexpr qint64 kMaxItemListSize = qint64(256) * 1024 * 1024;

// Kept in "Caption|pattern" form; ItemListFileFilter hands out only the caption part.
static const char* const FilterText = "Textdateien (*.txt)|*.txt";
static const char* const SystemEncodingText = "Standard (System)";

// Both texts must be registered before Translate is asked for them in ListEncodingCaption and
// ItemListFileFilter.
void RegisterItemListTexts() {
    LanguageManager().Add(QString::fromUtf8(FilterText));
    LanguageManager().Add(QString::fromUtf8(SystemEncodingText));
}

QString ListEncodingCaption(TListEncoding encoding) {
    switch (encoding) {
    case TListEncoding::lenSystem:
        return LanguageManager().Translate(QString::fromUtf8(SystemEncodingText));
    case TListEncoding::lenAscii:
        return QStringLiteral("ASCII");
    case TListEncoding::lenUtf16LE:
        return QStringLiteral("UTF-16 LE");
    case TListEncoding::lenUtf16BE:
        return QStringLiteral("UTF-16 BE");
    case TListEncoding::lenUtf8:
        return QStringLiteral("UTF-8");
    case TListEncoding::lenLatin1:
        return QStringLiteral("ISO-8859-1");
    }
    // Reached only for a value outside the enum, giving an empty caption.
    return {};
}

QString ItemListFileFilter() {
    // "Caption|pattern" -> "Caption" (which holds the pattern in brackets already).
    const QString f = LanguageManager().Translate(QString::fromUtf8(FilterText));
    // Takes the text before the first '|': "Textdateien (*.txt)|*.txt" gives "Textdateien
    // (*.txt)"; a translation without '|' is returned whole.
    return f.section(u'|', 0, 0);
}

// The marks are tested before the encoding and stripped before decoding, three bytes for UTF-8 and
// two for either UTF-16. ASCII is decoded as Latin-1, so bytes above 127 still give characters
// instead of failing.
static QString Decode(const QByteArray& bytes, TListEncoding encoding) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    switch (encoding) {
    case TListEncoding::lenSystem:
        return QStringDecoder(QStringConverter::System)(bytes);
    case TListEncoding::lenAscii:
    case TListEncoding::lenLatin1:
        return QString::fromLatin1(bytes);
    case TListEncoding::lenUtf16LE:
        return QStringDecoder(QStringConverter::Utf16LE)(bytes);
    case TListEncoding::lenUtf16BE:
        return QStringDecoder(QStringConverter::Utf16BE)(bytes);
    case TListEncoding::lenUtf8:
        return QString::fromUtf8(bytes);
    }
    return {};
}

static QByteArray Encode(const QString& text, TListEncoding encoding) {
    switch (encoding) {
    case TListEncoding::lenSystem:
        return QStringEncoder(QStringConverter::System)(text);
    case TListEncoding::lenAscii: {
        // toLatin1 already turns characters outside Latin-1 into '?'; the loop does the same for
        // 128 to 255, so every byte is 7-bit.
        QByteArray b = text.toLatin1();
        for (char& c : b)
            if (static_cast<unsigned char>(c) > 127)
                c = '?';
        return b;
    }
    case TListEncoding::lenLatin1:
        return text.toLatin1();
    case TListEncoding::lenUtf16LE:
        // The mark lets Decode pick the right byte order on reading, whatever encoding is chosen
        // then.
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    case TListEncoding::lenUtf16BE:
        return QByteArray("\xFE\xFF", 2) +
               QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text));
    case TListEncoding::lenUtf8:
        return text.toUtf8();
    }
    return {};
}

bool ReadItemListFile(const QString& fileName, TListEncoding encoding, QStringList& lines) {
    lines.clear();
    QByteArray bytes;
    // On failure lines stays empty because it was cleared above.
    if (!ReadLimitedFile(fileName, kMaxItemListSize, bytes).Ok())
        return false;
    const QString text = Decode(bytes, encoding);
    // CR LF is listed first so it counts as one break, not as CR and LF apart.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(breaks)) {
        // Emptiness is tested on the trimmed line, but the line is kept untrimmed, with its
        // spaces.
        if (line.trimmed().isEmpty() || line.contains(QChar(0)))
            continue;
        lines.append(line);
    }
    return true;
}

bool WriteItemListFile(const QString& fileName, const QStringList& lines, TListEncoding encoding) {
    QString text;
    // Every line, the last included, ends with LF; an empty list gives an empty text (UTF-16 still
    // gets its mark).
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // cancelled write leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Encode(text, encoding);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ImportItemList(const QString& fileName, TListEncoding encoding, TPlanner& planner) {
    QStringList lines;
    if (!ReadItemListFile(fileName, encoding, lines))
        return false;
    // The folder is remembered only after a successful read, before the paths are booked.
    Settings().LastFileListPath = QFileInfo(fileName).absolutePath();
    // True marks a first run, so with the clear-list option the list is cleared before this batch
    // is added.
    planner.BookAddItems(lines, true);
    return true;
}

bool ExportItemList(const QString& fileName, TListEncoding encoding, const TDisplayItems& display,
                    TSelKind kind, const QList<int>& selectedRows) {
    // A failed write leaves LastFileListPath unchanged.
    if (!WriteItemListFile(fileName, display.RowNames(kind, selectedRows), encoding))
        return false;
    Settings().LastFileListPath = QFileInfo(fileName).absolutePath();
    return true;
}

} // namespace quillon
