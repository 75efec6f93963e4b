#include "core/items/folder_loader.h"
#include "core/items/source_root.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Three levels of three folders with two files each, a linked folder, a link to a file, a
// folder that cannot be listed (unless we are root) and a chain of folders whose last entries'
// paths are too long.
void MakeMixedTree(TempTree& tree) {
    const QStringList names{u"alpha"_s, u"beta"_s, u"gamma"_s};
    for (const QString& a : names) {
        for (const QString& b : names) {
            for (const QString& c : names) {
                const QString dir = u"top/%1/%2/%3"_s.arg(a, b, c);
                tree.writeFile(dir + u"/one.txt"_s);
                tree.writeFile(dir + u"/two.jpg"_s);
            }
            tree.writeFile(u"top/%1/%2/mid.txt"_s.arg(a, b));
        }
    }
    tree.writeFile(u"top/top.txt"_s);
    tree.writeFile(u"outside/secret.txt"_s);
    ASSERT_TRUE(QFile::link(tree.path(u"outside"_s), tree.path(u"top/beta/linked"_s)));
    ASSERT_TRUE(QFile::link(tree.path(u"top/top.txt"_s), tree.path(u"top/gamma/top-link.txt"_s)));
    tree.writeFile(u"top/alpha/locked/hidden.txt"_s);
    ::chmod(QFile::encodeName(tree.path(u"top/alpha/locked"_s)).constData(), 0);

    // Built relative to open handles, so no path is ever too long for the system calls here.
    const QByteArray part(200, 'd');
    int fd =
        ::open(QFile::encodeName(tree.path(u"top/gamma"_s)).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    qsizetype bytes = QFile::encodeName(tree.path(u"top/gamma"_s)).size();
    while (bytes + 1 + part.size() < kMaxPathBytes) {
        ASSERT_EQ(::mkdirat(fd, part.constData(), 0755), 0);
        const int next = ::openat(fd, part.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        ASSERT_GE(fd, 0);
        bytes += 1 + part.size();
        ::close(::openat(fd, "short.txt", O_CREAT | O_WRONLY, 0644));
    }
    ::close(::openat(fd, QByteArray(255, 'f').constData(), O_CREAT | O_WRONLY, 0644));
    ASSERT_EQ(::mkdirat(fd, QByteArray(255, 'g').constData(), 0755), 0);
    ::close(fd);
}

// QTemporaryDir cannot remove paths this long, nor enter the locked folder; rm can.
struct TMixedTreeRemover {
    TempTree& tree;
    ~TMixedTreeRemover() {
        ::chmod(QFile::encodeName(tree.path(u"top/alpha/locked"_s)).constData(), 0755);
        QProcess::execute(u"rm"_s, {u"-rf"_s, tree.path(u"top"_s)});
    }
};

std::unique_ptr<TFolderLoadResult> Load(const TSourceInfoRoot& root, const QStringList& folders,
                                        int threads) {
    TLoadRequest request;
    request.Folders = folders;
    request.Threads = threads;
    request.ReadMetaData = false;
    const std::atomic<bool> cancel{false};
    auto result = std::make_unique<TFolderLoadResult>();
    RunLoad(request, &root, cancel, *result);
    return result;
}

// The staged folders, their files and the problems, one line each, in the result's order.
QStringList Lines(const TFolderLoadResult& r, const QString& base) {
    QStringList lines;
    for (const TStagedFolder& s : r.Folders) {
        lines << (s.AddAsItem ? u"item "_s : u"in "_s) + s.Path.mid(base.size());
        for (const auto& f : s.Files)
            lines << u"  "_s + f->CurrName();
    }
    for (const TLoadProblem& p : r.Problems)
        lines << u"problem %1 %2"_s.arg(p.Path.mid(base.size())).arg(p.Error);
    lines << u"counts %1 %2"_s.arg(r.FolderCount.load()).arg(r.FileCount.load());
    return lines;
}

} // namespace

// Each folder is listed once and the threads take folders as they come; the result must not
// depend on that: sub-folders in the walk's order (each folder's sub-folders in listing order,
// parents before children), each item before its files, the top folder's files last.
TEST(FolderLoader, RecursiveAddIsTheSameOnOneThreadAndOnMany) {
    TempTree tree;
    TMixedTreeRemover remover{tree};
    MakeMixedTree(tree);
    const QString top = tree.path(u"top"_s);
    TSourceInfoRoot root;
    root.AddFile(tree.path(u"top/alpha/beta/mid.txt"_s)); // in the tree already: not staged
    // The second folder was read with the first: its items again, its files not.
    const QStringList folders{top, tree.path(u"top/beta"_s)};

    const auto one = Load(root, folders, 1);
    const QStringList expected = Lines(*one, tree.root());
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(Lines(*Load(root, folders, 4), tree.root()), expected) << "round " << round;

    std::vector<TLoadProblem> walkProblems;
    const QStringList subs = ListSubFolders(top, nullptr, &walkProblems);
    const std::vector<TStagedFolder>& staged = one->Folders;
    ASSERT_FALSE(staged.empty());
    EXPECT_EQ(staged[0].Path, top);
    QStringList items;
    std::size_t i = 1;
    for (; i < staged.size() && staged[i].Path != top; ++i) {
        if (staged[i].AddAsItem)
            items << staged[i].Path;
        else
            EXPECT_EQ(staged[i].Path, staged[i - 1].Path) << "files apart from their item";
    }
    EXPECT_EQ(items, subs);
    ASSERT_LT(i, staged.size());
    ASSERT_EQ(staged[i].Files.size(), 1u);
    EXPECT_EQ(staged[i].Files[0]->CurrName(), u"top.txt"_s);
    QStringList again;
    for (++i; i < staged.size(); ++i) {
        EXPECT_TRUE(staged[i].AddAsItem) << staged[i].Path.toStdString();
        again << staged[i].Path;
    }
    EXPECT_EQ(again, QStringList{tree.path(u"top/beta"_s)} + ListSubFolders(folders[1]));
    // alpha/beta's only file is in the tree already.
    EXPECT_FALSE(expected.contains(u"in /top/alpha/beta"_s));
    EXPECT_TRUE(expected.contains(u"in /top/alpha/gamma"_s));
    ASSERT_GE(one->Problems.size(), walkProblems.size());
    for (std::size_t p = 0; p < walkProblems.size(); ++p)
        EXPECT_EQ(one->Problems[p].Path, walkProblems[p].Path);

    TSourceInfoRoot applied;
    applied.ApplyLoad(*Load(applied, folders, 4));
    EXPECT_EQ(applied.FindNode(tree.path(u"outside/secret.txt"_s)), nullptr);
    EXPECT_NE(applied.FindNode(tree.path(u"top/gamma/top-link.txt"_s)), nullptr);
    EXPECT_EQ(applied.FindNode(tree.path(u"top/alpha/locked/hidden.txt"_s)) != nullptr,
              ::geteuid() == 0);
}

// A load cancelled while the threads are listing ends (when the cancel comes is up to the
// scheduler), and what it staged is in the order of the full load.
TEST(FolderLoader, CancelledRecursiveAddEnds) {
    TempTree tree;
    for (int f = 0; f < 100; ++f)
        for (int i = 0; i < 3; ++i)
            tree.writeFile(u"top/d%1/e%2/f%3.txt"_s.arg(f % 10).arg(f).arg(i));
    const QStringList folders{tree.path(u"top"_s)};
    TSourceInfoRoot root;
    const QStringList full = Lines(*Load(root, folders, 4), tree.root());

    std::atomic<bool> cancel{false};
    TFolderLoadResult result;
    std::thread canceller([&] {
        while (result.FolderCount.load() < 3)
            std::this_thread::yield();
        cancel = true;
    });
    TLoadRequest request;
    request.Folders = folders;
    request.Threads = 4;
    RunLoad(request, &root, cancel, result);
    cancel = true;
    canceller.join();

    // What was staged is in the full load's order.
    qsizetype at = 0;
    for (const QString& line : Lines(result, tree.root())) {
        if (line.startsWith(u"counts"_s))
            continue;
        at = full.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString();
    }
}
