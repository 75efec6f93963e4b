/*
 * Two editor frames for TOtherData records: a list of names, and settings for random characters.
 * Each constructor creates its widgets as children of the frame, lays them out in a grid, connects
 * every control's change signal to NotifyChanged, and ends with Reset so a new frame starts from
 * defaults. Load and Reset set the widgets inside a TLoadGuard scope. Save writes back the prefix,
 * the suffix, the encoded Data, the data type and the frame's part type. Both Load and Save return
 * without doing anything when SerDataAs finds the record is not a TOtherData.
 */
#include "ui/actions/frames/other_data_frames.h"

#include "core/operations/ser_data.h"
#include "core/operations/special_values.h"
#include "core/text/random_chars.h"
#include "ui/actions/frames/value_frame_common.h"
#include "ui/widgets/file_name_edit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace quillon {

using value_frames::AddLabeledRow;
using value_frames::Tr;

namespace {

// Both length spin boxes use this range. Reset uses the lower bound as the default minimum. A
// loaded spec outside 1..240 is clamped by QSpinBox::setValue.
constexpr int kMinCount = 1;
constexpr int kMaxCount = 240;

// The prefix and suffix edits of both frames are built here, so they share one widget class and
// carry the object name given by the caller.
TFileNameEdit* NewEdit(QWidget* AParent, const char* AName) {
    auto* e = new TFileNameEdit(AParent);
    e->setObjectName(QLatin1String(AName));
    return e;
}

// The memo's lines exactly as shown: an empty memo has none, every line break opens one.
QStringList MemoLines(const QString& AText) {
    // QString::split keeps empty parts. So "a\nb\n" gives "a", "b" and a trailing "", while an
    // empty text gives no lines at all instead of one empty name.
    return AText.isEmpty() ? QStringList() : AText.split(QLatin1Char('\n'));
}

} // namespace

// The initializer list gives every control this frame as its parent, so Qt deletes them with the
// frame.
TFrameNameList::TFrameNameList(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FPrefix(NewEdit(this, "edtPrefix")),
      FSuffix(NewEdit(this, "edtSuffix")), FNames(new QPlainTextEdit(this)),
      FImport(new QPushButton(QStringLiteral("Importieren..."), this)) {
    value_frames::RegisterTexts();
    FNames->setObjectName(QStringLiteral("memNames"));
    FImport->setObjectName(QStringLiteral("btnImport"));
    // Tab leaves the memo, so the keyboard reaches the import button and the rest of the
    // editor; Ctrl+A selects the whole memo (the edit's own shortcut).
    FNames->setTabChangesFocus(true);
    // With wrapping off, a long name stays on one visual row, so the rows on screen match the
    // lines that Save splits.
    FNames->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(layout, 0, QStringLiteral("Präfix:"), FPrefix);
    AddLabeledRow(layout, 1, QStringLiteral("Suffix:"), FSuffix);
    auto* caption = new QLabel(QStringLiteral("Namen (zeilenweise):"), this);
    caption->setBuddy(FNames);
    // The memo gets the caption text as its accessible name, because a plain text edit shows no
    // caption of its own.
    FNames->setAccessibleName(caption->text());
    layout->addWidget(caption, 2, 0, 1, 2);
    layout->addWidget(FNames, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FImport);
    buttons->addStretch(1);
    layout->addLayout(buttons, 4, 0, 1, 2);
    // Column 1 widens the edits, and row 3 gives any extra height to the memo.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    connect(FPrefix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FSuffix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FNames, &QPlainTextEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FImport, &QPushButton::clicked, this, [this] { ImportFile(); });
    // Reset runs after the connections are made, inside its own TLoadGuard.
    Reset();
}

// When the dialog returns an empty name, it was cancelled, and the memo is left as it was.
bool TFrameNameList::ImportFile() {
    const QString file =
        value_frames::Services().OpenFileName(this, value_frames::TextFileFilter());
    if (file.isEmpty())
        return false;
    QString text;
    if (!value_frames::ReadTextFile(file, text)) {
        QMessageBox::warning(this, {},
                             Tr(QStringLiteral("Die Datei konnte nicht gelesen werden.")));
        return false;
    }
    // Windows line ends are turned into \n before lone \r. The other order would turn "\r\n" into
    // "\n\n" and add an empty name after each line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one final line break is removed. So "a\r\nb\r\n" becomes "a\nb" and MemoLines yields
    // two names, while "a\n\n" keeps one empty last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    // setPlainText emits textChanged, so the import reaches NotifyChanged through the memo's
    // connection.
    FNames->setPlainText(text);
    return true;
}

// A record of any other class leaves the frame's current contents unchanged.
void TFrameNameList::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TOtherData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPrefix->setText(r->FPrefix);
    FSuffix->setText(r->FSuffix);
    // This is the inverse of Save. The decoded names are joined with \n, and MemoLines splits them
    // again on the same character.
    FNames->setPlainText(DecodeNameList(r->FData).join(QLatin1Char('\n')));
}

