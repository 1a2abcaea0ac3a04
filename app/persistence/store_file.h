#pragma once

// The few file operations the store needs, on POSIX descriptors: files and
// directories are created owner-only, errors throw StoreError naming the path.

#include <QByteArray>
#include <QString>

class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd, QString path)
        : m_fd(fd)
        , m_path(std::move(path)) {}
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    ~FileHandle() { close(); }

    bool isOpen() const noexcept { return m_fd >= 0; }
    int fd() const noexcept { return m_fd; }
    const QString &path() const noexcept { return m_path; }
    void close() noexcept;

    qint64 size() const;
    QByteArray readAll() const;
    // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
    qint64 readAt(qint64 offset, char *data, qint64 size) const;
    void writeAt(qint64 offset, QByteArrayView data) const;
    void truncate(qint64 size) const;
    void sync() const;

private:
    int m_fd = -1;
    QString m_path;
};

namespace storefile {

// Opens or creates `path` for reading and writing (mode 0600 when created).
FileHandle openReadWrite(const QString &path, bool truncate = false);

// Opens (creating or truncating) the lock file and locks it exclusively;
// fails at once when another process holds it.
FileHandle lockExclusive(const QString &path);

bool exists(const QString &path);
// Removing a file that does not exist is not an error.
void remove(const QString &path);
void rename(const QString &from, const QString &to);
// Makes a rename in `directory` durable.
void syncDirectory(const QString &directory);
// Creates `path` and its missing parents with mode 0700.
void makeDirectory(const QString &path);

} // namespace storefile
