/*
 * Tests of the action list library. It keeps user lists as .arl files under
 * data/TemplatesV2/<category> and reads sample lists from the resource folder's
 * Languages/lngDe/Templates. It moves deleted items through a replaceable trash function. The
 * display category "Allgemein" maps to the folder "Default", and "Beispiele" stands for the
 * samples. The tests cover path building and name checks, renaming, deletion, copying and moving
 * between categories, and the one-time copy from the earlier Templates folder.
 */
#include "persistence/action_list_library.h"
#include "persistence_test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

class LibraryTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The resource directory points into the temporary tree, so sample lists resolve under
        // program/.
        qputenv("QUILLON_RESOURCE_DIR", FTree.path(u"program"_s).toUtf8());
        // Trashing becomes a rename into the tree's trash folder, so deletions can be checked on
        // disk; TearDown resets it to nullptr.
        SetMoveToTrashFunction([this](const QString& path) {
            FTree.makeDir(u"trash"_s);
            return QDir().rename(path, FTree.path(u"trash/"_s) + QDir(path).dirName());
        });
    }
    void TearDown() override {
        SetMoveToTrashFunction(nullptr);
        qunsetenv("QUILLON_RESOURCE_DIR");
        DataFolderTest::TearDown();
    }
    QString List(const QString& category, const QString& name) {
        // Writes a minimal "<Items/>" list into the category folder and returns its path.
        return FTree.writeFile(u"data/TemplatesV2/"_s + category + u'/' + name + u".arl"_s,
                               "<Items/>");
    }
    QStringList Sorted(QStringList l) {
        l.sort();
        return l;
    }
};

TEST_F(LibraryTest, PathsAndCategories) {
    EXPECT_EQ(GetListFileName(u"Allgemein"_s, u"Fotos"_s),
              Data(u"TemplatesV2/Default/Fotos.arl"_s));
    EXPECT_EQ(GetListFileName(u"Urlaub"_s, u"Fotos"_s), Data(u"TemplatesV2/Urlaub/Fotos.arl"_s));
    // Empty, blank, parent, nested and backslash names are refused for both category and list,
    // giving an empty path.
    for (const QString& bad : {u""_s, u".."_s, u"../../etc"_s, u"a/b"_s, u"x\\y"_s, u" "_s}) {
        EXPECT_TRUE(GetListFileName(bad, u"Fotos"_s).isEmpty()) << bad.toStdString();
        EXPECT_TRUE(GetListFileName(u"Urlaub"_s, bad).isEmpty()) << bad.toStdString();
    }
    // The sample category has no user path. A sample is reached only through a load info of type
    // altSample, resolved under the resource directory.
    EXPECT_TRUE(GetListFileName(u"Beispiele"_s, u"Fotos"_s).isEmpty());
    TActionListLoadInfo sample;
    sample.ListType = TActionListType::altSample;
    sample.Name = u"Demo"_s;
    // cleanPath removes any ".." or doubled slash from the resolved path before comparing.
    EXPECT_EQ(QDir::cleanPath(GetListFileName(sample)),
              FTree.path(u"program/Languages/lngDe/Templates/Demo.arl"_s));

    List(u"Default"_s, u"A"_s);
    List(u"Urlaub"_s, u"B"_s);
    // The nested folder "Urlaub/Alt" is not its own category; its list C is reported under Urlaub.
    List(u"Urlaub/Alt"_s, u"C"_s);
    FTree.writeFile(u"program/Languages/lngDe/Templates/Demo.arl"_s, "<Items/>");
    const QStringList categories = GetCategories();
    ASSERT_GE(categories.size(), 2);
    // The general and sample categories come first, in that order, followed by user categories.
    EXPECT_EQ(categories[0], u"Allgemein"_s);
    EXPECT_EQ(categories[1], u"Beispiele"_s);
    EXPECT_EQ(categories.mid(2), QStringList({u"Urlaub"_s}));
    EXPECT_EQ(GetCategoryListNames(u"Allgemein"_s), QStringList({u"A"_s}));
    // File listing order is not fixed, so the names are sorted before comparing.
    EXPECT_EQ(Sorted(GetCategoryListNames(u"Urlaub"_s)), QStringList({u"B"_s, u"C"_s}));
    EXPECT_EQ(GetCategoryListNames(u"Beispiele"_s), QStringList({u"Demo"_s}));
}

