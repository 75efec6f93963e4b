/*
 * Modal name list editor. Source lines from a file or the clipboard go into FList and run through
 * its action list; the result can be saved or copied. Two table models show FList's lines and
 * actions. Each edit goes through Changed, which writes the shown frame into the selected entry,
 * recomputes the preview and refreshes the lines and commands. Selecting an action detaches the
 * old frame and loads the entry into a frame from FFrames. Stored per-action defaults are read
 * once at construction and written through FList's callback. Each opening starts empty, and done
 * clears everything again.
 */
#include "ui/dialogs/form_list_editor.h"

#include "persistence/default_values_file.h"
#include "persistence/persistence_files.h"
#include "core/settings/settings.h"
#include "persistence/stored_encodings.h"
#include "translation/language_manager.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/actions/op_frame.h"
#include "ui/dialogs/list_editor_file.h"
#include "ui/dialogs/list_editor_models.h"
#include "ui/main/status_hints.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// German texts, also used as translation keys; AllTexts lists them for registration.
const QString CaptionText = u"Namenslisten-Editor"_s;
const QString HeadingText = u"Namensliste bearbeiten"_s;
const QString ChooseActionText = u"Aktion wählen"_s;
const QString OpenText = u"Datei öffnen..."_s;
const QString PasteText = u"Einfügen"_s;
const QString SaveAsText = u"Speichern unter..."_s;
const QString CopyText = u"Kopieren"_s;
const QString CloseText = u"Schließen"_s;
const QString OpenHint = u"Zeilen aus einer Textdatei laden"_s;
const QString PasteHint = u"Zeilen aus der Zwischenablage übernehmen"_s;
const QString SaveAsHint = u"Ergebnis in eine Textdatei schreiben"_s;
const QString CopyHint = u"Ergebnis in die Zwischenablage kopieren"_s;
const QString LinesText = u"Zeilen"_s;
const QString ActionsText = u"Aktionen"_s;
const QString EncodingText = u"Kodierung:"_s;
// The caption and the pattern are split by '|'; AskFile passes only the part before it as the file
// dialog's filter.
const QString FilterText = u"Textdateien (*.txt)|*.txt"_s;
const QString DefaultsUnsavedText = u"Die Standardwerte konnten nicht gespeichert werden."_s;
const QString DefaultsUnreadableText =
    u"Die gespeicherten Standardwerte konnten nicht gelesen werden; es gelten die eingebauten."_s;

QString Tr(const QString& AGerman) {
    return LanguageManager().Translate(AGerman);
}

// The live editor, if any; QPointer turns null when the editor is destroyed.
QPointer<TFormListEditor>& TheInstance() {
    static QPointer<TFormListEditor> p;
    return p;
}

// Holds the action panel and the parameter panel side by side: the actions take 42 % of the
// width less the three 13-pixel gaps, the parameters the rest.
class TActionArea : public QWidget {
public:
    explicit TActionArea(QWidget* parent) : QWidget(parent) {}
    QWidget* Actions = nullptr;
    QWidget* Params = nullptr;

    QSize sizeHint() const override {
        const QSize a = Actions ? Actions->sizeHint() : QSize();
        const QSize p = Params ? Params->sizeHint() : QSize();
        // The width is both panels' preferred widths plus 39 pixels for the three gaps; the height
        // is the taller panel's.
        return {a.width() + p.width() + 39, std::max(a.height(), p.height())};
    }
    QSize minimumSizeHint() const override {
        const QSize a = Actions ? Actions->minimumSizeHint() : QSize();
        const QSize p = Params ? Params->minimumSizeHint() : QSize();
        // The minimum width is fixed at 200 whatever the panels ask for; the 0 keeps the height
        // non-negative when both hints are invalid (-1).
        return {200, std::max({a.height(), p.height(), 0})};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int w = width();
        // Example: a width of 539 leaves 500 after the gaps, so the actions get 500 * 42 / 100 =
        // 210. The parameters then start at 236 and are 539 - 210 - 39 = 290 wide, which leaves 13
        // pixels on the right. std::max keeps the widths at 0 when the area is narrower than 39.
        const int actions = std::max(0, (w - 39) * 42 / 100);
        if (Actions)
            Actions->setGeometry(13, 0, actions, height());
        if (Params)
            Params->setGeometry(13 + actions + 13, 0, std::max(0, w - actions - 39), height());
    }
};

} // namespace

QStringList TFormListEditor::AllTexts() {
    return {CaptionText,
            HeadingText,
            ChooseActionText,
            OpenText,
            PasteText,
            SaveAsText,
            CopyText,
            CloseText,
            LinesText,
            ActionsText,
            EncodingText,
            FilterText,
            DefaultsUnsavedText,
            DefaultsUnreadableText};
}

