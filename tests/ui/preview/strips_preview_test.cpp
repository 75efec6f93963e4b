// The move strip on the real preview list window: the list's own model shows the moved rows,
// and the new preview asked for at the end of the gesture keeps their order.
#include "preview_fixture.h"

#include "ui/main/window_access.h"
#include "ui/preview/preview_list_model.h"
#include "ui/preview/strips/form_preview_up_down.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::preview_test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Scans the model's column list for the column that shows the given sort kind and returns its
// index, or -1 when no column matches; the callers turn -1 into a failed ASSERT_GE instead of
// reading a cell at an invalid column.
int ColumnOf(const TPreviewListModel& model, TSortKind kind) {
    for (int c = 0; c < int(model.Columns().size()); ++c)
        if (model.Columns()[std::size_t(c)].Kind() == kind)
            return c;
    return -1;
}

} // namespace

TEST(StripsWithPreviewList, MovedRowsShowInTheListAndKeepTheirOrderThroughThePreview) {
    TPreviewFixture fx;
    // Two folders and three files are loaded and the f is replaced by g, so a file row's new-name
    // column differs from its current name and shows whether the preview run after the move was
    // applied to the moved row.
    fx.Load({u"a/"_s, u"b/"_s, u"f1.txt"_s, u"f2.txt"_s, u"f3.txt"_s});
    fx.Replace(u"f"_s, u"g"_s);
    fx.Form->show();

    TFormPreviewUpDown strip(*fx.Display);
    strip.SetListView(fx.Form->ListView());
    strip.SetOnRequestPreview([&] { fx.Preview->Update(); });
    // The global hooks are saved here so they can be restored at the end, because the
    // MovePreviewSelection hook set below points at this local strip.
    const TWindowHooks saved = WindowHooks();
    WindowHooks().MovePreviewSelection = [&](TMoveSelStep step) {
        strip.MoveSelection(step);
    };

    const QStringList before = fx.RowNames();
    ASSERT_EQ(fx.Display->FolderCount(), 2);
    fx.Select({2});
    MovePreviewSelection(TMoveSelStep::mssDown); // as the list's context menu does
    QStringList expected = before;
    // Row 2 is the first file, with the two folders above it; one step down swaps it with row 3,
    // and the selection follows to row 3.
    expected.swapItemsAt(2, 3);
    EXPECT_EQ(fx.RowNames(), expected);

    const TPreviewListModel& model = *fx.Form->Model();
    const int current = ColumnOf(model, TSortKind::sokCurrentName);
    const int fresh = ColumnOf(model, TSortKind::sokNewName);
    ASSERT_GE(current, 0);
    ASSERT_GE(fresh, 0);
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(model.index(r, current).data().toString(), expected[r]) << r;
    EXPECT_TRUE(fx.Form->ListView()->selectionModel()->isRowSelected(3, {}));

    // The Executed stamp is read before idling and must grow afterwards, which shows that the
    // preview the strip asked for at the end of the move actually ran.
    const qint64 previewsBefore = fx.States.CalculatePreview().Stamps().Executed;
    fx.RunUntilIdle();
    EXPECT_GT(fx.States.CalculatePreview().Stamps().Executed, previewsBefore);
    EXPECT_EQ(fx.RowNames(), expected);
    // The expected new name is the moved row's current name with f replaced by g, as in the
    // Replace done at load.
    QString expectedNew = expected[3];
    expectedNew.replace(u'f', u'g');
    EXPECT_EQ(model.index(3, fresh).data().toString(), expectedNew);

    WindowHooks() = saved;
}
