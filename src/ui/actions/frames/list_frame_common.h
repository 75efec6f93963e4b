#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// What the list frames share: their German texts, the outside world they reach (file and folder
// dialogs, opening a file with its program, the sample lists) behind replaceable functions so
// tests never open a dialog or start a program.
namespace quillon::list_frames {

struct TServices {
    // A text file to read; empty when cancelled.
    std::function<QString(QWidget* AParent, const QString& AFilter)> OpenFileName;
    // A text file to write; empty when cancelled.
    std::function<QString(QWidget* AParent, const QString& AFilter)> SaveFileName;
    // A folder; empty when cancelled.
    std::function<QString(QWidget* AParent, const QString& ATitle, const QString& AStart)>
        ChooseFolder;
    // Opens a file with the program the desktop associates with it.
    std::function<bool(const QString& AFileName)> OpenWithProgram;
};

// The services in use; replace members to observe or answer them.
TServices& Services();
// Puts back the desktop's dialogs and programs.
void ResetServices();

// The German texts of the list frames (registered with the language manager once).
QStringList AllTexts();
void RegisterTexts();
// The translation of one of them.
QString Tr(const QString& AGerman);

// The filter of the text file dialogs, translated, in Qt's "Name (*.ext)" form.
QString TextFileFilter();
// A sample file of the "Templates" folder of the current language's folder.
QString TemplateFile(const QString& AName);

// The lines of a text file (UTF-8, any line ends); false when it cannot be read.
bool ReadLines(const QString& AFileName, QStringList& ALines);
// Writes the lines with line feeds; false on failure (an existing file is replaced whole or
// left as it was).
bool WriteLines(const QString& AFileName, const QStringList& ALines);

// The lines of a memo's text: none for an empty text, no empty last line for a final break.
QStringList MemoLines(const QString& AText);

} // namespace quillon::list_frames
