#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using quillon::test::TempTree;

struct TResult {
    int Code = -1;
    QString Out, Err;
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

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has its own history.
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), data.path());
        actions = lists.writeFile(QStringLiteral("blanks.arl"), kBlanksToUnderscores);
    }

    void Start(QProcess& p, const QStringList& args) {
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLON_CLI_PATH),
                QStringList{QStringLiteral("--lang"), QStringLiteral("de")} + args);
    }

    TResult Run(const QStringList& args) {
        QProcess p;
        Start(p, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        TResult r;
        r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.Out = QString::fromUtf8(p.readAllStandardOutput());
        r.Err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QStringList Tree() const {
        QStringList names;
        QDirIterator it(tree.root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(it.next().mid(tree.root().size() + 1));
        names.sort();
        return names;
    }

    QProcessEnvironment env;
    QTemporaryDir data;
    TempTree lists;
    TempTree tree;
    QString actions;
};

TEST_F(Cli, DryRunPrintsThePlanAndChangesNothing) {
    tree.writeFile(QStringLiteral("a b.txt"));
    tree.writeFile(QStringLiteral("plain.txt"));
    tree.writeFile(QStringLiteral("sub dir/x y.txt"));
    const QStringList before = Tree();

    TResult r = Run({QStringLiteral("--actions"), actions, tree.root()});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    const QString t = tree.root() + QLatin1Char('/');
    EXPECT_EQ(r.Lines(),
              (QStringList{t + QStringLiteral("sub dir\t") + t + QStringLiteral("sub_dir\t"),
                           t + QStringLiteral("a b.txt\t") + t + QStringLiteral("a_b.txt\t"),
                           t + QStringLiteral("plain.txt\t") + t + QStringLiteral("plain.txt\t")}));
    EXPECT_EQ(Tree(), before);

    // --recursive reaches into the sub-folder; --json gives the same plan.
    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--recursive"),
             QStringLiteral("--json"), tree.root()});
    EXPECT_EQ(r.Code, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.Out.toUtf8()).object();
    EXPECT_EQ(o.value(QStringLiteral("conflicts")).toInt(), 0);
    QStringList newPaths;
    for (const auto& v : o.value(QStringLiteral("items")).toArray())
        newPaths.append(v.toObject().value(QStringLiteral("newPath")).toString());
    EXPECT_TRUE(newPaths.contains(t + QStringLiteral("sub_dir/x_y.txt")))
        << newPaths.join(u',').toStdString();
    EXPECT_EQ(Tree(), before);
}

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
    for (const QString& line : r.Lines())
        names.append(line.section(QLatin1Char('\t'), 0, 0).section(QLatin1Char('/'), -1));
    EXPECT_EQ(names, (QStringList{QStringLiteral("big one.jpg"), QStringLiteral("small one.jpg")}));

    // A list file: one path per line; a line naming nothing is passed over.
    const QString list =
        lists.writeFile(QStringLiteral("items.txt"),
                        (tree.path(QStringLiteral("doc one.txt")) + QStringLiteral("\n") +
                         tree.path(QStringLiteral("gone.txt")) + QStringLiteral("\n"))
                            .toUtf8());
    r = Run({QStringLiteral("--actions"), actions, QStringLiteral("--from-list"), list});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Lines(),
              QStringList{tree.path(QStringLiteral("doc one.txt")) + QStringLiteral("\t") +
                          tree.path(QStringLiteral("doc_one.txt")) + QStringLiteral("\t")});
}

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
    r = Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions, tree.root()});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(tree.read(QStringLiteral("a b.txt")), QByteArray("mine"));
    EXPECT_EQ(tree.read(QStringLiteral("a_b.txt")), QByteArray("theirs"));
}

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

    r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Run({QStringLiteral("--undo")}).Code, 1); // nothing left to undo

    r = Run({QStringLiteral("--redo"), QStringLiteral("--json")});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(
        QJsonDocument::fromJson(r.Out.toUtf8()).object().value(QStringLiteral("errors")).toInt(-1),
        0);
    EXPECT_EQ(tree.read(QStringLiteral("sub_dir/x_y.txt")), QByteArray("2"));
}

