/*
 * Builds the action editor: a list of actions beside two halves, each half showing the operation
 * frame for one side of the selected action. TFormOpActionList must be attached to a list and a
 * set of defaults before its commands do anything. After that, each command edits the list through
 * the list's own methods, calls Refill to rebuild the view and reselect a row, and relies on
 * Changed to save shown frames into the selected action and push the whole list to the preview.
 * The selection drives the halves: ShowSelected detaches both frames, sets the list's operation
 * type and shows the frames of the selected action's records. FShowing and FLvEmptyClick mute the
 * selection handler while code or an empty-space click moves the selection.
 */
#include "ui/actions/form_op_action_list.h"

#include "core/engine/preview.h"
#include "persistence/default_values_file.h"
#include "persistence/op_action_list.h"
#include "persistence/persistence_files.h"
#include "translation/language_manager.h"
#include "ui/actions/action_list_model.h"
#include "ui/actions/op_frame.h"
#include "ui/main/status_hints.h"
#include "ui/main/window_access.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

using PT = TOperationPartType;
using OT = TOperationType;

// German texts of this form; the constructor registers each one with the language manager, and
// they are shown through Tr.
const QString ChooseActionText = u"Aktion wählen"_s;
const QString DefaultsUnreadableText =
    u"Die gespeicherten Standardwerte konnten nicht gelesen werden; es gelten die eingebauten."_s;
const QString DefaultsUnsavedText = u"Die Standardwerte konnten nicht gespeichert werden."_s;
const QString ListUnsavedText = u"Die Aktionsliste konnte nicht gespeichert werden."_s;
const QString ListViewText = u"Aktionen"_s;

// One entry of the add menu: the operation kind it creates and its German caption.
struct TKindEntry {
    OT Kind;
    const char16_t* Caption;
};

// The kind menu of the add command, a separator before the two list-driven kinds.
const TKindEntry KindEntries[] = {
    {OT::otReplace, u"Ersetzen"},
    {OT::otInsert, u"Einfügen"},
    {OT::otMove, u"Verschieben"},
    {OT::otRemove, u"Entfernen"},
    {OT::otNotation, u"Schreibweise"},
    {OT::otMultiReplace, u"Mehrfach-Ersetzen"},
    {OT::otMoveData, u"Dateien verschieben"},
};

// The icon sources for one button, found by object name: a desktop theme icon name, with an SVG in
// the program's icons folder as the fallback.
struct TButtonIcon {
    const char* Name;
    const char* Theme;
    const char* File;
};

const TButtonIcon ButtonIcons[] = {
    {"btnLoadList", "document-open", "acl-load"},
    {"btnSaveList", "document-save", "acl-save"},
    {"btnAddAction", "list-add", "acl-add"},
    {"btnDeleteAction", "list-remove", "acl-delete"},
    {"btnRenameAction", "edit-rename", "acl-rename"},
    {"btnClearList", "edit-clear", "acl-clear"},
    {"btnMoveUp", "go-up", "acl-up"},
    {"btnMoveDown", "go-down", "acl-down"},
    {"btnResetLeftFrame", "edit-undo", "frame-reset"},
    {"btnResetRightFrame", "edit-undo", "frame-reset"},
    {"btnSaveLeftFrame", "document-save-as", "frame-save"},
    {"btnSaveRightFrame", "document-save-as", "frame-save"},
};

// The theme icon wins when the theme has it; otherwise the program's own SVG is used, or an empty
// icon when that file is absent. Names that are not in ButtonIcons also get an empty icon.
QIcon ButtonIcon(const QString& AName) {
    for (const TButtonIcon& b : ButtonIcons)
        if (AName == QLatin1String(b.Name)) {
            const QString file =
                GetProgramFolder() + u"icons/"_s + QLatin1String(b.File) + u".svg"_s;
            const QIcon own = QFileInfo::exists(file) ? QIcon(file) : QIcon();
            return QIcon::fromTheme(QLatin1String(b.Theme), own);
        }
    return {};
}

} // namespace

