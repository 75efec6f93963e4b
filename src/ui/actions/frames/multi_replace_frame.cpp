/*
 * Edits a list of replacements as a two-column table of old and new text. Buttons insert, delete
 * and move rows, and others import, export or open a sample list. Normalize keeps the table ending
 * in a single blank row, and GridChanged runs it after user edits. Code that changes cells itself
 * sets FUpdating so that the resulting cellChanged is ignored. Rows convert to and from "old:new"
 * lines through Lines and SetLines, which Load, Save, Import and Export share.
 */
#include "ui/actions/frames/multi_replace_frame.h"

#include "core/operations/ser_data.h"
#include "core/text/text_utils.h"
#include "ui/actions/frames/list_frame_common.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

using list_frames::Tr;

namespace {

// Creates an arrow tool button whose hint serves as both tooltip and accessible name, with strong
// focus so that Tab reaches it.
QToolButton* ArrowButton(Qt::ArrowType AArrow, const char* AName, const QString& AHint,
                         QWidget* AParent) {
    auto* b = new QToolButton(AParent);
    b->setObjectName(QLatin1String(AName));
    b->setArrowType(AArrow);
    b->setToolTip(AHint);
    b->setAccessibleName(AHint);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace

TFrameMultiReplace::TFrameMultiReplace(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FGrid(new QTableWidget(1, 2, this)),
      FInsert(new QPushButton(QStringLiteral("Zeile einfügen"), this)),
      FDelete(new QPushButton(QStringLiteral("Zeile löschen"), this)),
      FUp(ArrowButton(Qt::UpArrow, "btnRowUp", QStringLiteral("Zeile nach oben verschieben"),
                      this)),
      FDown(ArrowButton(Qt::DownArrow, "btnRowDown", QStringLiteral("Zeile nach unten verschieben"),
                        this)),
      FImport(new QPushButton(QStringLiteral("Importieren..."), this)),
      FExport(new QPushButton(QStringLiteral("Exportieren..."), this)),
      FSample(new QPushButton(QStringLiteral("Beispielliste..."), this)),
      FStatus(new QLabel(this)) {
    list_frames::RegisterTexts();
    FGrid->setObjectName(QStringLiteral("sgReplace"));
    FGrid->setAccessibleName(QStringLiteral("Suchen und Ersetzen"));
    FInsert->setObjectName(QStringLiteral("btnInsertRow"));
    FDelete->setObjectName(QStringLiteral("btnDeleteRow"));
    FImport->setObjectName(QStringLiteral("btnImport"));
    FExport->setObjectName(QStringLiteral("btnExport"));
    FSample->setObjectName(QStringLiteral("btnSample"));
    FStatus->setObjectName(QStringLiteral("lblStatus"));
    FStatus->setTextFormat(Qt::PlainText);

    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of stepping through cells, so the keyboard reaches the buttons.
    FGrid->setTabKeyNavigation(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The current row is drawn light blue with black text.
    QPalette pal = FGrid->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, QColor(217, 234, 244));
        pal.setColor(g, QPalette::HighlightedText, Qt::black);
    }
    FGrid->setPalette(pal);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FInsert);
    buttons->addWidget(FDelete);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(FUp);
    arrows->addWidget(FDown);
    arrows->addStretch(1);
    buttons->addLayout(arrows);
    buttons->addSpacing(8);
    buttons->addWidget(FImport);
    buttons->addWidget(FExport);
    buttons->addWidget(FSample);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGrid, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(FStatus, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // Sets the header labels at construction; each later language change runs this again.
    AfterLanguageChanged();

    // Cell changes made by SetRow also arrive here; GridChanged drops them while FUpdating is set.
    connect(FGrid, &QTableWidget::cellChanged, this, [this] { GridChanged(); });
    connect(FGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
    connect(FInsert, &QPushButton::clicked, this, &TFrameMultiReplace::InsertRow);
    connect(FDelete, &QPushButton::clicked, this, &TFrameMultiReplace::DeleteRow);
    connect(FUp, &QToolButton::clicked, this, &TFrameMultiReplace::MoveRowUp);
    connect(FDown, &QToolButton::clicked, this, &TFrameMultiReplace::MoveRowDown);
    connect(FImport, &QPushButton::clicked, this, &TFrameMultiReplace::Import);
    connect(FExport, &QPushButton::clicked, this, &TFrameMultiReplace::Export);
    // Hands the sample file to OpenWithProgram when it exists; otherwise the status line says that
    // it is missing.
    connect(FSample, &QPushButton::clicked, this, [this] {
        const QString file = list_frames::TemplateFile(SampleFileName());
        if (QFileInfo::exists(file))
            list_frames::Services().OpenWithProgram(file);
        else
            FStatus->setText(Tr(QStringLiteral("Die Datei existiert nicht.")));
    });
    Reset();
}

void TFrameMultiReplace::AfterLanguageChanged() {
    FGrid->setHorizontalHeaderLabels({Tr(QStringLiteral("Alt")), Tr(QStringLiteral("Neu"))});
}

// A cell that was never set has no item and reads as an empty string.
QString TFrameMultiReplace::Cell(int ARow, int ACol) const {
    const QTableWidgetItem* item = FGrid->item(ARow, ACol);
    return item ? item->text() : QString();
}

bool TFrameMultiReplace::RowEmpty(int ARow) const {
    return Cell(ARow, 0).isEmpty() && Cell(ARow, 1).isEmpty();
}

// Replaces both items of the row. Every caller sets FUpdating around this call so that the cell
// changes it causes don't reach GridChanged.
void TFrameMultiReplace::SetRow(int ARow, const QString& AOld, const QString& ANew) {
    FGrid->setItem(ARow, 0, new QTableWidgetItem(AOld));
    FGrid->setItem(ARow, 1, new QTableWidgetItem(ANew));
}

// Rows with an empty old text are skipped even when the new text is filled; e.g. ("a","b") gives
// "a:b", ("a","") gives "a:", and ("","b") gives nothing.
QStringList TFrameMultiReplace::Lines() const {
    QStringList lines;
    for (int row = 0; row < FGrid->rowCount(); ++row)
        if (!Cell(row, 0).isEmpty())
            lines << Cell(row, 0) + QLatin1Char(':') + Cell(row, 1);
    return lines;
}

// Lines that are blank or that start with ':' after trimming are skipped; the split itself uses
// the untrimmed line.
void TFrameMultiReplace::SetLines(const QStringList& ALines) {
    FUpdating = true;
    FGrid->setRowCount(0);
    for (const QString& line : ALines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(':')))
            continue;
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        // The same split the multi-replace operation applies.
        SetRow(row, CopyBeforeLastDelim(line, u':'), CopyAfterFirstDelim(line, u':'));
    }
    FUpdating = false;
    // Normalize appends the trailing blank row, so an empty list yields a single blank row, and
    // cell (0,0) always exists.
    Normalize();
    FGrid->setCurrentCell(0, 0);
    UpdateButtons();
}

// Appends a blank row when the table is empty or its last row has text. Then it removes trailing
// blank rows until only one is left; e.g. [a, blank, blank, blank] becomes [a, blank]. FUpdating
// is saved and restored, so the method works inside other guarded updates.
void TFrameMultiReplace::Normalize() {
    const bool was = FUpdating;
    FUpdating = true;
    if (FGrid->rowCount() == 0 || !RowEmpty(FGrid->rowCount() - 1))
        FGrid->insertRow(FGrid->rowCount());
    while (FGrid->rowCount() > 1 && RowEmpty(FGrid->rowCount() - 1) &&
           RowEmpty(FGrid->rowCount() - 2))
        FGrid->removeRow(FGrid->rowCount() - 1);
    FUpdating = was;
}

// Up needs a row above. Down excludes the last two rows, so a filled row never swaps with the
// trailing blank one; e.g. with 3 rows only row 0 can move down. Delete is off on the trailing
// blank row when other rows exist.
void TFrameMultiReplace::UpdateButtons() {
    const int row = FGrid->currentRow();
    const int count = FGrid->rowCount();
    FUp->setEnabled(row >= 1);
    FDown->setEnabled(row >= 0 && row < count - 2);
    FDelete->setEnabled(row >= 0 && !(row == count - 1 && count > 1 && RowEmpty(row)));
}

// Runs for user edits only; e.g. typing into the trailing blank row makes Normalize append a fresh
// one.
void TFrameMultiReplace::GridChanged() {
    if (FUpdating)
        return;
    Normalize();
    UpdateButtons();
    NotifyChanged();
}

// Inserts a blank row above the current one, or at the top when no row is current, and keeps the
// current column. Normalize isn't run, so the new blank row can sit inside the list.
void TFrameMultiReplace::InsertRow() {
    const int row = qMax(0, FGrid->currentRow());
    const int col = qMax(0, FGrid->currentColumn());
    FUpdating = true;
    FGrid->insertRow(row);
    FUpdating = false;
    FGrid->setCurrentCell(row, col);
    UpdateButtons();
    NotifyChanged();
}

// With one row, that row is blanked instead of removed. The trailing blank row is never removed,
// and any other row is. Afterwards the current cell returns to the same index, clamped to the last
// row.
void TFrameMultiReplace::DeleteRow() {
    const int row = FGrid->currentRow();
    const int count = FGrid->rowCount();
    if (row < 0)
        return;
    FUpdating = true;
    if (count == 1)
        SetRow(0, {}, {});
    else if (!(row == count - 1 && RowEmpty(row)))
        FGrid->removeRow(row);
    FUpdating = false;
    Normalize();
    FGrid->setCurrentCell(qMin(row, FGrid->rowCount() - 1), qMax(0, FGrid->currentColumn()));
    UpdateButtons();
    NotifyChanged();
}

// Texts are swapped, not items. The current cell follows to the target row, so repeated presses
// keep moving the same entry.
void TFrameMultiReplace::SwapRows(int AFrom, int ATo) {
    const QString oldFrom = Cell(AFrom, 0), newFrom = Cell(AFrom, 1);
    FUpdating = true;
    SetRow(AFrom, Cell(ATo, 0), Cell(ATo, 1));
    SetRow(ATo, oldFrom, newFrom);
    FUpdating = false;
    FGrid->setCurrentCell(ATo, qMax(0, FGrid->currentColumn()));
    UpdateButtons();
    NotifyChanged();
}

void TFrameMultiReplace::MoveRowUp() {
    const int row = FGrid->currentRow();
    if (row >= 1)
        SwapRows(row, row - 1);
}

void TFrameMultiReplace::MoveRowDown() {
    const int row = FGrid->currentRow();
    if (row >= 0 && row < FGrid->rowCount() - 2)
        SwapRows(row, row + 1);
}

// An empty name from the dialog ends the call. A read failure keeps the table and shows a message;
// success clears the status and replaces all rows.
void TFrameMultiReplace::Import() {
    const QString file = list_frames::Services().OpenFileName(this, list_frames::TextFileFilter());
    if (file.isEmpty())
        return;
    QStringList lines;
    if (!list_frames::ReadLines(file, lines)) {
        FStatus->setText(Tr(QStringLiteral("Die Datei konnte nicht gelesen werden.")));
        return;
    }
    FStatus->clear();
    SetLines(lines);
    NotifyChanged();
}

// Writes Lines(), so rows whose old text is empty are left out of the file.
void TFrameMultiReplace::Export() {
    const QString file = list_frames::Services().SaveFileName(this, list_frames::TextFileFilter());
    if (file.isEmpty())
        return;
    if (list_frames::WriteLines(file, Lines()))
        FStatus->clear();
    else
        FStatus->setText(Tr(QStringLiteral("Die Datei konnte nicht geschrieben werden.")));
}

// Any earlier status message is cleared before the rows are rebuilt from the list.
void TFrameMultiReplace::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TStringListData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FStatus->clear();
    SetLines(r->FList);
}

void TFrameMultiReplace::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TStringListData>(&ARecord);
    if (!r)
        return;
    r->FList = Lines();
    r->FOpPartType = GetOpPartType();
}

// An empty list leaves one blank row, with the status line cleared.
void TFrameMultiReplace::Reset() {
    TLoadGuard guard(*this);
    FStatus->clear();
    SetLines({});
}

} // namespace quillon
