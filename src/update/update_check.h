#pragma once

#include "update/http_file_downloader.h"
#include "update/version_info.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The update check, at start-up and on request. It downloads the update file and decides what
// the user sees; the showing itself is left to the callbacks (the update window and message
// boxes live above this module).
namespace quillon {

class TSettings;

inline constexpr const char* TxtServerUnreachable =
    "Der Server ist im Moment nicht zu erreichen. Bitte versuchen Sie es zu einem späteren "
    "Zeitpunkt noch einmal.";
inline constexpr const char* TxtVersionUpToDate =
    "Ihre Version von Quillon ist auf dem neuesten Stand!";

// Registers the texts above with the language manager.
void RegisterUpdateTexts();

// The address of the update file: the environment's QUILLON_UPDATE_URL, else the build's.
QString UpdateFileUrl();
// The download page in German or English: QUILLON_DOWNLOAD_URL (environment, else the build's),
// with "%1" standing for "de" or "en".
QString DownloadPageUrl(bool AEnglish);

class TUpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int StartUpDelayMs = 2048;

    explicit TUpdateCheck(TSettings& ASettings, QObject* parent = nullptr);

    // Silent unless a version above both the running one and the last announced one is
    // offered; then shows it and remembers it as announced.
    void CheckAtStartUp();
    // Always answers: the unreachable-server message, the up-to-date message or the window.
    void CheckOnRequest();

    // The update window: version text and the notes in the interface language.
    std::function<void(const QString& AVersion, const QStringList& ANotes)> OnShowUpdate;
    // An information box with a translated text.
    std::function<void(const QString& AText)> OnMessage;

    // Seams for tests.
    TVersionInfoRec Running = RunningVersion();
    int Delay = StartUpDelayMs;
    THttpFileDownloader& StartUpDownloader() { return FStartUpDownloader; }
    THttpFileDownloader& RequestDownloader() { return FRequestDownloader; }

Q_SIGNALS:
    // After each check has done all it does (the window, if any, closed again).
    void CheckDone();

private:
    void StartUpFinished();
    void RequestFinished();
    void ShowUpdate(const class TUpdateInfo& AInfo);

    TSettings& FSettings;
    THttpFileDownloader FStartUpDownloader;
    THttpFileDownloader FRequestDownloader;
};

} // namespace quillon
