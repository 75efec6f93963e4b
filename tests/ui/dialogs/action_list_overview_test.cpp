/*
 * Tests for the overview frame that lists categories and their action lists. They cover the order
 * and colouring of the categories, how Result follows the selection, which buttons each selection
 * enables, and that samples can only be copied. They also cover moving and copying lists under
 * free names, renaming through the OnAskRename callback, deleting categories and lists, and
 * retranslating the fixed category names. Questions and rename prompts go through callbacks, and
 * trashed paths are recorded by the fixture.
 */
#include "action_list_test_fixture.h"

#include "persistence/persistence_files.h"
#include "ui/dialogs/action_list_name_dialogs.h"
#include "ui/dialogs/action_list_overview.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace quillon::test {
namespace {

using ListOverview = ActionListDialogTest;

QStringList Texts(const QListWidget* AView) {
    QStringList texts;
    for (int i = 0; i < AView->count(); ++i)
        texts << AView->item(i)->text();
    return texts;
}

QAction* Entry(QMenu* AMenu, const QString& AText) {
    for (QAction* a : AMenu->actions())
        if (a->text() == AText)
            return a;
    return nullptr;
}

bool ButtonEnabled(const TFrameActionListOverview& AOverview, const QString& AName) {
    return AOverview.findChild<QToolButton*>(AName)->isEnabled();
}

// The two fixed categories come first; the user categories follow in natural order, so "Musik 9"
// sorts before "Musik 10".
TEST_F(ListOverview, CategoriesComeFixedFirstAndSelectingThemSetsTheResult) {
    for (const QString& c : {u"Urlaub"_s, u"Arbeit"_s, u"Musik 10"_s, u"Musik 9"_s})
        QDir().mkpath(CategoryFolder(c));
    WriteList(u"Allgemein"_s, u"Fotos"_s);
    TFrameActionListOverview overview;
    overview.Fill();
    QListWidget* categories = overview.CategoryView();
    // "Default" is "Allgemein"; the own ones follow in natural order.
    EXPECT_EQ(Texts(categories), (QStringList{u"Allgemein"_s, u"Beispiele"_s, u"Arbeit"_s,
                                              u"Musik 9"_s, u"Musik 10"_s, u"Urlaub"_s}));
    // Both fixed entries share this foreground colour, and the user categories do not.
    const QColor fixed(0x38, 0x71, 0x9A);
    EXPECT_EQ(categories->item(0)->foreground().color(), fixed);
    EXPECT_EQ(categories->item(1)->foreground().color(), fixed);
    EXPECT_NE(categories->item(2)->foreground().color(), fixed);

    // After Fill the first category is selected with no list chosen, so Name stays empty until a
    // row is picked.
    EXPECT_EQ(overview.Result().Category, u"Allgemein"_s);
    EXPECT_EQ(overview.Result().ListType, TActionListType::altUser);
    EXPECT_EQ(Texts(overview.ListView()), QStringList{u"Fotos"_s});
    EXPECT_TRUE(overview.Result().Name.isEmpty());
    overview.ListView()->setCurrentRow(0);
    EXPECT_EQ(overview.Result().Name, u"Fotos"_s);

    categories->setCurrentRow(1);
    EXPECT_EQ(overview.Result().Category, u"Beispiele"_s);
    EXPECT_EQ(overview.Result().ListType, TActionListType::altSample);
    EXPECT_TRUE(overview.Result().Name.isEmpty());
    // The sample category shows one entry for each name GetCategoryListNames gives.
    EXPECT_EQ(overview.ListView()->count(), GetCategoryListNames(u"Beispiele"_s).size());
    categories->setCurrentRow(5);
    EXPECT_EQ(overview.Result().ListType, TActionListType::altUser);
    EXPECT_EQ(overview.Result().Category, u"Urlaub"_s);
}

TEST_F(ListOverview, CommandsFollowTheSelection) {
    QDir().mkpath(CategoryFolder(u"Urlaub"_s));
    WriteList(u"Allgemein"_s, u"Fotos"_s);
    WriteList(u"Allgemein"_s, u"Musik"_s);
    TFrameActionListOverview overview;
    overview.Fill();
    QListWidget* lists = overview.ListView();
    struct Case {
        int Category;
        QList<int> Lists; // selected rows
        bool ChangeCategory, RenameList, DeleteLists;
    };
    // Fixed categories can be neither renamed nor deleted. One selected list can be renamed and
    // deleted, while two can only be deleted. Lists in "Beispiele" (row 1) allow neither, and the
    // user category in row 2 allows renaming and deleting itself.
    const Case cases[] = {
        {0, {}, false, false, false},  {0, {0}, false, true, true}, {0, {0, 1}, false, false, true},
        {1, {0}, false, false, false}, {2, {}, true, false, false},
    };
    for (const Case& c : cases) {
        // The trace is the category times 10 plus the number of selected lists, e.g. 2 for two
        // lists in category 0.
        SCOPED_TRACE(c.Category * 10 + c.Lists.size());
        overview.CategoryView()->setCurrentRow(c.Category);
        for (int row : c.Lists)
            lists->item(row)->setSelected(true);
        EXPECT_EQ(ButtonEnabled(overview, u"btnRenameCategory"_s), c.ChangeCategory);
        EXPECT_EQ(ButtonEnabled(overview, u"btnDeleteCategory"_s), c.ChangeCategory);
        EXPECT_EQ(ButtonEnabled(overview, u"btnRenameList"_s), c.RenameList);
        EXPECT_EQ(ButtonEnabled(overview, u"btnDeleteList"_s), c.DeleteLists);
        EXPECT_TRUE(ButtonEnabled(overview, u"btnAddCategory"_s));
    }
}

TEST_F(ListOverview, SamplesAreOnlyCopied) {
    QDir().mkpath(CategoryFolder(u"Urlaub"_s));
    TFrameActionListOverview overview;
    overview.Fill(u"Beispiele"_s);
    QListWidget* lists = overview.ListView();
    ASSERT_GT(lists->count(), 0);
    lists->setCurrentRow(0);
    const QString sample = overview.Result().Name;
    // Samples live in the samples folder as name plus ".arl".
    const QString sampleFile = GetSamplesFolder() + sample + u".arl"_s;
    ASSERT_TRUE(QFileInfo::exists(sampleFile));

    // No key, double click or menu entry changes a sample.
    bool asked = false;
    overview.OnAskRename = [&](TRenameMode, const QString&, const QString&) {
        asked = true;
        return u"Anders"_s;
    };
    // The keys and the double click that would delete or rename a user list must do nothing in the
    // sample category.
    QTest::keyClick(lists, Qt::Key_Delete);
    QTest::keyClick(lists, Qt::Key_F2);
    Q_EMIT lists->itemDoubleClicked(lists->item(0));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(QFileInfo::exists(sampleFile));

    QMenu* menu = overview.ListMenu();
    EXPECT_EQ(Entry(menu, u"Verschieben nach"_s), nullptr);
    QAction* copy = Entry(menu, u"Kopieren nach"_s);
    ASSERT_NE(copy, nullptr);
    QStringList targets;
    for (QAction* a : copy->menu()->actions())
        targets << a->text();
    // The copy targets list every user category, but no sample category.
    EXPECT_EQ(targets, (QStringList{u"Allgemein"_s, u"Urlaub"_s}));
    // Entry 1 is "Urlaub"; the copy must match the sample byte for byte and leave the sample in
    // place.
    copy->menu()->actions().at(1)->trigger();
    EXPECT_EQ(ReadAll(ListFile(u"Urlaub"_s, sample)), ReadAll(sampleFile));
    EXPECT_TRUE(QFileInfo::exists(sampleFile));
}

TEST_F(ListOverview, ListsAreMovedAndCopiedUnderFreeNames) {
    WriteList(u"Urlaub"_s, u"Fotos"_s);
    WriteList(u"Arbeit"_s, u"Fotos"_s);
    // "Fotos" and "Fotos(1)" are both taken in "Arbeit", so a moved "Fotos" becomes "Fotos(2)".
    WriteList(u"Arbeit"_s, u"Fotos(1)"_s);
    TFrameActionListOverview overview;
    overview.Fill(u"Urlaub"_s, u"Fotos"_s);
    QMenu* menu = overview.ListMenu();
    QAction* move = Entry(menu, u"Verschieben nach"_s);
    ASSERT_NE(move, nullptr);
    // Every category but the selected one and "Beispiele".
    QStringList targets;
    for (QAction* a : move->menu()->actions())
        targets << a->text();
    // The targets leave out the current category and "Beispiele".
    EXPECT_EQ(targets, (QStringList{u"Allgemein"_s, u"Arbeit"_s}));
    move->menu()->actions().at(1)->trigger();
    EXPECT_FALSE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"Fotos"_s)));
    EXPECT_TRUE(QFileInfo::exists(ListFile(u"Arbeit"_s, u"Fotos(2)"_s)));
    // The moved list leaves the view of its old category, which then is empty.
    EXPECT_EQ(overview.ListView()->count(), 0);
}

