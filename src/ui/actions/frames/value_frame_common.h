#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QGridLayout;
class QLabel;
class QWidget;

// What the value frames share: their German texts, the labelled rows of their grids, and the
// file dialog of the name list behind a replaceable function so tests never open a dialog.
namespace quillon::value_frames {

struct TServices {
    // A text file to read; empty when cancelled.
    std::function<QString(QWidget* AParent, const QString& AFilter)> OpenFileName;
};

// The services in use; replace members to answer them.
TServices& Services();
// Puts back the desktop's file dialog.
void ResetServices();

// The German texts of the value frames (registered with the language manager once).
QStringList AllTexts();
void RegisterTexts();
QString Tr(const QString& AGerman);

// Puts a caption label (German; the language walk translates it) and its control into a grid
// row; the control takes the caption as its accessible name and the label as its buddy.
QLabel* AddLabeledRow(QGridLayout* ALayout, int ARow, const QString& ACaption, QWidget* AControl);

// "Textdateien (*.txt)", translated.
QString TextFileFilter();
// A text file's content: UTF-8, or ISO-8859-1 when it is no valid UTF-8; false when it cannot
// be read.
bool ReadTextFile(const QString& AFileName, QString& AText);

} // namespace quillon::value_frames
