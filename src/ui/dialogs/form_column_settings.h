#pragma once

#include "persistence/column_info.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/drop_down_button.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quillon {

// "Ansichtsprofile/Spalten": edits a working column set taken from the preview list or from a
// named set, saves, renames and deletes named sets, and "OK" applies the working set to the
// preview list. "Angezeigt:" is the working set in order; "Verfügbar:" offers every other kind
// under its group.
class TFormColumnSettings : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    // The commands of "Bearbeiten".
    enum TEditCommand { ecSave = 1, ecSaveAs = 2, ecRename = 3, ecDelete = 4 };

    explicit TFormColumnSettings(QWidget* parent = nullptr);
    ~TFormColumnSettings() override;

    static TFormColumnSettings* Instance();

    // Modal; true when "OK" applied the working set.
    bool Execute();
    // What showing does: the named sets listed, "Aktuelles Profil" selected.
    void Prepare();
    // 0 is "Aktuelles Profil" (the preview list's columns), then the named sets.
    void SelectProfile(int AIndex);
    // The selected named set; empty for "Aktuelles Profil".
    QString SelectedProfile() const;
    const TColumnInfoList& WorkingSet() const { return FWorking; }

    // The selected entry of "Verfügbar:" to "Angezeigt:" and back; up and down in "Angezeigt:".
    void ShowSelected();
    void HideSelected();
    void MoveSelected(TListMoveDirection ADirection);

    QList<TDropDownEntry> EditEntries() const;
    void RunEditCommand(int AId);
    void SaveProfile();
    void SaveProfileAs();
    void RenameSelectedProfile();
    void DeleteSelectedProfile();

    // "OK": applies the working set to the preview list and closes.
    void ApplyAndClose();

    // Seam: the message box of a named set that cannot be read.
    std::function<void(const QString&)> OnMessage;

    static QStringList AllTexts();
    void AfterLanguageChanged() override;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void Build();
    void Retranslate();
    void FillProfiles(const QString& ASelect);
    void FillShown(int ASelectRow);
    void FillAvailable();
    void UpdateButtons();

    TColumnInfoList FWorking;
    QLabel* FLblHeading;
    QLabel* FLblProfiles;
    QComboBox* FCbProfiles;
    TDropDownButton* FDbtnEdit;
    QLabel* FLblShown;
    QListWidget* FLvShown;
    QLabel* FLblAvailable;
    QTreeWidget* FTvAvailable;
    QToolButton* FBtnShow;
    QToolButton* FBtnHide;
    QToolButton* FBtnUp;
    QToolButton* FBtnDown;
    QPushButton* FBtnOk;
    QPushButton* FBtnCancel;
};

} // namespace quillon
