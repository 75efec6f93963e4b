/*
 * Tests SortOrder, which returns record indices in sorted order for the given settings: kind,
 * numbers by value, leading zeros, direction and sub-folders separately. The expected layout puts
 * folders first, then files with a metadata value when the kind belongs to a metadata group, then
 * the other files. Equal keys form one bucket, and the items in a bucket are ordered by name and
 * then by path. A reference built on binary insertion into sorted buckets, with one group per
 * folder when sub-folders are sorted separately, is compared with SortOrder on random lists. A
 * TSortInput that reuses one key buffer checks that keys are copied before the next one is made.
 */
#include "core/ordering/natural_compare.h"
#include "core/ordering/sort_engine.h"

#include "support/test_support.h"

#include <QHash>

#include <gtest/gtest.h>

#include <random>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using K = TSortKind;

namespace {

// The key falls back to the name only when it is null, so a default QString becomes the name while
// an empty literal stays empty.
TSortRecord File(const QString& name, const QString& path = QStringLiteral("/d/"),
                 const QString& key = {}, bool meta = false) {
    TSortRecord r;
    r.Name = name;
    r.Path = path;
    r.Key = key.isNull() ? name : key;
    r.HasMetaValue = meta;
    return r;
}

TSortRecord Folder(const QString& name, const QString& path = QStringLiteral("/d/")) {
    TSortRecord r = File(name, path);
    r.IsFolder = true;
    return r;
}

TSortSettings Settings(K kind, bool byValue = false, bool zeros = false,
                       TSortDirection dir = TSortDirection::sodUp, bool subDirs = false) {
    TSortSettings s;
    s.SetKind(kind);
    s.SetNumbersByValue(byValue);
    s.SetIgnoreLeadingZeros(zeros);
    s.SetDirection(dir);
    s.SetSubDirsSeparately(subDirs);
    return s;
}

// Names (with the folder when `withPath`) in sorted order.
QStringList Sorted(const TSortSettings& s, const std::vector<TSortRecord>& records,
                   bool withPath = false) {
    // With withPath set, each entry is the path followed by the name.
    QStringList r;
    for (int i : SortOrder(s, records))
        r << (withPath ? records[i].Path + records[i].Name : records[i].Name);
    return r;
}

QStringList L(std::initializer_list<const char*> names) {
    QStringList r;
    for (const char* n : names)
        r << QString::fromUtf8(n);
    return r;
}

} // namespace

// Compared as plain text, "a10" < "A2" < "a9" character by character; by value, 2 < 9 < 10.
TEST(SortEngine, NamesWithAndWithoutNumbersByValue) {
    const std::vector<TSortRecord> items = {File(u"a10"_s), File(u"a9"_s), File(u"A2"_s)};
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName), items), L({"a10", "A2", "a9"}));
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true), items), L({"A2", "a9", "a10"}));
}

// With zeros ignored, "Bild 7" and "Bild 007" share a key and keep their input order either way
// round; with zeros kept, 007 sorts before 7.
TEST(SortEngine, EqualKeysShareABucketAndKeepInputOrder) {
    const std::vector<TSortRecord> items = {File(u"Bild 7"_s), File(u"Bild 007"_s),
                                            File(u"Bild 8"_s)};
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true, true), items),
              L({"Bild 7", "Bild 007", "Bild 8"}));
    const std::vector<TSortRecord> reversed = {items[1], items[0], items[2]};
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true, true), reversed),
              L({"Bild 007", "Bild 7", "Bild 8"}));
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true, false), items),
              L({"Bild 007", "Bild 7", "Bild 8"}));
    // Many equal items keep their input order (a binary insertion after the first equal one
    // would not).
    std::vector<TSortRecord> same;
    // Builds x1, x01, and so on up to eight zeros; with zeros ignored, all nine are equal.
    for (int i = 0; i < 9; ++i)
        same.push_back(File(QStringLiteral("x%1").arg(QString(i, u'0') + u'1')));
    QStringList input;
    for (const auto& r : same)
        input << r.Name;
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true, true), same), input);
}

