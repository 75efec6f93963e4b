/*
 * Turns the left and right parameter records of an action into configured operation objects.
 * CreateOperation chooses the class by operation type. Each constructor inspects its records with
 * checked casts and copies their fields into the engine's info structures through small Copy
 * helpers, picking an operation enumerator from the record class and its relative position or
 * occurrence type. Replace and Insert also pass the right record to TSpecialValueConfig::Load,
 * which keeps what per-item special values need. The file also reads word-list files for the
 * notation changer, limited in size and decoded by BOM, UTF-8 or Latin-1, and splits text into
 * letter runs for dictionary lookup.
 */
#include "core/operations/xt_operations.h"

#include "core/operations/name_parts.h"
#include "core/operations/special_values.h"
#include "core/text/case_mapping.h"
#include "platform/read_limited.h"
#include "translation/language_manager.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {
// Message texts in source form. They are registered with the language manager before any lookup,
// and this one takes the file name and the reason as its two parameters.
constexpr const char16_t* ListErrorText = u"Die Wortliste \"%s1\" kann nicht gelesen werden: %s2";
constexpr const char16_t* NotAFileText = u"Das ist keine gewöhnliche Datei.";
constexpr const char16_t* TooLargeText = u"Die Datei ist zu groß.";
constexpr const char16_t* CannotOpenText = u"Die Datei kann nicht geöffnet werden.";
} // namespace

// The static initialiser runs the lambda only once per process. Both users of these texts call
// this right before translating, so no separate start-up step is needed.
void RegisterXtOperationTexts() {
    static const bool once = [] {
        for (const char16_t* t : {ListErrorText, NotAFileText, TooLargeText, CannotOpenText})
            LanguageManager().Add(QString::fromUtf16(t));
        return true;
    }();
    (void)once;
}

