// The whole road of an add request: booked, loaded on the worker thread under the real
// coordinator and event loop, filtered, sorted and shown as rows with counts and colours.
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/settings/options.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Stands in for the windows and engine parts that own the other activities: marks them done
// at once, as the list view, the preview and the conflict check would.
class TStandIns : public IReadStateInfo {
public:
    // For each of the six activities owned by windows and engine parts that is due, this marks the
    // activity started, runs the Preview hook for CalculatePreview, marks it executed, and records
    // its name. That lets the coordinator move on without a real window.
    void OnStateChanged(TActionHandler& handler) override {
        TActionStates& s = handler.States();
        for (TActivity a : {TActivity::ClearFileLv, TActivity::FillFileLv, TActivity::ReposFileLv,
                            TActivity::CalculatePreview, TActivity::CheckForConflicts,
                            TActivity::UpdateDescrControls}) {
            if (s.IsToExecute(a)) {
                s.State(a).MarkAsStarted();
                if (a == TActivity::CalculatePreview && Preview)
                    Preview();
                s.State(a).MarkAsExecuted();
                Published.append(ActivityName(a));
            }
        }
        // The activity next due is recorded once as well. This is how activities run by the real
        // planner and sources, such as AddItems or UpdateList, show up in Published.
        if (auto a = s.ActivityToExecute(); a && !Published.contains(ActivityName(*a)))
            Published.append(ActivityName(*a));
    }
    // Set by a test; it runs between the start and executed marks of CalculatePreview, as a real
    // preview would.
    std::function<void()> Preview;
    QStringList Published;
};

// Polls the event loop until `done` holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        // A local event loop that quits after 5 ms lets the handler's timer and queued results
        // from the worker thread be delivered. A plain sleep would block them, and `done` would
        // never turn true.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Criteria and Options are shared by the whole process, so each test saves the display filter,
// text filter, sort, and options before it starts.
struct Flow : ::testing::Test {
    TActionStates states;
    TActionHandler handler{states};
    TSourceInfoRoot root;
    TStandIns standIns;
    std::unique_ptr<TPlanner> planner;
    std::unique_ptr<TSources> sources;
    std::unique_ptr<TDisplayItems> display;
    TDisplayFilter savedDisplay = Criteria().DisplayFilterCopy();
    TTextFilter savedText = Criteria().TextFilterCopy();
    TSortSettings savedSort = Criteria().Sort().Copy();
    TOptions savedOptions = Options();
    TempTree tree;

    void SetUp() override {
        planner = std::make_unique<TPlanner>(root, handler, Criteria());
        sources = std::make_unique<TSources>(root, Criteria());
        display = std::make_unique<TDisplayItems>(*sources, handler, Criteria());
        planner->SetSources(sources.get());
        handler.AddReceiver(&standIns);
        handler.StartTimer();
    }
    // The timer stops and the states settle before restoring, so no activity reads the criteria
    // while they are being assigned.
    void TearDown() override {
        handler.StopTimer();
        WaitFor([&] { return states.IsIdle(); });
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter() = savedDisplay;
        Criteria().TextFilter() = savedText;
        QMutexLocker sortLock(&Criteria().Sort().Lock());
        Criteria().Sort().Assign(savedSort);
        Options() = savedOptions;
    }
    // Idle again after having published something since `mark`.
    bool Settled() {
        // Needs both idle states and no load in progress in the planner.
        return WaitFor([&] { return states.IsIdle() && !planner->IsLoading(); });
    }
    void BookAndSettle(const QStringList& paths) {
        // Published is cleared and a publish is awaited before Settled. Otherwise Settled could
        // pass at once on the idle state seen before the booking took effect.
        standIns.Published.clear();
        planner->BookAddItems(paths, true);
        ASSERT_TRUE(WaitFor([&] { return !standIns.Published.isEmpty(); }));
        ASSERT_TRUE(Settled());
    }
    QStringList Rows() const {
        QStringList r;
        for (const QString& row : display->RowNames(TSelKind::slkAll))
            r << row.mid(tree.root().size() + 1);
        return r;
    }
};

} // namespace

