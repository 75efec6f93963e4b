// Loading and list update at scale, each next to a floor measured on the same tree in the same
// run: `find` for the loading, `sort -V` for the list update.
#include "bench.h"

#include "core/items/action_handler.h"
#include "core/items/folder_loader.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "core/ordering/natural_compare.h"
#include "core/ordering/sort_engine.h"
#include "core/ordering/sort_kind.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>
#include <random>

using namespace quillon;
using namespace quillon::bench;

namespace {

// Names with numbers in varying places, none with a media extension.
QString FileName(std::mt19937& rng, int i) {
    // The word comes from rng() % 6, the two middle numbers vary where digits sit and how long
    // they are, and the final i keeps every name unique: "scan", 17, 3 and i 205 give "scan 17
    // Teil 3-205.dat".
    static const char* const words[] = {"Urlaub", "Bericht", "scan", "Rechnung", "IMG", "notes"};
    const auto w = words[rng() % 6];
    return QStringLiteral("%1 %2 Teil %3-%4.dat")
        .arg(QString::fromLatin1(w))
        .arg(rng() % 5000)
        .arg(rng() % 120)
        .arg(i);
}

// `folders` folders with `perFolder` empty files each; returns every file name in a list file.
QString MakeTree(const QString& root, int folders, int perFolder, QString* namesFile = nullptr) {
    // A fixed seed, so each run creates the same names.
    std::mt19937 rng(42);
    QByteArray names;
    for (int f = 0; f < folders; ++f) {
        // Folders are "Ordner 0000" upwards, the number padded to four digits.
        const QString dir =
            QStringLiteral("%1/Ordner %2").arg(root).arg(f, 4, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        for (int i = 0; i < perFolder; ++i) {
            // Numbers files across the whole tree: file 7 in folder 3 with 100 per folder is 307.
            const QString name = FileName(rng, f * perFolder + i);
            // A plain open and close creates each empty file; a failed open is skipped, yet the
            // name is still listed.
            const int fd = ::open(QFile::encodeName(dir + u'/' + name).constData(),
                                  O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
            if (namesFile)
                names += name.toUtf8() + '\n';
        }
    }
    if (namesFile) {
        *namesFile = root + QStringLiteral("/../names.txt");
        QFile out(*namesFile);
        if (out.open(QIODevice::WriteOnly))
            out.write(names);
    }
    return root;
}

double RunToNull(const QString& program, const QStringList& args) {
    // Best of three wall times, process start included; output goes to the null device, so none is
    // collected.
    return TimeBestMs(3, [&] {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, args);
        p.waitForFinished(-1);
    });
}

// The loader's whole work: the worker's listing into its own nodes, then the hand-over into the
// tree (done on the UI thread in the program).
void LoadInto(TSourceInfoRoot& root, const QString& folder, int threads = 0) {
    TLoadRequest request;
    request.Folders = {folder};
    request.Threads = threads;
    std::atomic<bool> cancel{false};
    TFolderLoadResult result;
    // cancel is never set, so the load runs to the end; RunLoad fills result, ApplyLoad moves it
    // into root, and callers time both.
    RunLoad(request, &root, cancel, result);
    root.ApplyLoad(result);
}

// The second field of /proc/self/statm is the resident page count, times the page size for bytes;
// 0 when the file cannot be read or has fewer than two fields.
double ResidentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) : 0;
}

// Changes the shared sort settings under their lock; callers copy the settings first and assign
// the copy back afterwards, so later workloads see the earlier ones.
void SetSortByNameNatural() {
    TSortSettings& s = Criteria().Sort();
    QMutexLocker lock(&s.Lock());
    s.SetKind(TSortKind::sokCurrentName);
    s.SetDirection(TSortDirection::sodUp);
    s.SetSubDirsSeparately(false);
    s.SetNumbersByValue(true);
    s.SetIgnoreLeadingZeros(false);
}

} // namespace

