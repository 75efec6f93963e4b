#pragma once

#include "core/operations/ser_data_defaults.h"
#include "core/ordering/criteria.h"
#include "persistence/action_list_library.h"
#include "persistence/ser_info_list.h"

#include <functional>

// The action list being edited: its actions, the action shown in the editor, its name and
// category, and loading and saving it with the sort, filter and column settings. One instance
// for the whole run; the windows connect the hooks.
namespace quillon {

class TOpActionList {
public:
    TOpActionList(TDefaultSerValues& ADefaults, TCriteria& ACriteria);
    TOpActionList(const TOpActionList&) = delete;
    TOpActionList& operator=(const TOpActionList&) = delete;

    TSerInfoList& SerInfoList() { return FSerInfoList; }
    const TSerInfoList& SerInfoList() const { return FSerInfoList; }
    // The actions.
    const std::vector<std::unique_ptr<TSerInfo>>& SerList() const { return FSerInfoList.List(); }

    TOperationType OpType() const { return FOpType; }
    // Also sets OpTxtTypeLeft/OpTxtTypeRight.
    void SetOpType(TOperationType AOpType);
    TOperationTextType OpTxtTypeLeft() const { return FOpTxtTypeLeft; }
    TOperationTextType OpTxtTypeRight() const { return FOpTxtTypeRight; }

    IAmOpFrame* OpFrameLeft() const { return FOpFrameLeft; }
    IAmOpFrame* OpFrameRight() const { return FOpFrameRight; }
    void SetOpFrameLeft(IAmOpFrame* AFrame) { FOpFrameLeft = AFrame; }
    void SetOpFrameRight(IAmOpFrame* AFrame) { FOpFrameRight = AFrame; }

    // "Neue Aktionsliste" (translated) for a new or emptied list.
    const QString& ListName() const { return FListName; }
    const QString& ListCat() const { return FListCat; }
    bool Changed() const { return FChanged; }

    // Appends an action of that kind with its caption and the default records of its halves.
    TSerInfo& AddAction(TOperationType AOpType);
    void DeleteAction(int AItemIndex);
    void ClearList();
    // Replaces a side's record by the default record of a part type.
    void ChangeLeftAction(TOperationPartType AOpPartType, int AItemIndex);
    void ChangeRightAction(TOperationPartType AOpPartType, int AItemIndex);
    void MoveAction(int AItemIndex, TListMoveDirection ADirection);
    void RenameAction(const QString& ANewCaption, int AItemIndex);
    // Sets the action's kind to OpType and lets the frames shown write into its records.
    void SaveAction(int AItemIndex);

    // The icon of an action kind: 0 replace and multi-replace, 1 insert, 2 move and move files,
    // 3 remove, 4 notation, -1 otherwise.
    static int GetImageIndex(TOperationType AOpType);
    // The caption of a new action of that kind (German).
    static QString ActionCaptionText(TOperationType AOpType);

    // Loads a list as the load dialog describes it. An incompatible file leaves the list empty
    // and gives ldrIncompatible (the caller shows IncompatibleListMessage()); a damaged file
    // gives ldrError with AErrorMessage; a missing one ldrError without message.
    TLoadResult LoadList(const TActionListLoadInfo& ALstInfo, QString* AErrorMessage = nullptr);
    // Saves into the user category and name of ALstInfo with the live settings. False when the
    // name is not allowed (AErrorMessage says why) or the file could not be written.
    bool SaveList(const TActionListLoadInfo& ALstInfo, QString* AErrorMessage = nullptr);

    // Hooks, set by the windows: the preview list's columns without the fixed one (for saving),
    // applying a loaded column set, refreshing the sort arrows, and scheduling the list update.
    std::function<TColumnInfoList()> OnGetCurrentColumns;
    std::function<void(const TColumnInfoList&)> OnApplyColumns;
    std::function<void()> OnSortApplied;
    std::function<void()> OnScheduleListUpdate;

private:
    TSerInfo* At(int AIndex) const;
    void ChangeAction(int ASide, TOperationPartType AOpPartType, int AItemIndex);
    std::unique_ptr<TSerData> DefaultRecord(TOperationPartType AOpPartType) const;
    void SetNewListName();

    TDefaultSerValues& FDefaults;
    TCriteria& FCriteria;
    TSerInfoList FSerInfoList;
    TOperationType FOpType = TOperationType::otUnknown;
    TOperationTextType FOpTxtTypeLeft = TOperationTextType::ottUnknown;
    TOperationTextType FOpTxtTypeRight = TOperationTextType::ottUnknown;
    IAmOpFrame* FOpFrameLeft = nullptr;
    IAmOpFrame* FOpFrameRight = nullptr;
    QString FListName;
    QString FListCat;
    bool FChanged = false;
};

// "Neue Aktionsliste", translated.
QString NewActionListName();

} // namespace quillon
