/*
 * Finds the folder to remember after paths are added by splitting the cleaned paths into
 * components and keeping the prefix they share.
 */
#include "ui/main/drop_paths.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

QStringList Components(const QString& path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path)).split(QLatin1Char('/'));
}

QString FolderOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QDir::cleanPath(path);
    return QDir::cleanPath(info.absolutePath());
}

} // namespace

QString CommonFolderOfPaths(const QStringList& APaths) {
    if (APaths.isEmpty())
        return {};
    if (APaths.size() == 1)
        return FolderOf(APaths.first());
    // E.g. "/a/photo1" and "/a/photo2" split into {"", "a", "photo1"} and {"", "a", "photo2"}, and
    // the two shared components join to "/a". Relative paths with no shared first part give an
    // empty result.
    QStringList common = Components(APaths.first());
    for (qsizetype i = 1; i < APaths.size(); ++i) {
        const QStringList parts = Components(APaths[i]);
        qsizetype n = 0;
        while (n < common.size() && n < parts.size() && common[n] == parts[n])
            ++n;
        common.resize(n);
    }
    if (common.isEmpty())
        return {};
    // Absolute paths start with an empty component (the root).
    QString path = common.join(QLatin1Char('/'));
    if (path.isEmpty())
        path = QStringLiteral("/");
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return QDir::cleanPath(info.absolutePath());
    return path;
}

} // namespace quillon
