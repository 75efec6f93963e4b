#include "core/engine/task.h"
#include "core/engine/task_context.h"
#include "core/items/source_root.h"
#include "core/ordering/sort_engine.h"
#include "core/settings/options.h"

#include "platform/file_names.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {
namespace {

using Decider = std::function<TFailureHandlingType(TTask&, IAmFileOperation&, int)>;

void Collect(TSourceInfo* node, QList<TSourceInfo*>& out) {
    for (TSourceInfo* child : node->Childs()) {
        if (child->FIsIncluded)
            out.append(child);
        Collect(child, out);
    }
}

class Execution : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(store.Open(data.path(), &error)) << error.toStdString();
    }

    TSourceInfo* AddFile(const QString& rel, const QByteArray& content = "x") {
        root.AddFile(tree.writeFile(rel, content));
        return root.FindNode(tree.path(rel));
    }
    TSourceInfo* AddFolder(const QString& rel) {
        root.AddFolder(tree.makeDir(rel));
        return root.FindNode(tree.path(rel));
    }
    QList<TSourceInfo*> Items() {
        QList<TSourceInfo*> items;
        for (int i = 0; i < root.RootCount(); ++i)
            Collect(root.Root(i), items);
        return items;
    }
    TTaskContext Context() {
        TTaskContext c = MakeTaskContext(&root, Items());
        c.RemEmptyDirs = remDirs;
        c.SkipFailures = skipFailures;
        return c;
    }

    // Runs one task to its end; `decide` answers failures (skip by default).
    TCount Run(TDisplayMode mode, const Decider& decide = {}) {
        TTask task(mode, Context(), &store);
        QString error;
        EXPECT_TRUE(task.Prepare(&error)) << error.toStdString();
        task.OnError = [&](IAmFileOperation& op, int index) {
            errors.append(op.GetItem(index)->FailureMsg());
        };
        task.Start();
        while (task.IsWaiting()) {
            const int index = task.Current()->GetCountOf().Processed;
            task.Decide(decide ? decide(task, *task.Current(), index)
                               : TFailureHandlingType::fhtIgnore);
        }
        const TCount counts = task.Counts();
        task.Close();
        return counts;
    }

    test::TempTree tree;
    QTemporaryDir data;
    THistoryStore store;
    TSourceInfoRoot root;
    TRemDirType remDirs = TRemDirType::rmdNone;
    bool skipFailures = false;
    QStringList errors;
};

TEST_F(Execution, FolderAndFileInItRenamedInOneTaskThenUndoneAndRedone) {
    TSourceInfo* folder = AddFolder(QStringLiteral("A"));
    TSourceInfo* file = AddFile(QStringLiteral("A/x.txt"), "content");
    folder->FNewName = QStringLiteral("B");
    file->FNewName = QStringLiteral("y.txt");

    TCount c = Run(TDisplayMode::dpmRename);
    EXPECT_EQ(c.Errors, 0);
    EXPECT_EQ(c.Processed, 2);
    EXPECT_EQ(tree.read(QStringLiteral("B/y.txt")), QByteArray("content"));
    EXPECT_FALSE(tree.exists(QStringLiteral("A")));
    EXPECT_EQ(file->FullName(), tree.path(QStringLiteral("B/y.txt")));
    ASSERT_EQ(store.Undo().GetListsCount(), 1);
    EXPECT_EQ(store.Undo().GetLastCountOverall(), 2);

    c = Run(TDisplayMode::dpmUndo);
    EXPECT_EQ(c.Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("A/x.txt")), QByteArray("content"));
    EXPECT_FALSE(tree.exists(QStringLiteral("B")));
    EXPECT_EQ(file->FullName(), tree.path(QStringLiteral("A/x.txt"))); // the live tree follows
    EXPECT_EQ(store.Undo().GetListsCount(), 0);
    EXPECT_EQ(store.Redo().GetListsCount(), 1);

    c = Run(TDisplayMode::dpmRedo);
    EXPECT_EQ(c.Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("B/y.txt")), QByteArray("content"));
    EXPECT_EQ(store.Undo().GetListsCount(), 1);
    EXPECT_EQ(store.Redo().GetListsCount(), 0);

    // The history outlives the store: a new process undoes what this one did.
    store.Close();
    THistoryStore later;
    ASSERT_TRUE(later.Open(data.path()));
    ASSERT_EQ(later.Undo().GetListsCount(), 1);
    TTask undo(TDisplayMode::dpmUndo, TTaskContext{}, &later);
    ASSERT_TRUE(undo.Prepare());
    undo.Start();
    EXPECT_TRUE(undo.IsFinished());
    undo.Close();
    EXPECT_TRUE(tree.exists(QStringLiteral("A/x.txt")));
}

// Large runs prepare the next batch of files while the current one is renamed, and when no
// failure can stop the run (the command line skips them all) rename a batch on two threads:
// failures in any batch, the journal records of every batch and the order of the replay must
// come out as from one item at a time.
class LargeExecution : public Execution, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(AskedOrSkipped, LargeExecution, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? std::string("SkipAll") : std::string("Ask");
                         });

