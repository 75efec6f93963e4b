#pragma once

#include "core/engine/op_base.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QWidget>

class QTableView;

namespace quillon {

// The rows of one operation of a task, read from the operation on demand.
class TOpListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colPrevName, colNewName, colCurrPath, colNewPath, colStatus, colCount };

    explicit TOpListModel(QObject* parent = nullptr);

    // The operation whose items are listed (null: no rows); the row count is taken now.
    void SetOperation(IAmFileOperation* op);
    IAmFileOperation* Operation() const { return FOp; }
    void RowChanged(int row);
    void SetListFont(const QFont& font) { FListFont = font; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QFont SmallItalic() const;

    IAmFileOperation* FOp = nullptr;
    int FRows = 0;
    QFont FListFont;
};

// One page of the task dialog: the list of the items of the rename or the move operation.
// Registered with the program's page list, so a failed item can be scrolled into view.
class TFormOpPage : public QWidget, public IDisplayOpData {
    Q_OBJECT
public:
    ~TFormOpPage() override;

    void UpdateLvCount(TOperationList& list) override;
    void MakeItemVisible(int index) override;
    TFileOperationType GetOpType() const override { return FOpType; }

    // Forgets the operation (the task is being released).
    void Clear();
    void RowChanged(int index);
    QTableView* ListView() const { return lvFiles; }
    TOpListModel* Model() const { return FModel; }
    void Retranslate();

protected:
    TFormOpPage(TFileOperationType type, const QString& formName, QWidget* parent);

private:
    TFileOperationType FOpType;
    TOpListModel* FModel;
    QTableView* lvFiles;
};

class TFormOpRename : public TFormOpPage {
    Q_OBJECT
public:
    explicit TFormOpRename(QWidget* parent = nullptr);
    IAmFileOperation* FRenamer() const { return Model()->Operation(); }
};

class TFormOpMove : public TFormOpPage {
    Q_OBJECT
public:
    explicit TFormOpMove(QWidget* parent = nullptr);
    IAmFileOperation* FMover() const { return Model()->Operation(); }
};

} // namespace quillon
