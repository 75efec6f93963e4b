/*
 * Checks the offline HTML manuals for broken or outward links. CheckManual collects every id, href
 * and src value with Captures, flags scripts and style-sheet loads, then sorts each link into
 * anchor, external, missing file or picture and returns one problem string per finding. The first
 * test feeds it one broken snippet per kind and expects exactly that problem. The second runs it
 * on the German and English manuals and compares their shape: picture list, h2 count and table
 * count.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// 150 * 1024 = 153,600 bytes; a picture of exactly that size still passes, since only a larger one
// is reported.
const qint64 MaxPictureBytes = 150 * 1024;

// An unreadable or absent file gives an empty string, which the manual test turns into a failed
// assertion.
QString ReadText(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Returns capture group 1 of every non-overlapping match, in document order, so each pattern must
// hold exactly one group; matching ignores case, so HREF= and Src= are found too.
QStringList Captures(const QString& html, const QString& pattern) {
    QStringList found;
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

// Everything wrong with one manual: anchors without target, files that are not there,
// pictures that are not small PNGs, and anything fetched from outside or run as a script (the
// help is opened offline from the program folder).
QStringList CheckManual(const QString& html, const QString& folder) {
    QStringList problems;
    const QSet<QString> ids = [&] {
        const QStringList list = Captures(html, uR"re(\bid\s*=\s*"([^"]*)")re"_s);
        return QSet<QString>(list.begin(), list.end());
    }();
    if (html.contains(u"<script"_s, Qt::CaseInsensitive))
        problems << u"script"_s;
    // url( is matched in any case, @import only in lower case.
    if (html.contains(u"url("_s, Qt::CaseInsensitive) || html.contains(u"@import"_s))
        problems << u"style sheet loads a resource"_s;
    const QStringList hrefs = Captures(html, uR"re(\bhref\s*=\s*"([^"]*)")re"_s);
    const QStringList srcs = Captures(html, uR"re(\bsrc\s*=\s*"([^"]*)")re"_s);
    for (const QString& link : hrefs + srcs) {
        // A link counts as a picture when the same text appears anywhere among the src values, so
        // an href equal to some src is checked as a picture as well.
        const bool isSrc = srcs.contains(link);
        // Anchors are checked only against ids of this same page: #a passes when some element
        // carries id="a".
        if (link.startsWith(u'#')) {
            if (!ids.contains(link.mid(1)))
                problems << u"no anchor: "_s + link;
            continue;
        }
        // Any colon marks a scheme such as https: or mailto:, and a leading // is a
        // scheme-relative address; both stop here before any file lookup.
        if (link.contains(u':') || link.startsWith(u"//"_s)) {
            problems << u"external: "_s + link;
            continue;
        }
        // The fragment is cut off first, so help/a.png#top is looked up as help/a.png relative to
        // the manual's folder.
        const QFileInfo target(folder + u'/' + link.section(u'#', 0, 0));
        if (!target.isFile()) {
            problems << u"missing file: "_s + link;
            continue;
        }
        if (isSrc) {
            QFile f(target.filePath());
            f.open(QIODevice::ReadOnly);
            // Only the first four bytes of the PNG signature are compared.
            if (!f.read(8).startsWith("\x89PNG"))
                problems << u"not a PNG: "_s + link;
            if (target.size() > MaxPictureBytes)
                problems << u"too large: "_s + link;
        }
    }
    return problems;
}

TEST(HelpLinks, TheCheckFindsEachKindOfFault) {
    // The folder only serves relative paths; the missing-file case relies on help/gone-4711.png
    // not existing there.
    const QString folder = QDir::tempPath();
    const struct {
        const char* html;
        const char* problem;
    } cases[] = {
        {R"(<a href="#nowhere">x</a>)", "no anchor: #nowhere"},
        {R"(<img src="help/gone-4711.png">)", "missing file: help/gone-4711.png"},
        {R"(<img src="https://example.org/a.png">)", "external: https://example.org/a.png"},
        {R"(<link href="//cdn.example.org/s.css">)", "external: //cdn.example.org/s.css"},
        {R"(<script>alert(1)</script>)", "script"},
        {R"(<style>body { background: url(x.png) }</style>)", "style sheet loads a resource"},
    };
    // Each snippet must give exactly one problem, so the order of checks matters: the https
    // picture is reported as external and never reaches the missing-file check.
    for (const auto& c : cases)
        EXPECT_EQ(CheckManual(QString::fromUtf8(c.html), folder),
                  QStringList{QString::fromUtf8(c.problem)})
            << c.html;
    EXPECT_TRUE(CheckManual(uR"re(<h2 id="a">A</h2><a href="#a">A</a>)re"_s, folder).isEmpty());
}

// Both manuals: every link and picture resolves, and they tell the same story (the same
// sections and pictures), so neither language is left behind when the other grows.
TEST(HelpLinks, BothManualsResolveAndMatch) {
    const QString languages = QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/Languages"_s;
    const struct {
        QString folder, file;
    } manuals[] = {{languages + u"/lngDe"_s, u"help-de.html"_s},
                   {languages + u"/lngEn"_s, u"help-en.html"_s}};
    QList<QStringList> shapes;
    for (const auto& m : manuals) {
        const QString html = ReadText(m.folder + u'/' + m.file);
        ASSERT_FALSE(html.isEmpty()) << qPrintable(m.file);
        const QStringList problems = CheckManual(html, m.folder);
        EXPECT_TRUE(problems.isEmpty()) << qPrintable(m.file) << ":\n"
                                        << qPrintable(problems.join(u'\n'));
        // The shape is the picture paths in order plus the h2 and table counts, so both manuals
        // must list the same pictures in the same order.
        QStringList shape = Captures(html, uR"re(\bsrc\s*=\s*"([^"]*)")re"_s);
        shape << QString::number(Captures(html, uR"re(<h2\b([^>]*)>)re"_s).size())
              << QString::number(Captures(html, uR"re(<table\b([^>]*)>)re"_s).size());
        shapes << shape;
        // Every picture of the folder is used: no stale files ship.
        for (const QString& png : QDir(m.folder + u"/help"_s).entryList({u"*.png"_s}))
            EXPECT_TRUE(shape.contains(u"help/"_s + png)) << qPrintable(m.file + u": "_s + png);
    }
    EXPECT_EQ(shapes[0], shapes[1]);
}

} // namespace
} // namespace quillon
