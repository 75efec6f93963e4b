#include "core/engine/history_journal.h"

#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillon {
namespace {

THistoryEntry Entry(const QString& folder, const QString& name, const QString& oldName) {
    THistoryEntry e;
    e.CurrPath = folder;
    e.CurrName = name;
    e.NewName = oldName;
    e.PrevPath = folder;
    e.Size = 3;
    return e;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Append(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(text);
}

TEST(HistoryJournal, EscapingSurvivesEveryControlCharacter) {
    const QString odd = QStringLiteral("a\tb\\c\nd\re\\t");
    EXPECT_EQ(JournalUnescape(JournalEscape(odd)), odd);
    EXPECT_FALSE(JournalEscape(odd).contains('\t'));
    EXPECT_FALSE(JournalEscape(odd).contains('\n'));
}

TEST(HistoryJournal, StepsAndEntriesSurviveReopening) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(j.Open(dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("12:00:00"));
        THistoryEntry e =
            Entry(QStringLiteral("/x/tab\there/"), QStringLiteral("new"), QStringLiteral("old"));
        e.IsMove = true;
        e.MoveNewPath = QStringLiteral("/back/");
        const quint64 a =
            j.Intend(THistoryKind::Undo, QStringLiteral("/x/old"), QStringLiteral("/x/new"), e);
        j.Confirm(a);
        const quint64 b = j.Intend(THistoryKind::Undo, QStringLiteral("/x/o2"),
                                   QStringLiteral("/x/n2"), Entry({}, {}, {}));
        j.Void(b);
        j.AddStep(THistoryKind::Redo, QStringLiteral("d"));
        j.DeleteLastStep(THistoryKind::Redo);
        j.EndTask();
    }
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(j.Open(dir, s));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    EXPECT_TRUE(s.Catalog(THistoryKind::Redo).empty());
    const auto& step = s.Catalog(THistoryKind::Undo)[0];
    EXPECT_EQ(step.Date, QStringLiteral("12:00:00"));
    EXPECT_TRUE(step.Renames.empty());
    ASSERT_EQ(step.Moves.size(), 1u);
    EXPECT_EQ(step.Moves[0].CurrPath, QStringLiteral("/x/tab\there/"));
    EXPECT_EQ(step.Moves[0].MoveNewPath, QStringLiteral("/back/"));
    EXPECT_EQ(step.Moves[0].Size, 3);
}

// A process killed inside a task: the open steps are decided by the disk.
TEST(HistoryJournal, InterruptedTaskIsReconciledWithTheDisk) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    const QString f = tree.root() + QLatin1Char('/');
    tree.writeFile(QStringLiteral("done-new"), "1");    // renamed before the kill
    tree.writeFile(QStringLiteral("pending-old"), "2"); // not reached
    tree.writeFile(QStringLiteral("taken-old"), "3");   // target held by another file
    tree.writeFile(QStringLiteral("taken-new"), "4");
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(j.Open(dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
        j.Intend(THistoryKind::Undo, f + QStringLiteral("done-old"), f + QStringLiteral("done-new"),
                 Entry(f, QStringLiteral("done-new"), QStringLiteral("done-old")));
        j.Intend(THistoryKind::Undo, f + QStringLiteral("pending-old"),
                 f + QStringLiteral("pending-new"),
                 Entry(f, QStringLiteral("pending-new"), QStringLiteral("pending-old")));
        j.Intend(THistoryKind::Undo, f + QStringLiteral("taken-old"),
                 f + QStringLiteral("taken-new"),
                 Entry(f, QStringLiteral("taken-new"), QStringLiteral("taken-old")));
        j.Flush();
        // Simulate the kill: the lock goes with the process, E is never written.
        j.AbandonForTest();
    }
    // A torn record after the kill must not confuse the next reader.
    Append(dir + QStringLiteral("/History.journal"), "K\t99");
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(j.Open(dir, s));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    const auto& renames = s.Catalog(THistoryKind::Undo)[0].Renames;
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].CurrName, QStringLiteral("done-new"));
    const QByteArray text = ReadAll(dir + QStringLiteral("/History.journal"));
    EXPECT_TRUE(text.endsWith("E\n"));
    EXPECT_FALSE(text.contains("K\t99"));
}

TEST(HistoryJournal, InterruptedTaskWithoutAnyDoneStepLeavesNoStep) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    const QString f = tree.root() + QLatin1Char('/');
    tree.writeFile(QStringLiteral("a"), "1");
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(j.Open(dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
        j.Intend(THistoryKind::Undo, f + QStringLiteral("a"), f + QStringLiteral("b"),
                 Entry(f, QStringLiteral("b"), QStringLiteral("a")));
        j.Flush();
        j.AbandonForTest();
    }
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(j.Open(dir, s));
    EXPECT_TRUE(s.Catalog(THistoryKind::Undo).empty());
}

TEST(HistoryJournal, AnotherWriterIsPickedUpAtTheNextTask) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    THistoryJournal first, second;
    THistoryState s1, s2;
    ASSERT_TRUE(first.Open(dir, s1));
    ASSERT_TRUE(second.Open(dir, s2));
    ASSERT_TRUE(second.BeginTask(QStringLiteral("dpmRename"), s2));
    second.AddStep(THistoryKind::Undo, QStringLiteral("t"));
    second.EndTask();
    bool reloaded = false;
    ASSERT_TRUE(first.BeginTask(QStringLiteral("dpmUndo"), s1, &reloaded));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(s1.Catalog(THistoryKind::Undo).size(), 1u);
    first.EndTask();
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST(HistoryJournal, DeadRecordsAreCompactedOnLoad) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    const QString file = dir + QStringLiteral("/History.journal");
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(j.Open(dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        for (int i = 0; i < 3000; ++i) {
            j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
            j.DeleteLastStep(THistoryKind::Undo);
        }
        j.AddStep(THistoryKind::Undo, QStringLiteral("kept"));
        j.Confirm(j.Intend(THistoryKind::Undo, QStringLiteral("/a"), QStringLiteral("/b"),
                           Entry(QStringLiteral("/"), QStringLiteral("b"), QStringLiteral("a"))));
        j.EndTask();
    }
    const qint64 before = QFileInfo(file).size();
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(j.Open(dir, s));
    EXPECT_LT(QFileInfo(file).size(), before / 10);
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    EXPECT_EQ(s.Catalog(THistoryKind::Undo)[0].Date, QStringLiteral("kept"));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo)[0].Renames.size(), 1u);
    // The compacted file reads back the same.
    THistoryState again;
    THistoryJournal::Replay(ReadAll(file), again);
    ASSERT_EQ(again.Catalog(THistoryKind::Undo).size(), 1u);
    EXPECT_EQ(again.Catalog(THistoryKind::Undo)[0].Renames[0].NewName, QStringLiteral("a"));
}

} // namespace
} // namespace quillon
