/*
 * Keeps a single list of every German text constant of the preview area. AllTexts returns that
 * list, Register hands each entry to the language manager, and Tr translates one text at a time,
 * using the German text itself as the lookup key.
 */
#include "ui/preview/preview_texts.h"

#include "translation/language_manager.h"

namespace quillon::preview_texts {

namespace {

// Each constant in the header has to appear here as well. Otherwise Register never adds it and
// AllTexts leaves it out, even though Tr can still be called with it.
const char* const Texts[] = {Undo,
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
                             UnknownConflict};

} // namespace

QStringList AllTexts() {
    // Each entry is decoded as UTF-8 because the texts contain umlauts. The result keeps the order
    // of the array.
    QStringList texts;
    for (const char* t : Texts)
        texts.append(QString::fromUtf8(t));
    return texts;
}

// Called by windows that show these texts before their first translation, as the selection page
// does in its constructor.
void Register() {
    for (const QString& t : AllTexts())
        LanguageManager().Add(t);
}

// The German text is decoded and passed as the key; what comes back for an unknown key is up to
// the language manager.
QString Tr(const char* german) {
    return LanguageManager().Translate(QString::fromUtf8(german));
}

} // namespace quillon::preview_texts
