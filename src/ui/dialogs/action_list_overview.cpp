/*
 * Builds the overview frame: a category view beside a view of that category's lists, tool buttons,
 * key handling and context menus. Each command calls the library function and then refills the
 * views. Fill rebuilds the categories, CategoryChanged sets FResult's category and refills the
 * lists through FillLists, and ListSelectionChanged sets FResult's name. FFilling marks changes
 * made by the code: CategoryChanged does nothing while it is set, and ListChosen is emitted only
 * when it is clear. Questions and messages go through the On* seams when set, otherwise to the
 * program's dialogs and QMessageBox.
 */
#include "ui/dialogs/action_list_overview.h"

#include "core/ordering/natural_compare.h"
#include "persistence/persistence_files.h"
#include "ui/dialogs/action_list_name_dialogs.h"
#include "ui/dialogs/action_list_texts.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace action_list_texts;

namespace {

// The two fixed categories stand out in this colour.
const QColor FixedCategoryColor(0x38, 0x71, 0x9A);

// Sorts in place, with CompareNatural (third argument false) deciding the order.
void SortNaturally(QStringList& AList) {
    std::sort(AList.begin(), AList.end(),
              [](const QString& a, const QString& b) { return CompareNatural(a, b, false) < 0; });
}

} // namespace

TFrameActionListOverview::TFrameActionListOverview(QWidget* parent) : QWidget(parent) {
    setObjectName(u"FrameActionListOverview"_s);
    // Adds every action-list text to the language manager before Retranslate asks for
    // translations.
    Register();

    FCategories = new QListWidget(this);
    FCategories->setObjectName(u"lvCategories"_s);
    FCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    FCategories->setContextMenuPolicy(Qt::CustomContextMenu);
    FLists = new QListWidget(this);
    FLists->setObjectName(u"lvLists"_s);
    // Several lists can be selected at once, so delete, copy and move work on all of them.
    FLists->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // CustomContextMenu makes right clicks and the menu key emit customContextMenuRequested, which
    // ShowMenu handles.
    FLists->setContextMenuPolicy(Qt::CustomContextMenu);
    FLblCategories = new QLabel(this);
    FLblCategories->setObjectName(u"lblCategories"_s);
    FLblCategories->setBuddy(FCategories);
    FLblLists = new QLabel(this);
    FLblLists->setObjectName(u"lblLists"_s);
    FLblLists->setBuddy(FLists);

    // Arguments: object name, theme icon name, and the base name of the program's own SVG
    // fallback.
    FBtnAddCategory = MakeButton("btnAddCategory", "folder-new", "acl-add");
    FBtnRenameCategory = MakeButton("btnRenameCategory", "edit-rename", "acl-rename");
    FBtnDeleteCategory = MakeButton("btnDeleteCategory", "edit-delete", "acl-delete");
    FBtnRenameList = MakeButton("btnRenameList", "edit-rename", "acl-rename");
    FBtnDeleteList = MakeButton("btnDeleteList", "edit-delete", "acl-delete");

    auto* catButtons = new QHBoxLayout;
    catButtons->addWidget(FBtnAddCategory);
    catButtons->addWidget(FBtnRenameCategory);
    catButtons->addWidget(FBtnDeleteCategory);
    catButtons->addStretch(1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(FBtnRenameList);
    listButtons->addWidget(FBtnDeleteList);
    listButtons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FLblCategories, 0, 0);
    grid->addWidget(FLblLists, 0, 1);
    grid->addWidget(FCategories, 1, 0);
    grid->addWidget(FLists, 1, 1);
    grid->addLayout(catButtons, 2, 0);
    grid->addLayout(listButtons, 2, 1);
    // Spare width is shared 2:3 between the category and the list column.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    setTabOrder(FCategories, FBtnAddCategory);
    setTabOrder(FBtnAddCategory, FBtnRenameCategory);
    setTabOrder(FBtnRenameCategory, FBtnDeleteCategory);
    setTabOrder(FBtnDeleteCategory, FLists);
    setTabOrder(FLists, FBtnRenameList);
    setTabOrder(FBtnRenameList, FBtnDeleteList);

    // This also fires when Fill and SelectCategory change the row; CategoryChanged returns early
    // while FFilling is set.
    connect(FCategories, &QListWidget::currentRowChanged, this,
            &TFrameActionListOverview::CategoryChanged);
    connect(FLists, &QListWidget::itemSelectionChanged, this,
            &TFrameActionListOverview::ListSelectionChanged);
    // Double clicks on a fixed category do nothing, because CanChangeCategory refuses them.
    connect(FCategories, &QListWidget::itemDoubleClicked, this, [this] {
        if (CanChangeCategory())
            RenameCategory();
    });
    connect(FLists, &QListWidget::itemDoubleClicked, this, [this] {
        if (CanRenameList())
            RenameList();
    });
    connect(FCategories, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowMenu(CategoryMenu(), FCategories, pos); });
    connect(FLists, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowMenu(ListMenu(), FLists, pos); });
    connect(FBtnAddCategory, &QToolButton::clicked, this, &TFrameActionListOverview::AddCategory);
    connect(FBtnRenameCategory, &QToolButton::clicked, this,
            &TFrameActionListOverview::RenameCategory);
    connect(FBtnDeleteCategory, &QToolButton::clicked, this,
            &TFrameActionListOverview::DeleteCategory);
    connect(FBtnRenameList, &QToolButton::clicked, this, &TFrameActionListOverview::RenameList);
    connect(FBtnDeleteList, &QToolButton::clicked, this, &TFrameActionListOverview::DeleteLists);

    // The views' own key handling comes after eventFilter, which takes Insert, F2 and Delete
    // first.
    FCategories->installEventFilter(this);
    FLists->installEventFilter(this);

    // The views are still empty here, so Retranslate only sets texts and does not call Fill.
    Retranslate();
}

