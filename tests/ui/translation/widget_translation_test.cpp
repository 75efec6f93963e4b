/*
 * Exercises the widget translation walk on a sample dialog that holds one control of each kind it
 * handles. ReadControlNames and AddControlProperties record the German texts, and ApplyLanguage
 * swaps every registered text for its dictionary entry and back. ApplyLanguage also calls
 * AfterLanguageChanged on ILanguageAware windows. Other tests check which texts get registered and
 * how ControlPath builds dotted object-name paths. Each test that touches the process-wide
 * LanguageManager clears it first and last, so no dictionary leaks into later tests.
 */
#include "support/test_support.h"
#include "translation/language_manager.h"
#include "ui/translation/widget_translation.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace quillon {
namespace {

// Uses the same Item/lngDe/lngEn layout as the language file. It has no entry for "Ohne Eintrag"
// or "123", so those texts must come through a switch unchanged.
const char* const Dictionary = R"(<Translation>
<Item><lngDe>Fenster</lngDe><lngEn>Window</lngEn></Item>
<Item><lngDe>Starten</lngDe><lngEn>Start</lngEn></Item>
<Item><lngDe>Ein Hinweis</lngDe><lngEn>A hint</lngEn></Item>
<Item><lngDe>Ordner</lngDe><lngEn>Folder</lngEn></Item>
<Item><lngDe>Gruppe</lngDe><lngEn>Group</lngEn></Item>
<Item><lngDe>Seite eins</lngDe><lngEn>Page one</lngEn></Item>
<Item><lngDe>Suchbegriff</lngDe><lngEn>Search term</lngEn></Item>
<Item><lngDe>Aufsteigend</lngDe><lngEn>Ascending</lngEn></Item>
<Item><lngDe>Absteigend</lngDe><lngEn>Descending</lngEn></Item>
<Item><lngDe>Neuer Name</lngDe><lngEn>New name</lngEn></Item>
<Item><lngDe>Öffnen</lngDe><lngEn>Open</lngEn></Item>
<Item><lngDe>Verschieben</lngDe><lngEn>Move</lngEn></Item>
<Item><lngDe>Nach oben</lngDe><lngEn>Up</lngEn></Item>
</Translation>)";

// A window with one control of every kind the walk knows, two unnamed labels among them.
struct SampleWindow : QDialog, ILanguageAware {
    QPushButton* Button;
    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* Group;
    QTabWidget* Tabs;
    QLineEdit* Edit;
    QComboBox* Combo;
    QStandardItemModel* Model;
    QMenu* Menu;
    QAction* MoveUp;
    // Counts AfterLanguageChanged calls; each ApplyLanguage must raise it by exactly one.
    int Refreshed = 0;

    SampleWindow() {
        setObjectName(QStringLiteral("FormSample"));
        setWindowTitle(QStringLiteral("Fenster"));
        auto* layout = new QVBoxLayout(this);
        Button = new QPushButton(QStringLiteral("Starten"), this);
        Button->setObjectName(QStringLiteral("btnStart"));
        Button->setToolTip(QStringLiteral("Ein Hinweis"));
        Label1 = new QLabel(QStringLiteral("Ordner"), this);
        // Label2, like Label1, gets no object name: these are the two unnamed sibling labels the
        // path test keeps apart.
        Label2 = new QLabel(QStringLiteral("Ohne Eintrag"), this);
        Group = new QGroupBox(QStringLiteral("Gruppe"), this);
        Group->setObjectName(QStringLiteral("grpOptions"));
        Tabs = new QTabWidget(this);
        Tabs->setObjectName(QStringLiteral("pcPages"));
        // The page starts without a parent; addTab reparents it into the tab widget's internal
        // stacked widget, which is why the edit's path contains qt_tabwidget_stackedwidget.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tsOne"));
        Tabs->addTab(page, QStringLiteral("Seite eins"));
        Edit = new QLineEdit(page);
        Edit->setObjectName(QStringLiteral("edtSearch"));
        Edit->setPlaceholderText(QStringLiteral("Suchbegriff"));
        // Parented to the group box, so the walk has to reach a control nested inside another
        // control.
        Combo = new QComboBox(Group);
        Combo->setObjectName(QStringLiteral("cbDirection"));
        Combo->addItems({QStringLiteral("Aufsteigend"), QStringLiteral("Absteigend")});
        auto* view = new QTableView(this);
        view->setObjectName(QStringLiteral("lvList"));
        Model = new QStandardItemModel(0, 2, view);
        // The second header is a number, which the registration test expects to stay out of the
        // known texts.
        Model->setHorizontalHeaderLabels({QStringLiteral("Neuer Name"), QStringLiteral("123")});
        view->setModel(Model);
        Menu = new QMenu(this);
        Menu->setObjectName(QStringLiteral("pmList"));
        Menu->addAction(QStringLiteral("Öffnen"))->setObjectName(QStringLiteral("miOpen"));
        QMenu* sub = Menu->addMenu(QStringLiteral("Verschieben"));
        // The sub-menu's caption lives on its menuAction, which is named here so it has a path of
        // its own.
        sub->menuAction()->setObjectName(QStringLiteral("miMove"));
        MoveUp = sub->addAction(QStringLiteral("Nach oben"));
        MoveUp->setObjectName(QStringLiteral("miUp"));
        for (QWidget* w : {static_cast<QWidget*>(Button), static_cast<QWidget*>(Label1),
                           static_cast<QWidget*>(Label2), static_cast<QWidget*>(Group),
                           static_cast<QWidget*>(Tabs), static_cast<QWidget*>(view)})
            layout->addWidget(w);
    }
    void AfterLanguageChanged() override { ++Refreshed; }

