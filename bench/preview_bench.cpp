/*
 * Measures the engine's preview and its conflict check over one 100,000-file tree, each against a
 * hand-written loop doing comparable string or lstat work. Tree builds the files and item tree
 * once per process on first use, and both workloads share it. The registry runs workloads in name
 * order, so when both run, "conflicts" goes first and leaves "renamed ..." names in each item's
 * FNewName. TBenchActions owns the five action records the preview reads through raw pointers.
 */
#include "bench.h"

#include "core/engine/conflicts.h"
#include "core/engine/preview.h"
#include "core/items/source_root.h"
#include "core/text/case_mapping.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <atomic>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// Preview and conflict check of 100,000 files, each next to a plain loop doing the same work
// without the engine in the same run.
namespace quillon::bench {
namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 1000;

// One tree of 100,000 empty files, created once per process and loaded into an item tree.
struct TBenchTree {
    // Dir comes before Root and Items, so its path is valid in the constructor body and it is
    // destroyed last.
    QTemporaryDir Dir;
    TSourceInfoRoot Root;
    std::vector<TSourceInfo*> Items;

    // Three passes over the same names: create the files on disk, add each path to Root, then look
    // each node up, e.g. "folder_007/holiday_photo copy 0042 of summer.jpg".
    TBenchTree() {
        for (int d = 0; d < kFolders; ++d) {
            const QString folder = Dir.path() + u"/folder_%1"_s.arg(d, 3, 10, QChar(u'0'));
            QDir().mkpath(folder);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const QString path =
                    folder + u"/holiday_photo copy %1 of summer.jpg"_s.arg(f, 4, 10, QChar(u'0'));
                QFile file(path);
                file.open(QIODevice::WriteOnly);
            }
        }
        for (int d = 0; d < kFolders; ++d) {
            const QString folder = Dir.path() + u"/folder_%1"_s.arg(d, 3, 10, QChar(u'0'));
            for (int f = 0; f < kFilesPerFolder; ++f)
                Root.AddFile(folder +
                             u"/holiday_photo copy %1 of summer.jpg"_s.arg(f, 4, 10, QChar(u'0')));
        }
        // Items keeps FindNode's pointers in folder-then-file order; they stay valid only while
        // Root lives.
        for (int d = 0; d < kFolders; ++d) {
            const QString folder = Dir.path() + u"/folder_%1"_s.arg(d, 3, 10, QChar(u'0'));
            for (int f = 0; f < kFilesPerFolder; ++f)
                Items.push_back(Root.FindNode(
                    folder + u"/holiday_photo copy %1 of summer.jpg"_s.arg(f, 4, 10, QChar(u'0'))));
        }
    }
};

// Built on the first call, by whichever workload runs first, outside any timed span, and kept
// until exit.
TBenchTree& Tree() {
    static TBenchTree tree;
    return tree;
}

template <class C> std::unique_ptr<C> Rec(TOperationPartType type) {
    auto c = std::make_unique<C>();
    c->FOpPartType = type;
    return c;
}

// Twenty pairs "w0:v0" to "w19:v19", the first two overwritten; the names here hold no "w"
// followed by a digit, so only "summer" and "copy" can match and the other 18 pairs are searched
// in vain.
QStringList Pairs() {
    QStringList pairs;
    for (int i = 0; i < 20; ++i)
        pairs.append(u"w%1:v%1"_s.arg(i));
    pairs[0] = u"summer:Summer"_s;
    pairs[1] = u"copy:Copy"_s;
    return pairs;
}

// The five actions: replace a text, insert a sequence with prefix, change notation after
// spaces, trim, multi-replace with 20 pairs.
struct TBenchActions {
    // Records owns each action record and Refs points into them, so Records must outlive every use
    // of Refs.
    std::vector<std::unique_ptr<TSerData>> Records;
    std::vector<TPreviewActionRef> Refs;

    void Add(TOperationType t, std::unique_ptr<TSerData> l, std::unique_ptr<TSerData> r = {}) {
        // The second pointer is null when no second record is given, as for trim and
        // multi-replace.
        Refs.push_back({t, true, l.get(), r.get(), {}});
        Records.push_back(std::move(l));
        if (r)
            Records.push_back(std::move(r));
    }

