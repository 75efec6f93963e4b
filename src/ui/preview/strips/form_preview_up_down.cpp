/*
 * Moves the selected rows of the preview list inside the display list, keeping folders among the
 * folder rows and files among the file rows. A left press starts a repeat timer whose ticks call
 * Step. Step reads the view's selection into FRowSel and clamps the step to the group edges. It
 * then moves each marked row with MoveRow, which keeps the display list, FRowSel, FSelAr and the
 * current row in line, writes the selection back and grows the step. FinishMoveGesture resets the
 * timers, step and marks, flashes the list and asks for a new preview, and UpdateActions sets the
 * buttons from the selection.
 */
#include "ui/preview/strips/form_preview_up_down.h"

#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/sources.h"
#include "ui/main/window_access.h"
#include "ui/preview/strips/strip_common.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace quillon {

namespace {

// Tick shrinks an interval by 10% each time: from RestInterval 400 it goes 360, 324, 292, 263,
// 237, 213, 192, so the seventh held tick drops below FastInterval and Accelerate starts growing
// the step.
constexpr int InitialInterval = 500;
constexpr int RestInterval = 400;
constexpr int FastInterval = 200; // below it the step grows
constexpr int MinInterval = 50;
constexpr int MaxStep = 200;

const char* const UpHint = "Ausgewählte Einträge der Vorschauliste nach oben verschieben";
const char* const DownHint = "Ausgewählte Einträge der Vorschauliste nach unten verschieben";

// Moves the entry at `from` to `to`, shifting the ones between by one place.
template <typename V> void MoveEntry(V& v, int from, int to) {
    if (to < from)
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
    else if (to > from)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
}

// Set only by the program's constructor, so only that instance clears the window hook when
// destroyed.
TFormPreviewUpDown* ProgramInstance = nullptr;

} // namespace

// Works on the program's display items, installs the hook the list's context menu calls, then
// docks itself.
TFormPreviewUpDown::TFormPreviewUpDown(QWidget* parent)
    : TFormPreviewUpDown(DisplayItems(), parent) {
    ProgramInstance = this;
    WindowHooks().MovePreviewSelection = [this](TMoveSelStep step) {
        MoveSelection(step);
    };
    DockForm(this, QStringLiteral("FormPreviewUpDown"));
}

TFormPreviewUpDown::TFormPreviewUpDown(TDisplayItems& display, QWidget* parent)
    : QWidget(parent), btnUp(new QPushButton(this)), btnDown(new QPushButton(this)),
      timUp(new QTimer(this)), timDown(new QTimer(this)), FDisplay(display),
      FOnRequestPreview([] { Preview().Update(); }) {
    RegisterStripTexts();
    setObjectName(QStringLiteral("FormPreviewUpDown"));
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnDown->setObjectName(QStringLiteral("btnDown"));
    timUp->setObjectName(QStringLiteral("timUp"));
    timDown->setObjectName(QStringLiteral("timDown"));
    setFixedWidth(60);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (QPushButton* b : {btnUp, btnDown}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        b->installEventFilter(this);
        layout->addWidget(b);
    }
    btnUp->setIcon(StripIcon(QStringLiteral("strip-up"), QStringLiteral("go-up")));
    btnDown->setIcon(StripIcon(QStringLiteral("strip-down"), QStringLiteral("go-down")));
    setTabOrder(btnUp, btnDown);

    // Only the first gesture starts at 500 ms; FinishMoveGesture sets both timers to RestInterval
    // afterwards.
    for (QTimer* t : {timUp, timDown})
        t->setInterval(InitialInterval);
    connect(timUp, &QTimer::timeout, this, &TFormPreviewUpDown::OnTimUp);
    connect(timDown, &QTimer::timeout, this, &TFormPreviewUpDown::OnTimDown);

    // A click from the mouse is finished by the next tick of the timer its press started; one
    // from the keyboard started no timer and finishes at once.
    connect(btnUp, &QPushButton::clicked, this, [this] {
        MoveUp();
        if (!timUp->isActive())
            FinishMoveGesture();
    });
    connect(btnDown, &QPushButton::clicked, this, [this] {
        MoveDown();
        if (!timDown->isActive())
            FinishMoveGesture();
    });
    // A right click (or the menu key) moves to the top or the bottom.
    connect(btnUp, &QWidget::customContextMenuRequested, this, [this] { MoveToTop(); });
    connect(btnDown, &QWidget::customContextMenuRequested, this, [this] { MoveToBottom(); });

    AfterLanguageChanged();
    UpdateActions();
}

