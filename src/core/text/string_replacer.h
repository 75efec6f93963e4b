#pragma once

#include "core/text/insert_pattern.h"

#include <QStringList>

namespace quillon {

// What to replace: the selector named by FReplaceOperation is in force.
class TReplaceInfo {
public:
    TPositionsInfo FPosInfo;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TReplaceOperation FReplaceOperation = TReplaceOperation::reoReplaceOccurrences;
    TTextInfo FOcrInfo;
    TCharTypeInfo FCharTypeInfo;

    QUILLON_PUBLISHED(PositionsInfo, FPosInfo)
    QUILLON_PUBLISHED(PartTextInfo, FPartTextInfo)
    QUILLON_PUBLISHED(PartTypeInfo, FPartTypeInfo)
    QUILLON_PUBLISHED(ReplaceOperation, FReplaceOperation)
    QUILLON_PUBLISHED(OccurrenceInfo, FOcrInfo)
    QUILLON_PUBLISHED(CharTypeInfo, FCharTypeInfo)

    QString Apply(const QString& s, const QString& newText, bool& found) const;
};

// An unconfigured replacer replaces with the empty text (its pattern is an empty fixed text).
class TStringReplacer {
public:
    TReplaceInfo FReplaceInfo;
    TInsertPatternInfo FInsertPatternInfo;

    virtual ~TStringReplacer() = default;

    QUILLON_PUBLISHED(ReplaceInfo, FReplaceInfo)
    QUILLON_PUBLISHED(InsertPatternInfo, FInsertPatternInfo)

    // folderName and extension only key the sequence counter; a sequence advances only when
    // something was replaced. found (optional) reports whether the selector matched.
    QString Replace(const QString& strToProcess, const QString& folderName,
                    const QString& extension, bool* found = nullptr);
    // The subject is the extension; a pattern taken from the name still reads strToProcess.
    QString ReplaceExtension(const QString& strToProcess, const QString& folderName,
                             const QString& extension, bool* found = nullptr);
    // Multi-replace: each line "search<delim>replacement" (search before the last delimiter,
    // replacement after the first) works on the output of the previous line; case-sensitive.
    static QString ReplaceByList(const QString& strToProcess, const QStringList& list,
                                 QChar delimiter);

private:
    QString DoReplace(const QString& strToProcess, const QString& folderName,
                      const QString& extension, bool isExt, bool* found);
};

} // namespace quillon
