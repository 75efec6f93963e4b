/*
 * Provides frames that place a part of the name relative to a search word, a character kind or a
 * set of characters. The word and type frames pair a relative-position widget with a TOcrSelector.
 * Two constructor flags decide whether the position widget offers only before and after, and
 * whether the occurrence selector is the complete one; the subclasses in the header only fix these
 * flags. TFrameRelChars has no occurrence and keeps its characters in the search-word field of a
 * TTextPartWordData.
 */
#include "ui/actions/frames/text_part_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/frame_kit.h"
#include "ui/actions/frames/selectors.h"
#include "ui/widgets/file_name_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using namespace text_frames;

namespace {

// The occurrence of the insert frames is the insertion point: "Position:".
QString OcrCaption(bool AComplete, bool ABeforeAfterOnly) {
    // Example: ACompleteOcr true with ABeforeAfterOnly true, as in the insert-before-or-after
    // frame, gives "Position:"; any other combination gives "Vorkommen:".
    return AComplete && ABeforeAfterOnly ? u"Position:"_s : u"Vorkommen:"_s;
}

} // namespace

TFrameTextPartWord::TFrameTextPartWord(TOperationPartType APartType, QWidget* AParent,
                                       bool ABeforeAfterOnly, bool ACompleteOcr)
    : TOpFrame(APartType, AParent), FOcr(ACompleteOcr, nullptr, u"Vorkommen:"_s) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    FRelPos = new TFrameRelTextPos(this);
    // The restriction is set right after creation, before Reset or any Load reaches the position
    // widget.
    FRelPos->SetBeforeAfterOnly(ABeforeAfterOnly);
    column->addWidget(FRelPos);
    // This reparents the selector's widget, which was built without a parent in the initializer
    // list, so the frame owns and deletes it.
    FOcr.Widget()->setParent(this);
    column->addWidget(FOcr.Widget());
    column->addStretch();
    connect(FRelPos, &TFrameRelTextPos::Changed, this, [this] { NotifyChanged(); });
    FOcr.Connect(this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameTextPartWord::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTextPartWordData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    // One widget holds three record fields: the relative position, the search word and case
    // handling. Save reads them back through three separate getters.
    FRelPos->SetValues(r->FRelativePos, r->FSearchWord, r->FIgnoreCase);
    FOcr.SetValues(r->FOcrType, r->FOcrIndex);
}

void TFrameTextPartWord::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTextPartWordData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FRelativePos = FRelPos->RelativePos();
    r->FSearchWord = FRelPos->SearchWord();
    r->FIgnoreCase = FRelPos->IgnoreCase();
    r->FOcrType = FOcr.OcrType();
    r->FOcrIndex = FOcr.OcrIndex();
}

void TFrameTextPartWord::Reset() {
    TLoadGuard guard(*this);
    FRelPos->Reset();
    FOcr.Reset();
}

TFrameTextPartType::TFrameTextPartType(TOperationPartType APartType, QWidget* AParent,
                                       bool ABeforeAfterOnly, bool ACompleteOcr)
    : TOpFrame(APartType, AParent),
      FOcr(ACompleteOcr, nullptr, OcrCaption(ACompleteOcr, ABeforeAfterOnly)) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    FRelPos = new TFrameRelTypePos(this);
    FRelPos->SetBeforeAfterOnly(ABeforeAfterOnly);
    column->addWidget(FRelPos);
    FOcr.Widget()->setParent(this);
    column->addWidget(FOcr.Widget());
    column->addStretch();
    connect(FRelPos, &TFrameRelTypePos::Changed, this, [this] { NotifyChanged(); });
    FOcr.Connect(this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameTextPartType::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTextPartTypeData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    // Here the position widget holds the relative position and the character kind.
    FRelPos->SetValues(r->FRelativePos, r->FCharType);
    FOcr.SetValues(r->FOcrType, r->FOcrIndex);
}

void TFrameTextPartType::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTextPartTypeData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    r->FRelativePos = FRelPos->RelativePos();
    r->FCharType = FRelPos->CharType();
    r->FOcrType = FOcr.OcrType();
    r->FOcrIndex = FOcr.OcrIndex();
}

void TFrameTextPartType::Reset() {
    TLoadGuard guard(*this);
    FRelPos->Reset();
    FOcr.Reset();
}

TFrameRelChars::TFrameRelChars(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent) {
    RegisterTexts();
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    QLabel* label = NewLabel(u"Zeichen:"_s, "lblChars", this);
    label->setMinimumWidth(90);
    grid->addWidget(label, 0, 0);
    FChars = new TFileNameEdit(this);
    FChars->setObjectName(u"edtChars"_s);
    FChars->setAccessibleName(u"Zeichen:"_s);
    label->setBuddy(FChars);
    grid->addWidget(FChars, 0, 1);
    grid->addWidget(NewLabel(u"Position:"_s, "lblRelPos", this), 1, 0);
    FRelPos = new TChoiceButton("dbtnRelPos", this);
    // Each choice's value is the integer of a TRelativePosition, so SetValue on Load and ValueAs
    // on Save need no mapping. The third choice, "vor und hinter", is repSurround.
    FRelPos->SetChoices({{static_cast<int>(TRelativePosition::repBefore), u"vor"_s, u"vor"_s},
                         {static_cast<int>(TRelativePosition::repAfter), u"hinter"_s, u"hinter"_s},
                         {static_cast<int>(TRelativePosition::repSurround), u"vor und hinter"_s,
                          u"vor und hinter"_s}});
    FRelPos->SetLabelCaption(u"Position:"_s);
    grid->addWidget(FRelPos, 1, 1, Qt::AlignLeft);
    // Column 1 takes the spare width, so the edit stretches while the left-aligned choice button
    // keeps its size.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch();
    connect(FChars, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FRelPos, &TChoiceButton::ValueChosen, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameRelChars::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTextPartWordData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FChars->setText(r->FSearchWord);
    FRelPos->SetValue(r->FRelativePos);
}

void TFrameRelChars::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTextPartWordData>(&ARecord);
    if (!r)
        return;
    r->FOpPartType = GetOpPartType();
    // Only FSearchWord and FRelativePos are written besides the part type; the record's other
    // TTextPartWordData fields keep whatever they held.
    r->FSearchWord = FChars->text();
    r->FRelativePos = FRelPos->ValueAs<TRelativePosition>();
}

void TFrameRelChars::Reset() {
    TLoadGuard guard(*this);
    FChars->clear();
    FRelPos->SetValue(TRelativePosition::repBefore);
}

} // namespace quillon
