/*
 * Tests the row model that shows the flat source list, plus the item list file reader and writer.
 * The fixture wires a temporary tree into a source root, a source list, and display items in that
 * order. Criteria and Options are process-wide, so the fixture copies the sort settings and the
 * colour switch first and restores them in TearDown. Rows are rebuilt only by sources.UpdateList.
 * GetColor and GetItem read the current rows on each call.
 */
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "support/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Members are constructed in declaration order. This gives the handler its states, the sources
// their root, and the display its sources and handler. The saved copies are taken before any test
// touches the shared settings.
struct Display : ::testing::Test {
    TempTree tree;
    TActionStates states;
    TActionHandler handler{states};
    TSourceInfoRoot root;
    TSources sources{root, Criteria()};
    TDisplayItems display{sources, handler, Criteria()};
    TSortSettings savedSort = Criteria().Sort().Copy();
    bool savedColors = Options().ChangeColors;

    // Criteria() and Options() outlive each test, so a change left here would leak into later
    // tests. The sort settings are assigned under their own lock.
    void TearDown() override {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().Assign(savedSort);
        Options().ChangeColors = savedColors;
    }
    // Writes the file under the temp tree, adds its full path to the root, and returns the node
    // found under that path.
    TSourceInfo* Add(const QString& relative) {
        root.AddFile(tree.writeFile(relative));
        return root.FindNode(tree.path(relative));
    }
    // Changes only the sort kind. The rows keep their old order until the caller runs
    // sources.UpdateList.
    void SortBy(TSortKind kind) {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().SetKind(kind);
    }
    QList<TColor> Colors() {
        QList<TColor> r;
        for (int i = 0; i < display.Count(); ++i)
            r << display.GetColor(i);
        return r;
    }
    QStringList Names() {
        QStringList r;
        for (int i = 0; i < display.Count(); ++i)
            r << display.GetItem(i)->CurrName();
        return r;
    }
};

// Short names keep the expected colour lists readable.
constexpr TColor W = clWhite;
constexpr TColor A = clAlternateBackground;

} // namespace

TEST_F(Display, EqualKeysShareABackgroundAndDatesGroupByDay) {
    Options().ChangeColors = true;
    const QDateTime day1(QDate(2024, 5, 1), QTime(8, 0));
    Add(u"a.jpg"_s)->SetLastModified(day1);
    // Ten hours after the first time still falls on the same day, so a and b share the first
    // background.
    Add(u"b.jpg"_s)->SetLastModified(day1.addSecs(3600 * 10)); // same day, later
    Add(u"c.txt"_s)->SetLastModified(day1.addDays(1));
    Add(u"d.txt"_s)->SetLastModified(day1.addDays(3));
    // The folder is added after the files, yet it is listed first.
    root.AddFolder(tree.root());

    SortBy(TSortKind::sokModificationDate);
    sources.UpdateList();
    EXPECT_EQ(display.Count(), 5);
    EXPECT_EQ(display.FolderCount(), 1);
    // A folder row's name is the last section of its path.
    EXPECT_EQ(Names(), (QStringList{tree.root().section(u'/', -1), u"a.jpg"_s, u"b.jpg"_s,
                                    u"c.txt"_s, u"d.txt"_s}));
    // Grouping by day: a and b share one day (W), c is the next day (A), and d two days later
    // switches back (W).
    EXPECT_EQ(Colors(), (QList<TColor>{clFolderBackground, W, W, A, W}));

    SortBy(TSortKind::sokExtension);
    sources.UpdateList();
    // By extension: the two jpg rows share W and the two txt rows share A.
    EXPECT_EQ(Colors(), (QList<TColor>{clFolderBackground, W, W, A, A}));

    Options().ChangeColors = false;
    // No UpdateList runs here, so GetColor reads the option on each call.
    EXPECT_EQ(Colors(), (QList<TColor>{clFolderBackground, W, W, W, W}));
}

