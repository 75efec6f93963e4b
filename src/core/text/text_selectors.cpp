/*
 * Implements the selector queries: find an occurrence of a text or of a character kind, turn it
 * into a part, an insert position or a TTextRange, and replace or insert there. The text and type
 * selectors find a 1-based anchor (0 when absent) and pass it, with the anchor's length and the
 * relative position, to the shared helpers in the anonymous namespace. They therefore differ only
 * in how the anchor is found and how long it is. Single-occurrence searches step with the
 * program's own folding through FindFrom, while the all-occurrence methods use Qt's
 * case-insensitive matching. TTextRange positions are 1-based, with EndPos one past the last unit.
 */
#include "core/text/text_selectors.h"

namespace quillon {

namespace {

using TRP = TRelativePosition;

// The own folding: both sides through UpperCaseEx, compared unit by unit.
bool MatchesOwnFold(QStringView s, qsizetype at, QStringView t) {
    // Precondition: at + t.size() <= s.size(). FindFrom's loop bound guarantees it, and nothing is
    // checked here.
    for (qsizetype k = 0; k < t.size(); ++k)
        if (UpperCaseEx(s[at + k]) != UpperCaseEx(t[k]))
            return false;
    return true;
}

// First 1-based position >= from where t occurs in s; 0 if none.
qsizetype FindFrom(QStringView s, QStringView t, qsizetype from, bool ownFold) {
    // from is 1-based; a from past the last possible start makes both paths return 0.
    const qsizetype start = from - 1;
    if (!ownFold) {
        const qsizetype i = s.indexOf(t, start);
        return i < 0 ? 0 : i + 1;
    }
    // The own-fold path reads t[0], so t must not be empty; FindNth and CountOwnFold both return
    // early on an empty t.
    const qsizetype last = s.size() - t.size();
    const QChar first = UpperCaseEx(t[0]);
    for (qsizetype i = start; i <= last; ++i)
        if (UpperCaseEx(s[i]) == first && MatchesOwnFold(s, i, t))
            return i + 1;
    return 0;
}

qsizetype FindNth(QStringView s, QStringView t, qint64 n, bool ignoreCase) {
    if (n <= 0 || t.isEmpty())
        return 0;
    // Each step restarts one unit after the previous match, so matches may overlap: in "aaa" the
    // 2nd "aa" is at 2, and the 3rd is absent and gives 0.
    qsizetype p = 0;
    for (qint64 i = 0; i < n; ++i) {
        p = FindFrom(s, t, p + 1, ignoreCase);
        if (p == 0)
            return 0;
    }
    return p;
}

// Counted with the same folding the stepping uses; counting with the Unicode folding would make
// "the last occurrence" miss (or pick another one) whenever É and é both occur.
qint64 CountOwnFold(QStringView s, QStringView t, bool ignoreCase) {
    // When case matters, counting uses the case-sensitive CountOccurrences, matching FindFrom's
    // plain indexOf path.
    if (!ignoreCase)
        return CountOccurrences(t, s, false);
    if (t.isEmpty())
        return 0;
    qint64 n = 0;
    qsizetype p = 1;
    // Advancing by t.size() after each hit keeps the count non-overlapping, like CountOccurrences.
    while ((p = FindFrom(s, t, p, true)) > 0) {
        ++n;
        p += t.size();
    }
    return n;
}

qsizetype FindNthFromEnd(QStringView s, QStringView t, int ocrIndex, bool ignoreCase) {
    // The index-th from the end becomes the (count - index + 1)-th from the start. With "aaa" and
    // "aa" the count is 1, so index 1 gives position 1, and index 2 gives N = 0 and therefore 0.
    return FindNth(s, t, CountOwnFold(s, t, ignoreCase) - ocrIndex + 1, ignoreCase);
}

QString ReplaceTextAt(const QString& s, qsizetype p, qsizetype len, const QString& newText,
                      bool& found) {
    // p is 1-based, with 0 meaning no match; QString::replace takes the 0-based p - 1 and the
    // match length.
    found = p > 0;
    if (!found)
        return s;
    QString r = s;
    r.replace(p - 1, len, newText);
    return r;
}

Qt::CaseSensitivity LocaleFold(bool ignoreCase) {
    return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

TTextRange MakeRange(qsizetype start, qsizetype len, qsizetype l) {
    TTextRange r;
    r.StartPos = start;
    r.Len = len;
    // EndPos is exclusive, so a range running to the end of s has EndPos = l + 1 and EndValid
    // false. For example, l = 5, start 3 and len 3 give EndPos 6.
    r.EndPos = start + len;
    r.StartValid = start >= 1 && start <= l;
    r.EndValid = r.EndPos >= 1 && r.EndPos <= l;
    return r;
}

// The anchor-relative parts shared by the text and the type selectors (anchor at p, anchorLen
// units long; anchor is what repUntil appends).
QString PartAt(const QString& s, qsizetype p, qsizetype anchorLen, TRP rel, const QString& anchor) {
    // With the anchor "XY" at p = 4 in "abcXYdef": repBefore gives "abc", repUntil "abcXY",
    // repFrom "XYdef" and repAfter "def". Any other relation gives empty text.
    if (p == 0)
        return {};
    switch (rel) {
    case TRP::repBefore:
        return StrCopy(s, 1, p - 1);
    case TRP::repUntil:
        return StrCopy(s, 1, p - 1) + anchor;
    case TRP::repFrom:
        return StrCopy(s, p, s.size());
    case TRP::repAfter:
        return StrCopy(s, p + anchorLen, s.size());
    default:
        return {};
    }
}

// Length of PartAt's result without building it; untilLen is the length of what repUntil appends.
qsizetype PartLen(qsizetype l, qsizetype p, qsizetype anchorLen, TRP rel, qsizetype untilLen) {
    // Must agree with PartAt case by case. For example, l = 10, p = 4 and anchorLen = 3 give a
    // repAfter length of 10 - 7 + 1 = 4.
    if (p == 0)
        return 0;
    switch (rel) {
    case TRP::repBefore:
        return p - 1;
    case TRP::repUntil:
        return p - 1 + untilLen;
    case TRP::repFrom:
        return l - p + 1;
    case TRP::repAfter:
        return qMax<qsizetype>(0, l - (p + anchorLen) + 1);
    default:
        return 0;
    }
}

qsizetype InsertPosAt(qsizetype p, qsizetype anchorLen, TRP rel) {
    // Returns -1 when not found. With a 3-unit anchor at p = 4, repBefore gives 3, repAfter 7 and
    // any other relation 4.
    if (p == 0)
        return -1;
    if (rel == TRP::repBefore)
        return p - 1;
    if (rel == TRP::repAfter)
        return p + anchorLen;
    return p;
}

TTextRange RangeAt(const QString& s, qsizetype p, qsizetype anchorLen, TRP rel, qsizetype partLen) {
    if (p == 0)
        return {};
    // repBetween and repSurround keep start = p, and PartLen gives them length 0.
    qsizetype start = p;
    if (rel == TRP::repBefore || rel == TRP::repUntil)
        start = 1;
    else if (rel == TRP::repAfter)
        start = p + anchorLen;
    return MakeRange(start, partLen, s.size());
}

QString ReplaceAt(const QString& s, qsizetype p, qsizetype anchorLen, TRP rel,
                  const QString& newText, bool& found) {
    found = p > 0;
    if (!found)
        return s;
    QString r = s;
    // With "XY" at p = 4 in "abcXYdef" and newText "-": repBefore gives "-XYdef", repUntil "-def",
    // repFrom "abc-" and repAfter "abcXY-". For repBefore at p = 1, StrDelete gets a zero count
    // and deletes nothing, but newText is still inserted.
    switch (rel) {
    case TRP::repBefore:
        StrDelete(r, 1, p - 1);
        StrInsert(newText, r, 1);
        break;
    case TRP::repUntil:
        StrDelete(r, 1, p + anchorLen - 1);
        StrInsert(newText, r, 1);
        break;
    case TRP::repFrom:
        StrDelete(r, p, r.size());
        StrInsert(newText, r, p);
        break;
    case TRP::repAfter:
        StrDelete(r, p + anchorLen, r.size());
        StrInsert(newText, r, p + anchorLen);
        break;
    default:
        break;
    }
    return r;
}

QString InsertAt(const QString& s, qsizetype p, qsizetype anchorLen, TRP rel,
                 const QString& newText, bool& found) {
    found = p > 0;
    if (!found)
        return s;
    QString r = s;
    // StrInsert takes a 1-based index, so p puts newText just before the anchor and p + anchorLen
    // just after it.
    if (rel == TRP::repBefore)
        StrInsert(newText, r, p);
    else if (rel == TRP::repAfter)
        StrInsert(newText, r, p + anchorLen);
    return r;
}

} // namespace

// ---- TTextInfo

qsizetype TTextInfo::GetOccurrencePos(const QString& s, qint64 n) const {
    return FindNth(s, FText, n, FIgnoreCase);
}

qsizetype TTextInfo::GetOccurrencePosFromEnd(const QString& s) const {
    return FindNthFromEnd(s, FText, FOcrInfo.OcrIndex, FIgnoreCase);
}

QString TTextInfo::ReplaceOccurrence(const QString& s, qint64 n, const QString& newText,
                                     bool& found) const {
    return ReplaceTextAt(s, GetOccurrencePos(s, n), FText.size(), newText, found);
}

QString TTextInfo::ReplaceAllOccurrences(const QString& s, const QString& newText,
                                         bool& found) const {
    found = false;
    if (FText.isEmpty())
        return s;
    // One pass: search and rebuild together (this runs once per name of a preview).
    const Qt::CaseSensitivity cs = LocaleFold(FIgnoreCase);
    const QStringView sv(s);
    // Searching and rebuilding advance together, resuming after each match, so occurrences never
    // overlap: "aaaa" with "aa" replaced by "b" gives "bb".
    qsizetype i = sv.indexOf(FText, 0, cs);
    if (i < 0)
        return s;
    found = true;
    QString r;
    // Only a capacity hint sized for four growing replacements; append grows r past it as needed.
    r.reserve(s.size() + qMax<qsizetype>(0, newText.size() - FText.size()) * 4);
    qsizetype copied = 0;
    do {
        r.append(sv.mid(copied, i - copied));
        r.append(newText);
        copied = i + FText.size();
    } while ((i = sv.indexOf(FText, copied, cs)) >= 0);
    r.append(sv.mid(copied));
    return r;
}

QString TTextInfo::Replace(const QString& s, const QString& newText, bool& found) const {
    switch (FOcrInfo.OcrType) {
    case TOccurrenceType::octIndexFromStart:
        return ReplaceOccurrence(s, FOcrInfo.OcrIndex, newText, found);
    case TOccurrenceType::octIndexFromEnd:
        return ReplaceTextAt(s, GetOccurrencePosFromEnd(s), FText.size(), newText, found);
    case TOccurrenceType::octAll:
        return ReplaceAllOccurrences(s, newText, found);
    }
    found = false;
    return s;
}

TTextRange TTextInfo::GetRange(const QString& s) const {
    const qsizetype p = FOcrInfo.OcrType == TOccurrenceType::octIndexFromStart
                            ? GetOccurrencePos(s, FOcrInfo.OcrIndex)
                            : GetOccurrencePosFromEnd(s);
    TTextRange r = MakeRange(p, FText.size(), s.size());
    // When the text is missing, StartPos and EndPos are both 0 while Len stays the text's length.
    if (p == 0)
        r.EndPos = 0;
    return r;
}

// ---- TPartTextInfo

qsizetype TPartTextInfo::GetSearchWordPos(const QString& s) const {
    // Uses the own folding, unlike InsertAtAllOccurrences, which searches with Qt's
    // case-insensitive matching.
    if (FOcrInfo.OcrType == TOccurrenceType::octIndexFromStart)
        return FindNth(s, FSearchWord, FOcrInfo.OcrIndex, FIgnoreCase);
    return FindNthFromEnd(s, FSearchWord, FOcrInfo.OcrIndex, FIgnoreCase);
}

QString TPartTextInfo::GetPart(const QString& s) const {
    // repUntil appends FSearchWord as configured, not as written in s, so with FIgnoreCase the
    // appended word keeps the configured case.
    return PartAt(s, GetSearchWordPos(s), FSearchWord.size(), FRelativePos, FSearchWord);
}

qsizetype TPartTextInfo::GetInsertPos(const QString& s) const {
    return InsertPosAt(GetSearchWordPos(s), FSearchWord.size(), FRelativePos);
}

TTextRange TPartTextInfo::GetRange(const QString& s) const {
    const qsizetype p = GetSearchWordPos(s);
    return RangeAt(s, p, FSearchWord.size(), FRelativePos,
                   PartLen(s.size(), p, FSearchWord.size(), FRelativePos, FSearchWord.size()));
}

QString TPartTextInfo::ReplacePart(const QString& s, const QString& newText, bool& found) const {
    return ReplaceAt(s, GetSearchWordPos(s), FSearchWord.size(), FRelativePos, newText, found);
}

QString TPartTextInfo::InsertAtOccurrence(const QString& s, const QString& newText,
                                          bool& found) const {
    return InsertAt(s, GetSearchWordPos(s), FSearchWord.size(), FRelativePos, newText, found);
}

QString TPartTextInfo::InsertAtAllOccurrences(const QString& s, const QString& newText,
                                              bool& found) const {
    found = false;
    if (newText.isEmpty() || FSearchWord.isEmpty())
        return s;
    const Qt::CaseSensitivity cs = LocaleFold(FIgnoreCase);
    found = s.contains(FSearchWord, cs);
    if (!found)
        return s;
    // Non-overlapping matches taken left to right, as a sliding window over s would find them.
    const bool before = FRelativePos == TRP::repBefore;
    const bool after = FRelativePos == TRP::repAfter;
    const qsizetype m = FSearchWord.size();
    const QStringView sv(s);
    QString r;
    r.reserve(s.size() + newText.size() * 4);
    qsizetype i = 0;
    qsizetype copied = 0;
    // Resuming at i + m keeps matches non-overlapping. "a.b.c" with "." and newText "_" gives
    // "a._b._c" for repAfter and "a_.b_.c" for repBefore.
    while ((i = sv.indexOf(FSearchWord, i, cs)) >= 0) {
        r.append(sv.mid(copied, i - copied));
        if (before)
            r.append(newText);
        r.append(sv.mid(i, m));
        if (after)
            r.append(newText);
        i += m;
        copied = i;
    }
    r.append(sv.mid(copied));
    return r;
}

// ---- TCharTypeInfo

QString TCharTypeInfo::Replace(const QString& s, const QString& newText, bool& found) const {
    // The outer loop only finds the first match. r is built lazily from that point, the inner loop
    // copies the rest while replacing each character of the type, and it leaves i at the end so
    // the outer loop stops.
    if (FOcrInfo.OcrType == TOccurrenceType::octAll) {
        found = false;
        QString r;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (!IsCharOfType(s[i], FCharType))
                continue;
            if (!found) {
                r.reserve(s.size() + newText.size() * 4);
                r.append(QStringView(s).left(i));
                found = true;
            }
            r.append(newText);
            for (++i; i < s.size(); ++i) {
                if (IsCharOfType(s[i], FCharType))
                    r.append(newText);
                else
                    r.append(s[i]);
            }
        }
        return found ? r : s;
    }
    // GetCharOfTypePos gives the 1-based position of the chosen character, counted from the start
    // or the end; exactly one unit is replaced.
    const qsizetype p = GetCharOfTypePos(s, FOcrInfo, FCharType);
    found = p > 0;
    if (!found)
        return s;
    QString r = s;
    r.replace(p - 1, 1, newText);
    return r;
}

// ---- TPartTypeInfo

qsizetype TPartTypeInfo::GetCharPos(const QString& s) const {
    return GetCharOfTypePos(s, FOcrInfo, FCharType);
}

QString TPartTypeInfo::GetPart(const QString& s) const {
    const qsizetype p = GetCharPos(s);
    // repUntil includes the character itself, as written in s.
    return PartAt(s, p, 1, FRelativePos, p > 0 ? QString(s[p - 1]) : QString());
}

qsizetype TPartTypeInfo::GetInsertPos(const QString& s) const {
    return InsertPosAt(GetCharPos(s), 1, FRelativePos);
}

TTextRange TPartTypeInfo::GetRange(const QString& s) const {
    const qsizetype p = GetCharPos(s);
    return RangeAt(s, p, 1, FRelativePos, PartLen(s.size(), p, 1, FRelativePos, 1));
}

QString TPartTypeInfo::ReplacePart(const QString& s, const QString& newText, bool& found) const {
    return ReplaceAt(s, GetCharPos(s), 1, FRelativePos, newText, found);
}

QString TPartTypeInfo::InsertAtOccurrence(const QString& s, const QString& newText,
                                          bool& found) const {
    return InsertAt(s, GetCharPos(s), 1, FRelativePos, newText, found);
}

QString TPartTypeInfo::InsertAtAllOccurrences(const QString& s, const QString& newText,
                                              bool& found) const {
    found = false;
    if (newText.isEmpty())
        return s;
    found = ContainsCharOfType(s, FCharType);
    if (!found)
        return s;
    const bool before = FRelativePos == TRP::repBefore;
    const bool after = FRelativePos == TRP::repAfter;
    QString r;
    r.reserve(s.size() + newText.size() * 4);
    // Every character of the type is an anchor, so adjacent ones each get their own insertion:
    // "a12" with digits, repBefore and "_" gives "a_1_2".
    for (QChar c : s) {
        const bool hit = IsCharOfType(c, FCharType);
        if (hit && before)
            r.append(newText);
        r.append(c);
        if (hit && after)
            r.append(newText);
    }
    return r;
}

// ---- TPositionsInfo

TTextRange TPositionsInfo::GetRange(const QString& s) const {
    // 64-bit arithmetic: stored positions may be anything an Integer holds.
    const qint64 l = s.size();
    // FPos is used as given, 1-based from its own side; only octIndexFromStart counts from the
    // left.
    const qint64 p = FStartInfo.FPos;
    const qint64 q = FEndInfo.FPos;
    const bool pLeft = FStartInfo.FPosType == TOccurrenceType::octIndexFromStart;
    const bool qLeft = FEndInfo.FPosType == TOccurrenceType::octIndexFromStart;
    qint64 start = 0;
    qint64 end = 0;
    // With l = 10 and p = 3 counted from the right: repBefore gives 1..8 (Len 7), repUntil 1..9,
    // repFrom 8..11 and repAfter 9..11.
    switch (FRelativePos) {
    case TRP::repBefore:
        start = 1;
        end = pLeft ? p : l - p + 1;
        break;
    case TRP::repUntil:
        start = 1;
        end = pLeft ? p + 1 : l - p + 2;
        break;
    case TRP::repFrom:
        start = pLeft ? p : l - p + 1;
        end = l + 1;
        break;
    case TRP::repAfter:
        start = pLeft ? p + 1 : l - p + 2;
        end = l + 1;
        break;
    case TRP::repBetween:
        // Equal positions counted from the same side give the empty range 0..0.
        if (FStartInfo.FPosType == FEndInfo.FPosType && p == q)
            break;
        // From the left, p = 3 and q = 7 give 3..7 with Len 4, covering units 3 to 6. A position
        // counted from the right maps to l - p + 2.
        start = pLeft ? p : l - p + 2;
        end = qLeft ? q : l - q + 2;
        break;
    case TRP::repSurround:
        break;
    }
    // Swapping keeps Len non-negative when the end lies left of the start: left p = 7 and q = 3
    // give 3..7.
    if (end < start)
        std::swap(start, end);
    TTextRange r;
    r.StartPos = start;
    r.EndPos = end;
    r.Len = end - start;
    r.StartValid = start >= 1 && start <= l;
    r.EndValid = end >= 1 && end <= l;
    return r;
}

QString TPositionsInfo::GetPart(const QString& s) const {
    const TTextRange r = GetRange(s);
    // StrCopy moves a start below 1 to 1 and clips the count at the end of the text.
    return StrCopy(s, r.StartPos, r.Len);
}

QString TPositionsInfo::InsertAt(const QString& s, const QString& newText, bool& found) const {
    found = false;
    if (newText.isEmpty())
        return s;
    if (FRelativePos != TRP::repBefore && FRelativePos != TRP::repAfter)
        return s;
    const TTextRange r = GetRange(s);
    QString res = s;
    // repBefore's EndPos and repAfter's StartPos both name the unit to the right of the insertion
    // point. For "abcde" and left p = 3, newText lands at 3 ("ab|cde") or at 4 ("abc|de").
    StrInsert(newText, res, FRelativePos == TRP::repBefore ? r.EndPos : r.StartPos);
    found = true;
    return res;
}

QString TPositionsInfo::ReplaceRange(const QString& s, const QString& newText, bool& found) const {
    const TTextRange r = GetRange(s);
    // A range partly outside s still counts as found; StrDelete ignores a start outside 1..l and
    // StrInsert clamps its index.
    found = r.StartValid || r.EndValid;
    if (!found)
        return s;
    QString res = s;
    // For "abcdef" with repFrom at left p = 4, the range is 4..7, so "def" is deleted and newText
    // is inserted at 4.
    StrDelete(res, r.StartPos, r.Len);
    StrInsert(newText, res, r.StartPos);
    return res;
}

} // namespace quillon
