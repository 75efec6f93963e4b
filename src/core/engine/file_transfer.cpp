#include "core/engine/file_transfer.h"
#include "platform/file_names.h"

#include "platform/fs_entries.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quillon {

namespace {

constexpr std::size_t kChunk = 1 << 20;
constexpr char kPartialPrefix[] = ".quillon-part-";
constexpr char kPartialSuffix[] = ".tmp";

std::error_code LastError() {
    return {errno, std::generic_category()};
}

class TFd {
public:
    explicit TFd(int fd = -1) : FFd(fd) {}
    ~TFd() { Reset(); }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }
    void Reset() {
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }
    void Set(int fd) {
        Reset();
        FFd = fd;
    }
    int Release() {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }

private:
    int FFd;
};

QString FolderOf(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Makes the new entry in the target folder itself durable.
void SyncFolder(const QString& folder) {
    TFd fd(::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0)
        ::fsync(fd.Get());
}

std::error_code WriteCopy(int in, const struct stat& st, int out,
                          const TTransferProgress& progress) {
    std::vector<char> buffer(kChunk);
    qint64 done = 0;
    const qint64 total = st.st_size;
    if (progress && !progress(0, total))
        return std::make_error_code(std::errc::operation_canceled);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0)
            break;
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return LastError();
            }
            written += w;
        }
        done += n;
        if (progress && !progress(done, total))
            return std::make_error_code(std::errc::operation_canceled);
    }
    // Owner first: changing it may clear the set-id bits that the mode then restores.
    if (::fchown(out, st.st_uid, st.st_gid) != 0) {
        // Only the owner's own group or root may keep foreign ownership; the mode still holds.
    }
    if (::fchmod(out, st.st_mode & 07777) != 0)
        return LastError();
    // Both times as the source had them before it was read (as mv keeps them).
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out, times) != 0)
        return LastError();
    if (::fsync(out) != 0)
        return LastError();
    // The sync of a large file takes a while; a cancel meanwhile still counts.
    if (progress && !progress(total, total))
        return std::make_error_code(std::errc::operation_canceled);
    return {};
}

bool SameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes `path` only while it is still the entry this program created (`mine`).
void UnlinkIfMine(const QByteArray& path, const struct stat& mine) {
    struct stat now {};
    if (::lstat(path.constData(), &now) == 0 && SameNode(now, mine))
        ::unlink(path.constData());
}

// A fresh hidden name in `folder` for a partial copy. Its length does not depend on the file's
// name, so a name that fits the folder also fits while it is being copied.
QByteArray FreshPartialName(const QByteArray& folder) {
    const quint64 r = QRandomGenerator::system()->generate64();
    return folder + '/' + kPartialPrefix + QByteArray::number(r, 16).rightJustified(16, '0') +
           kPartialSuffix;
}

// Where the copy is being written: an unnamed file (O_TMPFILE) that gets its name only when it
// is complete, or, where the file system lacks those, a fresh name created exclusively.
struct TPartial {
    TFd Fd;
    QByteArray Name; // empty for an unnamed file
    struct stat Node {};
};

