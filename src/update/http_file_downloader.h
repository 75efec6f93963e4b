#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QNetworkReply;

// Fetches one small text file over HTTP without blocking the caller: redirects are followed,
// and any failure (no connection, an error status, a time-out, an oversized body) gives an
// empty text. Nothing is reported. Lives on the UI thread; the transfer itself runs in Qt's
// network thread, and the end is announced back on the UI thread.
namespace quillon {

class THttpFileDownloader : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 5000;
    // The update file is a few kilobytes; anything far larger is not it.
    static constexpr qint64 MaxContentBytes = 1 << 20;

    explicit THttpFileDownloader(QObject* parent = nullptr);
    ~THttpFileDownloader() override;

    // Waits ADelay ms (when above 0), fetches AUrl, puts the body into Content and calls
    // AFinishedEvent. Each call starts a transfer of its own.
    void DownloadFile(const QString& AUrl, int ADelay, std::function<void()> AFinishedEvent);

    const QString& Content() const { return FContent; }

    // Whole-transfer limit, from the request to the last byte (tests shorten it).
    int TimeoutMs = DefaultTimeoutMs;

Q_SIGNALS:
    void Finished();

private:
    void Start(const QString& AUrl, std::function<void()> AFinishedEvent);
    void Finish(QNetworkReply* AReply, const std::function<void()>& AFinishedEvent);

    QString FContent;
};

} // namespace quillon
