/*
 * Drives the action-list editor through its fixture. The tests cover which buttons are enabled for
 * a given list and selection, the add menu, deleting, keys and mouse clicks in the list view, row
 * colours, saving and loading lists, and accessibility and tab order. Each test starts from an
 * empty list with German captions. Window hooks stand in for the load, save and rename dialogs, so
 * each test sets what the user answers.
 */
#include "editor_fixture.h"

#include "persistence/action_list_library.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace quillon::test {

namespace {

using OT = TOperationType;
using H = TFormOpActionList::THalf;

// One row of the enabling table: how many replace actions to add, which row to select, and the
// expected state of the move, delete and clear buttons.
struct TEnabling {
    const char* Case;
    int Actions;  // replace actions in the list
    int Selected; // row selected afterwards (-1: none)
    bool Up, Down, Delete, Clear;
};

} // namespace

TEST_F(EditorTest, CommandsAreEnabledByListAndSelection) {
    const TEnabling cases[] = {
        {"empty list", 0, -1, false, false, false, false},
        {"single action", 1, 0, false, false, true, true},
        {"first of three", 3, 0, false, true, true, true},
        {"middle of three", 3, 1, true, true, true, true},
        {"last of three", 3, 2, true, false, true, true},
    };
    for (const TEnabling& c : cases) {
        SCOPED_TRACE(c.Case);
        // Clearing first makes each case independent of the one before it.
        Editor->ClearList();
        for (int i = 0; i < c.Actions; ++i)
            Editor->AddAction(OT::otReplace);
        // Only the empty list selects nothing, and there the index must come back as -1.
        if (c.Selected >= 0)
            Editor->SelectAction(c.Selected);
        EXPECT_EQ(Editor->SelectedIndex(), c.Selected);
        EXPECT_EQ(Enabled("btnMoveUp"), c.Up);
        EXPECT_EQ(Enabled("btnMoveDown"), c.Down);
        EXPECT_EQ(Enabled("btnDeleteAction"), c.Delete);
        // Rename follows the same rule as delete, so the table's Delete column is used for both.
        EXPECT_EQ(Enabled("btnRenameAction"), c.Delete);
        EXPECT_EQ(Enabled("btnClearList"), c.Clear);
        // Adding counts as a change, so any non-empty list here can be saved.
        EXPECT_EQ(Enabled("btnSaveList"), c.Actions > 0); // every add is a change
        EXPECT_TRUE(Enabled("btnAddAction"));
        EXPECT_TRUE(Enabled("btnLoadList"));
    }
}

