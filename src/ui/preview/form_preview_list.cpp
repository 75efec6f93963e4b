// The preview list's selection commands, context menu, manual rename, export and columns.
#include "ui/preview/form_preview.h"

#include "core/engine/preview.h"
#include "core/items/planner.h"
#include "core/items/sources.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/preview/preview_list_model.h"
#include "ui/preview/preview_texts.h"
#include "ui/preview/show_in_file_manager.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTableView>
#include <QUrl>

#include <algorithm>

namespace quillon {

using namespace preview_texts;

// Collects every row covered by each selection range, dropping rows at or past the model's row
// count, then sorts and deduplicates because ranges can overlap or come in any order. For example,
// ranges 5–6, 2–3 and 3–3 give 2, 3, 5, 6. ExecuteListOp depends on the ascending order when it
// takes the last entry as the highest removed row.
QList<int> TFormPreview::SelectedRows() const {
    QList<int> rows;
    const int count = FModel->rowCount();
    for (const QItemSelectionRange& r : FView->selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom() && row < count; ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Builds the full row list just to count it, so overlapping ranges are counted once and the cost
// matches SelectedRows.
int TFormPreview::SelCount() const {
    return int(SelectedRows().size());
}

// Takes the smallest top edge among the ranges without building the row list. A range whose top is
// at or past the row count is ignored, and -1 means no selected row lies inside the list.
int TFormPreview::FirstSelectedRow() const {
    int first = -1;
    for (const QItemSelectionRange& r : FView->selectionModel()->selection())
        if (r.top() < FModel->rowCount() && (first < 0 || r.top() < first))
            first = r.top();
    return first;
}

// Only changes the item's check flag. Each caller decides whether to refresh a row, repaint the
// list or update the preview afterwards.
void TFormPreview::SetMark(TSourceInfo& item, TNewCheckState state) const {
    switch (state) {
    case TNewCheckState::chsInvert:
        item.FIsChecked = !item.FIsChecked;
        break;
    case TNewCheckState::chsCheck:
        item.FIsChecked = true;
        break;
    case TNewCheckState::chsUnCheck:
        item.FIsChecked = false;
        break;
    }
}

// A row without a display item is ignored. Only this row is refreshed, and no preview update
// follows, unlike the commands that act on the whole selection.
void TFormPreview::SwitchCheckState(int row, TNewCheckState state) {
    if (TSourceInfo* item = FEngine.Display->GetItem(row)) {
        SetMark(*item, state);
        FModel->RefreshRow(row);
    }
}

// Switches the selection as a group: the first selected row decides. If it is checked, every
// selected row is unchecked; otherwise every selected row is checked. For example, row 2 checked
// and row 5 unchecked both end up unchecked. A first row without an item counts as unchecked.
void TFormPreview::SwitchSelectedCheckStates() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    const TSourceInfo* first = FEngine.Display->GetItem(rows.first());
    const TNewCheckState state =
        first && first->FIsChecked ? TNewCheckState::chsUnCheck : TNewCheckState::chsCheck;
    for (int row : rows)
        if (TSourceInfo* item = FEngine.Display->GetItem(row))
            SetMark(*item, state);
    Repaint();
    // The preview is updated after the marks change so that the new names are computed again for
    // the changed set of checked items.
    FEngine.Preview->Update();
}

void TFormPreview::ExecuteListOp(TPreviewListOp op) {
    const int count = FModel->rowCount();
    switch (op) {
    // Selecting all and inverting the selection leave the items untouched, so they return before
    // the preview update at the end.
    case TPreviewListOp::ploSelectAll:
        FView->selectAll();
        return;
    case TPreviewListOp::ploInvertSel:
        // Toggles rows 0 to count-1 as whole rows, so each selected row becomes unselected and the
        // reverse. The count check avoids building index(-1, 0) on an empty list.
        if (count > 0)
            FView->selectionModel()->select(
                QItemSelection(FModel->index(0, 0), FModel->index(count - 1, 0)),
                QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return;
    case TPreviewListOp::ploRemove: {
        const QList<int> rows = SelectedRows();
        if (rows.isEmpty())
            return;
        // The highest selected row is kept for the repositioning after removal. The items are only
        // booked with the planner by name here; the preview update at the end follows the booking.
        FLastRemIdx = rows.last();
        FEngine.Planner->BookRemoveItems(FEngine.Display->RowNames(TSelKind::slkSelOnly, rows));
        break;
    }
    case TPreviewListOp::ploActivate:
    case TPreviewListOp::ploDeactivate:
    // ActivateExcl checks the selected rows and unchecks every other row in the list, so with
    // nothing selected it unchecks everything. Activate and Deactivate touch only the selected
    // rows.
    case TPreviewListOp::ploActivateExcl: {
        const QList<int> rows = SelectedRows();
        const TNewCheckState state = op == TPreviewListOp::ploDeactivate
                                         ? TNewCheckState::chsUnCheck
                                         : TNewCheckState::chsCheck;
        if (op == TPreviewListOp::ploActivateExcl) {
            // A set gives a constant-time membership test for each row while the whole list is
            // walked.
            const QSet<int> selected(rows.begin(), rows.end());
            for (int row = 0; row < count; ++row)
                if (TSourceInfo* item = FEngine.Display->GetItem(row))
                    SetMark(*item, selected.contains(row) ? TNewCheckState::chsCheck
                                                          : TNewCheckState::chsUnCheck);
        } else {
            for (int row : rows)
                if (TSourceInfo* item = FEngine.Display->GetItem(row))
                    SetMark(*item, state);
        }
        Repaint();
        break;
    }
    }
    // Reached only by removal and the three check-state commands.
    FEngine.Preview->Update();
}

// Selects exactly the rows whose check flag equals the argument and replaces the previous
// selection; with no match the selection ends up empty. Rows without an item end a run just like
// non-matching ones.
void TFormPreview::SelectByCheckState(bool checked) {
    QItemSelection selection;
    const int count = FModel->rowCount();
    int start = -1;
    // One range per run of matching rows keeps the selection small for long lists.
    for (int row = 0; row <= count; ++row) {
        // The extra pass at row == count yields no item, so a run that reaches the last row is
        // still closed. For example, with count 5 and rows 1, 2 and 4 matching, row 3 closes range
        // 1–2 and the pass at row 5 closes 4–4.
        const TSourceInfo* item = row < count ? FEngine.Display->GetItem(row) : nullptr;
        const bool match = item && item->FIsChecked == checked;
        if (match && start < 0)
            start = row;
        if (!match && start >= 0) {
            selection.select(FModel->index(start, 0), FModel->index(row - 1, 0));
            start = -1;
        }
    }
    FView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
}

// Builds the menu tree with empty captions; texts and enabling are applied separately, and
// ContextMenu must be called afterwards to set the enabling.
void TFormPreview::BuildContextMenu() {
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("pmFiles"));
    // Each action is connected with the form as context, so its handler is disconnected when the
    // form is destroyed.
    auto add = [this](QMenu* menu, auto fn) {
        QAction* a = menu->addAction(QString());
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    // Passes the full paths of all selected items in one call.
    FActShow = add(FMenu, [this] {
        QStringList paths;
        for (int row : SelectedRows())
            if (const TSourceInfo* item = FEngine.Display->GetItem(row))
                paths.append(item->FullName());
        ShowItemsInFileManager(paths);
    });
    // Opens each selected item separately with the desktop's default handler for local files.
    FActOpen = add(FMenu, [this] {
        for (int row : SelectedRows())
            if (const TSourceInfo* item = FEngine.Display->GetItem(row))
                QDesktopServices::openUrl(QUrl::fromLocalFile(item->FullName()));
    });
    FMenu->addSeparator();
    FActSelectAll = add(FMenu, [this] { ExecuteListOp(TPreviewListOp::ploSelectAll); });
    FActInvertSel = add(FMenu, [this] { ExecuteListOp(TPreviewListOp::ploInvertSel); });
    FMenuSelected = FMenu->addMenu(QString());
    FActActivateExcl =
        add(FMenuSelected, [this] { ExecuteListOp(TPreviewListOp::ploActivateExcl); });
    FActActivate = add(FMenuSelected, [this] { ExecuteListOp(TPreviewListOp::ploActivate); });
    FActDeactivate = add(FMenuSelected, [this] { ExecuteListOp(TPreviewListOp::ploDeactivate); });
    FActRemove = add(FMenuSelected, [this] { ExecuteListOp(TPreviewListOp::ploRemove); });
    FMenuSelected->addSeparator();
    FMenuMove = FMenuSelected->addMenu(QString());
    // The move and unite actions call MovePreviewSelection directly and do not read the selection
    // through this form.
    FActToTop = add(FMenuMove, [] { MovePreviewSelection(TMoveSelStep::mssToTop); });
    FActUp = add(FMenuMove, [] { MovePreviewSelection(TMoveSelStep::mssUp); });
    FActDown = add(FMenuMove, [] { MovePreviewSelection(TMoveSelStep::mssDown); });
    FActToBottom = add(FMenuMove, [] { MovePreviewSelection(TMoveSelStep::mssToBottom); });
    FMenuUnite = FMenuSelected->addMenu(QString());
    FActUniteTop = add(FMenuUnite, [] { MovePreviewSelection(TMoveSelStep::mssUniteTop); });
    FActUniteBottom = add(FMenuUnite, [] { MovePreviewSelection(TMoveSelStep::mssUniteBottom); });
    FMenuByState = FMenu->addMenu(QString());
    FActSelChecked = add(FMenuByState, [this] { SelectByCheckState(true); });
    FActSelUnchecked = add(FMenuByState, [this] { SelectByCheckState(false); });
    FMenu->addSeparator();
    FActRename = add(FMenu, [this] { RenameSingleFile(); });
    // Clearing does not empty the list here; it marks the handler's clear-list state as planned.
    FActClear = add(FMenu, [this] { FEngine.Handler->States().ClearList().MarkAsPlanned(); });
}

// Called before each popup so that the enabling matches the current selection. Every listed entry,
// including select all and the by-state submenu, needs at least one selected row. Rename needs
// exactly one, and clearing needs more than one row in the list.
QMenu* TFormPreview::ContextMenu() {
    const int sel = SelCount();
    for (QAction* a : {FActShow,
                       FActOpen,
                       FActSelectAll,
                       FActInvertSel,
                       FMenuSelected->menuAction(),
                       FActActivateExcl,
                       FActActivate,
                       FActDeactivate,
                       FActRemove,
                       FMenuMove->menuAction(),
                       FActToTop,
                       FActUp,
                       FActDown,
                       FActToBottom,
                       FMenuUnite->menuAction(),
                       FActUniteTop,
                       FActUniteBottom,
                       FMenuByState->menuAction(),
                       FActSelChecked,
                       FActSelUnchecked})
        a->setEnabled(sel > 0);
    FActRename->setEnabled(sel == 1);
    FActClear->setEnabled(FModel->rowCount() > 1);
    return FMenu;
}

// Does nothing unless exactly one row is selected. Details loading is paused and the row locked
// and repainted before the modal dialog. The preview is updated before the row is unlocked, so the
// list reflects a rename done in the dialog.
void TFormPreview::RenameSingleFile() {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    const int row = rows.first();
    FLoadImage = false;
    FEngine.Display->ChangeLockState(row, true);
    Repaint();
    ShowQuickRename(row);
    FEngine.Preview->Update();
    FEngine.Display->ChangeLockState(row, false);
    Repaint();
    FLoadImage = true;
}

bool TFormPreview::AskExportFile(QString& fileName, TListEncoding& encoding) {
    // An injected asker replaces the dialog completely.
    if (FAskExportFile)
        return FAskExportFile(fileName, encoding);
    RegisterItemListTexts();
    // Qt's own dialog, so that the encoding choice can sit below the file type.
    QFileDialog dialog(this, Tr(ExportTitle), Settings().LastFileListPath, ItemListFileFilter());
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("cbEncoding"));
    // Adds one entry per encoding from 0 through lenLatin1 in enum order, so the combo index
    // converts straight back to TListEncoding when the dialog is accepted.
    for (int e = 0; e <= int(TListEncoding::lenLatin1); ++e)
        combo->addItem(ListEncodingCaption(TListEncoding(e)));
    auto* label = new QLabel(Tr(Encoding), &dialog);
    label->setBuddy(combo);
    combo->setAccessibleName(label->text());
    // The label and combo go into a new row below the grid's existing rows. If the layout is not a
    // grid, the combo is never shown and its first entry is returned.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }
    // On cancel or with no selected file, fileName and encoding are left as the caller passed
    // them.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    encoding = TListEncoding(combo->currentIndex());
    return true;
}

// Only the slkSelOnly kind passes the selected rows; other kinds pass an empty row list. A failed
// write is reported with the file name inserted into the message.
void TFormPreview::ExportItems(TSelKind kind) {
    QString fileName;
    TListEncoding encoding = TListEncoding::lenSystem;
    if (!AskExportFile(fileName, encoding) || fileName.isEmpty())
        return;
    const QList<int> rows = kind == TSelKind::slkSelOnly ? SelectedRows() : QList<int>();
    if (!ExportItemList(fileName, encoding, *FEngine.Display, kind, rows))
        ShowMessage(LanguageManager().GetWithParam(QString::fromUtf8(ExportFailed), fileName));
}

// The fixed column (kind sokNone) is forced to the front and to FixedColumnWidth. For example,
// Name 200 and Size 80 become fixed, Name 200, Size 80. Header sections are then moved back into
// logical order, and the fixed one is made non-resizable.
void TFormPreview::SetViewColumns(std::vector<TColumnInfo> columns) {
    if (columns.empty() || columns.front().FKind != TSortKind::sokNone)
        columns.insert(columns.begin(), TColumnInfo(TSortKind::sokNone, FixedColumnWidth));
    columns.front().FWidth = FixedColumnWidth;
    FModel->SetColumns(columns);
    QHeaderView* header = FView->horizontalHeader();
    // The set's order is the display order: undo any dragging.
    for (int c = 0; c < int(columns.size()); ++c) {
        // Going left to right, positions 0 to c-1 are already settled, so moving section c's
        // current visual position to c never disturbs them.
        const int visual = header->visualIndex(c);
        if (visual != c)
            header->moveSection(visual, c);
        header->setSectionResizeMode(c, c == 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
        header->resizeSection(c, columns[std::size_t(c)].FWidth);
    }
    UpdateColumnImages();
}

// A set read without a leading sokNone column still gets the fixed column from SetViewColumns.
void TFormPreview::RebuildColumns(const TColumnInfoList& setWithFixed) {
    SetViewColumns(setWithFixed.Items());
}

// Keeps the fixed column and every current column whose kind is in the set, then appends the set's
// kinds that are not present yet. If that gives exactly one more column than the set, the set's
// entries overwrite positions 1 onward, so the set's order and widths win. Example: list fixed,
// Name, Size, Date with set Date, Name becomes fixed, Date, Name. Any other count reloads the
// current set file.
void TFormPreview::ApplyColumnSet(const TColumnInfoList& set) {
    QHeaderView* header = FView->horizontalHeader();
    std::vector<TColumnInfo> columns;
    // The columns the set keeps, then the set's kinds that are new to the list.
    for (int c = 0; c < FModel->columnCount(); ++c) {
        const TSortKind kind = FModel->ColumnKind(c);
        if (c == 0 || set.ContainsKind(kind))
            columns.emplace_back(kind, header->sectionSize(c));
    }
    for (const TColumnInfo& e : set.Items())
        if (std::none_of(columns.begin() + 1, columns.end(),
                         [&](const TColumnInfo& c) { return c.FKind == e.FKind; }))
            columns.push_back(e);
    if (int(columns.size()) == set.Count() + 1) {
        for (int i = 0; i < set.Count(); ++i)
            columns[std::size_t(i) + 1] = set[i];
        SetViewColumns(std::move(columns));
    } else {
        RebuildColumns(LoadColumnSet(GetCurrentSetFileName()).Columns);
    }
}

// Walks the header in visual order and maps each position to its model column, skipping model
// column 0 wherever it has been dragged.
TColumnInfoList TFormPreview::CurrentColumns() const {
    TColumnInfoList list;
    const QHeaderView* header = FView->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (c == 0)
            continue;
        list.Append(TColumnInfo(FModel->ColumnKind(c), header->sectionSize(c)));
    }
    return list;
}

} // namespace quillon
