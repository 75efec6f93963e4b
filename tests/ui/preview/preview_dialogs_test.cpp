// Quick rename, the selection side page, column sets and the texts of the preview windows.
#include "preview_fixture.h"

#include "translation/language_manager.h"
#include "ui/preview/form_quick_rename.h"
#include "ui/preview/form_side_sel_menu.h"
#include "ui/preview/preview_list_model.h"
#include "ui/preview/preview_texts.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon::preview_test {
namespace {

// --- quick rename ---------------------------------------------------------------------------

TEST(PreviewQuickRename, ButtonFollowsTheNewName) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s});
    // The dialog works on a row of the preview list, chosen by setting FItemIndex before Prepare.
    TFormQuickRename dlg(f.Refs());
    dlg.FItemIndex = 0;
    // Prepare fills the old and new name fields from row 0 and reports whether that row holds an
    // item.
    ASSERT_TRUE(dlg.Prepare());
    auto* edit = dlg.findChild<QLineEdit*>(u"edtNewName"_s);
    auto* old = dlg.findChild<QLineEdit*>(u"edtOldName"_s);
    auto* button = dlg.findChild<QPushButton*>(u"btnRename"_s);
    EXPECT_TRUE(old->isReadOnly());
    EXPECT_EQ(old->text(), u"a.txt"_s);
    // The new name starts fully selected, so typing replaces it as a whole.
    EXPECT_EQ(edit->selectedText(), u"a.txt"_s);
    // The name is unchanged, so there is nothing to rename yet.
    EXPECT_FALSE(button->isEnabled());
    struct Case {
        const char* text;
        bool enabled;
    };
    // An empty name or the same name disables the button. "A.txt" differs only in case and still
    // enables it, so the comparison is case-sensitive.
    for (const Case& c :
         {Case{"", false}, Case{"a.txt", false}, Case{"A.txt", true}, Case{"new.txt", true}}) {
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.text;
    }
    // While enabled, the preview shows the typed name.
    EXPECT_EQ(f.Display->GetItem(0)->FNewName, u"new.txt"_s);
    // Only one file is loaded, so row 5 has no item.
    dlg.FItemIndex = 5;
    EXPECT_FALSE(dlg.Prepare()); // no item in that row
}

TEST(PreviewQuickRename, RenamesOnDiskOrReportsWhy) {
    struct Case {
        const char* newName;
        bool ok;
        const char* message; // empty: none
        QStringList onDisk;
    };
    // Each case starts from a.txt, b.txt and folder sub; onDisk is the name-sorted file list
    // afterwards. "b.txt" clashes with the other file, and a slash in the name is refused with the
    // invalid-characters text.
    const Case cases[] = {
        {"A.txt", true, "", {u"A.txt"_s, u"b.txt"_s}},
        {"c.txt", true, "", {u"b.txt"_s, u"c.txt"_s}},
        {"b.txt", false, "Eine Datei dieses Namens existiert bereits", {u"a.txt"_s, u"b.txt"_s}},
        {"sub/x.txt", false, "Neuer Name enthält ungültige Zeichen", {u"a.txt"_s, u"b.txt"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newName);
        // A fresh fixture per case, so each rename sees the same two files and an empty history.
        TPreviewFixture f;
        f.Load({u"a.txt"_s, u"b.txt"_s});
        f.Tree.makeDir(u"sub"_s);
        TFormQuickRename dlg(f.Refs());
        QStringList messages;
        // Messages go into a list instead of a modal box, which would block the test.
        dlg.SetMessageBox([&](const QString& m) { messages.append(m); });
        dlg.FItemIndex = 0;
        dlg.show(); // fills the fields
        auto* edit = dlg.findChild<QLineEdit*>(u"edtNewName"_s);
        ASSERT_EQ(edit->text(), u"a.txt"_s);
        edit->setText(QString::fromUtf8(c.newName));
        QTest::keyClick(edit, Qt::Key_Return); // Enter renames
        EXPECT_EQ(dlg.isVisible(), !c.ok);     // closes only after a rename
        // Only plain files are listed, sorted by name, so folder sub never appears and "A.txt"
        // comes before "b.txt".
        QStringList files = QDir(f.Tree.root()).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(files, c.onDisk);
        // After a rename the item must be found under its new full path; after a refusal it must
        // still be under a.txt.
        const TSourceInfo* item =
            f.Root.FindNode(f.Tree.path(c.ok ? QString::fromUtf8(c.newName) : u"a.txt"_s));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->CurrName(), c.ok ? QString::fromUtf8(c.newName) : u"a.txt"_s);
        // A successful rename adds exactly one undo list; a refusal adds none.
        EXPECT_EQ(f.History.Undo().GetListsCount(), c.ok ? 1 : 0);
        EXPECT_EQ(f.Display->GetItem(0), item); // the row still shows the item
        if (c.ok) {
            EXPECT_TRUE(messages.isEmpty());
            // The newest undo list of the rename kind holds the one renamed item.
            const THistoryList* list = f.History.Undo().LastList(TFileOperationType::fotRename);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->Count(), 1);
        } else {
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        }
    }
}

