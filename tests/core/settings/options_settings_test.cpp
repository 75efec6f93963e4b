/*
 * Checks that options and settings files are written in an exact XML layout and read back every
 * value, that faulty input is refused without applying any of it, and that a failed save leaves
 * the old file untouched. Also covers where the data folder lies, the one-time takeover of an
 * earlier data folder, and the exchange of display and exclusion filters with TCriteria. Each test
 * gets its own folder from TempTree, so no files carry over between tests. The two byte strings
 * are the expected output of saving untouched objects, and EnglishDefaults keeps that output
 * independent of the machine's language.
 */
#include "core/ordering/criteria.h"
#include "core/ordering/sort_kind.h"
#include "core/settings/data_folder.h"
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The comparison is byte for byte: no XML declaration, no indentation, booleans written as True or
// False, enum sets as comma-separated names and empty lists as empty elements. Version reads 1
// because Save sets it, as the first Options test shows.
const QByteArray DefaultOptionsXml =
    "<Options><Version><Version>1</Version></Version><General><ShowHints>True</ShowHints>"
    "<ShortPreviewPath>False</ShortPreviewPath><ChangeColors>True</ChangeColors>"
    "<LanguageType>lngEn</LanguageType><LanguageChosen>False</LanguageChosen>"
    "<UpdateInterval>upiNever</UpdateInterval><ActiveExcls></ActiveExcls><ExclPaths></ExclPaths>"
    "<ExclNames></ExclNames><ExclExts></ExclExts><RemEmptyDirs>rmdNone</RemEmptyDirs>"
    "<ClearList>False</ClearList></General></Options>";

// This is the output of a default TSettings saved with a default TSortSettings. The sort block
// sits between DetailsMenuWidth and History, all window sizes are 0, column lists write no
// elements and the display filter holds all three types.
const QByteArray DefaultSettingsXml =
    "<Settings><MainWindow><Left>0</Left><Top>0</Top><Width>0</Width><Height>0</Height>"
    "<WindowState>wsNormal</WindowState></MainWindow>"
    "<ConflictWindow><Width>0</Width><Height>0</Height></ConflictWindow>"
    "<RenameWindow><Width>0</Width><Height>0</Height></RenameWindow>"
    "<ActionListLoadWindow><Width>0</Width><Height>0</Height></ActionListLoadWindow>"
    "<ListEditor><Width>0</Width><Height>0</Height></ListEditor>"
    "<UpdateInfoWindow><Width>0</Width><Height>0</Height></UpdateInfoWindow>"
    "<DetailsMenuWidth><Width>0</Width></DetailsMenuWidth>"
    "<SortSettings><Kind>sokCurrentPath</Kind><Direction>sodUp</Direction>"
    "<SubDirsSeparately>False</SubDirsSeparately><NumbersByValue>False</NumbersByValue>"
    "<IgnoreLeadingZeros>False</IgnoreLeadingZeros></SortSettings>"
    "<History><LastPath></LastPath><LastUpdateCheck>400</LastUpdateCheck>"
    "<LastReportedVersion>0.0.0</LastReportedVersion><AclLoadTypes></AclLoadTypes>"
    "<AclSettingsExpanded>False</AclSettingsExpanded>"
    "<DisplayFilterTypes>dftFiles,dftDirs,dftSubDirs</DisplayFilterTypes>"
    "<LastFileListPath></LastFileListPath><LastListEditorPath></LastListEditorPath></History>"
    "</Settings>";

// Later checks compare against lngEn after a load, so every TOptions in these tests starts from
// this value.
TOptions EnglishDefaults() {
    TOptions o;
    o.LanguageType = TLanguageType::lngEn; // the default follows the system; pin it
    return o;
}

} // namespace