TEST_F(Flow, FolderTreeIsLoadedFilteredSortedAndShown) {
    for (const char* f : {"photos/img10.jpg", "photos/img9.jpg", "photos/IMG2.jpg",
                          "photos/notes.txt", "photos/raw/img1.jpg"})
        tree.writeFile(QString::fromLatin1(f), "data");
    {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().SetKind(TSortKind::sokCurrentName);
        // With numbers read by value, img1, IMG2, img9, img10 order as 1, 2, 9, 10 rather than by
        // characters. Files follow both folders regardless of the folder they are in.
        Criteria().Sort().SetNumbersByValue(true);
    }
    Options().ChangeColors = true;

    BookAndSettle({tree.path(u"photos"_s)});

    // Folders first, then files in natural order of their names.
    EXPECT_EQ(Rows(), (QStringList{u"photos"_s, u"photos/raw"_s, u"photos/raw/img1.jpg"_s,
                                   u"photos/IMG2.jpg"_s, u"photos/img9.jpg"_s,
                                   u"photos/img10.jpg"_s, u"photos/notes.txt"_s}));
    EXPECT_EQ(display->FolderCount(), 2);
    // The counts hold the two folders and all five files, including the one in raw.
    EXPECT_EQ(sources->CountInfo().FolderCount, 2);
    EXPECT_EQ(sources->CountInfo().FileCount, 5);
    // The coordinator ran the chain in its order.
    EXPECT_EQ(standIns.Published.mid(0, 4),
              (QStringList{u"ClearFileLv"_s, u"AddItems"_s, u"UpdateList"_s, u"FillFileLv"_s}));
    EXPECT_TRUE(standIns.Published.contains(u"UpdateDisplayStates"_s));

    // Colours: folders have their own, each name is its own group, so files alternate.
    EXPECT_EQ(display->GetColor(0), clFolderBackground);
    const TColor first = display->GetColor(2);
    EXPECT_EQ(first, clWhite);
    EXPECT_EQ(display->GetColor(3), clAlternateBackground);
    EXPECT_EQ(display->GetColor(4), clWhite);
    // An index far past the seven rows yields white.
    EXPECT_EQ(display->GetColor(99), clWhite);

    // A preview run renames two files; the display states count them.
    TSourceInfo* item = nullptr;
    ASSERT_TRUE(display->GetItemInfo(3, item));
    EXPECT_EQ(item->CurrName(), u"IMG2.jpg"_s);
    // The check is case-sensitive, so IMG2 keeps its name. img10, img9, and img1 in raw get new
    // names, giving the three file changes awaited below.
    standIns.Preview = [&] {
        for (TSourceInfo* i : sources->SourceList())
            if (!i->FIsFolder && i->CurrName().startsWith(u"img"_s, Qt::CaseSensitive))
                i->FNewName = i->CurrName().toUpper();
    };
    states.CalculatePreview().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return display->FileChangesCount() == 3; }));
    EXPECT_EQ(display->FolderChangesCount(), 0);
    EXPECT_EQ(display->ChangesCount(), 3);

    // The text filter keeps jpg files only.
    {
        std::lock_guard lock(Criteria().Lock());
        // Filtering on the extension keeps the four jpg files. The excluded count of 3 is
        // notes.txt and the two folders.
        Criteria().TextFilter().SetKind(TSortKind::sokExtension);
        Criteria().TextFilter().SetIncludeText(u"jpg"_s);
    }
    standIns.Published.clear();
    // A changed filter takes effect only when UpdateList runs, as planned here.
    states.UpdateList().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"UpdateList"_s); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(display->Count(), 4);
    EXPECT_EQ(Criteria().ExcludedCount(), 3);
}

TEST_F(Flow, SubFolderSwitchReadsFoldersAgainAndHidesThem) {
    tree.writeFile(u"top/a.txt"_s);
    tree.writeFile(u"top/sub/b.txt"_s);
    {
        std::lock_guard lock(Criteria().Lock());
        // With sub-folders off, the add lists only the top folder row, and no files are counted,
        // not even a.txt.
        Criteria().DisplayFilter().SetIncludeSubDirs(false);
    }
    BookAndSettle({tree.path(u"top"_s)});
    EXPECT_EQ(Rows(), QStringList{u"top"_s});
    EXPECT_EQ(sources->CountInfo().FileCount, 0);

    standIns.Published.clear();
    {
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter().SetIncludeSubDirs(true);
    }
    // Turning sub-folders on makes UpdateList book a new AddItems that reads the folders again.
    // The rows become top, sub, a.txt and b.txt.
    states.UpdateList().MarkAsPlanned(); // as the display filter buttons do
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"AddItems"_s); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(sources->CountInfo().FileCount, 2);
    EXPECT_EQ(display->Count(), 4);

    standIns.Published.clear();
    {
        std::lock_guard lock(Criteria().Lock());
        Criteria().DisplayFilter().SetIncludeSubDirs(false);
    }
    states.UpdateList().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"UpdateList"_s); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Rows(), QStringList{u"top"_s});
    // Turning them off again hides the files but keeps them in the tree.
    EXPECT_EQ(sources->CountInfo().FileCount, 2); // hidden, not removed
}

