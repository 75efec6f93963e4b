/*
 * Runs the command-line renamer as a child process against temporary file trees and checks its
 * exit code, its standard output and error, and the files on disk. The Cli fixture gives each test
 * a private data folder, through the environment, and writes the blanks-to-underscores action
 * list. Start launches the program with "--lang de" put first, so German messages can be matched.
 * Run waits for the program and collects its output into a TResult, and Tree takes
 * before-and-after snapshots of the renamed tree. Raw POSIX helpers create, read and unescape
 * names as bytes, and Lock makes one rename fail. Across the tests, exit code 0 means success, 1
 * means a conflict, a failed item or nothing to do, and 2 means a usage or input error.
 */
#include "platform/file_names.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using quillon::test::TempTree;

// Out and Err are decoded as UTF-8, which turns invalid bytes into replacement characters, so
// RawOut keeps the exact bytes for the tests on names that are not UTF-8. Lines() skips empty
// parts, so a trailing newline adds no empty last line.
struct TResult {
    // Stays -1 when the process crashed, was killed or timed out, because Run only copies
    // exitCode() after a normal exit.
    int Code = -1;
    QString Out, Err;
    QByteArray RawOut;
    QStringList Lines() const { return Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// An action list written by hand: replace every blank by an underscore.
const char kBlanksToUnderscores[] =
    "<Items><Info><Version>2</Version></Info>"
    "<Sort><Kind>sokCurrentName</Kind><Direction>sodUp</Direction></Sort>"
    "<Item0><OpType>otReplace</OpType><Caption>Blanks</Caption><Checked>True</Checked>"
    "<FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text> </Text>"
    "<IgnoreCase>True</IgnoreCase><OcrType>octAll</OcrType><OcrIndex>1</OcrIndex></TTextOcsData>"
    "</FrameL><FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType><Text>_</Text>"
    "</TTextData></FrameR></Item0></Items>";

// Replaces "old" by "new" in every name.
const char kOldToNew[] =
    "<Items><Info><Version>2</Version></Info>"
    "<Item0><OpType>otReplace</OpType><Caption>r</Caption><Checked>True</Checked>"
    "<FrameL><TTextOcsData><OpPartType>optReplaceOcs</OpPartType><Text>old</Text>"
    "<IgnoreCase>False</IgnoreCase><OcrType>octAll</OcrType><OcrIndex>1</OcrIndex></TTextOcsData>"
    "</FrameL><FrameR><TTextData><OpPartType>optReplaceWithText</OpPartType><Text>new</Text>"
    "</TTextData></FrameR></Item0></Items>";

// Keeps the action and item lists (lists) apart from the files to rename (tree), so Tree()
// snapshots hold only the items the program may touch.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has its own history.
        env = QProcessEnvironment::systemEnvironment();
        // The program keeps its history here, where --undo and --redo read it. A per-test folder
        // stops one test's history from reaching another test's undo.
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), data.path());
        // Used by most tests; the rest write kOldToNew or their own list into lists.
        actions = lists.writeFile(QStringLiteral("blanks.arl"), kBlanksToUnderscores);
    }

    void Start(QProcess& p, const QStringList& args) {
        p.setProcessEnvironment(env);
        // QUILLON_CLI_PATH is a compile-time macro naming the executable. Arguments given later
        // can still include their own --lang, as one usage case does.
        p.start(QStringLiteral(QUILLON_CLI_PATH),
                QStringList{QStringLiteral("--lang"), QStringLiteral("de")} + args);
    }

    TResult Run(const QStringList& args) {
        QProcess p;
        Start(p, args);
        // EXPECT rather than ASSERT, so on a 120-second timeout the partial output is still read
        // and returned for the failure message.
        EXPECT_TRUE(p.waitForFinished(120000));
        TResult r;
        // exitCode() has no meaning after a crash, so -1 keeps a crashed run from looking like
        // exit code 0.
        r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.RawOut = p.readAllStandardOutput();
        r.Out = QString::fromUtf8(r.RawOut);
        r.Err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Cuts the root and its slash from each entry. For root "/t/r", the entry "/t/r/sub dir/x
    // y.txt" becomes "sub dir/x y.txt". A folder shows up both as its own entry and as the prefix
    // of its contents. Sorting makes the result independent of iteration order.
    QStringList Tree() const {
        QStringList names;
        // Hidden entries are included, so a renamed dot-file would also change the snapshot.
        QDirIterator it(tree.root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(it.next().mid(tree.root().size() + 1));
        names.sort();
        return names;
    }

    QProcessEnvironment env;
    // Deleted with the fixture, which takes the history file with it.
    QTemporaryDir data;
    TempTree lists;
    TempTree tree;
    QString actions;
};

// Without --apply, each line reads: old path, tab, new path, tab, and an empty third field for an
// item with no conflict. Without --recursive, "sub dir" is planned as one item but not entered.
// The expected list fixes the order as the folder first, then the files.
TEST_F(Cli, DryRunPrintsThePlanAndChangesNothing) {
    tree.writeFile(QStringLiteral("a b.txt"));
    tree.writeFile(QStringLiteral("plain.txt"));
    tree.writeFile(QStringLiteral("sub dir/x y.txt"));
    const QStringList before = Tree();

    TResult r = Run({QStringLiteral("--actions"), actions, tree.root()});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    // Plan lines carry absolute paths, so every expected path is built from the root plus a slash.
    const QString t = tree.root() + QLatin1Char('/');
    EXPECT_EQ(r.Lines(),
              (QStringList{t + QStringLiteral("sub dir\t") + t + QStringLiteral("sub_dir\t"),
                           t + QStringLiteral("a b.txt\t") + t + QStringLiteral("a_b.txt\t"),
                           t + QStringLiteral("plain.txt\t") + t + QStringLiteral("plain.txt\t")}));
    // An unchanged snapshot shows that a plan without --apply renames nothing.
    EXPECT_EQ(Tree(), before);

    // --recursive reaches into the sub-folder; --json gives the same plan.
    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--recursive"),
             QStringLiteral("--json"), tree.root()});
    EXPECT_EQ(r.Code, 0);
    // The JSON plan is one object holding a "conflicts" count and an "items" array whose entries
    // have a "newPath".
    const QJsonObject o = QJsonDocument::fromJson(r.Out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("conflicts")).toInt(), 0);
    QStringList newPaths;
    for (const auto& v : o.value(QStringLiteral("items")).toArray())
        newPaths.append(v.toObject().value(QStringLiteral("newPath")).toString());
    // The new path of a file inside a renamed folder uses the folder's new name as well:
    // "sub_dir/x_y.txt", not "sub dir/x_y.txt".
    EXPECT_TRUE(newPaths.contains(t + QStringLiteral("sub_dir/x_y.txt")))
        << newPaths.join(u',').toStdString();
    EXPECT_EQ(Tree(), before);
}

