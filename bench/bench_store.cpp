// The store with a location-sized box: 20 records of 500 function records
// each. Opening the box is measured next to reading the same bytes with plain
// file calls, a whole-box replacement next to writing and syncing them.

#include "persistence/store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Field sets shaped like the application's records, without their conversions.
struct BenchRecord : StoreRecord {
    // The record's whole content. The adapter hands it to the store as written and puts read
    // fields back here unchanged.
    RecordFields fields;
};

// Converts nothing. Writing returns a record's fields as they are, and reading wraps the stored
// fields in a new BenchRecord.
class BenchAdapter : public RecordAdapter<BenchRecord> {
public:
    explicit BenchAdapter(int id)
        : m_id(id) {}
    // Returns the id given at construction, so this one class serves each of the six registered
    // type ids.
    int typeId() const override { return m_id; }

protected:
    RecordFields writeRecord(const BenchRecord &record) const override { return record.fields; }
    // Builds a fresh record on every read, so no record is shared between reads.
    std::shared_ptr<BenchRecord> readRecord(const RecordFields &fields) const override {
        auto record = std::make_shared<BenchRecord>();
        record->fields = fields;
        return record;
    }

private:
    int m_id;
};

// Record type ids, one adapter each.
enum { LocationId = 2, FunctionId = 1, AddressId = 5, MotorId = 3, CloudId = 6, GroupId = 15 };

// Wraps the fields in a new shared BenchRecord. function() returns it where a TypedValue is
// expected, so records can nest as field values.
std::shared_ptr<BenchRecord> record(RecordFields fields) {
    auto r = std::make_shared<BenchRecord>();
    r->fields = std::move(fields);
    return r;
}

// Builds one function record with fields keyed 0 to 16, varied by i. For example, i = 35 is a
// multiple of 5, so it gets a nested record under 7, and a multiple of 7, so it gets true under 5
// and 2 under 13; i = 1 gets empty values in all three places.
TypedValue function(int location, int i) {
    const bool motor = i % 5 == 0;
    return record(
        RecordFields()
            .add(0, QStringLiteral("Living room light %1").arg(i))
            .add(1, QStringLiteral("Room %1").arg(i % 12))
            .add(2, 3 + i % 9)
            .add(3, 1 + i % 14)
            .add(4, false)
            .add(5, i % 7 == 0)
            .add(13, i % 7 == 0 ? TypedValue(2) : TypedValue())
            .add(6, record(RecordFields().add(0, 1 + location).add(1, 1 + i % 14).add(2, i)))
            .add(7, motor ? TypedValue(record(RecordFields()
                                                  .add(0, "Open")
                                                  .add(1, "Closed")
                                                  .add(2, 1)
                                                  .add(3, 2)
                                                  .add(4, "LevelIndication.ALL")
                                                  .add(5, 0)
                                                  .add(6, 100)))
                          : TypedValue())
            .add(8, TypedValue())
            .add(9, TypedValue())
            .add(10, TypedValue())
            .add(11, TypedValue())
            .add(12, TypedValue())
            .add(14, QStringLiteral("%1").arg(i % 4))
            .add(15, 20 + i % 9)
            .add(16, TypedValue()));
}

// Builds one location: 500 function records under 4, five group records stored under both 13 and
// 15, a nested cloud record under 8 and a UTC date under 16. Values derived from id keep the 20
// locations distinct.
TypedValue location(int id) {
    TypedList functions;
    for (int i = 0; i < 500; ++i)
        functions.append(function(id, i));
    TypedList groups;
    for (int g = 0; g < 5; ++g) {
        groups.append(record(RecordFields()
                                 .add(0, QString::number(g))
                                 .add(1, QStringLiteral("Group %1").arg(g))
                                 .add(2, QStringLiteral("9f%1c2a71e").arg(g))));
    }
    const auto cloud = record(RecordFields()
                                  .add(0, QStringLiteral("device-%1").arg(id))
                                  .add(1, "0123456789abcdef0123")
                                  .add(2, "someone@example.com")
                                  .add(3, 41000 + id)
                                  .add(4, qint64(1700000000000))
                                  .add(5, "1,2,3")
                                  .add(6, 7));
    return record(RecordFields()
                      .add(0, id)
                      .add(1, qint64(1700000000000) + id)
                      .add(2, false)
                      .add(3, QStringLiteral("Home %1").arg(id))
                      .add(12, QStringLiteral("config-%1.xml").arg(id))
                      .add(4, functions)
                      .add(5, QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8})
                      .add(7, qint64(1700000000000))
                      .add(8, cloud)
                      .add(9, TypedValue())
                      .add(10, 12 + id)
                      .add(11, TypedValue())
                      .add(13, groups)
                      .add(14, -1)
                      .add(15, groups)
                      .add(16, QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC))
                      .add(17, false));
}

