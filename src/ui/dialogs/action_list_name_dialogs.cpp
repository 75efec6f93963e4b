/*
 * Provides the rename dialog for actions, lists and categories, the dialog that asks for a new
 * category's name, and the rule that refuses a category name. Each dialog runs Execute, which
 * calls Prepare and exec and returns the typed name, or an empty string when cancelled. The accept
 * button is enabled only for a name that is not blank, and TryAccept then checks the name against
 * the rules of the mode, keeps the dialog open on a refusal and shows its message through
 * OnMessage or a warning box. Each dialog records its latest instance in a QPointer for Instance,
 * and the rename dialog sets a window hook for renaming actions.
 */
#include "ui/dialogs/action_list_name_dialogs.h"

#include "persistence/action_list_library.h"
#include "persistence/column_info.h"
#include "ui/dialogs/action_list_texts.h"
#include "ui/main/window_access.h"
#include "ui/widgets/file_name_edit.h"

#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace action_list_texts;

namespace {

// QPointer clears itself when the dialog is deleted, so Instance then returns nullptr.
QPointer<TFormOpActionListRename>& RenameInstance() {
    static QPointer<TFormOpActionListRename> p;
    return p;
}

QPointer<TFormOpActionListNew>& NewInstance() {
    static QPointer<TFormOpActionListNew> p;
    return p;
}

// The seam, when set, takes the message in place of a box titled like the dialog.
void ShowMessage(QWidget* AParent, const std::function<void(const QString&)>& ASeam,
                 const QString& AText) {
    if (ASeam)
        ASeam(AText);
    else
        QMessageBox::warning(AParent, AParent->windowTitle(), AText);
}

void SetButton(QPushButton* AButton, const char* AGerman) {
    AButton->setText(Tr(AGerman));
    AButton->setAccessibleName(AButton->text().remove(u'&'));
}

} // namespace

// Returns an empty string when the name may be used, else the message to show.
QString CategoryNameRefusal(const QString& AName) {
    // The name is checked as a file name first, before anything is looked up on disk.
    if (!IsSafeFileBaseName(AName))
        return InvalidNameMessage(AName);
    // "Default" is the folder of "Allgemein"; the fixed captions are taken by their categories.
    if (AName == u"Default"_s || IsFixedCategory(AName) ||
        QFileInfo::exists(GetTemplatesFolder() + AName))
        return CategoryExistsMessage();
    return {};
}

// --- rename ---------------------------------------------------------------------------------

TFormOpActionListRename::TFormOpActionListRename(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormOpActionListRename"_s);
    Register();
    setModal(true);

    FEdtOldName = new QLineEdit(this);
    FEdtOldName->setObjectName(u"edtRenameOld"_s);
    // The old name is shown for reference only and cannot be edited.
    FEdtOldName->setReadOnly(true);
    FEdtNewName = new TFileNameEdit(this);
    FEdtNewName->setObjectName(u"edtRenameNew"_s);
    FLblOldName = new QLabel(this);
    FLblOldName->setObjectName(u"lblOldName"_s);
    FLblOldName->setBuddy(FEdtOldName);
    FLblNewName = new QLabel(this);
    FLblNewName->setObjectName(u"lblNewName"_s);
    FLblNewName->setBuddy(FEdtNewName);
    FBtnRename = new QPushButton(this);
    FBtnRename->setObjectName(u"btnRenameApply"_s);
    FBtnRename->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnRenameCancel"_s);
    FBtnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(FLblOldName, 0, 0);
    grid->addWidget(FEdtOldName, 0, 1);
    grid->addWidget(FLblNewName, 1, 0);
    grid->addWidget(FEdtNewName, 1, 1);
    // Column 1 stretches so the two edits take the spare width.
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnRename);
    buttons->addWidget(FBtnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);
    setMinimumWidth(420);
    // Tab order runs from the new name over the buttons and ends at the read-only old name.
    setTabOrder(FEdtNewName, FBtnRename);
    setTabOrder(FBtnRename, FBtnCancel);
    setTabOrder(FBtnCancel, FEdtOldName);

    connect(FEdtNewName, &QLineEdit::textChanged, this, &TFormOpActionListRename::UpdateButton);
    connect(FBtnRename, &QPushButton::clicked, this, &TFormOpActionListRename::TryAccept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    // The dialog built last is the one Instance returns.
    RenameInstance() = this;
    // The hook opens the dialog in action mode with no category.
    WindowHooks().ShowActionRename = [this](const QString& caption) {
        return Execute(TRenameMode::rnmAction, caption);
    };
}

TFormOpActionListRename::~TFormOpActionListRename() {
    // A newer dialog may have replaced this one; the hook is then that dialog's and stays.
    if (RenameInstance() == this)
        WindowHooks().ShowActionRename = nullptr;
}

TFormOpActionListRename* TFormOpActionListRename::Instance() {
    return RenameInstance();
}

void TFormOpActionListRename::Retranslate() {
    static const char* const Titles[] = {TxtRenameActionTitle, TxtRenameListTitle,
                                         TxtRenameCategoryTitle};
    // Titles are indexed by the mode's value, so their order must match the enum: action, list,
    // category.
    setWindowTitle(Tr(Titles[static_cast<int>(FMode)]));
    FLblOldName->setText(Tr(TxtOldName));
    FLblNewName->setText(Tr(TxtNewName));
    FEdtOldName->setAccessibleName(WithoutColon(Tr(TxtOldName)));
    FEdtNewName->setAccessibleName(WithoutColon(Tr(TxtNewName)));
    SetButton(FBtnRename, TxtRenameButton);
    SetButton(FBtnCancel, TxtCancelButton);
}