// The extension filter keeps the two .jpg files and drops "doc one.txt", even though at 5 bytes it
// is the largest. Sorting by size, descending, puts "big one.jpg" (3 bytes) before "small one.jpg"
// (1 byte).
TEST_F(Cli, SortFilterAndListFileChooseAndOrderTheItems) {
    tree.writeFile(QStringLiteral("big one.jpg"), "xxx");
    tree.writeFile(QStringLiteral("small one.jpg"), "x");
    tree.writeFile(QStringLiteral("doc one.txt"), "xxxxx");
    TResult r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--include"),
                     QStringLiteral(".jpg"), QStringLiteral("--filter-by"),
                     QStringLiteral("Extension"), QStringLiteral("--sort"), QStringLiteral("Size"),
                     QStringLiteral("--descending"), tree.root()});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    QStringList names;
    // Keeps only the last path segment of the first field, the old name, so the comparison does
    // not depend on the temporary root.
    for (const QString& line : r.Lines())
        names.append(line.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char('/'), -1));
    EXPECT_EQ(names, (QStringList{QStringLiteral("big one.jpg"), QStringLiteral("small one.jpg")}));

    // A list file: one path per line; a relative line is taken from the list's folder.
    tree.writeFile(QStringLiteral("near/e f.txt"));
    // The list holds an absolute line, an empty line and a relative line ending in CRLF. The
    // expected plan has exactly two items, so empty lines are skipped, the carriage return is not
    // part of the name, and "e f.txt" is found in near/.
    const QString list = tree.writeFile(
        QStringLiteral("near/items.txt"),
        (tree.path(QStringLiteral("doc one.txt")) + QStringLiteral("\n\ne f.txt\r\n")).toUtf8());
    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--from-list"), list});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Lines(),
              (QStringList{tree.path(QStringLiteral("doc one.txt")) + QStringLiteral("\t") +
                               tree.path(QStringLiteral("doc_one.txt")) + QStringLiteral("\t"),
                           tree.path(QStringLiteral("near/e f.txt")) + QStringLiteral("\t") +
                               tree.path(QStringLiteral("near/e_f.txt")) + QStringLiteral("\t")}));

    // A line naming nothing is an error, as the same path given as an argument is.
    const QString gone = lists.writeFile(QStringLiteral("gone.txt"),
                                         tree.path(QStringLiteral("gone.txt")).toUtf8() + "\n");
    // A missing path in a list file must give exit 2, an error naming the path and no plan, just
    // as it does on the command line.
    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--from-list"), gone});
    EXPECT_EQ(r.Code, 2);
    EXPECT_TRUE(r.Err.contains(tree.path(QStringLiteral("gone.txt")))) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.isEmpty());
}