TEST_F(EditorTest, AddMenuListsTheKindsAndAddsTheChosenOneAsLastSelectedRow) {
    QStringList captions;
    // Separators are recorded as "-" so the menu's layout is compared along with its captions.
    for (QAction* a : Editor->KindMenu()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const char* expected[] = {
        "Aktion wählen", "-", "Ersetzen",          "Einfügen",           "Verschieben", "Entfernen",
        "Schreibweise",  "-", "Mehrfach-Ersetzen", "Dateien verschieben"};
    QStringList expectedList;
    for (const char* e : expected)
        expectedList << QString::fromUtf8(e);
    EXPECT_EQ(captions, expectedList);
    Editor->AddAction(OT::otReplace);
    // Index 5 counts the title and the first separator ahead of Ersetzen, Einfügen, Verschieben
    // and Entfernen.
    Editor->KindMenu()->actions()[5]->trigger(); // "Entfernen"
    // The chosen kind is appended after the existing replace action.
    ASSERT_EQ(List->SerInfoList().Count(), 2);
    EXPECT_EQ(Action(1).FOpType, OT::otRemove);
    EXPECT_EQ(Editor->SelectedIndex(), 1);
    // A remove action has no right half.
    EXPECT_FALSE(Editor->HalfPanel(H::hRight)->isVisibleTo(Editor.get()));
    EXPECT_TRUE(Editor->HalfPanel(H::hLeft)->isVisibleTo(Editor.get()));
    EXPECT_EQ(PreviewObj->PreviewState(), TPreviewStateType::pstActive);
}

TEST_F(EditorTest, DeletingTheOnlyActionHidesBothHalvesAndSwitchesThePreviewOff) {
    Editor->AddAction(OT::otReplace);
    ASSERT_TRUE(Editor->HalfPanel(H::hLeft)->isVisibleTo(Editor.get()));
    ASSERT_TRUE(Editor->HalfPanel(H::hRight)->isVisibleTo(Editor.get()));
    Find<QToolButton>("btnDeleteAction")->click();
    EXPECT_EQ(List->SerInfoList().Count(), 0);
    EXPECT_FALSE(Editor->HalfPanel(H::hLeft)->isVisibleTo(Editor.get()));
    EXPECT_FALSE(Editor->HalfPanel(H::hRight)->isVisibleTo(Editor.get()));
    EXPECT_EQ(Find<QLabel>("lblAclDescr")->text(), QStringLiteral("Neue Aktionsliste"));
    EXPECT_EQ(PreviewObj->PreviewState(), TPreviewStateType::pstInactive);
    // Both of the list's frame handles are cleared along with the last action.
    EXPECT_EQ(List->OpFrameLeft(), nullptr);
    EXPECT_EQ(List->OpFrameRight(), nullptr);
}

TEST_F(EditorTest, DeleteSelectsTheSameIndexOrTheLastRow) {
    for (int i = 0; i < 3; ++i)
        Editor->AddAction(OT::otReplace);
    // Captions 0, 1 and 2 let the rows be traced after deletes and moves.
    for (int i = 0; i < 3; ++i)
        List->RenameAction(QString::number(i), i);
    Editor->SelectAction(1);
    Editor->DeleteAction();
    // Deleting row 1 of three leaves the former row 2 at index 1, still selected; deleting that
    // last row then selects row 0.
    EXPECT_EQ(Editor->SelectedIndex(), 1);
    EXPECT_EQ(Action(1).FCaption, QStringLiteral("2"));
    Editor->DeleteAction();
    EXPECT_EQ(Editor->SelectedIndex(), 0);
}

TEST_F(EditorTest, ListKeysDeleteRenameAndMove) {
    for (int i = 0; i < 3; ++i)
        Editor->AddAction(OT::otReplace);
    for (int i = 0; i < 3; ++i)
        List->RenameAction(QString::number(i), i);
    WindowHooks().ShowActionRename = [](const QString& old) -> QString {
        return old + QStringLiteral("!");
    };
    auto* view = Find<QTableView>("lvOps");
    Editor->SelectAction(0);

    // Ctrl+Down moves the selected action down one row, and the selection moves with it.
    QTest::keyClick(view, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Action(1).FCaption, QStringLiteral("0"));
    EXPECT_EQ(Editor->SelectedIndex(), 1);
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(Action(1).FCaption, QStringLiteral("0!"));
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Action(0).FCaption, QStringLiteral("0!"));
    // Delete removes the renamed "0!", which is back at row 0, so "1" moves to the top.
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(List->SerInfoList().Count(), 2);
    EXPECT_EQ(Action(0).FCaption, QStringLiteral("1"));

    // A cancelled rename keeps the caption.
    WindowHooks().ShowActionRename = [](const QString&) {
        return QString();
    };
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(Action(0).FCaption, QStringLiteral("1"));
}