// Natural order compares plainly when one text has no digit; the forms the sort compares must
// give that order too, even where a dropped zero lets the natural form differ early.
TEST(SortEngine, TextsWithAndWithoutDigitsComparePlainly) {
    // "x:" has no digit, so against "x0z1" the comparison is plain and '0' sorts before ':'; the
    // natural form of "x0z1" with its zero dropped starts "xz", which would place it after "x:".
    // With zeros ignored, "x1" comes before "x0z1" because its nines meet the 'z'.
    struct TCase {
        bool IgnoreZeros;
        QStringList Expected;
    };
    const std::vector<TSortRecord> items = {File(u"xb"_s), File(u"x0z1"_s), File(u"x:"_s),
                                            File(u"x1"_s), File(u"x/"_s),   File(u"x"_s)};
    const TCase cases[] = {
        {true, L({"x", "x/", "x1", "x0z1", "x:", "xb"})},
        {false, L({"x", "x/", "x0z1", "x1", "x:", "xb"})},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Sorted(Settings(K::sokCurrentName, true, c.IgnoreZeros), items), c.Expected)
            << "zeros ignored " << c.IgnoreZeros;
        // The same texts as keys of a bucket list, names all alike.
        std::vector<TSortRecord> keyed;
        for (const TSortRecord& r : items)
            keyed.push_back(File(u"n"_s + r.Name, u"/d/"_s, r.Name));
        QStringList keys;
        for (int i : SortOrder(Settings(K::sokExtension, true, c.IgnoreZeros), keyed))
            keys << keyed[i].Key;
        EXPECT_EQ(keys, c.Expected) << "keys, zeros ignored " << c.IgnoreZeros;
    }
}

// Texts whose forms are too long for a one-byte length, and whose first digit comes late.
TEST(SortEngine, LongTextsCompareToTheirEnds) {
    // After 300 equal letters the tails decide the order, so the sort forms must not be cut short
    // at any length limit.
    const QString a(300, u'a');
    const std::vector<TSortRecord> items = {File(a + u"b"_s), File(a + u"0z1"_s), File(a + u"a"_s),
                                            File(a + u"1"_s), File(a)};
    QStringList ends;
    for (int i : SortOrder(Settings(K::sokCurrentName, true, true), items))
        ends << items[i].Name.mid(300);
    EXPECT_EQ(ends, (QStringList{u""_s, u"1"_s, u"0z1"_s, u"a"_s, u"b"_s}));
}

// An input that makes every key in one buffer, in place.
class TOneBufferInput : public TSortInput {
public:
    // Key writes each key into the caller's buffer and returns a view of it, so every call
    // overwrites the text of the previous key; the engine has to copy keys it keeps.
    explicit TOneBufferInput(const std::vector<TSortRecord>& records) : FRecords(records) {}
    int Count() const override { return int(FRecords.size()); }
    bool IsFolder(int i) const override { return FRecords[i].IsFolder; }
    bool HasMetaValue(int i) const override { return FRecords[i].HasMetaValue; }
    QStringView Name(int i) const override { return FRecords[i].Name; }
    QStringView Key(int i, QString& text) const override {
        text.resize(0);
        text.append(FRecords[i].Key);
        return text;
    }
    QStringView Path(int i) const override { return FRecords[i].Path; }
    QString CreatedKey(int i) const override { return FRecords[i].CreatedKey; }
    QString ModifiedKey(int i) const override { return FRecords[i].ModifiedKey; }
    QString PathOf(int i) const override { return FRecords[i].Path; }

private:
    const std::vector<TSortRecord>& FRecords;
};

