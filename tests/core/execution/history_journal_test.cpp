/*
 * Tests for the undo/redo history journal, a tab-separated record file named History.journal in a
 * data folder. Writers open it, then within BeginTask and EndTask add steps, record intents with
 * Intend or IntendIn, and settle each intent with Confirm or Void. Reopening replays the file into
 * a THistoryState whose Undo and Redo catalogs hold steps with rename and move entries. The tests
 * cover escaping and exact bytes, replay after a kill reconciled with the disk, pick-up of another
 * writer's records, compaction of dead records, and checksum damage reported per step. They also
 * cover refusal of unknown headers and the upgrade of an unsealed journal.
 */
#include "core/engine/history.h"
#include "core/engine/history_journal.h"
#include "core/engine/plain_ascii.h"

#include "platform/file_names.h"
#include "support/test_support.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// NewName holds the old name, so the entry describes the rename that would undo the change.
// PrevPath equals CurrPath, and the size is fixed at 3.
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
    // An unreadable or missing file gives an empty array, which no expectation here matches by
    // accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens the journal with every entry's fields decoded (they are kept undecoded until asked for).
bool OpenDecoded(THistoryJournal& j, const QString& dir, THistoryState& s,
                 QString* error = nullptr) {
    // When Open fails nothing is decoded. Otherwise the Renames and Moves of every step in every
    // catalog are decoded so the tests can read their fields.
    if (!j.Open(dir, s, error))
        return false;
    for (auto& catalog : s.Catalogs)
        for (auto& step : catalog) {
            DecodeHistoryEntries(step.Renames);
            DecodeHistoryEntries(step.Moves);
        }
    return true;
}

void Append(const QString& path, const QByteArray& text) {
    QFile f(path);
    // Opening for append creates the file if it does not exist yet. Some tests rely on this to
    // write a whole journal from scratch.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(text);
}

TEST(HistoryJournal, EscapingSurvivesEveryControlCharacter) {
    // The string holds a tab, a backslash, a newline, a carriage return and a literal backslash-t.
    // A raw tab or newline in the output would split a field or a record.
    const QString odd = QStringLiteral("a\tb\\c\nd\re\\t");
    EXPECT_EQ(JournalUnescape(JournalEscape(odd)), odd);
    EXPECT_FALSE(JournalEscape(odd).contains('\t'));
    EXPECT_FALSE(JournalEscape(odd).contains('\n'));
}

TEST(HistoryJournal, StepsAndEntriesSurviveReopening) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    {
        // The writer lives in its own scope, so it is destroyed and releases the journal before
        // the reopen below.
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("12:00:00"));
        THistoryEntry e =
            Entry(QStringLiteral("/x/tab\there/"), QStringLiteral("new"), QStringLiteral("old"));
        // IsMove files the entry under Moves instead of Renames. After reopening, Renames is empty
        // and Moves holds it.
        e.IsMove = true;
        e.MoveNewPath = QStringLiteral("/back/");
        // Intend returns an id. Only the confirmed intent survives; the voided one leaves no
        // entry.
        const quint64 a =
            j.Intend(THistoryKind::Undo, QStringLiteral("/x/old"), QStringLiteral("/x/new"), e);
        j.Confirm(a);
        const quint64 b = j.Intend(THistoryKind::Undo, QStringLiteral("/x/o2"),
                                   QStringLiteral("/x/n2"), Entry({}, {}, {}));
        j.Void(b);
        // The Redo step is added and deleted within the same task, so the Redo catalog comes back
        // empty.
        j.AddStep(THistoryKind::Redo, QStringLiteral("d"));
        j.DeleteLastStep(THistoryKind::Redo);
        j.EndTask();
    }
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, dir, s));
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
    // After reopening, only done-new counts: its old name is gone and its new name exists.
    // pending-old has no new file, and taken-new was already there, so neither is kept.
    tree.writeFile(QStringLiteral("done-new"), "1");    // renamed before the kill
    tree.writeFile(QStringLiteral("pending-old"), "2"); // not reached
    tree.writeFile(QStringLiteral("taken-old"), "3");   // target held by another file
    tree.writeFile(QStringLiteral("taken-new"), "4");
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, dir, s));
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
    ASSERT_TRUE(OpenDecoded(j, dir, s));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    const auto& renames = s.Catalog(THistoryKind::Undo)[0].Renames;
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].CurrName, QStringLiteral("done-new"));
    const QByteArray text = ReadAll(dir + QStringLiteral("/History.journal"));
    // Searching back from size - 2 skips the final newline and finds the one before the last
    // record. The slice is therefore the last record, which must be an E written by the
    // reconciling open.
    EXPECT_TRUE(text.sliced(text.lastIndexOf('\n', text.size() - 2) + 1).startsWith("E\t"));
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
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
        j.Intend(THistoryKind::Undo, f + QStringLiteral("a"), f + QStringLiteral("b"),
                 Entry(f, QStringLiteral("b"), QStringLiteral("a")));
        j.Flush();
        j.AbandonForTest();
    }
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, dir, s));
    // The only intent never reached the disk, so the open step is dropped instead of kept empty.
    EXPECT_TRUE(s.Catalog(THistoryKind::Undo).empty());
}

