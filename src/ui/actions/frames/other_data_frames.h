#pragma once

#include "ui/actions/op_frame.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace quillon {

class TFileNameEdit;

// A name list (TOtherData): prefix, suffix and the names, one per line, stored encoded in
// Data. "Importieren..." reads a text file into the memo.
class TFrameNameList : public TOpFrame {
    Q_OBJECT
public:
    TFrameNameList(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

    // Asks for a text file and puts its lines into the memo; false when cancelled or unread.
    bool ImportFile();

private:
    TFileNameEdit* FPrefix;
    TFileNameEdit* FSuffix;
    QPlainTextEdit* FNames;
    QPushButton* FImport;
};

// Random characters (TOtherData): prefix, suffix, the kinds of characters and the length
// range, stored as a random-characters spec in Data.
class TFrameRandomChars : public TOpFrame {
    Q_OBJECT
public:
    TFrameRandomChars(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    TFileNameEdit* FPrefix;
    TFileNameEdit* FSuffix;
    QCheckBox* FLower;
    QCheckBox* FUpper;
    QCheckBox* FNumbers;
    QSpinBox* FMin;
    QSpinBox* FMax;
};

} // namespace quillon
