/*
 * Keeps one box's entries in memory in key order and appends every change to its data file as
 * encoded frames. Each write goes through writeFrames, which encodes the batch, applies it to
 * memory while recording the previous state of each entry, writes the bytes at m_writeOffset, and
 * undoes the memory changes if the file write fails. The public calls wrap this in completeLater,
 * so the work runs inside the call and the task reports the outcome in a later turn of the event
 * loop. Compaction and whole-content replacement both build a new file at the .boxc path and
 * rename it over .box, and load sorts out whatever a crash left behind on the next open. A
 * replacement runs on a pool thread, and until finishReplacement takes it in, every call first
 * blocks in settle. Records carry a binding to the box and key that store them; checkBindings
 * enforces it before a write and rebind updates it afterwards.
 */
#include "persistence/box.h"

#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <limits>

namespace {

// Automatic compaction after a write needs both more than 60 dead frames and a ratio of dead
// frames to live entries above 0.15. For example, with 1000 entries, 100 dead frames (0.10) do not
// trigger it, but 200 (0.20) do.
constexpr qsizetype compactionMinDeleted = 60;
constexpr double compactionRatio = 0.15;
// Compaction reads the old file and flushes the new one in chunks of about this many bytes; a
// frame larger than one chunk is read whole.
constexpr qsizetype compactionBufferSize = 64000;
constexpr qsizetype initialWriteBuffer = 4096;

// Resumes the awaiting coroutine in a later turn of the event loop (at once
// when there is no application object).
struct NextTurn {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle) const {
        QCoreApplication *app = QCoreApplication::instance();
        // Returning false resumes the coroutine at once, so without an application object the task
        // completes within the call.
        if (!app)
            return false;
        // The handle is resumed from a queued call on the application object, which means it
        // resumes on that object's thread in a later turn.
        QMetaObject::invokeMethod(
            app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        return true;
    }
    void await_resume() const noexcept {}
};

// Runs `work` now and reports its outcome in a later turn of the event loop.
template<class Work, class Result = std::invoke_result_t<Work &>>
QCoro::Task<Result> completeLater(Work work) {
    // Exceptions are caught and held rather than propagated, so a failure is reported in the later
    // turn just like a success, never from the call that started the work.
    std::exception_ptr error;
    if constexpr (std::is_void_v<Result>) {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        co_await NextTurn{};
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<Result> result;
        try {
            // The result is held in an optional because Result need not be default-constructible;
            // it is filled only when work returns.
            result.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
        co_await NextTurn{};
        if (error)
            std::rethrow_exception(error);
        co_return std::move(*result);
    }
}

// Fills the compaction file, syncs it and moves it over the data file; on
// failure the compaction file goes and the data file stays as it was. Uses
// no state of the box, so that a pool thread can run it.
FileHandle swapInDataFile(const QString &directory, const QString &compactPath,
                          const QString &dataPath,
                          const std::function<qint64(const FileHandle &)> &fill, qint64 &size) {
    FileHandle file = storefile::openReadWrite(compactPath, true);
    try {
        // `fill` writes the new content and returns its byte count, which the caller receives
        // through `size`.
        size = fill(file);
        file.sync();
        // The rename comes only after the sync, so the data file is never replaced by a file whose
        // bytes may not yet be on disk.
        storefile::rename(compactPath, dataPath);
    } catch (...) {
        // The file is closed before it is removed. A failed removal is swallowed, so the exception
        // rethrown is the original one.
        file.close();
        try {
            storefile::remove(compactPath);
        } catch (const StoreError &) {
        }
        throw;
    }
    try {
        // Syncing the directory makes the rename itself durable.
        storefile::syncDirectory(directory);
    } catch (const StoreError &error) {
        // The new data file is in place and synced; only the rename's durability is in doubt.
        qCWarning(lcStore).noquote() << error.what();
    }
    // The handle stays open on the renamed file, which is now the data file.
    return file;
}

// Only records that bind to an entry take part in bindings; every other value is skipped by
// checkBindings, rebind and clearNow.
bool isBindable(const TypedValue &value) {
    return value.kind() == TypedValue::Kind::Record && value.toRecord()->bindsToEntry();
}

} // namespace

// A replacement on its way to the file. The pool thread fills in the
// outcome (file to error) and then finishes `done`; the box's thread reads
// them only once `done` has finished.
struct Box::Replacement {
    Box *box = nullptr; // none once the box has taken the outcome
    QList<Frame> frames;
    QFuture<void> done;
    // Set only on success: the new data file, already renamed into place and still open.
    FileHandle file;
    // The number of bytes written to the new file, which becomes the box's write offset.
    qint64 size = 0;
    // The encoded length of each frame, in the same order as frames, so entry offsets can be
    // rebuilt without encoding again.
    QList<std::uint32_t> lengths;
    // Set instead of file and size when building, encoding or swapping the file failed.
    std::exception_ptr error;
};

Box::Box(QString directory, QString name, std::shared_ptr<const TypeRegistry> registry,
         std::function<void()> onClosed)
    : m_directory(std::move(directory))
    , m_name(std::move(name))
    , m_registry(std::move(registry))
    , m_onClosed(std::move(onClosed)) {}

Box::~Box() {
    // The job may still be writing this box's files; the lock is held until it is done.
    if (m_replacement) {
        // Clearing box tells a completeReplacement that is still pending not to call back into the
        // destroyed box.
        m_replacement->done.waitForFinished();
        m_replacement->box = nullptr;
    }
}

qsizetype Box::deletedEntries() const {
    // Settles first, because the count is reset when a pending replacement is taken in.
    settle();
    return m_deletedEntries;
}

QString Box::path(const char *extension) const {
    return m_directory + u'/' + m_name + QLatin1StringView(extension);
}

std::shared_ptr<Box> Box::open(const QString &directory, const QString &name,
                               std::shared_ptr<const TypeRegistry> registry,
                               std::function<void()> onClosed) {
    // Built with new because the constructor is private, which make_shared could not reach.
    std::shared_ptr<Box> box(new Box(directory, name, std::move(registry), std::move(onClosed)));
    storefile::makeDirectory(directory);
    // Nothing touches the box's files before the lock is held.
    box->m_lock = storefile::lockExclusive(box->path(".lock"));
    // If loading fails, the data handle is closed and the lock file is removed and released, so
    // the failed open leaves no lock behind.
    try {
        box->load();
    } catch (...) {
        box->m_data.close();
        storefile::remove(box->m_lock.path());
        box->m_lock.close();
        throw;
    }
    box->m_open = true;
    return box;
}

void Box::load() {
    const QString dataPath = path(".box");
    const QString compactPath = path(".boxc");
    // A data file next to a compaction file means the rename never happened, so the compaction
    // file is dropped. A compaction file on its own was synced before any rename, so it is taken
    // as the content.
    if (storefile::exists(dataPath)) {
        storefile::remove(compactPath);
    } else if (storefile::exists(compactPath)) {
        qCDebug(lcStore).noquote() << "Restoring compacted file.";
        storefile::rename(compactPath, dataPath);
    }
    m_data = storefile::openReadWrite(dataPath);

    const QByteArray bytes = m_data.readAll();
    // Each complete frame is replayed through apply without change tracking, so the last frame for
    // a key wins, and earlier frames for it count toward m_deletedEntries.
    const qint64 end = boxframe::parse(bytes, *m_registry, [this](BoxFrame &&frame) {
        apply(frame.key, std::move(frame.value), frame.length, frame.offset, nullptr);
    });
    // parse returns the offset just past the last intact frame. Anything after it, such as a write
    // cut short, is truncated so that new frames follow valid data directly.
    if (end < bytes.size()) {
        qCDebug(lcStore).noquote() << "Recovering corrupted box.";
        m_data.truncate(end);
    }
    m_writeOffset = end;
}

void Box::ensureOpen() const {
    // Settles before checking, so a pending replacement is taken in even when the box then turns
    // out to be closed.
    settle();
    if (!m_open)
        throw StoreError(QStringLiteral("Box has already been closed."));
}

// ---- reads

qsizetype Box::length() const {
    ensureOpen();
    return m_entries.size();
}

qsizetype Box::lowerBound(const BoxKey &key) const {
    // Binary search over m_entries, which is kept sorted by key. For an absent key it returns the
    // insert position: with keys 1, 5 and 9, key 6 gives 2.
    const auto it = std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                     [](const Entry &e, const BoxKey &k) { return e.key < k; });
    return it - m_entries.cbegin();
}

