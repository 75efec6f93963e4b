/*
 * Shows an ordered list of (part, suffix) rows as widget rows inside a scroll area and converts
 * them to and from a colon-separated tag string. FRows is the state: each TRowWidgets holds one
 * row's widgets and its chosen Id, while the suffix text lives in its edit. Remove, move and load
 * all go through Rows and SetRows, which reuse the existing widgets, add or drop only at the end
 * and rewrite values with FUpdating set, so loading emits nothing; user commands emit Changed once
 * at the end. Part menus are rebuilt from FEntries on each opening, and all captions are German
 * texts passed through Tr.
 */
#include "ui/widgets/part_rows.h"

#include "translation/language_manager.h"
#include "ui/widgets/file_name_edit.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

const QString kChoose = QStringLiteral("Wählen...");
const QString kReset = QStringLiteral("Zurücksetzen");
const QString kSuffix = QStringLiteral("Suffix");
const QString kAddRow = QStringLiteral("Zeile hinzufügen");
const QString kUp = QStringLiteral("Nach oben");
const QString kDown = QStringLiteral("Nach unten");
const QString kRemove = QStringLiteral("Entfernen");

QString Tr(const QString& AGerman) {
    return LanguageManager().Translate(AGerman);
}

void RegisterOnce() {
    static const bool done = [] {
        for (const QString& t : TPartRows::AllTexts())
            LanguageManager().Add(t);
        return true;
    }();
    (void)done;
}

} // namespace

// Example with ANoneId "N": rows ("A","x") and ("","") give "A:x:N:"; the string always ends with
// ":" unless there are no rows, which give "".
QString PartRowsToTagString(const QList<TPartRow>& ARows, const QString& ANoneId) {
    QString tag;
    for (const TPartRow& row : ARows) {
        tag += (row.Id.isEmpty() ? ANoneId : row.Id) + QLatin1Char(':');
        if (!row.Suffix.isEmpty())
            tag += row.Suffix + QLatin1Char(':');
    }
    return tag;
}

// Example with "A" a part and ANoneId "N": "A:x:N:" splits into "A","x","N","" and gives rows
// ("A","x") and ("",""); "A:x:y" gives ("A","x") and ("","y"), since a second literal cannot join
// a row whose suffix is already set.
QList<TPartRow> PartRowsFromTagString(const QString& ATagStr,
                                      const std::function<bool(const QString&)>& AIsPartId,
                                      const QString& ANoneId) {
    QList<TPartRow> rows;
    // Whether the last row may still take a suffix.
    bool open = false;
    const QStringList tokens = ATagStr.split(QLatin1Char(':'));
    for (const QString& token : tokens) {
        // Empty tokens (the one after the final ":" among them) add nothing to the name.
        if (token.isEmpty())
            continue;
        // ANoneId maps back to an empty Id, so PartRowsToTagString followed by this function
        // returns rows without part unchanged.
        if (token == ANoneId || AIsPartId(token)) {
            rows.append({token == ANoneId ? QString() : token, {}});
            open = true;
        } else if (open) {
            rows.last().Suffix = token;
            open = false;
        } else {
            rows.append({{}, token});
        }
    }
    return rows;
}

TPartRows::TPartRows(QWidget* AParent)
    : QWidget(AParent), FRowLayout(nullptr), FAddButton(new QPushButton(this)) {
    RegisterOnce();
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbxRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* inner = new QWidget(scroll);
    inner->setObjectName(QStringLiteral("pnlRows"));
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; it gets one when added to innerLayout further down.
    FRowLayout = new QVBoxLayout;
    FRowLayout->setSpacing(2);
    // The add button follows the last row, so an empty list shows it at the top.
    FAddButton->setObjectName(QStringLiteral("btnAddRow"));
    connect(FAddButton, &QPushButton::clicked, this, &TPartRows::AddRow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FAddButton);
    buttons->addStretch(1);
    innerLayout->addLayout(FRowLayout);
    innerLayout->addLayout(buttons);
    innerLayout->addStretch(1);
    scroll->setWidget(inner);
    FScroll = scroll;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);
    // No rows exist yet, so this only sets the add button's caption.
    UpdateRowTexts();
}

TPartRows::~TPartRows() = default;

QStringList TPartRows::AllTexts() {
    return {kChoose, kReset, kSuffix, kAddRow, kUp, kDown, kRemove};
}

