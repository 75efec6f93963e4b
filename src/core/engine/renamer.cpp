#include "core/engine/renamer.h"

#include "core/engine/file_transfer.h"
#include "platform/fs_entries.h"
#include "translation/language_manager.h"

namespace quillon {

namespace {

QString Text(const char16_t* s) {
    // Registered once; translated at each use.
    static const bool registered = [] {
        for (const char16_t* t :
             {u"Noch nicht umbenannt", u"Umzubenennende Datei existiert nicht mehr",
              u"Umzubenennendes Verzeichnis existiert nicht mehr",
              u"Eine Datei dieses Namens existiert bereits",
              u"Ein Verzeichnis dieses Namens existiert bereits", u"Neuer Name ist zu lang",
              u"Unbekannter Konflikt", u"Ordner erfolgreich umbenannt",
              u"Datei erfolgreich umbenannt"})
            LanguageManager().Add(QString::fromUtf16(t));
        return true;
    }();
    (void)registered;
    return LanguageManager().Translate(QString::fromUtf16(s));
}

} // namespace

TRenamer::TRenamer(TDisplayMode mode, const TTaskContext& context)
    : TOpBase(TFileOperationType::fotRename, mode, context) {}

void TRenamer::Reset() {
    PrepareSourceList();
    const QString pending = Text(u"Noch nicht umbenannt");
    FPrevPathList.reserve(FSourceList.size());
    for (TSourceInfo* item : FSourceList) {
        item->FPrevName = item->CurrName();
        item->FFailureMsg = pending;
        const QString newPath = item->NewPath();
        switch (FMode) {
        case TDisplayMode::dpmRename:
            item->FUndoPath = newPath;
            item->FRedoPath = item->CurrPath();
            break;
        case TDisplayMode::dpmUndo:
            item->FRedoPath = newPath;
            break;
        case TDisplayMode::dpmRedo:
            item->FUndoPath = newPath;
            break;
        }
        FPrevPathList.append(item->CurrPath());
    }
}

TFsRules TRenamer::RulesFor(const QString& folder) {
    auto it = FRules.constFind(folder);
    if (it != FRules.constEnd())
        return *it;
    const TFsRules rules = RulesForPath(folder);
    FRules.insert(folder, rules);
    return rules;
}

QString TRenamer::CheckBeforeRename(const TSourceInfo& item) {
    const QString folder = item.CurrPath();
    const QString source = folder + item.CurrName();
    // The rename stays in the item's folder, so that is where the new name must be free.
    const QString target = folder + item.FNewName;
    const TEntryKind kind = EntryKindAt(source);
    if (!item.FIsFolder && kind != TEntryKind::File)
        return Text(u"Umzubenennende Datei existiert nicht mehr");
    if (item.FIsFolder && kind != TEntryKind::Folder)
        return Text(u"Umzubenennendes Verzeichnis existiert nicht mehr");
    switch (TargetEntryNotSelf(target, source)) {
    case TEntryKind::None:
        break;
    case TEntryKind::Folder:
        return Text(u"Ein Verzeichnis dieses Namens existiert bereits");
    default:
        return Text(u"Eine Datei dieses Namens existiert bereits");
    }
    const TFsRules rules = RulesFor(folder);
    if (IsNameTooLong(item.FNewName, rules) || IsPathTooLong(target, rules))
        return Text(u"Neuer Name ist zu lang");
    return {};
}

bool TRenamer::ProcessItem(int index) {
    TSourceInfo* item = FSourceList[index];
    item->FFailureMsg = CheckBeforeRename(*item);
    if (!item->FFailureMsg.isEmpty())
        return false;
    const QString folder = item->CurrPath();
    const QString source = folder + item->CurrName();
    const QString target = folder + item->FNewName;
    const QString prevPath = FMode == TDisplayMode::dpmRename ? FPrevPathList[index]
                             : FMode == TDisplayMode::dpmUndo ? item->FUndoPath
                                                              : item->FRedoPath;
    THistoryCatalog& catalog = TargetCatalog();
    auto copy = THistoryCatalog::MakeHistoryCopy(FOpType, *item, FMode, prevPath);
    const quint64 seq = catalog.Intend(FOpType, source, target, *copy);
    const std::error_code ec = RenameNoReplace(source, target);
    if (ec) {
        catalog.Abandon(seq);
        if (ec == std::errc::file_exists)
            item->FFailureMsg = Text(u"Eine Datei dieses Namens existiert bereits");
        else
            item->FFailureMsg = SystemErrorText(ec);
        if (item->FFailureMsg.isEmpty())
            item->FFailureMsg = Text(u"Unbekannter Konflikt");
        return false;
    }
    catalog.Commit(FOpType, std::move(copy), seq);
    if (FMode == TDisplayMode::dpmRename) {
        item->SetCurrName(item->FNewName);
    } else if (TSourceInfo* live = FindLiveItem(*item)) {
        live->SetCurrName(item->FNewName);
    }
    item->FFailureMsg =
        Text(item->FIsFolder ? u"Ordner erfolgreich umbenannt" : u"Datei erfolgreich umbenannt");
    return true;
}

} // namespace quillon
