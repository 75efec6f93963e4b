/*
 * Tests the conflict overview dialog against a real engine run. Load puts four files in the tree,
 * plans a replacement of 1 by 2 (or a find text that no name contains), runs it, and then passes
 * the resulting conflicts to the dialog before refreshing and showing it. Each test finds the
 * dialog's child widgets by object name and reads the model's cells, the check-state marks, the
 * status label and the toggle link. It drives them by mouse, keyboard and direct setData calls.
 * The link's FState is 1 while it offers to deactivate all entries and 0 while it offers to
 * activate them, and every change to a mark must also show in the status count.
 */
#include "engine_fixture.h"

#include "ui/main/window_access.h"
#include "ui/task/form_conflicts.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using test::Rec;
using test::TEngineFixture;
using OT = TOperationType;
using PT = TOperationPartType;
using Col = TConflictsModel::TColumn;

// a1.txt and b1.txt planned as a2.txt and b2.txt, which exist: two conflicts.
class ConflictOverview : public ::testing::Test {
protected:
    // Replacing 1 by 2 would turn a1.txt and b1.txt into a2.txt and b2.txt, and both of those
    // already exist, which gives two conflicts. No name contains x, so with that find text nothing
    // is planned to change and the list stays empty.
    void Load(bool withConflicts) {
        fx.Load({u"a1.txt"_s, u"a2.txt"_s, u"b1.txt"_s, u"b2.txt"_s});
        auto find = Rec<TTextOcsData>(PT::optReplaceOcs);
        find->FText = withConflicts ? u"1"_s : u"x"_s;
        auto by = Rec<TTextData>(PT::optReplaceWithText);
        by->FText = u"2"_s;
        fx.Add(OT::otReplace, std::move(find), std::move(by));
        fx.Run();
        // The dialog gets the fixture's conflicts only after Run, so that Refresh reads the
        // conflicts this run produced.
        dlg.SetConflicts(fx.Conflicts.get());
        dlg.Refresh();
        dlg.show();
    }
    // Looks up a child widget of the dialog by its object name and returns nullptr when no child
    // has that name and type.
    template <class W> W* Widget(const char* name) const {
        return dlg.findChild<W*>(QString::fromLatin1(name));
    }
    QString Status() const { return Widget<QLabel>("lblDialogStatus")->text(); }
    QPushButton* Link() const { return Widget<QPushButton>("lblDeactivate"); }
    TConflictsView* View() const { return Widget<TConflictsView>("lvFiles"); }
    QVariant Cell(int row, Col col, int role = Qt::DisplayRole) const {
        return dlg.Model()->index(row, col).data(role);
    }
    // A row counts as marked only when the check state of its current-name cell is exactly
    // Qt::Checked. Any other value, including an empty variant, reads as unmarked.
    QList<bool> Marks() const {
        QList<bool> marks;
        for (int row = 0; row < dlg.Model()->rowCount(); ++row)
            marks << (Cell(row, Col::colCurrName, Qt::CheckStateRole).toInt() == Qt::Checked);
        return marks;
    }

    TEngineFixture fx;
    TFormConflicts dlg;
};

TEST_F(ConflictOverview, ListsTheConflictsAndTheLinkTogglesAllMarks) {
    Load(true);
    EXPECT_EQ(dlg.windowTitle(), u"Konflikt-Übersicht"_s);
    ASSERT_EQ(dlg.Model()->rowCount(), 2);
    EXPECT_EQ(Cell(0, Col::colCurrName).toString(), u"a1.txt"_s);
    EXPECT_EQ(Cell(0, Col::colNewName).toString(), u"a2.txt"_s);
    EXPECT_EQ(Cell(1, Col::colPath).toString(), fx.Tree.root() + u'/');
    EXPECT_EQ(Cell(1, Col::colConflict).toString(), u"Datei existiert bereits"_s);
    EXPECT_EQ(Marks(), (QList<bool>{true, true}));
    EXPECT_EQ(Status(), u"Es liegen 2 Konflikte vor."_s);
    EXPECT_EQ(Link()->text(), u"Alle Listeneinträge deaktivieren"_s);
    EXPECT_TRUE(Link()->isEnabled());
    // FState starts at 1, which goes with the link text that offers to deactivate all entries.
    EXPECT_EQ(dlg.FState(), 1);

    QTest::mouseClick(Link(), Qt::LeftButton);
    EXPECT_EQ(Marks(), (QList<bool>{false, false}));
    // The toggle reaches the source items as well as the dialog's model: the item's FIsChecked
    // flag is cleared too.
    EXPECT_FALSE(fx.Item(u"a1.txt"_s)->FIsChecked); // the items themselves leave the task
    EXPECT_EQ(Status(), u"Es liegen keine Konflikte vor."_s);
    EXPECT_EQ(Link()->text(), u"Alle Listeneinträge aktivieren"_s);
    EXPECT_EQ(dlg.FState(), 0);

    // The keyboard reaches the link from the list, and the link works with it.
    dlg.activateWindow();
    // Tab only moves focus within the active window, so the test waits until the dialog is active
    // before it sends any Tab.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    View()->setFocus();
    // From the list, Tab must land on the link, so the link comes right after the view in the
    // focus chain.
    QTest::keyClick(View(), Qt::Key_Tab);
    ASSERT_EQ(dlg.focusWidget(), Link());
    QTest::keyClick(Link(), Qt::Key_Space);
    EXPECT_EQ(Marks(), (QList<bool>{true, true}));
    EXPECT_EQ(Status(), u"Es liegen 2 Konflikte vor."_s);
    EXPECT_EQ(dlg.FState(), 1);
    // After the link, Tab moves on to the close button.
    QTest::keyClick(Link(), Qt::Key_Tab);
    EXPECT_EQ(dlg.focusWidget(), Widget<QPushButton>("btnClose"));
}

