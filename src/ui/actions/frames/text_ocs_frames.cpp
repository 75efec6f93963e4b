/*
 * Provides the frames that edit a search text or a character kind together with the occurrence to
 * act on. TOcrSelector wraps either the simple or the complete occurrence widget and forwards
 * values, reset and change signals to it, so the frames need not know which one is in use. Each
 * frame sends every user edit to NotifyChanged and ends its constructor with Reset. Load and Save
 * copy between the widgets and a record of the matching type and do nothing for any other record.
 */
#include "ui/actions/frames/text_ocs_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/frame_kit.h"
#include "ui/actions/frames/selectors.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace text_frames;

namespace text_frames {

TOcrSelector::TOcrSelector(bool AComplete, QWidget* AParent, const QString& ACaption) {
    // Only one of the two pointers is ever set, and every other method branches on FComplete, so a
    // selector keeps its kind for life. Only the complete variant receives the caption.
    if (AComplete)
        FComplete = new TFrameOcrComplete(AParent, ACaption);
    else
        FSimple = new TFrameOcrSimple(AParent);
}

QWidget* TOcrSelector::Widget() const {
    // The cast gives both branches of the conditional the common type QWidget*.
    return FComplete ? static_cast<QWidget*>(FComplete) : FSimple;
}

void TOcrSelector::SetValues(TOccurrenceType AType, int AIndex) {
    if (FComplete)
        FComplete->SetValues(AType, AIndex);
    else
        FSimple->SetValues(AType, AIndex);
}

TOccurrenceType TOcrSelector::OcrType() const {
    return FComplete ? FComplete->OcrType() : FSimple->OcrType();
}

int TOcrSelector::OcrIndex() const {
    return FComplete ? FComplete->OcrIndex() : FSimple->OcrIndex();
}

void TOcrSelector::Reset() {
    if (FComplete)
        FComplete->Reset();
    else
        FSimple->Reset();
}

void TOcrSelector::Connect(TOpFrame* AFrame, std::function<void()> AOnChange) {
    // The frame is the connection's context object, so the callback stops once the frame is
    // destroyed.
    if (FComplete)
        QObject::connect(FComplete, &TFrameOcrComplete::Changed, AFrame, AOnChange);
    else
        QObject::connect(FSimple, &TFrameOcrSimple::Changed, AFrame, AOnChange);
}

} // namespace text_frames

TFrameTextOcs::TFrameTextOcs(TOperationPartType APartType, QWidget* AParent, bool AComplete)
    : TOpFrame(APartType, AParent), FOcr(AComplete, nullptr, u"Vorkommen:"_s) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    QLabel* label = NewLabel(u"Text:"_s, "lblText", this);
    label->setMinimumWidth(90);
    grid->addWidget(label, 0, 0);
    FText = new TFileNameEdit(this);
    FText->setObjectName(u"edtText"_s);
    FText->setAccessibleName(u"Text:"_s);
    label->setBuddy(FText);
    grid->addWidget(FText, 0, 1);
    FCaseSensitive = new QCheckBox(u"Aa"_s, this);
    FCaseSensitive->setObjectName(u"chkCaseSensitive"_s);
    FCaseSensitive->setToolTip(u"Groß-/Kleinschreibung beachten"_s);
    FCaseSensitive->setAccessibleName(u"Groß-/Kleinschreibung beachten"_s);
    grid->addWidget(FCaseSensitive, 0, 2);
    column->addLayout(grid);
    // The selector's widget was created in the initializer list without a parent; setParent makes
    // the frame own it, so Qt deletes it along with the frame.
    FOcr.Widget()->setParent(this);
    column->addWidget(FOcr.Widget());
    column->addStretch();
    // Every typed character reports a change; the lambdas drop the signal's argument and just call
    // NotifyChanged.
    connect(FText, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FCaseSensitive, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    FOcr.Connect(this, [this] { NotifyChanged(); });
    // Reset runs last so that every widget exists before the defaults are set: empty text, case
    // ignored and the selector's default occurrence.
    Reset();
}

void TFrameTextOcs::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTextOcsData>(&ARecord);
    // When SerDataAs gives null, the widgets keep their current values.
    if (!r)
        return;
    TLoadGuard guard(*this);
    FText->setText(r->FText);
    // The record stores the inverse of the checkbox, so FIgnoreCase true loads as an unchecked
    // box.
    FCaseSensitive->setChecked(!r->FIgnoreCase);
    FOcr.SetValues(r->FOcrType, r->FOcrIndex);
}

void TFrameTextOcs::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTextOcsData>(&ARecord);
    if (!r)
        return;
    // The frame writes its own part type, so the record always carries the type this frame was
    // created for.
    r->FOpPartType = GetOpPartType();
    r->FText = FText->text();
    // Inverted back on save; a frame fresh from Reset, with the box unchecked, writes FIgnoreCase
    // = true.
    r->FIgnoreCase = !FCaseSensitive->isChecked();
    r->FOcrType = FOcr.OcrType();
    r->FOcrIndex = FOcr.OcrIndex();
}

void TFrameTextOcs::Reset() {
    TLoadGuard guard(*this);
    FText->clear();
    FCaseSensitive->setChecked(false);
    FOcr.Reset();
}

TFrameTypeOcs::TFrameTypeOcs(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FOcr(true, nullptr, u"Vorkommen:"_s) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    QLabel* label = NewLabel(u"Zeichentyp:"_s, "lblCharType", this);
    label->setMinimumWidth(90);
    row->addWidget(label);
    FCharType = new TChoiceButton("dbtnCharType", this);
    FCharType->SetChoices(CharTypeChoices());
    FCharType->SetLabelCaption(u"Zeichentyp:"_s);
    row->addWidget(FCharType);
    row->addStretch();
    column->addLayout(row);
    FOcr.Widget()->setParent(this);
    column->addWidget(FOcr.Widget());
    column->addStretch();
    connect(FCharType, &TChoiceButton::ValueChosen, this, [this] { NotifyChanged(); });
    FOcr.Connect(this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameTypeOcs::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTextTypeData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FCharType->SetValue(r->FCharType);
    FOcr.SetValues(r->FOcrType, r->FOcrIndex);
}

void TFrameTypeOcs::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTextTypeData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FCharType = FCharType->ValueAs<TCharType>();
    r->FOcrType = FOcr.OcrType();
    r->FOcrIndex = FOcr.OcrIndex();
}

void TFrameTypeOcs::Reset() {
    TLoadGuard guard(*this);
    FCharType->SetValue(TCharType::chtDigit);
    FOcr.Reset();
}

} // namespace quillon
