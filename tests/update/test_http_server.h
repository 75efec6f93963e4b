#pragma once

#include "persistence/stored_encodings.h"

#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// A tiny HTTP server on 127.0.0.1 for the update check's tests: one canned answer per path.
namespace quillon::test {

struct THttpAnswer {
    int Status = 200;
    QByteArray Body;
    QByteArray Location; // for redirects
    bool Hang = false;   // accepts the request and never answers

    static THttpAnswer Reply(int AStatus, const QByteArray& ABody) {
        return {AStatus, ABody, {}, false};
    }
    static THttpAnswer Redirect(const QString& AUrl) { return {302, {}, AUrl.toUtf8(), false}; }
    static THttpAnswer Silent() { return {200, {}, {}, true}; }
};

class TTestHttpServer : public QObject {
public:
    TTestHttpServer() {
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = FServer.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { OnRead(s); });
            }
        });
    }

    bool Listen() {
        const bool ok = FServer.listen(QHostAddress::LocalHost, 0);
        FPort = FServer.serverPort();
        return ok;
    }
    // Stops listening: a port on which nothing answers any more.
    void Close() { FServer.close(); }
    QString Url(const QString& APath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(APath);
    }

    QHash<QString, THttpAnswer> Routes; // path -> answer; unknown paths give 404
    QStringList Requests;               // the paths asked for, in order

private:
    void OnRead(QTcpSocket* ASocket) {
        QByteArray& buffer = FBuffers[ASocket];
        buffer += ASocket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> words = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
        Requests << path;
        THttpAnswer answer{404, "not here", {}, false};
        if (Routes.contains(path))
            answer = Routes.value(path);
        if (answer.Hang)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + " X\r\n";
        head += "Content-Type: text/xml\r\nConnection: close\r\n";
        head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
        if (!answer.Location.isEmpty())
            head += "Location: " + answer.Location + "\r\n";
        ASocket->write(head + "\r\n" + answer.Body);
        ASocket->disconnectFromHost();
    }

    QTcpServer FServer;
    quint16 FPort = 0;
    QHash<QTcpSocket*, QByteArray> FBuffers;
};

// An update file as the server offers it; an empty version leaves the element out.
inline QByteArray UpdateFile(const QString& AVersion, const QStringList& ANotesDe = {},
                             const QStringList& ANotesEn = {}) {
    auto notes = [](const QStringList& lines) -> QByteArray {
        return "<TStringList><DefinedProperties>" + EncodeStringListBlock(lines).toBase64() +
               "</DefinedProperties></TStringList>";
    };
    QByteArray xml = "<UpdateInfo>";
    if (!AVersion.isEmpty()) {
        const QStringList p = AVersion.split(u'.');
        xml += "<Version><Major>" + p.value(0).toUtf8() + "</Major><Minor>" + p.value(1).toUtf8() +
               "</Minor><Release>" + p.value(2).toUtf8() + "</Release></Version>";
    }
    xml += "<Changelog><De>" + notes(ANotesDe) + "</De><En>" + notes(ANotesEn) +
           "</En></Changelog></UpdateInfo>";
    return xml;
}

// Runs the event loop until the signal comes or AMaxMs pass (a guard, not a pause): true when
// it came.
template <typename TSender, typename TSignal>
bool WaitForSignal(TSender* ASender, TSignal ASignal, int AMaxMs = 10000) {
    QEventLoop loop;
    bool fired = false;
    QObject::connect(ASender, ASignal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(AMaxMs, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

} // namespace quillon::test
