#pragma once

#include "core/text/enum_names.h"

#include <QString>

// What "Options.xml" and "Settings.xml" have in common: the outcome of reading one. (Sets are
// TEnumSet of the text library, stored in these two files as names joined by "," without
// brackets.)
namespace quillon {

enum class TConfigLoadStatus {
    cfgOk,    // read (or missing: the defaults stay)
    cfgError, // malformed XML or an unknown name: nothing of the file is applied
};

struct TConfigLoadResult {
    TConfigLoadStatus Status = TConfigLoadStatus::cfgOk;
    QString FileName; // the file that was read
    QString Detail;   // what was wrong (parser message or the unknown name)
    bool FileFound = false;

    bool Ok() const { return Status == TConfigLoadStatus::cfgOk; }
    // The message for the user, in the current interface language.
    QString Message() const;
};

} // namespace quillon