void TPartRows::SetEntries(const QList<TPartRowEntry>& AEntries) {
    FEntries = AEntries;
    UpdateRowTexts();
}

// Depth-first: an entry is checked before its sub-entries and the first match wins; headings with
// an empty Id never match. The pointer refers into AEntries and is valid only until that list
// changes.
const TPartRowEntry* TPartRows::FindEntry(const QList<TPartRowEntry>& AEntries,
                                          const QString& AId) const {
    for (const TPartRowEntry& e : AEntries) {
        if (!e.Id.isEmpty() && e.Id == AId)
            return &e;
        if (const TPartRowEntry* sub = FindEntry(e.SubEntries, AId))
            return sub;
    }
    return nullptr;
}

bool TPartRows::IsPartId(const QString& AId) const {
    // An empty identifier is never a part, whatever the lists hold.
    return !AId.isEmpty() && (FindEntry(FEntries, AId) || FExtraIds.contains(AId));
}

// Empty Id gives the translated "choose" caption, an Id unknown to the menu (an extra part id,
// say) gives the Id itself, and a known entry gives its Shown pieces, or its caption, each
// translated and joined: pieces {"P","Q"} give "Tr(P) - Tr(Q)".
QString TPartRows::ShownCaption(const QString& AId) const {
    if (AId.isEmpty())
        return Tr(kChoose);
    const TPartRowEntry* e = FindEntry(FEntries, AId);
    if (!e)
        return AId;
    const QStringList pieces = e->Shown.isEmpty() ? QStringList{e->Caption} : e->Shown;
    QStringList shown;
    for (const QString& p : pieces)
        shown.append(Tr(p));
    return shown.join(QStringLiteral(" - "));
}

QList<TPartRow> TPartRows::Rows() const {
    QList<TPartRow> rows;
    for (const TRowWidgets& r : FRows)
        rows.append({r.Id, r.Suffix->text()});
    return rows;
}

void TPartRows::SetRows(const QList<TPartRow>& ARows) {
    // Setting the suffix texts fires textChanged; the flag keeps that from emitting Changed while
    // rows are being loaded.
    FUpdating = true;
    // Only the tail changes: going from 3 rows to 2 drops the third row's widgets and refills the
    // first two with the new values.
    while (RowCount() > ARows.size())
        DropLastRowWidgets();
    while (RowCount() < ARows.size())
        AppendRowWidgets();
    for (int i = 0; i < ARows.size(); ++i)
        SetRowValues(i, ARows[i]);
    FUpdating = false;
    // Which Up and Down buttons are enabled, and the tab order, both depend on the row count, so
    // they are recomputed after each reload.
    UpdateButtons();
    UpdateTabOrder();
}

void TPartRows::SetTagString(const QString& ATagStr) {
    SetRows(PartRowsFromTagString(
        ATagStr, [this](const QString& id) { return IsPartId(id); }, FNoneId));
}

void TPartRows::AddRow() {
    AppendRowWidgets();
    UpdateButtons();
    UpdateTabOrder();
    FRows.back().Part->setFocus(Qt::OtherFocusReason);
    // Once the new row is laid out, scroll it (and the add button below it) into view.
    QTimer::singleShot(0, this, [this] { FScroll->ensureWidgetVisible(FAddButton); });
    Q_EMIT Changed();
}

