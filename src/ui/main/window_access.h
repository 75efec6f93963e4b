#pragma once

#include "core/engine/task_types.h"
#include "persistence/action_list_library.h"

#include <QString>

#include <functional>

class QWidget;
class QTableView;

// The one place through which windows reach each other. Each window fills its hooks when it
// is created; a hook nobody filled does nothing (so a window can be tested alone). All of it
// runs on the UI thread.
namespace quillon {

class TSourceInfo;
class TColumnInfoList;

enum class TPreviewListOp {
    ploActivate,
    ploActivateExcl,
    ploDeactivate,
    ploRemove,
    ploSelectAll,
    ploInvertSel
};

// Defined with the display list (core/items/sources.h): slkAll, slkSelOnly.
enum class TSelKind;

// In this order: to the top, up, down, to the bottom, unite at the top, unite at the bottom.
enum class TMoveSelStep { mssToTop, mssUp, mssDown, mssToBottom, mssUniteTop, mssUniteBottom };

struct TWindowHooks {
    std::function<QWidget*(const QString& formName)> GetDockParent;
    std::function<bool(TDisplayMode mode)> ShowTaskDialog;
    std::function<void()> ShowConflictsDialog;
    std::function<void(int itemIndex)> ShowQuickRename;
    std::function<void()> ShowSortSettings;
    std::function<void()> ShowColumnSettings;
    std::function<void()> ShowListEditor;
    std::function<void()> ShowViewProfilesSave;
    std::function<void()> ShowViewProfilesRename;
    std::function<void(const QString& text)> SetStatusHint;
    std::function<void(TSourceInfo* item, int selCount)> UpdateSideDetails;
    std::function<void(TPreviewListOp op)> ExecutePreviewListOp;
    std::function<void(TMoveSelStep step)> MovePreviewSelection;
    std::function<int()> GetPreviewSelCount;
    std::function<void(TSelKind kind)> ExportPreviewItems;
    std::function<void()> NotifySelectionChanged;
    std::function<bool()> IsDetailsPageActive;
    std::function<void()> ShowHelp;
    // The preview list's view, for the move strip.
    std::function<QTableView*()> GetPreviewListView;
    // Refreshes the enabling of every window's commands (task buttons, strips, side menu).
    std::function<void()> UpdateActions;
    // Closing: stores the window sizes and the preview list's columns and writes both files.
    std::function<void()> SaveSettingsAndColumns;
    // The preview list forgets the row shown in the details panel (a finished move gesture).
    std::function<void()> ResetLastLoadedIndex;
    // The preview list's sort arrows in the column headers, after sort or column changes.
    std::function<void()> UpdatePreviewColumnImages;
    // Rebuilds the preview list's columns from a set as read from a file (fixed column first).
    std::function<void(const TColumnInfoList& setWithFixed)> RebuildPreviewColumns;
    // The action list dialogs: the list to load (Name empty when cancelled), where to save (from
    // the current category and name; Name empty when cancelled), and the new caption of an
    // action (empty when cancelled).
    std::function<TActionListLoadInfo()> ShowActionListLoad;
    std::function<TActionListLoadInfo(const QString& category, const QString& name)>
        ShowActionListSave;
    std::function<QString(const QString& caption)> ShowActionRename;
    // The program menu page's commands: the options dialog and the update check on request.
    std::function<void()> ShowOptions;
    std::function<void()> CheckForUpdates;
    // The preview list's columns in display order without the fixed one, and applying a set to
    // it (the column settings dialog).
    std::function<TColumnInfoList()> GetPreviewColumns;
    std::function<void(const TColumnInfoList& set)> ApplyPreviewColumnSet;
    // Switches every window to the language stored in the options (the options dialog).
    std::function<void()> ApplyOptionsLanguage;
};

TWindowHooks& WindowHooks();

// Convenience callers: each does nothing (or answers false/0/nullptr) when its hook is empty.
QWidget* GetDockParent(const QString& formName);
bool ShowTaskDialog(TDisplayMode mode);
void ShowConflictsDialog();
void ShowQuickRename(int itemIndex);
void ShowSortSettings();
void ShowColumnSettings();
void ShowListEditor();
void SetStatusHint(const QString& text);
void UpdateSideDetails(TSourceInfo* item, int selCount);
void ExecutePreviewListOp(TPreviewListOp op);
void MovePreviewSelection(TMoveSelStep step);
int GetPreviewSelCount();
void ExportPreviewItems(TSelKind kind);
void NotifySelectionChanged();
bool IsDetailsPageActive();
void ShowHelp();
QTableView* GetPreviewListView();
void SaveSettingsAndColumns();
void ResetLastLoadedIndex();
void UpdatePreviewColumnImages();
void RebuildPreviewColumns(const TColumnInfoList& setWithFixed);
TActionListLoadInfo ShowActionListLoad();
TActionListLoadInfo ShowActionListSave(const QString& category, const QString& name);
QString ShowActionRename(const QString& caption);

// The docking table behind GetDockParent: each host control registers under the name of the
// window it takes (a host goes away with its window, so the table holds guarded pointers).
void RegisterDockHost(const QString& formName, QWidget* host);
// Makes the window a child of its host, fills the host with it and shows it. False (the window
// stays where it is) when no host is registered under that name.
bool DockForm(QWidget* form, const QString& formName);

} // namespace quillon