namespace {

using PT = TOperationPartType;

// Each Copy helper moves a record's fields into the matching engine structure. Occurrence type and
// index always travel together as one pair.
void CopyTextOcs(const TTextOcsData& d, TTextInfo& s) {
    s.FText = d.FText;
    s.FIgnoreCase = d.FIgnoreCase;
    s.FOcrInfo = {d.FOcrType, d.FOcrIndex};
}

void CopyPartWord(const TTextPartWordData& d, TPartTextInfo& s) {
    s.FSearchWord = d.FSearchWord;
    s.FRelativePos = d.FRelativePos;
    s.FIgnoreCase = d.FIgnoreCase;
    s.FOcrInfo = {d.FOcrType, d.FOcrIndex};
}

void CopyTextType(const TTextTypeData& d, TCharTypeInfo& s) {
    s.FCharType = d.FCharType;
    s.FOcrInfo = {d.FOcrType, d.FOcrIndex};
}

void CopyPartType(const TTextPartTypeData& d, TPartTypeInfo& s) {
    s.FCharType = d.FCharType;
    s.FRelativePos = d.FRelativePos;
    s.FOcrInfo = {d.FOcrType, d.FOcrIndex};
}

void CopyRelCharPos(const TRelCharPosData& d, TPositionsInfo& s) {
    s.FStartInfo = {d.FStartOcrType, d.FStartPos};
    s.FEndInfo = {d.FEndOcrType, d.FEndPos};
    s.FRelativePos = d.FRelativePos;
}

void CopySimplePos(const TSimplePosData& d, TPosInfo& s) {
    s.FPos = d.FPos;
    s.FPosType = d.FOcrType;
}

void CopySequence(const TSequenceData& d, TSequenceInfo& s) {
    // Reset comes first, so any sequence state not taken from the record starts from its reset
    // values and not from an earlier configuration.
    s.Reset();
    s.FIncrement = d.FIncrement;
    s.FSequenceRestart = d.FRestartFlags;
    s.FNumberInfo.SetStartValue(d.FStartValue);
    s.FNumberInfo.FPrefix = d.FPrefix;
    s.FNumberInfo.FSuffix = d.FSuffix;
}

// A null record counts as optUnKnown, so callers can compare part types without null checks.
PT PartType(const TSerData* d) {
    return d ? d->FOpPartType : PT::optUnKnown;
}

// The selector of a Replace or Remove left half; the whole subject for name and extension.
void ConfigureReplaceInfo(TReplaceInfo& info, const TSerData* left) {
    using RO = TReplaceOperation;
    // Each cast targets a different record class, and the first match wins. A plain TSerData
    // record reaches only the part-type branch. A record matching nothing leaves info unchanged.
    if (const auto* d = SerDataAs<TTextOcsData>(left)) {
        CopyTextOcs(*d, info.FOcrInfo);
        info.FReplaceOperation = RO::reoReplaceOccurrences;
    } else if (const auto* d = SerDataAs<TTextTypeData>(left)) {
        CopyTextType(*d, info.FCharTypeInfo);
        info.FReplaceOperation = RO::reoReplaceType;
    } else if (const auto* d = SerDataAs<TTextPartWordData>(left)) {
        CopyPartWord(*d, info.FPartTextInfo);
        info.FReplaceOperation = RO::reoReplacePartText;
    } else if (const auto* d = SerDataAs<TTextPartTypeData>(left)) {
        CopyPartType(*d, info.FPartTypeInfo);
        info.FReplaceOperation = RO::reoReplacePartType;
    } else if (const auto* d = SerDataAs<TRelCharPosData>(left)) {
        CopyRelCharPos(*d, info.FPosInfo);
        info.FReplaceOperation = RO::reoReplacePartPos;
    } else if (PartType(left) == PT::optReplaceName || PartType(left) == PT::optReplaceExtension) {
        info.FPosInfo.FStartInfo = {TOccurrenceType::octIndexFromStart, 1};
        info.FPosInfo.FEndInfo = {TOccurrenceType::octIndexFromEnd, 1};
        info.FPosInfo.FRelativePos = TRelativePosition::repFrom;
        info.FReplaceOperation = RO::reoReplacePartPos;
    }
}

// The right half of Replace and Insert. Special values stay a fixed text that the engine sets
// for each item.
void ConfigurePattern(TInsertPatternInfo& p, const TSerData* right) {
    using IP = TInsertPatternOperation;
    // The pattern is reset to an empty plain text first. A null right record, or one of a class
    // not handled below, therefore inserts empty text.
    p.FText.clear();
    p.FInsertPatternOperation = IP::inpInsertText;
    if (const auto* d = SerDataAs<TTextData>(right)) {
        p.FText = d->FText;
    } else if (const auto* d = SerDataAs<TTextPartWordData>(right)) {
        CopyPartWord(*d, p.FPartTextInfo);
        p.FInsertPatternOperation = IP::inpInsertPartText;
    } else if (const auto* d = SerDataAs<TTextPartTypeData>(right)) {
        CopyPartType(*d, p.FPartTypeInfo);
        p.FInsertPatternOperation = IP::inpInsertPartType;
    } else if (const auto* d = SerDataAs<TRelCharPosData>(right)) {
        CopyRelCharPos(*d, p.FPosInfo);
        p.FInsertPatternOperation = IP::inpInsertPartPos;
    } else if (const auto* d = SerDataAs<TSequenceData>(right)) {
        // The generic legacy part type names no numbering of its own.
        const PT t = d->FOpPartType;
        // For these part types Load keeps only FSequenceType, and the pattern stays plain text.
        if (t != PT::optReplaceWithSequence && t != PT::optInsertSequence) {
            CopySequence(*d, p.FSequenceInfo);
            p.FInsertPatternOperation = IP::inpInsertSequence;
        }
    }
}

} // namespace

void TSpecialValueConfig::Load(const TSerData* ARight) {
    // If the record's class does not match the kind it reports, the kind falls back to sdtNone.
    // Later code never sees a special kind without its data.
    FSpecialDataType = ARight ? ARight->SpecialDataType() : TSpecialDataType::sdtNone;
    switch (FSpecialDataType) {
    case TSpecialDataType::sdtMetaData:
        if (const auto* d = SerDataAs<TMetaData>(ARight))
            FMeta.Assign(*d);
        else
            FSpecialDataType = TSpecialDataType::sdtNone;
        break;
    case TSpecialDataType::sdtProperty:
        if (const auto* d = SerDataAs<TPropertyData>(ARight))
            FProp.Assign(*d);
        else
            FSpecialDataType = TSpecialDataType::sdtNone;
        break;
    case TSpecialDataType::sdtOtherData:
        if (const auto* d = SerDataAs<TOtherData>(ARight))
            FOther.Assign(*d);
        else
            FSpecialDataType = TSpecialDataType::sdtNone;
        break;
    case TSpecialDataType::sdtSequence:
        if (const auto* d = SerDataAs<TSequenceData>(ARight))
            FSequenceType = d->FSequenceType;
        else
            FSpecialDataType = TSpecialDataType::sdtNone;
        break;
    default:
        break;
    }
}

