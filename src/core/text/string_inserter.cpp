/*
 * Inserts a pattern text into a name at the place chosen by the insert operation. The text is
 * computed first, for sequences from the counter keyed by folder and extension. One selector then
 * performs the insertion and reports whether its target was found. Only a found target advances
 * the counter, so names without a match do not use up a number.
 */
#include "core/text/string_inserter.h"

namespace quillon {

namespace {

// Every character of s that is in chars gets t before, after or on both sides.
QString InsertAtChars(const QString& s, const QString& chars, const QString& t, bool before,
                      bool after, bool& found) {
    found = false;
    QString r;
    // Reserves room for four insertions; more just make the string grow.
    r.reserve(s.size() + t.size() * 4);
    for (QChar c : s) {
        const bool hit = chars.contains(c);
        found = found || hit;
        if (hit && before)
            r.append(t);
        r.append(c);
        if (hit && after)
            r.append(t);
    }
    // With no hit, the input is returned as it is and the built copy is discarded.
    return found ? r : s;
}

} // namespace

QString TStringInserter::Insert(const QString& strToProcess, const QString& folderName,
                                const QString& extension, bool* foundOut) {
    using O = TInsertOperation;
    TSequenceInfo& seq = FInsertPatternInfo.FSequenceInfo;
    const bool isSequence = FInsertPatternInfo.IsSequence();
    QString key;
    QString t;
    if (isSequence) {
        // The key is built once and reused by AdvanceKey below, so reading and advancing touch the
        // same counter.
        key = seq.CounterKey(folderName, extension);
        t = seq.GetValueForKey(key);
    } else {
        t = FInsertPatternInfo.GetText(strToProcess);
    }

    const QString& s = strToProcess;
    const TInsertInfo& ii = FInsertInfo;
    bool found = false;
    QString r = s;
    switch (ii.FInsertOperation) {
    case O::inoInsertBeforeText:
    case O::inoInsertAfterText:
        r = ii.FTextPartInfo.InsertAtOccurrence(s, t, found);
        break;
    case O::inoInsertBeforeAllTextOcs:
    case O::inoInsertAfterAllTextOcs:
        r = ii.FTextPartInfo.InsertAtAllOccurrences(s, t, found);
        break;
    case O::inoInsertBeforeType:
    case O::inoInsertAfterType:
        r = ii.FPartTypeInfo.InsertAtOccurrence(s, t, found);
        break;
    case O::inoInsertBeforeAllTypeOcs:
    case O::inoInsertAfterAllTypeOcs:
        r = ii.FPartTypeInfo.InsertAtAllOccurrences(s, t, found);
        break;
    case O::inoInsertBeforePos:
    case O::inoInsertAfterPos:
        r = ii.FPosInfo.InsertAt(s, t, found);
        break;
    case O::inoInsertBeforeChar:
        // Here the search word is a set of characters that each receive the text: characters "-_"
        // and text " " turn "a-b_c" into "a -b _c".
        r = InsertAtChars(s, ii.FTextPartInfo.FSearchWord, t, true, false, found);
        break;
    case O::inoInsertAfterChar:
        r = InsertAtChars(s, ii.FTextPartInfo.FSearchWord, t, false, true, found);
        break;
    case O::inoInsertSurroundChar:
        r = InsertAtChars(s, ii.FTextPartInfo.FSearchWord, t, true, true, found);
        break;
    }
    // One advance per call, however many places received the text.
    if (isSequence && found)
        seq.AdvanceKey(key);
    if (foundOut)
        *foundOut = found;
    return r;
}

} // namespace quillon
