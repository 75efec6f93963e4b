/*
 * Lets the user edit the live sort settings: the constructor builds the controls, registers the
 * texts with the language manager, fills the controls from the live settings and makes itself the
 * target of the ShowSortSettings hook. The criterion lives only in FKind, chosen from a menu and
 * shown as the caption of a flat button; direction and switches live in their radio and check
 * boxes. Only ApplyAndClose writes these into the live settings, under the settings' lock, then
 * calls the scheduling callback and accepts, so closing the dialog any other way leaves the live
 * settings as they were. Retranslate runs after every change of kind or language, because the kind
 * caption and the accessible names are set there.
 */
#include "ui/dialogs/form_sort_settings.h"

#include "core/items/action_handler.h"
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/panels/sort_kind_menu.h"

#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMutexLocker>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

// The German texts are the keys: Tr looks up their translation, and AllTexts gives the same list
// to the constructor so that each one is registered before it is first translated.
const char16_t* const Title = u"Sortierung";
const char16_t* const Heading = u"Sortierung anpassen";
const char16_t* const SortBy = u"Sortiere nach:";
const char16_t* const Direction = u"Sortierrichtung:";
const char16_t* const Up = u"Aufsteigend";
const char16_t* const Down = u"Absteigend";
const char16_t* const SubDirs = u"Unterordner gesondert sortieren";
const char16_t* const Numbers = u"Enthaltene Zahlen nach ihrem Wert sortieren";
const char16_t* const Zeros = u"führende Nullen ignorieren";
const char16_t* const Ok = u"OK";

// Translates on every call, so each Retranslate picks up the language that is current at that
// moment.
QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// A function-local QPointer: it turns null when the dialog is destroyed, so Instance returns
// nullptr rather than a dangling pointer.
QPointer<TFormSortSettings>& TheInstance() {
    static QPointer<TFormSortSettings> p;
    return p;
}

} // namespace

QStringList TFormSortSettings::AllTexts() {
    QStringList texts;
    for (const char16_t* t :
         {Title, Heading, SortBy, Direction, Up, Down, SubDirs, Numbers, Zeros, Ok})
        texts << QString::fromUtf16(t);
    return texts;
}

// Delegates to the second constructor: it edits the program's criteria sort settings, and "OK"
// marks the list update as planned.
TFormSortSettings::TFormSortSettings(QWidget* parent)
    : TFormSortSettings(
          Criteria().Sort(), [] { ActionStates().UpdateList().MarkAsPlanned(); }, parent) {}

// FLive is kept as a reference, so the settings passed in must outlive the dialog.
TFormSortSettings::TFormSortSettings(TSortSettings& live, std::function<void()> scheduleUpdate,
                                     QWidget* parent)
    : QDialog(parent), FLive(live), FScheduleUpdate(std::move(scheduleUpdate)) {
    setObjectName(u"FormSortSettings"_s);
    setModal(true);
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
    // Build must come first, because Retranslate and Prepare dereference the widgets it creates.
    Build();
    Retranslate();
    Prepare();
    TheInstance() = this;
    // The hook captures this; the destructor clears it, so no call reaches a destroyed dialog.
    WindowHooks().ShowSortSettings = [this] {
        Execute();
    };
}

TFormSortSettings::~TFormSortSettings() {
    // Only the newest dialog clears the hook; an older one destroyed later leaves the newer one's
    // hook in place.
    if (TheInstance() == this)
        WindowHooks().ShowSortSettings = nullptr;
}

TFormSortSettings* TFormSortSettings::Instance() {
    return TheInstance();
}

void TFormSortSettings::Build() {
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(u"lblHeading"_s);
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);

    FLblSortBy = new QLabel(this);
    FLblSortBy->setObjectName(u"lblSortBy"_s);
    // A clickable label: a flat button, so the keyboard reaches it too.
    FLblSortKind = new QPushButton(this);
    FLblSortKind->setObjectName(u"lblSortKind"_s);
    FLblSortKind->setFlat(true);
    // Without autoDefault, pressing Enter while the kind button has focus still triggers "OK", the
    // default button.
    FLblSortKind->setAutoDefault(false);
    FLblSortKind->setCursor(Qt::PointingHandCursor);
    FLblSortKind->setStyleSheet(u"text-align: left; padding: 2px 4px; color: rgb(65,135,170);"_s);
    FLblSortBy->setBuddy(FLblSortKind);
    // Created once; OpenKindMenu refills it on every opening.
    FKindMenu = new QMenu(this);
    FKindMenu->setObjectName(u"pmSortKind"_s);
    connect(FLblSortKind, &QPushButton::clicked, this, &TFormSortSettings::OpenKindMenu);

    FLblDirection = new QLabel(this);
    FLblDirection->setObjectName(u"lblDirection"_s);
    FRbUp = new QRadioButton(this);
    FRbUp->setObjectName(u"rbUp"_s);
    FRbDown = new QRadioButton(this);
    FRbDown->setObjectName(u"rbDown"_s);
    // The mnemonic of the direction label moves focus to the "Aufsteigend" button.
    FLblDirection->setBuddy(FRbUp);
    FChkSubDirs = new QCheckBox(this);
    FChkSubDirs->setObjectName(u"chkSubDirsSeparately"_s);
    FChkNumbers = new QCheckBox(this);
    FChkNumbers->setObjectName(u"chkNumbersByValue"_s);
    FChkZeros = new QCheckBox(this);
    FChkZeros->setObjectName(u"chkIgnoreLeadingZeros"_s);
    FBtnOk = new QPushButton(this);
    FBtnOk->setObjectName(u"btnOk"_s);
    FBtnOk->setDefault(true);
    connect(FBtnOk, &QPushButton::clicked, this, &TFormSortSettings::ApplyAndClose);

    auto* grid = new QGridLayout;
    grid->addWidget(FLblSortBy, 0, 0);
    grid->addWidget(FLblSortKind, 0, 1);
    grid->addWidget(FLblDirection, 1, 0);
    auto* dirs = new QHBoxLayout;
    dirs->addWidget(FRbUp);
    dirs->addWidget(FRbDown);
    dirs->addStretch(1);
    grid->addLayout(dirs, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FBtnOk);
    auto* main = new QVBoxLayout(this);
    main->addWidget(FLblHeading);
    main->addSpacing(4);
    main->addLayout(grid);
    main->addSpacing(4);
    main->addWidget(FChkSubDirs);
    main->addWidget(FChkNumbers);
    // The zeros matter only for numbers compared by value: shown under that switch.
    auto* zeros = new QHBoxLayout;
    zeros->addSpacing(20);
    zeros->addWidget(FChkZeros);
    main->addLayout(zeros);
    main->addStretch(1);
    main->addLayout(buttons);
    setMinimumWidth(420);

    // The chain starts at the kind button, which Prepare gives the first focus.
    setTabOrder(FLblSortKind, FRbUp);
    setTabOrder(FRbUp, FRbDown);
    setTabOrder(FRbDown, FChkSubDirs);
    setTabOrder(FChkSubDirs, FChkNumbers);
    setTabOrder(FChkNumbers, FChkZeros);
    setTabOrder(FChkZeros, FBtnOk);
}

