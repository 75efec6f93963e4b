/*
 * Builds the action area: a client panel registered as the dock host for the action list editor,
 * above a status row with the progress picture, the hint text, a cancel link, the filter count and
 * the preview toggle. It receives the action handler's state changes, and each one passes the
 * progress event to THintDisplay, shows the cancel link only while adding items is to be executed,
 * and refreshes the toggle and the count. Clicks do not act directly; they mark an activity as
 * planned for the handler.
 */
#include "ui/main/form_actions.h"

#include "core/engine/preview.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/ordering/criteria.h"
#include "translation/language_manager.h"
#include "ui/main/hint_display.h"
#include "ui/main/window_access.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

const char16_t* const CancelText = u"Vorgang abbrechen";
const char16_t* const PreviewAutoText = u"Vorschau (Auto)";
const char16_t* const PreviewOnText = u"Vorschau (An)";
const char16_t* const FilterText = u"Filter";
const char16_t* const TitleText = u"Aktionen";

QString Tr(const char16_t* text) {
    return LanguageManager().Translate(QString::fromUtf16(text));
}

} // namespace

TFormActions::TFormActions(QWidget* parent)
    : QWidget(parent), FClient(new QWidget(this)), FImage(new TProgressImage(this)),
      FLabel(new QLabel(this)), FCancel(new QPushButton(this)), FFilterCount(new QLabel(this)),
      FPreviewState(new QCheckBox(this)) {
    for (const char16_t* t : {CancelText, PreviewAutoText, PreviewOnText, FilterText, TitleText})
        LanguageManager().Add(QString::fromUtf16(t));
    setObjectName(QStringLiteral("FormActions"));
    setWindowTitle(Tr(TitleText));
    FClient->setObjectName(QStringLiteral("pnlClient"));
    FImage->setObjectName(QStringLiteral("imgProgress"));
    FLabel->setObjectName(QStringLiteral("lblHint"));
    FCancel->setObjectName(QStringLiteral("lblCancel"));
    FFilterCount->setObjectName(QStringLiteral("lblFilterCount"));
    FPreviewState->setObjectName(QStringLiteral("chkPreviewState"));

    FCancel->setText(Tr(CancelText));
    FCancel->setFlat(true);
    FCancel->setCursor(Qt::PointingHandCursor);
    // A flat button styled as an underlined link that can still take keyboard focus, which a
    // dotted outline shows.
    FCancel->setStyleSheet(QStringLiteral(
        "QPushButton { color: rgb(40,100,160); text-decoration: underline; border: none; "
        "padding: 0 4px; } QPushButton:focus { outline: 1px dotted; }"));
    FCancel->hide();
    FImage->setAccessibleName(Tr(u"Fortschritt"));
    LanguageManager().Add(QStringLiteral("Fortschritt"));
    // Tab focus and keyboard selection let keyboard users reach and read the filter count, which a
    // plain label would not allow.
    FFilterCount->setFocusPolicy(Qt::TabFocus);
    FFilterCount->setTextInteractionFlags(Qt::TextSelectableByKeyboard);

    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("pnlStatus"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(FImage);
    row->addWidget(FLabel, 1);
    row->addWidget(FCancel);
    row->addStretch();
    row->addWidget(FFilterCount);
    row->addSpacing(12);
    row->addWidget(FPreviewState);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FClient, 1);
    layout->addWidget(status);
    auto* clientLayout = new QVBoxLayout(FClient);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    // The action list editor docks into FClient under this host name.
    RegisterDockHost(QStringLiteral("FormOpActionList"), FClient);

    FHintDisplay = new THintDisplay(FLabel, FImage, this);
    // The hint display pulls the folder and file counts of the current loading from the planner
    // whenever it needs them.
    FHintDisplay->SetCountSource([] {
        const TCountInfo c = Planner().LoadingCountInfo();
        return std::pair<int, int>{c.FolderCount, c.FileCount};
    });
    QObject::connect(FCancel, &QPushButton::clicked, this,
                     [] { ActionStates().CancelAddItems().MarkAsPlanned(); });
    // The click's own toggle is overwritten by UpdatePreviewState: preview is always set active
    // here, so clicking the checked box leaves it checked as "Vorschau (An)".
    QObject::connect(FPreviewState, &QCheckBox::clicked, this, [this] {
        Preview().SetPreviewState(TPreviewStateType::pstActive);
        ActionStates().CalculatePreview().MarkAsPlanned();
        UpdatePreviewState();
    });
    setTabOrder(FCancel, FFilterCount);
    setTabOrder(FFilterCount, FPreviewState);

    UpdatePreviewState();
    UpdateFilterCount();
    // Registers this form for OnStateChanged; the destructor removes it again.
    ActionHandler().AddReceiver(this);
    DockForm(this, QStringLiteral("FormActions"));
}

TFormActions::~TFormActions() {
    ActionHandler().RemoveReceiver(this);
}

void TFormActions::SetHintText(const QString& AText) {
    FHintDisplay->SetNewHint(AText);
}

void TFormActions::UpdateColors() {
    FFilterCount->setStyleSheet(QStringLiteral("color: rgb(90,90,90);"));
}

void TFormActions::OnStateChanged(TActionHandler& handler) {
    const TActionStates& s = handler.States();
    FHintDisplay->SetNewProgressEvent(s.ActionToExecute());
    // The cancel link is visible only while adding items is to be executed.
    FCancel->setVisible(s.IsToExecute(TActivity::AddItems));
    UpdatePreviewState();
    UpdateFilterCount();
}

void TFormActions::AfterLanguageChanged() {
    setWindowTitle(Tr(TitleText));
    FCancel->setText(Tr(CancelText));
    FImage->setAccessibleName(Tr(u"Fortschritt"));
    UpdatePreviewState();
    UpdateFilterCount();
}

void TFormActions::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateFilterCount();
}

void TFormActions::UpdatePreviewState() {
    // Checked means the preview is forced active; any other preview state shows unchecked as
    // "Vorschau (Auto)".
    const bool active = Preview().PreviewState() == TPreviewStateType::pstActive;
    FPreviewState->setText(Tr(active ? PreviewOnText : PreviewAutoText));
    FPreviewState->setChecked(active);
}

void TFormActions::UpdateFilterCount() {
    const QString text =
        Tr(FilterText) + QStringLiteral(": ") + QString::number(Criteria().ExcludedCount());
    // E.g. 3 excluded items give "Filter: 3"; the label and its accessible name are set only when
    // the text differs.
    if (FFilterCount->text() != text) {
        FFilterCount->setText(text);
        FFilterCount->setAccessibleName(text);
    }
}

} // namespace quillon