TEST_F(LibraryTest, Categories) {
    EXPECT_EQ(CreateCategory(u"Urlaub"_s), TLibraryResult::lirOk);
    EXPECT_EQ(CreateCategory(u"Urlaub"_s), TLibraryResult::lirExists);
    // Both the folder name "Default" and the display name "Beispiele" count as already existing.
    EXPECT_EQ(CreateCategory(u"Default"_s), TLibraryResult::lirExists);
    EXPECT_EQ(CreateCategory(u"Beispiele"_s), TLibraryResult::lirExists);
    EXPECT_EQ(CreateCategory(u"../Ausbruch"_s), TLibraryResult::lirInvalidName);
    EXPECT_FALSE(FTree.exists(u"data/Ausbruch"_s));

    EXPECT_EQ(RenameCategory(u"Urlaub"_s, u"Reisen"_s), TLibraryResult::lirOk);
    EXPECT_EQ(CreateCategory(u"Arbeit"_s), TLibraryResult::lirOk);
    EXPECT_EQ(RenameCategory(u"Arbeit"_s, u"Reisen"_s), TLibraryResult::lirExists);
    // The general category cannot be renamed, and ".." is refused as a target before existence is
    // checked.
    EXPECT_EQ(RenameCategory(u"Allgemein"_s, u"X"_s), TLibraryResult::lirInvalidName);
    EXPECT_EQ(RenameCategory(u"Arbeit"_s, u".."_s), TLibraryResult::lirInvalidName);
    EXPECT_EQ(RenameCategory(u"Weg"_s, u"Da"_s), TLibraryResult::lirNotFound);

    EXPECT_FALSE(CategoryHasContent(u"Arbeit"_s));
    List(u"Reisen"_s, u"Rom"_s);
    EXPECT_TRUE(CategoryHasContent(u"Reisen"_s));
    // Deleting moves the whole folder, list files included, into the trash.
    EXPECT_EQ(DeleteCategory(u"Reisen"_s), TLibraryResult::lirOk);
    EXPECT_TRUE(FTree.exists(u"trash/Reisen/Rom.arl"_s));
    EXPECT_FALSE(FTree.exists(u"data/TemplatesV2/Reisen"_s));
    // The general category and a parent-path name are refused, and the data folder itself remains.
    EXPECT_EQ(DeleteCategory(u"Allgemein"_s), TLibraryResult::lirInvalidName);
    EXPECT_EQ(DeleteCategory(u".."_s), TLibraryResult::lirInvalidName);
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2"_s));
}

TEST_F(LibraryTest, ListsRenameDeleteCopyAndMove) {
    List(u"Default"_s, u"Fotos"_s);
    EXPECT_EQ(RenameList(u"Allgemein"_s, u"Fotos"_s, u"Bilder"_s), TLibraryResult::lirOk);
    List(u"Default"_s, u"Fotos"_s);
    EXPECT_EQ(RenameList(u"Allgemein"_s, u"Fotos"_s, u"Bilder"_s), TLibraryResult::lirExists);
    EXPECT_EQ(RenameList(u"Allgemein"_s, u"Fotos"_s, u"../Fotos"_s),
              TLibraryResult::lirInvalidName);

    List(u"Urlaub"_s, u"Fotos"_s);
    List(u"Urlaub"_s, u"Fotos(1)"_s);
    // With "Fotos" and "Fotos(1)" taken, the next free name is "Fotos(2)". Copying into Urlaub
    // uses that name instead of overwriting.
    EXPECT_EQ(FreeListName(Data(u"TemplatesV2/Urlaub"_s), u"Fotos"_s), u"Fotos(2)"_s);
    EXPECT_EQ(TransferLists(u"Allgemein"_s, {u"Fotos"_s}, u"Urlaub"_s, false),
              TLibraryResult::lirOk);
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Urlaub/Fotos(2).arl"_s));
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Default/Fotos.arl"_s));
    // Moving (true) into a category that does not exist yet creates it and removes the source
    // file.
    EXPECT_EQ(TransferLists(u"Allgemein"_s, {u"Bilder"_s}, u"Neu"_s, true), TLibraryResult::lirOk);
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Neu/Bilder.arl"_s));
    EXPECT_FALSE(FTree.exists(u"data/TemplatesV2/Default/Bilder.arl"_s));
    EXPECT_EQ(TransferLists(u"Allgemein"_s, {u"Fotos"_s}, u"Beispiele"_s, false),
              TLibraryResult::lirInvalidName);
    EXPECT_EQ(TransferLists(u"Allgemein"_s, {u"Fehlt"_s}, u"Urlaub"_s, false),
              TLibraryResult::lirNotFound);

    // Samples are copied, never moved.
    FTree.writeFile(u"program/Languages/lngDe/Templates/Demo.arl"_s, "<Items/>");
    // Samples are read-only, so even a move request leaves the source in place.
    EXPECT_EQ(TransferLists(u"Beispiele"_s, {u"Demo"_s}, u"Allgemein"_s, true),
              TLibraryResult::lirOk);
    EXPECT_TRUE(FTree.exists(u"program/Languages/lngDe/Templates/Demo.arl"_s));
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Default/Demo.arl"_s));

    QString message;
    EXPECT_EQ(DeleteList(u"Urlaub"_s, u"Fotos(1)"_s, &message), TLibraryResult::lirOk);
    // The second delete finds nothing. The message holds the German "could not be deleted" text
    // followed by the quoted path.
    EXPECT_EQ(DeleteList(u"Urlaub"_s, u"Fotos(1)"_s, &message), TLibraryResult::lirNotFound);
    EXPECT_TRUE(message.startsWith(u"Die Datei konnte nicht gelöscht werden:\n\""_s));
    EXPECT_EQ(DeleteList(u"Urlaub"_s, u".."_s), TLibraryResult::lirInvalidName);
}

TEST_F(LibraryTest, EarlierListsAreCopiedOnce) {
    FTree.writeFile(u"data/Templates/Alt.arl"_s, "<Items/>");
    FTree.writeFile(u"data/Templates/Sub/Tief.arl"_s, "<Items/>");
    // The first call copies the old Templates tree, subfolders included, into Default and returns
    // true.
    EXPECT_TRUE(CopyEarlierTemplates());
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Default/Alt.arl"_s));
    EXPECT_TRUE(FTree.exists(u"data/TemplatesV2/Default/Sub/Tief.arl"_s));
    FTree.writeFile(u"data/Templates/Neu.arl"_s, "<Items/>");
    // Once that copy has happened, a later call copies nothing and returns false, even if new
    // files appeared in the old folder.
    EXPECT_FALSE(CopyEarlierTemplates());
    EXPECT_FALSE(FTree.exists(u"data/TemplatesV2/Default/Neu.arl"_s));
}

} // namespace
} // namespace quillon