// The 20 locations, keyed 0 to 19, are built on first use and kept. files() calls this before any
// benchmark's loop, so no timed loop pays for building them.
const BoxEntries &locations() {
    static const BoxEntries entries = [] {
        BoxEntries e;
        for (int id = 0; id < 20; ++id)
            e.append({id, location(id)});
        return e;
    }();
    return entries;
}

// Every Store in this file is set up the same way: init, then these six adapters, then openBox.
void registerAdapters(Store &store) {
    for (int id : {LocationId, FunctionId, AddressId, MotorId, CloudId, GroupId})
        store.registerAdapter(std::make_shared<BenchAdapter>(id));
}

// Drives the Qt event loop until the task has finished and discards its result. It relies on the
// QCoreApplication created in main.
template<class T>
void finish(QCoro::Task<T> task) {
    while (!task.isReady())
        QCoreApplication::processEvents();
}

// Owns the temporary directory for the whole run. box() names the file whose size and bytes the
// benchmarks take as the box's, and plain() names the target of the write baseline.
struct Files {
    QTemporaryDir dir;
    QString box() const { return dir.path() + QStringLiteral("/location.box"); }
    QString plain() const { return dir.path() + QStringLiteral("/plain.bin"); }
};

// Built once: a Store writes all 20 locations into the box and closes it, so every benchmark
// starts from a filled box file.
Files &files() {
    static Files f = [] {
        Files made;
        Store store;
        store.init(made.dir.path());
        registerAdapters(store);
        auto box = store.openBox(QStringLiteral("location"));
        finish(box->replaceAll(locations()));
        finish(box->close());
        return made;
    }();
    return f;
}

// Reads the size from disk on each call, so it reports the file as the last operation left it.
qint64 boxBytes() {
    return QFile(files().box()).size();
}

// Each iteration creates a new Store, registers its adapters and opens the box from disk again.
void BM_OpenBox(benchmark::State &state) {
    Files &f = files();
    for (auto _ : state) {
        auto store = std::make_unique<Store>();
        store->init(f.dir.path());
        registerAdapters(*store);
        auto box = store->openBox(QStringLiteral("location"));
        // Using the length keeps the result of the open live.
        benchmark::DoNotOptimize(box->length());
        // Closing and freeing the records is not part of the open.
        state.PauseTiming();
        // The box is closed and dropped before its Store is freed.
        finish(box->close());
        box.reset();
        store.reset();
        state.ResumeTiming();
    }
    // Throughput is counted against the box file's size, and file_bytes reports that size itself.
    state.SetBytesProcessed(state.iterations() * boxBytes());
    state.counters["file_bytes"] = double(boxBytes());
}

// Baseline for opening: only reading the box file's bytes, with one call each to open, size and
// read.
void BM_OpenFloor_ReadFile(benchmark::State &state) {
    const QByteArray path = QFile::encodeName(files().box());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        // Seeking to the end returns the file size, which sizes the buffer. Qt::Uninitialized
        // skips zero-filling it, and pread reads from offset 0 without seeking back.
        QByteArray bytes(::lseek(fd, 0, SEEK_END), Qt::Uninitialized);
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), size_t(bytes.size()), 0));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * boxBytes());
}

// The box is opened once, outside the timed loop. Each iteration replaces all 20 locations and
// waits for that to finish.
void BM_ReplaceAll(benchmark::State &state) {
    Files &f = files();
    Store store;
    store.init(f.dir.path());
    registerAdapters(store);
    auto box = store.openBox(QStringLiteral("location"));
    for (auto _ : state)
        finish(box->replaceAll(locations()));
    finish(box->close());
    // The size is read after the last replacement.
    state.SetBytesProcessed(state.iterations() * boxBytes());
}

// Baseline for replacement: the box's bytes are read once, then each iteration truncates a
// separate file, writes them to it and syncs it.
void BM_ReplaceFloor_WriteAndSync(benchmark::State &state) {
    Files &f = files();
    QFile source(f.box());
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QByteArray path = QFile::encodeName(f.plain());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// One location record written again, as a changed favourite does.
void BM_PutOneLocation(benchmark::State &state) {
    Files &f = files();
    Store store;
    store.init(f.dir.path());
    registerAdapters(store);
    auto box = store.openBox(QStringLiteral("location"));
    // Takes the location stored under key 0 and puts it back under the same key.
    const TypedValue one = locations().first().second;
    const qint64 before = QFile(f.box()).size();
    // One put before the loop gives write_bytes: how much the file grew from a single put of this
    // location.
    finish(box->put(0, one));
    const qint64 frameBytes = QFile(f.box()).size() - before;
    for (auto _ : state)
        finish(box->put(0, one));
    // Rewriting all locations afterwards leaves the box as replaceAll writes it, not as the many
    // repeated puts left it.
    finish(box->replaceAll(locations()));
    finish(box->close());
    state.counters["write_bytes"] = double(frameBytes);
}

BENCHMARK(BM_OpenBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceFloor_WriteAndSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PutOneLocation)->Unit(benchmark::kMillisecond);

} // namespace

// The application exists before any benchmark runs, because finish processes its events.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
