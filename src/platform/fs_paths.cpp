/*
 * Path helpers that treat "/" as the root and work on text only, except CleanAbsolutePath, which
 * reads the working folder through getcwd, and IsDriveAvailable, which stats the first folder
 * below the root.
 */
#include "platform/fs_paths.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

QChar PathDelimiter() {
    return QDir::separator();
}

QString IncludeTrailingPathDelimiter(const QString& path) {
    return path.endsWith(PathDelimiter()) ? path : path + PathDelimiter();
}

QString ExcludeTrailingPathDelimiter(const QString& path) {
    QString p = path;
    // The size() > 1 check keeps a lone "/" as the root: "/a//" becomes "/a", and "/" stays "/".
    while (p.size() > 1 && p.endsWith(PathDelimiter()))
        p.chop(1);
    return p;
}

QString CleanAbsolutePath(const QString& path) {
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    // The working folder's name is bytes like any other; QDir::current() would decode it
    // through the locale.
    QByteArray cwd(4096, Qt::Uninitialized);
    // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles until the name
    // fits; any other failure falls back to Qt's locale decoding.
    while (!::getcwd(cwd.data(), size_t(cwd.size()))) {
        if (errno != ERANGE)
            return QDir::cleanPath(QDir::current().absoluteFilePath(path));
        cwd.resize(cwd.size() * 2);
    }
    return QDir::cleanPath(DecodeFileName(cwd.constData()) + PathDelimiter() + path);
}

QString PathRoot(QStringView path) {
    return path.startsWith(PathDelimiter()) ? QString(PathDelimiter()) : QString();
}

bool IsRootPath(QStringView path) {
    // True for "/" or "///": absolute, with nothing left once empty parts are skipped.
    return !path.isEmpty() && PathComponents(path).isEmpty() && !PathRoot(path).isEmpty();
}

QStringList PathComponents(QStringView path) {
    QStringList parts;
    for (QStringView part : path.split(PathDelimiter(), Qt::SkipEmptyParts))
        parts << part.toString();
    return parts;
}

QString ExtractFilePath(QStringView path) {
    const qsizetype i = path.lastIndexOf(PathDelimiter());
    return i < 0 ? QString() : path.left(i + 1).toString();
}

QString ExtractFileName(QStringView path) {
    const qsizetype i = path.lastIndexOf(PathDelimiter());
    // Without a delimiter, lastIndexOf gives -1 and mid(0) returns the whole path.
    return path.mid(i + 1).toString();
}

bool IsDriveAvailable(const QString& path) {
    // A relative path is made absolute first; for "/media/usb/x" only "/media" is checked, and
    // stat must find a folder there.
    const QStringList parts = PathComponents(CleanAbsolutePath(path));
    if (parts.isEmpty())
        return true;
    struct stat st;
    const QByteArray first = EncodeFileName(PathDelimiter() + parts.first());
    return ::stat(first.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace quillon