TEST(Options, DefaultFileLayoutIsExact) {
    TempTree tree;
    TOptions o = EnglishDefaults();
    // Version is 0 until the first save, and Save sets it to 1 on the object itself as well as in
    // the file.
    EXPECT_EQ(o.Version, 0);
    ASSERT_TRUE(o.Save(tree.path(u"Options.xml"_s)));
    EXPECT_EQ(o.Version, 1);
    EXPECT_EQ(tree.read(u"Options.xml"_s), DefaultOptionsXml);
    // With the default upiNever no update check is due; the round trip below shows upiWeekly turns
    // it on.
    EXPECT_FALSE(o.GetCheckForUpdate());
}

// Every field is moved off its default so that a value Load failed to read would show up as a
// mismatch.
TEST(Options, RoundTripOfEveryValue) {
    TempTree tree;
    TOptions o = EnglishDefaults();
    o.ShowHints = false;
    o.ShortPreviewPath = true;
    o.ChangeColors = false;
    o.LanguageType = TLanguageType::lngDe;
    o.LanguageChosen = true;
    o.UpdateInterval = TUpdateInterval::upiWeekly;
    o.ActiveExcls = {TActiveExcl::aexNames, TActiveExcl::aexExts};
    // Exclusion lists are stored encoded, so the round trip compares decoded terms; the Ä term
    // checks that a non-ASCII Latin-1 character survives.
    o.ExclPaths = EncodeExclusionTerms({u"temp"_s, u"Ärger"_s});
    o.ExclNames = EncodeExclusionTerms({u"thumb"_s, u"Kopie"_s});
    o.ExclExts = EncodeExclusionTerms({u".bak"_s});
    o.RemEmptyDirs = TRemDirType::rmdAllEmptyDirs;
    o.ClearList = true;
    const QString file = tree.path(u"Options.xml"_s);
    ASSERT_TRUE(o.Save(file));
    // ActiveExcls is written as names joined by commas, in the order the set gives them.
    EXPECT_TRUE(
        tree.read(u"Options.xml"_s).contains("<ActiveExcls>aexNames,aexExts</ActiveExcls>"));

    TOptions back = EnglishDefaults();
    // Load reports through its result: Ok() for success, FileFound for whether the file existed,
    // and Detail for the reason when it fails.
    const TConfigLoadResult r = back.Load(file);
    EXPECT_TRUE(r.Ok()) << r.Detail.toStdString();
    EXPECT_TRUE(r.FileFound);
    EXPECT_EQ(back.Version, 1);
    EXPECT_FALSE(back.ShowHints);
    EXPECT_TRUE(back.ShortPreviewPath);
    EXPECT_FALSE(back.ChangeColors);
    EXPECT_EQ(back.LanguageType, TLanguageType::lngDe);
    EXPECT_TRUE(back.LanguageChosen);
    EXPECT_EQ(back.UpdateInterval, TUpdateInterval::upiWeekly);
    EXPECT_TRUE(back.GetCheckForUpdate());
    EXPECT_EQ(back.ActiveExcls, (TActiveExcls{TActiveExcl::aexNames, TActiveExcl::aexExts}));
    EXPECT_EQ(DecodeExclusionTerms(back.ExclPaths), (QStringList{u"temp"_s, u"Ärger"_s}));
    EXPECT_EQ(back.RemEmptyDirs, TRemDirType::rmdAllEmptyDirs);
    EXPECT_TRUE(back.ClearList);
}

TEST(Options, ExclusionTermsEncoding) {
    // thumb CR LF Kopie, as ISO-8859-1 bytes in Base64.
    EXPECT_EQ(EncodeExclusionTerms({u"thumb"_s, u"Kopie"_s}), u"dGh1bWINCktvcGll"_s);
    EXPECT_EQ(EncodeExclusionTerms({u"\u20AC"_s}), u"Pw=="_s); // outside ISO-8859-1: "?"
    EXPECT_EQ(DecodeExclusionTerms(u"dGh1bWINCktvcGll"_s), (QStringList{u"thumb"_s, u"Kopie"_s}));
    // Decoding accepts a bare LF as well as CR LF and drops the empty piece after a trailing line
    // break, so this input gives two terms, not three.
    EXPECT_EQ(DecodeExclusionTerms(QString::fromLatin1(QByteArray("a\nb\r\n").toBase64())),
              (QStringList{u"a"_s, u"b"_s}));
    // Empty input yields an empty list, not a list holding one empty term.
    EXPECT_TRUE(DecodeExclusionTerms({}).isEmpty());
}

