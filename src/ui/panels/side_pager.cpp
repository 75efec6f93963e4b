/*
 * Creates a tab widget with one icon-only page for each entry of Pages. Each page is an empty host
 * registered for docking under its dock name, and the tab tooltips and accessible names follow the
 * current language. Changing tabs notifies the preview list. A window hook lets other code ask
 * whether the details page, at index 0, is current; the destructor clears that hook.
 */
#include "ui/panels/side_pager.h"

#include "persistence/persistence_files.h"
#include "translation/language_manager.h"
#include "ui/main/window_access.h"

#include <QIcon>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {

// One row of the page table: the tab's object name, the dock host name, the theme icon name, the
// fallback icon file, and the source text of the tooltip.
struct TPage {
    const char* Name;
    const char* DockName;
    const char* Theme;
    const char* File;
    const char16_t* Hint;
};

// The details entry must stay first, since IsDetailsPageActive tests index 0.
const TPage Pages[] = {
    {"tbsDetails", "FormSideDetails", "document-properties", "pager-details.svg", u"Details"},
    {"tbsFilter", "FormSideFilter", "view-filter", "pager-filter.svg", u"Filter"},
    {"tbsSelMenu", "FormSideSelMenu", "edit-select-all", "pager-selection.svg", u"Auswahl-Befehle"},
};

// The theme icon is used when the desktop theme has it; otherwise the SVG from the program's icons
// folder is used.
QIcon PageIcon(const TPage& page) {
    return QIcon::fromTheme(
        QLatin1String(page.Theme),
        QIcon(GetProgramFolder() + QStringLiteral("icons/") + QLatin1String(page.File)));
}

} // namespace

TFormSidePager::TFormSidePager(QWidget* parent) : QWidget(parent), FPages(new QTabWidget(this)) {
    setObjectName(QStringLiteral("FormSidePager"));
    FPages->setObjectName(QStringLiteral("pcSide"));
    FPages->setDocumentMode(true);
    LanguageManager().Add(QStringLiteral("Seitenleiste"));
    FPages->setAccessibleName(LanguageManager().Translate(QStringLiteral("Seitenleiste")));
    for (const TPage& p : Pages) {
        const QString hint = QString::fromUtf16(p.Hint);
        LanguageManager().Add(hint);
        auto* page = new QWidget(FPages);
        page->setObjectName(QLatin1String(p.Name));
        auto* layout = new QVBoxLayout(page);
        // With no margins, the docked window fills the page.
        layout->setContentsMargins(0, 0, 0, 0);
        // The empty tab text leaves only the icon; the translated hint goes to the tooltip and the
        // accessible tab name instead.
        const int index = FPages->addTab(page, PageIcon(p), QString());
        const QString text = LanguageManager().Translate(hint);
        FPages->setTabToolTip(index, text);
        FPages->tabBar()->setAccessibleTabName(index, text);
        RegisterDockHost(QLatin1String(p.DockName), page);
    }
    FPages->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages);
    // A new page lets the preview list pass its selection on (the details page fills itself).
    QObject::connect(FPages, &QTabWidget::currentChanged, this, [] { NotifySelectionChanged(); });
    // The hook captures this; the destructor resets it.
    WindowHooks().IsDetailsPageActive = [this] {
        return IsDetailsPageActive();
    };
    DockForm(this, QStringLiteral("FormSidePager"));
}

TFormSidePager::~TFormSidePager() {
    WindowHooks().IsDetailsPageActive = nullptr;
}

bool TFormSidePager::IsDetailsPageActive() const {
    return FPages->currentIndex() == 0;
}

void TFormSidePager::AfterLanguageChanged() {
    FPages->setAccessibleName(LanguageManager().Translate(QStringLiteral("Seitenleiste")));
    // Index i in the tab widget matches Pages[i] because the constructor added the tabs in table
    // order.
    for (int i = 0; i < FPages->count(); ++i) {
        const QString text = LanguageManager().Translate(QString::fromUtf16(Pages[i].Hint));
        FPages->setTabToolTip(i, text);
        FPages->tabBar()->setAccessibleTabName(i, text);
    }
}

} // namespace quillon