TEST_F(Flow, RemoveClearAndClearListOption) {
    tree.writeFile(u"d/a.txt"_s);
    tree.writeFile(u"d/b.txt"_s);
    tree.writeFile(u"e/c.txt"_s);
    BookAndSettle({tree.path(u"d"_s)});
    ASSERT_EQ(display->Count(), 3);

    standIns.Published.clear();
    // Removing the folder item d drops only its row, while b.txt stays listed as its own item.
    planner->BookRemoveItems({tree.path(u"d/a.txt"_s), tree.path(u"d"_s)});
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"DelItems"_s); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Rows(), QStringList{u"d/b.txt"_s}); // the folder item went, its file stayed
    EXPECT_TRUE(standIns.Published.contains(u"ReposFileLv"_s));

    // With ClearList set, a new add first empties the list, so only c.txt remains.
    Options().ClearList = true;
    BookAndSettle({tree.path(u"e/c.txt"_s)});
    EXPECT_EQ(Rows(), QStringList{u"e/c.txt"_s});
    EXPECT_EQ(sources->CountInfo().FileCount, 1);

    Options().ClearList = false;
    standIns.Published.clear();
    planner->BookClear();
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"ClearList"_s); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(display->Count(), 0);
    // BookClear empties both the rows and the root.
    EXPECT_EQ(root.RootCount(), 0);
}

TEST_F(Flow, CancelledAddStillRebuildsTheList) {
    for (int i = 0; i < 300; ++i)
        tree.writeFile(u"many/f%1.txt"_s.arg(i));
    standIns.Published.clear();
    planner->BookAddItems({tree.path(u"many"_s)}, true);
    // The cancel is planned right after booking. Whatever had been found is still listed, and the
    // row count equals the folder and file counts.
    states.CancelAddItems().MarkAsPlanned();
    ASSERT_TRUE(WaitFor([&] { return standIns.Published.contains(u"UpdateList"_s); }));
    ASSERT_TRUE(Settled());
    // Whatever was found before the cancel is listed; the list is consistent with the tree.
    EXPECT_EQ(display->Count(), sources->CountInfo().FolderCount + sources->CountInfo().FileCount);
}

TEST_F(Flow, ItemListImportAndExport) {
    tree.writeFile(u"x/ä b.txt"_s);
    tree.writeFile(u"x/c.txt"_s);
    const QString list =
        tree.writeFile(u"list.txt"_s, (tree.path(u"x/ä b.txt"_s) + u"\r\n\r\n"_s +
                                       tree.path(u"x/c.txt"_s) + u"\n/does/not/exist\n"_s)
                                          .toUtf8());
    standIns.Published.clear();
    ASSERT_TRUE(ImportItemList(list, TListEncoding::lenUtf8, *planner));
    ASSERT_TRUE(WaitFor([&] { return !standIns.Published.isEmpty(); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Rows(), (QStringList{u"x/c.txt"_s, u"x/ä b.txt"_s})); // by code unit, ä last

    const QString out = tree.path(u"out.txt"_s);
    // Row 1 is the ä file and index 7 is out of range, so only one path is written, in UTF-16BE.
    ASSERT_TRUE(
        ExportItemList(out, TListEncoding::lenUtf16BE, *display, TSelKind::slkSelOnly, {1, 7}));
    QStringList lines;
    ASSERT_TRUE(ReadItemListFile(out, TListEncoding::lenUtf8, lines)); // the mark wins
    EXPECT_EQ(lines, QStringList{tree.path(u"x/ä b.txt"_s)});
}
