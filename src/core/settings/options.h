#pragma once

#include "core/settings/config_file.h"
#include "core/text/enum_names.h"
#include "translation/language_manager.h"

#include <QString>

// The user options, kept in "Options.xml" in the data folder.
namespace quillon {

class TCriteria;

enum class TUpdateInterval { upiNever, upiDaily, upiWeekly };
QUILLON_ENUM_NAMES(TUpdateInterval, "upiNever", "upiDaily", "upiWeekly");

// Which exclusion lists of the options are in force.
enum class TActiveExcl { aexPaths, aexNames, aexExts };
QUILLON_ENUM_NAMES(TActiveExcl, "aexPaths", "aexNames", "aexExts");
using TActiveExcls = TEnumSet<TActiveExcl>;

// Removing folders that moving files left empty.
enum class TRemDirType { rmdNone, rmdParentDir, rmdAllEmptyDirs };
QUILLON_ENUM_NAMES(TRemDirType, "rmdNone", "rmdParentDir", "rmdAllEmptyDirs");

class TOptions {
public:
    TOptions(); // the defaults

    int Version = 0; // written as 1
    bool ShowHints = true;
    bool ShortPreviewPath = false;
    bool ChangeColors = true;
    TLanguageType LanguageType = TLanguageType::lngDe; // the system's language on creation
    bool LanguageChosen = false;
    TUpdateInterval UpdateInterval = TUpdateInterval::upiNever;
    TActiveExcls ActiveExcls;
    // Terms one per line, as Base64 of their ISO-8859-1 bytes (see EncodeExclusionTerms).
    QString ExclPaths;
    QString ExclNames;
    QString ExclExts;
    TRemDirType RemEmptyDirs = TRemDirType::rmdNone;
    bool ClearList = false;

    bool GetCheckForUpdate() const { return UpdateInterval != TUpdateInterval::upiNever; }
    // Puts the active exclusion lists into the criteria (under their lock).
    void ApplyExclusions(TCriteria& criteria) const;

    // Default file: "Options.xml" in the data folder. A missing file leaves every value; a
    // malformed one is reported and changes nothing.
    TConfigLoadResult Load();
    TConfigLoadResult Load(const QString& fileName);
    // Sets Version to 1 and writes the whole file atomically; false if it could not be written
    // (the callers stay silent about it, the file on disk is then unchanged).
    bool Save();
    bool Save(const QString& fileName);

    static QString FileName(); // "Options.xml" in the data folder
};

// Terms (one per line) <-> the stored form: Base64 of the ISO-8859-1 bytes, lines joined by
// CR LF; characters outside ISO-8859-1 become "?".
QString EncodeExclusionTerms(const QStringList& terms);
QStringList DecodeExclusionTerms(const QString& encoded);

// The one options object of the process.
TOptions& Options();

} // namespace quillon