TEST(Options, ReadingIsLenientWhereItMayBeAndStrictOnNames) {
    TempTree tree;
    struct Case {
        const char* xml;
        bool ok;
    };
    // Each case loads into options with ShowHints and ClearList both false. A good case must set
    // ClearList and leave ShowHints false, because its element is empty or absent.
    const Case cases[] = {
        // Absent elements and empty texts keep the value; case of names and booleans is free.
        {"<Options><General><ShowHints></ShowHints><ClearList>true</ClearList>"
         "<LanguageType>LNGDE</LanguageType></General></Options>",
         true},
        {"<Anything><General><ClearList>1</ClearList></General><Extra/></Anything>", true},
        {"<Options><General><UpdateInterval>upiHourly</UpdateInterval></General></Options>", false},
        {"<Options><General><ActiveExcls>aexPaths,aexFoo</ActiveExcls></General></Options>", false},
        {"<Options><General><ClearList>True</ClearList></General>", false}, // truncated
        {"\x01\x02 binary", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString file = tree.writeFile(u"o.xml"_s, QByteArray(c.xml));
        TOptions o = EnglishDefaults();
        o.ShowHints = false;
        // The same file name is rewritten for each case, so each load reads only that case's
        // bytes.
        const TConfigLoadResult r = o.Load(file);
        EXPECT_EQ(r.Ok(), c.ok) << c.xml;
        if (c.ok) {
            EXPECT_FALSE(o.ShowHints) << c.xml;
            EXPECT_TRUE(o.ClearList) << c.xml;
        } else {
            // Nothing of a faulty file is applied, and the message names the file.
            EXPECT_FALSE(o.ClearList) << c.xml;
            EXPECT_EQ(o.LanguageType, TLanguageType::lngEn);
            // The message must contain the file path, so a user can tell which file failed.
            EXPECT_TRUE(r.Message().contains(file)) << r.Message().toStdString();
        }
    }
    TOptions o = EnglishDefaults();
    // A missing file is not an error: Ok() holds and FileFound is false.
    const TConfigLoadResult missing = o.Load(tree.path(u"none.xml"_s));
    EXPECT_TRUE(missing.Ok());
    EXPECT_FALSE(missing.FileFound);
}

TEST(Options, SavingNeverLeavesAHalfWrittenFile) {
    TempTree tree;
    TOptions o = EnglishDefaults();
    const QString file = tree.path(u"cfg/Options.xml"_s); // the folder is created
    ASSERT_TRUE(o.Save(file));
    const QByteArray before = tree.read(u"cfg/Options.xml"_s);

    // A folder that cannot be written: the save fails and the old file stays as it was.
    QFile::setPermissions(tree.path(u"cfg"_s), QFile::ReadOwner | QFile::ExeOwner);
    o.ClearList = true;
    const bool saved = o.Save(file);
    QFile::setPermissions(tree.path(u"cfg"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!saved) { // root may write anyway
        EXPECT_EQ(tree.read(u"cfg/Options.xml"_s), before);
        // Only Options.xml remains in the folder, so the failed save left no extra file behind.
        EXPECT_EQ(QDir(tree.path(u"cfg"_s)).entryList(QDir::Files).size(), 1);
    }
    // A path under a file cannot become a folder: nothing is written.
    tree.writeFile(u"plain"_s, "x");
    // Save returns false when a parent in the path is an existing file.
    EXPECT_FALSE(o.Save(tree.path(u"plain/Options.xml"_s)));
}

// Settings.Save takes the sort settings as a separate argument and writes them inside the same
// file.
TEST(Settings, DefaultFileLayoutIsExact) {
    TempTree tree;
    TSettings s;
    TSortSettings sort;
    ASSERT_TRUE(s.Save(tree.path(u"Settings.xml"_s), sort));
    EXPECT_EQ(tree.read(u"Settings.xml"_s), DefaultSettingsXml);
}

TEST(Settings, RoundTripWithWindowsColumnsSortAndHistory) {
    TempTree tree;
    TSettings s;
    s.MainWindow = {10, 20, 800, 600, TWindowState::wsNormal};
    s.ConflictWindow = {500, 300};
    s.ActionListLoadWindow = {640, 480};
    s.LvConflictColumns = {24, 150, 200};
    s.LvMoveColumns = {80};
    s.DetailsMenuWidth = 220;
    s.LastPath = u" /home/ä b "_s;
    s.LastUpdateCheck = 7;
    s.LastReportedVersion = u"2.1.0"_s;
    s.AclLoadTypes = {TAclLoadType::lotSort, TAclLoadType::lotView};
    s.AclSettingsExpanded = true;
    s.DisplayFilterTypes = {TDisplayFilterType::dftDirs};
    s.LastFileListPath = u"/lists"_s;
    s.LastListEditorPath = u"/names"_s;
    TSortSettings sort;
    // The sort values are moved off their defaults so the reload can show they came from the file.
    sort.SetKind(TSortKind::sokExifCameraMake);
    sort.SetDirection(TSortDirection::sodDown);
    sort.SetNumbersByValue(true);
    const QString file = tree.path(u"Settings.xml"_s);
    ASSERT_TRUE(s.Save(file, sort));
    const QByteArray bytes = tree.read(u"Settings.xml"_s);
    // The sort block follows DetailsMenuWidth. Column widths are written one element per index,
    // named after the list and column number, and only for columns the list holds, as with
    // LvConflict_Col2 for the third of three.
    EXPECT_TRUE(bytes.contains("</DetailsMenuWidth><SortSettings>"));
    EXPECT_TRUE(bytes.contains("<LvConflict_Col2><Width>200</Width></LvConflict_Col2>"
                               "<LvMove_Col0><Width>80</Width></LvMove_Col0>"));
    EXPECT_TRUE(bytes.contains("<AclLoadTypes>lotSort,lotView</AclLoadTypes>"));

    TSettings back;
    TSortSettings backSort;
    // The sort settings are filled by the same Load call as the other settings.
    const TConfigLoadResult r = back.Load(file, backSort);
    ASSERT_TRUE(r.Ok()) << r.Detail.toStdString();
    EXPECT_FALSE(back.CenterMainWindow);
    // Bounds saved with wsNormal are applied on load, and the window is then not centred.
    EXPECT_TRUE(back.MainWindowBoundsApplied);
    EXPECT_EQ(back.MainWindow, s.MainWindow);
    EXPECT_EQ(back.ConflictWindow, s.ConflictWindow);
    EXPECT_EQ(back.ActionListLoadWindow, s.ActionListLoadWindow);
    EXPECT_EQ(back.LvConflictColumns, s.LvConflictColumns);
    // LvRenameColumns was never set, so no column elements were written and the list loads empty.
    EXPECT_TRUE(back.LvRenameColumns.isEmpty());
    EXPECT_EQ(back.LvMoveColumns, s.LvMoveColumns);
    EXPECT_EQ(back.DetailsMenuWidth, 220);
    EXPECT_EQ(back.LastPath, s.LastPath); // blanks kept
    EXPECT_EQ(back.LastUpdateCheck, 7);
    EXPECT_EQ(back.LastReportedVersion, u"2.1.0"_s);
    EXPECT_EQ(back.AclLoadTypes, s.AclLoadTypes);
    EXPECT_TRUE(back.AclSettingsExpanded);
    EXPECT_EQ(back.DisplayFilterTypes, s.DisplayFilterTypes);
    EXPECT_EQ(back.LastFileListPath, u"/lists"_s);
    EXPECT_EQ(back.LastListEditorPath, u"/names"_s);
    EXPECT_EQ(backSort.Kind(), TSortKind::sokExifCameraMake);
    EXPECT_EQ(backSort.Direction(), TSortDirection::sodDown);
    EXPECT_TRUE(backSort.NumbersByValue());
    EXPECT_FALSE(backSort.SubDirsSeparately());
}

TEST(Settings, WindowStateRules) {
    TempTree tree;
    const QString file = tree.path(u"Settings.xml"_s);
    TSortSettings sort;
    {
        // The file does not exist yet; this still counts as success and asks for a centred main
        // window.
        TSettings missing;
        EXPECT_TRUE(missing.Load(file, sort).Ok());
        EXPECT_TRUE(missing.CenterMainWindow);
    }
    tree.writeFile(u"Settings.xml"_s,
                   "<Settings><MainWindow><Left>5</Left><Width>900</Width>"
                   "<WindowState>wsMaximized</WindowState></MainWindow></Settings>");
    // A maximized state keeps the state but drops the bounds read with it, and it does not ask for
    // centring.
    TSettings max;
    ASSERT_TRUE(max.Load(file, sort).Ok());
    EXPECT_EQ(max.MainWindow.WindowState, TWindowState::wsMaximized);
    EXPECT_EQ(max.MainWindow.Width, 0); // bounds ignored
    EXPECT_FALSE(max.MainWindowBoundsApplied);
    EXPECT_FALSE(max.CenterMainWindow);

    tree.writeFile(u"Settings.xml"_s,
                   "<Settings><MainWindow><Left>5</Left><Width>900</Width>"
                   "<WindowState>wsMinimized</WindowState></MainWindow></Settings>");
    // A minimized state loads as wsNormal, and its bounds are kept.
    TSettings min;
    ASSERT_TRUE(min.Load(file, sort).Ok());
    EXPECT_EQ(min.MainWindow.WindowState, TWindowState::wsNormal);
    EXPECT_EQ(min.MainWindow.Left, 5);
    EXPECT_EQ(min.MainWindow.Width, 900);
}

// An empty set is written as an empty element but read back as the set GetDefaultTypes() returns.
TEST(Settings, EmptyDisplayFilterComesBackAsAll) {
    TempTree tree;
    const QString file = tree.path(u"Settings.xml"_s);
    TSettings s;
    s.DisplayFilterTypes = {};
    TSortSettings sort;
    ASSERT_TRUE(s.Save(file, sort));
    EXPECT_TRUE(tree.read(u"Settings.xml"_s).contains("<DisplayFilterTypes></DisplayFilterTypes>"));
    TSettings back;
    ASSERT_TRUE(back.Load(file, sort).Ok());
    EXPECT_EQ(back.DisplayFilterTypes, TDisplayFilter::GetDefaultTypes());
}

// The History part is valid, but the unknown direction makes Load fail. LastPath, the sort kind
// and the centring flag all stay at their defaults, showing that no value from the file is applied
// unless all of it reads.
TEST(Settings, FaultyFileChangesNothing) {
    TempTree tree;
    const QString file = tree.writeFile(
        u"Settings.xml"_s, "<Settings><History><LastPath>/x</LastPath></History>"
                           "<SortSettings><Kind>sokCurrentName</Kind><Direction>sodSideways"
                           "</Direction></SortSettings></Settings>");
    TSettings s;
    TSortSettings sort;
    const TConfigLoadResult r = s.Load(file, sort);
    EXPECT_FALSE(r.Ok());
    // Detail names the value that could not be read.
    EXPECT_TRUE(r.Detail.contains(u"sodSideways"_s));
    EXPECT_TRUE(s.LastPath.isEmpty());
    EXPECT_EQ(sort.Kind(), TSortKind::sokCurrentPath);
    EXPECT_TRUE(s.CenterMainWindow);
}

TEST(DataFolder, FollowsTheEnvironmentAndTakesOverOnce) {
    // The test main points QUILLON_DATA_DIR at a temporary folder.
    const QString data = GetDataFolder();
    EXPECT_TRUE(data.endsWith(u'/'));
    EXPECT_EQ(QDir(data).absolutePath(),
              QDir(qEnvironmentVariable("QUILLON_DATA_DIR")).absolutePath());
    EXPECT_TRUE(TOptions::FileName().startsWith(data));
    EXPECT_TRUE(TSettings::FileName().endsWith(u"/Settings.xml"_s));
    // Unless QUILLON_PREVIOUS_DATA_DIR is set in this run, no previous data folder is reported.
    EXPECT_TRUE(GetPreviousDataFolder().isEmpty() ||
                !qEnvironmentVariableIsEmpty("QUILLON_PREVIOUS_DATA_DIR"));

    TempTree tree;
    const QString oldDir = tree.path(u"Tavrin Quillet"_s);
    const QString newDir = tree.path(u"Quillon"_s);
    tree.writeFile(u"Tavrin Quillet/Options.xml"_s, "old options");
    tree.writeFile(u"Tavrin Quillet/Templates/Kategorie/a.arl"_s, "list");
    tree.writeFile(u"Quillon/stray.txt"_s, "x"); // other files do not block the takeover

    // The takeover copies the old folder tree into the new folder, subfolders included, and
    // returns true.
    EXPECT_TRUE(TakeOverPreviousDataFolder(oldDir, newDir));
    EXPECT_EQ(tree.read(u"Quillon/Options.xml"_s), "old options");
    EXPECT_EQ(tree.read(u"Quillon/Templates/Kategorie/a.arl"_s), "list");

    // Second start: the new folder has Options.xml, nothing is copied again.
    tree.writeFile(u"Tavrin Quillet/Settings.xml"_s, "newer");
    // Once the new folder holds Options.xml, the takeover returns false, and a file added to the
    // old folder later is not copied.
    EXPECT_FALSE(TakeOverPreviousDataFolder(oldDir, newDir));
    EXPECT_FALSE(tree.exists(u"Quillon/Settings.xml"_s));

    // A folder with TemplatesV2 is never overwritten; a missing old folder copies nothing.
    TempTree other;
    other.makeDir(u"new/TemplatesV2"_s);
    EXPECT_FALSE(TakeOverPreviousDataFolder(oldDir, other.path(u"new"_s)));
    EXPECT_FALSE(TakeOverPreviousDataFolder(other.path(u"missing"_s), other.path(u"fresh"_s)));
    // A takeover that copies nothing does not create the target folder.
    EXPECT_FALSE(other.exists(u"fresh"_s));
}

// ApplyDisplayFilter turns the saved types into the criteria's filter flags. TakeDisplayFilter
// reads the flags back, so the sub-folder flag set on the criteria comes back as dftSubDirs.
TEST(Settings, StartUpAndClosingExchangeWithTheCriteria) {
    TCriteria criteria;
    TSettings s;
    s.DisplayFilterTypes = {TDisplayFilterType::dftFiles};
    s.ApplyDisplayFilter(criteria);
    EXPECT_FALSE(criteria.DisplayFilter().IncludeDirs());
    EXPECT_TRUE(criteria.DisplayFilter().IncludeFiles());
    criteria.DisplayFilter().SetIncludeSubDirs(true);
    s.TakeDisplayFilter(criteria);
    EXPECT_EQ(s.DisplayFilterTypes,
              (TDisplayFilterTypes{TDisplayFilterType::dftFiles, TDisplayFilterType::dftSubDirs}));

    TOptions o;
    o.ExclNames = EncodeExclusionTerms({u"thumb"_s});
    o.ExclExts = EncodeExclusionTerms({u".bak"_s});
    o.ActiveExcls = {TActiveExcl::aexNames};
    // ApplyExclusions decodes only the lists whose kind is in ActiveExcls. Names are active and
    // extensions are not, so the extension list stays empty even though it was set.
    o.ApplyExclusions(criteria);
    EXPECT_EQ(criteria.ExclFilter().Names(), QStringList{u"thumb"_s});
    EXPECT_TRUE(criteria.ExclFilter().Extensions().isEmpty()); // not active
}
