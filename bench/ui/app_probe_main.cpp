// quillon-app-probe: the desktop program's own start-up path (the same steps as quillon's main),
// ending when the job a user waits for is done, so that quillon-app-bench can time the whole
// process. Its first argument chooses the job:
//   --probe-startup     the main window shown and the coordinator idle;
//   --probe-load N      every one of N rows shown with its new name, conflict check done;
//   --probe-edits K     after the load, K edits of the replace frame's text, each timed until
//                       the list shows every new name, next to the engine's own preview time.
// The remaining arguments are quillon's (paths, --actions FILE). Figures go to stdout as
// "key value" lines.
#include "app/app_main.h"
#include "app/app_windows.h"
#include "app/data_module.h"
#include "core/engine/preview.h"
#include "core/engine/preview_engine.h"
#include "core/items/action_handler.h"
#include "core/items/item_globals.h"
#include "core/items/sources.h"
#include "platform/file_names.h"
#include "platform/malloc_tuning.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/actions/op_frame.h"
#include "ui/main/form_main.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/preview_list_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include <time.h>

using namespace Qt::Literals::StringLiterals;
using namespace quillon;

namespace {

bool Settled() {
    TActionStates& s = ActionStates();
    if (!s.IsIdle())
        return false;
    for (int a = 0; a < ActivityCount; ++a)
        if (s.State(TActivity(a)).NeedsUpdate())
            return false;
    return true;
}

// Runs the event loop until `done` holds, checking every millisecond (the coordinator itself
// ticks every 30 to 50 ms, so the check adds at most a millisecond). False after the timeout.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

int NewNameColumn(const TPreviewListModel& model) {
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.ColumnKind(c) == TSortKind::sokNewName)
            return c;
    return -1;
}