TypedValue Box::get(const BoxKey &key) const {
    ensureOpen();
    const qsizetype i = lowerBound(key);
    // A default-constructed TypedValue stands for an absent key.
    return i < m_entries.size() && m_entries[i].key == key ? m_entries[i].value : TypedValue();
}

TypedValue Box::getAt(qsizetype position) const {
    ensureOpen();
    if (position < 0 || position >= m_entries.size())
        throw StoreRangeError(position, m_entries.size());
    return m_entries[position].value;
}

BoxKey Box::keyAt(qsizetype position) const {
    ensureOpen();
    if (position < 0 || position >= m_entries.size())
        throw StoreRangeError(position, m_entries.size());
    return m_entries[position].key;
}

TypedList Box::values() const {
    ensureOpen();
    TypedList values;
    values.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        values.append(entry.value);
    return values;
}

BoxEntries Box::toMap() const {
    ensureOpen();
    BoxEntries entries;
    entries.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        entries.emplaceBack(entry.key, entry.value);
    return entries;
}

// ---- the in-memory step

void Box::apply(const BoxKey &key, std::optional<TypedValue> value, std::uint32_t length,
                qint64 offset, QList<Change> *changes) {
    // With `changes` given, the prior state of the entry is recorded before it is overwritten or
    // removed, for undo and rebind. A delete of an absent key changes nothing and records nothing.
    const qsizetype i = lowerBound(key);
    const bool found = i < m_entries.size() && m_entries[i].key == key;
    if (value) {
        // Integer keys above the counter raise it, so add never reuses a key set by put or read
        // from the file: after put(10), the next add gives 11.
        if (key.isInteger() && qint64(key.integer()) > m_autoIncrement)
            m_autoIncrement = key.integer();
        Entry entry{key, std::move(*value), length, offset};
        if (found) {
            if (changes)
                changes->append({key, std::move(m_entries[i])});
            m_entries[i] = std::move(entry);
            // The replaced entry's old frame is now dead in the file, which is one more frame for
            // compaction to drop.
            ++m_deletedEntries;
        } else {
            if (changes)
                changes->append({key, std::nullopt});
            m_entries.insert(i, std::move(entry));
        }
    } else if (found) {
        if (changes)
            changes->append({key, std::move(m_entries[i])});
        m_entries.removeAt(i);
        // Only the removed entry's frame is counted here.
        ++m_deletedEntries;
    }
}

