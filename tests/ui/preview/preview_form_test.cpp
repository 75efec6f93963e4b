// The preview list window on a real tree: task buttons, counters, sorting by header click,
// the context menu, check marks, removal and repositioning, export, details follow-up.
#include "preview_fixture.h"

#include "core/items/item_list_file.h"
#include "ui/preview/preview_list_model.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace quillon::preview_test {
namespace {

// Pumps events until done returns true, or until timeoutMs passes; false means the deadline came
// first. done is checked before each pump, so a condition that already holds returns true at once.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Looks up a named child of the form. A missing child fails the current test with its name, but
// null is still returned.
template <class W> W* Child(const TPreviewFixture& f, const char* name) {
    W* w = f.Form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The colour the widget's palette gives for window text, which labels paint with.
QColor TextColor(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// Every action of a menu and its sub-menus by its text.
QAction* FindAction(QMenu* menu, const QString& text) {
    // Depth-first. An entry at this level wins over entries in its sub-menu; null comes back only
    // when no entry at any depth has the text.
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* sub = FindAction(a->menu(), text))
                return sub;
    }
    return nullptr;
}

QList<bool> Marks(const TPreviewFixture& f) {
    QList<bool> marks;
    for (int r = 0; r < f.Form->Model()->rowCount(); ++r)
        marks.append(f.Display->GetItem(r)->FIsChecked);
    return marks;
}

// --- task buttons ---------------------------------------------------------------------------

struct TaskCase {
    const char* name;
    int undo, redo;
    const char* replaceBy; // nullptr: no action; "c": a change; "b": a change onto b.txt
    // When set, an UpdateList activity is published before the buttons are updated.
    bool busy;
    const char* undoText;
    bool undoOn;
    const char* redoText;
    bool redoOn;
    bool renameOn;
};

TEST(PreviewTaskButtons, CaptionsAndEnabling) {
    // The undo caption shows a count only for a non-empty list, e.g. three steps give
    // "Rückgängig(3)...". Apply needs a change without conflict: replacing "a" by "b" turns a.txt
    // into the existing b.txt. While busy, undo, redo and apply are off although history and a
    // change exist.
    const TaskCase cases[] = {
        {"empty history", 0, 0, nullptr, false, "Rückgängig...", false, "Wiederholen...", false,
         false},
        {"three undo steps", 3, 1, nullptr, false, "Rückgängig(3)...", true, "Wiederholen(1)...",
         true, false},
        {"a change", 0, 0, "c", false, "Rückgängig...", false, "Wiederholen...", false, true},
        {"a change with a conflict", 0, 0, "b", false, "Rückgängig...", false, "Wiederholen...",
         false, false},
        {"busy", 3, 1, "c", true, "Rückgängig(3)...", false, "Wiederholen(1)...", false, false},
    };
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewFixture f;
        f.Load({u"a.txt"_s, u"b.txt"_s});
        if (c.replaceBy)
            f.Replace(u"a"_s, QString::fromUtf8(c.replaceBy));
        for (int i = 0; i < c.undo; ++i)
            f.History.Undo().AddList();
        for (int i = 0; i < c.redo; ++i)
            f.History.Redo().AddList();
        // A published activity makes the form treat the engine as busy.
        if (c.busy)
            f.States.Publish(TActivity::UpdateList);
        // The buttons are refreshed explicitly after the history and state changes above.
        f.Form->UpdateActions();
        auto* undo = Child<QPushButton>(f, "btnUndo");
        auto* redo = Child<QPushButton>(f, "btnRedo");
        auto* rename = Child<QPushButton>(f, "btnRename");
        EXPECT_EQ(undo->text(), QString::fromUtf8(c.undoText));
        // The accessible name follows the caption, count included.
        EXPECT_EQ(undo->accessibleName(), undo->text());
        EXPECT_EQ(undo->isEnabled(), c.undoOn);
        EXPECT_EQ(redo->text(), QString::fromUtf8(c.redoText));
        EXPECT_EQ(redo->isEnabled(), c.redoOn);
        EXPECT_EQ(rename->text(), u"Übernehmen..."_s);
        EXPECT_EQ(rename->isEnabled(), c.renameOn);
        EXPECT_EQ(Child<QPushButton>(f, "lblConflicts")->isEnabled(), !c.busy);
        // The published activity is cleared again before the fixture is destroyed.
        if (c.busy)
            f.States.Publish(std::nullopt);
    }
}

