/*
 * Builds the program menu page as one column of bold headings, buttons left-aligned at their text
 * width, and an about section with the product name, a selectable version label and two
 * link-styled buttons. The source texts are passed to the language manager's Add, and
 * RetranslateUi later sets every text from their translations. Help and the list editor are called
 * directly; options and the update check go through window hooks only when set; the links open
 * addresses for the current language through FOpenUrl, which tests can replace. The version text
 * is refreshed on retranslation, on show and on each colour update.
 */
#include "ui/panels/form_menu.h"

#include "core/settings/options.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"
#include "ui/panels/product_links.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace quillon {

namespace {

// German source texts, used both for the calls to Add in the constructor and as lookups in Tr.
const char16_t* const HelpHeading = u"Hilfe & Programmeinstellungen";
const char16_t* const HelpText = u"Hilfe...";
const char16_t* const OptionsText = u"Optionen...";
const char16_t* const ToolsHeading = u"Werkzeuge";
const char16_t* const ListEditorText = u"Namenslisten-Editor...";
const char16_t* const UpdatesText = u"Auf Updates prüfen...";
const char16_t* const AboutHeading = u"Info zu Quillon";
const char16_t* const VersionText = u"Version";
const char16_t* const WebsiteText = u"Quillon Webseite besuchen";
const char16_t* const SupportText = u"Technischer Support";

// Translated at each call, so the text follows the current language.
QString Tr(const char16_t* german) {
    return LanguageManager().Translate(QString::fromUtf16(german));
}

// A hook not installed does nothing instead of failing.
void Call(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

TFormMenu::TFormMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormMenu"));
    // Each text is passed to Add before RetranslateUi asks for its translation.
    for (const char16_t* t : {HelpHeading, HelpText, OptionsText, ToolsHeading, ListEditorText,
                              UpdatesText, AboutHeading, VersionText, WebsiteText, SupportText})
        LanguageManager().Add(QString::fromUtf16(t));
    // Default opener; SetUrlOpener replaces it.
    FOpenUrl = [](const QString& url) {
        QDesktopServices::openUrl(QUrl(url));
    };

    // The layout must be installed first: AddHeading and AddButton append through layout().
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(4);
    FLblHelpHeading = AddHeading("lblHelpHeading");
    FBtnHelp = AddButton("btnHelp");
    FBtnOptions = AddButton("btnOptions");
    // Spacing separates the three sections.
    layout->addSpacing(12);
    FLblToolsHeading = AddHeading("lblToolsHeading");
    FBtnListEditor = AddButton("btnListEditor");
    FBtnCheckUpdates = AddButton("btnCheckUpdates");
    layout->addSpacing(12);
    FLblAboutHeading = AddHeading("lblAboutHeading");
    FLblProduct = new QLabel(QStringLiteral("Quillon"), this);
    FLblProduct->setObjectName(QStringLiteral("lblProduct"));
    QFont big = FLblProduct->font();
    // Example: a 9-point font becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    FLblProduct->setFont(big);
    layout->addWidget(FLblProduct);
    FLblVersion = new QLabel(this);
    FLblVersion->setObjectName(QStringLiteral("lblVersion"));
    // Interaction flags reset the focus policy, so they come first.
    FLblVersion->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Strong focus lets keyboard users tab to the version and select it.
    FLblVersion->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(FLblVersion);
    FLblWebsite = AddButton("lblWebsite");
    FLblSupport = AddButton("lblSupport");
    // Both link buttons are flat, underlined and show a pointing cursor.
    for (QPushButton* link : {FLblWebsite, FLblSupport}) {
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 0px; color: "
                                           "rgb(65,135,170); text-decoration: underline;"));
    }
    layout->addStretch(1);

    // Help and the list editor are called directly, options and the update check through window
    // hooks.
    connect(FBtnHelp, &QPushButton::clicked, this, [] { ShowHelp(); });
    connect(FBtnOptions, &QPushButton::clicked, this, [] { Call(WindowHooks().ShowOptions); });
    connect(FBtnListEditor, &QPushButton::clicked, this, [] { ShowListEditor(); });
    connect(FBtnCheckUpdates, &QPushButton::clicked, this,
            [] { Call(WindowHooks().CheckForUpdates); });
    // The address is looked up at click time from the current language option, so a language
    // change needs no rewiring.
    connect(FLblWebsite, &QPushButton::clicked, this,
            [this] { FOpenUrl(ProductWebsiteUrl(Options().LanguageType)); });
    connect(FLblSupport, &QPushButton::clicked, this,
            [this] { FOpenUrl(ProductSupportUrl(Options().LanguageType)); });

    // Active only while the focus is on this page or one of its children.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [] { ShowHelp(); });
    // Runs after every widget exists, since it sets each one's text.
    RetranslateUi();
    DockForm(this, objectName());
}

QLabel* TFormMenu::AddHeading(const char* name) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: rgb(54,98,146);"));
    // Appended at the end of the column, so the call order in the constructor sets the order on
    // screen.
    layout()->addWidget(l);
    return l;
}

QPushButton* TFormMenu::AddButton(const char* name) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    // Left-aligned in the column, as wide as its text.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(b);
    row->addStretch(1);
    // The cast holds because the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    return b;
}

void TFormMenu::RetranslateUi() {
    FLblHelpHeading->setText(Tr(HelpHeading));
    FLblToolsHeading->setText(Tr(ToolsHeading));
    FLblAboutHeading->setText(Tr(AboutHeading));
    // Pairs each button with its source text for the loop below.
    const std::pair<QPushButton*, const char16_t*> buttons[] = {{FBtnHelp, HelpText},
                                                                {FBtnOptions, OptionsText},
                                                                {FBtnListEditor, ListEditorText},
                                                                {FBtnCheckUpdates, UpdatesText},
                                                                {FLblWebsite, WebsiteText},
                                                                {FLblSupport, SupportText}};
    for (const auto& [button, text] : buttons) {
        button->setText(Tr(text));
        // The accessible name repeats the translated text for screen readers.
        button->setAccessibleName(button->text());
    }
    // The product name is not translated; only its accessible name is set.
    FLblProduct->setAccessibleName(FLblProduct->text());
    UpdateVersion();
}

void TFormMenu::UpdateVersion() {
    // The version text is read anew each time.
    FLblVersion->setText(Tr(VersionText) + QStringLiteral(": ") + ProgramVersionText());
    FLblVersion->setAccessibleName(FLblVersion->text());
}

void TFormMenu::showEvent(QShowEvent* event) {
    // Refreshed before the base class so the shown text is current.
    UpdateVersion();
    QWidget::showEvent(event);
}

void TFormMenu::AfterLanguageChanged() {
    RetranslateUi();
}

void TFormMenu::UpdateColors(const QColor& background) {
    UpdateVersion();
    // An invalid colour still refreshes the version but keeps the palette.
    if (!background.isValid())
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    // Without auto fill the Window colour would not be painted behind the page.
    setAutoFillBackground(true);
}

} // namespace quillon