TEST_P(LargeExecution, RenameWithFailuresInEveryBatchIsUndoneFromTheJournal) {
    skipFailures = GetParam();
    constexpr int kFiles = 1500;
    const auto oldName = [](int i) {
        return QStringLiteral("d%1/f%2.txt").arg(i % 5).arg(i, 4, 10, QLatin1Char('0'));
    };
    const auto newName = [](int i) {
        return QStringLiteral("d%1/g%2.txt").arg(i % 5).arg(i, 4, 10, QLatin1Char('0'));
    };
    QList<TSourceInfo*> files;
    for (int i = 0; i < kFiles; ++i) {
        TSourceInfo* f = AddFile(oldName(i));
        f->FNewName = QStringLiteral("g%1.txt").arg(i, 4, 10, QLatin1Char('0'));
        files.append(f);
    }
    TSourceInfo* folder = AddFolder(QStringLiteral("d1"));
    folder->FNewName = QStringLiteral("e1");
    // Gone before the run (found when prepared), and taken targets (found by the rename).
    const QList<int> gone{5, 200, 201, 450, 1499};
    const QList<int> taken{3, 700, 1201};
    for (int i : gone)
        ASSERT_TRUE(QFile::remove(files[i]->FullName()));
    for (int i : taken)
        tree.writeFile(newName(i), "other");

    const TCount c = Run(TDisplayMode::dpmRename);
    EXPECT_EQ(c.Errors, gone.size() + taken.size());
    EXPECT_EQ(c.Processed, kFiles + 1);
    int failed = 0;
    for (int i = 0; i < kFiles; ++i) {
        const QString& msg = files[i]->FailureMsg();
        if (gone.contains(i))
            EXPECT_EQ(msg, QStringLiteral("Umzubenennende Datei existiert nicht mehr")) << i;
        else if (taken.contains(i))
            EXPECT_EQ(msg, QStringLiteral("Eine Datei dieses Namens existiert bereits")) << i;
        else
            EXPECT_EQ(msg, QStringLiteral("Datei erfolgreich umbenannt")) << i;
        failed += msg != QStringLiteral("Datei erfolgreich umbenannt");
    }
    EXPECT_EQ(failed, gone.size() + taken.size());
    int renamed = 0;
    for (const QString& d : {QStringLiteral("d0"), QStringLiteral("e1"), QStringLiteral("d2"),
                             QStringLiteral("d3"), QStringLiteral("d4")})
        renamed +=
            int(QDir(tree.path(d)).entryList(QDir::Files).filter(QStringLiteral("g")).size());
    EXPECT_EQ(renamed, kFiles - gone.size()); // the taken targets count once, as others' files

    // A later process reads the step back from the journal and undoes all of it.
    store.Close();
    THistoryStore later;
    ASSERT_TRUE(later.Open(data.path()));
    ASSERT_EQ(later.Undo().GetListsCount(), 1);
    EXPECT_EQ(later.Undo().GetLastCountOverall(), kFiles + 1 - gone.size() - taken.size());
    TTaskContext context;
    context.SkipFailures = skipFailures;
    TTask undo(TDisplayMode::dpmUndo, context, &later);
    ASSERT_TRUE(undo.Prepare());
    undo.Start();
    EXPECT_TRUE(undo.IsFinished());
    EXPECT_EQ(undo.Counts().Errors, 0);
    undo.Close();
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(tree.exists(oldName(i)), !gone.contains(i)) << i;
    for (int i : taken)
        EXPECT_EQ(tree.read(newName(i)), QByteArray("other")) << i;
    EXPECT_FALSE(tree.exists(QStringLiteral("e1")));
}

// Renaming a batch at once must not change a result that depends on the order: a chain in
// one folder (a to b while b goes to c) comes out as it does one item at a time, and a cancel
// still reports every file already renamed, so the list and the undo step match the disk.
TEST_F(Execution, SkippedFailuresKeepTheOrderOfAChainAndReportAllRenamedAtACancel) {
    skipFailures = true;
    QList<TSourceInfo*> files;
    const auto plan = [&] {
        for (int i = 0; i < files.size(); ++i)
            files[i]->FNewName = QStringLiteral("g%1.txt").arg(i % 40, 2, 10, QLatin1Char('0'));
    };
    for (int d = 0; d < 4; ++d)
        for (int i = 0; i < 40; ++i)
            files.append(
                AddFile(QStringLiteral("d%1/f%2.txt").arg(d).arg(i, 2, 10, QLatin1Char('0'))));
    plan();
    TSourceInfo* a = AddFile(QStringLiteral("d0/a.txt"), "A");
    TSourceInfo* b = AddFile(QStringLiteral("d0/b.txt"), "B");
    a->FNewName = QStringLiteral("b.txt");
    b->FNewName = QStringLiteral("c.txt");
    // The same chain where q's file went away: p takes q's name, and q must then fail as gone
    // instead of carrying p's file on to r.
    TSourceInfo* p = AddFile(QStringLiteral("d1/p.txt"), "P");
    TSourceInfo* q = AddFile(QStringLiteral("d1/q.txt"), "Q");
    p->FNewName = QStringLiteral("q.txt");
    q->FNewName = QStringLiteral("r.txt");
    ASSERT_TRUE(QFile::remove(tree.path(QStringLiteral("d1/q.txt"))));

    EXPECT_EQ(Run(TDisplayMode::dpmRename).Errors, 2);
    EXPECT_EQ(a->FailureMsg(), QStringLiteral("Eine Datei dieses Namens existiert bereits"));
    EXPECT_EQ(tree.read(QStringLiteral("d0/a.txt")), QByteArray("A"));
    EXPECT_EQ(tree.read(QStringLiteral("d0/c.txt")), QByteArray("B"));
    EXPECT_EQ(q->FailureMsg(), QStringLiteral("Umzubenennende Datei existiert nicht mehr"));
    EXPECT_EQ(tree.read(QStringLiteral("d1/q.txt")), QByteArray("P"));
    EXPECT_FALSE(tree.exists(QStringLiteral("d1/r.txt")));
    ASSERT_EQ(Run(TDisplayMode::dpmUndo).Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("d0/b.txt")), QByteArray("B"));
    EXPECT_EQ(tree.read(QStringLiteral("d1/p.txt")), QByteArray("P"));

    // Cancelled at the first renamed file.
    plan();
    TTask task(TDisplayMode::dpmRename, Context(), &store);
    ASSERT_TRUE(task.Prepare());
    task.OnChanged = [&](IAmFileOperation&, int) {
        task.Abort();
    };
    task.Start();
    const TCount counts = task.Counts();
    task.Close();
    int onDisk = 0;
    for (int d = 0; d < 4; ++d)
        onDisk += int(QDir(tree.path(QStringLiteral("d%1").arg(d)))
                          .entryList(QDir::Files)
                          .filter(QStringLiteral("g"))
                          .size());
    EXPECT_GT(onDisk, 0);
    EXPECT_EQ(counts.Processed - counts.Errors, onDisk);
    ASSERT_EQ(store.Undo().GetListsCount(), 1);
    EXPECT_EQ(store.Undo().GetLastCountOverall(), onDisk);
}

