#pragma once

#include <QStringList>

class QObject;

#include <functional>

namespace quillon {

// Opens the desktop's file manager with the given files and folders selected, through
// org.freedesktop.FileManager1.ShowItems on the session bus. Without a bus, or when no file
// manager answers, each item's folder is opened instead (once per folder). Never waits: the
// bus call is answered later on the UI thread. Returns the object that lives until that answer
// is handled, or nullptr when the folders were opened at once.
QObject* ShowItemsInFileManager(const QStringList& APaths);

// The file URIs the file manager is given, in order.
QStringList FileManagerUris(const QStringList& APaths);
// The folders opened when the file manager cannot select the items: each item's folder once,
// in the order of the items.
QStringList FileManagerFallbackFolders(const QStringList& APaths);

// Seam for tests: replaces how a folder is opened (default: QDesktopServices). Returns the
// previous opener.
using TOpenFolder = std::function<void(const QString&)>;
TOpenFolder SetFileManagerFolderOpener(TOpenFolder AOpener);

} // namespace quillon
