/*
 * Checks version parsing, reading of update files and the comparison with the running version,
 * then the network side against the local test server: the downloader, the start-up check, the
 * on-request check and the address overrides. The UpdateNetwork fixture starts the server and
 * points QUILLON_UPDATE_URL at its /update.xml before each test, then unsets it and restores
 * German afterwards. Run builds a fresh TUpdateCheck with no delay and short timeouts, collects
 * the window and message callbacks, and waits for CheckDone. The tests set a route first and call
 * Run or Fetch after it.
 */
#include "update/test_http_server.h"

#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "update/http_file_downloader.h"
#include "update/update_check.h"
#include "update/update_info.h"
#include "update/version_info.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Builds a valid version record; the leading true is the Valid flag, so these values never take
// the parser's defaults.
TVersionInfoRec V(int AMajor, int AMinor, int ARelease) {
    return {true, AMajor, AMinor, ARelease};
}

} // namespace

// The cases show that exactly three parts are needed, that a part that is no number or is empty
// becomes 0 (1 for the major part) without making the text invalid, and that an invalid text
// yields 1.0.0.
TEST(VersionInfo, ParsesThreeNumbersOnly) {
    struct Case {
        const char* Text;
        bool Valid;
        int Major, Minor, Release;
    } cases[] = {
        {"4.0.1", true, 4, 0, 1}, {"10.20.30", true, 10, 20, 30},
        {"4.x.7", true, 4, 0, 7}, // a part that is no number takes its default
        {"a.b.c", true, 1, 0, 0}, {"4.0.1.", true, 4, 0, 1}, // a final separator adds no part
        {"4.0", false, 1, 0, 0},  {"4.0.1.2", false, 1, 0, 0},
        {"", false, 1, 0, 0},     {"4..1", true, 4, 0, 1},
    };
    for (const Case& c : cases) {
        // Each field is checked on its own, with the input text streamed so that a failing case
        // names itself.
        const TVersionInfoRec r = ParseVersionText(QString::fromUtf8(c.Text));
        EXPECT_EQ(r.Valid, c.Valid) << c.Text;
        EXPECT_EQ(r.MajorVersion, c.Major) << c.Text;
        EXPECT_EQ(r.MinorVersion, c.Minor) << c.Text;
        EXPECT_EQ(r.ReleaseVersion, c.Release) << c.Text;
    }
    // 4.1.0 maps to 4001000, so the minor part is weighted by a thousand; the next check makes
    // sure a release part as large as 999 still leaves 4.0.999 below 4.1.0.
    EXPECT_EQ(V(4, 1, 0).Value(), 4001000);
    EXPECT_EQ(V(4, 1, 0).Text(), QStringLiteral("4.1.0"));
    EXPECT_LT(V(4, 0, 999).Value(), V(4, 1, 0).Value());
    // The build's own version text must parse as valid, or every comparison would run against the
    // 1.0.0 default.
    EXPECT_TRUE(RunningVersion().Valid);
}

// A round trip through UpdateFile; the German notes hold a non-ASCII character to show that the
// notes survive base64 and UTF-8 intact.
TEST(UpdateInfo, ReadsVersionAndNotesOfBothLanguages) {
    TUpdateInfo info;
    info.LoadFromString(QString::fromUtf8(
        UpdateFile(QStringLiteral("4.1.0"), {QStringLiteral("Schneller"), QStringLiteral("Größer")},
                   {QStringLiteral("Faster")})));
    EXPECT_TRUE(info.FVersionInfo.Valid);
    EXPECT_EQ(info.FVersionInfo.Text(), QStringLiteral("4.1.0"));
    EXPECT_EQ(info.FStringsDe,
              QStringList({QStringLiteral("Schneller"), QStringLiteral("Größer")}));
    EXPECT_EQ(info.FStringsEn, QStringList({QStringLiteral("Faster")}));
}