    TBenchActions() {
        using PT = TOperationPartType;
        // Replaces every "_", case-sensitively, with "-".
        auto find = Rec<TTextOcsData>(PT::optReplaceOcs);
        find->FText = u"_"_s;
        find->FOcrType = TOccurrenceType::octAll;
        find->FIgnoreCase = false;
        auto by = Rec<TTextData>(PT::optReplaceWithText);
        by->FText = u"-"_s;
        Add(TOperationType::otReplace, std::move(find), std::move(by));
        auto where = Rec<TSimplePosData>(PT::optInsertOnPos);
        where->FOcrType = TOccurrenceType::octIndexFromEnd;
        // A sequence with prefix "_" starting at "00001", inserted at a position counted from the
        // end.
        auto seq = Rec<TSequenceData>(PT::optInsertSequenceOrdered);
        seq->FPrefix = u"_"_s;
        seq->FStartValue = u"00001"_s;
        Add(TOperationType::otInsert, std::move(where), std::move(seq));
        auto of = Rec<TNameExtData>(PT::optChangeNotationOfNameExt);
        auto to = Rec<TNotationData>(PT::optChangeNotationToCriteria);
        Add(TOperationType::otNotation, std::move(of), std::move(to));
        Add(TOperationType::otRemove, Rec<TTrimData>(PT::optRemoveSpaces));
        auto list = Rec<TStringListData>(PT::optMultiReplace);
        list->FList = Pairs();
        Add(TOperationType::otMultiReplace, std::move(list));
    }
};

// Uppercases the first character and each one after a space: "holiday-photo copy 0042" becomes
// "Holiday-photo Copy 0042".
QString UpAfterSpaces(const QString& s) {
    QString r = s;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (i == 0 || r[i - 1] == u' ')
            r[i] = UpperCaseEx(r[i]);
    return r;
}

} // namespace

QUILLON_BENCH("preview") {
    TBenchTree& tree = Tree();
    TBenchActions actions;
    std::atomic<bool> cancel{false};
    const double engine = TimeBestMs(3, [&] {
        // Taking the input, computing and applying are all timed, and the input is taken afresh in
        // each run.
        auto input = TPreview::TakeInput(true, actions.Refs, tree.Items, tree.Items);
        const TPreviewResult result = ComputePreview(*input, cancel);
        ApplyPreviewResult(*input, result);
    });
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& p : Pairs())
        pairs.emplace_back(p.section(u':', 0, 0), p.section(u':', 1));
    // Sized up front, so the loop only assigns.
    std::vector<QString> out(tree.Items.size());
    const double plain = TimeBestMs(3, [&] {
        // The counter restarts at 1 in each run, like the sequence's start value.
        int n = 1;
        for (std::size_t i = 0; i < tree.Items.size(); ++i) {
            const QString& name = tree.Items[i]->CurrName();
            const qsizetype dot = name.lastIndexOf(u'.');
            // The name is split at its last dot into stem and extension.
            QString s = name.left(dot);
            const QString ext = name.mid(dot);
            s.replace(u'_', u'-');
            // Now "holiday_photo copy 0042 of summer" reads "holiday-photo copy 0042 of
            // summer_00001"; capitalising then turns "summer" and "copy" into "Summer" and "Copy",
            // so the pairs below still search but find nothing.
            s += u'_' + QString::number(n++).rightJustified(5, u'0');
            s = UpAfterSpaces(s).trimmed();
            for (const auto& [from, to] : pairs)
                s.replace(from, to, Qt::CaseSensitive);
            out[i] = s + ext.trimmed();
        }
    });
    // The first item's new name as the last engine run left it, shown as a sample in the note.
    const QString sample = tree.Items.front()->FNewName;
    report.Add(
        u"preview, 100,000 files, 5 actions"_s, engine, u"ms"_s,
        u"goal <= 3x plain loop (%1x); e.g. %2"_s.arg(engine / plain, 0, 'f', 2).arg(sample));
    report.Add(u"plain loop, same string work"_s, plain, u"ms"_s);
}

QUILLON_BENCH("conflicts") {
    TBenchTree& tree = Tree();
    for (TSourceInfo* item : tree.Items)
        item->FNewName = u"renamed "_s + item->CurrName();
    std::atomic<bool> cancel{false};
    int conflicts = 0;
    const double engine = TimeBestMs(3, [&] {
        const TConflictRows rows = TConflicts::TakeRows(tree.Items);
        const TConflictResult result = CheckConflicts(rows, cancel);
        // Holds the count from the last engine run.
        conflicts = int(result.List.size());
    });
    const double plain = TimeBestMs(3, [&] {
        int found = 0;
        for (const TSourceInfo* item : tree.Items) {
            struct stat st;
            const QByteArray target = QFile::encodeName(item->NewPath() + item->FNewName);
            found += ::lstat(target.constData(), &st) == 0;
        }
        // The plain runs add their lstat hits onto the engine's count, so the reported number is
        // the engine's count plus the hits of all three loop runs.
        conflicts += found;
    });
    report.Add(u"conflict check, 100,000 changed files"_s, engine, u"ms"_s,
               u"goal <= 1.5x stat loop (%1x), %2 conflicts"_s.arg(engine / plain, 0, 'f', 2)
                   .arg(conflicts));
    report.Add(u"plain loop stat-ing the same targets"_s, plain, u"ms"_s);
}

} // namespace quillon::bench
