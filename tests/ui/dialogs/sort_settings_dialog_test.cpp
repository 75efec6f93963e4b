/*
 * Tests TFormSortSettings, which edits a TSortSettings held by the fixture and calls back once for
 * each accepted change. Prepare() copies the live settings into the controls. A kind chosen from
 * the menu, the direction and the switches stay in the dialog until OK, which writes them all back
 * and calls the callback. Escape writes nothing, and the next Prepare() starts from the live
 * settings again. The last test builds the dialog with its default constructor, which edits
 * Criteria().Sort() and fills the window hook.
 */
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/dialogs/form_sort_settings.h"
#include "ui/main/window_access.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

struct SortDialog : ::testing::Test {
    // These values differ from what the tests choose, so each write-back is seen as a change;
    // IgnoreLeadingZeros is never touched, so the first test can check that OK keeps it.
    SortDialog() {
        LanguageManager().SetLanguage(TLanguageType::lngDe);
        live.SetKind(TSortKind::sokExifCameraModel);
        live.SetDirection(TSortDirection::sodDown);
        live.SetSubDirsSeparately(true);
        live.SetNumbersByValue(false);
        live.SetIgnoreLeadingZeros(true);
    }
    template <typename T> T* Get(const char* name) {
        T* w = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The criterion menu as the label opens it, and the entry of a kind in it.
    QAction* MenuEntry(TSortKind kind) {
        QTest::mouseClick(Get<QPushButton>("lblSortKind"), Qt::LeftButton);
        dialog.KindMenu()->hide();
        for (QAction* group : dialog.KindMenu()->actions())
            if (group->menu())
                for (QAction* a : group->menu()->actions())
                    if (a->data().toInt() == int(kind))
                        return a;
        return nullptr;
    }

    TSortSettings live;
    int scheduled = 0;
    // Declared after live and scheduled, because members are built in declaration order and the
    // dialog keeps the settings and a callback that uses the counter.
    TFormSortSettings dialog{live, [this] {
                                 ++scheduled;
                             }};
};

TEST_F(SortDialog, ShowsTheLiveSettingsAndOkWritesTheChoiceAndAsksForTheListUpdate) {
    dialog.Prepare();
    EXPECT_EQ(dialog.windowTitle(), u"Sortierung"_s);
    // The label shows the group and the kind joined by " - ".
    EXPECT_EQ(Get<QPushButton>("lblSortKind")->text(), u"Exif-Daten - Modell"_s);
    EXPECT_TRUE(Get<QRadioButton>("rbDown")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chkSubDirsSeparately")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("chkNumbersByValue")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chkIgnoreLeadingZeros")->isChecked());

    QAction* size = MenuEntry(TSortKind::sokSize);
    ASSERT_NE(size, nullptr);
    // The menu marks the chosen kind.
    EXPECT_TRUE(MenuEntry(TSortKind::sokExifCameraModel)->isChecked());
    size->trigger();
    EXPECT_EQ(Get<QPushButton>("lblSortKind")->text(), u"Allgemein - Dateigröße"_s);
    // Nothing reaches the live settings before "OK".
    EXPECT_EQ(live.Kind(), TSortKind::sokExifCameraModel);

    // Flips every remaining choice against the fixture's values: up, subfolders not separate,
    // numbers by value.
    Get<QRadioButton>("rbUp")->click();
    Get<QCheckBox>("chkSubDirsSeparately")->click();
    Get<QCheckBox>("chkNumbersByValue")->click();
    Get<QPushButton>("btnOk")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(live.Kind(), TSortKind::sokSize);
    EXPECT_EQ(live.Direction(), TSortDirection::sodUp);
    EXPECT_FALSE(live.SubDirsSeparately());
    EXPECT_TRUE(live.NumbersByValue());
    EXPECT_TRUE(live.IgnoreLeadingZeros());
    // OK calls the update callback exactly once.
    EXPECT_EQ(scheduled, 1);
}

TEST_F(SortDialog, ClosingOtherwiseChangesNothingAndTheNextShowingStartsFromTheLiveSettings) {
    dialog.Prepare();
    MenuEntry(TSortKind::sokAudioTrack)->trigger();
    Get<QRadioButton>("rbUp")->click();
    Get<QCheckBox>("chkNumbersByValue")->click();
    dialog.show();
    // Escape rejects the dialog, so none of the changes above may reach live and no update is
    // asked for.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());

    EXPECT_EQ(live.Kind(), TSortKind::sokExifCameraModel);
    EXPECT_EQ(live.Direction(), TSortDirection::sodDown);
    EXPECT_FALSE(live.NumbersByValue());
    EXPECT_EQ(scheduled, 0);

    // The earlier choices were never accepted, so preparing again has to bring back the live kind,
    // direction and switch.
    dialog.Prepare();
    EXPECT_EQ(dialog.ChosenKind(), TSortKind::sokExifCameraModel);
    EXPECT_TRUE(Get<QRadioButton>("rbDown")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("chkNumbersByValue")->isChecked());
}

TEST_F(SortDialog, WorksByKeyboardAndNamesEveryControl) {
    dialog.Prepare();
    dialog.show();
    dialog.activateWindow();
    QPushButton* kind = Get<QPushButton>("lblSortKind");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    kind->setFocus();
    // Space on the focused label button opens the kind menu, so the criterion can be chosen
    // without a mouse.
    QTest::keyClick(kind, Qt::Key_Space);
    EXPECT_TRUE(dialog.KindMenu()->isVisible());
    dialog.KindMenu()->hide();

    // Tab walks every control once, from the criterion to "OK".
    QStringList order;
    QWidget* w = kind;
    // Seven stops from the criterion to OK. Hidden widgets and widgets that take no focus are
    // skipped, and each stop has to carry an accessible name.
    for (int i = 0; i < 7; ++i) {
        order << w->objectName();
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(&dialog))
            w = w->nextInFocusChain();
    }
    EXPECT_EQ(order,
              (QStringList{u"lblSortKind"_s, u"rbUp"_s, u"rbDown"_s, u"chkSubDirsSeparately"_s,
                           u"chkNumbersByValue"_s, u"chkIgnoreLeadingZeros"_s, u"btnOk"_s}));
    // Enter presses "OK".
    QTest::keyClick(Get<QCheckBox>("chkSubDirsSeparately"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(scheduled, 1);
    dialog.hide();
}

TEST(SortDialogProgram, FillsItsHookAndEditsTheCriteriasSettings) {
    TFormSortSettings dialog;
    ASSERT_TRUE(WindowHooks().ShowSortSettings);
    EXPECT_EQ(TFormSortSettings::Instance(), &dialog);
    {
        // The criteria's sort settings are guarded by their own mutex, so the kind is set while
        // holding it.
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().SetKind(TSortKind::sokCurrentName);
    }
    dialog.Prepare();
    // ChooseKind and ApplyAndClose take the same path as the menu and OK, without any widgets
    // involved.
    dialog.ChooseKind(TSortKind::sokModificationDate);
    dialog.ApplyAndClose();
    EXPECT_EQ(Criteria().Sort().Kind(), TSortKind::sokModificationDate);
}

} // namespace
} // namespace quillon
