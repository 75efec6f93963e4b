#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quillon {

class TActionHandler;

// The selection page of the side pager: the preview list's selection commands as links.
class TFormSideSelMenu : public QWidget {
    Q_OBJECT
public:
    explicit TFormSideSelMenu(TActionHandler* handler = nullptr, QWidget* parent = nullptr);

    // Enabling by the preview list's rows and selection.
    void UpdateActions();
    void AfterLanguageChanged();
    void UpdateColors(const QColor& background);

private:
    void RetranslateUi();
    QPushButton* AddLink(const char* name);

    TActionHandler* FHandler;
    QLabel* FLblHeading = nullptr;
    QPushButton* FLblListActivate = nullptr;
    QPushButton* FLblListActivateExcl = nullptr;
    QPushButton* FLblListDeactivate = nullptr;
    QPushButton* FLblListRemove = nullptr;
    QPushButton* FLblSelectAll = nullptr;
    QPushButton* FLblInvertSel = nullptr;
    QPushButton* FLblClearPVList = nullptr;
};

} // namespace quillon