TEST_F(ListOverview, RenamingAListOrACategoryUpdatesTheEntry) {
    WriteList(u"Urlaub"_s, u"Fotos"_s);
    WriteList(u"Urlaub"_s, u"Musik"_s);
    TFrameActionListOverview overview;
    overview.Fill(u"Urlaub"_s, u"Fotos"_s);
    QList<std::tuple<TRenameMode, QString, QString>> asked;
    QString answer = u"Bilder"_s;
    // The stub records each prompt and answers with the current text; an empty answer counts as a
    // cancel.
    overview.OnAskRename = [&](TRenameMode mode, const QString& old, const QString& category) {
        asked.append({mode, old, category});
        return answer;
    };
    QTest::keyClick(overview.ListView(), Qt::Key_F2);
    ASSERT_EQ(asked.size(), 1);
    // For a list, the prompt gets the mode, the old name and its category.
    EXPECT_EQ(asked[0], std::make_tuple(TRenameMode::rnmList, u"Fotos"_s, u"Urlaub"_s));
    EXPECT_TRUE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"Bilder"_s)));
    EXPECT_FALSE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"Fotos"_s)));
    EXPECT_EQ(Texts(overview.ListView()), (QStringList{u"Bilder"_s, u"Musik"_s}));
    EXPECT_EQ(overview.Result().Name, u"Bilder"_s);

    // A cancelled dialog changes nothing.
    answer.clear();
    // This second prompt is cancelled, so the folder stays; the assertion below counts it as
    // asked.
    Q_EMIT overview.CategoryView()->itemDoubleClicked(overview.CategoryView()->currentItem());
    EXPECT_TRUE(QFileInfo(CategoryFolder(u"Urlaub"_s)).isDir());

    answer = u"Reisen"_s;
    Q_EMIT overview.CategoryView()->itemDoubleClicked(overview.CategoryView()->currentItem());
    ASSERT_EQ(asked.size(), 3);
    // For a category, the category argument is empty.
    EXPECT_EQ(asked[2], std::make_tuple(TRenameMode::rnmCategory, u"Urlaub"_s, QString()));
    EXPECT_TRUE(QFileInfo::exists(ListFile(u"Reisen"_s, u"Bilder"_s)));
    EXPECT_EQ(overview.SelectedCategory(), u"Reisen"_s);
    EXPECT_EQ(overview.Result().Category, u"Reisen"_s);
}

