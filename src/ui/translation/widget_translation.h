#pragma once

#include "translation/language_manager.h"

#include <QString>

class QObject;
class QWidget;

// The widget side of the language manager: every text a window shows is found by its control
// path (object names from the window down, joined by "."), its German original is recorded
// once, and switching the language puts the translation of that original into the control.
// Texts found: button, label and group captions, tab texts, window titles, tool tips (".Hint"),
// accessible names (".Description"), placeholder texts (".TextHint"), menu and sub-menu entries,
// the header captions of views over standard item models (".Columns" + index) and combo box
// items (".Items" + index). Texts a window composes at run time are its own business: it
// refreshes them in AfterLanguageChanged.
namespace quillon {

class ILanguageAware {
public:
    virtual ~ILanguageAware() = default;
    virtual void AfterLanguageChanged() = 0;
};

// A null root means every window of the application.
void ReadControlNames(QWidget* ARoot = nullptr);
void AddControlProperties(QWidget* ARoot = nullptr);
void UpdateControlProperties(QWidget* ARoot = nullptr);

// Sets the language, translates every window and calls each ILanguageAware widget.
void ApplyLanguage(TLanguageType AType);

// The help file of a language: "help-de.html" / "help-en.html" in the language's folder of
// the program's "Languages" folder.
QString HelpFileName(TLanguageType AType);

// The path of a control as the walk builds it (tests and callers that key texts by it).
QString ControlPath(const QObject* AObject);

} // namespace quillon
