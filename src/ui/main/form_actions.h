#pragma once

#include "core/items/action_handler.h"
#include "ui/translation/widget_translation.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quillon {

class THintDisplay;
class TProgressImage;

// The action area: a client panel that hosts the action editor and the status line below it
// (progress or hint text with the animated picture, the cancel link while items are read, the
// filter count and the preview state toggle). Docks into the main window's splitter panel.
class TFormActions : public QWidget, public IReadStateInfo, public ILanguageAware {
public:
    explicit TFormActions(QWidget* parent = nullptr);
    ~TFormActions() override;

    void SetHintText(const QString& AText);
    void UpdateColors();
    void OnStateChanged(TActionHandler& handler) override;
    void AfterLanguageChanged() override;

    THintDisplay& HintDisplay() { return *FHintDisplay; }
    QWidget* ClientPanel() const { return FClient; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdatePreviewState();
    void UpdateFilterCount();

    QWidget* FClient;
    TProgressImage* FImage;
    QLabel* FLabel;
    QPushButton* FCancel;
    QLabel* FFilterCount;
    QCheckBox* FPreviewState;
    THintDisplay* FHintDisplay;
};

} // namespace quillon