// Load and ConfigurePattern both read the right record independently. The name and extension flags
// come only from the left record's part type.
TXTStringReplacer::TXTStringReplacer(const TSerData* ASerL, const TSerData* ASerR) {
    Load(ASerR);
    FReplaceName = PartType(ASerL) == PT::optReplaceName;
    FReplaceExt = PartType(ASerL) == PT::optReplaceExtension;
    ConfigureReplaceInfo(FReplaceInfo, ASerL);
    ConfigurePattern(FInsertPatternInfo, ASerR);
}

TXTStringMultiReplacer::TXTStringMultiReplacer(const TSerData* ASerL) {
    if (const auto* d = SerDataAs<TStringListData>(ASerL))
        FList = d->FList;
    // Each line is read as search and replacement: the text before the last colon and the text
    // after the first. "a:b" gives the pair ("a", "b"), and "a:b:c" gives ("a:b", "b:c").
    for (const QString& line : FList)
        FPairs.emplace_back(CopyBeforeLastDelim(line, u':'), CopyAfterFirstDelim(line, u':'));
}

QString TXTStringMultiReplacer::Apply(const QString& AName) const {
    QString result = AName;
    // Pairs apply in list order to the running result, so a later pair sees earlier replacements.
    // For example, the pairs ("a", "b") and ("b", "c") turn "a" into "c". Empty searches are
    // skipped, and matching is case-sensitive.
    for (const auto& [search, replacement] : FPairs)
        if (!search.isEmpty())
            result.replace(search, replacement, Qt::CaseSensitive);
    return result;
}

TXTStringInserter::TXTStringInserter(const TSerData* ASerL, const TSerData* ASerR) {
    using IO = TInsertOperation;
    Load(ASerR);
    const PT left = PartType(ASerL);
    if (const auto* d = SerDataAs<TTextPartWordData>(ASerL)) {
        CopyPartWord(*d, FInsertInfo.FTextPartInfo);
        const bool all = d->FOcrType == TOccurrenceType::octAll;
        const TRelativePosition rp = d->FRelativePos;
        // For optInsertOnBeforeOrAfterChars only the relative position counts: repAfter,
        // repSurround, or before for anything else. Other part types choose between after and
        // before, and octAll picks the all-occurrences variant; for example, repAfter with octAll
        // gives inoInsertAfterAllTextOcs.
        if (left == PT::optInsertOnBeforeOrAfterChars) {
            FInsertInfo.FInsertOperation =
                rp == TRelativePosition::repAfter      ? IO::inoInsertAfterChar
                : rp == TRelativePosition::repSurround ? IO::inoInsertSurroundChar
                                                       : IO::inoInsertBeforeChar;
        } else if (rp == TRelativePosition::repAfter) {
            FInsertInfo.FInsertOperation =
                all ? IO::inoInsertAfterAllTextOcs : IO::inoInsertAfterText;
        } else {
            FInsertInfo.FInsertOperation =
                all ? IO::inoInsertBeforeAllTextOcs : IO::inoInsertBeforeText;
        }
    } else if (const auto* d = SerDataAs<TTextPartTypeData>(ASerL)) {
        CopyPartType(*d, FInsertInfo.FPartTypeInfo);
        const bool all = d->FOcrType == TOccurrenceType::octAll;
        // Only repAfter selects the after variants. Every other relative position inserts before.
        if (d->FRelativePos == TRelativePosition::repAfter)
            FInsertInfo.FInsertOperation =
                all ? IO::inoInsertAfterAllTypeOcs : IO::inoInsertAfterType;
        else
            FInsertInfo.FInsertOperation =
                all ? IO::inoInsertBeforeAllTypeOcs : IO::inoInsertBeforeType;
    } else if (const auto* d = SerDataAs<TSimplePosData>(ASerL)) {
        // The position goes into the start info. An index counted from the end inserts after that
        // position, and any other occurrence type inserts before it.
        CopySimplePos(*d, FInsertInfo.FPosInfo.FStartInfo);
        if (d->FOcrType == TOccurrenceType::octIndexFromEnd) {
            FInsertInfo.FInsertOperation = IO::inoInsertAfterPos;
            FInsertInfo.FPosInfo.FRelativePos = TRelativePosition::repAfter;
        } else {
            FInsertInfo.FInsertOperation = IO::inoInsertBeforePos;
            FInsertInfo.FPosInfo.FRelativePos = TRelativePosition::repBefore;
        }
    } else if (const auto* d = SerDataAs<TTextOcsData>(ASerL)) {
        // Older files: before or after a text occurrence.
        FInsertInfo.FTextPartInfo.FSearchWord = d->FText;
        FInsertInfo.FTextPartInfo.FIgnoreCase = d->FIgnoreCase;
        FInsertInfo.FTextPartInfo.FOcrInfo = {d->FOcrType, d->FOcrIndex};
        // Only optInsertOnAfterText counts as after. Any other part type carrying a TTextOcsData
        // inserts before the occurrence.
        const bool after = left == PT::optInsertOnAfterText;
        FInsertInfo.FTextPartInfo.FRelativePos =
            after ? TRelativePosition::repAfter : TRelativePosition::repBefore;
        FInsertInfo.FInsertOperation = after ? IO::inoInsertAfterText : IO::inoInsertBeforeText;
    }
    ConfigurePattern(FInsertPatternInfo, ASerR);
}

