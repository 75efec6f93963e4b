/*
 * Tests the task dialog, which carries out the renames and moves planned by the preview. It goes
 * through a rig that opens the dialog in rename, undo or redo mode, clicks buttons by object name
 * and waits for the work to settle. The tests check the labels, tabs and row statuses before,
 * during and after a run. They also check the command button, whose text and action follow the
 * work status (Start, Abbrechen, Schließen), and the decision panel shown when an item fails
 * (retry, skip, skip all). Finally they check the undo and redo history left in the store on
 * close. Failures are provoked by writing a target file after the dialog has opened, so that the
 * rename itself fails while the task runs.
 */
#include "task_dialog_fixture.h"

#include "ui/main/window_access.h"

#include <QAccessible>
#include <QFile>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using test::Rec;

using OT = TOperationType;
using PT = TOperationPartType;
using Col = TOpListModel::TColumn;

// Builds the find record of a replace operation. FIgnoreCase is false, so the find text must match
// the case of the name exactly.
std::unique_ptr<TSerData> Find(const QString& text) {
    auto r = Rec<TTextOcsData>(PT::optReplaceOcs);
    r->FText = text;
    r->FIgnoreCase = false;
    return r;
}

// Builds the replacement text record that goes with Find in an otReplace operation.
std::unique_ptr<TSerData> By(const QString& text) {
    auto r = Rec<TTextData>(PT::optReplaceWithText);
    r->FText = text;
    return r;
}

// Reads one cell of an operation page's model as display text.
QString Cell(TFormOpPage* page, int row, Col col) {
    return page->Model()->index(row, col).data().toString();
}

// Rig serves as the base of the TaskDialog fixture and is also created anew for each case of the
// table tests. That way every case gets its own tree, store and dialog.
struct Rig : test::TTaskDialogRig {
    // a1.txt, a2.txt, a3.txt planned as x1.txt ... by an action list run through the preview.
    void LoadThree() {
        fx.Load({u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s});
        fx.Add(OT::otReplace, Find(u"a"_s), By(u"x"_s));
        fx.Run();
        // An ASSERT in a helper only returns from the helper, so a failure here reports the broken
        // preview but the calling test goes on.
        ASSERT_EQ(fx.NewNames({u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s}),
                  (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));
    }
    // Lists only the plain files in the tree root, sorted by name, so the result can be compared
    // with fixed lists.
    QStringList Files() const { return QDir(fx.Tree.root()).entryList(QDir::Files, QDir::Name); }
};

class TaskDialog : public ::testing::Test, public Rig {};

