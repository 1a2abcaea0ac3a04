/*
 * Wraps POSIX file descriptors for the store. FileHandle owns one descriptor and closes it on
 * destruction or move-assignment. Its reads and writes loop until they are done and retry after
 * EINTR. The storefile functions open, lock, remove, rename and sync files and directories, and
 * turn each failure into a StoreError with the path and the system's error text.
 */
#include "persistence/store_file.h"

#include "persistence/store_error.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// errno is taken as the default argument when fail is called, before building the message can
// change it.
[[noreturn]] void fail(const char *what, const QString &path, int error = errno) {
    throw StoreError(QStringLiteral("Cannot %1 %2: %3")
                         .arg(QLatin1StringView(what), path, qt_error_string(error)));
}

QByteArray native(const QString &path) {
    return QFile::encodeName(path);
}

} // namespace

// The moved-from handle gets -1, so its destructor closes nothing.
FileHandle::FileHandle(FileHandle &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path)) {}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept {
    // Without the self check, close() would shut the descriptor that is about to be kept.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

void FileHandle::close() noexcept {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

qint64 FileHandle::size() const {
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        fail("read the size of", m_path);
    return qint64(info.st_size);
}

QByteArray FileHandle::readAll() const {
    // The buffer is sized by fstat; if the file shrank meanwhile, readAt stops early and truncate
    // drops the unfilled tail.
    QByteArray data(size(), Qt::Uninitialized);
    const qint64 got = readAt(0, data.data(), data.size());
    data.truncate(got);
    return data;
}

qint64 FileHandle::readAt(qint64 offset, char *data, qint64 size) const {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, data + done, size_t(size - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("read", m_path);
        }
        // pread returns 0 at end of file, so the count comes back short only there.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void FileHandle::writeAt(qint64 offset, QByteArrayView data) const {
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n =
            ::pwrite(m_fd, data.data() + done, size_t(data.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write", m_path);
        }
        // A partial write carries on from where it stopped.
        done += n;
    }
}

void FileHandle::truncate(qint64 size) const {
    // ftruncate is retried only when a signal interrupted it.
    while (::ftruncate(m_fd, off_t(size)) != 0) {
        if (errno != EINTR)
            fail("truncate", m_path);
    }
}

void FileHandle::sync() const {
    if (::fsync(m_fd) != 0)
        fail("sync", m_path);
}

namespace storefile {

FileHandle openReadWrite(const QString &path, bool truncate) {
    // O_CLOEXEC keeps the descriptor out of child processes; mode 0600 applies only when the file
    // is created.
    const int flags = O_RDWR | O_CREAT | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    const int fd = ::open(native(path).constData(), flags, 0600);
    if (fd < 0)
        fail("open", path);
    return FileHandle(fd, path);
}

FileHandle lockExclusive(const QString &path) {
    // The lock file is deleted when its box closes. A process that opened the
    // file just before that would hold a lock on a file no longer in the
    // directory, so check that the locked file is still the one at `path`.
    for (int attempt = 0;; ++attempt) {
        // If the lock file is replaced ten times in a row, the loop gives up with EAGAIN's
        // message.
        if (attempt == 10)
            fail("lock", path, EAGAIN);
        const int fd =
            ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            fail("open", path);
        FileHandle handle(fd, path);
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno == EWOULDBLOCK) {
                throw StoreError(
                    QStringLiteral("Cannot lock %1: the box is open in another process.")
                        .arg(path));
            }
            fail("lock", path);
        }
        struct stat locked;
        struct stat current;
        if (::fstat(fd, &locked) != 0)
            fail("lock", path);
        // If stat fails or finds another inode, the lock is on an unlinked file; the handle closes
        // and the next round opens the new file.
        if (::stat(native(path).constData(), &current) == 0 && current.st_dev == locked.st_dev &&
            current.st_ino == locked.st_ino) {
            return handle;
        }
    }
}

bool exists(const QString &path) {
    struct stat info;
    return ::stat(native(path).constData(), &info) == 0;
}

void remove(const QString &path) {
    // ENOENT is ignored, so removing the same file twice is harmless.
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        fail("delete", path);
}

void rename(const QString &from, const QString &to) {
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        fail("rename", from);
}

void syncDirectory(const QString &directory) {
    const int fd = ::open(native(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail("open", directory);
    FileHandle handle(fd, directory);
    // EINVAL is accepted because some file systems cannot fsync a directory.
    if (::fsync(fd) != 0 && errno != EINVAL)
        fail("sync", directory);
}

void makeDirectory(const QString &path) {
    const QByteArray target = native(path);
    struct stat info;
    if (::stat(target.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            fail("create the directory", path, ENOTDIR);
        return;
    }
    // Create each missing component from the top down.
    for (qsizetype i = 1; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '/')
            continue;
        const QByteArray part = target.left(i);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            fail("create the directory", path);
    }
    // Because EEXIST is tolerated above, this check confirms that the last component really is a
    // directory.
    if (::stat(target.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        fail("create the directory", path, ENOTDIR);
}

} // namespace storefile
