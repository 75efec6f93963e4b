/*
 * Supplies the German source texts of the task dialog, its pages and the conflict overview, and
 * registers them with the language manager, so a translation table can list them before any window
 * asks for them through Tr. Because Tr also registers a text the first time it is shown, this list
 * is what makes a text known before its window has ever been opened.
 */
#include "ui/task/task_common.h"

namespace quillon::task_ui {

// Keep this list in step with the texts passed to Tr. The strings must match character for
// character, or the entry here and the one Tr registers are two different keys.
QStringList AllTexts() {
    return {
        QStringLiteral("Aufgaben"),
        QStringLiteral("Die Aufgabe konnte nicht vorbereitet werden."),
        QStringLiteral("Umbenennen"),
        QStringLiteral("Verschieben"),
        QStringLiteral(
            "Es ist ein Fehler beim Umbenennen aufgetreten! Wie möchten Sie fortfahren?"),
        QStringLiteral("Nochmals versuchen"),
        QStringLiteral("Überspringen"),
        QStringLiteral("Weitere überspringen"),
        QStringLiteral("Schritt:"),
        QStringLiteral("Fehler:"),
        QStringLiteral("Warte auf Rückmeldung..."),
        QStringLiteral("Start"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Schließen"),
        QStringLiteral("Bearbeitet"),
        QStringLiteral("Umbenannt"),
        QStringLiteral("Verschoben"),
        QStringLiteral("Übersicht der durchzuführenden Aufgaben"),
        QStringLiteral("Änderungen rückgängig machen"),
        QStringLiteral("Änderungen wiederherstellen"),
        QStringLiteral("Fortschritt"),
        QStringLiteral("Status"),
        QStringLiteral("Aktueller Name"),
        QStringLiteral("Neuer Name"),
        QStringLiteral("Aktueller Pfad"),
        QStringLiteral("Neuer Pfad"),
        QStringLiteral("Konflikt-Übersicht"),
        QStringLiteral("Vorschau"),
        QStringLiteral("Pfad"),
        QStringLiteral("Konflikt"),
        QStringLiteral("Alle Listeneinträge deaktivieren"),
        QStringLiteral("Alle Listeneinträge aktivieren"),
        QStringLiteral("Es liegen %s1 Konflikte vor."),
        QStringLiteral("Es liegen keine Konflikte vor."),
    };
}

void RegisterTexts() {
    for (const QString& text : AllTexts())
        LanguageManager().Add(text);
}

} // namespace quillon::task_ui