TFormPreviewUpDown::~TFormPreviewUpDown() {
    if (ProgramInstance == this) {
        ProgramInstance = nullptr;
        WindowHooks().MovePreviewSelection = nullptr;
    }
}

// Called from the constructor too, so the texts exist before the strip is first shown.
void TFormPreviewUpDown::AfterLanguageChanged() {
    // Picture-only buttons: the hint is their name for screen readers and their tooltip.
    btnUp->setAccessibleName(StripText(UpHint));
    btnUp->setToolTip(StripText(UpHint));
    btnDown->setAccessibleName(StripText(DownHint));
    btnDown->setToolTip(StripText(DownHint));
}

void TFormPreviewUpDown::SetListView(QTableView* view) {
    FFileLv = view;
    ConnectView();
    UpdateActions();
}

// Fetches the preview list view lazily, because it may not exist yet when this strip is built;
// stays null until it does.
QTableView* TFormPreviewUpDown::View() {
    if (!FFileLv) {
        FFileLv = GetPreviewListView();
        if (FFileLv)
            ConnectView();
    }
    return FFileLv;
}

// Needs both a model and a selection model. The selection connection has no UniqueConnection, so
// the FConnectedSelection check stops a second connect to the same selection model; the model
// signals are deduplicated by Qt.
void TFormPreviewUpDown::ConnectView() {
    if (!FFileLv || !FFileLv->model() || !FFileLv->selectionModel())
        return;
    if (FConnectedSelection == FFileLv->selectionModel())
        return;
    FConnectedSelection = FFileLv->selectionModel();
    connect(FConnectedSelection, &QItemSelectionModel::selectionChanged, this,
            &TFormPreviewUpDown::UpdateActions);
    QAbstractItemModel* model = FFileLv->model();
    connect(model, &QAbstractItemModel::modelReset, this, &TFormPreviewUpDown::UpdateActions,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TFormPreviewUpDown::UpdateActions,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TFormPreviewUpDown::UpdateActions,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TFormPreviewUpDown::UpdateActions,
            Qt::UniqueConnection);
}

void TFormPreviewUpDown::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    View();
    UpdateActions();
}

// A left press on an enabled button drops old marks and starts that button's timer before the
// click arrives, so the clicked handler sees an active timer and leaves finishing to the next
// tick. The event is never swallowed.
bool TFormPreviewUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == btnUp && btnUp->isEnabled()) {
            FSelAr.clear();
            timUp->start();
        } else if (watched == btnDown && btnDown->isEnabled()) {
            FSelAr.clear();
            timDown->start();
        }
    }
    return QWidget::eventFilter(watched, event);
}

int TFormPreviewUpDown::RowCount() const {
    if (!FFileLv || !FFileLv->model())
        return 0;
    return FFileLv->model()->rowCount();
}

// One char per model row, 1 when any part of the row is selected; ranges are clipped to the row
// count, and FCurrentRow stays -1 without a current index.
void TFormPreviewUpDown::LoadSelection() {
    const int rows = RowCount();
    FRowSel.assign(rows, 0);
    FCurrentRow = -1;
    QItemSelectionModel* sm = FFileLv ? FFileLv->selectionModel() : nullptr;
    if (!sm)
        return;
    for (const QItemSelectionRange& range : sm->selection())
        for (int r = std::max(0, range.top()); r <= range.bottom() && r < rows; ++r)
            FRowSel[r] = 1;
    if (sm->currentIndex().isValid())
        FCurrentRow = sm->currentIndex().row();
}

