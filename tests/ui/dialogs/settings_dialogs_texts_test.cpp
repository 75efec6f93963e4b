/*
 * Checks the texts of the settings dialogs against languages.xml in the source resource folder.
 * Every German text that a dialog lists in AllTexts() needs a non-empty English entry.
 * ApplyLanguage has to retranslate dialogs that are already open, including headings, accessible
 * names, tab and button captions and the captions in a prepared list, and switching back to German
 * has to restore the German texts.
 */
#include "translation/language_manager.h"
#include "ui/dialogs/form_column_settings.h"
#include "ui/dialogs/form_options.h"
#include "ui/dialogs/form_sort_settings.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/window_access.h"
#include "ui/translation/widget_translation.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Built from the compile-time source resource folder, so the tests read the languages.xml kept
// with the sources.
QString LanguageFile() {
    return QStringLiteral(QUILLON_SOURCE_RESOURCE_DIR) + u"/languages.xml"_s;
}

TEST(SettingsDialogTexts, EveryTextHasEnglish) {
    // A local manager, so loading the file here leaves the global LanguageManager() untouched.
    TLanguageManager lm;
    ASSERT_TRUE(lm.Load(LanguageFile()));
    QStringList all;
    all << TFormSortSettings::AllTexts() << TFormColumnSettings::AllTexts()
        << TFormViewProfilesSave::AllTexts() << TFormViewProfilesRename::AllTexts()
        << TFormOptions::AllTexts();
    for (const QString& german : all) {
        QString english;
        // A lookup that succeeds with an empty English text counts as missing.
        EXPECT_TRUE(lm.TryGetText(TLanguageType::lngEn, german, english) && !english.isEmpty())
            << german.toStdString();
    }
}

TEST(SettingsDialogTexts, TheLanguageSwitchRetranslatesTheOpenDialogsAndTheirLists) {
    ASSERT_TRUE(LanguageManager().Load(LanguageFile()));
    TFormSortSettings sort;
    TFormColumnSettings columns;
    TFormOptions options;
    // Gives Prepare() a single shown column, sokSize; the hook is cleared right away so no other
    // code sees it.
    WindowHooks().GetPreviewColumns = [] {
        TColumnInfoList set;
        set.Add(TSortKind::sokSize);
        return set;
    };
    columns.Prepare();
    WindowHooks().GetPreviewColumns = nullptr;
    auto* shown = columns.findChild<QListWidget*>(u"lvShown"_s);
    ASSERT_EQ(shown->count(), 1);

    ApplyLanguage(TLanguageType::lngEn);
    EXPECT_EQ(sort.findChild<QLabel*>(u"lblHeading"_s)->text(), u"Adjust sorting"_s);
    EXPECT_EQ(sort.findChild<QCheckBox*>(u"chkIgnoreLeadingZeros"_s)->accessibleName(),
              u"ignore leading zeros"_s);
    EXPECT_EQ(options.findChild<QTabWidget*>(u"pcOptions"_s)->tabText(4), u"Exclusion filters"_s);
    EXPECT_EQ(options.findChild<QPushButton*>(u"btnApply"_s)->text(), u"Apply"_s);
    EXPECT_EQ(columns.findChild<QLabel*>(u"lblAvailable"_s)->text(), u"Available:"_s);
    // Captions of the kinds follow too.
    EXPECT_EQ(shown->item(0)->text(), GetSortKindCaption(TSortKind::sokSize));
    // Makes sure the caption really changed and is not still the German one.
    EXPECT_NE(shown->item(0)->text(), u"Dateigröße"_s);

    ApplyLanguage(TLanguageType::lngDe);
    EXPECT_EQ(sort.findChild<QLabel*>(u"lblHeading"_s)->text(), u"Sortierung anpassen"_s);
    EXPECT_EQ(options.findChild<QPushButton*>(u"btnApply"_s)->text(), u"Übernehmen"_s);
}

} // namespace
} // namespace quillon
