/*
 * Fills a QMenu with one sub-menu per sort group and one checkable action per kind, storing the
 * group or kind as each entry's int data.
 */
#include "ui/panels/sort_kind_menu.h"

#include <QAction>
#include <QMenu>

namespace quillon {

void BuildSortKindMenu(QMenu* menu, TSortKind current,
                       const std::function<void(TSortKind)>& onClick) {
    // Clearing first lets the same menu be rebuilt on every popup without piling up entries.
    menu->clear();
    for (const auto& [group, kinds] : SortGroups().MenuGroups()) {
        QMenu* sub = menu->addMenu(GetSortKindCaption(group));
        sub->menuAction()->setData(int(group));
        for (const TSortKind kind : *kinds) {
            QAction* a = sub->addAction(GetSortKindCaption(kind));
            a->setData(int(kind));
            a->setCheckable(true);
            a->setChecked(kind == current);
            // Each connection holds its own copy of onClick; the menu is the connection's context,
            // so the connection ends with the menu.
            QObject::connect(a, &QAction::triggered, menu, [onClick, kind] { onClick(kind); });
        }
    }
}

} // namespace quillon
