#pragma once

#include "core/text/enum_names.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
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

// One display row as the check sees it.
struct TConflictRow {
    QString CurrPath; // with trailing delimiter
    QString CurrName;
    QString NewPath; // with trailing delimiter
    QString NewName;
    bool IsFolder = false;
    bool IsChecked = true;
    bool HasMoveRequest = false;
    bool Present = true; // false: the row has no item (skipped)
};

struct TConflictResult {
    std::vector<std::optional<TConflictType>> RowConflicts; // parallel to the rows
    std::vector<unsigned char> Reached;                     // rows whose flag was decided
    QStringList List;                     // full names of conflicting rows, sorted ignoring case
    std::vector<TConflictType> ListTypes; // parallel to List
    bool Cancelled = false;
};

TConflictResult CheckConflicts(const std::vector<TConflictRow>& ARows,
                               const std::atomic<bool>& ACancel);

} // namespace quillon
