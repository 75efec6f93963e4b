// The move strip on the real display list, loaded from a temporary tree, with a plain table
// view standing in for the preview list.
#include "core/items/action_handler.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "support/test_support.h"
#include "ui/main/window_access.h"
#include "ui/preview/strips/form_preview_up_down.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The rows of the display list by their names, read on demand like the preview list.
class TRowModel : public QAbstractTableModel {
public:
    explicit TRowModel(TDisplayItems& display) : FDisplay(display) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : FDisplay.Count();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        TSourceInfo* item = nullptr;
        if (role != Qt::DisplayRole || !FDisplay.GetItemInfo(index.row(), item))
            return {};
        return item->CurrName();
    }
    void Reset() {
        beginResetModel();
        endResetModel();
    }

private:
    TDisplayItems& FDisplay;
};

struct MoveStrip : ::testing::Test {
    TActionStates states;
    TActionHandler handler{states};
    TSourceInfoRoot root;
    TSources sources{root, Criteria()};
    TDisplayItems display{sources, handler, Criteria()};
    TRowModel model{display};
    QTableView view;
    TFormPreviewUpDown strip{display};
    TSortSettings savedSort = Criteria().Sort().Copy();
    TempTree tree;
    int previews = 0;

    void SetUp() override {
        {
            QMutexLocker lock(&Criteria().Sort().Lock());
            Criteria().Sort().SetKind(TSortKind::sokCurrentName);
            Criteria().Sort().SetNumbersByValue(true);
        }
        view.setModel(&model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        strip.SetListView(&view);
        strip.SetOnRequestPreview([this] { ++previews; });
    }
    void TearDown() override {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().Assign(savedSort);
    }

    // Folders d0..d(n-1) and files f0..f(m-1): rows d0 .. d(n-1), f0 .. f(m-1).
    void Load(int folders, int files) {
        for (int i = 0; i < folders; ++i)
            root.AddFolder(tree.makeDir(u"d"_s + QString::number(i)));
        for (int i = 0; i < files; ++i)
            root.AddFile(tree.writeFile(u"f"_s + QString::number(i)));
        sources.UpdateList();
        model.Reset();
        ASSERT_EQ(display.Count(), folders + files);
        ASSERT_EQ(display.FolderCount(), folders);
    }
    void Select(const QList<int>& rows) {
        view.selectionModel()->clearSelection();
        for (int r : rows)
            view.selectionModel()->select(model.index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<int> Selected() const {
        QList<int> rows;
        for (int r = 0; r < model.rowCount(); ++r)
            if (view.selectionModel()->isRowSelected(r, {}))
                rows << r;
        return rows;
    }
    // "d0 d1 f1 f0 ..." (the names in row order).
    QString Order() const {
        QStringList names;
        for (int r = 0; r < display.Count(); ++r)
            names << display.GetItem(r)->CurrName();
        return names.join(u' ');
    }
    int RowOf(const QString& name) const {
        for (int r = 0; r < display.Count(); ++r)
            if (display.GetItem(r)->CurrName() == name)
                return r;
        return -1;
    }
};

} // namespace

// Each group keeps its rows: folders stay above the files, no row passes the top or bottom of
// its group, and a step is cut so that the whole selection moves by the same amount.
TEST_F(MoveStrip, StepsStayWithinTheirGroups) {
    struct Case {
        const char* name;
        TMoveSelStep step;
        QList<int> selected;
        QList<int> selectedAfter;
        const char* order;
    };
    // Three folders (rows 0-2), five files (rows 3-7).
    const Case cases[] = {
        {"up one, both groups", TMoveSelStep::mssUp, {1, 5}, {0, 4}, "d1 d0 d2 f0 f2 f1 f3 f4"},
        {"up with the first row", TMoveSelStep::mssUp, {0, 5}, {0, 5}, "d0 d1 d2 f0 f1 f2 f3 f4"},
        {"up with the first file row",
         TMoveSelStep::mssUp,
         {3, 6},
         {3, 6},
         "d0 d1 d2 f0 f1 f2 f3 f4"},
        {"down one, both groups", TMoveSelStep::mssDown, {0, 5}, {1, 6}, "d1 d0 d2 f0 f1 f3 f2 f4"},
        {"down with the last folder row",
         TMoveSelStep::mssDown,
         {2, 4},
         {2, 4},
         "d0 d1 d2 f0 f1 f2 f3 f4"},
        {"down with the last row",
         TMoveSelStep::mssDown,
         {5, 7},
         {5, 7},
         "d0 d1 d2 f0 f1 f2 f3 f4"},
        {"down a block of files", TMoveSelStep::mssDown, {4, 5}, {5, 6}, "d0 d1 d2 f0 f3 f1 f2 f4"},
        // To the top: the step is the smaller room of the two groups (2 for the folder).
        {"to the top", TMoveSelStep::mssToTop, {2, 6}, {0, 4}, "d2 d0 d1 f0 f3 f1 f2 f4"},
        {"to the top, files only",
         TMoveSelStep::mssToTop,
         {5, 7},
         {3, 5},
         "d0 d1 d2 f2 f0 f4 f1 f3"},
        {"to the bottom", TMoveSelStep::mssToBottom, {0, 4}, {2, 6}, "d1 d2 d0 f0 f2 f3 f1 f4"},
    };
    Load(3, 5);
    const QString initial = Order();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        previews = 0;
        Select(c.selected);
        strip.MoveSelection(c.step);
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_EQ(Order(), QString::fromLatin1(c.order));
        // The list's context menu commands run one step and finish at once.
        EXPECT_EQ(previews, 1);
        EXPECT_FALSE(strip.IsGestureActive());
        EXPECT_EQ(strip.MoveStep(), 1);
        // Back to the loaded order for the next case.
        sources.UpdateList();
        model.Reset();
        ASSERT_EQ(Order(), initial);
    }
}

TEST_F(MoveStrip, UnitingClosesTheGapsOfEachGroupInOrder) {
    struct Case {
        TMoveSelStep step;
        QList<int> selected;
        QList<int> selectedAfter;
        const char* order;
    };
    // Two folders (rows 0-1), ten files (rows 2-11).
    const Case cases[] = {
        // Files on rows 2, 5 and 9 end on rows 2, 3 and 4, in their old order.
        {TMoveSelStep::mssUniteTop, {2, 5, 9}, {2, 3, 4}, "d0 d1 f0 f3 f7 f1 f2 f4 f5 f6 f8 f9"},
        {TMoveSelStep::mssUniteBottom, {2, 5, 9}, {7, 8, 9}, "d0 d1 f1 f2 f4 f5 f6 f0 f3 f7 f8 f9"},
        {TMoveSelStep::mssUniteTop,
         {0, 4, 6, 11},
         {0, 4, 5, 6},
         "d0 d1 f0 f1 f2 f4 f9 f3 f5 f6 f7 f8"},
        {TMoveSelStep::mssUniteBottom,
         {0, 3, 10},
         {0, 9, 10},
         "d0 d1 f0 f2 f3 f4 f5 f6 f7 f1 f8 f9"},
    };
    Load(2, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        Select(c.selected);
        strip.MoveSelection(c.step);
        EXPECT_EQ(Selected(), c.selectedAfter);
        EXPECT_EQ(Order(), QString::fromLatin1(c.order));
        sources.UpdateList();
        model.Reset();
    }
    // Uniting only moves the rows: no flash, no new preview.
    EXPECT_EQ(previews, 0);
}

// Holding a button: one row per tick until the timer's interval falls below 200 ms (the tenth
// tick), then the step grows by 130 % per tick up to 2.5 % of the rows.
TEST_F(MoveStrip, HoldingDownSpeedsUpToItsLimit) {
    Load(0, 1000);
    Select({0});
    view.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::NoUpdate);
    QTest::mousePress(strip.btnDown, Qt::LeftButton);
    ASSERT_TRUE(strip.timDown->isActive());
    EXPECT_EQ(strip.timDown->interval(), 500);

