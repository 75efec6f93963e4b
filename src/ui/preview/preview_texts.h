/*
 * Names each user-visible German string of the preview area as an inline constexpr pointer.
 * Because of that, the registration list in the source file and every Tr call share the same
 * literal. The constants are grouped by where they are shown: list commands and menus, the list
 * export, and the quick rename dialog. The three functions at the end return, register and
 * translate exactly these texts.
 */
#pragma once

#include <QString>
#include <QStringList>

// The German texts of the preview list, its menus, the selection page and the quick rename
// dialog. Each is registered with the language manager and translated where it is shown.
namespace quillon::preview_texts {

inline constexpr const char* Undo = "Rückgängig";
inline constexpr const char* Redo = "Wiederholen";
inline constexpr const char* Apply = "Übernehmen...";
inline constexpr const char* Conflicts = "Konflikte";
inline constexpr const char* Changes = "Änderungen:";
inline constexpr const char* Folders = "Ordner";
inline constexpr const char* Files = "Dateien";

// Tr looks texts up by their content, so editing a literal here also changes its translation key,
// and existing translations of the old wording no longer match.
inline constexpr const char* ShowInFileManager = "Im Explorer zeigen";
inline constexpr const char* Open = "Öffnen";
inline constexpr const char* SelectAll = "Alles auswählen";
inline constexpr const char* InvertSel = "Auswahl umkehren";
inline constexpr const char* SelectedItems = "Ausgewählte Einträge";
inline constexpr const char* ActivateExcl = "Exklusiv aktivieren";
inline constexpr const char* Activate = "Aktivieren";
inline constexpr const char* Deactivate = "Deaktivieren";
inline constexpr const char* Remove = "Entfernen";
inline constexpr const char* Move = "Verschieben";
inline constexpr const char* ToTop = "An den Anfang";
inline constexpr const char* Up = "Aufwärts";
inline constexpr const char* Down = "Abwärts";
inline constexpr const char* ToBottom = "An das Ende";
inline constexpr const char* Unite = "Aufrücken";
inline constexpr const char* UniteTop = "Nach oben";
inline constexpr const char* UniteBottom = "Nach unten";
inline constexpr const char* SelectByState = "Auswahl nach Status";
inline constexpr const char* SelectChecked = "Aktivierte auswählen";
inline constexpr const char* SelectUnchecked = "Deaktivierte auswählen";
// The three dots are part of the key, so they are translated together with the words.
inline constexpr const char* RenameManually = "Manuell umbenennen...";
inline constexpr const char* ClearList = "Liste leeren";
inline constexpr const char* SelectionHeading = "Auswahl:";
inline constexpr const char* PreviewList = "Vorschauliste";

inline constexpr const char* ExportTitle = "Einträge exportieren";
inline constexpr const char* Encoding = "Kodierung:";
// The %s1 placeholder stays inside the text so that a translation carries it along.
inline constexpr const char* ExportFailed = "Die Datei %s1 konnte nicht gespeichert werden.";

inline constexpr const char* QuickRenameCaption = "Datei/Ordner manuell umbenennen";
inline constexpr const char* QuickRenameHeading = "Neuen Namen vergeben:";
inline constexpr const char* CurrentName = "Aktueller Name:";
inline constexpr const char* NewName = "Neuer Name:";
inline constexpr const char* RenameButton = "Umbenennen";
// Listed in the source file's Texts array like the others, so it is registered together with them.
inline constexpr const char* UnknownConflict = "Unbekannter Konflikt";

// Every text above.
QStringList AllTexts();
// Registers every text above (idempotent).
void Register();
// Translates one of the texts above.
QString Tr(const char* german);

} // namespace quillon::preview_texts
