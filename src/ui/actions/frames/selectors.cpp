/*
 * Four small selector widgets are shared by the operation frames: simple occurrence, full
 * occurrence, range by search word and range by character type. Each constructor lays out its
 * controls, connects them to its own Changed signal and ends with Reset. SetValues holds a
 * QSignalBlocker on the widget itself, which silences Changed while a record is shown. That covers
 * both the direct signal-to-signal links from the choice buttons and the lambdas that check
 * signalsBlocked(). The getters read straight from the controls, so they report whatever the user
 * or SetValues last set.
 */
#include "ui/actions/frames/selectors.h"

#include "ui/actions/frames/frame_kit.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace text_frames;

namespace {

// Upper bound of the occurrence number spin boxes. Their lower bound is 1.
constexpr int MaxIndex = 10000;

// Constructing the layout with AOwner installs it as that widget's layout.
QHBoxLayout* RowLayout(QWidget* AOwner) {
    auto* row = new QHBoxLayout(AOwner);
    row->setContentsMargins(0, 0, 0, 0);
    return row;
}

// Labels in front of the selectors share one width so that their controls line up.
QLabel* FrontLabel(const QString& AGerman, const char* AName, QWidget* AParent) {
    QLabel* label = NewLabel(AGerman, AName, AParent);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFrameOcrSimple::TFrameOcrSimple(QWidget* AParent) : QWidget(AParent) {
    setObjectName(u"FrameOcrSimple"_s);
    RegisterTexts();
    QHBoxLayout* row = RowLayout(this);
    row->addWidget(FrontLabel(u"Vorkommen:"_s, "lblOcr", this));
    FSide = new TChoiceButton("dbtnOcrSide", this);
    FSide->SetChoices(SideChoices());
    FSide->SetLabelCaption(u"Vorkommen:"_s);
    row->addWidget(FSide);
    row->addWidget(NewLabel(u"Nummer:"_s, "lblOcrIndex", this));
    FIndex = NewSpin("speOcrIndex", 1, MaxIndex, u"Nummer:"_s, this);
    row->addWidget(FIndex);
    row->addStretch();
    // ValueChosen is forwarded straight to Changed. The blocker in SetValues still stops it,
    // because the blocker acts on this widget's signals.
    connect(FSide, &TChoiceButton::ValueChosen, this, &TFrameOcrSimple::Changed);
    connect(FIndex, &QSpinBox::valueChanged, this, [this] {
        if (!signalsBlocked())
            Q_EMIT Changed();
    });
    Reset();
}

void TFrameOcrSimple::SetValues(TOccurrenceType AType, int AIndex) {
    const QSignalBlocker block(this);
    // Any type other than octIndexFromEnd, octAll included, is shown as counted from the left. For
    // example, (octAll, 3) appears as "from the left", number 3.
    FSide->SetValue(AType == TOccurrenceType::octIndexFromEnd ? AType
                                                              : TOccurrenceType::octIndexFromStart);
    // QSpinBox clamps the index to 1..MaxIndex.
    FIndex->setValue(AIndex);
}

TOccurrenceType TFrameOcrSimple::OcrType() const {
    return FSide->ValueAs<TOccurrenceType>();
}

int TFrameOcrSimple::OcrIndex() const {
    return FIndex->value();
}

namespace {
// The values of the mode choice button. Only FMode uses them, and they are mapped to
// TOccurrenceType in SetValues and OcrType.
enum TOcrMode { ocmNumber, ocmAll };
}

TFrameOcrComplete::TFrameOcrComplete(QWidget* AParent, const QString& ACaption) : QWidget(AParent) {
    setObjectName(u"FrameOcrComplete"_s);
    RegisterTexts();
    QHBoxLayout* row = RowLayout(this);
    row->addWidget(FrontLabel(ACaption, "lblOcr", this));
    FMode = new TChoiceButton("dbtnOcrMode", this);
    FMode->SetChoices({{ocmNumber, u"Nummer"_s, u"Nummer:"_s}, {ocmAll, u"alle"_s, u"alle"_s}});
    FMode->SetLabelCaption(ACaption);
    row->addWidget(FMode);
    FIndex = NewSpin("speOcrIndex", 1, MaxIndex, u"Nummer:"_s, this);
    row->addWidget(FIndex);
    FSide = new TChoiceButton("dbtnOcrSide", this);
    FSide->SetChoices(SideChoices());
    row->addWidget(FSide);
    row->addStretch();
    // ShowMode runs before Changed is emitted, so the side and number controls are shown or hidden
    // by the time listeners react.
    connect(FMode, &TChoiceButton::ValueChosen, this, [this] {
        ShowMode();
        Q_EMIT Changed();
    });
    connect(FSide, &TChoiceButton::ValueChosen, this, &TFrameOcrComplete::Changed);
    connect(FIndex, &QSpinBox::valueChanged, this, [this] {
        if (!signalsBlocked())
            Q_EMIT Changed();
    });
    Reset();
}

void TFrameOcrComplete::SetValues(TOccurrenceType AType, int AIndex) {
    const QSignalBlocker block(this);
    // Each TOccurrenceType other than octAll selects the numbered mode.
    FMode->SetValue(AType == TOccurrenceType::octAll ? ocmAll : ocmNumber);
    // "alle" keeps the side and number chosen before, as hidden values.
    if (AType != TOccurrenceType::octAll)
        FSide->SetValue(AType);
    FIndex->setValue(AIndex);
    // ShowMode is called directly because the lambda that updates visibility is tied to
    // ValueChosen, not to setting a value from code.
    ShowMode();
}

void TFrameOcrComplete::ShowMode() {
    // In "alle" mode the side and number controls are only hidden. They keep their values for a
    // later switch back to numbered mode.
    const bool numbered = FMode->Value() == ocmNumber;
    FSide->setVisible(numbered);
    FIndex->setVisible(numbered);
}

TOccurrenceType TFrameOcrComplete::OcrType() const {
    // "alle" yields octAll whatever the hidden side holds. Otherwise the side decides, so numbered
    // mode with the right side selected gives octIndexFromEnd.
    return FMode->Value() == ocmAll ? TOccurrenceType::octAll : FSide->ValueAs<TOccurrenceType>();
}

int TFrameOcrComplete::OcrIndex() const {
    // The number is returned even in "alle" mode, where it is hidden.
    return FIndex->value();
}

TFrameRelTextPos::TFrameRelTextPos(QWidget* AParent) : QWidget(AParent) {
    setObjectName(u"FrameRelTextPos"_s);
    RegisterTexts();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FrontLabel(u"Bereich:"_s, "lblRelPos", this), 0, 0);
    FPos = new TChoiceButton("dbtnRelPos", this);
    FPos->SetChoices(RelPosChoices(false));
    FPos->SetLabelCaption(u"Bereich:"_s);
    grid->addWidget(FPos, 0, 1, Qt::AlignLeft);
    grid->addWidget(FrontLabel(u"Suchwort:"_s, "lblSearchWord", this), 1, 0);
    FWord = new TFileNameEdit(this);
    FWord->setObjectName(u"edtSearchWord"_s);
    FWord->setAccessibleName(u"Suchwort:"_s);
    grid->addWidget(FWord, 1, 1);
    // The box means "case-sensitive". The frame's interface uses the opposite sense, IgnoreCase,
    // so SetValues and IgnoreCase invert it.
    FCaseSensitive = new QCheckBox(u"Aa"_s, this);
    FCaseSensitive->setObjectName(u"chkCaseSensitive"_s);
    FCaseSensitive->setToolTip(u"Groß-/Kleinschreibung beachten"_s);
    FCaseSensitive->setAccessibleName(u"Groß-/Kleinschreibung beachten"_s);
    grid->addWidget(FCaseSensitive, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(FPos, &TChoiceButton::ValueChosen, this, &TFrameRelTextPos::Changed);
    connect(FWord, &QLineEdit::textChanged, this, [this] {
        if (!signalsBlocked())
            Q_EMIT Changed();
    });
    connect(FCaseSensitive, &QCheckBox::toggled, this, [this] {
        if (!signalsBlocked())
            Q_EMIT Changed();
    });
    Reset();
}

void TFrameRelTextPos::SetBeforeAfterOnly(bool AOnly) {
    // RelPosChoices(AOnly) supplies either the full list of positions or only "vor" and "nach".
    FPos->SetChoices(RelPosChoices(AOnly));
}

void TFrameRelTextPos::SetValues(TRelativePosition APos, const QString& AWord, bool AIgnoreCase) {
    const QSignalBlocker block(this);
    FPos->SetValue(APos);
    FWord->setText(AWord);
    FCaseSensitive->setChecked(!AIgnoreCase);
}

TRelativePosition TFrameRelTextPos::RelativePos() const {
    return FPos->ValueAs<TRelativePosition>();
}

QString TFrameRelTextPos::SearchWord() const {
    return FWord->text();
}

bool TFrameRelTextPos::IgnoreCase() const {
    // An unchecked box reports true. Reset passes true, so the box starts unchecked.
    return !FCaseSensitive->isChecked();
}

TFrameRelTypePos::TFrameRelTypePos(QWidget* AParent) : QWidget(AParent) {
    setObjectName(u"FrameRelTypePos"_s);
    RegisterTexts();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(FrontLabel(u"Bereich:"_s, "lblRelPos", this), 0, 0);
    FPos = new TChoiceButton("dbtnRelPos", this);
    FPos->SetChoices(RelPosChoices(false));
    FPos->SetLabelCaption(u"Bereich:"_s);
    grid->addWidget(FPos, 0, 1, Qt::AlignLeft);
    grid->addWidget(FrontLabel(u"Zeichentyp:"_s, "lblCharType", this), 1, 0);
    FType = new TChoiceButton("dbtnCharType", this);
    FType->SetChoices(CharTypeChoices());
    FType->SetLabelCaption(u"Zeichentyp:"_s);
    grid->addWidget(FType, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    // Both controls are choice buttons, so both are forwarded straight to Changed without a
    // lambda.
    connect(FPos, &TChoiceButton::ValueChosen, this, &TFrameRelTypePos::Changed);
    connect(FType, &TChoiceButton::ValueChosen, this, &TFrameRelTypePos::Changed);
    Reset();
}

void TFrameRelTypePos::SetBeforeAfterOnly(bool AOnly) {
    FPos->SetChoices(RelPosChoices(AOnly));
}

void TFrameRelTypePos::SetValues(TRelativePosition APos, TCharType AType) {
    // The blocker keeps this programmatic change from emitting Changed.
    const QSignalBlocker block(this);
    FPos->SetValue(APos);
    FType->SetValue(AType);
}

TRelativePosition TFrameRelTypePos::RelativePos() const {
    return FPos->ValueAs<TRelativePosition>();
}

TCharType TFrameRelTypePos::CharType() const {
    return FType->ValueAs<TCharType>();
}

} // namespace quillon