TEST_F(TaskDialog, RunsThePreviewedTaskAndTidiesUpOnClose) {
    LoadThree();
    Open(TDisplayMode::dpmRename);
    EXPECT_EQ(dlg.windowTitle(), u"Aufgaben"_s);
    EXPECT_EQ(Label("lblDialogStatus"), u"Übersicht der durchzuführenden Aufgaben"_s);
    // The tab text counts done items over planned items: 0 of 3 before the start.
    EXPECT_EQ(Tabs()->tabText(0), u"Umbenennen (0/3)"_s);
    EXPECT_TRUE(Tabs()->isTabVisible(0));
    EXPECT_FALSE(Tabs()->isTabVisible(1)); // no moves
    EXPECT_EQ(Label("lblStep"), u"1/1"_s);
    EXPECT_EQ(Label("lblObjects"), u"0/3"_s);
    EXPECT_EQ(Label("lblOpType"), u"Bearbeitet:"_s);
    EXPECT_EQ(Label("lblError"), u"0"_s);
    EXPECT_EQ(Button("btnStart")->text(), u"Start"_s);
    // Start has the focus when the dialog opens, so the first Return starts the task.
    EXPECT_EQ(dlg.focusWidget(), Button("btnStart"));
    EXPECT_FALSE(dlg.HasRenamed());
    TFormOpPage* page = dlg.RenamePage();
    ASSERT_EQ(page->Model()->rowCount(), 3);
    EXPECT_EQ(Cell(page, 0, Col::colPrevName), u"a1.txt"_s);
    EXPECT_EQ(Cell(page, 0, Col::colNewName), u"x1.txt"_s);
    EXPECT_EQ(Cell(page, 0, Col::colCurrPath), fx.Tree.root() + u'/');
    EXPECT_EQ(Cell(page, 0, Col::colStatus), u"Noch nicht umbenannt"_s);

    StartAndSettle();
    EXPECT_EQ(dlg.WorkStatus(), TWorkStatus::wstFinished);
    EXPECT_TRUE(dlg.HasRenamed());
    EXPECT_EQ(Files(), (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));
    EXPECT_EQ(Tabs()->tabText(0), u"Umbenennen (3/3)"_s);
    EXPECT_EQ(Label("lblObjects"), u"3/3"_s);
    EXPECT_EQ(Label("lblOpType"), u"Bearbeitet:"_s);
    EXPECT_EQ(Widget<QProgressBar>("pbProgress")->value(), 100);
    EXPECT_EQ(Cell(page, 2, Col::colStatus), u"Datei erfolgreich umbenannt"_s);
    // The success status is drawn in a fixed foreground colour, and the test checks its exact RGB
    // value.
    EXPECT_EQ(page->Model()->index(2, Col::colStatus).data(Qt::ForegroundRole).value<QColor>(),
              QColor(5, 108, 15));
    // Once the work has finished, the Start button becomes the close command.
    EXPECT_EQ(Button("btnStart")->text(), u"Schließen"_s);

    Click("btnStart");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(page->Model()->rowCount(), 0); // the operations are released
    // A completed rename leaves exactly one list on the undo stack.
    EXPECT_EQ(store.Undo().GetListsCount(), 1);
    const TSourceInfo* item = fx.Item(u"x1.txt"_s);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->FNewName, item->CurrName()); // the next preview computes it again
}

// What the command button says and does, and whether the window may close, in each state.
TEST_F(TaskDialog, StateTable) {
    LoadThree();
    struct Expect {
        TWorkStatus status;
        QString button;
        bool panel;
        bool mayClose;
    };
    // Checks the status, the button text, that the button stays enabled and whether the panel is
    // shown. For states that must not close, the test tries both close() and Escape, and the
    // dialog must stay visible after both.
    const auto check = [this](const Expect& e, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(dlg.WorkStatus(), e.status);
        EXPECT_EQ(Button("btnStart")->text(), e.button);
        EXPECT_TRUE(Button("btnStart")->isEnabled());
        EXPECT_EQ(PanelShown(), e.panel);
        if (!e.mayClose) {
            dlg.close();
            QTest::keyClick(&dlg, Qt::Key_Escape);
            EXPECT_TRUE(dlg.isVisible());
        }
    };
    Open(TDisplayMode::dpmRename);
    // Because the file is written only after Open, the first rename fails while the task runs, and
    // the run then pauses at a decision.
    fx.Tree.writeFile(u"x1.txt"_s, "theirs"); // appears after the conflict check
    check({TWorkStatus::wstWaiting, u"Start"_s, false, true}, "waiting");

    Click("btnStart");
    // Right after the click, before settling, the run is in wstRunning and closing is refused.
    check({TWorkStatus::wstRunning, u"Abbrechen"_s, false, false}, "running");
    // After settling, the run has paused at the failure of x1.txt. Retry gets the focus, and the
    // failed row becomes the list's current row.
    ASSERT_TRUE(Settled());
    check({TWorkStatus::wstError, u"Abbrechen"_s, true, false}, "decision");
    EXPECT_EQ(dlg.focusWidget(), Button("btnRetry"));
    EXPECT_EQ(Cell(dlg.RenamePage(), 0, Col::colStatus),
              u"Eine Datei dieses Namens existiert bereits"_s);
    EXPECT_EQ(dlg.RenamePage()->ListView()->currentIndex().row(), 0); // the failed row shown
    EXPECT_EQ(Label("lblError"), u"1"_s);

    Click("btnStart"); // Abbrechen: the paused operation is not resumed
    check({TWorkStatus::wstFinished, u"Schließen"_s, false, true}, "aborted");
    EXPECT_TRUE(dlg.IsAborted());
    EXPECT_EQ(Cell(dlg.RenamePage(), 1, Col::colStatus), u"Noch nicht umbenannt"_s);
    // Nothing was renamed: the three originals remain beside the blocking x1.txt.
    EXPECT_EQ(Files(), (QStringList{u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s, u"x1.txt"_s}));
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.HasRenamed()); // started, though nothing succeeded
}