TEST(HistoryJournal, AnotherWriterIsPickedUpAtTheNextTask) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    THistoryJournal first, second;
    THistoryState s1, s2;
    ASSERT_TRUE(OpenDecoded(first, dir, s1));
    // Both journals open the same folder. The first reads its state before the second writes.
    ASSERT_TRUE(OpenDecoded(second, dir, s2));
    ASSERT_TRUE(second.BeginTask(QStringLiteral("dpmRename"), s2));
    second.AddStep(THistoryKind::Undo, QStringLiteral("t"));
    second.EndTask();
    bool reloaded = false;
    // BeginTask notices the other writer's records, sets `reloaded` and refreshes s1 with the step
    // it added.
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
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        // 3000 add-and-delete pairs leave many dead records and a single live step behind them.
        for (int i = 0; i < 3000; ++i) {
            j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
            j.DeleteLastStep(THistoryKind::Undo);
        }
        j.AddStep(THistoryKind::Undo, QStringLiteral("kept"));
        // Escaped bytes and a folder written as "same as the current one" are carried over
        // as they stand when the live records are rewritten.
        j.Confirm(
            j.Intend(THistoryKind::Undo, QStringLiteral("/a"), QStringLiteral("/b"),
                     Entry(QStringLiteral("/x\ty/"), QStringLiteral("b\\c"), QStringLiteral("a"))));
        j.EndTask();
    }
    const qint64 before = QFileInfo(file).size();
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, dir, s));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    EXPECT_EQ(s.Catalog(THistoryKind::Undo)[0].Date, QStringLiteral("kept"));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo)[0].Renames.size(), 1u);
    // The compacted file is written while the caller goes on; a task begun at once writes
    // into it, not into the file it replaces.
    ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
    j.AddStep(THistoryKind::Redo, QStringLiteral("after"));
    j.EndTask();
    j.Close();
    // Compaction must shrink the file below a tenth of its size before reopening.
    EXPECT_LT(QFileInfo(file).size(), before / 10);
    // The compacted file reads back the same.
    THistoryState again;
    // Replay parses the raw bytes into a fresh state without taking the journal.
    THistoryJournal::Replay(ReadAll(file), again);
    ASSERT_EQ(again.Catalog(THistoryKind::Redo).size(), 1u);
    EXPECT_EQ(again.Catalog(THistoryKind::Redo)[0].Date, QStringLiteral("after"));
    ASSERT_EQ(again.Catalog(THistoryKind::Undo).size(), 1u);
    const THistoryEntry& e = again.Catalog(THistoryKind::Undo)[0].Renames[0];
    EXPECT_EQ(e.NewName, QStringLiteral("a"));
    EXPECT_EQ(e.CurrName, QStringLiteral("b\\c"));
    EXPECT_EQ(e.CurrPath, QStringLiteral("/x\ty/"));
    // The folder was written in its "same as current" form and reads back equal to CurrPath.
    EXPECT_EQ(e.PrevPath, e.CurrPath);
    EXPECT_EQ(e.Size, 3);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Five renames in one task, each a P and a K record; returns the journal's path.
