/*
 * Tests TFormUpdateInfo, the window that announces a newer version. UpdateContent fills the
 * heading from the version and the notes from a list, and ApplyLanguage retranslates texts that
 * are already shown. OnOpenUrl, OnShowModal and OnMessage take the place of opening a browser, the
 * modal show and the message box, so the tests can run without a person. The download link is
 * built from an environment variable whose %1 is replaced by the interface language code. The last
 * test runs the CheckForUpdates hook against a local TTestHttpServer and checks which answer leads
 * to the window and which to a message.
 */
#include "update/test_http_server.h"

#include "persistence/persistence_files.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/main/window_access.h"
#include "update/update_check.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {
namespace {

class UpdateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The language file is loaded from the program folder, so all texts can be translated.
        ASSERT_TRUE(LanguageManager().Load(GetProgramFolder() + u"languages.xml"_s));
        // The %1 in this template becomes the language code, as the "de" and "en" links below
        // show.
        qputenv("QUILLON_DOWNLOAD_URL", "http://127.0.0.1:9/%1/download");
    }
    void TearDown() override {
        // Restores German and removes both URL variables so that later tests see the default URLs.
        ApplyLanguage(TLanguageType::lngDe);
        qunsetenv("QUILLON_DOWNLOAD_URL");
        qunsetenv("QUILLON_UPDATE_URL");
    }

    template <typename T> T* Child(const QString& AName) {
        T* w = Dialog.findChild<T*>(AName);
        EXPECT_NE(w, nullptr) << AName.toStdString();
        return w;
    }

    TFormUpdateInfo Dialog;
};

TEST_F(UpdateWindow, ShowsTheVersionAndNotesInTheInterfaceLanguage) {
    Dialog.UpdateContent(u"4.1.0"_s, {u"Schneller"_s, u"Größer"_s});
    auto* heading = Child<QLabel>(u"lblHeading"_s);
    auto* label = Child<QLabel>(u"lblNewInVersion"_s);
    auto* notes = Child<QPlainTextEdit>(u"memNotes"_s);
    EXPECT_EQ(Dialog.windowTitle(), u"Info"_s);
    EXPECT_EQ(heading->text(), u"Quillon v4.1.0 ist verfügbar"_s);
    EXPECT_EQ(label->text(), u"Neu in dieser Version:"_s);
    // The notes list is joined with newlines in the read-only memo.
    EXPECT_EQ(notes->toPlainText(), u"Schneller\nGrößer"_s);
    EXPECT_TRUE(notes->isReadOnly());
    // The "new in this version" label is one point larger than the window's font.
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), Dialog.font().pointSizeF() + 1);

    ApplyLanguage(TLanguageType::lngEn);
    EXPECT_EQ(heading->text(), u"Quillon v4.1.0 is available"_s);
    EXPECT_EQ(label->text(), u"New in this version:"_s);
    EXPECT_EQ(notes->accessibleName(), u"New in this version"_s);
    EXPECT_EQ(Child<QPushButton>(u"lblDownloadPage"_s)->text(), u"Go to the download page..."_s);

    // A second version replaces the first, notes and all.
    Dialog.UpdateContent(u"5.0.0"_s, {});
    EXPECT_EQ(heading->text(), u"Quillon v5.0.0 is available"_s);
    EXPECT_TRUE(notes->toPlainText().isEmpty());

    // Every text of the window and of the check is registered and has English.
    const QStringList known = LanguageManager().KnownTexts();
    // Registered texts keep the "%s1" slot that the version is inserted into, and each one has to
    // be known to the language manager and have an English entry.
    for (const QString& text :
         {u"Info"_s, u"Quillon v%s1 ist verfügbar"_s, u"Neu in dieser Version:"_s,
          u"Zur Download-Seite..."_s, u"OK"_s, QString::fromUtf8(TxtServerUnreachable),
          QString::fromUtf8(TxtVersionUpToDate)}) {
        QString english;
        EXPECT_TRUE(known.contains(text)) << text.toStdString();
        EXPECT_TRUE(LanguageManager().TryGetText(TLanguageType::lngEn, text, english))
            << text.toStdString();
    }
}

