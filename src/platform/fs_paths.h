#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Paths: the native separator and the file system root. Paths are made absolute and cleaned,
// symbolic links are not resolved.
namespace quillon {

QChar PathDelimiter();
QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);

// Absolute (against the working folder), "." and ".." resolved lexically, no trailing delimiter
// except for the root; empty stays empty.
QString CleanAbsolutePath(const QString& path);
// The root of an absolute path with its trailing delimiter ("/"); empty for a relative path.
QString PathRoot(QStringView path);
bool IsRootPath(QStringView path);
// The components below the root ("/a/b/c.txt" -> a, b, c.txt).
QStringList PathComponents(QStringView path);
// "/a/b/c.txt" -> "/a/b/" and "c.txt".
QString ExtractFilePath(QStringView path);
QString ExtractFileName(QStringView path);

// Whether the "drive" of `path` is there: on Linux the first folder below the root (a mount
// point such as /media or /mnt, or a top-level folder) exists. The root itself always is.
bool IsDriveAvailable(const QString& path);

} // namespace quillon