// "a b.txt" would become "a_b.txt", which already exists. Each plain line must keep three fields,
// and only the conflicting item has a non-empty third field.
TEST_F(Cli, ConflictGivesExitOneAndApplyRefuses) {
    tree.writeFile(QStringLiteral("a b.txt"), "mine");
    tree.writeFile(QStringLiteral("a_b.txt"), "theirs");
    TResult r = Run({QStringLiteral("--actions"), actions, tree.root()});
    EXPECT_EQ(r.Code, 1);
    bool flagged = false;
    for (const QString& line : r.Lines()) {
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        if (f[0].endsWith(QStringLiteral("a b.txt")))
            flagged = !f[2].isEmpty();
    }
    EXPECT_TRUE(flagged) << r.Out.toStdString();
    // With a conflict in the plan, --apply exits 1. The contents show that neither file was
    // overwritten or moved.
    r = Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions, tree.root()});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(tree.read(QStringLiteral("a b.txt")), QByteArray("mine"));
    EXPECT_EQ(tree.read(QStringLiteral("a_b.txt")), QByteArray("theirs"));
}

// -r renames the folder and both files, giving three lines. Each line starts with "ok", then the
// old path, the new path and a message. The file's old path is given under the folder's old name.
TEST_F(Cli, ApplyUndoRedo) {
    tree.writeFile(QStringLiteral("a b.txt"), "1");
    tree.writeFile(QStringLiteral("sub dir/x y.txt"), "2");
    const QStringList before = Tree();
    TResult r = Run({QStringLiteral("--apply"), QStringLiteral("-r"), QStringLiteral("--actions"),
                     actions, tree.root()});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    const QStringList lines = r.Lines();
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("ok\t"))) << line.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ok\t%1/sub dir/x y.txt\t%1/sub_dir/x_y.txt\t"
                                              "Datei erfolgreich umbenannt")
                                   .arg(tree.root())))
        << r.Out.toStdString();
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("a_b.txt"), QStringLiteral("sub_dir"),
                                   QStringLiteral("sub_dir/x_y.txt")}));

    // --undo takes no paths: it works from the history in the per-test data folder and puts back
    // the snapshot taken before the apply.
    r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(Tree(), before);
    // The history held one task, so a second undo finds nothing and exits 1.
    EXPECT_EQ(Run({QStringLiteral("--undo")}).Code, 1); // nothing left to undo
    // Scripts reading JSON get a result saying so, not an empty output.
    r = Run({QStringLiteral("--undo"), QStringLiteral("--json")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(QJsonDocument::fromJson(r.Out.toUtf8())
                    .object()
                    .value(QStringLiteral("nothingToDo"))
                    .toBool())
        << r.Out.toStdString();

    // Redo reapplies the undone task. toInt(-1) makes a missing "errors" key fail the check
    // instead of reading as 0.
    r = Run({QStringLiteral("--redo"), QStringLiteral("--json")});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(
        QJsonDocument::fromJson(r.Out.toUtf8()).object().value(QStringLiteral("errors")).toInt(-1),
        0);
    // Redo moves the file back under the new names with its contents unchanged.
    EXPECT_EQ(tree.read(QStringLiteral("sub_dir/x_y.txt")), QByteArray("2"));
}

// A damaged history is undone as far as it can be read, and what cannot be is named.
TEST_F(Cli, UndoOfADamagedHistoryNamesWhatIsLost) {
    // Five names with a blank. Applying the action list turns them into "f1_x" to "f5_x" and
    // writes one history task.
    for (int i = 1; i <= 5; ++i)
        tree.writeFile(QStringLiteral("f%1 x").arg(i), "1");
    ASSERT_EQ(
        Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions, tree.root()}).Code,
        0);
    const QString journal = data.path() + QStringLiteral("/History.journal");
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    // "f3 x" followed by a tab is searched for in the history file. Index 3 of that match is the
    // "x", which the next step turns into "y", so the file keeps its length.
    const qsizetype at = text.indexOf("f3 x\t");
    ASSERT_GE(at, 0);
    text[at + 3] = 'y';
    // Writing the same number of bytes from offset 0 overwrites the file in place, so no
    // truncation is needed.
    f.seek(0);
    f.write(text);
    f.close();

    const TResult r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 1);
    // The damage must be reported in exactly one stderr line, carrying the German message word and
    // the affected name.
    const QStringList err = r.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(err.size(), 1) << r.Err.toStdString();
    EXPECT_TRUE(err[0].contains(QStringLiteral("beschädigt")) &&
                err[0].contains(QStringLiteral("f3")))
        << r.Err.toStdString();
    // Only the item whose record was edited stays renamed; the four readable records are undone.
    EXPECT_EQ(Tree(),
              (QStringList{QStringLiteral("f1 x"), QStringLiteral("f2 x"), QStringLiteral("f3_x"),
                           QStringLiteral("f4 x"), QStringLiteral("f5 x")}));
}

