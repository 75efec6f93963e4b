/*
 * Tests the column lists of the view and their storage as XML profiles: editing a TColumnInfoList,
 * the current set file and its defaults, lenient reading of odd XML, named profiles with rename
 * and delete, and two one-time copies or moves of files. ViewProfilesTest points the program's
 * data folder at the data subfolder of FTree, so the names from GetCurrentSetFileName and
 * GetProfileFileName land inside it. Saved files hold only the user's columns; loading the current
 * set puts a sokNone column of width 24 in front, while AssignProfile does not.
 */
#include "persistence/column_info.h"
#include "persistence_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

class ViewProfilesTest : public test::DataFolderTest {};

// Builds a list with one column per kind, in the given order; Add gives each column the default
// width, 200 as the checks below show.
TColumnInfoList Kinds(std::initializer_list<TSortKind> kinds) {
    TColumnInfoList list;
    for (TSortKind k : kinds)
        list.Add(k);
    return list;
}

TEST(ColumnInfoList, EditOperations) {
    TColumnInfoList list =
        Kinds({TSortKind::sokSize, TSortKind::sokCurrentName, TSortKind::sokSize});
    // Giving the third entry its own width lets the check below prove that Remove dropped it and
    // kept the first sokSize at its default of 200.
    list[2].FWidth = 50;
    list.Remove(TSortKind::sokSize); // the last of that kind
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].FWidth, 200);
    // Removing a kind that is not in the list leaves the list unchanged.
    list.Remove(TSortKind::sokAudioAlbum);
    EXPECT_EQ(list.Count(), 2);
    // Moving index 1 up swaps it with index 0, which brings sokCurrentName to the front.
    list.MoveItem(1, TListMoveDirection::lmdUp);
    EXPECT_EQ(list[0].FKind, TSortKind::sokCurrentName);
    list.MoveItem(0, TListMoveDirection::lmdUp);   // already first
    list.MoveItem(1, TListMoveDirection::lmdDown); // already last
    EXPECT_EQ(list, Kinds({TSortKind::sokCurrentName, TSortKind::sokSize}));
    EXPECT_TRUE(list.ContainsKind(TSortKind::sokSize));
    EXPECT_FALSE(list.ContainsKind(TSortKind::sokNone));

    // AssignCurrentColumns replaces the whole contents and leaves out the sokNone column, keeping
    // the width given for the other one.
    list.AssignCurrentColumns(
        {TColumnInfo(TSortKind::sokNone, 24), TColumnInfo(TSortKind::sokNewPath, 80)});
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], TColumnInfo(TSortKind::sokNewPath, 80));
}

TEST_F(ViewProfilesTest, CurrentSetFileBytesAndDefaults) {
    const QString current = GetCurrentSetFileName();
    EXPECT_EQ(current, Data(u"ViewProfile.xml"_s));
    // With no file written yet, loading reports no error and gives the five default columns.
    const TColumnSetRead none = LoadColumnSet(current);
    EXPECT_TRUE(none.Error.isEmpty());
    ASSERT_EQ(none.Columns.Count(), 5);
    EXPECT_EQ(none.Columns[0], TColumnInfo(TSortKind::sokNone, 24));
    EXPECT_EQ(none.Columns[4], TColumnInfo(TSortKind::sokNewPath, 200));

    TColumnInfoList list = Kinds({TSortKind::sokCurrentName, TSortKind::sokExifDate});
    list[1].FWidth = 120;
    // The saved XML has no declaration and no whitespace, and it holds only the two given columns.
    ASSERT_TRUE(SaveColumnSet(list, current));
    EXPECT_EQ(FTree.read(u"data/ViewProfile.xml"_s),
              QByteArray("<Columns><Item><TColumnInfo><Kind>sokCurrentName</Kind><Width>200</Width>"
                         "</TColumnInfo></Item><Item><TColumnInfo><Kind>sokExifDate</Kind>"
                         "<Width>120</Width></TColumnInfo></Item></Columns>"));
    // Reading the file back adds the sokNone column in front, so two saved columns come back as
    // three.
    const TColumnSetRead back = LoadColumnSet(current);
    ASSERT_EQ(back.Columns.Count(), 3);
    EXPECT_EQ(back.Columns[0], TColumnInfo(TSortKind::sokNone, 24));
    EXPECT_EQ(back.Columns[2], TColumnInfo(TSortKind::sokExifDate, 120));
}

TEST_F(ViewProfilesTest, ReadingIsLenientAboutNamesButReportsBadXml) {
    // Element names are not checked: Row holds a column just as Item does, a column without Kind
    // reads as sokNone, and one without Width gets the default of 200.
    const QString file =
        FTree.writeFile(u"set.xml"_s, "<Whatever><Item><A/><B/></Item><Row><Col><Width>33</Width>"
                                      "</Col></Row><Item><TColumnInfo><Kind>sokSize</Kind>"
                                      "</TColumnInfo></Item></Whatever>");
    const TColumnSetRead read = LoadColumnSet(file);
    EXPECT_TRUE(read.Error.isEmpty());
    ASSERT_EQ(read.Columns.Count(), 3);
    EXPECT_EQ(read.Columns[1], TColumnInfo(TSortKind::sokNone, 33));
    EXPECT_EQ(read.Columns[2], TColumnInfo(TSortKind::sokSize, 200));

    // Unfinished XML gives an error message and the default set, not a partial list.
    const TColumnSetRead bad = LoadColumnSet(FTree.writeFile(u"bad.xml"_s, "<Columns><Item>"));
    EXPECT_FALSE(bad.Error.isEmpty());
    EXPECT_EQ(bad.Columns, DefaultColumnSet());
}

