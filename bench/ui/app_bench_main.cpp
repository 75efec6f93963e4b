// quillon-app-bench: the desktop program's whole-process workloads, each next to its floor
// measured in the same run, alternating, offscreen:
//   startup  quillon-app-probe --probe-startup   vs quillon-min-qt          (goal <= 2x)
//   load     100,000 files on the command line   vs quillon-cli's dry run   (goal <= 1.3x wall,
//            one replace action                                                <= 1.3x peak RSS)
//   edits    10,000 items, 20 edits of the replace frame's text             (goal <= 100 ms)
// Arguments name the workloads to run (all when none). QUILLON_BENCH_ROUNDS sets the rounds
// (default 5); QUILLON_CLI the command-line program (default: next to this build's bench dir).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Load runs make 100 folders of 1,000 files, i.e. 100,000 paths.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;
constexpr int kEditFolders = 10; // 10,000 items for the edits

struct TRun {
    double WallMs = 0;  // start to exit
    // Falls back to WallMs when the child prints no "ready_ns" line.
    double ReadyMs = 0; // start to the moment the job is done, as the child reports it
    double CpuMs = 0;   // user + system of the child and its threads
    // Taken from ru_maxrss, the child's peak resident set.
    double PeakMiB = 0;
    // Stays -1 if the pipe could not be made and no child ran.
    int Code = -1;
    std::string Out;
};