TEST_F(Display, RowsEditsLocksAndChangeCounts) {
    TSourceInfo* a = Add(u"a.txt"_s);
    TSourceInfo* b = Add(u"b.txt"_s);
    TSourceInfo* c = Add(u"c.txt"_s);
    SortBy(TSortKind::sokCurrentName);
    sources.UpdateList();
    ASSERT_EQ(display.Count(), 3);

    TSourceInfo* item = nullptr;
    // Index 3 is one past the three rows: the call fails and leaves item null.
    EXPECT_FALSE(display.GetItemInfo(3, item));
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(display.GetItemInfo(-1, item));
    ASSERT_TRUE(display.GetItemInfo(1, item));
    EXPECT_EQ(item, b);

    // Manual reordering: insert before an index, append, delete; bad indexes are ignored.
    display.InsertItem(0, c);
    // Traced: after inserting c at 0 the rows are c,a,b,c. Inserting at 7 and deleting 9 are out
    // of range and change nothing. Deleting 3 drops the second c, leaving c,a,b.
    display.InsertItem(7, c);
    display.DeleteItem(9);
    display.DeleteItem(3);
    EXPECT_EQ(Names(), (QStringList{u"c.txt"_s, u"a.txt"_s, u"b.txt"_s}));
    // Appending a gives c,b,a after row 1 (the old a) is deleted.
    display.AddItem(a);
    display.DeleteItem(1);
    EXPECT_EQ(Names(), (QStringList{u"c.txt"_s, u"b.txt"_s, u"a.txt"_s}));
    // Rows are c,b,a. The selection names rows 2 and 0 twice and 5 out of range, yet the result
    // holds each row once, in row order, and skips the bad index.
    EXPECT_EQ(display.RowNames(TSelKind::slkSelOnly, {2, 0, 2, 5}),
              (QStringList{tree.path(u"c.txt"_s), tree.path(u"a.txt"_s)}));

    display.ChangeLockState(1, true);
    EXPECT_TRUE(a->FIsLocked);
    EXPECT_FALSE(b->FIsLocked);
    EXPECT_TRUE(c->FIsLocked);
    // Five is past the last row, so the lock a got above stays.
    display.ChangeLockState(5, false); // ignored
    EXPECT_TRUE(a->FIsLocked);
    display.ChangeLockState(0, false);
    EXPECT_FALSE(a->FIsLocked || b->FIsLocked || c->FIsLocked);

    // One new name and one planned move make the two file changes counted below. OnStateChanged
    // counts them only once UpdateDisplayStates has been planned and published, and it leaves that
    // activity neither running nor due.
    a->FNewName = u"x.txt"_s;
    b->MoveInfo().FProceed = true;
    states.UpdateDisplayStates().MarkAsPlanned();
    states.Publish(TActivity::UpdateDisplayStates);
    display.OnStateChanged(handler);
    EXPECT_EQ(display.FileChangesCount(), 2);
    EXPECT_EQ(display.FolderChangesCount(), 0);
    EXPECT_FALSE(states.UpdateDisplayStates().IsRunning());
    EXPECT_FALSE(states.UpdateDisplayStates().NeedsUpdate());
}

TEST_F(Display, TreeChangesDropTheFlatList) {
    TSourceInfo* a = Add(u"a.txt"_s);
    Add(u"b.txt"_s);
    sources.UpdateList();
    ASSERT_EQ(sources.SourceList().size(), 2);
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"a.txt"_s)), a);

    // The sources must drop their whole flat list and count no rows, rather than hold a pointer to
    // the destroyed node. UpdateList then rebuilds with b alone.
    root.Remove(tree.path(u"a.txt"_s)); // destroys the node: nothing may point at it now
    EXPECT_TRUE(sources.SourceList().isEmpty());
    EXPECT_EQ(display.Count(), 0);
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"a.txt"_s)), nullptr);
    sources.UpdateList();
    EXPECT_EQ(display.Count(), 1);
}

