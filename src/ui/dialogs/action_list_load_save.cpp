/*
 * Builds the modal load and save dialogs for action lists on one base that shows the overview
 * frame and hands a single window rectangle from whichever dialog closed to the next one shown.
 * Execute runs Prepare, takes the shared bounds, then exec, and returns Result or an empty info on
 * cancel. The load dialog adds an append box and, in a folding panel, three load-type boxes
 * written to the settings on every click; the save dialog adds a name edit and asks before another
 * list's file is replaced. Both set an entry in WindowHooks while they exist.
 */
#include "ui/dialogs/action_list_load_save.h"

#include "core/settings/settings.h"
#include "ui/dialogs/action_list_overview.h"
#include "ui/dialogs/action_list_texts.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace action_list_texts;

namespace {

// One rectangle for both dialogs, function-local so it exists before first use; invalid until a
// dialog has closed.
QRect& Bounds() {
    static QRect r;
    return r;
}

// The accessible name drops the '&' mnemonic marker, so "&Load" is read as "Load".
void SetButton(QPushButton* AButton, const char* AGerman) {
    AButton->setText(Tr(AGerman));
    AButton->setAccessibleName(AButton->text().remove(u'&'));
}

void SetCheckBox(QCheckBox* ABox, const char* AGerman) {
    ABox->setText(Tr(AGerman));
    ABox->setAccessibleName(ABox->text());
}

QHBoxLayout* ButtonRow(QPushButton* AOk, QPushButton* ACancel) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(AOk);
    row->addWidget(ACancel);
    return row;
}

// Box i stands for LoadTypes[i]; LoadTypeBox instead indexes the boxes by the enum's value, so
// this order must match those values.
const TAclLoadType LoadTypes[3] = {TAclLoadType::lotFilter, TAclLoadType::lotSort,
                                   TAclLoadType::lotView};

} // namespace

// --- folding panel --------------------------------------------------------------------------

TCollapsiblePanel::TCollapsiblePanel(QWidget* parent) : QWidget(parent) {
    FHeader = new QToolButton(this);
    FHeader->setObjectName(u"btnExpand"_s);
    FHeader->setCheckable(true);
    FHeader->setAutoRaise(true);
    FHeader->setFocusPolicy(Qt::StrongFocus);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FContent = new QWidget(this);
    FContent->setObjectName(u"pnlContent"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FHeader, 0, Qt::AlignLeft);
    layout->addWidget(FContent);
    // clicked comes only from the user, so Toggled is not sent when SetExpanded changes the state.
    connect(FHeader, &QToolButton::clicked, this, [this](bool checked) {
        ShowExpanded(checked);
        Q_EMIT Toggled(checked);
    });
    // The panel starts folded until Prepare restores the stored state.
    ShowExpanded(false);
}

void TCollapsiblePanel::SetCaption(const QString& ACaption) {
    FHeader->setText(ACaption);
    FHeader->setAccessibleName(ACaption);
}

void TCollapsiblePanel::SetExpanded(bool AExpanded) {
    // setChecked does not send clicked, so the arrow and the content are updated here directly.
    FHeader->setChecked(AExpanded);
    ShowExpanded(AExpanded);
}

bool TCollapsiblePanel::IsExpanded() const {
    return FHeader->isChecked();
}

void TCollapsiblePanel::ShowExpanded(bool AExpanded) {
    FHeader->setArrowType(AExpanded ? Qt::DownArrow : Qt::RightArrow);
    FContent->setVisible(AExpanded);
}

// --- shared part ----------------------------------------------------------------------------

TActionListFileDialog::TActionListFileDialog(QWidget* parent) : QDialog(parent) {
    Register();
    setModal(true);
    FOverview = new TFrameActionListOverview(this);
    setMinimumSize(520, 360);
    resize(640, 440);
}

