/*
 * Shows the conflict overview dialog. TConflictsModel reads its rows on demand from a TConflicts
 * checker and flips each item's FIsChecked. TConflictsView turns presses on a check box, and
 * space-bar releases, into ToggleRequested, which the dialog routes to the model's Toggle. The
 * model's MarksChanged then drives the status heading. A link button sets or clears every mark at
 * once. The constructor installs ShowConflictsDialog in WindowHooks and the destructor removes it;
 * each showing reloads the rows before exec.
 */
#include "ui/task/form_conflicts.h"

#include "core/engine/conflicts.h"
#include "core/settings/options.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"
#include "ui/task/task_common.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quillon {

using task_ui::ThemeIcon;
using task_ui::ToQColor;
using task_ui::Tr;

namespace {

// A fixed dark colour for the two name columns; the other columns use clPathText.
constexpr TColor clListText = RgbColor(26, 26, 26);

QString NoConflictsText() {
    return QStringLiteral("Es liegen keine Konflikte vor.");
}
QString ConflictsText() {
    // UpdateStatus fills the parameter through LanguageManager().GetWithParam with the number of
    // checked rows.
    return QStringLiteral("Es liegen %s1 Konflikte vor.");
}
QString DeactivateText() {
    return QStringLiteral("Alle Listeneinträge deaktivieren");
}
QString ActivateText() {
    return QStringLiteral("Alle Listeneinträge aktivieren");
}

// The marks change only through the view's own rules, never through the delegate's.
class TNoToggleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning false for every event stops the styled delegate's own check-box handling. Without
    // this, one click would invert the mark twice: once here and once through ToggleRequested.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override {
        return false;
    }
};

} // namespace

TConflictsModel::TConflictsModel(QObject* parent) : QAbstractTableModel(parent) {}

// The row count is cached here and not read again. If the checker's count changes, Reload must run
// again. The reset brackets make the views drop every old index.
void TConflictsModel::Reload(TConflicts* conflicts) {
    beginResetModel();
    FConflicts = conflicts;
    FRows = conflicts ? conflicts->GetCount() : 0;
    endResetModel();
}

// Out-of-range rows and rows without an item are ignored. Otherwise the mark is inverted, all
// columns of the row repaint, and MarksChanged lets the dialog recount.
void TConflictsModel::Toggle(int row) {
    if (row < 0 || row >= FRows)
        return;
    // FConflicts is non-null here, because Reload sets FRows to 0 for a null checker.
    TSourceInfo* item = FConflicts->GetItem(row);
    if (!item)
        return;
    item->FIsChecked = !item->FIsChecked;
    Q_EMIT dataChanged(index(row, 0), index(row, colCount - 1));
    Q_EMIT MarksChanged();
}

// The early return also keeps index(FRows - 1, ...) from being built with row -1. One dataChanged
// covers the whole table instead of one signal per row.
void TConflictsModel::SetAllChecked(bool checked) {
    if (FRows == 0)
        return;
    for (int row = 0; row < FRows; ++row)
        if (TSourceInfo* item = FConflicts->GetItem(row))
            item->FIsChecked = checked;
    Q_EMIT dataChanged(index(0, 0), index(FRows - 1, colCount - 1));
    Q_EMIT MarksChanged();
}

// Walks every row on each call, and it runs after every MarksChanged.
int TConflictsModel::CheckedCount() const {
    int n = 0;
    for (int row = 0; row < FRows; ++row)
        if (const TSourceInfo* item = FConflicts->GetItem(row); item && item->FIsChecked)
            ++n;
    return n;
}

int TConflictsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FRows;
}

int TConflictsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

Qt::ItemFlags TConflictsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the name column offers a check box.
    if (index.column() == colCurrName)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TConflictsModel::data(const QModelIndex& index, int role) const {
    if (!FConflicts || !index.isValid() || index.row() >= FRows)
        return {};
    const int row = index.row();
    const int col = index.column();
    const TSourceInfo* item = FConflicts->GetItem(row);
    if (!item)
        return role == Qt::DisplayRole && col == colCurrName ? FConflicts->GetFullName(row)
                                                             : QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (col) {
        case colCurrName:
            return item->CurrName();
        case colNewName:
            return item->FNewName;
        case colPath:
            return item->CurrPath();
        case colNewPath:
            // The option is read at each paint, so a change shows on the next repaint without a
            // Reload.
            return Options().ShortPreviewPath ? item->NewPathInShortFormat() : item->NewPath();
        case colConflict:
            return FConflicts->GetConflictText(row);
        }
        break;
    case Qt::CheckStateRole:
        if (col == colCurrName)
            return item->FIsChecked ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::ForegroundRole:
        // colCurrName and colNewName come first in the enum, so only the two name columns get
        // clListText.
        return ToQColor(col <= colNewName ? clListText : clPathText);
    case Qt::FontRole:
        // The path, preview-path and conflict columns are italic and one point smaller, for
        // example 9 pt becomes 8 pt. A font sized in pixels reports -1 points and keeps its size.
        if (col >= colPath) {
            QFont f = FListFont;
            f.setItalic(true);
            if (f.pointSizeF() > 1)
                f.setPointSizeF(f.pointSizeF() - 1);
            return f;
        }
        return FListFont;
    }
    return {};
}

