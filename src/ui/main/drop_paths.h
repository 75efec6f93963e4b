#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

// The last-used folder after adding paths: the folder of a single file, a single folder itself,
// or the deepest folder that holds all of several paths. Compared by whole path components, so
// "/a/photo1" and "/a/photo2" give "/a", never the fragment "/a/photo"; a result that names a
// file (the same file given twice) becomes its folder. Empty for no paths.
QString CommonFolderOfPaths(const QStringList& APaths);

} // namespace quillon
