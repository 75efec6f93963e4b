/*
 * Reads a file of bounded size through open, fstat and read, and sorts each outcome into a
 * TReadLimitedResult that carries the system's error number.
 */
#include "platform/read_limited.h"

#include "platform/file_names.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

TReadLimitedResult ReadLimitedFile(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    bytes.clear();
    TReadLimitedResult result;
    const QByteArray native = EncodeFileName(path);
    // An empty path encodes to nothing and is reported like a missing file.
    if (native.isEmpty()) {
        result.Status = TReadLimitedStatus::Missing;
        result.Errno = ENOENT;
        return result;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.Errno = errno;
        result.Status = result.Errno == ENOENT || result.Errno == ENOTDIR
                            ? TReadLimitedStatus::Missing
                            : TReadLimitedStatus::Unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // A failed fstat keeps the default Unreadable status.
        result.Errno = errno;
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.Status = TReadLimitedStatus::NotAFile;
        return result;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        result.Status = TReadLimitedStatus::TooLarge;
        return result;
    }
    // The size is a hint: the file may grow or shrink while it is read. One byte more than the
    // limit tells a file that grew past it.
    QByteArray data;
    data.resize(qsizetype(st.st_size) + 1);
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > maxBytes)
                break;
            // Growth past the reported size: with st_size 0 and maxBytes 1000, the buffer starts
            // at 1 byte and then grows to min(1001, 4098) = 1001. A filled buffer of maxBytes + 1
            // ends the loop.
            data.resize(qsizetype(std::min<qint64>(maxBytes + 1, 2 * got + 4096)));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.Errno = errno;
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    // Reading maxBytes + 1 bytes means the file grew past the limit after fstat, so nothing is
    // returned.
    if (got > maxBytes) {
        result.Status = TReadLimitedStatus::TooLarge;
        return result;
    }
    data.truncate(qsizetype(got));
    bytes = std::move(data);
    result.Status = TReadLimitedStatus::Ok;
    return result;
}

bool IsRegularFile(const QString& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts.
    return ::stat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace quillon
