/*
 * Two frames edit a TPropertyData record. The parent-folder frame keeps a suffix and a folder
 * level in Data, joined by a colon. The file-size frame keeps four colon-separated fields in Data:
 * unit name, suffix, separator name and decimals. Each constructor lays out labeled rows, routes
 * every editor's change signal to NotifyChanged, and ends with Reset so the controls start with
 * defaults. Load fills the controls from the record under a TLoadGuard, and Save writes them back
 * together with the property type and part type. Both return at once when the record is not a
 * TPropertyData.
 */
#include "ui/actions/frames/property_frames.h"

#include "core/operations/ser_data.h"
#include "core/text/text_utils.h"
#include "metadata/file_size.h"
#include "translation/language_manager.h"
#include "ui/actions/frames/value_frame_common.h"
#include "ui/widgets/file_name_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSpinBox>

namespace quillon {

using value_frames::AddLabeledRow;

namespace {

// Bounds of the folder level. They set the spin box range, and Load uses them to reject a stored
// level outside 1..5.
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 5;
// The units offered: bytes to terabytes.
constexpr int kUnitCount = static_cast<int>(TSizeUnit::suTeraByte) + 1;
// Item order of the separator box.
constexpr int kCommaItem = 0;
constexpr int kPointItem = 1;

// The edit is created with AParent as its Qt parent, so it is deleted along with the frame.
TFileNameEdit* NewEdit(QWidget* AParent, const char* AName) {
    auto* e = new TFileNameEdit(AParent);
    e->setObjectName(QLatin1String(AName));
    return e;
}

} // namespace

TFrameParentFolder::TFrameParentFolder(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FPrefix(NewEdit(this, "edtPrefix")),
      FSuffix(NewEdit(this, "edtSuffix")), FLevel(new QSpinBox(this)) {
    value_frames::RegisterTexts();
    FLevel->setObjectName(QStringLiteral("seLevel"));
    FLevel->setRange(kMinLevel, kMaxLevel);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(layout, 0, QStringLiteral("Präfix:"), FPrefix);
    AddLabeledRow(layout, 1, QStringLiteral("Suffix:"), FSuffix);
    AddLabeledRow(layout, 2, QStringLiteral("Ordner-Ebene:"), FLevel);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);
    connect(FPrefix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FSuffix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FLevel, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    // Called last, once every control and connection exists, so the defaults go through the same
    // guarded path as Load.
    Reset();
}

void TFrameParentFolder::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TPropertyData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPrefix->setText(r->FPrefix);
    // Data with a colon is read as suffix and level, the inverse of Save. For example, "Docs:2"
    // gives suffix "Docs" and level 2. Data without a colon is taken whole as the suffix, with
    // level 1.
    const QChar delim(QLatin1Char(':'));
    int level = kMinLevel;
    if (r->FData.contains(delim)) {
        FSuffix->setText(CopyBeforeLastDelim(r->FData, delim));
        bool ok = false;
        level = CopyAfterFirstDelim(r->FData, delim).toInt(&ok);
        // A level that is not numeric or lies outside 1..5, such as "Docs:9", falls back to 1.
        if (!ok || level < kMinLevel || level > kMaxLevel)
            level = kMinLevel;
    } else {
        FSuffix->setText(r->FData);
    }
    FLevel->setValue(level);
}

void TFrameParentFolder::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TPropertyData>(&ARecord);
    if (!r)
        return;
    r->FPrefix = FPrefix->text();
    // The colon is always written, even with an empty suffix. For example, suffix "_x" at level 3
    // gives "_x:3", and an empty suffix at level 1 gives ":1".
    r->FData = FSuffix->text() + QLatin1Char(':') + QString::number(FLevel->value());
    r->FDataType = TPropertyType::prtParentFolder;
    r->FOpPartType = GetOpPartType();
}

void TFrameParentFolder::Reset() {
    // The guard keeps clearing the controls from counting as a user change.
    TLoadGuard guard(*this);
    FPrefix->clear();
    FSuffix->clear();
    FLevel->setValue(kMinLevel);
}

