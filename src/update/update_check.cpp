/*
 * Works out the update-file and download-page addresses, and runs the two update checks. Each
 * check gives its own downloader the address and a callback. The callback reads that downloader's
 * Content, parses it into a TUpdateInfo, chooses between the update window, a message or nothing,
 * and then emits CheckDone. The start-up check waits Delay ms and shows only a version above both
 * Running and the one stored in FSettings, which it also updates. The on-request check compares
 * only against Running and always answers.
 */
#include "update/update_check.h"

#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "update/update_info.h"

namespace quillon {

namespace {

#ifdef QUILLON_UPDATE_URL
const char* const BuildUpdateUrl = QUILLON_UPDATE_URL;
#else
const char* const BuildUpdateUrl = "https://quillon.example.org/update/UpdateInfo.xml";
#endif
#ifdef QUILLON_DOWNLOAD_URL
const char* const BuildDownloadUrl = QUILLON_DOWNLOAD_URL;
#else
const char* const BuildDownloadUrl = "https://quillon.example.org/%1/download/";
#endif

// An empty variable counts as unset, so setting it to "" still gives the build's value.
QString FromEnvironment(const char* AName, const char* ABuildValue) {
    const QString value = qEnvironmentVariable(AName);
    return value.isEmpty() ? QString::fromUtf8(ABuildValue) : value;
}

QString Tr(const char* AGerman) {
    return LanguageManager().Translate(QString::fromUtf8(AGerman));
}

} // namespace

void RegisterUpdateTexts() {
    LanguageManager().Add(QString::fromUtf8(TxtServerUnreachable));
    LanguageManager().Add(QString::fromUtf8(TxtVersionUpToDate));
}

QString UpdateFileUrl() {
    return FromEnvironment("QUILLON_UPDATE_URL", BuildUpdateUrl);
}

// For example, a value "site/%1/download/" with AEnglish true becomes "site/en/download/". A value
// without "%1" is returned unchanged for both languages.
QString DownloadPageUrl(bool AEnglish) {
    const QString url = FromEnvironment("QUILLON_DOWNLOAD_URL", BuildDownloadUrl);
    return url.contains(QLatin1String("%1"))
               ? url.arg(AEnglish ? QStringLiteral("en") : QStringLiteral("de"))
               : url;
}

TUpdateCheck::TUpdateCheck(TSettings& ASettings, QObject* parent)
    : QObject(parent), FSettings(ASettings) {
    // Registered here, so the two texts are known to the language manager before either message
    // can be translated.
    RegisterUpdateTexts();
}

void TUpdateCheck::CheckAtStartUp() {
    // Each check has a downloader of its own, so a start-up check and a request running at the
    // same time never read each other's Content.
    FStartUpDownloader.DownloadFile(UpdateFileUrl(), Delay, [this] { StartUpFinished(); });
}

void TUpdateCheck::CheckOnRequest() {
    FRequestDownloader.DownloadFile(UpdateFileUrl(), 0, [this] { RequestFinished(); });
}

void TUpdateCheck::ShowUpdate(const TUpdateInfo& AInfo) {
    // Any interface language other than English gets the German notes.
    const bool english = LanguageManager().Language() == TLanguageType::lngEn;
    if (OnShowUpdate)
        OnShowUpdate(AInfo.FVersionInfo.Text(), english ? AInfo.FStringsEn : AInfo.FStringsDe);
}

void TUpdateCheck::StartUpFinished() {
    const QString& content = FStartUpDownloader.Content();
    if (!content.isEmpty()) {
        TUpdateInfo info;
        info.LoadFromString(content);
        // An empty or malformed setting gives the initial record, whose Value is 1,000,000. A
        // stored "4.0.1" gives 4,000,001, so a file offering 4.0.1 is not shown again.
        const TVersionInfoRec last = ParseVersionText(FSettings.LastReportedVersion);
        const bool show = info.GetUpdateState(Running) == TUpdateState::updAvailable &&
                          last.Value() < info.FVersionInfo.Value();
        // Remembered before showing: the window is modal and the program may close meanwhile.
        // A reply that names no version (an error page, say) is not remembered as one.
        if (info.FVersionInfo.Valid)
            FSettings.LastReportedVersion = info.FVersionInfo.Text();
        if (show)
            ShowUpdate(info);
    }
    Q_EMIT CheckDone();
}

void TUpdateCheck::RequestFinished() {
    const QString& content = FRequestDownloader.Content();
    TUpdateInfo info;
    info.LoadFromString(content);
    // The downloader reports every failure as empty content, so this branch covers all of them.
    if (content.isEmpty()) {
        if (OnMessage)
            OnMessage(Tr(TxtServerUnreachable));
    } else if (info.GetUpdateState(Running) != TUpdateState::updAvailable) {
        if (OnMessage)
            OnMessage(Tr(TxtVersionUpToDate));
    } else {
        ShowUpdate(info);
    }
    // Reached in every branch, and only after the callback has returned.
    Q_EMIT CheckDone();
}

} // namespace quillon
