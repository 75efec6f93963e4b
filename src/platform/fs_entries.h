#pragma once

#include <QString>
#include <QStringList>

#include <system_error>

// Questions about entries on disk and the rename that never replaces anything.
namespace quillon {

enum class TEntryKind { None, File, Folder, Other };

// What is at `path`. A symbolic link counts as Folder when it points to a folder and as File
// otherwise (also when dangling): it is an entry a rename would collide with.
TEntryKind EntryKindAt(const QString& path);
// Whether `path` itself is a symbolic link (never followed).
bool IsSymLink(const QString& path);
// The names in `folder` other than "." and "..", in listing order, decoded byte-exactly. False
// (with the system's error number in `error`) when the folder cannot be listed.
bool ListEntryNames(const QString& folder, QStringList& names, int* error = nullptr);

// Same device and inode (both exist).
bool IsSameEntry(const QString& a, const QString& b);
// Whether an entry exists at `target` that is not the item at `self` itself (a change of case
// on a case-folding file system finds the item itself and is no conflict).
bool TargetExistsNotSelf(const QString& target, const QString& self);
// The kind of such an entry, None when the target is free or is the item itself.
TEntryKind TargetEntryNotSelf(const QString& target, const QString& self);

// Renames `from` to `to` without ever replacing an existing entry at `to`:
// renameat2(RENAME_NOREPLACE); where the file system refuses that flag, link + unlink for files
// and a check immediately before rename(2) for folders. A change of case on a case-folding file
// system (the target is the item itself) is carried out. Returns an empty error on success,
// std::errc::file_exists when the target is taken, else the system's error.
std::error_code RenameNoReplace(const QString& from, const QString& to);
// The path RenameNoReplace takes where the file system refuses RENAME_NOREPLACE; exposed so the
// fallbacks can be tested on any file system.
std::error_code RenameNoReplaceWithoutFlag(const QString& from, const QString& to);

} // namespace quillon