TEST(PreviewTaskButtons, StartedTaskEmptiesTheListAndPlansAnUpdate) {
    for (const bool started : {true, false}) {
        SCOPED_TRACE(started ? "started" : "cancelled");
        TPreviewFixture f;
        f.Load({u"a.txt"_s, u"b.txt"_s});
        f.Replace(u"a"_s, u"c"_s);
        std::optional<TDisplayMode> shown;
        // The hook replaces the task dialog: it records the mode it was opened with and returns
        // whether the task started.
        WindowHooks().ShowTaskDialog = [&](TDisplayMode mode) {
            shown = mode;
            return started;
        };
        QTest::mouseClick(Child<QPushButton>(f, "btnRename"), Qt::LeftButton);
        WindowHooks().ShowTaskDialog = nullptr;
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, TDisplayMode::dpmRename);
        // A started task empties the list and books a list update. A cancelled one leaves both
        // rows and books nothing.
        EXPECT_EQ(f.Form->Model()->rowCount(), started ? 0 : 2);
        EXPECT_EQ(f.States.UpdateList().NeedsUpdate(), started);
        // The preview is switched off for a started task and stays active when the task is
        // cancelled.
        EXPECT_EQ(f.Preview->PreviewState(),
                  started ? TPreviewStateType::pstInactive : TPreviewStateType::pstActive);
        f.RunUntilIdle();
        EXPECT_EQ(f.Form->Model()->rowCount(), 2); // the list update fills it again
    }
}

// --- counters and conflicts link ------------------------------------------------------------

struct CounterCase {
    const char* name;
    const char* replaceBy;
    const char* folders;
    const char* files;
    bool filesBold;
    QColor descr;
    const char* conflicts;
    bool conflictsBold;
    QColor link;
};

TEST(PreviewCounters, TextsBoldAndColours) {
    // The two description colours: dark once something changed, grey when nothing did.
    const QColor dark(26, 26, 26), grey(148, 148, 148);
    // The tree holds folder d and two files. Counters read "changed/total " with a trailing space:
    // folders 0/1, files 0/2, or 1/2 once a.txt changes. Replacing "a" by "b" aims at the existing
    // b.txt, which gives one conflict and a bold link in the third colour.
    const CounterCase cases[] = {
        {"no change", nullptr, "0/1 ", "0/2 ", false, grey, "0 Konflikte", false,
         QColor(80, 80, 80)},
        {"one file changed", "c", "0/1 ", "1/2 ", true, dark, "0 Konflikte", false,
         QColor(80, 80, 80)},
        {"one conflict", "b", "0/1 ", "1/2 ", true, dark, "1 Konflikte", true,
         QColor(214, 112, 103)},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewFixture f;
        f.Load({u"d/"_s, u"a.txt"_s, u"b.txt"_s});
        if (c.replaceBy)
            f.Replace(u"a"_s, QString::fromUtf8(c.replaceBy));
        auto* folders = Child<QLabel>(f, "lblFolderChanges");
        auto* files = Child<QLabel>(f, "lblFileChanges");
        auto* link = Child<QPushButton>(f, "lblConflicts");
        EXPECT_EQ(folders->text(), QString::fromUtf8(c.folders));
        EXPECT_EQ(files->text(), QString::fromUtf8(c.files));
        EXPECT_FALSE(folders->font().bold());
        EXPECT_EQ(files->font().bold(), c.filesBold);
        EXPECT_EQ(Child<QLabel>(f, "lblChangesJoin")->text(), u"-"_s);
        // All five description labels share one colour in each case.
        for (const char* name :
             {"lblFolderChanges", "lblFileChanges", "lblChangesJoin", "lblFolders", "lblFiles"})
            EXPECT_EQ(TextColor(Child<QLabel>(f, name)), c.descr) << name;
        EXPECT_EQ(link->text(), QString::fromUtf8(c.conflicts));
        EXPECT_EQ(link->font().bold(), c.conflictsBold);
        // The link is a push button, so its colour lives in the ButtonText role.
        EXPECT_EQ(link->palette().color(QPalette::ButtonText), c.link);
    }
}

TEST(PreviewCounters, AllZeroWhileTheListIsCleared) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s});
    f.Replace(u"a"_s, u"c"_s);
    // The model gets zero rows while the changed item still exists, so the counters must follow
    // the model and read 0/0.
    f.Form->Model()->SetRowCount(0);
    f.Form->UpdateDescriptionControls();
    EXPECT_EQ(Child<QLabel>(f, "lblFileChanges")->text(), u"0/0 "_s);
}

