/*
 * Tests TPartRows, a list of rows that each hold a part chosen from a menu plus a literal suffix,
 * and the tag string format "id:suffix:id:" that the rows read and write. A row has a part button
 * with a menu built from entries, a suffix edit, and up, down and remove buttons; an add button
 * sits below the rows. The free functions convert between rows and tag strings, including strings
 * written by other code. Widget tests check that user edits emit Changed while SetTagString does
 * not, and that focus follows row moves and removals. They also cover the tab order, accessible
 * names, keyboard menu use and caption translation.
 */
#include "ui/widgets/part_rows.h"

#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/file_name_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {

// Tells PartRowsFromTagString which tokens are part identifiers; any other token reads as literal
// text.
bool IsImagePart(const QString& AId) {
    return AId == u"ipWidth" || AId == u"ipHeight";
}

// "Jahr" has no id and opens a sub-menu with two forms. The caption lists of the two forms give
// the button texts "Jahr" and "Jahr - Kurzform". "Tag" is a direct entry with id dplDay.
QList<TPartRowEntry> DateEntries() {
    return {
        {u"Jahr"_s,
         {},
         {},
         {{u"Langform"_s, u"dplYear"_s, {u"Jahr"_s}, {}},
          {u"Kurzform"_s, u"dpsYear"_s, {u"Jahr"_s, u"Kurzform"_s}, {}}}},
        {u"Tag"_s, u"dplDay"_s, {}, {}},
    };
}

// The action of a menu entry by its caption, searched through the sub-menus.
QAction* FindAction(QMenu* AMenu, const QString& ACaption) {
    // Depth first: a matching entry inside a sub-menu is returned before a later entry with the
    // same caption.
    for (QAction* a : AMenu->actions()) {
        if (a->menu())
            if (QAction* sub = FindAction(a->menu(), ACaption))
                return sub;
        if (a->text() == ACaption)
            return a;
    }
    return nullptr;
}

class PartRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rows.SetEntries(DateEntries());
        Rows.SetNoneId(u"dplsUnknown"_s);
        Rows.resize(500, 300);
        Rows.show();
        // An active window lets focus changes and key clicks reach the row controls.
        QApplication::setActiveWindow(&Rows);
    }
    // Opens a row's menu the way a click does and picks an entry.
    void Pick(int ARow, const QString& ACaption) {
        QMenu* menu = Rows.PartButton(ARow)->menu();
        // The menu's entries and check marks are set up in response to aboutToShow, which is
        // emitted here instead of popping the menu up.
        Q_EMIT menu->aboutToShow();
        QAction* a = FindAction(menu, ACaption);
        ASSERT_NE(a, nullptr) << ACaption.toStdString();
        a->trigger();
    }
    TPartRows Rows;
};

} // namespace

TEST(PartRowsTagString, RowsWriteIdentifierAndSuffix) {
    struct TCase {
        QList<TPartRow> Rows;
        QString Tag;
    };
    const TCase cases[] = {
        {{{u"ipWidth"_s, u"x"_s}, {u"ipHeight"_s, {}}}, u"ipWidth:x:ipHeight:"_s},
        {{{{}, u"-"_s}, {u"ipWidth"_s, {}}}, u"ipNone:-:ipWidth:"_s},
        {{{{}, {}}}, u"ipNone:"_s},
        {{}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tag.toStdString());
        EXPECT_EQ(PartRowsToTagString(c.Rows, u"ipNone"_s), c.Tag);
        // Reading the tag string gives the rows back.
        EXPECT_EQ(PartRowsFromTagString(c.Tag, IsImagePart, u"ipNone"_s), c.Rows);
    }
}

