#include "update/test_http_server.h"

#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/main/form_main.h"
#include "update/update_check.h"
#include "update/version_info.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The other tests of this program start with the check switched off; so does this one end.
struct TCheckOffAfterwards {
    ~TCheckOffAfterwards() {
        TOptions off;
        off.Save(TOptions::FileName());
        Options().UpdateInterval = TUpdateInterval::upiNever;
        qunsetenv("QUILLON_UPDATE_URL");
    }
};

// Two starts of the program with the update check switched on and a server that offers the
// next release: the first start shows it, closing stores it as announced, the second start
// stays silent.
TEST(AppUpdateCheck, ANewVersionIsAnnouncedAtTheFirstStartOnly) {
    TCheckOffAfterwards restore;
    test::TTestHttpServer server;
    ASSERT_TRUE(server.Listen());
    qputenv("QUILLON_UPDATE_URL", server.Url(QStringLiteral("/info.xml")).toUtf8());
    TVersionInfoRec next = RunningVersion();
    next.ReleaseVersion += 1;
    server.Routes[QStringLiteral("/info.xml")] = test::THttpAnswer::Reply(
        200, test::UpdateFile(next.Text(), {QStringLiteral("Neu")}, {QStringLiteral("New")}));

    TOptions options;
    options.UpdateInterval = TUpdateInterval::upiDaily;
    options.LanguageType = TLanguageType::lngDe;
    ASSERT_TRUE(options.Save(TOptions::FileName()));
    TSettings fresh;
    ASSERT_TRUE(fresh.Save(TSettings::FileName()));

    PrepareProgramData();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        TAppWindows windows;
        windows.Create({});
        TdmData data(windows);
        data.OnReport = [](const QString& t) {
            ADD_FAILURE() << qPrintable(t);
        };
        TFormUpdateInfo* update = TFormUpdateInfo::Instance();
        ASSERT_NE(update, nullptr);
        update->UpdateCheck().Delay = 0;
        QStringList headings;
        update->OnShowModal = [&] {
            headings << update->findChild<QLabel*>(QStringLiteral("lblHeading"))->text();
        };
        data.DataModuleCreate();
        windows.Main->show();
        ASSERT_TRUE(test::WaitForSignal(&update->UpdateCheck(), &TUpdateCheck::CheckDone));
        if (start == 0)
            EXPECT_EQ(headings,
                      QStringList{QStringLiteral("Quillon v%1 ist verfügbar").arg(next.Text())});
        else
            EXPECT_TRUE(headings.isEmpty());
        ASSERT_TRUE(WaitUntilSettled(30000));
        windows.Main->close();
        TSettings saved;
        ASSERT_TRUE(saved.Load(TSettings::FileName()).Ok());
        EXPECT_EQ(saved.LastReportedVersion, next.Text());
    }
    EXPECT_EQ(server.Requests.size(), 2);
}

} // namespace
} // namespace quillon
