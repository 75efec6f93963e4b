/*
 * Wires the program's non-window logic to the windows once they exist. PrepareProgramData runs
 * before any window. TdmData's constructor installs the window hooks and the action list
 * callbacks, each of which checks that its window exists, and its destructor removes the hooks
 * again. DataModuleCreate loads options, settings, columns, language, filters, history and default
 * values and starts the action handler's timer, before booking the source list.
 * SaveSettingsAndColumns gathers the display filter, window bounds, columns and side panel width
 * into the settings and writes them.
 */
#include "app/data_module.h"

#include "app/app_windows.h"
#include "core/engine/conflicts_engine.h"
#include "core/engine/history.h"
#include "core/engine/preview.h"
#include "core/items/action_handler.h"
#include "core/items/item_list_file.h"
#include "core/operations/name_list_editor.h"
#include "core/operations/name_parts.h"
#include "core/operations/operation_types.h"
#include "core/ordering/criteria.h"
#include "metadata/meta_info.h"
#include "persistence/action_list_library.h"
#include "persistence/column_info.h"
#include "persistence/default_values_file.h"
#include "persistence/persistence_files.h"
#include "core/settings/data_folder.h"
#include "core/settings/options.h"
#include "core/settings/settings.h"
#include "translation/language_manager.h"
#include "ui/actions/form_op_action_list.h"
#include "ui/dialogs/form_update_info.h"
#include "ui/main/form_actions.h"
#include "ui/main/form_main.h"
#include "ui/main/window_access.h"
#include "ui/main/window_geometry.h"
#include "ui/preview/form_preview.h"
#include "ui/preview/form_quick_rename.h"
#include "ui/translation/widget_translation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QSplitter>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace quillon {

void PrepareProgramData() {
    RegisterPersistenceTexts();
    RegisterMetaDataTexts();
    RegisterConflictTexts();
    RegisterItemListTexts();
    RegisterNamePartTexts();
    RegisterOperationTypeTexts();
    TLEOpActionList::RegisterTexts();
    CopyProgramViewProfiles(GetProgramFolder());
    CopyEarlierTemplates();
}

// FDefaults is declared before FActionList, so it is constructed before the action list receives
// it.
TdmData::TdmData(TAppWindows& AWindows) : FWindows(AWindows), FActionList(FDefaults, Criteria()) {
    OnReport = [this](const QString& text) {
        QMessageBox::warning(FWindows.Main.get(), QStringLiteral("Quillon"), text);
    };
    // The hooks capture this; the destructor resets each one so that no hook outlives the module.
    WindowHooks().SaveSettingsAndColumns = [this] {
        SaveSettingsAndColumns();
    };
    WindowHooks().ShowHelp = [this] {
        if (QFileInfo::exists(FHelpFile))
            QDesktopServices::openUrl(QUrl::fromLocalFile(FHelpFile));
    };
    // With no preview window the list sees an empty column set, and applying a set does nothing.
    FActionList.OnGetCurrentColumns = [this] {
        return FWindows.Preview ? FWindows.Preview->CurrentColumns() : TColumnInfoList();
    };
    FActionList.OnApplyColumns = [this](const TColumnInfoList& set) {
        if (FWindows.Preview)
            FWindows.Preview->ApplyColumnSet(set);
    };
    WindowHooks().GetPreviewColumns = [this] {
        return FWindows.Preview ? FWindows.Preview->CurrentColumns() : TColumnInfoList();
    };
    WindowHooks().ApplyPreviewColumnSet = [this](const TColumnInfoList& set) {
        if (FWindows.Preview)
            FWindows.Preview->ApplyColumnSet(set);
    };
    WindowHooks().ApplyOptionsLanguage = [this] {
        ApplyLanguage();
    };
    FActionList.OnSortApplied = [this] {
        if (FWindows.Preview)
            FWindows.Preview->UpdateColumnImages();
    };
    // Marks the list update as planned for the action states, rather than updating at once.
    FActionList.OnScheduleListUpdate = [] {
        ActionStates().UpdateList().MarkAsPlanned();
    };
    if (FWindows.OpActionList)
        FWindows.OpActionList->Attach(FActionList, FDefaults);
}

TdmData::~TdmData() {
    // The hooks are removed first, so no window calls into the module while it is being destroyed.
    WindowHooks().SaveSettingsAndColumns = nullptr;
    WindowHooks().ShowHelp = nullptr;
    WindowHooks().GetPreviewColumns = nullptr;
    WindowHooks().ApplyPreviewColumnSet = nullptr;
    WindowHooks().ApplyOptionsLanguage = nullptr;
    // The program's preview outlives the module; it must not keep the actions of this list.
    Preview().WaitForWorker();
    Preview().SetActionList({});
}

// Empty texts are dropped, and nothing is shown while OnReport is unset.
void TdmData::Report(const QString& AText) {
    if (OnReport && !AText.isEmpty())
        OnReport(AText);
}

void TdmData::DataModuleCreate() {
    TakeOverPreviousDataFolder();
    Options().Load();
    // This first call runs before FStyler exists, so it uses the fallback border colour; the call
    // after the styler is created uses the styler's own colour.
    ApplyColorStyle(TColorStyle::csDefault);
    FStyler = std::make_unique<TStyler>();
    ApplyColorStyle(TColorStyle::csDefault);
    LoadSettingsAndColumns();

    // A failed options load is reported, and start-up continues.
    const TConfigLoadResult options = Options().Load();
    if (!options.Ok())
        Report(options.Message());
    LanguageManager().Load(GetProgramFolder() + QStringLiteral("languages.xml"));
    // The German texts the windows were built with, recorded before anything is translated.
    ReadControlNames();
    AddControlProperties();
    ApplyLanguage();
    ApplyExclusionFilters();

    QString error;
    // The history is opened only if it is not open yet; a failure is reported and start-up goes on
    // without it.
    if (!HistoryStore().IsOpen() && !HistoryStore().Open({}, &error))
        Report(error);
    // When the action list window exists the defaults load through it; otherwise they load
    // straight into FDefaults.
    if (FWindows.OpActionList)
        FWindows.OpActionList->LoadDefaultValues();
    else
        LoadDefaultSerValues(FDefaults, GetDefaultValuesFileName(), &error);

    // The handler's timer starts only after everything it works on has been loaded.
    ActionHandler().StartTimer();
    if (Options().GetCheckForUpdate())
        if (TFormUpdateInfo* update = TFormUpdateInfo::Instance())
            update->CheckAtStartUp();

    // Booking the source list comes last, after settings, filters and the timer are in place.
    if (FWindows.Main)
        FWindows.Main->BookSourceList();
}

void TdmData::DataModuleDestroy() {
    ActionHandler().StopTimer();
}

void TdmData::ApplyColorStyle(TColorStyle AStyle) {
    // The border colour falls back to the TStyler default while no styler exists.
    const QColor border = FStyler ? FStyler->FBorderColor : QColor(198, 206, 214);
    if (FStyler)
        FStyler->FColorStyle = AStyle;
    if (FWindows.Preview) {
        FWindows.Preview->UpdateColors(border);
        FWindows.Preview->UpdateDescriptionControls();
    }
    if (FWindows.Actions)
        FWindows.Actions->UpdateColors();
}

void TdmData::LoadSettingsAndColumns() {
    // A damaged settings file is reported, and the remaining steps still run.
    const TConfigLoadResult loaded = Settings().Load();
    if (!loaded.Ok())
        Report(loaded.Message());
    if (FWindows.Main)
        RestoreMainWindowBounds(FWindows.Main.get(), Settings());
    ApplyDisplayFilterTypes();
    const TColumnSetRead set = LoadColumnSet(GetCurrentSetFileName());
    if (!set.Error.isEmpty())
        Report(set.Error);
    if (FWindows.Preview)
        FWindows.Preview->RebuildColumns(set.Columns);
    // The side panel's width is set once the window is laid out (its splitter shares the width).
    if (Settings().DetailsMenuWidth > 0 && FWindows.Preview)
        QTimer::singleShot(0, FWindows.Preview, [side = FWindows.Preview->SidePanel()] {
            // Deferred until after the current events so the splitter has its final width; nothing
            // happens unless the side panel's parent is a QSplitter.
            if (auto* splitter = qobject_cast<QSplitter*>(side->parentWidget())) {
                // Example: a splitter 1000 wide with a 4-pixel handle gives a total of 996; a
                // stored width of 600 is capped at 498, giving sizes {498, 498}, while a stored
                // 300 gives {696, 300}.
                const int total = splitter->width() - splitter->handleWidth();
                const int width = std::min(Settings().DetailsMenuWidth, total / 2);
                splitter->setSizes({total - width, width});
            }
        });
}

void TdmData::ApplyDisplayFilterTypes() {
    Settings().ApplyDisplayFilter(Criteria());
}

void TdmData::ApplyExclusionFilters() {
    Options().ApplyExclusions(Criteria());
}

void TdmData::ApplyLanguage() {
    const TLanguageType lang = Options().LanguageType;
    // The help file follows the language the manager ends up with, so it is set after the language
    // is applied.
    quillon::ApplyLanguage(lang);
    InitializeHelp();
    // Windows that refresh their composed texts without the common interface.
    if (FWindows.Preview)
        FWindows.Preview->AfterLanguageChanged();
    if (FWindows.QuickRename)
        FWindows.QuickRename->AfterLanguageChanged();
}

void TdmData::InitializeHelp() {
    FHelpFile = HelpFileName(LanguageManager().Language());
}

void TdmData::SaveSettingsAndColumns() {
    // The display filter is read back from the criteria so the saved settings match what is shown;
    // Save runs last so that every value set above is included.
    Settings().TakeDisplayFilter(Criteria());
    if (FWindows.Main)
        StoreMainWindowBounds(FWindows.Main.get(), Settings().MainWindow);
    if (FWindows.Preview) {
        SaveColumnSet(FWindows.Preview->CurrentColumns(), GetCurrentSetFileName());
        Settings().DetailsMenuWidth = FWindows.Preview->SidePanel()->width();
    }
    Settings().Save();
}

bool TdmData::LoadActionList(const QString& AFileName, QString* AError) {
    TSerInfoList& list = FActionList.SerInfoList();
    QString message;
    const TLoadResult result = list.Load(AFileName, &message);
    // Incompatible files get their own message; other failures use the reader's message, or a
    // generic read error naming the file when the reader gave none.
    if (result != TLoadResult::ldrOk) {
        if (AError)
            *AError = result == TLoadResult::ldrIncompatible ? IncompatibleListMessage()
                      : message.isEmpty() ? ReadErrorMessage(AFileName, QString())
                                          : message;
        return false;
    }
    // Only after a successful load does the preview receive the list's actions and become active;
    // the action list window is then told that the list was replaced.
    Preview().SetActionList(PreviewActionRefs(list));
    Preview().SetPreviewState(TPreviewStateType::pstActive);
    if (FWindows.OpActionList)
        FWindows.OpActionList->ListReplaced();
    return true;
}

} // namespace quillon
