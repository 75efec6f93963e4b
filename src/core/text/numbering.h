#pragma once

#include "core/text/text_enums.h"

#include <QHash>
#include <QString>

// Running numbers for sequence patterns: one counter per key (folder and/or file type, chosen by
// the restart flags). The caller supplies folder and extension; nothing here knows files.
namespace quillon {

class TNumberInfo {
public:
    int FMinValue = 0;
    QString FStartValue;
    int FMinLength = 0;
    QString FPrefix;
    QString FSuffix;

    // Also derives the minimum value and width: "001" starts at 1 with width 3; a start value
    // that is not a number starts at 0 but still sets the width.
    void SetStartValue(const QString& value);
    const QString& StartValue() const { return FStartValue; }
    QUILLON_PUBLISHED(Prefix, FPrefix)
    QUILLON_PUBLISHED(Suffix, FSuffix)

    // Zero-padded to the minimum width (a minus sign stays in front of the zeros), with prefix
    // and suffix.
    QString Format(qint64 value) const;
};

class TSequenceInfo {
public:
    TNumberInfo FNumberInfo;
    QHash<QString, qint64> FDictionary;
    TSequenceRestartFlags FSequenceRestart;
    int FIncrement = 0;

    QUILLON_PUBLISHED(NumberInfo, FNumberInfo)
    QUILLON_PUBLISHED(SequenceRestart, FSequenceRestart)
    QUILLON_PUBLISHED(Increment, FIncrement)

    // The formatted current number of this folder's/extension's counter (created at the start
    // value on first use).
    QString GetValue(const QString& folderName, const QString& extension);
    // Called only after the number was really used, so unmatched names consume none.
    void Advance(const QString& folderName, const QString& extension);
    void Reset() { FDictionary.clear(); }

    // The same by a key from CounterKey, so a caller needing both builds the key once.
    QString GetValueForKey(const QString& key);
    void AdvanceKey(const QString& key);
    // Folder and/or extension (ASCII and umlaut case folded) as the restart flags ask.
    QString CounterKey(const QString& folderName, const QString& extension);

private:
    // Consecutive names usually share folder and extension: their key is built once.
    QString FLastFolder, FLastExtension, FLastKey;
    TSequenceRestartFlags FLastFlags;
    bool FHasLastKey = false;
};

} // namespace quillon