// Returning true consumes the key even when the command then refuses. For example, F2 on a list
// view with two selected lists does nothing, because RenameList returns early.
bool TFrameActionListOverview::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AEvent->type() != QEvent::KeyPress || (AWatched != FCategories && AWatched != FLists))
        return QWidget::eventFilter(AWatched, AEvent);
    const auto* key = static_cast<QKeyEvent*>(AEvent);
    // Any modifier other than the keypad passes the key on. For example, Ctrl+Delete has the
    // Control bit set, so the view handles it itself.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool onCategories = AWatched == FCategories;
    switch (key->key()) {
    case Qt::Key_Insert:
        // Insert on the list view is left to the view.
        if (!onCategories)
            return false;
        AddCategory();
        return true;
    case Qt::Key_F2:
        if (onCategories)
            RenameCategory();
        else
            RenameList();
        return true;
    case Qt::Key_Delete:
        if (onCategories)
            DeleteCategory();
        else
            DeleteLists();
        return true;
    default:
        return false;
    }
}

// The theme icon is preferred, with the program's own file as fallback. For AFile "acl-add" the
// fallback is GetProgramFolder() + "icons/acl-add.svg", used only if that file exists. If neither
// icon exists, the button shows its text instead.
QToolButton* TFrameActionListOverview::MakeButton(const char* AName, const char* ATheme,
                                                  const char* AFile) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(AName));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    const QString file = GetProgramFolder() + u"icons/"_s + QLatin1String(AFile) + u".svg"_s;
    const QIcon own = QFileInfo::exists(file) ? QIcon(file) : QIcon();
    b->setIcon(QIcon::fromTheme(QLatin1String(ATheme), own));
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return b;
}

