#include "ui/preview/preview_texts.h"

#include "translation/language_manager.h"

namespace quillon::preview_texts {

void Register() {
    for (const char* t : {Undo,
                          Redo,
                          Apply,
                          Conflicts,
                          Changes,
                          Folders,
                          Files,
                          ShowInFileManager,
                          Open,
                          SelectAll,
                          InvertSel,
                          SelectedItems,
                          ActivateExcl,
                          Activate,
                          Deactivate,
                          Remove,
                          Move,
                          ToTop,
                          Up,
                          Down,
                          ToBottom,
                          Unite,
                          UniteTop,
                          UniteBottom,
                          SelectByState,
                          SelectChecked,
                          SelectUnchecked,
                          RenameManually,
                          ClearList,
                          SelectionHeading,
                          PreviewList,
                          ExportTitle,
                          Encoding,
                          ExportFailed,
                          QuickRenameCaption,
                          QuickRenameHeading,
                          CurrentName,
                          NewName,
                          RenameButton,
                          UnknownConflict})
        LanguageManager().Add(QString::fromUtf8(t));
}

QString Tr(const char* german) {
    return LanguageManager().Translate(QString::fromUtf8(german));
}

} // namespace quillon::preview_texts