// Runs `argv` in `cwd` and waits for it; the child's rusage gives its CPU time and peak
// resident memory. A larger stack limit lets 100,000 paths fit into the argument space.
TRun Spawn(const std::vector<std::string>& argv, const QString& cwd, bool keepStdout) {
    TRun run;
    int pipeFd[2] = {-1, -1};
    // Returns without forking; the caller sees Code -1 and all times at 0.
    if (keepStdout && pipe(pipeFd) != 0)
        return run;
    // execv needs a nullptr-terminated char* array; the pointers refer to the strings in `argv`,
    // which outlive the child's start.
    std::vector<char*> cargv;
    for (const std::string& a : argv)
        cargv.push_back(const_cast<char*>(a.c_str()));
    cargv.push_back(nullptr);
    const QByteArray dir = cwd.toLocal8Bit();
    timespec start{};
    // Taken before fork, so wall and ready times include the fork and exec.
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit stack{};
        getrlimit(RLIMIT_STACK, &stack);
        // Asks for 64 MiB but never more than the hard limit, since setrlimit rejects a soft limit
        // above it.
        stack.rlim_cur = std::min<rlim_t>(stack.rlim_max, 64L * 1024 * 1024);
        setrlimit(RLIMIT_STACK, &stack);
        if (chdir(dir.constData()) != 0)
            _exit(126);
        const int devNull = open("/dev/null", O_WRONLY);
        if (keepStdout) {
            dup2(pipeFd[1], 1);
            close(pipeFd[0]);
            close(pipeFd[1]);
        } else {
            // Output the parent does not keep goes to /dev/null so it cannot mix with the report;
            // stderr stays shared.
            dup2(devNull, 1);
        }
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    if (keepStdout) {
        // The parent closes its write end so read returns 0 once the child exits.
        close(pipeFd[1]);
        char buf[4096];
        ssize_t n;
        // Reading everything before wait4 keeps the child from blocking on a full pipe.
        while ((n = read(pipeFd[0], buf, sizeof buf)) > 0)
            run.Out.append(buf, size_t(n));
        close(pipeFd[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.WallMs = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
    const size_t at = run.Out.find("ready_ns ");
    // The probe prints CLOCK_MONOTONIC nanoseconds, the same clock as `start`, e.g. start 10.0 s
    // and ready_ns 10250000000 give 250 ms; the 9 skips "ready_ns ".
    run.ReadyMs = at == std::string::npos ? run.WallMs
                                          : (std::atoll(run.Out.c_str() + at + 9) -
                                             (start.tv_sec * 1000000000LL + start.tv_nsec)) /
                                                1e6;
    run.CpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
    run.PeakMiB = usage.ru_maxrss / 1024.0;
    // A child killed by a signal reports 128 plus the signal number.
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Takes a copy to sort; an even count averages the two middle values, e.g. {3,1,2,4} gives 2.5,
// and an empty one gives 0.
double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Parallel vectors, one entry per run, so each figure gets its own median.
struct TSeries {
    std::vector<double> Wall, Ready, Cpu, Peak;
    void Add(const TRun& r) {
        Wall.push_back(r.WallMs);
        Ready.push_back(r.ReadyMs);
        Cpu.push_back(r.CpuMs);
        Peak.push_back(r.PeakMiB);
    }
};

QString LoadAverage() {
    QFile f(u"/proc/loadavg"_s);
    if (!f.open(QIODevice::ReadOnly))
        return u"?"_s;
    // Keeps the first three fields, the 1, 5 and 15 minute load averages.
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// Reads the number after the first "key " in the child's output; -1 when the key is absent.
double Value(const std::string& out, const char* key) {
    const std::string k = std::string(key) + ' ';
    const size_t at = out.find(k);
    return at == std::string::npos ? -1 : std::atof(out.c_str() + at + k.size());
}

QString FileName(int d, int f) {
    // FileName(3, 42) gives "d03/img 00042.jpg"; the blank is what the replace action turns into
    // "_".
    return u"d%1/img %2.jpg"_s.arg(d, 2, 10, QChar(u'0')).arg(f, 5, 10, QChar(u'0'));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList wanted = app.arguments().mid(1);
    if (wanted.isEmpty())
        wanted = {u"startup"_s, u"load"_s, u"edits"_s};
    // qEnvironmentVariableIntValue yields 0 when unset or not a number, so those cases use 5
    // rounds.
    const int rounds = qEnvironmentVariableIntValue("QUILLON_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("QUILLON_BENCH_ROUNDS")
                           : 5;
    const QString here = QCoreApplication::applicationDirPath();
    const std::string probe = QString(here + u"/quillon-app-probe"_s).toStdString();
    const std::string minQt = QString(here + u"/quillon-min-qt"_s).toStdString();
    const std::string cli =
        qEnvironmentVariableIsSet("QUILLON_CLI")
            ? qEnvironmentVariable("QUILLON_CLI").toStdString()
            : QDir(here + u"/../src/cli/quillon-cli"_s).absolutePath().toStdString();

    // One data folder for every run: the first run makes it, the timed ones start as a user's
    // second start does.
    QTemporaryDir tree(QDir::tempPath() + u"/quillon-app-bench-XXXXXX"_s);
    QTemporaryDir data(QDir::tempPath() + u"/quillon-app-bench-data-XXXXXX"_s);
    // Set in this process so every spawned child inherits it through fork and exec.
    qputenv("QUILLON_DATA_DIR", data.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", data.path().toLocal8Bit()); // private (0700), as Qt wants it
    const QString startLoad = LoadAverage();
    out << "== desktop program, whole process (offscreen, " << rounds
        << " alternating rounds, medians; load average " << startLoad << ")\n";
    out.flush();

    // The action list holds one checked replace: every blank, ignoring case, becomes "_".
    const QString arl = tree.path() + u"/blanks.arl"_s;
    {
        QFile f(arl);
        f.open(QIODevice::WriteOnly);
        f.write("<Items><Info><Version>2</Version></Info>\n"
                "<Item0><OpType>otReplace</OpType><Caption>Blanks</Caption>"
                "<Checked>True</Checked>\n<FrameL><TTextOcsData><OpPartType>optReplaceOcs"
                "</OpPartType><Text> </Text>\n<IgnoreCase>True</IgnoreCase><OcrType>octAll"
                "</OcrType><OcrIndex>1</OcrIndex></TTextOcsData></FrameL>\n<FrameR><TTextData>"
                "<OpPartType>optReplaceWithText</OpPartType><Text>_</Text></TTextData>"
                "</FrameR>\n</Item0></Items>\n");
    }
    std::vector<std::string> paths;
    if (wanted.contains(u"load"_s) || wanted.contains(u"edits"_s)) {
        // If "load" is wanted, 100,000 paths are made; otherwise 10,000 for the edits alone. The
        // edits workload then takes the first 10,000 either way.
        const int folders = wanted.contains(u"load"_s) ? kFolders : kEditFolders;
        for (int d = 0; d < folders; ++d) {
            QDir().mkpath(tree.path() + u"/d%1"_s.arg(d, 2, 10, QChar(u'0')));
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const QString name = FileName(d, f);
                QFile(tree.path() + u'/' + name).open(QIODevice::WriteOnly);
                paths.push_back(name.toStdString());
            }
        }
    }
    // Appends the first `count` paths, which are relative to the tree because Spawn changes into
    // it.
    auto withPaths = [&](std::vector<std::string> head, size_t count) {
        head.insert(head.end(), paths.begin(), paths.begin() + std::min(count, paths.size()));
        return head;
    };
    const std::string arlPath = arl.toStdString();

    // Warm-up: the data folder's first start, and the files into the page cache.
    Spawn({probe, "--probe-startup"}, tree.path(), false);
    auto ratio = [](double a, double b) {
        // Guards against a zero or missing denominator, printing 0 instead.
        return b > 0 ? a / b : 0.0;
    };
    auto line = [&](const QString& name, const TSeries& s) {
        // A width of -36 left-aligns the name in 36 columns.
        out << u"  %1 %2 ms ready %3 ms exit %4 ms cpu %5 MiB peak\n"_s.arg(name, -36)
                   .arg(Median(s.Ready), 8, 'f', 1)
                   .arg(Median(s.Wall), 8, 'f', 1)
                   .arg(Median(s.Cpu), 9, 'f', 1)
                   .arg(Median(s.Peak), 7, 'f', 1);
    };
    bool failed = false;

    if (wanted.contains(u"startup"_s)) {
        TSeries app, floor;
        for (int r = 0; r < rounds; ++r) {
            // Alternating app and floor within each round spreads background load over both
            // series.
            const TRun a = Spawn({probe, "--probe-startup"}, tree.path(), true);
            const TRun m = Spawn({minQt}, tree.path(), true);
            failed |= a.Code != 0 || m.Code != 0;
            app.Add(a);
            floor.Add(m);
        }
        out << "-- start-up: main window shown, coordinator idle, empty list\n";
        line(u"quillon (its start-up path)"_s, app);
        line(u"floor: minimal Qt Widgets program"_s, floor);
        out << u"  ratio to ready %1x (goal <= 2x); start to exit %2x; cpu %3x\n"_s
                   .arg(ratio(Median(app.Ready), Median(floor.Ready)), 0, 'f', 2)
                   .arg(ratio(Median(app.Wall), Median(floor.Wall)), 0, 'f', 2)
                   .arg(ratio(Median(app.Cpu), Median(floor.Cpu)), 0, 'f', 2);
        out.flush();
    }

    if (wanted.contains(u"load"_s)) {
        // The probe is told the path count so it waits for exactly that many rows.
        const auto appArgs =
            withPaths({probe, "--probe-load", std::to_string(paths.size()), "--actions", arlPath},
                      paths.size());
        const auto cliArgs = withPaths({cli, "--actions", arlPath}, paths.size());
        // Once, untimed: every row is read back and checked.
        qputenv("QUILLON_PROBE_VERIFY", "1");
        // Inherits QUILLON_PROBE_VERIFY, which is cleared right after so the timed runs skip the
        // full read.
        const TRun check = Spawn(appArgs, tree.path(), true);
        qunsetenv("QUILLON_PROBE_VERIFY");
        if (check.Code != 0 || Value(check.Out, "rows") != double(paths.size())) {
            out << "  load: the desktop program did not show every new name (exit " << check.Code
                << ")\n";
            failed = true;
        }
        TSeries app, floor;
        for (int r = 0; r < rounds; ++r) {
            // Output is discarded, so the floor's ready time equals its wall time; that is why the
            // ratio below divides by floor.Wall.
            const TRun c = Spawn(cliArgs, tree.path(), false);
            const TRun a = Spawn(appArgs, tree.path(), true);
            failed |= a.Code != 0 || c.Code != 0;
            floor.Add(c);
            app.Add(a);
        }
        out << "-- " << paths.size()
            << " files on the command line, one replace: every row shown with its new name, "
               "conflict check done\n";
        line(u"quillon (start to exit)"_s, app);
        line(u"floor: quillon-cli dry run"_s, floor);
        out << u"  ratio ready to the dry run's exit %1x (goal <= 1.3x); start to exit %2x; "
               u"cpu %3x\n"_s.arg(ratio(Median(app.Ready), Median(floor.Wall)), 0, 'f', 2)
                   .arg(ratio(Median(app.Wall), Median(floor.Wall)), 0, 'f', 2)
                   .arg(ratio(Median(app.Cpu), Median(floor.Cpu)), 0, 'f', 2);
        out << u"  ratio peak memory %1x   goal <= 1.3x\n"_s.arg(
            ratio(Median(app.Peak), Median(floor.Peak)), 0, 'f', 2);
        out.flush();
    }

    if (wanted.contains(u"edits"_s)) {
        // 10 folders of 1,000 files; when "load" also ran, these are the first 10,000 paths,
        // folders d00 to d09.
        const size_t n = size_t(kEditFolders) * kFilesPerFolder;
        // The probe is asked for 20 edits.
        const TRun e = Spawn(withPaths({probe, "--probe-edits", "20", "--actions", arlPath}, n),
                             tree.path(), true);
        failed |= e.Code != 0;
        out << "-- " << n << " items: a letter typed into the replace frame until the list shows "
            << "every new name (" << Value(e.Out, "edits") << " edits)\n";
        out << u"  median %1 ms, longest %2 ms   goal <= 100 ms\n"_s
                   .arg(Value(e.Out, "edit_median_ms"), 0, 'f', 1)
                   .arg(Value(e.Out, "edit_max_ms"), 0, 'f', 1);
        out << u"  until the conflict check is done too: median %1 ms\n"_s.arg(
            Value(e.Out, "checked_median_ms"), 0, 'f', 1);
        out << u"  engine's own preview of the same action and items: median %1 ms\n"_s.arg(
            Value(e.Out, "engine_median_ms"), 0, 'f', 1);
        out.flush();
    }

    out << "  load average at the end " << LoadAverage() << (failed ? "; A RUN FAILED" : "")
        << "\n";
    // A non-zero exit lets a caller notice any failed child run.
    return failed ? 1 : 0;
}
