// The location box with the application's own records: 20 locations of 500
// functions each (large_installation.h). Opening the box is measured next to
// reading the same bytes with plain file calls, LocationRepository::saveAll
// next to writing and syncing them. The size of the write a favourite change
// causes is reported as a counter.

#include "large_installation.h"
#include "persistence/records/location_entity.h"
#include "persistence/records/record_adapters.h"
#include "persistence/store.h"
#include "repositories/location_repository.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using largeinstallation::locations;

template<class T>
void finish(QCoro::Task<T> task) {
    while (!task.isReady())
        QCoreApplication::processEvents();
}

struct Files {
    QTemporaryDir dir;
    QString box() const { return dir.path() + QStringLiteral("/location.box"); }
    QString plain() const { return dir.path() + QStringLiteral("/plain.bin"); }
};

std::unique_ptr<Store> storeIn(const QString &directory) {
    auto store = std::make_unique<Store>();
    store->init(directory);
    registerRecordAdapters(*store);
    return store;
}

Files &files() {
    static Files f = [] {
        Files made;
        auto store = storeIn(made.dir.path());
        auto box = store->openBox(QStringLiteral("location"));
        finish(LocationRepository(box).saveAll(locations()));
        finish(box->close());
        return made;
    }();
    return f;
}

qint64 boxBytes() {
    return QFile(files().box()).size();
}

void BM_OpenLocationBox(benchmark::State &state) {
    Files &f = files();
    for (auto _ : state) {
        auto store = storeIn(f.dir.path());
        auto box = store->openBox(QStringLiteral("location"));
        benchmark::DoNotOptimize(box->length());
        state.PauseTiming();
        finish(box->close());
        box.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * boxBytes());
    state.counters["file_bytes"] = double(boxBytes());
}

// What the application does at start: open, then the locations as models.
void BM_OpenAndReadLocations(benchmark::State &state) {
    Files &f = files();
    for (auto _ : state) {
        auto store = storeIn(f.dir.path());
        auto box = store->openBox(QStringLiteral("location"));
        benchmark::DoNotOptimize(LocationRepository(box).getAllAndSortViaLastUsed());
        state.PauseTiming();
        finish(box->close());
        box.reset();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * boxBytes());
}

void BM_OpenFloor_ReadFile(benchmark::State &state) {
    const QByteArray path = QFile::encodeName(files().box());
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QByteArray bytes(::lseek(fd, 0, SEEK_END), Qt::Uninitialized);
        benchmark::DoNotOptimize(::pread(fd, bytes.data(), size_t(bytes.size()), 0));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * boxBytes());
}

// From the models to a synced file, as AppBloc persists the locations.
void BM_SaveAll(benchmark::State &state) {
    Files &f = files();
    auto store = storeIn(f.dir.path());
    auto box = store->openBox(QStringLiteral("location"));
    LocationRepository repository(box);
    for (auto _ : state)
        finish(repository.saveAll(locations()));
    finish(box->close());
    state.SetBytesProcessed(state.iterations() * boxBytes());
}

void BM_SaveAllFloor_WriteAndSync(benchmark::State &state) {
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

// A favourite added to one location, persisted as the application does it:
// saveAll of every location writes the whole box again. For comparison, the
// frame of that one location alone.
void BM_FavouriteChange(benchmark::State &state) {
    Files &f = files();
    auto store = storeIn(f.dir.path());
    auto box = store->openBox(QStringLiteral("location"));
    LocationRepository repository(box);
    QList<Location> changed = locations();
    changed[3].favorites.append(changed[3].functions[100].id());
    for (auto _ : state)
        finish(repository.saveAll(changed));
    const qint64 saveAllBytes = QFile(f.box()).size();

    const qint64 before = QFile(f.box()).size();
    finish(box->put(3, LocationEntity::fromModel(changed[3])));
    const qint64 oneLocationBytes = QFile(f.box()).size() - before;
    finish(repository.saveAll(locations()));
    finish(box->close());
    state.counters["saveAll_write_bytes"] = double(saveAllBytes);
    state.counters["one_location_frame_bytes"] = double(oneLocationBytes);
}

BENCHMARK(BM_OpenLocationBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndReadLocations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllFloor_WriteAndSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavouriteChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