    QList<int> rows;
    for (int tick = 0; tick < 16; ++tick) {
        strip.OnTimDown();
        rows << RowOf(u"f0"_s);
    }
    EXPECT_EQ(rows, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 17, 29, 54, 79, 104}));
    EXPECT_EQ(Selected(), QList<int>{104});
    EXPECT_EQ(view.selectionModel()->currentIndex().row(), 104); // the focus follows the row
    EXPECT_LE(strip.timDown->interval(), 200);
    EXPECT_EQ(previews, 0);

    // Releasing clicks once more; the next tick finds the button up and finishes the gesture.
    QTest::mouseRelease(strip.btnDown, Qt::LeftButton);
    EXPECT_EQ(RowOf(u"f0"_s), 129);
    strip.OnTimDown();
    EXPECT_FALSE(strip.timDown->isActive());
    EXPECT_EQ(strip.timDown->interval(), 400);
    EXPECT_EQ(strip.timUp->interval(), 400);
    EXPECT_EQ(strip.MoveStep(), 1);
    EXPECT_EQ(previews, 1);
}

TEST_F(MoveStrip, LongListsMoveAtMostTwoHundredRowsPerTick) {
    Load(0, 9000);
    Select({8999});
    QTest::mousePress(strip.btnUp, Qt::LeftButton);
    int previous = 8999;
    int largest = 0;
    for (int tick = 0; tick < 22; ++tick) {
        strip.OnTimUp();
        const int now = RowOf(u"f8999"_s);
        largest = std::max(largest, previous - now);
        previous = now;
    }
    EXPECT_EQ(largest, 200);
    EXPECT_EQ(strip.MoveStep(), 200);
}

