/*
 * Maps category captions and list names to folders and ".arl" files under the templates folder,
 * and carries out creating, renaming, deleting and transferring on them, reporting each outcome as
 * a TLibraryResult. Paths are built from IsSafeFileBaseName-checked names or from fixed captions.
 * The general caption maps to the "Default" sub-folder. The samples caption maps to the program's
 * per-language folder, which these functions never write to. Whole folders are deleted through a
 * replaceable trash function held in a function-local static.
 */
#include "persistence/action_list_library.h"

#include "core/settings/data_folder.h"
#include "persistence/column_info.h"
#include "persistence/persistence_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

namespace {

const QString DefaultFolderName = u"Default"_s;
const QString ListExtension = u".arl"_s;

// A function-local static, so it is built on first use; it stays empty until
// SetMoveToTrashFunction installs a function.
std::function<bool(const QString&)>& TrashFunction() {
    static std::function<bool(const QString&)> f;
    return f;
}

bool MoveToTrash(const QString& path) {
    // An empty function falls back to QFile::moveToTrash, which is why setting a null function
    // restores the default.
    if (TrashFunction())
        return TrashFunction()(path);
    return QFile::moveToTrash(path);
}

// "Default" is reserved because it is the folder of the general caption, so a user category under
// that name would share its folder.
bool IsReservedCategoryName(const QString& name) {
    return name == DefaultFolderName || IsFixedCategory(name);
}

} // namespace

QString GetTemplatesFolder() {
    return GetDataFolder() + u"TemplatesV2/"_s;
}

QString GeneralCategoryCaption() {
    return PersistenceText(u"Allgemein"_s);
}
QString SamplesCategoryCaption() {
    return PersistenceText(u"Beispiele"_s);
}

bool IsFixedCategory(const QString& ACategory) {
    return ACategory == GeneralCategoryCaption() || ACategory == SamplesCategoryCaption();
}

QString GetSamplesFolder(const QString& AProgramFolder, TLanguageType ALanguage) {
    return QDir(AProgramFolder)
        .filePath(u"Languages/"_s + EnumToName(ALanguage) + u"/Templates/"_s);
}

QString GetSamplesFolder() {
    return GetSamplesFolder(GetProgramFolder(), LanguageManager().Language());
}

QString GetCategoryFolder(const QString& ACategory) {
    // The general caption maps to the "Default" folder, never to a folder named after the caption.
    if (ACategory == GeneralCategoryCaption())
        return GetTemplatesFolder() + DefaultFolderName + u'/';
    // Empty for the samples caption, so rename, delete and transfer-target calls built on this
    // function refuse the samples as a user category.
    if (ACategory == SamplesCategoryCaption() || !IsSafeFileBaseName(ACategory))
        return {};
    return GetTemplatesFolder() + ACategory + u'/';
}

QString GetListFileName(const QString& ACategory, const QString& AName) {
    const QString folder = GetCategoryFolder(ACategory);
    // Both the category and the list name must pass; callers read an empty result as
    // lirInvalidName.
    if (folder.isEmpty() || !IsSafeFileBaseName(AName))
        return {};
    return folder + AName + ListExtension;
}

QString GetListFileName(const TActionListLoadInfo& AInfo) {
    // Samples ignore AInfo.Category and are looked up in the samples folder of the current
    // interface language.
    if (AInfo.ListType == TActionListType::altSample)
        return IsSafeFileBaseName(AInfo.Name) ? GetSamplesFolder() + AInfo.Name + ListExtension
                                              : QString();
    return GetListFileName(AInfo.Category, AInfo.Name);
}

QStringList GetCategories() {
    // The two fixed captions always come first; the "Default" folder is skipped below because it
    // is already shown as the general caption.
    QStringList categories{GeneralCategoryCaption(), SamplesCategoryCaption()};
    QDirIterator it(GetTemplatesFolder(), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name != DefaultFolderName)
            categories << name;
    }
    return categories;
}

