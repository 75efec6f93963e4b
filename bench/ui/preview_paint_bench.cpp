// quillon-ui-bench: painting one screen of the preview list with 100,000 items in the list,
// offscreen (QT_QPA_PLATFORM=offscreen). Goal: under 16 ms per screen.
#include "core/engine/conflicts.h"
#include "core/engine/history.h"
#include "core/engine/preview.h"
#include "core/items/planner.h"
#include "core/items/source_root.h"
#include "core/items/sources.h"
#include "core/ordering/criteria.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/preview_list_model.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include <time.h>

using namespace Qt::Literals::StringLiterals;
using namespace quillon;

namespace {

// 100 folders of 1,000 files give the 100,000 rows the goal is stated for.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

// Every folder uses the same 1,000 names, so rows differ only by folder; f = 7 gives
// "holiday_photo copy 0007 of summer.jpg".
QString FileName(int f) {
    return u"holiday_photo copy %1 of summer.jpg"_s.arg(f, 4, 10, QChar(u'0'));
}

// CPU time of the calling thread only, in milliseconds, read from the POSIX per-thread clock.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Best wall time of `runs` calls, and the CPU time of this thread in that same call: on a
// shared machine the wall time includes waiting for a core, the CPU time does not.
struct TBest {
    // Start values that no run can exceed, so the first run replaces both; with runs of 0 they
    // stay at 1e300.
    double Wall = 1e300;
    double Cpu = 1e300;
};

// Wall and CPU minima are kept separately, so the two best values may come from different runs.
TBest BestMs(int runs, const std::function<void()>& fn) {
    TBest best;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        const double cpu0 = ThreadCpuMs();
        t.start();
        fn();
        const double wall = t.nsecsElapsed() / 1e6;
        if (wall < best.Wall)
            best.Wall = wall;
        best.Cpu = std::min(best.Cpu, ThreadCpuMs() - cpu0);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    // Runs offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary data folder lives until main returns and is used only when the caller has not
    // set QUILLON_DATA_DIR.
    QTemporaryDir dataDir;
    if (qEnvironmentVariableIsEmpty("QUILLON_DATA_DIR"))
        qputenv("QUILLON_DATA_DIR", dataDir.path().toUtf8());
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir dir;
    TSourceInfoRoot root;
    // Each folder's files are first created empty on disk and only then added to the root, so
    // every added path exists.
    for (int d = 0; d < kFolders; ++d) {
        const QString folder = dir.path() + u"/folder_%1"_s.arg(d, 3, 10, QChar(u'0'));
        QDir().mkpath(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            QFile file(folder + u'/' + FileName(f));
            file.open(QIODevice::WriteOnly);
        }
        for (int f = 0; f < kFilesPerFolder; ++f)
            root.AddFile(folder + u'/' + FileName(f));
    }

    // The engine objects refer to each other, and the callbacks below capture them by reference,
    // so they must outlive the form; all are locals of main.
    TCriteria criteria;
    TActionStates states;
    TActionHandler handler(states);
    TPlanner planner(root, handler, criteria);
    TSources sources(root, criteria);
    planner.SetSources(&sources);
    TDisplayItems display(sources, handler, criteria);
    sources.SetDisplayItems(&display);
    TPreview preview(handler, {[&] { return FlatListOf(sources); },
                               [&] {
                                   return DisplayRowsOf(display);
                               }});
    TConflicts conflicts(handler, {[&] { return DisplayRowsOf(display); },
                                   [&](const QString& n) {
                                       return sources.GetItemByFullName(n);
                                   }});
    THistoryStore history;
    // Builds the source list before the display count is read.
    sources.UpdateList();

    TPreviewEngineRefs refs{&handler,   &display, &planner,  &preview,
                            &conflicts, &history, &criteria, &root};
    TFormPreview form(refs);
    form.resize(1280, 800);
    form.show();
    // The model takes its row count from the display items; until it is set the view has no rows
    // to paint.
    form.Model()->SetRowCount(display.Count());
    QTableView* view = form.ListView();
    // Lets the show and the layout finish, so the first timed grab paints a laid-out view.
    QApplication::processEvents();

    QPixmap shot;
    // One run only: the first paint after showing, with nothing warmed up yet.
    const TBest first = BestMs(1, [&] { shot = view->viewport()->grab(); });
    const TBest top = BestMs(20, [&] { shot = view->viewport()->grab(); });
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    // QUILLON_BENCH_RUNS overrides the run count when it is positive; otherwise 20 runs.
    const TBest middle = BestMs(qEnvironmentVariableIntValue("QUILLON_BENCH_RUNS") > 0
                                    ? qEnvironmentVariableIntValue("QUILLON_BENCH_RUNS")
                                    : 20,
                                [&] { shot = view->viewport()->grab(); });
    int step = 0;
    // Each run scrolls to a new position, so the grab paints rows not painted before: step 1 sets
    // max/3 + 37 and step 20 sets max/3 + 740. The scroll is timed together with the paint.
    const TBest scrolled = BestMs(20, [&] {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3 + 37 * ++step);
        shot = view->viewport()->grab();
    });
    // Estimated from the first row's height; the max guards against a zero height.
    const int rowsShown = view->viewport()->height() / std::max(1, view->rowHeight(0));

    out << "== preview list painting (" << display.Count() << " items, " << rowsShown
        << " rows on screen, " << view->viewport()->width() << "x" << view->viewport()->height()
        << ")\n";
    // The negative field width left-aligns the name in 40 characters.
    auto row = [&](const char* name, const TBest& ms) {
        out << QStringLiteral("  %1 %2 ms wall %3 ms cpu  goal < 16 ms\n")
                   .arg(QString::fromLatin1(name), -40)
                   .arg(ms.Wall, 8, 'f', 2)
                   .arg(ms.Cpu, 8, 'f', 2);
    };
    row("first screen (cold)", first);
    row("one screen at the top (best of 20)", top);
    row("one screen in the middle (best of 20)", middle);
    row("scroll + one screen (best of 20)", scrolled);
    out.flush();
    // The exit code is 0 whatever the timings are; the goal is only printed.
    return 0;
}
