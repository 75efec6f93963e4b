/*
 * Tests the column settings dialog, which works on a copy of the preview list's columns: the
 * preview hook supplies that copy, and Ok hands the result back through the apply hook. Saved
 * column sets are files in the view profiles folder, listed after the current-profile entry at
 * index 0. The save, rename and delete commands reach those files through the save and rename
 * dialogs, whose messages the fixture collects instead of showing. Each test calls Prepare before
 * it inspects or drives the lists, because the shown list, the available tree and the profile box
 * are only filled there.
 */
#include "persistence/column_info.h"
#include "translation/language_manager.h"
#include "ui/dialogs/form_column_settings.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/window_access.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "settings_dialogs_fixture.h"

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using K = TSortKind;
using test::OnModal;

// Builds a column set from (kind, width) pairs in the given order, so expected sets in the tests
// read like the dialog's shown list.
TColumnInfoList Set(std::initializer_list<std::pair<K, int>> columns) {
    TColumnInfoList list;
    for (const auto& [kind, width] : columns)
        list.Append(TColumnInfo(kind, width));
    return list;
}

// Returns the row captions top to bottom; comparing them checks both which columns are shown and
// their order.
QStringList Captions(const QListWidget* list) {
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}

// The preview list stands in as a column set the hooks read and write; "ViewProfiles" starts
// empty; the program's save and rename dialogs exist.
struct ColumnDialog : ::testing::Test {
    // Starts from an empty profiles folder so each test sees only the sets it writes itself. The
    // hooks and message callbacks capture this fixture, which is why the destructor must reset the
    // hooks.
    ColumnDialog() {
        LanguageManager().SetLanguage(TLanguageType::lngDe);
        QDir(GetViewProfilesFolder()).removeRecursively();
        WindowHooks().GetPreviewColumns = [this] {
            return preview;
        };
        WindowHooks().ApplyPreviewColumnSet = [this](const TColumnInfoList& set) {
            applied = set;
            ++applyCount;
        };
        saveDialog.OnMessage = [this](const QString& m) {
            messages << m;
        };
        renameDialog.OnMessage = [this](const QString& m) {
            messages << m;
        };
        dialog.OnMessage = [this](const QString& m) {
            messages << m;
        };
    }
    // The hook lambdas point at this fixture; left in place, a later caller would reach a
    // destroyed object.
    ~ColumnDialog() override {
        WindowHooks().GetPreviewColumns = nullptr;
        WindowHooks().ApplyPreviewColumnSet = nullptr;
    }
    // Looks a widget up by object name; a missing one records a failure that names it and yields
    // nullptr.
    template <typename T> T* Get(const char* name) {
        T* w = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QListWidget* Shown() { return Get<QListWidget>("lvShown"); }
    QTreeWidget* Available() { return Get<QTreeWidget>("tvAvailable"); }
    QComboBox* Profiles() { return Get<QComboBox>("cbProfiles"); }
    // The entry of a kind in "Verfügbar:", or nullptr.
    QTreeWidgetItem* AvailableEntry(K kind) {
        // Only the children of the group items are compared against the kind stored in UserRole,
        // so a group header never counts as an entry.
        for (int g = 0; g < Available()->topLevelItemCount(); ++g) {
            QTreeWidgetItem* group = Available()->topLevelItem(g);
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->data(0, Qt::UserRole).toInt() == int(kind))
                    return group->child(i);
        }
        return nullptr;
    }
    static void WriteProfile(const QString& name, const TColumnInfoList& set) {
        ASSERT_TRUE(SaveColumnSet(set, GetProfileFileName(name)));
    }
    // A set that cannot be loaded records a failure and comes back empty.
    static TColumnInfoList ReadProfile(const QString& name) {
        TColumnInfoList list;
        EXPECT_TRUE(list.AssignProfile(name));
        return list;
    }
    // One flag per edit command, in the order EditEntries lists them.
    QList<bool> EditEnabling() const {
        QList<bool> r;
        for (const TDropDownEntry& e : dialog.EditEntries())
            r << e.Enabled;
        return r;
    }

    // The starting working set: two columns of widths 150 and 120, which profile index 0 restores.
    TColumnInfoList preview = Set({{K::sokCurrentName, 150}, {K::sokNewName, 120}});
    TColumnInfoList applied;
    int applyCount = 0;
    QStringList messages;
    TFormColumnSettings dialog;
    // Both are built with the dialog as argument and are declared after it, so they are
    // constructed after it and destroyed before it.
    TFormViewProfilesSave saveDialog{&dialog};
    TFormViewProfilesRename renameDialog{&dialog};
};