TXTStringMover::TXTStringMover(const TSerData* ASerL, const TSerData* ASerR) {
    using MO = TMoveOperation;
    using MT = TMoveToOperation;
    // The left record selects what moves, and the right record selects where it goes. A record
    // matching none of the classes leaves the corresponding operation at its prior value.
    if (const auto* d = SerDataAs<TTextOcsData>(ASerL)) {
        CopyTextOcs(*d, FMoveInfo.FTextInfo);
        FMoveInfo.FMoveOperation = MO::mooMoveText;
    } else if (const auto* d = SerDataAs<TTextPartWordData>(ASerL)) {
        CopyPartWord(*d, FMoveInfo.FPartTextInfo);
        FMoveInfo.FMoveOperation = MO::mooMovePartText;
    } else if (const auto* d = SerDataAs<TTextPartTypeData>(ASerL)) {
        CopyPartType(*d, FMoveInfo.FPartTypeInfo);
        FMoveInfo.FMoveOperation = MO::mooMovePartType;
    } else if (const auto* d = SerDataAs<TRelCharPosData>(ASerL)) {
        CopyRelCharPos(*d, FMoveInfo.FPosInfo);
        FMoveInfo.FMoveOperation = MO::mooMovePartPos;
    }
    if (const auto* d = SerDataAs<TShiftData>(ASerR)) {
        FMoveToInfo.FShiftValue = d->FValue;
        FMoveToInfo.FMoveToOperation = d->FMoveToType;
    } else if (const auto* d = SerDataAs<TTextPartWordData>(ASerR)) {
        CopyPartWord(*d, FMoveToInfo.FPartTextInfo);
        // Only repAfter gives the after target. Every other relative position moves the text
        // before the match.
        FMoveToInfo.FMoveToOperation = d->FRelativePos == TRelativePosition::repAfter
                                           ? MT::mtoMoveToAfterText
                                           : MT::mtoMoveToBeforeText;
    } else if (const auto* d = SerDataAs<TTextPartTypeData>(ASerR)) {
        CopyPartType(*d, FMoveToInfo.FPartTypeInfo);
        FMoveToInfo.FMoveToOperation = d->FRelativePos == TRelativePosition::repAfter
                                           ? MT::mtoMoveToAfterType
                                           : MT::mtoMoveToBeforeType;
    } else if (const auto* d = SerDataAs<TSimplePosData>(ASerR)) {
        CopySimplePos(*d, FMoveToInfo.FPosInfo);
        FMoveToInfo.FMoveToOperation = MT::mtoMoveToPos;
    }
}

