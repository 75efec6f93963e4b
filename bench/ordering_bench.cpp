// The natural comparison and the sorting engine in isolation, next to `sort -V` on the same
// names (the list update with filtering is measured by the items workload).
#include "bench.h"

#include "core/ordering/natural_compare.h"
#include "core/ordering/sort_engine.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <random>

using namespace quillon;

namespace {

// File names as they come from cameras, music collections and offices.
QStringList RealisticNames(int count) {
    // A fixed seed, so each run yields the same names.
    std::mt19937 rng(12345);
    // A uniform integer from lo to hi, both ends included.
    const auto num = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    const QStringList words = {QStringLiteral("Urlaub"),   QStringLiteral("Bericht"),
                               QStringLiteral("Rechnung"), QStringLiteral("holiday"),
                               QStringLiteral("Scan"),     QStringLiteral("Projekt"),
                               QStringLiteral("Familie"),  QStringLiteral("draft")};
    const QStringList exts = {QStringLiteral(".jpg"),  QStringLiteral(".JPG"),
                              QStringLiteral(".pdf"),  QStringLiteral(".mp3"),
                              QStringLiteral(".docx"), QStringLiteral(".NEF"),
                              QStringLiteral(".txt")};
    QStringList names;
    names.reserve(count);
    while (names.size() < count) {
        // The word is drawn even when the pattern chosen below does not use it.
        const QString ext = exts[num(0, int(exts.size()) - 1)];
        const QString word = words[num(0, int(words.size()) - 1)];
        // Six patterns, each about one time in six; case 4 can give "Scan_v3.17_final.pdf".
        // Duplicates can occur, such as two "IMG_0042.jpg", so the order of equal names matters in
        // the checks below.
        switch (num(0, 5)) {
        case 0:
            names << QStringLiteral("IMG_%1%2").arg(num(0, 9999), 4, 10, QLatin1Char('0')).arg(ext);
            break;
        case 1:
            names << QStringLiteral("DSC%1%2").arg(num(0, 99999), 5, 10, QLatin1Char('0')).arg(ext);
            break;
        case 2:
            names << QStringLiteral("%1 %2 - Tag %3 (%4)%5")
                         .arg(word)
                         .arg(num(1990, 2025))
                         .arg(num(1, 30))
                         .arg(num(1, 200))
                         .arg(ext);
            break;
        case 3:
            names << QStringLiteral("%1 - Track %2 - %3%4")
                         .arg(word)
                         .arg(num(1, 24), 2, 10, QLatin1Char('0'))
                         .arg(words[num(0, int(words.size()) - 1)])
                         .arg(ext);
            break;
        case 4:
            names << QStringLiteral("%1_v%2.%3_final%4")
                         .arg(word)
                         .arg(num(1, 12))
                         .arg(num(0, 20))
                         .arg(ext);
            break;
        default:
            names << QStringLiteral("%1%2%3").arg(word.toLower()).arg(num(1, 100000)).arg(ext);
            break;
        }
    }
    return names;
}

// Wall time of `sort -V` over the names (process start included), or -1 if it cannot run.
double SortVersionMs(const QStringList& names, QTemporaryDir& dir) {
    // The names go one per line, with a trailing newline, into a file in dir, which the caller
    // keeps alive through the timing.
    const QString in = dir.filePath(QStringLiteral("names.txt"));
    QFile f(in);
    // -1 when the file cannot be written; the ratio rows are then left out.
    if (!f.open(QIODevice::WriteOnly))
        return -1;
    f.write(names.join(QLatin1Char('\n')).toUtf8() + '\n');
    f.close();
    return bench::TimeBestMs(5, [&] {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL is forced to C.UTF-8, so the caller's locale changes neither sort's order nor its
        // speed.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("sort"), {QStringLiteral("-V"), in});
        p.waitForFinished(-1);
    });
}

} // namespace

QUILLON_BENCH("ordering") {
    constexpr int Count = 100'000;
    const QStringList names = RealisticNames(Count);
    QTemporaryDir dir;
    const double sortV = SortVersionMs(names, dir);

    // The comparator alone: a stable sort of the plain names.
    const double comparator = bench::TimeBestMs(5, [&] {
        // Sorting indices keeps string moves out of the figure, and the vector is rebuilt in each
        // run, so each sort starts from input order.
        std::vector<int> order(names.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return CompareNatural(names[a], names[b], false) < 0;
        });
    });

    // The sorting engine: natural sort by current name, all in one folder (sub-folders
    // separately off), records prepared beforehand.
    std::vector<TSortRecord> records(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Name and Key are both the plain name and every Path is the same, so all records sit in
        // one folder.
        records[i].Name = names[i];
        records[i].Key = names[i];
        records[i].Path = QStringLiteral("/bench/");
    }
    TSortSettings settings;
    // Only kind and numbers-by-value are set; the rest stays at TSortSettings defaults.
    settings.SetKind(TSortKind::sokCurrentName);
    settings.SetNumbersByValue(true);
    // The order is discarded; only the time counts.
    const double engine = bench::TimeBestMs(5, [&] { (void)SortOrder(settings, records); });
    // One folder: the engine's order must be the comparator's stable order, place for place.
    std::vector<int> reference(names.size());
    std::iota(reference.begin(), reference.end(), 0);
    // stable_sort keeps equal names in input order, so the engine must do the same to match place
    // for place.
    std::stable_sort(reference.begin(), reference.end(),
                     [&](int a, int b) { return CompareNatural(names[a], names[b], false) < 0; });
    const std::vector<int> engineOrder = SortOrder(settings, records);
    int wrongPlaces = 0;
    // Each index that differs from the reference at the same place counts one.
    for (std::size_t i = 0; i < reference.size(); ++i)
        wrongPlaces += engineOrder[i] != reference[i];
    // The same records with numbers compared as plain text.
    settings.SetNumbersByValue(false);
    const double plain = bench::TimeBestMs(5, [&] { (void)SortOrder(settings, records); });

    const QString floor = QStringLiteral("sort -V: %1 ms").arg(sortV, 0, 'f', 1);
    report.Add(QStringLiteral("sort -V, 100k names (floor)"), sortV, QStringLiteral("ms"));
    report.Add(QStringLiteral("CompareNatural stable sort, 100k names"), comparator,
               QStringLiteral("ms"), floor);
    report.Add(QStringLiteral("engine natural by name, 100k items"), engine, QStringLiteral("ms"),
               floor + QStringLiteral(", %1 wrong places").arg(wrongPlaces));
    report.Add(QStringLiteral("engine plain text by name, 100k items"), plain,
               QStringLiteral("ms"));
    // Ratios only for a positive sortV, so the -1 from a failed setup never becomes a ratio.
    if (sortV > 0) {
        report.Add(QStringLiteral("ratio comparator / sort -V"), comparator / sortV,
                   QStringLiteral("x"), QStringLiteral("goal <= 1"));
        report.Add(QStringLiteral("ratio engine / sort -V"), engine / sortV, QStringLiteral("x"),
                   QStringLiteral("goal <= 1"));
    }
}
