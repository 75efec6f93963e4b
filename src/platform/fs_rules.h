#pragma once

#include <QString>
#include <QStringView>

// File-name rules. Windows folds case in file names and Linux does not, except on the Windows
// file systems that Linux mounts (vfat, exFAT, NTFS, SMB/CIFS); so the rules follow the file
// system of the folder concerned, not the operating system. Both rule sets are pure functions;
// only RulesForPath looks at the disk.
namespace quillon {

enum class TFsRules { Posix, Windows };

// The rule set of the file system holding `path` (or its nearest existing ancestor); decided
// by statfs and cached per device. Posix when nothing of the path exists.
TFsRules RulesForPath(const QString& path);
// The rule set for a statfs magic number and, for FUSE, the mount's type name ("fuseblk").
TFsRules RulesForFsType(unsigned long magic, QStringView fuseType = {});

// The key under which names are identical: the name itself under POSIX rules, the program's
// lower-case mapping (A-Z, Ä Ö Ü) under Windows rules.
QString NameKey(QStringView name, TFsRules rules);
bool SameName(QStringView a, QStringView b, TFsRules rules);

// Codes 0-31 and " * / : < > ? \ | under Windows rules; codes 0-31 and "/" under POSIX rules.
bool IsInvalidNameChar(QChar c, TFsRules rules);
bool HasInvalidNameChars(QStringView name, TFsRules rules);

// A name (last component) or a full path that the file system cannot hold. POSIX: a name over
// 255 bytes of UTF-8 or a path of 4096 bytes or more. Windows file systems mounted by Linux: a
// name over 255 UTF-16 units, and the POSIX path limit.
bool IsNameTooLong(QStringView name, TFsRules rules);
bool IsPathTooLong(QStringView fullPath, TFsRules rules);

} // namespace quillon
