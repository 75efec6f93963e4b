#pragma once

#include "core/ordering/sort_kind.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

// Puts items into the order of the sort settings: three streams (folders, files that carry a
// value for a metadata criterion, other files), inside each stream by sort key, inside one key
// by name (and by path for identical names); optionally all that per folder, with the folders'
// groups ordered as well. Implemented as one stable O(n log n) sort; items that compare equal
// keep their input order.
namespace quillon {

class TSourceInfo;

// What the engine needs of one item, as plain values.
struct TSortRecord {
    bool IsFolder = false;
    // A file whose metadata of the sort kind's group is present and whose display value for the
    // sort kind is not blank (only looked at for Exif, IPTC, Image and Audio kinds).
    bool HasMetaValue = false;
    QString Name; // current name
    QString Path; // CurrPath (folder path with trailing delimiter)
    QString Key;  // GetSortKey under the user's kind
    // Date keys of the item's creation and modification dates (only used to order folder groups
    // when sub-folders are sorted separately).
    QString CreatedKey;
    QString ModifiedKey;
};

// The same as views, for callers that keep the texts elsewhere (no copy per item).
struct TSortRecordView {
    bool IsFolder = false;
    bool HasMetaValue = false;
    QStringView Name;
    QStringView Path;
    QStringView Key;
    QStringView CreatedKey;
    QStringView ModifiedKey;
};

// The items as the engine reads them, without a copy per item. Asked for while the sort is set
// up, in index order, once per item; views handed out must stay valid until the sort returns.
class TSortInput {
public:
    virtual ~TSortInput() = default;
    virtual int Count() const = 0;
    virtual bool IsFolder(int i) const = 0;
    // Only asked for files under a metadata kind.
    virtual bool HasMetaValue(int i) const = 0;
    // Also read for the size of the forms up front and for items whose compared names are equal.
    virtual QStringView Name(int i) const = 0;
    // Only asked where the key decides; may be made into `text` (the engine keeps a reference
    // to what it still compares with).
    virtual QStringView Key(int i, QString& text) const = 0;
    // Only asked where sub-folders are sorted separately.
    virtual QStringView Path(int i) const = 0;
    // Only asked for the first item of each folder group when sub-folders are sorted separately
    // by a date.
    virtual QString CreatedKey(int i) const = 0;
    virtual QString ModifiedKey(int i) const = 0;
    // Only asked for items whose names are identical.
    virtual QString PathOf(int i) const = 0;
};

// Calls `take` with each index of `input` in sorted order.
void SortOrder(const TSortSettings& settings, const TSortInput& input,
               const std::function<void(int)>& take);
// The permutation (indexes into `records`) that puts them in order.
std::vector<int> SortOrder(const TSortSettings& settings, const std::vector<TSortRecord>& records);
// `pathOf(index)` gives an item's path; asked only for items whose names are identical. Views
// must hold their paths where sub-folders are sorted separately.
std::vector<int> SortOrder(const TSortSettings& settings,
                           const std::vector<TSortRecordView>& records,
                           const std::function<QString(int)>& pathOf);

// Year(4) month day hour minute second (2 each) millisecond(3): 17 digits, text order = time
// order. An invalid date gives 17 zeros.
QString DateSortKey(const QDateTime& dateTime);

// Item side (the item model): the key of an item under a kind, and sorting item lists.
QString GetSortKey(const TSourceInfo& item, TSortKind kind);
// Whether the kind's values come from the files' metadata (the photo date and the Exif, IPTC,
// image and audio kinds): a column, sort or filter of such a kind needs the files read.
bool IsMetaDataSortKind(TSortKind kind);
// The sorted copy of `items` under `settings` (a copy of the live settings, taken under their
// lock by the caller, e.g. Criteria().Sort().Copy()). Under a metadata kind, files not read yet
// are read first on helper threads.
QList<TSourceInfo*> SortItems(const TSortSettings& settings, const QList<TSourceInfo*>& items);

// One sorting run in the shape the rest of the program knows: sort, then copy the result out.
// Never owns items.
class TSortedSources {
public:
    void Clear() { FSourceInfoList.clear(); }
    // `list` is not changed.
    void SortItems(const TSortSettings& settings, const QList<TSourceInfo*>& list) {
        FSourceInfoList = quillon::SortItems(settings, list);
    }
    const QList<TSourceInfo*>& SourceInfoList() const { return FSourceInfoList; }

private:
    QList<TSourceInfo*> FSourceInfoList;
};

} // namespace quillon
