/*
 * Two frames edit records: a sequence number as TSequenceData, and a choice of whole name and
 * extension as TNameExtData. Each constructor lays out a grid, routes every control's change
 * signal to NotifyChanged, and ends with Reset. Reset loads a default-constructed record, so the
 * defaults come from the record type, not from this file. Load fills the controls under a
 * TLoadGuard. Save writes them back and adds the part type. Both return at once when the record is
 * of another type.
 */
#include "ui/actions/frames/simple_value_frames.h"

#include "core/operations/ser_data.h"
#include "ui/actions/frames/value_frame_common.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace quillon {

using value_frames::AddLabeledRow;

TFrameSequence::TFrameSequence(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FStartValue(new TFileNameEdit(this)),
      FIncrement(new QSpinBox(this)), FPrefix(new TFileNameEdit(this)),
      FSuffix(new TFileNameEdit(this)),
      FRestartFolder(new QCheckBox(QStringLiteral("Ordner"), this)),
      FRestartFileType(new QCheckBox(QStringLiteral("Dateitypen"), this)) {
    value_frames::RegisterTexts();
    FStartValue->setObjectName(QStringLiteral("edtStartValue"));
    FIncrement->setObjectName(QStringLiteral("seIncrement"));
    FPrefix->setObjectName(QStringLiteral("edtPrefix"));
    FSuffix->setObjectName(QStringLiteral("edtSuffix"));
    FRestartFolder->setObjectName(QStringLiteral("chkRestartFolder"));
    FRestartFileType->setObjectName(QStringLiteral("chkRestartFileType"));
    // The step must lie in 1..10000. A stored increment outside that range is clamped by QSpinBox
    // when loaded.
    FIncrement->setRange(1, 10000);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(layout, 0, QStringLiteral("Startwert:"), FStartValue);
    AddLabeledRow(layout, 1, QStringLiteral("Schritt:"), FIncrement);
    AddLabeledRow(layout, 2, QStringLiteral("Präfix:"), FPrefix);
    AddLabeledRow(layout, 3, QStringLiteral("Suffix:"), FSuffix);
    auto* restart = new QLabel(QStringLiteral("Extra nummerieren:"), this);
    // The caption's buddy is the first checkbox. The file-type checkbox sits in the next row
    // without a label of its own.
    restart->setBuddy(FRestartFolder);
    layout->addWidget(restart, 4, 0);
    layout->addWidget(FRestartFolder, 4, 1);
    layout->addWidget(FRestartFileType, 5, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(6, 1);

    // The edits are cast to QLineEdit so the initializer list has a single element type for one
    // shared connect loop.
    for (QLineEdit* e : {static_cast<QLineEdit*>(FStartValue), static_cast<QLineEdit*>(FPrefix),
                         static_cast<QLineEdit*>(FSuffix)})
        connect(e, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FIncrement, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    connect(FRestartFolder, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    connect(FRestartFileType, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameSequence::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TSequenceData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FStartValue->setText(r->FStartValue);
    FIncrement->setValue(r->FIncrement);
    FPrefix->setText(r->FPrefix);
    FSuffix->setText(r->FSuffix);
    FRestartFolder->setChecked(r->FRestartFlags.Contains(TSequenceRestartFlag::srFolder));
    FRestartFileType->setChecked(r->FRestartFlags.Contains(TSequenceRestartFlag::srFileType));
}

void TFrameSequence::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TSequenceData>(&ARecord);
    if (!r)
        return;
    r->FStartValue = FStartValue->text();
    r->FIncrement = FIncrement->value();
    r->FPrefix = FPrefix->text();
    r->FSuffix = FSuffix->text();
    // The flags are cleared first, so a box the user unchecked drops a flag left from an earlier
    // save.
    r->FRestartFlags = {};
    if (FRestartFolder->isChecked())
        r->FRestartFlags.Include(TSequenceRestartFlag::srFolder);
    if (FRestartFileType->isChecked())
        r->FRestartFlags.Include(TSequenceRestartFlag::srFileType);
    // The sequence type does not come from a control. It is derived from the frame's part type.
    r->FSequenceType = GetPartTypeKinds(GetOpPartType()).SequenceType;
    r->FOpPartType = GetOpPartType();
}

void TFrameSequence::Reset() {
    // The defaults are the values of a fresh TSequenceData, applied through Load and its guard.
    Load(TSequenceData());
}

TFrameChkNameExtension::TFrameChkNameExtension(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FName(new QCheckBox(QStringLiteral("der gesamte Name"), this)),
      FExt(new QCheckBox(QStringLiteral("die Dateiendung"), this)) {
    value_frames::RegisterTexts();
    FName->setObjectName(QStringLiteral("chkName"));
    FExt->setObjectName(QStringLiteral("chkExt"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Namensteil:"), this);
    caption->setBuddy(FName);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(FName, 0, 1);
    layout->addWidget(FExt, 1, 1);
    // Stretching the empty third column keeps the checkboxes at their natural width.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    connect(FName, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    connect(FExt, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameChkNameExtension::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TNameExtData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FName->setChecked(r->FNameChecked);
    FExt->setChecked(r->FExtChecked);
}

void TFrameChkNameExtension::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TNameExtData>(&ARecord);
    if (!r)
        return;
    r->FNameChecked = FName->isChecked();
    r->FExtChecked = FExt->isChecked();
    // Only the two flags and the part type are written. Other fields of the record keep their
    // values.
    r->FOpPartType = GetOpPartType();
}

void TFrameChkNameExtension::Reset() {
    // A fresh TNameExtData supplies the default state of both checkboxes.
    Load(TNameExtData());
}

} // namespace quillon