QString WriteFiveRenames(test::TempTree& tree) {
    const QString dir = tree.makeDir(QStringLiteral("data"));
    THistoryJournal j;
    THistoryState s;
    EXPECT_TRUE(OpenDecoded(j, dir, s));
    EXPECT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
    j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
    // Each rename fi becomes gi in /d/ and is confirmed at once, so all five count as done.
    for (int i = 1; i <= 5; ++i) {
        const QString from = QStringLiteral("f%1").arg(i), to = QStringLiteral("g%1").arg(i);
        j.Confirm(j.Intend(THistoryKind::Undo, QStringLiteral("/d/") + from,
                           QStringLiteral("/d/") + to, Entry(QStringLiteral("/d/"), to, from)));
    }
    j.EndTask();
    return dir + QStringLiteral("/History.journal");
}

// Lines from 0: header, B, A, then P and K of rename i at 2i+1 and 2i+2, E at 13. The damage
// names lines counted from 1.
qsizetype LineStart(const QByteArray& text, int line) {
    // Returns the offset of journal line `line`, counted from 0. For example, 7 gives the start of
    // rename 3's P record.
    qsizetype at = 0;
    for (int i = 0; i < line; ++i)
        at = text.indexOf('\n', at) + 1;
    return at;
}

TEST(HistoryJournal, DamagedRecordsAreFoundAndNamedWhileTheRestLoads) {
    struct Case {
        const char* what;
        int line;          // where the damage starts
        int offset;        // bytes into that line
        int length;        // bytes overwritten with 'x' (line ends included)
        int entries;       // entries of the step that still load
        const char* named; // a text the damage shows
    };
    const Case cases[] = {
        {"one byte of a name", 7, 8, 1, 4, "#8 (/dxf3 → /d/g3)"},
        {"a K record", 8, 0, 3, 4, "/d/f3 → /d/g3"},
        {"records 3 to 5 run into one", 7, 5, 0, 2, "#8"},
        {"the step's A record", 2, 0, 1, 0, "#3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempTree tree;
        const QString file = WriteFiveRenames(tree);
        QByteArray text = ReadAll(file);
        const qsizetype at = LineStart(text, c.line) + c.offset;
        // Overwrite to the middle of the next K when no length is given.
        const qsizetype len = c.length ? c.length : LineStart(text, c.line + 4) + 4 - at;
        text.replace(at, len, QByteArray(len, 'x'));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();

        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, QFileInfo(file).path(), s));
        EXPECT_FALSE(s.Damage.isEmpty());
        const auto& steps = s.Catalog(THistoryKind::Undo);
        // With its A record broken the step itself is gone. The damage is then checked on the
        // state, not on a step.
        if (c.entries == 0) {
            // Without its A the step is gone; nothing may pass for intact.
            EXPECT_TRUE(steps.empty());
            EXPECT_TRUE(s.Damage.contains(QLatin1String(c.named)));
            continue;
        }
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(int(steps[0].Renames.size()), c.entries);
        EXPECT_TRUE(steps[0].Damage.join(u'|').contains(QString::fromUtf8(c.named)))
            << steps[0].Damage.join(u'|').toStdString();
    }
}

