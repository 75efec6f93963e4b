/*
 * Shows files in the desktop's file manager. With a connected session bus, it sends one
 * asynchronous ShowItems call carrying every item as a URI, and if that call fails it opens each
 * distinct parent folder instead. Without a bus it opens those folders right away. Folders are
 * opened through a replaceable opener held in a function-local static, which defaults to
 * QDesktopServices while it is empty.
 */
#include "ui/preview/show_in_file_manager.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#ifdef QUILLON_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace quillon {

namespace {

TOpenFolder& FolderOpener() {
    // Created on first use and empty until SetFileManagerFolderOpener stores a function.
    static TOpenFolder opener;
    return opener;
}

void OpenFolders(const QStringList& AFolders) {
    for (const QString& f : AFolders) {
        if (FolderOpener())
            FolderOpener()(f);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(f));
    }
}

} // namespace

QStringList FileManagerUris(const QStringList& APaths) {
    QStringList uris;
    uris.reserve(APaths.size());
    for (const QString& p : APaths)
        uris.append(QUrl::fromLocalFile(QDir::cleanPath(p)).toString(QUrl::FullyEncoded));
    return uris;
}

QStringList FileManagerFallbackFolders(const QStringList& APaths) {
    QStringList folders;
    for (const QString& p : APaths) {
        // absolutePath gives the parent folder even when the path is itself a folder. Duplicates
        // are dropped, so "/x/a" and "/x/b" yield "/x" once.
        const QString folder = QFileInfo(QDir::cleanPath(p)).absolutePath();
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

TOpenFolder SetFileManagerFolderOpener(TOpenFolder AOpener) {
    // The old opener is moved out before the new one is stored, so the caller can put it back
    // later.
    TOpenFolder previous = std::move(FolderOpener());
    FolderOpener() = std::move(AOpener);
    return previous;
}

QObject* ShowItemsInFileManager(const QStringList& APaths) {
    if (APaths.isEmpty())
        return nullptr;
    const QStringList folders = FileManagerFallbackFolders(APaths);
#ifdef QUILLON_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // One call with every item: file managers open one window per folder with all of
        // that folder's items selected, instead of one window per item.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        // ShowItems takes the list of URIs and a startup id, which is passed empty here.
        call << FileManagerUris(APaths) << QString();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        // The watcher is the connection's context and deletes itself after the answer. The
        // fallback folders were copied into the lambda because APaths may be gone by then.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [folders](QDBusPendingCallWatcher* w) {
                             if (w->isError())
                                 OpenFolders(folders);
                             w->deleteLater();
                         });
        return watcher;
    }
#endif
    OpenFolders(folders);
    return nullptr;
}

} // namespace quillon