std::error_code CreatePartial(const QByteArray& folder, TPartial& out, bool allowUnnamed) {
    if (allowUnnamed) {
        out.Fd.Set(::open(folder.constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600));
        if (out.Fd.Get() < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return LastError();
    }
    for (int attempt = 0; out.Fd.Get() < 0; ++attempt) {
        out.Name = FreshPartialName(folder);
        out.Fd.Set(::open(out.Name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (out.Fd.Get() < 0 && (errno != EEXIST || attempt >= 100)) {
            out.Name.clear();
            return LastError();
        }
    }
    if (::fstat(out.Fd.Get(), &out.Node) != 0)
        return LastError();
    return {};
}

// Gives the finished copy its name; never replaces an entry at `target`.
std::error_code PlacePartial(TPartial& p, const QByteArray& target) {
    if (!p.Name.isEmpty()) {
        if (::renameat2(AT_FDCWD, p.Name.constData(), AT_FDCWD, target.constData(),
                        RENAME_NOREPLACE) == 0)
            return {};
        return RenameNoReplace(DecodeFileName(p.Name), DecodeFileName(target));
    }
    // linkat(2) fails on an existing target, so the unnamed file never replaces anything.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(p.Fd.Get());
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return LastError();
    if (::linkat(p.Fd.Get(), "", AT_FDCWD, target.constData(), AT_EMPTY_PATH) == 0)
        return {};
    return LastError();
}

std::error_code CopyRegular(int in, const struct stat& st, const QByteArray& folder,
                            const QByteArray& target, const TTransferProgress& progress,
                            struct stat& placed) {
    TPartial part;
    std::error_code ec = CreatePartial(folder, part, UseUnnamedCopies());
    if (!ec)
        ec = WriteCopy(in, st, part.Fd.Get(), progress);
    if (!ec)
        ec = PlacePartial(part, target);
    if (ec) {
        // An unnamed file vanishes with its descriptor; a named one is removed only while it is
        // still the one created here.
        if (!part.Name.isEmpty())
            UnlinkIfMine(part.Name, part.Node);
        return ec;
    }
    placed = part.Node;
    if (::close(part.Fd.Release()) != 0) {
        ec = LastError();
        UnlinkIfMine(target, placed);
        return ec;
    }
    return {};
}

std::error_code CopySymlink(const QByteArray& source, const struct stat& st,
                            const QByteArray& folder, const QByteArray& target,
                            struct stat& placed) {
    std::vector<char> link(std::size_t(st.st_size > 0 ? st.st_size : 4095) + 1);
    const ssize_t n = ::readlink(source.constData(), link.data(), link.size() - 1);
    if (n < 0)
        return LastError();
    link[std::size_t(n)] = '\0';
    // symlink(2) never replaces an entry, so the fresh name is ours once it succeeds.
    QByteArray part;
    for (int attempt = 0;; ++attempt) {
        part = FreshPartialName(folder);
        if (::symlink(link.data(), part.constData()) == 0)
            break;
        if (errno != EEXIST || attempt >= 100)
            return LastError();
    }
    struct stat mine {};
    if (::lstat(part.constData(), &mine) != 0)
        return LastError();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, part.constData(), times, AT_SYMLINK_NOFOLLOW);
    std::error_code ec;
    if (::renameat2(AT_FDCWD, part.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) !=
        0)
        ec = RenameNoReplace(DecodeFileName(part), DecodeFileName(target));
    if (ec) {
        UnlinkIfMine(part, mine);
        return ec;
    }
    placed = mine;
    return {};
}

} // namespace

bool& UseUnnamedCopies() {
    static bool use = true;
    return use;
}

bool IsPartialCopyName(QStringView name) {
    const QLatin1StringView prefix(kPartialPrefix), suffix(kPartialSuffix);
    if (name.size() != prefix.size() + 16 + suffix.size() || !name.startsWith(prefix) ||
        !name.endsWith(suffix))
        return false;
    for (const QChar c : name.sliced(prefix.size(), 16))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString SystemErrorText(const std::error_code& code) {
    return code ? QString::fromLocal8Bit(code.message()) : QString();
}

std::error_code CopyThenReplaceSource(const QString& source, const QString& target,
                                      const TTransferProgress& progress) {
    const QByteArray src = EncodeFileName(source);
    const QByteArray dst = EncodeFileName(target);
    const QByteArray folder = EncodeFileName(FolderOf(target));
    struct stat st {};
    if (::lstat(src.constData(), &st) != 0)
        return LastError();
    // Refuse early when the target is taken: no point in copying a large file first.
    if (EntryKindAt(target) != TEntryKind::None)
        return std::make_error_code(std::errc::file_exists);

    std::error_code ec;
    struct stat placed {};
    if (S_ISREG(st.st_mode)) {
        TFd in(::open(src.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (in.Get() < 0)
            return LastError();
        ec = CopyRegular(in.Get(), st, folder, dst, progress, placed);
    } else if (S_ISLNK(st.st_mode)) {
        if (progress && !progress(0, 0))
            return std::make_error_code(std::errc::operation_canceled);
        ec = CopySymlink(src, st, folder, dst, placed);
    } else {
        return std::make_error_code(std::errc::not_supported);
    }
    if (ec)
        return ec;
    SyncFolder(FolderOf(target));
    // The source is removed only while it is still the file that was copied.
    struct stat now {};
    errno = 0;
    if (::lstat(src.constData(), &now) != 0 || !SameNode(now, st) ||
        ::unlink(src.constData()) != 0) {
        // Take the copy back so that the file exists exactly once.
        ec = errno ? LastError() : std::make_error_code(std::errc::device_or_resource_busy);
        UnlinkIfMine(dst, placed);
        return ec;
    }
    SyncFolder(FolderOf(source));
    return {};
}

std::error_code MoveFileWithProgress(const QString& source, const QString& target,
                                     const TTransferProgress& progress) {
    std::error_code ec = RenameNoReplace(source, target);
    if (ec == std::errc::cross_device_link)
        return CopyThenReplaceSource(source, target, progress);
    if (!ec && progress) {
        struct stat st {};
        const qint64 size = ::lstat(EncodeFileName(target).constData(), &st) == 0 ? st.st_size : 0;
        progress(size, size);
    }
    return ec;
}

} // namespace quillon
