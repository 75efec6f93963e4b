#pragma once

#include "core/text/string_replacer.h"

namespace quillon {

// Removing is replacing with the empty text (the inherited Replace with an unconfigured pattern),
// plus three removals of its own.
class TStringDeleter : public TStringReplacer {
public:
    // Removes characters up to U+0020 from the chosen ends.
    static QString Trim(const QString& strToProcess, TTrimType trimType);
    // Every occurrence of each line, in list order, case-sensitive.
    static QString RemoveByList(const QString& strToProcess, const QStringList& list);
    // Collapses runs of a repeated character to one, only for the characters in dupStr.
    static QString RemoveDupChars(const QString& strToProcess, const QString& dupStr);
};

} // namespace quillon
