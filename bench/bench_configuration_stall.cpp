// The longest stall of the event loop while AppBloc downloads a configuration
// of 2,000 functions from the local fake central unit, parses it, stores it
// and applies it, next to the same program idle. Not a Google Benchmark
// program: it runs the application's state holders on a real store and a
// real connection, and prints a table.
//
//   bench_configuration_stall [--runs N] [--idle-ms N]
//
// A 1 ms timer on the event loop notes every tick; a stall is the pause
// between two ticks less the timer's own millisecond. Beside it the table
// gives the most CPU time the thread used between two ticks, which is what
// the program itself did when other work on the machine delays it. Each run
// measures an idle window (connected, subscriptions going out) and then a
// refresh of the location with its configuration shown as edited, until the
// state holder has the new configuration and a settling time has passed
// (the store is checked for it after the window). Two stores: the one
// location alone, and the same with the 20 locations of 500 functions of
// large_installation.h beside it (every store write rewrites them all).
//
// The fake unit listens on 127.0.0.28, like the tests' peers.

#include "generated_configuration.h"
#include "large_installation.h"

#include "modules/app/app_bloc.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/fake_central_unit.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <time.h>

namespace {

const QString kUnitHost = QStringLiteral("127.0.0.28");
constexpr int kFunctions = 2000;
constexpr int kIdInTarnel = 7;
constexpr qint64 kLocationId = 1;
constexpr int kSettleMs = 500;

// Ticks every millisecond and keeps the longest pause between two ticks,
// and the most CPU time the thread used between two ticks: on a machine
// that other work keeps busy, a pause also holds the time the thread waited
// for a core, while the CPU time is what the program itself did.
class StallProbe {
public:
    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            const double gap = double(now - m_last) / 1e6;
            if (gap > m_longest) {
                m_longest = gap;
                m_longestAt = double(m_last) / 1e6;
            }
            m_busiest = std::max(m_busiest, double(cpu - m_lastCpu) / 1e6);
            m_last = now;
            m_lastCpu = cpu;
        });
    }

    void start() {
        m_clock.start();
        m_last = 0;
        m_lastCpu = threadCpuNs();
        m_longest = 0;
        m_longestAt = 0;
        m_busiest = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    // The longest stall, in ms: the pause less the timer's own interval.
    double longest() const { return std::max(0.0, m_longest - 1.0); }
    double longestAt() const { return m_longestAt; }
    // The most CPU time between two ticks, in ms.
    double busiest() const { return m_busiest; }

private:
    static qint64 threadCpuNs() {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastCpu = 0;
    double m_longest = 0;
    double m_longestAt = 0;
    double m_busiest = 0;
};

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool spinUntil(const std::function<bool()> &done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        spin(2);
    }
    return true;
}