QStringList GetListNames(const QString& AFolder) {
    QStringList names;
    if (AFolder.isEmpty())
        return names;
    // Sub-folders are searched too, and only base names are kept, so the same name in two
    // sub-folders appears twice; completeBaseName turns "a.b.arl" into "a.b".
    QDirIterator it(AFolder, {u"*.arl"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        names << it.fileInfo().completeBaseName();
    }
    return names;
}

QStringList GetCategoryListNames(const QString& ACategory) {
    if (ACategory == SamplesCategoryCaption())
        return GetListNames(GetSamplesFolder());
    return GetListNames(GetCategoryFolder(ACategory));
}

TLibraryResult CreateCategory(const QString& AName) {
    if (!IsSafeFileBaseName(AName))
        return TLibraryResult::lirInvalidName;
    const QString folder = GetTemplatesFolder() + AName;
    // The reserved check covers "Default" and both captions; any existing file or folder under the
    // name also counts as taken.
    if (IsReservedCategoryName(AName) || QFileInfo::exists(folder))
        return TLibraryResult::lirExists;
    // mkpath also creates the templates folder itself when it does not exist yet.
    return QDir().mkpath(folder) ? TLibraryResult::lirOk : TLibraryResult::lirFailed;
}

TLibraryResult RenameCategory(const QString& AOldName, const QString& ANewName) {
    if (!IsSafeFileBaseName(AOldName) || !IsSafeFileBaseName(ANewName) ||
        IsReservedCategoryName(AOldName))
        return TLibraryResult::lirInvalidName;
    const QString from = GetTemplatesFolder() + AOldName;
    const QString to = GetTemplatesFolder() + ANewName;
    // The source is checked before the target, so a missing old category reports lirNotFound even
    // when the new name is also taken.
    if (!QFileInfo(from).isDir())
        return TLibraryResult::lirNotFound;
    if (IsReservedCategoryName(ANewName) || QFileInfo::exists(to))
        return TLibraryResult::lirExists;
    return QDir().rename(from, to) ? TLibraryResult::lirOk : TLibraryResult::lirFailed;
}

bool CategoryHasContent(const QString& ACategory) {
    const QString folder = GetCategoryFolder(ACategory);
    // Hidden entries count, so a folder holding only hidden files has content; samples and unsafe
    // names give false through the empty folder.
    return !folder.isEmpty() &&
           !QDir(folder)
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty();
}

TLibraryResult DeleteCategory(const QString& ACategory) {
    // The reserved check keeps the general category and the samples from being deleted.
    if (!IsSafeFileBaseName(ACategory) || IsReservedCategoryName(ACategory))
        return TLibraryResult::lirInvalidName;
    const QString folder = GetTemplatesFolder() + ACategory;
    if (!QFileInfo(folder).isDir())
        return TLibraryResult::lirNotFound;
    return MoveToTrash(folder) ? TLibraryResult::lirOk : TLibraryResult::lirFailed;
}

TLibraryResult RenameList(const QString& ACategory, const QString& AOldName,
                          const QString& ANewName) {
    const QString from = GetListFileName(ACategory, AOldName);
    const QString to = GetListFileName(ACategory, ANewName);
    // Order of checks: names first, then the source's existence, then whether the target is taken.
    if (from.isEmpty() || to.isEmpty())
        return TLibraryResult::lirInvalidName;
    if (!QFileInfo::exists(from))
        return TLibraryResult::lirNotFound;
    if (QFileInfo::exists(to))
        return TLibraryResult::lirExists;
    return QFile::rename(from, to) ? TLibraryResult::lirOk : TLibraryResult::lirFailed;
}

TLibraryResult DeleteList(const QString& ACategory, const QString& AName, QString* AMessage) {
    const QString file = GetListFileName(ACategory, AName);
    if (file.isEmpty())
        return TLibraryResult::lirInvalidName;
    if (QFile::remove(file))
        return TLibraryResult::lirOk;
    if (AMessage)
        *AMessage = DeleteFailedMessage(file);
    // The message is set on any failure; whether the file still exists decides between lirFailed
    // and lirNotFound.
    return QFileInfo::exists(file) ? TLibraryResult::lirFailed : TLibraryResult::lirNotFound;
}

QString FreeListName(const QString& AFolder, const QString& AName) {
    const QDir folder(AFolder);
    if (!folder.exists(AName + ListExtension))
        return AName;
    // Counts up without a bound until a name is free. Example: with "Trip.arl" and "Trip(1).arl"
    // present, "Trip" yields "Trip(2)".
    for (int i = 1;; ++i) {
        const QString candidate = AName + u'(' + QString::number(i) + u')';
        if (!folder.exists(candidate + ListExtension))
            return candidate;
    }
}

TLibraryResult TransferLists(const QString& ASourceCategory, const QStringList& ANames,
                             const QString& ATargetCategory, bool AMove) {
    const bool fromSamples = ASourceCategory == SamplesCategoryCaption();
    const QString source = fromSamples ? GetSamplesFolder() : GetCategoryFolder(ASourceCategory);
    const QString target = GetCategoryFolder(ATargetCategory);
    if (source.isEmpty() || target.isEmpty() || ATargetCategory == SamplesCategoryCaption())
        return TLibraryResult::lirInvalidName;
    // Creates the target folder, such as "Default" for the general category, before the first file
    // arrives there.
    if (!QDir().mkpath(target))
        return TLibraryResult::lirFailed;
    // Names are handled in order and a failure returns at once, so lists already transferred stay
    // where they went.
    for (const QString& name : ANames) {
        if (!IsSafeFileBaseName(name))
            return TLibraryResult::lirInvalidName;
        const QString from = source + name + ListExtension;
        if (!QFileInfo::exists(from))
            return TLibraryResult::lirNotFound;
        // A free name in the target means an existing list is never overwritten; moving within one
        // category gives the list a numbered name.
        const QString to = target + FreeListName(target, name) + ListExtension;
        // Samples are copied even when AMove is set, so the program's sample folder is never
        // changed.
        const bool ok = AMove && !fromSamples ? QFile::rename(from, to) : QFile::copy(from, to);
        if (!ok)
            return TLibraryResult::lirFailed;
        if (!AMove || fromSamples)
            QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
    return TLibraryResult::lirOk;
}

bool CopyEarlierTemplates() {
    const QString target = GetTemplatesFolder();
    const QString source = GetDataFolder() + u"Templates"_s;
    // Runs only while the new templates folder is missing, so once it exists the copy is never
    // repeated.
    if (QFileInfo::exists(target) || !QFileInfo(source).isDir())
        return false;
    // The earlier lists land in "Default", i.e. under the general caption.
    return CopyFolderRecursively(source, target + DefaultFolderName);
}

QString ListExistsMessage(const QString& AName) {
    return PersistenceText(u"Es existiert bereits eine Aktionsliste mit dem Namen:"_s) + u'\n' +
           u'"' + AName + u'"';
}

QString CategoryExistsMessage() {
    return PersistenceText(u"Es existiert bereits eine Kategorie mit diesem Namen!"_s);
}

QString DeleteFailedMessage(const QString& AFileName) {
    return PersistenceText(u"Die Datei konnte nicht gelöscht werden:"_s) + u'\n' + u'"' +
           QDir::toNativeSeparators(AFileName) + u'"';
}

QString IncompatibleListMessage() {
    return PersistenceText(u"Die Aktionsliste ist mit dieser Programmversion nicht kompatibel!"_s);
}

QString InvalidNameMessage(const QString& AName) {
    return PersistenceText(u"Der Name \"%s1\" ist als Dateiname nicht zulässig."_s, AName);
}

void SetMoveToTrashFunction(std::function<bool(const QString&)> AFunction) {
    // Assigning an empty function makes MoveToTrash use QFile::moveToTrash again.
    TrashFunction() = std::move(AFunction);
}

} // namespace quillon