// Checks the initial state: the five groups in their fixed order, and that kinds already shown are
// left out of the available tree.
TEST_F(ColumnDialog, ShowsThePreviewColumnsAndOffersEveryOtherKindByGroup) {
    dialog.Prepare();
    EXPECT_EQ(Profiles()->currentText(), u"Aktuelles Profil"_s);
    EXPECT_EQ(Captions(Shown()), (QStringList{u"Aktueller Name"_s, u"Neuer Name"_s}));
    ASSERT_EQ(Available()->topLevelItemCount(), 5);
    QStringList groups;
    for (int g = 0; g < 5; ++g)
        groups << Available()->topLevelItem(g)->text(0);
    EXPECT_EQ(groups, (QStringList{u"Allgemein"_s, u"Exif-Daten"_s, u"IPTC-Daten"_s,
                                   u"Bild-Daten"_s, u"Audio-Daten"_s}));
    // The general group offers the columns-only kinds but not the displayed ones.
    QTreeWidgetItem* general = Available()->topLevelItem(0);
    // Of the general group's kinds, the two shown preview columns (current and new name) are
    // missing; 12 kinds, for example, would give 10 entries.
    EXPECT_EQ(general->childCount(), int(SortGroups().ColLvGeneralList().size()) - 2);
    EXPECT_EQ(AvailableEntry(K::sokCurrentName), nullptr);
    ASSERT_NE(AvailableEntry(K::sokNewPath), nullptr);
    EXPECT_EQ(AvailableEntry(K::sokNewPath)->text(0), u"Neuer Pfad"_s);
    // No audio column is shown, so the audio group lists every kind of its group.
    EXPECT_EQ(Available()->topLevelItem(4)->childCount(), int(SortGroups().AudioList().size()));
}

