/*
 * Tests conflict detection for planned renames and moves. The table-driven test lays out files in
 * a temp tree through TEngineFixture, loads items, adds replace, remove or move operations, runs
 * the engine and compares the listed conflicts and each row's FIsConflict flag. The other tests
 * call CheckConflicts directly on a TConflictRows of folders and name rows with a cancel flag and
 * read the TConflictResult by row index: across threads, for targets already on disk, and for
 * skipped or cancelled rows. One test checks that the run-length storage of row infos returns each
 * row's own info, and the last checks the message text and item lookup of a found conflict.
 */
#include "engine_fixture.h"

#include "core/engine/conflicts_engine.h"
#include "platform/fs_rules.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

using PT = TOperationPartType;
using OT = TOperationType;
using test::Rec;
using test::TEngineFixture;

// A case-sensitive search for the given text, meant to be paired with By.
std::unique_ptr<TSerData> Find(const QString& text) {
    auto r = Rec<TTextOcsData>(PT::optReplaceOcs);
    r->FText = text;
    r->FIgnoreCase = false;
    return r;
}

// The text that replaces what Find matched.
std::unique_ptr<TSerData> By(const QString& text) {
    auto r = Rec<TTextData>(PT::optReplaceWithText);
    r->FText = text;
    return r;
}

struct Case {
    const char* name;
    QStringList loaded;    // items, in display order
    QStringList onDiskToo; // files that exist but are not listed
    QStringList unchecked;
    std::function<void(TEngineFixture&)> actions;
    // Each entry is a path relative to the tree, a space and the conflict type's name.
    QStringList conflicts; // relative full name and conflict type, sorted
};

TEST(Conflicts, KindsAndDuplicateRules) {
    // 300 characters, which the test expects to be reported as too long.
    const QString longName(300, u'x');
    const Case cases[] = {
        {"case-only rename onto nothing is fine",
         {u"a.txt"_s},
         {},
         {},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(u"A"_s)); },
         {}},
        {"case-only rename onto another file that exists",
         {u"a.txt"_s},
         {u"A.txt"_s},
         {},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(u"A"_s)); },
         {u"a.txt cftFileExists"_s}},
        {"name too long",
         {u"a.txt"_s},
         {},
         {},
         [longName](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(longName)); },
         {u"a.txt cftNameToLong"_s}},
        {"only an extension left",
         {u"photo.jpg"_s, u"b.jpg"_s},
         {},
         {u"b.jpg"_s},
         [](TEngineFixture& f) {
             // Removing the name part leaves only the extension; b.jpg is unchecked, so only
             // photo.jpg is expected to be flagged.
             auto r = Rec<TNameExtData>(PT::optRemoveNameExt);
             f.Add(OT::otRemove, std::move(r));
         },
         {u"photo.jpg cftNameEmpty"_s}},
        {"two files plan the same name: the first keeps it",
         {u"a1.txt"_s, u"a2.txt"_s, u"a3.txt"_s},
         {},
         {},
         [](TEngineFixture& f) {
             // a1.txt and a3.txt both become ax.txt while a2.txt keeps its name; a3.txt, later in
             // display order, is the one flagged.
             f.Add(OT::otReplace, Find(u"1"_s), By(u"x"_s));
             f.Add(OT::otReplace, Find(u"3"_s), By(u"x"_s));
         },
         {u"a3.txt cftNameDuplicate"_s}},
        {"the name of an unchecked sibling is taken",
         {u"a.txt"_s, u"b.txt"_s},
         {},
         {u"b.txt"_s},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(u"b"_s)); },
         {u"a.txt cftFileExists"_s}},
        {"a folder onto an existing sibling folder",
         {u"old/"_s},
         {u"new/keep"_s},
         {},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"old"_s), By(u"new"_s)); },
         {u"old cftDirExists"_s}},
        {"a file onto an existing folder",
         {u"a"_s},
         {u"b/keep"_s},
         {},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(u"b"_s)); },
         {u"a cftDirExists"_s}},
        {"an item that follows its renamed folder keeps its target",
         {u"old/"_s, u"old/y.txt"_s, u"old/x.txt"_s},
         {},
         {},
         [](TEngineFixture& f) {
             f.Add(OT::otReplace, Find(u"old"_s), By(u"new"_s));
             f.Add(OT::otReplace, Find(u"y"_s), By(u"x"_s));
         },
         {u"old/y.txt cftNameDuplicate"_s}},
        {"a slash cannot stand in a name",
         {u"a.txt"_s},
         {},
         {},
         [](TEngineFixture& f) { f.Add(OT::otReplace, Find(u"a"_s), By(u"a/b"_s)); },
         {u"a.txt cftInvalidChars"_s}},
        {"a move to a drive that is not there",
         {u"a.txt"_s},
         {},
         {},
         [](TEngineFixture& f) {
             // A target path under a root folder that the test expects not to exist.
             auto r = Rec<TMoveCopyData>(PT::optMoveData);
             r->FFileName = u"/quillon-no-such-drive/x"_s;
             f.Add(OT::otMoveData, std::move(r));
         },
         {u"a.txt cftDriveNotAvailable"_s}},
        {"two moves onto the same target",
         {u"s1/a.txt"_s, u"s2/b.txt"_s},
         {},
         {},
         [](TEngineFixture& f) {
             // Both files move into out, and b.txt is renamed to a.txt, so both want out/a.txt;
             // s2/b.txt, later in display order, is flagged.
             auto r = Rec<TMoveCopyData>(PT::optMoveData);
             r->FFileName = f.Tree.path(u"out"_s);
             f.Add(OT::otMoveData, std::move(r));
             f.Add(OT::otReplace, Find(u"b"_s), By(u"a"_s));
         },
         {u"s2/b.txt cftNameDuplicate"_s}},
        {"files moved together, one onto a name taken there",
         {u"s/a.txt"_s, u"s/b.txt"_s},
         {u"out/b.txt"_s},
         {},
         [](TEngineFixture& f) {
             // out/b.txt already exists on disk, so only s/b.txt collides when both files are
             // moved there.
             auto r = Rec<TMoveCopyData>(PT::optMoveData);
             r->FFileName = f.Tree.path(u"out"_s);
             f.Add(OT::otMoveData, std::move(r));
         },
         {u"s/b.txt cftFileExists"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEngineFixture f;
        // The expected results assume POSIX naming rules, such as case-sensitive names and the
        // slash as separator, so the test stops on any other file system.
        ASSERT_EQ(RulesForPath(f.Tree.root()), TFsRules::Posix) << "needs a Linux file system";
        for (const QString& extra : c.onDiskToo)
            f.Tree.writeFile(extra);
        f.Load(c.loaded);
        for (const QString& u : c.unchecked)
            f.Item(u)->FIsChecked = false;
        c.actions(f);
        f.Run();
        EXPECT_EQ(f.ConflictNames(), c.conflicts);
        // Every row must be flagged exactly when its path appears in the expected list; section
        // takes the path before the space.
        for (const TSourceInfo* r : f.Rows()) {
            const bool listed =
                std::any_of(c.conflicts.begin(), c.conflicts.end(), [&](const QString& entry) {
                    return f.Tree.path(entry.section(u' ', 0, 0)) == r->FullName();
                });
            EXPECT_EQ(r->FIsConflict, listed) << r->FullName().toStdString();
        }
    }
}

