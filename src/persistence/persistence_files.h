#pragma once

#include <QByteArray>
#include <QString>

// What every writer and reader of this module's files shares.
namespace quillon {

// Creates the file's folder with all missing parents, then replaces the file atomically (a
// temporary file in the same folder renamed into place), so a failed write never destroys the
// previous file. Returns false when the folder cannot be created (nothing is written) or the
// write fails.
bool WriteFileAtomically(const QString& AFileName, const QByteArray& ABytes);

// Reads a whole file. Only a regular file is read (a device or FIFO is rfsNotAFile), and files
// beyond a generous size limit are refused: the program's own files are small, and a huge one
// is not worth holding in memory.
enum class TReadFileStatus { rfsOk, rfsMissing, rfsEmpty, rfsTooLarge, rfsUnreadable, rfsNotAFile };
TReadFileStatus ReadWholeFile(const QString& AFileName, QByteArray& ABytes);

// German texts of this module: registered with the language manager on first use and
// translated into the current interface language.
QString PersistenceText(const QString& AGerman);
QString PersistenceText(const QString& AGerman, const QString& AParam1);
QString PersistenceText(const QString& AGerman, const QString& AParam1, const QString& AParam2);

// Registers every German text of this module at once (start-up, translation checks).
void RegisterPersistenceTexts();

// The message shown for a file that could not be read: "Die Datei "%s1" konnte nicht gelesen
// werden: %s2" (translated).
QString ReadErrorMessage(const QString& AFileName, const QString& ADetail);

// The program's read-only resource folder (column sets and sample lists): QUILLON_RESOURCE_DIR
// if set, else <executable folder>/../share/quillon, else the source tree's "resources".
// Ends with a separator.
QString GetProgramFolder();

} // namespace quillon