TEST(PreviewQuickRename, ManualRenameRunsTheDialogForTheOneSelectedRow) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s});
    QList<int> asked;
    QList<bool> lockedOthers;
    // The hook records the row it was asked for. It also records whether, while it runs, row 0 is
    // locked and the chosen row is not.
    WindowHooks().ShowQuickRename = [&](int row) {
        asked.append(row);
        lockedOthers.append(f.Display->GetItem(0)->FIsLocked &&
                            !f.Display->GetItem(row)->FIsLocked);
    };
    f.Select({0, 1});
    QTest::keyClick(f.Form->ListView(), Qt::Key_F2); // two rows: nothing
    f.Select({1});
    QTest::keyClick(f.Form->ListView(), Qt::Key_F2);
    WindowHooks().ShowQuickRename = nullptr;
    // Only the single-row press asks, and it asks for row 1.
    EXPECT_EQ(asked, QList<int>{1});
    EXPECT_EQ(lockedOthers, QList<bool>{true});
    EXPECT_FALSE(f.Display->GetItem(0)->FIsLocked); // unlocked afterwards
    // Closing the manual rename also books a new preview calculation.
    EXPECT_TRUE(f.States.CalculatePreview().NeedsUpdate());
}

// --- selection side page --------------------------------------------------------------------

TEST(PreviewSideSelMenu, EnablingAndCommands) {
    struct Case {
        int rows;
        QList<int> selected;
        bool selectionLinks, selectAll, clear;
    };
    // Three situations: no rows, rows without a selection, and one selected row. Select-all and
    // clear need rows only; the other links need a selection.
    const Case cases[] = {
        {0, {}, false, false, false},
        {2, {}, false, true, true},
        {2, {1}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.selected.size() << " sel");
        TPreviewFixture f;
        if (c.rows > 0)
            f.Load({u"a.txt"_s, u"b.txt"_s});
        // The page reads the list and its selection through the fixture's handler.
        TFormSideSelMenu menu(f.Handler.get());
        f.Select(c.selected); // the page follows the list's selection by itself
        auto link = [&](const char* name) {
            return menu.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        for (const char* name : {"lblListActivate", "lblListActivateExcl", "lblListDeactivate",
                                 "lblListRemove", "lblInvertSel"})
            EXPECT_EQ(link(name)->isEnabled(), c.selectionLinks) << name;
        EXPECT_EQ(link("lblSelectAll")->isEnabled(), c.selectAll);
        EXPECT_EQ(link("lblClearPVList")->isEnabled(), c.clear);
        EXPECT_EQ(link("lblListActivateExcl")->accessibleName(), u"Exklusiv aktivieren"_s);
        if (c.selectionLinks) {
            // Row 1 is selected, so deactivating clears only its check mark and row 0 stays
            // checked.
            QTest::mouseClick(link("lblListDeactivate"), Qt::LeftButton);
            EXPECT_FALSE(f.Display->GetItem(1)->FIsChecked);
            EXPECT_TRUE(f.Display->GetItem(0)->FIsChecked);
            QTest::mouseClick(link("lblSelectAll"), Qt::LeftButton);
            // Select-all selects both rows, as SelCount shows.
            EXPECT_EQ(f.Form->SelCount(), 2);
            QTest::mouseClick(link("lblClearPVList"), Qt::LeftButton);
            // Clearing is only booked here; RunUntilIdle is not called, so the rows remain.
            EXPECT_TRUE(f.States.ClearList().NeedsUpdate());
        }
    }
}

// --- column sets ----------------------------------------------------------------------------

QList<std::pair<TSortKind, int>> Columns(const TColumnInfoList& list) {
    // Flattens a column list into kind/width pairs so two lists compare with EXPECT_EQ and print
    // readably on failure.
    QList<std::pair<TSortKind, int>> out;
    for (const TColumnInfo& c : list.Items())
        out.append({c.FKind, c.FWidth});
    return out;
}

// Builds a column list from kind/width pairs, keeping the given order.
TColumnInfoList Set(std::initializer_list<std::pair<TSortKind, int>> entries) {
    TColumnInfoList list;
    for (const auto& [kind, width] : entries)
        list.Append(TColumnInfo(kind, width));
    return list;
}

TEST(PreviewColumns, ApplyRebuildAndCurrentColumns) {
    using K = TSortKind;
    TPreviewFixture f;
    // Model column 0 is the fixed check-box column. CurrentColumns leaves it out, so the four
    // defaults are model columns 1 to 4.
    QHeaderView* header = f.Form->ListView()->horizontalHeader();
    // Built-in default: the fixed column, then four at 200.
    EXPECT_EQ(Columns(f.Form->CurrentColumns()), (QList<std::pair<K, int>>{{K::sokCurrentName, 200},
                                                                           {K::sokNewName, 200},
                                                                           {K::sokCurrentPath, 200},
                                                                           {K::sokNewPath, 200}}));
    // The fixed column has width FixedColumnWidth and the user cannot resize it.
    EXPECT_EQ(header->sectionSize(0), FixedColumnWidth);
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Fixed);

    // Dragging a column changes the display order the set is taken in.
    header->moveSection(header->visualIndex(4), 1);
    // Visual place 4 holds the new path. Moved to visual place 1, it comes first, because
    // CurrentColumns reads the columns in display order.
    EXPECT_EQ(f.Form->CurrentColumns()[0].FKind, K::sokNewPath);

    struct Case {
        const char* name;
        TColumnInfoList set;
    };
    // The first set keeps the four kinds in a new order with new widths. The second drops three
    // kinds and adds sokExtension, so the model has to rebuild its columns.
    const Case cases[] = {
        {"same kinds, other order and widths", Set({{K::sokNewPath, 120},
                                                    {K::sokCurrentName, 150},
                                                    {K::sokNewName, 90},
                                                    {K::sokCurrentPath, 80}})},
        {"fewer kinds and a new one", Set({{K::sokExtension, 70}, {K::sokNewName, 110}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Form->ApplyColumnSet(c.set);
        EXPECT_EQ(Columns(f.Form->CurrentColumns()), Columns(c.set));
        // Model columns are the set plus the fixed one: 4 + 1 = 5 for the first set, 2 + 1 = 3 for
        // the second.
        EXPECT_EQ(f.Form->Model()->columnCount(), c.set.Count() + 1);
        // Whatever the set, model column 0 carries no sort kind.
        EXPECT_EQ(f.Form->Model()->ColumnKind(0), K::sokNone);
    }

    // A set the list cannot follow one to one (a kind twice): the current set's file, here
    // missing, so the built-in default.
    f.Form->ApplyColumnSet(Set({{K::sokNewName, 100}, {K::sokNewName, 100}}));
    // DefaultColumnSet starts with the fixed column; mid(1) drops it to match what CurrentColumns
    // returns.
    EXPECT_EQ(Columns(f.Form->CurrentColumns()), Columns(DefaultColumnSet()).mid(1));

    // This set carries its own sokNone entry. RebuildColumns takes that entry as the fixed column,
    // so only sokSize remains among the current columns.
    TColumnInfoList withFixed = Set({{K::sokNone, 24}, {K::sokSize, 60}});
    f.Form->RebuildColumns(withFixed);
    EXPECT_EQ(Columns(f.Form->CurrentColumns()), (QList<std::pair<K, int>>{{K::sokSize, 60}}));
}

// --- texts ----------------------------------------------------------------------------------

TEST(PreviewTexts, EveryTextHasEnglish) {
    // A local manager, so this load does not change the shared manager that other tests switch.
    TLanguageManager lm;
    ASSERT_TRUE(lm.Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s));
    // AllTexts are the German source strings. TryGetText succeeding is not enough, because an
    // entry may exist and still be blank, so emptiness is checked separately.
    for (const QString& german : preview_texts::AllTexts()) {
        QString english;
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english)) << german.toStdString();
        EXPECT_FALSE(english.isEmpty()) << german.toStdString();
    }
}