// Large checks are shared out to several threads by ranges of rows; duplicates across the
// ranges still go to the first row in display order, and each range sees the disk.
TEST(Conflicts, LargeCheckKeepsDisplayOrderAcrossThreads) {
    test::TempTree tree;
    tree.writeFile(u"taken.txt"_s);
    const QString folder = tree.root() + u'/';
    // Rows 0 to 699 each claim one of the 700 targets first; every later row reuses one of them.
    constexpr int kRows = 9000, kTargets = 700;
    TConflictRows rows;
    rows.Folders.push_back({folder, folder});
    for (int i = 0; i < kRows; ++i)
        rows.Add({u"f%1.txt"_s.arg(i), u"t%1.txt"_s.arg(i % kTargets)});
    // The last row, 8999, would want t599.txt; it is renamed to a name taken on disk instead, so
    // it gets cftFileExists and no duplicate.
    rows.Rows.back().NewName = u"taken.txt"_s;
    const std::atomic<bool> cancel{false};
    const TConflictResult res = CheckConflicts(rows, cancel);
    ASSERT_FALSE(res.Cancelled);
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        const auto c = res.Conflict(std::size_t(i));
        if (i == kRows - 1)
            EXPECT_EQ(c, TConflictType::cftFileExists);
        else if (i < kTargets)
            EXPECT_FALSE(c.has_value());
        else
            EXPECT_EQ(c, TConflictType::cftNameDuplicate);
    }
    // 9000 rows minus 700 first claims gives 8300 conflicts: 8299 duplicates plus the row that
    // targets taken.txt.
    EXPECT_EQ(res.List.size(), kRows - kTargets);
}

