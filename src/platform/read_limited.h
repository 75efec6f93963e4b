#pragma once

#include <QByteArray>
#include <QString>

// Reads a file the program opens on the user's behalf (lists, settings, languages, action
// lists). Only a regular file is read, and only up to a limit: a device such as /dev/zero, a
// FIFO or a file that keeps growing must end in a clear failure, not in a hang or an
// allocation that kills the process.
namespace quillon {

enum class TReadLimitedStatus { Ok, Missing, NotAFile, TooLarge, Unreadable };

struct TReadLimitedResult {
    TReadLimitedStatus Status = TReadLimitedStatus::Unreadable;
    int Errno = 0; // the system's error for Missing and Unreadable
    bool Ok() const { return Status == TReadLimitedStatus::Ok; }
};

// Opens without blocking (a FIFO would wait for a writer), checks that `path` is a regular file
// (following symbolic links) of at most `maxBytes`, and reads it whole into `bytes` (empty on
// failure).
TReadLimitedResult ReadLimitedFile(const QString& path, qint64 maxBytes, QByteArray& bytes);

// Whether `path` names a regular file (following symbolic links); a cheap check before offering
// a file, not a substitute for ReadLimitedFile.
bool IsRegularFile(const QString& path);

} // namespace quillon
