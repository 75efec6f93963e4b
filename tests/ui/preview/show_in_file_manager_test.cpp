// "Im Explorer zeigen": the file manager's ShowItems call on the session bus, and the folders
// opened when no file manager answers. A private dbus-daemon stands in for the session bus.
#include "ui/preview/show_in_file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

TEST(ShowInFileManager, UrisAreEncodedAndFallbackOpensEachFolderOnce) {
    const QStringList paths{u"/data/Fotos 2024/Bild #1.jpg"_s, u"/data/Fotos 2024/ä%.txt"_s,
                            u"/data/Musik/"_s, u"/data/Fotos 2024/../Fotos 2024/c"_s};
    EXPECT_EQ(FileManagerUris(paths),
              (QStringList{u"file:///data/Fotos%202024/Bild%20%231.jpg"_s,
                           u"file:///data/Fotos%202024/%C3%A4%25.txt"_s, u"file:///data/Musik"_s,
                           u"file:///data/Fotos%202024/c"_s}));
    EXPECT_EQ(FileManagerFallbackFolders(paths), (QStringList{u"/data/Fotos 2024"_s, u"/data"_s}));
}

// Answers ShowItems like a file manager and keeps what it was given.
class TFakeFileManager : public QDBusVirtualObject {
public:
    QStringList Uris;
    int Calls = 0;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& AMessage, const QDBusConnection& AConnection) override {
        if (AMessage.member() != u"ShowItems"_s)
            return false;
        ++Calls;
        Uris = AMessage.arguments().value(0).toStringList();
        AConnection.send(AMessage.createReply());
        return true;
    }
};

// Both cases share one private bus: the session bus connection is made once per process.
TEST(ShowInFileManager, BusCallSelectsTheItemsElseFoldersAreOpened) {
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QProcess bus;
    bus.start(daemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
    ASSERT_TRUE(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());

    QStringList opened;
    const TOpenFolder previous =
        SetFileManagerFolderOpener([&opened](const QString& f) { opened.append(f); });
    const QStringList items{u"/data/a b.txt"_s, u"/data/sub/c.txt"_s, u"/data/d.txt"_s};

    // A file manager answers: it gets every item in one call.
    TFakeFileManager fm;
    QDBusConnection own = QDBusConnection::connectToBus(QString::fromUtf8(address), u"fm"_s);
    ASSERT_TRUE(own.registerService(u"org.freedesktop.FileManager1"_s));
    ASSERT_TRUE(own.registerVirtualObject(u"/org/freedesktop/FileManager1"_s, &fm));
    QPointer<QObject> pending = ShowItemsInFileManager(items);
    ASSERT_TRUE(pending);
    QTRY_VERIFY_WITH_TIMEOUT(pending.isNull(), 10000);
    EXPECT_EQ(fm.Calls, 1);
    EXPECT_EQ(fm.Uris, FileManagerUris(items));
    EXPECT_TRUE(opened.isEmpty());

    // Gone again: each folder is opened once.
    own.unregisterObject(u"/org/freedesktop/FileManager1"_s);
    ASSERT_TRUE(own.unregisterService(u"org.freedesktop.FileManager1"_s));
    pending = ShowItemsInFileManager(items);
    ASSERT_TRUE(pending);
    QTRY_VERIFY_WITH_TIMEOUT(pending.isNull(), 10000);
    EXPECT_EQ(opened, (QStringList{u"/data"_s, u"/data/sub"_s}));
    EXPECT_EQ(fm.Calls, 1);

    QDBusConnection::disconnectFromBus(u"fm"_s);
    SetFileManagerFolderOpener(previous);
    bus.terminate();
    bus.waitForFinished();
}

} // namespace
} // namespace quillon