// The accessibility bus checks and unchecks through here.
bool TConflictsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !FConflicts || !index.isValid() || index.row() >= FRows)
        return false;
    TSourceInfo* item = FConflicts->GetItem(index.row());
    if (!item)
        return false;
    // Any value other than Qt::Checked, including partially checked, counts as unchecked. Setting
    // the state the item already has returns true and emits nothing.
    const bool checked = value.toInt() == Qt::Checked;
    if (item->FIsChecked != checked)
        Toggle(index.row());
    return true;
}

QVariant TConflictsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case colCurrName:
        return Tr(QStringLiteral("Aktueller Name"));
    case colNewName:
    // Both preview columns share one heading.
    case colNewPath:
        return Tr(QStringLiteral("Vorschau"));
    case colPath:
        return Tr(QStringLiteral("Pfad"));
    case colConflict:
        return Tr(QStringLiteral("Konflikt"));
    }
    return {};
}

TConflictsView::TConflictsView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new TNoToggleDelegate(this));
}

// Builds the same style option the delegate paints with (text plus check indicator) and asks the
// style where the indicator sits. This keeps hit tests in line with the painting under any style.
// The name column of the row is always used.
QRect TConflictsView::CheckBoxRect(const QModelIndex& index) const {
    const QModelIndex first = index.siblingAtColumn(TConflictsModel::colCurrName);
    QStyleOptionViewItem opt;
    const_cast<TConflictsView*>(this)->initViewItemOption(&opt);
    opt.rect = visualRect(first);
    opt.index = first;
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = first.data().toString();
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

int TConflictsView::CheckBoxRowAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || index.column() != TConflictsModel::colCurrName)
        return -1;
    return CheckBoxRect(index).contains(pos) ? index.row() : -1;
}

void TConflictsView::mousePressEvent(QMouseEvent* event) {
    const int row = CheckBoxRowAt(event->position().toPoint());
    // The base handler still runs, so a press on the box also selects the row. Only the left
    // button then inverts the mark.
    QTableView::mousePressEvent(event);
    if (row >= 0 && event->button() == Qt::LeftButton)
        Q_EMIT ToggleRequested(row);
}

// The second press of a quick double click inverts the mark again, like any press.
void TConflictsView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int row = CheckBoxRowAt(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    if (row >= 0 && event->button() == Qt::LeftButton)
        Q_EMIT ToggleRequested(row);
}

void TConflictsView::keyReleaseEvent(QKeyEvent* event) {
    // Acting on release and skipping auto-repeat means holding the space bar inverts the mark
    // once. The event is accepted even when nothing is toggled, so the base view never receives
    // this key release.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel()->isRowSelected(current.row(), {}))
            Q_EMIT ToggleRequested(current.row());
        event->accept();
        return;
    }
    QTableView::keyReleaseEvent(event);
}

