#pragma once

#include "core/settings/config_file.h"
#include "core/text/enum_names.h"

#include <QList>
#include <QString>

// The window and session settings, kept in "Settings.xml" in the data folder. The windows copy
// their sizes in before saving and take them out after loading; the sort settings are read
// into (and written from) the live sort settings of the global criteria.
namespace quillon {

class TCriteria;
class TSortSettings;
enum class TDisplayFilterType; // dftFiles, dftDirs, dftSubDirs (filters and criteria)
using TDisplayFilterTypes = TEnumSet<TDisplayFilterType>;

// Which settings of an action list file the load dialog applies.
enum class TAclLoadType { lotFilter, lotSort, lotView };
QUILLON_ENUM_NAMES(TAclLoadType, "lotFilter", "lotSort", "lotView");
using TAclLoadTypes = TEnumSet<TAclLoadType>;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
QUILLON_ENUM_NAMES(TWindowState, "wsNormal", "wsMinimized", "wsMaximized");

// 0 means "not stored": the window keeps its design size (or position).
struct TWindowSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TWindowSize&) const = default;
};

struct TMainWindowBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TWindowState WindowState = TWindowState::wsNormal;
    bool operator==(const TMainWindowBounds&) const = default;
};

class TSettings {
public:
    TSettings(); // the defaults

    // --- windows -----------------------------------------------------------------------------
    TMainWindowBounds MainWindow;
    // Set by Load: no file was found, the main window goes to the screen centre; otherwise the
    // window system places it unless bounds were applied (MainWindowBoundsApplied).
    bool CenterMainWindow = true;
    bool MainWindowBoundsApplied = false;
    TWindowSize ConflictWindow;
    TWindowSize RenameWindow;         // the task dialog
    TWindowSize ActionListLoadWindow; // the load and the save dialog of action lists
    TWindowSize ListEditor;
    TWindowSize UpdateInfoWindow;
    // Column widths of the conflict list and the rename and move lists of the task dialog, by
    // column index. Loading reads consecutive sections from column 0 on; 0 = not stored.
    QList<int> LvConflictColumns;
    QList<int> LvRenameColumns;
    QList<int> LvMoveColumns;
    int DetailsMenuWidth = 0;

    // --- history -----------------------------------------------------------------------------
    QString LastPath;
    int LastUpdateCheck = 400;
    QString LastReportedVersion = QStringLiteral("0.0.0");
    TAclLoadTypes AclLoadTypes;
    bool AclSettingsExpanded = false;
    TDisplayFilterTypes DisplayFilterTypes{TDisplayFilterType(0), TDisplayFilterType(1),
                                           TDisplayFilterType(2)};
    QString LastFileListPath;
    QString LastListEditorPath;

    // Default file: "Settings.xml" in the data folder. A missing file leaves every value (and
    // sets CenterMainWindow); a malformed one is reported and changes nothing.
    // Start-up: the stored display filter into the criteria. Closing: the criteria's current
    // display filter into DisplayFilterTypes (before saving).
    void ApplyDisplayFilter(TCriteria& criteria) const;
    void TakeDisplayFilter(const TCriteria& criteria);

    // The sort settings go into the criteria's live settings unless others are given.
    TConfigLoadResult Load();
    TConfigLoadResult Load(const QString& fileName);
    TConfigLoadResult Load(const QString& fileName, TSortSettings& liveSort);
    // Writes the whole file atomically; false if it could not be written.
    bool Save();
    bool Save(const QString& fileName);
    bool Save(const QString& fileName, const TSortSettings& liveSort);

    static QString FileName(); // "Settings.xml" in the data folder
};

// The one settings object of the process.
TSettings& Settings();

} // namespace quillon