// If the engine kept only a view, the key "19" would overwrite "20" and could be taken for it.
// With copies, c sorts first, and a and b, sharing a bucket, follow in name order.
TEST(SortEngine, KeysMadeInOneBufferKeepTheirOwnOrder) {
    // A repeated key, then one of the same length: it must not pass for the repeated one.
    const std::vector<TSortRecord> items = {File(u"a"_s, u"/d/"_s, u"20"_s),
                                            File(u"b"_s, u"/d/"_s, u"20"_s),
                                            File(u"c"_s, u"/d/"_s, u"19"_s)};
    QStringList names;
    SortOrder(Settings(K::sokSize), TOneBufferInput(items), [&](int i) { names << items[i].Name; });
    EXPECT_EQ(names, L({"c", "a", "b"}));
}

// For size, folders are ordered by name, and file keys compare as integers with zeros ignored, so
// "9" and "09" share a bucket in which "mid" precedes "small".
TEST(SortEngine, SizeSortsFoldersFirstByNameThenFilesByValue) {
    const std::vector<TSortRecord> items = {File(u"big"_s, u"/d/"_s, u"10"_s), Folder(u"zeta"_s),
                                            File(u"small"_s, u"/d/"_s, u"9"_s), Folder(u"alpha"_s),
                                            File(u"mid"_s, u"/d/"_s, u"09"_s)};
    // 9 and 09 are one bucket (integers ignore leading zeros), ordered inside by name.
    EXPECT_EQ(Sorted(Settings(K::sokSize), items), L({"alpha", "zeta", "mid", "small", "big"}));
    // Down reverses the buckets, not the folders-first rule nor the names inside one bucket.
    EXPECT_EQ(Sorted(Settings(K::sokSize, false, false, TSortDirection::sodDown), items),
              L({"alpha", "zeta", "big", "mid", "small"}));
}

// Folders come first by name, then files with a value ordered by key (Canon before Nikon), then
// files without one by name. Down reverses only the keyed files.
TEST(SortEngine, MetadataCriterionPutsFilesWithAValueFirst) {
    const std::vector<TSortRecord> items = {File(u"c.jpg"_s, u"/d/"_s, u"Nikon"_s, true),
                                            File(u"b.txt"_s, u"/d/"_s, {}, false),
                                            Folder(u"pics"_s),
                                            File(u"a.jpg"_s, u"/d/"_s, u"Canon"_s, true),
                                            File(u"a.txt"_s, u"/d/"_s, {}, false),
                                            Folder(u"docs"_s)};
    EXPECT_EQ(Sorted(Settings(K::sokExifCameraMake), items),
              L({"docs", "pics", "a.jpg", "c.jpg", "a.txt", "b.txt"}));
    EXPECT_EQ(Sorted(Settings(K::sokExifCameraMake, false, false, TSortDirection::sodDown), items),
              L({"docs", "pics", "c.jpg", "a.jpg", "a.txt", "b.txt"}))
        << "the fallback order by name stays ascending";
}

// For the name kind, folders are ordered by their key with the chosen direction, so down reverses
// them too, but they still come first.
TEST(SortEngine, DescendingNamesReverseFoldersToo) {
    const std::vector<TSortRecord> items = {Folder(u"a"_s), File(u"x"_s), Folder(u"b"_s),
                                            File(u"y"_s)};
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName, false, false, TSortDirection::sodDown), items),
              L({"b", "a", "y", "x"}));
}

TEST(SortEngine, IdenticalNamesInDifferentFoldersAreOrderedByPath) {
    // CompareText treats "A.txt" and "a.txt" as equal, so all four share one bucket.
    const std::vector<TSortRecord> items = {File(u"a.txt"_s, u"/z/"_s), File(u"A.txt"_s, u"/m/"_s),
                                            File(u"a.txt"_s, u"/b/"_s), File(u"a.txt"_s, u"/k/"_s)};
    // "A.txt" equals "a.txt" without being identical: it keeps its place in the run; the
    // identical ones are put in path order in the places they hold.
    EXPECT_EQ(Sorted(Settings(K::sokCurrentName), items, true),
              L({"/b/a.txt", "/m/A.txt", "/k/a.txt", "/z/a.txt"}));
}