// A right press only shows the button as pressed; the right-click action fires on release, as a
// normal click does.
void TResetButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        setDown(true);
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void TResetButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        setDown(false);
        event->accept();
        // The action fires only if the button is released over itself while enabled, so dragging
        // off cancels it, as with a left click.
        if (rect().contains(event->position().toPoint()) && isEnabled() && OnRightClick)
            OnRightClick();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void TResetButton::keyPressEvent(QKeyEvent* event) {
    const bool key = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                     event->key() == Qt::Key_Enter;
    // Shift with Space, Return or Enter is the keyboard path to the right-click action; without
    // Shift these keys click as usual.
    if (key && (event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        if (OnRightClick)
            OnRightClick();
        return;
    }
    QToolButton::keyPressEvent(event);
}

TFormOpActionList::TFormOpActionList(QWidget* parent)
    : QWidget(parent), FListPanel(new QWidget(this)), FTitle(new QLabel(FListPanel)),
      FView(new TActionListView(FListPanel)), FModel(new TActionListModel(this)) {
    setObjectName(u"FormOpActionList"_s);
    // Every German text the form shows is registered here, so it is known as a key before any
    // translation is looked up.
    LanguageManager().Add(NewActionListName());
    for (const QString& t : {ChooseActionText, DefaultsUnreadableText, DefaultsUnsavedText,
                             ListUnsavedText, ListViewText, u"Aktion umbenennen"_s})
        LanguageManager().Add(t);
    for (const TKindEntry& k : KindEntries)
        LanguageManager().Add(QString::fromUtf16(k.Caption));
    // The default message sink is a warning box; Message only calls OnMessage, so the sink can be
    // replaced.
    OnMessage = [this](const QString& text) {
        QMessageBox::warning(this, QApplication::applicationDisplayName(), text);
    };

    FListPanel->setObjectName(u"pnlActionList"_s);
    FTitle->setObjectName(u"lblAclDescr"_s);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    FTitle->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    FBtnLoad = MakeButton(u"btnLoadList"_s, {});
    FBtnSave = MakeButton(u"btnSaveList"_s, {});
    FView->setObjectName(u"lvOps"_s);
    FView->setModel(FModel);
    FBtnAdd = MakeButton(u"btnAddAction"_s, {});
    FBtnDelete = MakeButton(u"btnDeleteAction"_s, {});
    FBtnRename = MakeButton(u"btnRenameAction"_s, {});
    FBtnClear = MakeButton(u"btnClearList"_s, {});
    FBtnUp = MakeButton(u"btnMoveUp"_s, {});
    FBtnDown = MakeButton(u"btnMoveDown"_s, {});
    // The kind menu must exist before it is attached. InstantPopup makes the whole add button open
    // the menu, so a click never adds an action without a chosen kind.
    BuildKindMenu();
    FBtnAdd->setMenu(FKindMenu);
    FBtnAdd->setPopupMode(QToolButton::InstantPopup);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FTitle, 1);
    top->addWidget(FBtnLoad);
    top->addWidget(FBtnSave);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(2);
    for (QToolButton* b : {FBtnAdd, FBtnDelete, FBtnRename, FBtnClear})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(FBtnUp);
    bottom->addWidget(FBtnDown);
    auto* listLayout = new QVBoxLayout(FListPanel);
    listLayout->setContentsMargins(0, 6, 0, 6);
    listLayout->setSpacing(4);
    listLayout->addLayout(top);
    listLayout->addWidget(FView, 1);
    listLayout->addLayout(bottom);

    // Both halves are built before the signals are connected and before AfterLanguageChanged,
    // which reads their controls.
    BuildHalf(hLeft, u"Left"_s);
    BuildHalf(hRight, u"Right"_s);

    connect(FBtnLoad, &QToolButton::clicked, this, [this] { LoadList(); });
    connect(FBtnSave, &QToolButton::clicked, this, [this] { SaveList(); });
    connect(FBtnDelete, &QToolButton::clicked, this, [this] { DeleteAction(); });
    connect(FBtnRename, &QToolButton::clicked, this, [this] { RenameAction(); });
    connect(FBtnClear, &QToolButton::clicked, this, [this] { ClearList(); });
    connect(FBtnUp, &QToolButton::clicked, this, [this] { MoveAction(true); });
    connect(FBtnDown, &QToolButton::clicked, this, [this] { MoveAction(false); });
    connect(FView, &QTableView::doubleClicked, this, [this] { RenameAction(); });
    // Selection, not the current row: a mouse press moves the current row before it selects.
    connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The handler does nothing while SelectAction sets the selection itself (FShowing), during
        // an empty-space press (FLvEmptyClick), or before a list is attached.
        if (FShowing || FLvEmptyClick || !FList)
            return;
        if (SelectedIndex() < 0 && FList->SerInfoList().Count() > 0) {
            // The list never loses its selected row.
            const QModelIndex current = FView->currentIndex();
            // The current row is restored, or row 0 when there is none; SelectAction then shows
            // that action.
            SelectAction(current.isValid() ? current.row() : 0);
            return;
        }
        ShowSelected();
        UpdateCommands();
    });
    FView->OnEmptyClick = [this](bool empty) {
        FLvEmptyClick = empty;
    };
    // A toggled check mark is treated as an edit: Changed(true) saves the selected action and
    // pushes the list to the preview.
    FModel->OnCheckToggled = [this](int) {
        Changed(true);
    };

    // These are the same four keys the view claims in its shortcut-override handling; any other
    // key returns false and goes on to the table.
    FView->OnKey = [this](const QKeyEvent& key) {
        const Qt::KeyboardModifiers m = key.modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::NoModifier && key.key() == Qt::Key_Delete)
            DeleteAction();
        else if (m == Qt::NoModifier && key.key() == Qt::Key_F2)
            RenameAction();
        else if (m == Qt::ControlModifier && key.key() == Qt::Key_Up)
            MoveAction(true);
        else if (m == Qt::ControlModifier && key.key() == Qt::Key_Down)
            MoveAction(false);
        else
            return false;
        return true;
    };

    setMinimumSize(560, 160);
    // Sets the initial texts, hides both halves and disables the commands, because no list is
    // attached until Attach.
    AfterLanguageChanged();
    HideHalves();
    SetTitle();
    UpdateCommands();
    DockForm(this, u"FormOpActionList"_s);
}