QString NewNameAt(const TPreviewListModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void TypeChar(QWidget* target, QChar c) {
    const QString text(c);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Every row's new name holds `expectInfix` (the replace puts it where the blank of
// "img NNNNN.jpg" was).
bool AllRowsShow(const TPreviewListModel& model, int column, const QString& expectInfix) {
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r)
        if (!NewNameAt(model, r, column).contains(expectInfix))
            return false;
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    TuneMalloc(); // as quillon's main
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillon-app-probe --probe-startup|--probe-load N|"
                             "--probe-edits K [quillon arguments]\n");
        return 2;
    }
    QElapsedTimer sinceMain;
    sinceMain.start();
    const QString mode = QString::fromLatin1(argv[1]);
    int first = 2;
    int count = 0;
    if (mode != "--probe-startup"_L1) {
        if (argc < 3)
            return 2;
        count = std::atoi(argv[2]);
        first = 3;
    }
    QStringList raw;
    for (int i = first; i < argc; ++i)
        raw.append(DecodeFileName(argv[i]));

    // From here on the same steps as quillon's main.
    const TAppArgs args = ParseAppArgs(raw);
    if (!args.Error.isEmpty())
        return 2;
    const bool trace = qEnvironmentVariableIsSet("QUILLON_PROBE_TRACE");
    auto mark = [&](const char* step) {
        if (trace)
            std::fprintf(stderr, "%-16s %7.1f ms wall %7.1f ms cpu\n", step,
                         sinceMain.nsecsElapsed() / 1e6, ProcessCpuMs());
    };
    QApplication app(argc, argv);
    mark("application");
    InitApplication();
    PrepareProgramData();
    mark("program data");
    TAppWindows windows;
    windows.Create(args.Paths);
    mark("windows");
    TdmData data(windows);
    data.OnReport = [](const QString& text) {
        std::fprintf(stderr, "report: %s\n", qPrintable(text));
    };
    data.DataModuleCreate();
    mark("data module");
    if (!args.Actions.isEmpty() && !data.LoadActionList(args.Actions)) {
        std::fprintf(stderr, "probe: unusable action list\n");
        return 2;
    }
    windows.Main->show();
    const double shownMs = sinceMain.nsecsElapsed() / 1e6;
    mark("shown");

    TPreviewListModel& model = *windows.Preview->Model();
    QTableView& view = *windows.Preview->ListView();
    const int expected = mode == "--probe-load"_L1 ? count : mode == "--probe-edits"_L1 ? -1 : 0;
    int code = 0;
    // Done: the coordinator has nothing left to do (loading, preview, conflict check all
    // finished) and the list holds the rows; then one synchronous paint shows them.
    const bool settled = RunUntil(
        [&] {
            return Settled() &&
                   (expected < 0 ? model.rowCount() > 0 : model.rowCount() == expected);
        },
        600000);
    view.viewport()->repaint();
    // The moment the user's wait ends, on the clock the driver started the process by.
    timespec ready{};
    clock_gettime(CLOCK_MONOTONIC, &ready);
    if (!settled) {
        std::fprintf(stderr, "probe: not settled (rows %d)\n", model.rowCount());
        code = 1;
    }
    const int column = NewNameColumn(model);
    if (expected > 0) {
        // Spot checks only: a full read of every row would be time the program never spends.
        const int last = model.rowCount() - 1;
        for (int r : {0, last / 2, last})
            if (column < 0 || !NewNameAt(model, r, column).contains(u'_')) {
                std::fprintf(stderr, "probe: row %d shows no new name\n", r);
                code = 1;
            }
        if (qEnvironmentVariableIsSet("QUILLON_PROBE_VERIFY") &&
            !AllRowsShow(model, column, u"_"_s)) {
            std::fprintf(stderr, "probe: a row shows no new name\n");
            code = 1;
        }
    }
    std::printf("ready_ns %lld\n", ready.tv_sec * 1000000000LL + ready.tv_nsec);
    std::printf("rows %d\nshown_ms %.1f\nsettled_ms %.1f\n", model.rowCount(), shownMs,
                sinceMain.nsecsElapsed() / 1e6);

    if (mode == "--probe-edits"_L1 && code == 0) {
        auto* editor = windows.OpActionList;
        editor->SelectAction(0);
        QApplication::processEvents();
        TOpFrame* frame = editor->ShownFrame(TFormOpActionList::hRight);
        QLineEdit* edit = frame ? frame->findChild<QLineEdit*>() : nullptr;
        if (!edit) {
            std::fprintf(stderr, "probe: the replace frame has no text box\n");
            return 1;
        }
        edit->setFocus();
        edit->end(false);
        std::vector<double> ui;
        std::vector<double> engine;
        std::vector<double> checked; // until the conflict check is done too
        const QString letters = u"abcdefghijklmnopqrstuvwxyz"_s;
        QString typed = edit->text();
        for (int k = 0; k < count; ++k) {
            const QChar c = letters[k % letters.size()];
            typed += c;
            QElapsedTimer t;
            t.start();
            TypeChar(edit, c);
            // Rows get their new names together when the preview run hands its result over:
            // the last row showing the text means the list shows every new name (checked
            // below, untimed).
            const int last = model.rowCount() - 1;
            const bool ok =
                RunUntil([&] { return NewNameAt(model, last, column).contains(typed); }, 60000);
            view.viewport()->repaint();
            ui.push_back(t.nsecsElapsed() / 1e6);
            const bool calm = RunUntil(Settled, 60000);
            checked.push_back(t.nsecsElapsed() / 1e6);
            if (!ok || !calm || !AllRowsShow(model, column, typed)) {
                std::fprintf(stderr, "probe: edit %d did not reach every row\n", k);
                code = 1;
                break;
            }
            // The engine alone, same action and items, on this thread.
            std::atomic<bool> cancel{false};
            QElapsedTimer e;
            e.start();
            auto input =
                TPreview::TakeInput(true, PreviewActionRefs(data.ActionList().SerInfoList()),
                                    FlatListOf(Sources()), DisplayRowsOf(DisplayItems()));
            const TPreviewResult result = ComputePreview(*input, cancel);
            ApplyPreviewResult(*input, result);
            engine.push_back(e.nsecsElapsed() / 1e6);
        }
        std::printf("checked_median_ms %.2f\n", Median(checked));
        std::printf("edits %zu\nedit_median_ms %.2f\nedit_max_ms %.2f\nengine_median_ms %.2f\n",
                    ui.size(), Median(ui),
                    ui.empty() ? 0.0 : *std::max_element(ui.begin(), ui.end()), Median(engine));
    }
    std::fflush(stdout);
    data.DataModuleDestroy();
    mark("closed");
    return code;
}
