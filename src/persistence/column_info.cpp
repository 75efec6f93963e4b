/*
 * Keeps a column set as an ordered vector of TColumnInfo and converts sets to and from XML shaped
 * as "Columns", then "Item", then "TColumnInfo" with "Kind" and "Width". Sets read from files or
 * built as the default start with the fixed column, which AssignCurrentColumns and AssignProfile
 * drop again. It also maps named sets to files in the view profiles folder, checks base names for
 * every persisted name, and copies folders for first-start setup. Missing or unreadable set files
 * fall back to the default set.
 */
#include "persistence/column_info.h"

#include "core/settings/data_folder.h"
#include "persistence/persistence_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace quillon {

void TColumnInfoList::Add(TSortKind AKind) {
    FItems.emplace_back(AKind);
}

void TColumnInfoList::Remove(TSortKind AKind) {
    // Searched from the back so the last matching entry goes; std::next(it).base() is the forward
    // iterator of the same element. Example: kinds [A, B, A] minus A give [A, B].
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if (it->FKind == AKind) {
            FItems.erase(std::next(it).base());
            return;
        }
    }
}

bool TColumnInfoList::ContainsKind(TSortKind AKind) const {
    return std::any_of(FItems.begin(), FItems.end(),
                       [AKind](const TColumnInfo& c) { return c.FKind == AKind; });
}

void TColumnInfoList::MoveItem(int AIndex, TListMoveDirection ADirection) {
    const int other = ADirection == TListMoveDirection::lmdUp ? AIndex - 1 : AIndex + 1;
    // Example: moving index 0 up gives other = -1 and nothing happens; moving the last index down
    // gives other = Count() and nothing happens.
    if (AIndex < 0 || AIndex >= Count() || other < 0 || other >= Count())
        return;
    std::swap(FItems[AIndex], FItems[other]);
}

void TColumnInfoList::AssignCurrentColumns(const std::vector<TColumnInfo>& AListViewColumns) {
    FItems.clear();
    // The first list view column is the fixed one; with one column or none the list stays empty.
    if (AListViewColumns.size() > 1)
        FItems.assign(AListViewColumns.begin() + 1, AListViewColumns.end());
}

bool TColumnInfoList::AssignProfile(const QString& AProfileName, QString* AError) {
    const TColumnSetRead read = LoadColumnSet(GetProfileFileName(AProfileName));
    // The columns are assigned even on error, so a damaged file leaves the default set without its
    // fixed column in the list while false is returned.
    AssignCurrentColumns(read.Columns.Items());
    if (AError)
        *AError = read.Error;
    return read.Error.isEmpty();
}

void ReadColumnInfo(const TXmlElement& AElement, TColumnInfo& AInfo) {
    if (const TXmlElement* kind = AElement.Child(u"Kind")) {
        // An unknown kind name leaves FKind as it was.
        if (auto k = EnumFromName<TSortKind>(kind->Text()))
            AInfo.FKind = *k;
    }
    if (const TXmlElement* width = AElement.Child(u"Width")) {
        bool ok = false;
        // Surrounding blanks are accepted; text that is not a number keeps the existing width.
        const int w = width->Text().trimmed().toInt(&ok);
        if (ok)
            AInfo.FWidth = w;
    }
}

void WriteColumnInfo(TXmlWriter& AWriter, const TColumnInfo& AInfo) {
    AWriter.Begin(u"TColumnInfo");
    AWriter.Element(u"Kind", EnumToName(AInfo.FKind));
    AWriter.Element(u"Width", QString::number(AInfo.FWidth));
    AWriter.End();
}

TColumnInfoList DefaultColumnSet() {
    TColumnInfoList list;
    // The fixed column has its own width; the columns added below get DefaultColumnWidth.
    list.Append(TColumnInfo(TSortKind::sokNone, FixedColumnWidth));
    for (auto k : {TSortKind::sokCurrentName, TSortKind::sokNewName, TSortKind::sokCurrentPath,
                   TSortKind::sokNewPath})
        list.Add(k);
    return list;
}