// Names as bytes, for the names that are not UTF-8 (QProcess and QFile would re-encode them).
QByteArray Bytes(const QString& path) {
    // The local 8-bit bytes of a path, used with the POSIX calls below.
    return QFile::encodeName(path);
}

// Creates or truncates the file through open/write, so the name's bytes reach the file system
// unchanged. A failed ASSERT here leaves only this helper, not the calling test.
void TouchRaw(const QByteArray& path, const QByteArray& content = "x") {
    const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

QByteArray ReadRaw(const QByteArray& path) {
    // 64 bytes is enough for every content these tests write, such as "1" or "x".
    QByteArray data(64, 0);
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    // "<missing>" is returned when the file cannot be opened, so a comparison against the expected
    // content fails with a readable value.
    const ssize_t n = ::read(fd, data.data(), size_t(data.size()));
    ::close(fd);
    return data.left(n);
}

// The escaped plain output's field, back to the name's bytes.
QByteArray Unescape(const QByteArray& field) {
    // Reverses the plain output's escaping. The two bytes backslash and 't' become a tab, and
    // likewise 'n' and 'r' become a newline and a carriage return. A backslash before any other
    // byte yields that byte, so a doubled backslash gives one backslash. A backslash at the very
    // end is kept as it is.
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash that is the last byte has nothing to escape, so it is copied.
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        const char c = field[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Makes renaming `file` fail: a read-only folder for a normal user, the immutable flag for
// root (who may rename in read-only folders). False when neither can be had.
bool Lock(const QString& file, bool on) {
    // Any user but root: dropping owner write on the folder blocks renaming inside it. Unlocking
    // gives the owner read, write and execute again.
    if (::geteuid() != 0) {
        const QString folder = QFileInfo(file).absolutePath();
        return QFile::setPermissions(folder, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
    // Root can rename inside read-only folders, so the file's immutable attribute is set or
    // cleared instead, which needs an open descriptor on the file.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // false when either ioctl fails, for example on a file system without these attributes, and
    // the caller then skips the test.
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// The three items are given as separate paths, and only the middle one is locked. The run must
// rename the other two, report the locked one, and exit 1.
TEST_F(Cli, FailedItemIsSkippedAndReported) {
    tree.writeFile(QStringLiteral("a b.txt"), "1");
    const QString locked = tree.writeFile(QStringLiteral("locked/c d.txt"), "2");
    tree.writeFile(QStringLiteral("e f.txt"), "3");
    if (!Lock(locked, true))
        GTEST_SKIP() << "cannot make a rename fail here (no immutable flag on this file system)";
    const TResult r =
        Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions,
             tree.path(QStringLiteral("a b.txt")), locked, tree.path(QStringLiteral("e f.txt"))});
    // Unlocked at once, before the checks, so the folder or file can be changed and removed again
    // afterwards.
    Lock(locked, false);
    EXPECT_EQ(r.Code, 1);
    int ok = 0, failed = 0;
    for (const QString& line : r.Lines()) {
        ok += line.startsWith(QStringLiteral("ok\t"));
        // A failed line must name "c d.txt" and carry a non-empty fourth field: the reason, taken
        // from the fourth field onward.
        failed += line.startsWith(QStringLiteral("failed\t")) &&
                  line.contains(QStringLiteral("c d.txt")) &&
                  !line.section(QLatin1Char('\t'), 3).isEmpty();
    }
    EXPECT_EQ(ok, 2) << r.Out.toStdString();
    EXPECT_EQ(failed, 1) << r.Out.toStdString();
    // Besides the failed line on stdout, the failure also gets exactly one line on stderr.
    EXPECT_EQ(r.Err.count(QLatin1Char('\n')), 1) << r.Err.toStdString();
    EXPECT_TRUE(tree.exists(QStringLiteral("a_b.txt")));
    EXPECT_TRUE(tree.exists(QStringLiteral("e_f.txt")));
    EXPECT_TRUE(tree.exists(QStringLiteral("locked/c d.txt")));
}

TEST_F(Cli, UsageErrorsGiveOneLineAndExitTwo) {
    tree.writeFile(QStringLiteral("a.txt"));
    const QString garbage = lists.writeFile(QStringLiteral("bad.arl"), "<Items><Item0><Op");
    const QString unknown = lists.writeFile(
        QStringLiteral("unknown.arl"),
        "<Items><Item0><OpType>otTeleport</OpType><Checked>True</Checked></Item0></Items>");
    // Each case must exit 2 with one stderr line and no stdout. The cases are: an unknown option,
    // no action list, no paths, a missing path, cut-off XML, an unknown OpType, an action list
    // that does not exist, --apply together with --undo, --undo with a path, language "fr", an
    // unknown sort key, and --actions without a value.
    const QList<QStringList> cases = {
        {QStringLiteral("--bogus")},
        {tree.root()},                          // no action list
        {QStringLiteral("--actions"), actions}, // no paths
        {QStringLiteral("--actions"), actions,
         tree.path(QStringLiteral("missing"))}, // no such path
        {QStringLiteral("--actions"), garbage, tree.root()},
        {QStringLiteral("--actions"), unknown, tree.root()},
        {QStringLiteral("--actions"), lists.path(QStringLiteral("none.arl")), tree.root()},
        {QStringLiteral("--apply"), QStringLiteral("--undo")},
        {QStringLiteral("--undo"), tree.root()},
        {QStringLiteral("--lang"), QStringLiteral("fr"), QStringLiteral("--undo")},
        {QStringLiteral("--sort"), QStringLiteral("Colour"), QStringLiteral("--actions"), actions,
         tree.root()},
        {QStringLiteral("--actions")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const TResult r = Run(args);
        EXPECT_EQ(r.Code, 2);
        EXPECT_EQ(r.Err.count(QLatin1Char('\n')), 1) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty());
    }
    // The file still exists under its old name after all the usage-error cases.
    EXPECT_TRUE(tree.exists(QStringLiteral("a.txt")));
    // --help is not an error: exit 0, with the usage text on stdout.
    const TResult help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("--actions")));
}

// A notation action whose word list cannot be read would silently drop out of the plan: the
// run says so and neither prints a plan nor renames anything.
TEST_F(Cli, UnreadableWordListIsAnError) {
    tree.writeFile(QStringLiteral("a b.txt"));
    const QString missing = lists.path(QStringLiteral("words.txt"));
    // A notation action whose right-hand side reads a word list from a path where nothing exists
    // yet. The path's UTF-8 bytes are pasted into the XML.
    const QString byList = lists.writeFile(
        QStringLiteral("bylist.arl"),
        ("<Items><Info><Version>2</Version></Info>"
         "<Item0><OpType>otNotation</OpType><Caption>n</Caption><Checked>True</Checked>"
         "<FrameL><TNameExtData><OpPartType>optChangeNotationOfNameExt</OpPartType>"
         "<NameChecked>True</NameChecked><ExtChecked>False</ExtChecked></TNameExtData></FrameL>"
         "<FrameR><TListData><OpPartType>optChangeNotationToList</OpPartType><FileName>" +
         missing.toUtf8() + "</FileName></TListData></FrameR></Item0></Items>"));
    // The empty mode is a dry run, so both the plan and --apply must refuse.
    for (const QStringList& mode : {QStringList{}, QStringList{QStringLiteral("--apply")}}) {
        SCOPED_TRACE(mode.join(u' ').toStdString());
        const TResult r = Run(mode + QStringList{QStringLiteral("--actions"), byList, tree.root()});
        EXPECT_EQ(r.Code, 2);
        EXPECT_EQ(r.Err.count(QLatin1Char('\n')), 1) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(missing)) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
        // Neither mode may rename anything before the error is found.
        EXPECT_EQ(Tree(), QStringList{QStringLiteral("a b.txt")});
    }
    // Once the list is there, the same action list runs.
    lists.writeFile(QStringLiteral("words.txt"), "A\n");
    // Writing words.txt is the only change, so exit 0 with empty stderr shows the earlier error
    // came from the missing list alone.
    const TResult ok = Run({QStringLiteral("--actions"), byList, tree.root()});
    EXPECT_EQ(ok.Code, 0) << ok.Err.toStdString();
    EXPECT_TRUE(ok.Err.isEmpty()) << ok.Err.toStdString();
}

// Killed part-way through thousands of renames, the next run undoes every rename that
// happened: no file is lost, none is overwritten.
TEST_F(Cli, KilledApplyIsUndoneCompletely) {
    // Names are zero-padded to five digits, old00000 to old05999, and each file holds its own
    // number, so a file overwritten by another would show the wrong contents.
    constexpr int kFiles = 6000;
    for (int i = 0; i < kFiles; ++i)
        tree.writeFile(QStringLiteral("old%1.txt").arg(i, 5, 10, QLatin1Char('0')),
                       QByteArray::number(i));
    const QString list = lists.writeFile(QStringLiteral("oldnew.arl"), kOldToNew);

    QProcess p;
    Start(p, {QStringLiteral("--apply"), QStringLiteral("--actions"), list, tree.root()});
    ASSERT_TRUE(p.waitForStarted());
    // Wait until renaming is under way, then kill without warning.
    int renamed = 0;
    // Polls every 5 ms, for at most 6000 rounds (about 30 s), until 200 files carry the new name
    // or the process ends.
    for (int round = 0; round < 6000 && p.state() == QProcess::Running; ++round) {
        renamed = QDir(tree.root()).entryList({QStringLiteral("new*")}, QDir::Files).size();
        if (renamed >= 200)
            break;
        QThread::msleep(5);
    }
    // SIGKILL gives the program no chance to clean up or finish its history, which is the point of
    // this test.
    ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before it could be killed";
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished();
    const QStringList afterKill = QDir(tree.root()).entryList(QDir::Files);
    // Still 6000 files: a rename in progress lost none.
    ASSERT_EQ(afterKill.size(), kFiles);
    const int renamedAtKill = int(afterKill.filter(QStringLiteral("new")).size());
    ASSERT_GT(renamedAtKill, 0);
    // Between 1 and 5999 renamed: the kill landed in the middle of the run.
    ASSERT_LT(renamedAtKill, kFiles) << "the run ended before it was killed";

    const TResult r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    // Undo prints one line per rename it reverses, so the count must equal the files renamed at
    // the moment of the kill.
    EXPECT_EQ(r.Lines().size(), renamedAtKill);
    const QStringList after = QDir(tree.root()).entryList(QDir::Files);
    ASSERT_EQ(after.size(), kFiles);
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("old%1.txt").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_EQ(tree.read(name), QByteArray::number(i)) << name.toStdString();
    }
    // A second undo exits 1, showing the interrupted apply was recorded as one task.
    EXPECT_EQ(Run({QStringLiteral("--undo")}).Code, 1); // the interrupted task was the only one
}

