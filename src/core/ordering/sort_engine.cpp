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

quint32 ReadLength(const uchar*& p) {
    quint32 n = *p++;
    if (n == 0xff) {
        std::memcpy(&n, p, 4);
        p += 4;
    }
    return n;
}

struct TForm {
    const uchar* Bytes;
    quint32 Size;
};

TForm FormAt(const uchar* pool, quint32 offset) {
    const uchar* p = pool + offset;
    const quint32 n = ReadLength(p);
    return {p, n};
}

int CompareForms(TForm a, TForm b) {
    const int c = std::memcmp(a.Bytes, b.Bytes, std::min(a.Size, b.Size));
    if (c != 0)
        return c;
    return a.Size == b.Size ? 0 : (a.Size < b.Size ? -1 : 1);
}

// The plain comparison of two texts of which only `a` holds a digit, from their natural forms
// (natural order falls back to it then): up to a's first digit its form is the plain one, and
// there the digit meets a character of b that is no digit, or b's end.
int ComparePlain(TForm a, TForm b) {
    const uchar* p = a.Bytes + a.Size;
    const quint32 lead = ReadLength(p);
    const int c = std::memcmp(a.Bytes, b.Bytes, std::min(lead, b.Size));
    if (c != 0)
        return c;
    if (b.Size <= lead)
        return 1;
    return b.Bytes[lead] > uchar(u'0') ? -1 : 1;
}

// One item as the sort moves it: everything a comparison needs. The first bytes of the key sit
// in the item itself, so most comparisons of differing keys never leave it.
struct TItem {
    quint64 Rank;      // stream and folder group
    quint64 KeyPrefix; // first 8 bytes of the key's form, big-endian, zero-padded
    quint32 KeyOffset; // in the form pool
    quint32 NameOffset;
    int Index;
    bool ByUser;
    bool KeyDigit; // a natural form of a text holding a digit
    bool NameDigit;
};
static_assert(sizeof(TItem) == 32);

// Puts the folder groups (items grouped by exact path, each group's index in the low half of its
// items' ranks) in order, among equals in order of first appearance, and writes each group's rank
// over its index.
void OrderGroups(const TSortSettings& u, const TSortInput& input,
                 const std::vector<int>& firstOfGroup, const std::vector<QStringView>& groupPaths,
                 std::vector<TItem>& items) {
    const K kind = u.Kind();
    if (kind != K::sokCurrentName && kind != K::sokCurrentPath && kind != K::sokCreationDate &&
        kind != K::sokModificationDate)
        return;
    // The text of each group's first item.
    const std::size_t groups = firstOfGroup.size();
    std::vector<QStringView> texts(groups);
    std::vector<QString> dates;
    if (kind == K::sokCreationDate || kind == K::sokModificationDate)
        dates.resize(groups);
    for (std::size_t g = 0; g < groups; ++g) {
        const int first = firstOfGroup[g];
        if (kind == K::sokCurrentName) {
            texts[g] = input.Name(first);
        } else if (kind == K::sokCurrentPath) {
            texts[g] = groupPaths[g];
        } else {
            dates[g] =
                kind == K::sokCreationDate ? input.CreatedKey(first) : input.ModifiedKey(first);
            texts[g] = dates[g];
        }
    }
    std::vector<int> order(groups);
    std::iota(order.begin(), order.end(), 0);
    const bool down = u.Direction() == TSortDirection::sodDown;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = u.NumbersByValue()
                          ? CompareNatural(texts[a], texts[b], u.IgnoreLeadingZeros())
                          : CompareText(texts[a], texts[b]);
        return down ? c > 0 : c < 0;
    });
    std::vector<quint32> rank(groups);
    for (std::size_t r = 0; r < groups; ++r)
        rank[order[r]] = quint32(r);
    for (TItem& it : items)
        it.Rank = (it.Rank & ~quint64(0xffffffffu)) | rank[quint32(it.Rank)];
}

// Records held by the caller, as the engine's input.
template <class Record> class TRecordInput : public TSortInput {
public:
    TRecordInput(const std::vector<Record>& records, const std::function<QString(int)>& pathOf)
        : FRecords(records), FPathOf(pathOf) {}
    int Count() const override { return int(FRecords.size()); }
    bool IsFolder(int i) const override { return FRecords[i].IsFolder; }
    bool HasMetaValue(int i) const override { return FRecords[i].HasMetaValue; }
    QStringView Name(int i) const override { return FRecords[i].Name; }
    QStringView Key(int i, QString&) const override { return FRecords[i].Key; }
    QStringView Path(int i) const override { return FRecords[i].Path; }
    QString CreatedKey(int i) const override {
        return QStringView(FRecords[i].CreatedKey).toString();
    }
    QString ModifiedKey(int i) const override {
        return QStringView(FRecords[i].ModifiedKey).toString();
    }
    QString PathOf(int i) const override { return FPathOf(i); }

private:
    const std::vector<Record>& FRecords;
    const std::function<QString(int)>& FPathOf;
};

} // namespace