TEST_F(TaskDialog, AbortWhileRunningStopsAtTheNextItem) {
    LoadThree();
    Open(TDisplayMode::dpmRename);
    QTimer user; // presses "Abbrechen" from inside the run, as soon as progress is shown
    // A zero interval fires whenever the event loop runs, so the click comes as soon as lblOpType
    // switches to Umbenannt: while the run is still going.
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [this, &user] {
        if (dlg.WorkStatus() == TWorkStatus::wstRunning && Label("lblOpType") == u"Umbenannt:"_s) {
            // The timer is stopped before the click so that the abort is pressed only once.
            user.stop();
            Click("btnStart");
        }
    });
    user.start();
    StartAndSettle();
    ASSERT_FALSE(user.isActive());
    EXPECT_TRUE(dlg.IsAborted());
    EXPECT_FALSE(PanelShown());
    QPushButton* close = Button("btnStart");
    EXPECT_EQ(close->text(), u"Schließen"_s);
    // The test waits for the close button to become enabled rather than asserting at once.
    EXPECT_TRUE(QTest::qWaitFor([close] { return close->isEnabled(); }));
    const QStringList files = Files();
    // How many items were renamed depends on timing, so the count is read from the directory. It
    // is only checked to be below three and to match lblObjects.
    const int renamed = int(std::count_if(files.begin(), files.end(),
                                          [](const QString& f) { return f.startsWith(u'x'); }));
    EXPECT_LT(renamed, 3);
    EXPECT_EQ(Label("lblObjects"), QString::number(renamed) + u"/3"_s);
    Click("btnStart");
    EXPECT_FALSE(dlg.isVisible());
    // An undo list is kept only when at least one rename took place.
    EXPECT_EQ(store.Undo().GetListsCount(), renamed > 0 ? 1 : 0);
}

