#pragma once

#include "core/settings/settings.h"
#include "translation/language_manager.h"

#include <QString>
#include <QStringList>

#include <functional>

// Where action lists lie: user lists in "TemplatesV2" in the data folder, one sub-folder per
// category ("Default" is shown as "Allgemein"); read-only samples in the program folder under
// "Languages/<language>/Templates", shown as "Beispiele". Every name that reaches the disk is
// checked to stay a plain name inside its folder.
namespace quillon {

enum class TActionListType { altUser, altSample };
QUILLON_ENUM_NAMES(TActionListType, "altUser", "altSample");

// What the load and save dialogs return.
struct TActionListLoadInfo {
    TActionListType ListType = TActionListType::altUser;
    QString Category; // display name
    QString Name;     // without ".arl"; empty when the dialog was cancelled
    bool Append = false;
    TAclLoadTypes LoadTypes;
};

enum class TLibraryResult {
    lirOk,
    lirInvalidName, // blank, or would leave its folder
    lirExists,      // the target name is taken
    lirNotFound,
    lirFailed, // the file system refused
};

// "<data folder>/TemplatesV2/"
QString GetTemplatesFolder();
// The translated captions of the two fixed categories.
QString GeneralCategoryCaption();
QString SamplesCategoryCaption();
bool IsFixedCategory(const QString& ACategory);
// "<program folder>/Languages/<lngDe|lngEn>/Templates/"
QString GetSamplesFolder(const QString& AProgramFolder, TLanguageType ALanguage);
QString GetSamplesFolder(); // program folder and current interface language

// The folder of a user category (ends with a separator); empty for an unsafe name and for
// "Beispiele", which is no user category.
QString GetCategoryFolder(const QString& ACategory);
// The file of a user list; empty for an unsafe category or list name.
QString GetListFileName(const QString& ACategory, const QString& AName);
// The file of a list as the load dialog names it (samples or user list); empty if unsafe.
QString GetListFileName(const TActionListLoadInfo& AInfo);

// "Allgemein", "Beispiele", then every sub-folder of "TemplatesV2" except "Default", in the
// order the file system lists them.
QStringList GetCategories();
// The names of the "*.arl" files in a folder and all folders below it.
QStringList GetListNames(const QString& AFolder);
QStringList GetCategoryListNames(const QString& ACategory); // "Beispiele" included

TLibraryResult CreateCategory(const QString& AName);
TLibraryResult RenameCategory(const QString& AOldName, const QString& ANewName);
bool CategoryHasContent(const QString& ACategory);
// Moves the category's folder with its contents to the trash.
TLibraryResult DeleteCategory(const QString& ACategory);

TLibraryResult RenameList(const QString& ACategory, const QString& AOldName,
                          const QString& ANewName);
// Deletes the file (not to the trash); AMessage gets the text to show when that fails.
TLibraryResult DeleteList(const QString& ACategory, const QString& AName,
                          QString* AMessage = nullptr);
// The name under which a list can be stored in a folder: the name itself, or the name followed
// by "(1)", "(2)", ... (no blank), the first that is free.
QString FreeListName(const QString& AFolder, const QString& AName);
// Copies (or moves) lists of a category ("Beispiele" only copies) into a user category, each
// under a free name. Stops at the first failure.
TLibraryResult TransferLists(const QString& ASourceCategory, const QStringList& ANames,
                             const QString& ATargetCategory, bool AMove);

// First start after an update: when "TemplatesV2" does not exist, copies the contents of
// "Templates" (lists of the earlier format) into "TemplatesV2/Default". Returns whether
// something was copied.
bool CopyEarlierTemplates();

// The texts shown for the library's outcomes (translated).
QString ListExistsMessage(const QString& AName);
QString CategoryExistsMessage();
QString DeleteFailedMessage(const QString& AFileName);
QString IncompatibleListMessage();
QString InvalidNameMessage(const QString& AName);

// How folders reach the trash; QFile::moveToTrash unless replaced (tests, platforms without a
// trash). A null function restores the default.
void SetMoveToTrashFunction(std::function<bool(const QString&)> AFunction);

} // namespace quillon
