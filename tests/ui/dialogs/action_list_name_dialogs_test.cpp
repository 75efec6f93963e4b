/*
 * Tests for the dialog that renames an action, a list or a category, and for the dialog that
 * creates a new category. They check the title, the character rules and when the confirm button is
 * enabled in each mode, and which new names are refused with a message while the dialog stays
 * open. They also drive the dialogs modally through the keyboard, and test adding a category from
 * the overview frame. Messages go through the OnMessage callback, so no message box appears.
 */
#include "action_list_test_fixture.h"

#include "ui/dialogs/action_list_name_dialogs.h"
#include "ui/dialogs/action_list_overview.h"
#include "ui/widgets/file_name_edit.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {
namespace {

using RenameDialogs = ActionListDialogTest;

QPushButton* Button(QWidget* ADialog, const QString& AName) {
    return ADialog->findChild<QPushButton*>(AName);
}

TEST_F(RenameDialogs, TitleCharsAndEnablingFollowTheMode) {
    struct Case {
        TRenameMode Mode;
        QString Title;
        bool FileNameCharsOnly;
    };
    const Case cases[] = {
        {TRenameMode::rnmAction, u"Aktion umbenennen"_s, false},
        {TRenameMode::rnmList, u"Aktionsliste umbenennen"_s, true},
        {TRenameMode::rnmCategory, u"Kategorie umbenennen"_s, true},
    };
    TFormOpActionListRename dialog;
    auto* edit = dialog.findChild<TFileNameEdit*>(u"edtRenameNew"_s);
    QPushButton* rename = Button(&dialog, u"btnRenameApply"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        // Prepare fills both the old and new fields with the old name and selects the new field's
        // text.
        dialog.Prepare(c.Mode, u"Fotos"_s, u"Urlaub"_s);
        EXPECT_EQ(dialog.windowTitle(), c.Title);
        EXPECT_EQ(edit->FileNameCharsOnly(), c.FileNameCharsOnly);
        EXPECT_EQ(edit->text(), u"Fotos"_s);
        EXPECT_EQ(edit->selectedText(), u"Fotos"_s);
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"edtRenameOld"_s)->text(), u"Fotos"_s);
        // The button needs a name that is non-blank and differs from the old one. The comparison
        // is case-sensitive ("fotos" enables it) and does not trim (" Fotos" enables it), although
        // blank-only text is refused.
        const std::pair<QString, bool> typed[] = {{u"Fotos"_s, false}, {QString(), false},
                                                  {u"   "_s, false},   {u"fotos"_s, true},
                                                  {u"Bilder"_s, true}, {u" Fotos"_s, true}};
        for (const auto& [text, enabled] : typed) {
            edit->setText(text);
            EXPECT_EQ(rename->isEnabled(), enabled) << text.toStdString();
        }
    }
}

TEST_F(RenameDialogs, TakenNamesAreRefusedAndTheDialogStaysOpen) {
    WriteList(u"Urlaub"_s, u"Fotos"_s);
    WriteList(u"Urlaub"_s, u"Musik"_s);
    // A category folder with no lists in it still counts as taken.
    QDir().mkpath(CategoryFolder(u"Arbeit"_s));
    struct Case {
        TRenameMode Mode;
        QString Old;
        QString New;
        QString Refusal; // empty: accepted
    };
    const QString categoryTaken = CategoryExistsMessage();
    // Besides existing folders, the fixed names "Default", "Allgemein" and "Beispiele" are refused
    // for categories; ".." is refused as a list name.
    const Case cases[] = {
        {TRenameMode::rnmList, u"Fotos"_s, u"Musik"_s, ListExistsMessage(u"Musik"_s)},
        {TRenameMode::rnmList, u"Fotos"_s, u"Bilder"_s, {}},
        {TRenameMode::rnmList, u"Fotos"_s, u".."_s, InvalidNameMessage(u".."_s)},
        {TRenameMode::rnmCategory, u"Urlaub"_s, u"Arbeit"_s, categoryTaken},
        {TRenameMode::rnmCategory, u"Urlaub"_s, u"Default"_s, categoryTaken},
        {TRenameMode::rnmCategory, u"Urlaub"_s, u"Allgemein"_s, categoryTaken},
        {TRenameMode::rnmCategory, u"Urlaub"_s, u"Beispiele"_s, categoryTaken},
        {TRenameMode::rnmCategory, u"Urlaub"_s, u"Reisen"_s, {}},
        // An action's caption is no file: any caption goes.
        {TRenameMode::rnmAction, u"Ersetzen"_s, u"Musik"_s, {}},
    };
    TFormOpActionListRename dialog;
    QStringList messages;
    dialog.OnMessage = [&](const QString& text) {
        messages << text;
    };
    auto* edit = dialog.findChild<TFileNameEdit*>(u"edtRenameNew"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.Old + u" -> "_s + c.New).toStdString());
        messages.clear();
        // Resets the result so that an Accepted left over from the previous case cannot pass for
        // this one.
        dialog.setResult(QDialog::Rejected);
        dialog.Prepare(c.Mode, c.Old, u"Urlaub"_s);
        edit->setText(c.New);
        // TryAccept sets the dialog's result only when it accepts; a refusal sends exactly one
        // message.
        const bool accepted = dialog.TryAccept();
        EXPECT_EQ(accepted, c.Refusal.isEmpty());
        EXPECT_EQ(dialog.result(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(messages, c.Refusal.isEmpty() ? QStringList() : QStringList{c.Refusal});
        if (accepted) {
            EXPECT_EQ(dialog.NewName(), c.New);
        }
    }
}

