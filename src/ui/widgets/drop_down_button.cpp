#include "ui/widgets/drop_down_button.h"

#include <QKeyEvent>
#include <QMenu>

namespace quillon {

TDropDownButton::TDropDownButton(QWidget* parent) : QToolButton(parent), FMenu(new QMenu(this)) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
    setMenu(FMenu);
    connect(FMenu, &QMenu::aboutToShow, this, &TDropDownButton::RebuildMenu);
}

void TDropDownButton::RebuildMenu() {
    // Sub-menus are children of the menu, not of its actions: clear() alone would keep them.
    const QList<QMenu*> oldSubMenus = FMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    FMenu->clear();
    qDeleteAll(oldSubMenus);
    if (FBuilder)
        AddEntries(FMenu, FBuilder());
}

void TDropDownButton::AddEntries(QMenu* menu, const QList<TDropDownEntry>& entries) {
    for (const TDropDownEntry& entry : entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action;
        if (!entry.SubEntries.isEmpty()) {
            // Parented to the top menu so that the next rebuild finds and frees it.
            auto* sub = new QMenu(entry.Caption, FMenu);
            sub->setIcon(entry.Picture);
            AddEntries(sub, entry.SubEntries);
            action = menu->addMenu(sub);
        } else {
            action = menu->addAction(entry.Picture, entry.Caption);
            const int id = entry.Id;
            // Queued: the handler may open a modal dialog, which should not run inside the
            // menu's own event loop while the button still shows itself pressed.
            connect(action, &QAction::triggered, this, [this, id] {
                QMetaObject::invokeMethod(
                    this,
                    [this, id] {
                        if (FOnClick)
                            FOnClick(id);
                    },
                    Qt::QueuedConnection);
            });
        }
        action->setData(entry.Id);
        action->setCheckable(entry.Checkable);
        action->setChecked(entry.Checkable && entry.Checked);
        action->setEnabled(entry.Enabled);
    }
}

void TDropDownButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       !(event->modifiers() & ~Qt::KeypadModifier);
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (enter || altDown) {
        event->accept();
        showMenu();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace quillon