// A linked folder is renamed as a link, whichever way it is given; what it points to, outside
// the chosen tree, is never touched.
TEST_F(Cli, LinkedFoldersAreRenamedAsLinksNeverEntered) {
    const QString list = lists.writeFile(QStringLiteral("oldnew.arl"), kOldToNew);
    // Each case builds its arguments from the TempTree made inside the loop. The list-file case
    // also captures this, to write its list into lists.
    struct Case {
        const char* name;
        std::function<QStringList(const TempTree&)> args;
    };
    const Case cases[] = {
        {"folder with links, recursive",
         [](const TempTree& t) {
             return QStringList{QStringLiteral("-r"), t.path(QStringLiteral("w"))};
         }},
        {"the link itself, recursive",
         [](const TempTree& t) {
             return QStringList{QStringLiteral("-r"), t.path(QStringLiteral("w/oldld"))};
         }},
        {"the link in a list file",
         [this](const TempTree& t) {
             return QStringList{QStringLiteral("-r"), QStringLiteral("--from-list"),
                                lists.writeFile(QStringLiteral("links.txt"),
                                                t.path(QStringLiteral("w/oldld")).toUtf8())};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case: w/oldld links to out, which lies outside w, and w/oldself links
        // to w itself, which would loop if it were followed.
        TempTree t;
        t.writeFile(QStringLiteral("out/old secret.txt"), "s");
        t.makeDir(QStringLiteral("w"));
        ASSERT_TRUE(QFile::link(t.path(QStringLiteral("out")), t.path(QStringLiteral("w/oldld"))));
        ASSERT_EQ(::symlink(".", Bytes(t.path(QStringLiteral("w/oldself"))).constData()), 0);
        const TResult r = Run(
            QStringList{QStringLiteral("--apply"), QStringLiteral("--actions"), list} + c.args(t));
        EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
        EXPECT_EQ(t.read(QStringLiteral("out/old secret.txt")), QByteArray("s"));
        EXPECT_FALSE(r.Out.contains(QStringLiteral("secret"))) << r.Out.toStdString();
        // The link is renamed as a link. The target's "old secret.txt" keeps its name and contents
        // and never appears in the output.
        EXPECT_TRUE(QFileInfo(t.path(QStringLiteral("w/newld"))).isSymLink())
            << r.Out.toStdString();
    }
}

// On Linux a name is bytes: a name that is not UTF-8 is listed, named and renamed exactly, in
// the plain output as its own bytes and in JSON as \udcXX escapes that decode back to them.
TEST_F(Cli, NamesThatAreNotUtf8AreKeptExactly) {
    const QString list = lists.writeFile(QStringLiteral("oldnew.arl"), kOldToNew);
    const QByteArray root = Bytes(tree.root());
    // Directory and file names hold bytes that are not valid UTF-8. Raw mkdir and TouchRaw are
    // used so that no QString conversion touches them.
    ASSERT_EQ(::mkdir(QByteArray(root + "/d\xff old").constData(), 0755), 0);
    TouchRaw(root + "/caf\xe9 old.txt", "1");
    TouchRaw(root + "/d\xff old/x\x80 old.txt", "2");
    const QList<QByteArray> expected = {root + "/caf\xe9 old.txt", root + "/d\xff old",
                                        root + "/d\xff old/x\x80 old.txt"};

    TResult r = Run({QStringLiteral("--actions"), list, QStringLiteral("-r"), tree.root()});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    QList<QByteArray> listed;
    // RawOut is split as bytes. Going through Out would have replaced the invalid bytes.
    for (const QByteArray& line : r.RawOut.split('\n')) {
        if (!line.isEmpty())
            listed.append(line.split('\t').value(0));
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);

    r = Run({QStringLiteral("--actions"), list, QStringLiteral("-r"), QStringLiteral("--json"),
             tree.root()});
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.RawOut, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.RawOut.constData();
    // Decoding and re-encoding gives back the same bytes only when the JSON is valid UTF-8.
    EXPECT_EQ(QString::fromUtf8(r.RawOut).toUtf8(), r.RawOut); // valid UTF-8
    listed.clear();
    // EncodeFileName turns each JSON path back into bytes, which must equal the names on disk
    // exactly.
    for (const auto& v : doc.object().value(QStringLiteral("items")).toArray())
        listed.append(
            quillon::EncodeFileName(v.toObject().value(QStringLiteral("path")).toString()));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);

    // Named as an argument (through the shell: QProcess would re-encode it) and in a list file.
    const QByteArray file = root + "/caf\xe9 old.txt";
    QProcess sh;
    sh.setProcessEnvironment(env);
    // $0 is the CLI, $1 the list and $2 the root. printf's octal escape writes the same single
    // byte the file name holds. exec makes the shell's exit code the CLI's own. This run does not
    // go through Start, so it has no "--lang de".
    sh.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" --actions \"$1\" \"$(printf '%s/caf\\351 old.txt' \"$2\")\""),
         QStringLiteral(QUILLON_CLI_PATH), list, tree.root()});
    ASSERT_TRUE(sh.waitForFinished(60000));
    EXPECT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().constData();
    // Exactly one plan line: the old path, tab, the new path keeping the non-UTF-8 byte, tab, an
    // empty conflict field, then a newline.
    EXPECT_EQ(sh.readAllStandardOutput(), file + '\t' + root + "/caf\xe9 new.txt\t\n");
    const QString itemList = lists.path(QStringLiteral("raw.txt"));
    // The item list is written raw, so the path line keeps its bytes when the program reads it.
    TouchRaw(Bytes(itemList), file + "\n");
    r = Run({QStringLiteral("--apply"), QStringLiteral("--actions"), list,
             QStringLiteral("--from-list"), itemList});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(ReadRaw(root + "/caf\xe9 new.txt"), QByteArray("1"));
}