    // The order here must match the '|'-separated English expectation and the saved German list.
    QStringList Texts() const {
        return {windowTitle(),
                Button->text(),
                Button->toolTip(),
                Label1->text(),
                Label2->text(),
                Group->title(),
                Tabs->tabText(0),
                Edit->placeholderText(),
                Combo->itemText(0),
                Combo->itemText(1),
                Model->headerData(0, Qt::Horizontal).toString(),
                Model->headerData(1, Qt::Horizontal).toString(),
                Menu->actions()[0]->text(),
                Menu->actions()[1]->text(),
                MoveUp->text()};
    }
};

TEST(WidgetTranslation, SwitchingToEnglishAndBackRestoresEveryGermanText) {
    test::TempTree tree;
    TLanguageManager& lm = LanguageManager();
    lm.Clear();
    SampleWindow window;
    // Captured before any dictionary is loaded, so it is the construction state that the round
    // trip must restore.
    const QStringList german = window.Texts();
    ASSERT_TRUE(lm.Load(tree.writeFile(QStringLiteral("languages.xml"), Dictionary)));
    // The window already exists, so these calls pick up its controls without being handed the
    // window.
    ReadControlNames();
    AddControlProperties();

    ApplyLanguage(TLanguageType::lngEn);
    // Only "Ohne Eintrag" and "123" stay as they were, because the dictionary has no entry for
    // them.
    EXPECT_EQ(window.Texts(),
              QString::fromUtf8("Window|Start|A hint|Folder|Ohne Eintrag|Group|Page one|Search "
                                "term|Ascending|Descending|New name|123|Open|Move|Up")
                  .split(QLatin1Char('|')));
    EXPECT_EQ(window.Refreshed, 1);

    ApplyLanguage(TLanguageType::lngDe);
    EXPECT_EQ(window.Texts(), german);
    EXPECT_EQ(window.Refreshed, 2);
    // Cleared so later tests do not inherit this dictionary.
    lm.Clear();
}

TEST(WidgetTranslation, RegistersTextsButNotNumbersOrNames) {
    TLanguageManager& lm = LanguageManager();
    lm.Clear();
    SampleWindow window;
    // The caption equals the control's own object name, and the walk must not register such a
    // caption as a text.
    window.Label2->setObjectName(QStringLiteral("Name"));
    window.Label2->setText(QStringLiteral("Name"));
    // No dictionary is loaded; KnownTexts then holds only the German texts collected from this
    // window.
    AddControlProperties(&window);
    const QStringList known = lm.KnownTexts();
    for (const char* t : {"Fenster", "Starten", "Ein Hinweis", "Suchbegriff", "Absteigend",
                          "Neuer Name", "Nach oben"})
        EXPECT_TRUE(known.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(known.contains(QStringLiteral("123")));
    EXPECT_FALSE(known.contains(QStringLiteral("Name"))) << "a caption equal to its name";
    lm.Clear();
}

TEST(WidgetTranslation, PathsJoinNamesFromTheWindowAndKeepUnnamedSiblingsApart) {
    SampleWindow window;
    // The path joins the object names from the window down through every parent, including Qt's
    // internal stacked widget, with dots.
    EXPECT_EQ(ControlPath(window.Edit),
              QStringLiteral("FormSample.pcPages.qt_tabwidget_stackedwidget.tsOne.edtSearch"));
    // Unnamed siblings must still get distinct paths, or their stored texts would mix.
    EXPECT_NE(ControlPath(window.Label1), ControlPath(window.Label2));
    EXPECT_EQ(ControlPath(&window), QStringLiteral("FormSample"));
}

} // namespace
} // namespace quillon