TXTStringDeleter::TXTStringDeleter(const TSerData* ASer) {
    // The part type is checked first and then the class. A record whose class does not fit its
    // part type leaves FOperation unchanged. Every other part type goes through
    // ConfigureReplaceInfo, so Remove shares the Replace selectors.
    switch (PartType(ASer)) {
    case PT::optRemoveSpaces:
        if (const auto* d = SerDataAs<TTrimData>(ASer)) {
            FTrimData.Assign(*d);
            FOperation = TRemoveOperation::ropTrim;
        }
        break;
    case PT::optRemoveNameExt:
        if (const auto* d = SerDataAs<TNameExtData>(ASer)) {
            FNameExt.Assign(*d);
            FOperation = TRemoveOperation::ropRemNameExt;
        }
        break;
    case PT::optRemoveMultipleTerms:
        if (const auto* d = SerDataAs<TStringListData>(ASer)) {
            FStringList = d->FList;
            FOperation = TRemoveOperation::ropRemByList;
        }
        break;
    case PT::optRemoveDuplicateChars:
        if (const auto* d = SerDataAs<TTextData>(ASer)) {
            FDupChars = d->FText;
            FOperation = TRemoveOperation::ropRemDupChars;
        }
        break;
    default:
        ConfigureReplaceInfo(FReplaceInfo, ASer);
        break;
    }
}

TXTStringNotationChanger::TXTStringNotationChanger(const TSerData* ASerL, const TSerData* ASerR) {
    // List mode is chosen by part type alone. If the right record is not a TListData, the file
    // name stays empty, and FillDict then treats the list as nothing to change.
    if (PartType(ASerR) == PT::optChangeNotationToList) {
        FSpecialDataType = TSpecialDataType::sdtList;
        if (const auto* d = SerDataAs<TListData>(ASerR))
            FList.FFileName = d->FFileName;
    } else if (const auto* d = SerDataAs<TNotationData>(ASerR)) {
        FOperation = d->FOperation;
        FCaseType = d->FCaseType;
    }
    if (const auto* d = SerDataAs<TNameExtData>(ASerL)) {
        FChangeName = d->FNameChecked;
        FChangeExt = d->FExtChecked;
    }
}

// Clears the old dictionary and error first, so a failed read leaves an empty dictionary, and
// GetFromDict then returns its input unchanged.
bool TXTStringNotationChanger::FillDict() {
    FDict.clear();
    FListError.clear();
    QStringList lines;
    if (FList.FFileName.isEmpty())
        return true; // no list chosen: nothing to change
    QString reason;
    if (!ReadTextFileLines(FList.FFileName, lines, &reason)) {
        RegisterXtOperationTexts();
        FListError = LanguageManager().GetWithParam(QString::fromUtf16(ListErrorText),
                                                    FList.FFileName, reason);
        return false;
    }
    for (const QString& line : lines)
        FDict.insert(UpperCaseEx(line), line);
    return true;
}

QString TXTStringNotationChanger::GetFromDict(const QString& AStr) const {
    if (FDict.isEmpty())
        return AStr;
    QString result;
    result.reserve(AStr.size());
    // Letter and non-letter runs are each looked up upper-cased, and a run is kept as is when
    // absent. For example, "HELLO world" with a list line "Hello" becomes "Hello world".
    for (const QString& run : SplitLetterRuns(AStr)) {
        const auto it = FDict.constFind(UpperCaseEx(run));
        result += it == FDict.constEnd() ? run : *it;
    }
    return result;
}

QString TXTStringNotationChanger::Change(const QString& AStr) const {
    return FSpecialDataType == TSpecialDataType::sdtList ? GetFromDict(AStr) : ChangeNotation(AStr);
}

TXTPathAssembler::TXTPathAssembler(const TSerData* ASerL) {
    if (const auto* d = SerDataAs<TMoveCopyData>(ASerL))
        FData.Assign(*d);
}

QString TXTPathAssembler::RootedTarget() const {
    // A relative target gives empty, and BuildSubFolder reads that as having no root.
    return QDir::isAbsolutePath(FData.FFileName) ? FData.FFileName : QString();
}