TEST(PreviewTexts, WindowsFollowTheLanguageSwitch) {
    // The shared manager, since the windows look their texts up there.
    TLanguageManager& lm = LanguageManager();
    ASSERT_TRUE(lm.Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s));
    TPreviewFixture f;
    TFormSideSelMenu menu(f.Handler.get());
    TFormQuickRename dlg(f.Refs());
    // One undo list makes the undo caption carry the count "(1)".
    f.History.Undo().AddList();
    lm.SetLanguage(TLanguageType::lngEn);
    // Each window is told about the switch explicitly, in turn.
    f.Form->AfterLanguageChanged();
    menu.AfterLanguageChanged();
    dlg.AfterLanguageChanged();
    // All captions are read first and German is restored before comparing, so a failing EXPECT
    // cannot leave English behind for later tests.
    const QString undo = f.Form->findChild<QPushButton*>(u"btnUndo"_s)->text();
    const QString apply = f.Form->findChild<QPushButton*>(u"btnRename"_s)->text();
    const QString conflicts = f.Form->findChild<QPushButton*>(u"lblConflicts"_s)->text();
    const QString clear = menu.findChild<QPushButton*>(u"lblClearPVList"_s)->text();
    const QString title = dlg.windowTitle();
    const QString header = f.Form->Model()->headerData(1, Qt::Horizontal).toString();
    lm.SetLanguage(TLanguageType::lngDe);
    EXPECT_EQ(undo, u"Undo(1)..."_s);
    EXPECT_EQ(apply, u"Apply..."_s);
    // No files are loaded, so the conflict count is 0.
    EXPECT_EQ(conflicts, u"0 Conflicts"_s);
    EXPECT_EQ(clear, u"Clear list"_s);
    EXPECT_EQ(title, u"Rename File/Folder Manually"_s);
    // Header column 1 holds the current name; its English header must differ from
    // SortKindCaptionText for that kind.
    EXPECT_NE(header, SortKindCaptionText(TSortKind::sokCurrentName)); // translated too
}

} // namespace
} // namespace quillon::preview_test
