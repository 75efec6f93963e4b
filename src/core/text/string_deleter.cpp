/*
 * Implements trimming, list-based removal and collapsing of repeated characters, each working on a
 * copy of the name.
 */
#include "core/text/string_deleter.h"

namespace quillon {

QString TStringDeleter::Trim(const QString& strToProcess, TTrimType trimType) {
    const QString& s = strToProcess;
    qsizetype begin = 0;
    qsizetype end = s.size();
    // trtEnd leaves the front alone, trtBegin leaves the back alone, and any other type trims both
    // ends.
    if (trimType != TTrimType::trtEnd)
        while (begin < end && s[begin].unicode() <= 0x20)
            ++begin;
    if (trimType != TTrimType::trtBegin)
        while (end > begin && s[end - 1].unicode() <= 0x20)
            --end;
    // When nothing was trimmed, the input is returned as it is and no substring is built.
    if (begin == 0 && end == s.size())
        return s;
    return s.mid(begin, end - begin);
}

QString TStringDeleter::RemoveByList(const QString& strToProcess, const QStringList& list) {
    QString result = strToProcess;
    for (const QString& line : list)
        if (!line.isEmpty())
            result.remove(line, Qt::CaseSensitive);
    return result;
}

QString TStringDeleter::RemoveDupChars(const QString& strToProcess, const QString& dupStr) {
    if (dupStr.isEmpty() || strToProcess.size() < 2)
        return strToProcess;
    QString r;
    r.reserve(strToProcess.size());
    for (QChar c : strToProcess) {
        // Compares with the last character kept, so "a---b" with "-" collapses to "a-b".
        if (!r.isEmpty() && r.back() == c && dupStr.contains(c))
            continue;
        r.append(c);
    }
    return r;
}

} // namespace quillon
