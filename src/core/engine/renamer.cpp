#include "core/engine/renamer.h"
#include "platform/file_names.h"

#include "core/engine/file_transfer.h"
#include "platform/fs_entries.h"
#include "translation/language_manager.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace quillon {

namespace {

QString Text(const char16_t* s) {
    return ExecutionText(s);
}

} // namespace

TRenamer::TRenamer(TDisplayMode mode, const TTaskContext& context)
    : TOpBase(TFileOperationType::fotRename, mode, context) {}

TRenamer::~TRenamer() {
    if (FRenameThread.joinable()) {
        {
            std::lock_guard lock(FRenameMutex);
            FRenameStop = true;
        }
        FRenameCv.notify_all();
        FRenameThread.join();
    }
    if (FAheadThread.joinable()) {
        {
            std::lock_guard lock(FAheadMutex);
            FAheadStop = true;
        }
        FAheadCv.notify_all();
        FAheadThread.join();
    }
}

void TRenamer::Reset() {
    WaitAhead();
    PrepareSourceList();
    FPrepared.clear();
    FPrepared.resize(FSourceList.size());
    FReady.assign(FSourceList.size(), 0);
    FBatch.clear();
    FBatchEnd = 0;
    FCache = TPrepareCache();
    FAheadCache = TPrepareCache();
    FTexts.FileGone = Text(u"Umzubenennende Datei existiert nicht mehr");
    FTexts.FolderGone = Text(u"Umzubenennendes Verzeichnis existiert nicht mehr");
    FTexts.FileExists = Text(u"Eine Datei dieses Namens existiert bereits");
    FTexts.FolderExists = Text(u"Ein Verzeichnis dieses Namens existiert bereits");
    FTexts.TooLong = Text(u"Neuer Name ist zu lang");
    FTexts.FolderDone = Text(u"Ordner erfolgreich umbenannt");
    FTexts.FileDone = Text(u"Datei erfolgreich umbenannt");
    const QString pending = Text(u"Noch nicht umbenannt");
    FPrevPathList.reserve(FSourceList.size());
    // Nothing is renamed yet, so an item's current folder and (unless it moves) its new folder
    // follow from its parent alone: built once per parent, not once per item.
    struct TPaths {
        QString Curr, New;
    };
    std::unordered_map<const TSourceInfo*, TPaths> byParent;
    for (TSourceInfo* item : FSourceList) {
        item->SetPrevName(item->CurrName());
        item->SetFailureMsg(pending);
        QString currPath, newPath;
        if (const TSourceInfo* parent = item->Parent()) {
            auto [it, added] = byParent.try_emplace(parent);
            if (added) {
                it->second.Curr = item->CurrPath();
                it->second.New = item->AssembleNewPath();
            }
            currPath = it->second.Curr;
            const bool ownFolder = !item->IsDecoupled() &&
                                   (!std::as_const(*item).MoveInfo().FProceed || item->FIsFolder);
            newPath = ownFolder ? it->second.New : item->NewPath();
        } else {
            currPath = item->CurrPath();
            newPath = item->NewPath();
        }
        switch (FMode) {
        case TDisplayMode::dpmRename:
            item->SetUndoPath(newPath);
            item->SetRedoPath(currPath);
            break;
        case TDisplayMode::dpmUndo:
            item->SetRedoPath(newPath);
            break;
        case TDisplayMode::dpmRedo:
            item->SetUndoPath(newPath);
            break;
        }
        FPrevPathList.append(currPath);
    }
}

const TRenamer::TFolder& TRenamer::FolderOf(const TSourceInfo& item, TPrepareCache& cache) {
    const TSourceInfo* parent = item.Parent();
    TFolder* folder = &cache.ScratchFolder;
    if (parent) {
        auto [it, added] = cache.FolderPaths.try_emplace(parent);
        if (!added)
            return it->second;
        folder = &it->second;
    }
    QString path = item.CurrPath();
    // History copies (undo, redo) carry their folder as text; a run of them shares one.
    if (!parent && !cache.ScratchFolder.Encoded.isNull() && path == cache.ScratchFolder.Path)
        return cache.ScratchFolder;
    folder->Path = std::move(path);
    folder->Encoded = EncodeFileName(folder->Path);
    return *folder;
}