// Each folder path forms a group. All groups' folders come before all groups' files, and the
// groups appear in the same order in each part.
TEST(SortEngine, SubFoldersSeparatelyGroupsByFolderAndKeepsFoldersFirst) {
    const std::vector<TSortRecord> items = {
        File(u"2.txt"_s, u"/r/B/"_s), Folder(u"sub"_s, u"/r/B/"_s), File(u"1.txt"_s, u"/r/B/"_s),
        File(u"9.txt"_s, u"/r/A/"_s), Folder(u"inner"_s, u"/r/A/"_s)};
    for (TSortRecord& r : const_cast<std::vector<TSortRecord>&>(items))
        r.Key = r.Path; // sorted by path
    // For the path kind, the groups are ordered by path and down reverses them, while the names
    // inside a group stay ascending.
    EXPECT_EQ(
        Sorted(Settings(K::sokCurrentPath, false, false, TSortDirection::sodUp, true), items, true),
        L({"/r/A/inner", "/r/B/sub", "/r/A/9.txt", "/r/B/1.txt", "/r/B/2.txt"}));
    EXPECT_EQ(Sorted(Settings(K::sokCurrentPath, false, false, TSortDirection::sodDown, true),
                     items, true),
              L({"/r/B/sub", "/r/A/inner", "/r/B/1.txt", "/r/B/2.txt", "/r/A/9.txt"}));
    // Kinds that do not order the folder groups keep them in order of first appearance.
    EXPECT_EQ(Sorted(Settings(K::sokSize, false, false, TSortDirection::sodUp, true), items, true),
              L({"/r/B/sub", "/r/A/inner", "/r/B/1.txt", "/r/B/2.txt", "/r/A/9.txt"}));
}

// The key has 17 digits, from the four-digit year down to the milliseconds, so text order is time
// order; one millisecond later sorts after. A null date also gives 17 characters.
TEST(SortEngine, DateKeysSortAsTime) {
    const QDateTime a(QDate(2024, 3, 9), QTime(8, 5, 1, 7));
    EXPECT_EQ(DateSortKey(a), QStringLiteral("20240309080501007"));
    EXPECT_LT(CompareText(DateSortKey(a), DateSortKey(a.addMSecs(1))), 0);
    EXPECT_EQ(DateSortKey(QDateTime()).size(), 17);
}

// ---- the bucket insertion of the original engine, as a reference ----

namespace {

// Keys compare integer kinds naturally with zeros ignored, and otherwise by the settings, negated
// for down; Texts orders names and paths and is never reversed.
struct TRefRule {
    const TSortSettings* S;
    int Keys(const QString& a, const QString& b) const {
        int c;
        if (TSortSettings::IsInteger(S->Kind()))
            c = CompareNatural(a, b, true);
        else if (S->NumbersByValue())
            c = CompareNatural(a, b, S->IgnoreLeadingZeros());
        else
            c = CompareText(a, b);
        return S->Direction() == TSortDirection::sodDown ? -c : c;
    }
    int Texts(const QString& a, const QString& b) const {
        return S->NumbersByValue() ? CompareNatural(a, b, S->IgnoreLeadingZeros())
                                   : CompareText(a, b);
    }
};

struct TRefBucket {
    QString Key;
    std::vector<int> Items;
};

// One folder group of the reference, with separate bucket lists for folders, files with a metadata
// value, and the other files.
struct TRefRun {
    const std::vector<TSortRecord>& R;
    std::vector<TRefBucket> Dirs, Meta, Files;

