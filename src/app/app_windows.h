#pragma once

#include <QStringList>
#include <QWidget>

#include <memory>

namespace quillon {

class TFormMain;
class TFormMenu;
class TFormPreview;
class TFormSidePager;
class TFormSideDetails;
class TFormActions;
class TFormOpActionList;
class TFormQuickRename;
class TFormOperations;
class TFormConflicts;
class TFormSideFilter;

// Every window of the program, created once in the fixed start-up order; the docked ones dock
// themselves while they are created. The main window owns them all (as children or as its
// dialogs), so destroying it ends every window.
struct TAppWindows {
    std::unique_ptr<TFormMain> Main;
    TFormMenu* Menu = nullptr;
    TFormPreview* Preview = nullptr;
    QWidget* PreviewUpDown = nullptr;
    QWidget* PreviewAdd = nullptr;
    TFormSidePager* SidePager = nullptr;
    TFormSideDetails* SideDetails = nullptr;
    TFormActions* Actions = nullptr;
    TFormOpActionList* OpActionList = nullptr;
    TFormQuickRename* QuickRename = nullptr;
    TFormOperations* Operations = nullptr;
    TFormConflicts* Conflicts = nullptr;
    TFormSideFilter* SideFilter = nullptr;
    QWidget* SideSelMenu = nullptr;

    TAppWindows();
    ~TAppWindows();
    TAppWindows(const TAppWindows&) = delete;
    TAppWindows& operator=(const TAppWindows&) = delete;

    // AArguments: the paths of the command line (into the main window's FSourceList).
    void Create(const QStringList& AArguments);
};

} // namespace quillon