// The store hands the damage on with the step, where the task and quillon-cli can name it.
TEST(HistoryJournal, TheStoreKeepsTheDamageWithItsStep) {
    test::TempTree tree;
    const QString file = WriteFiveRenames(tree);
    QByteArray text = ReadAll(file);
    // Breaking the K tag of rename 3 leaves its P record unconfirmed.
    text[LineStart(text, 8)] = 'x'; // K of the third rename
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    THistoryStore store;
    ASSERT_TRUE(store.Open(QFileInfo(file).path()));
    // The store's last rename list holds the four intact renames, and FDamage names the paths of
    // the lost one.
    const THistoryList* last = store.Undo().LastList(TFileOperationType::fotRename);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Count(), 4);
    EXPECT_TRUE(last->FDamage.contains(QStringLiteral("/d/f3 → /d/g3")));
    store.Close();
}

TEST(HistoryJournal, IntactJournalReportsNoDamage) {
    test::TempTree tree;
    const QString file = WriteFiveRenames(tree);
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, QFileInfo(file).path(), s));
    EXPECT_TRUE(s.Damage.isEmpty());
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    EXPECT_EQ(s.Catalog(THistoryKind::Undo)[0].Renames.size(), 5u);
    EXPECT_TRUE(s.Catalog(THistoryKind::Undo)[0].Damage.isEmpty());
}

TEST(HistoryJournal, UnknownHeaderIsRefusedUntouched) {
    // The first header has an unknown version and the second is no header at all. In both cases
    // Open must fail with a message and leave every byte of the file as it was.
    for (const QByteArray& head : {QByteArray("QUILLON-HISTORY\t9\n"), QByteArray("garbage\n")}) {
        test::TempTree tree;
        const QString dir = tree.makeDir(QStringLiteral("data"));
        const QString file = dir + QStringLiteral("/History.journal");
        const QByteArray text = head + "A\tU\tt\tdeadbeef\n";
        Append(file, text);
        THistoryJournal j;
        THistoryState s;
        QString error;
        EXPECT_FALSE(OpenDecoded(j, dir, s, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadAll(file), text);
    }
}

// A journal written before checksums: read by its form, rewritten sealed, damage kept.
TEST(HistoryJournal, OldJournalIsReadAndRewrittenWithItsDamageKept) {
    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    const QString file = dir + QStringLiteral("/History.journal");
    // In this version-1 journal, rename 2's K record carries "zz" instead of its id. That record
    // is journal line #7 counted from 1, so rename 2 is lost and named in the damage.
    Append(file, "QUILLON-HISTORY\t1\nB\tdpmRename\nA\tU\tt\n"
                 "P\tU\t1\t/d/a\t/d/b\t0\t0\tR\t0\t/d/\tb\ta\t\\=\t\t\t\t\t\t\t0\t3\nK\t1\n"
                 "P\tU\t2\t/d/c\t/d/e\t0\t0\tR\t0\t/d/\te\tc\t\\=\t\t\t\t\t\t\t0\t3\n"
                 "K\tzz\nE\n");
    // The first round reads the old form and rewrites it. The second round reads the rewritten
    // file and must report the same entry and the same damage.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
        const auto& step = s.Catalog(THistoryKind::Undo)[0];
        ASSERT_EQ(step.Renames.size(), 1u);
        EXPECT_EQ(step.Renames[0].NewName, QStringLiteral("a"));
        EXPECT_TRUE(step.Damage.contains(QStringLiteral("#7")));
        EXPECT_TRUE(step.Damage.contains(QStringLiteral("/d/c → /d/e")));
        // The rewrite is checked only after Close, so the header test sees the replaced file.
        j.Close(); // the rewrite is in place by then
        EXPECT_TRUE(ReadAll(file).startsWith("QUILLON-HISTORY\t2\n"));
    }
}