// Apply and undo of a name that is not UTF-8 give back the exact bytes (the history must keep
// them too).
TEST_F(Cli, NotUtf8NameApplyAndUndoRestoreExactBytes) {
    const QString list = lists.writeFile(QStringLiteral("oldnew.arl"), kOldToNew);
    const QByteArray root = Bytes(tree.root());
    TouchRaw(root + "/caf\xe9 old.txt", "1");
    TResult r = Run({QStringLiteral("--apply"), QStringLiteral("--actions"), list, tree.root()});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(ReadRaw(root + "/caf\xe9 new.txt"), QByteArray("1"));
    r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 0) << r.Out.toStdString() << r.Err.toStdString();
    // The history must keep the exact bytes for the undo to find "new" and give back the old name.
    EXPECT_EQ(ReadRaw(root + "/caf\xe9 old.txt"), QByteArray("1"));
}

// Tabs, line breaks and backslashes in names keep one item per line with three fields; --null
// gives the exact names between NUL bytes.
TEST_F(Cli, PlainOutputStaysParseable) {
    // A tab, newline, carriage return and backslash in names, plus one plain name, test the
    // escaping.
    const QList<QByteArray> names = {"a\tb.txt", "c\nd.txt", "e\rf.txt", "g\\h.txt", "plain.txt"};
    const QByteArray root = Bytes(tree.root());
    for (const QByteArray& n : names)
        TouchRaw(root + '/' + n);
    QList<QByteArray> expected;
    for (const QByteArray& n : names)
        expected.append(root + '/' + n);
    std::sort(expected.begin(), expected.end());

    TResult r = Run({QStringLiteral("--actions"), actions, tree.root()});
    QList<QByteArray> listed;
    for (const QByteArray& line : r.RawOut.split('\n')) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        // Escaping keeps each item on one line with exactly three tab-separated fields, whatever
        // the name holds.
        ASSERT_EQ(fields.size(), 3) << line.constData();
        listed.append(Unescape(fields[0]));
        // The names have no blanks, so after unescaping the old and new paths are equal.
        EXPECT_EQ(Unescape(fields[0]), Unescape(fields[1])); // no blanks: nothing changes
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);

    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("-0"), tree.root()});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    QList<QByteArray> fields = r.RawOut.split('\0');
    // Five items at three fields each give 15 fields. The NUL after the last field adds an empty
    // 16th piece.
    ASSERT_EQ(fields.size(), 3 * names.size() + 1);
    EXPECT_TRUE(fields.last().isEmpty()); // every field ends with a NUL
    listed.clear();
    // Every third field, starting at 0, is an old path.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 3)
        listed.append(fields[i]);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

