#include "core/items/folder_loader.h"
#include "core/items/source_info_meta.h"
#include "platform/file_names.h"

#include "core/items/source_root.h"
#include "metadata/meta_info.h"
#include "platform/fs_entries.h"
#include "platform/fs_paths.h"
#include "platform/fs_rules.h"

#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <thread>

namespace quillon {

namespace {

// A folder opened for listing; closes itself.
class TDirHandle {
public:
    explicit TDirHandle(const QString& path) {
        const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            FDir = ::fdopendir(fd);
            if (!FDir)
                ::close(fd);
        }
    }
    ~TDirHandle() {
        if (FDir)
            ::closedir(FDir);
    }
    TDirHandle(const TDirHandle&) = delete;
    TDirHandle& operator=(const TDirHandle&) = delete;

    bool IsOpen() const { return FDir != nullptr; }
    int Fd() const { return ::dirfd(FDir); }
    // The next entry other than "." and "..", or null at the end.
    const dirent* Next() {
        for (;;) {
            const dirent* e = ::readdir(FDir);
            if (!e)
                return nullptr;
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            return e;
        }
    }

private:
    DIR* FDir = nullptr;
};

enum class TKind { Other, File, Folder, FolderLink };

TKind KindOf(int dirFd, const dirent* e) {
    switch (e->d_type) {
    case DT_REG:
        return TKind::File;
    case DT_DIR:
        return TKind::Folder;
    case DT_LNK: {
        struct stat st;
        if (::fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return TKind::FolderLink;
        return TKind::File; // a link to a file, or dangling: renamed as a link
    }
    default:
        break;
    }
    struct stat st;
    if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return TKind::Other;
    if (S_ISDIR(st.st_mode))
        return TKind::Folder;
    if (S_ISLNK(st.st_mode)) {
        if (::fstatat(dirFd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode))
            return TKind::FolderLink;
        return TKind::File;
    }
    return TKind::File;
}

qint64 Ms(const struct statx_timestamp& t) {
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Size, modification and creation time of an entry (following links; a dangling link gives the
// link's own data). The creation time falls back to the modification time where the file
// system keeps none.
std::optional<TIOInfo> StatEntry(int dirFd, const char* name, const QString& decodedName,
                                 bool isFolder) {
    struct statx sx;
    const unsigned mask = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
    if (::statx(dirFd, name, AT_NO_AUTOMOUNT, mask, &sx) != 0 &&
        ::statx(dirFd, name, AT_NO_AUTOMOUNT | AT_SYMLINK_NOFOLLOW, mask, &sx) != 0)
        return std::nullopt;
    TIOInfo info;
    info.Name = decodedName;
    info.IsFolder = isFolder;
    const qint64 modified = Ms(sx.stx_mtime);
    const qint64 created = (sx.stx_mask & STATX_BTIME) ? Ms(sx.stx_btime) : modified;
    info.LastModified = QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC);
    info.Created = QDateTime::fromMSecsSinceEpoch(created, Qt::UTC);
    info.Size = isFolder ? 0 : qint64(sx.stx_size);
    info.IsIncluded = true;
    return info;
}

QString ChildPath(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

// What the loader finds for one folder: its staged entries (the folder item, then its files)
// and the entries it could not take. Each worker writes only its own part.
struct TPart {
    std::vector<TStagedFolder> Folders;
    std::vector<TLoadProblem> Problems;
};

// Loading is mostly kernel time (statx per entry), so the folders of a recursive add are shared
// out to this many threads; each result keeps its folder's place, so the order is the listing's.
int LoaderThreads() {
    static const int n = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
    return n;
}

class TLoader {
public:
    TLoader(const TLoadRequest& request, const TSourceInfoRoot* tree,
            const std::atomic<bool>& cancel, TFolderLoadResult& result)
        : FRequest(request), FTree(tree), FCancel(cancel), FResult(result) {}

    void Run() {
        TPart top;
        for (const QString& folder : FRequest.Folders) {
            if (Cancelled())
                break;
            if (!StageFolderItem(folder, top))
                continue;
            Flush(top);
            // A linked folder is an item, renamed as a link; what it points to is not ours.
            if (FRequest.SubDirs && !IsSymLink(folder))
                AddSubFolders(folder);
        }
        if (FRequest.IncludeFiles) {
            for (const QString& file : FRequest.Files) {
                if (Cancelled())
                    break;
                StageFile(file, top);
            }
        }
        Flush(top);
        FResult.Cancelled = Cancelled();
    }

private:
    bool Cancelled() const { return FCancel.load(std::memory_order_relaxed); }

    void Flush(TPart& part) {
        for (TStagedFolder& s : part.Folders)
            FResult.Folders.push_back(std::move(s));
        FResult.Problems.insert(FResult.Problems.end(), part.Problems.begin(), part.Problems.end());
        part = {};
    }

    static TStagedFolder& NewStaged(const QString& path, TPart& part) {
        TStagedFolder& s = part.Folders.emplace_back();
        s.Path = path;
        s.FoldCase = RulesForPath(path) == TFsRules::Windows;
        return s;
    }

    // AddFolder: the folder item with its own data; false if it is gone.
    bool StageFolderItem(const QString& path, TPart& part) {
        if (IsRootPath(path)) {
            NewStaged(path, part);
            return true;
        }
        const QByteArray local = EncodeFileName(path);
        auto info = StatEntry(AT_FDCWD, local.constData(), ExtractFileName(path), true);
        if (!info)
            return false;
        TStagedFolder& s = NewStaged(path, part);
        s.AddAsItem = true;
        s.Info = *info;
        FResult.FolderCount.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    void AddSubFolders(const QString& folder) {
        TPart listing;
        QStringList folders = ListSubFolders(folder, &FCancel, &listing.Problems);
        Flush(listing);
        folders.append(folder);
        // Which folders' files to read is decided here, before the work is shared out.
        std::vector<char> readFiles(std::size_t(folders.size()), 0);
        for (qsizetype i = 0; i < folders.size(); ++i) {
            if (FRequest.IncludeFiles && !FListed.contains(folders[i])) {
                FListed.insert(folders[i]);
                readFiles[std::size_t(i)] = 1;
            }
        }
        std::vector<TPart> parts(std::size_t(folders.size()));
        std::atomic<qsizetype> next{0};
        const auto work = [&] {
            for (;;) {
                const qsizetype i = next.fetch_add(1, std::memory_order_relaxed);
                if (i >= folders.size() || Cancelled())
                    return;
                const QString& f = folders[i];
                TPart& part = parts[std::size_t(i)];
                if (f != folder && !StageFolderItem(f, part))
                    continue;
                // A linked folder is listed as an item but never entered.
                if (f != folder && IsSymLink(f))
                    continue;
                if (readFiles[std::size_t(i)])
                    ListFiles(f, part);
            }
        };
        const int wanted = FRequest.Threads > 0 ? FRequest.Threads : LoaderThreads();
        const int helpers = std::min(wanted, int(folders.size())) - 1;
        std::vector<std::thread> threads;
        for (int t = 0; t < helpers; ++t)
            threads.emplace_back(work);
        work();
        for (std::thread& t : threads)
            t.join();
        for (TPart& part : parts)
            Flush(part);
    }

    // The files directly in `folder`, skipping those the tree already has. May run on any of
    // the loader's threads: it reads the tree (which does not change meanwhile) and writes
    // only `part`.
    void ListFiles(const QString& folder, TPart& part) {
        TDirHandle dir(folder);
        if (!dir.IsOpen()) {
            part.Problems.push_back({folder, errno});
            return;
        }
        const qsizetype folderBytes = EncodeFileName(folder).size();
        const TSourceInfo* existing = FTree ? FTree->FindNode(folder) : nullptr;
        TStagedFolder* staged = nullptr;
        while (const dirent* e = dir.Next()) {
            if (KindOf(dir.Fd(), e) != TKind::File)
                continue;
            const QString name = DecodeFileName(e->d_name);
            if (folderBytes + 1 + qsizetype(qstrlen(e->d_name)) >= kMaxPathBytes) {
                part.Problems.push_back({ChildPath(folder, name), ENAMETOOLONG});
                continue;
            }
            if (existing && TSourceInfoRoot::FindChild(existing, name))
                continue;
            auto info = StatEntry(dir.Fd(), e->d_name, name, false);
            if (!info)
                continue;
            if (!staged)
                staged = &NewStaged(folder, part);
            AddNode(*staged, *info, folder);
            if (Cancelled())
                return;
        }
    }

    void StageFile(const QString& path, TPart& part) {
        const QString folder = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
        const QString name = ExtractFileName(path);
        if (name.isEmpty())
            return;
        if (FTree) {
            const TSourceInfo* existing = FTree->FindNode(folder);
            if (existing && TSourceInfoRoot::FindChild(existing, name))
                return;
        }
        const QByteArray local = EncodeFileName(path);
        struct stat st;
        if (::lstat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return;
        auto info = StatEntry(AT_FDCWD, local.constData(), name, false);
        if (!info)
            return;
        if (part.Folders.empty() || part.Folders.back().Path != folder ||
            part.Folders.back().AddAsItem)
            NewStaged(folder, part);
        AddNode(part.Folders.back(), *info, folder);
    }

    void AddNode(TStagedFolder& staged, const TIOInfo& info, const QString& folder) {
        auto node = std::make_unique<TSourceInfo>(info, nullptr, false);
        // Read here only when sorting, filtering or a column wants it (before the node reaches
        // the UI thread); otherwise on demand later (source_info_meta.h).
        if (FRequest.ReadMetaData && (IsImageFileName(info.Name) || IsAudioFileName(info.Name)) &&
            IsMetaDataDemanded())
            node->MetaInfo().ReadOnce(ChildPath(folder, info.Name));
        staged.Files.push_back(std::move(node));
        FResult.FileCount.fetch_add(1, std::memory_order_relaxed);
    }

    const TLoadRequest& FRequest;
    const TSourceInfoRoot* FTree;
    const std::atomic<bool>& FCancel;
    TFolderLoadResult& FResult;
    QSet<QString> FListed;
};

} // namespace

QStringList ListSubFolders(const QString& folder, const std::atomic<bool>* cancel,
                           std::vector<TLoadProblem>* problems) {
    QStringList result;
    std::vector<QString> pending{folder};
    while (!pending.empty()) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        const QString current = std::move(pending.back());
        pending.pop_back();
        TDirHandle dir(current);
        if (!dir.IsOpen()) {
            if (problems)
                problems->push_back({current, errno});
            continue;
        }
        const qsizetype currentBytes = EncodeFileName(current).size();
        std::vector<QString> children;
        while (const dirent* e = dir.Next()) {
            const TKind kind = KindOf(dir.Fd(), e);
            if (kind != TKind::Folder && kind != TKind::FolderLink)
                continue;
            const QString path = ChildPath(current, DecodeFileName(e->d_name));
            if (currentBytes + 1 + qsizetype(qstrlen(e->d_name)) >= kMaxPathBytes) {
                if (problems)
                    problems->push_back({path, ENAMETOOLONG});
                continue;
            }
            result.append(path);
            if (kind == TKind::Folder)
                children.push_back(path);
        }
        // Reversed so that the stack enters them in listing order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(std::move(*it));
    }
    return result;
}

void RunLoad(const TLoadRequest& request, const TSourceInfoRoot* tree,
             const std::atomic<bool>& cancel, TFolderLoadResult& result) {
    TLoader(request, tree, cancel, result).Run();
}

} // namespace quillon
