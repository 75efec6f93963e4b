/*
 * Fetches a URL's body as text, optionally after a delay, stores it in FContent, then calls the
 * caller's callback and emits Finished. Each transfer gets its own network manager; a timer and a
 * progress check abort transfers that take longer than TimeoutMs or grow past MaxContentBytes.
 * Finish keeps the body only for an error-free reply with a 2xx status, and the destructor aborts
 * transfers still running without calling back.
 */
#include "update/http_file_downloader.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace quillon {

namespace {

bool IsLoopbackHost(const QUrl& AUrl) {
    const QString host = AUrl.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

THttpFileDownloader::THttpFileDownloader(QObject* parent) : QObject(parent) {}

THttpFileDownloader::~THttpFileDownloader() {
    // Transfers still running end silently: their callbacks belong to a caller that is leaving.
    const auto replies = findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        // Aborting emits finished; disconnecting first keeps Finish and the callback from running.
        reply->disconnect(this);
        reply->abort();
    }
}

void THttpFileDownloader::DownloadFile(const QString& AUrl, int ADelay,
                                       std::function<void()> AFinishedEvent) {
    if (ADelay > 0) {
        // The timer's context is this object, so a delayed start is dropped if the downloader is
        // destroyed first; mutable lets the callback be moved on into Start.
        QTimer::singleShot(ADelay, this, [this, AUrl, cb = std::move(AFinishedEvent)]() mutable {
            Start(AUrl, std::move(cb));
        });
    } else {
        Start(AUrl, std::move(AFinishedEvent));
    }
}

void THttpFileDownloader::Start(const QString& AUrl, std::function<void()> AFinishedEvent) {
    const QUrl url(AUrl);
    // One manager per transfer, so a proxy choice never leaks into another transfer.
    auto* manager = new QNetworkAccessManager(this);
    if (IsLoopbackHost(url))
        manager->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    QNetworkReply* reply = manager->get(request);

    // The reply is the timer's context, so once the reply is deleted with its manager the pending
    // abort is dropped.
    QTimer::singleShot(TimeoutMs, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > MaxContentBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, cb = std::move(AFinishedEvent)] { Finish(reply, cb); });
}

void THttpFileDownloader::Finish(QNetworkReply* AReply,
                                 const std::function<void()>& AFinishedEvent) {
    // The status is 0 when no HTTP response came, which fails the 2xx test.
    const int status = AReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = AReply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // The progress check may come too late when the whole body arrives at once.
    const QByteArray body = ok ? AReply->readAll() : QByteArray();
    // A failed or oversized transfer leaves FContent empty, the same as an empty body.
    FContent = body.size() <= MaxContentBytes ? QString::fromUtf8(body) : QString();
    // The manager owns the reply and goes with it.
    AReply->manager()->deleteLater();
    if (AFinishedEvent)
        AFinishedEvent();
    Q_EMIT Finished();
}

} // namespace quillon