void TActionListFileDialog::done(int result) {
    // Every close, accept or reject, passes through done, so the rectangle is kept for the other
    // dialog before this one closes.
    Bounds() = geometry();
    StoreDialogSize(this, Settings().ActionListLoadWindow);
    QDialog::done(result);
}

QRect TActionListFileDialog::SharedBounds() {
    return Bounds();
}

void TActionListFileDialog::ResetSharedBounds() {
    Bounds() = QRect();
}

void TActionListFileDialog::TakeSharedBounds() {
    // The first showing in a run has no shared rectangle and falls back to the size stored in the
    // settings.
    if (Bounds().isValid())
        setGeometry(Bounds());
    else
        RestoreDialogSize(this, Settings().ActionListLoadWindow);
}

// --- load -----------------------------------------------------------------------------------

TFormOpActionListLoad::TFormOpActionListLoad(QWidget* parent) : TActionListFileDialog(parent) {
    setObjectName(u"FormOpActionListLoad"_s);
    FCbAppend = new QCheckBox(this);
    FCbAppend->setObjectName(u"cbAppend"_s);
    FPanel = new TCollapsiblePanel(this);
    FPanel->setObjectName(u"pnlSettings"_s);
    auto* boxes = new QVBoxLayout(FPanel->Content());
    boxes->setContentsMargins(20, 0, 0, 0);
    const char* const names[3] = {"cbLoadFilter", "cbLoadSort", "cbLoadView"};
    for (int i = 0; i < 3; ++i) {
        FCbLoadTypes[i] = new QCheckBox(FPanel->Content());
        FCbLoadTypes[i]->setObjectName(QLatin1String(names[i]));
        boxes->addWidget(FCbLoadTypes[i]);
        // Each click stores all three boxes at once, so the choice is kept even when the dialog is
        // cancelled.
        connect(FCbLoadTypes[i], &QCheckBox::clicked, this, &TFormOpActionListLoad::StoreLoadTypes);
    }
    FBtnLoad = new QPushButton(this);
    FBtnLoad->setObjectName(u"btnLoad"_s);
    FBtnLoad->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnLoadCancel"_s);
    FBtnCancel->setAutoDefault(false);

    auto* main = new QVBoxLayout(this);
    main->addWidget(FOverview, 1);
    main->addWidget(FCbAppend);
    main->addWidget(FPanel);
    main->addLayout(ButtonRow(FBtnLoad, FBtnCancel));

    // The tab chain continues from the overview's last control through the append box, the panel
    // header, the three boxes and the buttons.
    QWidget* last = FOverview->findChild<QWidget*>(u"btnDeleteList"_s);
    for (QWidget* w :
         {static_cast<QWidget*>(FCbAppend), static_cast<QWidget*>(FPanel->Header()),
          static_cast<QWidget*>(FCbLoadTypes[0]), static_cast<QWidget*>(FCbLoadTypes[1]),
          static_cast<QWidget*>(FCbLoadTypes[2]), static_cast<QWidget*>(FBtnLoad),
          static_cast<QWidget*>(FBtnCancel)}) {
        setTabOrder(last, w);
        last = w;
    }

    connect(FOverview, &TFrameActionListOverview::ResultChanged, this,
            &TFormOpActionListLoad::UpdateButton);
    // Toggled only follows user clicks, so Prepare restoring the panel does not write the setting
    // back.
    connect(FPanel, &TCollapsiblePanel::Toggled, this,
            [](bool expanded) { Settings().AclSettingsExpanded = expanded; });
    // Accepts only while a list is chosen; UpdateButton keeps the enabled state in step with the
    // overview.
    connect(FBtnLoad, &QPushButton::clicked, this, [this] {
        if (FBtnLoad->isEnabled())
            accept();
    });
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    UpdateButton();
    // Other windows open the dialog through this hook; the destructor clears it so no call reaches
    // a destroyed dialog.
    WindowHooks().ShowActionListLoad = [this] {
        return Execute();
    };
}

TFormOpActionListLoad::~TFormOpActionListLoad() {
    WindowHooks().ShowActionListLoad = nullptr;
}

