#pragma once

#include "core/items/item_list_file.h"

#include <QString>
#include <QStringList>

// Name list text files of the name list editor. Unlike item lists, blank lines are kept: they
// are lines of the list ("remove empty lines" acts on them).
namespace quillon {

// Larger files are not name lists; reading one would only stall the window.
inline constexpr qint64 NameListMaxBytes = 16 * 1024 * 1024;

// The lines of a text file in the chosen encoding (a byte-order mark overrides it). False, with
// a message for the user in AError and the lines untouched, when the file cannot be opened, is
// larger than NameListMaxBytes or holds NUL characters (not text, or another encoding).
bool ReadNameListFile(const QString& AFileName, TListEncoding AEncoding, QStringList& ALines,
                      QString& AError);
// Writes the lines in the chosen encoding, replacing the file only once all of it is written.
// False with a message in AError.
bool WriteNameListFile(const QString& AFileName, const QStringList& ALines, TListEncoding AEncoding,
                       QString& AError);

void RegisterNameListFileTexts();

} // namespace quillon
