#include "core/ordering/sort_engine.h"

#include "core/ordering/natural_compare.h"

#include <QHash>

#include <algorithm>
#include <cstring>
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
    int CompareKeys(QStringView a, QStringView b) const {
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
    int CompareNames(QStringView a, QStringView b) const {
        return Natural ? CompareNatural(a, b, IgnoreZeros) : CompareText(a, b);
    }
};

enum TStream { stFolders = 0, stMeta = 1, stFiles = 2 };

bool IsMetaGroup(K group) {
    return group == K::sokExifData || group == K::sokIptcData || group == K::sokImageData ||
           group == K::sokAudioData;
}

// Ranks of the folder groups (items grouped by exact CurrPath), in first-appearance order among
// equals.
std::vector<int> GroupRanks(const TSortSettings& u, const std::vector<TSortRecordView>& records,
                            std::vector<int>& groupOfRecord) {
    QHash<QStringView, int> groupByPath;
    std::vector<int> firstRecord;
    groupOfRecord.resize(records.size());
    // Siblings come one after another and share their path's text: the same text is the same
    // group without hashing it again.
    QStringView lastPath;
    int lastGroup = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QStringView path = records[i].Path;
        if (lastGroup >= 0 && path.data() == lastPath.data() && path.size() == lastPath.size()) {
            groupOfRecord[i] = lastGroup;
            continue;
        }
        auto it = groupByPath.constFind(path);
        if (it == groupByPath.constEnd()) {
            it = groupByPath.insert(path, int(firstRecord.size()));
            firstRecord.push_back(int(i));
        }
        groupOfRecord[i] = *it;
        lastPath = path;
        lastGroup = *it;
    }
    const K kind = u.Kind();
    const bool ordered = kind == K::sokCurrentName || kind == K::sokCurrentPath ||
                         kind == K::sokCreationDate || kind == K::sokModificationDate;
    std::vector<int> order(firstRecord.size());
    std::iota(order.begin(), order.end(), 0);
    if (ordered) {
        const auto text = [&](int g) -> QStringView {
            const TSortRecordView& r = records[firstRecord[g]];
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

// A text in its compared form: runs in the shared pool, built once per item.
struct TForm {
    std::size_t Offset = 0;
    quint32 Count = 0;
    bool HasDigit = false;
};

// One item as the sort moves it: everything a comparison needs without touching the record,
// except the rare fallback to the raw texts. The first bytes of the key sit in the item itself,
// so most comparisons never leave it.
struct TItem {
    quint64 Rank;         // stream and folder group
    quint64 KeyPrefix[2]; // first 16 bytes of the key's form, big-endian, zero-padded
    quint32 KeyOffset;    // in the byte pool
    quint32 NameOffset;
    quint32 KeyCount;
    quint32 NameCount;
    int Index;
    bool ByUser;
    bool KeyDigit;
    bool NameDigit;
};

int CompareBytes(const uchar* a, quint32 na, const uchar* b, quint32 nb) {
    const int c = std::memcmp(a, b, std::min(na, nb));
    if (c != 0)
        return c;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

quint64 Prefix(const uchar* p, quint32 n, quint32 from) {
    quint64 v = 0;
    for (quint32 i = from; i < from + 8; ++i)
        v = (v << 8) | (i < n ? p[i] : 0);
    return v;
}

} // namespace

std::vector<int> SortOrder(const TSortSettings& settings, const std::vector<TSortRecord>& records) {
    std::vector<TSortRecordView> views(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TSortRecord& r = records[i];
        views[i] = {r.IsFolder, r.HasMetaValue, r.Name, r.Path, r.Key, r.CreatedKey, r.ModifiedKey};
    }
    return SortOrder(settings, views, [&](int i) { return records[i].Path; });
}

std::vector<int> SortOrder(const TSortSettings& settings,
                           const std::vector<TSortRecordView>& records,
                           const std::function<QString(int)>& pathOf) {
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

    // The compared forms: names always by the name rule; keys by the rule of their bucket list
    // (integers: natural with zeros ignored). A key that is the name in the same form shares it.
    const bool nameNatural = u.NumbersByValue();
    const bool nameZeros = u.IgnoreLeadingZeros();
    const auto keyForm = [](const TKeyRule& r) {
        return std::pair<bool, bool>(r.Integer || r.Natural, r.Integer || r.IgnoreZeros);
    };
    std::vector<uchar> pool;
    // Mostly two bytes per character and five per number: one allocation in the usual case.
    std::size_t estimate = 0;
    for (const TSortRecordView& r : records)
        estimate += 2 * std::size_t(r.Name.size()) + 16;
    pool.reserve(estimate);
    std::vector<TItem> items(records.size());
    const auto build = [&](QStringView text, bool natural, bool zeros) {
        TForm form;
        form.Offset = pool.size();
        AppendSortBytes(text, natural, zeros, pool);
        form.Count = quint32(pool.size() - form.Offset);
        form.HasDigit = natural && HasAsciiDigit(text);
        return form;
    };
    // A key that is the previous record's text (siblings share their path) shares its form.
    QStringView lastKey;
    std::pair<bool, bool> lastRule;
    TForm lastForm;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TSortRecordView& r = records[i];
        TItem& it = items[i];
        int stream;
        if (r.IsFolder) {
            stream = stFolders;
            it.ByUser = foldersByUser;
        } else if (metaKind) {
            stream = r.HasMetaValue ? stMeta : stFiles;
            it.ByUser = r.HasMetaValue;
        } else {
            stream = stFiles;
            it.ByUser = true;
        }
        it.Rank = (quint64(stream) << 32) | quint64(rank.empty() ? 0 : rank[groupOf[i]]);
        it.Index = int(i);
        const TForm name = build(r.Name, nameNatural, nameZeros);
        const QStringView key = it.ByUser ? r.Key : r.Name; // the fallback kind is the name
        const auto [natural, zeros] = keyForm(it.ByUser ? userRule : fallbackRule);
        const bool keyIsName =
            (key.data() == r.Name.data() && key.size() == r.Name.size()) || key == r.Name;
        TForm keyText;
        if (natural == nameNatural && zeros == nameZeros && keyIsName) {
            keyText = name;
        } else if (!key.isEmpty() && key.data() == lastKey.data() && key.size() == lastKey.size() &&
                   lastRule == std::pair(natural, zeros)) {
            keyText = lastForm;
        } else {
            keyText = build(key, natural, zeros);
            lastKey = key;
            lastRule = {natural, zeros};
            lastForm = keyText;
        }
        it.KeyOffset = quint32(keyText.Offset);
        it.KeyCount = keyText.Count;
        it.KeyDigit = keyText.HasDigit;
        it.NameOffset = quint32(name.Offset);
        it.NameCount = name.Count;
        it.NameDigit = name.HasDigit;
    }
    // The pool has stopped growing: its bytes stay where they are from here on.
    const uchar* const bytes = pool.data();
    for (TItem& it : items) {
        it.KeyPrefix[0] = Prefix(bytes + it.KeyOffset, it.KeyCount, 0);
        it.KeyPrefix[1] = Prefix(bytes + it.KeyOffset, it.KeyCount, 8);
    }

    const auto compareKeys = [&](const TItem& a, const TItem& b) {
        const TKeyRule& rule = a.ByUser ? userRule : fallbackRule;
        int c;
        if (a.KeyOffset == b.KeyOffset && a.KeyCount == b.KeyCount) {
            c = 0; // one shared form
        } else if ((rule.Integer || rule.Natural) && a.KeyDigit != b.KeyDigit) {
            // Natural order compares plainly unless both hold a digit.
            const TSortRecordView& ra = records[a.Index];
            const TSortRecordView& rb = records[b.Index];
            c = CompareText(a.ByUser ? ra.Key : ra.Name, b.ByUser ? rb.Key : rb.Name);
        } else if (a.KeyPrefix[0] != b.KeyPrefix[0]) {
            c = a.KeyPrefix[0] < b.KeyPrefix[0] ? -1 : 1;
        } else if (a.KeyPrefix[1] != b.KeyPrefix[1]) {
            c = a.KeyPrefix[1] < b.KeyPrefix[1] ? -1 : 1;
        } else {
            c = CompareBytes(bytes + a.KeyOffset, a.KeyCount, bytes + b.KeyOffset, b.KeyCount);
        }
        return rule.Down ? -c : c;
    };
    const auto compareNames = [&](const TItem& a, const TItem& b) {
        if (nameNatural && a.NameDigit != b.NameDigit)
            return CompareText(records[a.Index].Name, records[b.Index].Name);
        return CompareBytes(bytes + a.NameOffset, a.NameCount, bytes + b.NameOffset, b.NameCount);
    };

    // Streams, then folder groups, then buckets by key, then names; equal items keep input order
    // (the index decides last, which needs no merge buffer as a stable sort would).
    std::sort(items.begin(), items.end(), [&](const TItem& a, const TItem& b) {
        if (a.Rank != b.Rank)
            return a.Rank < b.Rank;
        int c = compareKeys(a, b);
        if (c == 0)
            c = compareNames(a, b);
        return c != 0 ? c < 0 : a.Index < b.Index;
    });

    // Inside a run of equal names, items whose names are identical (case-sensitive) are ordered
    // by their paths; they keep the places their run gave them, so other equal items keep their
    // input order.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= items.size(); ++i) {
        if (i < items.size()) {
            const TItem& a = items[runStart];
            const TItem& b = items[i];
            if (a.Rank == b.Rank && compareKeys(a, b) == 0 && compareNames(a, b) == 0)
                continue;
        }
        // Only items with identical names need their paths: fetched once per member.
        const auto sortByPath = [&](std::vector<std::pair<QString, TItem>>& members) {
            std::stable_sort(members.begin(), members.end(), [&](const auto& a, const auto& b) {
                return userRule.CompareNames(a.first, b.first) < 0;
            });
        };
        const auto sameName = [&](std::size_t p) {
            return records[items[p].Index].Name == records[items[runStart].Index].Name;
        };
        bool allSame = true;
        for (std::size_t p = runStart + 1; p < i && allSame; ++p)
            allSame = sameName(p);
        if (i - runStart > 1 && allSame) {
            // The common case: one name in several folders.
            std::vector<std::pair<QString, TItem>> members;
            members.reserve(i - runStart);
            for (std::size_t p = runStart; p < i; ++p)
                members.emplace_back(pathOf(items[p].Index), items[p]);
            sortByPath(members);
            for (std::size_t k = 0; k < members.size(); ++k)
                items[runStart + k] = members[k].second;
        } else if (i - runStart > 2) {
            QHash<QStringView, std::vector<std::size_t>> places;
            for (std::size_t p = runStart; p < i; ++p)
                places[records[items[p].Index].Name].push_back(p);
            for (const std::vector<std::size_t>& slots : std::as_const(places)) {
                if (slots.size() < 2)
                    continue;
                std::vector<std::pair<QString, TItem>> members;
                members.reserve(slots.size());
                for (std::size_t p : slots)
                    members.emplace_back(pathOf(items[p].Index), items[p]);
                sortByPath(members);
                for (std::size_t k = 0; k < slots.size(); ++k)
                    items[slots[k]] = members[k].second;
            }
        }
        runStart = i;
    }
    std::vector<int> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].Index;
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