// Every path the user names is in the plan, or the program says why not; a named path left
// out for any reason but the user's own filters stops --apply like a conflict.
TEST_F(Cli, EveryNamedPathIsInThePlanOrSaid) {
    tree.writeFile(QStringLiteral("w/sub/x y.txt"), "x");
    tree.writeFile(QStringLiteral("w/a b.txt"), "a");
    const QString w = tree.path(QStringLiteral("w"));
    const QString x = tree.path(QStringLiteral("w/sub/x y.txt"));
    const QString a = tree.path(QStringLiteral("w/a b.txt"));
    const QStringList jpgOnly = {QStringLiteral("--include"), QStringLiteral(".jpg"),
                                 QStringLiteral("--filter-by"), QStringLiteral("Extension")};
    // said is a path the error output must name, or empty when stderr must stay empty.
    struct Case {
        const char* name;
        QStringList args;
        int code;
        QString said; // a path the error output must name, or empty for no output
    };
    // In the first case the folder and a file two levels down are named, without -r: exit 1 and x
    // named. In the second, a file dropped by the user's own filter is still named, but the exit
    // is 0. In the third, a folder whose entries are all filtered out gives exit 0 and no stderr.
    const Case cases[] = {
        {"file below a named folder's sub-folder", {w, x}, 1, x},
        {"named file left out by the user's filter", jpgOnly + QStringList{a}, 0, a},
        {"a named folder's entries left out by the filter", jpgOnly + QStringList{w}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResult r = Run(QStringList{QStringLiteral("--actions"), actions} + c.args);
        EXPECT_EQ(r.Code, c.code) << r.Err.toStdString();
        if (c.said.isEmpty())
            EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
        else
            EXPECT_TRUE(r.Err.contains(c.said)) << r.Err.toStdString();
        // Only the exit-1 case is applied, to show that --apply stops as it does for a conflict
        // and renames nothing under w.
        if (c.code == 1) {
            r = Run(QStringList{QStringLiteral("--apply"), QStringLiteral("--actions"), actions} +
                    c.args);
            EXPECT_EQ(r.Code, 1);
            EXPECT_TRUE(tree.exists(QStringLiteral("w/sub")));
            EXPECT_TRUE(tree.exists(QStringLiteral("w/a b.txt")));
        }
    }
}

} // namespace