// The notes element is built once so that a case can repeat it to get two children under one
// language.
TEST(UpdateInfo, IncompleteOrOddFiles) {
    const QByteArray notes = "<TStringList><DefinedProperties>" +
                             EncodeStringListBlock({QStringLiteral("Neu")}).toBase64() +
                             "</DefinedProperties></TStringList>";
    struct Case {
        QByteArray Xml;
        bool Valid;
        QString Version;
        int DeLines, EnLines;
    } cases[] = {
        // Any root name; missing children take 1, 0, 0.
        {"<Other><Version><Minor>2</Minor></Version></Other>", true, QStringLiteral("1.2.0"), 0, 0},
        {"<UpdateInfo><Changelog><De>" + notes + "</De></Changelog></UpdateInfo>", false,
         QStringLiteral("1.0.0"), 1, 0},
        // Two children under De: no German notes; English unaffected.
        {"<U><Version><Major>5</Major></Version><Changelog><De>" + notes + notes + "</De><En>" +
             notes + "</En></Changelog></U>",
         true, QStringLiteral("5.0.0"), 0, 1},
        {"<U><Changelog><De/><En>x</En></Changelog></U>", false, QStringLiteral("1.0.0"), 0, 0},
        {"<U><Changelog><De><L><DefinedProperties>!!notbase64</DefinedProperties></L></De>"
         "</Changelog></U>",
         false, QStringLiteral("1.0.0"), 0, 0},
        {"<html><body>Portal</body>", false, QStringLiteral("1.0.0"), 0, 0},
        {"", false, QStringLiteral("1.0.0"), 0, 0},
    };
    for (const Case& c : cases) {
        TUpdateInfo info;
        // Each info starts with a stale German line; the cases that expect zero German lines show
        // that LoadFromString replaces earlier notes instead of appending to them.
        info.FStringsDe << QStringLiteral("stale");
        info.LoadFromString(QString::fromUtf8(c.Xml));
        EXPECT_EQ(info.FVersionInfo.Valid, c.Valid) << c.Xml.constData();
        EXPECT_EQ(info.FVersionInfo.Text(), c.Version) << c.Xml.constData();
        EXPECT_EQ(info.FStringsDe.size(), c.DeLines) << c.Xml.constData();
        EXPECT_EQ(info.FStringsEn.size(), c.EnLines) << c.Xml.constData();
    }
}

// Equal or older versions mean no update. A file without a version is never an update, not even
// for a running 0.1.0 that its 1.0.0 placeholder would outrank.
TEST(UpdateInfo, UpdateStateComparesWithTheRunningVersion) {
    struct Case {
        const char* File; // empty: no Version element
        TVersionInfoRec Running;
        TUpdateState Expected;
    } cases[] = {
        {"4.0.1", V(4, 0, 1), TUpdateState::updNotAvailable},
        {"4.1.0", V(4, 0, 1), TUpdateState::updAvailable},
        {"4.0.2", V(4, 0, 1), TUpdateState::updAvailable},
        {"3.9.9", V(4, 0, 1), TUpdateState::updNotAvailable},
        {"", V(1, 0, 0), TUpdateState::updNotAvailable},
        // Its placeholder 1.0.0 would outrank a 0.x build; a file without a version never does.
        {"", V(0, 1, 0), TUpdateState::updNotAvailable},
    };
    for (const Case& c : cases) {
        TUpdateInfo info;
        info.LoadFromString(QString::fromUtf8(UpdateFile(QString::fromUtf8(c.File))));
        EXPECT_EQ(info.GetUpdateState(c.Running), c.Expected) << c.File;
    }
}

