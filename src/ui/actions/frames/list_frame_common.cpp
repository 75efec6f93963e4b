/*
 * Supplies what the list frames share: the file and folder dialogs and file opening as a
 * replaceable TServices record, the registration and lookup of their German texts, the sample-file
 * path, and reading and writing of line lists. Services holds a single record for the whole
 * program. Tests overwrite its members, and ResetServices restores the desktop versions. ReadLines
 * and WriteLines are built so that lines written by one come back unchanged from the other,
 * because MemoLines drops the empty last entry that the final line feed leaves.
 */
#include "ui/actions/frames/list_frame_common.h"

#include "persistence/persistence_files.h"
#include "translation/language_manager.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

namespace quillon::list_frames {

namespace {

// Each dialog is opened with an empty caption (except the folder dialog) and no start folder. A
// cancelled Qt file dialog returns an empty string, which is the "cancelled" value callers test
// for.
TServices DesktopServices() {
    TServices s;
    s.OpenFileName = [](QWidget* p, const QString& filter) {
        return QFileDialog::getOpenFileName(p, {}, {}, filter);
    };
    s.SaveFileName = [](QWidget* p, const QString& filter) {
        return QFileDialog::getSaveFileName(p, {}, {}, filter);
    };
    s.ChooseFolder = [](QWidget* p, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(p, title, start);
    };
    s.OpenWithProgram = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    return s;
}

} // namespace

TServices& Services() {
    // The record is created on the first call. Members replaced by a test stay in place for every
    // later caller until ResetServices runs.
    static TServices services = DesktopServices();
    return services;
}

void ResetServices() {
    // Assigns a fresh record, so every member is restored, including any a test left empty.
    Services() = DesktopServices();
}

QStringList AllTexts() {
    return {
        // Memo, spaces, notation, line change
        QStringLiteral("Begriffe (zeilenweise):"),
        QStringLiteral("Enferne Leerzeichen:"),
        QStringLiteral("am Anfang und Ende"),
        QStringLiteral("am Anfang"),
        QStringLiteral("am Ende"),
        QStringLiteral("vom Namen"),
        QStringLiteral("von der Dateiendung"),
        QStringLiteral("Groß-/Kleinschreibung:"),
        QStringLiteral("Schreibe alles klein"),
        QStringLiteral("Schreibe alles groß"),
        QStringLiteral("Schreibe groß"),
        QStringLiteral("nach Leerzeichen"),
        QStringLiteral("nach Nichtbuchstaben"),
        QStringLiteral("den ersten Buchstaben"),
        QStringLiteral("das erste Zeichen"),
        QStringLiteral("Schreibe nach Leerzeichen groß"),
        QStringLiteral("Schreibe nach Nichtbuchstaben groß"),
        QStringLiteral("Schreibe den ersten Buchstaben groß"),
        QStringLiteral("Schreibe das erste Zeichen groß"),
        QStringLiteral("Entferne alle Leerzeilen"),
        QStringLiteral("Entferne jede"),
        QStringLiteral("Verdopple jede"),
        QStringLiteral("Zeile"),
        // Word list
        QStringLiteral("Pfad zur Datei:"),
        QStringLiteral("Textdatei wählen"),
        QStringLiteral("Neu laden"),
        QStringLiteral("Im Editor öffnen..."),
        QStringLiteral("Beispielliste öffnen..."),
        QStringLiteral("Textdateien"),
        // Multi-replace grid
        QStringLiteral("Alt"),
        QStringLiteral("Neu"),
        QStringLiteral("Zeile einfügen"),
        QStringLiteral("Zeile löschen"),
        QStringLiteral("Zeile nach oben verschieben"),
        QStringLiteral("Zeile nach unten verschieben"),
        QStringLiteral("Importieren..."),
        QStringLiteral("Exportieren..."),
        QStringLiteral("Beispielliste..."),
        QStringLiteral("Suchen und Ersetzen"),
        // Move files
        QStringLiteral("Zielverzeichnis:"),
        QStringLiteral("Verzeichnis beibehalten"),
        QStringLiteral("Neues Zielverzeichnis"),
        QStringLiteral("Zielverzeichnis wählen"),
        QStringLiteral("Der Pfad enthält ungültige Zeichen!"),
        QStringLiteral("Unterordner"),
        QStringLiteral("Unterordner entfernen"),
        QStringLiteral("Unterordner nach links verschieben"),
        QStringLiteral("Unterordner nach rechts verschieben"),
        QStringLiteral("Wählen..."),
        QStringLiteral("Zurücksetzen"),
        QStringLiteral("Namensteil"),
        QStringLiteral("Suffix"),
        QStringLiteral("Zeile hinzufügen"),
        QStringLiteral("Nach oben"),
        QStringLiteral("Nach unten"),
        QStringLiteral("Entfernen"),
        QStringLiteral("Die Datei konnte nicht gelesen werden."),
        QStringLiteral("Die Datei konnte nicht geschrieben werden."),
        QStringLiteral("Die Datei existiert nicht."),
    };
}

void RegisterTexts() {
    // The lambda initializes a local static, so the texts are added only on the first call; the
    // language guarantees this even for concurrent first calls.
    static const bool done = [] {
        for (const QString& t : AllTexts())
            LanguageManager().Add(t);
        return true;
    }();
    (void)done;
}

QString Tr(const QString& AGerman) {
    // Unlike the text frames' Tr, this one does not add the text. It depends on RegisterTexts
    // having registered it.
    return LanguageManager().Translate(AGerman);
}

QString TextFileFilter() {
    return Tr(QStringLiteral("Textdateien")) + QStringLiteral(" (*.txt)");
}

QString TemplateFile(const QString& AName) {
    // No separator is inserted after GetProgramFolder(). For example, a name of "x.txt" gives the
    // program folder string followed by "Languages/", the language's type name,
    // "/Templates/x.txt".
    return GetProgramFolder() + QStringLiteral("Languages/") +
           TLanguageManager::GetLanguageTypeName(LanguageManager().Language()) +
           QStringLiteral("/Templates/") + AName;
}

bool ReadLines(const QString& AFileName, QStringList& ALines) {
    QFile f(AFileName);
    // On failure, ALines is left untouched.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    // A byte-order mark chooses the encoding and is not part of the first line.
    QStringDecoder decode(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    QString text = decode(data);
    // "\r\n" must be replaced before a lone "\r". In the other order, each "\r\n" would become two
    // line feeds and add an empty line. For example, "a\r\nb\rc" becomes "a\nb\nc" and then the
    // lines a, b, c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ALines = MemoLines(text);
    return true;
}

bool WriteLines(const QString& AFileName, const QStringList& ALines) {
    // QSaveFile writes to a temporary file and only replaces the target when commit succeeds.
    QSaveFile f(AFileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString& line : ALines)
        data += line.toUtf8() + '\n';
    f.write(data);
    return f.commit();
}

QStringList MemoLines(const QString& AText) {
    if (AText.isEmpty())
        return {};
    QStringList lines = AText.split(QLatin1Char('\n'));
    // Only one trailing empty entry is removed. "a\nb\n" gives a, b; "a\n\n" gives a and an empty
    // line; "\n" gives one empty line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace quillon::list_frames