struct Run {
    double idle = 0;
    double idleCpu = 0;
    double download = 0;
    double downloadCpu = 0;
    double downloadAt = 0; // ms after the refresh was asked for
    double took = 0;       // ms until the state holder had the new configuration
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double maximum(const std::vector<double> &values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One store, several runs.
bool measure(bool withLargeInstallation, int runs, int idleMs, testsupport::FakeCentralUnit &unit,
             const QString &guiDir, std::vector<Run> &results) {
    testsupport::AppStore store;
    if (!store.open()) {
        std::fprintf(stderr, "cannot open a store: %s\n", qPrintable(store.errorString()));
        return false;
    }
    const ParsedXML configuration = parseDecodedXML(generatedconfiguration::xml(kFunctions));
    Location location;
    location.id = kLocationId;
    location.name = QStringLiteral("Large house");
    location.functions = configuration.functions;
    location.groups = configuration.groups;
    location.roomSections = configuration.roomSections;
    location.configName = configuration.configName;
    location.idInTarnel = kIdInTarnel;
    location.lastUsed = QDateTime::currentDateTime();
    location.dateAdded = location.lastUsed;
    location.tarnelXmlConfigParsed = QDateTime::fromMSecsSinceEpoch(1700000000000);
    location.localConnectionOptions =
        LocalConnectionOptions{kUnitHost, configuration.creationDate, configuration.centrales};
    QList<Location> stored{location};
    if (withLargeInstallation) {
        for (Location other : largeinstallation::locations()) {
            other.lastUsed = location.lastUsed.addDays(-1);
            stored.append(other);
        }
    }
    testsupport::waitForTask(store.location().saveAll(stored));

    TranslationService translations;
    ToastService toasts;
    ConnectionBloc connection{CloudBrokerSettings{}};
    AppBloc bloc(AppRepositories{store.preferences(), store.location(), store.cloudAccount(),
                                 store.buildNo(), store.statusMessages(), store.pincodes(),
                                 store.cardIcon()},
                 connection, CardIconCatalogue(), toasts, translations);
    if (!spinUntil([&] { return connection.state().status == ConnectionStatus::established; },
                   10000)) {
        std::fprintf(stderr, "no connection to the fake central unit\n");
        return false;
    }
    // The start-up check finds nothing newer to fetch (the list names an old file).
    spin(1000);

    StallProbe probe;
    for (int run = 0; run < runs; ++run) {
        Run result;
        probe.start();
        spin(idleMs);
        probe.stop();
        result.idle = probe.longest();
        result.idleCpu = probe.busiest();

        const QDateTime before = bloc.state().activeLocation->tarnelXmlConfigParsed;
        QElapsedTimer clock;
        probe.start();
        clock.start();
        bloc.add(LocationRefreshRequested{*bloc.state().activeLocation, true});
        // Only the state holder is polled while the probe runs: reading the
        // store builds every location anew, a pause of the bench's own.
        const bool applied = spinUntil(
            [&] { return bloc.state().activeLocation->tarnelXmlConfigParsed != before; }, 30000);
        result.took = double(clock.nsecsElapsed()) / 1e6;
        spin(kSettleMs);
        probe.stop();
        const bool stored = spinUntil(
            [&] {
                const std::optional<Location> last = store.location().getLastUsed();
                return last && last->tarnelXmlConfigParsed != before;
            },
            30000);
        if (!applied || !stored) {
            std::fprintf(stderr, "the configuration was not applied and stored\n");
            return false;
        }
        result.download = probe.longest();
        result.downloadCpu = probe.busiest();
        result.downloadAt = probe.longestAt();
        results.push_back(result);
        std::printf("  run %d: idle %.1f ms (CPU %.1f ms), download %.1f ms (CPU %.1f ms; at %.0f "
                    "ms; applied after %.0f ms)\n",
                    run + 1, result.idle, result.idleCpu, result.download, result.downloadCpu,
                    result.downloadAt, result.took);
        std::fflush(stdout);
    }
    return true;
}

void summarise(const char *store, const std::vector<Run> &runs) {
    std::vector<double> idle, idleCpu, download, downloadCpu, took;
    for (const Run &run : runs) {
        idle.push_back(run.idle);
        idleCpu.push_back(run.idleCpu);
        download.push_back(run.download);
        downloadCpu.push_back(run.downloadCpu);
        took.push_back(run.took);
    }
    std::printf("  %-34s %-30s %8.1f %8.1f ms\n", store, "idle: longest stall", median(idle),
                maximum(idle));
    std::printf("  %-34s %-30s %8.1f %8.1f ms\n", store, "idle: CPU in the busiest gap",
                median(idleCpu), maximum(idleCpu));
    std::printf("  %-34s %-30s %8.1f %8.1f ms\n", store, "download: longest stall",
                median(download), maximum(download));
    std::printf("  %-34s %-30s %8.1f %8.1f ms\n", store, "download: CPU in busiest gap",
                median(downloadCpu), maximum(downloadCpu));
    std::printf("  %-34s %-30s %8.1f %8.1f ms\n", store, "download: until applied", median(took),
                maximum(took));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    int runs = 5;
    int idleMs = 2000;
    const QStringList arguments = application.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--runs") && hasValue) {
            runs = arguments.at(++i).toInt();
        } else if (argument == QLatin1String("--idle-ms") && hasValue) {
            idleMs = arguments.at(++i).toInt();
        } else {
            std::fprintf(stderr, "usage: bench_configuration_stall [--runs N] [--idle-ms N]\n");
            return 2;
        }
    }
    if (runs < 1 || idleMs < 1)
        return 2;

    QTemporaryDir guiDir;
    const QByteArray file =
        generatedconfiguration::guiFile(generatedconfiguration::xml(kFunctions));
    if (!guiDir.isValid() || !writeFile(guiDir.filePath(QStringLiteral("Large.gui")), file) ||
        !writeFile(guiDir.filePath(QStringLiteral("Fenwa_V2.txt")),
                   QStringLiteral("KV\nLarge;1600000000000;%1\nKV\n").arg(kIdInTarnel).toUtf8())) {
        std::fprintf(stderr, "cannot write the configuration files\n");
        return 1;
    }
    testsupport::FakeCentralUnit unit;
    if (!unit.start(kUnitHost, {QStringLiteral("--gui-dir"), guiDir.path()})) {
        std::fprintf(stderr, "cannot start the fake central unit: %s\n",
                     qPrintable(unit.errorString()));
        return 1;
    }

    std::printf("configuration of %d functions (%lld bytes) from the fake unit at %s; "
                "%d runs, idle windows of %d ms\n",
                kFunctions, qlonglong(file.size()), qPrintable(kUnitHost), runs, idleMs);
    std::vector<Run> alone, beside;
    std::printf("store: the location alone\n");
    if (!measure(false, runs, idleMs, unit, guiDir.path(), alone))
        return 1;
    std::printf("store: with 20 locations of 500 functions beside it\n");
    if (!measure(true, runs, idleMs, unit, guiDir.path(), beside))
        return 1;

    std::printf("\n  %-34s %-30s %8s %8s\n", "store", "", "median", "max");
    summarise("the location alone", alone);
    summarise("with 20 x 500 beside it", beside);
    std::printf("\ntarget: the longest stall while downloading under 50 ms\n");
    return 0;
}
