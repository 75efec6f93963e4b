#include "core/engine/file_transfer.h"
#include "platform/file_names.h"

#include "platform/fs_entries.h"

#include <QFile>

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

std::error_code CopyRegular(int in, const struct stat& st, const QByteArray& part,
                            const TTransferProgress& progress) {
    TFd out(::open(part.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        return LastError();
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
            const ssize_t w = ::write(out.Get(), buffer.data() + written, size_t(n - written));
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
    if (::fchown(out.Get(), st.st_uid, st.st_gid) != 0) {
        // Only the owner's own group or root may keep foreign ownership; the mode still holds.
    }
    if (::fchmod(out.Get(), st.st_mode & 07777) != 0)
        return LastError();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.Get(), times) != 0)
        return LastError();
    if (::fsync(out.Get()) != 0)
        return LastError();
    // The sync of a large file takes a while; a cancel meanwhile still counts.
    if (progress && !progress(total, total))
        return std::make_error_code(std::errc::operation_canceled);
    if (::close(out.Release()) != 0)
        return LastError();
    return {};
}

std::error_code CopySymlink(const QByteArray& source, const struct stat& st,
                            const QByteArray& part) {
    std::vector<char> link(std::size_t(st.st_size > 0 ? st.st_size : 4095) + 1);
    const ssize_t n = ::readlink(source.constData(), link.data(), link.size() - 1);
    if (n < 0)
        return LastError();
    link[std::size_t(n)] = '\0';
    if (::symlink(link.data(), part.constData()) != 0)
        return LastError();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, part.constData(), times, AT_SYMLINK_NOFOLLOW);
    return {};
}

} // namespace

QString PartialCopyName(const QString& target) {
    const int slash = target.lastIndexOf(QLatin1Char('/'));
    return target.left(slash + 1) + QLatin1Char('.') + target.mid(slash + 1) +
           QStringLiteral(".quillon-part");
}

QString SystemErrorText(const std::error_code& code) {
    return code ? QString::fromLocal8Bit(code.message()) : QString();
}

std::error_code CopyThenReplaceSource(const QString& source, const QString& target,
                                      const TTransferProgress& progress) {
    const QByteArray src = EncodeFileName(source);
    const QByteArray part = EncodeFileName(PartialCopyName(target));
    struct stat st {};
    if (::lstat(src.constData(), &st) != 0)
        return LastError();
    // Refuse early when the target is taken: no point in copying a large file first.
    if (EntryKindAt(target) != TEntryKind::None)
        return std::make_error_code(std::errc::file_exists);
    // A partial copy left by a killed process is ours to replace.
    struct stat old {};
    if (::lstat(part.constData(), &old) == 0 && (S_ISREG(old.st_mode) || S_ISLNK(old.st_mode)))
        ::unlink(part.constData());

    std::error_code ec;
    if (S_ISREG(st.st_mode)) {
        TFd in(::open(src.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (in.Get() < 0)
            return LastError();
        ec = CopyRegular(in.Get(), st, part, progress);
    } else if (S_ISLNK(st.st_mode)) {
        if (progress && !progress(0, 0))
            return std::make_error_code(std::errc::operation_canceled);
        ec = CopySymlink(src, st, part);
    } else {
        return std::make_error_code(std::errc::not_supported);
    }
    if (!ec)
        ec = RenameNoReplace(PartialCopyName(target), target);
    if (ec) {
        ::unlink(part.constData());
        return ec;
    }
    SyncFolder(FolderOf(target));
    if (::unlink(src.constData()) != 0) {
        // The source stays; take the copy back so that the file exists exactly once.
        ec = LastError();
        ::unlink(EncodeFileName(target).constData());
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
