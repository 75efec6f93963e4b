/*
 * Builds 100,000 generated file names and times a library pipeline against a hand-written QString
 * loop, reporting both times, their ratio and how many outputs differ. MakeNames fixes the inputs
 * once, and both lambdas then fill the same output vector. The library lambda builds its replacer,
 * sequence inserter and notation changer once, then applies replace, insert, notation and trim to
 * every name in that order. The floor lambda does the same steps with QString calls, a per-folder
 * counter map and the two character helpers. Each runs once untimed so their outputs can be
 * compared, then seven interleaved timing rounds keep each side's best time.
 */
#include "bench.h"

#include "core/text/notation_changer.h"
#include "core/text/string_deleter.h"
#include "core/text/string_inserter.h"
#include "core/text/string_replacer.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <random>

// 100,000 camera-style names through a replace, a sequence insert, a notation change and a trim,
// against a hand-written loop doing the same QString work (the floor).
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace quillon;

struct TName {
    QString Name; // without extension
    QString Ext;
    QString Folder;
};

std::vector<TName> MakeNames(int count) {
    // The fixed seed gives the same names on every run, so timings from different runs compare
    // like for like.
    std::mt19937 gen(1234);
    const QStringList stems = {u"IMG_"_s,           u"DSC"_s,         u"Scan "_s,
                               u"holiday-photo_"_s, u"  vacation "_s, u"P"_s};
    const QStringList exts = {u".jpg"_s, u".JPG"_s, u".png"_s, u".cr2"_s, u".mp3"_s};
    std::vector<TName> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Stem plus a number from 0 to 9999 padded to four digits, e.g. "IMG_" and 42 give
        // "IMG_0042".
        QString n = stems[int(gen() % stems.size())] +
                    QString::number(gen() % 10000).rightJustified(4, u'0');
        // Four equally likely endings: " Copy (N)" with N from 1 to 9, " copy", two trailing
        // blanks, or nothing; they exercise case-insensitive replacement and trimming.
        switch (gen() % 4) {
        case 0:
            n += u" Copy ("_s + QString::number(gen() % 9 + 1) + u')';
            break;
        case 1:
            n += u" copy"_s;
            break;
        case 2:
            n += u"  "_s;
            break;
        default:
            break;
        }
        // Folders are drawn from 100 album paths, so the per-folder sequence restarts many times
        // across the run.
        names.push_back({n, exts[int(gen() % exts.size())],
                         u"/home/user/Pictures/album"_s + QString::number(gen() % 100)});
    }
    return names;
}

// Uppercasing follows any character this test rejects, including digits, '_' and blanks; 'ß'
// counts as a letter but has no upper form here.
bool IsAsciiOrUmlautLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'ä' || u == u'ö' ||
           u == u'ü' || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ß';
}

QChar UpperAsciiOrUmlaut(QChar c) {
    const char16_t u = c.unicode();
    // Lowercase ASCII and the three umlauts sit 0x20 above their capitals, e.g. 'a' 0x61 to 'A'
    // 0x41 and 'ä' 0xE4 to 'Ä' 0xC4.
    if ((u >= u'a' && u <= u'z') || u == u'ä' || u == u'ö' || u == u'ü')
        return QChar(char16_t(u - 0x20));
    return c;
}

} // namespace