// Walks the list: a "||" line closes a folder level, appending the trimmed segment and a
// separator. Every other line names a part before its last colon and literal text after its first.
// The method fails, clearing ASubFolder, when a named part has an empty value or when a line
// without a part has blank text. Only levels closed by "||" reach ASubFolder. The result starts
// true only for an absolute target, and any accepted line sets it true.
bool TXTPathAssembler::BuildSubFolder(const TSourceInfo& AItem, const QString& ANewPath,
                                      QString& ASubFolder) const {
    const QChar delim = QDir::separator();
    ASubFolder.clear();
    bool ok = !RootedTarget().trimmed().isEmpty();
    QString segment;
    for (const QString& line : FData.FList) {
        if (line == u"||"_s) {
            const QString level = segment.trimmed();
            ASubFolder += level;
            if (!ASubFolder.endsWith(delim))
                ASubFolder += delim;
            segment.clear();
            continue;
        }
        const TPartKind kind = GetPartKindByName(CopyBeforeLastDelim(line, u':'));
        const QString text = line.contains(u':') ? CopyAfterFirstDelim(line, u':') : QString();
        const QString value =
            kind == TPartKind::ptNone ? QString() : GetNamePartValue(AItem, kind, ANewPath);
        if ((kind != TPartKind::ptNone && value.isEmpty()) ||
            (kind == TPartKind::ptNone && text.trimmed().isEmpty())) {
            ASubFolder.clear();
            return false;
        }
        segment += value + text;
        ok = true;
    }
    return ok;
}

QStringList SplitLetterRuns(const QString& AStr) {
    QStringList runs;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= AStr.size(); ++i) {
        // A run ends wherever the letter test changes. For example, "ab12c" gives "ab", "12" and
        // "c", and an empty string gives no runs.
        if (i == AStr.size() || IsLetter(AStr[i]) != IsLetter(AStr[i - 1])) {
            runs.append(AStr.mid(start, i - start));
            start = i;
        }
    }
    return runs;
}

bool ReadTextFileLines(const QString& AFileName, QStringList& ALines, QString* AError) {
    // Clearing first means that on failure ALines is empty.
    ALines.clear();
    // Word and name lists are small; a huge file is not one of them.
    constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    QByteArray bytes;
    const TReadLimitedResult read = ReadLimitedFile(AFileName, kMaxBytes, bytes);
    // Not-a-file and too-large get their own messages; any other status gets the cannot-open text,
    // translated.
    if (!read.Ok()) {
        if (AError) {
            const char16_t* text = CannotOpenText;
            switch (read.Status) {
            case TReadLimitedStatus::NotAFile:
                text = NotAFileText;
                break;
            case TReadLimitedStatus::TooLarge:
                text = TooLargeText;
                break;
            default:
                break;
            }
            RegisterXtOperationTexts();
            *AError = LanguageManager().Translate(QString::fromUtf16(text));
        }
        return false;
    }
    QString text;
    // A detected BOM chooses the decoder. Otherwise the text is decoded as UTF-8, and the raw
    // bytes are reread as Latin-1 if that reports an error.
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        text = decoder.decode(bytes);
    } else {
        QStringDecoder utf8(QStringConverter::Utf8);
        text = utf8.decode(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
    }
    // Removes a leading byte-order mark that the decoder left in the text, so it does not end up
    // in the first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    static const QRegularExpression lineBreak(u"\r\n|\n|\r"_s);
    ALines = text.split(lineBreak);
    // A final line break ends the last line instead of adding an empty one.
    if (!ALines.isEmpty() && ALines.last().isEmpty())
        ALines.removeLast();
    return true;
}

std::unique_ptr<IAmOperation> CreateOperation(TOperationType AOpType, const TSerData* ASerL,
                                              const TSerData* ASerR) {
    // Remove, MultiReplace and MoveData use only the left record. otUnknown, or a value outside
    // the switch, returns nullptr.
    switch (AOpType) {
    case TOperationType::otReplace:
        return std::make_unique<TXTStringReplacer>(ASerL, ASerR);
    case TOperationType::otInsert:
        return std::make_unique<TXTStringInserter>(ASerL, ASerR);
    case TOperationType::otMove:
        return std::make_unique<TXTStringMover>(ASerL, ASerR);
    case TOperationType::otRemove:
        return std::make_unique<TXTStringDeleter>(ASerL);
    case TOperationType::otNotation:
        return std::make_unique<TXTStringNotationChanger>(ASerL, ASerR);
    case TOperationType::otMultiReplace:
        return std::make_unique<TXTStringMultiReplacer>(ASerL);
    case TOperationType::otMoveData:
        return std::make_unique<TXTPathAssembler>(ASerL);
    case TOperationType::otUnknown:
        break;
    }
    return nullptr;
}

} // namespace quillon
