#pragma once

#include "ui/translation/widget_translation.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>
#include <QTableView>

class QLabel;
class QPushButton;

namespace quillon {

class TConflicts;

// The rows of the last conflict check, read from the checker on demand; the check mark is the
// item's FIsChecked.
class TConflictsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colCurrName, colNewName, colPath, colNewPath, colConflict, colCount };

    explicit TConflictsModel(QObject* parent = nullptr);

    // Takes the row count from `conflicts` (null: no rows).
    void Reload(TConflicts* conflicts);
    void Toggle(int row);
    void SetAllChecked(bool checked);
    int CheckedCount() const;
    void SetListFont(const QFont& font) { FListFont = font; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void MarksChanged();

private:
    TConflicts* FConflicts = nullptr;
    int FRows = 0;
    QFont FListFont;
};

// The overview's list: a press on a row's check box inverts that row; releasing the space bar
// inverts the focused row when it is selected (only that row, however many are selected).
class TConflictsView : public QTableView {
    Q_OBJECT
public:
    explicit TConflictsView(QWidget* parent = nullptr);
    // Where the check box of `index`'s row is drawn.
    QRect CheckBoxRect(const QModelIndex& index) const;

Q_SIGNALS:
    void ToggleRequested(int row);

private:
    // The row whose check box is under `pos`, or -1.
    int CheckBoxRowAt(const QPoint& pos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// The conflict overview: the items the last check flagged, with their conflicts; the user
// takes them out of the task by unchecking them.
class TFormConflicts : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormConflicts(QWidget* parent = nullptr);
    ~TFormConflicts() override;

    // The checker whose rows are listed: the program's unless set (tests).
    void SetConflicts(TConflicts* conflicts) { FConflicts = conflicts; }
    void ShowModal();
    // What showing does: the rows, the caption, the status text and the link.
    void Refresh();
    int FState() const { return FLinkState; }
    TConflictsModel* Model() const { return FModel; }
    void AfterLanguageChanged() override { Retranslate(); }
    void done(int result) override;

private:
    void Retranslate();
    void UpdateStatus();
    void UpdateLink();
    void LinkClicked();

    TConflicts* FConflicts = nullptr;
    TConflictsModel* FModel = nullptr;
    int FLinkState = 1;
    QLabel* imgHeading = nullptr;
    QLabel* lblDialogStatus = nullptr;
    TConflictsView* lvFiles = nullptr;
    QPushButton* lblDeactivate = nullptr;
    QPushButton* btnClose = nullptr;
};

} // namespace quillon
