/*
 * Tests the options dialog TFormOptions against the global Options() and the options file it
 * saves. The fixture sets German, saves the default options with the language marked as chosen,
 * applies their exclusions to Criteria(), clears the language hook and then calls Prepare(), so
 * every control starts out matching the stored values. Each test finds controls by object name and
 * checks the Apply button's state, the elements in the saved file, the exclusion names in
 * Criteria() and whether the list update in ActionStates() was asked for. Prepare() has to run
 * after the file is saved, because it reads that file back into the controls.
 */
#include "core/items/action_handler.h"
#include "core/ordering/criteria.h"
#include "core/settings/data_folder.h"
#include "core/settings/options.h"
#include "translation/language_manager.h"
#include "ui/dialogs/form_options.h"
#include "ui/main/window_access.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace quillon {
namespace {

// Every test starts from an "Options.xml" with the defaults, German, and no language hook.
struct OptionsDialog : ::testing::Test {
    // The steps run in this order: Save() writes the file that Prepare() reads, and the German
    // language is set first so the tab and control texts come out in German.
    OptionsDialog() {
        LanguageManager().SetLanguage(TLanguageType::lngDe);
        Options() = TOptions();
        Options().LanguageType = TLanguageType::lngDe;
        Options().LanguageChosen = true;
        EXPECT_TRUE(Options().Save());
        Options().ApplyExclusions(Criteria());
        // A hook left over from an earlier test may capture that test's locals by reference, so it
        // is cleared before the dialog is prepared.
        WindowHooks().ApplyOptionsLanguage = nullptr;
        dialog.Prepare();
    }
    // The OK test switches the language to English through a hook that captures a local counter,
    // so both the language and the hook are reset here.
    ~OptionsDialog() override {
        WindowHooks().ApplyOptionsLanguage = nullptr;
        LanguageManager().SetLanguage(TLanguageType::lngDe);
    }
    // On a wrong name this records a non-fatal failure naming the widget and returns null; callers
    // use the result directly.
    template <typename T> T* Get(const char* name) {
        T* w = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* ApplyButton() { return Get<QPushButton>("btnApply"); }
    // Gives an empty array when the file cannot be opened, so every later contains() check fails.
    static QByteArray OptionsFile() {
        QFile f(TOptions::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // True while the list-update action state still needs an update, that is, after an Apply asked
    // for the list to be rebuilt.
    static bool Planned() { return ActionStates().UpdateList().NeedsUpdate(); }
    // Marks the pending update as started and then as executed, which clears the need, so a later
    // Planned() reflects only the next Apply.
    static void Unplan() {
        TActionState& s = ActionStates().UpdateList();
        s.MarkAsStarted();
        s.MarkAsExecuted();
    }

    TFormOptions dialog;
};

// Each switch is clicked twice and Apply must turn off again, so the button compares the controls
// with the stored options rather than tracking whether anything was touched.
TEST_F(OptionsDialog, ApplyIsEnabledOnlyWhileAControlDiffersFromTheStoredOptions) {
    EXPECT_FALSE(ApplyButton()->isEnabled());
    const char* checks[] = {"chkCheckForUpdate",   "chkClearList",    "chkRemEmptyDirs",
                            "chkShortPreviewPath", "chkChangeColors", "chkShowHints",
                            "chkExclPaths",        "chkExclNames",    "chkExclExts"};
    for (const char* name : checks) {
        auto* c = Get<QCheckBox>(name);
        c->click();
        EXPECT_TRUE(ApplyButton()->isEnabled()) << name;
        c->click();
        EXPECT_FALSE(ApplyButton()->isEnabled()) << name;
    }
    // The second folder switch counts only under the first.
    Get<QCheckBox>("chkRemEmptyDirs")->click();
    // Here the main switch is turned on, the second switch on, and then the main switch off again.
    // The second switch is then disabled, and Apply stays off because with the main switch off the
    // mode is rmdNone, as the removal-modes test shows.
    Get<QCheckBox>("chkRemAllEmptyDirs")->click();
    Get<QCheckBox>("chkRemEmptyDirs")->click();
    EXPECT_FALSE(Get<QCheckBox>("chkRemAllEmptyDirs")->isEnabled());
    EXPECT_FALSE(ApplyButton()->isEnabled());

    auto* names = Get<QPlainTextEdit>("memExclNames");
    names->setPlainText(u"thumb"_s);
    EXPECT_TRUE(ApplyButton()->isEnabled());
    names->clear();
    EXPECT_FALSE(ApplyButton()->isEnabled());

    auto* language = Get<QComboBox>("cbLanguage");
    // The stored German entry must be at index 0, since returning there disables Apply again; the
    // OK test shows that index 1 is English.
    language->setCurrentIndex(1);
    EXPECT_TRUE(ApplyButton()->isEnabled());
    language->setCurrentIndex(0);
    EXPECT_FALSE(ApplyButton()->isEnabled());
}

TEST_F(OptionsDialog, ApplyStoresEveryValueInOptionsXmlAndReappliesChangedExclusions) {
    // Clears any earlier request, so the Planned() check below can only come from this Apply.
    Unplan();
    Get<QCheckBox>("chkClearList")->click();
    Get<QCheckBox>("chkRemEmptyDirs")->click();
    Get<QCheckBox>("chkRemAllEmptyDirs")->click();
    Get<QCheckBox>("chkShowHints")->click();
    Get<QCheckBox>("chkCheckForUpdate")->click();
    Get<QCheckBox>("chkExclNames")->click();
    Get<QPlainTextEdit>("memExclNames")->setPlainText(u"thumb\nKopie"_s);
    ApplyButton()->click();

    const QByteArray file = OptionsFile();
    const QByteArray names = EncodeExclusionTerms({u"thumb"_s, u"Kopie"_s}).toLatin1();
    // The values follow from the clicks on the defaults: both folder switches give
    // rmdAllEmptyDirs, one click turns hints off and the update check on (upiDaily), and only the
    // names filter is active.
    for (const QByteArray& element :
         {"<Version>1</Version>"_ba, "<ClearList>True</ClearList>"_ba,
          "<RemEmptyDirs>rmdAllEmptyDirs</RemEmptyDirs>"_ba, "<ShowHints>False</ShowHints>"_ba,
          "<UpdateInterval>upiDaily</UpdateInterval>"_ba, "<ActiveExcls>aexNames</ActiveExcls>"_ba,
          QByteArray("<ExclNames>" + names + "</ExclNames>"),
          "<LanguageChosen>True</LanguageChosen>"_ba})
        EXPECT_TRUE(file.contains(element)) << element.toStdString() << "\n" << file.toStdString();
    EXPECT_EQ(QByteArray::fromBase64(names), "thumb\r\nKopie"_ba);
    // The decoded terms reach the live filter in the same order.
    EXPECT_EQ(Criteria().ExclFilter().Names(), (QStringList{u"thumb"_s, u"Kopie"_s}));
    EXPECT_TRUE(Planned());
    // After Apply the stored options match the controls again, so the button turns off.
    EXPECT_FALSE(ApplyButton()->isEnabled());

    // A change that leaves the exclusions alone asks for no list update.
    Unplan();
    // Only the colour switch changes and the exclusions stay the same, so this Apply saves the
    // file but asks for no list rebuild.
    Get<QCheckBox>("chkChangeColors")->click();
    ApplyButton()->click();
    EXPECT_FALSE(Planned());
    EXPECT_TRUE(OptionsFile().contains("<ChangeColors>False</ChangeColors>"));
}

TEST_F(OptionsDialog, TheFolderSwitchesMakeTheThreeRemovalModes) {
    struct Case {
        bool First, Second;
        TRemDirType Stored;
    };
    // The second switch counts only while the first is on, so the first case stores rmdNone even
    // though the second switch is checked.
    const Case cases[] = {{false, true, TRemDirType::rmdNone},
                          {true, false, TRemDirType::rmdParentDir},
                          {true, true, TRemDirType::rmdAllEmptyDirs}};
    for (const Case& c : cases) {
        // setChecked and a direct Apply() call skip the button, so the test covers the mapping
        // from switches to modes and back.
        Get<QCheckBox>("chkRemEmptyDirs")->setChecked(c.First);
        Get<QCheckBox>("chkRemAllEmptyDirs")->setChecked(c.Second);
        dialog.Apply();
        EXPECT_EQ(Options().RemEmptyDirs, c.Stored) << int(c.Stored);
        // Showing again reads the file back into the same switches.
        dialog.Prepare();
        EXPECT_EQ(Get<QCheckBox>("chkRemEmptyDirs")->isChecked(), c.First);
        // Case {false, true} comes back with the second switch off, because rmdNone keeps no trace
        // of it.
        EXPECT_EQ(Get<QCheckBox>("chkRemAllEmptyDirs")->isChecked(), c.First && c.Second);
    }
}

TEST_F(OptionsDialog, ShowingReadsTheFileAndCancelStoresNothing) {
    // This saves a fresh TOptions, not the fixture's options, so Prepare() has to pick these
    // values up from the file.
    TOptions onDisk;
    onDisk.ShortPreviewPath = true;
    onDisk.ActiveExcls = {TActiveExcl::aexExts};
    onDisk.ExclExts = EncodeExclusionTerms({u"tmp"_s, u"bak"_s});
    onDisk.LanguageType = TLanguageType::lngDe;
    onDisk.LanguageChosen = true;
    ASSERT_TRUE(onDisk.Save());
    dialog.Prepare();
    EXPECT_TRUE(Get<QCheckBox>("chkShortPreviewPath")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("chkExclExts")->isChecked());
    // The stored extension terms show in the memo one per line, with a plain newline.
    EXPECT_EQ(Get<QPlainTextEdit>("memExclExts")->toPlainText(), u"tmp\nbak"_s);
    EXPECT_FALSE(ApplyButton()->isEnabled());

    // Cancel must leave the file byte for byte unchanged, and the global options must keep the
    // true value read from the file, not the value that was clicked.
    const QByteArray before = OptionsFile();
    Get<QCheckBox>("chkShortPreviewPath")->click();
    dialog.show();
    Get<QPushButton>("btnCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(OptionsFile(), before);
    EXPECT_TRUE(Options().ShortPreviewPath);
}

TEST_F(OptionsDialog, OkAppliesAndSwitchesTheLanguageThroughTheHook) {
    int switched = 0;
    // Counts how often the dialog calls the hook and switches the language manager to the newly
    // stored language, the way the main window would.
    WindowHooks().ApplyOptionsLanguage = [&] {
        ++switched;
        LanguageManager().SetLanguage(Options().LanguageType);
    };
    Get<QComboBox>("cbLanguage")->setCurrentIndex(1);
    dialog.show();
    Get<QPushButton>("btnOk")->click();
    EXPECT_FALSE(dialog.isVisible());
    // Exactly one call: OK applies and then asks for the language switch once.
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(Options().LanguageType, TLanguageType::lngEn);
    EXPECT_TRUE(OptionsFile().contains("<LanguageType>lngEn</LanguageType>"));
    EXPECT_EQ(LanguageManager().Language(), TLanguageType::lngEn);
}

TEST_F(OptionsDialog, WithoutAChosenLanguageTheSystemsOneIsShown) {
    // The stored English language is ignored because LanguageChosen is false.
    TOptions onDisk;
    onDisk.LanguageType = TLanguageType::lngEn;
    onDisk.LanguageChosen = false;
    ASSERT_TRUE(onDisk.Save());
    dialog.Prepare();
    // The combo's item data holds the TLanguageType as an int.
    EXPECT_EQ(Get<QComboBox>("cbLanguage")->currentData().toInt(),
              int(TLanguageManager::GetSystemLanguageType()));
}

TEST_F(OptionsDialog, EveryControlIsNamedAndReachedByTab) {
    dialog.show();
    // Key presses below need a focused, active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* pages = Get<QTabWidget>("pcOptions");
    EXPECT_EQ(pages->count(), 5);
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
    // These tab texts are in German because the fixture set German.
    EXPECT_EQ(tabs, (QStringList{u"Programm"_s, u"Allgemein"_s, u"Darstellung"_s, u"Hilfe"_s,
                                 u"Ausschluss-Filter"_s}));
    // On the exclusion page Tab goes from box to memo to box: the memos give the key back.
    pages->setCurrentIndex(4);
    auto* memo = Get<QPlainTextEdit>("memExclPaths");
    memo->setFocus();
    // Tab has to leave the memo and move focus to the next switch instead of being typed into the
    // text.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Get<QCheckBox>("chkExclNames"));
    // Every focusable control on the exclusion page with a name of its own needs an accessible
    // name; the "qt_" children that Qt creates internally are skipped.
    for (QWidget* w : pages->widget(4)->findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(u"qt_"_s)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    dialog.reject();
}

// Constructing the dialog without the fixture is enough to fill the main window's ShowOptions hook
// and register the dialog as the single instance.
TEST(OptionsDialogProgram, FillsTheMenuPagesHook) {
    TFormOptions dialog;
    EXPECT_TRUE(WindowHooks().ShowOptions);
    EXPECT_EQ(TFormOptions::Instance(), &dialog);
}

} // namespace
} // namespace quillon