QCheckBox* TFormOpActionListLoad::LoadTypeBox(TAclLoadType AType) const {
    return FCbLoadTypes[static_cast<int>(AType)];
}

void TFormOpActionListLoad::Retranslate() {
    setWindowTitle(Tr(TxtLoadTitle));
    SetCheckBox(FCbAppend, TxtAppendCheck);
    FPanel->SetCaption(Tr(TxtSettingsPanel));
    const char* const texts[3] = {TxtLoadFilter, TxtLoadSort, TxtLoadView};
    for (int i = 0; i < 3; ++i)
        SetCheckBox(FCbLoadTypes[i], texts[i]);
    SetButton(FBtnLoad, TxtLoadButton);
    SetButton(FBtnCancel, TxtCancelButton);
}

void TFormOpActionListLoad::AfterLanguageChanged() {
    Retranslate();
    FOverview->Retranslate();
}

void TFormOpActionListLoad::Prepare() {
    // Filling the overview comes first because UpdateButton reads its result; the boxes are set
    // with setChecked, which does not send clicked, so the settings are not rewritten.
    FOverview->Fill();
    FCbAppend->setChecked(false);
    for (int i = 0; i < 3; ++i)
        FCbLoadTypes[i]->setChecked(Settings().AclLoadTypes.Contains(LoadTypes[i]));
    FPanel->SetExpanded(Settings().AclSettingsExpanded);
    UpdateButton();
    QListWidget* lists = FOverview->ListView();
    // Focus goes to the list view when it has entries, else to the category view.
    if (lists->count() > 0)
        lists->setFocus();
    else
        FOverview->CategoryView()->setFocus();
}

TActionListLoadInfo TFormOpActionListLoad::Execute() {
    Prepare();
    TakeSharedBounds();
    return exec() == QDialog::Accepted ? Result() : TActionListLoadInfo();
}

TActionListLoadInfo TFormOpActionListLoad::Result() const {
    TActionListLoadInfo info = FOverview->Result();
    info.Append = FCbAppend->isChecked();
    // The overview's load types are discarded; only the checked boxes count.
    info.LoadTypes = {};
    for (int i = 0; i < 3; ++i)
        if (FCbLoadTypes[i]->isChecked())
            info.LoadTypes.Include(LoadTypes[i]);
    return info;
}

void TFormOpActionListLoad::UpdateButton() {
    // Enabled exactly while the overview names a list.
    FBtnLoad->setEnabled(!FOverview->Result().Name.isEmpty());
}

void TFormOpActionListLoad::StoreLoadTypes() {
    // Result is built whole but only its load types are kept.
    Settings().AclLoadTypes = Result().LoadTypes;
}

// --- save -----------------------------------------------------------------------------------

TFormOpActionListSave::TFormOpActionListSave(QWidget* parent) : TActionListFileDialog(parent) {
    setObjectName(u"FormOpActionListSave"_s);
    FEdtName = new TFileNameEdit(this);
    FEdtName->setObjectName(u"edtListName"_s);
    FLblName = new QLabel(this);
    FLblName->setObjectName(u"lblName"_s);
    FLblName->setBuddy(FEdtName);
    FBtnSave = new QPushButton(this);
    FBtnSave->setObjectName(u"btnSave"_s);
    FBtnSave->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnSaveCancel"_s);
    FBtnCancel->setAutoDefault(false);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FLblName);
    nameRow->addWidget(FEdtName, 1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FOverview, 1);
    main->addLayout(nameRow);
    main->addLayout(ButtonRow(FBtnSave, FBtnCancel));

    // The name edit follows the overview's last control in the tab chain.
    setTabOrder(FOverview->findChild<QWidget*>(u"btnDeleteList"_s), FEdtName);
    setTabOrder(FEdtName, FBtnSave);
    setTabOrder(FBtnSave, FBtnCancel);

    connect(FOverview, &TFrameActionListOverview::ResultChanged, this,
            &TFormOpActionListSave::UpdateButton);
    // Choosing a list copies its name into the edit, which then updates the button through
    // textChanged.
    connect(FOverview, &TFrameActionListOverview::ListChosen, FEdtName, &QLineEdit::setText);
    connect(FEdtName, &QLineEdit::textChanged, this, &TFormOpActionListSave::UpdateButton);
    connect(FBtnSave, &QPushButton::clicked, this, &TFormOpActionListSave::TryAccept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    UpdateButton();
    WindowHooks().ShowActionListSave = [this](const QString& category, const QString& name) {
        return Execute(category, name);
    };
}

