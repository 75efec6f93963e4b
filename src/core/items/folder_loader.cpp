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
#include <condition_variable>
#include <deque>
#include <mutex>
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

// Loading is mostly kernel time (getdents and statx), so the folders of a recursive add are
// shared out to this many threads.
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

    // Every folder below `folder` is listed once, by whichever thread takes it: the listing
    // stages its files and hands its sub-folders out as new work. The staged order is fixed
    // afterwards by walking the tree of tasks, so thread timing never shows in the result.
    void AddSubFolders(const QString& folder) {
        TFolderTask top;
        top.Path = folder;
        top.ReadFiles = FRequest.IncludeFiles && !FListed.contains(folder);
        TFolderWalk walk;
        walk.Queue.push_back(&top);
        walk.Wanted = FRequest.Threads > 0 ? FRequest.Threads : LoaderThreads();
        Work(walk);
        for (std::thread& t : walk.Helpers)
            t.join();

        // Problems of the listing first, folder by folder (parents before children); then each
        // folder's sub-folders in listing order, with their files, and the top folder's files.
        std::vector<const TFolderTask*> stack{&top};
        while (!stack.empty()) {
            const TFolderTask* t = stack.back();
            stack.pop_back();
            FResult.Problems.insert(FResult.Problems.end(), t->Walk.begin(), t->Walk.end());
            PushEntered(*t, stack);
        }
        stack.push_back(&top);
        while (!stack.empty()) {
            const TFolderTask* t = stack.back();
            stack.pop_back();
            for (const auto& child : t->Children) {
                Flush(child->Part);
                if (FRequest.IncludeFiles)
                    FListed.insert(child->Path);
            }
            PushEntered(*t, stack);
        }
        Flush(top.Part);
        if (FRequest.IncludeFiles)
            FListed.insert(folder);
    }

    // A folder of a recursive add. Written only by the thread that lists it, except that the
    // parent's thread fills in Path, Enter, ReadFiles and the folder item before handing it out.
    struct TFolderTask {
        QString Path;
        bool Enter = true;      // false for a linked folder: an item, never listed
        bool ReadFiles = false; // include its files (not read before in this request)
        TPart Part;             // the folder item, then its files and the problems reading them
        std::vector<TLoadProblem> Walk; // folder cannot be opened, sub-folder path too long
        std::vector<std::unique_ptr<TFolderTask>> Children; // sub-folders in listing order
    };

    struct TFolderWalk {
        std::mutex Lock;
        std::condition_variable Wake;
        std::deque<TFolderTask*> Queue; // listed folders not yet taken
        int Busy = 0;                   // threads listing a folder now
        int Wanted = 1;
        std::vector<std::thread> Helpers;
    };

    static void PushEntered(const TFolderTask& t, std::vector<const TFolderTask*>& stack) {
        // Reversed so that the stack takes them in listing order.
        for (auto it = t.Children.rbegin(); it != t.Children.rend(); ++it)
            if ((*it)->Enter)
                stack.push_back(it->get());
    }

    // Takes folders until none is waiting and no thread is busy (one might still find more),
    // or the load is cancelled.
    void Work(TFolderWalk& walk) {
        std::unique_lock lock(walk.Lock);
        for (;;) {
            if (!walk.Queue.empty() && !Cancelled()) {
                TFolderTask* task = walk.Queue.front();
                walk.Queue.pop_front();
                ++walk.Busy;
                lock.unlock();
                ListFolder(*task, walk);
                lock.lock();
                if (--walk.Busy == 0 && (walk.Queue.empty() || Cancelled()))
                    walk.Wake.notify_all();
                continue;
            }
            if (walk.Busy == 0) {
                walk.Wake.notify_all(); // the others may be waiting for a cancelled walk
                return;
            }
            walk.Wake.wait(lock);
        }
    }

    void Hand(TFolderTask* task, TFolderWalk& walk) {
        {
            std::lock_guard lock(walk.Lock);
            walk.Queue.push_back(task);
            // Helpers only when there is more than one folder; only the first folder's thread
            // gets here before they exist, so the list of helpers is never touched concurrently.
            if (walk.Helpers.empty())
                for (int i = 1; i < walk.Wanted; ++i)
                    walk.Helpers.emplace_back([this, &walk] { Work(walk); });
        }
        walk.Wake.notify_one();
    }

    // One listing of `task`'s folder: its files (when wanted) and its sub-folders, which are
    // staged as items here (stat relative to the open folder) and handed out to be listed.
    void ListFolder(TFolderTask& task, TFolderWalk& walk) {
        TDirHandle dir(task.Path);
        if (!dir.IsOpen()) {
            const int error = errno;
            task.Walk.push_back({task.Path, error});
            if (task.ReadFiles)
                task.Part.Problems.push_back({task.Path, error});
            return;
        }
        const qsizetype folderBytes = EncodeFileName(task.Path).size();
        const TSourceInfo* existing =
            task.ReadFiles && FTree ? FTree->FindNode(task.Path) : nullptr;
        const QSet<QString>& listed = FListed; // read only while the threads run
        TStagedFolder* staged = nullptr;
        while (const dirent* e = dir.Next()) {
            if (Cancelled())
                return;
            const TKind kind = KindOf(dir.Fd(), e);
            if (kind == TKind::Other || (kind == TKind::File && !task.ReadFiles))
                continue;
            const QString name = DecodeFileName(e->d_name);
            const bool tooLong = folderBytes + 1 + qsizetype(qstrlen(e->d_name)) >= kMaxPathBytes;
            if (kind == TKind::File) {
                if (tooLong) {
                    task.Part.Problems.push_back({ChildPath(task.Path, name), ENAMETOOLONG});
                    continue;
                }
                if (existing && TSourceInfoRoot::FindChild(existing, name))
                    continue;
                auto info = StatEntry(dir.Fd(), e->d_name, name, false);
                if (!info)
                    continue;
                if (!staged)
                    staged = &NewStaged(task.Path, task.Part);
                AddNode(*staged, *info, task.Path);
                continue;
            }
            const QString path = ChildPath(task.Path, name);
            if (tooLong) {
                task.Walk.push_back({path, ENAMETOOLONG});
                continue;
            }
            auto child = std::make_unique<TFolderTask>();
            child->Path = path;
            // A linked folder is listed as an item but never entered.
            child->Enter = kind == TKind::Folder;
            if (auto info = StatEntry(dir.Fd(), e->d_name, name, true)) {
                TStagedFolder& s = NewStaged(path, child->Part);
                s.AddAsItem = true;
                s.Info = *info;
                FResult.FolderCount.fetch_add(1, std::memory_order_relaxed);
                child->ReadFiles = child->Enter && FRequest.IncludeFiles && !listed.contains(path);
            }
            TFolderTask* raw = child.get();
            task.Children.push_back(std::move(child));
            if (raw->Enter)
                Hand(raw, walk);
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
