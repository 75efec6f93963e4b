/*
 * Maps control object names to status hint texts through a fixed table, translated at the time of
 * the request. RegisterStatusHintTexts adds every table text and the separator note to the
 * language manager. After Start, THintTracker filters events for the whole application. On each
 * Enter into a widget whose top-level window is the watched one, it reports the nearest usable
 * object name through its callback, so docked windows report too.
 */
#include "ui/main/status_hints.h"

#include "translation/language_manager.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace quillon {

namespace {

// It is appended only to the two filter edits' hints, after each has been translated on its own.
const char16_t* const SeparatorNote = u" (mehrere Begriffe mit | trennen)";

struct THintEntry {
    const char* Name;
    const char16_t* Text;
};

// The lookup scans this table in order, and the first entry whose name matches wins. Several names
// share one text.
const THintEntry HintTable[] = {
    {"btnLoadList", u"Aktionsliste laden"},
    {"btnSaveList", u"Aktionsliste speichern"},
    {"btnAddAction", u"Neue Aktion hinzufügen"},
    {"btnDeleteAction", u"Ausgewählte Aktion entfernen"},
    {"btnRenameAction", u"Ausgewählte Aktion umbenennen"},
    {"btnClearList", u"Aktionsliste leeren"},
    {"btnMoveUp", u"Ausgewählte Aktion nach oben verschieben"},
    {"btnMoveDown", u"Ausgewählte Aktion nach unten verschieben"},
    {"chkPreviewState", u"Status der Echtzeitvorschau"},
    {"btnRename", u"Aufgaben-Dialog anzeigen"},
    {"btnUndo", u"Aufgaben-Dialog öffnen, um vorherige Namen wiederherzustellen"},
    {"btnRedo", u"Aufgaben-Dialog öffnen, um vorherige Namen wiederherzustellen"},
    {"lblConflicts", u"Konfliktübersicht anzeigen"},
    {"btnUp", u"Ausgewählte Einträge der Vorschauliste nach oben verschieben"},
    {"btnDown", u"Ausgewählte Einträge der Vorschauliste nach unten verschieben"},
    {"edtFilterIncl", u"Nur Einträge anzeigen, die den eingegebenen Begriff enthalten"},
    {"edtFilterExcl", u"Nur Einträge anzeigen, die nicht den eingegebenen Begriff enthalten"},
    {"dbtnPreviewEdit", u"Zu bearbeitende Typen wählen (Dateinamen, Ordnernamen, Unterordner)"},
    {"dbtnPreviewAdd", u"Dateien oder Ordner zum Bearbeiten hinzufügen"},
    {"dbtnPreviewList",
     u"Vorschaulisten-Menü (Liste leeren, sortieren, exportieren, angezeigte Spalten, ...)"},
    {"chkCase", u"Schreibweise des Suchbegriffs beachten"},
    {"btnResetLeftFrame", u"Felder zurücksetzen"},
    {"btnResetRightFrame", u"Felder zurücksetzen"},
    {"btnSaveLeftFrame", u"Als Standardeinstellung für diese Aktion speichern"},
    {"btnSaveRightFrame", u"Als Standardeinstellung für diese Aktion speichern"},
    {"btnAddSubFolderTab", u"Neuen Tab hinzufügen, um einen weiteren Unterordner zu erzeugen"},
    {"lblFilterCount", u"Zeigt die Anzahl der durch Filter ausgeschlossenen Dateien/Ordner"},
    {"lblFilterKind", u"Auswählen, nach welchem Kriterium gefiltert werden soll"},
    {"lblListActivateExcl",
     u"Aktiviert ausschließlich die Kontrollkästchen der ausgewählten Einträge"},
    {"lblListActivate", u"Aktiviert die Kontrollkästchen der ausgewählten Einträge"},
    {"lblListDeactivate", u"Deaktiviert die Kontrollkästchen der ausgewählten Einträge"},
    {"lblListRemove", u"Entfernt die ausgewählten Einträge aus der Vorschauliste"},
    {"lblSelectAll", u"Markiert alle Einträge der Vorschauliste"},
    {"lblInvertSel", u"Kehrt den Auswahlstatus der Einträge der Vorschauliste um"},
    {"lblClearPVList", u"Entfernt alle Einträge aus der Vorschauliste"},
};

bool IsFilterEdit(const QString& name) {
    return name == QLatin1String("edtFilterIncl") || name == QLatin1String("edtFilterExcl");
}

} // namespace

// A name that is not in the table gives an empty string, which SetNewHint treats as no hint.
QString StatusHintText(const QString& AControlName) {
    for (const THintEntry& e : HintTable)
        if (AControlName == QLatin1String(e.Name)) {
            QString text = LanguageManager().Translate(QString::fromUtf16(e.Text));
            // The note is a text of its own, translated once for both filter hints.
            if (IsFilterEdit(AControlName))
                text += LanguageManager().Translate(QString::fromUtf16(SeparatorNote));
            return text;
        }
    return {};
}

void RegisterStatusHintTexts() {
    for (const THintEntry& e : HintTable)
        LanguageManager().Add(QString::fromUtf16(e.Text));
    LanguageManager().Add(QString::fromUtf16(SeparatorNote));
}

THintTracker::THintTracker(QWidget* window, std::function<void(const QString&)> onControl,
                           QObject* parent)
    : QObject(parent), FWindow(window), FOnControl(std::move(onControl)) {}

// The flag makes Start idempotent; a second call does nothing.
void THintTracker::Start() {
    if (FStarted)
        return;
    FStarted = true;
    qApp->installEventFilter(this);
}

// Empty names and names starting with "qt_", such as a scroll area's viewport, are skipped in
// favour of the parent. The window's own name is still checked before the walk stops there. Docked
// windows are not windows, so the walk crosses into their host. An empty result means nothing
// named was found.
QString THintTracker::ControlName(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return name;
        if (w->isWindow())
            break;
    }
    return {};
}

bool THintTracker::eventFilter(QObject* watched, QEvent* event) {
    // FWindow is guarded, so once the watched window is destroyed, events are ignored instead of
    // compared against a dangling pointer.
    if (event->type() == QEvent::Enter && watched->isWidgetType() && FWindow) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == FWindow)
            FOnControl(ControlName(widget));
    }
    // Always false, so every event still reaches its target.
    return false;
}

} // namespace quillon
