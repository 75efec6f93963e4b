#pragma once

#include "core/text/enum_names.h"

namespace quillon {

// The three ways a task runs: carry out the preview, reverse the last task, repeat an undo.
enum class TDisplayMode { dpmRename, dpmUndo, dpmRedo };
QUILLON_ENUM_NAMES(TDisplayMode, "dpmRename", "dpmUndo", "dpmRedo");

// The user's answer after a failed item.
enum class TFailureHandlingType { fhtUnKnown, fhtAbort, fhtIgnore, fhtIgnoreAll, fhtRetry };
QUILLON_ENUM_NAMES(TFailureHandlingType, "fhtUnKnown", "fhtAbort", "fhtIgnore", "fhtIgnoreAll",
                   "fhtRetry");

enum class TOpStatusType { opsUnchanged, opsSuccess, opsError };
QUILLON_ENUM_NAMES(TOpStatusType, "opsUnchanged", "opsSuccess", "opsError");

struct TCount {
    int Processed = 0;
    int Overall = 0;
    int Errors = 0;
};

} // namespace quillon
