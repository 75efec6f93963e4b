#pragma once

#include "ui/actions/op_frame.h"

class QCheckBox;
class QSpinBox;

namespace quillon {

class TFileNameEdit;

// Numbering (TSequenceData): start value, step, prefix, suffix and whether the counter starts
// again in every folder and for every file type. Ordered or random comes from the part type.
class TFrameSequence : public TOpFrame {
    Q_OBJECT
public:
    TFrameSequence(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    TFileNameEdit* FStartValue;
    QSpinBox* FIncrement;
    TFileNameEdit* FPrefix;
    TFileNameEdit* FSuffix;
    QCheckBox* FRestartFolder;
    QCheckBox* FRestartFileType;
};

// Which parts of the name a remove or notation action works on (TNameExtData).
class TFrameChkNameExtension : public TOpFrame {
    Q_OBJECT
public:
    TFrameChkNameExtension(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QCheckBox* FName;
    QCheckBox* FExt;
};

} // namespace quillon
