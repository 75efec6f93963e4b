#pragma once

#include "core/operations/name_parts.h"

#include <QString>
#include <QStringList>

// The item-specific values that actions put into names: name parts of the move-files action and
// the property, date and list values of Replace and Insert. Everything here only reads the
// item, so a worker may call it while the UI thread paints the same item.
namespace quillon {

class TSourceInfo;

// The value of a name part; `newPath` is the item's new folder (with trailing delimiter), which
// a worker computing new names passes from its own results.
QString GetNamePartValue(const TSourceInfo& AItem, TPartKind AKind, const QString& ANewPath);
QString GetNamePartValue(const TSourceInfo& AItem, TPartKind AKind);

// The lines of a name list stored as Base64 of ISO-8859-1 bytes; anything from the last ":" on
// is ignored. Malformed Base64 gives what decodes, never an error.
QStringList DecodeNameList(const QString& AData);
// The stored form of a name list (lines joined by CR LF).
QString EncodeNameList(const QStringList& ALines);

// Parent-folder property: the folder name at the level named in AData ("suffix:level") of
// AFolderPath, followed by the suffix. AFolderName gets the bare folder name (empty: the
// item has to be invalidated).
QString GetParentFolderValue(const QString& AFolderPath, const QString& AData,
                             QString* AFolderName = nullptr);
// Creation / last change date of the item rendered with a date tag string.
QString GetItemDateValue(const TSourceInfo& AItem, bool ACreated, const QString& AData);
// Empty for folders.
QString GetFileSizeValue(const TSourceInfo& AItem, const QString& AData);
QString GetTodaysDateValue(const QString& AData);

} // namespace quillon
