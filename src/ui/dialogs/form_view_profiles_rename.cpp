/*
 * Asks for a new name for a profile. Prepare shows the old name read-only and preselects it in the
 * new-name field. The Rename button is enabled only while the new name is not blank and differs
 * from the old one. TryAccept also rejects a name for which GetProfileFileName returns an empty
 * string: it shows the message through the OnMessage seam or a warning box, and the dialog stays
 * open. Execute returns the entered name on acceptance and an empty string otherwise.
 */
#include "ui/dialogs/form_view_profiles_rename.h"

#include "persistence/action_list_library.h"
#include "persistence/column_info.h"
#include "translation/language_manager.h"
#include "ui/widgets/file_name_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const char16_t* const Title = u"Profil umbenennen";
const char16_t* const Heading = u"Neuen Namen vergeben:";
const char16_t* const OldName = u"Aktueller Name:";
const char16_t* const NewNameLabel = u"Neuer Name:";
const char16_t* const Rename = u"Umbenennen";
const char16_t* const Cancel = u"Abbrechen";

QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// A QPointer, so Instance yields nullptr once the dialog is destroyed.
QPointer<TFormViewProfilesRename>& TheInstance() {
    static QPointer<TFormViewProfilesRename> p;
    return p;
}

} // namespace

QStringList TFormViewProfilesRename::AllTexts() {
    QStringList texts;
    for (const char16_t* t : {Title, Heading, OldName, NewNameLabel, Rename, Cancel})
        texts << QString::fromUtf16(t);
    return texts;
}

TFormViewProfilesRename::TFormViewProfilesRename(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormViewProfilesRename"_s);
    setModal(true);
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);

    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    FEdtOldName = new QLineEdit(this);
    FEdtOldName->setObjectName(u"edtOldName"_s);
    FEdtOldName->setReadOnly(true);
    FLblOldName = new QLabel(this);
    FLblOldName->setObjectName(u"lblOldName"_s);
    FLblOldName->setBuddy(FEdtOldName);
    FEdtNewName = new TFileNameEdit(this);
    FEdtNewName->setObjectName(u"edtNewName"_s);
    FLblNewName = new QLabel(this);
    FLblNewName->setObjectName(u"lblNewName"_s);
    FLblNewName->setBuddy(FEdtNewName);
    FBtnRename = new QPushButton(this);
    FBtnRename->setObjectName(u"btnRename"_s);
    FBtnRename->setDefault(true);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnCancel"_s);
    // Only Rename is the default button, so Enter does not trigger Cancel.
    FBtnCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(FLblOldName, 0, 0);
    grid->addWidget(FEdtOldName, 0, 1);
    grid->addWidget(FLblNewName, 1, 0);
    grid->addWidget(FEdtNewName, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnRename);
    buttons->addWidget(FBtnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);
    setMinimumWidth(400);
    setTabOrder(FEdtNewName, FBtnRename);
    setTabOrder(FBtnRename, FBtnCancel);
    // The new-name field comes first and the read-only old name last in the Tab order.
    setTabOrder(FBtnCancel, FEdtOldName);

    // Every edit re-checks whether Rename may be enabled.
    connect(FEdtNewName, &QLineEdit::textChanged, this, &TFormViewProfilesRename::UpdateButton);
    connect(FBtnRename, &QPushButton::clicked, this, &TFormViewProfilesRename::TryAccept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    // Both fields are still empty here, so Rename starts disabled.
    UpdateButton();
    TheInstance() = this;
}

TFormViewProfilesRename::~TFormViewProfilesRename() = default;

TFormViewProfilesRename* TFormViewProfilesRename::Instance() {
    return TheInstance();
}

void TFormViewProfilesRename::Retranslate() {
    setWindowTitle(Tr(Title));
    FLblHeading->setText(Tr(Heading));
    FLblOldName->setText(Tr(OldName));
    FLblNewName->setText(Tr(NewNameLabel));
    FBtnRename->setText(Tr(Rename));
    FBtnCancel->setText(Tr(Cancel));
    // The colon is removed from the labels for the accessible names, for example "Aktueller Name:"
    // gives "Aktueller Name".
    FEdtOldName->setAccessibleName(Tr(OldName).remove(u':'));
    FEdtNewName->setAccessibleName(Tr(NewNameLabel).remove(u':'));
    FBtnRename->setAccessibleName(FBtnRename->text());
    FBtnCancel->setAccessibleName(FBtnCancel->text());
}

void TFormViewProfilesRename::AfterLanguageChanged() {
    Retranslate();
}

void TFormViewProfilesRename::Prepare(const QString& AOldName) {
    // FOldName is set before the field text, so the textChanged handler triggered by setText
    // already compares against the new old name.
    FOldName = AOldName;
    FEdtOldName->setText(AOldName);
    // The new name starts equal to the old one, so Rename stays disabled until it is edited;
    // selectAll lets typing replace the whole name.
    FEdtNewName->setText(AOldName);
    FEdtNewName->selectAll();
    FEdtNewName->setFocus();
    Retranslate();
    // setText emits no textChanged when the text is unchanged, so the button state is refreshed
    // explicitly.
    UpdateButton();
}

QString TFormViewProfilesRename::Execute(const QString& AOldName) {
    Prepare(AOldName);
    // A cancelled dialog gives an empty string; an accepted one never does, because Rename
    // requires a name that is not blank.
    return exec() == QDialog::Accepted ? NewName() : QString();
}

QString TFormViewProfilesRename::NewName() const {
    return FEdtNewName->text();
}

void TFormViewProfilesRename::UpdateButton() {
    const QString name = FEdtNewName->text();
    // The comparison is untrimmed: with old name "Standard", the text "Standard" and "   " keep
    // Rename disabled, while " Standard" enables it.
    FBtnRename->setEnabled(!name.trimmed().isEmpty() && name != FOldName);
}

bool TFormViewProfilesRename::TryAccept() {
    if (!FBtnRename->isEnabled())
        return false;
    // An empty file name means this name cannot be used for a profile.
    if (GetProfileFileName(NewName()).isEmpty()) {
        const QString text = InvalidNameMessage(NewName());
        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        // Focus returns with the text selected, so the user can retype the name at once.
        FEdtNewName->setFocus();
        FEdtNewName->selectAll();
        return false;
    }
    accept();
    return true;
}

} // namespace quillon
