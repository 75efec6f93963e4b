#pragma once

#include "core/operations/ser_data_defaults.h"

#include <QByteArray>
#include <QString>

// The file of a default store ("DefaultValues.dat", "DefaultLEValues.dat"): root Items, Info
// with Version 2, then for every part type with a stored record an element named by the part
// type holding Frame and the record. The special entries are never written.
namespace quillon {

QByteArray DefaultSerValuesToBytes(const TDefaultSerValues& AStore);
// Creates missing folders first; false (nothing written) if they cannot be created.
bool SaveDefaultSerValues(const TDefaultSerValues& AStore, const QString& AFileName);
// A missing or empty file changes nothing and is no error. Returns false with AError for a
// file that cannot be read (malformed XML, a damaged list block); records read before the
// fault are kept.
bool LoadDefaultSerValues(TDefaultSerValues& AStore, const QString& AFileName,
                          QString* AError = nullptr);

// "<data folder>/DefaultValues.dat" and "<data folder>/DefaultLEValues.dat".
QString GetDefaultValuesFileName();
QString GetListEditorDefaultValuesFileName();

} // namespace quillon
