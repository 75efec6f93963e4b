#pragma once

#include "ui/preview/preview_engine_refs.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillon {

class TSourceInfo;

// Renames one item of the preview list at once, outside a task, with an undo step of its own.
class TFormQuickRename : public QDialog {
    Q_OBJECT
public:
    explicit TFormQuickRename(TPreviewEngineRefs engine = ProgramPreviewEngine(),
                              QWidget* parent = nullptr);
    ~TFormQuickRename() override;

    // Shows the dialog modally for the item of display row `itemIndex`; false when the row has
    // no item or the dialog was closed without renaming.
    bool Execute(int itemIndex);
    // Prepares the fields for FItemIndex (what showing the dialog does); false without item.
    bool Prepare();
    // "Umbenennen": checks and renames; true on success (the dialog then closes).
    bool DoRename();
    void AfterLanguageChanged();

    int FItemIndex = -1;

    // Seam: the message box for a failure.
    void SetMessageBox(std::function<void(const QString&)> fn) { FMessage = std::move(fn); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RetranslateUi();
    void OnNewNameChanged(const QString& text);
    TSourceInfo* Item() const;
    void ShowFailure(const QString& text);

    TPreviewEngineRefs FEngine;
    QLabel* FLblHeading = nullptr;
    QLabel* FLblOldName = nullptr;
    QLabel* FLblNewName = nullptr;
    QLineEdit* FEdtOldName = nullptr;
    QLineEdit* FEdtNewName = nullptr;
    QPushButton* FBtnRename = nullptr;
    std::function<void(const QString&)> FMessage;
};

} // namespace quillon