namespace {

// Writes the ASCII name `name` to `d`; false if it holds anything else.
bool CopyAscii(const QString& name, char* d) {
    const QChar* p = name.constData();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c >= 0x80)
            return false;
        d[i] = char(c);
    }
    return true;
}

// The encoded forms of folder + a, then a NUL, then folder + b, in one buffer; `bAt` gets the
// offset of the second. File names are encoded as UTF-8, which maps ASCII to itself and encodes
// the parts of a path apart (the folder ends with a separator).
QByteArray EncodeBothIn(const QByteArray& folder, const QString& a, const QString& b,
                        qsizetype& bAt) {
    const qsizetype f = folder.size();
    bAt = f + a.size() + 1;
    QByteArray r(bAt + f + b.size(), Qt::Uninitialized);
    char* d = r.data();
    std::memcpy(d, folder.constData(), std::size_t(f));
    std::memcpy(d + bAt, folder.constData(), std::size_t(f));
    d[bAt - 1] = '\0';
    if (CopyAscii(a, d + f) && CopyAscii(b, d + bAt + f))
        return r;
    r = folder + EncodeFileName(a);
    r += '\0';
    bAt = r.size();
    r += folder + EncodeFileName(b);
    return r;
}

} // namespace

TFsRules TRenamer::RulesFor(const QString& folder, TPrepareCache& cache) {
    // Items come grouped by folder, so the last answer is usually the one asked for.
    if (!cache.LastRulesFolder.isNull() && folder == cache.LastRulesFolder)
        return cache.LastRules;
    auto it = cache.Rules.constFind(folder);
    if (it == cache.Rules.constEnd())
        it = cache.Rules.insert(folder, RulesForPath(folder));
    cache.LastRulesFolder = folder;
    cache.LastRules = *it;
    return cache.LastRules;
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
    const TFsRules rules = RulesFor(folder, FCache);
    if (IsNameTooLong(item.FNewName, rules) || IsPathTooLong(target, rules))
        return Text(u"Neuer Name ist zu lang");
    return {};
}

TRenamer::TPrepared TRenamer::PrepareOne(int index, TPrepareCache& cache) {
    TPrepared p;
    TSourceInfo* item = FSourceList[index];
    const TFolder& where = FolderOf(*item, cache);
    const QString& folder = where.Path;
    // The rename stays in the item's folder, so that is where the new name must be free. The
    // joined paths as text are built only where they are needed (rarely).
    p.Folder = folder;
    p.Bytes = EncodeBothIn(where.Encoded, item->CurrName(), item->FNewName, p.TargetAt);

    // One look at the source serves the check and the journal. Whether the target is free is
    // left to the no-replace rename itself: it is atomic, so it also catches a target that
    // appears after any check, and the disk stays untouched either way.
    struct stat st {};
    const bool present = ::lstat(p.Source(), &st) == 0;
    const bool isFolder =
        present && (S_ISDIR(st.st_mode) ||
                    (S_ISLNK(st.st_mode) &&
                     EntryKindAt(QString(folder + item->CurrName())) == TEntryKind::Folder));
    const bool isFile = present && !isFolder && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
    if (!item->FIsFolder && !isFile) {
        p.Failure = FTexts.FileGone;
        return p;
    }
    if (item->FIsFolder && !isFolder) {
        p.Failure = FTexts.FolderGone;
        return p;
    }
    p.Id = {quint64(st.st_dev), quint64(st.st_ino)};
    if (FMode != TDisplayMode::dpmRename) {
        p.Failure = ReplacedSince(index, p.Id.Dev, p.Id.Ino);
        if (!p.Failure.isEmpty())
            return p;
    }
    // A UTF-16 unit never takes more than three bytes, so short names and paths need no count.
    const TFsRules rules = RulesFor(folder, cache);
    if ((item->FNewName.size() * 3 > 255 && IsNameTooLong(item->FNewName, rules)) ||
        ((folder.size() + item->FNewName.size()) * 3 >= 4096 &&
         IsPathTooLong(QString(folder + item->FNewName), rules))) {
        p.Failure = FTexts.TooLong;
        return p;
    }
    const QString prevPath = FMode == TDisplayMode::dpmRename ? FPrevPathList[index]
                             : FMode == TDisplayMode::dpmUndo ? item->UndoPath()
                                                              : item->RedoPath();
    p.Copy = THistoryCatalog::MakeHistoryCopy(FOpType, *item, FMode, prevPath, &folder);
    p.Seq = TargetCatalog().IntendIn(FOpType, folder, item->CurrName(), item->FNewName, *p.Copy,
                                     quint64(st.st_dev), quint64(st.st_ino), false);
    return p;
}