// The form unregisters from the handler first, so no state tick reaches a form that is being
// destroyed.
TFormOpActionList::~TFormOpActionList() {
    if (FHandler)
        FHandler->RemoveReceiver(this);
    // The list may already be gone (it belongs to the data module); only let go of the frames.
    FList = nullptr;
    // With FList null, DetachFrame only hides the frames and clears their change callbacks.
    for (THalf h : {hLeft, hRight})
        DetachFrame(h);
}

// Each command button gets its icon by object name from ButtonIcons; AfterLanguageChanged later
// sets its tooltip through the same name.
QToolButton* TFormOpActionList::MakeButton(const QString& AName, const QString&) {
    auto* b = new QToolButton(this);
    b->setObjectName(AName);
    b->setIcon(ButtonIcon(AName));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void TFormOpActionList::BuildKindMenu() {
    FKindMenu = new QMenu(this);
    FKindMenu->setObjectName(u"pmAddAction"_s);
    // The disabled bold heading is a title, not a command; AfterLanguageChanged finds it again by
    // its object name.
    QAction* heading = FKindMenu->addAction(Tr(ChooseActionText));
    heading->setObjectName(u"miChooseAction"_s);
    heading->setEnabled(false);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    FKindMenu->addSeparator();
    for (const TKindEntry& k : KindEntries) {
        // A separator goes before the multi-replace entry, setting the last two kinds apart from
        // the rest.
        if (k.Kind == OT::otMultiReplace)
            FKindMenu->addSeparator();
        QAction* a = FKindMenu->addAction(Tr(QString::fromUtf16(k.Caption)));
        // The object name drops the first two characters of the enum name, so otReplace gives
        // miAddReplace. The kind is also stored as item data, which AfterLanguageChanged uses to
        // match the entry.
        a->setObjectName(u"miAdd"_s + EnumToName(k.Kind).mid(2));
        a->setData(static_cast<int>(k.Kind));
        const OT kind = k.Kind;
        connect(a, &QAction::triggered, this, [this, kind] { AddAction(kind); });
    }
}

void TFormOpActionList::BuildHalf(THalf AHalf, const QString& AName) {
    // Each half's widgets are named from AName, "Left" or "Right", for example pnlLeftHeader or
    // btnResetLeftFrame; ButtonIcon and the status hints look them up by these names.
    THalfControls& h = FHalf[AHalf];
    h.Panel = new QWidget(this);
    h.Panel->setObjectName(u"pnl"_s + AName);
    h.Descr = new QLabel(h.Panel);
    h.Descr->setObjectName(u"lbl"_s + AName + u"Descr"_s);
    QFont bold = h.Descr->font();
    bold.setBold(true);
    h.Descr->setFont(bold);
    h.Header = new QWidget(h.Panel);
    h.Header->setObjectName(u"pnl"_s + AName + u"Header"_s);
    h.TypeButton = new TDropDownButton(h.Header);
    h.TypeButton->setObjectName(u"dbtn"_s + AName + u"Type"_s);
    h.TypeLabel = new QLabel(h.Header);
    h.TypeLabel->setObjectName(u"lbl"_s + AName + u"Type"_s);
    h.Reset = new TResetButton(h.Panel);
    h.Reset->setObjectName(u"btnReset"_s + AName + u"Frame"_s);
    // The reset button is built here rather than by MakeButton because it must be a TResetButton
    // to take right clicks.
    h.Reset->setIcon(ButtonIcon(h.Reset->objectName()));
    h.Reset->setAutoRaise(true);
    h.Reset->setFocusPolicy(Qt::StrongFocus);
    // MakeButton parents the button to the form; it is reparented so that it lays out and hides
    // with its half.
    h.SaveDefault = MakeButton(u"btnSave"_s + AName + u"Frame"_s, {});
    h.SaveDefault->setParent(h.Panel);
    h.Host = new QWidget(h.Panel);
    h.Host->setObjectName(u"pnl"_s + AName + u"Frame"_s);
    auto* hostLayout = new QVBoxLayout(h.Host);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    auto* headerLayout = new QHBoxLayout(h.Header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(h.TypeButton);
    headerLayout->addWidget(h.TypeLabel, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(h.Header, 1);
    // Keeps the buttons at the right edge while the choice is hidden.
    row->addStretch(0);
    row->addWidget(h.Reset);
    row->addWidget(h.SaveDefault);
    auto* layout = new QVBoxLayout(h.Panel);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(4);
    layout->addWidget(h.Descr);
    layout->addLayout(row);
    layout->addWidget(h.Host, 1);

    // The part-type menu is rebuilt on each opening from the list's current text type, so it
    // follows the selected action's kind.
    h.TypeButton->SetMenuBuilder([this, AHalf] { return PartTypeEntries(AHalf); });
    h.TypeButton->SetClickHandler(
        [this, AHalf](int id) { ChoosePartType(AHalf, static_cast<PT>(id)); });
    // A left click resets the frame to the saved defaults; a right click (or Shift with a key)
    // resets it to the built-in values.
    connect(h.Reset, &QToolButton::clicked, this, [this, AHalf] { ResetFrame(AHalf, false); });
    h.Reset->OnRightClick = [this, AHalf] {
        ResetFrame(AHalf, true);
    };
    connect(h.SaveDefault, &QToolButton::clicked, this,
            [this, AHalf] { SaveFrameAsDefault(AHalf); });
}

// A repeated attach moves the receiver registration to the new handler. A null preview or handler
// falls back to the process-wide one. The selection starts at row 0, with stale click and reset
// flags cleared.
void TFormOpActionList::Attach(TOpActionList& AList, TDefaultSerValues& ADefaults,
                               TPreview* APreview, TActionHandler* AHandler) {
    if (FHandler)
        FHandler->RemoveReceiver(this);
    FList = &AList;
    FDefaults = &ADefaults;
    FPreview = APreview ? APreview : &Preview();
    FHandler = AHandler ? AHandler : &ActionHandler();
    FHandler->AddReceiver(this);
    FModel->SetList(FList);
    FLvEmptyClick = false;
    FResetRightClicked = false;
    Refill(0);
    SetTitle();
}

// Defaults load all or nothing: on a read error the partly read set is cleared and only a status
// hint is shown.
void TFormOpActionList::LoadDefaultValues() {
    if (!FDefaults)
        return;
    QString error;
    if (!LoadDefaultSerValues(*FDefaults, GetDefaultValuesFileName(), &error)) {
        // Records read before the fault would be a half-applied file.
        FDefaults->Clear();
        SetStatusHint(Tr(DefaultsUnreadableText));
    }
}

// Call this after the list's content was replaced elsewhere; it rebuilds the view and shows the
// first action.
void TFormOpActionList::ListReplaced() {
    if (!FList)
        return;
    Refill(0);
    SetTitle();
}

QString TFormOpActionList::Tr(const QString& AGerman) const {
    return LanguageManager().Translate(AGerman);
}

// In English the whole translated text is lowered; in German the translation is returned as it is.
QString TFormOpActionList::TrLower(const QString& AGerman) const {
    const QString t = Tr(AGerman);
    return LanguageManager().Language() == TLanguageType::lngEn ? t.toLower() : t;
}

// Empty texts are dropped, so a failure that left its error text empty shows no box.
void TFormOpActionList::Message(const QString& AText) {
    if (OnMessage && !AText.isEmpty())
        OnMessage(AText);
}

// Returns -1 when nothing is selected, when no list is attached, or when the selected row lies
// past the list's end after the list shrank.
int TFormOpActionList::SelectedIndex() const {
    if (!FList)
        return -1;
    const QModelIndexList rows = FView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    return row < FList->SerInfoList().Count() ? row : -1;
}

void TFormOpActionList::SelectAction(int ARow) {
    if (!FList || ARow < 0 || ARow >= FList->SerInfoList().Count())
        return;
    // FShowing mutes the selection handler, so ShowSelected runs once after the scroll instead of
    // also from the signal.
    FShowing = true;
    FView->selectionModel()->setCurrentIndex(
        FModel->index(ARow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FShowing = false;
    FView->scrollTo(FModel->index(ARow, 0));
    ShowSelected();
}

// Frames are detached before the model reset so that no frame stays bound to a record whose row
// may have moved. ASelectRow is clamped: for example, 5 on a list of 3 selects row 2. An empty
// list hides the halves instead of selecting.
void TFormOpActionList::Refill(int ASelectRow) {
    for (THalf h : {hLeft, hRight})
        DetachFrame(h);
    FModel->Refill();
    FLvEmptyClick = false;
    const int count = FList ? FList->SerInfoList().Count() : 0;
    if (count == 0) {
        HideHalves();
    } else {
        SelectAction(std::clamp(ASelectRow, 0, count - 1));
        FView->setFocus(Qt::OtherFocusReason);
    }
    UpdateCommands();
}

// Also resets the list's operation type to otUnknown, which DoLayout reads when it sizes the
// halves.
void TFormOpActionList::HideHalves() {
    for (THalf h : {hLeft, hRight}) {
        DetachFrame(h);
        FHalf[h].Panel->hide();
    }
    if (FList)
        FList->SetOpType(OT::otUnknown);
}

// The list's frame slot is cleared even when no frame was shown. The frame is not deleted: it is
// unhooked from change notices, taken out of the layout and hidden.
void TFormOpActionList::DetachFrame(THalf AHalf) {
    TOpFrame* frame = FShownFrame[AHalf];
    FShownFrame[AHalf] = nullptr;
    if (FList) {
        if (AHalf == hLeft)
            FList->SetOpFrameLeft(nullptr);
        else
            FList->SetOpFrameRight(nullptr);
    }
    if (!frame)
        return;
    if (TOpFrameRef* ref = FFrames.FrameRef(frame))
        ref->SetOnChange({});
    FHalf[AHalf].Host->layout()->removeWidget(frame);
    frame->hide();
}

void TFormOpActionList::ShowFrame(THalf AHalf, TOperationPartType APartType,
                                  const TSerData* ARecord) {
    THalfControls& h = FHalf[AHalf];
    // GetFrame yields the frame for this part type inside the half's host; a null result leaves
    // the half empty.
    TOpFrame* frame = FFrames.GetFrame(APartType, h.Host);
    if (!frame)
        return;
    PlaceInTabChain(AHalf, frame);
    // Updates stay off while the record loads so that the frame is not painted half-filled;
    // without a record the frame resets instead.
    h.Host->setUpdatesEnabled(false);
    if (ARecord)
        frame->Load(*ARecord);
    else
        frame->Reset();
    h.Host->layout()->addWidget(frame);
    frame->show();
    h.Host->setUpdatesEnabled(true);
    FShownFrame[AHalf] = frame;
    TOpFrameRef* ref = FFrames.FrameRef(frame);
    // The change hook is set only after Load, so loading a record does not count as an edit.
    if (ref)
        ref->SetOnChange([this](IAmOpFrame&) { Changed(true); });
    // Binds the frame to the list's left or right slot, which is the same slot DetachFrame clears.
    if (AHalf == hLeft)
        FList->SetOpFrameLeft(ref);
    else
        FList->SetOpFrameRight(ref);
}

void TFormOpActionList::PlaceInTabChain(THalf AHalf, TOpFrame* AFrame) {
    // A frame is made after the window's Tab order was set: its controls go behind their half's
    // buttons once, where they stay (hidden frames are skipped by Tab). A control whose focus
    // goes to a child (a spin box and its text box) moves as one with that child.
    if (FPlacedFrames.contains(AFrame))
        return;
    FPlacedFrames.insert(AFrame);
    QList<QWidget*> units;
    // The guard caps the walk in case the focus chain never returns to the frame.
    int guard = 0;
    for (QWidget* w = AFrame->nextInFocusChain(); w && w != AFrame && ++guard < 100000;
         w = w->nextInFocusChain()) {
        // Only controls that are inside this frame, in this window and reachable by Tab are kept.
        if (!AFrame->isAncestorOf(w) || w->window() != window() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* unit = w;
        // The walk climbs to the outermost ancestor whose focus proxy is this control or contains
        // it, so a spin box enters the order in place of its inner text box.
        for (QWidget* p = w->parentWidget(); p && p != AFrame; p = p->parentWidget())
            if (QWidget* proxy = p->focusProxy(); proxy && (proxy == w || proxy->isAncestorOf(w)))
                unit = p;
        if (!units.contains(unit))
            units.append(unit);
    }
    // Starting from the half's save button chains the frame's units directly behind it, in their
    // existing order.
    QWidget* previous = FHalf[AHalf].SaveDefault;
    for (QWidget* unit : units) {
        setTabOrder(previous, unit);
        previous = unit;
    }
}

void TFormOpActionList::SetTypeLabel(THalf AHalf, TOperationPartType APartType) {
    THalfControls& h = FHalf[AHalf];
    // The button's accessible name joins its caption and the chosen type, so a screen reader hears
    // both.
    h.TypeLabel->setText(TrLower(PartTypeCaption(APartType)));
    h.TypeButton->setAccessibleName(h.TypeButton->text() + u' ' + h.TypeLabel->text());
}

void TFormOpActionList::UpdateHalfTexts() {
    if (!FList)
        return;
    const int index = SelectedIndex();
    const TSerInfo* info = index >= 0 ? &FList->SerInfoList()[index] : nullptr;
    // The text types come from the list as set by SetOpType; the array is indexed by THalf.
    const TOperationTextType types[2] = {FList->OpTxtTypeLeft(), FList->OpTxtTypeRight()};
    for (THalf half : {hLeft, hRight}) {
        THalfControls& h = FHalf[half];
        const TOperationTextInfo& texts = OperationTexts().Get(types[half]);
        h.Descr->setText(Tr(texts.Caption()));
        h.TypeButton->SetCaption(Tr(texts.CbCatText()));
        const TSerData* record = info ? info->GetFrame(half) : nullptr;
        // A half without a record shows the caption of the unknown part type.
        SetTypeLabel(half, record ? record->FOpPartType : PT::optUnKnown);
        const QString hint = StatusHintText(h.Reset->objectName());
        h.Reset->setToolTip(hint);
        h.Reset->setAccessibleName(hint);
        h.Reset->setAccessibleDescription(h.Descr->text());
        h.SaveDefault->setAccessibleDescription(h.Descr->text());
    }
}

void TFormOpActionList::ShowSelected() {
    const int index = SelectedIndex();
    if (!FList || index < 0) {
        HideHalves();
        return;
    }
    const TSerInfo& info = FList->SerInfoList()[index];
    for (THalf h : {hLeft, hRight})
        DetachFrame(h);
    // SetOpType must come before UpdateHalfTexts and the hasRight test, because both read the
    // list's text types.
    FList->SetOpType(info.FOpType);
    UpdateHalfTexts();

    const bool hasRight = FList->OpTxtTypeRight() != TOperationTextType::ottUnknown;
    // For these three kinds the left part type cannot be chosen, so its header is hidden; the
    // row's stretch keeps the reset and save buttons at the right edge.
    const bool fixedLeft = info.FOpType == OT::otNotation || info.FOpType == OT::otMultiReplace ||
                           info.FOpType == OT::otMoveData;
    FHalf[hLeft].Header->setVisible(!fixedLeft);
    FHalf[hLeft].Panel->show();
    // The right half is shown only for kinds that have a right text type.
    FHalf[hRight].Panel->setVisible(hasRight);
    if (const TSerData* left = info.FrameLeft())
        ShowFrame(hLeft, left->FOpPartType, left);
    if (hasRight)
        if (const TSerData* right = info.FrameRight())
            ShowFrame(hRight, right->FOpPartType, right);
    DoLayout();
    // Showing an action changes nothing in it: the list stays unchanged (so a freshly loaded
    // list can not be saved before an edit), but the preview follows the list.
    Changed(false);
}

// With ASaveAction the selected action is saved from the shown frames and the rows are repainted;
// with false only the preview and the command states are refreshed. In both cases the preview
// receives the whole list.
void TFormOpActionList::Changed(bool ASaveAction) {
    if (!FList)
        return;
    const int index = SelectedIndex();
    if (ASaveAction && index >= 0) {
        FList->SaveAction(index);
        FModel->RepaintRows();
    }
    FPreview->SetActionList(PreviewActionRefs(FList->SerInfoList()));
    FPreview->Update();
    UpdateCommands();
}

void TFormOpActionList::ChoosePartType(THalf AHalf, TOperationPartType APartType) {
    const int index = SelectedIndex();
    if (!FList || !FDefaults || index < 0 || APartType == PT::optUnKnown)
        return;
    DetachFrame(AHalf);
    std::unique_ptr<TSerData> record;
    // FResetRightClicked is set only during a right-click reset; in that case no saved default is
    // used and the frame falls back to its built-in reset.
    if (!FResetRightClicked) {
        record = FDefaults->GetDefaultSer(APartType);
        // The chosen part type is stamped onto the default copy so that the frame and the list see
        // that type.
        if (record)
            record->FOpPartType = APartType;
    }
    SetTypeLabel(AHalf, APartType);
    ShowFrame(AHalf, APartType, record.get());
    // The list switches the action's record only after the frame is shown; Changed(true) then
    // saves the shown frame into it.
    if (AHalf == hLeft)
        FList->ChangeLeftAction(APartType, index);
    else
        FList->ChangeRightAction(APartType, index);
    Changed(true);
}

// Re-chooses the half's current part type, so the frame is rebuilt from defaults while its type
// stays the same. The flag is cleared afterwards so that a later type choice uses the saved
// defaults again.
void TFormOpActionList::ResetFrame(THalf AHalf, bool ADesignerDefaults) {
    const int index = SelectedIndex();
    if (!FList || index < 0)
        return;
    const TSerData* record = FList->SerInfoList()[index].GetFrame(AHalf);
    if (!record)
        return;
    FResetRightClicked = ADesignerDefaults;
    ChoosePartType(AHalf, record->FOpPartType);
    FResetRightClicked = false;
}

// Copies the shown frame into a new record of its part type and stores it as the default. The file
// is written at once; a failed write only shows a status hint, and the default stays in memory.
void TFormOpActionList::SaveFrameAsDefault(THalf AHalf) {
    TOpFrame* frame = FShownFrame[AHalf];
    if (!frame || !FDefaults)
        return;
    const PT type = frame->GetOpPartType();
    std::unique_ptr<TSerData> record = CreateSerData(type);
    if (!record)
        return;
    frame->Save(*record);
    record->FOpPartType = type;
    FDefaults->SetDefaultSer(type, std::move(record));
    if (!SaveDefaultSerValues(*FDefaults, GetDefaultValuesFileName()))
        SetStatusHint(Tr(DefaultsUnsavedText));
}

QList<TDropDownEntry> TFormOpActionList::PartTypeEntries(THalf AHalf) const {
    QList<TDropDownEntry> entries;
    if (!FList)
        return entries;
    const TOperationTextType type =
        AHalf == hLeft ? FList->OpTxtTypeLeft() : FList->OpTxtTypeRight();
    // A std::function lets the lambda call itself for submenus. Each entry carries its part type
    // as its id, and ChoosePartType receives that id back.
    const std::function<TDropDownEntry(const TOpTypeMenuItem&)> make =
        [&](const TOpTypeMenuItem& item) {
            TDropDownEntry e(TrLower(item.Caption), static_cast<int>(item.PartType));
            for (const TOpTypeMenuItem& child : item.Children)
                e.SubEntries.append(make(child));
            return e;
        };
    for (const TOpTypeMenuItem& item : GetOpTypeMenu(type))
        entries.append(make(item));
    return entries;
}

// The new action goes at the end of the list and is selected; the preview becomes active.
void TFormOpActionList::AddAction(TOperationType AOpType) {
    if (!FList)
        return;
    FList->AddAction(AOpType);
    Refill(FList->SerInfoList().Count() - 1);
    FPreview->SetPreviewState(TPreviewStateType::pstActive);
}

void TFormOpActionList::DeleteAction() {
    const int index = SelectedIndex();
    if (!FList || index < 0)
        return;
    FList->DeleteAction(index);
    // Deleting the last action resets the view the way ClearList does. Otherwise the same index is
    // reselected and clamped by Refill: for example, deleting row 4 of 5 selects the new last row,
    // 3.
    if (FList->SerInfoList().Count() == 0) {
        Refill(0);
        Changed(false);
        SetTitle();
        FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    } else {
        Refill(index);
    }
    UpdateCommands();
}

void TFormOpActionList::ClearList() {
    if (!FList || FList->SerInfoList().Count() == 0)
        return;
    FList->ClearList();
    Refill(0);
    Changed(false);
    SetTitle();
    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    UpdateCommands();
}

void TFormOpActionList::MoveAction(bool AUp) {
    const int index = SelectedIndex();
    if (!FList || index < 0)
        return;
    // Nothing happens at either end, such as moving up from row 0; otherwise the selection follows
    // the action to its new row.
    const int target = AUp ? index - 1 : index + 1;
    if (target < 0 || target >= FList->SerInfoList().Count())
        return;
    FList->MoveAction(index, AUp ? TListMoveDirection::lmdUp : TListMoveDirection::lmdDown);
    Refill(target);
}

void TFormOpActionList::RenameAction() {
    const int index = SelectedIndex();
    if (!FList || index < 0)
        return;
    const QString old = FList->SerInfoList()[index].FCaption;
    QString caption;
    // A window hook, when set, supplies the rename dialog; otherwise a plain input box is used. An
    // empty or cancelled answer leaves the name unchanged.
    if (WindowHooks().ShowActionRename) {
        caption = ShowActionRename(old);
    } else {
        bool ok = false;
        caption = QInputDialog::getText(this, Tr(u"Aktion umbenennen"_s), QString(),
                                        QLineEdit::Normal, old, &ok);
        if (!ok)
            caption.clear();
    }
    if (caption.isEmpty())
        return;
    FList->RenameAction(caption, index);
    FModel->RepaintRows();
    // The row's own dataChanged makes views fetch the new caption; RepaintRows announces only the
    // text colour.
    Q_EMIT FModel->dataChanged(FModel->index(index, 0), FModel->index(index, 0));
    UpdateCommands();
}

void TFormOpActionList::LoadList() {
    if (!FList)
        return;
    const TActionListLoadInfo info = ShowActionListLoad();
    // An empty name means the dialog was cancelled.
    if (info.Name.isEmpty())
        return;
    const QString file = GetListFileName(info);
    // Tried on its own first: a list that cannot be read leaves the current one as it is.
    {
        TSerInfoList probe;
        QString error;
        if (file.isEmpty() || probe.Load(file, &error) == TLoadResult::ldrError) {
            Message(error);
            return;
        }
    }
    QString error;
    // An incompatible list still loads and only shows a message; the view is refilled and the
    // preview activated in every case.
    const TLoadResult result = FList->LoadList(info, &error);
    if (result == TLoadResult::ldrIncompatible)
        Message(IncompatibleListMessage());
    else if (result == TLoadResult::ldrError)
        Message(error);
    Refill(0);
    SetTitle();
    FPreview->SetPreviewState(TPreviewStateType::pstActive);
    UpdateCommands();
}

void TFormOpActionList::SaveList() {
    // Saving happens only for a changed, non-empty list, which matches the save button's enabled
    // state.
    if (!FList || !FList->Changed() || FList->SerInfoList().Count() == 0)
        return;
    const TActionListLoadInfo info = ShowActionListSave(FList->ListCat(), FList->ListName());
    if (info.Name.isEmpty())
        return;
    QString error;
    if (!FList->SaveList(info, &error))
        Message(error.isEmpty() ? Tr(ListUnsavedText) : error);
    SetTitle();
    UpdateCommands();
}

// A list with a category shows its own name. A list without one shows its name only when that
// differs from "Neue Aktionsliste" both in German and in translation. An empty list always shows
// the new-list name.
void TFormOpActionList::SetTitle() {
    QString title = NewActionListName();
    if (FList && FList->SerInfoList().Count() > 0 && !FList->ListCat().isEmpty())
        title = FList->ListName();
    else if (FList && FList->SerInfoList().Count() > 0 &&
             FList->ListName() != u"Neue Aktionsliste"_s &&
             FList->ListName() != Tr(u"Neue Aktionsliste"_s))
        title = FList->ListName();
    FTitle->setText(title);
    FTitle->setAccessibleName(title);
}

void TFormOpActionList::UpdateCommands() {
    const int count = FList ? FList->SerInfoList().Count() : 0;
    const int index = SelectedIndex();
    // setEnabled takes the pointer's truth value, so loading and adding become available once a
    // list is attached.
    FBtnLoad->setEnabled(FList);
    FBtnAdd->setEnabled(FList);
    FBtnSave->setEnabled(FList && FList->Changed() && count > 0);
    FBtnDelete->setEnabled(index >= 0);
    FBtnRename->setEnabled(index >= 0);
    FBtnClear->setEnabled(count > 0);
    // Up needs a row above and down needs a row below: on 3 rows, only row 1 can move both ways.
    FBtnUp->setEnabled(index > 0);
    FBtnDown->setEnabled(index >= 0 && index < count - 1);
    for (THalf h : {hLeft, hRight}) {
        FHalf[h].Reset->setEnabled(index >= 0);
        FHalf[h].SaveDefault->setEnabled(FShownFrame[h] != nullptr);
    }
}

void TFormOpActionList::OnStateChanged(TActionHandler&) {
    // Called on each handler tick; RefreshValidity repaints only when a validity mark changed.
    FModel->RefreshValidity();
}

void TFormOpActionList::AfterLanguageChanged() {
    for (QToolButton* b : {FBtnLoad, FBtnSave, FBtnAdd, FBtnDelete, FBtnRename, FBtnClear, FBtnUp,
                           FBtnDown, FHalf[0].SaveDefault, FHalf[1].SaveDefault}) {
        const QString hint = StatusHintText(b->objectName());
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    }
    FView->setAccessibleName(Tr(ListViewText));
    const QList<QAction*> actions = FKindMenu->actions();
    for (QAction* a : actions) {
        // The heading is matched by object name and the kind entries by their stored kind;
        // separators carry no data and are skipped.
        if (a->objectName() == u"miChooseAction"_s)
            a->setText(Tr(ChooseActionText));
        for (const TKindEntry& k : KindEntries)
            if (a->data().isValid() && a->data().toInt() == static_cast<int>(k.Kind) &&
                !a->isSeparator())
                a->setText(Tr(QString::fromUtf16(k.Caption)));
    }
    FFrames.UpdateCtrlsLanguage();
    UpdateHalfTexts();
    SetTitle();
}

void TFormOpActionList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A form shown without a selection keeps its halves hidden and the list's operation type
    // reset.
    if (SelectedIndex() < 0)
        HideHalves();
    SetTitle();
    DoLayout();
}

void TFormOpActionList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    DoLayout();
}

void TFormOpActionList::DoLayout() {
    // Four gaps of 13 pixels: before the list, between list and halves, between the halves and
    // after them.
    const int w = std::max(0, width() - 52);
    const int h = height();
    // For example, at width 1052: w is 1000, the list is 220 wide, rest is 780, and the halves are
    // 390 and 390 at x 246 and 649. Multi-replace and move-data widen the left half to at most
    // 550, which moves the right half to x 809; the right half's width stays rest minus rest/2.
    const int listWidth = w * 22 / 100;
    const int rest = w - listWidth;
    FListPanel->setGeometry(13, 0, listWidth, h);
    int x = 13 + listWidth + 13;
    const OT kind = FList ? FList->OpType() : OT::otUnknown;
    int leftWidth = rest / 2;
    if (kind == OT::otMultiReplace || kind == OT::otMoveData)
        leftWidth = std::min(550, rest);
    FHalf[hLeft].Panel->setGeometry(x, 0, leftWidth, h);
    x += leftWidth + 13;
    FHalf[hRight].Panel->setGeometry(x, 0, rest - rest / 2, h);
}

} // namespace quillon
