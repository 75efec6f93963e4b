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

QList<TSourceInfo*> SortItems(const TSortSettings& settings, const QList<TSourceInfo*>& items) {
    const K kind = settings.Kind();
    const auto data = GroupData(SortGroups().GroupOf(kind));
    if (IsMetaDataSortKind(kind))
        ReadMetaData(std::vector<TSourceInfo*>(items.begin(), items.end()));
    const bool groupDates = settings.SubDirsSeparately() &&
                            (kind == K::sokCreationDate || kind == K::sokModificationDate);
    // Paths cost an assembly from the ancestors each: only taken up front where the order needs
    // them, otherwise fetched for identical names only.
    const bool pathsUpFront = settings.SubDirsSeparately() || kind == K::sokCurrentPath;
    // Names are viewed in place; only texts made for the sort are kept here, sized up front so
    // the views stay valid.
    const qsizetype n = items.size();
    const bool keyIsName = kind == K::sokCurrentName;
    const bool keyIsPath = kind == K::sokCurrentPath;
    std::vector<QString> keys(keyIsName || keyIsPath ? 0 : n);
    std::vector<QString> created(groupDates ? n : 0), modified(groupDates ? n : 0);
    std::vector<TSortRecordView> records(n);
    // Siblings follow each other in the walk's order: their folder's path is made once and
    // kept once (a deque does not move its texts, so the views stay valid), which also lets
    // the sort share its compared form.
    std::deque<QString> folderPaths;
    const TSourceInfo* lastParent = nullptr;
    const auto pathOf = [&](const TSourceInfo& item) -> QStringView {
        const TSourceInfo* parent = item.Parent();
        if (!parent || parent != lastParent) {
            lastParent = parent;
            folderPaths.push_back(item.CurrPath());
        }
        return folderPaths.back();
    };
    for (qsizetype i = 0; i < n; ++i) {
        const TSourceInfo& item = *items[i];
        TSortRecordView& r = records[i];
        r.IsFolder = item.FIsFolder;
        r.Name = item.CurrName();
        if (pathsUpFront)
            r.Path = pathOf(item);
        if (keyIsName) {
            r.Key = r.Name;
        } else if (keyIsPath) {
            r.Key = r.Path;
        } else {
            keys[i] = GetSortKey(item, kind);
            r.Key = keys[i];
        }
        // The display value of the criterion decides, as the user sees it in the column.
        r.HasMetaValue = data && !r.IsFolder && item.MetaInfo().AreMetaDataAvailable(*data) &&
                         !item.GetData(kind).trimmed().isEmpty();
        if (groupDates) {
            created[i] = DateSortKey(item.Created());
            modified[i] = DateSortKey(item.LastModified());
            r.CreatedKey = created[i];
            r.ModifiedKey = modified[i];
        }
    }
    const std::vector<int> order =
        SortOrder(settings, records, [&](int i) { return items[i]->CurrPath(); });
    QList<TSourceInfo*> result;
    result.reserve(items.size());
    for (int i : order)
        result.append(items[i]);
    return result;
}

} // namespace quillon
