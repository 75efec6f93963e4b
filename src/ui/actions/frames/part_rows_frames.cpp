/*
 * Frames whose one control is a TPartRows list that edits a tag string kept in the Data field of
 * the record. TFramePartRows loads, saves and resets that string. It finds Data in a TMetaData,
 * TPropertyData or TOtherData record, but only when the record's class name matches the one given
 * for the frame's part type. Each subclass constructor only configures the rows: the menu entries,
 * the id that stands for no part, and the extra ids accepted in tag strings. It then calls Reset.
 * TFrameDate also clears the record's prefix after the base save.
 */
#include "ui/actions/frames/part_rows_frames.h"

#include "core/operations/ser_data.h"
#include "metadata/audio_info.h"
#include "metadata/date_parts.h"
#include "metadata/image_info.h"
#include "ui/actions/frames/value_frame_common.h"
#include "ui/widgets/part_rows.h"

#include <QVBoxLayout>

namespace quillon {

namespace {

// A menu caption paired with a part id, for the flat, one-level lists of the metadata frames.
struct TPartCaption {
    const char16_t* Caption;
    QString Id;
};

// Each pair becomes one entry with the caption and id. The last two members stay empty, unlike
// DateEntries, which puts its long and short forms in the last member.
QList<TPartRowEntry> FlatEntries(std::initializer_list<TPartCaption> AParts) {
    QList<TPartRowEntry> entries;
    for (const TPartCaption& p : AParts)
        entries.append({QString::fromUtf16(p.Caption), p.Id, {}, {}});
    return entries;
}

// Every identifier of a part enumeration but its none member (tag strings may name parts the
// menu does not offer, such as the IPTC date).
template <typename TPart> QStringList PartIds() {
    QStringList ids;
    for (TPart p : EnumValues<TPart>())
        if (static_cast<int>(p) != 0)
            ids.append(EnumToName(p));
    return ids;
}

// Each of the eight date parts becomes an entry with a caption but no id. It has two children,
// "Langform" and "Kurzform", which carry the long and short enum names. For "Monat", the children
// map to the dplMonth and dpsMonth names, with {"Monat"} and {"Monat", "Kurzform"} as their third
// member.
QList<TPartRowEntry> DateEntries() {
    struct TDatePart {
        const char16_t* Caption;
        TDateTimePartLong Long;
        TDateTimePartShort Short;
    };
    const TDatePart parts[] = {
        {u"Jahr", TDateTimePartLong::dplYear, TDateTimePartShort::dpsYear},
        {u"Monatsname", TDateTimePartLong::dplNameOfMonth, TDateTimePartShort::dpsNameOfMonth},
        {u"Monat", TDateTimePartLong::dplMonth, TDateTimePartShort::dpsMonth},
        {u"Wochentag", TDateTimePartLong::dplNameOfDay, TDateTimePartShort::dpsNameOfDay},
        {u"Tag", TDateTimePartLong::dplDay, TDateTimePartShort::dpsDay},
        {u"Stunde", TDateTimePartLong::dplHour, TDateTimePartShort::dpsHour},
        {u"Minute", TDateTimePartLong::dplMinute, TDateTimePartShort::dpsMinute},
        {u"Sekunde", TDateTimePartLong::dplSecond, TDateTimePartShort::dpsSecond},
    };
    const QString longForm = QStringLiteral("Langform");
    const QString shortForm = QStringLiteral("Kurzform");
    QList<TPartRowEntry> entries;
    for (const TDatePart& p : parts) {
        const QString caption = QString::fromUtf16(p.Caption);
        entries.append({caption,
                        {},
                        {},
                        {{longForm, EnumToName(p.Long), {caption}, {}},
                         {shortForm, EnumToName(p.Short), {caption, shortForm}, {}}}});
    }
    return entries;
}

// The three record classes are tried in turn, and the address of the one found's FData is
// returned. Any other class gives nullptr. Load and Save dereference the result only after their
// class-name check.
QString* DataField(TSerData& ARecord) {
    if (auto* m = SerDataAs<TMetaData>(&ARecord))
        return &m->FData;
    if (auto* p = SerDataAs<TPropertyData>(&ARecord))
        return &p->FData;
    if (auto* o = SerDataAs<TOtherData>(&ARecord))
        return &o->FData;
    return nullptr;
}

} // namespace

// There is no Reset here. Each subclass calls it once its entries, none id and extra ids are set.
TFramePartRows::TFramePartRows(TOperationPartType APartType, QWidget* AParent)
    : TOpFrame(APartType, AParent), FRows(new TPartRows(this)) {
    value_frames::RegisterTexts();
    FRows->setObjectName(QStringLiteral("lstParts"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FRows, 1);
    connect(FRows, &TPartRows::Changed, this, [this] { NotifyChanged(); });
}

void TFramePartRows::Load(const TSerData& ARecord) {
    // The record class follows the part type: a creation date frame takes no TMetaData.
    if (ARecord.ClassName() != SerDataClassName(GetOpPartType()))
        return;
    // const_cast is needed only because DataField takes a non-const record. Here the field is only
    // read.
    TLoadGuard guard(*this);
    FRows->SetTagString(*DataField(const_cast<TSerData&>(ARecord)));
}

// The same class-name check as Load applies, so a record of another class is left untouched.
void TFramePartRows::Save(TSerData& ARecord) const {
    if (ARecord.ClassName() != SerDataClassName(GetOpPartType()))
        return;
    *DataField(ARecord) = FRows->TagString();
    // The data-type field written is the one that matches the record's class, taken from the kinds
    // of this part type.
    const TPartTypeKinds kinds = GetPartTypeKinds(GetOpPartType());
    if (auto* m = SerDataAs<TMetaData>(&ARecord))
        m->FDataType = kinds.MetaDataType;
    else if (auto* p = SerDataAs<TPropertyData>(&ARecord))
        p->FDataType = kinds.PropertyType;
    else if (auto* o = SerDataAs<TOtherData>(&ARecord))
        o->FDataType = kinds.OtherDataType;
    // FOpPartType is set on the TSerData base, so it is written for any of the three classes.
    ARecord.FOpPartType = GetOpPartType();
}

// An empty row list clears the tag string that Save would write.
void TFramePartRows::Reset() {
    TLoadGuard guard(*this);
    FRows->SetRows({});
}

// The date entries replace a flat list. "dplsUnknown" marks a row with no part. The millisecond
// parts are accepted in tag strings even though the menu offers none.
TFrameDate::TFrameDate(TOperationPartType APartType, QWidget* AParent)
    : TFramePartRows(APartType, AParent) {
    Rows()->SetEntries(DateEntries());
    Rows()->SetNoneId(QStringLiteral("dplsUnknown"));
    Rows()->SetExtraPartIds({EnumToName(TDateTimePartLong::dplMilliSecond),
                             EnumToName(TDateTimePartShort::dpsMilliSecond)});
    Reset();
}

// The base save runs first. The class check is repeated because the base returned early on a
// mismatch, and then the prefix must stay as it was.
void TFrameDate::Save(TSerData& ARecord) const {
    TFramePartRows::Save(ARecord);
    if (ARecord.ClassName() != SerDataClassName(GetOpPartType()))
        return;
    if (auto* m = SerDataAs<TMetaData>(&ARecord))
        m->FPrefix.clear();
    else if (auto* p = SerDataAs<TPropertyData>(&ARecord))
        p->FPrefix.clear();
    else if (auto* o = SerDataAs<TOtherData>(&ARecord))
        o->FPrefix.clear();
}

// There are ten EXIF parts in the menu. PartIds adds every non-none TExifPart as an extra id, so
// tag strings naming other EXIF parts still load.
TFrameExifExtended::TFrameExifExtended(TOperationPartType APartType, QWidget* AParent)
    : TFramePartRows(APartType, AParent) {
    using P = TExifPart;
    Rows()->SetEntries(FlatEntries({
        {u"Kamerahersteller", EnumToName(P::epCameraMake)},
        {u"Kameramodell", EnumToName(P::epCameraModel)},
        {u"Fotograf", EnumToName(P::epArtist)},
        {u"Beschreibung", EnumToName(P::epImageDescription)},
        {u"Kommentar", EnumToName(P::epUserComment)},
        {u"Bildbreite", EnumToName(P::epExifImageWidth)},
        {u"Bildhöhe", EnumToName(P::epExifImageHeight)},
        {u"Horizontale Auflösung", EnumToName(P::epXResolution)},
        {u"Vertikale Auflösung", EnumToName(P::epYResolution)},
        {u"Blitz", EnumToName(P::epFlashFired)},
    }));
    Rows()->SetNoneId(EnumToName(P::epNone));
    Rows()->SetExtraPartIds(PartIds<P>());
    Reset();
}

// There are five image parts in the menu. The other TImagePart members stay accepted through
// PartIds.
TFrameImageInfo::TFrameImageInfo(TOperationPartType APartType, QWidget* AParent)
    : TFramePartRows(APartType, AParent) {
    using P = TImagePart;
    Rows()->SetEntries(FlatEntries({
        {u"Breite", EnumToName(P::ipWidth)},
        {u"Höhe", EnumToName(P::ipHeight)},
        {u"Horizontale Auflösung", EnumToName(P::ipDpiX)},
        {u"Vertikale Auflösung", EnumToName(P::ipDpiY)},
        {u"Bittiefe", EnumToName(P::ipBitDepth)},
    }));
    Rows()->SetNoneId(EnumToName(P::ipNone));
    Rows()->SetExtraPartIds(PartIds<P>());
    Reset();
}

// There are eight audio parts in the menu. The other TAudioInfoPart members stay accepted through
// PartIds.
TFrameAudioInfo::TFrameAudioInfo(TOperationPartType APartType, QWidget* AParent)
    : TFramePartRows(APartType, AParent) {
    using P = TAudioInfoPart;
    Rows()->SetEntries(FlatEntries({
        {u"Interpret", EnumToName(P::aipArtist)},
        {u"Album", EnumToName(P::aipAlbum)},
        {u"Titel", EnumToName(P::aipTitle)},
        {u"Jahr", EnumToName(P::aipYear)},
        {u"Kommentar", EnumToName(P::aipComment)},
        {u"Track", EnumToName(P::aipTrack)},
        {u"Genre", EnumToName(P::aipGenre)},
        {u"Bitrate", EnumToName(P::aipBitrate)},
    }));
    Rows()->SetNoneId(EnumToName(P::aipNone));
    Rows()->SetExtraPartIds(PartIds<P>());
    Reset();
}

// There are ten IPTC parts in the menu. PartIds also accepts members it leaves out, such as the
// IPTC date the PartIds comment names.
TFrameIptc::TFrameIptc(TOperationPartType APartType, QWidget* AParent)
    : TFramePartRows(APartType, AParent) {
    using P = TIptcPart;
    Rows()->SetEntries(FlatEntries({
        {u"Land", EnumToName(P::iptCountryName)},
        {u"Länderkürzel", EnumToName(P::iptCountryCode)},
        {u"Bundesland", EnumToName(P::iptProvince)},
        {u"Stadt", EnumToName(P::iptCity)},
        {u"Ort", EnumToName(P::iptSublocation)},
        {u"Titel", EnumToName(P::iptHeadline)},
        {u"Fotograf", EnumToName(P::iptAuthor)},
        {u"Bezeichnung", EnumToName(P::iptObjectName)},
        {u"Anbieter", EnumToName(P::iptProvider)},
        {u"Quelle", EnumToName(P::iptSource)},
    }));
    Rows()->SetNoneId(EnumToName(P::iptNone));
    Rows()->SetExtraPartIds(PartIds<P>());
    Reset();
}

} // namespace quillon
