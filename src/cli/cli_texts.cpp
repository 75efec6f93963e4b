#include "cli/cli_texts.h"

#include "translation/language_manager.h"

namespace quillon::cli {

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
    u"Aufruf: quillon-cli [Optionen] PFAD... --actions DATEI.arl\n       quillon-cli --undo | "
    u"--redo\n\nBenennt Dateien und Ordner nach einer Aktionsliste um. Ohne --apply wird "
    u"nur\nangezeigt, was geschähe: je Eintrag der aktuelle Pfad, der neue Pfad und ein\nKonflikt, "
    u"durch Tabulatoren getrennt.\n\n  PFAD                 eine Datei oder ein Ordner (dessen "
    u"Inhalt)\n  -r, --recursive      auch den Inhalt aller Unterordner\n  --from-list DATEI    "
    u"Pfade aus einer Textdatei, einer je Zeile\n  --actions DATEI.arl  die Aktionsliste (mit "
    u"ihrer Sortierung und ihrem Filter)\n  --sort ART           sortieren nach ART (z. B. "
    u"CurrentName, Extension, Size)\n  --descending         absteigend sortieren\n  --include TEXT "
    u"      nur Einträge, deren Wert TEXT enthält (Begriffe mit |)\n  --exclude TEXT       "
    u"Einträge, deren Wert TEXT enthält, auslassen\n  --filter-by ART      der Wert, den --include "
    u"und --exclude prüfen\n  --apply              die Aufgabe ausführen\n  --undo               "
    u"die letzte Aufgabe rückgängig machen\n  --redo               die letzte rückgängig gemachte "
    u"Aufgabe wiederholen\n  --json               die Ergebnisse als JSON ausgeben\n  --lang de|en "
    u"        Sprache der Meldungen\n  -h, --help           diese Hilfe\n\nRückgabewert: 0 alles "
    u"in Ordnung, 1 Konflikte oder fehlgeschlagene Einträge,\n2 falsche Argumente oder eine "
    u"unbrauchbare Aktionsliste.\n",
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
};

} // namespace

void RegisterCliTexts() {
    static const bool done = [] {
        for (const char16_t* t : kTexts)
            LanguageManager().Add(QString::fromUtf16(t));
        return true;
    }();
    (void)done;
}

QString Tr(const char16_t* german, const QString& p1, const QString& p2) {
    const QString text = QString::fromUtf16(german);
    if (!p2.isNull())
        return LanguageManager().GetWithParam(text, p1, p2);
    if (!p1.isNull())
        return LanguageManager().GetWithParam(text, p1);
    return LanguageManager().Translate(text);
}

} // namespace quillon::cli
