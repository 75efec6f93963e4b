/*
 * Frames for three kinds of position record. TFrameRelCharPos edits a character range
 * (TRelCharPosData), TFrameSimplePos a single position (TSimplePosData), and TFrameShiftPos a move
 * left or right by a count (TShiftData). They are built from TChoiceButton, NewSpin and NewLabel,
 * with spin boxes from 1 to MaxPos. Each Load returns when the record's class does not match, and
 * otherwise sets the controls under a TLoadGuard. Each Save stamps the part type. TFrameRelCharPos
 * shows its second row and start side only in the "between" mode, and on save derives the start
 * side in the other two modes.
 */
#include "ui/actions/frames/position_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/frame_kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace text_frames;

namespace {

// This is the upper bound of every position and count spin box in these frames. The lower bound is
// 1 in each case.
constexpr int MaxPos = 10000;

// The minimum width keeps the left-hand captions in one column, the same 90 used by LayOutEdit in
// the plain frames.
QLabel* FrontLabel(const QString& AGerman, const char* AName, QWidget* AParent) {
    QLabel* label = NewLabel(AGerman, AName, AParent);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFrameRelCharPos::TFrameRelCharPos(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(FrontLabel(u"Bereich:"_s, "lblRelPos", this), 0, 0);
    auto* first = new QHBoxLayout;
    FRelPos = new TChoiceButton("dbtnRelPos", this);
    // Each choice stores its enum value as an int, and ValueAs converts it back. The first text
    // belongs to the list and the second to the button row.
    FRelPos->SetChoices({{static_cast<int>(TRelativePosition::repUntil), u"die ersten X Zeichen"_s,
                          u"die ersten"_s},
                         {static_cast<int>(TRelativePosition::repFrom), u"die letzten X Zeichen"_s,
                          u"die letzten"_s},
                         {static_cast<int>(TRelativePosition::repBetween),
                          u"von Zeichen X bis Zeichen X"_s, u"von Zeichen"_s}});
    FRelPos->SetLabelCaption(u"Bereich:"_s);
    first->addWidget(FRelPos);
    FStartPos = NewSpin("speStartPos", 1, MaxPos, u"Bereich:"_s, this);
    first->addWidget(FStartPos);
    FStartSide = new TChoiceButton("dbtnStartSide", this);
    FStartSide->SetChoices(SideChoices());
    FStartSide->SetLabelCaption(u"von Zeichen"_s);
    first->addWidget(FStartSide);
    // The "Zeichen" label follows the count in the first and last modes. It is hidden in the range
    // mode, where the start side takes its place.
    FLblChars = NewLabel(u"Zeichen"_s, "lblChars", this);
    first->addWidget(FLblChars);
    first->addStretch();
    grid->addLayout(first, 0, 1);
    FLblEndPos = FrontLabel(u"bis Zeichen"_s, "lblEndPos", this);
    grid->addWidget(FLblEndPos, 1, 0);
    auto* second = new QHBoxLayout;
    FEndPos = NewSpin("speEndPos", 1, MaxPos, u"bis Zeichen"_s, this);
    FLblEndPos->setBuddy(FEndPos);
    second->addWidget(FEndPos);
    FEndSide = new TChoiceButton("dbtnEndSide", this);
    FEndSide->SetChoices(SideChoices());
    FEndSide->SetLabelCaption(u"bis Zeichen"_s);
    second->addWidget(FEndSide);
    second->addStretch();
    grid->addLayout(second, 1, 1);
    column->addLayout(grid);
    column->addStretch();
    // ShowRange runs before NotifyChanged, so the visible controls match the new mode when the
    // change is reported.
    connect(FRelPos, &TChoiceButton::ValueChosen, this, [this] {
        ShowRange();
        NotifyChanged();
    });
    for (QSpinBox* spin : {FStartPos, FEndPos})
        connect(spin, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    for (TChoiceButton* side : {FStartSide, FEndSide})
        connect(side, &TChoiceButton::ValueChosen, this, [this] { NotifyChanged(); });
    Reset();
}

// With repBetween, the start side and the whole second row are shown, and "Zeichen" is hidden.
// With repUntil or repFrom it is the reverse, leaving only the count and "Zeichen".
void TFrameRelCharPos::ShowRange() {
    const bool range = FRelPos->ValueAs<TRelativePosition>() == TRelativePosition::repBetween;
    FStartSide->setVisible(range);
    FLblChars->setVisible(!range);
    FLblEndPos->setVisible(range);
    FEndPos->setVisible(range);
    FEndSide->setVisible(range);
}

// Any other record class is ignored.
void TFrameRelCharPos::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TRelCharPosData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FRelPos->SetValue(r->FRelativePos);
    FStartPos->setValue(r->FStartPos);
    FStartSide->SetValue(r->FStartOcrType);
    FEndPos->setValue(r->FEndPos);
    FEndSide->SetValue(r->FEndOcrType);
    // Visibility is refreshed after all values are set, from the mode just loaded.
    ShowRange();
}

void TFrameRelCharPos::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TRelCharPosData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FRelativePos = FRelPos->ValueAs<TRelativePosition>();
    r->FStartPos = FStartPos->value();
    // In the first and last modes the start side is hidden, so it is derived from the mode. "die
    // letzten 3" saves StartPos 3 with octIndexFromEnd, whatever the hidden side button shows.
    // Only repBetween takes the chosen side.
    switch (r->FRelativePos) {
    case TRelativePosition::repUntil:
        r->FStartOcrType = TOccurrenceType::octIndexFromStart;
        break;
    case TRelativePosition::repFrom:
        r->FStartOcrType = TOccurrenceType::octIndexFromEnd;
        break;
    default:
        r->FStartOcrType = FStartSide->ValueAs<TOccurrenceType>();
        break;
    }
    // The end position and side are written in every mode, even while hidden, so Load restores
    // them.
    r->FEndPos = FEndPos->value();
    r->FEndOcrType = FEndSide->ValueAs<TOccurrenceType>();
}

// The default is the first character. The end is also set to 1 from the start, and ShowRange hides
// the range controls for this mode.
void TFrameRelCharPos::Reset() {
    TLoadGuard guard(*this);
    FRelPos->SetValue(TRelativePosition::repUntil);
    FStartPos->setValue(1);
    FStartSide->SetValue(TOccurrenceType::octIndexFromStart);
    FEndPos->setValue(1);
    FEndSide->SetValue(TOccurrenceType::octIndexFromStart);
    ShowRange();
}

// A single position: a spin box counting from 1, and the same side choices as the range frame.
TFrameSimplePos::TFrameSimplePos(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QLabel* label = FrontLabel(u"Position:"_s, "lblPos", this);
    row->addWidget(label);
    FPos = NewSpin("spePos", 1, MaxPos, u"Position:"_s, this);
    label->setBuddy(FPos);
    row->addWidget(FPos);
    FSide = new TChoiceButton("dbtnPosSide", this);
    FSide->SetChoices(SideChoices());
    FSide->SetLabelCaption(u"Position:"_s);
    row->addWidget(FSide);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    connect(FPos, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    connect(FSide, &TChoiceButton::ValueChosen, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameSimplePos::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TSimplePosData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPos->setValue(r->FPos);
    FSide->SetValue(r->FOcrType);
}

// The part type, position and side are written only when the record is a TSimplePosData.
void TFrameSimplePos::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TSimplePosData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FPos = FPos->value();
    r->FOcrType = FSide->ValueAs<TOccurrenceType>();
}

void TFrameSimplePos::Reset() {
    TLoadGuard guard(*this);
    FPos->setValue(1);
    FSide->SetValue(TOccurrenceType::octIndexFromStart);
}

// A shift of the text by a number of places. The direction choice stores a TMoveToOperation value
// as an int.
TFrameShiftPos::TFrameShiftPos(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(FrontLabel(u"Richtung:"_s, "lblDirection", this), 0, 0);
    FDirection = new TChoiceButton("dbtnDirection", this);
    FDirection->SetChoices(
        {{static_cast<int>(TMoveToOperation::mtoMoveToLeft), u"nach links"_s, u"nach links"_s},
         {static_cast<int>(TMoveToOperation::mtoMoveToRight), u"nach rechts"_s, u"nach rechts"_s}});
    FDirection->SetLabelCaption(u"Richtung:"_s);
    grid->addWidget(FDirection, 0, 1, Qt::AlignLeft);
    QLabel* by = FrontLabel(u"um"_s, "lblValue", this);
    grid->addWidget(by, 1, 0);
    auto* row = new QHBoxLayout;
    // The spin box's accessible name is "Stellen", the unit shown after it, while the "um" label
    // in front is its buddy.
    FValue = NewSpin("speValue", 1, MaxPos, u"Stellen"_s, this);
    by->setBuddy(FValue);
    row->addWidget(FValue);
    row->addWidget(NewLabel(u"Stellen"_s, "lblPlaces", this));
    row->addStretch();
    grid->addLayout(row, 1, 1);
    column->addLayout(grid);
    column->addStretch();
    connect(FDirection, &TChoiceButton::ValueChosen, this, [this] { NotifyChanged(); });
    connect(FValue, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameShiftPos::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TShiftData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FDirection->SetValue(r->FMoveToType);
    FValue->setValue(r->FValue);
}

void TFrameShiftPos::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TShiftData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FMoveToType = FDirection->ValueAs<TMoveToOperation>();
    r->FValue = FValue->value();
}

// The default is a shift of one place to the left.
void TFrameShiftPos::Reset() {
    TLoadGuard guard(*this);
    FDirection->SetValue(TMoveToOperation::mtoMoveToLeft);
    FValue->setValue(1);
}

} // namespace quillon
