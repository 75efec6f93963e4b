/*
 * German captions, labels and messages of the action list dialogs. Each is a constexpr C string,
 * so one literal is both the text shown untranslated and the key the language manager translates
 * from. AllTexts gathers them and Register hands them to the language manager. The Tr overloads
 * look up a German text where it is displayed, and passing these constants keeps that key
 * identical to the registered text.
 */
#pragma once

#include <QString>
#include <QStringList>

// The German texts of the action list dialogs (translation keys) and their translation.
namespace quillon::action_list_texts {

// Titles of the rename dialog, one for each of the three things it can rename.
inline constexpr const char* TxtRenameActionTitle = "Aktion umbenennen";
inline constexpr const char* TxtRenameListTitle = "Aktionsliste umbenennen";
inline constexpr const char* TxtRenameCategoryTitle = "Kategorie umbenennen";
inline constexpr const char* TxtOldName = "Bisheriger Name:";
inline constexpr const char* TxtNewName = "Neuer Name:";
inline constexpr const char* TxtRenameButton = "Umbenennen";
inline constexpr const char* TxtCancelButton = "Abbrechen";
inline constexpr const char* TxtNewTitle = "Neu";
inline constexpr const char* TxtNewHeading = "Neue Kategorie anlegen:";
inline constexpr const char* TxtNameLabel = "Name:";
inline constexpr const char* TxtOkButton = "OK";
inline constexpr const char* TxtLoadTitle = "Aktionsliste laden";
inline constexpr const char* TxtSaveTitle = "Aktionsliste speichern";
inline constexpr const char* TxtLoadButton = "Laden";
inline constexpr const char* TxtSaveButton = "Speichern";
inline constexpr const char* TxtAppendCheck = "Zur aktuellen Aktionsliste hinzufügen";
inline constexpr const char* TxtSettingsPanel = "Einstellungen";
inline constexpr const char* TxtLoadFilter = "Filter laden";
inline constexpr const char* TxtLoadSort = "Sortiereinstellungen laden";
inline constexpr const char* TxtLoadView = "Ansichtsprofil laden";
inline constexpr const char* TxtCategories = "Kategorien:";
inline constexpr const char* TxtLists = "Aktionslisten:";
inline constexpr const char* TxtNewCategory = "Neue Kategorie...";
inline constexpr const char* TxtDeleteCategory = "Kategorie löschen";
inline constexpr const char* TxtDeleteList = "Aktionsliste löschen";
inline constexpr const char* TxtCopyTo = "Kopieren nach";
inline constexpr const char* TxtMoveTo = "Verschieben nach";
// The sentence is split over two source lines by literal concatenation; the key is the joined
// text, so a translation must match the whole sentence.
inline constexpr const char* TxtDeleteCategoryQuestion =
    "Diese Kategorie enthält Aktionslisten, welche ebenfalls gelöscht werden! Soll der Vorgang "
    "fortgesetzt werden?";
inline constexpr const char* TxtCategoryNotDeleted = "Die Kategorie konnte nicht gelöscht werden.";
inline constexpr const char* TxtListsNotTransferred =
    "Nicht alle Aktionslisten konnten übertragen werden.";
// %s1 marks where the list name goes; the second Tr overload is the one that takes that single
// parameter.
inline constexpr const char* TxtReplaceQuestion =
    "Die Aktionsliste \"%s1\" existiert bereits. Soll sie ersetzt werden?";

// Every text above, German.
QStringList AllTexts();
// Registers them with the language manager (once is enough; repeating does no harm).
void Register();
QString Tr(const char* AGerman);
QString Tr(const char* AGerman, const QString& AParam1);
// A label's text as the accessible name of its control: without the closing colon.
QString WithoutColon(QString AText);

} // namespace quillon::action_list_texts
