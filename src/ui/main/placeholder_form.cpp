/*
 * Builds windows that show only their title. The German title is registered with the language
 * manager and then translated for the window title. The form also shows that title in a grey label
 * and can dock itself into a named host. The dialog sets only its object name and title.
 */
#include "ui/main/placeholder_form.h"

#include "translation/language_manager.h"
#include "ui/main/window_access.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillon {

TPlaceholderForm::TPlaceholderForm(const QString& AObjectName, const QString& AGermanTitle,
                                   const QString& ADockName, QWidget* parent)
    : QWidget(parent) {
    // Registering comes before Translate, so the title is known to the language manager when it is
    // looked up.
    LanguageManager().Add(AGermanTitle);
    setObjectName(AObjectName);
    setWindowTitle(LanguageManager().Translate(AGermanTitle));
    // The label copies the already translated window title once, at construction.
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral("color: rgb(120,120,120);"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addStretch();
    // If no host is registered under ADockName, DockForm returns false and the form keeps the
    // parent it was given.
    if (!ADockName.isEmpty())
        DockForm(this, ADockName);
}

TPlaceholderDialog::TPlaceholderDialog(const QString& AObjectName, const QString& AGermanTitle,
                                       QWidget* parent)
    : QDialog(parent) {
    LanguageManager().Add(AGermanTitle);
    setObjectName(AObjectName);
    setWindowTitle(LanguageManager().Translate(AGermanTitle));
}

} // namespace quillon
