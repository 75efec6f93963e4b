/*
 * Implements four small settings frames. Each constructor builds its widgets and layout, forwards
 * user edits to NotifyChanged, and ends with Reset so the frame starts from defaults. Load copies
 * a serialized record into the widgets while a TLoadGuard is in scope. Save writes the widget
 * state back, together with the frame's part type. Both return at once when SerDataAs yields null
 * for the given record. The remove-spaces and notation frames reset by loading a
 * default-constructed record, while the memo and line-change frames set their widgets directly.
 */
#include "ui/actions/frames/list_simple_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/list_frame_common.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quillon {

namespace {

// Ties the label to the control with setBuddy and reuses the caption as the control's accessible
// name, so the label and screen readers use the same text.
QLabel* Caption(const QString& AText, QWidget* ABuddy, QWidget* AParent) {
    auto* label = new QLabel(AText, AParent);
    label->setBuddy(ABuddy);
    ABuddy->setAccessibleName(AText);
    return label;
}

} // namespace

TFrameMemo::TFrameMemo(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FMemo(new QPlainTextEdit(this)) {
    list_frames::RegisterTexts();
    FMemo->setObjectName(QStringLiteral("memTerms"));
    // Tab leaves the memo, so the keyboard can reach the rest of the editor.
    FMemo->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption(QStringLiteral("Begriffe (zeilenweise):"), FMemo, this));
    layout->addWidget(FMemo, 1);
    connect(FMemo, &QPlainTextEdit::textChanged, this, [this] { NotifyChanged(); });
    Reset();
}

// The stored terms are joined with newlines, one term per memo line; an empty list gives an empty
// memo.
void TFrameMemo::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TStringListData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FMemo->setPlainText(r->FList.join(QLatin1Char('\n')));
}

void TFrameMemo::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TStringListData>(&ARecord);
    if (!r)
        return;
    // Besides the terms, the record is stamped with this frame's part type.
    r->FList = list_frames::MemoLines(FMemo->toPlainText());
    r->FOpPartType = GetOpPartType();
}

// Clears the memo directly rather than loading a default record.
void TFrameMemo::Reset() {
    TLoadGuard guard(*this);
    FMemo->clear();
}