void Box::undo(const QList<Change> &changes) {
    // Walks the changes backwards, so a key changed twice in one batch returns to its state before
    // the first change. For example, if key k held x, then putting a and then b records x and then
    // a; undoing restores a first and then x.
    for (qsizetype c = changes.size(); c-- > 0;) {
        const Change &change = changes[c];
        const qsizetype i = lowerBound(change.key);
        const bool found = i < m_entries.size() && m_entries[i].key == change.key;
        if (change.previous) {
            if (found)
                m_entries[i] = *change.previous;
            else
                m_entries.insert(i, *change.previous);
        } else if (found) {
            // A key that was new in the batch is removed again.
            m_entries.removeAt(i);
        }
    }
}

// ---- writes

void Box::checkBindings(const QList<Frame> &frames, bool replacing) const {
    checkBindings(m_name, frames, replacing);
}

// Throws when a record in the batch is already bound to another box or key, or when it appears
// under two different keys in this batch. With `replacing`, a binding to this same box is ignored.
void Box::checkBindings(const QString &box, const QList<Frame> &frames, bool replacing) {
    QHash<const StoreRecord *, BoxKey> inBatch;
    for (const Frame &frame : frames) {
        if (!frame.value || !isBindable(*frame.value))
            continue;
        const StoreRecord *record = frame.value->toRecord().get();
        auto binding = record->m_binding;
        if (replacing && binding && binding->box == box)
            binding.reset();
        // The same record placed twice under one key passes this check; placed under two keys, it
        // throws.
        const auto earlier = inBatch.constFind(record);
        if ((binding && (binding->box != box || binding->key != frame.key)) ||
            (earlier != inBatch.cend() && *earlier != frame.key)) {
            // The message names the clashing placement: the stored binding if there is one,
            // otherwise the earlier frame in this batch.
            const QString bound = binding ? binding->box : box;
            const BoxKey key = binding ? binding->key : *earlier;
            throw StoreError(
                QStringLiteral("This %1 is already stored in box %2 under key %3; it cannot be "
                               "stored under key %4 of box %5.")
                    .arg(record->typeName(), bound, key.toString(), frame.key.toString(), box));
        }
        inBatch.insert(record, frame.key);
    }
}

