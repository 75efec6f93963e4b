#pragma once

#include "core/items/action_handler.h"
#include "core/operations/operation_types.h"
#include "ui/actions/frames_manager.h"
#include "ui/translation/widget_translation.h"
#include "ui/widgets/drop_down_button.h"

#include <QSet>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QLabel;
class QMenu;

namespace quillon {

class TActionListModel;
class TActionListView;
class TDefaultSerValues;
class TOpActionList;
class TOpFrame;
class TPreview;

// A picture button that also reacts to the right mouse button (and to Shift+Space or
// Shift+Enter, its keyboard equivalent) through OnRightClick.
class TResetButton : public QToolButton {
public:
    explicit TResetButton(QWidget* parent = nullptr) : QToolButton(parent) {}
    std::function<void()> OnRightClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The action editor: the actions of the list being edited on the left, the selected action's
// two halves beside it. Each half has its part-type choice, question, reset and save-as-default
// buttons and the frame of its part type. Every change in a frame saves the action and asks for
// a new preview. Docks into the action area.
class TFormOpActionList : public QWidget, public IReadStateInfo, public ILanguageAware {
public:
    enum THalf { hLeft = 0, hRight = 1 };

    explicit TFormOpActionList(QWidget* parent = nullptr);
    ~TFormOpActionList() override;

    // Connects the editor to the list it edits and the default store (the program's or a
    // test's); APreview nullptr means the program's preview. Before this every command is off.
    void Attach(TOpActionList& AList, TDefaultSerValues& ADefaults, TPreview* APreview = nullptr,
                TActionHandler* AHandler = nullptr);
    // Reads "DefaultValues.dat" from the data folder; a file that cannot be read leaves the
    // built-in defaults and says so once in the status line.
    void LoadDefaultValues();
    // The list was replaced from outside (the command line's action list): show it.
    void ListReplaced();

    // Frames come from this manager; tests give it a factory of their own.
    TFrames& Frames() { return FFrames; }

    // The commands (buttons, keys and menus call these).
    void AddAction(TOperationType AOpType);
    void DeleteAction();
    void ClearList();
    void MoveAction(bool AUp);
    void RenameAction();
    void LoadList();
    void SaveList();
    void ChoosePartType(THalf AHalf, TOperationPartType APartType);
    void ResetFrame(THalf AHalf, bool ADesignerDefaults);
    void SaveFrameAsDefault(THalf AHalf);
    void SelectAction(int ARow);
    int SelectedIndex() const;

    // The choice menu of a half as its button shows it (translated).
    QList<TDropDownEntry> PartTypeEntries(THalf AHalf) const;
    QMenu* KindMenu() const { return FKindMenu; }
    TOpFrame* ShownFrame(THalf AHalf) const { return FShownFrame[AHalf]; }
    QWidget* HalfPanel(THalf AHalf) const { return FHalf[AHalf].Panel; }

    // Messages for the user (a list that cannot be loaded or saved); a message box unless a
    // test replaces it.
    std::function<void(const QString&)> OnMessage;

    void OnStateChanged(TActionHandler& handler) override;
    void AfterLanguageChanged() override;
    void UpdateCommands();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct THalfControls {
        QWidget* Panel = nullptr;
        TDropDownButton* TypeButton = nullptr;
        QLabel* TypeLabel = nullptr;
        QLabel* Descr = nullptr;
        TResetButton* Reset = nullptr;
        QToolButton* SaveDefault = nullptr;
        QWidget* Host = nullptr;
        QWidget* Header = nullptr;
    };

    void BuildHalf(THalf AHalf, const QString& AName);
    QToolButton* MakeButton(const QString& AName, const QString& AIcon);
    void BuildKindMenu();
    void Refill(int ASelectRow);
    void ShowSelected();
    void HideHalves();
    void DetachFrame(THalf AHalf);
    void ShowFrame(THalf AHalf, TOperationPartType APartType, const TSerData* ARecord);
    void PlaceInTabChain(THalf AHalf, TOpFrame* AFrame);
    void SetTypeLabel(THalf AHalf, TOperationPartType APartType);
    void UpdateHalfTexts();
    void Changed(bool ASaveAction);
    void SetTitle();
    void DoLayout();
    void Message(const QString& AText);
    QString Tr(const QString& AGerman) const;
    QString TrLower(const QString& AGerman) const;

    TOpActionList* FList = nullptr;
    TDefaultSerValues* FDefaults = nullptr;
    TPreview* FPreview = nullptr;
    TActionHandler* FHandler = nullptr;
    TFrames FFrames;
    bool FLvEmptyClick = false;
    bool FResetRightClicked = false;
    bool FShowing = false;

    QWidget* FListPanel;
    QLabel* FTitle;
    QToolButton* FBtnLoad;
    QToolButton* FBtnSave;
    TActionListView* FView;
    TActionListModel* FModel;
    QToolButton* FBtnUp;
    QToolButton* FBtnDown;
    QToolButton* FBtnAdd;
    QToolButton* FBtnDelete;
    QToolButton* FBtnClear;
    QToolButton* FBtnRename;
    QMenu* FKindMenu;
    THalfControls FHalf[2];
    TOpFrame* FShownFrame[2] = {nullptr, nullptr};
    QSet<TOpFrame*> FPlacedFrames;
};

} // namespace quillon
