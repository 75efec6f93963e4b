#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Path text helpers of the item tree. Paths are absolute and cleaned; folders in the tree are
// written with a trailing separator.
namespace quillon {

inline constexpr QChar PathDelim = u'/';

inline QString IncludeTrailingDelim(const QString& path) {
    return path.endsWith(PathDelim) ? path : path + PathDelim;
}

inline QString ExcludeTrailingDelim(const QString& path) {
    if (path.size() > 1 && path.endsWith(PathDelim))
        return path.chopped(1);
    return path;
}

// `folder` with a separator, followed by `name` and a separator; an empty name (the root node)
// adds nothing.
inline QString JoinFolder(const QString& folder, const QString& name) {
    if (name.isEmpty())
        return IncludeTrailingDelim(folder);
    return IncludeTrailingDelim(folder) + name + PathDelim;
}

// The display filter's folder switch, read on the thread that runs the list update.
bool DisplayFilterIncludesDirs();

} // namespace quillon
