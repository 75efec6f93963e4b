/*
 * Tests the lookup of status-bar hints by control object name, and how THintTracker maps a widget
 * under the mouse to the name used for that lookup. Unknown or empty names give an empty hint, and
 * btnUndo and btnRedo share one text. Each filter hint is composed of two translation items that
 * are translated at lookup time. Because of that, switching the language after loading a
 * translation file changes the result.
 */
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/main/status_hints.h"

#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(StatusHints, LookupByControlName) {
    LanguageManager().SetLanguage(TLanguageType::lngDe);
    const struct {
        const char* Name;
        const char* Hint;
    } cases[] = {
        {"btnRename", "Aufgaben-Dialog anzeigen"},
        {"btnUndo", "Aufgaben-Dialog öffnen, um vorherige Namen wiederherzustellen"},
        {"btnRedo", "Aufgaben-Dialog öffnen, um vorherige Namen wiederherzustellen"},
        {"edtFilterIncl", "Nur Einträge anzeigen, die den eingegebenen Begriff enthalten "
                          "(mehrere Begriffe mit | trennen)"},
        {"edtFilterExcl", "Nur Einträge anzeigen, die nicht den eingegebenen Begriff enthalten "
                          "(mehrere Begriffe mit | trennen)"},
        {"btnSaveRightFrame", "Als Standardeinstellung für diese Aktion speichern"},
        {"lblClearPVList", "Entfernt alle Einträge aus der Vorschauliste"},
        {"lvFiles", ""},
        {"", ""},
        {"btnrename", ""},
    };
    // btnrename differs from btnRename only in case and finds nothing, so matching is
    // case-sensitive.
    for (const auto& c : cases)
        EXPECT_EQ(StatusHintText(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Hint)) << c.Name;
}

TEST(StatusHints, FilterHintAndItsNoteTranslatedAtLookup) {
    test::TempTree tree;
    // The file has two items, matching the two parts the filter hint is built from: the sentence
    // and the separator note, each with a German and an English text.
    const QString file = tree.writeFile(
        QStringLiteral("languages.xml"),
        "<Translation><Item><lngDe>Nur Eintr\xc3\xa4ge anzeigen, die den eingegebenen Begriff "
        "enthalten</lngDe><lngEn>Only show items containing the term</lngEn></Item>"
        "<Item><lngDe> (mehrere Begriffe mit | trennen)</lngDe><lngEn> (separate terms with "
        "|)</lngEn></Item></Translation>");
    TLanguageManager& lm = LanguageManager();
    ASSERT_TRUE(lm.Load(file));
    lm.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(StatusHintText(QStringLiteral("edtFilterIncl")),
              QStringLiteral("Only show items containing the term (separate terms with |)"));
    lm.SetLanguage(TLanguageType::lngDe);
    EXPECT_TRUE(StatusHintText(QStringLiteral("edtFilterIncl")).startsWith(QStringLiteral("Nur")));
    // LanguageManager() returns a shared instance, so the loaded items are cleared for the tests
    // that follow.
    lm.Clear();
}

TEST(StatusHints, ReportedNameIsTheNearestNamedControl) {
    QWidget window;
    window.setObjectName(QStringLiteral("FormMain"));
    auto* panel = new QWidget(&window); // unnamed container
    auto* button = new QPushButton(panel);
    button->setObjectName(QStringLiteral("btnRename"));
    auto* inner = new QWidget(button);
    auto* view = new QTableView(panel);
    view->setObjectName(QStringLiteral("lvFiles"));

    // ControlName walks up the parent chain and returns the first object name it finds. inner has
    // no name, so its parent button is reported.
    EXPECT_EQ(THintTracker::ControlName(button), QStringLiteral("btnRename"));
    EXPECT_EQ(THintTracker::ControlName(inner), QStringLiteral("btnRename"));
    // The view's viewport has an internal Qt name; the view is reported.
    EXPECT_EQ(THintTracker::ControlName(view->viewport()), QStringLiteral("lvFiles"));
    // panel has no name, and the button is its child rather than its parent, so the search goes on
    // up to the window.
    EXPECT_EQ(THintTracker::ControlName(panel), QStringLiteral("FormMain"));
}

} // namespace
} // namespace quillon
