/*
 * Keeps the action list under edit and the operation currently shown in the editor. Actions are
 * TSerInfo entries in FSerInfoList, each holding a left and a right record taken from the default
 * store. The editing methods address entries by index, do nothing for an index out of range, and
 * set FChanged on each change. LoadList and SaveList move the list together with the shared
 * criteria's filters and sort, locking the criteria while copying, and call the window hooks only
 * when they are set.
 */
#include "persistence/op_action_list.h"

#include "persistence/persistence_files.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

using PT = TOperationPartType;

// The text passes through PersistenceText on every call, so a reset name is in the interface
// language of that moment.
QString NewActionListName() {
    return PersistenceText(u"Neue Aktionsliste"_s);
}

TOpActionList::TOpActionList(TDefaultSerValues& ADefaults, TCriteria& ACriteria)
    : FDefaults(ADefaults), FCriteria(ACriteria), FListName(NewActionListName()) {}

void TOpActionList::SetOpType(TOperationType AOpType) {
    FOpType = AOpType;
    // GetOperationTextTypes yields a pair; std::tie unpacks it so both text types always follow
    // the kind just set.
    std::tie(FOpTxtTypeLeft, FOpTxtTypeRight) = GetOperationTextTypes(AOpType);
}

void TOpActionList::SetNewListName() {
    FListName = NewActionListName();
}

// Null for a negative index or one at or past Count(); every index-taking method below rejects bad
// input with this one test.
TSerInfo* TOpActionList::At(int AIndex) const {
    return AIndex >= 0 && AIndex < FSerInfoList.Count() ? &FSerInfoList[AIndex] : nullptr;
}

std::unique_ptr<TSerData> TOpActionList::DefaultRecord(TOperationPartType AOpPartType) const {
    // The store may give no record for a part type; the null is passed on unchanged, and SetFrame
    // then receives an empty side.
    auto record = FDefaults.GetDefaultSer(AOpPartType);
    if (record)
        record->FOpPartType = AOpPartType;
    return record;
}

// The captions come back untranslated. AddAction translates them, and each one appears in
// RegisterPersistenceTexts so the language manager knows it. otUnknown gives an empty string.
QString TOpActionList::ActionCaptionText(TOperationType AOpType) {
    switch (AOpType) {
    case TOperationType::otReplace:
        return u"Ersetzen"_s;
    case TOperationType::otInsert:
        return u"Einfügen"_s;
    case TOperationType::otMove:
        return u"Verschieben"_s;
    case TOperationType::otRemove:
        return u"Entfernen"_s;
    case TOperationType::otNotation:
        return u"Schreibweise ändern"_s;
    case TOperationType::otMultiReplace:
        return u"Mehrfach-Ersetzen"_s;
    case TOperationType::otMoveData:
        return u"Dateien verschieben"_s;
    case TOperationType::otUnknown:
        break;
    }
    return {};
}

TSerInfo& TOpActionList::AddAction(TOperationType AOpType) {
    // Indexed by the operation type's integer value, so the rows must follow TOperationType's
    // declaration order; optUnKnown marks a side with no default kind. For example, an otInsert
    // action gets optInsertOnPos on the left and optInsertText on the right.
    static const std::pair<PT, PT> halves[] = {
        {PT::optUnKnown, PT::optUnKnown},
        {PT::optReplaceOcs, PT::optReplaceWithText},
        {PT::optInsertOnPos, PT::optInsertText},
        {PT::optMoveText, PT::optMoveToLeftOrRight},
        {PT::optRemoveOcs, PT::optUnKnown},
        {PT::optChangeNotationOfNameExt, PT::optChangeNotationToCriteria},
        {PT::optMultiReplace, PT::optUnKnown},
        {PT::optMoveData, PT::optUnKnown},
    };
    // Catches an enumerator added without a row, but not rows in the wrong order.
    static_assert(std::size(halves) == std::size_t(EnumCount<TOperationType>()));
    auto info = std::make_unique<TSerInfo>();
    info->FOpType = AOpType;
    info->FCaption = PersistenceText(ActionCaptionText(AOpType));
    // AOpType must be one of the declared enumerators, because its value indexes the table
    // directly.
    const auto [left, right] = halves[static_cast<int>(AOpType)];
    info->SetFrame(0, DefaultRecord(left));
    info->SetFrame(1, DefaultRecord(right));
    FChanged = true;
    // The returned reference is to the entry just appended, now owned by the list.
    return FSerInfoList.Add(std::move(info));
}

