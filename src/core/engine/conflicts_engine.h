#pragma once

#include "core/text/enum_names.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <bit>
#include <optional>
#include <vector>

// The conflict check of planned names, free of threads and program-wide objects. The UI thread
// takes a snapshot of the display rows; the check reads only that snapshot and the disk.
//
// Phases: the item test flags, row by row, names that are too long, empty, invalid, or whose
// target is taken on disk (or whose drive is missing) and indexes every row that plans a new
// target; the duplicate test then flags rows that plan the same target, keeping it for a row
// that only follows its renamed folder, else for the first row in display order.
namespace quillon {

// One byte: the check keeps one per display row.
enum class TConflictType : quint8 {
    cftFileExists,
    cftDirExists,
    cftDriveNotAvailable,
    cftNameDuplicate,
    cftNameToLong,
    cftNameEmpty,
    cftInvalidChars
};
QUILLON_ENUM_NAMES(TConflictType, "cftFileExists", "cftDirExists", "cftDriveNotAvailable",
                   "cftNameDuplicate", "cftNameToLong", "cftNameEmpty", "cftInvalidChars");

// The German message of a conflict (a translation key).
QString ConflictMessage(TConflictType type);
void RegisterConflictTexts();

// A folder of the rows, before and after the task; the rows of one folder share one entry.
struct TConflictFolder {
    QString CurrPath; // with trailing delimiter
    QString NewPath;  // with trailing delimiter
};

// The names of one display row as the check sees them.
struct TConflictRow {
    QString CurrName;
    QString NewName;
};

// The rest of a display row: its folder and flags.
struct TConflictRowInfo {
    // In TConflictRows::Folders (rows would run out of memory long before folders out of bits);
    // any value for a row that is not present.
    quint32 Folder : 28 = 0;
    quint32 IsFolder : 1 = 0;
    quint32 IsChecked : 1 = 1;
    quint32 HasMoveRequest : 1 = 0;
    quint32 Present : 1 = 1; // 0: the row has no item (skipped)
    bool operator==(const TConflictRowInfo&) const = default;
};
static_assert(sizeof(TConflictRowInfo) == 4);

// The rows' infos as runs of equal ones: the rows of a folder follow each other and are mostly
// alike, so a row costs a bit instead of four bytes.
class TConflictRowInfos {
public:
    void Append(TConflictRowInfo info) {
        const std::size_t row = FSize++;
        if (row % 64 == 0) {
            FStarts.push_back(0);
            FRunsBefore.push_back(quint32(FRuns.size()));
        }
        if (FRuns.empty() || !(FRuns.back() == info)) {
            FRuns.push_back(info);
            FStarts.back() |= quint64(1) << (row % 64);
        }
    }
    TConflictRowInfo operator[](std::size_t row) const {
        const quint64 upToRow = FStarts[row / 64] & (~quint64(0) >> (63 - row % 64));
        return FRuns[FRunsBefore[row / 64] + std::popcount(upToRow) - 1];
    }
    std::size_t size() const { return FSize; }

private:
    std::vector<TConflictRowInfo> FRuns;
    std::vector<quint64> FStarts;     // a bit per row, set where a run starts
    std::vector<quint32> FRunsBefore; // runs started before each word of FStarts
    std::size_t FSize = 0;
};

// The display rows as the check sees them: Rows and Info are parallel.
struct TConflictRows {
    std::vector<TConflictFolder> Folders;
    std::vector<TConflictRow> Rows;
    TConflictRowInfos Info;

    void Add(TConflictRow names, TConflictRowInfo info = {}) {
        Rows.push_back(std::move(names));
        Info.Append(info);
    }
};

struct TConflictResult {
    // Per display row: a TConflictType, or one of these.
    enum : quint8 { kClear = 0xfe, kNotReached = 0xff };
    std::vector<quint8> Rows;
    QStringList List;                     // full names of conflicting rows, sorted ignoring case
    std::vector<TConflictType> ListTypes; // parallel to List
    bool Cancelled = false;

    static_assert(EnumValues<TConflictType>().size() < kClear);
    // Whether the row's flag was decided.
    bool Reached(std::size_t row) const { return Rows[row] != kNotReached; }
    std::optional<TConflictType> Conflict(std::size_t row) const {
        return Rows[row] < kClear ? std::optional(TConflictType(Rows[row])) : std::nullopt;
    }
};

TConflictResult CheckConflicts(const TConflictRows& ARows, const std::atomic<bool>& ACancel);

} // namespace quillon