// FList gets FDefaults and a callback that writes them to the defaults file; a failed write is
// reported through Message.
TFormListEditor::TFormListEditor(QWidget* parent)
    : QDialog(parent), FList(FDefaults, [this] {
          if (!SaveDefaultSerValues(FDefaults, GetListEditorDefaultValuesFileName()))
              Message(Tr(DefaultsUnsavedText));
      }) {
    setObjectName(u"FormListEditor"_s);
    setModal(true);
    // Registration comes before Build and Retranslate, which translate these texts.
    TLEOpActionList::RegisterTexts();
    RegisterNameListFileTexts();
    RegisterItemListTexts();
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
    // OnMessage, ChooseOpenFile and ChooseSaveFile can be replaced; by default they show a warning
    // box and the file dialog of AskFile.
    OnMessage = [this](const QString& text) {
        QMessageBox::warning(this, windowTitle(), text);
    };
    ChooseOpenFile = [this](QString& file, TListEncoding& encoding) {
        return AskFile(false, file, encoding);
    };
    ChooseSaveFile = [this](QString& file, TListEncoding& encoding) {
        return AskFile(true, file, encoding);
    };

    // The store is read once at start-up; a damaged file leaves the built-in defaults.
    const QString defaultsFile = GetListEditorDefaultValuesFileName();
    // A missing file is not an error. Only an existing file that fails to load clears FDefaults,
    // dropping whatever the failed load put there, and leaves a status hint.
    if (QFileInfo::exists(defaultsFile) && !LoadDefaultSerValues(FDefaults, defaultsFile)) {
        FDefaults.Clear();
        SetStatusHint(Tr(DefaultsUnreadableText));
    }

    Build();
    Retranslate();
    // The parameter panel stays hidden until an action is selected.
    HideParams();
    UpdateCommands();
    TheInstance() = this;
    // Published only once the dialog is complete; the destructor clears the hook if this is still
    // the instance.
    WindowHooks().ShowListEditor = [this] {
        Execute();
    };
}

TFormListEditor::~TFormListEditor() {
    if (TheInstance() == this)
        WindowHooks().ShowListEditor = nullptr;
    // The shown frame's change callback captures this, so it is removed before the dialog goes.
    DetachFrame();
}

TFormListEditor* TFormListEditor::Instance() {
    return TheInstance();
}