// An item whose file went away outside the program while another item of the same task takes
// its name: the tree drops the stale node, which the task still lists. That item fails as
// gone; the file now carrying its old name is the other item's and is not touched.
TEST_F(Execution, ItemWhoseNameAnotherItemTookFailsAsGone) {
    TSourceInfo* a = AddFile(QStringLiteral("a.txt"), "A");
    TSourceInfo* b = AddFile(QStringLiteral("b.txt"), "B");
    a->FNewName = QStringLiteral("b.txt");
    b->FNewName = QStringLiteral("c.txt");
    ASSERT_TRUE(QFile::remove(tree.path(QStringLiteral("b.txt"))));

    const TCount c = Run(TDisplayMode::dpmRename);
    EXPECT_EQ(c.Errors, 1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Umzubenennende Datei existiert nicht mehr")});
    EXPECT_EQ(tree.read(QStringLiteral("b.txt")), QByteArray("A"));
    EXPECT_FALSE(tree.exists(QStringLiteral("c.txt")));
    EXPECT_FALSE(tree.exists(QStringLiteral("a.txt")));
    EXPECT_EQ(root.FindNode(tree.path(QStringLiteral("b.txt"))), a);
}

TEST_F(Execution, CaseOnlyRename) {
    TSourceInfo* file = AddFile(QStringLiteral("a.txt"), "data");
    file->FNewName = QStringLiteral("A.txt");
    EXPECT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);
    EXPECT_EQ(QDir(tree.root()).entryList(QDir::Files), QStringList{QStringLiteral("A.txt")});
    EXPECT_EQ(file->FailureMsg(), QStringLiteral("Datei erfolgreich umbenannt"));
}

TEST_F(Execution, TargetThatAppearsAfterTheCheckIsNeverOverwritten) {
    TSourceInfo* file = AddFile(QStringLiteral("a.txt"), "mine");
    file->FNewName = QStringLiteral("b.txt");
    TTask task(TDisplayMode::dpmRename, Context(), &store);
    ASSERT_TRUE(task.Prepare());
    tree.writeFile(QStringLiteral("b.txt"), "theirs"); // after the conflict check
    task.Start();
    ASSERT_TRUE(task.IsWaiting());
    EXPECT_EQ(file->FailureMsg(), QStringLiteral("Eine Datei dieses Namens existiert bereits"));
    task.Decide(TFailureHandlingType::fhtIgnore);
    EXPECT_TRUE(task.IsFinished());
    task.Close();
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
    EXPECT_EQ(tree.read(QStringLiteral("b.txt")), QByteArray("theirs"));
    EXPECT_EQ(store.Undo().GetListsCount(), 0); // a task in which every item failed
}

struct DecisionCase {
    const char* name;
    QStringList blockers; // targets that exist before the task
    Decider decide;
    int asked;
    int errors;
    QStringList renamed; // sources that got their new name
    bool redoKept;
};