// Runs only after a successful write. Clearing comes before binding, so a record that was replaced
// at one key and written in this batch ends up bound to its new key.
void Box::rebind(const QList<Change> &changes, const QList<Frame> &frames) {
    for (const Change &change : changes) {
        if (!change.previous || !isBindable(change.previous->value))
            continue;
        StoreRecord *old = change.previous->value.toRecord().get();
        const TypedValue now = get(change.key);
        if (now.kind() != TypedValue::Kind::Record || now.toRecord().get() != old)
            old->m_binding.reset();
    }
    for (const Frame &frame : frames) {
        if (frame.value && isBindable(*frame.value))
            frame.value->toRecord()->m_binding = StoreRecord::Binding{m_name, frame.key};
    }
}

void Box::writeFrames(QList<Frame> frames) {
    ensureOpen();
    // Bindings are checked before anything changes, so a clash throws with memory and the file
    // untouched.
    checkBindings(frames);

    QByteArray buffer;
    buffer.reserve(initialWriteBuffer);
    QList<std::uint32_t> lengths;
    lengths.reserve(frames.size());
    // The whole batch is encoded before memory changes, so an encoding failure also leaves
    // everything untouched; each frame's length is kept for its entry.
    for (const Frame &frame : frames) {
        lengths.append(boxframe::append(buffer, frame.key, frame.value ? &*frame.value : nullptr,
                                        *m_registry));
    }

    // Saved so they can be restored after a failed write, since apply may raise both.
    const qint64 autoIncrement = m_autoIncrement;
    const qsizetype deletedEntries = m_deletedEntries;
    QList<Change> changes;
    // Entries get the offsets their frames will have in the file: frames of 10 and 20 bytes
    // written at offset 100 get offsets 100 and 110.
    qint64 offset = m_writeOffset;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        apply(frames[i].key, frames[i].value, lengths[i], offset, &changes);
        offset += lengths[i];
    }

    try {
        m_data.writeAt(m_writeOffset, buffer);
    } catch (const StoreError &error) {
        // Cut off what part of the batch reached the file, so that a reopen
        // cannot bring back frames this failure undid.
        try {
            m_data.truncate(m_writeOffset);
        } catch (const StoreError &) {
        }
        // Bindings need no undo, because rebind runs only after a successful write.
        undo(changes);
        m_autoIncrement = autoIncrement;
        m_deletedEntries = deletedEntries;
        qCWarning(lcStore).noquote() << "Write to box" << m_name << "failed:" << error.what();
        throw;
    }
    m_writeOffset += buffer.size();
    rebind(changes, frames);

    // Compaction runs inside this write. If it throws, the write call fails even though the batch
    // is already in the file and in memory.
    if (m_deletedEntries > compactionMinDeleted &&
        double(m_deletedEntries) / double(m_entries.size()) > compactionRatio) {
        compactNow();
    }
}

std::uint32_t Box::nextKey() {
    // The counter starts at -1, so the first key is 0; once the counter reaches the largest 32-bit
    // value, no key is left.
    if (m_autoIncrement >= qint64(std::numeric_limits<std::uint32_t>::max()))
        throw StoreError(QStringLiteral("Box %1 has no auto-increment keys left.").arg(m_name));
    return std::uint32_t(++m_autoIncrement);
}

QCoro::Task<> Box::put(BoxKey key, TypedValue value) {
    return completeLater([this, key = std::move(key), value = std::move(value)] {
        writeFrames({{key, value}});
    });
}

