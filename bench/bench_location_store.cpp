// The location box with the application's own records: 20 locations of 500
// functions each. Opening the box is measured next to reading the same bytes
// with plain file calls, LocationRepository::saveAll next to writing and
// syncing them. The size of the write a favourite change causes is reported
// as a counter.

#include "persistence/records/location_entity.h"
#include "persistence/records/record_adapters.h"
#include "persistence/store.h"
#include "repositories/location_repository.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kLocations = 20;
constexpr int kFunctions = 500;

QList<AudioSourceConfig> audioSources() {
    QList<AudioSourceConfig> sources;
    for (int s = 1; s <= 2; ++s) {
        AudioSourceConfig source;
        source.number = s;
        for (int p = 0; p < AudioSourceConfig::presetCount; ++p)
            source.presets[p] = QStringLiteral("Station %1").arg(p + 1);
        sources.append(source);
    }
    return sources;
}

VexoFunction function(int location, int i) {
    VexoFunction f;
    f.name = QStringLiteral("Living room light %1").arg(i);
    f.room = QStringLiteral("Room %1").arg(i % 12);
    f.roomsection = QString::number(i % 4);
    f.passWordProtectedInt = i % 7 == 0 ? 2 : 0;
    // Every item of a configuration with audio carries its audio sources.
    f.audioSourceConfig = audioSources();
    if (i % 5 == 0) {
        f.vexoFunctionType = FunctionType::MOTOR;
        f.vexoFunctionCategory = FunctionCategory::MOTORS;
        f.address = {1 + location % 3, 6, i};
        MotorConfig motor;
        motor.zeroText = QStringLiteral("Open");
        motor.hundredText = QStringLiteral("Closed");
        motor.zeroArrow = MotorIcon::UP;
        motor.hundredArrow = MotorIcon::DOWN;
        motor.up = 0;
        motor.down = 100;
        f.motorConfig = motor;
    } else if (i % 10 == 1) {
        f.vexoFunctionType = FunctionType::SENSOR;
        f.vexoFunctionCategory = FunctionCategory::SENSORS;
        f.address = {1 + location % 3, 20, i};
        SensorConfig sensor;
        sensor.type = SensorType::TEMPERATURE;
        sensor.unit = QStringLiteral("°C");
        sensor.min = -20;
        sensor.max = 60;
        sensor.dec = 1;
        f.sensorConfig = sensor;
    } else {
        f.vexoFunctionType = i % 2 ? FunctionType::DIMMER : FunctionType::RELAY;
        f.vexoFunctionCategory = FunctionCategory::LIGHTS;
        f.address = {1 + location % 3, i % 2 ? 2 : 1, i};
    }
    return f;
}

Location location(int id) {
    Location l;
    l.id = 1000 + id;
    l.lastUsed = QDateTime::fromMSecsSinceEpoch(1700000000000 + id);
    l.name = QStringLiteral("Home %1").arg(id);
    l.configName = QStringLiteral("config-%1").arg(id);
    for (int i = 0; i < kFunctions; ++i)
        l.functions.append(function(id, i));
    for (int i = 0; i < 8; ++i)
        l.favorites.append(l.functions[i * 3].id());
    l.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(1700000000000);
    CloudConnectionOptions cloud;
    cloud.username = QStringLiteral("ui_40731_%1").arg(id);
    cloud.password = QStringLiteral("0123456789abcdef");
    cloud.email = QStringLiteral("someone@example.com");
    cloud.installationId = 41000 + id;
    cloud.installationChannelId = 7;
    cloud.xmlCreationDate = QDateTime::fromMSecsSinceEpoch(1700000000000);
    cloud.xmlCentrales = QStringLiteral("1,2,3");
    l.cloudConnectionOptions = cloud;
    l.idInTarnel = 12 + id;
    for (int g = 1; g <= 5; ++g)
        l.groups.append({QString::number(g), QStringLiteral("Group %1").arg(g),
                         QStringLiteral("9f%1c2a71e0b4c5d6e7f8091a2b3c4d5e6=").arg(g)});
    for (int s = 0; s < 4; ++s)
        l.roomSections.append(
            {QString::number(s), QStringLiteral("Floor %1").arg(s), QString::number(s)});
    l.dateAdded = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    l.showError = true;
    return l;
}

const QList<Location> &locations() {
    static const QList<Location> all = [] {
        QList<Location> made;
        for (int id = 0; id < kLocations; ++id)
            made.append(location(id));
        return made;
    }();
    return all;
}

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