TEST_F(RenameDialogs, TheActionEditorsHookTypesAndConfirmsWithEnter) {
    TFormOpActionListRename dialog;
    WhenModal([](QDialog* d) {
        auto* edit = d->findChild<TFileNameEdit*>(u"edtRenameNew"_s);
        // Waits until the window is active so that the focus check means something.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_TRUE(edit->hasFocus());
        // The old caption is selected, so typing replaces it.
        QTest::keyClicks(edit, u"Datum: heute"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(ShowActionRename(u"Ersetzen"_s), u"Datum: heute"_s);

    WhenModal([](QDialog* d) {
        QTest::keyClicks(d->findChild<TFileNameEdit*>(u"edtRenameNew"_s), u"X"_s);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Escape returns an empty caption even after text was typed.
    EXPECT_EQ(ShowActionRename(u"Ersetzen"_s), QString());
}

TEST_F(RenameDialogs, NewCategoryNeedsAFreeNonBlankName) {
    QDir().mkpath(CategoryFolder(u"Urlaub"_s));
    TFormOpActionListNew dialog;
    QStringList messages;
    dialog.OnMessage = [&](const QString& text) {
        messages << text;
    };
    dialog.Prepare();
    EXPECT_EQ(dialog.windowTitle(), u"Neu"_s);
    EXPECT_EQ(dialog.findChild<QLabel*>(u"lblNewHeading"_s)->text(), u"Neue Kategorie anlegen:"_s);
    auto* edit = dialog.findChild<TFileNameEdit*>(u"edtCategoryName"_s);
    EXPECT_TRUE(edit->FileNameCharsOnly());
    QPushButton* ok = Button(&dialog, u"btnNewOk"_s);
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(u"  "_s);
    EXPECT_FALSE(ok->isEnabled());
    edit->setText(u"Urlaub"_s);
    ASSERT_TRUE(ok->isEnabled());
    // An enabled button does not mean the name is free; TryAccept checks that separately and
    // reports it.
    EXPECT_FALSE(dialog.TryAccept());
    EXPECT_EQ(messages, QStringList{CategoryExistsMessage()});
    edit->setText(u"Reisen"_s);
    EXPECT_TRUE(dialog.TryAccept());
    EXPECT_EQ(dialog.Name(), u"Reisen"_s);
}

TEST_F(RenameDialogs, AddingACategoryFromTheOverviewCreatesAndSelectsIt) {
    // The dialog must exist while AddCategory runs, because the modal callback finds it as the
    // open dialog.
    TFormOpActionListNew dialog; // the program's one, which the overview asks
    TFrameActionListOverview overview;
    overview.Fill();
    WhenModal([](QDialog* d) {
        auto* edit = d->findChild<TFileNameEdit*>(u"edtCategoryName"_s);
        // The edit drops the slash, so the typed text becomes "Reisen".
        QTest::keyClicks(edit, u"Rei/sen"_s); // the slash is refused as it is typed
        QTest::keyClick(edit, Qt::Key_Return);
    });
    // AddCategory opens the new-category dialog, creates the folder, and selects the new category
    // in the frame and its Result.
    overview.AddCategory();
    EXPECT_TRUE(QFileInfo(CategoryFolder(u"Reisen"_s)).isDir());
    EXPECT_EQ(overview.SelectedCategory(), u"Reisen"_s);
    EXPECT_EQ(overview.Result().Category, u"Reisen"_s);
}

} // namespace
} // namespace quillon::test