void TFrameActionListOverview::Retranslate() {
    FLblCategories->setText(Tr(TxtCategories));
    FLblLists->setText(Tr(TxtLists));
    FCategories->setAccessibleName(WithoutColon(Tr(TxtCategories)));
    FLists->setAccessibleName(WithoutColon(Tr(TxtLists)));
    // Each button's text, tooltip and accessible name come from the same menu text.
    const std::pair<QToolButton*, const char*> buttons[] = {
        {FBtnAddCategory, TxtNewCategory},
        {FBtnRenameCategory, TxtRenameCategoryTitle},
        {FBtnDeleteCategory, TxtDeleteCategory},
        {FBtnRenameList, TxtRenameListTitle},
        {FBtnDeleteList, TxtDeleteList}};
    for (const auto& [button, german] : buttons) {
        QString text = Tr(german);
        // Menu texts may end in "..."; the buttons drop those three characters.
        if (text.endsWith(u"..."_s))
            text.chop(3);
        button->setText(text);
        button->setToolTip(text);
        button->setAccessibleName(text);
    }
    // Rows 0 and 1 hold the fixed categories, which Fill always puts first. Their old captions
    // would not be found after a language switch, so they are looked up by row and their new
    // captions are used.
    if (FCategories->count() > 0) {
        // The fixed categories change their captions with the language; the rows stay.
        const int row = FCategories->currentRow();
        const QString category = row == 0   ? GeneralCategoryCaption()
                                 : row == 1 ? SamplesCategoryCaption()
                                            : SelectedCategory();
        const QString list = FResult.Name; // Fill clears the result
        Fill(category, list);
    }
}

// FFilling stays set while the view is cleared and filled, so no intermediate row triggers
// CategoryChanged. That method is then called once by hand.
void TFrameActionListOverview::Fill(const QString& ACategory, const QString& AName) {
    FFilling = true;
    FCategories->clear();
    const QStringList all = GetCategories();
    // The first two entries of GetCategories are the fixed categories; only the rest are sorted.
    QStringList own = all.mid(2);
    // The file system's own order is arbitrary on most Linux file systems.
    SortNaturally(own);
    // The bound on all.size() covers a list with fewer than two entries.
    for (int i = 0; i < 2 && i < all.size(); ++i) {
        auto* item = new QListWidgetItem(all[i], FCategories);
        item->setForeground(FixedCategoryColor);
    }
    for (const QString& c : own)
        new QListWidgetItem(c, FCategories);
    // Row 0 is used when ACategory is empty or not found. If the name appears twice, the last
    // match wins.
    int row = 0;
    for (int i = 0; i < FCategories->count(); ++i)
        if (FCategories->item(i)->text() == ACategory)
            row = i;
    FCategories->setCurrentRow(row);
    FFilling = false;
    CategoryChanged();
    if (!AName.isEmpty()) {
        // ListSelectionChanged still updates FResult.Name here, but ListChosen is not emitted for
        // this pre-selection.
        FFilling = true;
        SelectList(AName);
        FFilling = false;
    }
}

QString TFrameActionListOverview::SelectedCategory() const {
    const QListWidgetItem* item = FCategories->currentItem();
    return item ? item->text() : QString();
}

bool TFrameActionListOverview::IsSamplesSelected() const {
    // The row check makes this false when no category is current.
    return FCategories->currentRow() >= 0 && SelectedCategory() == SamplesCategoryCaption();
}

// The names come in row order, not in the order the user selected them.
QStringList TFrameActionListOverview::SelectedLists() const {
    QStringList names;
    for (int i = 0; i < FLists->count(); ++i)
        if (FLists->item(i)->isSelected())
            names << FLists->item(i)->text();
    return names;
}

// setCurrentRow emits currentRowChanged, so a match also refills the lists unless FFilling is set.
// With no match the selection stays as it was.
bool TFrameActionListOverview::SelectCategory(const QString& ACategory) {
    for (int i = 0; i < FCategories->count(); ++i)
        if (FCategories->item(i)->text() == ACategory) {
            FCategories->setCurrentRow(i);
            return true;
        }
    return false;
}