class UpdateNetwork : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, and the environment points the checker at that port
    // before any check reads the address.
    void SetUp() override {
        ASSERT_TRUE(Server.Listen());
        qputenv("QUILLON_UPDATE_URL", Server.Url(QStringLiteral("/update.xml")).toUtf8());
    }
    void TearDown() override {
        qunsetenv("QUILLON_UPDATE_URL");
        // StartUpAnnouncesANewVersionOnce switches to English; restoring German keeps the tests
        // independent of their order.
        LanguageManager().SetLanguage(TLanguageType::lngDe);
    }

    // Downloads the path with one downloader and returns the content.
    QString Fetch(const QString& APath, int ATimeoutMs = THttpFileDownloader::DefaultTimeoutMs) {
        // A new downloader for each call, started with no delay. Both the callback and Finished
        // must come, and Content is empty when the download fails.
        THttpFileDownloader d;
        d.TimeoutMs = ATimeoutMs;
        bool called = false;
        d.DownloadFile(Server.Url(APath), 0, [&] { called = true; });
        // WaitForSignal gives up after 10 seconds, so a downloader that never finishes fails the
        // test instead of hanging it.
        EXPECT_TRUE(WaitForSignal(&d, &THttpFileDownloader::Finished));
        EXPECT_TRUE(called);
        return d.Content();
    }

    // Replaces whatever /update.xml served before, so a test can change the offered version
    // between runs.
    void Serve(const QString& AVersion, const QStringList& ADe = {}, const QStringList& AEn = {}) {
        Server.Routes[QStringLiteral("/update.xml")] =
            THttpAnswer::Reply(200, UpdateFile(AVersion, ADe, AEn));
    }

    // One check on a checker of its own; records what the user would see.
    struct TSeen {
        QStringList Windows; // version texts
        QList<QStringList> Notes;
        QStringList Messages;
    };
    TSeen Run(bool AAtStartUp, const TVersionInfoRec& ARunning, int ATimeoutMs = 5000) {
        TSeen seen;
        TUpdateCheck check(Prefs);
        check.Running = ARunning;
        // With no delay the start-up check requests at once instead of waiting.
        check.Delay = 0;
        // Both downloaders get the timeout, so a silent server ends the check within ATimeoutMs
        // whichever path runs.
        check.StartUpDownloader().TimeoutMs = ATimeoutMs;
        check.RequestDownloader().TimeoutMs = ATimeoutMs;
        check.OnShowUpdate = [&](const QString& v, const QStringList& notes) {
            seen.Windows << v;
            seen.Notes << notes;
        };
        check.OnMessage = [&](const QString& text) {
            seen.Messages << text;
        };
        if (AAtStartUp)
            check.CheckAtStartUp();
        else
            check.CheckOnRequest();
        // CheckDone is expected after every outcome, failures included; the caller relies on it to
        // end the wait.
        EXPECT_TRUE(WaitForSignal(&check, &TUpdateCheck::CheckDone));
        return seen;
    }

    TTestHttpServer Server;
    TSettings Prefs;
};

// A redirect is followed. A 404 or 500 gives nothing even though its body is a valid update file,
// and a body one byte over MaxContentBytes is rejected.
TEST_F(UpdateNetwork, DownloaderGivesTheBodyOrNothing) {
    Server.Routes[QStringLiteral("/ok")] = THttpAnswer::Reply(200, "<UpdateInfo/>");
    Server.Routes[QStringLiteral("/moved")] =
        THttpAnswer::Redirect(Server.Url(QStringLiteral("/ok")));
    Server.Routes[QStringLiteral("/gone")] = THttpAnswer::Reply(404, "<UpdateInfo/>");
    Server.Routes[QStringLiteral("/broken")] = THttpAnswer::Reply(500, "<UpdateInfo/>");
    EXPECT_EQ(Fetch(QStringLiteral("/ok")), QStringLiteral("<UpdateInfo/>"));
    EXPECT_EQ(Fetch(QStringLiteral("/moved")), QStringLiteral("<UpdateInfo/>"));
    EXPECT_EQ(Fetch(QStringLiteral("/gone")), QString());
    EXPECT_EQ(Fetch(QStringLiteral("/broken")), QString());
    // Far more than an update file: not one.
    Server.Routes[QStringLiteral("/huge")] =
        THttpAnswer::Reply(200, QByteArray(THttpFileDownloader::MaxContentBytes + 1, 'x'));
    EXPECT_TRUE(Fetch(QStringLiteral("/huge")).isEmpty());
    EXPECT_TRUE(Server.Requests.contains(QStringLiteral("/ok")));
}

// The silent route takes the request and never answers. The 200 ms timeout ends the download, and
// the single recorded request shows it was not retried. After Close, a refused connection also
// gives nothing.
TEST_F(UpdateNetwork, DownloaderGivesUpOnASilentServerAndOnNoServer) {
    Server.Routes[QStringLiteral("/slow")] = THttpAnswer::Silent();
    EXPECT_EQ(Fetch(QStringLiteral("/slow"), 200), QString());
    EXPECT_EQ(Server.Requests, QStringList({QStringLiteral("/slow")}));
    Server.Close();
    EXPECT_EQ(Fetch(QStringLiteral("/ok")), QString());
}

