#pragma once

#include <QIcon>
#include <QString>

// Texts and pictures shared by the list strip and the move strip.
namespace quillon {

// Translates a German text of the strips (registered by RegisterStripTexts).
QString StripText(const char* german);
// Translated with the first character raised ("Dateien" -> "Files").
QString StripTextUpFirst(const char* german);
void RegisterStripTexts();

// The desktop theme's icon when there is one, else the program's own picture
// "icons/<fileBase>.svg" from the resource folder.
QIcon StripIcon(const QString& fileBase, const QString& themeName = {});

// The picture of the edit button: one of eight, by the three display filter flags.
QString DisplayFilterPictureName(bool files, bool dirs, bool subDirs);

} // namespace quillon