// Names that are not UTF-8 go to the journal as their own bytes and come back the same.
TEST(HistoryJournal, NamesKeepTheirExactBytes) {
    const QByteArray raw("caf\xe9\t\xff.txt");
    const QString name = DecodeFileName(raw);
    // Bytes that are not valid UTF-8 are written as themselves; only the tab turns into
    // backslash-t.
    EXPECT_EQ(JournalEscape(name), QByteArray("caf\xe9\\t\xff.txt"));
    EXPECT_EQ(JournalUnescape(JournalEscape(name)), name);
    // Valid UTF-8 is written as before.
    EXPECT_EQ(JournalEscape(QStringLiteral("Grüße")), QStringLiteral("Grüße").toUtf8());

    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
        j.Confirm(j.IntendIn(THistoryKind::Undo, QStringLiteral("/d/"), name, QStringLiteral("n"),
                             0, 0, Entry(QStringLiteral("/d/"), QStringLiteral("n"), name), true));
        j.EndTask();
    }
    EXPECT_TRUE(
        ReadAll(dir + QStringLiteral("/History.journal")).contains("/d/caf\xe9\\t\xff.txt"));
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, dir, s));
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    ASSERT_EQ(s.Catalog(THistoryKind::Undo)[0].Renames.size(), 1u);
    // Encoding the replayed NewName gives back the original raw bytes.
    EXPECT_EQ(EncodeFileName(s.Catalog(THistoryKind::Undo)[0].Renames[0].NewName), raw);
    EXPECT_TRUE(s.Damage.isEmpty());
}

// Names are copied eight characters at a time where they are plain: an odd character at any
// place around those blocks must still be escaped, and repeated fields must still be read back
// as their own text.
TEST(HistoryJournal, OddCharactersAnywhereInLongNamesRoundTrip) {
    // Each of the six odd characters is placed at each of 18 positions in a run of x's, giving 108
    // names.
    const QString odds[] = {QStringLiteral("\\"), QStringLiteral("\t"),
                            QStringLiteral("\n"), QStringLiteral("\r"),
                            QStringLiteral("é"),  DecodeFileName(QByteArray("\xff"))};
    QStringList names;
    for (const QString& odd : odds)
        for (int at = 0; at < 18; ++at)
            names.append(QString(18, u'x').replace(at, 1, odd));
    for (const QString& name : names) {
        char out[32] = {};
        const qsizetype n = CopyPlainAscii(name.constData(), name.size(), out);
        qsizetype odd = 0;
        // `odd` ends at the index of the first character that is not 'x'.
        while (name[odd] == u'x')
            ++odd;
        // Only whole 8-character blocks before the first odd character are copied. An odd
        // character at 7 gives 0, at 10 gives 8, and at 17 gives 16.
        EXPECT_EQ(n, odd / 8 * 8) << name.toStdString();
        EXPECT_EQ(QByteArray(out, n), QByteArray(n, 'x'));
    }

    test::TempTree tree;
    const QString dir = tree.makeDir(QStringLiteral("data"));
    {
        THistoryJournal j;
        THistoryState s;
        ASSERT_TRUE(OpenDecoded(j, dir, s));
        ASSERT_TRUE(j.BeginTask(QStringLiteral("dpmRename"), s));
        j.AddStep(THistoryKind::Undo, QStringLiteral("t"));
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Folders alternate so that a field repeated from the entry before is not assumed.
            const QString folder = i % 3 ? QStringLiteral("/long/folder/a/") : names[i] + u'/';
            THistoryEntry e = Entry(folder, QStringLiteral("n"), names[i]);
            e.PrevName = names[i];
            e.NewExtension = names[(i + 1) % names.size()];
            j.Confirm(j.IntendIn(THistoryKind::Undo, folder, names[i], QStringLiteral("n"), 0, 0, e,
                                 true));
        }
        j.EndTask();
    }
    const QByteArray text = ReadAll(dir + QStringLiteral("/History.journal"));
    THistoryJournal j;
    THistoryState s;
    ASSERT_TRUE(OpenDecoded(j, dir, s));
    EXPECT_TRUE(s.Damage.isEmpty());
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    const auto& got = s.Catalog(THistoryKind::Undo)[0].Renames;
    ASSERT_EQ(got.size(), std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Each name must appear in the file escaped and bounded by tabs, as a field of its own.
        EXPECT_TRUE(text.contains(QByteArray("\t" + JournalEscape(names[i]) + "\t")));
        const QString folder = i % 3 ? QStringLiteral("/long/folder/a/") : names[i] + u'/';
        EXPECT_EQ(got[i].CurrPath, folder);
        EXPECT_EQ(got[i].NewName, names[i]);
        EXPECT_EQ(got[i].PrevName, names[i]);
        EXPECT_EQ(got[i].NewExtension, names[(i + 1) % names.size()]);
    }
}

