/*
 * Builds the main window: a tab widget with a menu page and an actions page, a corner strip of two
 * hosts shown only on the actions page, and on that page a vertical splitter with hosts for the
 * action area and the file preview. Other forms are placed into these hosts by name through
 * RegisterDockHost. The first show sets the page, the splitter sizes and the tab order once, and
 * closing waits for running work before saving the settings. Dropped local paths and the start
 * arguments both end in BookSourceList, and an application-wide event filter adjusts the corner
 * layout and the wheel focus.
 */
#include "ui/main/form_main.h"

#include "core/items/action_handler.h"
#include "core/items/item_globals.h"
#include "core/items/planner.h"
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/main/drop_paths.h"
#include "ui/main/status_hints.h"
#include "ui/main/window_access.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QMimeData>
#include <QResizeEvent>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace quillon {

namespace {

const char16_t* const MenuText = u"Menü";
const char16_t* const ActionsText = u"Aktionen";
const char16_t* const PagesText = u"Programmseiten";

QString Tr(const char16_t* text) {
    return LanguageManager().Translate(QString::fromUtf16(text));
}

QWidget* MakeHost(const QString& name, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(name);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return host;
}

} // namespace

TFormMain::TFormMain(const QStringList& AArguments, QWidget* parent)
    : QWidget(parent), FSourceList(AArguments), FPages(new QTabWidget(this)),
      FTimTabs(new QTimer(this)) {
    LanguageManager().Add(QString::fromUtf16(MenuText));
    LanguageManager().Add(QString::fromUtf16(ActionsText));
    LanguageManager().Add(QString::fromUtf16(PagesText));
    RegisterStatusHintTexts();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Quillon"));
    setAcceptDrops(true);
    resize(1100, 760);

    FPages->setObjectName(QStringLiteral("pcMain"));
    FPages->setDocumentMode(true);
    FPages->setAccessibleName(Tr(PagesText));
    FPageMenu = MakeHost(QStringLiteral("tsMenu"), FPages);
    FPageActions = new QWidget(FPages);
    FPageActions->setObjectName(QStringLiteral("tsActions"));
    FPages->addTab(FPageMenu, Tr(MenuText));
    FPages->addTab(FPageActions, Tr(ActionsText));

    // The strips sit right-aligned on the tab row.
    FTopStrip = new QWidget(FPages);
    FTopStrip->setObjectName(QStringLiteral("pnlTopStrip"));
    auto* strip = new QHBoxLayout(FTopStrip);
    strip->setContentsMargins(0, 0, 4, 0);
    strip->setSpacing(6);
    QWidget* addHost = MakeHost(QStringLiteral("pnlPreviewAdd"), FTopStrip);
    QWidget* upDownHost = MakeHost(QStringLiteral("pnlPreviewUpDown"), FTopStrip);
    strip->addWidget(addHost);
    strip->addWidget(upDownHost);
    FPages->setCornerWidget(FTopStrip, Qt::TopRightCorner);

    FSplitter = new QSplitter(Qt::Vertical, FPageActions);
    FSplitter->setObjectName(QStringLiteral("spActions"));
    FSplitter->setChildrenCollapsible(false);
    QWidget* actionsHost = MakeHost(QStringLiteral("pnlActions"), FSplitter);
    QWidget* filesHost = MakeHost(QStringLiteral("pnlFiles"), FSplitter);
    FSplitter->addWidget(actionsHost);
    FSplitter->addWidget(filesHost);
    // The 2:3 stretch shares out extra height between actions and files; showEvent sets the
    // starting sizes itself.
    FSplitter->setStretchFactor(0, 2);
    FSplitter->setStretchFactor(1, 3);
    auto* pageLayout = new QVBoxLayout(FPageActions);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addWidget(FSplitter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages);

    RegisterDockHost(QStringLiteral("FormMenu"), FPageMenu);
    RegisterDockHost(QStringLiteral("FormPreview"), filesHost);
    RegisterDockHost(QStringLiteral("FormActions"), actionsHost);
    RegisterDockHost(QStringLiteral("FormPreviewAdd"), addHost);
    RegisterDockHost(QStringLiteral("FormPreviewUpDown"), upDownHost);
    // The hook captures this, so the destructor clears it; while FHintSink is unset, hints are
    // dropped.
    WindowHooks().SetStatusHint = [this](const QString& text) {
        if (FHintSink)
            FHintSink(text);
    };

    // Clicking the active "Menü" tab goes back to the actions page on the next tick.
    FTimTabs->setInterval(30);
    FTimTabs->setSingleShot(true);
    QObject::connect(FTimTabs, &QTimer::timeout, this, [this] { FPages->setCurrentIndex(1); });
    QObject::connect(FPages->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // Starts only when "Menü" is already the current tab; a click that merely selects it does
        // not switch back.
        if (index == 0 && FPages->currentIndex() == 0)
            FTimTabs->start();
    });
    QObject::connect(FPages, &QTabWidget::currentChanged, this, [this] { UpdateTopStrip(); });

    FHintTracker = new THintTracker(
        this, [this](const QString& name) { ShowStatusHintFor(name); }, this);
    // Watches every object of the application for eventFilter; the destructor removes it.
    qApp->installEventFilter(this);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    QObject::connect(help, &QShortcut::activated, this, [] { ShowHelp(); });
}

