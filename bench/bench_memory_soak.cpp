// Resident memory of the real host program over a long run of the
// demonstration house: the fake unit sends 100 reports a second (the
// house's functions in turn, each report different from the one before),
// and the main screen's tabs are switched every 5 s with a click, as a
// person does. Not a Google Benchmark program: it prints the resident set
// (VmRSS) once a minute and the growth after the first minute.
//
//   bench_memory_soak [--duration SECONDS] [--reports-per-second N] [--tab-every SECONDS]
//
// Defaults: 600 s, 100 reports a second, a tab every 5 s. The program runs
// on a private X display (:87 is the host cards test's; this one takes :88)
// with the journeys' accessibility reader, against the fake unit in demo
// mode on 127.0.0.214. Needs the tests' build (FENWA_BUILD_TESTS, the
// default): it uses the journeys' support code.

#include "journeys/journey.h"
#include "support/fake_central_unit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using journey::Node;
using namespace Qt::StringLiterals;

namespace {

const QString DemoHost = u"127.0.0.214"_s;
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 88;

// Resident memory of `pid` in KiB, from /proc; -1 when it cannot be read.
long residentKiB(qint64 pid) {
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Every function of the demonstration house with a report of one byte's
// worth that changes what the card shows (relays, dimmers, moods): the
// addresses and two bodies to alternate.
const QJsonArray Addresses{QJsonArray{1, 1, 1}, QJsonArray{1, 2, 1}, QJsonArray{1, 2, 4},
                           QJsonArray{1, 1, 2}, QJsonArray{1, 1, 3}, QJsonArray{1, 2, 2},
                           QJsonArray{1, 1, 4}, QJsonArray{1, 5, 1}, QJsonArray{1, 10, 1},
                           QJsonArray{1, 10, 2}};

} // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    int duration = 600;
    int perSecond = 100;
    int tabEvery = 5;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        bool ok = i + 1 < arguments.size();
        const int value = ok ? arguments.at(i + 1).toInt(&ok) : 0;
        if (!ok || value <= 0) {
            std::fprintf(stderr, "usage: bench_memory_soak [--duration SECONDS] "
                                 "[--reports-per-second N] [--tab-every SECONDS]\n");
            return 2;
        }
        if (arguments.at(i) == u"--duration"_s)
            duration = value;
        else if (arguments.at(i) == u"--reports-per-second"_s)
            perSecond = value;
        else if (arguments.at(i) == u"--tab-every"_s)
            tabEvery = value;
        else {
            std::fprintf(stderr, "bench_memory_soak: unknown option %s\n",
                         qPrintable(arguments.at(i)));
            return 2;
        }
        ++i;
    }

    journey::Desktop desktop(XDisplay);
    testsupport::FakeCentralUnit unit;
    journey::Client client;
    if (!desktop.start()) {
        std::fprintf(stderr, "bench_memory_soak: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    if (!unit.start(DemoHost, {u"--demo"_s})) {
        std::fprintf(stderr, "bench_memory_soak: %s\n", qPrintable(unit.errorString()));
        return 1;
    }
    if (!client.start(desktop, journey::hostArguments(DemoHost, Nowhere)) ||
        !desktop.click(u"push button"_s, u"Try demo version"_s) ||
        !unit.waitForConnections(1, 30000)) {
        std::fprintf(stderr, "bench_memory_soak: the demo did not open: %s %s\n",
                     qPrintable(client.error()), qPrintable(desktop.error()));
        return 1;
    }
    // The navigation bar's items, found once; then only clicks.
    std::vector<QPoint> tabs;
    for (const QString &tab :
         {u"Dashboard"_s, u"Search"_s, u"Rooms"_s, u"Categories"_s, u"Cameras"_s}) {
        const std::optional<Node> item = desktop.waitFor(u"push button"_s, tab);
        if (!item) {
            std::fprintf(stderr, "bench_memory_soak: no %s tab\n", qPrintable(tab));
            return 1;
        }
        tabs.push_back(item->centre());
    }

    const QJsonObject stream{{"cmd", "stream"},
                             {"addresses", Addresses},
                             {"bodies", QJsonArray{"00", "40"}},
                             {"count", perSecond * duration},
                             {"per_second", perSecond}};
    if (!unit.command(stream).value(u"ok"_s).toBool()) {
        std::fprintf(stderr, "bench_memory_soak: the unit did not stream\n");
        return 1;
    }

    std::printf("fenwa_3, demonstration house, %d reports/s, a tab every %d s, %d s\n", perSecond,
                tabEvery, duration);
    // The reference is the first minute's end (a third of a shorter run).
    const qint64 referenceMs = std::min<qint64>(60000, duration * 1000LL / 3);
    std::printf("%8s %12s\n", "time s", "VmRSS KiB");
    QElapsedTimer clock;
    clock.start();
    long reference = -1;
    long last = -1;
    long highest = 0;
    int nextTab = 1;
    qint64 nextSwitch = tabEvery * 1000LL;
    qint64 nextSample = 0;
    while (clock.elapsed() < duration * 1000LL) {
        if (!client.isRunning()) {
            std::fprintf(stderr, "bench_memory_soak: fenwa_3 ended\n%s\n",
                         client.output().constData());
            return 1;
        }
        if (clock.elapsed() >= nextSwitch) {
            desktop.click(tabs[std::size_t(nextTab)]);
            nextTab = (nextTab + 1) % int(tabs.size());
            nextSwitch += tabEvery * 1000LL;
        }
        if (clock.elapsed() >= nextSample) {
            last = residentKiB(client.pid());
            highest = std::max(highest, last);
            if (reference < 0 && nextSample >= referenceMs) {
                reference = last;
                std::printf("%8lld %12ld  (reference)\n", clock.elapsed() / 1000, last);
            } else if (nextSample % 60000 == 0) {
                std::printf("%8lld %12ld\n", clock.elapsed() / 1000, last);
            }
            std::fflush(stdout);
            nextSample += 1000;
        }
        QTest::qWait(50);
    }
    last = residentKiB(client.pid());
    std::printf("%8lld %12ld  (end)\n", clock.elapsed() / 1000, last);
    const qint64 received = unit.frames().size();
    if (reference > 0)
        std::printf("growth after the reference: %+.1f %% (%ld -> %ld KiB; highest %ld)\n",
                    100.0 * double(last - reference) / double(reference), reference, last, highest);
    std::printf("frames the unit received from the program: %lld\n", received);
    client.stop();
    return 0;
}
