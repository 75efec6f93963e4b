/*
 * Checks that the details, filter and menu panels show English texts after the shared language
 * manager switches away from German. The language file is loaded from the source resources and the
 * panels are built first. The test then calls SetLanguage(lngEn) and calls AfterLanguageChanged()
 * on each panel directly. Row names, labels, button captions and an accessible name are then
 * compared with English literals. A GermanAgain guard sets German again on every way out of the
 * test.
 */
#include "core/items/action_handler.h"
#include "core/items/action_state.h"
#include "core/ordering/criteria.h"
#include "panels_fixture.h"
#include "translation/language_manager.h"
#include "ui/panels/details_view.h"
#include "ui/panels/form_menu.h"
#include "ui/panels/form_side_details.h"
#include "ui/panels/form_side_filter.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// The destructor runs on every exit, including a failed ASSERT, so the shared language manager is
// left in German for later tests.
struct GermanAgain {
    ~GermanAgain() { LanguageManager().SetLanguage(TLanguageType::lngDe); }
};

// Every text the panels show has an English entry, and the panels switch with the language.
TEST(PanelTexts, PanelsFollowTheLanguageSwitch) {
    // Without the language file there are no English entries and every check below would fail for
    // that reason alone, so ASSERT stops early.
    ASSERT_TRUE(
        LanguageManager().Load(QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR "/languages.xml")));
    // Declared right after loading, so from here on any exit sets German again.
    GermanAgain restore;
    panels_test::TItems items;
    TSourceInfo* file = items.AddFile(QStringLiteral("a.txt"), "a");
    TFormSideDetails details;
    // The details panel gets the one added file; LoadDetails then builds the name/value rows whose
    // names are compared below.
    details.UpdateCurrentSrcInfo(file, 1);
    details.LoadDetails();
    TCriteria criteria;
    TActionStates states;
    TActionHandler handler(states);
    // The filter panel takes criteria and a handler, and the handler uses `states`. Declared in
    // this order, the panel is destroyed before both.
    TFormSideFilter filter(criteria, handler, nullptr);
    TFormMenu menu;

    LanguageManager().SetLanguage(TLanguageType::lngEn);
    for (ILanguageAware* w : std::initializer_list<ILanguageAware*>{&details, &filter, &menu})
        w->AfterLanguageChanged();

    QStringList rows;
    // Only the row names are compared; their values come from the fixture's fixed dates and the
    // one-byte content.
    for (const TNameValueInfo& r : details.RowsView()->Rows())
        rows << r.Name;
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Created:"), QStringLiteral("Modified:"),
                                 QStringLiteral("File size:")}));
    EXPECT_EQ(details.Viewer()->accessibleName(), QStringLiteral("Preview picture"));
    const auto label = [](QWidget& w, const char* name) {
        return w.findChild<QLabel*>(QLatin1String(name))->text();
    };
    const auto button = [](QWidget& w, const char* name) {
        return w.findChild<QPushButton*>(QLatin1String(name))->text();
    };
    EXPECT_EQ(label(filter, "lblFilterType"), QStringLiteral("Type:"));
    EXPECT_EQ(label(filter, "lblFilterIncl"), QStringLiteral("Contains:"));
    EXPECT_EQ(label(filter, "lblFilterExcl"), QStringLiteral("Does not contain:"));
    // Compared with the helper's caption for sokCurrentName rather than a literal, so the check
    // follows whatever English text that function returns.
    EXPECT_EQ(button(filter, "lblFilterKind"),
              GetSortKindCaptionWithGroup(TSortKind::sokCurrentName));
    EXPECT_EQ(label(menu, "lblAboutHeading"), QStringLiteral("About Quillon"));
    EXPECT_EQ(button(menu, "btnCheckUpdates"), QStringLiteral("Check for updates..."));
    EXPECT_EQ(button(menu, "lblWebsite"), QStringLiteral("Visit the Quillon website"));
    // Only the prefix is fixed here; the number part is covered by the version pattern in the menu
    // page test.
    EXPECT_TRUE(label(menu, "lblVersion").startsWith(QStringLiteral("Version: ")));
}

} // namespace
} // namespace quillon
