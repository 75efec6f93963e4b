#pragma once

#include "ui/actions/op_frame.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

// The small frames of the list group: terms memo, blanks at the ends, notation criteria and
// the name list editor's line change.
namespace quillon {

// "Begriffe (zeilenweise):" -> TStringListData.List, one term per line.
class TFrameMemo : public TOpFrame {
    Q_OBJECT
public:
    TFrameMemo(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QPlainTextEdit* FMemo;
};

// Where blanks go (TTrimData.TrimType) and from which parts (name, extension).
class TFrameRemoveSpaces : public TOpFrame {
    Q_OBJECT
public:
    TFrameRemoveSpaces(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QComboBox* FTrimType;
    QCheckBox* FName;
    QCheckBox* FExt;
};

// One choice of six: all lower, all upper, or upper after blanks, after non-letters, the
// first letter or the first character (TNotationData's case type and operation together).
class TFrameNotationCriteria : public TOpFrame {
    Q_OBJECT
public:
    TFrameNotationCriteria(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QComboBox* FNotation;
};

// Remove empty lines, remove every n-th line, or double every n-th line (TLineChangeData).
class TFrameLineChange : public TOpFrame {
    Q_OBJECT
public:
    TFrameLineChange(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QRadioButton* FRemoveEmpty;
    QRadioButton* FRemoveXth;
    QRadioButton* FDoubleXth;
    QSpinBox* FRemoveStep;
    QSpinBox* FDoubleStep;
};

} // namespace quillon
