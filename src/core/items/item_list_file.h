#pragma once

#include "core/text/enum_names.h"

#include <QString>
#include <QStringList>

// Item list text files: one full path per line, in the encoding chosen in the file dialog.
namespace quillon {

// The dialog's encodings. ISO-8859-1 stands in for UTF-7.
enum class TListEncoding { lenSystem, lenAscii, lenUtf16LE, lenUtf16BE, lenUtf8, lenLatin1 };
QUILLON_ENUM_NAMES(TListEncoding, "lenSystem", "lenAscii", "lenUtf16LE", "lenUtf16BE", "lenUtf8",
                   "lenLatin1");

// The caption of an encoding for the dialog, translated.
QString ListEncodingCaption(TListEncoding encoding);
// The dialog's filter ("Textdateien (*.txt)"), translated, in the form Qt's dialogs take.
QString ItemListFileFilter();
void RegisterItemListTexts();

// The lines of the file: a byte-order mark overrides the chosen encoding; line breaks CR LF, LF
// or CR; blank lines and lines holding NUL characters (binary garbage) are dropped. False (and
// no lines) when the file cannot be read, is not a regular file or is larger than 256 MiB.
bool ReadItemListFile(const QString& fileName, TListEncoding encoding, QStringList& lines);
// Writes the lines, each ended by LF (UTF-16 with its byte-order mark), atomically. Characters
// the encoding cannot hold become "?".
bool WriteItemListFile(const QString& fileName, const QStringList& lines, TListEncoding encoding);

class TPlanner;
class TDisplayItems;
enum class TSelKind;

// Import: books the file's paths for adding (as a first run). Export: the full names of all rows
// or of the selected rows, in row order. Both remember the file's folder in the settings
// (LastFileListPath).
bool ImportItemList(const QString& fileName, TListEncoding encoding, TPlanner& planner);
bool ExportItemList(const QString& fileName, TListEncoding encoding, const TDisplayItems& display,
                    TSelKind kind, const QList<int>& selectedRows = {});

} // namespace quillon
