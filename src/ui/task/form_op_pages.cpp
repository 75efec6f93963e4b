/*
 * Lists the items of one task operation in a table. TOpListModel reads each cell from an
 * IAmFileOperation on demand, and caches only the row count. TFormOpPage hosts the view and
 * registers itself in DisplayOpList for its whole lifetime. The task dialog reaches it through
 * UpdateLvCount, RowChanged, MakeItemVisible and Clear. The two subclasses fix the operation type
 * as rename or move, and each exposes its model's operation.
 */
#include "ui/task/form_op_pages.h"

#include "ui/task/task_common.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace quillon {

using task_ui::ToQColor;
using task_ui::Tr;

TOpListModel::TOpListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TOpListModel::SetOperation(IAmFileOperation* op) {
    beginResetModel();
    FOp = op;
    // The count is GetCountOf().Overall at this moment. Items counted later appear only after
    // another SetOperation.
    FRows = op ? op->GetCountOf().Overall : 0;
    endResetModel();
}

void TOpListModel::RowChanged(int row) {
    // Rows outside the cached range are ignored, so a late change signal cannot reach an invalid
    // index.
    if (row >= 0 && row < FRows)
        Q_EMIT dataChanged(index(row, 0), index(row, colCount - 1));
}

int TOpListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows;
}

int TOpListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QFont TOpListModel::SmallItalic() const {
    QFont f = FListFont;
    f.setItalic(true);
    // A font of 1 point or less, or one sized in pixels (pointSizeF -1), keeps its size.
    if (f.pointSizeF() > 1)
        f.setPointSizeF(f.pointSizeF() - 1);
    return f;
}

QVariant TOpListModel::data(const QModelIndex& index, int role) const {
    if (!FOp || !index.isValid() || index.row() >= FRows)
        return {};
    const int row = index.row();
    const TSourceInfo* item = FOp->GetItem(row);
    // A row whose item is missing is empty for every role.
    if (!item)
        return {};
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (col) {
        case colPrevName:
            return item->PrevName();
        case colNewName:
            return item->FNewName;
        case colCurrPath:
            // The current path comes from the operation for each row, while the new path comes
            // from the item itself.
            return FOp->GetCurrentPath(row);
        case colNewPath:
            return item->NewPath();
        case colStatus:
            return item->FailureMsg();
        }
        break;
    case Qt::ForegroundRole:
        switch (col) {
        case colNewName:
        case colNewPath:
            return ToQColor(clUnchanged);
        case colCurrPath:
            return ToQColor(clPathText);
        case colStatus:
            // The status colour is asked of the operation, so it follows each row's outcome as
            // RowChanged repaints it.
            return ToQColor(FOp->GetStatusColor(row));
        }
        break;
    case Qt::FontRole:
        // Paths are small and italic, the status is small and upright, and the names use the plain
        // list font.
        if (col == colCurrPath || col == colNewPath)
            return SmallItalic();
        if (col == colStatus) {
            QFont f = FListFont;
            if (f.pointSizeF() > 1)
                f.setPointSizeF(f.pointSizeF() - 1);
            return f;
        }
        return FListFont;
    case Qt::BackgroundRole:
        // Folder rows get a tinted background; all other rows are white.
        return ToQColor(item->FIsFolder ? clFolderBackground : clWhite);
    }
    return {};
}

QVariant TOpListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colPrevName:
        return Tr(QStringLiteral("Aktueller Name"));
    case colNewName:
        return Tr(QStringLiteral("Neuer Name"));
    case colCurrPath:
        return Tr(QStringLiteral("Aktueller Pfad"));
    case colNewPath:
        return Tr(QStringLiteral("Neuer Pfad"));
    case colStatus:
        return Tr(QStringLiteral("Status"));
    }
    return {};
}

TFormOpPage::TFormOpPage(TFileOperationType type, const QString& formName, QWidget* parent)
    : QWidget(parent), FOpType(type), FModel(new TOpListModel(this)),
      lvFiles(new QTableView(this)) {
    setObjectName(formName);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setModel(FModel);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setShowGrid(false);
    lvFiles->setWordWrap(false);
    lvFiles->verticalHeader()->hide();
    // The row height follows the font, for example a 16-pixel font gives 22-pixel rows. The hidden
    // header still governs row size.
    lvFiles->verticalHeader()->setDefaultSectionSize(lvFiles->fontMetrics().height() + 6);
    lvFiles->horizontalHeader()->setStretchLastSection(true);
    lvFiles->horizontalHeader()->setHighlightSections(false);
    lvFiles->horizontalHeader()->setDefaultSectionSize(180);
    lvFiles->setTabKeyNavigation(false);
    FModel->SetListFont(lvFiles->font());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lvFiles);
    Retranslate();
    // The page stays registered until its destructor removes it, so the list never keeps a
    // destroyed page.
    DisplayOpList().Add(this);
}

TFormOpPage::~TFormOpPage() {
    DisplayOpList().Remove(this);
}

void TFormOpPage::Retranslate() {
    lvFiles->setAccessibleName(FOpType == TFileOperationType::fotRename
                                   ? Tr(QStringLiteral("Umbenennen"))
                                   : Tr(QStringLiteral("Verschieben")));
    // Makes the header fetch its translated titles again.
    Q_EMIT FModel->headerDataChanged(Qt::Horizontal, 0, TOpListModel::colCount - 1);
}

void TFormOpPage::UpdateLvCount(TOperationList& list) {
    // The old operation is dropped before the new one is looked up. A null result from GetOperator
    // leaves the page empty.
    FModel->SetOperation(nullptr);
    FModel->SetOperation(TDisplayOpList::GetOperator(list, FOpType));
}

void TFormOpPage::MakeItemVisible(int index) {
    // An index outside the rows gives an invalid model index and is ignored. Otherwise the row is
    // scrolled into view and made current.
    const QModelIndex i = FModel->index(index, 0);
    if (!i.isValid())
        return;
    lvFiles->scrollTo(i);
    lvFiles->setCurrentIndex(i);
}

void TFormOpPage::Clear() {
    FModel->SetOperation(nullptr);
}

void TFormOpPage::RowChanged(int index) {
    FModel->RowChanged(index);
}

// The subclasses differ only in operation type and object name.
TFormOpRename::TFormOpRename(QWidget* parent)
    : TFormOpPage(TFileOperationType::fotRename, QStringLiteral("FormOpRename"), parent) {}

TFormOpMove::TFormOpMove(QWidget* parent)
    : TFormOpPage(TFileOperationType::fotMove, QStringLiteral("FormOpMove"), parent) {}

} // namespace quillon
