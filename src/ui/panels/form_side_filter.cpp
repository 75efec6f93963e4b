/*
 * Builds the filter page and keeps its controls and the shared criteria in step in both
 * directions. Edits and a kind chosen from the criterion menu go through ApplyTexts. ApplyTexts
 * stores the kind and both texts only when it gets the criteria lock without waiting; otherwise
 * the single-shot retry timer calls it again, and a real change plans a list update. Criteria
 * loaded on another thread call back through a queued call that refills the boxes and stores them
 * again. The count label is refreshed on every action-handler state change and on every
 * retranslation.
 */
#include "ui/panels/form_side_filter.h"

#include "core/engine/preview.h"
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/panels/sort_kind_menu.h"
#include "ui/widgets/file_name_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <mutex>

namespace quillon {

namespace {

// Source texts: the constructor registers each one with the language manager, and Tr translates
// them whenever the labels are retranslated.
const char16_t* const Heading = u"Filter:";
const char16_t* const TypeText = u"Typ:";
const char16_t* const InclText = u"Enthält:";
const char16_t* const ExclText = u"Enthält nicht:";
const char16_t* const CountText = u"Filter";

// Looks up the current language's text for a source string; the constructor registers all five
// before Build first uses them.
QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

} // namespace

// Binds the page to the program-wide criteria, action handler and preview.
TFormSideFilter::TFormSideFilter(QWidget* parent)
    : TFormSideFilter(Criteria(), ActionHandler(), &Preview(), parent) {}

TFormSideFilter::TFormSideFilter(TCriteria& criteria, TActionHandler& handler, TPreview* preview,
                                 QWidget* parent)
    : QWidget(parent), FCriteria(criteria), FHandler(handler), FPreview(preview) {
    setObjectName(QStringLiteral("FormSideFilter"));
    // Registration comes before Build, because Build ends in RetranslateUi, which already
    // translates these texts.
    for (const char16_t* t : {Heading, TypeText, InclText, ExclText, CountText})
        LanguageManager().Add(QString::fromUtf16(t));
    Build();
    // A retry while the list update holds the criteria (it filters under their lock).
    FRetry.setSingleShot(true);
    // 15 ms between attempts; the timer is single-shot, so ApplyTexts restarts it after each
    // failed try until it gets the lock.
    FRetry.setInterval(15);
    connect(&FRetry, &QTimer::timeout, this, &TFormSideFilter::ApplyTexts);
    // From here on OnStateChanged keeps the count label current; the destructor removes the
    // receiver again.
    FHandler.AddReceiver(this);
    // The callback captures this, so the destructor clears it before the panel goes away.
    FCriteria.SetOnFilterSettingsLoaded([this] {
        // Fired on the thread that loaded the list; the panel follows on its own thread.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The boxes are refilled from the criteria, then TextsEdited activates the preview
                // and stores them back; a list update is planned only if SetTextFilter reports a
                // change.
                ShowFilterSettings();
                TextsEdited();
            },
            Qt::QueuedConnection);
    });
    // Shows whatever filter the criteria already hold when the page is created; this also replaces
    // the default FKind.
    ShowFilterSettings();
    // The object name set above is the key here; the side pager registers its filter page under
    // the same name.
    DockForm(this, objectName());
}

// Both the load callback and the handler's receiver list hold this pointer, so both are cleared
// here.
TFormSideFilter::~TFormSideFilter() {
    FCriteria.SetOnFilterSettingsLoaded(nullptr);
    FHandler.RemoveReceiver(this);
}