void TOpActionList::DeleteAction(int AItemIndex) {
    if (!At(AItemIndex))
        return;
    FSerInfoList.Delete(AItemIndex);
    // Deleting the last action resets the name, so an emptied list reads as new instead of keeping
    // the name of the file it came from.
    if (FSerInfoList.Count() == 0)
        SetNewListName();
    FChanged = true;
}

void TOpActionList::ClearList() {
    FSerInfoList.Clear();
    SetNewListName();
    // Clearing counts as starting fresh, so FChanged is reset rather than set.
    FChanged = false;
}

// ASide 0 is the left half and 1 the right, as ChangeLeftAction and ChangeRightAction pass them.
void TOpActionList::ChangeAction(int ASide, TOperationPartType AOpPartType, int AItemIndex) {
    TSerInfo* info = At(AItemIndex);
    if (!info)
        return;
    info->SetFrame(ASide, DefaultRecord(AOpPartType));
    FChanged = true;
}

void TOpActionList::ChangeLeftAction(TOperationPartType AOpPartType, int AItemIndex) {
    ChangeAction(0, AOpPartType, AItemIndex);
}

void TOpActionList::ChangeRightAction(TOperationPartType AOpPartType, int AItemIndex) {
    ChangeAction(1, AOpPartType, AItemIndex);
}

void TOpActionList::MoveAction(int AItemIndex, TListMoveDirection ADirection) {
    // Moving the first item up gives other = -1, and moving the last down gives other = Count();
    // At rejects both, so nothing moves.
    const int other = ADirection == TListMoveDirection::lmdUp ? AItemIndex - 1 : AItemIndex + 1;
    if (!At(AItemIndex) || !At(other))
        return;
    auto& list = FSerInfoList.List();
    // Only the owning pointers are exchanged, so the records themselves stay where they are.
    std::swap(list[AItemIndex], list[other]);
    FChanged = true;
}

void TOpActionList::RenameAction(const QString& ANewCaption, int AItemIndex) {
    if (TSerInfo* info = At(AItemIndex)) {
        info->FCaption = ANewCaption;
        FChanged = true;
    }
}

void TOpActionList::SaveAction(int AItemIndex) {
    TSerInfo* info = At(AItemIndex);
    if (!info)
        return;
    // The action takes the editor's current kind, not its old one; each frame then writes into its
    // own side's record, and a side with no frame or no record is skipped.
    info->FOpType = FOpType;
    if (FOpFrameLeft && info->FrameLeft())
        FOpFrameLeft->Save(*info->FrameLeft());
    if (FOpFrameRight && info->FrameRight())
        FOpFrameRight->Save(*info->FrameRight());
    FChanged = true;
}

int TOpActionList::GetImageIndex(TOperationType AOpType) {
    switch (AOpType) {
    case TOperationType::otReplace:
    case TOperationType::otMultiReplace:
        return 0;
    case TOperationType::otInsert:
        return 1;
    case TOperationType::otMove:
    case TOperationType::otMoveData:
        return 2;
    case TOperationType::otRemove:
        return 3;
    case TOperationType::otNotation:
        return 4;
    case TOperationType::otUnknown:
        break;
    }
    return -1;
}