QUILLON_BENCH("text") {
    const int count = 100000;
    const std::vector<TName> names = MakeNames(count);
    std::vector<QString> out(names.size());

    // The library: the operations are built once, as a preview run does.
    auto library = [&] {
        TStringReplacer rep;
        rep.ReplaceInfo().OccurrenceInfo().Text() = u"copy"_s;
        rep.ReplaceInfo().OccurrenceInfo().OccurenceInfo() = {TOccurrenceType::octAll, 0};
        rep.ReplaceInfo().OccurrenceInfo().IgnoreCase() = true;
        rep.InsertPatternInfo().Text() = u"Kopie"_s;

        TStringInserter ins;
        ins.InsertInfo().InsertOperation() = TInsertOperation::inoInsertBeforePos;
        ins.InsertInfo().PosInfo().RelativePos() = TRelativePosition::repBefore;
        ins.InsertInfo().PosInfo().StartInfo().Pos() = 1;
        ins.InsertPatternInfo().InsertPatternOperation() =
            TInsertPatternOperation::inpInsertSequence;
        TSequenceInfo& seq = ins.InsertPatternInfo().SequenceInfo();
        seq.NumberInfo().SetStartValue(u"0001"_s);
        seq.NumberInfo().Suffix() = u"_"_s;
        seq.Increment() = 1;
        seq.SequenceRestart() = {TSequenceRestartFlag::srFolder};

        TStringNotationChanger notation;
        notation.CaseType() = TCaseType::catUpperCase;
        notation.Operation() = TNotationOperation::nooUpAfterNonLit;

        for (std::size_t i = 0; i < names.size(); ++i) {
            const TName& n = names[i];
            QString s = rep.Replace(n.Name, n.Folder, n.Ext);
            s = ins.Insert(s, n.Folder, n.Ext);
            s = notation.ChangeNotation(s);
            out[i] = TStringDeleter::Trim(s, TTrimType::trtBoth) + n.Ext;
        }
    };

    // The floor: the same steps written directly against QString.
    auto floor = [&] {
        // Each folder's counter starts at 1 on its first name and rises by one per name.
        QHash<QString, int> counters;
        const QString copy = u"copy"_s;
        const QString kopie = u"Kopie"_s;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const TName& n = names[i];
            QString s = n.Name;
            s.replace(copy, kopie, Qt::CaseInsensitive);
            auto it = counters.find(n.Folder);
            if (it == counters.end())
                it = counters.insert(n.Folder, 1);
            int& counter = it.value();
            // Trace for "IMG_0042 copy  " in a new folder: the replace gives "IMG_0042 Kopie  ",
            // the prefix gives "0001_IMG_0042 Kopie  ", and trimming leaves "0001_IMG_0042 Kopie"
            // before ".jpg" is appended.
            s.prepend(QString::number(counter).rightJustified(4, u'0') + u'_');
            ++counter;
            QChar* d = s.data();
            for (qsizetype k = 0; k < s.size(); ++k)
                if (k == 0 || !IsAsciiOrUmlautLetter(d[k - 1]))
                    d[k] = UpperAsciiOrUmlaut(d[k]);
            out[i] = s.trimmed() + n.Ext;
        }
    };

    // The library output is copied before the floor overwrites `out`, so the two can be compared
    // name by name; these untimed runs also warm caches.
    library();
    const std::vector<QString> libraryOut = out;
    floor();
    int mismatches = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        mismatches += out[i] != libraryOut[i];
    const QString sample = libraryOut[0];
    // Interleaved, best of several: the machine may be busy with other work meanwhile.
    double libMs = 1e300;
    double floorMs = 1e300;
    for (int run = 0; run < 7; ++run) {
        libMs = std::min(libMs, quillon::bench::TimeBestMs(1, library));
        floorMs = std::min(floorMs, quillon::bench::TimeBestMs(1, floor));
    }
    // count is 100,000 here, so scale is 1.0; it keeps the figures per 100,000 names if count
    // changes.
    const double scale = 100000.0 / count;
    report.Add(u"replace+insert seq+notation+trim, library"_s, libMs * scale, u"ms"_s,
               u"per 100,000 names, e.g. "_s + sample);
    report.Add(u"same work, plain QString loop (floor)"_s, floorMs * scale, u"ms"_s,
               u"per 100,000 names"_s);
    // A ratio of 2 means the library takes twice the floor's time.
    report.Add(u"library / floor"_s, libMs / floorMs, u"x"_s, u"goal: <= 2"_s);
    report.Add(u"names where library and floor differ"_s, mismatches, QString(),
               u"must be 0 (same work)"_s);
}