// Each run of consecutive selected rows becomes one range over all columns; example FRowSel
// [0,1,1,0,1] gives rows 1–2 and row 4. The current index keeps its column and is moved without
// touching the selection, which is then replaced whole.
void TFormPreviewUpDown::StoreSelection() {
    QItemSelectionModel* sm = FFileLv ? FFileLv->selectionModel() : nullptr;
    QAbstractItemModel* model = FFileLv ? FFileLv->model() : nullptr;
    if (!sm || !model || model->columnCount() == 0)
        return;
    const int rows = std::min(int(FRowSel.size()), model->rowCount());
    const int lastColumn = model->columnCount() - 1;
    QItemSelection selection;
    for (int r = 0; r < rows;) {
        if (!FRowSel[r]) {
            ++r;
            continue;
        }
        int end = r;
        while (end + 1 < rows && FRowSel[end + 1])
            ++end;
        selection.select(model->index(r, 0), model->index(end, lastColumn));
        r = end + 1;
    }
    if (FCurrentRow >= 0 && FCurrentRow < rows) {
        const int column = std::max(0, sm->currentIndex().column());
        sm->setCurrentIndex(model->index(FCurrentRow, column), QItemSelectionModel::NoUpdate);
    }
    sm->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FFileLv->viewport()->update();
}

// Refuses rows out of range, rows without item info and a move between a folder row and a file
// row.
bool TFormPreviewUpDown::MoveRow(int from, int to) {
    const int rows = RowCount();
    if (from < 0 || to < 0 || from >= rows || to >= rows)
        return false;
    TSourceInfo* fromItem = nullptr;
    TSourceInfo* toItem = nullptr;
    if (!FDisplay.GetItemInfo(from, fromItem) || !FDisplay.GetItemInfo(to, toItem))
        return false;
    if (fromItem->FIsFolder != toItem->FIsFolder)
        return false;
    if (from == to)
        return true;
    // Upwards the insert at `to` pushes the original one row down, so it is deleted at from+1;
    // downwards it is inserted after `to` (appended when `to` is the last item) and deleted at
    // `from`, which brings it to `to`.
    if (to < from) {
        FDisplay.InsertItem(to, fromItem);
        FDisplay.DeleteItem(from + 1);
    } else {
        if (to == FDisplay.Count() - 1)
            FDisplay.AddItem(fromItem);
        else
            FDisplay.InsertItem(to + 1, fromItem);
        FDisplay.DeleteItem(from);
    }

    if (int(FRowSel.size()) > std::max(from, to))
        MoveEntry(FRowSel, from, to);
    // When FSelAr is too short to rotate, only the two ends are updated.
    if (int(FSelAr.size()) > std::max(from, to)) {
        MoveEntry(FSelAr, from, to);
    } else {
        if (from < int(FSelAr.size()))
            FSelAr[from] = 0;
        if (to < int(FSelAr.size()))
            FSelAr[to] = 1;
    }
    // Rows between the two places shift by one; example from=5, to=2 turns a current row 3 into 4.
    if (FCurrentRow == from)
        FCurrentRow = to;
    else if (to < from && FCurrentRow >= to && FCurrentRow < from)
        ++FCurrentRow;
    else if (to > from && FCurrentRow > from && FCurrentRow <= to)
        --FCurrentRow;
    return true;
}

// Collects the first and last marked row of each group; stops at the first row without item info.
void TFormPreviewUpDown::SetSelIndexes() {
    FFirstSelFolderIdx = FLastSelFolderIdx = FFirstSelFileIdx = FLastSelFileIdx = -1;
    for (int i = 0; i < int(FSelAr.size()); ++i) {
        if (!FSelAr[i])
            continue;
        TSourceInfo* item = nullptr;
        if (!FDisplay.GetItemInfo(i, item))
            break;
        if (item->FIsFolder) {
            if (FFirstSelFolderIdx < 0)
                FFirstSelFolderIdx = i;
            FLastSelFolderIdx = i;
        } else {
            if (FFirstSelFileIdx < 0)
                FFirstSelFileIdx = i;
            FLastSelFileIdx = i;
        }
    }
}