void TPartRows::RemoveRow(int ARow) {
    if (ARow < 0 || ARow >= RowCount())
        return;
    // Read before SetRows, because afterwards the widgets at ARow hold the next row's values and
    // the last row's box is gone.
    const bool hadFocus = FRows[ARow].Box->isAncestorOf(focusWidget());
    // Removal works on values: removing row 1 of 3 writes the old rows 0 and 2 into the first two
    // widget rows and drops the third.
    QList<TPartRow> rows = Rows();
    rows.removeAt(ARow);
    SetRows(rows);
    if (hadFocus) {
        // Focus stays where the removed row was, or goes to the add button.
        if (RowCount() > 0)
            FRows[qMin(ARow, RowCount() - 1)].Part->setFocus(Qt::OtherFocusReason);
        else
            FAddButton->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT Changed();
}

void TPartRows::MoveRow(int ARow, int AOffset) {
    const int target = ARow + AOffset;
    // An out-of-range row or target, or a zero offset, does nothing and emits nothing.
    if (ARow < 0 || ARow >= RowCount() || target < 0 || target >= RowCount() || AOffset == 0)
        return;
    // The rows keep their widgets; their values change places. Focus follows the moved row.
    QWidget* focus = focusWidget();
    QWidget* focusTarget = nullptr;
    const TRowWidgets& from = FRows[ARow];
    const TRowWidgets& to = FRows[target];
    // A focused Up button follows the row to its new Up button unless the row lands at the top,
    // where Up is disabled, so Down takes the focus; the Down case mirrors this at the bottom.
    if (focus == from.Up)
        focusTarget = target > 0 ? to.Up : to.Down;
    else if (focus == from.Down)
        focusTarget = target < RowCount() - 1 ? to.Down : to.Up;
    else if (focus && from.Box->isAncestorOf(focus))
        focusTarget = to.Part;
    QList<TPartRow> rows = Rows();
    // QList::move shifts the rows in between; for the offsets ±1 the buttons use, this swaps two
    // rows.
    rows.move(ARow, target);
    SetRows(rows);
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
    Q_EMIT Changed();
}

void TPartRows::ChoosePart(int ARow, const QString& AId) {
    if (ARow < 0 || ARow >= RowCount())
        return;
    // Any string is stored; an Id the menu does not know is shown as itself, and an empty Id
    // resets the row to "no part".
    FRows[ARow].Id = AId;
    FRows[ARow].Part->setText(ShownCaption(AId));
    Q_EMIT Changed();
}

void TPartRows::AppendRowWidgets() {
    TRowWidgets r;
    r.Box = new QWidget(this);
    // The number is the row's index at creation time: the first row's box is "pnlRow0".
    r.Box->setObjectName(QStringLiteral("pnlRow") + QString::number(RowCount()));
    r.Part = new QPushButton(r.Box);
    r.Part->setObjectName(QStringLiteral("btnPart"));
    auto* menu = new QMenu(r.Part);
    menu->setObjectName(QStringLiteral("pmParts"));
    r.Part->setMenu(menu);
    // The menu is built when it opens, so it always shows the current language.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, button = r.Part] {
        menu->clear();
        FillMenu(menu, FEntries, RowOf(button));
    });
    r.Suffix = new TFileNameEdit(r.Box);
    r.Suffix->setObjectName(QStringLiteral("edtSuffix"));
    // textChanged fires both for typing and for SetRowValues; only the former reaches Changed,
    // thanks to FUpdating.
    connect(r.Suffix, &QLineEdit::textChanged, this, [this] {
        if (!FUpdating)
            Q_EMIT Changed();
    });
    // Capturing r by reference is fine because the lambda is only used within this call.
    auto makeTool = [&r](const char* AName, const QString& AGlyph) {
        auto* b = new QToolButton(r.Box);
        b->setObjectName(QLatin1String(AName));
        b->setText(AGlyph);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoRaise(true);
        return b;
    };
    r.Up = makeTool("btnUp", QStringLiteral("\u25B2"));
    r.Down = makeTool("btnDown", QStringLiteral("\u25BC"));
    r.Remove = makeTool("btnRemove", QStringLiteral("\u2715"));
    connect(r.Up, &QToolButton::clicked, this, [this, b = r.Up] { MoveRow(RowOf(b), -1); });
    connect(r.Down, &QToolButton::clicked, this, [this, b = r.Down] { MoveRow(RowOf(b), 1); });
    connect(r.Remove, &QToolButton::clicked, this, [this, b = r.Remove] { RemoveRow(RowOf(b)); });

    auto* layout = new QHBoxLayout(r.Box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(r.Part, 3);
    layout->addWidget(r.Suffix, 2);
    layout->addWidget(r.Up);
    layout->addWidget(r.Down);
    layout->addWidget(r.Remove);
    FRowLayout->addWidget(r.Box);
    // FRows gets a copy of the pointers and the Id; the widgets themselves are owned through Box.
    FRows.push_back(r);
    // Run after the push so the new row gets its caption, placeholder, tool tips and accessible
    // names; every other row is re-translated too.
    UpdateRowTexts();
    r.Box->show();
}

// Deletion is deferred because this can run from the clicked signal of a button inside the box
// being removed, such as the last row's Remove button; hiding takes it out of sight at once.
void TPartRows::DropLastRowWidgets() {
    QWidget* box = FRows.back().Box;
    FRows.pop_back();
    box->hide();
    box->deleteLater();
}