// Entries of steps that a later record deletes are not parsed, but a broken seal among them is
// still found; the steps that remain are read in full.
TEST(HistoryJournal, EntriesOfDeletedStepsAreSkippedButTheirDamageIsFound) {
    // A sealed record ends with a tab, the checksum as eight zero-padded hex digits, and a
    // newline.
    const auto sealed = [](const QByteArray& record) -> QByteArray {
        return record + '\t' +
               QByteArray::number(JournalChecksum(record), 16).rightJustified(8, '0') + '\n';
    };
    const auto entry = [](const char* kind, const char* name) -> QByteArray {
        return QByteArray("I\t") + kind + "\tR\t0\t/d/\t" + name +
               "\tnew\t\\=\t\\=\t\\=\t\t\t\t\t0\t3";
    };
    // The r2 record, journal line #6, is altered after sealing, so its seal no longer matches. The
    // X and Z records that follow leave only "kept" in Undo and, after the new step, only r3 in
    // Redo. The broken seal is still reported on the state and on the kept step.
    QByteArray text = "QUILLON-HISTORY\t2\n";
    text += sealed("A\tU\tkept");
    text += sealed(entry("U", "u1"));
    text += sealed("A\tR\tdropped");
    text += sealed(entry("R", "r1"));
    text += sealed(entry("R", "r2")).replace("r2", "r9"); // the seal no longer matches
    text += sealed("I\tR\tnot an entry");                 // sealed, but never read
    text += sealed("A\tU\tdropped too");
    text += sealed(entry("U", "u2"));
    text += sealed("X\tU");
    text += sealed("Z\tR");
    text += sealed("A\tR\tnew");
    text += sealed(entry("R", "r3"));

    THistoryState s;
    THistoryJournal::Replay(text, s);
    ASSERT_EQ(s.Catalog(THistoryKind::Undo).size(), 1u);
    auto& kept = s.Catalog(THistoryKind::Undo)[0];
    EXPECT_EQ(kept.Date, QStringLiteral("kept"));
    DecodeHistoryEntries(kept.Renames);
    ASSERT_EQ(kept.Renames.size(), 1u);
    EXPECT_EQ(kept.Renames[0].CurrName, QStringLiteral("u1"));
    ASSERT_EQ(s.Catalog(THistoryKind::Redo).size(), 1u);
    auto& fresh = s.Catalog(THistoryKind::Redo)[0];
    DecodeHistoryEntries(fresh.Renames);
    ASSERT_EQ(fresh.Renames.size(), 1u);
    EXPECT_EQ(fresh.Renames[0].CurrName, QStringLiteral("r3"));
    EXPECT_EQ(s.Damage, QStringList{QStringLiteral("#6")});
    EXPECT_EQ(kept.Damage, QStringList{QStringLiteral("#6")});
}

TEST(HistoryJournal, ChecksumIsCrc32) {
    // 0xCBF43926 is the standard CRC-32 check value for "123456789". The empty input gives 0.
    EXPECT_EQ(JournalChecksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(JournalChecksum(""), 0u);
}

} // namespace
} // namespace quillon
