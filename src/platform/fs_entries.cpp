/*
 * Answers questions about directory entries through lstat, stat and readdir on byte-exact encoded
 * paths, and renames without replacing anything. RenameNoReplace tries renameat2 with
 * RENAME_NOREPLACE and, when the flag is refused, hands over to RenameNoReplaceWithoutFlag. That
 * fallback uses link then unlink for anything but a folder, and a check then rename(2) for folders
 * or file systems without hard links. Both treat an occupied target that is the source itself
 * under a change of case (IsCaseChangeOfSelf, which asks fs_rules for the target folder's rule
 * set) as free and carry it out with a plain rename. Errors come back as generic-category codes
 * built from errno.
 */
#include "platform/fs_entries.h"
#include "platform/file_names.h"

#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

std::error_code Errno(int e) {
    return {e, std::generic_category()};
}

bool LStat(const QString& path, struct stat& st) {
    return ::lstat(EncodeFileName(path).constData(), &st) == 0;
}

// `to` names the entry `from` itself under another spelling: a change of case on a file system
// that folds case. A hard link under another name is not the item itself.
bool IsCaseChangeOfSelf(const QString& from, const QString& to) {
    // The same inode alone would also match a hard link, so Windows rules and a case-insensitively
    // equal name are also required. That narrows it to a respelling such as /mnt/usb/a.txt to
    // /mnt/usb/A.txt on vfat, where lstat of both spellings finds one entry.
    return from != to && IsSameEntry(from, to) &&
           RulesForPath(ExtractFilePath(to)) == TFsRules::Windows &&
           SameName(from, to, TFsRules::Windows);
}

std::error_code PlainRename(const QString& from, const QString& to) {
    if (::rename(EncodeFileName(from).constData(), EncodeFileName(to).constData()) == 0)
        return {};
    return Errno(errno);
}

} // namespace

TEntryKind EntryKindAt(const QString& path) {
    struct stat st;
    if (path.isEmpty() || !LStat(path, st))
        return TEntryKind::None;
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        // stat follows the link; a dangling or unreadable target fails here, and the link is then
        // reported as File.
        const bool toFolder =
            ::stat(EncodeFileName(path).constData(), &target) == 0 && S_ISDIR(target.st_mode);
        return toFolder ? TEntryKind::Folder : TEntryKind::File;
    }
    if (S_ISREG(st.st_mode))
        return TEntryKind::File;
    if (S_ISDIR(st.st_mode))
        return TEntryKind::Folder;
    return TEntryKind::Other;
}

bool IsSymLink(const QString& path) {
    struct stat st;
    return !path.isEmpty() && LStat(path, st) && S_ISLNK(st.st_mode);
}

bool ListEntryNames(const QString& folder, QStringList& names, int* error) {
    DIR* dir = ::opendir(EncodeFileName(folder).constData());
    if (!dir) {
        if (error)
            *error = errno;
        return false;
    }
    while (const dirent* e = ::readdir(dir)) {
        const char* n = e->d_name;
        // Skips exactly "." and ".."; names such as "..." or ".x" are kept. Names are appended, so
        // entries already in `names` stay.
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        names.append(DecodeFileName(n));
    }
    ::closedir(dir);
    return true;
}

bool IsSameEntry(const QString& a, const QString& b) {
    struct stat sa, sb;
    return LStat(a, sa) && LStat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

TEntryKind TargetEntryNotSelf(const QString& target, const QString& self) {
    const TEntryKind kind = EntryKindAt(target);
    if (kind == TEntryKind::None)
        return kind;
    // An identical spelling is the item itself, even on a case-sensitive file system.
    if (target == self || IsCaseChangeOfSelf(self, target))
        return TEntryKind::None;
    return kind;
}

bool TargetExistsNotSelf(const QString& target, const QString& self) {
    return TargetEntryNotSelf(target, self) != TEntryKind::None;
}

std::error_code RenameNoReplace(const QString& from, const QString& to) {
    const QByteArray f = EncodeFileName(from), t = EncodeFileName(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int e = errno;
    if (e == EEXIST)
        return IsCaseChangeOfSelf(from, to) ? PlainRename(from, to) : Errno(EEXIST);
    if (e == EINVAL || e == ENOSYS || e == ENOTSUP)
        return RenameNoReplaceWithoutFlag(from, to);
    return Errno(e);
}

std::error_code RenameNoReplaceWithoutFlag(const QString& from, const QString& to) {
    const QByteArray f = EncodeFileName(from), t = EncodeFileName(to);
    struct stat st;
    if (::lstat(f.constData(), &st) != 0)
        return Errno(errno);
    if (!S_ISDIR(st.st_mode)) {
        // link() fails when the target exists, so nothing can be replaced.
        if (::link(f.constData(), t.constData()) == 0) {
            // Both names now point to the file; if the old one cannot be removed, the new link is
            // dropped so the file stays under its old name only.
            if (::unlink(f.constData()) == 0)
                return {};
            const int e = errno;
            ::unlink(t.constData());
            return Errno(e);
        }
        const int e = errno;
        if (e == EEXIST)
            return IsCaseChangeOfSelf(from, to) ? PlainRename(from, to) : Errno(EEXIST);
        if (e != EPERM && e != EOPNOTSUPP && e != ENOTSUP && e != EMLINK)
            return Errno(e);
        // The file system has no hard links (vfat, exFAT): check, then rename.
    }
    struct stat existing;
    if (::lstat(t.constData(), &existing) == 0)
        return IsCaseChangeOfSelf(from, to) ? PlainRename(from, to) : Errno(EEXIST);
    return PlainRename(from, to);
}

} // namespace quillon
