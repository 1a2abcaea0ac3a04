// The local connection end to end against the fake central unit:
//  - subscribing 500 functions, from ConnectionAccepted to the arrival of the
//    last subscription, next to the protocol floor of 500 x 10 ms;
//  - the client's CPU time while the unit pushes 2,000 reports a second.

#include "protocol/src/connection/connection_bloc.h"
#include "support/fake_central_unit.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTemporaryFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

using testsupport::FakeCentralUnit;

namespace {

// Starts one fake central unit on a loopback address for the whole process, seeded with a state
// file of 500 relays; each iteration resets it and builds a fresh TimedBloc. connect asks for a
// local connection and waits for the established status, then a single frame from the unit lets
// the subscriptions flow. Acceptance and subscription arrivals are both read on the fake unit's
// clock, and each iteration hands its own measured time to Google Benchmark through manual timing.
const QString unitHost = QStringLiteral("127.0.0.27");
constexpr int functionCount = 500;
// 500 functions at 10 ms each gives a floor of 5,000 ms.
constexpr double subscribeFloorMs = functionCount * 10.0;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // CPU time of the whole process, all threads included, in milliseconds; 2 s and 500,000,000 ns
    // give 2,500 ms.
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Notes when the bloc takes up ConnectionAccepted, on the clock of the fake
// unit's arrival times.
class TimedBloc : public ConnectionBloc {
public:
    using ConnectionBloc::ConnectionBloc;
    // Stays -1 until ConnectionAccepted arrives, which BM_SubscribeAll takes as no acceptance.
    double acceptedAtMs = -1;

protected:
    QCoro::Task<> onEvent(ConnectionEvent event) override {
        if (std::holds_alternative<ConnectionAccepted>(event))
            acceptedAtMs = FakeCentralUnit::nowMs();
        // Passes every event on after stamping, so the bloc handles it exactly as the base class
        // does.
        return ConnectionBloc::onEvent(std::move(event));
    }
};

QList<VexoFunction> relays() {
    QList<VexoFunction> functions;
    for (int load = 1; load <= functionCount; ++load) {
        VexoFunction f;
        f.name = QStringLiteral("Relay %1").arg(load);
        // Rooms come from the remainder by 20, so load 20 lands in Room 0.
        f.room = QStringLiteral("Room %1").arg(load % 20);
        // Addresses 1,1,1 to 1,1,500 must match the ones writeState gives the unit.
        f.address = {1, 1, load};
        f.vexoFunctionType = FunctionType::RELAY;
        functions.append(f);
    }
    return functions;
}

// The unit knows every relay, so that every subscription is answered.
QString writeState(QTemporaryFile &file) {
    QJsonArray functions;
    for (int load = 1; load <= functionCount; ++load)
        functions.append(QJsonObject{{"address", QJsonArray{1, 1, load}},
                                     {"name", QStringLiteral("Relay %1").arg(load)},
                                     {"state", 0}});
    file.open();
    file.write(QJsonDocument(QJsonObject{{"functions", functions}}).toJson());
    // Flushed so the unit, started after this returns, reads the whole file.
    file.flush();
    return file.fileName();
}

FakeCentralUnit &unit() {
    // Both are static so the unit starts once for every benchmark and the state file lives as long
    // as the unit; a stopped unit is started again on the next call.
    static QTemporaryFile state;
    static FakeCentralUnit fake;
    if (!fake.isRunning() && !fake.start(unitHost, {"--state", writeState(state)}))
        qFatal("fake central unit: %s", qPrintable(fake.errorString()));
    return fake;
}

bool connect(TimedBloc &bloc) {
    VexoLocalConnectionOptions options;
    options.ipAddress = unitHost;
    options.functions = relays();
    bloc.add(ConnectionLocalRequested{options, {}});
    // Processes events for up to 10 s; false if the bloc never reached established.
    return QTest::qWaitFor([&] { return bloc.state().status == ConnectionStatus::established; },
                           10000);
}

void BM_SubscribeAll(benchmark::State &state) {
    FakeCentralUnit &fake = unit();
    for (auto _ : state) {
        fake.reset();
        TimedBloc bloc(CloudBrokerSettings{});
        if (!connect(bloc)) {
            state.SkipWithError("no connection");
            return;
        }
        // Any frame accepts the connection.
        fake.sendFrame(QByteArray(1, char(0x0b)));
        // Waits up to 20 s for the 500 subscription frames.
        const auto frames = fake.waitForFrames(functionCount, 3, 20000);
        if (frames.size() != functionCount || bloc.acceptedAtMs < 0) {
            state.SkipWithError("not every function was subscribed");
            return;
        }
        // Accepted at 1,000 ms with the last frame at 6,100 ms gives 5,100 ms, 2 % over the floor.
        const double took = frames.last().timeMs - bloc.acceptedAtMs;
        state.SetIterationTime(took / 1e3);
        state.counters["floor_ms"] = subscribeFloorMs;
        state.counters["over_floor_pct"] = (took - subscribeFloorMs) / subscribeFloorMs * 100;
        state.counters["first_to_last_ms"] = frames.last().timeMs - frames.first().timeMs;
        (void)QTest::qWaitFor([&] { return bloc.state().reports.size() == functionCount; }, 5000);
        state.counters["reports"] = double(bloc.state().reports.size());
    }
}
BENCHMARK(BM_SubscribeAll)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReportStreamCpu(benchmark::State &state) {
    FakeCentralUnit &fake = unit();
    constexpr int perSecond = 2000;
    // 2,000 a second for 10 s is 20,000 reports pushed to one address.
    constexpr int seconds = 10;
    for (auto _ : state) {
        fake.reset();
        TimedBloc bloc(CloudBrokerSettings{});
        if (!connect(bloc) || !fake.waitForConnections(1)) {
            state.SkipWithError("no connection");
            return;
        }
        // Every function subscribed and reported first, as in steady use.
        fake.sendFrame(QByteArray(1, char(0x0b)));
        if (!QTest::qWaitFor([&] { return bloc.state().reports.size() == functionCount; }, 20000)) {
            state.SkipWithError("not every function reported");
            return;
        }
        int published = 0;
        // Connected only after the initial reports, so those state changes are left out of the
        // count.
        QObject::connect(&bloc, &BlocBase::stateChanged, [&] { ++published; });
        const double cpuBefore = processCpuMs();
        const double wallBefore = FakeCentralUnit::nowMs();
        fake.command({{"cmd", "push"},
                      {"address", QJsonArray{1, 1, 7}},
                      {"body", "ff"},
                      {"count", perSecond * seconds},
                      {"per_second", perSecond}});
        (void)QTest::qWaitFor([&] { return published >= perSecond * seconds; },
                              (seconds + 5) * 1000);
        const double wall = FakeCentralUnit::nowMs() - wallBefore;
        const double cpu = processCpuMs() - cpuBefore;
        // The iteration time is CPU time, not wall time.
        state.SetIterationTime(cpu / 1e3);
        state.counters["reports"] = published;
        state.counters["wall_ms"] = wall;
        // 4,000 ms of CPU over 10,000 ms of wall gives 40 %; since every thread counts, this can
        // pass 100.
        state.counters["cpu_pct_of_core"] = cpu / wall * 100;
    }
}
BENCHMARK(BM_ReportStreamCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Debug output in every category is switched off before any benchmark runs.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