TEST_F(ListOverview, DeletingACategoryWithListsAsksFirst) {
    WriteList(u"Urlaub"_s, u"Fotos"_s);
    QDir().mkpath(CategoryFolder(u"Leer"_s));
    TFrameActionListOverview overview;
    QStringList questions;
    bool answer = false;
    overview.OnAsk = [&](const QString& text) {
        questions << text;
        return answer;
    };
    overview.Fill(u"Urlaub"_s);
    // The category still holds a list, so a question is asked first; "no" leaves its files and the
    // trash untouched.
    QTest::keyClick(overview.CategoryView(), Qt::Key_Delete);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(u"Diese Kategorie enthält Aktionslisten"_s));
    EXPECT_TRUE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"Fotos"_s)));
    EXPECT_TRUE(Trashed.isEmpty());

    answer = true;
    overview.DeleteCategory();
    // With "yes", the folder goes to the trash, recorded under its cleaned path.
    EXPECT_EQ(Trashed, QStringList{QDir::cleanPath(CategoryFolder(u"Urlaub"_s))});
    EXPECT_FALSE(Texts(overview.CategoryView()).contains(u"Urlaub"_s));

    // An empty category goes without a question.
    questions.clear();
    ASSERT_TRUE(overview.SelectCategory(u"Leer"_s));
    overview.DeleteCategory();
    EXPECT_TRUE(questions.isEmpty());
    // Without lists there is no question, and the folder is gone.
    EXPECT_FALSE(QFileInfo::exists(CategoryFolder(u"Leer"_s)));
}

TEST_F(ListOverview, DeleteKeyDeletesTheSelectedLists) {
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        WriteList(u"Urlaub"_s, name);
    TFrameActionListOverview overview;
    overview.Fill(u"Urlaub"_s);
    QListWidget* lists = overview.ListView();
    // Two rows, not next to each other, are deleted together by one Delete key; Result's name is
    // cleared afterwards.
    lists->item(0)->setSelected(true);
    lists->item(2)->setSelected(true);
    QTest::keyClick(lists, Qt::Key_Delete);
    EXPECT_EQ(Texts(lists), QStringList{u"B"_s});
    EXPECT_TRUE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"B"_s)));
    EXPECT_FALSE(QFileInfo::exists(ListFile(u"Urlaub"_s, u"A"_s)));
    EXPECT_TRUE(overview.Result().Name.isEmpty());
}

TEST_F(ListOverview, FixedCategoriesFollowTheLanguage) {
    WriteList(u"Allgemein"_s, u"Fotos"_s);
    TFrameActionListOverview overview;
    overview.Fill(u"Allgemein"_s, u"Fotos"_s);
    ASSERT_TRUE(LanguageManager().Load(GetProgramFolder() + u"languages.xml"_s));
    LanguageManager().SetLanguage(TLanguageType::lngEn);
    overview.Retranslate();
    // German is switched back on after Retranslate, yet the English texts stay, so the texts
    // change only when Retranslate is called.
    LanguageManager().SetLanguage(TLanguageType::lngDe);
    EXPECT_EQ(overview.CategoryView()->item(0)->text(), u"General"_s);
    // Result reports the fixed category under its translated name, and the selected list is kept.
    EXPECT_EQ(overview.Result().Category, u"General"_s);
    EXPECT_EQ(overview.Result().Name, u"Fotos"_s);
    EXPECT_EQ(overview.findChild<QToolButton*>(u"btnDeleteList"_s)->accessibleName(),
              u"Delete action list"_s);
}

} // namespace
} // namespace quillon::test