QCoro::Task<> Box::putAll(BoxEntries entries) {
    return completeLater([this, entries = std::move(entries)] {
        QList<Frame> frames;
        frames.reserve(entries.size());
        for (const auto &[key, value] : entries)
            frames.append({key, value});
        writeFrames(std::move(frames));
    });
}

QCoro::Task<> Box::putAt(qsizetype position, TypedValue value) {
    return completeLater([this, position, value = std::move(value)] {
        // keyAt throws StoreRangeError inside the work, so a bad position reaches the task the
        // same way a failed write does.
        writeFrames({{keyAt(position), value}});
    });
}

QCoro::Task<std::uint32_t> Box::add(TypedValue value) {
    return completeLater([this, value = std::move(value)] {
        // Checked first, so a closed box throws before a key is drawn.
        ensureOpen();
        const qint64 before = m_autoIncrement;
        const std::uint32_t key = nextKey();
        try {
            writeFrames({{key, value}});
        } catch (...) {
            // writeFrames restores the counter only to its value after nextKey, so the drawn key
            // is handed back here and a failed add leaves the next key unchanged.
            m_autoIncrement = before;
            throw;
        }
        return key;
    });
}

QCoro::Task<QList<std::uint32_t>> Box::addAll(TypedList values) {
    return completeLater([this, values = std::move(values)] {
        ensureOpen();
        const qint64 before = m_autoIncrement;
        QList<std::uint32_t> keys;
        QList<Frame> frames;
        try {
            for (const TypedValue &value : values) {
                // One key is drawn per value, in order: with the counter at 4, three values get
                // keys 5, 6 and 7.
                keys.append(nextKey());
                frames.append({keys.last(), value});
            }
            writeFrames(std::move(frames));
        } catch (...) {
            m_autoIncrement = before;
            throw;
        }
        return keys;
    });
}

QCoro::Task<> Box::deleteKey(BoxKey key) {
    return deleteAll({std::move(key)});
}

QCoro::Task<> Box::deleteAll(QList<BoxKey> keys) {
    return completeLater([this, keys = std::move(keys)] {
        ensureOpen();
        QList<Frame> frames;
        // A key repeated in `keys` yields one delete frame, and an absent key yields none.
        QList<BoxKey> seen;
        for (const BoxKey &key : keys) {
            const qsizetype i = lowerBound(key);
            if (i < m_entries.size() && m_entries[i].key == key && !seen.contains(key)) {
                seen.append(key);
                frames.append({key, std::nullopt});
            }
        }
        // Deleting only absent keys changes nothing: nothing is written.
        if (!frames.isEmpty())
            writeFrames(std::move(frames));
    });
}

QCoro::Task<> Box::deleteAt(qsizetype position) {
    return completeLater([this, position] { writeFrames({{keyAt(position), std::nullopt}}); });
}

// ---- whole-file operations

void Box::replaceDataFile(const std::function<qint64(const FileHandle &)> &fill) {
    qint64 size = 0;
    // m_data and the write offset change only after the swap succeeds; if it throws, both keep
    // their old values.
    m_data = swapInDataFile(m_directory, path(".boxc"), path(".box"), fill, size);
    m_writeOffset = size;
}

