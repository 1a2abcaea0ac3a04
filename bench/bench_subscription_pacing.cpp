// The gaps between consecutive subscriptions as the fake central unit receives
// them, on a quiet event loop and on a busy one. Not a Google Benchmark
// program: it connects ConnectionBloc to the fake unit and prints a table.
//
//   bench_subscription_pacing [--functions N] [--runs N]
//
// The unit stamps what it reads with the kernel's receive time. A read that
// holds several frames (the unit fell behind) is stamped with its last
// frame's arrival; it counts as a violation when it came less than one delay
// per frame after the read before it. The gaps shown are those between reads
// of one frame each. Busy: every 23 ms the event loop is held for 7 ms, and
// once, after a fifth of the subscriptions, for 250 ms.
//
// The fake unit listens on 127.0.0.29, like the tests' peers.

#include "protocol/src/connection/connection_bloc.h"

#include "support/fake_central_unit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace std::chrono_literals;

namespace {

const QString kUnitHost = QStringLiteral("127.0.0.29");
constexpr double kDelayMs = 10;

struct Result {
    int subscriptions = 0;
    int reads = 0;
    int violations = 0; // reads closer to the one before than a delay a frame
    double spanMs = 0;  // first to last arrival
    std::vector<double> gaps;
};

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runOnce(testsupport::FakeCentralUnit &unit, int functions, bool busy, Result &result) {
    if (!unit.reset())
        return false;
    QList<VexoFunction> list;
    for (int load = 1; load <= functions; ++load) {
        VexoFunction f;
        f.name = QStringLiteral("Light %1").arg(load);
        f.room = QStringLiteral("Hall");
        f.address = {4 + load / 60000, 1, load % 60000};
        list.append(f);
    }
    ConnectionBlocTiming timing;
    timing.tester = {60000ms, 60000ms, 60000ms}; // no tests in between
    ConnectionBloc bloc(CloudBrokerSettings{}, nullptr, timing);
    VexoLocalConnectionOptions options;
    options.ipAddress = kUnitHost;
    options.functions = list;
    bloc.add(ConnectionLocalRequested{options, {}});
    QElapsedTimer clock;
    clock.start();
    while (bloc.state().status != ConnectionStatus::established && clock.elapsed() < 5000)
        spin(2);
    if (!unit.waitForConnections(1) || !unit.pushState(1, 1, 5))
        return false;

    QTimer load;
    load.setTimerType(Qt::PreciseTimer);
    QObject::connect(&load, &QTimer::timeout, [] { QThread::msleep(7); });
    if (busy) {
        load.start(23);
        unit.waitForFrames(functions / 5, 3, 60000);
        QThread::msleep(250);
    }
    const int timeoutMs = int(functions * kDelayMs * 3) + 10000;
    unit.waitForFrames(functions, 3, timeoutMs);
    load.stop();

    std::vector<std::pair<double, int>> reads;
    for (const testsupport::ReceivedFrame &frame : unit.frames()) {
        if (frame.command() != 3)
            continue;
        ++result.subscriptions;
        if (!reads.empty() && reads.back().first == frame.timeMs)
            ++reads.back().second;
        else
            reads.emplace_back(frame.timeMs, 1);
    }
    result.reads = int(reads.size());
    for (size_t i = 1; i < reads.size(); ++i) {
        const double apart = reads[i].first - reads[i - 1].first;
        if (apart < reads[i].second * kDelayMs - 0.3)
            ++result.violations;
        if (reads[i].second == 1)
            result.gaps.push_back(apart);
    }
    if (!reads.empty())
        result.spanMs = reads.back().first - reads.front().first;
    return result.subscriptions == functions;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    int functions = 500;
    int runs = 3;
    const QStringList arguments = application.arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--functions") && hasValue) {
            functions = arguments.at(++i).toInt();
        } else if (argument == QLatin1String("--runs") && hasValue) {
            runs = arguments.at(++i).toInt();
        } else {
            std::fprintf(stderr, "usage: bench_subscription_pacing [--functions N] [--runs N]\n");
            return 2;
        }
    }
    if (functions < 10 || runs < 1)
        return 2;
    testsupport::FakeCentralUnit unit;
    if (!unit.start(kUnitHost)) {
        std::fprintf(stderr, "cannot start the fake central unit: %s\n",
                     qPrintable(unit.errorString()));
        return 1;
    }

    std::printf("%d subscriptions at %.0f ms, %d runs per row; gaps between reads of one frame\n",
                functions, kDelayMs, runs);
    std::printf("\n  %-6s %4s %9s %8s %8s %8s %8s %12s\n", "loop", "run", "reads", "min", "median",
                "max", "<10 ms", "span / floor");
    for (const bool busy : {false, true}) {
        for (int run = 1; run <= runs; ++run) {
            Result result;
            if (!runOnce(unit, functions, busy, result)) {
                std::fprintf(stderr, "run %d: %d of %d subscriptions arrived\n", run,
                             result.subscriptions, functions);
                return 1;
            }
            std::vector<double> gaps = result.gaps;
            std::sort(gaps.begin(), gaps.end());
            const auto below = std::count_if(gaps.begin(), gaps.end(),
                                             [](double gap) { return gap < kDelayMs - 0.3; });
            std::printf("  %-6s %4d %9d %8.2f %8.2f %8.2f %8lld %5.0f / %4.0f ms  violations %d\n",
                        busy ? "busy" : "quiet", run, result.reads, gaps.empty() ? 0 : gaps.front(),
                        gaps.empty() ? 0 : gaps[gaps.size() / 2], gaps.empty() ? 0 : gaps.back(),
                        qlonglong(below), result.spanMs, (functions - 1) * kDelayMs,
                        result.violations);
            std::fflush(stdout);
        }
    }
    return 0;
}