bool TFrameActionListOverview::SelectList(const QString& AName) {
    for (int i = 0; i < FLists->count(); ++i)
        if (FLists->item(i)->text() == AName) {
            // ClearAndSelect leaves only this list selected and emits itemSelectionChanged.
            FLists->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            return true;
        }
    return false;
}

// The name is cleared before FillLists. That way ListSelectionChanged sees no change when no list
// ends up selected, and ResultChanged is emitted once, at the end.
void TFrameActionListOverview::CategoryChanged() {
    if (FFilling)
        return;
    FResult.Category = SelectedCategory();
    FResult.ListType = IsSamplesSelected() ? TActionListType::altSample : TActionListType::altUser;
    FResult.Name.clear();
    FillLists();
    UpdateCommands();
    Q_EMIT ResultChanged();
}

// The old FFilling value is restored rather than cleared, so a call from Fill stays suppressed.
void TFrameActionListOverview::FillLists(const QString& ASelect) {
    const bool wasFilling = FFilling;
    FFilling = true;
    FLists->clear();
    QStringList names = GetCategoryListNames(SelectedCategory());
    SortNaturally(names);
    // removeDuplicates keeps the first of equal names.
    names.removeDuplicates();
    FLists->addItems(names);
    if (!ASelect.isEmpty())
        SelectList(ASelect);
    else if (FLists->count() > 0)
        // A current row without selection: the keys start there, nothing is chosen yet.
        FLists->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // FFilling is restored before the final ListSelectionChanged. After RenameList's
    // FillLists(name), that call therefore emits ListChosen for the renamed list, although
    // SelectList ran while FFilling was set.
    FFilling = wasFilling;
    ListSelectionChanged();
}

// A selected current item wins; otherwise the first selected row is used. For example, with rows
// A, B and C, B and C selected and A current, the name is B.
void TFrameActionListOverview::ListSelectionChanged() {
    QString name;
    const QListWidgetItem* current = FLists->currentItem();
    if (current && current->isSelected())
        name = current->text();
    else if (const QStringList selected = SelectedLists(); !selected.isEmpty())
        name = selected.first();
    const bool changed = name != FResult.Name;
    FResult.Name = name;
    UpdateCommands();
    // ResultChanged is emitted only on a change, but ListChosen is emitted for any non-empty name
    // outside filling, even an unchanged one.
    if (changed)
        Q_EMIT ResultChanged();
    if (!FFilling && !name.isEmpty())
        Q_EMIT ListChosen(name);
}

bool TFrameActionListOverview::CanChangeCategory() const {
    // Fixed categories can be neither renamed nor deleted.
    return FCategories->currentRow() >= 0 && !IsFixedCategory(SelectedCategory());
}

bool TFrameActionListOverview::CanRenameList() const {
    // Samples are read only, and rename needs exactly one selected list.
    return !IsSamplesSelected() && SelectedLists().size() == 1;
}

bool TFrameActionListOverview::CanDeleteLists() const {
    return !IsSamplesSelected() && !SelectedLists().isEmpty();
}

void TFrameActionListOverview::UpdateCommands() {
    FBtnRenameCategory->setEnabled(CanChangeCategory());
    FBtnDeleteCategory->setEnabled(CanChangeCategory());
    FBtnRenameList->setEnabled(CanRenameList());
    FBtnDeleteList->setEnabled(CanDeleteLists());
}

// The previous menu is deleted and rebuilt, so texts and enabled states match the moment it opens.
// Adding a category is always enabled.
QMenu* TFrameActionListOverview::CategoryMenu() {
    delete FCategoryMenu;
    FCategoryMenu = new QMenu(this);
    FCategoryMenu->setObjectName(u"pmCategories"_s);
    FCategoryMenu->addAction(Tr(TxtNewCategory), this, &TFrameActionListOverview::AddCategory);
    FCategoryMenu
        ->addAction(Tr(TxtRenameCategoryTitle), this, &TFrameActionListOverview::RenameCategory)
        ->setEnabled(CanChangeCategory());
    FCategoryMenu->addAction(Tr(TxtDeleteCategory), this, &TFrameActionListOverview::DeleteCategory)
        ->setEnabled(CanChangeCategory());
    return FCategoryMenu;
}

