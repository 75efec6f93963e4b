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
// copied in chunks to a hidden name in the target folder (".<name>.quillon-part"), given the
// source's permissions, owner (where allowed) and times, synced, renamed into place without
// replacing, and only then is the source removed. Cancel or failure removes the partial copy and
// leaves the source untouched. Returns an empty code on success, std::errc::operation_canceled
// when the progress routine cancelled, else the system's error.
std::error_code MoveFileWithProgress(const QString& source, const QString& target,
                                     const TTransferProgress& progress = {});

// The copy part alone (always copies, even on one file system); same guarantees.
std::error_code CopyThenReplaceSource(const QString& source, const QString& target,
                                      const TTransferProgress& progress = {});

// The hidden name a copy goes to before it is renamed into place.
QString PartialCopyName(const QString& target);

// The text shown for a failed file operation: the system's message for the code.
QString SystemErrorText(const std::error_code& code);

} // namespace quillon
