#pragma once

#include "core/operations/ser_data.h"
#include "core/text/notation_changer.h"
#include "core/text/string_deleter.h"
#include "core/text/string_inserter.h"
#include "core/text/string_mover.h"

#include <QHash>
#include <QStringList>

#include <memory>

// The operations built from one action: the library operations configured from the action's
// parameter records, plus what the library does not know (special values, name or extension).
// Each operation keeps private copies of what it needs, so the action list may be edited while
// a built operation runs on a worker thread. An operation is used by one thread at a time.
namespace quillon {

class TSourceInfo;

// An executable operation; the preview recognises the class with dynamic_cast.
class IAmOperation {
public:
    virtual ~IAmOperation() = default;
};

enum class TRemoveOperation { ropReplace, ropRemNameExt, ropTrim, ropRemByList, ropRemDupChars };

// The parts of a special value that Replace and Insert share.
struct TSpecialValueConfig {
    TSequenceType FSequenceType = TSequenceType::sqtOrdered;
    TSpecialDataType FSpecialDataType = TSpecialDataType::sdtNone;
    TMetaData FMeta;
    TListData FList; // never filled here (older files convert lists while reading)
    TPropertyData FProp;
    TOtherData FOther;

    void Load(const TSerData* ARight);
};

class TXTStringReplacer : public TStringReplacer, public IAmOperation, public TSpecialValueConfig {
public:
    TXTStringReplacer(const TSerData* ASerL, const TSerData* ASerR);

    bool FReplaceName = false;
    bool FReplaceExt = false;
};

class TXTStringMultiReplacer : public TStringReplacer, public IAmOperation {
public:
    explicit TXTStringMultiReplacer(const TSerData* ASerL);
    // ReplaceByList(AName, FList, ':') with the lines split once, not once per name.
    QString Apply(const QString& AName) const;

    QStringList FList;
    std::vector<std::pair<QString, QString>> FPairs;
};

class TXTStringInserter : public TStringInserter, public IAmOperation, public TSpecialValueConfig {
public:
    TXTStringInserter(const TSerData* ASerL, const TSerData* ASerR);
};

class TXTStringMover : public TStringMover, public IAmOperation {
public:
    TXTStringMover(const TSerData* ASerL, const TSerData* ASerR);
};

class TXTStringDeleter : public TStringDeleter, public IAmOperation {
public:
    explicit TXTStringDeleter(const TSerData* ASer);

    TTrimData FTrimData;
    TNameExtData FNameExt;
    TRemoveOperation FOperation = TRemoveOperation::ropReplace;
    QStringList FStringList;
    QString FDupChars;
};

class TXTStringNotationChanger : public TStringNotationChanger, public IAmOperation {
public:
    TXTStringNotationChanger(const TSerData* ASerL, const TSerData* ASerR);

    // Loads the word list. A byte-order mark selects UTF-8 or UTF-16; without one the text is
    // read as UTF-8 when it is valid UTF-8, else as ISO-8859-1 (the Windows code page's Latin
    // part). A missing or unreadable file (also a device, a FIFO or one over 64 MiB) leaves the
    // list empty, returns false and says why in FListError (translated; the preview runs on a
    // worker thread, so nothing is shown from here).
    bool FillDict();
    // Replaces each whole run of letters (or of non-letters) found in the list by its spelling.
    QString GetFromDict(const QString& AStr) const;
    // The changed text by the configured rule (word list or notation).
    QString Change(const QString& AStr) const;

    bool FChangeName = false;
    bool FChangeExt = false;
    TSpecialDataType FSpecialDataType = TSpecialDataType::sdtNone;
    TListData FList;
    QHash<QString, QString> FDict;
    QString FListError;
};

// Move files: the sub-folder built from name parts.
class TXTPathAssembler : public IAmOperation {
public:
    explicit TXTPathAssembler(const TSerData* ASerL);

    // The target folder when it is an absolute path, else empty.
    QString RootedTarget() const;
    // Builds the sub-folder S for the item (ANewPath: the item's new folder, for the parent
    // folder parts). Returns whether it could be built.
    bool BuildSubFolder(const TSourceInfo& AItem, const QString& ANewPath,
                        QString& ASubFolder) const;

    TMoveCopyData FData;
};

// Splits a text into maximal runs of letters and of non-letters (letters as IsLetter says).
QStringList SplitLetterRuns(const QString& AStr);
// Reads a text file by its byte-order mark (UTF-8 or UTF-16), else UTF-8 when valid, else
// ISO-8859-1. False when the file cannot be read, is not a regular file or is over 64 MiB;
// `AError` then gets the reason (translated).
bool ReadTextFileLines(const QString& AFileName, QStringList& ALines, QString* AError = nullptr);

// The factory: one operation per action kind; nullptr for otUnknown.
std::unique_ptr<IAmOperation> CreateOperation(TOperationType AOpType, const TSerData* ASerL,
                                              const TSerData* ASerR);

// The messages of reading word and name lists.
void RegisterXtOperationTexts();

} // namespace quillon