QMenu* TFrameActionListOverview::ListMenu() {
    delete FListMenu;
    FListMenu = new QMenu(this);
    FListMenu->setObjectName(u"pmLists"_s);
    const QString selected = SelectedCategory();
    const bool anySelected = !SelectedLists().isEmpty();
    QStringList targets;
    // Targets are every category except the samples and the current one.
    for (int i = 0; i < FCategories->count(); ++i) {
        const QString c = FCategories->item(i)->text();
        if (c != SamplesCategoryCaption() && c != selected)
            targets << c;
    }
    const auto addTargets = [&](const char* AGerman, bool AMove) {
        QMenu* sub = FListMenu->addMenu(Tr(AGerman));
        for (const QString& t : targets)
            sub->addAction(t, this, [this, t, AMove] { TransferSelected(t, AMove); });
        sub->setEnabled(anySelected && !targets.isEmpty());
    };
    addTargets(TxtCopyTo, false);
    // Lists can be copied out of the samples but not moved out of them.
    if (!IsSamplesSelected())
        addTargets(TxtMoveTo, true);
    FListMenu->addSeparator();
    FListMenu->addAction(Tr(TxtRenameListTitle), this, &TFrameActionListOverview::RenameList)
        ->setEnabled(CanRenameList());
    FListMenu->addAction(Tr(TxtDeleteList), this, &TFrameActionListOverview::DeleteLists)
        ->setEnabled(CanDeleteLists());
    return FListMenu;
}

void TFrameActionListOverview::ShowMenu(QMenu* AMenu, QListWidget* AView, const QPoint& APos) {
    QPoint pos = APos;
    // From the keyboard the menu opens at the current row.
    if (const QListWidgetItem* item = AView->currentItem();
        item && !AView->viewport()->rect().contains(pos))
        pos = AView->visualItemRect(item).bottomLeft();
    AMenu->popup(AView->viewport()->mapToGlobal(pos));
}

void TFrameActionListOverview::AddCategory() {
    const QString name = AskNewCategory();
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    switch (CreateCategory(name)) {
    case TLibraryResult::lirOk:
        // On success, Fill selects the new category.
        Fill(name);
        break;
    case TLibraryResult::lirExists:
        Message(CategoryExistsMessage());
        break;
    case TLibraryResult::lirInvalidName:
        Message(InvalidNameMessage(name));
        break;
    default: // a folder that cannot be created leaves things as they were
        break;
    }
    // Focus goes back to the category view in every case except a cancel.
    FCategories->setFocus();
}

void TFrameActionListOverview::RenameCategory() {
    if (!CanChangeCategory())
        return;
    const QString old = SelectedCategory();
    // In category mode the rename dialog gets no category.
    const QString name = AskRename(TRenameMode::rnmCategory, old, QString());
    if (name.isEmpty())
        return;
    const TLibraryResult result = quillon::RenameCategory(old, name);
    if (result == TLibraryResult::lirOk) {
        // The row text is changed in place and keeps its position. No currentRowChanged fires, so
        // FResult.Category is set by hand. Results other than OK and exists show no message.
        FCategories->currentItem()->setText(name);
        FResult.Category = name;
        Q_EMIT ResultChanged();
    } else if (result == TLibraryResult::lirExists) {
        Message(CategoryExistsMessage());
    }
    FCategories->setFocus();
}

