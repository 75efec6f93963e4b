/*
 * Serves the preview list as a virtual table. FRowCount gives the number of rows, and each cell is
 * looked up in the display list when asked for, through data or, for many roles at once,
 * multiData; both end in CellData. A column's kind, set through SetColumns, chooses a cell's text,
 * colour and font. Views learn of changes only through the resets in SetRowCount and SetColumns
 * and the signals of the Refresh methods. A check-box click is passed to FOnCheckToggled and never
 * changes the item here.
 */
#include "ui/preview/preview_list_model.h"

#include "core/items/sources.h"

#include <QColor>

namespace quillon {

namespace {

// clWindowText maps to an empty variant so the view keeps its own palette's text colour instead of
// a fixed RGB value.
QVariant ColorVariant(TColor c) {
    if (c == clWindowText)
        return {};
    return QColor::fromRgb(c);
}

} // namespace

TPreviewListModel::TPreviewListModel(TDisplayItems& display, QObject* parent)
    : QAbstractTableModel(parent), FDisplay(display) {
    // Gives the path cells an italic font derived from a default QFont until the window passes the
    // list's own font.
    SetBaseFont(QFont());
}

int TPreviewListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRowCount;
}

int TPreviewListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FColumns.size());
}

TSortKind TPreviewListModel::ColumnKind(int column) const {
    if (column < 0 || column >= int(FColumns.size()))
        return TSortKind::sokNone;
    return FColumns[std::size_t(column)].FKind;
}

QVariant TPreviewListModel::data(const QModelIndex& index, int role) const {
    // A row at or past FRowCount reads as empty, as does a row whose item GetItem does not return.
    if (!index.isValid() || index.row() >= FRowCount)
        return {};
    return CellData(FDisplay.GetItem(index.row()), index.row(), index.column(), role);
}

void TPreviewListModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    // An invalid or out-of-range index clears every requested role, so the span carries no data
    // for it.
    if (!index.isValid() || index.row() >= FRowCount) {
        for (QModelRoleData& d : roleDataSpan)
            d.clearData();
        return;
    }
    // One item lookup serves all roles of the cell.
    const TSourceInfo* item = FDisplay.GetItem(index.row());
    for (QModelRoleData& d : roleDataSpan)
        d.setData(CellData(item, index.row(), index.column(), d.role()));
}

QVariant TPreviewListModel::CellData(const TSourceInfo* item, int row, int column, int role) const {
    // The background colour is taken from the display list by row number; without an item the row
    // gets no background.
    if (role == Qt::BackgroundRole)
        return item ? QColor::fromRgb(FDisplay.GetColor(row)) : QVariant();
    if (!item)
        return {};
    const TSortKind kind = ColumnKind(column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The fixed first column has kind sokNone and therefore shows no text or tooltip.
        return kind == TSortKind::sokNone ? QVariant() : QVariant(item->GetData(kind));
    case Qt::CheckStateRole:
        // The check box exists only in column 0, matching the check flag in flags.
        if (column != 0)
            return {};
        return item->FIsChecked ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        switch (kind) {
        case TSortKind::sokNewName:
            return ColorVariant(item->FontColorNewName());
        case TSortKind::sokNewPath:
            return ColorVariant(item->FontColorNewPath());
        default:
            // Every other column, including the first and the current path, uses the shared path
            // font colour.
            return ColorVariant(TSourceInfo::GetPathFontColor());
        }
    case Qt::FontRole:
        // Only the two path columns get the smaller italic font; all others use the view's own
        // font.
        if (kind == TSortKind::sokCurrentPath || kind == TSortKind::sokNewPath)
            return FPathFont;
        return {};
    default:
        return {};
    }
}

QVariant TPreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(FColumns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return GetSortKindCaption(ColumnKind(section));
    return {};
}

Qt::ItemFlags TPreviewListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// The passed value is ignored: any check-state edit on column 0 counts as a toggle. True is
// returned even when no callback is set.
bool TPreviewListModel::setData(const QModelIndex& index, const QVariant&, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 ||
        index.row() >= FRowCount)
        return false;
    if (FOnCheckToggled)
        FOnCheckToggled(index.row());
    return true;
}

void TPreviewListModel::SetRowCount(int count) {
    beginResetModel();
    // A negative count is clamped to 0.
    FRowCount = qMax(0, count);
    endResetModel();
}

void TPreviewListModel::SetColumns(std::vector<TColumnInfo> columns) {
    beginResetModel();
    FColumns = std::move(columns);
    endResetModel();
}

void TPreviewListModel::RefreshAll() {
    // The signal is skipped on an empty table, where index(FRowCount - 1, …) would be invalid.
    if (FRowCount > 0 && !FColumns.empty())
        Q_EMIT dataChanged(index(0, 0), index(FRowCount - 1, int(FColumns.size()) - 1));
}

void TPreviewListModel::RefreshRow(int row) {
    if (row >= 0 && row < FRowCount && !FColumns.empty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(FColumns.size()) - 1));
}

void TPreviewListModel::RefreshHeaders() {
    if (!FColumns.empty())
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, int(FColumns.size()) - 1);
}

void TPreviewListModel::SetBaseFont(const QFont& font) {
    FPathFont = font;
    FPathFont.setItalic(true);
    // Shrinks the font by one point, or by one pixel for pixel-sized fonts, where pointSizeF is
    // -1. For example, 9 pt becomes 8 pt italic. A size of 1 or less keeps its size and only turns
    // italic.
    if (font.pointSizeF() > 1)
        FPathFont.setPointSizeF(font.pointSizeF() - 1);
    else if (font.pixelSize() > 1)
        FPathFont.setPixelSize(font.pixelSize() - 1);
}

} // namespace quillon
