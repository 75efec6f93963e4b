#pragma once

#include "core/text/case_mapping.h"
#include "core/text/text_enums.h"

#include <QString>
#include <QStringView>

// Primitive string helpers shared by every text operation. Positions are 1-based UTF-16 code
// unit indexes; 0 means not found.
namespace quillon {

// Which occurrence: OcrIndex 1 is the first from the start (octIndexFromStart) or the last
// (octIndexFromEnd). octAll means every occurrence; where a single one must be taken (ranges,
// parts) it counts from the end like octIndexFromEnd.
struct TOccurenceInfo {
    TOccurrenceType OcrType = TOccurrenceType::octIndexFromStart;
    int OcrIndex = 0;
    friend bool operator==(const TOccurenceInfo&, const TOccurenceInfo&) = default;
};

// Result of every range query; EndPos is exclusive.
struct TTextRange {
    qsizetype StartPos = 0;
    qsizetype EndPos = 0;
    qsizetype Len = 0;
    bool StartValid = false;
    bool EndValid = false;
};

// Index below 1 counts as 1 without shortening Count; Count is clamped to what remains; Index past
// the end (or Count <= 0) gives the empty string.
QString StrCopy(const QString& s, qsizetype index, qsizetype count);
// No-op when index < 1, index > length or count <= 0; otherwise removes at most count units.
void StrDelete(QString& s, qsizetype index, qsizetype count);
// No-op for an empty t; index below 1 inserts at the front, past length+1 appends.
void StrInsert(const QString& t, QString& s, qsizetype index);

// Number of non-overlapping occurrences, left to right. With ignoreCase the matching folds case
// the Unicode way (Qt::CaseInsensitive: simple case folding, locale-independent, length-keeping),
// which covers every pair UpperCaseEx folds and also É/é.
int CountOccurrences(QStringView sub, QStringView s, bool ignoreCase);

// Key/value splitting of stored "key:value" texts. Without the delimiter CopyBeforeLastDelim
// gives the empty string and CopyAfterFirstDelim the whole text, so a delimiter-less multi-replace
// line searches for nothing.
QString CopyBeforeLastDelim(const QString& s, QChar d);
QString CopyAfterFirstDelim(const QString& s, QChar d);

// The one definition of the character kinds: only the program's own letters are letters, so
// accented letters count as punctuation, and ß is both lower and upper case.
inline bool IsCharOfType(QChar c, TCharType t) {
    const char16_t u = c.unicode();
    const bool digit = u >= u'0' && u <= u'9';
    switch (t) {
    case TCharType::chtDigit:
        return digit;
    case TCharType::chtAlpha:
        return IsLetter(c);
    case TCharType::chtLower:
        return (UpperCaseEx(c) != c && LowerCaseEx(c) == c) || u == u'\u00DF';
    case TCharType::chtUpper:
        return (UpperCaseEx(c) == c && LowerCaseEx(c) != c) || u == u'\u00DF';
    case TCharType::chtAlnum:
        return digit || IsLetter(c);
    case TCharType::chtPunct:
        return !digit && !IsLetter(c) && u != u' ' && u != u'\t';
    case TCharType::chtPunctExclAp:
        return !digit && !IsLetter(c) && u != u' ' && u != u'\t' && u != u'\'';
    case TCharType::chtSpace:
        return u == u' ' || u == u'\t';
    }
    return false;
}

bool ContainsCharOfType(QStringView s, TCharType t);
int CountCharsOfType(QStringView s, TCharType t);
// Smallest position >= from whose character is of kind t; 0 if none.
qsizetype GetNextCharOfTypePos(QStringView s, qsizetype from, TCharType t);

// Position of the n-th character of kind t, counted as ocr says; 0 if none.
qsizetype GetCharOfTypePos(QStringView s, const TOccurenceInfo& ocr, TCharType t);

} // namespace quillon