TEST_F(Execution, DecisionsRetrySkipSkipAllAbort) {
    const auto always = [](TFailureHandlingType h) {
        return [h](TTask&, IAmFileOperation&, int) {
            return h;
        };
    };
    QString currentRoot;
    const QList<DecisionCase> cases = {
        {"retry after the blocker went",
         {QStringLiteral("g1")},
         [&currentRoot](TTask&, IAmFileOperation&, int) {
             QFile::remove(currentRoot + QStringLiteral("/g1"));
             return TFailureHandlingType::fhtRetry;
         },
         1,
         0,
         {QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3")},
         false},
        {"skip",
         {QStringLiteral("g1"), QStringLiteral("g2")},
         always(TFailureHandlingType::fhtIgnore),
         2,
         2,
         {QStringLiteral("f3")},
         false},
        {"skip all",
         {QStringLiteral("g1"), QStringLiteral("g2")},
         always(TFailureHandlingType::fhtIgnoreAll),
         1,
         2,
         {QStringLiteral("f3")},
         false},
        {"abort",
         {QStringLiteral("g2")},
         always(TFailureHandlingType::fhtAbort),
         1,
         1,
         {QStringLiteral("f1")},
         true},
    };
    for (const DecisionCase& dc : cases) {
        SCOPED_TRACE(dc.name);
        test::TempTree local;
        currentRoot = local.root();
        TSourceInfoRoot localRoot;
        QList<TSourceInfo*> items;
        for (const char* n : {"1", "2", "3"}) {
            const QString f = local.writeFile(QStringLiteral("f") + QLatin1String(n), "s");
            localRoot.AddFile(f);
            TSourceInfo* item = localRoot.FindNode(f);
            item->FNewName = QStringLiteral("g") + QLatin1String(n);
            items.append(item);
        }
        for (const QString& b : dc.blockers)
            local.writeFile(b, "blocker");
        // A redo step from earlier: a completed task clears it, an aborted one keeps it.
        store.Redo().ClearLists();
        store.Redo().AddList();
        int asked = 0;
        TTaskContext ctx = MakeTaskContext(&localRoot, items);
        TTask task(TDisplayMode::dpmRename, ctx, &store);
        ASSERT_TRUE(task.Prepare());
        task.Start();
        while (task.IsWaiting()) {
            ++asked;
            task.Decide(dc.decide(task, *task.Current(), 0));
        }
        EXPECT_TRUE(task.IsFinished());
        EXPECT_EQ(asked, dc.asked);
        EXPECT_EQ(task.Counts().Errors, dc.errors);
        task.Close();
        for (const char* n : {"1", "2", "3"}) {
            const QString src = QStringLiteral("f") + QLatin1String(n);
            const bool renamed = dc.renamed.contains(src);
            EXPECT_EQ(local.exists(src), !renamed) << src.toStdString();
            if (renamed) {
                EXPECT_EQ(local.read(QStringLiteral("g") + QLatin1String(n)), QByteArray("s"));
            }
        }
        for (const QString& b : dc.blockers) {
            if (local.exists(b) && !dc.renamed.contains(QStringLiteral("f") + b.mid(1))) {
                EXPECT_EQ(local.read(b), QByteArray("blocker"));
            }
        }
        EXPECT_EQ(store.Redo().GetListsCount(), dc.redoKept ? 1 : 0);
        if (QStringLiteral("abort") == QLatin1String(dc.name)) {
            EXPECT_EQ(items[2]->FailureMsg(), QStringLiteral("Noch nicht umbenannt"));
        }
        // Start the next case with an empty history.
        store.Undo().ClearLists();
    }
}

TEST_F(Execution, MoveIntoNewNestedFolderRemovesEmptiedFolders) {
    struct Case {
        TRemDirType type;
        QStringList gone, kept;
    };
    const QList<Case> cases = {
        {TRemDirType::rmdNone, {}, {QStringLiteral("src/q/r"), QStringLiteral("src/p")}},
        {TRemDirType::rmdParentDir,
         {QStringLiteral("src/q/r"), QStringLiteral("src/p")},
         {QStringLiteral("src/q"), QStringLiteral("src")}},
        {TRemDirType::rmdAllEmptyDirs,
         {QStringLiteral("src/q/r"), QStringLiteral("src/q"), QStringLiteral("src/p")},
         {QStringLiteral("src")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        test::TempTree local;
        TSourceInfoRoot localRoot;
        local.writeFile(QStringLiteral("src/keep.txt"), "stays"); // src never empties
        QList<TSourceInfo*> items;
        for (const char* rel : {"src/q/r/a.txt", "src/p/b.txt"}) {
            const QString f = local.writeFile(QLatin1String(rel), rel);
            localRoot.AddFile(f);
            TSourceInfo* item = localRoot.FindNode(f);
            item->FNewName = QStringLiteral("moved-") + item->CurrName();
            item->MoveInfo().FProceed = true;
            item->MoveInfo().FNewPath = local.path(QStringLiteral("target/"));
            item->MoveInfo().FNewSubFolder = QStringLiteral("n1/n2");
            items.append(item);
        }
        TTaskContext ctx = MakeTaskContext(&localRoot, items);
        ctx.RemEmptyDirs = c.type;
        TTask task(TDisplayMode::dpmRename, ctx, &store);
        ASSERT_TRUE(task.Prepare());
        EXPECT_EQ(task.Renamer()->GetCountOf().Overall, 0);
        EXPECT_EQ(task.Mover()->GetCountOf().Overall, 2);
        task.Start();
        ASSERT_TRUE(task.IsFinished());
        EXPECT_EQ(task.Counts().Errors, 0);
        task.Close();
        EXPECT_EQ(local.read(QStringLiteral("target/n1/n2/moved-a.txt")),
                  QByteArray("src/q/r/a.txt"));
        EXPECT_EQ(items[0]->FullName(), local.path(QStringLiteral("target/n1/n2/moved-a.txt")));
        for (const QString& g : c.gone)
            EXPECT_FALSE(local.exists(g)) << g.toStdString();
        for (const QString& k : c.kept)
            EXPECT_TRUE(local.exists(k)) << k.toStdString();

        // Undo brings both files back, recreating their folders; redo moves them again.
        TTask undo(TDisplayMode::dpmUndo, MakeTaskContext(&localRoot, items), &store);
        ASSERT_TRUE(undo.Prepare());
        undo.Start();
        EXPECT_EQ(undo.Counts().Errors, 0);
        undo.Close();
        EXPECT_EQ(local.read(QStringLiteral("src/q/r/a.txt")), QByteArray("src/q/r/a.txt"));
        EXPECT_EQ(local.read(QStringLiteral("src/p/b.txt")), QByteArray("src/p/b.txt"));
        EXPECT_EQ(items[1]->FullName(), local.path(QStringLiteral("src/p/b.txt")));
        TTask redo(TDisplayMode::dpmRedo, MakeTaskContext(&localRoot, items), &store);
        ASSERT_TRUE(redo.Prepare());
        redo.Start();
        EXPECT_EQ(redo.Counts().Errors, 0);
        redo.Close();
        EXPECT_TRUE(local.exists(QStringLiteral("target/n1/n2/moved-b.txt")));
        EXPECT_FALSE(local.exists(QStringLiteral("src/p/b.txt")));
        store.Undo().ClearLists();
    }
}

TEST_F(Execution, MoveWhoseTargetExistsFailsAndKeepsBoth) {
    TSourceInfo* file = AddFile(QStringLiteral("a.txt"), "mine");
    tree.writeFile(QStringLiteral("t/a.txt"), "theirs");
    file->MoveInfo().FProceed = true;
    file->MoveInfo().FNewPath = tree.path(QStringLiteral("t/"));
    EXPECT_EQ(Run(TDisplayMode::dpmRename).Errors, 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors[0].isEmpty());
    EXPECT_EQ(tree.read(QStringLiteral("a.txt")), QByteArray("mine"));
    EXPECT_EQ(tree.read(QStringLiteral("t/a.txt")), QByteArray("theirs"));
}

struct stat StatOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

TEST_F(Execution, MoveAcrossFileSystemsWithProgressUndoAndCancel) {
    QTemporaryDir other(QStringLiteral("/dev/shm/quillon-test-XXXXXX"));
    if (!other.isValid() || StatOf(other.path()).st_dev == StatOf(tree.root()).st_dev)
        GTEST_SKIP() << "no second file system (a writable tmpfs at /dev/shm) to move across";

    QByteArray small(2 * 1024 * 1024, 'a');
    TSourceInfo* file = AddFile(QStringLiteral("small.bin"), small);
    file->MoveInfo().FProceed = true;
    file->MoveInfo().FNewPath = other.path() + QStringLiteral("/in/");
    QList<int> percents;
    {
        TTask task(TDisplayMode::dpmRename, Context(), &store);
        task.OnProgress = [&](IAmFileOperation&, int p) {
            percents.append(p);
        };
        ASSERT_TRUE(task.Prepare());
        task.Start();
        ASSERT_TRUE(task.IsFinished());
        EXPECT_EQ(task.Counts().Errors, 0);
        task.Close();
    }
    EXPECT_FALSE(tree.exists(QStringLiteral("small.bin")));
    QFile moved(other.path() + QStringLiteral("/in/small.bin"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), small);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(Run(TDisplayMode::dpmUndo).Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("small.bin")), small);

    // A cancel while a large file is copied leaves it where it was (copied from the tmpfs to
    // the disk, whose sync keeps the copy busy long enough to be cancelled).
    const QByteArray big(64 * 1024 * 1024, 'b');
    const QString bigPath = other.path() + QStringLiteral("/large.bin");
    {
        QFile f(bigPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(big);
    }
    root.AddFile(bigPath);
    TSourceInfo* large = root.FindNode(bigPath);
    ASSERT_NE(large, nullptr);
    file->MoveInfo().Reset();
    large->MoveInfo().FProceed = true;
    large->MoveInfo().FNewPath = tree.path(QStringLiteral("dest/"));
    bool cancelledMidway = false;
    TTask task(TDisplayMode::dpmRename, Context(), &store);
    task.OnProgress = [&](IAmFileOperation&, int p) {
        if (p < 100 && !cancelledMidway) {
            cancelledMidway = true;
            task.Abort();
        }
    };
    ASSERT_TRUE(task.Prepare());
    task.Start();
    EXPECT_TRUE(task.IsFinished());
    const bool wentThrough = task.Mover()->GetStatus(0) == TOpStatusType::opsSuccess;
    task.Close();
    EXPECT_TRUE(QDir(tree.path(QStringLiteral("dest")))
                    .entryList(QDir::Hidden | QDir::Files)
                    .filter(QStringLiteral("quillon-part"))
                    .isEmpty());
    // A cancel that arrives after the copy was complete and renamed into place cannot stop the
    // move any more; either way the file exists exactly once and the history agrees.
    if (!cancelledMidway || wentThrough) {
        EXPECT_EQ(tree.read(QStringLiteral("dest/large.bin")).size(), big.size());
        EXPECT_FALSE(QFile::exists(bigPath));
        EXPECT_EQ(store.Undo().GetListsCount(), 1);
        GTEST_SKIP() << "the copy ended before a progress report could cancel it";
    }
    EXPECT_EQ(QFileInfo(bigPath).size(), big.size());
    EXPECT_FALSE(tree.exists(QStringLiteral("dest/large.bin")));
    EXPECT_EQ(store.Undo().GetListsCount(), 0);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

class FakePage : public IDisplayOpData {
public:
    explicit FakePage(TFileOperationType type) : FType(type) {}
    void UpdateLvCount(TOperationList& list) override {
        IAmFileOperation* op = TDisplayOpList::GetOperator(list, FType);
        Rows = op ? op->GetCountOf().Overall : 0;
    }
    void MakeItemVisible(int index) override { Shown.append(index); }
    TFileOperationType GetOpType() const override { return FType; }
    TFileOperationType FType;
    int Rows = -1;
    QList<int> Shown;
};

TEST_F(Execution, PagesLoadTheirRowsAndShowTheFailedItem) {
    FakePage renamePage(TFileOperationType::fotRename), movePage(TFileOperationType::fotMove);
    DisplayOpList().Add(&renamePage);
    DisplayOpList().Add(&movePage);
    for (const char* n : {"a", "b", "c"})
        AddFile(QLatin1String(n))->FNewName = QLatin1String(n) + QStringLiteral("2");
    tree.writeFile(QStringLiteral("b2"), "blocker");
    TTask task(TDisplayMode::dpmRename, Context(), &store);
    QList<int> progress;
    task.OnProgress = [&](IAmFileOperation&, int p) {
        progress.append(p);
    };
    ASSERT_TRUE(task.Prepare());
    DisplayOpList().Update(task.Operations());
    EXPECT_EQ(renamePage.Rows, 3);
    EXPECT_EQ(movePage.Rows, 0);
    task.Start();
    ASSERT_TRUE(task.IsWaiting());
    EXPECT_EQ(renamePage.Shown, QList<int>{1});
    EXPECT_TRUE(movePage.Shown.isEmpty());
    EXPECT_EQ(task.Renamer()->GetStatusColor(0), clChangedName);
    EXPECT_EQ(task.Renamer()->GetStatusColor(1), clConflict);
    EXPECT_EQ(task.Renamer()->GetStatusColor(2), clPathText);
    task.Decide(TFailureHandlingType::fhtIgnore);
    task.Close();
    DisplayOpList().Remove(&renamePage);
    DisplayOpList().Remove(&movePage);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// An undo that is aborted keeps its step; what it did restore forms the new redo step.
// A task is set up before it takes the history's lock: when another process wrote the history
// in between, the task is set up again from what that process wrote, and undoes its step.
TEST_F(Execution, UndoAfterAnotherProcessRenamedUndoesThatProcesssStep) {
    TSourceInfo* a = AddFile(QStringLiteral("a.txt"), "A");
    a->FNewName = QStringLiteral("b.txt");
    ASSERT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);

    // Another process, with its own view of the history, renames c.txt to d.txt.
    tree.writeFile(QStringLiteral("c.txt"), "C");
    {
        THistoryStore other;
        ASSERT_TRUE(other.Open(data.path()));
        TSourceInfoRoot otherRoot;
        otherRoot.AddFile(tree.path(QStringLiteral("c.txt")));
        TSourceInfo* c = otherRoot.FindNode(tree.path(QStringLiteral("c.txt")));
        c->FNewName = QStringLiteral("d.txt");
        TTask task(TDisplayMode::dpmRename, MakeTaskContext(&otherRoot, {c}), &other);
        ASSERT_TRUE(task.Prepare());
        task.Start();
        task.Close();
    }
    ASSERT_TRUE(tree.exists(QStringLiteral("d.txt")));

    // This store still lists only its own step until its task takes the lock.
    EXPECT_EQ(Run(TDisplayMode::dpmUndo).Errors, 0);
    EXPECT_TRUE(tree.exists(QStringLiteral("c.txt")));
    EXPECT_FALSE(tree.exists(QStringLiteral("d.txt")));
    EXPECT_TRUE(tree.exists(QStringLiteral("b.txt")));
    ASSERT_EQ(store.Undo().GetListsCount(), 1);
}

TEST_F(Execution, AbortedUndoKeepsTheUndoStep) {
    QList<TSourceInfo*> files;
    for (const char* n : {"a", "b", "c"}) {
        files.append(AddFile(QLatin1String(n)));
        files.last()->FNewName = QLatin1String(n) + QStringLiteral("2");
    }
    ASSERT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);
    tree.writeFile(QStringLiteral("b"), "blocker"); // undo runs c2, b2, a2: b2 fails
    const TCount c = Run(TDisplayMode::dpmUndo, [](TTask&, IAmFileOperation&, int) {
        return TFailureHandlingType::fhtAbort;
    });
    EXPECT_EQ(c.Errors, 1);
    EXPECT_TRUE(tree.exists(QStringLiteral("c")));
    EXPECT_TRUE(tree.exists(QStringLiteral("b2")));
    EXPECT_TRUE(tree.exists(QStringLiteral("a2")));
    EXPECT_EQ(tree.read(QStringLiteral("b")), QByteArray("blocker"));
    EXPECT_EQ(store.Undo().GetListsCount(), 1);
    EXPECT_EQ(store.Undo().GetLastCountOverall(), 3);
    ASSERT_EQ(store.Redo().GetListsCount(), 1);
    EXPECT_EQ(store.Redo().GetLastCountOverall(), 1);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// A file moved into a sub-folder of its renamed folder: the undo takes the file back before the
// folder gets its old name again, so both end where they started.
TEST_F(Execution, UndoOfRenameAndMoveTogetherRestoresBoth) {
    TSourceInfo* folder = AddFolder(QStringLiteral("A"));
    TSourceInfo* file = AddFile(QStringLiteral("A/x.txt"), "content");
    folder->FNewName = QStringLiteral("B");
    file->FNewName = QStringLiteral("y.txt");
    file->MoveInfo().FProceed = true;
    file->MoveInfo().FNewSubFolder = QStringLiteral("sub");
    ASSERT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("B/sub/y.txt")), QByteArray("content"));

    ASSERT_EQ(Run(TDisplayMode::dpmUndo).Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("A/x.txt")), QByteArray("content"));
    EXPECT_FALSE(tree.exists(QStringLiteral("B")));

    ASSERT_EQ(Run(TDisplayMode::dpmRedo).Errors, 0);
    EXPECT_EQ(tree.read(QStringLiteral("B/sub/y.txt")), QByteArray("content"));
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// The folder a file leaves is offered to the removal of empty folders in every mode, so undo
// and redo clean up as the move did; an undo or redo from the history alone (as the command line
// runs it, without a context of its own) follows the program's option.
TEST_F(Execution, UndoAndRedoOfAMoveRemoveTheFoldersTheyEmpty) {
    const TRemDirType saved = Options().RemEmptyDirs;
    Options().RemEmptyDirs = TRemDirType::rmdAllEmptyDirs;
    remDirs = TRemDirType::rmdAllEmptyDirs;
    tree.writeFile(QStringLiteral("keep.txt"), "the root never empties");
    TSourceInfo* file = AddFile(QStringLiteral("U/V/x.txt"), "content");
    file->MoveInfo().FProceed = true;
    file->MoveInfo().FNewPath = tree.path(QStringLiteral("T/"));
    file->MoveInfo().FNewSubFolder = QStringLiteral("Out");
    const auto historyOnly = [&](TDisplayMode mode) {
        TTask task(mode, TTaskContext{}, &store);
        ASSERT_TRUE(task.Prepare());
        task.Start();
        EXPECT_TRUE(task.IsFinished());
        EXPECT_EQ(task.Counts().Errors, 0);
    };
    for (const bool withContext : {true, false}) {
        SCOPED_TRACE(withContext ? "with the task's context" : "from the history alone");
        ASSERT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);
        EXPECT_EQ(tree.read(QStringLiteral("T/Out/x.txt")), QByteArray("content"));
        EXPECT_FALSE(tree.exists(QStringLiteral("U")));

        withContext ? (void)Run(TDisplayMode::dpmUndo) : historyOnly(TDisplayMode::dpmUndo);
        EXPECT_EQ(tree.read(QStringLiteral("U/V/x.txt")), QByteArray("content"));
        EXPECT_FALSE(tree.exists(QStringLiteral("T")));

        withContext ? (void)Run(TDisplayMode::dpmRedo) : historyOnly(TDisplayMode::dpmRedo);
        EXPECT_EQ(tree.read(QStringLiteral("T/Out/x.txt")), QByteArray("content"));
        EXPECT_FALSE(tree.exists(QStringLiteral("U")));
        EXPECT_TRUE(tree.exists(QStringLiteral("keep.txt")));

        if (!withContext)
            break;
        // Back to the start for the second round.
        withContext ? (void)Run(TDisplayMode::dpmUndo) : historyOnly(TDisplayMode::dpmUndo);
        ASSERT_TRUE(tree.exists(QStringLiteral("U/V/x.txt")));
        file = root.FindNode(tree.path(QStringLiteral("U/V/x.txt")));
        ASSERT_NE(file, nullptr);
        file->MoveInfo().FProceed = true;
        file->MoveInfo().FNewPath = tree.path(QStringLiteral("T/"));
        file->MoveInfo().FNewSubFolder = QStringLiteral("Out");
        store.Redo().ClearLists();
    }
    EXPECT_TRUE(errors.isEmpty());
    Options().RemEmptyDirs = saved;
}

// Undo and redo act on the file the task renamed or moved, not on whatever now has its name.
TEST_F(Execution, UndoAndRedoRefuseAFileThatIsNoLongerTheOneTheTaskTouched) {
    struct Case {
        const char* name;
        bool move;
        TDisplayMode mode;
        bool reload; // the step read back from the journal by a later process
    };
    for (const Case& c : {Case{"rename, undo", false, TDisplayMode::dpmUndo, false},
                          Case{"rename, redo", false, TDisplayMode::dpmRedo, false},
                          Case{"move, undo", true, TDisplayMode::dpmUndo, false},
                          Case{"move, redo", true, TDisplayMode::dpmRedo, false},
                          Case{"rename, undo, reloaded", false, TDisplayMode::dpmUndo, true},
                          Case{"move, redo, reloaded", true, TDisplayMode::dpmRedo, true}}) {
        SCOPED_TRACE(c.name);
        test::TempTree local;
        TSourceInfoRoot localRoot;
        QTemporaryDir localData;
        auto localStore = std::make_unique<THistoryStore>();
        ASSERT_TRUE(localStore->Open(localData.path()));
        const QString a = local.writeFile(QStringLiteral("a.txt"), "original");
        localRoot.AddFile(a);
        TSourceInfo* item = localRoot.FindNode(a);
        item->FNewName = QStringLiteral("b.txt");
        if (c.move) {
            item->MoveInfo().FProceed = true;
            item->MoveInfo().FNewPath = local.path(QStringLiteral("out/"));
        }
        const QString done =
            local.path(c.move ? QStringLiteral("out/b.txt") : QStringLiteral("b.txt"));
        const auto runTask = [&](TDisplayMode mode) {
            TTask task(mode, MakeTaskContext(&localRoot, {item}), localStore.get());
            EXPECT_TRUE(task.Prepare());
            QStringList failures;
            task.OnError = [&](IAmFileOperation& op, int index) {
                failures.append(op.GetItem(index)->FailureMsg());
            };
            task.Start();
            while (task.IsWaiting())
                task.Decide(TFailureHandlingType::fhtIgnore);
            task.Close();
            return failures;
        };
        ASSERT_TRUE(runTask(TDisplayMode::dpmRename).isEmpty());
        if (c.mode == TDisplayMode::dpmRedo) {
            ASSERT_TRUE(runTask(TDisplayMode::dpmUndo).isEmpty());
        }
        // Another file takes the place of the one the step recorded (which is kept aside, so
        // its inode cannot be reused for the newcomer).
        const QString now = c.mode == TDisplayMode::dpmUndo ? done : a;
        ASSERT_TRUE(QFile::rename(now, local.path(QStringLiteral("aside"))));
        QFile impostor(now);
        ASSERT_TRUE(impostor.open(QIODevice::WriteOnly));
        impostor.write("impostor");
        impostor.close();

        if (c.reload) {
            localStore = std::make_unique<THistoryStore>();
            ASSERT_TRUE(localStore->Open(localData.path()));
        }
        const QStringList failures = runTask(c.mode);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0],
                  QStringLiteral("Die Datei wurde inzwischen durch eine andere ersetzt"));
        EXPECT_EQ(local.read(QDir(local.root()).relativeFilePath(now)), QByteArray("impostor"));
        const QString other = c.mode == TDisplayMode::dpmUndo ? a : done;
        EXPECT_FALSE(QFile::exists(other));
    }
}

