#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <vector>

// A tiny harness: each workload registers itself with a name and reports rows of figures.
namespace quillon::bench {

struct TRow {
    QString Name; // what was measured
    double Value; // the figure
    QString Unit; // "ms", "MiB", ...
    QString Note; // e.g. the goal or the floor it is compared with
};

class TReport {
public:
    void Add(const QString& name, double value, const QString& unit, const QString& note = {});
    const std::vector<TRow>& Rows() const { return FRows; }

private:
    std::vector<TRow> FRows;
};

using TWorkload = std::function<void(TReport&)>;

// Registers a workload at static initialisation time; returns a dummy for the initialiser.
bool RegisterWorkload(const char* name, TWorkload fn);

// Best (lowest) wall time of `runs` calls of fn, in milliseconds.
double TimeBestMs(int runs, const std::function<void()>& fn);

} // namespace quillon::bench

#define QUILLON_BENCH_CAT2(a, b) a##b
#define QUILLON_BENCH_CAT(a, b) QUILLON_BENCH_CAT2(a, b)
#define QUILLON_BENCH(name)                                                                        \
    static void QUILLON_BENCH_CAT(bench_fn_, __LINE__)(quillon::bench::TReport&);                  \
    static const bool QUILLON_BENCH_CAT(bench_reg_, __LINE__) =                                    \
        quillon::bench::RegisterWorkload(name, &QUILLON_BENCH_CAT(bench_fn_, __LINE__));           \
    static void QUILLON_BENCH_CAT(bench_fn_, __LINE__)(quillon::bench::TReport & report)