std::vector<int> SortOrder(const TSortSettings& settings, const std::vector<TSortRecord>& records) {
    std::vector<int> order;
    order.reserve(records.size());
    const std::function<QString(int)> pathOf = [&](int i) {
        return records[i].Path;
    };
    SortOrder(settings, TRecordInput<TSortRecord>(records, pathOf),
              [&](int i) { order.push_back(i); });
    return order;
}

std::vector<int> SortOrder(const TSortSettings& settings,
                           const std::vector<TSortRecordView>& records,
                           const std::function<QString(int)>& pathOf) {
    std::vector<int> order;
    order.reserve(records.size());
    SortOrder(settings, TRecordInput<TSortRecordView>(records, pathOf),
              [&](int i) { order.push_back(i); });
    return order;
}

void SortOrder(const TSortSettings& settings, const TSortInput& input,
               const std::function<void(int)>& take) {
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
    const bool separately = u.SubDirsSeparately();

    // The compared forms: names always by the name rule; keys by the rule of their bucket list
    // (integers: natural with zeros ignored).
    const bool nameNatural = u.NumbersByValue();
    const bool nameZeros = u.IgnoreLeadingZeros();
    const auto formRule = [](const TKeyRule& r) {
        return std::pair<bool, bool>(r.Integer || r.Natural, r.Integer || r.IgnoreZeros);
    };
    const int n = input.Count();
    std::vector<TItem> items(static_cast<std::size_t>(n));
    // The compared forms of all texts, one after another, each as its length, its bytes and (for
    // a natural form holding a digit) how many of them come before the digit. Mostly a byte per
    // character, a length and, in a natural form, some nines per number: sized so that one block
    // serves in the usual case, since growing copies it (room a form does not take is never
    // touched).
    std::vector<uchar> pool;
    // Keys other than names and paths (which siblings share) take a form of their own.
    std::size_t estimate = std::size_t(n) * (kind == K::sokCurrentName   ? 0
                                             : kind == K::sokCurrentPath ? 4
                                                                         : 24);
    for (int i = 0; i < n; ++i)
        estimate += std::size_t(input.Name(i).size()) + (nameNatural ? 12 : 4);
    pool.reserve(estimate);
    const auto putLength = [&pool](std::size_t at, quint32 length) {
        if (length < 0xff) {
            pool[at] = uchar(length);
            return at + 1;
        }
        pool[at] = 0xff;
        const uchar* b = reinterpret_cast<const uchar*>(&length);
        pool.insert(pool.begin() + std::ptrdiff_t(at + 1), b, b + 4);
        return at + 5;
    };
    struct TBuilt {
        quint32 Offset = 0;
        bool Digit = false;
        quint64 Prefix = 0;
    };
    const auto build = [&](QStringView text, bool natural, bool zeros) {
        const std::size_t at = pool.size();
        pool.push_back(0);
        const qsizetype lead = AppendSortBytes(text, natural, zeros, pool);
        const quint32 size = quint32(pool.size() - at - 1);
        const std::size_t start = putLength(at, size);
        const bool digit = natural && lead >= 0;
        if (digit) {
            pool.push_back(0);
            putLength(pool.size() - 1, quint32(lead));
        }
        quint64 prefix = 0;
        for (quint32 k = 0; k < 8; ++k)
            prefix = (prefix << 8) | (k < size ? pool[start + k] : 0);
        return TBuilt{quint32(at), digit, prefix};
    };
    // Items of one folder group share a path; the group's index sits in the rank until the
    // groups are ordered. Siblings come one after another and share their path's text: the same
    // text is the same group without hashing it again.
    QHash<QStringView, int> groupByPath;
    std::vector<int> firstOfGroup;
    std::vector<QStringView> groupPaths;
    QStringView lastPath;
    int lastGroup = -1;
    // A key that is the previous key's text shares its form. A key made into `keyText` is
    // held by `lastKeyText` while it is compared with, however the next one is made.
    QString keyText, lastKeyText;
    QStringView lastKey;
    std::pair<bool, bool> lastRule;
    TBuilt lastForm;
    bool haveLast = false;
    for (int i = 0; i < n; ++i) {
        TItem& it = items[std::size_t(i)];
        int stream;
        if (input.IsFolder(i)) {
            stream = stFolders;
            it.ByUser = foldersByUser;
        } else if (metaKind) {
            const bool meta = input.HasMetaValue(i);
            stream = meta ? stMeta : stFiles;
            it.ByUser = meta;
        } else {
            stream = stFiles;
            it.ByUser = true;
        }
        int group = 0;
        if (separately) {
            const QStringView path = input.Path(i);
            if (lastGroup >= 0 && path.data() == lastPath.data() &&
                path.size() == lastPath.size()) {
                group = lastGroup;
            } else {
                auto found = groupByPath.constFind(path);
                if (found == groupByPath.constEnd()) {
                    found = groupByPath.insert(path, int(firstOfGroup.size()));
                    firstOfGroup.push_back(i);
                    groupPaths.push_back(path);
                }
                group = *found;
                lastPath = path;
                lastGroup = group;
            }
        }
        it.Rank = (quint64(stream) << 32) | quint32(group);
        it.Index = i;
        const QStringView name = input.Name(i);
        const TBuilt nameForm = build(name, nameNatural, nameZeros);
        QStringView key = name; // the fallback kind is the name
        if (it.ByUser)
            key = input.Key(i, keyText);
        const std::pair<bool, bool> rule = formRule(it.ByUser ? userRule : fallbackRule);
        const bool keyIsName =
            (key.data() == name.data() && key.size() == name.size()) || key == name;
        TBuilt keyForm;
        if (rule == std::pair(nameNatural, nameZeros) && keyIsName) {
            keyForm = nameForm;
        } else if (haveLast && rule == lastRule && key == lastKey) {
            keyForm = lastForm;
        } else {
            keyForm = build(key, rule.first, rule.second);
            lastKey = key;
            if (key.data() == keyText.constData())
                lastKeyText = keyText;
            lastRule = rule;
            lastForm = keyForm;
            haveLast = true;
        }
        it.KeyOffset = keyForm.Offset;
        it.KeyDigit = keyForm.Digit;
        it.KeyPrefix = keyForm.Prefix;
        it.NameOffset = nameForm.Offset;
        it.NameDigit = nameForm.Digit;
    }
    if (separately)
        OrderGroups(u, input, firstOfGroup, groupPaths, items);

    // The pool has stopped growing: its bytes stay where they are from here on.
    const uchar* const bytes = pool.data();
    // Natural order compares plainly unless both texts hold a digit.
    const auto compareForms = [bytes](quint32 a, bool aDigit, quint32 b, bool bDigit) {
        if (aDigit == bDigit)
            return CompareForms(FormAt(bytes, a), FormAt(bytes, b));
        return aDigit ? ComparePlain(FormAt(bytes, a), FormAt(bytes, b))
                      : -ComparePlain(FormAt(bytes, b), FormAt(bytes, a));
    };
    const auto compareKeys = [&](const TItem& a, const TItem& b) {
        const TKeyRule& rule = a.ByUser ? userRule : fallbackRule;
        int c;
        if (a.KeyOffset == b.KeyOffset)
            c = 0; // one shared form
        else if (a.KeyPrefix != b.KeyPrefix && a.KeyDigit == b.KeyDigit)
            c = a.KeyPrefix < b.KeyPrefix ? -1 : 1;
        else
            c = compareForms(a.KeyOffset, a.KeyDigit, b.KeyOffset, b.KeyDigit);
        return rule.Down ? -c : c;
    };
    const auto compareNames = [&](const TItem& a, const TItem& b) {
        if (a.NameOffset == b.NameOffset)
            return 0;
        return compareForms(a.NameOffset, a.NameDigit, b.NameOffset, b.NameDigit);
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
        bool allSame = true;
        if (i - runStart > 1) {
            const QStringView runName = input.Name(items[runStart].Index);
            for (std::size_t p = runStart + 1; p < i && allSame; ++p)
                allSame = input.Name(items[p].Index) == runName;
        }
        if (i - runStart > 1 && allSame) {
            // The common case: one name in several folders.
            std::vector<std::pair<QString, TItem>> members;
            members.reserve(i - runStart);
            for (std::size_t p = runStart; p < i; ++p)
                members.emplace_back(input.PathOf(items[p].Index), items[p]);
            sortByPath(members);
            for (std::size_t k = 0; k < members.size(); ++k)
                items[runStart + k] = members[k].second;
        } else if (i - runStart > 2) {
            QHash<QStringView, std::vector<std::size_t>> places;
            for (std::size_t p = runStart; p < i; ++p)
                places[input.Name(items[p].Index)].push_back(p);
            for (const std::vector<std::size_t>& slots : std::as_const(places)) {
                if (slots.size() < 2)
                    continue;
                std::vector<std::pair<QString, TItem>> members;
                members.reserve(slots.size());
                for (std::size_t p : slots)
                    members.emplace_back(input.PathOf(items[p].Index), items[p]);
                sortByPath(members);
                for (std::size_t k = 0; k < slots.size(); ++k)
                    items[slots[k]] = members[k].second;
            }
        }
        runStart = i;
    }
    // The forms are done with: their memory goes before the caller fills its list.
    std::vector<uchar>().swap(pool);
    for (const TItem& it : items)
        take(it.Index);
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
