#pragma once

#include "persistence/action_list_library.h"
#include "ui/translation/widget_translation.h"

#include <QDialog>
#include <QRect>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace quillon {

class TFileNameEdit;
class TFrameActionListOverview;

// A panel whose contents fold away under its heading button.
class TCollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    explicit TCollapsiblePanel(QWidget* parent = nullptr);
    QToolButton* Header() const { return FHeader; }
    QWidget* Content() const { return FContent; }
    void SetCaption(const QString& ACaption);
    void SetExpanded(bool AExpanded);
    bool IsExpanded() const;

Q_SIGNALS:
    // Only when the user folds or unfolds it.
    void Toggled(bool AExpanded);

private:
    void ShowExpanded(bool AExpanded);

    QToolButton* FHeader;
    QWidget* FContent;
};

// The load and the save dialog share one position and size: whichever closes hands them to the
// other (the size also goes into "Settings.xml").
class TActionListFileDialog : public QDialog, public ILanguageAware {
    Q_OBJECT
public:
    explicit TActionListFileDialog(QWidget* parent = nullptr);
    TFrameActionListOverview* Overview() const { return FOverview; }
    void done(int result) override;

    // The bounds both dialogs take when they are shown (invalid: none yet).
    static QRect SharedBounds();
    static void ResetSharedBounds();

protected:
    // Before showing: the shared bounds, or the stored size the first time.
    void TakeSharedBounds();

    TFrameActionListOverview* FOverview;
};

// Chooses a list to load: the overview, whether to append, and in the folding panel
// "Einstellungen" which settings of the file to apply (kept in the settings).
class TFormOpActionListLoad : public TActionListFileDialog {
    Q_OBJECT
public:
    explicit TFormOpActionListLoad(QWidget* parent = nullptr);
    ~TFormOpActionListLoad() override;

    // Modal; Name empty when cancelled.
    TActionListLoadInfo Execute();
    // What showing does: categories filled (the first selected), append unchecked, the load
    // settings and the panel's state from the settings.
    void Prepare();
    TActionListLoadInfo Result() const;

    QCheckBox* AppendBox() const { return FCbAppend; }
    QCheckBox* LoadTypeBox(TAclLoadType AType) const;
    TCollapsiblePanel* SettingsPanel() const { return FPanel; }
    QPushButton* LoadButton() const { return FBtnLoad; }

    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void UpdateButton();
    void StoreLoadTypes();

    QCheckBox* FCbAppend;
    TCollapsiblePanel* FPanel;
    QCheckBox* FCbLoadTypes[3];
    QPushButton* FBtnLoad;
    QPushButton* FBtnCancel;
};

// Chooses where to save: the overview (the current category and list pre-selected) and the
// name, empty on every showing and filled when a list is chosen. Nothing is saved into
// "Beispiele".
class TFormOpActionListSave : public TActionListFileDialog {
    Q_OBJECT
public:
    explicit TFormOpActionListSave(QWidget* parent = nullptr);
    ~TFormOpActionListSave() override;

    // Modal; Name empty when cancelled.
    TActionListLoadInfo Execute(const QString& ACategory, const QString& AName);
    void Prepare(const QString& ACategory, const QString& AName);
    // "Speichern": accepts unless the name may not be used or the user keeps another list of
    // that name.
    bool TryAccept();
    TActionListLoadInfo Result() const;

    TFileNameEdit* NameEdit() const { return FEdtName; }
    QPushButton* SaveButton() const { return FBtnSave; }

    // Seams: the question before another list is replaced, the message of a refusal.
    std::function<bool(const QString&)> OnAsk;
    std::function<void(const QString&)> OnMessage;

    void AfterLanguageChanged() override;

private:
    void Retranslate();
    void UpdateButton();

    QString FCurrentCategory;
    QString FCurrentName;
    QLabel* FLblName;
    TFileNameEdit* FEdtName;
    QPushButton* FBtnSave;
    QPushButton* FBtnCancel;
};

} // namespace quillon
