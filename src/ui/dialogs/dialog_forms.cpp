/*
 * Gives the list editor placeholder its object name and German caption and hands both to
 * TPlaceholderDialog.
 */
#include "ui/dialogs/dialog_forms.h"

namespace quillon {

TFormListEditor::TFormListEditor(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormListEditor"), QStringLiteral("Namenslisten-Editor"),
                         parent) {}

} // namespace quillon
