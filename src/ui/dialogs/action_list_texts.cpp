/*
 * Keeps the table of German source texts that the action-list dialogs use, registers them with the
 * language manager, and translates through it, with the German text serving as the key.
 */
#include "ui/dialogs/action_list_texts.h"

#include "translation/language_manager.h"

namespace quillon::action_list_texts {

namespace {

// Register and AllTexts go through this table only, so a text missing here is not added by
// Register.
const char* const Texts[] = {TxtRenameActionTitle,
                             TxtRenameListTitle,
                             TxtRenameCategoryTitle,
                             TxtOldName,
                             TxtNewName,
                             TxtRenameButton,
                             TxtCancelButton,
                             TxtNewTitle,
                             TxtNewHeading,
                             TxtNameLabel,
                             TxtOkButton,
                             TxtLoadTitle,
                             TxtSaveTitle,
                             TxtLoadButton,
                             TxtSaveButton,
                             TxtAppendCheck,
                             TxtSettingsPanel,
                             TxtLoadFilter,
                             TxtLoadSort,
                             TxtLoadView,
                             TxtCategories,
                             TxtLists,
                             TxtNewCategory,
                             TxtDeleteCategory,
                             TxtDeleteList,
                             TxtCopyTo,
                             TxtMoveTo,
                             TxtDeleteCategoryQuestion,
                             TxtCategoryNotDeleted,
                             TxtListsNotTransferred,
                             TxtReplaceQuestion};

} // namespace

// Returns the texts in table order, each decoded from UTF-8.
QStringList AllTexts() {
    QStringList texts;
    for (const char* t : Texts)
        texts.append(QString::fromUtf8(t));
    return texts;
}

void Register() {
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
}

QString Tr(const char* AGerman) {
    return LanguageManager().Translate(QString::fromUtf8(AGerman));
}

QString Tr(const char* AGerman, const QString& AParam1) {
    // AParam1 is handed to GetWithParam together with the German key.
    return LanguageManager().GetWithParam(QString::fromUtf8(AGerman), AParam1);
}

// Removes a single trailing colon, for example "Name:" becomes "Name"; any other text is returned
// unchanged.
QString WithoutColon(QString AText) {
    if (AText.endsWith(u':'))
        AText.chop(1);
    return AText;
}

} // namespace quillon::action_list_texts