TFrameFileSize::TFrameFileSize(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FPrefix(NewEdit(this, "edtPrefix")), FUnit(new QComboBox(this)),
      FSuffix(NewEdit(this, "edtSuffix")), FSeparator(new QComboBox(this)),
      FDecimals(new QSpinBox(this)) {
    value_frames::RegisterTexts();
    FUnit->setObjectName(QStringLiteral("cbUnit"));
    FSeparator->setObjectName(QStringLiteral("cbDecSep"));
    FDecimals->setObjectName(QStringLiteral("seDecimals"));
    // Units are added in enum order, so a combo index equals the TSizeUnit value. Load and Save
    // convert between the two on that basis.
    for (int u = 0; u < kUnitCount; ++u)
        FUnit->addItem(GetSizeUnitName(static_cast<TSizeUnit>(u)));
    // The item order must match kCommaItem and kPointItem.
    FSeparator->addItems({QStringLiteral("Komma"), QStringLiteral("Punkt")});
    FDecimals->setRange(0, 18);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    AddLabeledRow(layout, 0, QStringLiteral("Präfix:"), FPrefix);
    AddLabeledRow(layout, 1, QStringLiteral("Einheit:"), FUnit);
    AddLabeledRow(layout, 2, QStringLiteral("Suffix:"), FSuffix);
    AddLabeledRow(layout, 3, QStringLiteral("Dezimaltrennzeichen:"), FSeparator);
    AddLabeledRow(layout, 4, QStringLiteral("Nachkommastellen:"), FDecimals);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(5, 1);
    connect(FPrefix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    connect(FSuffix, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    // Only the user's choice of a unit puts its name into the suffix; loading keeps the
    // stored suffix.
    connect(FUnit, &QComboBox::activated, this, [this](int AIndex) {
        // The suffix gets a leading space before the unit name, so the name stands apart from the
        // number.
        FSuffix->setText(QLatin1Char(' ') + GetSizeUnitName(static_cast<TSizeUnit>(AIndex)));
    });
    // The change notice hangs on currentIndexChanged, which also fires on setCurrentIndex from
    // code. activated fires only on a user choice.
    connect(FUnit, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    connect(FSeparator, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    connect(FDecimals, &QSpinBox::valueChanged, this, [this] { NotifyChanged(); });
    Reset();
}

void TFrameFileSize::Load(const TSerData& ARecord) {
    const auto* r = SerDataAs<TPropertyData>(&ARecord);
    if (!r)
        return;
    TLoadGuard guard(*this);
    FPrefix->setText(r->FPrefix);
    // A tag string of another shape leaves the size controls as they are.
    const QStringList fields = r->FData.split(QLatin1Char(':'));
    // The prefix is already set at this point. A Data string that does not split into exactly four
    // fields leaves the unit, suffix, separator and decimals unchanged. That includes a suffix
    // that itself contains a colon.
    if (fields.size() != 4)
        return;
    // An unknown unit name, or a unit beyond the offered list, keeps the current unit.
    if (const auto unit = EnumFromName<TSizeUnit>(fields[0]);
        unit && static_cast<int>(*unit) < kUnitCount)
        FUnit->setCurrentIndex(static_cast<int>(*unit));
    FSuffix->setText(fields[1]);
    // The size formatting takes anything but a point for a comma.
    FSeparator->setCurrentIndex(fields[2] == EnumToName(TDecSepType::dstPoint) ? kPointItem
                                                                               : kCommaItem);
    bool ok = false;
    const int decimals = fields[3].toInt(&ok);
    // A non-numeric decimals field keeps the current value. QSpinBox clamps a numeric one to
    // 0..18.
    if (ok)
        FDecimals->setValue(decimals);
}

void TFrameFileSize::Save(TSerData& ARecord) const {
    auto* r = SerDataAs<TPropertyData>(&ARecord);
    if (!r)
        return;
    const TDecSepType sep =
        FSeparator->currentIndex() == kPointItem ? TDecSepType::dstPoint : TDecSepType::dstComma;
    r->FPrefix = FPrefix->text();
    // qMax maps index -1, meaning nothing is selected, to the first unit. The fields are written
    // in the order Load expects.
    r->FData = EnumToName(static_cast<TSizeUnit>(qMax(0, FUnit->currentIndex()))) +
               QLatin1Char(':') + FSuffix->text() + QLatin1Char(':') + EnumToName(sep) +
               QLatin1Char(':') + QString::number(FDecimals->value());
    r->FDataType = TPropertyType::prtFileSize;
    r->FOpPartType = GetOpPartType();
}

void TFrameFileSize::Reset() {
    TLoadGuard guard(*this);
    FPrefix->clear();
    FUnit->setCurrentIndex(static_cast<int>(TSizeUnit::suKiloByte));
    FSuffix->setText(QLatin1Char(' ') + GetSizeUnitName(TSizeUnit::suKiloByte));
    // The default separator follows the UI language: a point for English and a comma for every
    // other language. The defaults are kilobytes and two decimals.
    FSeparator->setCurrentIndex(LanguageManager().Language() == TLanguageType::lngEn ? kPointItem
                                                                                     : kCommaItem);
    FDecimals->setValue(2);
}

} // namespace quillon
