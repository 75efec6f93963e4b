/*
 * Runs the replace step of a rename. TReplaceInfo::Apply hands the subject to whichever selector
 * FReplaceOperation names, and TStringReplacer supplies the replacement text from its insert
 * pattern. Replace and ReplaceExtension differ only in the subject they pass to DoReplace.
 * DoReplace reads the replacement first, applies the selector, and only then advances a sequence
 * counter, and only when the selector matched. ReplaceByList needs no configured state.
 */
#include "core/text/string_replacer.h"

namespace quillon {

QString TReplaceInfo::Apply(const QString& s, const QString& newText, bool& found) const {
    switch (FReplaceOperation) {
    case TReplaceOperation::reoReplaceOccurrences:
        return FOcrInfo.Replace(s, newText, found);
    case TReplaceOperation::reoReplaceType:
        return FCharTypeInfo.Replace(s, newText, found);
    case TReplaceOperation::reoReplacePartText:
        return FPartTextInfo.ReplacePart(s, newText, found);
    case TReplaceOperation::reoReplacePartType:
        return FPartTypeInfo.ReplacePart(s, newText, found);
    case TReplaceOperation::reoReplacePartPos:
        return FPosInfo.ReplaceRange(s, newText, found);
    }
    // Reached only for a value outside the enumerators; it reports no match and returns the
    // subject unchanged.
    found = false;
    return s;
}

QString TStringReplacer::DoReplace(const QString& strToProcess, const QString& folderName,
                                   const QString& extension, bool isExt, bool* foundOut) {
    TSequenceInfo& seq = FInsertPatternInfo.FSequenceInfo;
    const bool isSequence = FInsertPatternInfo.IsSequence();
    QString key;
    QString r;
    // The counter value is read before replacing and advanced only after a match, so a name where
    // nothing matched leaves the same number for the next name.
    if (isSequence) {
        key = seq.CounterKey(folderName, extension);
        r = seq.GetValueForKey(key);
    } else {
        r = FInsertPatternInfo.GetText(strToProcess);
    }
    bool found = false;
    QString result = FReplaceInfo.Apply(isExt ? extension : strToProcess, r, found);
    if (isSequence && found)
        seq.AdvanceKey(key);
    if (foundOut)
        *foundOut = found;
    return result;
}

QString TStringReplacer::Replace(const QString& strToProcess, const QString& folderName,
                                 const QString& extension, bool* found) {
    return DoReplace(strToProcess, folderName, extension, false, found);
}

QString TStringReplacer::ReplaceExtension(const QString& strToProcess, const QString& folderName,
                                          const QString& extension, bool* found) {
    return DoReplace(strToProcess, folderName, extension, true, found);
}

QString TStringReplacer::ReplaceByList(const QString& strToProcess, const QStringList& list,
                                       QChar delimiter) {
    QString result = strToProcess;
    for (const QString& line : list) {
        // With '=' as delimiter, the line "a=b=c" searches for "a=b" and replaces it with "b=c". A
        // line without the delimiter gives an empty search and is skipped.
        const QString search = CopyBeforeLastDelim(line, delimiter);
        if (search.isEmpty())
            continue;
        result.replace(search, CopyAfterFirstDelim(line, delimiter), Qt::CaseSensitive);
    }
    return result;
}

} // namespace quillon
