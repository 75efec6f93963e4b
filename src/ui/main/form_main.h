#pragma once

#include "ui/translation/widget_translation.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QSplitter;
class QTabWidget;
class QTimer;

namespace quillon {

class THintTracker;

// The program's one surface: a page control with the pages "Menü" and the actions page, the
// top strip on the tab row (visible only on the actions page) and the hosts into which the
// other windows dock. It decides nothing itself: it books dropped paths, passes status hints
// to the action area and, when closing, lets running work end before the settings are saved.
class TFormMain : public QWidget, public ILanguageAware {
public:
    explicit TFormMain(const QStringList& AArguments = {}, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Paths given on the command line or dropped, until they are booked.
    QStringList FSourceList;
    bool FFullyLoaded = false;

    // Books FSourceList for adding (first run) and empties it.
    void BookSourceList();
    // A drop of these paths: the last-used folder, then booking.
    void HandleDroppedPaths(const QStringList& APaths);

    // The status line's receiver of hints (the action area sets it when it exists).
    void SetHintSink(std::function<void(const QString&)> sink) { FHintSink = std::move(sink); }
    // The hint for the control of that name, if the option to show hints is on.
    void ShowStatusHintFor(const QString& AControlName);

    void AfterLanguageChanged() override;

    QTabWidget* PageControl() const { return FPages; }
    QWidget* TopStrip() const { return FTopStrip; }
    QTimer* TabsTimer() const { return FTimTabs; }
    // Whether the close went through its waiting and saving (tests).
    bool ClosedCleanly() const { return FClosedCleanly; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTopStrip();
    void OrderTabChain();

    QTabWidget* FPages;
    QWidget* FPageMenu;
    QWidget* FPageActions;
    QWidget* FTopStrip;
    QSplitter* FSplitter;
    QTimer* FTimTabs;
    THintTracker* FHintTracker;
    std::function<void(const QString&)> FHintSink;
    bool FClosedCleanly = false;
};

} // namespace quillon
