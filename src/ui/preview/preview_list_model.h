#pragma once

#include "persistence/column_info.h"

#include <QAbstractTableModel>
#include <QFont>

#include <functional>
#include <vector>

namespace quillon {

class TDisplayItems;
class TSourceInfo;

// The rows of the preview list, read on demand from the display list.
//
// Why painting may read items without a lock: the model's row count changes only through
// SetRowCount, which the window calls when the coordinator publishes ClearFileLv or FillFileLv
// (and after a task). The coordinator clears the list (ClearFileLv) before every structure
// change (adding, removing, list update) and runs FillFileLv after it, and workers (loading,
// preview, conflict check) hand their results over on the UI thread, where painting also runs.
// So a row is only ever read on the UI thread, between two hand-overs, and a row whose item
// has gone meanwhile simply reads as empty (the display list looks rows up by full name).
class TPreviewListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TPreviewListModel(TDisplayItems& display, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The delegate asks for all roles of a cell at once: one item lookup per cell.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The virtual row count; one reset.
    void SetRowCount(int count);
    // The columns including the fixed first one (kind sokNone); one reset.
    void SetColumns(std::vector<TColumnInfo> columns);
    const std::vector<TColumnInfo>& Columns() const { return FColumns; }
    TSortKind ColumnKind(int column) const;
    // Every cell may have changed (new names, check marks, colours): one dataChanged range.
    void RefreshAll();
    void RefreshRow(int row);
    // The captions follow the interface language.
    void RefreshHeaders();
    // The font the italic path cells derive from (the list's font).
    void SetBaseFont(const QFont& font);

    // A click on a row's check box: the window switches the mark and asks for a new preview.
    void SetOnCheckToggled(std::function<void(int row)> fn) { FOnCheckToggled = std::move(fn); }

private:
    QVariant CellData(const TSourceInfo* item, int row, int column, int role) const;

    TDisplayItems& FDisplay;
    int FRowCount = 0;
    std::vector<TColumnInfo> FColumns;
    QFont FPathFont;
    std::function<void(int)> FOnCheckToggled;
};

} // namespace quillon
