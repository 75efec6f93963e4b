#pragma once

#include "core/ordering/sort_kind.h"
#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace quillon {

// "Sortierung": edits a copy of the live sort settings; only "OK" writes them back (under
// their lock) and asks for the list update. Closing it any other way changes nothing.
class TFormSortSettings : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TFormSortSettings(QWidget* parent = nullptr);
    // The settings it edits and what "OK" calls after writing them (tests).
    TFormSortSettings(TSortSettings& live, std::function<void()> scheduleUpdate,
                      QWidget* parent = nullptr);
    ~TFormSortSettings() override;

    static TFormSortSettings* Instance();

    // Modal; true when "OK" wrote the settings.
    bool Execute();
    // What showing does: the controls show the live settings.
    void Prepare();
    // Choosing an entry of the criterion menu.
    void ChooseKind(TSortKind kind);
    TSortKind ChosenKind() const { return FKind; }
    // "OK": writes the controls into the live settings and closes.
    void ApplyAndClose();
    QMenu* KindMenu() const { return FKindMenu; }

    static QStringList AllTexts();

    void AfterLanguageChanged() override;

private:
    void Build();
    void Retranslate();
    void OpenKindMenu();

    TSortSettings& FLive;
    std::function<void()> FScheduleUpdate;
    TSortKind FKind = TSortKind::sokCurrentPath;
    QLabel* FLblHeading;
    QLabel* FLblSortBy;
    QPushButton* FLblSortKind;
    QMenu* FKindMenu;
    QLabel* FLblDirection;
    QRadioButton* FRbUp;
    QRadioButton* FRbDown;
    QCheckBox* FChkSubDirs;
    QCheckBox* FChkNumbers;
    QCheckBox* FChkZeros;
    QPushButton* FBtnOk;
};

} // namespace quillon
