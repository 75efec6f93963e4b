/*
 * Keeps the workloads that QUILLON_BENCH registers during static initialisation and runs them from
 * main, printing each one's rows. The registry is a map keyed by name, so workloads run and list
 * in name order, and a later registration under the same name replaces the earlier one.
 */
#include "bench.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace quillon::bench {

// A function-local static, so the map exists on first use even when another file's static
// initialiser registers first.
static std::map<QString, TWorkload>& Registry() {
    static std::map<QString, TWorkload> r;
    return r;
}

bool RegisterWorkload(const char* name, TWorkload fn) {
    Registry()[QString::fromUtf8(name)] = std::move(fn);
    return true;
}

void TReport::Add(const QString& name, double value, const QString& unit, const QString& note) {
    FRows.push_back({name, value, unit, note});
}

double TimeBestMs(int runs, const std::function<void()>& fn) {
    // With runs <= 0 the result stays 1e300.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace quillon::bench

// Usage: quillon-bench [--list] [workload ...]   (no names: every workload)
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dataDir;
    // Unless the variable already has a value, program data goes into a temporary directory that
    // is removed when main returns.
    if (qEnvironmentVariableIsEmpty("QUILLON_DATA_DIR"))
        qputenv("QUILLON_DATA_DIR", dataDir.path().toUtf8());
    QStringList wanted = app.arguments().mid(1);
    QTextStream out(stdout);
    auto& reg = quillon::bench::Registry();
    if (wanted.contains(QStringLiteral("--list"))) {
        for (const auto& [name, fn] : reg)
            out << name << "\n";
        return 0;
    }
    for (const auto& [name, fn] : reg) {
        // Names that match no workload are ignored.
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        quillon::bench::TReport report;
        fn(report);
        out << "== " << name << "\n";
        for (const auto& row : report.Rows())
            out << QStringLiteral("  %1 %2 %3  %4\n")
                       .arg(row.Name, -48)
                       .arg(row.Value, 12, 'f', 2)
                       .arg(row.Unit, -4)
                       .arg(row.Note);
        // Flushed after each workload, so its rows appear before the next one starts.
        out.flush();
    }
    return 0;
}