TLoadResult TOpActionList::LoadList(const TActionListLoadInfo& ALstInfo, QString* AErrorMessage) {
    if (AErrorMessage)
        AErrorMessage->clear();
    // An empty file name means the list name is not allowed as a file name.
    const QString file = GetListFileName(ALstInfo);
    if (file.isEmpty()) {
        if (AErrorMessage)
            *AErrorMessage = InvalidNameMessage(ALstInfo.Name);
        return TLoadResult::ldrError;
    }
    // Without Append the current actions are dropped first; with Append, Load runs on the list as
    // it is.
    if (!ALstInfo.Append)
        FSerInfoList.Clear();
    const TLoadResult result = FSerInfoList.Load(file, AErrorMessage);
    // Reset even when the load failed, since the list now mirrors what was read.
    FChanged = false;
    // An empty list after loading, whether from a failed read or an empty file, resets the name
    // and returns before any criteria or hook is touched.
    if (FSerInfoList.Count() == 0) {
        SetNewListName();
        return result;
    }
    FListName = ALstInfo.Name;
    FListCat = ALstInfo.Category;
    const TAclLoadTypes types = ALstInfo.LoadTypes;
    // With no load types only the actions are taken: the criteria stay as they are, no hook runs
    // and ReportActionListLoaded is not called.
    if (types.IsEmpty())
        return result;
    const TSerListCriteria& loaded = FSerInfoList.Criteria();
    if (types.Contains(TAclLoadType::lotFilter)) {
        // Both filters are assigned under the criteria's lock, so a reader holding the same lock
        // sees them either both old or both new.
        std::lock_guard lock(FCriteria.Lock());
        FCriteria.DisplayFilter().Assign(loaded.DisplayFilter);
        FCriteria.TextFilter().Assign(loaded.TextFilter);
    }
    // Columns are applied only when the file carries some; an empty column set leaves the view as
    // it is.
    if (types.Contains(TAclLoadType::lotView) && loaded.Columns.Count() > 0 && OnApplyColumns)
        OnApplyColumns(loaded.Columns);
    if (types.Contains(TAclLoadType::lotSort)) {
        {
            // The inner scope releases the sort lock before OnSortApplied runs.
            QMutexLocker lock(&FCriteria.Sort().Lock());
            FCriteria.Sort().Assign(loaded.Sort);
        }
        if (OnSortApplied)
            OnSortApplied();
    }
    FCriteria.ReportActionListLoaded();
    if (OnScheduleListUpdate)
        OnScheduleListUpdate();
    return result;
}

bool TOpActionList::SaveList(const TActionListLoadInfo& ALstInfo, QString* AErrorMessage) {
    if (AErrorMessage)
        AErrorMessage->clear();
    // Saving resolves the file from the category and name alone, unlike LoadList, which passes the
    // whole load info.
    const QString file = GetListFileName(ALstInfo.Category, ALstInfo.Name);
    if (file.isEmpty()) {
        if (AErrorMessage)
            *AErrorMessage = InvalidNameMessage(ALstInfo.Name);
        return false;
    }
    TSerListCriteria& criteria = FSerInfoList.Criteria();
    {
        std::lock_guard lock(FCriteria.Lock());
        criteria.DisplayFilter.Assign(FCriteria.DisplayFilter());
        criteria.TextFilter.Assign(FCriteria.TextFilter());
    }
    {
        // The live sort is read once into a local copy, and the stored criteria are filled from
        // that copy.
        const TSortSettings sort = FCriteria.Sort().Copy();
        criteria.Sort.Assign(sort);
        // Stored as the kind itself, never the older two-level form.
        criteria.Sort.SetKind(sort.Kind());
    }
    // Without the hook an empty column set is saved.
    criteria.Columns = OnGetCurrentColumns ? OnGetCurrentColumns() : TColumnInfoList();
    // On a failed write the name, category and changed flag stay as they were, and AErrorMessage
    // stays empty.
    if (!FSerInfoList.Save(file))
        return false;
    FListName = ALstInfo.Name;
    FListCat = ALstInfo.Category;
    FChanged = false;
    return true;
}

} // namespace quillon
