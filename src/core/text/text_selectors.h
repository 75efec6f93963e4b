#pragma once

#include "core/text/text_utils.h"

#include <QString>

// Selectors: the places in a name where an operation works. They hold configuration only and
// cache nothing, so one selector may be applied to any number of names in a row (and from
// several threads at once, as every query is const).
namespace quillon {

// A search text and which of its occurrences.
class TTextInfo {
public:
    QString FText;
    TOccurenceInfo FOcrInfo;
    bool FIgnoreCase = false;

    QUILLON_PUBLISHED(Text, FText)
    QUILLON_PUBLISHED(OccurenceInfo, FOcrInfo)
    QUILLON_PUBLISHED(IgnoreCase, FIgnoreCase)

    // N-th occurrence, overlapping (the search restarts one unit after the previous match), with
    // the program's own case folding. 0 when N <= 0, the text is empty or there is none.
    qsizetype GetOccurrencePos(const QString& s, qint64 n) const;
    // Counts non-overlapping occurrences but steps overlapping, as stored action lists expect.
    qsizetype GetOccurrencePosFromEnd(const QString& s) const;
    QString ReplaceOccurrence(const QString& s, qint64 n, const QString& newText,
                              bool& found) const;
    // Every non-overlapping occurrence; full Unicode case folding when ignoring case.
    QString ReplaceAllOccurrences(const QString& s, const QString& newText, bool& found) const;
    QString Replace(const QString& s, const QString& newText, bool& found) const;
    TTextRange GetRange(const QString& s) const;
};

// The part of a text relative to one occurrence of a search word.
class TPartTextInfo {
public:
    QString FSearchWord;
    TOccurenceInfo FOcrInfo;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;
    bool FIgnoreCase = false;

    QUILLON_PUBLISHED(SearchWord, FSearchWord)
    QUILLON_PUBLISHED(OccurrenceInfo, FOcrInfo)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)
    QUILLON_PUBLISHED(IgnoreCase, FIgnoreCase)

    qsizetype GetSearchWordPos(const QString& s) const;
    QString GetPart(const QString& s) const;
    // -1 when the word is not found.
    qsizetype GetInsertPos(const QString& s) const;
    TTextRange GetRange(const QString& s) const;
    QString ReplacePart(const QString& s, const QString& newText, bool& found) const;
    QString InsertAtOccurrence(const QString& s, const QString& newText, bool& found) const;
    QString InsertAtAllOccurrences(const QString& s, const QString& newText, bool& found) const;
};

// Characters of one kind and which of them.
class TCharTypeInfo {
public:
    TCharType FCharType = TCharType::chtDigit;
    TOccurenceInfo FOcrInfo;

    QUILLON_PUBLISHED(CharType, FCharType)
    QUILLON_PUBLISHED(OccurrenceInfo, FOcrInfo)

    QString Replace(const QString& s, const QString& newText, bool& found) const;
};

// The part of a text relative to one character of a kind.
class TPartTypeInfo {
public:
    TCharType FCharType = TCharType::chtDigit;
    TOccurenceInfo FOcrInfo;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;

    QUILLON_PUBLISHED(CharType, FCharType)
    QUILLON_PUBLISHED(OccurrenceInfo, FOcrInfo)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)

    qsizetype GetCharPos(const QString& s) const;
    QString GetPart(const QString& s) const;
    qsizetype GetInsertPos(const QString& s) const;
    TTextRange GetRange(const QString& s) const;
    QString ReplacePart(const QString& s, const QString& newText, bool& found) const;
    QString InsertAtOccurrence(const QString& s, const QString& newText, bool& found) const;
    QString InsertAtAllOccurrences(const QString& s, const QString& newText, bool& found) const;
};

// One position, counted from the left (octIndexFromStart) or from the right (octIndexFromEnd).
class TPosInfo {
public:
    TOccurrenceType FPosType = TOccurrenceType::octIndexFromStart;
    int FPos = 0;

    QUILLON_PUBLISHED(PosType, FPosType)
    QUILLON_PUBLISHED(Pos, FPos)
};

// A range given by one position (before/until/from/after it) or two (between them).
class TPositionsInfo {
public:
    TPosInfo FStartInfo;
    TPosInfo FEndInfo;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;

    QUILLON_PUBLISHED(StartInfo, FStartInfo)
    QUILLON_PUBLISHED(EndInfo, FEndInfo)
    QUILLON_PUBLISHED(RelativePos, FRelativePos)

    TTextRange GetRange(const QString& s) const;
    QString GetPart(const QString& s) const;
    // found: whether the result differs from s.
    QString InsertAt(const QString& s, const QString& newText, bool& found) const;
    QString ReplaceRange(const QString& s, const QString& newText, bool& found) const;
};

} // namespace quillon
