#pragma once

#include "ui/translation/widget_translation.h"

#include <QWidget>

class QTabWidget;

namespace quillon {

// The side panel of the preview list: three icon-only pages (details, filter, selection
// commands) into which their windows dock. The details page is active at start.
class TFormSidePager : public QWidget, public ILanguageAware {
public:
    explicit TFormSidePager(QWidget* parent = nullptr);
    ~TFormSidePager() override;

    QTabWidget* PageControl() const { return FPages; }
    bool IsDetailsPageActive() const;
    void AfterLanguageChanged() override;

private:
    QTabWidget* FPages;
};

} // namespace quillon