void TRenamer::PrepareAhead(int index) {
    // Files do not change each other's paths, so their journal records go out in batches; a
    // folder rename changes the paths below it (also the recorded paths an undo or redo
    // replays), so a folder is prepared alone and ends a batch.
    const auto batchable = [this](int i) {
        return !FSourceList[i]->FIsFolder;
    };
    int end = index + 1;
    if (batchable(index))
        while (end < Count() && end - index < kBatch && batchable(end) && !FReady[end])
            ++end;
    PrepareRange(index, end, FCache);
    for (int i = index; i < end; ++i)
        FReady[i] = 1;
}

void TRenamer::PrepareRange(int begin, int end, TPrepareCache& cache) {
    for (int i = begin; i < end; ++i)
        FPrepared[i] = PrepareOne(i, cache);
    // The records reach the kernel before any of these files is touched.
    TargetCatalog().FlushJournal();
}

void TRenamer::AheadLoop() {
    std::unique_lock lock(FAheadMutex);
    for (;;) {
        FAheadCv.wait(lock,
                      [this] { return FAheadStop || (FAheadBusy && FAheadBegin < FAheadEnd); });
        if (FAheadStop)
            return;
        const int begin = FAheadBegin, end = FAheadEnd;
        lock.unlock();
        PrepareRange(begin, end, FAheadCache);
        lock.lock();
        FAheadBusy = false;
        FAheadCv.notify_all();
    }
}

void TRenamer::WaitAhead() {
    if (!FAheadThread.joinable())
        return;
    std::unique_lock lock(FAheadMutex);
    FAheadCv.wait(lock, [this] { return !FAheadBusy; });
    for (int i = FAheadBegin; i < FAheadEnd; ++i)
        FReady[i] = 1;
    FAheadBegin = FAheadEnd = 0;
    FAheadPending = false;
}

void TRenamer::StartAheadAfter(int index) {
    // A range not yet handed over is where the next one would start: nothing to do until then.
    if (FAheadPending || Count() <= kBatch || FSourceList[index]->FIsFolder)
        return;
    int begin = index + 1;
    while (begin < Count() && FReady[begin])
        ++begin;
    int end = begin;
    while (end < Count() && end - begin < kBatch && !FSourceList[end]->FIsFolder)
        ++end;
    if (end == begin)
        return;
    {
        std::lock_guard lock(FAheadMutex);
        if (FAheadBusy || FAheadBegin < FAheadEnd)
            return; // the last range is not handed over yet
        FAheadBegin = begin;
        FAheadEnd = end;
        FAheadBusy = true;
    }
    FAheadPending = true;
    if (!FAheadThread.joinable())
        FAheadThread = std::thread([this] { AheadLoop(); });
    FAheadCv.notify_all();
}

