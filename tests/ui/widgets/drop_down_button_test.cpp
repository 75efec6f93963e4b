/*
 * Tests TDropDownButton, whose menu is rebuilt from a builder callback on each opening and which
 * passes the chosen entry's id to a click handler. Describe flattens an open menu into comparable
 * text lines. WithOpenMenu catches the popup with a polling timer, so a test can inspect or drive
 * the menu while it is up. The fixture's builder counts its calls and reads filesOn when it
 * builds, so changing filesOn between openings shows whether each opening rebuilt the menu.
 */
#include "ui/widgets/drop_down_button.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using namespace Qt::Literals::StringLiterals;

namespace {

// What the open menu showed: one line per action, "caption|id|flags", nested entries indented.
QStringList Describe(const QMenu* menu, const QString& indent = {}) {
    // Flags are x or o for a checked or unchecked checkable entry, then d if disabled. For
    // example, an unchecked, disabled checkable entry with id 5 reads "Caption|5|od".
    QStringList lines;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            lines << indent + u"-"_s;
            continue;
        }
        QString flags;
        if (a->isCheckable())
            flags += a->isChecked() ? u"x"_s : u"o"_s;
        if (!a->isEnabled())
            flags += u"d"_s;
        // An action with no data reads as 0, because an empty QVariant converts to 0.
        lines << indent + a->text() + u'|' + QString::number(a->data().toInt()) + u'|' + flags;
        if (a->menu())
            lines << Describe(a->menu(), indent + u"  "_s);
    }
    return lines;
}

// Runs `open`, and while the popup is up runs `inside` on it (then closes it unless `inside`
// did). Returns whether a popup appeared.
bool WithOpenMenu(const std::function<void()>& open,
                  const std::function<void(QMenu*)>& inside = {}) {
    bool shown = false;
    // A zero-interval timer fires on every pass of the event loop, including a nested loop that
    // runs while a popup is open.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Nothing is open yet, so the probe keeps polling.
        if (!menu)
            return;
        // Stopped first so that the callback acts on only one popup.
        probe.stop();
        shown = true;
        if (inside)
            inside(menu);
        // inside may already have closed the menu by choosing an entry; closing any menu still
        // open lets open() return.
        if (menu->isVisible())
            menu->close();
    });
    probe.start();
    open();
    // A menu that did not open leaves the probe running: give it a last chance, then stop.
    QCoreApplication::processEvents();
    probe.stop();
    return shown;
}

struct DropDown : ::testing::Test {
    TDropDownButton button;
    int builds = 0;
    bool filesOn = true;
    QList<int> clicked;

    void SetUp() override {
        button.SetCaption(u"Liste"_s);
        button.SetMenuBuilder([this] {
            ++builds;
            TDropDownEntry files{u"Dateien"_s, 0};
            files.Checkable = true;
            files.Checked = filesOn;
            TDropDownEntry exportAll{u"Alle"_s, 2};
            TDropDownEntry exportSel{u"Ausgewählte"_s, 3};
            // The export entry for the current selection follows filesOn, so the second opening
            // must show it disabled.
            exportSel.Enabled = filesOn;
            // The sub-menu header has id -1, which appears in the description as
            // "Exportieren|-1|".
            TDropDownEntry exportMenu{u"Exportieren"_s, -1};
            exportMenu.SubEntries = {exportAll, exportSel};
            return QList<TDropDownEntry>{files, TDropDownEntry::Separator(), exportMenu};
        });
        button.SetClickHandler([this](int id) { clicked << id; });
        button.show();
        // Focus is needed for the keyboard test to reach the button.
        button.setFocus();
    }
};

} // namespace

TEST_F(DropDown, MenuIsBuiltAfreshOnEveryOpening) {
    QStringList first, second;
    ASSERT_TRUE(WithOpenMenu([&] { button.showMenu(); }, [&](QMenu* m) { first = Describe(m); }));
    filesOn = false;
    ASSERT_TRUE(WithOpenMenu([&] { button.showMenu(); }, [&](QMenu* m) { second = Describe(m); }));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(first, (QStringList{u"Dateien|0|x"_s, u"-"_s, u"Exportieren|-1|"_s, u"  Alle|2|"_s,
                                  u"  Ausgewählte|3|"_s}));
    EXPECT_EQ(second, (QStringList{u"Dateien|0|o"_s, u"-"_s, u"Exportieren|-1|"_s, u"  Alle|2|"_s,
                                   u"  Ausgewählte|3|d"_s}));
    // Rebuilding frees the sub-menus of the previous opening.
    EXPECT_EQ(button.DropDownMenu()->findChildren<QMenu*>().size(), 1);
}

TEST_F(DropDown, ChoosingAnEntryCallsTheHandlerWithItsIdentifier) {
    // By keyboard: the first entry, then the second entry of the sub-menu.
    WithOpenMenu([&] { button.showMenu(); },
                 [&](QMenu* m) {
                     // The first Down lands on "Dateien" (id 0), and Return chooses it.
                     QTest::keyClick(m, Qt::Key_Down);
                     QTest::keyClick(m, Qt::Key_Return);
                 });
    WithOpenMenu([&] { button.showMenu(); },
                 [&](QMenu* m) {
                     // Index 2 is "Exportieren", because the separator sits at index 1; its second
                     // sub-entry has id 3.
                     m->actions().at(2)->menu()->actions().at(1)->trigger();
                     m->close();
                 });
    // Polls the event loop until both ids arrive, in the order the entries were chosen.
    QTRY_COMPARE(clicked, (QList<int>{0, 3}));
}

TEST_F(DropDown, KeyboardOpensTheMenu) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    };
    // Space, Return, keypad Enter and Alt+Down open the menu; plain Down and Ctrl+Return do not.
    const Case cases[] = {
        {Qt::Key_Space, Qt::NoModifier, true},     {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true}, {Qt::Key_Down, Qt::AltModifier, true},
        {Qt::Key_Down, Qt::NoModifier, false},     {Qt::Key_Return, Qt::ControlModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QTest::toString(c.key));
        const int before = builds;
        const bool shown = WithOpenMenu([&] { QTest::keyClick(&button, c.key, c.modifiers); });
        EXPECT_EQ(shown, c.opens);
        // The builder runs exactly when the menu opens, so a key that does not open the menu
        // builds nothing.
        EXPECT_EQ(builds - before, c.opens ? 1 : 0);
    }
}

TEST_F(DropDown, AccessibleNameFollowsTheCaption) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), u"Liste"_s);
    button.SetCaption(u"List"_s); // a language switch
    // The same interface reports the new caption, so screen readers follow a language switch
    // without querying again.
    EXPECT_EQ(iface->text(QAccessible::Name), u"List"_s);
    // The button must be reachable with Tab.
    EXPECT_EQ(button.focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}
