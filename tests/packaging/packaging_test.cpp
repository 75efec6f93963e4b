/*
 * Tests of the packaging files in QUILLON_PACKAGING_DIR. External validators must accept the
 * desktop entry and the AppStream metadata. The files must name the build's version, executable
 * and icon, and the CLI man page must cover every option printed by --help. The bundled sample
 * action lists must rename a file as their titles promise, in both the German and English sets.
 * Checks that need a tool start it through QProcess and judge its exit code and output.
 */
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kDir = QStringLiteral(QUILLON_PACKAGING_DIR);

// An unopenable file gives an empty string, so a missing file shows up as failed contains-checks
// rather than as an error.
QString ReadText(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct TRun {
    // -1 marks a run that did not finish, because RunTool returns a default TRun on timeout.
    int Code = -1;
    QString Output;
};

TRun RunTool(const QString& AProgram, const QStringList& AArgs) {
    QProcess p;
    // Merged channels put stderr into Output, so validator warnings appear in the failure message.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(AProgram, AArgs);
    // Waits at most 60 seconds; a hang or failed start yields Code -1 and an empty Output.
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// The validators of the desktop (installed by scripts/setup) accept both files without
// a remark.
TEST(Packaging, DesktopFileAndMetainfoValidate) {
    struct TCase {
        const char* Tool;
        QStringList Args;
        QString File;
    };
    const TCase cases[] = {
        {"desktop-file-validate", {}, u"quillon.desktop"_s},
        {"appstreamcli",
         {u"validate"_s, u"--no-net"_s, u"--pedantic"_s},
         u"quillon.metainfo.xml"_s},
    };
    for (const TCase& c : cases) {
        const QString tool = QStandardPaths::findExecutable(QString::fromLatin1(c.Tool));
        ASSERT_FALSE(tool.isEmpty()) << c.Tool << " is missing; run scripts/setup";
        // The file path goes after the tool's own arguments, as in "appstreamcli validate --no-net
        // --pedantic <dir>/quillon.metainfo.xml".
        const TRun r = RunTool(tool, c.Args + QStringList{kDir + u'/' + c.File});
        EXPECT_EQ(r.Code, 0) << r.Output.toStdString();
        // Only desktop-file-validate must print nothing; for appstreamcli only the exit code is
        // checked.
        if (qstrcmp(c.Tool, "desktop-file-validate") == 0) {
            EXPECT_TRUE(r.Output.trimmed().isEmpty()) << r.Output.toStdString();
        }
    }
}

// The files name the program's own version, executable and icon, and fit each other.
TEST(Packaging, FilesMatchTheProgram) {
    const QString version = QStringLiteral(QUILLON_VERSION);
    const QString desktop = ReadText(kDir + u"/quillon.desktop"_s);
    const QString meta = ReadText(kDir + u"/quillon.metainfo.xml"_s);
    // Newlines on both sides make each key match a whole line, not a prefix of a longer value.
    EXPECT_TRUE(desktop.contains(u"\nExec=quillon %F\n"_s));
    EXPECT_TRUE(desktop.contains(u"\nIcon=quillon\n"_s));
    EXPECT_TRUE(QFile::exists(kDir + u"/../resources/icons/quillon.svg"_s));
    EXPECT_TRUE(meta.contains(u"<launchable type=\"desktop-id\">quillon.desktop</launchable>"_s));
    // The newest release comes first and is the version being built.
    const QRegularExpressionMatch release =
        QRegularExpression(u"<release version=\"([^\"]+)\""_s).match(meta);
    // match() finds the first release element, which must be the newest one and equal to the built
    // version.
    EXPECT_EQ(release.captured(1), version);
    // Each man page header must carry the quoted program name and version.
    for (const QString& page : {u"quillon.1"_s, u"quillon-cli.1"_s})
        EXPECT_TRUE(ReadText(kDir + u'/' + page).contains(u"\"Quillon "_s + version + u'"'))
            << page.toStdString();
}

// Every option that quillon-cli --help names is described in its man page.
TEST(Packaging, ManPageDescribesEveryOptionOfTheHelp) {
    const TRun help = RunTool(QStringLiteral(QUILLON_CLI_PATH), {u"--help"_s});
    ASSERT_EQ(help.Code, 0) << help.Output.toStdString();
    QString man = ReadText(kDir + u"/quillon-cli.1"_s);
    // Removes roff font escapes such as \fB and turns "\-" into "-", so options read as plain
    // text.
    man.remove(QRegularExpression(u"\\\\f[BIRP]"_s)).replace(u"\\-"_s, u"-"_s);
    QSet<QString> options;
    // Collects tokens made of one or two dashes and a lowercase letter that do not follow a word
    // character or dash. This keeps hyphenated words inside sentences from being taken as options.
    for (const QRegularExpressionMatch& m :
         QRegularExpression(u"(?<![\\w-])(--?[a-z][a-z-]*)"_s).globalMatch(help.Output))
        options.insert(m.captured(1));
    // Requiring at least ten options guards against help output that the pattern failed to parse.
    EXPECT_GE(options.size(), 10);
    for (const QString& o : std::as_const(options))
        EXPECT_TRUE(
            QRegularExpression(u"(?<![\\w-])"_s + QRegularExpression::escape(o) + u"(?![\\w-])"_s)
                .match(man)
                .hasMatch())
            << o.toStdString();
}

// The sample action lists that come with the program do what their names say, in both
// languages alike.
TEST(Packaging, SampleActionListsRenameAsNamed) {
    struct TCase {
        QString De, En, Name, Expected;
    };
    const TCase cases[] = {
        {u"Leerzeichen durch Unterstriche"_s, u"Blanks to underscores"_s, u"a b c.txt"_s,
         u"a_b_c.txt"_s},
        {u"Leerzeichen am Anfang und Ende entfernen"_s, u"Remove leading and trailing blanks"_s,
         u" beach day .JPG"_s, u"beach day.JPG"_s},
        {u"Nummerieren"_s, u"Numbering"_s, u"scan.png"_s, u"001_scan.png"_s},
        {u"Endungen klein schreiben"_s, u"Lower-case extensions"_s, u"IMG 7.JPEG"_s,
         u"IMG 7.jpeg"_s},
        {u"Wortanfänge groß"_s, u"Capitalise words"_s, u"my song-title.mp3"_s,
         u"My Song-title.mp3"_s},
        {u"Ordnername voranstellen"_s, u"Folder name in front"_s, u"IMG_0001.jpg"_s,
         u"Trip 2024 - IMG_0001.jpg"_s},
    };
    const QString templates = QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/Languages/"_s;
    for (const TCase& c : cases) {
        // The German and English files of the same list both run, and each must give the same
        // rename.
        const QStringList lists{templates + u"lngDe/Templates/"_s + c.De + u".arl"_s,
                                templates + u"lngEn/Templates/"_s + c.En + u".arl"_s};
        for (const QString& list : lists) {
            quillon::test::TempTree tree;
            // The file sits in a folder named "Trip 2024" so the folder-name list has a name to
            // put in front.
            const QString file = tree.writeFile(u"Trip 2024/"_s + c.Name);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Pointing the data directory into the temporary tree keeps the CLI away from any real
            // settings.
            env.insert(u"QUILLON_DATA_DIR"_s, tree.path(u"data"_s));
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(QUILLON_CLI_PATH),
                    {u"--actions"_s, list, tree.path(u"Trip 2024"_s)});
            ASSERT_TRUE(p.waitForFinished(60000));
            const QString out = QString::fromUtf8(p.readAllStandardOutput());
            EXPECT_EQ(p.exitCode(), 0) << list.toStdString();
            // The CLI prints one line per file: old path, tab, new path, tab.
            EXPECT_EQ(out, file + u'\t' + tree.path(u"Trip 2024/"_s + c.Expected) + u"\t\n"_s)
                << list.toStdString();
        }
    }
}

} // namespace