TEST(PreviewCounters, ConflictsLinkShowsTheOverviewAndUpdatesThePreview) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s});
    int shown = 0;
    WindowHooks().ShowConflictsDialog = [&] {
        ++shown;
    };
    QTest::mouseClick(Child<QPushButton>(f, "lblConflicts"), Qt::LeftButton);
    WindowHooks().ShowConflictsDialog = nullptr;
    EXPECT_EQ(shown, 1);
    // Showing the conflicts overview also books a new preview calculation.
    EXPECT_TRUE(f.States.CalculatePreview().NeedsUpdate());
}

// --- header click ---------------------------------------------------------------------------

TEST(PreviewHeaderClick, SortsByTheColumnOrExplains) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s});
    // Shown so the header sections have positions that mouse clicks can hit.
    f.Form->show();
    QHeaderView* header = f.Form->ListView()->horizontalHeader();
    QStringList messages;
    f.Form->SetMessageBox([&](const QString& text) { messages.append(text); });
    // Clicks 10 pixels into the given section at height 5, on the header's viewport, which is
    // where sections receive mouse events.
    auto click = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 10, 5));
    };
    auto sort = [&] {
        // Reads the sort kind and direction from the shared criteria that header clicks change.
        return std::pair(f.Criteria.Sort().Kind(), f.Criteria.Sort().Direction());
    };
    // Column 2 must be the new name for the first click to hit the unsortable case; column 1 is
    // the current name.
    ASSERT_EQ(f.Form->Model()->ColumnKind(2), TSortKind::sokNewName);
    const auto before = sort();

    click(2); // new name: cannot sort
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], UnsortableColumnsText());
    // The message names the column that cannot be sorted.
    EXPECT_TRUE(messages[0].contains(GetSortKindCaption(TSortKind::sokNewName)));
    // A refused click changes neither the criteria, nor the booking, nor the sort indicator.
    EXPECT_EQ(sort(), before);
    EXPECT_FALSE(f.States.UpdateList().NeedsUpdate());
    EXPECT_NE(header->sortIndicatorSection(), 2);

    click(1); // current name: ascending
    EXPECT_EQ(sort(), std::pair(TSortKind::sokCurrentName, TSortDirection::sodUp));
    // A sortable click books a list update and moves the indicator to that section.
    EXPECT_TRUE(f.States.UpdateList().NeedsUpdate());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    click(1);
    EXPECT_EQ(sort(), std::pair(TSortKind::sokCurrentName, TSortDirection::sodDown));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    click(1); // twice returns to the first direction
    EXPECT_EQ(sort(), std::pair(TSortKind::sokCurrentName, TSortDirection::sodUp));
    // Sortable clicks add no further messages.
    EXPECT_EQ(messages.size(), 1);
    f.RunUntilIdle();
    // After the final ascending sort and the list update, the rows are in name order.
    EXPECT_EQ(f.RowNames(), (QStringList{u"a.txt"_s, u"b.txt"_s}));
}

// --- context menu ---------------------------------------------------------------------------

TEST(PreviewContextMenu, EnablingFollowsRowsAndSelection) {
    struct Case {
        int rows;
        QList<int> selected;
        bool open, selectAll, rename, clear;
    };
    // Open, move up and select-checked need a selection, and so does select-all. Manual rename is
    // on only when one of one row is selected. Clearing is off with one row and on with three,
    // whatever is selected.
    const Case cases[] = {
        {1, {}, false, false, false, false},
        {1, {0}, true, true, true, false},
        {3, {}, false, false, false, true},
        {3, {0, 2}, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.selected.size() << " sel");
        TPreviewFixture f;
        QStringList names;
        for (int i = 0; i < c.rows; ++i)
            names.append(u"f%1.txt"_s.arg(i));
        f.Load(names);
        ASSERT_EQ(f.Form->Model()->rowCount(), c.rows);
        f.Select(c.selected);
        // Entries are found by their German text, in sub-menus too.
        QMenu* menu = f.Form->ContextMenu();
        EXPECT_EQ(FindAction(menu, u"Öffnen"_s)->isEnabled(), c.open);
        EXPECT_EQ(FindAction(menu, u"Alles auswählen"_s)->isEnabled(), c.selectAll);
        EXPECT_EQ(FindAction(menu, u"Aufwärts"_s)->isEnabled(), c.open);
        EXPECT_EQ(FindAction(menu, u"Aktivierte auswählen"_s)->isEnabled(), c.open);
        EXPECT_EQ(FindAction(menu, u"Manuell umbenennen..."_s)->isEnabled(), c.rename);
        EXPECT_EQ(FindAction(menu, u"Liste leeren"_s)->isEnabled(), c.clear);
    }
}

