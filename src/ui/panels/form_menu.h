#pragma once

#include "ui/translation/widget_translation.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace quillon {

// The program menu page: help and options, the tools (name list editor, update check) and the
// about section with the version and the product's two web links.
class TFormMenu : public QWidget, public ILanguageAware {
public:
    explicit TFormMenu(QWidget* parent = nullptr);

    void AfterLanguageChanged() override;
    void UpdateColors(const QColor& background);
    // Opens a web address in the browser (QDesktopServices by default; a seam for tests).
    void SetUrlOpener(std::function<void(const QString&)> opener) { FOpenUrl = std::move(opener); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RetranslateUi();
    void UpdateVersion();
    QPushButton* AddButton(const char* name);
    QLabel* AddHeading(const char* name);

    QLabel* FLblHelpHeading = nullptr;
    QPushButton* FBtnHelp = nullptr;
    QPushButton* FBtnOptions = nullptr;
    QLabel* FLblToolsHeading = nullptr;
    QPushButton* FBtnListEditor = nullptr;
    QPushButton* FBtnCheckUpdates = nullptr;
    QLabel* FLblAboutHeading = nullptr;
    QLabel* FLblProduct = nullptr;
    QLabel* FLblVersion = nullptr;
    QPushButton* FLblWebsite = nullptr;
    QPushButton* FLblSupport = nullptr;
    std::function<void(const QString&)> FOpenUrl;
};

} // namespace quillon