TFormMain::~TFormMain() {
    qApp->removeEventFilter(this);
    WindowHooks().SetStatusHint = nullptr;
}

void TFormMain::BookSourceList() {
    if (FSourceList.isEmpty())
        return;
    // The list is cleared after booking, so a repeated call books nothing.
    Planner().BookAddItems(FSourceList, true);
    FSourceList.clear();
}

void TFormMain::HandleDroppedPaths(const QStringList& APaths) {
    if (APaths.isEmpty())
        return;
    FSourceList = APaths;
    // LastPath is set before booking; e.g. a drop of "/a/x.txt" and "/a/b/y.txt" stores "/a".
    Settings().LastPath = CommonFolderOfPaths(APaths);
    BookSourceList();
}

void TFormMain::ShowStatusHintFor(const QString& AControlName) {
    if (!Options().ShowHints)
        return;
    SetStatusHint(StatusHintText(AControlName));
}

void TFormMain::AfterLanguageChanged() {
    setWindowTitle(QStringLiteral("Quillon"));
    FPages->setAccessibleName(Tr(PagesText));
}

void TFormMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show sets up the window; later shows return here.
    if (FFullyLoaded)
        return;
    FPages->setCurrentIndex(1);
    UpdateTopStrip();
    const int h = FSplitter->height();
    // Two fifths go to the action area and the remainder to the files, so the sum stays h: h = 501
    // gives 200 and 301.
    FSplitter->setSizes({h * 2 / 5, h - h * 2 / 5});
    OrderTabChain();
    FFullyLoaded = true;
    FHintTracker->Start();
}

void TFormMain::OrderTabChain() {
    // The docked windows join the chain in their creation order; Tab should rather go the way
    // the eye does: pages, strips, action editor, status line, preview list (with its side
    // pager), menu page.
    // The action editor's host comes before the rest of the action area (its status line).
    const QList<QWidget*> regions = {FPages->tabBar(),
                                     FTopStrip,
                                     GetDockParent(QStringLiteral("FormOpActionList")),
                                     GetDockParent(QStringLiteral("FormActions")),
                                     GetDockParent(QStringLiteral("FormPreview")),
                                     FPageMenu};
    // The first matching region wins, so a region nested inside a later one has to come earlier in
    // the list. Widgets in no region get regions.size() and go last, and null regions are skipped.
    const auto regionOf = [&regions](QWidget* w) {
        for (int i = 0; i < regions.size(); ++i)
            if (regions[i] && (w == regions[i] || regions[i]->isAncestorOf(w)))
                return i;
        return int(regions.size());
    };
    QList<QWidget*> chain;
    // Walks the focus chain once round from this window, keeping each widget of this window that
    // takes Tab focus, once.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !chain.contains(w))
            chain.append(w);
    // stable_sort keeps the creation order within each region.
    std::stable_sort(chain.begin(), chain.end(),
                     [&regionOf](QWidget* a, QWidget* b) { return regionOf(a) < regionOf(b); });
    // Chains the sorted widgets pair by pair into the new Tab order.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TFormMain::UpdateTopStrip() {
    FTopStrip->setVisible(FPages->currentIndex() == 1);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // FClosedCleanly makes the wait and the save happen once, however many close events follow.
    if (!FClosedCleanly) {
        // Running work is cancelled; the close waits, keeping the window responsive, until no
        // activity is published and no worker runs.
        TActionHandler& handler = ActionHandler();
        handler.StopTimer();
        // Each pass runs a local event loop for 50 ms, so events keep being handled while the
        // workers finish.
        while (!handler.States().IsIdle() || GetRunningAction(handler.States().Snapshot())) {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
        SaveSettingsAndColumns();
        FClosedCleanly = true;
    }
    // The close is always accepted.
    event->accept();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Only URL drags are accepted; the drop handler then keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    // With no local file, the drop is left unaccepted and nothing is booked.
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    HandleDroppedPaths(paths);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // The page control places its corner only when it lays itself out; the strips' captions
    // change with the language, so a new size of the strip asks for that again.
    if (watched == FPages && event->type() == QEvent::LayoutRequest) {
        // A resize to the unchanged size makes the tab widget lay out its corner widget again.
        QResizeEvent resize(FPages->size(), FPages->size());
        QCoreApplication::sendEvent(FPages, &resize);
    }
    // Qt already sends the wheel to the control under the pointer; a list or a combo box
    // there also takes the focus.
    if (event->type() == QEvent::Wheel && watched->isWidgetType()) {
        // Climbs from the widget under the wheel up to the window and focuses the nearest list or
        // combo box if it lacks focus; the event itself is not consumed.
        auto* w = static_cast<QWidget*>(watched);
        if (w->window() == this)
            for (QWidget* p = w; p && p != this; p = p->parentWidget())
                if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QComboBox*>(p)) {
                    if (!p->hasFocus())
                        p->setFocus(Qt::MouseFocusReason);
                    break;
                }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon
