#include "ui/dialogs/dialog_forms.h"

namespace quillon {

TFormListEditor::TFormListEditor(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormListEditor"), QStringLiteral("Namenslisten-Editor"),
                         parent) {}

TFormOptions::TFormOptions(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormOptions"), QStringLiteral("Optionen"), parent) {}

TFormSortSettings::TFormSortSettings(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormSortSettings"), QStringLiteral("Sortierung"), parent) {
}

TFormViewProfilesSave::TFormViewProfilesSave(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormViewProfilesSave"),
                         QStringLiteral("Ansichtsprofil speichern"), parent) {}

TFormViewProfilesRename::TFormViewProfilesRename(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormViewProfilesRename"),
                         QStringLiteral("Ansichtsprofil umbenennen"), parent) {}

TFormUpdateInfo::TFormUpdateInfo(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormUpdateInfo"), QStringLiteral("Aktualisierung"),
                         parent) {}

TFormColumnSettings::TFormColumnSettings(QWidget* parent)
    : TPlaceholderDialog(QStringLiteral("FormColumnSettings"),
                         QStringLiteral("Ansichtsprofile/Spalten"), parent) {}

} // namespace quillon