QUILLON_BENCH("loading") {
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/tree");
    QString namesFile;
    MakeTree(root, 1000, 100, &namesFile);
    const int items = 1000 + 100000;

    // (1) Loading against find on the same tree (both with a warm cache).
    RunToNull(QStringLiteral("find"),
              {root, QStringLiteral("-printf"), QStringLiteral("%s %T@ %p\n")});
    // The find call above is discarded; it warms the cache, so both find and the loader meet a
    // warm one.
    const double findMs = RunToNull(
        QStringLiteral("find"), {root, QStringLiteral("-printf"), QStringLiteral("%s %T@ %p\n")});
    double loadMs = 1e300;
    // Each run loads into a new empty tree; TimeBestMs with one run times once, and the outer loop
    // keeps the best of three.
    for (int run = 0; run < 3; ++run) {
        TSourceInfoRoot tree;
        loadMs = std::min(loadMs, TimeBestMs(1, [&] { LoadInto(tree, root); }));
    }
    double oneThreadMs = 1e300;
    for (int run = 0; run < 3; ++run) {
        TSourceInfoRoot tree;
        // Threads is 1 here, while the loop above passes LoadInto's default of 0.
        oneThreadMs = std::min(oneThreadMs, TimeBestMs(1, [&] { LoadInto(tree, root, 1); }));
    }
    report.Add(QStringLiteral("find -printf (floor)"), findMs, QStringLiteral("ms"));
    report.Add(QStringLiteral("load 100,000 files in 1,000 folders, one thread"), oneThreadMs,
               QStringLiteral("ms"));
    report.Add(QStringLiteral("load 100,000 files in 1,000 folders"), loadMs, QStringLiteral("ms"));
    // A load of 600 ms against find at 300 ms gives 2.00, right at the goal.
    report.Add(QStringLiteral("load / find"), loadMs / findMs, QStringLiteral("x"),
               QStringLiteral("goal <= 2"));

    // (2) List update (filter walk + natural sort by name) against sort -V on the same names.
    TSourceInfoRoot tree;
    // Loaded once and untimed; the list update below works on this tree.
    LoadInto(tree, root);
    TActionStates states;
    TActionHandler handler(states);
    TSources sources(tree, Criteria());
    TDisplayItems display(sources, handler, Criteria());
    // Saved before switching to natural order by name and assigned back once the timings are done.
    const TSortSettings saved = Criteria().Sort().Copy();
    SetSortByNameNatural();
    // The machine may be busy: the update and its floor take turns, the best of each counts.
    double updateMs = 1e300, sortMs = 1e300;
    // Each round updates the list once and runs sort -V three times, keeping the best of each.
    for (int round = 0; round < 5; ++round) {
        updateMs = std::min(updateMs, TimeBestMs(1, [&] { sources.UpdateList(); }));
        sortMs =
            std::min(sortMs, RunToNull(QStringLiteral("sort"), {QStringLiteral("-V"), namesFile}));
    }
    // Folders first, then by name in natural order; the rows are the items' full names.
    int wrongRows = 0;
    const QList<TSourceInfo*>& list = sources.SourceList();
    for (qsizetype i = 1; i < list.size(); ++i) {
        const TSourceInfo& a = *list[i - 1];
        const TSourceInfo& b = *list[i];
        // If the folder flags differ, the pair is wrong when a file precedes a folder; otherwise
        // it is wrong when CompareNatural puts the first name after the second.
        if (a.FIsFolder != b.FIsFolder ? b.FIsFolder
                                       : CompareNatural(a.CurrName(), b.CurrName(), false) > 0)
            ++wrongRows;
    }
    // Each displayed row must be the same item as the source list at that place; each mismatch
    // adds to the same count.
    for (int i = 0; i < display.Count(); ++i)
        if (display.Rows().at(i) != sources.SourceList().at(i))
            ++wrongRows;
    // Its parts: the filter walk, and the sorting engine on the walk's result.
    const double walkMs = TimeBestMs(3, [&] {
        // A new list each run, so each of the three walks starts empty.
        QList<TSourceInfo*> list;
        tree.FillList(list, Criteria());
    });
    // Walked once outside the timing, then sorted repeatedly with a copy of the current settings.
    QList<TSourceInfo*> walked;
    tree.FillList(walked, Criteria());
    const double engineMs = TimeBestMs(5, [&] { SortItems(Criteria().Sort().Copy(), walked); });
    {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().Assign(saved);
    }
    report.Add(QStringLiteral("sort -V of the names (floor)"), sortMs, QStringLiteral("ms"));
    report.Add(QStringLiteral("list update of %1 items").arg(display.Count()), updateMs,
               QStringLiteral("ms"), QStringLiteral("%1 wrong rows").arg(wrongRows));
    report.Add(QStringLiteral("list update / sort -V"), updateMs / sortMs, QStringLiteral("x"),
               QStringLiteral("goal <= 1"));
    report.Add(QStringLiteral("  of which the filter walk"), walkMs, QStringLiteral("ms"));
    report.Add(QStringLiteral("  of which the sorting engine"), engineMs, QStringLiteral("ms"));
    // Best-of figures from separate runs can make the difference negative, so it is clamped at 0.
    report.Add(QStringLiteral("  rest (walk, rows, colours, dictionary)"),
               std::max(0.0, updateMs - engineMs), QStringLiteral("ms"));
    report.Add(QStringLiteral("  sorting engine / sort -V"), engineMs / sortMs,
               QStringLiteral("x"));
    // items is only marked as used.
    Q_UNUSED(items);
}

QUILLON_BENCH("loading-1m") {
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/tree");
    // 1,000 folders of 1,000 files, with no names file.
    MakeTree(root, 1000, 1000);
    const double items = 1000 + 1000000;

    auto tree = std::make_unique<TSourceInfoRoot>();
    // The growth from here covers the load and, later, the list and rows: 800,000,000 bytes over
    // 1,001,000 items reads as about 799 B per item.
    const double before = ResidentBytes();
    double loadMs = TimeBestMs(1, [&] { LoadInto(*tree, root); });
    const double afterLoad = ResidentBytes();
    const TCountInfo counts = tree->CountInfo();
    report.Add(QStringLiteral("load 1,000,000 files in 1,000 folders"), loadMs,
               QStringLiteral("ms"), QStringLiteral("%1 files").arg(counts.FileCount));
    report.Add(QStringLiteral("resident memory per item after loading"),
               (afterLoad - before) / items, QStringLiteral("B"), QStringLiteral("goal < 1024"));

    TActionStates states;
    TActionHandler handler(states);
    TSources sources(*tree, Criteria());
    TDisplayItems display(sources, handler, Criteria());
    const TSortSettings saved = Criteria().Sort().Copy();
    SetSortByNameNatural();
    const double updateMs = TimeBestMs(1, [&] { sources.UpdateList(); });
    {
        QMutexLocker lock(&Criteria().Sort().Lock());
        Criteria().Sort().Assign(saved);
    }
    // Taken after the settings are restored, so the growth since before includes the sources' list
    // and the display rows.
    const double afterUpdate = ResidentBytes();
    report.Add(QStringLiteral("list update of %1 items").arg(display.Count()), updateMs,
               QStringLiteral("ms"));
    report.Add(QStringLiteral("resident memory per item with list and rows"),
               (afterUpdate - before) / items, QStringLiteral("B"));
}
