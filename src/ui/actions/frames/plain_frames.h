#pragma once

#include "ui/actions/op_frame.h"

class QLabel;
class QLineEdit;

namespace quillon {

// A text put into the name (TTextData); only file-name characters are accepted.
class TFrameText : public TOpFrame {
    Q_OBJECT
public:
    TFrameText(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QLineEdit* FText;
};

// The characters whose repetitions are collapsed (TTextData); any character is accepted.
class TFrameLabeledEdit : public TOpFrame {
    Q_OBJECT
public:
    TFrameLabeledEdit(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QLineEdit* FText;
};

// A half without parameters (TSerData): says what the action works on.
class TFrameLabel : public TOpFrame {
    Q_OBJECT
public:
    TFrameLabel(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData&) override {}
    void Save(TSerData& ARecord) const override;
    void Reset() override {}

private:
    QLabel* FInfo;
};

} // namespace quillon
