/*
 * Provides the Qt models and the view of the name list editor, all reading straight from a shared
 * TLEOpActionList without copying it. The lines model shows each original line next to its
 * preview, the actions model lists the editor's actions with check boxes, and the view hands key
 * presses to its owner first. Because nothing is cached, Refill only wraps an empty reset, so the
 * views fetch everything again after the list has changed.
 */
#include "ui/dialogs/list_editor_models.h"

#include "core/operations/name_list_editor.h"
#include "translation/language_manager.h"

#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const QColor MarkerColor(192, 192, 192);
const QColor EvenRowColor(245, 248, 250);
const QColor OddRowColor(235, 238, 240);

} // namespace

int TListEditorLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FList.RowCount();
}

int TListEditorLinesModel::columnCount(const QModelIndex& parent) const {
    // Column 0 is the original text and column 1 the preview; the table is flat, so a valid parent
    // has no children.
    return parent.isValid() ? 0 : 2;
}

QVariant TListEditorLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row();
    const bool orig = index.column() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return orig ? FList.OrigText(row) : FList.NewText(row);
    case Qt::ForegroundRole: {
        const bool marker = orig ? FList.IsOrigMarker(row) : FList.IsNewMarker(row);
        // Marker texts are grey (192,192,192) and everything else black, whatever the palette.
        return marker ? MarkerColor : QColor(Qt::black);
    }
    default:
        return {};
    }
}

QVariant TListEditorLinesModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return LanguageManager().Translate(section == 0 ? u"Original"_s : u"Vorschau"_s);
}

void TListEditorLinesModel::Refill() {
    beginResetModel();
    // Nothing changes between begin and end because the data lives in FList; the reset alone makes
    // the attached views re-read rows and texts.
    endResetModel();
}

void TListEditorLinesModel::Retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 1);
    // With no rows, index(-1, 1) would be invalid, so dataChanged is sent only for a non-empty
    // list; it covers both columns because marker texts are translated too.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

int TListEditorActionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FList.FEdSerInfoList.size());
}

int TListEditorActionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant TListEditorActionsModel::data(const QModelIndex& index, int role) const {
    // Rows past the end of FEdSerInfoList give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TEdSerInfo& entry = *FList.FEdSerInfoList[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return LanguageManager().Translate(entry.FCaption);
    case Qt::CheckStateRole:
        return entry.FChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        // Row 0 takes EvenRowColor, row 1 OddRowColor, and so on alternately.
        return index.row() % 2 == 0 ? EvenRowColor : OddRowColor;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    default:
        return {};
    }
}

bool TListEditorActionsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::CheckStateRole)
        return false;
    TEdSerInfo& entry = *FList.FEdSerInfoList[size_t(index.row())];
    // Any check state other than Checked, PartiallyChecked included, stores false.
    entry.FChecked = value.value<Qt::CheckState>() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    // The callback runs after FChecked and the views are updated, so it sees the new state.
    if (OnCheckToggled)
        OnCheckToggled(index.row());
    return true;
}

Qt::ItemFlags TListEditorActionsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // There is no ItemIsEditable flag, so the check box is the only way the user changes a row.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void TListEditorActionsModel::Refill() {
    beginResetModel();
    endResetModel();
}

TListEditorView::TListEditorView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between its cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    setFocusPolicy(Qt::StrongFocus);
}

void TListEditorView::keyPressEvent(QKeyEvent* event) {
    // When OnKey is unset or returns false, the key gets the table's normal handling.
    if (OnKey && OnKey(*event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace quillon
