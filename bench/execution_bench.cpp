/*
 * Times renaming 100,000 empty files in one folder in three ways: through the engine's task with
 * an opened history store, through the same task with a store never opened, and through a bare
 * renameat2 loop. The runs pass the files along a chain of name prefixes, a to f, so each run must
 * start from the prefix the previous run left on disk. TTimes keeps the minimum of each figure
 * across runs, and the notes compare the task's best against the loop's best.
 */
#include "bench.h"

#include "core/engine/task.h"
#include "core/engine/task_context.h"
#include "core/items/source_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using namespace quillon;

constexpr int kFiles = 100000;

// Builds the prefix, a six-digit zero-padded index and ".txt": Name(42, "a") gives "a000042.txt",
// so all 100,000 indices take the same width.
QString Name(int i, const char* prefix) {
    return QLatin1String(prefix) + QString::number(i).rightJustified(6, QLatin1Char('0')) +
           QStringLiteral(".txt");
}

} // namespace

namespace {

// User CPU time of the whole process in milliseconds; it is used only for the phase printout.
double UserMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3;
}

// Process CPU time in milliseconds, user and system over all threads; the difference of two calls
// gives the CPU cost of a span.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct TTimes {
    // Both start at 1e300, so the first Keep always replaces them; each minimum is kept on its
    // own, so the best wall and best CPU time may come from different runs.
    double Wall = 1e300, Cpu = 1e300;
    void Keep(double wall, double cpu) {
        Wall = std::min(Wall, wall);
        Cpu = std::min(Cpu, cpu);
    }
};

// One task renaming every file from prefix `from` to prefix `to`; returns milliseconds.
void RunTask(const QString& folder, char from, char to, THistoryStore& store, TTimes& times) {
    // The item tree is built fresh and before the clock starts, so only the task's construction,
    // Prepare, Start, Close and destruction are measured.
    TSourceInfoRoot root;
    root.AddFolder(folder);
    TSourceInfo* node = root.FindNode(folder);
    for (int i = 0; i < kFiles; ++i)
        root.AddFile(folder + QLatin1Char('/') + Name(i, QByteArray(1, from).constData()));
    QList<TSourceInfo*> items;
    // Each child gets its first letter swapped: with from 'b' and to 'c', "b000007.txt" becomes
    // "c000007.txt".
    for (TSourceInfo* child : node->Childs()) {
        child->FNewName = QLatin1Char(to) + child->CurrName().mid(1);
        items.append(child);
    }
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    {
        // The task lives in its own block, so its destruction is finished before the final timings
        // are taken below.
        TTask task(TDisplayMode::dpmRename, MakeTaskContext(&root, items), &store);
        const double user0 = UserMs();
        task.Prepare();
        const double prepared = CpuMs() - cpu;
        const double user1 = UserMs();
        task.Start();
        const double started = CpuMs() - cpu;
        const double user2 = UserMs();
        task.Close();
        // The user figures come from getrusage; the close figure is all CPU time since the start
        // minus what prepare and run used.
        if (qEnvironmentVariableIsSet("QUILLON_BENCH_PHASES"))
            qInfo("prepare %.0f ms (user %.0f), run %.0f ms (user %.0f), close %.0f ms (CPU)",
                  prepared, user1 - user0, started - prepared, user2 - user1,
                  CpuMs() - cpu - started);
    }
    times.Keep(t.nsecsElapsed() / 1e6, CpuMs() - cpu);
}

void RunLoop(const QString& folder, char from, char to, int& failed, TTimes& times) {
    // Every source and target path is encoded before the clock starts, so the timed loop holds
    // only the system calls.
    const QByteArray base = QFile::encodeName(folder) + '/';
    std::vector<QByteArray> a, b;
    for (int i = 0; i < kFiles; ++i) {
        a.push_back(base + QFile::encodeName(Name(i, QByteArray(1, from).constData())));
        b.push_back(base + QFile::encodeName(Name(i, QByteArray(1, to).constData())));
    }
    QElapsedTimer t;
    t.start();
    const double cpu = CpuMs();
    // Each call that does not return 0, for example because the target exists under
    // RENAME_NOREPLACE or the source is missing, adds one to failed, which both loop runs share.
    for (int i = 0; i < kFiles; ++i)
        failed += ::syscall(SYS_renameat2, AT_FDCWD, a[i].constData(), AT_FDCWD, b[i].constData(),
                            RENAME_NOREPLACE) != 0;
    times.Keep(t.nsecsElapsed() / 1e6, CpuMs() - cpu);
}

} // namespace

// Renaming on disk: one task over 100,000 files in one folder with the history journal on,
// against a plain renameat2(RENAME_NOREPLACE) loop over the same files in the same run (loop,
// task, loop, task: the best of each).
QUILLON_BENCH("rename") {
    QTemporaryDir dir;
    QTemporaryDir data;
    const QString folder = dir.path() + QStringLiteral("/files");
    QDir().mkpath(folder);
    for (int i = 0; i < kFiles; ++i) {
        QFile f(folder + QLatin1Char('/') + Name(i, "a"));
        f.open(QIODevice::WriteOnly);
    }
    THistoryStore store;
    store.Open(data.path());
    // failed sums over both loop runs and only shows as a note on the first row.
    int failed = 0;
    TTimes loop, task, memoryOnly;
    // The loop turns a into b, the task b into c, and so on up to f; a changed order or letter
    // makes the next run start from names that are not on disk.
    RunLoop(folder, 'a', 'b', failed, loop);
    RunTask(folder, 'b', 'c', store, task);
    RunLoop(folder, 'c', 'd', failed, loop);
    RunTask(folder, 'd', 'e', store, task);
    // Open is never called on this store, which gives the run labelled as without the journal.
    THistoryStore unopened; // no journal
    RunTask(folder, 'e', 'f', unopened, memoryOnly);

    // Two decimals of a / b: a task at 130 ms against a loop at 100 ms shows "1.30".
    const auto ratio = [](double a, double b) {
        return QString::number(a / b, 'f', 2);
    };
    report.Add(QStringLiteral("rename 100,000 files, one task, history kept"), task.Wall,
               QStringLiteral("ms"),
               QStringLiteral("goal <= 1.3x loop; ratio %1%2")
                   .arg(ratio(task.Wall, loop.Wall),
                        failed ? QStringLiteral(", loop failures!") : QString()));
    report.Add(QStringLiteral("  the same, CPU time (user + system)"), task.Cpu,
               QStringLiteral("ms"), QStringLiteral("ratio %1").arg(ratio(task.Cpu, loop.Cpu)));
    report.Add(QStringLiteral("same task without the journal"), memoryOnly.Wall,
               QStringLiteral("ms"),
               QStringLiteral("ratio %1").arg(ratio(memoryOnly.Wall, loop.Wall)));
    report.Add(QStringLiteral("plain renameat2 loop, same files"), loop.Wall, QStringLiteral("ms"),
               QStringLiteral("floor"));
    report.Add(QStringLiteral("  the loop, CPU time (user + system)"), loop.Cpu,
               QStringLiteral("ms"), QStringLiteral("floor"));
}
