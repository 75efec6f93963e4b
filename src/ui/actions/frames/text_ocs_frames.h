#pragma once

#include "core/text/text_enums.h"
#include "ui/actions/op_frame.h"

#include <functional>

class QCheckBox;
class QWidget;

namespace quillon {

class TFileNameEdit;
class TFrameOcrComplete;
class TFrameOcrSimple;

namespace text_frames {
class TChoiceButton;

// A frame's occurrence selector: the simple one or the full one.
class TOcrSelector {
public:
    TOcrSelector(bool AComplete, QWidget* AParent, const QString& ACaption);
    QWidget* Widget() const;
    void SetValues(TOccurrenceType AType, int AIndex);
    TOccurrenceType OcrType() const;
    int OcrIndex() const;
    void Reset();
    // Calls AOnChange on every change the user makes.
    void Connect(TOpFrame* AFrame, std::function<void()> AOnChange);

private:
    TFrameOcrSimple* FSimple = nullptr;
    TFrameOcrComplete* FComplete = nullptr;
};
} // namespace text_frames

// A search text with its occurrence (TTextOcsData): replace or remove a text.
class TFrameTextOcs : public TOpFrame {
    Q_OBJECT
public:
    TFrameTextOcs(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextOcs(APartType, AParent, true) {}

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

protected:
    TFrameTextOcs(TOperationPartType APartType, QWidget* AParent, bool AComplete);

private:
    TFileNameEdit* FText;
    QCheckBox* FCaseSensitive;
    text_frames::TOcrSelector FOcr;
};

// As TFrameTextOcs with the simple occurrence (move a text: "all" cannot be moved).
class TFrameSimpleTextOcs : public TFrameTextOcs {
    Q_OBJECT
public:
    TFrameSimpleTextOcs(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextOcs(APartType, AParent, false) {}
};

// A character kind with its occurrence (TTextTypeData): replace or remove characters of a kind.
class TFrameTypeOcs : public TOpFrame {
    Q_OBJECT
public:
    TFrameTypeOcs(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    text_frames::TChoiceButton* FCharType;
    text_frames::TOcrSelector FOcr;
};

} // namespace quillon
