/*
 * Works out the per-user data folder and the previous version's folder, creates the data folder,
 * and copies the previous folder into it once. Both folder functions first check QUILLON_DATA_DIR.
 * When it is set, the data folder comes from that variable and the previous folder comes only from
 * QUILLON_PREVIOUS_DATA_DIR. Every folder path passes through WithDelim, so callers can append
 * file names directly. TakeOverPreviousDataFolder checks all of its guards before CopyTree walks
 * the old tree.
 */
#include "core/settings/data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {

// Makes the path absolute against the current directory, resolves "." and "..", and adds a
// trailing '/'; from "/home/u", "data/../x" becomes "/home/u/x/". An empty path stays empty, so
// callers can tell that no folder is set.
static QString WithDelim(const QString& path) {
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // cleanPath drops a trailing slash except on the root "/", so this check keeps the root from
    // getting a second one.
    return clean.endsWith(u'/') ? clean : clean + u'/';
}

static QString AppDataBase() {
    return WithDelim(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString GetDataFolder() {
    const QString env = qEnvironmentVariable("QUILLON_DATA_DIR");
    if (!env.isEmpty())
        return WithDelim(env);
    return AppDataBase() + QStringLiteral("Quillon/");
}

QString GetPreviousDataFolder() {
    // With the variable set, an unset QUILLON_PREVIOUS_DATA_DIR gives an empty path, which the
    // take-over rejects.
    if (!qEnvironmentVariableIsEmpty("QUILLON_DATA_DIR"))
        return WithDelim(qEnvironmentVariable("QUILLON_PREVIOUS_DATA_DIR"));
    return AppDataBase() + QStringLiteral("Tavrin Quillet/");
}

bool EnsureDataFolder() {
    return QDir().mkpath(GetDataFolder());
}

bool TakeOverPreviousDataFolder() {
    return TakeOverPreviousDataFolder(GetPreviousDataFolder(), GetDataFolder());
}

// Copies the tree below `from` into `to`, replacing files; symbolic links are not followed.
static bool CopyTree(const QString& from, const QString& to) {
    // Becomes true only once a file copy succeeds, so an old tree holding nothing but empty
    // folders returns false.
    bool copied = false;
    QDir src(from);
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString target = QDir(to).filePath(src.relativeFilePath(fi.filePath()));
        // Links, including links to folders, are skipped before the isDir test, because isDir
        // reports true for a link to a folder.
        if (fi.isSymLink())
            continue;
        if (fi.isDir()) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite an existing file, so the target is removed first.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        if (QFile::copy(fi.filePath(), target))
            copied = true;
    }
    return copied;
}

bool TakeOverPreviousDataFolder(const QString& oldFolder, const QString& newFolder) {
    if (oldFolder.isEmpty() || newFolder.isEmpty())
        return false;
    const QDir newDir(newFolder);
    // Any of these entries shows that the new folder is already in use, and copying would
    // overwrite its newer files.
    for (const char* name : {"Settings.xml", "ViewProfile.xml", "Options.xml", "TemplatesV2"})
        if (newDir.exists(QString::fromLatin1(name)))
            return false;
    if (!QFileInfo(oldFolder).isDir())
        return false;
    // The same folder reached through another spelling or a link would otherwise be copied onto
    // itself.
    if (QDir(oldFolder).canonicalPath() == newDir.canonicalPath())
        return false;
    return CopyTree(oldFolder, newFolder);
}

} // namespace quillon
