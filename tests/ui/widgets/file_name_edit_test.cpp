/*
 * Tests TFileNameEdit, a line edit that strips characters not allowed in file names from typed,
 * set and pasted text. The edit can also keep path delimiters, and it shows a timed balloon naming
 * the refused characters. Filtering happens before textChanged is emitted, and the caret is moved
 * back by the number of removed characters. The balloon's German texts go through the language
 * manager.
 */
#include "ui/widgets/file_name_edit.h"

#include "support/test_support.h"
#include "translation/language_manager.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {

struct TTypedCase {
    const char* Typed;
    bool PathDelimiters;
    const char* Expected;
};

class FileNameEditTest : public ::testing::Test {
protected:
    void SetUp() override { Edit.show(); }
    TFileNameEdit Edit;
};

} // namespace

TEST_F(FileNameEditTest, TypedTextLosesRefusedCharacters) {
    const TTypedCase cases[] = {
        {"a\\b/c:d*e?f\"g<h>i|j", false, "abcdefghij"},
        {"Urlaub 2024.txt", false, "Urlaub 2024.txt"},
        {"C:\\Fotos/a*?.jpg", true, "C:\\Fotos/a.jpg"},
        {"///", false, ""},
    };
    for (const TTypedCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Edit.clear();
        Edit.SetAllowPathDelimiters(c.PathDelimiters);
        QTest::keyClicks(&Edit, QString::fromUtf8(c.Typed));
        EXPECT_EQ(Edit.text(), QString::fromUtf8(c.Expected));
    }
}

TEST_F(FileNameEditTest, SetAndPastedTextAreFilteredAndCaretStepsBack) {
    QSignalSpy changed(&Edit, &QLineEdit::textChanged);
    Edit.setText(u"ab:c"_s);
    EXPECT_EQ(Edit.text(), u"abc"_s);
    // Listeners never see the refused characters.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), u"abc"_s);

    Edit.setText(u"abcd"_s);
    Edit.setCursorPosition(2);
    QApplication::clipboard()->setText(u"<x>"_s);
    // Pasting "<x>" at 2 gives "ab<x>cd" with the caret at 5. Removing '<' and '>' leaves "abxcd"
    // with the caret at 5 - 2 = 3.
    Edit.paste();
    EXPECT_EQ(Edit.text(), u"abxcd"_s);
    // The caret stood after the pasted "<x>" and steps back by the two removed characters.
    EXPECT_EQ(Edit.cursorPosition(), 3);
}

TEST_F(FileNameEditTest, SwitchOffKeepsEveryCharacter) {
    Edit.SetFileNameCharsOnly(false);
    Edit.setText(u"a:b|c"_s);
    EXPECT_EQ(Edit.text(), u"a:b|c"_s);
}

TEST_F(FileNameEditTest, BalloonShowsBelowTheMiddleWithTheRefusedCharactersAndHides) {
    Edit.resize(200, 24);
    // Short hint times let both the showing and the hiding happen within QTRY's wait.
    Edit.SetHintTimes(0, 50);
    QSignalSpy removed(&Edit, &TFileNameEdit::InvalidCharsRemoved);
    QTest::keyClicks(&Edit, u"a?"_s);
    QTRY_VERIFY(Edit.Balloon()->isVisible());
    ASSERT_EQ(removed.count(), 1);
    // The signal carries the number of removed characters: one '?'.
    EXPECT_EQ(removed[0][0].toInt(), 1);
    EXPECT_EQ(Edit.Balloon()->Title(), u" Unzulässiges Zeichen"_s);
    EXPECT_EQ(
        Edit.Balloon()->Text(),
        u" Ein Dateiname darf keines der folgenden Zeichen enthalten: \n \\ / : * ? \" < > |\n"_s);
    // On a 200x24 edit, x = 100 is the middle and y = 30 lies 6 pixels below the bottom edge.
    EXPECT_EQ(Edit.Balloon()->pos(), Edit.mapToGlobal(QPoint(100, 30)));
    QTRY_VERIFY(!Edit.Balloon()->isVisible());
}

TEST_F(FileNameEditTest, BalloonTextsFollowTheLanguage) {
    TLanguageManager& lm = LanguageManager();
    test::TempTree tree;
    const QString file = tree.writeFile(
        u"languages.xml"_s, "<Translation><Item><lngDe>Unzulässiges Zeichen</lngDe><lngEn>"
                            "Invalid character</lngEn></Item></Translation>");
    ASSERT_TRUE(lm.Load(file));
    lm.SetLanguage(TLanguageType::lngEn);
    // Only the text between the spaces is translated; the leading space is kept around the English
    // result.
    EXPECT_EQ(TFileNameEdit::HintTitle(), u" Invalid character"_s);
    // Restores German and empties the manager for later tests.
    lm.SetLanguage(TLanguageType::lngDe);
    lm.Clear();
}