TEST(PreviewContextMenu, EntriesRunTheirCommands) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    std::optional<TMoveSelStep> moved;
    // Moving the selection goes through this hook, which records the step it was asked for.
    WindowHooks().MovePreviewSelection = [&](TMoveSelStep s) {
        moved = s;
    };
    f.Select({1});
    QMenu* menu = f.Form->ContextMenu();
    // The menu is used again after this hook is removed; the clear entry does not go through the
    // hook.
    FindAction(menu, u"An das Ende"_s)->trigger();
    WindowHooks().MovePreviewSelection = nullptr;
    EXPECT_EQ(moved, TMoveSelStep::mssToBottom);
    FindAction(menu, u"Liste leeren"_s)->trigger();
    // Clearing is only booked here and is done by the next run of the actions.
    EXPECT_TRUE(f.States.ClearList().NeedsUpdate());
    f.RunUntilIdle();
    EXPECT_EQ(f.Form->Model()->rowCount(), 0);
}

// --- check marks and selection commands -----------------------------------------------------

TEST(PreviewCheckMarks, ListOpsAndSelectionByState) {
    struct Case {
        const char* name;
        QList<int> selected;
        std::function<void(TFormPreview&)> run;
        QList<bool> marks;
        bool previewPlanned;
    };
    // All four rows start checked. Deactivating unchecks the selected rows; exclusive activation
    // keeps the selected rows checked and unchecks the rest. Both selected rows start checked, so
    // switching unchecks rows 0 and 2. Select-all changes no mark and books no preview
    // calculation.
    const Case cases[] = {
        {"deactivate",
         {1, 2},
         [](TFormPreview& p) { p.ExecuteListOp(TPreviewListOp::ploDeactivate); },
         {true, false, false, true},
         true},
        {"activate exclusively",
         {0, 3},
         [](TFormPreview& p) { p.ExecuteListOp(TPreviewListOp::ploActivateExcl); },
         {true, false, false, true},
         true},
        {"switch selected (first checked)",
         {0, 2},
         [](TFormPreview& p) { p.SwitchSelectedCheckStates(); },
         {false, true, false, true},
         true},
        {"select all changes no mark",
         {1},
         [](TFormPreview& p) { p.ExecuteListOp(TPreviewListOp::ploSelectAll); },
         {true, true, true, true},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewFixture f;
        f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s});
        f.Select(c.selected);
        // Loading must not leave a preview calculation booked, or the last check in each case
        // would prove nothing.
        ASSERT_FALSE(f.States.CalculatePreview().NeedsUpdate());
        c.run(*f.Form);
        EXPECT_EQ(Marks(f), c.marks);
        EXPECT_EQ(f.States.CalculatePreview().NeedsUpdate(), c.previewPlanned);
    }

    // After rows 1 and 2 are deactivated, selecting checked rows picks 0 and 3, selecting
    // unchecked rows picks 1 and 2, and inverting the selection returns to 0 and 3.
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s});
    f.Select({1, 2});
    f.Form->ExecuteListOp(TPreviewListOp::ploDeactivate);
    f.Form->SelectByCheckState(true);
    EXPECT_EQ(f.Form->SelectedRows(), (QList<int>{0, 3}));
    f.Form->SelectByCheckState(false);
    EXPECT_EQ(f.Form->SelectedRows(), (QList<int>{1, 2}));
    f.Form->ExecuteListOp(TPreviewListOp::ploInvertSel);
    EXPECT_EQ(f.Form->SelectedRows(), (QList<int>{0, 3}));
}