void TFrameNameList::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TOtherData>(&ARecord);
    if (!r)
        return;
    r->FPrefix = FPrefix->text();
    r->FSuffix = FSuffix->text();
    // MemoLines is used instead of a plain split, so an empty memo saves an empty list and not a
    // list with one empty name.
    r->FData = EncodeNameList(MemoLines(FNames->toPlainText()));
    // The data type and part type are stamped on every save, so the record tells which kind of
    // frame wrote it.
    r->FDataType = TOtherDataType::odtNameList;
    r->FOpPartType = GetOpPartType();
}

void TFrameNameList::Reset() {
    TLoadGuard guard(*this);
    FPrefix->clear();
    FSuffix->clear();
    FNames->clear();
}

// The layout and signal wiring follow the pattern of TFrameNameList, with three check boxes and a
// min/max pair instead of the memo.
TFrameRandomChars::TFrameRandomChars(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FPrefix(NewEdit(this, "edtPrefix")),
      FSuffix(NewEdit(this, "edtSuffix")),
      FLower(new QCheckBox(QStringLiteral("Kleinbuchstaben"), this)),
      FUpper(new QCheckBox(QStringLiteral("Großbuchstaben"), this)),
      FNumbers(new QCheckBox(QStringLiteral("Ziffern"), this)), FMin(new QSpinBox(this)),
      FMax(new QSpinBox(this)) {
    value_frames::RegisterTexts();
    FLower->setObjectName(QStringLiteral("chkLower"));
    FUpper->setObjectName(QStringLiteral("chkUpper"));
    FNumbers->setObjectName(QStringLiteral("chkNumbers"));
    FMin->setObjectName(QStringLiteral("seMin"));
    FMax->setObjectName(QStringLiteral("seMax"));
    for (QSpinBox* s : {FMin, FMax})
        s->setRange(kMinCount, kMaxCount);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(layout, 0, QStringLiteral("Präfix:"), FPrefix);
    AddLabeledRow(layout, 1, QStringLiteral("Suffix:"), FSuffix);
    auto* chars = new QLabel(QStringLiteral("Zeichen:"), this);
    // The "Zeichen:" label's buddy is the first check box, so the label's shortcut moves focus to
    // the lower-case option.
    chars->setBuddy(FLower);
    layout->addWidget(chars, 2, 0);
    layout->addWidget(FLower, 2, 1);
    layout->addWidget(FUpper, 3, 1);
    layout->addWidget(FNumbers, 4, 1);
    auto* count = new QLabel(QStringLiteral("Anzahl:"), this);
    layout->addWidget(count, 5, 0);
    auto* range = new QHBoxLayout;
    // The lambda captures the row layout. Each spin box gets a label with itself as buddy, and an
    // accessible name equal to the caption.
    auto addSpin = [this, range](const QString& ACaption, QSpinBox* ASpin) {
        auto* label = new QLabel(ACaption, this);
        label->setBuddy(ASpin);
        ASpin->setAccessibleName(ACaption);
        range->addWidget(label);
        range->addWidget(ASpin);
    };
    addSpin(QStringLiteral("Min:"), FMin);
    addSpin(QStringLiteral("Max:"), FMax);
    range->addStretch(1);
    layout->addLayout(range, 5, 1);
    layout->setColumnStretch(1, 1);
    // Row 6 is empty and stretches, which keeps the controls at the top of the frame.
    layout->setRowStretch(6, 1);

    connect(FPrefix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FSuffix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    for (QCheckBox* c : {FLower, FUpper, FNumbers})
        connect(c, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    for (QSpinBox* s : {FMin, FMax})
        connect(s, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameRandomChars::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TOtherData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPrefix->setText(r->FPrefix);
    FSuffix->setText(r->FSuffix);
    // The spec is parsed from Data. Its flags go straight into the check boxes, and its lengths go
    // into the spin boxes, which clamp to 1..240.
    const TRandomCharsSpec spec = ParseRandomCharsSpec(r->FData);
    FLower->setChecked(spec.UseLower);
    FUpper->setChecked(spec.UseUpper);
    FNumbers->setChecked(spec.UseNumbers);
    // An empty or broken spec shows the spin boxes' lower bound.
    FMin->setValue(spec.MinLength);
    FMax->setValue(spec.MaxLength);
}

void TFrameRandomChars::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TOtherData>(&ARecord);
    if (!r)
        return;
    // The spec is rebuilt from the widgets alone. Nothing from the record's old Data is kept.
    TRandomCharsSpec spec;
    spec.UseLower = FLower->isChecked();
    spec.UseUpper = FUpper->isChecked();
    spec.UseNumbers = FNumbers->isChecked();
    spec.MinLength = FMin->value();
    spec.MaxLength = FMax->value();
    r->FPrefix = FPrefix->text();
    r->FSuffix = FSuffix->text();
    r->FData = BuildRandomCharsSpec(spec);
    r->FDataType = TOtherDataType::odtRandomChars;
    r->FOpPartType = GetOpPartType();
}

// The defaults are all three character kinds checked and a length of 1 to 10.
void TFrameRandomChars::Reset() {
    TLoadGuard guard(*this);
    FPrefix->clear();
    FSuffix->clear();
    for (QCheckBox* c : {FLower, FUpper, FNumbers})
        c->setChecked(true);
    FMin->setValue(kMinCount);
    FMax->setValue(10);
}

} // namespace quillon