void Box::compactNow() {
    // With no dead frames, the file already holds only live frames.
    if (m_deletedEntries == 0)
        return;
    // These pointers into m_entries stay valid because the list is not changed until the offsets
    // are rewritten below.
    QList<Entry *> live;
    live.reserve(m_entries.size());
    for (Entry &entry : m_entries)
        live.append(&entry);
    // Sorting by file offset makes the copy read the old file from front to back, so one chunk
    // read serves several neighbouring frames.
    std::sort(live.begin(), live.end(),
              [](const Entry *a, const Entry *b) { return a->offset < b->offset; });

    replaceDataFile([&](const FileHandle &out) {
        QByteArray input;
        qint64 inputStart = 0;
        qint64 inputSize = 0;
        QByteArray output;
        output.reserve(2 * compactionBufferSize);
        qint64 written = 0;
        for (const Entry *entry : live) {
            const qint64 length = entry->length;
            // A frame that is not wholly inside the current chunk starts a new read at its own
            // offset, one chunk long, or the frame's length if that is longer.
            if (entry->offset < inputStart || entry->offset + length > inputStart + inputSize) {
                input.resize(std::max<qint64>(compactionBufferSize, length));
                inputStart = entry->offset;
                inputSize = m_data.readAt(inputStart, input.data(), input.size());
                // Fewer bytes than the frame needs means the file ends early; throwing here leaves
                // the old file and all offsets unchanged.
                if (inputSize < length)
                    throw StoreError(QStringLiteral("Could not compact box: Unexpected EOF."));
            }
            output.append(input.constData() + (entry->offset - inputStart), length);
            // The frame is appended before this check, so output can grow past one chunk before it
            // is flushed.
            if (output.size() >= compactionBufferSize) {
                out.writeAt(written, output);
                written += output.size();
                output.clear();
            }
        }
        // Writes what is left, possibly nothing, and returns the total size, which becomes the new
        // write offset.
        out.writeAt(written, output);
        return written + output.size();
    });

    // The frames were written back to back in sorted order, so each offset is the sum of the
    // lengths before it: lengths 10, 20 and 5 give offsets 0, 10 and 30.
    qint64 offset = 0;
    for (Entry *entry : live) {
        entry->offset = offset;
        offset += entry->length;
    }
    m_deletedEntries = 0;
}

QList<Box::Frame> Box::framesOf(BoxEntries entries) {
    QList<Frame> frames;
    frames.reserve(entries.size());
    for (std::pair<BoxKey, TypedValue> &entry : entries)
        frames.append({std::move(entry.first), std::move(entry.second)});
    return frames;
}

QCoro::Task<> Box::replaceAll(BoxEntries entries) {
    std::exception_ptr error;
    try {
        ensureOpen(); // also waits for a replacement before this one
        QList<Frame> frames = framesOf(std::move(entries));
        // The old entries all go, so their bindings do not count.
        checkBindings(frames, true);
        // The frames are built and checked here, on the box's thread, and the job only hands them
        // back.
        return startReplacement([frames = std::move(frames)] { return frames; });
    } catch (...) {
        error = std::current_exception();
    }
    // A failure before the job starts is still reported through the task in a later turn, as a
    // failed write would be.
    return completeReplacement(nullptr, error);
}

QCoro::Task<> Box::replaceAllFrom(std::function<BoxEntries()> make) {
    // Captures a copy of the name rather than the box, because building and checking the frames
    // run on the pool thread.
    return startReplacement([make = std::move(make), name = m_name] {
        QList<Frame> frames = framesOf(make());
        checkBindings(name, frames, true);
        return frames;
    });
}

QCoro::Task<> Box::startReplacement(std::function<QList<Frame>()> make) {
    std::shared_ptr<Replacement> replacement;
    std::exception_ptr error;
    try {
        ensureOpen(); // also waits for a replacement before this one
        // The outcome is shared by the job, m_replacement and this call's task, so it lives until
        // the last of them lets go.
        replacement = std::make_shared<Replacement>();
        replacement->box = this;
        // The promise's future lets the box's thread block on the job and lets the task await it.
        auto promise = std::make_shared<QPromise<void>>();
        replacement->done = promise->future();
        promise->start();
        // The job holds what it uses: what makes the frames (their records
        // are only read), the registry and the paths; never the box itself.
        QThreadPool::globalInstance()->start([promise, replacement, make = std::move(make),
                                              registry = m_registry, directory = m_directory,
                                              compactPath = path(".boxc"),
                                              dataPath = path(".box")] {
            Replacement &r = *replacement;
            try {
                r.frames = make();
                QByteArray buffer;
                buffer.reserve(initialWriteBuffer);
                r.lengths.reserve(r.frames.size());
                for (const Frame &frame : r.frames)
                    r.lengths.append(boxframe::append(buffer, frame.key, &*frame.value, *registry));
                r.file = swapInDataFile(
                    directory, compactPath, dataPath,
                    [&](const FileHandle &out) {
                        out.writeAt(0, buffer);
                        return qint64(buffer.size());
                    },
                    r.size);
            } catch (...) {
                r.error = std::current_exception();
            }
            // The promise finishes whether the work succeeded or failed, so nothing waiting on
            // done is left hanging.
            promise->finish();
        });
        // Stored only once the job has started; from here on, every call settles it first.
        m_replacement = replacement;
    } catch (...) {
        error = std::current_exception();
    }
    return completeReplacement(std::move(replacement), error);
}