TEST_F(ViewProfilesTest, NamedSets) {
    // GetProfileNames returns bare names without the extension, in an order the test does not rely
    // on, hence the sort.
    ASSERT_TRUE(SaveColumnSet(Kinds({TSortKind::sokSize}), GetProfileFileName(u"Fotos"_s)));
    ASSERT_TRUE(SaveColumnSet(Kinds({TSortKind::sokAudioTitle}), GetProfileFileName(u"Musik"_s)));
    QStringList names = GetProfileNames();
    names.sort();
    EXPECT_EQ(names, QStringList({u"Fotos"_s, u"Musik"_s}));

    TColumnInfoList working;
    // The loaded list equals the saved kinds exactly, with no sokNone column in front.
    ASSERT_TRUE(working.AssignProfile(u"Musik"_s));
    EXPECT_EQ(working, Kinds({TSortKind::sokAudioTitle}));

    // Rename fails when the new name is taken or the old profile does not exist; on success the
    // file itself is renamed on disk.
    EXPECT_FALSE(RenameProfile(u"Fotos"_s, u"Musik"_s)); // taken
    EXPECT_FALSE(RenameProfile(u"Nope"_s, u"Neu"_s));
    EXPECT_TRUE(RenameProfile(u"Fotos"_s, u"Bilder"_s));
    EXPECT_TRUE(FTree.exists(u"data/ViewProfiles/Bilder.xml"_s));
    EXPECT_TRUE(DeleteProfile(u"Bilder"_s));
    // The second delete finds nothing and returns false.
    EXPECT_FALSE(DeleteProfile(u"Bilder"_s));
    EXPECT_EQ(GetProfileNames(), QStringList({u"Musik"_s}));

    // Empty or blank names, dot-dot, either kind of path separator and line breaks all give an
    // empty file name, so saving to that name or renaming to it fails.
    for (const QString& unsafe :
         {u""_s, u"  "_s, u".."_s, u"../x"_s, u"a/b"_s, u"a\\b"_s, u"x\ny"_s}) {
        EXPECT_TRUE(GetProfileFileName(unsafe).isEmpty()) << unsafe.toStdString();
        EXPECT_FALSE(SaveColumnSet(Kinds({}), GetProfileFileName(unsafe)));
        EXPECT_FALSE(RenameProfile(u"Musik"_s, unsafe));
    }
    // Two dots inside a name are accepted; the refusal is for the name .. itself and for
    // separators, not for dots as such.
    EXPECT_FALSE(GetProfileFileName(u"a..b"_s).isEmpty());
}

TEST_F(ViewProfilesTest, EarlierDefaultSetMovesOnce) {
    // A Default.xml in the profiles folder is moved to the current set file by the first lookup.
    FTree.writeFile(u"data/ViewProfiles/Default.xml"_s, "<Columns/>");
    EXPECT_EQ(GetCurrentSetFileName(), Data(u"ViewProfile.xml"_s));
    EXPECT_TRUE(FTree.exists(u"data/ViewProfile.xml"_s));
    EXPECT_FALSE(FTree.exists(u"data/ViewProfiles/Default.xml"_s));

    // Once the current set file exists, a new Default.xml is left in place and the current file
    // keeps its content.
    FTree.writeFile(u"data/ViewProfiles/Default.xml"_s, "<Columns><Item/></Columns>");
    GetCurrentSetFileName();
    EXPECT_EQ(FTree.read(u"data/ViewProfile.xml"_s), QByteArray("<Columns/>"));
    EXPECT_TRUE(FTree.exists(u"data/ViewProfiles/Default.xml"_s));
}

TEST_F(ViewProfilesTest, ProgramSetsAreCopiedOnFirstStart) {
    FTree.writeFile(u"program/ViewProfiles/Fotos.xml"_s, "<Columns/>");
    FTree.writeFile(u"program/ViewProfiles/Musik.xml"_s, "<Columns/>");
    // The shipped file is made read-only, so the check below shows that the copy in the data
    // folder is writable anyway.
    QFile::setPermissions(FTree.path(u"program/ViewProfiles/Fotos.xml"_s), QFile::ReadOwner);
    EXPECT_TRUE(CopyProgramViewProfiles(FTree.path(u"program"_s)));
    EXPECT_EQ(GetProfileNames().size(), 2);
    EXPECT_TRUE(QFile::permissions(Data(u"ViewProfiles/Fotos.xml"_s)) & QFile::WriteOwner);
    // Never again once the folder exists.
    FTree.writeFile(u"program/ViewProfiles/Neu.xml"_s, "<Columns/>");
    // Once the data profiles folder exists, the call returns false and copies nothing, even though
    // the program folder gained a file.
    EXPECT_FALSE(CopyProgramViewProfiles(FTree.path(u"program"_s)));
    EXPECT_EQ(GetProfileNames().size(), 2);
}

} // namespace
} // namespace quillon