void TPartRows::SetRowValues(int ARow, const TPartRow& AValue) {
    TRowWidgets& r = FRows[ARow];
    r.Id = AValue.Id;
    r.Part->setText(ShownCaption(AValue.Id));
    r.Suffix->setText(AValue.Suffix);
}

// Entries with an empty Id are headings and become sub-menus filled recursively; only the entry
// whose Id matches the row's current Id is checked.
void TPartRows::FillMenu(QMenu* AMenu, const QList<TPartRowEntry>& AEntries, int ARow) {
    for (const TPartRowEntry& e : AEntries) {
        if (e.Id.isEmpty()) {
            QMenu* sub = AMenu->addMenu(Tr(e.Caption));
            FillMenu(sub, e.SubEntries, ARow);
            continue;
        }
        QAction* a = AMenu->addAction(Tr(e.Caption));
        a->setCheckable(true);
        a->setChecked(ARow >= 0 && FRows[ARow].Id == e.Id);
        // The row index is taken when the menu opens, and the menu is rebuilt on each opening, so
        // it cannot outlive a change of rows while shown.
        connect(a, &QAction::triggered, this, [this, ARow, id = e.Id] { ChoosePart(ARow, id); });
    }
    // Comparing the list storage tells the top-level call from the recursive ones, so only the top
    // menu ends with the reset entry.
    if (AEntries.data() == FEntries.data()) {
        AMenu->addSeparator();
        QAction* reset = AMenu->addAction(Tr(kReset));
        connect(reset, &QAction::triggered, this, [this, ARow] { ChoosePart(ARow, {}); });
    }
}

// Linear scan over each control of each row; -1 when the control belongs to no row, which the
// commands' range checks turn into a no-op and FillMenu into a menu with no check mark.
int TPartRows::RowOf(const QObject* AControl) const {
    for (int i = 0; i < RowCount(); ++i) {
        const TRowWidgets& r = FRows[i];
        if (AControl == r.Part || AControl == r.Suffix || AControl == r.Up || AControl == r.Down ||
            AControl == r.Remove || AControl == r.Box)
            return i;
    }
    return -1;
}

// Also the path for language changes, so every visible text is set from the German constant each
// time.
void TPartRows::UpdateRowTexts() {
    FAddButton->setText(Tr(kAddRow));
    for (TRowWidgets& r : FRows) {
        r.Part->setText(ShownCaption(r.Id));
        r.Suffix->setPlaceholderText(Tr(kSuffix));
        r.Suffix->setAccessibleName(Tr(kSuffix));
        const std::pair<QToolButton*, const QString*> tools[] = {
            {r.Up, &kUp}, {r.Down, &kDown}, {r.Remove, &kRemove}};
        for (const auto& [button, text] : tools) {
            button->setToolTip(Tr(*text));
            button->setAccessibleName(Tr(*text));
        }
    }
}

// The first row's Up and the last row's Down are disabled; a single row has both disabled.
void TPartRows::UpdateButtons() {
    for (int i = 0; i < RowCount(); ++i) {
        FRows[i].Up->setEnabled(i > 0);
        FRows[i].Down->setEnabled(i < RowCount() - 1);
    }
}

// Tab order is otherwise the order of creation, which no longer matches the rows once they are
// moved, removed or appended; this chains each row left to right and ends at the add button.
void TPartRows::UpdateTabOrder() {
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* w) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    };
    for (const TRowWidgets& r : FRows) {
        chain(r.Part);
        chain(r.Suffix);
        chain(r.Up);
        chain(r.Down);
        chain(r.Remove);
    }
    chain(FAddButton);
}

// These accessors return nullptr for an index outside the rows.
QPushButton* TPartRows::PartButton(int ARow) const {
    return ARow >= 0 && ARow < RowCount() ? FRows[ARow].Part : nullptr;
}

TFileNameEdit* TPartRows::SuffixEdit(int ARow) const {
    return ARow >= 0 && ARow < RowCount() ? FRows[ARow].Suffix : nullptr;
}

QToolButton* TPartRows::UpButton(int ARow) const {
    return ARow >= 0 && ARow < RowCount() ? FRows[ARow].Up : nullptr;
}

QToolButton* TPartRows::DownButton(int ARow) const {
    return ARow >= 0 && ARow < RowCount() ? FRows[ARow].Down : nullptr;
}

QToolButton* TPartRows::RemoveButton(int ARow) const {
    return ARow >= 0 && ARow < RowCount() ? FRows[ARow].Remove : nullptr;
}

} // namespace quillon
