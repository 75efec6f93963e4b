#pragma once

#include "core/operations/ser_data_defaults.h"
#include "persistence/op_action_list.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace quillon {

struct TAppWindows;

enum class TColorStyle { csDefault };

// The colour style of the windows: the border colour every window takes and the main page
// control's look.
class TStyler {
public:
    TColorStyle FColorStyle = TColorStyle::csDefault;
    QColor FBorderColor{198, 206, 214};
};

// The data module: the start-up wiring after every window exists, the program's action list
// and default records, and what closing saves. DataModuleCreate runs the start-up steps in
// their fixed order; SaveSettingsAndColumns is what the main window calls when it closes.
class TdmData {
public:
    explicit TdmData(TAppWindows& AWindows);
    ~TdmData();
    TdmData(const TdmData&) = delete;
    TdmData& operator=(const TdmData&) = delete;

    // A message for the user (a damaged settings file, an unusable history); a message box
    // unless a test replaces it. Set before DataModuleCreate.
    std::function<void(const QString&)> OnReport;

    void DataModuleCreate();
    void DataModuleDestroy();

    void ApplyColorStyle(TColorStyle AStyle);
    void ApplyLanguage();
    void ApplyExclusionFilters();
    void ApplyDisplayFilterTypes();
    void LoadSettingsAndColumns();
    void SaveSettingsAndColumns();
    void InitializeHelp();

    // An action list file for the preview (the command line's --actions); false with a message.
    bool LoadActionList(const QString& AFileName, QString* AError = nullptr);

    TDefaultSerValues& Defaults() { return FDefaults; }
    TOpActionList& ActionList() { return FActionList; }
    const QString& HelpFile() const { return FHelpFile; }

private:
    void Report(const QString& AText);

    TAppWindows& FWindows;
    TDefaultSerValues FDefaults;
    TOpActionList FActionList;
    std::unique_ptr<TStyler> FStyler;
    QString FHelpFile;
};

// What the program does before any window exists: the engine's texts, the first-start copies
// of the column sets and the earlier action lists.
void PrepareProgramData();

} // namespace quillon
