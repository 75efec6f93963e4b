#pragma once

#include "ui/main/placeholder_form.h"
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

// The details of the selected item (its inside comes with the details panel).
class TFormSideDetails : public TPlaceholderForm {
public:
    explicit TFormSideDetails(QWidget* parent = nullptr);
};

// The filter page (its inside comes with the filter panel).
class TFormSideFilter : public TPlaceholderForm {
public:
    explicit TFormSideFilter(QWidget* parent = nullptr);
};

// The program menu page (its inside comes with the menu page).
class TFormMenu : public TPlaceholderForm {
public:
    explicit TFormMenu(QWidget* parent = nullptr);
};

} // namespace quillon
