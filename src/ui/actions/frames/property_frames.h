#pragma once

#include "ui/actions/op_frame.h"

class QComboBox;
class QSpinBox;

namespace quillon {

class TFileNameEdit;

// The name of a parent folder (TPropertyData): prefix, and Data = suffix + ":" + level.
class TFrameParentFolder : public TOpFrame {
    Q_OBJECT
public:
    TFrameParentFolder(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    TFileNameEdit* FPrefix;
    TFileNameEdit* FSuffix;
    QSpinBox* FLevel;
};

// The file size (TPropertyData): prefix, and Data = the size tag string of unit, suffix,
// decimal separator and number of decimals.
class TFrameFileSize : public TOpFrame {
    Q_OBJECT
public:
    TFrameFileSize(TOperationPartType APartType, QWidget* AParent = nullptr);
    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    TFileNameEdit* FPrefix;
    QComboBox* FUnit;
    TFileNameEdit* FSuffix;
    QComboBox* FSeparator;
    QSpinBox* FDecimals;
};

} // namespace quillon