// A target on another file system that is taken after the plan was checked is reported with
// the program's own text, as for a rename.
TEST_F(Execution, TakenTargetOnAnotherFileSystemIsReportedInTheProgramsWords) {
    QTemporaryDir other(QStringLiteral("/dev/shm/quillon-test-XXXXXX"));
    if (!other.isValid() || StatOf(other.path()).st_dev == StatOf(tree.root()).st_dev)
        GTEST_SKIP() << "no second file system (a writable tmpfs at /dev/shm) to move across";
    TSourceInfo* file = AddFile(QStringLiteral("a.bin"), QByteArray(8 * 1024 * 1024, 'a'));
    file->MoveInfo().FProceed = true;
    file->MoveInfo().FNewPath = other.path() + QStringLiteral("/");
    const QString target = other.path() + QStringLiteral("/a.bin");
    TTask task(TDisplayMode::dpmRename, Context(), &store);
    ASSERT_TRUE(task.Prepare());
    // Taken after the plan was checked; the move refuses before or after copying.
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("theirs");
    t.close();
    task.Start();
    ASSERT_TRUE(task.IsWaiting());
    EXPECT_EQ(file->FailureMsg(), QStringLiteral("Eine Datei dieses Namens existiert bereits"));
    task.Decide(TFailureHandlingType::fhtIgnore);
    task.Close();
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("theirs"));
    EXPECT_EQ(tree.read(QStringLiteral("a.bin")).size(), 8 * 1024 * 1024);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

