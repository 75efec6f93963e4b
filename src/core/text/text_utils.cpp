/*
 * Supplies 1-based string helpers that clip or ignore out-of-range arguments instead of failing,
 * plus scans by character kind built on IsCharOfType. The search helpers return a 1-based
 * position, or 0 when nothing is found.
 */
#include "core/text/text_utils.h"

namespace quillon {

QString StrCopy(const QString& s, qsizetype index, qsizetype count) {
    // A start below 1 moves to 1 without shortening count, and the count is clipped at the end:
    // StrCopy("abcde", 4, 10) is "de".
    if (index < 1)
        index = 1;
    const qsizetype len = s.size();
    if (index > len || count <= 0)
        return {};
    return s.mid(index - 1, qMin(count, len - index + 1));
}

void StrDelete(QString& s, qsizetype index, qsizetype count) {
    const qsizetype len = s.size();
    // Unlike StrCopy, a start outside 1..length deletes nothing instead of being clamped.
    if (index < 1 || index > len || count <= 0)
        return;
    s.remove(index - 1, qMin(count, len - index + 1));
}

void StrInsert(const QString& t, QString& s, qsizetype index) {
    if (t.isEmpty())
        return;
    if (index < 1)
        index = 1;
    if (index > s.size() + 1)
        index = s.size() + 1;
    s.insert(index - 1, t);
}

int CountOccurrences(QStringView sub, QStringView s, bool ignoreCase) {
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    // Qt's case-insensitive matching folds every case pair UpperCaseEx folds, so folding with
    // UpperCaseEx first changes nothing and is skipped.
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int n = 0;
    qsizetype from = 0;
    // Resuming after each match counts non-overlapping occurrences, so "aa" occurs once in "aaa".
    while ((from = s.indexOf(sub, from, cs)) >= 0) {
        ++n;
        from += sub.size();
    }
    return n;
}

QString CopyBeforeLastDelim(const QString& s, QChar d) {
    const qsizetype i = s.lastIndexOf(d);
    // With no delimiter the result is empty text, which ReplaceByList skips as an empty search.
    return i < 0 ? QString() : s.left(i);
}

QString CopyAfterFirstDelim(const QString& s, QChar d) {
    const qsizetype i = s.indexOf(d);
    return i < 0 ? s : s.mid(i + 1);
}

bool ContainsCharOfType(QStringView s, TCharType t) {
    for (QChar c : s)
        if (IsCharOfType(c, t))
            return true;
    return false;
}

int CountCharsOfType(QStringView s, TCharType t) {
    int n = 0;
    for (QChar c : s)
        if (IsCharOfType(c, t))
            ++n;
    return n;
}

qsizetype GetNextCharOfTypePos(QStringView s, qsizetype from, TCharType t) {
    if (from < 1)
        from = 1;
    for (qsizetype i = from - 1; i < s.size(); ++i)
        if (IsCharOfType(s[i], t))
            return i + 1;
    return 0;
}

qsizetype GetCharOfTypePos(QStringView s, const TOccurenceInfo& ocr, TCharType t) {
    // From the end, the index-th becomes the (count - index + 1)-th from the start. "a1b2c3" with
    // digits and index 1 gives N = 3 and position 6; an index of 0 or above the count gives 0.
    const qint64 n = ocr.OcrType == TOccurrenceType::octIndexFromStart
                         ? qint64(ocr.OcrIndex)
                         : qint64(CountCharsOfType(s, t)) - ocr.OcrIndex + 1;
    if (n <= 0)
        return 0;
    qsizetype p = 0;
    for (qint64 i = 0; i < n; ++i) {
        p = GetNextCharOfTypePos(s, p + 1, t);
        if (p == 0)
            return 0;
    }
    return p;
}

} // namespace quillon
