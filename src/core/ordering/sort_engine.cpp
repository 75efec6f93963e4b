#include "core/ordering/sort_engine.h"

#include "core/ordering/natural_compare.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace quillon {

using K = TSortKind;

namespace {

// How one bucket list compares keys and names.
struct TKeyRule {
    bool Integer = false;
    bool Natural = false;
    bool IgnoreZeros = false;
    bool Down = false;

    static TKeyRule From(const TSortSettings& s) {
        return {TSortSettings::IsInteger(s.Kind()), s.NumbersByValue(), s.IgnoreLeadingZeros(),
                s.Direction() == TSortDirection::sodDown};
    }
    int CompareKeys(const QString& a, const QString& b) const {
        int c;
        if (Integer)
            c = CompareNatural(a, b, true);
        else if (Natural)
            c = CompareNatural(a, b, IgnoreZeros);
        else
            c = CompareText(a, b);
        return Down ? -c : c;
    }
    // Names inside a bucket: always ascending.
    int CompareNames(const QString& a, const QString& b) const {
        return Natural ? CompareNatural(a, b, IgnoreZeros) : CompareText(a, b);
    }
};

enum TStream { stFolders = 0, stMeta = 1, stFiles = 2 };

struct TEntry {
    int Stream;
    int Group;   // rank of the item's folder group; 0 when folders are not sorted separately
    bool ByUser; // bucket list filled under the user's settings (else the fallback)
    const QString* Key;
    const QString* Name;
    const QString* Path;
};

bool IsMetaGroup(K group) {
    return group == K::sokExifData || group == K::sokIptcData || group == K::sokImageData ||
           group == K::sokAudioData;
}

// Ranks of the folder groups (items grouped by exact CurrPath), in first-appearance order among
// equals.
std::vector<int> GroupRanks(const TSortSettings& u, const std::vector<TSortRecord>& records,
                            std::vector<int>& groupOfRecord) {
    QHash<QString, int> groupByPath;
    std::vector<int> firstRecord;
    groupOfRecord.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto it = groupByPath.constFind(records[i].Path);
        if (it == groupByPath.constEnd()) {
            it = groupByPath.insert(records[i].Path, int(firstRecord.size()));
            firstRecord.push_back(int(i));
        }
        groupOfRecord[i] = *it;
    }
    const K kind = u.Kind();
    const bool ordered = kind == K::sokCurrentName || kind == K::sokCurrentPath ||
                         kind == K::sokCreationDate || kind == K::sokModificationDate;
    std::vector<int> order(firstRecord.size());
    std::iota(order.begin(), order.end(), 0);
    if (ordered) {
        const auto text = [&](int g) -> const QString& {
            const TSortRecord& r = records[firstRecord[g]];
            switch (kind) {
            case K::sokCurrentName:
                return r.Name;
            case K::sokCurrentPath:
                return r.Path;
            case K::sokCreationDate:
                return r.CreatedKey;
            default:
                return r.ModifiedKey;
            }
        };
        const bool down = u.Direction() == TSortDirection::sodDown;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = u.NumbersByValue()
                              ? CompareNatural(text(a), text(b), u.IgnoreLeadingZeros())
                              : CompareText(text(a), text(b));
            return down ? c > 0 : c < 0;
        });
    }
    std::vector<int> rank(order.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        rank[order[r]] = int(r);
    return rank;
}

} // namespace

std::vector<int> SortOrder(const TSortSettings& settings, const std::vector<TSortRecord>& records) {
    const TSortSettings& u = settings;
    TSortSettings f;
    f.SetKind(K::sokCurrentName);
    f.SetDirection(TSortDirection::sodUp);
    f.SetSubDirsSeparately(u.SubDirsSeparately());
    f.SetNumbersByValue(u.NumbersByValue());
    f.SetIgnoreLeadingZeros(u.IgnoreLeadingZeros());
    const TKeyRule userRule = TKeyRule::From(u), fallbackRule = TKeyRule::From(f);

    const K kind = u.Kind();
    const bool metaKind = IsMetaGroup(SortGroups().GroupOf(kind));
    const bool foldersByUser = kind == K::sokCreationDate || kind == K::sokModificationDate ||
                               kind == K::sokCurrentName || kind == K::sokCurrentPath;

    std::vector<int> groupOf;
    std::vector<int> rank;
    if (u.SubDirsSeparately())
        rank = GroupRanks(u, records, groupOf);

    std::vector<TEntry> entries(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TSortRecord& r = records[i];
        TEntry& e = entries[i];
        if (r.IsFolder) {
            e.Stream = stFolders;
            e.ByUser = foldersByUser;
        } else if (metaKind) {
            e.Stream = r.HasMetaValue ? stMeta : stFiles;
            e.ByUser = r.HasMetaValue;
        } else {
            e.Stream = stFiles;
            e.ByUser = true;
        }
        e.Group = rank.empty() ? 0 : rank[groupOf[i]];
        e.Key = e.ByUser ? &r.Key : &r.Name; // the fallback kind is the current name
        e.Name = &r.Name;
        e.Path = &r.Path;
    }

    // Streams, then folder groups, then buckets by key, then names; equal items keep input order.
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sameBucket = [&](const TEntry& a, const TEntry& b) {
        return a.Stream == b.Stream && a.Group == b.Group &&
               (a.ByUser ? userRule : fallbackRule).CompareKeys(*a.Key, *b.Key) == 0;
    };
    std::stable_sort(order.begin(), order.end(), [&](int ia, int ib) {
        const TEntry& a = entries[ia];
        const TEntry& b = entries[ib];
        if (a.Stream != b.Stream)
            return a.Stream < b.Stream;
        if (a.Group != b.Group)
            return a.Group < b.Group;
        const TKeyRule& rule = a.ByUser ? userRule : fallbackRule;
        const int c = rule.CompareKeys(*a.Key, *b.Key);
        if (c != 0)
            return c < 0;
        return rule.CompareNames(*a.Name, *b.Name) < 0;
    });

    // Inside a run of equal names, items whose names are identical (case-sensitive) are ordered
    // by their paths; they keep the places their run gave them, so other equal items keep their
    // input order.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= order.size(); ++i) {
        if (i < order.size()) {
            const TEntry& a = entries[order[runStart]];
            const TEntry& b = entries[order[i]];
            if (sameBucket(a, b) && userRule.CompareNames(*a.Name, *b.Name) == 0)
                continue;
        }
        if (i - runStart > 1) {
            QHash<QString, std::vector<std::size_t>> places;
            for (std::size_t p = runStart; p < i; ++p)
                places[*entries[order[p]].Name].push_back(p);
            for (const std::vector<std::size_t>& slots : std::as_const(places)) {
                if (slots.size() < 2)
                    continue;
                std::vector<int> members;
                for (std::size_t p : slots)
                    members.push_back(order[p]);
                std::stable_sort(members.begin(), members.end(), [&](int a, int b) {
                    return userRule.CompareNames(*entries[a].Path, *entries[b].Path) < 0;
                });
                for (std::size_t k = 0; k < slots.size(); ++k)
                    order[slots[k]] = members[k];
            }
        }
        runStart = i;
    }
    return order;
}

QString DateSortKey(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return QString(17, u'0');
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return QStringLiteral("%1%2%3%4%5%6%7")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.msec(), 3, 10, QLatin1Char('0'));
}

} // namespace quillon