TEST(PreviewCheckMarks, CheckBoxAndSpaceInvertOneRow) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s});
    QTableView* view = f.Form->ListView();
    // The check box of row 1, through the model as the view's delegate sets it.
    view->model()->setData(f.Form->Model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(Marks(f), (QList<bool>{true, false}));
    // Changing a mark books a new preview calculation.
    EXPECT_TRUE(f.States.CalculatePreview().NeedsUpdate());
    EXPECT_EQ(f.Form->Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Space inverts the focused row only while it is selected.
    view->setCurrentIndex(f.Form->Model()->index(0, 2));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(Marks(f), (QList<bool>{false, false}));
    view->selectionModel()->clearSelection();
    // The row is still focused but no longer selected, so this Space changes nothing.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(Marks(f), (QList<bool>{false, false}));
}

// --- removal --------------------------------------------------------------------------------

TEST(PreviewRemove, SelectsTheRowAtTheLastRemovedPlace) {
    struct Case {
        const char* name;
        QList<int> remove;
        QStringList rest;
        int selected;
    };
    // Removing rows 3 and 4 of five leaves three rows. The last removed place, 4, lies past the
    // end, so the last row, 2, is selected. Removing rows 1 and 2 leaves a, d and e, and row 2
    // (e.txt) now sits where the last removed row was.
    const Case cases[] = {
        {"last rows", {3, 4}, {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}, 2},
        {"middle rows", {1, 2}, {u"a.txt"_s, u"d.txt"_s, u"e.txt"_s}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPreviewFixture f;
        f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s, u"e.txt"_s});
        f.Select(c.remove);
        // Delete only books the removal; RunUntilIdle carries it out.
        QTest::keyClick(f.Form->ListView(), Qt::Key_Delete);
        f.RunUntilIdle();
        EXPECT_EQ(f.RowNames(), c.rest);
        EXPECT_EQ(f.Form->SelectedRows(), QList<int>{c.selected});
        EXPECT_EQ(f.Form->ListView()->currentIndex().row(), c.selected);
    }
}

// --- rows: texts, colours, fonts ------------------------------------------------------------

TEST(PreviewModel, RowTextsColoursAndFonts) {
    TPreviewFixture f;
    f.Load({u"d/"_s, u"a.txt"_s, u"b.txt"_s, u"ab.txt"_s});
    f.Replace(u"b"_s, u"a"_s); // b.txt -> a.txt: taken; ab.txt -> aa.txt: changed
    TPreviewListModel& m = *f.Form->Model();
    // Rows follow the display order: the folder first, then the files by name.
    ASSERT_EQ(f.RowNames(), (QStringList{u"d"_s, u"a.txt"_s, u"ab.txt"_s, u"b.txt"_s}));
    // The text colour of one cell, as the model reports it.
    auto color = [&](int row, int col) {
        return m.index(row, col).data(Qt::ForegroundRole).value<QColor>();
    };
    // Column 2 is the new name: ab.txt with "b" replaced by "a".
    EXPECT_EQ(m.index(2, 2).data().toString(), u"aa.txt"_s);
    EXPECT_EQ(color(1, 2), QColor(160, 160, 160)); // unchanged
    EXPECT_EQ(color(2, 2), QColor(5, 108, 15));    // changed
    EXPECT_EQ(color(3, 2), QColor(164, 52, 43));   // conflict
    EXPECT_EQ(color(2, 1), QColor(90, 90, 90));    // current name
    EXPECT_EQ(color(2, 3), QColor(90, 90, 90));    // current path
    EXPECT_EQ(color(2, 4), QColor(160, 160, 160)); // new path unchanged
    // Folder row 0 gets a tinted background, file rows a white one.
    EXPECT_EQ(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(248, 252, 243));
    EXPECT_EQ(m.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Path columns are italic and smaller than the list font; the new-name column returns no font
    // of its own.
    const QFont pathFont = m.index(1, 3).data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(pathFont.italic());
    EXPECT_LT(pathFont.pointSizeF(), f.Form->ListView()->font().pointSizeF());
    EXPECT_TRUE(m.index(1, 4).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_FALSE(m.index(1, 2).data(Qt::FontRole).isValid());
    // Header captions come from GetSortKindCaption for each column's kind.
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(),
              GetSortKindCaption(TSortKind::sokNewName));
}

// --- export ---------------------------------------------------------------------------------

TEST(PreviewExport, WritesTheFullPathsOfAllOrOfTheSelectedRows) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    const QString out = f.Tree.path(u"list.txt"_s);
    // The file prompt is replaced: output goes to list.txt inside the tree, written as UTF-16 LE.
    f.Form->SetAskExportFile([&](QString& file, TListEncoding& enc) {
        file = out;
        enc = TListEncoding::lenUtf16LE;
        return true;
    });
    struct Case {
        TSelKind kind;
        QStringList expected;
    };
    // Rows 0 and 2 stay selected for both cases; only slkSelOnly limits the export to them.
    f.Select({0, 2});
    for (const Case& c : {Case{TSelKind::slkAll, {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s}},
                          Case{TSelKind::slkSelOnly, {u"a.txt"_s, u"c.txt"_s}}}) {
        // The export is started through the global hook, which the form answers.
        WindowHooks().ExportPreviewItems(c.kind);
        QStringList lines;
        // Read back with lenSystem although it was written as UTF-16 LE, so the reader has to
        // recognise the encoding from the file itself.
        ASSERT_TRUE(ReadItemListFile(out, TListEncoding::lenSystem, lines));
        QStringList expected;
        // The file holds full paths, so the expected names are turned into paths inside the tree.
        for (const QString& name : c.expected)
            expected.append(f.Tree.path(name));
        // list.txt lies in the tree but was created after loading, so it is not a row and is not
        // exported.
        EXPECT_EQ(lines, expected);
    }
}