// Many rows planning into one folder have it listed once instead of asking for each target;
// what the disk holds there must be found all the same, whichever way the folder is read.
TEST(Conflicts, TargetsTakenOnDiskAreFoundWithOrWithoutAListing) {
    test::TempTree tree;
    tree.writeFile(u"file.txt"_s);
    tree.writeFile(u"Ärger.txt"_s);
    tree.writeFile(u"sub/inner.txt"_s);
    QDir(tree.root()).mkdir(u"dir"_s);
    // The test expects a link to a folder to count as a folder and a link whose target is missing
    // to count as a file.
    ASSERT_TRUE(QFile::link(tree.path(u"dir"_s), tree.path(u"dirlink"_s)));
    ASSERT_TRUE(QFile::link(tree.path(u"gone"_s), tree.path(u"dangling"_s)));
    const QString folder = tree.root() + u'/';
    const std::vector<std::pair<QString, std::optional<TConflictType>>> targets{
        {u"file.txt"_s, TConflictType::cftFileExists},
        {u"Ärger.txt"_s, TConflictType::cftFileExists},
        {u"ärger.txt"_s, std::nullopt}, // names are exact here
        {u"dir"_s, TConflictType::cftDirExists},
        {u"dirlink"_s, TConflictType::cftDirExists},
        {u"dangling"_s, TConflictType::cftFileExists},
        {u"sub/inner.txt"_s, TConflictType::cftFileExists},
        {u"free.txt"_s, std::nullopt},
    };
    // The same targets are checked once alone and once among 40 extra rows, and must give the same
    // results either way.
    for (const int padding : {0, 40}) {
        SCOPED_TRACE(padding);
        TConflictRows rows;
        rows.Folders.push_back({folder, folder});
        for (const auto& [name, expected] : targets)
            rows.Add({u"src-"_s + QString::number(rows.Rows.size()), name});
        for (int i = 0; i < padding; ++i)
            rows.Add({u"p%1"_s.arg(i), u"q%1"_s.arg(i)});
        const std::atomic<bool> cancel{false};
        const TConflictResult res = CheckConflicts(rows, cancel);
        for (std::size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(res.Conflict(i), targets[i].second) << targets[i].first.toStdString();
        for (std::size_t i = targets.size(); i < rows.Rows.size(); ++i)
            EXPECT_FALSE(res.Conflict(i).has_value());
    }
}

// A row without an item is skipped, and a cancelled check decides no row: the hand-over leaves
// the flags of such rows' items as they were.
TEST(Conflicts, SkippedRowsAndACancelledCheckDecideNothing) {
    test::TempTree tree;
    tree.writeFile(u"taken.txt"_s);
    const QString folder = tree.root() + u'/';
    TConflictRows rows;
    rows.Folders.push_back({folder, folder});
    rows.Add({u"a.txt"_s, u"taken.txt"_s});
    // This row has no item.
    rows.Add({}, {.Present = 0});
    // Unchecked and aiming at a taken name, yet the test expects it to be reached and given no
    // conflict.
    rows.Add({u"b.txt"_s, u"taken.txt"_s}, {.IsChecked = 0});
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        const std::atomic<bool> cancel{cancelled};
        const TConflictResult res = CheckConflicts(rows, cancel);
        EXPECT_EQ(res.Cancelled, cancelled);
        EXPECT_EQ(res.Reached(0), !cancelled);
        EXPECT_EQ(res.Conflict(0),
                  cancelled ? std::nullopt : std::optional(TConflictType::cftFileExists));
        // A row without an item is never reached, cancelled or not.
        EXPECT_FALSE(res.Reached(1));
        EXPECT_EQ(res.Reached(2), !cancelled);
        EXPECT_FALSE(res.Conflict(2).has_value());
        // Only row 0 is listed when the check runs; a cancelled check lists nothing.
        EXPECT_EQ(res.List.size(), cancelled ? 0 : 1);
    }
}

// The rows' folders and flags are kept as runs of equal infos; each row must get its own back
// wherever the runs start and end.
TEST(Conflicts, RowInfosComeBackRowByRow) {
    TConflictRowInfos infos;
    std::vector<TConflictRowInfo> expected;
    quint32 folder = 0;
    for (int run = 1; expected.size() < 2000; ++run) {
        TConflictRowInfo info;
        // The folder grows by run % 3, so every third run keeps the previous folder, and the flags
        // vary with run % 5 and run % 7.
        info.Folder = folder += quint32(run % 3);
        info.IsChecked = run % 5 != 0;
        info.Present = run % 7 != 0;
        // Runs have uneven lengths: 37, 74 and 111 rows for the first three runs, then 148 % 131 =
        // 17.
        for (int i = 0; i < run * 37 % 131; ++i) {
            infos.Append(info);
            expected.push_back(info);
        }
    }
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        ASSERT_TRUE(infos[row] == expected[row]) << row;
}

TEST(Conflicts, MessagesAreTranslatable) {
    TEngineFixture f;
    f.Load({u"a.txt"_s});
    f.Tree.writeFile(u"b.txt"_s);
    // a.txt renamed to b.txt, which already exists on disk, gives exactly one conflict.
    f.Add(OT::otReplace, Find(u"a"_s), By(u"b"_s));
    f.Run();
    ASSERT_EQ(f.Conflicts->GetCount(), 1);
    EXPECT_EQ(f.Conflicts->GetConflictText(0), u"Datei existiert bereits"_s);
    EXPECT_EQ(f.Conflicts->GetItem(0), f.Item(u"a.txt"_s));
    // An index past the last conflict gives a null item.
    EXPECT_EQ(f.Conflicts->GetItem(5), nullptr);
}

} // namespace
} // namespace quillon
