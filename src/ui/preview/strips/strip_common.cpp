/*
 * Supplies the texts and pictures shared by the preview strips. The German source texts are
 * registered with the LanguageManager, and lookups translate through it. Icons come from the
 * desktop theme, with the program's own SVG as the fallback. The edit button's picture name is
 * built from three filter flags.
 */
#include "ui/preview/strips/strip_common.h"

#include "persistence/persistence_files.h"
#include "translation/language_manager.h"

#include <QFileInfo>

namespace quillon {

namespace {

// RegisterStripTexts hands every entry here to LanguageManager().Add, in this order.
const char* const Texts[] = {
    "Hinzufügen",
    "Bearbeiten",
    "Liste",
    "Dateien",
    "Ordner",
    "Inkl. Unterordner",
    "Dateien auswählen",
    "Hinzuzufügende Ordner auswählen:",
    "Leeren",
    "Importieren...",
    "Exportieren",
    "Alle Einträge...",
    "Ausgewählte Einträge...",
    "Sortierung...",
    "Spalten anpassen...",
    "Ansichtsprofile",
    "Eintragsliste importieren",
    "Kodierung:",
    "Ausgewählte Einträge der Vorschauliste nach oben verschieben",
    "Ausgewählte Einträge der Vorschauliste nach unten verschieben",
};

} // namespace

QString StripText(const char* german) {
    return LanguageManager().Translate(QString::fromUtf8(german));
}

QString StripTextUpFirst(const char* german) {
    return LanguageManager().GetAsUpCase(QString::fromUtf8(german));
}

void RegisterStripTexts() {
    for (const char* text : Texts)
        LanguageManager().Add(QString::fromUtf8(text));
}

QIcon StripIcon(const QString& fileBase, const QString& themeName) {
    const QString file = GetProgramFolder() + QStringLiteral("icons/") + fileBase + u".svg";
    // If the file is missing, this gives an empty icon, and that empty icon is what the theme
    // lookup falls back to.
    const QIcon own = QFileInfo::exists(file) ? QIcon(file) : QIcon();
    // An empty theme name skips the theme lookup and returns the program's own picture directly.
    return themeName.isEmpty() ? own : QIcon::fromTheme(themeName, own);
}

QString DisplayFilterPictureName(bool files, bool dirs, bool subDirs) {
    // Each flag becomes 0 or 1. For example, files=true, dirs=false, subDirs=true gives
    // "strip-types-101".
    return QStringLiteral("strip-types-%1%2%3").arg(int(files)).arg(int(dirs)).arg(int(subDirs));
}

} // namespace quillon
