/*
 * Runs the modal dialog that asks for a view profile's name. Execute calls Prepare to fill the
 * combo box and the edit box, runs exec, and returns the edit box text only when the dialog was
 * accepted. Picking a listed profile copies its name into the edit box. Every change of that text
 * re-checks the Save button, and Save goes through TryAccept, which refuses names that give no
 * profile file name. Instance reaches the newest constructed dialog, and Retranslate re-reads all
 * captions from the language manager.
 */
#include "ui/dialogs/form_view_profiles_save.h"

#include "persistence/action_list_library.h"
#include "persistence/column_info.h"
#include "translation/language_manager.h"
#include "ui/widgets/file_name_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const char16_t* const Title = u"Profil speichern";
const char16_t* const Heading = u"Ansichtsprofil speichern als:";
const char16_t* const Profiles = u"Vorhandene Profile:";
const char16_t* const NameLabel = u"Name:";
const char16_t* const NameHint = u"Namen eintragen";
const char16_t* const Save = u"Speichern";
const char16_t* const Cancel = u"Abbrechen";

QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// A QPointer turns null when the dialog it points to is destroyed, so Instance then returns null
// rather than a dangling pointer; each constructor overwrites it with the newest dialog.
QPointer<TFormViewProfilesSave>& TheInstance() {
    static QPointer<TFormViewProfilesSave> p;
    return p;
}

} // namespace

QStringList TFormViewProfilesSave::AllTexts() {
    QStringList texts;
    for (const char16_t* t : {Title, Heading, Profiles, NameLabel, NameHint, Save, Cancel})
        texts << QString::fromUtf16(t);
    return texts;
}

TFormViewProfilesSave::TFormViewProfilesSave(QWidget* parent) : QDialog(parent) {
    setObjectName(u"FormViewProfilesSave"_s);
    setModal(true);
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);

    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    FCbProfiles = new QComboBox(this);
    FCbProfiles->setObjectName(u"cbProfiles"_s);
    FLblProfiles = new QLabel(this);
    FLblProfiles->setObjectName(u"lblProfiles"_s);
    FLblProfiles->setBuddy(FCbProfiles);
    FEdtName = new TFileNameEdit(this);
    FEdtName->setObjectName(u"edtName"_s);
    // Lets eventFilter see the edit box's key presses before the edit box does.
    FEdtName->installEventFilter(this);
    FLblName = new QLabel(this);
    FLblName->setObjectName(u"lblName"_s);
    FLblName->setBuddy(FEdtName);
    FBtnSave = new QPushButton(this);
    FBtnSave->setObjectName(u"btnSave"_s);
    FBtnCancel = new QPushButton(this);
    FBtnCancel->setObjectName(u"btnCancel"_s);

    auto* grid = new QGridLayout;
    grid->addWidget(FLblProfiles, 0, 0);
    grid->addWidget(FCbProfiles, 0, 1);
    grid->addWidget(FLblName, 1, 0);
    grid->addWidget(FEdtName, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnSave);
    buttons->addWidget(FBtnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(buttons);
    setMinimumWidth(400);
    setTabOrder(FCbProfiles, FEdtName);
    setTabOrder(FEdtName, FBtnSave);
    setTabOrder(FBtnSave, FBtnCancel);

    // activated fires only on a user's choice, not on the setCurrentIndex in Prepare, so Prepare
    // fills the edit box itself.
    connect(FCbProfiles, &QComboBox::activated, this, [this](int index) {
        FEdtName->setText(FCbProfiles->itemText(index));
        FEdtName->selectAll();
    });
    connect(FEdtName, &QLineEdit::textChanged, this, &TFormViewProfilesSave::UpdateButton);
    connect(FBtnSave, &QPushButton::clicked, this, &TFormViewProfilesSave::TryAccept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Retranslate();
    // UpdateButton runs here because textChanged has not fired yet, so Save starts disabled while
    // the edit box is empty.
    UpdateButton();
    TheInstance() = this;
}

TFormViewProfilesSave::~TFormViewProfilesSave() = default;

TFormViewProfilesSave* TFormViewProfilesSave::Instance() {
    return TheInstance();
}

void TFormViewProfilesSave::Retranslate() {
    setWindowTitle(Tr(Title));
    FLblHeading->setText(Tr(Heading));
    FLblProfiles->setText(Tr(Profiles));
    FLblName->setText(Tr(NameLabel));
    FEdtName->setPlaceholderText(Tr(NameHint));
    FBtnSave->setText(Tr(Save));
    FBtnCancel->setText(Tr(Cancel));
    // Accessible names drop the colon of the visible label, e.g. "Name:" becomes "Name".
    FCbProfiles->setAccessibleName(Tr(Profiles).remove(u':'));
    FEdtName->setAccessibleName(Tr(NameLabel).remove(u':'));
    FBtnSave->setAccessibleName(FBtnSave->text());
    FBtnCancel->setAccessibleName(FBtnCancel->text());
}

void TFormViewProfilesSave::AfterLanguageChanged() {
    Retranslate();
}

void TFormViewProfilesSave::Prepare(const QStringList& AProfileNames, const QString& ASelected) {
    FCbProfiles->clear();
    FCbProfiles->addItems(AProfileNames);
    // indexOf gives -1 for a name not in the list and max turns that into 0, so names {"A", "B"}
    // with ASelected "C" select and copy "A". An empty list leaves no current item and an empty
    // edit box, which keeps Save disabled.
    const int index = std::max(0, static_cast<int>(AProfileNames.indexOf(ASelected)));
    FCbProfiles->setCurrentIndex(AProfileNames.isEmpty() ? -1 : index);
    FEdtName->setText(AProfileNames.isEmpty() ? QString() : AProfileNames[index]);
    FEdtName->selectAll();
    FEdtName->setFocus();
    Retranslate();
    UpdateButton();
}

QString TFormViewProfilesSave::Execute(const QStringList& AProfileNames, const QString& ASelected) {
    Prepare(AProfileNames, ASelected);
    return exec() == QDialog::Accepted ? Name() : QString();
}

QString TFormViewProfilesSave::Name() const {
    return FEdtName->text();
}

void TFormViewProfilesSave::UpdateButton() {
    // Only a blank or whitespace-only name disables Save; the text itself is not trimmed, and Name
    // returns it as typed.
    FBtnSave->setEnabled(!FEdtName->text().trimmed().isEmpty());
}

bool TFormViewProfilesSave::TryAccept() {
    // Also refuses direct calls while Save is disabled, so a blank name is never accepted.
    if (!FBtnSave->isEnabled())
        return false;
    // The edit box keeps out separators; "." and ".." would still leave the folder.
    if (GetProfileFileName(Name()).isEmpty()) {
        // OnMessage replaces the message box when it is set; either way the dialog stays open with
        // the name selected for correction.
        const QString text = InvalidNameMessage(Name());
        if (OnMessage)
            OnMessage(text);
        else
            QMessageBox::warning(this, windowTitle(), text);
        FEdtName->setFocus();
        FEdtName->selectAll();
        return false;
    }
    accept();
    return true;
}

bool TFormViewProfilesSave::eventFilter(QObject* AWatched, QEvent* AEvent) {
    // Enter in the name box goes on to "Speichern" instead of pressing it.
    if (AWatched == FEdtName && AEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(AEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FBtnSave->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key press, so it goes no further than this filter.
            return true;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

} // namespace quillon