void TFormSideFilter::Build() {
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(QStringLiteral("lblFilterHeading"));
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);

    FLblType = new QLabel(this);
    FLblType->setObjectName(QStringLiteral("lblFilterType"));
    // A flat button serves as a link-like label; clicking it opens the criterion menu below it.
    FLblFilterKind = new QPushButton(this);
    FLblFilterKind->setObjectName(QStringLiteral("lblFilterKind"));
    FLblFilterKind->setFlat(true);
    FLblFilterKind->setCursor(Qt::PointingHandCursor);
    FLblFilterKind->setStyleSheet(
        QStringLiteral("text-align: left; padding: 2px 4px; color: rgb(65,135,170);"));
    // The buddy lets the type label's mnemonic move focus to the button.
    FLblType->setBuddy(FLblFilterKind);
    FKindMenu = new QMenu(this);
    FKindMenu->setObjectName(QStringLiteral("pmFilterKind"));
    connect(FLblFilterKind, &QPushButton::clicked, this, [this] {
        // The menu is rebuilt on each click so that its check mark follows the current FKind.
        BuildSortKindMenu(FKindMenu, FKind, [this](TSortKind k) { ChooseKind(k); });
        // Pops up just under the button's left edge, in global coordinates.
        FKindMenu->popup(FLblFilterKind->mapToGlobal(QPoint(0, FLblFilterKind->height())));
    });

    // Both term boxes are built alike. Only user edits run TextsEdited, because textEdited is not
    // emitted by setText; that is why ShowFilterSettings does not write back.
    auto makeEdit = [this](const char* name) {
        auto* e = new TFileNameEdit(this);
        e->setObjectName(QLatin1String(name));
        // Terms are joined by "|" and values hold paths and dates: every character is allowed.
        e->SetFileNameCharsOnly(false);
        e->setClearButtonEnabled(true);
        connect(e, &QLineEdit::textEdited, this, &TFormSideFilter::TextsEdited);
        return e;
    };
    FLblIncl = new QLabel(this);
    FLblIncl->setObjectName(QStringLiteral("lblFilterIncl"));
    FEdtFilterIncl = makeEdit("edtFilterIncl");
    FLblIncl->setBuddy(FEdtFilterIncl);
    FLblExcl = new QLabel(this);
    FLblExcl->setObjectName(QStringLiteral("lblFilterExcl"));
    FEdtFilterExcl = makeEdit("edtFilterExcl");
    FLblExcl->setBuddy(FEdtFilterExcl);

    FLblFilterCount = new QLabel(this);
    FLblFilterCount->setObjectName(QStringLiteral("lblFilterCount"));
    // Interaction flags reset the focus policy, so they come first.
    FLblFilterCount->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    FLblFilterCount->setFocusPolicy(Qt::TabFocus);
    FLblFilterCount->setStyleSheet(QStringLiteral("color: rgb(90,90,90);"));

    // Only the type row uses a grid: the label column keeps its width and the button takes the
    // rest through the stretch on column 1.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FLblType, 0, 0);
    grid->addWidget(FLblFilterKind, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(FLblHeading);
    layout->addLayout(grid);
    layout->addWidget(FLblIncl);
    layout->addWidget(FEdtFilterIncl);
    layout->addWidget(FLblExcl);
    layout->addWidget(FEdtFilterExcl);
    layout->addSpacing(6);
    layout->addWidget(FLblFilterCount);
    layout->addStretch(1);
    // Tab moves from the kind button to the include box, the exclude box, then the count label.
    setTabOrder(FLblFilterKind, FEdtFilterIncl);
    setTabOrder(FEdtFilterIncl, FEdtFilterExcl);
    setTabOrder(FEdtFilterExcl, FLblFilterCount);

    // The help key anywhere inside the page opens the help.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(); });
    // Gives the new widgets their first texts; at this point FKind still holds its default
    // sokCurrentName, and the count comes from the criteria's excluded count.
    RetranslateUi();
}

// Sets every visible and accessible text from the current language; the kind button's accessible
// name joins the type label and the chosen kind's caption.
void TFormSideFilter::RetranslateUi() {
    FLblHeading->setText(Tr(Heading));
    FLblType->setText(Tr(TypeText));
    FLblIncl->setText(Tr(InclText));
    FLblExcl->setText(Tr(ExclText));
    FLblFilterKind->setText(GetSortKindCaptionWithGroup(FKind));
    FLblFilterKind->setAccessibleName(FLblType->text() + QLatin1Char(' ') + FLblFilterKind->text());
    FEdtFilterIncl->setAccessibleName(FLblIncl->text());
    FEdtFilterExcl->setAccessibleName(FLblExcl->text());
    UpdateCount();
}

void TFormSideFilter::AfterLanguageChanged() {
    RetranslateUi();
}

// An invalid colour leaves the palette as it is.
void TFormSideFilter::UpdateColors(const QColor& background) {
    if (!background.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    // Without auto-fill the Window colour would not be painted behind the page.
    setAutoFillBackground(true);
}

void TFormSideFilter::OnStateChanged(TActionHandler&) {
    UpdateCount();
}

// Example: with 7 items excluded, the label reads the translated count text followed by ": 7".
// Setting the text only when it differs spares a repaint and an accessible-name change on every
// state notification.
void TFormSideFilter::UpdateCount() {
    const QString text =
        Tr(CountText) + QStringLiteral(": ") + QString::number(FCriteria.ExcludedCount());
    if (FLblFilterCount->text() != text) {
        FLblFilterCount->setText(text);
        FLblFilterCount->setAccessibleName(text);
    }
}

// Works on a copy, so the criteria are not held while the boxes are filled.
void TFormSideFilter::ShowFilterSettings() {
    const TTextFilter filter = FCriteria.TextFilterCopy();
    FKind = filter.Kind();
    // An action list may bring any text; the boxes show what the filter will hold.
    FEdtFilterIncl->setText(filter.IncludeText());
    FEdtFilterExcl->setText(filter.ExcludeText());
    RetranslateUi();
}

// Choosing the current kind again does nothing; a new kind updates the button caption and stores
// the texts under it.
void TFormSideFilter::ChooseKind(TSortKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
    RetranslateUi();
    ApplyTexts();
}

// Each keystroke sets the preview active (when there is one) and stores the texts at once.
void TFormSideFilter::TextsEdited() {
    if (FPreview)
        FPreview->SetPreviewState(TPreviewStateType::pstActive);
    ApplyTexts();
}

void TFormSideFilter::ApplyTexts() {
    // try_to_lock never blocks the UI thread while a list update filters under this lock. On
    // failure the single-shot timer is restarted, so a burst of typing ends in one later attempt
    // that reads the boxes' latest texts.
    std::unique_lock lock(FCriteria.Lock(), std::try_to_lock);
    if (!lock.owns_lock()) {
        FRetry.start();
        return;
    }
    const bool changed =
        FCriteria.SetTextFilter(FKind, FEdtFilterIncl->text(), FEdtFilterExcl->text());
    lock.unlock();
    // Only a real change plans a list update, so storing the same texts again costs nothing.
    if (changed)
        FHandler.States().UpdateList().MarkAsPlanned();
}

} // namespace quillon