namespace {

// Names meet when a file system could take them for one: compared case-folded (and composed),
// which errs towards meeting.
std::size_t FoldedNameHash(const QString& name, std::size_t seed) {
    QVarLengthArray<char16_t, 128> folded(name.size());
    const QChar* p = name.constData();
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = p[i].unicode();
        if (c >= 0x80)
            return qHash(name.normalized(QString::NormalizationForm_C).toCaseFolded(), seed);
        folded[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    }
    return qHash(QStringView(folded.data(), folded.size()), seed);
}

} // namespace

bool TRenamer::BatchNamesMeet(int begin, int end) const {
    // A key per name in its folder; two items sharing one could depend on each other's order.
    std::vector<std::pair<std::size_t, int>> keys;
    keys.reserve(std::size_t(end - begin) * 2);
    const QChar* lastFolder = nullptr;
    std::size_t folderHash = 0;
    for (int i = begin; i < end; ++i) {
        const TPrepared& p = FPrepared[i];
        if (p.Folder.constData() != lastFolder) {
            lastFolder = p.Folder.constData();
            folderHash = qHash(p.Folder);
        }
        const TSourceInfo& item = *FSourceList[i];
        const std::size_t curr = FoldedNameHash(item.CurrName(), folderHash);
        const std::size_t next = FoldedNameHash(item.FNewName, folderHash);
        keys.emplace_back(curr, i);
        if (next != curr)
            keys.emplace_back(next, i);
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 1; k < keys.size(); ++k)
        if (keys[k].first == keys[k - 1].first)
            return true;
    return false;
}