// A damaged history is undone as far as it can be read, and what cannot be is named.
TEST_F(Cli, UndoOfADamagedHistoryNamesWhatIsLost) {
    for (int i = 1; i <= 5; ++i)
        tree.writeFile(QStringLiteral("f%1 x").arg(i), "1");
    ASSERT_EQ(
        Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions, tree.root()}).Code,
        0);
    const QString journal = data.path() + QStringLiteral("/History.journal");
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    const qsizetype at = text.indexOf("f3 x\t");
    ASSERT_GE(at, 0);
    text[at + 3] = 'y';
    f.seek(0);
    f.write(text);
    f.close();

    const TResult r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 1);
    const QStringList err = r.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(err.size(), 1) << r.Err.toStdString();
    EXPECT_TRUE(err[0].contains(QStringLiteral("beschädigt")) &&
                err[0].contains(QStringLiteral("f3")))
        << r.Err.toStdString();
    EXPECT_EQ(Tree(),
              (QStringList{QStringLiteral("f1 x"), QStringLiteral("f2 x"), QStringLiteral("f3_x"),
                           QStringLiteral("f4 x"), QStringLiteral("f5 x")}));
}

// Makes renaming `file` fail: a read-only folder for a normal user, the immutable flag for
// root (who may rename in read-only folders). False when neither can be had.
bool Lock(const QString& file, bool on) {
    if (::geteuid() != 0) {
        const QString folder = QFileInfo(file).absolutePath();
        return QFile::setPermissions(folder, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
    }
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST_F(Cli, FailedItemIsSkippedAndReported) {
    tree.writeFile(QStringLiteral("a b.txt"), "1");
    const QString locked = tree.writeFile(QStringLiteral("locked/c d.txt"), "2");
    tree.writeFile(QStringLiteral("e f.txt"), "3");
    if (!Lock(locked, true))
        GTEST_SKIP() << "cannot make a rename fail here (no immutable flag on this file system)";
    const TResult r =
        Run({QStringLiteral("--apply"), QStringLiteral("--actions"), actions,
             tree.path(QStringLiteral("a b.txt")), locked, tree.path(QStringLiteral("e f.txt"))});
    Lock(locked, false);
    EXPECT_EQ(r.Code, 1);
    int ok = 0, failed = 0;
    for (const QString& line : r.Lines()) {
        ok += line.startsWith(QStringLiteral("ok\t"));
        failed += line.startsWith(QStringLiteral("failed\t")) &&
                  line.contains(QStringLiteral("c d.txt")) &&
                  !line.section(QLatin1Char('\t'), 3).isEmpty();
    }
    EXPECT_EQ(ok, 2) << r.Out.toStdString();
    EXPECT_EQ(failed, 1) << r.Out.toStdString();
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
    EXPECT_TRUE(tree.exists(QStringLiteral("a.txt")));
    const TResult help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.contains(QStringLiteral("--actions")));
}

// Killed part-way through thousands of renames, the next run undoes every rename that
// happened: no file is lost, none is overwritten.
TEST_F(Cli, KilledApplyIsUndoneCompletely) {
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
    for (int round = 0; round < 6000 && p.state() == QProcess::Running; ++round) {
        renamed = QDir(tree.root()).entryList({QStringLiteral("new*")}, QDir::Files).size();
        if (renamed >= 200)
            break;
        QThread::msleep(5);
    }
    ASSERT_EQ(p.state(), QProcess::Running) << "the run ended before it could be killed";
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished();
    const QStringList afterKill = QDir(tree.root()).entryList(QDir::Files);
    ASSERT_EQ(afterKill.size(), kFiles);
    const int renamedAtKill = int(afterKill.filter(QStringLiteral("new")).size());
    ASSERT_GT(renamedAtKill, 0);
    ASSERT_LT(renamedAtKill, kFiles) << "the run ended before it was killed";

    const TResult r = Run({QStringLiteral("--undo")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Lines().size(), renamedAtKill);
    const QStringList after = QDir(tree.root()).entryList(QDir::Files);
    ASSERT_EQ(after.size(), kFiles);
    for (int i = 0; i < kFiles; ++i) {
        const QString name = QStringLiteral("old%1.txt").arg(i, 5, 10, QLatin1Char('0'));
        ASSERT_EQ(tree.read(name), QByteArray::number(i)) << name.toStdString();
    }
    EXPECT_EQ(Run({QStringLiteral("--undo")}).Code, 1); // the interrupted task was the only one
}

} // namespace