TEST_F(UpdateNetwork, DownloaderWaitsTheDelayFirst) {
    Server.Routes[QStringLiteral("/ok")] = THttpAnswer::Reply(200, "x");
    THttpFileDownloader d;
    // The timer starts only after DownloadFile returns, so an elapsed time of at least 150 ms
    // shows that the request waited out the delay before being answered.
    d.DownloadFile(Server.Url(QStringLiteral("/ok")), 150, {});
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(WaitForSignal(&d, &THttpFileDownloader::Finished));
    EXPECT_GE(t.elapsed(), 150);
    EXPECT_EQ(d.Content(), QStringLiteral("x"));
}

// The stored 0.0.0 lets 4.1.0 be announced; it is then stored, so the same file stays silent on
// the second run. A higher version is announced again.
TEST_F(UpdateNetwork, StartUpAnnouncesANewVersionOnce) {
    Serve(QStringLiteral("4.1.0"), {QStringLiteral("Neu")}, {QStringLiteral("New")});
    Prefs.LastReportedVersion = QStringLiteral("0.0.0");
    TSeen first = Run(true, V(4, 0, 1));
    EXPECT_EQ(first.Windows, QStringList({QStringLiteral("4.1.0")}));
    EXPECT_EQ(first.Notes.value(0), QStringList({QStringLiteral("Neu")}));
    EXPECT_TRUE(first.Messages.isEmpty());
    EXPECT_EQ(Prefs.LastReportedVersion, QStringLiteral("4.1.0"));

    TSeen second = Run(true, V(4, 0, 1));
    EXPECT_TRUE(second.Windows.isEmpty());

    // A higher version is announced again, with the notes of the interface language.
    Serve(QStringLiteral("4.2.0"), {QStringLiteral("Neu")}, {QStringLiteral("New")});
    // English is set so that the third run shows the English notes instead of the German ones.
    LanguageManager().SetLanguage(TLanguageType::lngEn);
    TSeen third = Run(true, V(4, 0, 1));
    EXPECT_EQ(third.Windows, QStringList({QStringLiteral("4.2.0")}));
    EXPECT_EQ(third.Notes.value(0), QStringList({QStringLiteral("New")}));
}

TEST_F(UpdateNetwork, StartUpStaysSilent) {
    struct Case {
        const char* Name;
        QString Path; // where the server offers the file; empty: no server
        QByteArray Body;
        int Status;
        QString LastAfter;
    } cases[] = {
        {"same version", QStringLiteral("/update.xml"), UpdateFile(QStringLiteral("4.0.1")), 200,
         QStringLiteral("4.0.1")},
        {"older version", QStringLiteral("/update.xml"), UpdateFile(QStringLiteral("3.0.0")), 200,
         QStringLiteral("3.0.0")},
        {"no version", QStringLiteral("/update.xml"), UpdateFile({}), 200, QStringLiteral("0.0.0")},
        {"error status", QStringLiteral("/update.xml"), UpdateFile(QStringLiteral("9.0.0")), 503,
         QStringLiteral("0.0.0")},
        {"no server", {}, {}, 0, QStringLiteral("0.0.0")},
    };
    // Routes are cleared for each case. The no-server case comes last, since the server stays
    // closed for the rest of the test.
    for (const Case& c : cases) {
        Server.Routes.clear();
        if (!c.Path.isEmpty())
            Server.Routes[c.Path] = THttpAnswer::Reply(c.Status, c.Body);
        else
            Server.Close();
        Prefs.LastReportedVersion = QStringLiteral("0.0.0");
        const TSeen seen = Run(true, V(4, 0, 1));
        EXPECT_TRUE(seen.Windows.isEmpty()) << c.Name;
        EXPECT_TRUE(seen.Messages.isEmpty()) << c.Name;
        // A same or older version is still stored even though it is not announced. A missing
        // version, an error status or no server leaves the stored 0.0.0 untouched.
        EXPECT_EQ(Prefs.LastReportedVersion, c.LastAfter) << c.Name;
    }
}

