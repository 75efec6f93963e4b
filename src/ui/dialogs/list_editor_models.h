#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

namespace quillon {

class TLEOpActionList;

// The line pairs of the name list editor: "Original" and "Vorschau", one row per pair; the
// texts standing for markers in silver, every other line in black. Reads the list on demand.
class TListEditorLinesModel : public QAbstractTableModel {
public:
    TListEditorLinesModel(TLEOpActionList& AList, QObject* parent = nullptr)
        : QAbstractTableModel(parent), FList(AList) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The lines changed (one reset), or the language (the headers and marker texts).
    void Refill();
    void Retranslate();

private:
    TLEOpActionList& FList;
};

// The editor's actions: caption (translated) with a check mark, rows striped.
class TListEditorActionsModel : public QAbstractTableModel {
public:
    TListEditorActionsModel(TLEOpActionList& AList, QObject* parent = nullptr)
        : QAbstractTableModel(parent), FList(AList) {}

    // After the user toggled a check mark.
    std::function<void(int row)> OnCheckToggled;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Refill();

private:
    TLEOpActionList& FList;
};

// A table view whose own keys go to OnKey first (true: handled), ahead of the dialog's keys.
class TListEditorView : public QTableView {
public:
    explicit TListEditorView(QWidget* parent = nullptr);
    std::function<bool(const QKeyEvent& key)> OnKey;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillon
