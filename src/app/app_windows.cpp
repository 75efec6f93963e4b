/*
 * Builds every window of the desktop program in a fixed order: the main window first, owned by the
 * struct, then the rest as its children. Windows that other code reaches through the struct are
 * kept in its fields; the dialogs only need to exist and are owned by the main window alone.
 * Optional strips and the selection menu are built only when their headers are present at compile
 * time. Last, the main window's hints are routed to the actions window.
 */
#include "app/app_windows.h"

#include "core/items/action_handler.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/dialogs/action_list_load_save.h"
#include "ui/dialogs/action_list_name_dialogs.h"
#include "ui/dialogs/form_list_editor.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/dialogs/form_column_settings.h"
#include "ui/dialogs/form_options.h"
#include "ui/dialogs/form_sort_settings.h"
#include "ui/dialogs/form_view_profiles_rename.h"
#include "ui/dialogs/form_view_profiles_save.h"
#include "ui/main/form_actions.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/panels/form_menu.h"
#include "ui/panels/form_side_details.h"
#include "ui/panels/form_side_filter.h"
#include "ui/panels/side_pager.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/form_quick_rename.h"
#include "ui/task/form_conflicts.h"
#include "ui/task/form_operations.h"

// The strips and the selection side menu come from their own work; until their headers exist
// their places in the order stay empty.
#if __has_include("ui/preview/strips/form_preview_up_down.h")
#include "ui/preview/strips/form_preview_up_down.h"
// Defined only when the header exists; otherwise Create skips this window and its field stays
// null.
#define QUILLON_HAS_PREVIEW_UP_DOWN 1
#endif
#if __has_include("ui/preview/strips/form_preview_add.h")
#include "ui/preview/strips/form_preview_add.h"
#define QUILLON_HAS_PREVIEW_ADD 1
#endif
#if __has_include("ui/preview/form_side_sel_menu.h")
#include "ui/preview/form_side_sel_menu.h"
#define QUILLON_HAS_SIDE_SEL_MENU 1
#endif

namespace quillon {

// Defined here, where TFormMain is complete, as the unique_ptr member requires.
TAppWindows::TAppWindows() = default;
TAppWindows::~TAppWindows() = default;

void TAppWindows::Create(const QStringList& AArguments) {
    // Created first, because every later window takes it as parent.
    Main = std::make_unique<TFormMain>(AArguments);
    TFormMain* m = Main.get();
    Menu = new TFormMenu(m);
    Preview = new TFormPreview(ProgramPreviewEngine(), m);
    // The preview's side panel is registered as a dock host before the side pager and the details
    // panel are created, since docked windows dock themselves while they are constructed.
    RegisterDockHost(QStringLiteral("FormSidePager"), Preview->SidePanel());
#ifdef QUILLON_HAS_PREVIEW_UP_DOWN
    PreviewUpDown = new TFormPreviewUpDown(m);
#endif
#ifdef QUILLON_HAS_PREVIEW_ADD
    PreviewAdd = new TFormPreviewAdd(m);
#endif
    SidePager = new TFormSidePager(m);
    SideDetails = new TFormSideDetails(m);
    Actions = new TFormActions(m);
    OpActionList = new TFormOpActionList(m);
    // Windows kept in no field are kept alive by their parent m.
    new TFormOpActionListSave(m);
    new TFormOpActionListRename(m);
    new TFormOpActionListLoad(m);
    new TFormOpActionListNew(m);
    new TFormListEditor(m);
    QuickRename = new TFormQuickRename(ProgramPreviewEngine(), m);
    new TFormOptions(m);
    // The task dialog creates its rename and move pages (TFormOpRename, TFormOpMove) itself.
    Operations = new TFormOperations(m);
    new TFormSortSettings(m);
    Conflicts = new TFormConflicts(m);
    new TFormViewProfilesSave(m);
    new TFormViewProfilesRename(m);
    new TFormUpdateInfo(m);
    SideFilter = new TFormSideFilter(m);
#ifdef QUILLON_HAS_SIDE_SEL_MENU
    SideSelMenu = new TFormSideSelMenu(&ActionHandler(), m);
#endif
    new TFormColumnSettings(m);

    TFormActions* actions = Actions;
    // The lambda holds a raw pointer; the actions window is a child of m, so it lives as long as
    // the main window that calls the sink.
    m->SetHintSink([actions](const QString& text) { actions->SetHintText(text); });
}

} // namespace quillon