bool ExistsBytes(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// Names that are not valid UTF-8 reach the disk as the exact bytes in every mode, renamed in
// place and moved (within one file system and across), and a long such name is measured by its
// bytes, not by its escaped text.
TEST_F(Execution, NamesThatAreNotUtf8KeepTheirBytesThroughRenameMoveUndoAndRedo) {
    QTemporaryDir shm(QStringLiteral("/dev/shm/quillon-test-XXXXXX"));
    const bool acrossPossible =
        shm.isValid() && StatOf(shm.path()).st_dev != StatOf(tree.root()).st_dev;
    const QByteArray rootBytes = QFile::encodeName(tree.root());
    const QByteArray oldName = "caf\xE9-\xFF.txt";
    // 200 bytes on disk, far more as escaped text.
    const QByteArray newName = "neu-" + QByteArray(192, '\xE9') + ".txt";
    struct Case {
        const char* name;
        QByteArray targetFolder; // empty: renamed in place
    };
    QList<Case> cases = {{"in place", {}}, {"moved", rootBytes + "/out\xFE"}};
    if (acrossPossible)
        cases.append({"moved across", QFile::encodeName(shm.path()) + "/out\xFE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray source = rootBytes + '/' + oldName;
        {
            const int fd = ::open(source.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
        root.AddFile(DecodeFileName(source));
        TSourceInfo* file = root.FindNode(DecodeFileName(source));
        ASSERT_NE(file, nullptr);
        file->FNewName = DecodeFileName(newName);
        const QByteArray folder = c.targetFolder.isEmpty() ? rootBytes : c.targetFolder;
        if (!c.targetFolder.isEmpty()) {
            file->MoveInfo().FProceed = true;
            file->MoveInfo().FNewPath = DecodeFileName(c.targetFolder + '/');
        }
        const QByteArray target = folder + '/' + newName;

        EXPECT_EQ(Run(TDisplayMode::dpmRename).Errors, 0);
        EXPECT_TRUE(ExistsBytes(target));
        EXPECT_FALSE(ExistsBytes(source));
        EXPECT_EQ(Run(TDisplayMode::dpmUndo).Errors, 0);
        EXPECT_TRUE(ExistsBytes(source));
        EXPECT_FALSE(ExistsBytes(target));
        EXPECT_EQ(Run(TDisplayMode::dpmRedo).Errors, 0);
        EXPECT_TRUE(ExistsBytes(target));
        EXPECT_FALSE(ExistsBytes(source));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();

        ASSERT_EQ(::unlink(target.constData()), 0);
        if (!c.targetFolder.isEmpty())
            ::rmdir(c.targetFolder.constData());
        root.Clear();
        store.Undo().ClearLists();
        errors.clear();
    }
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// The rename order is the sorting engine's (folders, then files; per folder, by name), also
// with numbers compared by value and with folders whose names tie across parents.
TEST_F(Execution, RenameOrderIsTheSortingEnginesOrder) {
    for (const char* rel : {"b/10.txt", "b/9.txt", "b/B.txt", "a/x/2.txt", "a/x/10.txt", "a/1.txt",
                            "c/x/1.txt", "0.txt", "c/10/z.txt", "c/9/z.txt"}) {
        TSourceInfo* file = AddFile(QLatin1String(rel));
        file->FNewName = QStringLiteral("n-") + file->CurrName();
    }
    for (TSourceInfo* item : Items())
        if (item->FIsFolder)
            item->FNewName = QStringLiteral("n-") + item->CurrName();
    for (const bool byValue : {false, true}) {
        SCOPED_TRACE(byValue);
        TTaskContext ctx = Context();
        ctx.NumbersByValue = byValue;
        TTask task(TDisplayMode::dpmRename, ctx, nullptr);
        ASSERT_TRUE(task.Prepare());
        QList<TSourceInfo*> order;
        for (int i = 0; i < task.Renamer()->GetCountOf().Overall; ++i)
            order.append(task.Renamer()->GetItem(i));
        TSortSettings sort;
        sort.SetKind(TSortKind::sokCurrentName);
        sort.SetDirection(TSortDirection::sodUp);
        sort.SetSubDirsSeparately(true);
        sort.SetNumbersByValue(byValue);
        QList<TSourceInfo*> folders, files;
        for (TSourceInfo* item : ctx.Items)
            (item->FIsFolder ? folders : files).append(item);
        EXPECT_EQ(order, SortItems(sort, folders) + SortItems(sort, files));
        EXPECT_EQ(order.size(), ctx.Items.size());
    }
}

} // namespace
} // namespace quillon