TEST_F(MoveStrip, ButtonsFollowTheSelection) {
    struct Case {
        const char* name;
        int folders, files;
        QList<int> selected;
        bool up, down;
    };
    const Case cases[] = {
        {"nothing selected", 2, 3, {}, false, false},
        {"middle file", 2, 3, {3}, true, true},
        {"first row", 2, 3, {0}, false, true},
        {"last folder row", 2, 3, {1}, true, false},
        {"first file row", 2, 3, {2}, false, true},
        {"last row", 2, 3, {4}, true, false},
        {"files only, first row", 0, 3, {0}, false, true},
        {"folders only, last row", 3, 0, {2}, true, false},
        {"folders only, middle", 3, 0, {1}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.Clear();
        sources.UpdateList();
        Load(c.folders, c.files);
        Select(c.selected);
        EXPECT_EQ(strip.btnUp->isEnabled(), c.up);
        EXPECT_EQ(strip.btnDown->isEnabled(), c.down);
    }
}

TEST_F(MoveStrip, KeyboardMovesOneStepAndTheMenuKeyMovesToTheEnd) {
    Load(0, 6);
    Select({2});
    strip.btnDown->setFocus();
    QTest::keyClick(strip.btnDown, Qt::Key_Space);
    EXPECT_EQ(Selected(), QList<int>{3});
    EXPECT_EQ(previews, 1); // finished at once: no timer runs for a key
    EXPECT_FALSE(strip.timDown->isActive());

    Q_EMIT strip.btnDown->customContextMenuRequested({}); // right click or the menu key
    EXPECT_EQ(Selected(), QList<int>{5});
    EXPECT_EQ(previews, 2);

    for (QPushButton* b : {strip.btnUp, strip.btnDown}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        EXPECT_TRUE(iface->text(QAccessible::Name).startsWith(u"Ausgewählte Einträge"_s));
        EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
    }
}
