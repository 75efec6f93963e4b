/*
 * Holds the command line's German texts (the usage text and a table of messages) and hands them to
 * the language manager, so that a language file can translate them. RegisterCliTexts adds every
 * entry of the table once per process; main calls it before loading the chosen language. Tr then
 * looks up a German text and fills in up to two parameters. The German wording itself is the
 * lookup key, so a text passed to Tr has to match its table entry exactly.
 */
#include "cli/cli_texts.h"

#include "translation/language_manager.h"

namespace quillon::cli {

// The escaped backslashes print as literal escape sequences: "\\\\" shows as two backslashes, and
// "\\t" shows as a backslash followed by t.
const char16_t kUsage[] =
    u"Aufruf: quillon-cli [Optionen] PFAD... --actions DATEI.arl\n"
    u"       quillon-cli --undo | --redo\n"
    u"\n"
    u"Benennt Dateien und Ordner nach einer Aktionsliste um. Ohne --apply wird nur\n"
    u"angezeigt, was geschähe: je Eintrag eine Zeile mit dem aktuellen Pfad, dem neuen\n"
    u"Pfad und einem Konflikt, durch Tabulatoren getrennt. Namen werden Byte für Byte\n"
    u"ausgegeben; in den Feldern stehen \\\\, \\t, \\n und \\r für einen Rückstrich, einen\n"
    u"Tabulator, einen Zeilenvorschub und einen Wagenrücklauf.\n"
    u"\n"
    u"  PFAD                 eine Datei oder ein Ordner (dessen Inhalt)\n"
    u"  -r, --recursive      auch den Inhalt aller Unterordner\n"
    u"  --from-list DATEI    Pfade aus einer Textdatei, einer je Zeile; relative Pfade\n"
    u"                       gelten ab dem Ordner der Liste\n"
    u"  --actions DATEI.arl  die Aktionsliste (mit ihrer Sortierung und ihren Filtern)\n"
    u"  --sort ART           sortieren nach ART (z. B. CurrentName, Extension, Size)\n"
    u"  --descending         absteigend sortieren\n"
    u"  --include TEXT       nur Einträge, deren Wert TEXT enthält (Begriffe mit |)\n"
    u"  --exclude TEXT       Einträge, deren Wert TEXT enthält, auslassen\n"
    u"  --filter-by ART      der Wert, den --include und --exclude prüfen\n"
    u"  --apply              die Aufgabe ausführen\n"
    u"  --undo               die letzte Aufgabe rückgängig machen\n"
    u"  --redo               die letzte rückgängig gemachte Aufgabe wiederholen\n"
    u"  --json               die Ergebnisse als JSON ausgeben\n"
    u"  -0, --null           jedes Feld mit einem Nullbyte abschließen, nichts ersetzen\n"
    u"  --lang de|en         Sprache der Meldungen\n"
    u"  -h, --help           diese Hilfe\n"
    u"\n"
    u"Die Aktionsliste bringt ihre Sortierung, ihren Textfilter und ihren Anzeigefilter\n"
    u"mit; was auf der Befehlszeile steht, gilt vor ihnen: --sort und --descending vor\n"
    u"ihrer Sortierung, --filter-by, --include und --exclude vor ihrem Textfilter. Ob\n"
    u"Unterordner gelesen werden, entscheidet allein -r, auch wenn die Liste es anders\n"
    u"speichert.\n"
    u"\n"
    u"Rückgabewert: 0 alles in Ordnung; 1 Konflikte, fehlgeschlagene Einträge oder\n"
    u"angegebene Pfade, die nicht in den Plan kommen; 2 falsche Argumente oder eine\n"
    u"unbrauchbare Aktionsliste.\n";

namespace {

// Every text the command line shows, registered so the language file can translate it.
const char16_t* const kTexts[] = {
    u"Die Option %s1 braucht einen Wert",
    u"Die Option %s1 nimmt keinen Wert",
    u"Unbekannte Sprache: %s1 (de oder en)",
    u"Unbekannte Option: %s1",
    u"Nur eine der Optionen --apply, --undo und --redo ist möglich",
    u"--undo und --redo nehmen keine Pfade und keine Aktionsliste",
    u"Keine Pfade angegeben (siehe --help)",
    u"Keine Aktionsliste angegeben: --actions DATEI.arl (siehe --help)",
    kUsage,
    u"Der Verlauf kann nicht benutzt werden: %s1",
    u"Der Verlauf ist beschädigt; nicht ausführbar: %s1",
    u"%s1 von %s2 Einträgen sind fehlgeschlagen",
    u"Es gibt nichts rückgängig zu machen",
    u"Es gibt nichts wiederherzustellen",
    u"Pfad nicht gefunden: %s1",
    u"Die Liste %s1 kann nicht gelesen werden",
    u"Unbekannte Sortierart: %s1",
    u"Unbekannte Filterart: %s1",
    u"Die Aktionsliste %s1 enthält Aktionen, die dieses Programm nicht kennt",
    u"Die Aktionsliste %s1 kann nicht gelesen werden",
    u"Die Aktionsliste %s1 ist beschädigt: %s2",
    u"Es liegen %s1 Konflikte vor.",
    u"Es wurde nichts geändert.",
    u"--json und --null schließen einander aus",
    u"Pfad zu lang: %s1",
    u"%s1 (in der Liste %s2)",
    u"Der Ordner %s1 kann nicht gelesen werden: %s2",
    u"Pfad zu lang, ausgelassen",
    u"Kann nicht gelesen werden: %s1",
    u"Dateien sind im Anzeigefilter ausgeschaltet",
    u"Konnte nicht geladen werden",
    u"Liegt in einem ebenfalls angegebenen Ordner, dessen Inhalt nur mit --recursive gezeigt wird",
    u"Durch den Filter ausgeschlossen",
    u"Nicht im Plan: %s1: %s2",
    u"%s1 angegebene Pfade fehlen im Plan.",
};

} // namespace

void RegisterCliTexts() {
    // The initializer of a function-local static runs only once, even when several threads call at
    // the same time, so later calls add nothing twice.
    static const bool done = [] {
        // kUsage is one of the entries, so the usage text is registered and translated like the
        // shorter messages.
        for (const char16_t* t : kTexts)
            LanguageManager().Add(QString::fromUtf16(t));
        // The returned value is never used; it exists only so the lambda can initialize a static
        // and therefore run once.
        return true;
    }();
    (void)done;
}

// The form is chosen by which parameters are non-null QStrings, not by whether they are empty. The
// default {} is null, but an empty string that is passed explicitly still counts as a parameter.
QString Tr(const char16_t* german, const QString& p1, const QString& p2) {
    const QString text = QString::fromUtf16(german);
    // p2 is checked first. For example, Tr(u"%s1 von %s2 Einträgen sind fehlgeschlagen", "3",
    // "10") takes the two-parameter form, and p1 goes with it even if it is null.
    if (!p2.isNull())
        return LanguageManager().GetWithParam(text, p1, p2);
    if (!p1.isNull())
        return LanguageManager().GetWithParam(text, p1);
    // Without parameters, the text is only translated; any "%s1" in it is left in place.
    return LanguageManager().Translate(text);
}

} // namespace quillon::cli