TEST_F(EditorTest, ClickingARowShowsItAndEmptySpaceOrCtrlClickKeepTheSelection) {
    Editor->AddAction(OT::otReplace);
    Editor->AddAction(OT::otRemove);
    Editor->show();
    auto* view = Find<QTableView>("lvOps");
    Editor->SelectAction(1);
    const QPoint row0 = view->visualRect(view->model()->index(0, 0)).center() + QPoint(40, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(Editor->SelectedIndex(), 0);
    EXPECT_EQ(List->OpType(), OT::otReplace);
    EXPECT_TRUE(Editor->HalfPanel(H::hRight)->isVisible());

    // A point near the bottom of the viewport lies below both rows, and clicking there must not
    // clear the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, view->height() - 20));
    EXPECT_EQ(Editor->SelectedIndex(), 0);
    // A Ctrl+click on the selected row leaves it selected and its halves shown.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, row0);
    EXPECT_EQ(Editor->SelectedIndex(), 0);
    EXPECT_TRUE(Editor->HalfPanel(H::hLeft)->isVisible());
}

TEST_F(EditorTest, CheckMarkAndValidityColourTheRows) {
    Editor->AddAction(OT::otReplace);
    QAbstractItemModel* model = Find<QTableView>("lvOps")->model();
    const QModelIndex row = model->index(0, 0);
    auto colour = [&] {
        return model->data(row, Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour(), QColor(Qt::black));
    Action(0).FValid = false;
    // An invalid action gets its own foreground colour instead of black.
    EXPECT_EQ(colour(), QColor(126, 97, 150));
    // Unchecking through the model's check-state role writes back to the action, and the grey for
    // unchecked rows takes precedence over the invalid colour.
    ASSERT_TRUE(model->setData(row, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(Action(0).FChecked);
    EXPECT_EQ(colour(), QColor(128, 128, 128));
    EXPECT_EQ(model->data(row, Qt::BackgroundRole).value<QBrush>().color(), QColor(245, 248, 250));

    // The coordinator's ticks repaint the rows only when the preview changed a mark.
    Editor->OnStateChanged(*Handler);
    // The spy starts after a first tick so that tick's repaint is not counted; of the next three
    // ticks only the one after FValid changes repaints.
    QSignalSpy repaints(model, &QAbstractItemModel::dataChanged);
    Editor->OnStateChanged(*Handler);
    Action(0).FValid = true;
    Editor->OnStateChanged(*Handler);
    Editor->OnStateChanged(*Handler);
    EXPECT_EQ(repaints.size(), 1);
}

TEST_F(EditorTest, SaveStaysDisabledAfterLoadingUntilSomethingChanges) {
    Editor->AddAction(OT::otReplace);
    Shown(H::hLeft)->Edit->setText(QStringLiteral("IMG"));
    // The save hook returns this category and name, so the list is written to the file that
    // GetListFileName gives for them.
    TActionListLoadInfo where;
    where.Category = GeneralCategoryCaption();
    where.Name = QStringLiteral("Fotos");
    WindowHooks().ShowActionListSave = [&](const QString&, const QString&) {
        return where;
    };
    Find<QToolButton>("btnSaveList")->click();
    ASSERT_TRUE(QFileInfo::exists(GetListFileName(where.Category, where.Name)));
    EXPECT_FALSE(Enabled("btnSaveList"));

    // The list is cleared first, so after the load it holds only the saved action.
    Editor->ClearList();
    WindowHooks().ShowActionListLoad = [&] {
        return where;
    };
    Find<QToolButton>("btnLoadList")->click();
    ASSERT_EQ(List->SerInfoList().Count(), 1);
    EXPECT_EQ(Find<QLabel>("lblAclDescr")->text(), QStringLiteral("Fotos"));
    EXPECT_EQ(Shown(H::hLeft)->Edit->text(), QStringLiteral("IMG"));
    // A freshly loaded list matches its file, so save is disabled again.
    EXPECT_FALSE(Enabled("btnSaveList"));
    EXPECT_EQ(PreviewObj->PreviewState(), TPreviewStateType::pstActive);

    Shown(H::hLeft)->Edit->setText(QStringLiteral("DSC"));
    EXPECT_TRUE(Enabled("btnSaveList"));
    // Typing in the frame writes straight into the first action's left record.
    EXPECT_EQ(LeftText(0), QStringLiteral("DSC"));
}

TEST_F(EditorTest, ALoadThatFailsShowsTheMessageAndKeepsTheCurrentList) {
    Editor->AddAction(OT::otReplace);
    Editor->AddAction(OT::otInsert);
    TActionListLoadInfo where;
    where.Category = GeneralCategoryCaption();
    where.Name = QStringLiteral("Kaputt");
    const QString file = GetListFileName(where.Category, where.Name);
    QDir().mkpath(QFileInfo(file).path());
    QSaveFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The content breaks off in the middle of an element, so loading it fails.
    out.write("<Items><Info><Version>2</Version></Info><Item0><OpType>otRe");
    ASSERT_TRUE(out.commit());
    WindowHooks().ShowActionListLoad = [&] {
        return where;
    };

    Find<QToolButton>("btnLoadList")->click();
    // The failure reaches the user once through OnMessage.
    EXPECT_EQ(Messages.size(), 1);
    ASSERT_EQ(List->SerInfoList().Count(), 2);
    EXPECT_EQ(Action(1).FOpType, OT::otInsert);
    EXPECT_EQ(Editor->SelectedIndex(), 1);

    // A cancelled dialog does nothing at all.
    WindowHooks().ShowActionListLoad = [] {
        // A default-constructed load info is what a cancelled dialog returns.
        return TActionListLoadInfo();
    };
    Find<QToolButton>("btnLoadList")->click();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(List->SerInfoList().Count(), 2);
}

TEST_F(EditorTest, EveryControlHasAnAccessibleNameAndTabReachesTheFrames) {
    Editor->AddAction(OT::otReplace);
    Editor->show();
    // Only buttons visible in the editor are checked; each needs an accessible name or a text.
    for (QAbstractButton* b : Editor->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(Editor.get()))
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->accessibleName().isEmpty() && b->text().isEmpty());
    }
    EXPECT_FALSE(Find<QTableView>("lvOps")->accessibleName().isEmpty());

    // From the left half's save button Tab goes into its frame, then to the right half.
    QWidget* save = Find<QWidget>("btnSaveLeftFrame");
    QWidget* order[] = {save,
                        Shown(H::hLeft)->Edit,
                        Find<QWidget>("dbtnRightType"),
                        Find<QWidget>("btnResetRightFrame"),
                        Find<QWidget>("btnSaveRightFrame"),
                        Shown(H::hRight)->Edit};
    QWidget* w = order[0];
    // Each step follows the focus chain to the next widget that takes Tab focus and is visible in
    // the editor, and compares it with the expected order.
    for (QWidget* expected : order) {
        EXPECT_EQ(w, expected) << (w ? w->objectName().toStdString() : "null");
        do
            w = w->nextInFocusChain();
        while (w && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(Editor.get())));
    }
}

} // namespace quillon::test
