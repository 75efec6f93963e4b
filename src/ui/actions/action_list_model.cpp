/*
 * Presents a TOpActionList as a one-column Qt table and shows it in a single-selection row view.
 * The model holds only a pointer to the list and reads SerInfoList on every call. After the list
 * changes, its owner must call Refill when rows were added, removed or moved, RepaintRows when
 * colours changed, or RefreshValidity for validity marks. setData is the model's one write path:
 * it flips a check mark and then calls OnCheckToggled. The view sends its list keys to OnKey and
 * tells OnEmptyClick when a press lands outside every row.
 */
#include "ui/actions/action_list_model.h"

#include "persistence/op_action_list.h"

#include <QBrush>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quillon {

// A reset is used rather than row signals because the new list may have any length; a null list
// leaves the model empty.
void TActionListModel::SetList(TOpActionList* AList) {
    beginResetModel();
    FList = AList;
    endResetModel();
}

// The table is flat: a valid parent means a child level, which has no rows. A null list also gives
// zero rows.
int TActionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !FList ? 0 : FList->SerInfoList().Count();
}

int TActionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant TActionListModel::data(const QModelIndex& index, int role) const {
    // The row check keeps a stale index from reading past the list when the list shrank without a
    // Refill.
    if (!FList || !index.isValid() || index.row() >= rowCount())
        return {};
    const TSerInfo& info = FList->SerInfoList()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return info.FCaption;
    case Qt::CheckStateRole:
        return info.FChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // Even rows take the lighter stripe and odd rows the darker one, so row 0 is light and row
        // 1 is dark.
        return QBrush(index.row() % 2 == 0 ? QColor(245, 248, 250) : QColor(235, 238, 240));
    case Qt::ForegroundRole:
        // The unchecked state wins over validity: an unchecked invalid action is grey, not violet.
        if (!info.FChecked)
            return QBrush(QColor(128, 128, 128));
        return QBrush(info.FValid ? QColor(Qt::black) : QColor(126, 97, 150));
    default:
        return {};
    }
}

bool TActionListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!FList || role != Qt::CheckStateRole || !index.isValid() || index.row() >= rowCount())
        return false;
    TSerInfo& info = FList->SerInfoList()[index.row()];
    // Any value other than Qt::Checked unchecks the action, Qt::PartiallyChecked included.
    info.FChecked = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index);
    // The callback runs after the flag is stored and dataChanged is emitted, so it sees the new
    // state.
    if (OnCheckToggled)
        OnCheckToggled(index.row());
    return true;
}

Qt::ItemFlags TActionListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every real cell is selectable and user-checkable but not editable, so a caption changes only
    // by renaming.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TActionListModel::Refill() {
    // An empty reset makes the attached views re-read every row count and value from the list.
    beginResetModel();
    endResetModel();
}

void TActionListModel::RepaintRows() {
    const int n = rowCount();
    // Only the foreground role is named, so views repaint just the text colour. An empty list
    // emits nothing, because index(0, 0) would be invalid.
    if (n > 0)
        Q_EMIT dataChanged(index(0, 0), index(n - 1, 0), {Qt::ForegroundRole});
}

void TActionListModel::RefreshValidity() {
    std::vector<bool> valid;
    if (FList)
        for (const auto& info : FList->SerList())
            valid.push_back(info->FValid);
    // The whole vectors are compared, so a change in count also counts as a change; for example,
    // three marks against two shown triggers a repaint.
    if (valid == FValidShown)
        return;
    FValidShown = std::move(valid);
    RepaintRows();
}

TActionListView::TActionListView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

bool TActionListView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && OnKey) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // The keypad flag is masked out so that the keypad's Delete and arrow keys count like the
        // main ones.
        const Qt::KeyboardModifiers m = key->modifiers() & ~Qt::KeypadModifier;
        // Accepting the override claims these four keys before any window shortcut on the same key
        // can fire; the key then arrives in keyPressEvent. Without an OnKey handler nothing is
        // claimed.
        if ((m == Qt::NoModifier && (k == Qt::Key_Delete || k == Qt::Key_F2)) ||
            (m == Qt::ControlModifier && (k == Qt::Key_Up || k == Qt::Key_Down))) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TActionListView::keyPressEvent(QKeyEvent* event) {
    // When OnKey returns false the table handles the key as usual; for example, plain arrows still
    // move the selection.
    if (OnKey && OnKey(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TActionListView::mousePressEvent(QMouseEvent* event) {
    // A press outside every row is swallowed, so the table never clears its selection.
    // OnEmptyClick(true) lets the selection handler ignore changes for the length of the click.
    if (!indexAt(event->position().toPoint()).isValid()) {
        if (OnEmptyClick)
            OnEmptyClick(true);
        setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TActionListView::mouseReleaseEvent(QMouseEvent* event) {
    // The release always clears the empty-click flag, whether or not the press hit a row, and only
    // after the base class has done its own selection work.
    QTableView::mouseReleaseEvent(event);
    if (OnEmptyClick)
        OnEmptyClick(false);
}

} // namespace quillon