// Upward, a selected top row blocks the whole step; downward, so does a selected last row or a
// selected last folder row.
void TFormPreviewUpDown::Step(bool up) {
    QTableView* lv = View();
    const int rows = RowCount();
    if (!lv || rows == 0)
        return;
    LoadSelection();
    const int folders = std::clamp(FDisplay.FolderCount(), 0, rows);
    if (up ? FRowSel[0] : (FRowSel[rows - 1] || (folders > 0 && FRowSel[folders - 1])))
        return;
    const int selCount = int(std::count(FRowSel.begin(), FRowSel.end(), 1));
    if (selCount == 0)
        return;
    // The marks are taken only at the first step of a gesture, so rows selected later are not
    // moved until the next gesture.
    if (FSelAr.empty())
        FSelAr = FRowSel;
    FSelAr.resize(rows, 0);
    SetSelIndexes();

    // No row passes the top (bottom) of its group.
    int s = FMoveStep;
    if (up) {
        if (FFirstSelFolderIdx >= 0)
            s = std::min(s, FFirstSelFolderIdx);
        if (FFirstSelFileIdx >= 0)
            s = std::min(s, FFirstSelFileIdx - folders);
    } else {
        if (FLastSelFolderIdx >= 0)
            s = std::min(s, folders - FLastSelFolderIdx - 1);
        if (FLastSelFileIdx >= 0)
            s = std::min(s, rows - FLastSelFileIdx - 1);
    }
    if (s < 1)
        return;
    FMoveStep = s;

    int moved = 0;
    int firstTarget = -1;
    // Visiting from the moving side means rows shifted by a move are ones already handled, and
    // counting moves bounds the loop by the selection's size.
    for (int n = 0; n < rows && moved < selCount; ++n) {
        const int i = up ? n : rows - 1 - n;
        if (!FSelAr[i] || !FRowSel[i] || i == (up ? 0 : rows - 1))
            continue;
        const int target = up ? i - s : i + s;
        if (!MoveRow(i, target)) {
            // A refused move ends the step; the rows moved so far stay moved.
            StoreSelection();
            return;
        }
        if (firstTarget < 0)
            firstTarget = target;
        ++moved;
    }
    StoreSelection();
    if (firstTarget < 0)
        return;
    // Scrolls to one row past the first moved row, keeping the column now at the viewport's left
    // edge so the horizontal scroll stays put.
    const int shown = up ? std::max(0, firstTarget - 1) : std::min(rows - 1, firstTarget + 1);
    const QModelIndex leftmost = lv->indexAt(QPoint(0, 0));
    lv->scrollTo(lv->model()->index(shown, leftmost.isValid() ? leftmost.column() : 0));
    Accelerate();
}

// While a held button's interval is below FastInterval the step grows: 1 → 2, 2 → 5, 5 → 12. The
// cap is 2.5% of the rows, at most MaxStep; lists under 20 rows round it to 0 and keep step 1,
// 1000 rows cap it at 25.
void TFormPreviewUpDown::Accelerate() {
    int s = FMoveStep;
    if (timUp->interval() < FastInterval || timDown->interval() < FastInterval)
        s += qRound(s * 1.3);
    const int cap = std::min(qRound(RowCount() * 0.025), MaxStep);
    FMoveStep = std::max(1, std::min(s, cap));
}

void TFormPreviewUpDown::MoveUp() {
    Step(true);
}

void TFormPreviewUpDown::MoveDown() {
    Step(false);
}

// A step as large as the list, cut by Step to the group edges, brings the selection to the top of
// each group.
void TFormPreviewUpDown::MoveToTop() {
    FMoveStep = std::max(1, RowCount());
    Step(true);
    FinishMoveGesture();
}

void TFormPreviewUpDown::MoveToBottom() {
    FMoveStep = std::max(1, RowCount());
    Step(false);
    FinishMoveGesture();
}

// Example towards the top: selected rows 1, 4 and 6 of a group become 1, 2 and 3. The file group
// is only united when the folder group succeeded.
void TFormPreviewUpDown::Unite(bool towardsTop) {
    const int rows = RowCount();
    if (!View() || rows == 0)
        return;
    LoadSelection();
    const int folders = std::clamp(FDisplay.FolderCount(), 0, rows);
    // Every selected row of [begin, end) joins the block that grows from the first (last)
    // selected one; false when a move was refused.
    auto uniteGroup = [&](int begin, int end) {
        if (towardsTop) {
            int last = -1;
            for (int i = begin; i < end; ++i) {
                if (!FRowSel[i])
                    continue;
                if (last >= 0 && i != last + 1 && !MoveRow(i, last + 1))
                    return false;
                last = last >= 0 ? last + 1 : i;
            }
        } else {
            int first = -1;
            for (int i = end - 1; i >= begin; --i) {
                if (!FRowSel[i])
                    continue;
                if (first >= 0 && i != first - 1 && !MoveRow(i, first - 1))
                    return false;
                first = first >= 0 ? first - 1 : i;
            }
        }
        return true;
    };
    if (uniteGroup(0, folders))
        uniteGroup(folders, rows);
    StoreSelection();
}

