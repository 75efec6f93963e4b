#pragma once

#include <QString>

#include <functional>
#include <system_error>

// Moving one file to a path that must not exist yet, on the same file system or across.
namespace quillon {

// Called after each copied chunk with the bytes copied so far and the file's size; returning
// false cancels the copy.
using TTransferProgress = std::function<bool(qint64 done, qint64 total)>;

// Moves `source` (a file or a symbolic link) to `target` without ever replacing an entry at
// `target`. On one file system this is the no-replace rename. Across file systems the file is
// copied in chunks to an unnamed file in the target folder (O_TMPFILE; where the file system
// lacks those, to a fresh hidden name created exclusively, see IsPartialCopyName), given the
// source's permissions, owner (where allowed) and both times, synced, linked or renamed into
// place without replacing, and only then is the source removed. Cancel or failure removes the
// partial copy (only while it is still the one created) and leaves the source untouched.
// Returns an empty code on success, std::errc::operation_canceled when the progress routine
// cancelled, else the system's error.
std::error_code MoveFileWithProgress(const QString& source, const QString& target,
                                     const TTransferProgress& progress = {});

// The copy part alone (always copies, even on one file system); same guarantees.
std::error_code CopyThenReplaceSource(const QString& source, const QString& target,
                                      const TTransferProgress& progress = {});

// Whether `name` (a name without folder) has the form of the hidden name a copy is written to
// where unnamed files are not available: ".quillon-part-" + 16 hex digits + ".tmp", the same
// length for every file. Such a file left behind by a killed process can be recognised by this.
bool IsPartialCopyName(QStringView name);

// Whether copies are written to unnamed files where the file system has them (tests switch it
// off to exercise the named fallback).
bool& UseUnnamedCopies();

// The text shown for a failed file operation: the system's message for the code.
QString SystemErrorText(const std::error_code& code);

} // namespace quillon