TFormOpActionListSave::~TFormOpActionListSave() {
    WindowHooks().ShowActionListSave = nullptr;
}

void TFormOpActionListSave::Retranslate() {
    setWindowTitle(Tr(TxtSaveTitle));
    FLblName->setText(Tr(TxtNameLabel));
    FEdtName->setAccessibleName(WithoutColon(Tr(TxtNameLabel)));
    SetButton(FBtnSave, TxtSaveButton);
    SetButton(FBtnCancel, TxtCancelButton);
}

void TFormOpActionListSave::AfterLanguageChanged() {
    Retranslate();
    FOverview->Retranslate();
}

void TFormOpActionListSave::Prepare(const QString& ACategory, const QString& AName) {
    // Kept for TryAccept, which lets the list being edited overwrite its own file without asking.
    FCurrentCategory = ACategory;
    FCurrentName = AName;
    FOverview->Fill(ACategory, AName);
    // The edit is cleared on every showing although the overview preselects the current list.
    FEdtName->clear();
    FEdtName->setFocus();
    UpdateButton();
}

TActionListLoadInfo TFormOpActionListSave::Execute(const QString& ACategory, const QString& AName) {
    Prepare(ACategory, AName);
    TakeSharedBounds();
    return exec() == QDialog::Accepted ? Result() : TActionListLoadInfo();
}

TActionListLoadInfo TFormOpActionListSave::Result() const {
    TActionListLoadInfo info;
    // Lists are always saved as user lists, in the category selected in the overview.
    info.ListType = TActionListType::altUser;
    info.Category = FOverview->SelectedCategory();
    info.Name = FEdtName->text();
    return info;
}

void TFormOpActionListSave::UpdateButton() {
    // A name of only spaces, or the samples category selected, disables saving.
    FBtnSave->setEnabled(!FEdtName->text().trimmed().isEmpty() && !FOverview->IsSamplesSelected());
}

bool TFormOpActionListSave::TryAccept() {
    if (!FBtnSave->isEnabled())
        return false;
    const TActionListLoadInfo info = Result();
    const QString file = GetListFileName(info.Category, info.Name);
    // An empty file name means the name cannot be used as a file; the dialog stays open.
    if (file.isEmpty()) {
        const QString text = InvalidNameMessage(info.Name);
        // OnMessage, when set, replaces the warning box.
        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        return false;
    }
    // Saving the list under its own name replaces its file; another list is only replaced
    // when the user says so.
    const bool ownFile = info.Category == FCurrentCategory && info.Name == FCurrentName;
    // Example: editing list x of category A, saving as A/x writes without asking, while A/y with
    // an existing file asks first.
    if (!ownFile && QFileInfo::exists(file)) {
        const QString question = Tr(TxtReplaceQuestion, info.Name);
        // OnAsk, when set, answers in place of the box, whose default button is No.
        const bool yes = OnAsk ? OnAsk(question)
                               : QMessageBox::question(this, windowTitle(), question,
                                                       QMessageBox::Yes | QMessageBox::No,
                                                       QMessageBox::No) == QMessageBox::Yes;
        if (!yes) {
            // Focus returns to the name so the user can type another one.
            FEdtName->setFocus();
            return false;
        }
    }
    accept();
    return true;
}

} // namespace quillon
