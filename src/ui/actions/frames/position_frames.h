#pragma once

#include "ui/actions/op_frame.h"

class QLabel;
class QSpinBox;

namespace quillon {

namespace text_frames {
class TChoiceButton;
}

// A range of positions (TRelCharPosData): the first or last X characters, or from one
// character to another, each bound counted from the left or the right.
class TFrameRelCharPos : public TOpFrame {
    Q_OBJECT
public:
    TFrameRelCharPos(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    void ShowRange();

    text_frames::TChoiceButton* FRelPos;
    QSpinBox* FStartPos;
    text_frames::TChoiceButton* FStartSide;
    QLabel* FLblChars;
    QLabel* FLblEndPos;
    QSpinBox* FEndPos;
    text_frames::TChoiceButton* FEndSide;
};

// One position counted from the left or the right (TSimplePosData).
class TFrameSimplePos : public TOpFrame {
    Q_OBJECT
public:
    TFrameSimplePos(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    QSpinBox* FPos;
    text_frames::TChoiceButton* FSide;
};

// A shift by a number of places to the left or the right (TShiftData).
class TFrameShiftPos : public TOpFrame {
    Q_OBJECT
public:
    TFrameShiftPos(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    text_frames::TChoiceButton* FDirection;
    QSpinBox* FValue;
};

} // namespace quillon