TEST(PartRowsTagString, ForeignTagStringsReadAsRows) {
    struct TCase {
        QString Tag;
        QList<TPartRow> Rows;
    };
    const TCase cases[] = {
        // The final ":" may be missing; empty tokens add nothing.
        {u"ipWidth:x:ipHeight"_s, {{u"ipWidth"_s, u"x"_s}, {u"ipHeight"_s, {}}}},
        {u"ipWidth::ipHeight:"_s, {{u"ipWidth"_s, {}}, {u"ipHeight"_s, {}}}},
        // Literal text without a part before it, and two literals in a row.
        {u"Foto-:ipWidth:"_s, {{{}, u"Foto-"_s}, {u"ipWidth"_s, {}}}},
        {u"ipWidth:a:b:"_s, {{u"ipWidth"_s, u"a"_s}, {{}, u"b"_s}}},
        // Identifiers match exactly: "ipwidth" is literal text.
        {u"ipwidth:"_s, {{{}, u"ipwidth"_s}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tag.toStdString());
        EXPECT_EQ(PartRowsFromTagString(c.Tag, IsImagePart, u"ipNone"_s), c.Rows);
    }
}

TEST_F(PartRowsTest, ChoosingFromTheMenuSetsThePartAndItsCaption) {
    QSignalSpy changed(&Rows, &TPartRows::Changed);
    // A new row has no part yet: its button shows "Wählen..." and its tag writes the none id.
    QTest::mouseClick(Rows.AddButton(), Qt::LeftButton);
    ASSERT_EQ(Rows.RowCount(), 1);
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Wählen..."_s);
    EXPECT_EQ(Rows.TagString(), u"dplsUnknown:"_s);

    Pick(0, u"Kurzform"_s);
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Jahr - Kurzform"_s);
    Pick(0, u"Langform"_s);
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Jahr"_s);
    QTest::keyClicks(Rows.SuffixEdit(0), u"-"_s);
    EXPECT_EQ(changed.count(), 4); // add, two choices, one typed character
    // The suffix edit refuses ':', so the tag stays "dplYear:-:".
    QTest::keyClicks(Rows.SuffixEdit(0), u":"_s);
    EXPECT_EQ(Rows.TagString(), u"dplYear:-:"_s) << "a ':' would split the tag string";

    // The menu marks the chosen part; its last entry clears the choice.
    Q_EMIT Rows.PartButton(0)->menu()->aboutToShow();
    EXPECT_TRUE(FindAction(Rows.PartButton(0)->menu(), u"Langform"_s)->isChecked());
    EXPECT_EQ(Rows.PartButton(0)->menu()->actions().last()->text(), u"Zurücksetzen"_s);
    const int before = changed.count();
    // Clearing the part keeps the suffix: the tag becomes the none id followed by "-".
    Pick(0, u"Zurücksetzen"_s);
    EXPECT_EQ(changed.count(), before + 1);
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Wählen..."_s);
    EXPECT_EQ(Rows.TagString(), u"dplsUnknown:-:"_s);
}

TEST_F(PartRowsTest, LoadingEmitsNothingAndShowsTheRows) {
    QSignalSpy changed(&Rows, &TPartRows::Changed);
    // Loading two rows: "Tag" with suffix "." and the short year form without a suffix.
    Rows.SetTagString(u"dplDay:.:dpsYear:"_s);
    ASSERT_EQ(Rows.RowCount(), 2);
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Tag"_s);
    EXPECT_EQ(Rows.SuffixEdit(0)->text(), u"."_s);
    EXPECT_EQ(Rows.PartButton(1)->text(), u"Jahr - Kurzform"_s);
    Rows.SetTagString({});
    EXPECT_EQ(Rows.RowCount(), 0);
    // Loading and clearing never emit Changed; only user edits do.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PartRowsTest, RowButtonsMoveAndRemoveRowsAndFocusFollows) {
    Rows.SetTagString(u"dplDay:a:dplYear:b:dpsYear:c:"_s);
    // The first row cannot move up and the last row cannot move down.
    EXPECT_FALSE(Rows.UpButton(0)->isEnabled());
    EXPECT_FALSE(Rows.DownButton(2)->isEnabled());

    Rows.DownButton(0)->setFocus();
    // Row 0 moves down, and focus follows it to the down button of its new index 1.
    QTest::keyClick(Rows.DownButton(0), Qt::Key_Space);
    EXPECT_EQ(Rows.TagString(), u"dplYear:b:dplDay:a:dpsYear:c:"_s);
    EXPECT_EQ(QApplication::focusWidget(), Rows.DownButton(1));
    QTest::keyClick(Rows.DownButton(1), Qt::Key_Space);
    EXPECT_EQ(Rows.TagString(), u"dplYear:b:dpsYear:c:dplDay:a:"_s);
    // At the bottom the down button is disabled: focus goes to the row's up button.
    EXPECT_EQ(QApplication::focusWidget(), Rows.UpButton(2));

    QSignalSpy changed(&Rows, &TPartRows::Changed);
    Rows.RemoveButton(1)->setFocus();
    // After a removal, focus goes to the part button of the row that now sits at the same index.
    QTest::keyClick(Rows.RemoveButton(1), Qt::Key_Space);
    EXPECT_EQ(Rows.TagString(), u"dplYear:b:dplDay:a:"_s);
    EXPECT_EQ(QApplication::focusWidget(), Rows.PartButton(1));
    EXPECT_EQ(changed.count(), 1);
    // Removed directly, leaving one row.
    Rows.RemoveRow(1);
    Rows.RemoveButton(0)->setFocus();
    QTest::keyClick(Rows.RemoveButton(0), Qt::Key_Space);
    EXPECT_EQ(Rows.RowCount(), 0);
    // With no rows left, focus falls back to the add button.
    EXPECT_EQ(QApplication::focusWidget(), Rows.AddButton());
}

TEST_F(PartRowsTest, TabWalksEveryControlInRowOrderAndEachHasAName) {
    Rows.SetTagString(u"dplDay:dplYear:"_s);
    // Moves the second row up, so Tab must follow the new row order rather than creation order.
    Rows.MoveRow(1, -1);
    Rows.PartButton(0)->setFocus();
    QList<QWidget*> expected;
    for (int i = 0; i < 2; ++i)
        expected << Rows.PartButton(i) << Rows.SuffixEdit(i) << Rows.UpButton(i)
                 << Rows.DownButton(i) << Rows.RemoveButton(i);
    expected << Rows.AddButton();
    for (QWidget* w : expected) {
        // Tab passes over disabled buttons: row 0's up button and row 1's down button.
        if (!w->isEnabled())
            continue;
        EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The arrow and remove buttons get German accessible names and tool tips.
    EXPECT_EQ(Rows.UpButton(1)->accessibleName(), u"Nach oben"_s);
    EXPECT_EQ(Rows.RemoveButton(0)->toolTip(), u"Entfernen"_s);
}

TEST_F(PartRowsTest, LanguageSwitchKeepsTheChosenPartsCaptions) {
    TLanguageManager& lm = LanguageManager();
    test::TempTree tree;
    const QString file = tree.writeFile(
        u"languages.xml"_s,
        "<Translation><Item><lngDe>Jahr</lngDe><lngEn>Year</lngEn></Item>"
        "<Item><lngDe>Kurzform</lngDe><lngEn>short form</lngEn></Item>"
        "<Item><lngDe>Wählen...</lngDe><lngEn>Choose...</lngEn></Item></Translation>");
    ASSERT_TRUE(lm.Load(file));
    // The second row has no part, so its button shows "Wählen...", which the dictionary also
    // translates.
    Rows.SetTagString(u"dpsYear:dplsUnknown:"_s);
    ReadControlNames(&Rows);
    AddControlProperties(&Rows);
    ApplyLanguage(TLanguageType::lngEn);
    // The caption is rebuilt from its translated pieces, so "Jahr - Kurzform" becomes "Year -
    // short form".
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Year - short form"_s);
    EXPECT_EQ(Rows.PartButton(1)->text(), u"Choose..."_s);
    ApplyLanguage(TLanguageType::lngDe);
    // Switching back restores the German caption.
    EXPECT_EQ(Rows.PartButton(0)->text(), u"Jahr - Kurzform"_s);
    lm.Clear();
}

TEST_F(PartRowsTest, KeyboardOpensThePartMenuAndChoosesAnEntry) {
    Rows.SetTagString(u"dplsUnknown:"_s);
    QPushButton* part = Rows.PartButton(0);
    part->setFocus();
    // The menu runs its own loop: answer it once it is up. Down, Down: past "Jahr" to "Tag".
    bool answered = false;
    // The zero-delay timer fires inside the loop the popup runs after the key click below. If no
    // popup is up by then, nothing is answered, and QTRY_VERIFY fails after its timeout.
    QTimer::singleShot(0, &Rows, [&answered] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        answered = true;
    });
    QTest::keyClick(part, Qt::Key_Space);
    QTRY_VERIFY(answered);
    // Choosing "Tag" replaces the none id with dplDay, and the row has no suffix.
    EXPECT_EQ(Rows.TagString(), u"dplDay:"_s);
    EXPECT_EQ(part->text(), u"Tag"_s);
}