// Drives the show, hide and move buttons and the enabling rules that depend on which list and row
// are selected.
TEST_F(ColumnDialog, EntriesMoveBetweenTheListsAndUpAndDownAndOkAppliesTheWorkingSet) {
    dialog.Prepare();
    auto* show = Get<QToolButton>("btnShow");
    auto* hide = Get<QToolButton>("btnHide");
    auto* up = Get<QToolButton>("btnUp");
    auto* down = Get<QToolButton>("btnDown");

    Available()->setCurrentItem(AvailableEntry(K::sokSize));
    // Selecting in one list clears the other.
    EXPECT_TRUE(Shown()->selectedItems().isEmpty());
    EXPECT_TRUE(show->isEnabled());
    EXPECT_FALSE(hide->isEnabled());
    show->click();
    EXPECT_EQ(Captions(Shown()).last(), u"Dateigröße"_s);
    EXPECT_EQ(AvailableEntry(K::sokSize), nullptr);
    // A newly shown column gets width 200 and goes to the end, index 2 after the two preview
    // columns.
    EXPECT_EQ(dialog.WorkingSet()[2], TColumnInfo(K::sokSize, 200));

    // Group headers cannot be moved.
    Available()->setCurrentItem(Available()->topLevelItem(1));
    EXPECT_FALSE(show->isEnabled());

    Shown()->setCurrentRow(0);
    EXPECT_TRUE(Available()->selectedItems().isEmpty());
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    // Moving row 0 down swaps it with row 1, and the selection follows to row 1 so a second click
    // would move it further.
    down->click();
    EXPECT_EQ(Captions(Shown()),
              (QStringList{u"Neuer Name"_s, u"Aktueller Name"_s, u"Dateigröße"_s}));
    EXPECT_EQ(Shown()->currentRow(), 1);
    Shown()->setCurrentRow(2);
    // Row 2 is the last of three rows, so only up is possible.
    EXPECT_TRUE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    Shown()->setCurrentRow(0);
    hide->click();
    EXPECT_EQ(Captions(Shown()), (QStringList{u"Aktueller Name"_s, u"Dateigröße"_s}));
    EXPECT_NE(AvailableEntry(K::sokNewName), nullptr);

    Get<QPushButton>("btnOk")->click();
    EXPECT_EQ(applyCount, 1);
    // Ok applies exactly once; the current name keeps its width of 150 from the preview, and the
    // shown size keeps the 200 it got.
    EXPECT_EQ(applied, Set({{K::sokCurrentName, 150}, {K::sokSize, 200}}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Return in either list acts on the current entry instead of pressing the default button, so the
// dialog stays open and nothing is applied.
TEST_F(ColumnDialog, TheKeyboardMovesEntriesWithoutClosingTheDialog) {
    dialog.Prepare();
    dialog.show();
    Available()->setFocus();
    Available()->setCurrentItem(AvailableEntry(K::sokExtension));
    QTest::keyClick(Available(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.WorkingSet().ContainsKind(K::sokExtension));
    // The next entry of the group takes the moved one's place, ready for the next Enter.
    ASSERT_NE(Available()->currentItem(), nullptr);
    // A current item with a parent is a group child rather than a header, so the next Return can
    // show it at once.
    EXPECT_NE(Available()->currentItem()->parent(), nullptr);

    Shown()->setFocus();
    Shown()->setCurrentRow(0);
    QTest::keyClick(Shown(), Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down moved the current name from index 0 to 1; the current row follows, so the
    // following Return hides that same column.
    EXPECT_EQ(dialog.WorkingSet()[1].Kind(), K::sokCurrentName);
    QTest::keyClick(Shown(), Qt::Key_Return);
    EXPECT_FALSE(dialog.WorkingSet().ContainsKind(K::sokCurrentName));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(applyCount, 0);

    // Every focusable, visible widget with a name of its own needs an accessible name; widgets Qt
    // creates internally carry "qt_" names and are skipped.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(&dialog) &&
            !w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"_s)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    dialog.reject();
}

// Only saved sets can be changed: with the current profile selected, just the second edit command
// is enabled.
TEST_F(ColumnDialog, NamedSetsAreReadAndOnlyTheyCanBeSavedRenamedOrDeleted) {
    WriteProfile(u"Fotos"_s, Set({{K::sokExifDate, 90}, {K::sokCurrentName, 300}}));
    dialog.Prepare();
    // One profile file gives two entries: the current profile and "Fotos".
    EXPECT_EQ(Profiles()->count(), 2);
    EXPECT_EQ(EditEnabling(), (QList<bool>{false, true, false, false}));

    dialog.SelectProfile(1);
    EXPECT_EQ(dialog.SelectedProfile(), u"Fotos"_s);
    EXPECT_EQ(EditEnabling(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(Captions(Shown()), (QStringList{u"Aufnahmedatum"_s, u"Aktueller Name"_s}));

    Shown()->setCurrentRow(0);
    dialog.HideSelected();
    // Save writes the working set over the selected profile's file without asking, here the set
    // with only the current name left.
    dialog.RunEditCommand(TFormColumnSettings::ecSave);
    EXPECT_EQ(ReadProfile(u"Fotos"_s), Set({{K::sokCurrentName, 300}}));

    // Back to the preview list's columns.
    dialog.SelectProfile(0);
    EXPECT_EQ(dialog.WorkingSet(), preview);

    dialog.SelectProfile(1);
    // Deleting the selected set removes its file and falls back to index 0; none of these steps
    // produces a message.
    dialog.RunEditCommand(TFormColumnSettings::ecDelete);
    EXPECT_FALSE(QFile::exists(GetProfileFileName(u"Fotos"_s)));
    EXPECT_EQ(Profiles()->count(), 1);
    EXPECT_EQ(Profiles()->currentIndex(), 0);
    EXPECT_TRUE(messages.isEmpty());
}

// "<Columns><Item>" is cut off mid-element, so loading fails; the dialog reports it once and shows
// the four default columns instead of an empty list.
TEST_F(ColumnDialog, ADamagedSetIsReportedAndShowsTheDefaultColumns) {
    QDir().mkpath(GetViewProfilesFolder());
    QFile f(GetProfileFileName(u"Kaputt"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Columns><Item>");
    f.close();
    dialog.Prepare();
    dialog.SelectProfile(1);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Captions(Shown()), (QStringList{u"Aktueller Name"_s, u"Neuer Name"_s,
                                              u"Aktueller Pfad"_s, u"Neuer Pfad"_s}));
}

// The work runs on the modal dialog and is registered before the command that shows it; it checks
// that the dialog starts from the selected name.
TEST_F(ColumnDialog, SaveAsOffersTheSelectedNameAndStoresTheWorkingSetUnderTheTypedOne) {
    WriteProfile(u"Alt"_s, Set({{K::sokSize, 80}}));
    WriteProfile(u"Musik"_s, Set({{K::sokAudioArtist, 100}}));
    dialog.Prepare();
    dialog.SelectProfile(Profiles()->findText(u"Musik"_s));
    Shown()->setCurrentRow(0);
    // Musik's only column is hidden and the audio title shown, so the working set becomes
    // {AudioTitle, 200}, which differs from the stored Musik set.
    dialog.HideSelected();
    Available()->setCurrentItem(AvailableEntry(K::sokAudioTitle));
    dialog.ShowSelected();

    OnModal([this](QDialog* d) {
        ASSERT_EQ(d, &saveDialog);
        auto* name = d->findChild<QLineEdit*>(u"edtName"_s);
        auto* save = d->findChild<QPushButton*>(u"btnSave"_s);
        auto* existing = d->findChild<QComboBox*>(u"cbProfiles"_s);
        EXPECT_EQ(existing->currentText(), u"Musik"_s);
        EXPECT_EQ(name->text(), u"Musik"_s);
        EXPECT_EQ(name->selectedText(), u"Musik"_s);
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_TRUE(name->hasFocus());
        // Enter in the name box goes on to "Speichern" without saving.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(save->hasFocus());
        // Empty and whitespace-only names keep Save disabled.
        for (const QString& blank : {QString(), u"   "_s}) {
            name->setText(blank);
            EXPECT_FALSE(save->isEnabled());
        }
        // "." would leave the folder: refused, the dialog stays.
        name->setText(u".."_s);
        save->click();
        EXPECT_TRUE(d->isVisible());
        // The refused name produced the only message so far.
        EXPECT_EQ(messages.size(), 1);
        name->setText(u"Lieder"_s);
        save->click();
        EXPECT_FALSE(d->isVisible());
    });
    dialog.RunEditCommand(TFormColumnSettings::ecSaveAs);

    EXPECT_EQ(ReadProfile(u"Lieder"_s), Set({{K::sokAudioTitle, 200}}));
    EXPECT_EQ(ReadProfile(u"Musik"_s), Set({{K::sokAudioArtist, 100}}));
    EXPECT_EQ(dialog.SelectedProfile(), u"Lieder"_s);
    // Current profile plus Alt, Musik and the new Lieder.
    EXPECT_EQ(Profiles()->count(), 4);

    // Saving under an existing name replaces that set; cancelling writes nothing.
    OnModal([](QDialog* d) {
        auto* existing = d->findChild<QComboBox*>(u"cbProfiles"_s);
        existing->setCurrentIndex(existing->findText(u"Alt"_s));
        // setCurrentIndex does not emit activated, which is only sent on user choice, so the
        // signal is emitted by hand to make the dialog copy the name.
        Q_EMIT existing->activated(existing->currentIndex());
        EXPECT_EQ(d->findChild<QLineEdit*>(u"edtName"_s)->text(), u"Alt"_s);
        d->findChild<QPushButton*>(u"btnSave"_s)->click();
    });
    dialog.RunEditCommand(TFormColumnSettings::ecSaveAs);
    EXPECT_EQ(ReadProfile(u"Alt"_s), Set({{K::sokAudioTitle, 200}}));

    OnModal([](QDialog* d) { d->reject(); });
    dialog.RunEditCommand(TFormColumnSettings::ecSaveAs);
    // Cancelling adds no entry, so the count stays 4.
    EXPECT_EQ(Profiles()->count(), 4);
}

// Rename moves the profile file, and the selection follows the new name.
TEST_F(ColumnDialog, RenameMovesTheFileAndATakenNameChangesNothing) {
    WriteProfile(u"Fotos"_s, Set({{K::sokExifDate, 90}}));
    WriteProfile(u"Musik"_s, Set({{K::sokAudioArtist, 100}}));
    dialog.Prepare();
    dialog.SelectProfile(Profiles()->findText(u"Fotos"_s));

    OnModal([this](QDialog* d) {
        ASSERT_EQ(d, &renameDialog);
        auto* name = d->findChild<QLineEdit*>(u"edtNewName"_s);
        auto* rename = d->findChild<QPushButton*>(u"btnRename"_s);
        EXPECT_EQ(d->findChild<QLineEdit*>(u"edtOldName"_s)->text(), u"Fotos"_s);
        EXPECT_EQ(name->selectedText(), u"Fotos"_s);
        const std::pair<QString, bool> typed[] = {
            {u"Fotos"_s, false}, {u"  "_s, false}, {u"fotos"_s, true}, {u"Bilder"_s, true}};
        for (const auto& [text, enabled] : typed) {
            name->setText(text);
            EXPECT_EQ(rename->isEnabled(), enabled) << text.toStdString();
        }
        // Enter presses "Umbenennen".
        QTest::keyClick(name, Qt::Key_Return);
        // Return took the last text typed, "Bilder", and the dialog closed.
        EXPECT_FALSE(d->isVisible());
    });
    dialog.RunEditCommand(TFormColumnSettings::ecRename);
    EXPECT_FALSE(QFile::exists(GetProfileFileName(u"Fotos"_s)));
    EXPECT_EQ(ReadProfile(u"Bilder"_s), Set({{K::sokExifDate, 90}}));
    EXPECT_EQ(dialog.SelectedProfile(), u"Bilder"_s);

    OnModal([](QDialog* d) {
        d->findChild<QLineEdit*>(u"edtNewName"_s)->setText(u"Musik"_s);
        d->findChild<QPushButton*>(u"btnRename"_s)->click();
    });
    // "Musik" already exists, so the rename leaves both files and the selection as they were and
    // shows no message.
    dialog.RunEditCommand(TFormColumnSettings::ecRename);
    EXPECT_EQ(ReadProfile(u"Bilder"_s), Set({{K::sokExifDate, 90}}));
    EXPECT_EQ(ReadProfile(u"Musik"_s), Set({{K::sokAudioArtist, 100}}));
    EXPECT_EQ(dialog.SelectedProfile(), u"Bilder"_s);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
} // namespace quillon
