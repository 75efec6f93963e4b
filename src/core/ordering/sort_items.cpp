// The sorting engine on the item model: keys of items and sorting item lists.
#include "core/items/source_info.h"
#include "core/items/source_info_meta.h"
#include "core/ordering/sort_engine.h"

#include "metadata/date_parts.h"

#include <deque>

namespace quillon {

using K = TSortKind;

namespace {

QString DateKey(TDateTime date) {
    TDateTimeFields f;
    if (!DecodeDateTime(date, f))
        return QString(17, u'0');
    return QStringLiteral("%1%2%3%4%5%6%7")
        .arg(f.Year, 4, 10, QLatin1Char('0'))
        .arg(f.Month, 2, 10, QLatin1Char('0'))
        .arg(f.Day, 2, 10, QLatin1Char('0'))
        .arg(f.Hour, 2, 10, QLatin1Char('0'))
        .arg(f.Minute, 2, 10, QLatin1Char('0'))
        .arg(f.Second, 2, 10, QLatin1Char('0'))
        .arg(f.MilliSecond, 3, 10, QLatin1Char('0'));
}

// The metadata block a group's kinds read from.
std::optional<TMetaDataType> GroupData(K group) {
    switch (group) {
    case K::sokExifData:
        return TMetaDataType::mdtExif;
    case K::sokIptcData:
        return TMetaDataType::mdtIptc;
    case K::sokImageData:
        return TMetaDataType::mdtImage;
    case K::sokAudioData:
        return TMetaDataType::mdtAudio;
    default:
        return std::nullopt;
    }
}

} // namespace

bool IsMetaDataSortKind(TSortKind kind) {
    return kind == K::sokExifDate || GroupData(SortGroups().GroupOf(kind)).has_value();
}

QString GetSortKey(const TSourceInfo& item, TSortKind kind) {
    switch (kind) {
    case K::sokExtension:
        return item.CurrExtension();
    case K::sokCreationDate:
        return DateSortKey(item.Created());
    case K::sokModificationDate:
        return DateSortKey(item.LastModified());
    case K::sokSize:
        return QString::number(item.FSize);
    case K::sokCurrentName:
        return item.CurrName();
    case K::sokCurrentPath:
        return item.CurrPath();
    case K::sokExifDate:
        return DateKey(item.MetaInfo().PhotoDate().FDateTime);
    default:
        break;
    }
    const auto data = GroupData(SortGroups().GroupOf(kind));
    if (!data)
        return item.CurrName(); // kinds in no group
    return item.MetaInfo().AreMetaDataAvailable(*data) ? item.GetData(kind) : QString();
}

namespace {

// The items as the engine reads them: names in place, keys made one at a time.
class TItemInput : public TSortInput {
public:
    TItemInput(const TSortSettings& settings, const QList<TSourceInfo*>& items)
        : FItems(items), FKind(settings.Kind()), FData(GroupData(SortGroups().GroupOf(FKind))) {}

    int Count() const override { return int(FItems.size()); }
    bool IsFolder(int i) const override { return FItems[i]->FIsFolder; }
    bool HasMetaValue(int i) const override {
        // The display value of the criterion decides, as the user sees it in the column.
        const TSourceInfo& item = *FItems[i];
        return FData && item.MetaInfo().AreMetaDataAvailable(*FData) &&
               !item.GetData(FKind).trimmed().isEmpty();
    }
    QStringView Name(int i) const override { return FItems[i]->CurrName(); }
    QStringView Key(int i, QString& text) const override {
        if (FKind == K::sokCurrentName)
            return FItems[i]->CurrName();
        if (FKind == K::sokCurrentPath)
            return Path(i);
        text = GetSortKey(*FItems[i], FKind);
        return text;
    }
    QStringView Path(int i) const override {
        // Paths cost an assembly from the ancestors each. Siblings follow each other in the
        // walk's order: their folder's path is made once and kept once (a deque does not move
        // its texts, so the views stay valid).
        const TSourceInfo* parent = FItems[i]->Parent();
        if (!parent || parent != FLastParent) {
            FLastParent = parent;
            FPaths.push_back(FItems[i]->CurrPath());
        }
        return FPaths.back();
    }
    QString CreatedKey(int i) const override { return DateSortKey(FItems[i]->Created()); }
    QString ModifiedKey(int i) const override { return DateSortKey(FItems[i]->LastModified()); }
    QString PathOf(int i) const override { return FItems[i]->CurrPath(); }

private:
    const QList<TSourceInfo*>& FItems;
    const K FKind;
    const std::optional<TMetaDataType> FData;
    mutable std::deque<QString> FPaths;
    mutable const TSourceInfo* FLastParent = nullptr;
};

} // namespace

QList<TSourceInfo*> SortItems(const TSortSettings& settings, const QList<TSourceInfo*>& items) {
    if (IsMetaDataSortKind(settings.Kind()))
        ReadMetaData(std::vector<TSourceInfo*>(items.begin(), items.end()));
    QList<TSourceInfo*> result;
    // Its pages are only touched once the sort has let go of its own memory.
    result.reserve(items.size());
    SortOrder(settings, TItemInput(settings, items), [&](int i) { result.append(items[i]); });
    return result;
}

} // namespace quillon
