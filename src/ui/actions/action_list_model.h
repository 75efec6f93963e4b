#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <vector>

namespace quillon {

class TOpActionList;

// The rows of the action list view: one per action, its caption and check mark; rows striped,
// text grey for an unchecked action, black for a checked one and violet for a checked action
// the preview found invalid. Reads the list on demand.
class TActionListModel : public QAbstractTableModel {
public:
    explicit TActionListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void SetList(TOpActionList* AList);
    // Called after a check mark was toggled by the user.
    std::function<void(int row)> OnCheckToggled;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void Refill();
    void RepaintRows();
    // Repaints only when the preview changed a validity mark since the last look (the
    // coordinator asks on every tick).
    void RefreshValidity();

private:
    TOpActionList* FList = nullptr;
    std::vector<bool> FValidShown;
};

// The action list view. A press on empty space keeps the selection (the list never loses its
// selected row) and is reported through OnEmptyClick. The list's own keys (Del, F2, Ctrl+Up,
// Ctrl+Down) go to OnKey first, ahead of any shortcut of the window.
class TActionListView : public QTableView {
public:
    explicit TActionListView(QWidget* parent = nullptr);
    std::function<void(bool empty)> OnEmptyClick;
    // Returns true when it handled the key.
    std::function<bool(const QKeyEvent& key)> OnKey;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quillon
