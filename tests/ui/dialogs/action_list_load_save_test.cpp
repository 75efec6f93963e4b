/*
 * Tests for the action list load and save dialogs, driven through the fixture's helpers for
 * writing list files, reading settings and running modal dialogs. They cover the load options that
 * are read from and written back to the settings, when the Load and Save buttons are enabled,
 * loading with append, the save dialog's name and overwrite rules, and the window geometry both
 * dialogs share. They also check that a list survives a load and a save byte for byte, and the Tab
 * order and accessible names. Each WhenModal callback is set up before the Show call whose dialog
 * it drives.
 */
#include "action_list_test_fixture.h"

#include "core/operations/ser_data.h"
#include "ui/dialogs/action_list_overview.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {
namespace {

using LoadSaveDialogs = ActionListDialogTest;

TEST_F(LoadSaveDialogs, LoadSettingsComeFromAndGoBackToTheSettings) {
    WriteList(u"Allgemein"_s, u"Fotos"_s);
    Settings().AclLoadTypes = {TAclLoadType::lotSort};
    Settings().AclSettingsExpanded = true;
    TFormOpActionListLoad dialog;
    // The box is checked before Prepare so that the assertion below proves Prepare clears it.
    dialog.AppendBox()->setChecked(true);
    dialog.Prepare();
    EXPECT_FALSE(dialog.AppendBox()->isChecked()); // unchecked on every showing
    EXPECT_FALSE(dialog.LoadTypeBox(TAclLoadType::lotFilter)->isChecked());
    EXPECT_TRUE(dialog.LoadTypeBox(TAclLoadType::lotSort)->isChecked());
    EXPECT_FALSE(dialog.LoadTypeBox(TAclLoadType::lotView)->isChecked());
    EXPECT_TRUE(dialog.SettingsPanel()->IsExpanded());
    EXPECT_FALSE(dialog.SettingsPanel()->Content()->isHidden());

    // Each click writes the whole set of load types to the settings at once, with no need to
    // accept the dialog.
    dialog.LoadTypeBox(TAclLoadType::lotView)->click();
    EXPECT_EQ(Settings().AclLoadTypes,
              (TAclLoadTypes{TAclLoadType::lotSort, TAclLoadType::lotView}));
    dialog.LoadTypeBox(TAclLoadType::lotSort)->click();
    EXPECT_EQ(Settings().AclLoadTypes, TAclLoadTypes{TAclLoadType::lotView});

    // One header click flips both the stored expanded flag and the content's visibility; a second
    // click restores the flag.
    dialog.SettingsPanel()->Header()->click();
    EXPECT_FALSE(Settings().AclSettingsExpanded);
    EXPECT_TRUE(dialog.SettingsPanel()->Content()->isHidden());
    dialog.SettingsPanel()->Header()->click();
    EXPECT_TRUE(Settings().AclSettingsExpanded);

    // "Laden" only while a list is selected.
    QListWidget* lists = dialog.Overview()->ListView();
    EXPECT_FALSE(dialog.LoadButton()->isEnabled());
    lists->setCurrentRow(0);
    EXPECT_TRUE(dialog.LoadButton()->isEnabled());
    // Row 1 of the categories is "Beispiele"; changing the category drops the list selection, so
    // Load turns off again.
    dialog.Overview()->CategoryView()->setCurrentRow(1);
    EXPECT_FALSE(dialog.LoadButton()->isEnabled());
    // Picks the first sample list, so Result reports altSample with the "Beispiele" category and
    // the last stored load types.
    lists->setCurrentRow(0);
    const TActionListLoadInfo info = dialog.Result();
    EXPECT_EQ(info.ListType, TActionListType::altSample);
    EXPECT_EQ(info.Category, u"Beispiele"_s);
    EXPECT_EQ(info.Name, lists->item(0)->text());
    EXPECT_EQ(info.LoadTypes, TAclLoadTypes{TAclLoadType::lotView});
}

// The dialog object must exist while ShowActionListLoad runs, because the modal callback looks up
// its children by object name.
TEST_F(LoadSaveDialogs, LoadingWithAppendAddsTheListsActions) {
    WriteList(u"Urlaub"_s, u"Drei"_s, 3);
    TFormOpActionListLoad dialog;
    WhenModal([](QDialog* d) {
        auto* overview = d->findChild<TFrameActionListOverview*>();
        ASSERT_TRUE(overview->SelectCategory(u"Urlaub"_s));
        QListWidget* lists = overview->ListView();
        // Space selects the current row, which is the first row right after SelectCategory.
        QTest::keyClick(lists, Qt::Key_Space); // selects the current (first) row
        d->findChild<QCheckBox*>(u"cbAppend"_s)->click();
        // Return in the list confirms the dialog in the same way as the Load button.
        QTest::keyClick(lists, Qt::Key_Return);
    });
    const TActionListLoadInfo info = ShowActionListLoad();
    EXPECT_EQ(info.Category, u"Urlaub"_s);
    EXPECT_EQ(info.Name, u"Drei"_s);
    EXPECT_TRUE(info.Append);

    TDefaultSerValues defaults;
    TCriteria criteria;
    TOpActionList list(defaults, criteria);
    // The list already holds one action, so append must keep it: 1 existing plus the file's 3
    // gives the count of 4 below.
    list.AddAction(TOperationType::otReplace);
    ASSERT_EQ(list.LoadList(info), TLoadResult::ldrOk);
    ASSERT_EQ(list.SerInfoList().Count(), 4);
    EXPECT_EQ(list.SerInfoList()[0].FOpType, TOperationType::otReplace);
    // The file's actions come after the existing one, so the file's last action lands at index 3.
    EXPECT_EQ(list.SerInfoList()[3].FOpType, TOperationType::otRemove);
    EXPECT_EQ(list.ListName(), u"Drei"_s);
    EXPECT_EQ(list.ListCat(), u"Urlaub"_s);

    // A cancelled load returns a result with an empty name, and callers treat that as "nothing
    // chosen".
    WhenModal([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_TRUE(ShowActionListLoad().Name.isEmpty());
}

TEST_F(LoadSaveDialogs, SaveNeedsANameAndAUserCategory) {
    WriteList(u"Urlaub"_s, u"Fotos"_s);
    WriteList(u"Urlaub"_s, u"Musik"_s);
    TFormOpActionListSave dialog;
    QStringList questions;
    bool answer = false;
    // OnAsk stands in for the yes/no question box; it records each question and returns the
    // current answer.
    dialog.OnAsk = [&](const QString& text) {
        questions << text;
        return answer;
    };
    // Prepare selects the given category and list but leaves the name field empty.
    dialog.Prepare(u"Urlaub"_s, u"Fotos"_s);
    TFrameActionListOverview* overview = dialog.Overview();
    EXPECT_EQ(overview->SelectedCategory(), u"Urlaub"_s);
    EXPECT_EQ(overview->SelectedLists(), QStringList{u"Fotos"_s});
    EXPECT_TRUE(dialog.NameEdit()->text().isEmpty());
    EXPECT_TRUE(dialog.NameEdit()->FileNameCharsOnly());
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());

    // Lists are listed as "Fotos", "Musik", so row 1 fills the name with "Musik".
    overview->ListView()->setCurrentRow(1); // a chosen list fills the name
    EXPECT_EQ(dialog.NameEdit()->text(), u"Musik"_s);
    EXPECT_TRUE(dialog.SaveButton()->isEnabled());
    // A name made only of blanks counts as empty.
    dialog.NameEdit()->setText(u"  "_s);
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());
    dialog.NameEdit()->setText(u"Neu"_s);
    // A valid name is not enough: the read-only sample category keeps Save disabled, and TryAccept
    // refuses as well.
    overview->CategoryView()->setCurrentRow(1); // "Beispiele" is only read
    EXPECT_FALSE(dialog.SaveButton()->isEnabled());
    EXPECT_FALSE(dialog.TryAccept());

    // Another list of that name is only replaced when the user says so; the list's own file
    // is replaced without a question.
    ASSERT_TRUE(overview->SelectCategory(u"Urlaub"_s));
    dialog.NameEdit()->setText(u"Musik"_s);
    // "Musik" is another list in the same category, so one question is asked; the "no" answer
    // keeps the dialog open.
    EXPECT_FALSE(dialog.TryAccept());
    EXPECT_EQ(questions.size(), 1);
    answer = true;
    EXPECT_TRUE(dialog.TryAccept());
    questions.clear();
    // "Fotos" is the name passed to Prepare, so that file is replaced without a question.
    dialog.NameEdit()->setText(u"Fotos"_s);
    EXPECT_TRUE(dialog.TryAccept());
    EXPECT_TRUE(questions.isEmpty());
    const TActionListLoadInfo info = dialog.Result();
    EXPECT_EQ(info.ListType, TActionListType::altUser);
    EXPECT_EQ(info.Category, u"Urlaub"_s);
    EXPECT_EQ(info.Name, u"Fotos"_s);
}

TEST_F(LoadSaveDialogs, LoadAndSaveShareTheirBounds) {
    Settings().ActionListLoadWindow = {700, 500};
    TFormOpActionListLoad load;
    TFormOpActionListSave save;
    QRect seen;
    WhenModal([&](QDialog* d) {
        seen = d->geometry();
        // The dialog is moved and resized and then rejected; the test expects even a rejected
        // dialog to store its new size.
        d->setGeometry(40, 50, 660, 470);
        d->reject();
    });
    ShowActionListLoad();
    EXPECT_EQ(seen.size(), QSize(700, 500)); // the stored size the first time
    EXPECT_EQ(Settings().ActionListLoadWindow, (TWindowSize{660, 470}));

    WhenModal([&](QDialog* d) {
        seen = d->geometry();
        d->setGeometry(60, 70, 720, 480);
        d->reject();
    });
    // The save dialog opens at the load dialog's last position and size, so the two dialogs share
    // one stored geometry.
    ShowActionListSave(u"Allgemein"_s, u"Fotos"_s);
    EXPECT_EQ(seen, QRect(40, 50, 660, 470));

    WhenModal([&](QDialog* d) { seen = d->geometry(); });
    ShowActionListLoad();
    // The load dialog in turn takes the geometry the save dialog left.
    EXPECT_EQ(seen, QRect(60, 70, 720, 480));
}

// A list with settings of its own goes through the load dialog (all settings applied) and the
// save dialog unchanged, byte for byte.
TEST_F(LoadSaveDialogs, ASavedListRoundTripsByteForByte) {
    {
        // Every setting below differs from the defaults so that the file carries settings of its
        // own.
        TDefaultSerValues defaults;
        TCriteria criteria;
        criteria.DisplayFilter().SetIncludeDirs(false);
        criteria.TextFilter().SetKind(TSortKind::sokCurrentPath);
        criteria.TextFilter().SetIncludeText(u" jpg "_s);
        criteria.Sort().SetKind(TSortKind::sokCreationDate);
        criteria.Sort().SetDirection(TSortDirection::sodDown);
        criteria.Sort().SetNumbersByValue(true);
        TOpActionList list(defaults, criteria);
        // The columns are taken through this callback at save time.
        list.OnGetCurrentColumns = [] {
            TColumnInfoList columns;
            columns.Append(TColumnInfo(TSortKind::sokExtension, 80));
            columns.Append(TColumnInfo(TSortKind::sokCreationDate, 140));
            return columns;
        };
        list.AddAction(TOperationType::otReplace);
        list.AddAction(TOperationType::otMultiReplace);
        list.AddAction(TOperationType::otInsert);
        list.RenameAction(u" - "_s, 1);
        // Non-ASCII text and markup characters must come through the file unchanged.
        static_cast<TTextData*>(list.SerInfoList()[0].FrameRight())->FText = u"äö & <b>"_s;
        // An unchecked action checks that the checked state round-trips too.
        list.SerInfoList()[2].FChecked = false;
        TActionListLoadInfo where;
        where.Category = u"Urlaub"_s;
        where.Name = u"Fotos"_s;
        ASSERT_TRUE(list.SaveList(where));
    }
    const QByteArray original = ReadAll(ListFile(u"Urlaub"_s, u"Fotos"_s));
    // Makes sure the sort setting really reached the file, so the final comparison cannot pass on
    // default values alone.
    ASSERT_TRUE(original.contains("sokCreationDate"));

    TFormOpActionListLoad load;
    TFormOpActionListSave save;
    TDefaultSerValues defaults;
    TCriteria criteria; // the defaults: the file's settings must come through the dialog
    TOpActionList list(defaults, criteria);
    TColumnInfoList shown;
    // Columns loaded from the file are stored here and handed back on save, which closes the loop
    // for the column settings.
    list.OnApplyColumns = [&](const TColumnInfoList& columns) {
        shown = columns;
    };
    list.OnGetCurrentColumns = [&] {
        return shown;
    };

    WhenModal([](QDialog* d) {
        auto* overview = d->findChild<TFrameActionListOverview*>();
        ASSERT_TRUE(overview->SelectCategory(u"Urlaub"_s));
        ASSERT_TRUE(overview->SelectList(u"Fotos"_s));
        // Opens the settings panel, then toggles the three load-type boxes so that, as the heading
        // above says, all of the file's settings are applied.
        d->findChild<QToolButton*>(u"btnExpand"_s)->click();
        for (const char* box : {"cbLoadFilter", "cbLoadSort", "cbLoadView"})
            d->findChild<QCheckBox*>(QLatin1String(box))->click();
        d->findChild<QPushButton*>(u"btnLoad"_s)->click();
    });
    ASSERT_EQ(list.LoadList(ShowActionListLoad()), TLoadResult::ldrOk);

    WhenModal([](QDialog* d) {
        auto* edit = d->findChild<TFileNameEdit*>(u"edtListName"_s);
        // The name field starts empty, so the typed text is the whole new name.
        QTest::keyClicks(edit, u"Fotos Kopie"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const TActionListLoadInfo target = ShowActionListSave(list.ListCat(), list.ListName());
    ASSERT_EQ(target.Name, u"Fotos Kopie"_s);
    ASSERT_TRUE(list.SaveList(target));
    // Equal bytes under a different name also show that the list's name is not written into the
    // file's content.
    EXPECT_EQ(ReadAll(ListFile(u"Urlaub"_s, u"Fotos Kopie"_s)), original);
}

} // namespace
} // namespace quillon::test

namespace quillon::test {
namespace {

// The controls Tab reaches from the dialog's first control, in order, with their accessible
// names.
QList<std::pair<QString, QString>> TabChain(QDialog& ADialog) {
    // Walks the focus chain from the category list until it returns to the start, keeping widgets
    // that take Tab focus, are visible within the dialog and belong to it. The cap of 50 stops the
    // walk if the chain never returns to the start. isVisibleTo is used because the dialog itself
    // is never shown here.
    QList<std::pair<QString, QString>> chain;
    QWidget* first = ADialog.findChild<QWidget*>(u"lvCategories"_s);
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&ADialog) &&
            ADialog.isAncestorOf(w))
            chain.append({w->objectName(), w->accessibleName()});
        w = w->nextInFocusChain();
    } while (w != first && chain.size() < 50);
    return chain;
}

TEST_F(LoadSaveDialogs, TabReachesEveryControlInOrderAndEachHasAName) {
    // Expanded, so the load-type boxes are visible and enter the Tab chain.
    Settings().AclSettingsExpanded = true;
    TFormOpActionListLoad load;
    load.Prepare();
    TFormOpActionListSave save;
    save.Prepare(QString(), QString());
    const QStringList overview{u"lvCategories"_s,      u"btnAddCategory"_s, u"btnRenameCategory"_s,
                               u"btnDeleteCategory"_s, u"lvLists"_s,        u"btnRenameList"_s,
                               u"btnDeleteList"_s};
    // Both dialogs begin with the same overview controls, followed by their own controls in Tab
    // order.
    const std::pair<QDialog*, QStringList> cases[] = {
        {&load,
         overview + QStringList{u"cbAppend"_s, u"btnExpand"_s, u"cbLoadFilter"_s, u"cbLoadSort"_s,
                                u"cbLoadView"_s, u"btnLoad"_s, u"btnLoadCancel"_s}},
        {&save, overview + QStringList{u"edtListName"_s, u"btnSave"_s, u"btnSaveCancel"_s}},
    };
    for (const auto& [dialog, expected] : cases) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        QStringList names;
        for (const auto& [name, accessible] : TabChain(*dialog)) {
            names << name;
            EXPECT_FALSE(accessible.isEmpty()) << name.toStdString();
        }
        EXPECT_EQ(names, expected);
    }
}

} // namespace
} // namespace quillon::test