void TFormPreviewUpDown::MoveToTopSel() {
    Unite(true);
}

void TFormPreviewUpDown::MoveToBottomSel() {
    Unite(false);
}

void TFormPreviewUpDown::MoveSelection(TMoveSelStep step) {
    switch (step) {
    case TMoveSelStep::mssToTop:
        MoveToTop();
        break;
    case TMoveSelStep::mssUp:
        MoveUp();
        FinishMoveGesture();
        break;
    case TMoveSelStep::mssDown:
        MoveDown();
        FinishMoveGesture();
        break;
    case TMoveSelStep::mssToBottom:
        MoveToBottom();
        break;
    case TMoveSelStep::mssUniteTop:
        MoveToTopSel();
        break;
    case TMoveSelStep::mssUniteBottom:
        MoveToBottomSel();
        break;
    }
}

// A released button ends the gesture; otherwise the timer restarts with an interval 10% shorter
// while above MinInterval, so 55 ms becomes 50 and stays there.
void TFormPreviewUpDown::Tick(QTimer* timer, QPushButton* button, bool up) {
    if (!button->isDown()) {
        FinishMoveGesture();
        return;
    }
    timer->stop();
    Step(up);
    int interval = timer->interval();
    if (interval > MinInterval)
        interval = qRound(interval * 0.9);
    timer->start(interval);
}

void TFormPreviewUpDown::OnTimUp() {
    Tick(timUp, btnUp, true);
}

void TFormPreviewUpDown::OnTimDown() {
    Tick(timDown, btnDown, false);
}

// Repaints at once in green, lets the paint through, then restores: the saved palette when the
// view had one of its own, otherwise an empty palette so it inherits again.
void TFormPreviewUpDown::Flash() {
    QTableView* lv = FFileLv;
    if (!lv || !lv->isVisible())
        return;
    const bool ownPalette = lv->testAttribute(Qt::WA_SetPalette);
    const QPalette previous = lv->palette();
    QPalette green = previous;
    // Cells with colours of their own keep them; the moved rows are selected, so their
    // highlighted text shows the flash.
    green.setColor(QPalette::Text, QColor(0, 128, 0));
    green.setColor(QPalette::HighlightedText, QColor(0, 128, 0));
    lv->setPalette(green);
    lv->viewport()->repaint();
    // Only painting: a click handled in here would start a gesture inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lv->setPalette(ownPalette ? previous : QPalette());
    lv->viewport()->update();
}

// Also called by a tick after a plain click's release, so a single click ends here, one timer
// interval after its press.
void TFormPreviewUpDown::FinishMoveGesture() {
    timUp->stop();
    timDown->stop();
    timUp->setInterval(RestInterval);
    timDown->setInterval(RestInterval);
    Flash();
    FMoveStep = 1;
    FSelAr.clear();
    ResetLastLoadedIndex();
    if (FOnRequestPreview)
        FOnRequestPreview();
    UpdateActions();
}

// Up is enabled only when neither the first row nor the first file row is selected, down only when
// neither the last row nor the last folder row is; example 3 folders and 10 rows checks rows 0 and
// 3 for up, rows 9 and 2 for down.
void TFormPreviewUpDown::UpdateActions() {
    bool up = false;
    bool down = false;
    QTableView* lv = View();
    // The view may have got a new selection model since it was connected, and then would no longer
    // update the buttons.
    if (lv && FConnectedSelection != lv->selectionModel())
        ConnectView();
    QItemSelectionModel* sm = lv ? lv->selectionModel() : nullptr;
    if (sm && sm->hasSelection()) {
        const int rows = RowCount();
        const int folders = std::clamp(FDisplay.FolderCount(), 0, rows);
        auto selected = [&](int row) {
            return sm->rowIntersectsSelection(row, QModelIndex());
        };
        if (rows > 0) {
            up = !selected(0) && (rows - folders == 0 || !selected(folders));
            down = !selected(rows - 1) && (folders == 0 || !selected(folders - 1));
        }
    }
    btnUp->setEnabled(up);
    btnDown->setEnabled(down);
}

} // namespace quillon