    // A binary search with mid rounded up; on an equal item it inserts right after that mid, and
    // otherwise at lo.
    void InsertItem(TRefBucket& b, int item, const TRefRule& rule) {
        const auto cmp = [&](int x, int y) {
            if (R[x].Name == R[y].Name)
                return rule.Texts(R[x].Path, R[y].Path);
            return rule.Texts(R[x].Name, R[y].Name);
        };
        int lo = 0, hi = int(b.Items.size()) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi + 1) / 2;
            const int c = cmp(item, b.Items[mid]);
            if (c < 0)
                hi = mid - 1;
            else if (c == 0) {
                b.Items.insert(b.Items.begin() + mid + 1, item);
                return;
            } else
                lo = mid + 1;
        }
        b.Items.insert(b.Items.begin() + lo, item);
    }
    // A key equal to an existing bucket's key adds the item to that bucket; otherwise a new bucket
    // is opened at lo, which keeps the list sorted by key.
    void Insert(std::vector<TRefBucket>& list, int item, const QString& key, const TRefRule& rule) {
        int lo = 0, hi = int(list.size()) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi + 1) / 2;
            const int c = rule.Keys(key, list[mid].Key);
            if (c < 0)
                hi = mid - 1;
            else if (c == 0) {
                InsertItem(list[mid], item, rule);
                return;
            } else
                lo = mid + 1;
        }
        list.insert(list.begin() + lo, TRefBucket{key, {item}});
    }
    // Folders are keyed by the user settings only for date, name and path kinds, and otherwise by
    // name in f's ascending name order. For metadata kinds, files with a value go by key and the
    // rest by name.
    void Distribute(int i, const TSortSettings& u, const TSortSettings& f, bool metaKind) {
        const TSortRecord& r = R[i];
        const K k = u.Kind();
        if (r.IsFolder) {
            const bool byU = k == K::sokCreationDate || k == K::sokModificationDate ||
                             k == K::sokCurrentName || k == K::sokCurrentPath;
            Insert(Dirs, i, byU ? r.Key : r.Name, TRefRule{byU ? &u : &f});
        } else if (metaKind) {
            if (r.HasMetaValue)
                Insert(Meta, i, r.Key, TRefRule{&u});
            else
                Insert(Files, i, r.Name, TRefRule{&f});
        } else {
            Insert(Files, i, r.Key, TRefRule{&u});
        }
    }
};

std::vector<int> ReferenceOrder(const TSortSettings& u, const std::vector<TSortRecord>& R) {
    // f is the fallback rule, name order ascending, with the other settings copied from u.
    TSortSettings f = u;
    f.SetKind(K::sokCurrentName);
    f.SetDirection(TSortDirection::sodUp);
    const K g = SortGroups().GroupOf(u.Kind());
    const bool metaKind =
        g == K::sokExifData || g == K::sokIptcData || g == K::sokImageData || g == K::sokAudioData;
    std::vector<TRefRun> groups;
    std::vector<int> firstOf;
    QHash<QString, int> byPath;
    for (int i = 0; i < int(R.size()); ++i) {
        // Without separate sub-folders every item has the empty path, so there is a single group.
        const QString path = u.SubDirsSeparately() ? R[i].Path : QString();
        if (!byPath.contains(path)) {
            byPath.insert(path, int(groups.size()));
            groups.push_back(TRefRun{R, {}, {}, {}});
            // firstOf keeps each group's first item, whose name, path or date then stands for the
            // whole group.
            firstOf.push_back(i);
        }
        groups[byPath[path]].Distribute(i, u, f, metaKind);
    }
    // Folder groups: binary insertion; among equal groups the order of first appearance.
    std::vector<int> order;
    const K k = u.Kind();
    // Kinds other than these four give every group the same empty text, so groups keep their order
    // of first appearance.
    const auto text = [&](int gi) -> QString {
        const TSortRecord& r = R[firstOf[gi]];
        switch (k) {
        case K::sokCurrentName:
            return r.Name;
        case K::sokCurrentPath:
            return r.Path;
        case K::sokCreationDate:
            return r.CreatedKey;
        case K::sokModificationDate:
            return r.ModifiedKey;
        default:
            return {};
        }
    };
    const bool flips = k == K::sokCurrentName || k == K::sokCurrentPath ||
                       k == K::sokCreationDate || k == K::sokModificationDate;
    for (int gi = 0; gi < int(groups.size()); ++gi) {
        int lo = 0, hi = int(order.size()) - 1;
        // Equal texts insert after the existing group, which keeps first appearance among equals;
        // only name, path and date kinds turn this order round for down.
        while (lo <= hi) {
            const int mid = (lo + hi + 1) / 2;
            int c = TRefRule{&u}.Texts(text(gi), text(order[mid]));
            if (flips && u.Direction() == TSortDirection::sodDown)
                c = -c;
            if (c < 0)
                hi = mid - 1;
            else
                lo = mid + 1; // equal: after it
        }
        order.insert(order.begin() + lo, gi);
    }
    std::vector<int> result;
    // Streams are emitted folders first, then metadata files, then the rest, each walking the
    // groups in the same order.
    for (auto stream : {&TRefRun::Dirs, &TRefRun::Meta, &TRefRun::Files})
        for (int gi : order)
            for (const TRefBucket& b : groups[gi].*stream)
                result.insert(result.end(), b.Items.begin(), b.Items.end());
    return result;
}

} // namespace