void TFormOpActionListRename::AfterLanguageChanged() {
    Retranslate();
}

void TFormOpActionListRename::Prepare(TRenameMode AMode, const QString& AOldName,
                                      const QString& ACategory) {
    FMode = AMode;
    FOldName = AOldName;
    FCategory = ACategory;
    // An action's caption may hold any character; names of files and folders may not.
    FEdtNewName->SetFileNameCharsOnly(AMode != TRenameMode::rnmAction);
    FEdtOldName->setText(AOldName);
    // The edit starts with the old name selected, so typing replaces it; left unchanged, the
    // button stays disabled.
    FEdtNewName->setText(AOldName);
    FEdtNewName->selectAll();
    FEdtNewName->setFocus();
    // Retranslate again because the title depends on the mode just set.
    Retranslate();
    UpdateButton();
}

QString TFormOpActionListRename::Execute(TRenameMode AMode, const QString& AOldName,
                                         const QString& ACategory) {
    Prepare(AMode, AOldName, ACategory);
    return exec() == QDialog::Accepted ? NewName() : QString();
}

QString TFormOpActionListRename::NewName() const {
    return FEdtNewName->text();
}

void TFormOpActionListRename::UpdateButton() {
    const QString name = FEdtNewName->text();
    // Exact comparison: a change of case alone is a rename.
    FBtnRename->setEnabled(!name.trimmed().isEmpty() && name != FOldName);
}

QString TFormOpActionListRename::Refusal(const QString& AName) const {
    // Actions accept any name; categories follow CategoryNameRefusal; a list name is refused when
    // it gives no file name or when a file of that name already exists in FCategory.
    switch (FMode) {
    case TRenameMode::rnmAction:
        return {};
    case TRenameMode::rnmCategory:
        return CategoryNameRefusal(AName);
    case TRenameMode::rnmList: {
        const QString file = GetListFileName(FCategory, AName);
        if (file.isEmpty())
            return InvalidNameMessage(AName);
        return QFileInfo::exists(file) ? ListExistsMessage(AName) : QString();
    }
    }
    // Reached only for a mode value outside the three cases.
    return {};
}

bool TFormOpActionListRename::TryAccept() {
    if (!FBtnRename->isEnabled())
        return false;
    const QString refusal = Refusal(NewName());
    if (!refusal.isEmpty()) {
        // On a refusal the dialog stays open with the name selected for correction.
        ShowMessage(this, OnMessage, refusal);
        FEdtNewName->setFocus();
        FEdtNewName->selectAll();
        return false;
    }
    accept();
    return true;
}

// --- new category ---------------------------------------------------------------------------

TFormOpActionListNew::TFormOpActionListNew(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormOpActionListNew"_s);
    Register();
    setModal(true);

    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblNewHeading"_s);
    // The heading's own font is made bold, keeping its family and size.
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    FEdtName = new TFileNameEdit(this);
    FEdtName->setObjectName(u"edtCategoryName"_s);
    FLblName = new QLabel(this);
    FLblName->setObjectName(u"lblName"_s);
    FLblName->setBuddy(FEdtName);
    FBtnOk = new QPushButton(this);
    FBtnOk->setObjectName(u"btnNewOk"_s);
    FBtnOk->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnNewCancel"_s);
    FBtnCancel->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(FLblName);
    row->addWidget(FEdtName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnOk);
    buttons->addWidget(FBtnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(row);
    main->addStretch(1);
    main->addLayout(buttons);
    setMinimumWidth(360);
    setTabOrder(FEdtName, FBtnOk);
    setTabOrder(FBtnOk, FBtnCancel);

    connect(FEdtName, &QLineEdit::textChanged, this, &TFormOpActionListNew::UpdateButton);
    connect(FBtnOk, &QPushButton::clicked, this, &TFormOpActionListNew::TryAccept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    UpdateButton();
    // Unlike the rename dialog it sets no window hook; the QPointer alone follows its lifetime.
    NewInstance() = this;
}

TFormOpActionListNew::~TFormOpActionListNew() = default;

TFormOpActionListNew* TFormOpActionListNew::Instance() {
    return NewInstance();
}

void TFormOpActionListNew::Retranslate() {
    setWindowTitle(Tr(TxtNewTitle));
    FLblHeading->setText(Tr(TxtNewHeading));
    FLblName->setText(Tr(TxtNameLabel));
    FEdtName->setAccessibleName(WithoutColon(Tr(TxtNameLabel)));
    SetButton(FBtnOk, TxtOkButton);
    SetButton(FBtnCancel, TxtCancelButton);
}

void TFormOpActionListNew::AfterLanguageChanged() {
    Retranslate();
}

void TFormOpActionListNew::Prepare() {
    // Every showing starts with an empty name.
    FEdtName->clear();
    FEdtName->setFocus();
    UpdateButton();
}

QString TFormOpActionListNew::Execute() {
    Prepare();
    return exec() == QDialog::Accepted ? Name() : QString();
}

QString TFormOpActionListNew::Name() const {
    return FEdtName->text();
}

void TFormOpActionListNew::UpdateButton() {
    // Only blank names are caught here; the category rules run when the user accepts.
    FBtnOk->setEnabled(!FEdtName->text().trimmed().isEmpty());
}

bool TFormOpActionListNew::TryAccept() {
    if (!FBtnOk->isEnabled())
        return false;
    // The same rule as renaming a category, so both dialogs refuse the same names.
    const QString refusal = CategoryNameRefusal(Name());
    if (!refusal.isEmpty()) {
        ShowMessage(this, OnMessage, refusal);
        FEdtName->setFocus();
        FEdtName->selectAll();
        return false;
    }
    accept();
    return true;
}

} // namespace quillon
