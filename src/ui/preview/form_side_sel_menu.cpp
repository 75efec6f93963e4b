/*
 * Builds the selection page of the side pager as a bold heading over a column of flat, link-like
 * buttons. Six of the buttons run ExecutePreviewListOp with their own list operation, and the last
 * plans a list clear through the action handler. The constructor translates the texts and connects
 * UpdateActions to the preview list view's selection changes and model resets, so enabling follows
 * the list. When a dock host for this page exists, it then moves the widget into that host.
 * RetranslateUi and UpdateActions can run again later, on language changes or when called from
 * outside.
 */
#include "ui/preview/form_side_sel_menu.h"

#include "core/items/action_handler.h"
#include "ui/main/window_access.h"
#include "ui/preview/preview_texts.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace quillon {

using namespace preview_texts;

TFormSideSelMenu::TFormSideSelMenu(TActionHandler* handler, QWidget* parent)
    : QWidget(parent), FHandler(handler ? handler : &ActionHandler()) {
    setObjectName(QStringLiteral("FormSideSelMenu"));
    // Registration comes before RetranslateUi, which translates these texts.
    preview_texts::Register();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(2);
    FLblHeading = new QLabel(this);
    FLblHeading->setObjectName(QStringLiteral("lblSelHeading"));
    QFont bold = FLblHeading->font();
    bold.setBold(true);
    FLblHeading->setFont(bold);
    layout->addWidget(FLblHeading);

    // AddLink appends to this widget's layout in call order, so these calls fix the on-screen
    // order. The spacings separate list commands, selection commands and the clear command.
    FLblListActivate = AddLink("lblListActivate");
    FLblListActivateExcl = AddLink("lblListActivateExcl");
    FLblListDeactivate = AddLink("lblListDeactivate");
    FLblListRemove = AddLink("lblListRemove");
    layout->addSpacing(10);
    FLblSelectAll = AddLink("lblSelectAll");
    FLblInvertSel = AddLink("lblInvertSel");
    layout->addSpacing(10);
    FLblClearPVList = AddLink("lblClearPVList");
    layout->addStretch(1);

    // Each link captures its operation by value; the inner lambda needs no this, because
    // ExecutePreviewListOp takes only the operation.
    auto op = [this](QPushButton* b, TPreviewListOp o) {
        connect(b, &QPushButton::clicked, this, [o] { ExecutePreviewListOp(o); });
    };
    op(FLblListActivate, TPreviewListOp::ploActivate);
    op(FLblListActivateExcl, TPreviewListOp::ploActivateExcl);
    op(FLblListDeactivate, TPreviewListOp::ploDeactivate);
    op(FLblListRemove, TPreviewListOp::ploRemove);
    op(FLblSelectAll, TPreviewListOp::ploSelectAll);
    op(FLblInvertSel, TPreviewListOp::ploInvertSel);
    // Clearing is only marked as planned in the handler's states, not carried out here.
    connect(FLblClearPVList, &QPushButton::clicked, this,
            [this] { FHandler->States().ClearList().MarkAsPlanned(); });

    RetranslateUi();
    // Follows the preview list by itself too, so its enabling never lags behind the list.
    if (QTableView* view = GetPreviewListView()) {
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TFormSideSelMenu::UpdateActions);
        connect(view->model(), &QAbstractItemModel::modelReset, this,
                &TFormSideSelMenu::UpdateActions);
    }
    // The help key works while focus is anywhere inside this page, including on its buttons.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(); });
    UpdateActions();

    // The page is reparented into the dock host found by its object name. A host without a layout
    // first gets a margin-free vertical one, since addWidget needs a layout.
    if (QWidget* host = GetDockParent(objectName())) {
        setParent(host);
        if (!host->layout()) {
            auto* l = new QVBoxLayout(host);
            l->setContentsMargins(0, 0, 0, 0);
        }
        host->layout()->addWidget(this);
        show();
    }
}

QPushButton* TFormSideSelMenu::AddLink(const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    // layout() is the QVBoxLayout made in the constructor, so AddLink is only usable after that
    // layout exists.
    layout()->addWidget(b);
    return b;
}

void TFormSideSelMenu::RetranslateUi() {
    FLblHeading->setText(Tr(SelectionHeading));
    // Pairs each button with its German key. The accessible name is copied from the translated
    // caption so it changes language together with the text.
    const std::pair<QPushButton*, const char*> links[] = {
        {FLblListActivate, Activate},     {FLblListActivateExcl, ActivateExcl},
        {FLblListDeactivate, Deactivate}, {FLblListRemove, Remove},
        {FLblSelectAll, SelectAll},       {FLblInvertSel, InvertSel},
        {FLblClearPVList, ClearList}};
    for (const auto& [button, text] : links) {
        button->setText(Tr(text));
        button->setAccessibleName(button->text());
    }
}

void TFormSideSelMenu::AfterLanguageChanged() {
    RetranslateUi();
}

void TFormSideSelMenu::UpdateColors(const QColor& background) {
    // An invalid colour leaves the current palette untouched.
    if (!background.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    // Without auto-fill the Window colour set above would not be painted behind the buttons.
    setAutoFillBackground(true);
}

void TFormSideSelMenu::UpdateActions() {
    const QTableView* view = GetPreviewListView();
    // With no view or no model, the count is 0, which disables select-all and clear.
    const int rows = view && view->model() ? view->model()->rowCount() : 0;
    const int selected = GetPreviewSelCount();
    // The commands that act on selected rows, invert selection among them, need at least one
    // selected row. For example, 5 rows with none selected enable only select-all and clear.
    for (QPushButton* b : {FLblListActivate, FLblListActivateExcl, FLblListDeactivate,
                           FLblListRemove, FLblInvertSel})
        b->setEnabled(selected > 0);
    FLblSelectAll->setEnabled(rows > 0);
    FLblClearPVList->setEnabled(rows > 0);
}

} // namespace quillon
