/*
 * Checks the task dialog's German texts against the shipped language file. Every text from
 * task_ui::AllTexts must have a non-empty English entry. After the process-wide manager switches
 * to English and AfterLanguageChanged runs, the task and conflict windows must show English
 * titles, labels, tab captions, buttons and header texts.
 */
#include "task_dialog_fixture.h"

#include "ui/task/form_conflicts.h"
#include "ui/task/task_common.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

QString LanguageFile() {
    return QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s;
}

TEST(TaskTexts, EveryTextHasEnglish) {
    TLanguageManager lm;
    ASSERT_TRUE(lm.Load(LanguageFile()));
    for (const QString& german : task_ui::AllTexts()) {
        QString english;
        // The lookup must succeed and return a non-empty text, so an entry with an empty English
        // side still fails; the German key is printed to name it.
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english) && !english.isEmpty())
            << german.toStdString();
    }
}

// Back to German however the test ends (the manager is the process's).
struct GermanAgain {
    // Resetting in the destructor also covers a test that leaves early through a failed ASSERT, so
    // later tests sharing the manager start in German.
    ~GermanAgain() { LanguageManager().SetLanguage(TLanguageType::lngDe); }
};

TEST(TaskTexts, WindowsFollowTheLanguageSwitch) {
    ASSERT_TRUE(LanguageManager().Load(LanguageFile()));
    // Declared before the rig and the conflict window, so it is destroyed after them.
    GermanAgain german;
    test::TTaskDialogRig t;
    t.fx.Load({u"a.txt"_s});
    t.Rename(u"a.txt"_s, u"b.txt"_s);
    t.Open(TDisplayMode::dpmRename);
    TFormConflicts conflicts;
    conflicts.SetConflicts(t.fx.Conflicts.get());
    conflicts.Refresh();

    LanguageManager().SetLanguage(TLanguageType::lngEn);
    t.dlg.AfterLanguageChanged();
    conflicts.AfterLanguageChanged();
    EXPECT_EQ(t.dlg.windowTitle(), u"Tasks"_s);
    EXPECT_EQ(t.Label("lblDialogStatus"), u"Overview of the tasks to carry out"_s);
    // The tab caption carries counts in parentheses; with the one renamed file and nothing run yet
    // it reads "(0/1)".
    EXPECT_EQ(t.Tabs()->tabText(0), u"Rename (0/1)"_s);
    EXPECT_EQ(t.Label("lblOpType"), u"Processed:"_s);
    EXPECT_EQ(t.Button("btnRetry")->text(), u"Try again"_s);
    EXPECT_EQ(t.dlg.RenamePage()->Model()->headerData(0, Qt::Horizontal).toString(),
              u"Current name"_s);
    EXPECT_EQ(conflicts.windowTitle(), u"Conflict Overview"_s);
    // The single rename a.txt to b.txt produces no conflict, so the status shows the empty-state
    // text.
    EXPECT_EQ(conflicts.findChild<QLabel*>(u"lblDialogStatus"_s)->text(),
              u"There are no conflicts."_s);
    EXPECT_EQ(conflicts.findChild<QPushButton*>(u"lblDeactivate"_s)->text(),
              u"Deactivate all list entries"_s);
    t.dlg.close();
}

} // namespace
} // namespace quillon