// --- details follow-up ----------------------------------------------------------------------

TEST(PreviewDetails, FollowsTheSelectionThroughTheTimer) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
    // An interval of 0 lets the timer fire at the next event round.
    f.Form->SetLoadImageInterval(0);
    bool detailsActive = false;
    std::vector<std::pair<const TSourceInfo*, int>> shown;
    // One hook decides whether the details page counts as active; the other records each item and
    // count the form passes on.
    WindowHooks().IsDetailsPageActive = [&] {
        return detailsActive;
    };
    WindowHooks().UpdateSideDetails = [&](TSourceInfo* item, int n) {
        shown.emplace_back(item, n);
    };
    // The form's timer, found by object name, shows whether a follow-up is still pending.
    const QTimer* timer = f.Form->findChild<QTimer*>(u"timLoadImage"_s);
    ASSERT_NE(timer, nullptr);

    f.Select({1});
    // Announces the new selection; the form answers through its timer.
    NotifySelectionChanged();
    // The timer stopping shows the follow-up has run and chose to show nothing.
    EXPECT_TRUE(WaitFor([&] { return !timer->isActive(); }));
    EXPECT_TRUE(shown.empty()); // the details page is not the active page

    detailsActive = true;
    NotifySelectionChanged();
    // With the page active, each notification leads to exactly one more call.
    EXPECT_TRUE(WaitFor([&] { return shown.size() == 1; }));
    f.Select({1, 2});
    NotifySelectionChanged();
    EXPECT_TRUE(WaitFor([&] { return shown.size() == 2; }));
    f.Select({});
    NotifySelectionChanged();
    EXPECT_TRUE(WaitFor([&] { return shown.size() == 3; }));
    WindowHooks().IsDetailsPageActive = nullptr;
    WindowHooks().UpdateSideDetails = nullptr;
    ASSERT_EQ(shown.size(), 3u);
    // One selected row gives row 1's item and count 1; two rows give count 2; no selection gives
    // null and 0.
    EXPECT_EQ(shown[0], std::pair(static_cast<const TSourceInfo*>(f.Display->GetItem(1)), 1));
    EXPECT_EQ(shown[1].second, 2);
    EXPECT_EQ(shown[2], std::pair(static_cast<const TSourceInfo*>(nullptr), 0));
}

// --- keyboard -------------------------------------------------------------------------------

TEST(PreviewKeyboard, TabLeavesTheListForTheLinkAndTheButtons) {
    TPreviewFixture f;
    f.Load({u"a.txt"_s, u"b.txt"_s});
    // The change enables apply and the undo list enables undo; redo stays empty.
    f.Replace(u"a"_s, u"c"_s);
    f.History.Undo().AddList();
    f.Form->UpdateActions();
    f.Form->show();
    // Keyboard focus works only once the form is the active window.
    QApplication::setActiveWindow(f.Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.Form.get()));
    f.Form->ListView()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.Form->ListView());
    // Ctrl+A in the list selects both rows.
    QTest::keyClick(f.Form->ListView(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.Form->SelCount(), 2);
    QStringList order;
    // Four Tabs from the list visit the conflicts link, undo and apply, then return to the list.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    // The redo button is disabled (empty history) and skipped.
    EXPECT_EQ(order, (QStringList{u"lblConflicts"_s, u"btnUndo"_s, u"btnRename"_s, u"lvFiles"_s}));
    // The disabled redo button must still carry an accessible name.
    for (const char* name : {"lblConflicts", "btnUndo", "btnRedo", "btnRename"})
        EXPECT_FALSE(Child<QPushButton>(f, name)->accessibleName().isEmpty()) << name;
}

} // namespace
} // namespace quillon::preview_test