TFormConflicts::TFormConflicts(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormConflicts"));
    task_ui::RegisterTexts();
    setModal(true);
    imgHeading = new QLabel(this);
    imgHeading->setObjectName(QStringLiteral("imgHeading"));
    lblDialogStatus = new QLabel(this);
    lblDialogStatus->setObjectName(QStringLiteral("lblDialogStatus"));
    QFont headFont = lblDialogStatus->font();
    headFont.setBold(true);
    headFont.setPointSizeF(headFont.pointSizeF() + 2);
    lblDialogStatus->setFont(headFont);

    FModel = new TConflictsModel(this);
    lvFiles = new TConflictsView(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setModel(FModel);
    // The model copies the view's font now; a later change to the view's font is not followed.
    FModel->SetListFont(lvFiles->font());
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setShowGrid(false);
    lvFiles->setWordWrap(false);
    lvFiles->setTabKeyNavigation(false);
    lvFiles->verticalHeader()->hide();
    lvFiles->horizontalHeader()->setStretchLastSection(true);
    lvFiles->horizontalHeader()->setHighlightSections(false);
    lvFiles->horizontalHeader()->setDefaultSectionSize(160);

    lblDeactivate = new QPushButton(this);
    lblDeactivate->setObjectName(QStringLiteral("lblDeactivate"));
    lblDeactivate->setFlat(true);
    lblDeactivate->setCursor(Qt::PointingHandCursor);
    lblDeactivate->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); text-decoration: underline;"
                       " border: none; padding: 2px; }"
                       " QPushButton:disabled { color: palette(mid); }"
                       " QPushButton:focus { outline: 1px dotted; }"));
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(imgHeading);
    heading->addWidget(lblDialogStatus, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDeactivate);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(lvFiles, 1);
    layout->addLayout(bottom);

    // The mark path is press → Toggle → MarksChanged → UpdateStatus.
    connect(lvFiles, &TConflictsView::ToggleRequested, FModel, &TConflictsModel::Toggle);
    connect(FModel, &TConflictsModel::MarksChanged, this, &TFormConflicts::UpdateStatus);
    connect(lblDeactivate, &QPushButton::clicked, this, &TFormConflicts::LinkClicked);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    setMinimumSize(600, 400);
    resize(900, 480);
    Retranslate();
    // The hook captures this; the destructor clears it so it cannot be called on a destroyed
    // dialog.
    WindowHooks().ShowConflictsDialog = [this] {
        ShowModal();
    };
}

TFormConflicts::~TFormConflicts() {
    WindowHooks().ShowConflictsDialog = nullptr;
}

void TFormConflicts::Retranslate() {
    setWindowTitle(Tr(QStringLiteral("Konflikt-Übersicht")));
    btnClose->setText(Tr(QStringLiteral("Schließen")));
    btnClose->setAccessibleName(btnClose->text());
    lvFiles->setAccessibleName(Tr(QStringLiteral("Konflikt-Übersicht")));
    UpdateLink();
    UpdateStatus();
    // Header texts go through Tr at each query, and this signal makes the header ask again after a
    // language change.
    Q_EMIT FModel->headerDataChanged(Qt::Horizontal, 0, TConflictsModel::colCount - 1);
}

void TFormConflicts::done(int result) {
    // Every way of closing passes through done, so the size is stored each time.
    StoreDialogSize(this, Settings().ConflictWindow);
    QDialog::done(result);
}

void TFormConflicts::ShowModal() {
    RestoreDialogSize(this, Settings().ConflictWindow);
    Refresh();
    exec();
}

void TFormConflicts::Refresh() {
    // A checker set through SetConflicts wins; otherwise the program's Conflicts() is listed.
    FModel->Reload(FConflicts ? FConflicts : &Conflicts());
    setWindowTitle(Tr(QStringLiteral("Konflikt-Übersicht")));
    // Each showing resets the link to its deactivate state, whatever the marks are.
    FLinkState = 1;
    UpdateLink();
    UpdateStatus();
    lvFiles->setFocus();
    if (FModel->rowCount() > 0)
        lvFiles->setCurrentIndex(FModel->index(0, 0));
}

void TFormConflicts::UpdateStatus() {
    const int checked = FModel->CheckedCount();
    // The heading counts marked rows, not all conflicts. For example, 3 checked rows give the
    // parameter text with "3" and a warning icon; 0 gives the no-conflicts text and an information
    // icon.
    const QString text =
        checked > 0 ? LanguageManager().GetWithParam(ConflictsText(), QString::number(checked))
                    : Tr(NoConflictsText());
    lblDialogStatus->setText(text);
    lblDialogStatus->setAccessibleName(text);
    imgHeading->setAccessibleName(text);
    imgHeading->setPixmap((checked > 0 ? ThemeIcon(QStringLiteral("dialog-warning"), style(),
                                                   QStyle::SP_MessageBoxWarning)
                                       : ThemeIcon(QStringLiteral("dialog-information"), style(),
                                                   QStyle::SP_MessageBoxInformation))
                              .pixmap(32, 32));
}

void TFormConflicts::UpdateLink() {
    const QString text = Tr(FLinkState == 1 ? DeactivateText() : ActivateText());
    lblDeactivate->setText(text);
    lblDeactivate->setAccessibleName(text);
    // The link is disabled when there are no rows.
    lblDeactivate->setEnabled(FModel->rowCount() > 0);
}

void TFormConflicts::LinkClicked() {
    // With state 1 the link clears all marks and the state becomes 0; the next click sets all
    // marks and returns to 1.
    FModel->SetAllChecked(FLinkState != 1);
    FLinkState = FLinkState == 1 ? 0 : 1;
    UpdateLink();
    UpdateStatus();
}

} // namespace quillon