// Tab walks the notes, the link and OK; Return on the link opens the page of the interface
// language and on OK closes the window.
TEST_F(UpdateWindow, WorksWithTheKeyboardAlone) {
    QStringList opened;
    // Collects the links instead of opening them.
    Dialog.OnOpenUrl = [&](const QString& url) {
        opened << url;
    };
    bool shown = false;
    // Execute() calls this in place of the modal show. It shows the window non-modally and drives
    // it by keyboard, and Execute() returns once it is done. An ASSERT in here leaves only this
    // lambda.
    Dialog.OnShowModal = [&] {
        shown = true;
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        auto* ok = Child<QPushButton>(u"btnOK"_s);
        // OK has the focus when the window opens.
        EXPECT_EQ(QApplication::focusWidget(), ok);

        QStringList walked;
        // Starting from OK, three Tabs wrap around the chain: notes, link, and back to OK.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            walked << w->objectName();
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
        EXPECT_EQ(walked, QStringList({u"memNotes"_s, u"lblDownloadPage"_s, u"btnOK"_s}));

        // Two more Tabs reach the link again. Space activates it and opens the link for the
        // current German interface.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), u"lblDownloadPage"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(opened, QStringList({u"http://127.0.0.1:9/de/download"_s}));

        // Tab moves to OK, and Return accepts the window and hides it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(Dialog.isVisible());
        EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    };
    Dialog.UpdateContent(u"4.1.0"_s, {u"Schneller"_s});
    Dialog.Execute();
    EXPECT_TRUE(shown);

    ApplyLanguage(TLanguageType::lngEn);
    // After the switch to English a click on the link opens the English page; value(1) gives an
    // empty string if no second link was collected, so a missing link shows up as a mismatch.
    Dialog.OnShowModal = [&] {
        Child<QPushButton>(u"lblDownloadPage"_s)->click();
    };
    Dialog.Execute();
    EXPECT_EQ(opened.value(1), u"http://127.0.0.1:9/en/download"_s);
}

// The program menu's command reaches the window through the hook; what the user sees follows
// the server's answer.
TEST_F(UpdateWindow, CheckForUpdatesHookShowsTheWindowOrAMessage) {
    TTestHttpServer server;
    ASSERT_TRUE(server.Listen());
    // Points the update check at the local server's route.
    qputenv("QUILLON_UPDATE_URL", server.Url(u"/info.xml"_s).toUtf8());
    Dialog.UpdateCheck().Running = {true, 4, 0, 1};
    QStringList messages;
    QStringList headings;
    Dialog.OnMessage = [&](const QString& text) {
        messages << text;
    };
    Dialog.OnShowModal = [&] {
        headings << Child<QLabel>(u"lblHeading"_s)->text();
        headings << Child<QPlainTextEdit>(u"memNotes"_s)->toPlainText();
    };
    // Runs the program menu's hook and waits for the check to finish; an ASSERT in here leaves
    // only this lambda.
    auto check = [&] {
        ASSERT_TRUE(WindowHooks().CheckForUpdates);
        WindowHooks().CheckForUpdates();
        ASSERT_TRUE(WaitForSignal(&Dialog.UpdateCheck(), &TUpdateCheck::CheckDone));
    };

    // A newer version with notes shows the window with the German heading and the German note, and
    // shows no message.
    server.Routes[u"/info.xml"_s] =
        THttpAnswer::Reply(200, UpdateFile(u"4.2.0"_s, {u"Neue Aktion"_s}, {u"New action"_s}));
    check();
    EXPECT_EQ(headings, QStringList({u"Quillon v4.2.0 ist verfügbar"_s, u"Neue Aktion"_s}));
    EXPECT_TRUE(messages.isEmpty());

    // An answer with this version gives the up-to-date message. With the server closed, the next
    // check gives the unreachable message, and the window does not show again, so headings stays
    // at two entries.
    server.Routes[u"/info.xml"_s] = THttpAnswer::Reply(200, UpdateFile(u"4.0.1"_s));
    check();
    server.Close();
    check();
    EXPECT_EQ(messages, QStringList({u"Ihre Version von Quillon ist auf dem neuesten Stand!"_s,
                                     QString::fromUtf8(TxtServerUnreachable)}));
    EXPECT_EQ(headings.size(), 2);
    // A check started from the menu does not store the announced version as the last one reported.
    EXPECT_EQ(Settings().LastReportedVersion, u"0.0.0"_s);

    // Saves a screenshot only when a target folder is set in the environment.
    if (qEnvironmentVariableIsSet("QUILLON_SHOT_DIR")) {
        Dialog.UpdateContent(u"4.2.0"_s, {u"Neue Aktion: Zahlen umwandeln"_s, u"Schneller"_s});
        Dialog.show();
        Dialog.grab().save(qEnvironmentVariable("QUILLON_SHOT_DIR") + u"/update_info.png"_s);
    }
}

} // namespace
} // namespace quillon::test
