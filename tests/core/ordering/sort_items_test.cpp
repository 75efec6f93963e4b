#include "core/items/source_info.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_engine.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;
using K = TSortKind;

namespace {

// A small tree below /r/: folder "pics" (added by the user) holding files, plus loose files.
struct TTree {
    std::unique_ptr<TSourceInfo> Root = TSourceInfo::CreateAsRoot(u"/r/"_s);
    TSourceInfo* Pics = nullptr;

    TSourceInfo* Add(TSourceInfo* parent, const QString& name, bool folder, qint64 size = 0,
                     bool included = true) {
        TIOInfo io;
        io.Name = name;
        io.IsFolder = folder;
        io.Size = size;
        io.IsIncluded = included;
        io.LastModified = io.Created = QDateTime(QDate(2020, 1, 1), QTime(12, 0));
        auto node = std::make_unique<TSourceInfo>(io, parent, false);
        node->FSize = size;
        return parent->AddChild(std::move(node));
    }
};

QStringList Names(const QList<TSourceInfo*>& items) {
    QStringList r;
    for (const TSourceInfo* i : items)
        r << i->CurrName();
    return r;
}

} // namespace

TEST(SortItems, ItemsSortBySizeAndByMetadata) {
    TTree t;
    t.Pics = t.Add(t.Root.get(), u"pics"_s, true);
    TSourceInfo* a = t.Add(t.Pics, u"a.jpg"_s, false, 10);
    TSourceInfo* b = t.Add(t.Pics, u"b.jpg"_s, false, 9);
    TSourceInfo* c = t.Add(t.Root.get(), u"c.txt"_s, false, 100);
    a->MetaInfo().EditExif().CameraMake = u"Nikon"_s;
    b->MetaInfo().EditExif().CameraMake = u"  "_s; // blank: ordered among the other files
    const QList<TSourceInfo*> items = {c, a, t.Pics, b};

    TSortSettings s;
    s.SetKind(K::sokSize);
    EXPECT_EQ(Names(SortItems(s, items)),
              (QStringList{u"pics"_s, u"b.jpg"_s, u"a.jpg"_s, u"c.txt"_s}));
    EXPECT_EQ(GetSortKey(*c, K::sokSize), u"100"_s);
    s.SetKind(K::sokExifCameraMake);
    EXPECT_EQ(Names(SortItems(s, items)),
              (QStringList{u"pics"_s, u"a.jpg"_s, u"b.jpg"_s, u"c.txt"_s}));
    s.SetKind(K::sokCurrentPath);
    s.SetSubDirsSeparately(true);
    // Files in /r/ before files in /r/pics/; the folder first of all.
    EXPECT_EQ(Names(SortItems(s, items)),
              (QStringList{u"pics"_s, u"c.txt"_s, u"a.jpg"_s, u"b.jpg"_s}));
    TSortedSources run;
    run.SortItems(s, items);
    EXPECT_EQ(run.SourceInfoList(), SortItems(s, items));
    EXPECT_EQ(GetSortKey(*a, K::sokModificationDate), u"20200101120000000"_s);
    EXPECT_EQ(GetSortKey(*a, K::sokNewName), u"a.jpg"_s); // no group: the current name
}

// Items are read in place and their keys made one at a time; the order must be the one the
// engine gives for the same values as records.
TEST(SortItems, OrderMatchesTheEngineOnRecordsOfTheItems) {
    TTree t;
    int clock = 0;
    const auto add = [&](TSourceInfo* parent, const QString& name, bool folder, qint64 size) {
        TSourceInfo* item = t.Add(parent, name, folder, size);
        // Creation follows the walk, modification runs against it: the folder groups' orders
        // by either date differ.
        const QDateTime start(QDate(2020, 1, 1), QTime(12, 0));
        item->SetCreated(start.addSecs(clock));
        item->SetLastModified(start.addSecs(-clock));
        ++clock;
        return item;
    };
    QList<TSourceInfo*> items; // siblings mostly in a row, as a folder walk gives them
    TSourceInfo* b = items.emplace_back(add(t.Root.get(), u"B"_s, true, 0));
    TSourceInfo* a = items.emplace_back(add(t.Root.get(), u"a"_s, true, 0));
    // Keys in a row that repeat and then change (sizes 20, 20, 5, 7), identical names in
    // several folders, numbers with and without leading zeros.
    items << add(b, u"x10.txt"_s, false, 20) << add(b, u"x9.txt"_s, false, 20)
          << add(b, u"same.txt"_s, false, 5) << add(b, u"w.txt"_s, false, 7);
    TSourceInfo* sub = items.emplace_back(add(a, u"sub"_s, true, 0));
    items << add(a, u"same.txt"_s, false, 10) << add(a, u"y.TXT"_s, false, 20)
          << add(a, u"x09.txt"_s, false, 25) << add(sub, u"same.txt"_s, false, 5)
          << add(t.Root.get(), u"z.txt"_s, false, 99);

    for (K kind : {K::sokCurrentName, K::sokCurrentPath, K::sokSize, K::sokExtension,
                   K::sokCreationDate, K::sokModificationDate})
        for (int variant = 0; variant < 8; ++variant) {
            TSortSettings s;
            s.SetKind(kind);
            s.SetSubDirsSeparately(variant & 1);
            s.SetDirection(variant & 2 ? TSortDirection::sodDown : TSortDirection::sodUp);
            s.SetNumbersByValue(variant & 4);
            s.SetIgnoreLeadingZeros(variant & 4);
            std::vector<TSortRecord> records;
            for (const TSourceInfo* item : items) {
                TSortRecord r;
                r.IsFolder = item->FIsFolder;
                r.Name = item->CurrName();
                r.Path = item->CurrPath();
                r.Key = GetSortKey(*item, kind);
                r.CreatedKey = DateSortKey(item->Created());
                r.ModifiedKey = DateSortKey(item->LastModified());
                records.push_back(r);
            }
            QList<TSourceInfo*> expected;
            for (int i : SortOrder(s, records))
                expected << items[i];
            EXPECT_EQ(SortItems(s, items), expected)
                << EnumToName(kind).toStdString() << " variant " << variant;
        }
}

TEST(SortItems, FilterPassReadsTheItems) {
    TTree t;
    t.Pics = t.Add(t.Root.get(), u"pics"_s, true);
    TSourceInfo* inside = t.Add(t.Pics, u"inside.jpg"_s, false);
    TSourceInfo* loose = t.Add(t.Root.get(), u"loose.txt"_s, false);
    TCriteria criteria;
    criteria.DisplayFilter().SetIncludeSubDirs(false);
    criteria.SetTextFilter(K::sokExtension, {}, u".TXT"_s);
    TFilterPass pass(criteria);
    EXPECT_TRUE(pass.Accept(*t.Pics));
    EXPECT_FALSE(pass.Accept(*inside)); // found inside an added folder
    EXPECT_FALSE(pass.Accept(*loose));  // its extension is excluded by the text filter
}