void TFormSortSettings::Retranslate() {
    setWindowTitle(Tr(Title));
    FLblHeading->setText(Tr(Heading));
    FLblSortBy->setText(Tr(SortBy));
    FLblDirection->setText(Tr(Direction));
    FRbUp->setText(Tr(Up));
    FRbDown->setText(Tr(Down));
    FChkSubDirs->setText(Tr(SubDirs));
    FChkNumbers->setText(Tr(Numbers));
    FChkZeros->setText(Tr(Zeros));
    FBtnOk->setText(Tr(Ok));
    // The caption always follows FKind, so choosing a kind or changing the language both come
    // through here.
    const QString kind = GetSortKindCaptionWithGroup(FKind);
    FLblSortKind->setText(kind);
    // The label says what it is; the kind follows as its value.
    FLblSortKind->setAccessibleName(Tr(SortBy).remove(u':') + u' ' + kind);
    // Copies each control's current text, so it has to run after the setText calls above.
    for (QWidget* w : std::initializer_list<QWidget*>{FRbUp, FRbDown, FChkSubDirs, FChkNumbers,
                                                      FChkZeros, FBtnOk})
        w->setAccessibleName(w->property("text").toString());
}

void TFormSortSettings::AfterLanguageChanged() {
    Retranslate();
}

void TFormSortSettings::Prepare() {
    // The controls are filled from a copy; nothing the user changes reaches FLive before
    // ApplyAndClose.
    const TSortSettings live = FLive.Copy();
    FKind = live.Kind();
    (live.Direction() == TSortDirection::sodUp ? FRbUp : FRbDown)->setChecked(true);
    FChkSubDirs->setChecked(live.SubDirsSeparately());
    FChkNumbers->setChecked(live.NumbersByValue());
    FChkZeros->setChecked(live.IgnoreLeadingZeros());
    // Needed so that the kind button's caption shows the FKind just read.
    Retranslate();
    FLblSortKind->setFocus();
}

bool TFormSortSettings::Execute() {
    // Filling the controls again on each showing drops edits left from an earlier showing that was
    // not closed with "OK".
    Prepare();
    return exec() == QDialog::Accepted;
}

void TFormSortSettings::OpenKindMenu() {
    // The menu is rebuilt with the current FKind, and picking an entry goes through ChooseKind.
    BuildSortKindMenu(FKindMenu, FKind, [this](TSortKind k) { ChooseKind(k); });
    // At the mouse when the mouse clicked; below the label when the keyboard did.
    const QPoint cursor = QCursor::pos();
    // A mouse click leaves the cursor inside the button, so the menu opens at the cursor; pressing
    // Space with the mouse elsewhere opens it at (0, height), just under the button.
    const bool atMouse = FLblSortKind->rect().contains(FLblSortKind->mapFromGlobal(cursor));
    FKindMenu->popup(atMouse ? cursor
                             : FLblSortKind->mapToGlobal(QPoint(0, FLblSortKind->height())));
}

void TFormSortSettings::ChooseKind(TSortKind kind) {
    // Changes only the dialog's own state; the live settings get the kind in ApplyAndClose.
    FKind = kind;
    Retranslate();
}

void TFormSortSettings::ApplyAndClose() {
    {
        // The inner block releases the lock before the callback and accept run.
        QMutexLocker lock(&FLive.Lock());
        FLive.SetKind(FKind);
        FLive.SetDirection(FRbUp->isChecked() ? TSortDirection::sodUp : TSortDirection::sodDown);
        FLive.SetSubDirsSeparately(FChkSubDirs->isChecked());
        FLive.SetNumbersByValue(FChkNumbers->isChecked());
        FLive.SetIgnoreLeadingZeros(FChkZeros->isChecked());
    }
    // The callback may be empty when the second constructor was given an empty function.
    if (FScheduleUpdate)
        FScheduleUpdate();
    // exec then returns Accepted, which makes Execute return true.
    accept();
}

} // namespace quillon
