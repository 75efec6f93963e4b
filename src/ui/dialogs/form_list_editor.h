#pragma once

#include "core/items/item_list_file.h"
#include "core/operations/name_list_editor.h"
#include "core/operations/ser_data_defaults.h"
#include "ui/actions/frames_manager.h"
#include "ui/translation/widget_translation.h"

#include <QDialog>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace quillon {

class TListEditorActionsModel;
class TListEditorLinesModel;
class TListEditorView;
class TOpFrame;
class TResetButton;

// "Namenslisten-Editor": source lines loaded from a text file or the clipboard, a small list of
// removal and line-count actions edited with the frames of its own frame manager, and the
// resulting lines beside the source lines, row by row. Neither lines nor actions outlive one
// opening. Its default records live in "DefaultLEValues.dat".
class TFormListEditor : public QDialog, public ILanguageAware {
public:
    explicit TFormListEditor(QWidget* parent = nullptr);
    ~TFormListEditor() override;

    // The program's one editor (nullptr before it is created).
    static TFormListEditor* Instance();
    // Modal; the window size is kept in the settings.
    void Execute();

    // The commands (buttons, keys and menus call these).
    void AddAction(TOperationPartType APartType);
    void DeleteAction();
    void ClearList();
    void MoveAction(bool AUp);
    void ResetFrame(bool ADesignerDefaults);
    void SaveFrameAsDefault();
    void SelectAction(int ARow);
    int SelectedIndex() const;
    void OpenFile();
    void SaveFileAs();
    void PasteLines();
    void CopyLines();
    // Removes the source lines of the selected rows.
    void RemoveSelectedRows();

    // The file commands without their dialogs: false (with a message, the lines unchanged) when
    // the file cannot be read or written.
    bool LoadFile(const QString& AFileName, TListEncoding AEncoding);
    bool SaveFile(const QString& AFileName, TListEncoding AEncoding);
    // New source lines (cleaned) and a new preview.
    void SetSourceLines(const QStringList& ALines);

    TLEOpActionList& List() { return FList; }
    TDefaultSerValues& Defaults() { return FDefaults; }
    TFrames& Frames() { return FFrames; }
    TOpFrame* ShownFrame() const { return FShownFrame; }
    QMenu* ActionMenu() const { return FActionMenu; }
    TListEditorLinesModel* LinesModel() const { return FLinesModel; }

    // The file dialogs (tests replace them): the chosen file and encoding, false when cancelled.
    std::function<bool(QString& AFileName, TListEncoding& AEncoding)> ChooseOpenFile;
    std::function<bool(QString& AFileName, TListEncoding& AEncoding)> ChooseSaveFile;
    // Messages for the user; a message box unless a test replaces it.
    std::function<void(const QString&)> OnMessage;
    // Runs the dialog modally; tests may replace it.
    std::function<void()> OnShowModal;

    void AfterLanguageChanged() override;
    static QStringList AllTexts();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int r) override;

private:
    void Build();
    QToolButton* MakeIconButton(const QString& AName, const char* ATheme, const char* AFile);
    QPushButton* MakeButton(const QString& AName);
    void Retranslate();
    void Refill(int ASelectRow);
    void ShowSelected();
    void HideParams();
    void DetachFrame();
    void PlaceInTabChain(TOpFrame* AFrame);
    void Changed(bool ASaveAction);
    void UpdateCommands();
    void Message(const QString& AText);
    bool AskFile(bool ASave, QString& AFileName, TListEncoding& AEncoding);

    TDefaultSerValues FDefaults;
    TLEOpActionList FList;
    TFrames FFrames;
    TOpFrame* FShownFrame = nullptr;
    bool FSelecting = false;

    QLabel* FLblHeading;
    QPushButton* FBtnOpen;
    QPushButton* FBtnPaste;
    QPushButton* FBtnSaveAs;
    QPushButton* FBtnCopy;
    TListEditorView* FLvLines;
    TListEditorLinesModel* FLinesModel;
    QWidget* FActionArea;
    QWidget* FPnlActions;
    QLabel* FLblActions;
    TListEditorView* FLvActions;
    TListEditorActionsModel* FActionsModel;
    QToolButton* FBtnAdd;
    QToolButton* FBtnDelete;
    QToolButton* FBtnClear;
    QToolButton* FBtnUp;
    QToolButton* FBtnDown;
    QMenu* FActionMenu;
    QWidget* FPnlParams;
    QLabel* FLblCaption;
    TResetButton* FBtnReset;
    QToolButton* FBtnSaveDefault;
    QWidget* FPnlFrame;
    QPushButton* FBtnClose;
};

} // namespace quillon
