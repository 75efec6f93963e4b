#pragma once

#include "core/text/text_enums.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace quillon {

class TFileNameEdit;

namespace text_frames {
class TChoiceButton;
}

// The selectors shared by several operation frames. Each signals Changed on every change the
// user makes; setting values from a record signals nothing.

// Simple occurrence: which occurrence, counted from the left or the right.
class TFrameOcrSimple : public QWidget {
    Q_OBJECT
public:
    explicit TFrameOcrSimple(QWidget* AParent = nullptr);

    void SetValues(TOccurrenceType AType, int AIndex);
    // From the left or the right (never octAll).
    TOccurrenceType OcrType() const;
    int OcrIndex() const;
    void Reset() { SetValues(TOccurrenceType::octIndexFromStart, 1); }

Q_SIGNALS:
    void Changed();

private:
    text_frames::TChoiceButton* FSide;
    QSpinBox* FIndex;
};

// Full occurrence: a numbered occurrence from the left or the right, or all of them.
class TFrameOcrComplete : public QWidget {
    Q_OBJECT
public:
    // ACaption is the German caption in front ("Vorkommen:" or "Position:").
    explicit TFrameOcrComplete(QWidget* AParent = nullptr,
                               const QString& ACaption = QStringLiteral("Vorkommen:"));

    void SetValues(TOccurrenceType AType, int AIndex);
    TOccurrenceType OcrType() const;
    int OcrIndex() const;
    void Reset() { SetValues(TOccurrenceType::octIndexFromStart, 1); }

Q_SIGNALS:
    void Changed();

private:
    void ShowMode();

    text_frames::TChoiceButton* FMode;
    text_frames::TChoiceButton* FSide;
    QSpinBox* FIndex;
};

// Range by search word: the part before, until, from or after a search word.
class TFrameRelTextPos : public QWidget {
    Q_OBJECT
public:
    explicit TFrameRelTextPos(QWidget* AParent = nullptr);

    // Offers only "vor" and "nach" (for actions where an inclusive range makes no sense).
    void SetBeforeAfterOnly(bool AOnly);
    void SetValues(TRelativePosition APos, const QString& AWord, bool AIgnoreCase);
    TRelativePosition RelativePos() const;
    QString SearchWord() const;
    bool IgnoreCase() const;
    void Reset() { SetValues(TRelativePosition::repBefore, QString(), true); }

Q_SIGNALS:
    void Changed();

private:
    text_frames::TChoiceButton* FPos;
    TFileNameEdit* FWord;
    QCheckBox* FCaseSensitive;
};

// Range by character type: the part before, until, from or after a character of a kind.
class TFrameRelTypePos : public QWidget {
    Q_OBJECT
public:
    explicit TFrameRelTypePos(QWidget* AParent = nullptr);

    void SetBeforeAfterOnly(bool AOnly);
    void SetValues(TRelativePosition APos, TCharType AType);
    TRelativePosition RelativePos() const;
    TCharType CharType() const;
    void Reset() { SetValues(TRelativePosition::repBefore, TCharType::chtDigit); }

Q_SIGNALS:
    void Changed();

private:
    text_frames::TChoiceButton* FPos;
    text_frames::TChoiceButton* FType;
};

} // namespace quillon
