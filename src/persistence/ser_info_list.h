#pragma once

#include "core/operations/ser_data.h"
#include "core/ordering/criteria.h"
#include "core/ordering/sort_kind.h"
#include "persistence/column_info.h"

#include <QString>

#include <memory>
#include <vector>

// An action list in memory and its ".arl" file: the actions with their parameter records,
// plus the sort, filter and column settings saved with them.
namespace quillon {

// One action: its kind, caption, whether it is applied, and the records of its two halves.
class TSerInfo {
public:
    TSerInfo() = default;
    TSerInfo(const TSerInfo&) = delete;
    TSerInfo& operator=(const TSerInfo&) = delete;

    TOperationType FOpType = TOperationType::otUnknown;
    QString FCaption;
    bool FChecked = true;
    bool FValid = true; // not stored
    QUILLON_PUBLISHED(OpType, FOpType)
    QUILLON_PUBLISHED(Caption, FCaption)
    QUILLON_PUBLISHED(Checked, FChecked)
    QUILLON_PUBLISHED(Valid, FValid)

    // Side 0 is the left record (what the action acts on), side 1 the right one.
    TSerData* GetFrame(int ASide) const;
    TSerData* FrameLeft() const { return FFrameLeft.get(); }
    TSerData* FrameRight() const { return FFrameRight.get(); }
    // Replaces (and frees) the record of a side.
    void SetFrame(int ASide, std::unique_ptr<TSerData> ARecord);
    void DeleteLeftFrame() { FFrameLeft.reset(); }
    void DeleteRightFrame() { FFrameRight.reset(); }

private:
    std::unique_ptr<TSerData> FFrameLeft;
    std::unique_ptr<TSerData> FFrameRight;
};

// The text filter as action lists store it; FilterType only exists to read files of older
// versions.
class TSerFilterInfo : public TTextFilter {
public:
    enum class TFilterType { fitPath, fitName, fitPathAndName, fitSortCriterion, fitNone };

    // Always fitNone.
    TFilterType FilterType() const { return TFilterType::fitNone; }
    // fitPath/fitPathAndName: Kind becomes sokCurrentPath; fitName/fitSortCriterion:
    // sokCurrentName; fitNone: nothing.
    void SetFilterType(TFilterType AType);
};
QUILLON_ENUM_NAMES(TSerFilterInfo::TFilterType, "fitPath", "fitName", "fitPathAndName",
                   "fitSortCriterion", "fitNone");

struct TSerListCriteria {
    TSerSortSettings Sort;
    TSerFilterInfo TextFilter;
    TDisplayFilter DisplayFilter;
    TColumnInfoList Columns;
};

enum class TLoadResult { ldrOk, ldrIncompatible, ldrError };
QUILLON_ENUM_NAMES(TLoadResult, "ldrOk", "ldrIncompatible", "ldrError");

class TSerInfoList {
public:
    TSerInfoList() = default;
    TSerInfoList(const TSerInfoList&) = delete;
    TSerInfoList& operator=(const TSerInfoList&) = delete;

    std::vector<std::unique_ptr<TSerInfo>>& List() { return FList; }
    const std::vector<std::unique_ptr<TSerInfo>>& List() const { return FList; }
    int Count() const { return static_cast<int>(FList.size()); }
    TSerInfo& operator[](int AIndex) const { return *FList[AIndex]; }
    TSerInfo& Add(std::unique_ptr<TSerInfo> AInfo);

    const QString& Name() const { return FName; }
    void SetName(const QString& AName) { FName = AName; }
    TSerListCriteria& Criteria() { return FCriteria; }
    const TSerListCriteria& Criteria() const { return FCriteria; }

    // Frees every entry; the criteria stay.
    void Clear() { FList.clear(); }
    void Delete(int AIndex);

    // Appends the file's actions to those present and reads its settings into Criteria.
    // ldrError with an empty message: the file is missing or empty, nothing changed.
    // ldrError with a message: the file is damaged (malformed XML, unknown value name in
    // Filter/Sort, a damaged list block); what was read before the fault is kept.
    // ldrIncompatible: an action or record this version does not know; the whole list is
    // emptied, also the entries present before.
    TLoadResult Load(const QString& AFileName, QString* AErrorMessage = nullptr);
    // The file's bytes as they would be written.
    QByteArray ToBytes() const;
    // Creates missing folders; false (nothing written, the old file kept) when they cannot be
    // created or the write fails.
    bool Save(const QString& AFileName) const;

private:
    std::vector<std::unique_ptr<TSerInfo>> FList;
    QString FName;
    TSerListCriteria FCriteria;
};

} // namespace quillon