// Uses the theme icon first; the fallback is the program folder's icons/AFile.svg, or no icon when
// that file is missing.
QToolButton* TFormListEditor::MakeIconButton(const QString& AName, const char* ATheme,
                                             const char* AFile) {
    auto* b = new QToolButton(this);
    b->setObjectName(AName);
    const QString file = GetProgramFolder() + u"icons/"_s + QLatin1String(AFile) + u".svg"_s;
    b->setIcon(
        QIcon::fromTheme(QLatin1String(ATheme), QFileInfo::exists(file) ? QIcon(file) : QIcon()));
    b->setIconSize(QSize(18, 18));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// autoDefault is off, so none of these buttons becomes the default when focused and Enter does not
// press it.
QPushButton* TFormListEditor::MakeButton(const QString& AName) {
    auto* b = new QPushButton(this);
    b->setObjectName(AName);
    b->setAutoDefault(false);
    return b;
}

void TFormListEditor::Build() {
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 1);
    FLblHeading->setFont(bold);

    FBtnOpen = MakeButton(u"btnOpen"_s);
    FBtnPaste = MakeButton(u"btnPaste"_s);
    FBtnSaveAs = MakeButton(u"btnSaveAs"_s);
    FBtnCopy = MakeButton(u"btnCopy"_s);

    FLvLines = new TListEditorView(this);
    FLvLines->setObjectName(u"lvLines"_s);
    FLinesModel = new TListEditorLinesModel(FList, this);
    FLvLines->setModel(FLinesModel);
    FLvLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Equal halves of the width the scroll bar leaves.
    FLvLines->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The scroll bar is always shown, so the two halves keep the same width whether or not the
    // lines overflow.
    FLvLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* area = new TActionArea(this);
    FActionArea = area;
    FActionArea->setObjectName(u"pnlActionArea"_s);
    FPnlActions = new QWidget(FActionArea);
    FPnlActions->setObjectName(u"pnlActions"_s);
    FLblActions = new QLabel(FPnlActions);
    FLblActions->setObjectName(u"lblActions"_s);
    FLblActions->setFont(bold);
    FLvActions = new TListEditorView(FPnlActions);
    FLvActions->setObjectName(u"lvActions"_s);
    // Both models read the same FList; FLinesModel is refilled by Changed, FActionsModel by Refill
    // and Retranslate.
    FActionsModel = new TListEditorActionsModel(FList, this);
    FLvActions->setModel(FActionsModel);
    // Single selection: one action drives the parameter panel.
    FLvActions->setSelectionMode(QAbstractItemView::SingleSelection);
    FLvActions->horizontalHeader()->hide();
    FLvActions->horizontalHeader()->setStretchLastSection(true);
    FBtnAdd = MakeIconButton(u"btnAddAction"_s, "list-add", "acl-add");
    FBtnDelete = MakeIconButton(u"btnDeleteAction"_s, "list-remove", "acl-delete");
    FBtnClear = MakeIconButton(u"btnClearList"_s, "edit-clear", "acl-clear");
    FBtnUp = MakeIconButton(u"btnMoveUp"_s, "go-up", "acl-up");
    FBtnDown = MakeIconButton(u"btnMoveDown"_s, "go-down", "acl-down");
    // MakeIconButton parents to the dialog, so these are moved into the actions panel, where its
    // layout can hold them.
    for (QToolButton* b : {FBtnAdd, FBtnDelete, FBtnClear, FBtnUp, FBtnDown})
        b->setParent(FPnlActions);

    FActionMenu = new QMenu(this);
    FActionMenu->setObjectName(u"pmAddAction"_s);
    // A disabled, bold first entry serves as the menu's heading.
    QAction* heading = FActionMenu->addAction(Tr(ChooseActionText));
    heading->setObjectName(u"miChooseAction"_s);
    heading->setEnabled(false);
    QFont menuBold = heading->font();
    menuBold.setBold(true);
    heading->setFont(menuBold);
    FActionMenu->addSeparator();
    for (const auto& [caption, type] : TLEOpActionList::OfferedActions()) {
        QAction* a = FActionMenu->addAction(Tr(caption));
        // The object name is the frame name with its first five characters dropped.
        a->setObjectName(u"miAdd"_s + TFrames::FrameName(type).mid(5));
        // The untranslated caption is kept in the action's data so Retranslate can translate it
        // again.
        a->setData(caption);
        // Copied into a plain variable so the lambda captures a value rather than the loop's
        // binding.
        const TOperationPartType t = type;
        connect(a, &QAction::triggered, this, [this, t] { AddAction(t); });
    }
    FBtnAdd->setMenu(FActionMenu);
    // InstantPopup: a click opens the menu at once; there is no separate button action.
    FBtnAdd->setPopupMode(QToolButton::InstantPopup);

    FPnlParams = new QWidget(FActionArea);
    FPnlParams->setObjectName(u"pnlParams"_s);
    FLblCaption = new QLabel(FPnlParams);
    FLblCaption->setObjectName(u"lblCaption"_s);
    FLblCaption->setFont(bold);
    // A left click resets to the stored default and a right click (OnRightClick) to the designer's
    // defaults; see ResetFrame.
    FBtnReset = new TResetButton(FPnlParams);
    FBtnReset->setObjectName(u"btnResetFrame"_s);
    {
        const QString file = GetProgramFolder() + u"icons/frame-reset.svg"_s;
        FBtnReset->setIcon(
            QIcon::fromTheme(u"edit-undo"_s, QFileInfo::exists(file) ? QIcon(file) : QIcon()));
    }
    FBtnReset->setIconSize(QSize(18, 18));
    FBtnReset->setAutoRaise(true);
    FBtnReset->setFocusPolicy(Qt::StrongFocus);
    FBtnSaveDefault = MakeIconButton(u"btnSaveFrame"_s, "document-save-as", "frame-save");
    FBtnSaveDefault->setParent(FPnlParams);
    // Hosts the selected action's frame; frames are added to and removed from its layout.
    FPnlFrame = new QWidget(FPnlParams);
    FPnlFrame->setObjectName(u"pnlFrame"_s);
    auto* frameLayout = new QVBoxLayout(FPnlFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    FBtnClose = MakeButton(u"btnClose"_s);

    // Layouts.
    auto* fileRow = new QHBoxLayout;
    for (QPushButton* b : {FBtnOpen, FBtnPaste})
        fileRow->addWidget(b);
    fileRow->addStretch();
    for (QPushButton* b : {FBtnSaveAs, FBtnCopy})
        fileRow->addWidget(b);

    auto* actionButtons = new QHBoxLayout;
    actionButtons->setContentsMargins(0, 0, 0, 0);
    actionButtons->setSpacing(2);
    for (QToolButton* b : {FBtnAdd, FBtnDelete, FBtnClear})
        actionButtons->addWidget(b);
    actionButtons->addStretch();
    actionButtons->addWidget(FBtnUp);
    actionButtons->addWidget(FBtnDown);
    auto* actionsLayout = new QVBoxLayout(FPnlActions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    actionsLayout->setSpacing(4);
    actionsLayout->addWidget(FLblActions);
    actionsLayout->addWidget(FLvActions, 1);
    actionsLayout->addLayout(actionButtons);

    auto* paramsHeader = new QHBoxLayout;
    paramsHeader->setContentsMargins(0, 0, 0, 0);
    paramsHeader->addWidget(FLblCaption, 1);
    paramsHeader->addWidget(FBtnReset);
    paramsHeader->addWidget(FBtnSaveDefault);
    auto* paramsLayout = new QVBoxLayout(FPnlParams);
    paramsLayout->setContentsMargins(0, 0, 0, 0);
    paramsLayout->setSpacing(4);
    paramsLayout->addLayout(paramsHeader);
    paramsLayout->addWidget(FPnlFrame, 1);
    // TActionArea places these two panels itself in resizeEvent, not through a layout.
    area->Actions = FPnlActions;
    area->Params = FPnlParams;
    FActionArea->setMinimumHeight(230);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(FBtnClose);

    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(fileRow);
    main->addWidget(FLvLines, 1);
    main->addSpacing(6);
    main->addWidget(FActionArea);
    main->addLayout(closeRow);
    resize(760, 620);

    // Tab order of the fixed controls; PlaceInTabChain inserts a frame's controls after
    // FBtnSaveDefault once the frame exists.
    QWidget* order[] = {FBtnOpen,   FBtnPaste, FBtnSaveAs,      FBtnCopy,  FLvLines,
                        FLvActions, FBtnAdd,   FBtnDelete,      FBtnClear, FBtnUp,
                        FBtnDown,   FBtnReset, FBtnSaveDefault, FBtnClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(FBtnOpen, &QPushButton::clicked, this, [this] { OpenFile(); });
    connect(FBtnPaste, &QPushButton::clicked, this, [this] { PasteLines(); });
    connect(FBtnSaveAs, &QPushButton::clicked, this, [this] { SaveFileAs(); });
    connect(FBtnCopy, &QPushButton::clicked, this, [this] { CopyLines(); });
    // Close accepts; done then stores the size and clears the lists.
    connect(FBtnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnDelete, &QToolButton::clicked, this, [this] { DeleteAction(); });
    connect(FBtnClear, &QToolButton::clicked, this, [this] { ClearList(); });
    connect(FBtnUp, &QToolButton::clicked, this, [this] { MoveAction(true); });
    connect(FBtnDown, &QToolButton::clicked, this, [this] { MoveAction(false); });
    connect(FBtnReset, &QToolButton::clicked, this, [this] { ResetFrame(false); });
    FBtnReset->OnRightClick = [this] {
        ResetFrame(true);
    };
    connect(FBtnSaveDefault, &QToolButton::clicked, this, [this] { SaveFrameAsDefault(); });
    connect(FLvActions->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Selection changes made by the code under FSelecting are ignored; the code that made them
        // shows the entry itself.
        if (FSelecting)
            return;
        if (SelectedIndex() < 0 && !FList.FEdSerInfoList.empty()) {
            // The list never loses its selected row.
            const QModelIndex current = FLvActions->currentIndex();
            // The current row, if valid, is selected again, else the first entry, so the
            // parameters are never hidden while actions exist.
            SelectAction(current.isValid() ? current.row() : 0);
            return;
        }
        ShowSelected();
    });
    // Any toggle saves the selected entry and recomputes the preview through Changed(true).
    FActionsModel->OnCheckToggled = [this](int) {
        Changed(true);
    };
    // Returning false passes the key on to the view's normal handling.
    FLvActions->OnKey = [this](const QKeyEvent& key) {
        // The keypad flag is removed so Delete, Insert and the arrows on the keypad act like the
        // main keys.
        const Qt::KeyboardModifiers m = key.modifiers() & ~Qt::KeypadModifier;
        if (m == Qt::NoModifier && key.key() == Qt::Key_Delete)
            DeleteAction();
        else if (m == Qt::ControlModifier && key.key() == Qt::Key_Up)
            MoveAction(true);
        else if (m == Qt::ControlModifier && key.key() == Qt::Key_Down)
            MoveAction(false);
        else if (m == Qt::NoModifier && key.key() == Qt::Key_Insert)
            FBtnAdd->showMenu();
        else
            return false;
        return true;
    };
    // Only a plain Delete is taken: it removes the selected lines.
    FLvLines->OnKey = [this](const QKeyEvent& key) {
        if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            key.key() != Qt::Key_Delete)
            return false;
        RemoveSelectedRows();
        return true;
    };
}

void TFormListEditor::Retranslate() {
    setWindowTitle(Tr(CaptionText));
    FLblHeading->setText(Tr(HeadingText));
    FLblHeading->setAccessibleName(FLblHeading->text());
    struct TButtonText {
        QPushButton* Button;
        QString Text;
        QString Hint;
    };
    const TButtonText buttons[] = {{FBtnOpen, OpenText, OpenHint},
                                   {FBtnPaste, PasteText, PasteHint},
                                   {FBtnSaveAs, SaveAsText, SaveAsHint},
                                   {FBtnCopy, CopyText, CopyHint},
                                   {FBtnClose, CloseText, {}}};
    for (const TButtonText& b : buttons) {
        b.Button->setText(Tr(b.Text));
        b.Button->setAccessibleName(b.Button->text());
        // "Einfügen" and "Kopieren" are also texts of other commands; the hint says which.
        const QString hint = b.Hint.isEmpty() ? QString() : Tr(b.Hint);
        b.Button->setToolTip(hint);
        b.Button->setAccessibleDescription(hint);
    }
    FLvLines->setAccessibleName(Tr(LinesText));
    FLblActions->setText(Tr(ActionsText));
    FLvActions->setAccessibleName(Tr(ActionsText));
    for (QToolButton* b : {FBtnAdd, FBtnDelete, FBtnClear, FBtnUp, FBtnDown, FBtnSaveDefault}) {
        // Tool-button hints come from the status hint texts under each button's object name.
        const QString hint = StatusHintText(b->objectName());
        b->setToolTip(hint);
        b->setAccessibleName(hint);
    }
    // The reset button's hint is the action editor's (the same command).
    const QString resetHint = StatusHintText(u"btnResetLeftFrame"_s);
    FBtnReset->setToolTip(resetHint);
    FBtnReset->setAccessibleName(resetHint);
    // Replaces the hint the loop above gave FBtnSaveDefault with the action editor's one.
    const QString saveHint = StatusHintText(u"btnSaveLeftFrame"_s);
    FBtnSaveDefault->setToolTip(saveHint);
    FBtnSaveDefault->setAccessibleName(saveHint);
    // Menu entries are translated again from their stored German caption; the separator has
    // neither the heading's name nor data and is left alone.
    for (QAction* a : FActionMenu->actions()) {
        if (a->objectName() == u"miChooseAction"_s)
            a->setText(Tr(ChooseActionText));
        else if (a->data().isValid())
            a->setText(Tr(a->data().toString()));
    }
    // The index is read before the models refill, because the refill may drop the selection.
    const int index = SelectedIndex();
    FLblCaption->setText(index >= 0 ? Tr(FList.FEdSerInfoList[size_t(index)]->FCaption)
                                    : QString());
    FLblCaption->setAccessibleName(FLblCaption->text());
    FLinesModel->Retranslate();
    FActionsModel->Refill();
    if (index >= 0) {
        // Reselected under FSelecting, so the handler does not detach and reload the frame.
        FSelecting = true;
        FLvActions->selectionModel()->setCurrentIndex(FActionsModel->index(index, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        FSelecting = false;
    }
}

void TFormListEditor::AfterLanguageChanged() {
    FFrames.UpdateCtrlsLanguage();
    Retranslate();
}

// Empty texts are dropped, so an error string can be passed without checking it.
void TFormListEditor::Message(const QString& AText) {
    if (OnMessage && !AText.isEmpty())
        OnMessage(AText);
}

int TFormListEditor::SelectedIndex() const {
    const QModelIndexList rows = FLvActions->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // A selected row beyond FEdSerInfoList's size counts as no selection, so any non-negative
    // result can index the list.
    return row < int(FList.FEdSerInfoList.size()) ? row : -1;
}

// Out-of-range rows are ignored. The selection is set under FSelecting, and ShowSelected then runs
// once.
void TFormListEditor::SelectAction(int ARow) {
    if (ARow < 0 || ARow >= int(FList.FEdSerInfoList.size()))
        return;
    FSelecting = true;
    FLvActions->selectionModel()->setCurrentIndex(FActionsModel->index(ARow, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
    FSelecting = false;
    FLvActions->scrollTo(FActionsModel->index(ARow, 0));
    ShowSelected();
}

void TFormListEditor::Refill(int ASelectRow) {
    // The frame is detached before the model refill, so it cannot write into an entry that moved
    // or was deleted.
    DetachFrame();
    FSelecting = true;
    FActionsModel->Refill();
    FSelecting = false;
    const int count = int(FList.FEdSerInfoList.size());
    if (count == 0) {
        HideParams();
        // With no actions left, Changed(false) still recomputes the preview and the lines.
        Changed(false);
    } else {
        // Example: deleting row 2 of 3 refills with ASelectRow 2 and count 2, so std::clamp
        // selects row 1.
        SelectAction(std::clamp(ASelectRow, 0, count - 1));
        FLvActions->setFocus(Qt::OtherFocusReason);
    }
    UpdateCommands();
}

void TFormListEditor::HideParams() {
    DetachFrame();
    FPnlParams->hide();
    FLblCaption->clear();
}

void TFormListEditor::DetachFrame() {
    TOpFrame* frame = FShownFrame;
    // The pointers are cleared first, so a second call, or a call with no frame, does nothing
    // more.
    FShownFrame = nullptr;
    FList.FOpFrame = nullptr;
    if (!frame)
        return;
    if (TOpFrameRef* ref = FFrames.FrameRef(frame))
        ref->SetOnChange({});
    FPnlFrame->layout()->removeWidget(frame);
    // The frame is taken out of the layout and hidden, not deleted.
    frame->hide();
}

void TFormListEditor::ShowSelected() {
    const int index = SelectedIndex();
    // With no selection the panel is hidden and the commands updated, without recomputing the
    // preview.
    if (index < 0) {
        HideParams();
        UpdateCommands();
        return;
    }
    // The frame shown so far lets go first: it must not write into the newly selected entry.
    DetachFrame();
    const TEdSerInfo& entry = *FList.FEdSerInfoList[size_t(index)];
    FPnlParams->show();
    FLblCaption->setText(Tr(entry.FCaption));
    FLblCaption->setAccessibleName(FLblCaption->text());
    // An entry without frame data shows only its caption.
    if (entry.FFrame) {
        // GetFrame is asked for a frame of the entry's part type, with FPnlFrame as parent; if it
        // yields none, the panel shows no frame.
        if (TOpFrame* frame = FFrames.GetFrame(entry.FFrame->FOpPartType, FPnlFrame)) {
            PlaceInTabChain(frame);
            // Updates are paused while the frame is filled and inserted, so it appears in one
            // paint.
            FPnlFrame->setUpdatesEnabled(false);
            frame->Load(*entry.FFrame);
            FPnlFrame->layout()->addWidget(frame);
            frame->show();
            FPnlFrame->setUpdatesEnabled(true);
            // The change callback is set only after Load, so changes made by loading do not count
            // as edits.
            FShownFrame = frame;
            TOpFrameRef* ref = FFrames.FrameRef(frame);
            FList.FOpFrame = ref;
            if (ref)
                ref->SetOnChange([this](IAmOpFrame&) { Changed(true); });
        }
    }
    // Changed(false) refreshes the preview and commands without writing the frame back into the
    // entry.
    Changed(false);
}

void TFormListEditor::PlaceInTabChain(TOpFrame* AFrame) {
    // A frame is made after the window's Tab order was set: its controls go once behind the
    // save button, where they stay (hidden frames are skipped by Tab). A control whose focus
    // goes to a child (a spin box and its text box) moves as one with that child.
    if (AFrame->property("quillonPlaced").toBool())
        return;
    AFrame->setProperty("quillonPlaced", true);
    QList<QWidget*> units;
    // Caps the walk of the focus chain in case it never returns to AFrame.
    int guard = 0;
    for (QWidget* w = AFrame->nextInFocusChain(); w && w != AFrame && ++guard < 100000;
         w = w->nextInFocusChain()) {
        // Only descendants of the frame that take Tab focus are collected.
        if (!AFrame->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* unit = w;
        // Climbs to the outermost ancestor inside the frame whose focus proxy is w or contains w.
        for (QWidget* p = w->parentWidget(); p && p != AFrame; p = p->parentWidget())
            if (p->focusProxy() && (p->focusProxy() == w || p->focusProxy()->isAncestorOf(w)))
                unit = p;
        // Several children can map to one unit; each unit is kept once, in focus-chain order.
        if (!units.contains(unit))
            units.append(unit);
    }
    QWidget* previous = FBtnSaveDefault;
    for (QWidget* unit : units) {
        // Each unit is chained after the previous one, starting behind the save button.
        setTabOrder(previous, unit);
        previous = unit;
    }
}

void TFormListEditor::Changed(bool ASaveAction) {
    const int index = SelectedIndex();
    // Saving comes before UpdatePreview, so the preview uses the entry's new values.
    if (ASaveAction && index >= 0)
        FList.SaveAction(index);
    FList.UpdatePreview();
    FLinesModel->Refill();
    UpdateCommands();
}

void TFormListEditor::UpdateCommands() {
    const int count = int(FList.FEdSerInfoList.size());
    const int index = SelectedIndex();
    // Example: 3 actions with index 0 enable Delete, Clear and Down but not Up.
    FBtnDelete->setEnabled(index >= 0);
    FBtnClear->setEnabled(count > 0);
    FBtnUp->setEnabled(index > 0);
    FBtnDown->setEnabled(index >= 0 && index < count - 1);
    // Reset and save-as-default need a frame on show.
    FBtnReset->setEnabled(FShownFrame != nullptr);
    FBtnSaveDefault->setEnabled(FShownFrame != nullptr);
    // Save As and Copy need at least one result line.
    const bool hasResult = !FList.ResultLines().isEmpty();
    FBtnSaveAs->setEnabled(hasResult);
    FBtnCopy->setEnabled(hasResult);
}

void TFormListEditor::AddAction(TOperationPartType APartType) {
    // The caption is looked up from OfferedActions by type; a type that is not offered adds
    // nothing.
    for (const auto& [caption, type] : TLEOpActionList::OfferedActions())
        if (type == APartType) {
            FList.AddAction(type, caption);
            // The new action is the last one and gets selected.
            Refill(int(FList.FEdSerInfoList.size()) - 1);
            return;
        }
}

void TFormListEditor::DeleteAction() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // Detached before the entry goes, so the frame's callback cannot reach a deleted entry.
    DetachFrame();
    FList.DeleteAction(index);
    Refill(index);
}

void TFormListEditor::ClearList() {
    if (FList.FEdSerInfoList.empty())
        return;
    DetachFrame();
    FList.ClearLists();
    Refill(0);
}

// Example: index 2 of 3 moving down gives target 3, which is out of range, so nothing happens.
void TFormListEditor::MoveAction(bool AUp) {
    const int index = SelectedIndex();
    const int target = AUp ? index - 1 : index + 1;
    if (index < 0 || target < 0 || target >= int(FList.FEdSerInfoList.size()))
        return;
    DetachFrame();
    FList.MoveAction(index, AUp ? TVertDirection::vdUp : TVertDirection::vdDown);
    // The selection follows the moved action to its target row.
    Refill(target);
}

void TFormListEditor::ResetFrame(bool ADesignerDefaults) {
    const int index = SelectedIndex();
    if (!FShownFrame || index < 0)
        return;
    const TOperationPartType type = FShownFrame->GetOpPartType();
    std::unique_ptr<TSerData> stored;
    // Left click takes this part type's stored default, if there is one; a right click, or no
    // stored default, takes the frame's own Reset.
    if (!ADesignerDefaults && FDefaults.GetStoredDefault(type)) {
        stored = FDefaults.GetDefaultSer(type);
        // The type is set on the loaded data to match the frame before Load.
        if (stored)
            stored->FOpPartType = type;
    }
    if (stored)
        FShownFrame->Load(*stored);
    else
        FShownFrame->Reset();
    // A reset counts as an edit: it is saved into the entry and previewed.
    Changed(true);
}

void TFormListEditor::SaveFrameAsDefault() {
    if (FShownFrame)
        FList.SaveFrame();
}

void TFormListEditor::RemoveSelectedRows() {
    QList<int> rows;
    for (const QModelIndex& i : FLvLines->selectionModel()->selectedRows())
        rows.append(i.row());
    if (rows.isEmpty())
        return;
    // Rows are removed from the highest down, so earlier removals do not shift rows still to go.
    // Example: rows 1 and 3 remove 3, then 1.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // After the descending sort, the last element is the smallest row.
    const int first = rows.last();
    for (int row : rows)
        FList.RemoveRow(row);
    Changed(true);
    // The cursor goes to the row now at the smallest removed index, or to the last row. Example:
    // removing rows 4 and 5 of 6 leaves 4 rows, and std::min(4, 3) selects row 3.
    if (FLinesModel->rowCount() > 0) {
        const QModelIndex next =
            FLinesModel->index(std::min(first, FLinesModel->rowCount() - 1), 0);
        FLvLines->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }
}

void TFormListEditor::SetSourceLines(const QStringList& ALines) {
    // Each new source is cleaned up, and Changed(true) then recomputes the preview.
    FList.SetOrigStrings(ALines);
    FList.CleanUpOrigStrings();
    Changed(true);
}

// The last path is remembered only after a successful read; errors go through Message.
bool TFormListEditor::LoadFile(const QString& AFileName, TListEncoding AEncoding) {
    QStringList lines;
    QString error;
    if (!ReadNameListFile(AFileName, AEncoding, lines, error)) {
        Message(error);
        return false;
    }
    // The remembered path is the start folder of the next file dialog.
    Settings().LastListEditorPath = AFileName;
    SetSourceLines(lines);
    return true;
}

bool TFormListEditor::SaveFile(const QString& AFileName, TListEncoding AEncoding) {
    QString error;
    if (!WriteNameListFile(AFileName, FList.ResultLines(), AEncoding, error)) {
        Message(error);
        return false;
    }
    Settings().LastListEditorPath = AFileName;
    return true;
}

bool TFormListEditor::AskFile(bool ASave, QString& AFileName, TListEncoding& AEncoding) {
    QFileDialog dialog(this, Tr(ASave ? SaveAsText : OpenText), Settings().LastListEditorPath,
                       Tr(FilterText).section(u'|', 0, 0));
    // Non-native, so the dialog has a Qt layout to add the encoding combo to; if that layout is
    // not a grid, the combo is left out.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(ASave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(u"txt"_s);
    auto* combo = new QComboBox(&dialog);
    combo->setObjectName(u"cbEncoding"_s);
    // The combo index equals the TListEncoding value from 0 to lenLatin1, which the cast at the
    // end relies on.
    for (int e = 0; e <= int(TListEncoding::lenLatin1); ++e)
        combo->addItem(ListEncodingCaption(TListEncoding(e)));
    // Saving proposes UTF-8, opening the system encoding.
    combo->setCurrentIndex(int(ASave ? TListEncoding::lenUtf8 : TListEncoding::lenSystem));
    auto* label = new QLabel(Tr(EncodingText), &dialog);
    label->setBuddy(combo);
    combo->setAccessibleName(label->text());
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row, 1);
    }
    // A cancel, or no file chosen, returns false and leaves AFileName and AEncoding untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    AFileName = dialog.selectedFiles().first();
    AEncoding = TListEncoding(combo->currentIndex());
    return true;
}

void TFormListEditor::OpenFile() {
    QString file;
    TListEncoding encoding = TListEncoding::lenSystem;
    // No chooser, a cancel or an empty name leaves the lines as they are.
    if (!ChooseOpenFile || !ChooseOpenFile(file, encoding) || file.isEmpty())
        return;
    LoadFile(file, encoding);
}

void TFormListEditor::SaveFileAs() {
    QString file;
    TListEncoding encoding = TListEncoding::lenUtf8;
    if (!ChooseSaveFile || !ChooseSaveFile(file, encoding) || file.isEmpty())
        return;
    SaveFile(file, encoding);
}

void TFormListEditor::PasteLines() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    // Clipboard content that is not text is ignored; SplitLines breaks the text into source lines.
    SetSourceLines(SplitLines(data->text()));
}

void TFormListEditor::CopyLines() {
    // The result lines are joined with line feeds, with no newline after the last.
    QGuiApplication::clipboard()->setText(FList.ResultLines().join(u'\n'));
}

void TFormListEditor::Execute() {
    // Restores the stored size, then runs modally, or through OnShowModal when it is set.
    RestoreDialogSize(this, Settings().ListEditor);
    if (OnShowModal)
        OnShowModal();
    else
        exec();
}

void TFormListEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from minimized is shown again by the system: not a new opening.
    if (event->spontaneous())
        return;
    // Each opening starts with no lines (the actions went when it last closed).
    FList.SetOrigStrings({});
    FList.SetNewStrings({});
    // Refill(0) selects the first action if there is one; otherwise it hides the parameters and
    // recomputes the empty preview.
    Refill(0);
    FBtnOpen->setFocus(Qt::OtherFocusReason);
}

void TFormListEditor::done(int r) {
    // accept and reject both end here, so the size is stored and the lists are cleared on every
    // way of closing.
    StoreDialogSize(this, Settings().ListEditor);
    // The frame is detached before ClearLists, so it holds no entry that is going away.
    DetachFrame();
    FList.ClearLists();
    FList.SetOrigStrings({});
    FList.SetNewStrings({});
    Refill(0);
    QDialog::done(r);
}

} // namespace quillon