QCoro::Task<> Box::completeReplacement(std::shared_ptr<Replacement> replacement,
                                       std::exception_ptr error) {
    // An absent or already finished replacement still completes in a later turn, like every other
    // write.
    if (!replacement || replacement->done.isFinished())
        co_await NextTurn{};
    else
        co_await replacement->done;
    if (replacement) {
        // Unless another call of the box has already waited for it.
        if (Box *box = replacement->box)
            box->finishReplacement();
        error = replacement->error;
    }
    if (error)
        std::rethrow_exception(error);
}

void Box::settle() const {
    // The const_cast is needed because reads are const, yet they must take in a finished
    // replacement before answering.
    if (m_replacement)
        const_cast<Box *>(this)->finishReplacement();
}

void Box::finishReplacement() {
    // m_replacement is cleared first, so the get calls inside rebind find nothing to settle and do
    // not re-enter.
    const std::shared_ptr<Replacement> r = std::move(m_replacement);
    if (!r)
        return;
    // Blocks the box's thread until the pool job has finished.
    r->done.waitForFinished();
    r->box = nullptr;
    if (r->error)
        return; // nothing changed: the old file and entries stay
    m_data = std::move(r->file);
    m_writeOffset = r->size;

    QList<Entry> previous = std::move(m_entries);
    m_entries = {};
    m_entries.reserve(r->frames.size());
    m_deletedEntries = 0;
    // The counter restarts and apply raises it from the new keys, matching a put into an empty
    // box: keys 3 and 8 leave it at 8.
    m_autoIncrement = -1;
    qint64 offset = 0;
    for (qsizetype i = 0; i < r->frames.size(); ++i) {
        // Offsets follow the frames in order, because the job wrote them back to back from the
        // start of the file.
        apply(r->frames[i].key, r->frames[i].value, r->lengths[i], offset, nullptr);
        offset += r->lengths[i];
    }
    auto changes = std::make_shared<QList<Change>>();
    changes->reserve(previous.size());
    // Every old entry becomes a change with its prior state, so rebind unbinds each old record
    // that is not again stored at the same key.
    for (Entry &entry : previous)
        changes->append({entry.key, std::move(entry)});
    rebind(*changes, r->frames);
    // The old records can be thousands of small objects: they are let go on
    // a pool thread, now that nothing of the box refers to them.
    QThreadPool::globalInstance()->start([changes] { changes->clear(); });
}

QCoro::Task<qsizetype> Box::clear() {
    return completeLater([this] { return clearNow(); });
}

qsizetype Box::clearNow() {
    ensureOpen();
    // Truncating comes first, so if it throws, memory and bindings stay as they were.
    m_data.truncate(0);
    m_writeOffset = 0;
    const qsizetype removed = m_entries.size();
    for (const Entry &entry : m_entries) {
        if (isBindable(entry.value))
            entry.value.toRecord()->m_binding.reset();
    }
    m_entries.clear();
    m_deletedEntries = 0;
    // With the counter back at -1, the next add uses key 0.
    m_autoIncrement = -1;
    return removed;
}

QCoro::Task<> Box::compact() {
    return completeLater([this] {
        ensureOpen();
        compactNow();
    });
}

QCoro::Task<> Box::close() {
    return completeLater([this] { closeNow(); });
}

void Box::closeNow() {
    ensureOpen();
    // Cleared before any file work, so a failure below still leaves the box closed.
    m_open = false;
    m_data.close();
    // Delete the lock file while still holding it, then let it go.
    try {
        storefile::remove(m_lock.path());
    } catch (const StoreError &error) {
        qCWarning(lcStore).noquote() << error.what();
    }
    m_lock.close();
    // Last: this may drop the store's reference to the box.
    if (auto onClosed = std::move(m_onClosed))
        onClosed();
}