TEST_F(TaskDialog, UsableWithTheKeyboardAlone) {
    LoadThree();
    Open(TDisplayMode::dpmRename);
    fx.Tree.writeFile(u"x1.txt"_s, "theirs");
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return); // Start is the default command
    ASSERT_TRUE(Settled());
    ASSERT_EQ(dlg.WorkStatus(), TWorkStatus::wstError);
    // Enter answers "try again" (the target is still there: the same failure), never abort.
    dlg.RenamePage()->ListView()->setFocus();
    // Return on the list answers the decision with retry. The target is still there, so the same
    // rename fails again and the run comes back to wstError.
    QTest::keyClick(dlg.RenamePage()->ListView(), Qt::Key_Return);
    ASSERT_TRUE(Settled());
    // Escape at a decision must neither close the dialog nor abort the run. The error label still
    // shows 1 after the repeated failure.
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dlg.WorkStatus(), TWorkStatus::wstError);
    EXPECT_FALSE(dlg.IsAborted());
    EXPECT_EQ(Label("lblError"), u"1"_s);

    // Tab leads from the list to the decision, whose first choice is "try again".
    dlg.activateWindow(); // Tab moves within the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.RenamePage()->ListView()->setFocus();
    QTest::keyClick(dlg.RenamePage()->ListView(), Qt::Key_Tab);
    ASSERT_EQ(dlg.focusWidget(), Button("btnRetry"));
    // Removing the blocker before the retry lets the retried rename succeed and the rest of the
    // task run to the end.
    QFile::remove(fx.Tree.path(u"x1.txt"_s));
    QTest::keyClick(Button("btnRetry"), Qt::Key_Space);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(dlg.WorkStatus(), TWorkStatus::wstFinished);
    EXPECT_EQ(Files(), (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));
    // After finishing, the focus is back on the close button, so Return closes the dialog.
    EXPECT_EQ(dlg.focusWidget(), Button("btnStart"));
    QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(TaskDialog, DecisionsAfterAFailure) {
    struct Case {
        const char* name;
        QStringList blockers; // targets that appear after the check
        // The answer is applied at each decision, and asked counts how often the panel came up.
        std::function<void(Rig&)> answer;
        int asked;
        QString errors;
        QStringList files;
    };
    const Case cases[] = {
        {"retry after the blocker went",
         {u"x1.txt"_s},
         [](Rig& t) {
             QFile::remove(t.fx.Tree.path(u"x1.txt"_s));
             t.Click("btnRetry");
         },
         1,
         u"0"_s,
         {u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}},
        {"skip",
         {u"x1.txt"_s, u"x2.txt"_s},
         [](Rig& t) { t.Click("btnSkip"); },
         2,
         u"2"_s,
         {u"a1.txt"_s, u"a2.txt"_s, u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}},
        {"skip all",
         {u"x1.txt"_s, u"x2.txt"_s},
         [](Rig& t) {
             // Ticking skip all before Skip makes the later failure of x2.txt be skipped without
             // asking. The panel comes up once, yet both failures are counted.
             QTest::mouseClick(t.Widget<QCheckBox>("cbSkipAll"), Qt::LeftButton,
                               Qt::KeyboardModifiers(), QPoint(4, 4));
             t.Click("btnSkip");
         },
         1,
         u"2"_s,
         {u"a1.txt"_s, u"a2.txt"_s, u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh Rig, so files, history and dialog from one case do not carry over
        // into the next.
        Rig t;
        t.LoadThree();
        t.Open(TDisplayMode::dpmRename);
        for (const QString& b : c.blockers)
            t.fx.Tree.writeFile(b, "theirs");
        t.StartAndSettle();
        int asked = 0;
        // Answers every decision until the run leaves wstError. The ASSERT inside stops the loop
        // if a run does not settle.
        while (t.dlg.WorkStatus() == TWorkStatus::wstError) {
            ++asked;
            EXPECT_FALSE(t.Widget<QCheckBox>("cbSkipAll")->isChecked()); // unticked each time
            c.answer(t);
            ASSERT_TRUE(t.Settled());
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(t.Label("lblError"), c.errors);
        // The error label's style sheet contains the error colour exactly when the error count is
        // not 0.
        EXPECT_EQ(t.Widget<QLabel>("lblError")->styleSheet().contains(u"#a4342b"_s),
                  c.errors != u"0"_s);
        EXPECT_EQ(t.Files(), c.files);
        // lblObjects reaches 3/3 even when items were skipped, so skipped items count as handled.
        EXPECT_EQ(t.Label("lblObjects"), u"3/3"_s);
        EXPECT_FALSE(t.Tabs()->tabIcon(0).isNull()); // done, or done with errors
    }
}

TEST_F(TaskDialog, RenamesFirstThenMovesAlsoAfterASkippedFailure) {
    fx.Load({u"a.txt"_s, u"m.txt"_s});
    Rename(u"a.txt"_s, u"b.txt"_s);
    TSourceInfo* moved = fx.Item(u"m.txt"_s);
    // Marks m.txt to be moved into sub/deeper, which gives the task a second step and makes the
    // Verschieben tab visible.
    moved->MoveInfo().FProceed = true;
    moved->MoveInfo().FNewSubFolder = u"sub/deeper"_s;
    Open(TDisplayMode::dpmRename);
    EXPECT_TRUE(Tabs()->isTabVisible(0));
    EXPECT_TRUE(Tabs()->isTabVisible(1));
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(Tabs()->tabText(1), u"Verschieben (0/1)"_s);
    EXPECT_EQ(Label("lblStep"), u"1/2"_s);
    EXPECT_EQ(Label("lblObjects"), u"0/1"_s);
    EXPECT_EQ(Cell(dlg.MovePage(), 0, Col::colNewPath), fx.Tree.path(u"sub/deeper/"_s));
    EXPECT_EQ(Cell(dlg.MovePage(), 0, Col::colStatus), u"Noch nicht verschoben"_s);

    // Blocking b.txt makes the rename fail, and the move must still run after that failure is
    // skipped.
    fx.Tree.writeFile(u"b.txt"_s, "theirs");
    StartAndSettle();
    ASSERT_EQ(dlg.WorkStatus(), TWorkStatus::wstError);
    // During the rename step the operation label reads Umbenannt:. It switches to Bearbeitet: once
    // the task has finished.
    EXPECT_EQ(Label("lblOpType"), u"Umbenannt:"_s);
    Click("btnSkip");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(dlg.WorkStatus(), TWorkStatus::wstFinished);
    EXPECT_EQ(Label("lblStep"), u"2/2"_s);
    EXPECT_EQ(Label("lblOpType"), u"Bearbeitet:"_s);
    EXPECT_EQ(Label("lblObjects"), u"2/2"_s); // summed over both operations
    EXPECT_EQ(Label("lblError"), u"1"_s);
    EXPECT_EQ(Tabs()->tabText(1), u"Verschieben (1/1)"_s);
    EXPECT_TRUE(fx.Tree.exists(u"sub/deeper/m.txt"_s));
    // a.txt keeps its name because its rename was skipped.
    EXPECT_TRUE(fx.Tree.exists(u"a.txt"_s));
    EXPECT_EQ(Cell(dlg.MovePage(), 0, Col::colStatus), u"Datei erfolgreich verschoben"_s);
}

TEST_F(TaskDialog, UndoAndRedoThroughTheDialog) {
    LoadThree();
    // The full rename runs first, so that the undo mode has a stored list to replay.
    RunToEnd(TDisplayMode::dpmRename);
    ASSERT_EQ(Files(), (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));

    Open(TDisplayMode::dpmUndo);
    EXPECT_EQ(Label("lblDialogStatus"),
              u"Änderungen rückgängig machen - Übersicht der durchzuführenden Aufgaben"_s);
    ASSERT_EQ(dlg.RenamePage()->Model()->rowCount(), 3);
    // In undo mode, the new names are the original a names again.
    EXPECT_EQ(Cell(dlg.RenamePage(), 0, Col::colNewName).left(1), u"a"_s);
    StartAndSettle();
    EXPECT_EQ(Files(), (QStringList{u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s}));
    Click("btnStart");
    // A completed undo moves the list from the undo stack to the redo stack, and the redo below
    // moves it back.
    EXPECT_EQ(store.Undo().GetListsCount(), 0);
    EXPECT_EQ(store.Redo().GetListsCount(), 1);

    Open(TDisplayMode::dpmRedo);
    EXPECT_EQ(Label("lblDialogStatus"),
              u"Änderungen wiederherstellen - Übersicht der durchzuführenden Aufgaben"_s);
    StartAndSettle();
    EXPECT_EQ(Files(), (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));
    Click("btnStart");
    EXPECT_EQ(store.Undo().GetListsCount(), 1);
    EXPECT_EQ(store.Redo().GetListsCount(), 0);
    EXPECT_TRUE(dlg.HasRenamed());
}

// The history after closing, by mode and by how the task ended. Every case starts with one
// undo step (a -> a1) and one redo step (b -> b1 undone).
TEST_F(TaskDialog, HistoryTidiedOnClose) {
    // Each case ends one of three ways: it is closed unstarted, it is driven to the end with every
    // failure skipped, or it is aborted at its first failure.
    enum class End { NotStarted, Completed, AbortedAtFailure };
    struct Case {
        const char* name;
        TDisplayMode mode;
        bool blocked; // the rename of c.txt fails
        End end;
        int undo, redo;
    };
    using M = TDisplayMode;
    // From the table: a rename that runs to the end drops the redo step, and it adds an undo step
    // only when something was renamed. A rename aborted at its failure keeps both steps. A
    // completed undo or redo moves one step across. Closing without a start changes nothing.
    const Case cases[] = {
        {"rename closed without start", M::dpmRename, false, End::NotStarted, 1, 1},
        {"rename completed", M::dpmRename, false, End::Completed, 2, 0},
        {"rename in which every item failed", M::dpmRename, true, End::Completed, 1, 0},
        {"rename aborted at its failure", M::dpmRename, true, End::AbortedAtFailure, 1, 1},
        {"undo closed without start", M::dpmUndo, false, End::NotStarted, 1, 1},
        {"undo completed", M::dpmUndo, false, End::Completed, 0, 2},
        {"redo closed without start", M::dpmRedo, false, End::NotStarted, 1, 1},
        {"redo completed", M::dpmRedo, false, End::Completed, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        // Renaming a, then renaming b, then undoing the b step leaves one undo step and one redo
        // step.
        t.fx.Load({u"a.txt"_s, u"b.txt"_s, u"c.txt"_s});
        t.Rename(u"a.txt"_s, u"a1.txt"_s);
        t.RunToEnd(M::dpmRename);
        t.Rename(u"b.txt"_s, u"b1.txt"_s);
        t.RunToEnd(M::dpmRename);
        t.RunToEnd(M::dpmUndo);
        ASSERT_EQ(t.store.Undo().GetListsCount(), 1);
        ASSERT_EQ(t.store.Redo().GetListsCount(), 1);

        // Only rename mode needs a newly planned rename; undo and redo replay the stored steps.
        if (c.mode == M::dpmRename)
            t.Rename(u"c.txt"_s, u"c1.txt"_s);
        t.Open(c.mode);
        // The blocker is written after Open, so the rename of c.txt fails at run time.
        if (c.blocked)
            t.fx.Tree.writeFile(u"c1.txt"_s, "theirs");
        if (c.end != End::NotStarted) {
            t.StartAndSettle();
            // For Completed, every failure is skipped until the run leaves wstError. A rename
            // whose only item failed still ends as completed this way.
            while (c.end == End::Completed && t.dlg.WorkStatus() == TWorkStatus::wstError) {
                t.Click("btnSkip");
                ASSERT_TRUE(t.Settled());
            }
            if (c.end == End::AbortedAtFailure) {
                ASSERT_EQ(t.dlg.WorkStatus(), TWorkStatus::wstError);
                // At a decision the Start button reads Abbrechen, so this click aborts the run.
                t.Click("btnStart");
            }
        }
        t.dlg.close();
        ASSERT_FALSE(t.dlg.isVisible());
        EXPECT_EQ(t.store.Undo().GetListsCount(), c.undo);
        EXPECT_EQ(t.store.Redo().GetListsCount(), c.redo);
        // HasRenamed is true whenever the run was started, whatever its outcome.
        EXPECT_EQ(t.dlg.HasRenamed(), c.end != End::NotStarted);
    }
}

TEST_F(TaskDialog, WindowHookShowsTheDialogModallyAndReportsTheStart) {
    LoadThree();
    QTimer user; // plays the user while the modal loop runs
    user.setInterval(5);
    // The timer presses Start once while the dialog is waiting and once more after it has
    // finished. The first press runs the task and the second closes the dialog, which lets
    // ShowTaskDialog return.
    QObject::connect(&user, &QTimer::timeout, [this] {
        if (!dlg.isVisible())
            return;
        if (dlg.WorkStatus() == TWorkStatus::wstWaiting ||
            dlg.WorkStatus() == TWorkStatus::wstFinished)
            Click("btnStart");
    });
    user.start();
    // The hook returns true here because the task was started.
    EXPECT_TRUE(ShowTaskDialog(TDisplayMode::dpmRename));
    user.stop();
    EXPECT_EQ(Files(), (QStringList{u"x1.txt"_s, u"x2.txt"_s, u"x3.txt"_s}));
}

TEST_F(TaskDialog, EveryControlIsNamedForAssistiveTechnology) {
    LoadThree();
    Open(TDisplayMode::dpmRename);
    fx.Tree.writeFile(u"x1.txt"_s, "theirs");
    StartAndSettle(); // the decision panel is up: every control is visible
    ASSERT_TRUE(PanelShown());
    for (QWidget* w : dlg.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&dlg) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->inherits("QTabBar") || w->inherits("QTabWidget"))
            continue; // named by their tabs
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // Every control that is visible and reachable by Tab must have an accessible interface
        // with a non-empty name.
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // At the decision this click is Abbrechen, which ends the paused run.
    Click("btnStart");
}

} // namespace
} // namespace quillon