TFrameRemoveSpaces::TFrameRemoveSpaces(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FTrimType(new QComboBox(this)),
      FName(new QCheckBox(QStringLiteral("vom Namen"), this)),
      FExt(new QCheckBox(QStringLiteral("von der Dateiendung"), this)) {
    list_frames::RegisterTexts();
    FTrimType->setObjectName(QStringLiteral("cbTrimType"));
    FName->setObjectName(QStringLiteral("chkName"));
    FExt->setObjectName(QStringLiteral("chkExt"));
    // Item order follows TTrimType.
    FTrimType->addItems({QStringLiteral("am Anfang und Ende"), QStringLiteral("am Anfang"),
                         QStringLiteral("am Ende")});
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption(QStringLiteral("Enferne Leerzeichen:"), FTrimType, this), 0, 0);
    layout->addWidget(FTrimType, 0, 1);
    layout->addWidget(FName, 1, 1);
    layout->addWidget(FExt, 2, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);
    connect(FTrimType, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    connect(FName, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    connect(FExt, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    Reset();
}

// The combo index is the TTrimType value cast to int, so this relies on the item order set in the
// constructor; e.g. a stored value of 2 selects "am Ende".
void TFrameRemoveSpaces::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TTrimData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FTrimType->setCurrentIndex(static_cast<int>(r->FTrimType));
    FName->setChecked(r->FNameChecked);
    FExt->setChecked(r->FExtChecked);
}

void TFrameRemoveSpaces::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TTrimData>(&ARecord);
    if (!r)
        return;
    // currentIndex is -1 when the combo has no selection; qMax turns that into 0, the first trim
    // type.
    r->FTrimType = static_cast<TTrimType>(qMax(0, FTrimType->currentIndex()));
    r->FNameChecked = FName->isChecked();
    r->FExtChecked = FExt->isChecked();
    r->FOpPartType = GetOpPartType();
}

void TFrameRemoveSpaces::Reset() {
    // Reset is a load of a default TTrimData, so the combo and both check boxes take whatever
    // defaults that record holds.
    Load(TTrimData());
}

namespace {

// One entry of the notation combo: its caption and the case type and operation pair it stands for.
struct TNotationChoice {
    const char16_t* Caption;
    TCaseType CaseType;
    TNotationOperation Operation;
};

// The six choices in menu order; the last four are the "Schreibe groß" sub-entries in their
// long form.
constexpr TNotationChoice kNotations[] = {
    {u"Schreibe alles klein", TCaseType::catLowerCase, TNotationOperation::nooUpAfterSpaces},
    {u"Schreibe alles groß", TCaseType::catUpperCase, TNotationOperation::nooUpAll},
    {u"Schreibe nach Leerzeichen groß", TCaseType::catUpperCase,
     TNotationOperation::nooUpAfterSpaces},
    {u"Schreibe nach Nichtbuchstaben groß", TCaseType::catUpperCase,
     TNotationOperation::nooUpAfterNonLit},
    {u"Schreibe den ersten Buchstaben groß", TCaseType::catUpperCase,
     TNotationOperation::nooUpFirstLetter},
    {u"Schreibe das erste Zeichen groß", TCaseType::catUpperCase,
     TNotationOperation::nooUpFirstChar},
};

// Maps a stored case type and operation back to a combo index. Lower case always picks entry 0,
// whatever the operation. Any other case type is matched by operation alone; e.g. nooUpFirstLetter
// gives 4.
int NotationIndex(TCaseType ACase, TNotationOperation AOp) {
    if (ACase == TCaseType::catLowerCase)
        return 0;
    // The search starts at 1, so upper case with nooUpAfterSpaces finds entry 2 and not entry 0,
    // which carries the same operation.
    for (int i = 1; i < static_cast<int>(std::size(kNotations)); ++i)
        if (kNotations[i].Operation == AOp)
            return i;
    // This is the fallback when no entry matches the operation: "Schreibe nach Leerzeichen groß".
    return 2;
}

} // namespace

TFrameNotationCriteria::TFrameNotationCriteria(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FNotation(new QComboBox(this)) {
    list_frames::RegisterTexts();
    FNotation->setObjectName(QStringLiteral("cbNotation"));
    // Items are added in table order, so a combo index is also an index into kNotations.
    for (const TNotationChoice& c : kNotations)
        FNotation->addItem(QString::fromUtf16(c.Caption));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption(QStringLiteral("Groß-/Kleinschreibung:"), FNotation, this), 0, 0);
    layout->addWidget(FNotation, 0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
    connect(FNotation, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameNotationCriteria::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TNotationData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FNotation->setCurrentIndex(NotationIndex(r->FCaseType, r->FOperation));
}

void TFrameNotationCriteria::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TNotationData>(&ARecord);
    if (!r)
        return;
    // The index is clamped to 0..5, the table's range, so -1 (no selection) saves entry 0, lower
    // case.
    const TNotationChoice& c = kNotations[qBound(0, FNotation->currentIndex(), 5)];
    r->FCaseType = c.CaseType;
    r->FOperation = c.Operation;
    r->FOpPartType = GetOpPartType();
}

void TFrameNotationCriteria::Reset() {
    // The default record's case type and operation go through NotationIndex, so unknown operations
    // fall back to entry 2.
    Load(TNotationData());
}

TFrameLineChange::TFrameLineChange(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent),
      FRemoveEmpty(new QRadioButton(QStringLiteral("Entferne alle Leerzeilen"), this)),
      FRemoveXth(new QRadioButton(QStringLiteral("Entferne jede"), this)),
      FDoubleXth(new QRadioButton(QStringLiteral("Verdopple jede"), this)),
      FRemoveStep(new QSpinBox(this)), FDoubleStep(new QSpinBox(this)) {
    list_frames::RegisterTexts();
    FRemoveEmpty->setObjectName(QStringLiteral("rbRemoveEmpty"));
    FRemoveXth->setObjectName(QStringLiteral("rbRemoveXth"));
    FDoubleXth->setObjectName(QStringLiteral("rbDoubleXth"));
    FRemoveStep->setObjectName(QStringLiteral("seRemoveStep"));
    FDoubleStep->setObjectName(QStringLiteral("seDoubleStep"));
    // Minimums are 2 for removing and 1 for doubling, with 10000 at most; QSpinBox clamps any
    // value set outside these ranges.
    FRemoveStep->setRange(2, 10000);
    FDoubleStep->setRange(1, 10000);
    FRemoveStep->setAccessibleName(QStringLiteral("Entferne jede"));
    FDoubleStep->setAccessibleName(QStringLiteral("Verdopple jede"));
    // The group makes the three radios mutually exclusive, so after Reset exactly one of them is
    // checked.
    auto* group = new QButtonGroup(this);
    group->addButton(FRemoveEmpty);
    group->addButton(FRemoveXth);
    group->addButton(FDoubleXth);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FRemoveEmpty, 0, 0, 1, 3);
    layout->addWidget(FRemoveXth, 1, 0);
    layout->addWidget(FRemoveStep, 1, 1);
    auto* line1 = new QLabel(QStringLiteral("Zeile"), this);
    line1->setObjectName(QStringLiteral("lblRemoveLine"));
    layout->addWidget(line1, 1, 2);
    layout->addWidget(FDoubleXth, 2, 0);
    layout->addWidget(FDoubleStep, 2, 1);
    auto* line2 = new QLabel(QStringLiteral("Zeile"), this);
    line2->setObjectName(QStringLiteral("lblDoubleLine"));
    layout->addWidget(line2, 2, 2);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(3, 1);
    // A spin only counts for its own choice.
    FRemoveStep->setEnabled(false);
    FDoubleStep->setEnabled(false);
    // toggled(bool) feeds setEnabled directly, so each spin's enabled state tracks its radio
    // through both checking and unchecking.
    connect(FRemoveXth, &QRadioButton::toggled, FRemoveStep, &QWidget::setEnabled);
    connect(FDoubleXth, &QRadioButton::toggled, FDoubleStep, &QWidget::setEnabled);
    // Only the radio being switched on notifies. The radio switching off also emits
    // toggled(false), which would report the same change a second time.
    for (QRadioButton* b : {FRemoveEmpty, FRemoveXth, FDoubleXth})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                NotifyChanged();
        });
    for (QSpinBox* s : {FRemoveStep, FDoubleStep})
        connect(s, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    Reset();
}

