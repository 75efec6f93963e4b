/*
 * Helpers shared by the value frames: a replaceable file-open service, one-time registration of
 * their German texts with the language manager, translation, labelled grid rows, and reading an
 * imported text file. Services returns one process-wide TServices that starts with the desktop
 * file dialog. Code can swap its members, and ResetServices restores the dialog.
 */
#include "ui/actions/frames/value_frame_common.h"

#include "translation/language_manager.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStringDecoder>

namespace quillon::value_frames {

namespace {

TServices DesktopServices() {
    TServices s;
    s.OpenFileName = [](QWidget* p, const QString& filter) {
        // The dialog opens with an empty caption and start folder; when cancelled it returns an
        // empty string, which callers treat as no file.
        return QFileDialog::getOpenFileName(p, {}, {}, filter);
    };
    return s;
}

} // namespace

TServices& Services() {
    // A function-local static is built on the first call and shared afterwards, so a member
    // replaced through the returned reference stays in effect for every later caller.
    static TServices services = DesktopServices();
    return services;
}

void ResetServices() {
    Services() = DesktopServices();
}

// RegisterTexts adds these German strings to the language manager, and Tr is later given the same
// German text to translate.
QStringList AllTexts() {
    return {
        // Sequence
        QStringLiteral("Startwert:"),
        QStringLiteral("Schritt:"),
        QStringLiteral("Präfix:"),
        QStringLiteral("Suffix:"),
        QStringLiteral("Extra nummerieren:"),
        QStringLiteral("Ordner"),
        QStringLiteral("Dateitypen"),
        // Date parts
        QStringLiteral("Jahr"),
        QStringLiteral("Monatsname"),
        QStringLiteral("Monat"),
        QStringLiteral("Wochentag"),
        QStringLiteral("Tag"),
        QStringLiteral("Stunde"),
        QStringLiteral("Minute"),
        QStringLiteral("Sekunde"),
        QStringLiteral("Langform"),
        QStringLiteral("Kurzform"),
        // Exif, image, audio, IPTC parts
        QStringLiteral("Kamerahersteller"),
        QStringLiteral("Kameramodell"),
        QStringLiteral("Fotograf"),
        QStringLiteral("Beschreibung"),
        QStringLiteral("Kommentar"),
        QStringLiteral("Bildbreite"),
        QStringLiteral("Bildhöhe"),
        QStringLiteral("Horizontale Auflösung"),
        QStringLiteral("Vertikale Auflösung"),
        QStringLiteral("Blitz"),
        QStringLiteral("Breite"),
        QStringLiteral("Höhe"),
        QStringLiteral("Bittiefe"),
        QStringLiteral("Interpret"),
        QStringLiteral("Album"),
        QStringLiteral("Titel"),
        QStringLiteral("Track"),
        QStringLiteral("Genre"),
        QStringLiteral("Bitrate"),
        QStringLiteral("Land"),
        QStringLiteral("Länderkürzel"),
        QStringLiteral("Bundesland"),
        QStringLiteral("Stadt"),
        QStringLiteral("Ort"),
        QStringLiteral("Bezeichnung"),
        QStringLiteral("Anbieter"),
        QStringLiteral("Quelle"),
        // Parent folder, file size
        QStringLiteral("Ordner-Ebene:"),
        QStringLiteral("Einheit:"),
        QStringLiteral("Dezimaltrennzeichen:"),
        QStringLiteral("Komma"),
        QStringLiteral("Punkt"),
        QStringLiteral("Nachkommastellen:"),
        // Name list, random characters
        QStringLiteral("Namen (zeilenweise):"),
        QStringLiteral("Importieren..."),
        QStringLiteral("Textdateien"),
        QStringLiteral("Die Datei konnte nicht gelesen werden."),
        QStringLiteral("Zeichen:"),
        QStringLiteral("Kleinbuchstaben"),
        QStringLiteral("Großbuchstaben"),
        QStringLiteral("Ziffern"),
        QStringLiteral("Anzahl:"),
        QStringLiteral("Min:"),
        QStringLiteral("Max:"),
        // Name and extension
        QStringLiteral("Namensteil:"),
        QStringLiteral("der gesamte Name"),
        QStringLiteral("die Dateiendung"),
    };
}

void RegisterTexts() {
    // The initializer of the static runs only once, even when calls race, so the texts are added
    // on the first call only, however many frame constructors call this.
    static const bool done = [] {
        for (const QString& t : AllTexts())
            LanguageManager().Add(t);
        return true;
    }();
    (void)done;
}

QString Tr(const QString& AGerman) {
    return LanguageManager().Translate(AGerman);
}

QLabel* AddLabeledRow(QGridLayout* ALayout, int ARow, const QString& ACaption, QWidget* AControl) {
    // The label takes the control's parent widget as its own parent, so AControl needs a parent
    // before this call or the label gets none.
    auto* label = new QLabel(ACaption, AControl->parentWidget());
    label->setBuddy(AControl);
    AControl->setAccessibleName(ACaption);
    ALayout->addWidget(label, ARow, 0);
    ALayout->addWidget(AControl, ARow, 1);
    return label;
}

QString TextFileFilter() {
    // Example: untranslated this gives "Textdateien (*.txt)"; only the word is translated, never
    // the pattern.
    return Tr(QStringLiteral("Textdateien")) + QStringLiteral(" (*.txt)");
}

bool ReadTextFile(const QString& AFileName, QString& AText) {
    QFile f(AFileName);
    // If the file cannot be opened, AText is left unchanged.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    AText = utf8.decode(data);
    if (utf8.hasError())
        AText = QString::fromLatin1(data);
    return true;
}

} // namespace quillon::value_frames