// A check on request ignores LastReportedVersion and never changes it. It shows the window for a
// newer version, says the version is up to date for an equal or missing one, and says the server
// is unreachable for an error status, a silent server or no server.
TEST_F(UpdateNetwork, OnRequestAlwaysAnswers) {
    // The texts are byte strings read as UTF-8, the same way the checker is expected to produce
    // its messages.
    const QString unreachable = QString::fromUtf8(TxtServerUnreachable);
    const QString upToDate = QString::fromUtf8(TxtVersionUpToDate);
    Prefs.LastReportedVersion = QStringLiteral("9.9.9");

    // Newer: the window, even though a higher version was announced at start-up; the setting
    // stays as it was.
    Serve(QStringLiteral("4.1.0"), {QStringLiteral("Neu")});
    TSeen seen = Run(false, V(4, 0, 1));
    EXPECT_EQ(seen.Windows, QStringList({QStringLiteral("4.1.0")}));
    EXPECT_TRUE(seen.Messages.isEmpty());
    EXPECT_EQ(Prefs.LastReportedVersion, QStringLiteral("9.9.9"));

    Serve(QStringLiteral("4.0.1"));
    EXPECT_EQ(Run(false, V(4, 0, 1)).Messages, QStringList({upToDate}));
    Serve({});
    // Running 1.0.0 equals the placeholder of a file without a version, and this is still reported
    // as up to date.
    EXPECT_EQ(Run(false, V(1, 0, 0)).Messages, QStringList({upToDate}));
    // Two children under De: the window with empty notes.
    Server.Routes[QStringLiteral("/update.xml")] =
        THttpAnswer::Reply(200, UpdateFile(QStringLiteral("5.0.0"), {QStringLiteral("x")})
                                    .replace("<De><TStringList>", "<De><A/><TStringList>"));
    // The replace puts an empty A element before the notes, so De has two children; the window
    // still appears, with no German notes.
    seen = Run(false, V(4, 0, 1));
    EXPECT_EQ(seen.Windows, QStringList({QStringLiteral("5.0.0")}));
    EXPECT_EQ(seen.Notes.value(0), QStringList());

    Server.Routes[QStringLiteral("/update.xml")] = THttpAnswer::Reply(404, "missing");
    EXPECT_EQ(Run(false, V(4, 0, 1)).Messages, QStringList({unreachable}));
    Server.Routes[QStringLiteral("/update.xml")] = THttpAnswer::Silent();
    // The 200 ms timeout is passed through Run to both downloaders, so the silent server ends in
    // the unreachable message quickly.
    EXPECT_EQ(Run(false, V(4, 0, 1), 200).Messages, QStringList({unreachable}));
    Server.Close();
    EXPECT_EQ(Run(false, V(4, 0, 1)).Messages, QStringList({unreachable}));
}

// This is not a fixture test, so it sets and unsets the variables itself. The %1 in the download
// address becomes de or en according to the flag. Without the variables, the built-in addresses
// are used, and they too differ by language.
TEST(UpdateAddresses, EnvironmentReplacesTheBuildsAddresses) {
    qputenv("QUILLON_UPDATE_URL", "http://127.0.0.1:1/u.xml");
    qputenv("QUILLON_DOWNLOAD_URL", "http://127.0.0.1:1/%1/dl");
    EXPECT_EQ(UpdateFileUrl(), QStringLiteral("http://127.0.0.1:1/u.xml"));
    EXPECT_EQ(DownloadPageUrl(false), QStringLiteral("http://127.0.0.1:1/de/dl"));
    EXPECT_EQ(DownloadPageUrl(true), QStringLiteral("http://127.0.0.1:1/en/dl"));
    qunsetenv("QUILLON_UPDATE_URL");
    qunsetenv("QUILLON_DOWNLOAD_URL");
    EXPECT_TRUE(UpdateFileUrl().startsWith(u"http"));
    EXPECT_NE(DownloadPageUrl(false), DownloadPageUrl(true));
}