void TFrameActionListOverview::DeleteCategory() {
    if (!CanChangeCategory())
        return;
    const QString category = SelectedCategory();
    // Confirmation is asked only when the category has content.
    if (CategoryHasContent(category) && !Ask(Tr(TxtDeleteCategoryQuestion)))
        return;
    const TLibraryResult result = quillon::DeleteCategory(category);
    // A category that was not found counts as deleted.
    if (result != TLibraryResult::lirOk && result != TLibraryResult::lirNotFound)
        Message(Tr(TxtCategoryNotDeleted));
    const int row = FCategories->currentRow();
    Fill();
    // The old row is clamped to the new count. For example, deleting row 4 of 5 leaves 4 rows and
    // selects row 3. Fill() has already chosen row 0 first, so CategoryChanged runs twice.
    FCategories->setCurrentRow(std::min(row, FCategories->count() - 1));
    FCategories->setFocus();
}

void TFrameActionListOverview::RenameList() {
    if (!CanRenameList())
        return;
    const QString category = SelectedCategory();
    const QString old = SelectedLists().first();
    const QString name = AskRename(TRenameMode::rnmList, old, category);
    if (name.isEmpty())
        return;
    const TLibraryResult result = quillon::RenameList(category, old, name);
    // On success the lists are refilled with the new name selected. Results other than OK and
    // exists show no message.
    if (result == TLibraryResult::lirOk)
        FillLists(name);
    else if (result == TLibraryResult::lirExists)
        Message(ListExistsMessage(name));
    FLists->setFocus();
}

void TFrameActionListOverview::DeleteLists() {
    if (!CanDeleteLists())
        return;
    const QString category = SelectedCategory();
    const int row = FLists->currentRow();
    // Each selected list is deleted on its own, so several failures show several messages.
    for (const QString& name : SelectedLists()) {
        QString message;
        if (quillon::DeleteList(category, name, &message) == TLibraryResult::lirFailed)
            Message(message);
    }
    FillLists();
    // The old row is clamped and becomes current without selection. For example, row 7 with 3
    // lists left becomes row 2, and row -1 becomes 0.
    if (FLists->count() > 0)
        FLists->setCurrentRow(std::clamp(row, 0, FLists->count() - 1),
                              QItemSelectionModel::NoUpdate);
    FLists->setFocus();
}

void TFrameActionListOverview::TransferSelected(const QString& ATargetCategory, bool AMove) {
    const QStringList names = SelectedLists();
    if (names.isEmpty() || ATargetCategory == SelectedCategory())
        return;
    // A move out of the samples is turned into a copy. A failure shows one message for the whole
    // batch.
    if (TransferLists(SelectedCategory(), names, ATargetCategory, AMove && !IsSamplesSelected()) !=
        TLibraryResult::lirOk)
        Message(Tr(TxtListsNotTransferred));
    // The lists are refilled because a move removes them from the current category.
    FillLists();
}

// Asks the seam first, then the program's rename dialog, and as a last resort a dialog that lives
// only for this call.
QString TFrameActionListOverview::AskRename(TRenameMode AMode, const QString& AOldName,
                                            const QString& ACategory) {
    if (OnAskRename)
        return OnAskRename(AMode, AOldName, ACategory);
    if (TFormOpActionListRename* dialog = TFormOpActionListRename::Instance())
        return dialog->Execute(AMode, AOldName, ACategory);
    TFormOpActionListRename dialog(window());
    return dialog.Execute(AMode, AOldName, ACategory);
}

QString TFrameActionListOverview::AskNewCategory() {
    if (OnAskNewCategory)
        return OnAskNewCategory();
    if (TFormOpActionListNew* dialog = TFormOpActionListNew::Instance())
        return dialog->Execute();
    TFormOpActionListNew dialog(window());
    return dialog.Execute();
}

bool TFrameActionListOverview::Ask(const QString& AText) {
    if (OnAsk)
        return OnAsk(AText);
    // No is the default button, so Enter does not confirm.
    return QMessageBox::warning(window(), window()->windowTitle(), AText,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void TFrameActionListOverview::Message(const QString& AText) {
    if (OnMessage)
        OnMessage(AText);
    else
        QMessageBox::warning(window(), window()->windowTitle(), AText);
}

} // namespace quillon
