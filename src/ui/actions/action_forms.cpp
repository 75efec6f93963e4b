/*
 * Constructs the four action-list dialogs. Each one passes its object name, its German caption and
 * its parent to TPlaceholderDialog and adds no behaviour of its own, so all their look and
 * handling come from that base class.
 */
#include "ui/actions/action_forms.h"

namespace quillon {

TFormOpActionListSave::TFormOpActionListSave(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormOpActionListSave"),
                         QStringLiteral("Aktionsliste speichern"), parent) {}

TFormOpActionListRename::TFormOpActionListRename(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormOpActionListRename"),
                         QStringLiteral("Aktionsliste umbenennen"), parent) {}

TFormOpActionListLoad::TFormOpActionListLoad(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormOpActionListLoad"),
                         QStringLiteral("Aktionsliste laden"), parent) {}

TFormOpActionListNew::TFormOpActionListNew(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormOpActionListNew"), QStringLiteral("Neu"), parent) {}

} // namespace quillon
