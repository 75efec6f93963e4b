#pragma once

#include "core/items/source_info.h"
#include "translation/language_manager.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QStyle>

// Small helpers shared by the task dialog, its pages and the conflict overview.
namespace quillon::task_ui {

// Registers the German text and returns it in the current language.
inline QString Tr(const QString& german) {
    LanguageManager().Add(german);
    return LanguageManager().Translate(german);
}

// Every German text of the task dialog, its pages and the conflict overview.
QStringList AllTexts();
// Registers them with the language manager (when the windows are created).
void RegisterTexts();

inline QColor ToQColor(TColor c) {
    return QColor::fromRgb(QRgb(c));
}

// The desktop theme's icon, or a picture of the style when the theme has none.
inline QIcon ThemeIcon(const QString& name, QStyle* style, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(name, style->standardIcon(fallback));
}

} // namespace quillon::task_ui
