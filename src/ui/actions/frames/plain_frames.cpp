/*
 * Three small frames for halves of an action. TFrameText and TFrameLabeledEdit each bind one
 * labelled edit box to the FText of a TTextData record. They differ only in the edit's class
 * (TFileNameEdit or QLineEdit), its caption and its object name. Both set the part type and text
 * on save, and ignore records of other classes. TFrameLabel has no input: it shows a caption
 * chosen from its part type, and on save stamps the part type on a plain TSerData.
 */
#include "ui/actions/frames/plain_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/frame_kit.h"
#include "ui/widgets/file_name_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace text_frames;

namespace {

// One labelled edit box at the top of the frame.
void LayOutEdit(QWidget* AFrame, const QString& ACaption, QLineEdit* AEdit, const char* AName) {
    // The new QVBoxLayout is installed on the frame, so this must run only once per frame, before
    // any other layout is set. The trailing stretch keeps the row at the top.
    auto* column = new QVBoxLayout(AFrame);
    auto* row = new QHBoxLayout;
    QLabel* label = NewLabel(ACaption, "lblText", AFrame);
    // The minimum width of 90 matches FrontLabel in the position frames, so the captions line up
    // across the frames.
    label->setMinimumWidth(90);
    label->setBuddy(AEdit);
    AEdit->setObjectName(QLatin1StringView(AName));
    AEdit->setAccessibleName(ACaption);
    row->addWidget(label);
    row->addWidget(AEdit, 1);
    column->addLayout(row);
    column->addStretch();
}

} // namespace

TFrameText::TFrameText(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    FText = new TFileNameEdit(this);
    LayOutEdit(this, u"Text:"_s, FText, "edtText");
    connect(FText, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameText::Load(const TSerData& ARecord) {
    // Any other record class is ignored, and the edit keeps its text.
    if (const auto* r = SerDataAs<TTextData>(&ARecord)) {
        TLoadGuard guard(*this);
        FText->setText(r->FText);
    }
}

void TFrameText::Save(TSerData& ARecord) const {
    if (auto* r = SerDataAs<TTextData>(&ARecord)) {
        // The part type is written together with the text, so the record matches this frame.
        r->FOpPartType = GetOpPartType();
        r->FText = FText->text();
    }
}

void TFrameText::Reset() {
    TLoadGuard guard(*this);
    FText->clear();
}

TFrameLabeledEdit::TFrameLabeledEdit(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    FText = new QLineEdit(this);
    LayOutEdit(this, u"Zeichen:"_s, FText, "edtChars");
    connect(FText, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameLabeledEdit::Load(const TSerData& ARecord) {
    if (const auto* r = SerDataAs<TTextData>(&ARecord)) {
        TLoadGuard guard(*this);
        FText->setText(r->FText);
    }
}

void TFrameLabeledEdit::Save(TSerData& ARecord) const {
    if (auto* r = SerDataAs<TTextData>(&ARecord)) {
        r->FOpPartType = GetOpPartType();
        r->FText = FText->text();
    }
}

void TFrameLabeledEdit::Reset() {
    TLoadGuard guard(*this);
    FText->clear();
}

TFrameLabel::TFrameLabel(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    // Only optReplaceExtension gets the extension caption. Every other part type shows the
    // whole-name caption.
    FInfo = NewLabel(APartType == TOperationPartType::optReplaceExtension
                         ? u"die Dateiendung wird ersetzt"_s
                         : u"der gesamte Name wird ersetzt"_s,
                     "lblInfo", this);
    FInfo->setWordWrap(true);
    column->addWidget(FInfo);
    column->addStretch();
}

void TFrameLabel::Save(TSerData& ARecord) const {
    // Only a plain record: a record of a subclass belongs to another frame.
    if (ARecord.ClassName() == TSerData::StaticClassName())
        ARecord.FOpPartType = GetOpPartType();
}

} // namespace quillon