TEST_F(Display, RowsKeepTheirItemsAndOnlyListedItemsAreFoundByName) {
    TSourceInfo* a = Add(u"a.txt"_s);
    TSourceInfo* hidden = Add(u"b.txt"_s);
    // Excluded nodes are not listed, so lookup by full name does not find them.
    hidden->FIsIncluded = false; // in the tree, not in the list
    sources.UpdateList();
    ASSERT_EQ(display.Count(), 1);
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"a.txt"_s)), a);
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"b.txt"_s)), nullptr);
    EXPECT_EQ(sources.GetItemByFullName(tree.root()), nullptr); // a folder node, never listed

    // Renamed on disk by a task: the row still shows its item, found under its new name.
    a->SetCurrName(u"c.txt"_s);
    EXPECT_EQ(display.GetItem(0), a);
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"c.txt"_s)), a);
    EXPECT_EQ(display.RowNames(TSelKind::slkAll), QStringList{tree.path(u"c.txt"_s)});

    hidden->FIsIncluded = true;
    sources.UpdateList();
    EXPECT_EQ(sources.GetItemByFullName(tree.path(u"b.txt"_s)), hidden);
}

// Each encoding is written and read back. Latin-1 cannot hold the euro sign, and ASCII loses all
// three non-ASCII characters, each coming back as a question mark. The start bytes show that the
// UTF-16 files begin with a byte-order mark and the others with the plain path.
TEST(ItemListFile, EncodingsRoundTrip) {
    TempTree tree;
    const QStringList lines{u"/tmp/Ärger über €.txt"_s, u"/tmp/plain.txt"_s};
    struct Case {
        TListEncoding encoding;
        QString first; // what comes back of the first line
        QByteArray start;
    };
    const Case cases[] = {
        {TListEncoding::lenUtf8, lines[0], QByteArray("/tmp", 4)},
        {TListEncoding::lenSystem, lines[0], QByteArray("/tmp", 4)},
        {TListEncoding::lenUtf16LE, lines[0], QByteArray("\xFF\xFE/\0", 4)},
        {TListEncoding::lenUtf16BE, lines[0], QByteArray("\xFE\xFF\0/", 4)},
        {TListEncoding::lenLatin1, u"/tmp/Ärger über ?.txt"_s, QByteArray("/tmp", 4)},
        {TListEncoding::lenAscii, u"/tmp/?rger ?ber ?.txt"_s, QByteArray("/tmp", 4)},
    };
    for (const Case& c : cases) {
        // The same file is overwritten on each round.
        const QString file = tree.path(u"list.txt"_s);
        ASSERT_TRUE(WriteItemListFile(file, lines, c.encoding));
        EXPECT_TRUE(tree.read(u"list.txt"_s).startsWith(c.start)) << int(c.encoding);
        QStringList back;
        ASSERT_TRUE(ReadItemListFile(file, c.encoding, back));
        EXPECT_EQ(back, (QStringList{c.first, lines[1]})) << int(c.encoding);
    }
}

TEST(ItemListFile, MarksBlankLinesAndGarbage) {
    TempTree tree;
    QStringList lines;
    // A UTF-8 mark wins over the chosen Latin-1.
    tree.writeFile(u"a.txt"_s, "\xEF\xBB\xBF/x/\xC3\xA4.txt\r\n\r\n  \n/y.txt\r/z.txt");
    ASSERT_TRUE(ReadItemListFile(tree.path(u"a.txt"_s), TListEncoding::lenLatin1, lines));
    EXPECT_EQ(lines, (QStringList{u"/x/ä.txt"_s, u"/y.txt"_s, u"/z.txt"_s}));

    // Lines made of control bytes are dropped, leaving only the readable path.
    tree.writeFile(u"bin.txt"_s, QByteArray("\x00\x01\x02\n/ok.txt\n\x7f\x00", 14));
    ASSERT_TRUE(ReadItemListFile(tree.path(u"bin.txt"_s), TListEncoding::lenUtf8, lines));
    EXPECT_EQ(lines, QStringList{u"/ok.txt"_s});

    // `lines` still holds the previous result here; a failed read must also leave it empty.
    EXPECT_FALSE(ReadItemListFile(tree.path(u"missing.txt"_s), TListEncoding::lenUtf8, lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(
        WriteItemListFile(tree.path(u"no/such/folder/x.txt"_s), {u"a"_s}, TListEncoding::lenUtf8));
    // The filter text is fixed and does not depend on the chosen encoding.
    EXPECT_EQ(ItemListFileFilter(), u"Textdateien (*.txt)"_s);
}