// Only the selected choice's spin is loaded; the other spin keeps its previous value. A type
// matching no case leaves the radios as they were.
void TFrameLineChange::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TLineChangeData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    switch (r->FLineChange) {
    case TLineChangeType::lctRemoveEmpty:
        FRemoveEmpty->setChecked(true);
        break;
    case TLineChangeType::lctRemoveXth:
        FRemoveXth->setChecked(true);
        // setValue clamps to the range, so a stored step of 1 shows as 2 here.
        FRemoveStep->setValue(r->FStep);
        break;
    case TLineChangeType::lctDoubleXth:
        FDoubleXth->setChecked(true);
        FDoubleStep->setValue(r->FStep);
        break;
    }
}

void TFrameLineChange::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TLineChangeData>(&ARecord);
    if (!r)
        return;
    // The checked radio decides the type, and only that radio's spin value is saved. With no radio
    // checked, the record falls back to remove-empty with step 1.
    if (FRemoveXth->isChecked()) {
        r->FLineChange = TLineChangeType::lctRemoveXth;
        r->FStep = FRemoveStep->value();
    } else if (FDoubleXth->isChecked()) {
        r->FLineChange = TLineChangeType::lctDoubleXth;
        r->FStep = FDoubleStep->value();
    } else {
        r->FLineChange = TLineChangeType::lctRemoveEmpty;
        r->FStep = 1;
    }
    r->FOpPartType = GetOpPartType();
}

// Sets the widgets directly: remove-empty is checked and each spin sits at its minimum, 2 and 1.
void TFrameLineChange::Reset() {
    TLoadGuard guard(*this);
    FRemoveEmpty->setChecked(true);
    FRemoveStep->setValue(2);
    FDoubleStep->setValue(1);
}

} // namespace quillon