void TRenamer::RenameOne(int index) {
    TPrepared& p = FPrepared[index];
    p.Err =
        ::renameat2(AT_FDCWD, p.Source(), AT_FDCWD, p.Target(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    p.Done = true;
}

void TRenamer::RenameGroups() {
    for (;;) {
        const std::size_t g = FNextGroup.fetch_add(1, std::memory_order_relaxed);
        if (g + 1 >= FGroupStarts.size())
            return;
        for (std::size_t k = FGroupStarts[g]; k < FGroupStarts[g + 1]; ++k)
            RenameOne(FBatch[k]);
    }
}

void TRenamer::RenameLoop() {
    std::unique_lock lock(FRenameMutex);
    for (;;) {
        FRenameCv.wait(lock, [this] { return FRenameStop || FRenameBusy; });
        if (FRenameStop)
            return;
        lock.unlock();
        RenameGroups();
        lock.lock();
        FRenameBusy = false;
        FRenameCv.notify_all();
    }
}

void TRenamer::RenameBatchFrom(int index) {
    int end = index;
    while (end < Count() && FReady[end] && !FSourceList[end]->FIsFolder)
        ++end;
    FBatchEnd = end;
    // Another item of the task took the name of one that does not hold its place: that one is
    // left to fail in its turn.
    FBatch.clear();
    for (int i = index; i < end; ++i)
        if (FPrepared[i].Failure.isEmpty() &&
            (FMode != TDisplayMode::dpmRename || FSourceList[i]->HoldsItsPlace()))
            FBatch.push_back(i);
    // Below this, the hand-over costs about what a second thread saves.
    constexpr std::size_t kMinShared = 32;
    if (FBatch.size() < kMinShared || BatchNamesMeet(index, end))
        return;
    // Renames in one folder wait for each other in the kernel: a thread takes a whole folder at
    // a time, the next one free as it is done.
    FGroupStarts.clear();
    std::size_t largest = 0;
    for (std::size_t k = 0; k < FBatch.size();) {
        const QString& folder = FPrepared[FBatch[k]].Folder;
        std::size_t e = k + 1;
        while (e < FBatch.size() && FPrepared[FBatch[e]].Folder == folder)
            ++e;
        FGroupStarts.push_back(k);
        largest = std::max(largest, e - k);
        k = e;
    }
    FGroupStarts.push_back(FBatch.size());
    // Mostly one folder: the second thread would mostly wait.
    if (largest * 4 > FBatch.size() * 3)
        return;
    FNextGroup.store(0, std::memory_order_relaxed);
    {
        std::lock_guard lock(FRenameMutex);
        FRenameBusy = true;
    }
    if (!FRenameThread.joinable())
        FRenameThread = std::thread([this] { RenameLoop(); });
    FRenameCv.notify_all();
    RenameGroups();
    std::unique_lock lock(FRenameMutex);
    FRenameCv.wait(lock, [this] { return !FRenameBusy; });
}

bool TRenamer::DoneAhead(int index) const {
    return index < Count() && FReady[std::size_t(index)] && FPrepared[std::size_t(index)].Done;
}

bool TRenamer::ProcessItem(int index) {
    TSourceInfo* item = FSourceList[index];
    if (!FReady[index]) {
        // The range prepared ahead holds this item, or ends before it.
        WaitAhead();
        if (!FReady[index])
            PrepareAhead(index);
    }
    if (item->FIsFolder) {
        // Renaming a folder changes the paths below it: nothing may be prepared meanwhile.
        WaitAhead();
        FAheadCache = TPrepareCache();
    } else {
        StartAheadAfter(index);
        if (index >= FBatchEnd && FFailureHandling == TFailureHandlingType::fhtIgnoreAll)
            RenameBatchFrom(index);
    }
    TPrepared p = std::move(FPrepared[index]);
    FPrepared[index] = TPrepared();
    FReady[index] = false;
    if (!p.Failure.isEmpty()) {
        item->SetFailureMsg(p.Failure);
        return false;
    }
    THistoryCatalog& catalog = TargetCatalog();
    // Another item of this task took the name in the tree: this item's file was gone (the
    // rename never replaces), and what now carries the name is that other item's file.
    if (!p.Done && FMode == TDisplayMode::dpmRename && !item->HoldsItsPlace()) {
        catalog.Abandon(p.Seq);
        item->SetFailureMsg(item->FIsFolder ? FTexts.FolderGone : FTexts.FileGone);
        return false;
    }
    // The common case in one call; any failure is settled by the full no-replace rename (its
    // fallbacks, a case-only rename), which also decides the error.
    std::error_code ec;
    if (p.Done ? p.Err != 0
               : ::renameat2(AT_FDCWD, p.Source(), AT_FDCWD, p.Target(), RENAME_NOREPLACE) != 0)
        ec = RenameNoReplace(p.Folder + item->CurrName(), p.Folder + item->FNewName);
    if (ec) {
        catalog.Abandon(p.Seq);
        if (ec == std::errc::file_exists)
            item->SetFailureMsg(EntryKindAt(p.Folder + item->FNewName) == TEntryKind::Folder
                                    ? FTexts.FolderExists
                                    : FTexts.FileExists);
        else
            item->SetFailureMsg(SystemErrorText(ec));
        if (item->FailureMsg().isEmpty())
            item->SetFailureMsg(Text(u"Unbekannter Konflikt"));
        return false;
    }
    catalog.Commit(FOpType, std::move(p.Copy), p.Seq, p.Id);
    if (item->FIsFolder)
        FCache.FolderPaths.clear();
    TSourceInfo* renamed = FMode == TDisplayMode::dpmRename ? item : FindLiveItem(*item);
    if (renamed) {
        // Re-keying drops a stale sibling node of the new name; the folder cache must not
        // outlive a node it is keyed on.
        const TSourceInfo* parent = renamed->Parent();
        const int siblings = parent ? parent->ChildCount() : 0;
        renamed->SetCurrName(item->FNewName);
        if (parent && parent->ChildCount() < siblings) {
            // A node went: neither cache may keep it as a key.
            WaitAhead();
            FCache.FolderPaths.clear();
            FAheadCache.FolderPaths.clear();
        }
    }
    item->SetFailureMsg(item->FIsFolder ? FTexts.FolderDone : FTexts.FileDone);
    return true;
}

} // namespace quillon