TEST_F(ConflictOverview, SpaceInvertsTheFocusedRowOnlyAndACheckBoxClickItsOwnRow) {
    Load(true);
    TConflictsView* view = View();
    view->setFocus();
    // Ctrl+A selects both rows, but the current index stays on row 0. The Space that follows must
    // invert that one row only, not the whole selection.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
    ASSERT_EQ(view->currentIndex().row(), 0);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(Marks(), (QList<bool>{false, true}));
    EXPECT_EQ(Status(), u"Es liegen 1 Konflikte vor."_s);

    const QModelIndex row1 = dlg.Model()->index(1, Col::colCurrName);
    // CheckBoxRect gives the indicator area of row 1's name cell. Clicking its centre toggles that
    // row's mark and no other.
    const QPoint box = view->CheckBoxRect(row1).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box);
    EXPECT_EQ(Marks(), (QList<bool>{false, false}));
    // A double click as the window system delivers it: press, release, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Press and double-click events carry LeftButton as the held button, and releases carry
        // NoButton. The whole sequence goes straight to the viewport and must leave the mark where
        // it was.
        QMouseEvent e(type, box, view->viewport()->mapToGlobal(box), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &e);
    }
    EXPECT_EQ(Marks(), (QList<bool>{false, false}));
    // A press elsewhere on the row only selects it.
    const QRect text = view->visualRect(dlg.Model()->index(1, Col::colConflict));
    // A click on the conflict column of row 1, away from the check box, must not change any mark.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, text.center());
    EXPECT_EQ(Marks(), (QList<bool>{false, false}));
    EXPECT_EQ(Status(), u"Es liegen keine Konflikte vor."_s);
}

TEST_F(ConflictOverview, WithoutConflictsTheLinkIsDisabled) {
    Load(false);
    EXPECT_EQ(dlg.Model()->rowCount(), 0);
    EXPECT_EQ(Status(), u"Es liegen keine Konflikte vor."_s);
    EXPECT_FALSE(Link()->isEnabled());
}

TEST_F(ConflictOverview, ShownThroughItsHookAndUsableByKeyboardAndAssistiveTechnology) {
    Load(true);
    dlg.hide();
    // setData with CheckStateRole on column 0 bypasses the view, as an accessibility client would.
    // Both marks are cleared while the dialog is hidden.
    for (const QModelIndex& i : {dlg.Model()->index(0, 0), dlg.Model()->index(1, 0)})
        dlg.Model()->setData(i, Qt::Unchecked, Qt::CheckStateRole); // as a screen reader would
    EXPECT_EQ(Marks(), (QList<bool>{false, false}));

    bool checked = false;
    QTimer user;
    user.setInterval(5);
    // The dialog must be visible for these checks. Because checked is only set inside this handler
    // and is tested after the call returns, the 5 ms timer has to fire while ShowConflictsDialog
    // is still running. The handler does nothing until the dialog is visible, then checks it and
    // closes it with Escape.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!dlg.isVisible())
            return;
        // Refreshed on showing: the link starts over; the marks are the items'.
        EXPECT_EQ(dlg.FState(), 1);
        EXPECT_EQ(Status(), u"Es liegen keine Konflikte vor."_s);
        EXPECT_EQ(dlg.focusWidget(), View());
        for (QWidget* w : dlg.findChildren<QWidget*>()) {
            // Only widgets that are visible in the dialog and reachable by Tab are checked; where
            // such a widget has an accessible interface, its name must not be empty.
            if (!w->isVisibleTo(&dlg) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            EXPECT_FALSE(a && a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
        // Without this flag, a dialog that never became visible would skip every check inside the
        // handler and the test would still pass.
        checked = true;
        QTest::keyClick(View(), Qt::Key_Escape);
    });
    user.start();
    ShowConflictsDialog();
    user.stop();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
} // namespace quillon
