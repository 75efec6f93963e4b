#include "ui/dialogs/dialog_forms.h"

namespace quillon {

TFormListEditor::TFormListEditor(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormListEditor"), QStringLiteral("Namenslisten-Editor"),
                         parent) {}

TFormUpdateInfo::TFormUpdateInfo(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormUpdateInfo"), QStringLiteral("Aktualisierung"),
                         parent) {}

} // namespace quillon
