#pragma once

#include "persistence/box_frame.h"
#include "persistence/store_file.h"

#include <qcoro/qcorotask.h>

#include <QList>

#include <exception>
#include <functional>
#include <memory>

// Entries in the order they are given, or in key order where a box hands them out.
using BoxEntries = QList<std::pair<BoxKey, TypedValue>>;

// One open box: every entry is held in memory, in key order, and every
// change is appended to the box's data file as frames.
//
// Reads answer from memory. A write applies its change to memory and to the
// file at once, inside the call, and its task completes in a later turn of
// the event loop with the outcome (a failed write has been undone in memory
// by then). Callers may drop the task; writes reach the file in call order.
// Every operation on a closed box fails with "Box has already been closed.".
class Box {
public:
    ~Box();
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;

    // The lower-cased name under which the box was opened.
    const QString &name() const noexcept { return m_name; }
    bool isOpen() const noexcept { return m_open; }

    qsizetype length() const;
    // The value of `key`, null when the key is absent.
    TypedValue get(const BoxKey &key) const;
    // StoreRangeError for a position outside 0 to length - 1.
    TypedValue getAt(qsizetype position) const;
    BoxKey keyAt(qsizetype position) const;
    TypedList values() const;
    BoxEntries toMap() const;
    // Frames replaced or removed since the box was opened or last compacted.
    qsizetype deletedEntries() const;

    // One batch of value frames, in the given order.
    QCoro::Task<> put(BoxKey key, TypedValue value);
    QCoro::Task<> putAll(BoxEntries entries);
    QCoro::Task<> putAt(qsizetype position, TypedValue value);
    // Stores under the next auto-increment key(s); completes with the keys.
    QCoro::Task<std::uint32_t> add(TypedValue value);
    QCoro::Task<QList<std::uint32_t>> addAll(TypedList values);
    // One batch of delete frames for the keys that are present.
    QCoro::Task<> deleteKey(BoxKey key);
    QCoro::Task<> deleteAll(QList<BoxKey> keys);
    QCoro::Task<> deleteAt(qsizetype position);
    // Replaces the whole content: writes the new frames to the compaction
    // file, syncs it and moves it over the data file, so that a crash leaves
    // either the old content or the new one. Keys are assigned as a put of
    // these entries into an empty box would.
    //
    // Unlike the other writes, the encoding and the file work run on a pool
    // thread (a whole box can be megabytes, and the sync alone takes a
    // while). Until that is done the box waits for it, blocking, before any
    // other call touches it, so that every call still sees the new content
    // and writes still reach the file in call order. The records handed in
    // are read there meanwhile: they must not change until the task is done.
    // The records replaced are let go on a pool thread as well.
    QCoro::Task<> replaceAll(BoxEntries entries);
    // The same with entries that `make` builds, on that pool thread too, for
    // records that take a while to build. `make` uses only what it holds,
    // and the records it hands back are new or this box's own.
    QCoro::Task<> replaceAllFrom(std::function<BoxEntries()> make);
    // Completes with the number of entries removed.
    QCoro::Task<qsizetype> clear();
    QCoro::Task<> compact();
    QCoro::Task<> close();

private:
    friend class Store;

    struct Entry {
        BoxKey key;
        TypedValue value;
        std::uint32_t length = 0;
        qint64 offset = -1;
    };
    struct Change {
        BoxKey key;
        std::optional<Entry> previous; // none: the key was new
    };
    struct Frame {
        BoxKey key;
        std::optional<TypedValue> value;
    };
    struct Replacement;

    Box(QString directory, QString name, std::shared_ptr<const TypeRegistry> registry,
        std::function<void()> onClosed);

    static std::shared_ptr<Box> open(const QString &directory, const QString &name,
                                     std::shared_ptr<const TypeRegistry> registry,
                                     std::function<void()> onClosed);
    void load();

    void ensureOpen() const;
    QString path(const char *extension) const;
    qsizetype lowerBound(const BoxKey &key) const;
    void apply(const BoxKey &key, std::optional<TypedValue> value, std::uint32_t length,
               qint64 offset, QList<Change> *changes);
    void undo(const QList<Change> &changes);

    void writeFrames(QList<Frame> frames);
    void checkBindings(const QList<Frame> &frames, bool replacing = false) const;
    static void checkBindings(const QString &box, const QList<Frame> &frames, bool replacing);
    static QList<Frame> framesOf(BoxEntries entries);
    // Starts a replacement with the frames `make` builds on the pool thread.
    QCoro::Task<> startReplacement(std::function<QList<Frame>()> make);
    void rebind(const QList<Change> &changes, const QList<Frame> &frames);
    std::uint32_t nextKey();
    void compactNow();
    // Fills the compaction file, syncs it and moves it over the data file,
    // which it then becomes; on failure the data file stays as it was.
    void replaceDataFile(const std::function<qint64(const FileHandle &)> &fill);
    qsizetype clearNow();
    void closeNow();
    // Waits for a replacement still on its pool thread and takes its
    // outcome: the new content, or the old one kept when it failed.
    void settle() const;
    void finishReplacement();
    static QCoro::Task<> completeReplacement(std::shared_ptr<Replacement> replacement,
                                             std::exception_ptr error);

    QString m_directory;
    QString m_name;
    std::shared_ptr<const TypeRegistry> m_registry;
    std::function<void()> m_onClosed;
    FileHandle m_lock;
    FileHandle m_data;
    QList<Entry> m_entries; // in key order
    qint64 m_writeOffset = 0;
    qsizetype m_deletedEntries = 0;
    qint64 m_autoIncrement = -1;
    bool m_open = false;
    std::shared_ptr<Replacement> m_replacement; // one still being written
};