TColumnSetRead LoadColumnSet(const QString& AFileName) {
    TColumnSetRead result;
    QByteArray bytes;
    const TReadFileStatus status = ReadWholeFile(AFileName, bytes);
    // A missing file is no error: the default set with an empty Error.
    if (status == TReadFileStatus::rfsMissing) {
        result.Columns = DefaultColumnSet();
        return result;
    }
    TXmlParseResult doc;
    if (status == TReadFileStatus::rfsOk)
        doc = ParseXml(bytes);
    else if (status == TReadFileStatus::rfsEmpty)
        doc.Error = PersistenceText(u"Die Datei ist leer."_s);
    else
        doc.Error = PersistenceText(u"Die Datei ist zu groß oder nicht lesbar."_s);
    // Parse errors, empty files and unreadable files all arrive here without a root; the message
    // names the file.
    if (!doc.Root) {
        result.Columns = DefaultColumnSet();
        result.Error = ReadErrorMessage(AFileName, doc.Error);
        return result;
    }
    result.Columns.Append(TColumnInfo(TSortKind::sokNone, FixedColumnWidth));
    for (const auto& item : doc.Root->Children()) {
        // Only an Item with exactly one child element is read; the name of that child is not
        // checked.
        if (item->ChildCount() != 1)
            continue;
        TColumnInfo info;
        ReadColumnInfo(*item->FirstChild(), info);
        result.Columns.Append(info);
    }
    return result;
}

bool SaveColumnSet(const TColumnInfoList& AList, const QString& AFileName) {
    if (AFileName.isEmpty())
        return false;
    TXmlWriter w;
    w.Begin(u"Columns");
    // Each column is wrapped in an Item so LoadColumnSet finds it as the single child it reads
    // through FirstChild.
    for (const TColumnInfo& c : AList.Items()) {
        w.Begin(u"Item");
        WriteColumnInfo(w, c);
        w.End();
    }
    w.End();
    return WriteFileAtomically(AFileName, w.Bytes());
}

QString GetViewProfilesFolder() {
    return GetDataFolder() + u"ViewProfiles/"_s;
}

bool IsSafeFileBaseName(const QString& AName) {
    // Only whitespace-only names fail the blank test; names with leading or trailing blanks pass.
    if (AName.trimmed().isEmpty() || AName == u"."_s || AName == u".."_s || AName.contains(u'/') ||
        AName.contains(u'\\'))
        return false;
    // Code points below 0x20 are refused, e.g. "a\tb" fails.
    return std::none_of(AName.begin(), AName.end(), [](QChar c) { return c.unicode() < 0x20; });
}

QString GetProfileFileName(const QString& AName) {
    if (!IsSafeFileBaseName(AName))
        return {};
    return GetViewProfilesFolder() + AName + u".xml"_s;
}

QString GetCurrentSetFileName() {
    const QString current = GetDataFolder() + u"ViewProfile.xml"_s;
    const QString earlier = GetViewProfilesFolder() + u"Default.xml"_s;
    // The move happens only when the current file is missing; its result is ignored and the
    // current path is returned either way.
    if (!QFileInfo::exists(current) && QFileInfo(earlier).isFile())
        QFile::rename(earlier, current);
    return current;
}

QStringList GetProfileNames() {
    QStringList names;
    // Without the sub-directory flag only sets directly in the folder are listed.
    QDirIterator it(GetViewProfilesFolder(), {u"*.xml"_s}, QDir::Files);
    while (it.hasNext()) {
        it.next();
        names << it.fileInfo().completeBaseName();
    }
    return names;
}

bool RenameProfile(const QString& AOldName, const QString& ANewName) {
    const QString from = GetProfileFileName(AOldName);
    const QString to = GetProfileFileName(ANewName);
    // An existing target is refused, so a rename never overwrites another set.
    if (from.isEmpty() || to.isEmpty() || QFileInfo::exists(to))
        return false;
    return QFile::rename(from, to);
}

bool DeleteProfile(const QString& AName) {
    const QString file = GetProfileFileName(AName);
    return !file.isEmpty() && QFile::remove(file);
}

bool CopyFolderRecursively(const QString& ASource, const QString& ATarget) {
    const QDir source(ASource);
    if (!source.exists() || !QDir().mkpath(ATarget))
        return false;
    bool ok = true;
    const auto entries =
        source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(ATarget).filePath(entry.fileName());
        // Tested before isDir, which would follow the link.
        if (entry.isSymLink())
            continue; // never follow links out of the copied folder
        if (entry.isDir()) {
            // The recursive call comes before "&& ok" so later entries are still copied after a
            // failure; the failure shows in the result.
            ok = CopyFolderRecursively(entry.absoluteFilePath(), target) && ok;
        } else {
            if (QFileInfo::exists(target))
                QFile::remove(target);
            const bool copied = QFile::copy(entry.absoluteFilePath(), target);
            // Copies of read-only program files must stay editable by the user.
            if (copied)
                QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            ok = copied && ok;
        }
    }
    return ok;
}

bool CopyProgramViewProfiles(const QString& AProgramFolder) {
    const QString target = GetViewProfilesFolder();
    const QString source = QDir(AProgramFolder).filePath(u"ViewProfiles"_s);
    // Runs only while the data folder has no view profiles folder, so it copies at most once.
    if (QFileInfo::exists(target) || !QFileInfo(source).isDir())
        return false;
    return CopyFolderRecursively(source, target);
}

} // namespace quillon
