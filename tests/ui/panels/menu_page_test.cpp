/*
 * Drives the menu page TFormMenu through its real widgets and checks the effects through
 * replaceable callbacks. The button test swaps four WindowHooks() entries for recorders, presses
 * each button with Space and restores the saved hook table. The link test injects a URL opener
 * through SetUrlOpener and switches Options().LanguageType between German and English before each
 * pair of clicks. The third test walks focus with Tab over seven named controls, matches the
 * version label against a pattern and requires an accessible name on every tab-focusable child.
 * Hooks and options are process-wide state, so each test puts them back before its expectations.
 */
#include "core/settings/options.h"
#include "ui/main/window_access.h"
#include "ui/panels/form_menu.h"
#include "ui/panels/product_links.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon {
namespace {

TEST(MenuPage, ButtonsCallTheirCommands) {
    QStringList called;
    // The hook table is global, so a copy is kept. The recorders below capture `called` by
    // reference and must not stay installed after this test returns.
    TWindowHooks saved = WindowHooks();
    WindowHooks().ShowHelp = [&] {
        called << QStringLiteral("help");
    };
    WindowHooks().ShowOptions = [&] {
        called << QStringLiteral("options");
    };
    WindowHooks().ShowListEditor = [&] {
        called << QStringLiteral("lists");
    };
    WindowHooks().CheckForUpdates = [&] {
        called << QStringLiteral("updates");
    };
    {
        // The inner scope ends the page's life before the hook table is restored at the end of the
        // test.
        TFormMenu page;
        page.show();
        // The order of these names fixes the order expected in `called`, so a button wired to
        // another command shows up as a swapped entry.
        for (const char* name : {"btnHelp", "btnOptions", "btnListEditor", "btnCheckUpdates"}) {
            auto* b = page.findChild<QPushButton*>(QLatin1String(name));
            // The name is streamed into the failure so the message says which button is missing.
            ASSERT_NE(b, nullptr) << name;
            // Buttons answer the keyboard: Space presses the focused one.
            QTest::keyClick(b, Qt::Key_Space);
        }
    }
    WindowHooks() = saved;
    // Four presses must give exactly these four entries in this order. A button that fired two
    // hooks, or none, would change the list's length.
    EXPECT_EQ(called, (QStringList{QStringLiteral("help"), QStringLiteral("options"),
                                   QStringLiteral("lists"), QStringLiteral("updates")}));
}

TEST(MenuPage, LinksOpenTheAddressOfTheChosenLanguage) {
    TFormMenu page;
    QStringList opened;
    // Opening is routed into `opened` instead of a browser, so the test sees the exact URL strings
    // the page produces.
    page.SetUrlOpener([&](const QString& url) { opened << url; });
    // LanguageType is global option state. It is saved here and put back after the clicks, so
    // later tests see the old language.
    const TLanguageType before = Options().LanguageType;
    // Each language gives one website click and then one support click, so `opened` alternates
    // website and support, German first.
    for (TLanguageType lang : {TLanguageType::lngDe, TLanguageType::lngEn}) {
        Options().LanguageType = lang;
        // The page is built once, yet the expected URLs differ per language. The page must
        // therefore read the language when the link is clicked, not when it is built.
        page.findChild<QPushButton*>(QStringLiteral("lblWebsite"))->click();
        page.findChild<QPushButton*>(QStringLiteral("lblSupport"))->click();
    }
    Options().LanguageType = before;
    EXPECT_EQ(opened, (QStringList{ProductWebsiteUrl(TLanguageType::lngDe),
                                   ProductSupportUrl(TLanguageType::lngDe),
                                   ProductWebsiteUrl(TLanguageType::lngEn),
                                   ProductSupportUrl(TLanguageType::lngEn)}));
    // Entries 0 and 2 are the German and English website, which must differ. Entries 0 and 1 are
    // the website and support of one language, which must also differ.
    EXPECT_NE(opened[0], opened[2]);
    EXPECT_NE(opened[0], opened[1]);
    for (const QString& url : opened)
        EXPECT_TRUE(QUrl(url).isValid() && QUrl(url).scheme() == QStringLiteral("https"));
}

TEST(MenuPage, VersionHasThreeNumbersAndEveryControlIsNamedAndReachedByTab) {
    TFormMenu page;
    page.show();
    // Tab navigation and QApplication::focusWidget() need the page to be the active window, so the
    // test waits until it really is.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    const QStringList order = {QStringLiteral("btnHelp"),       QStringLiteral("btnOptions"),
                               QStringLiteral("btnListEditor"), QStringLiteral("btnCheckUpdates"),
                               QStringLiteral("lblVersion"),    QStringLiteral("lblWebsite"),
                               QStringLiteral("lblSupport")};
    // Focus starts on the first control. Each pass records the focused name before pressing Tab,
    // so seven passes visit the seven controls in chain order.
    page.findChild<QWidget*>(order.first())->setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, order);
    const QLabel* version = page.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_NE(version, nullptr);
    // The pattern is anchored at both ends. The text must be exactly "Version: " and three
    // dot-separated numbers: "Version: 1.2.3" matches, "Version: 1.2" or any suffix does not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version: \\d+\\.\\d+\\.\\d+$"))
                    .match(version->text())
                    .hasMatch())
        << version->text().toStdString();
    // Every child that Tab can reach needs a non-empty accessible name. The object name in the
    // message identifies the failing widget.
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
}

} // namespace
} // namespace quillon
