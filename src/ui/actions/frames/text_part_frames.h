#pragma once

#include "ui/actions/frames/text_ocs_frames.h"

namespace quillon {

class TFileNameEdit;
class TFrameRelTextPos;
class TFrameRelTypePos;

// A part of the name relative to an occurrence of a search word (TTextPartWordData).
class TFrameTextPartWord : public TOpFrame {
    Q_OBJECT
public:
    TFrameTextPartWord(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartWord(APartType, AParent, false, false) {}

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

protected:
    TFrameTextPartWord(TOperationPartType APartType, QWidget* AParent, bool ABeforeAfterOnly,
                       bool ACompleteOcr);

private:
    TFrameRelTextPos* FRelPos;
    text_frames::TOcrSelector FOcr;
};

// Move to before or after a search word: only "vor" and "nach".
class TFrameTextPartWord2 : public TFrameTextPartWord {
    Q_OBJECT
public:
    TFrameTextPartWord2(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartWord(APartType, AParent, true, false) {}
};

// Insert before or after a search word: only "vor" and "nach", every occurrence possible.
class TFrameTextPartWord2Compl : public TFrameTextPartWord {
    Q_OBJECT
public:
    TFrameTextPartWord2Compl(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartWord(APartType, AParent, true, true) {}
};

// A part of the name relative to an occurrence of a character kind (TTextPartTypeData).
class TFrameTextPartType : public TOpFrame {
    Q_OBJECT
public:
    TFrameTextPartType(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartType(APartType, AParent, false, false) {}

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

protected:
    TFrameTextPartType(TOperationPartType APartType, QWidget* AParent, bool ABeforeAfterOnly,
                       bool ACompleteOcr);

private:
    TFrameRelTypePos* FRelPos;
    text_frames::TOcrSelector FOcr;
};

// Move to before or after a character kind: the move knows only "vor" and "nach".
class TFrameTextPartType2 : public TFrameTextPartType {
    Q_OBJECT
public:
    TFrameTextPartType2(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartType(APartType, AParent, true, false) {}
};

// Insert before or after a character kind, at one or every occurrence ("Position:").
class TFrameTextPartType2Compl : public TFrameTextPartType {
    Q_OBJECT
public:
    TFrameTextPartType2Compl(TOperationPartType APartType, QWidget* AParent = nullptr)
        : TFrameTextPartType(APartType, AParent, true, true) {}
};

// Insert before, after or around each of a set of characters (TTextPartWordData: SearchWord
// holds the characters, RelativePos the side).
class TFrameRelChars : public TOpFrame {
    Q_OBJECT
public:
    TFrameRelChars(TOperationPartType APartType, QWidget* AParent = nullptr);

    void Load(const TSerData& ARecord) override;
    void Save(TSerData& ARecord) const override;
    void Reset() override;

private:
    TFileNameEdit* FChars;
    text_frames::TChoiceButton* FRelPos;
};

} // namespace quillon