// Where the comparisons give a strict order, the stable sort and the bucket insertion
// of the historic engine produce the same list.
TEST(SortEngine, MatchesTheBucketInsertionOnRandomLists) {
    // A fixed seed gives up to 60 records per round with unique path and name. About one in five
    // records is a folder, only files get metadata, and keys come from a small set that includes
    // equal-valued numbers and case variants.
    std::mt19937 rng(4711);
    const QString nameChars = QStringLiteral("ab12x9.");
    const QStringList paths = {u"/r/a/"_s, u"/r/b/"_s, u"/r/a/c/"_s, u"/r/B/"_s, u"/q/"_s};
    const QStringList keys = {u"1"_s,     u"02"_s, u"10"_s,  u"9"_s, u"Canon"_s,
                              u"canon"_s, u"x5"_s, u"x05"_s, u""_s};
    const std::vector<K> kinds = {K::sokCurrentName, K::sokCurrentPath,  K::sokSize,
                                  K::sokExtension,   K::sokCreationDate, K::sokExifCameraMake,
                                  K::sokAudioTrack};
    for (int round = 0; round < 400; ++round) {
        std::vector<TSortRecord> records;
        QSet<QString> seen;
        const int n = std::uniform_int_distribution<int>(0, 60)(rng);
        while (int(records.size()) < n) {
            TSortRecord r;
            const int len = std::uniform_int_distribution<int>(1, 5)(rng);
            for (int i = 0; i < len; ++i)
                r.Name += nameChars[std::uniform_int_distribution<int>(0, 6)(rng)];
            r.Path = paths[std::uniform_int_distribution<int>(0, 4)(rng)];
            // Each path and name pair may occur only once, as an item exists once.
            if (seen.contains(r.Path + r.Name))
                continue; // an item exists once
            seen.insert(r.Path + r.Name);
            r.IsFolder = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
            r.HasMetaValue = !r.IsFolder && std::uniform_int_distribution<int>(0, 1)(rng);
            r.Key = keys[std::uniform_int_distribution<int>(0, int(keys.size()) - 1)(rng)];
            r.CreatedKey = keys[std::uniform_int_distribution<int>(0, 3)(rng)];
            records.push_back(r);
        }
        // Kind, numbers by value, zero handling, direction and sub-folder grouping are all drawn
        // at random for each round.
        TSortSettings s =
            Settings(kinds[std::uniform_int_distribution<int>(0, int(kinds.size()) - 1)(rng)],
                     std::uniform_int_distribution<int>(0, 1)(rng),
                     std::uniform_int_distribution<int>(0, 1)(rng),
                     std::uniform_int_distribution<int>(0, 1)(rng) ? TSortDirection::sodDown
                                                                   : TSortDirection::sodUp,
                     std::uniform_int_distribution<int>(0, 1)(rng));
        // Names without zeros and in one letter case never compare equal unless identical.
        ASSERT_EQ(SortOrder(s, records), ReferenceOrder(s, records))
            << "round " << round << " kind " << EnumToName(s.Kind()).toStdString();
    }
}
