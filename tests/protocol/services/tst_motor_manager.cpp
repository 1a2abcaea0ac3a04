/*
 * Exercises MotorManager, which takes a Motor state reported for an address and, while the motor
 * runs, publishes estimated positions on a timer through positionUpdated. It also keeps the newest
 * update in latest() and feeds per-address listeners. The tests inject a FakeClock as the
 * MonotonicClock and fastTicks as the tick pace, so ticks come every millisecond and every
 * estimate depends only on clock readings the test controls. A later attach for the same address
 * replaces that address's estimate. realTime alone uses the real clock and the real pace.
 */
#include "protocol/src/models/reports/reports.h"
#include "protocol/src/services/motor_manager.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// Both addresses share central unit and type and differ only in load, which shows that estimates
// are kept per address.
const VexoAddress shutter{1, 6, 3};
const VexoAddress gate{1, 6, 4};

// A clock the test sets; each reading may move it on by `step`.
struct FakeClock {
    // Starts far from zero so that a test can place lastUpdated in the past by subtracting elapsed
    // time.
    qint64 now = 1'000'000;
    qint64 step = 0;

    MonotonicClock clock() {
        // The lambda captures this, so the FakeClock must outlive every manager that holds its
        // clock. Each call adds step before returning, so with step 0 time stands still.
        return [this] {
            now += step;
            return now;
        };
    }
};

Motor running(int position, int target, int runningTime, qint64 lastUpdated) {
    Motor motor;
    // A rising position counts as DOWN, and anything else, including position equal to target,
    // counts as UP.
    motor.direction = position < target ? MotorDirection::DOWN : MotorDirection::UP;
    motor.state = MotorState::RUNNING;
    motor.position = position;
    motor.target = target;
    motor.runningTime = runningTime;
    motor.lastUpdated = lastUpdated;
    return motor;
}

// Ticks every millisecond whatever the pace: the fake clock sets the positions.
int fastTicks(int) {
    return 1;
}

// Gathers the position argument of each positionUpdated emission for one address, in emission
// order, and skips the other addresses.
QList<int> positionsOf(const QSignalSpy &spy, const VexoAddress &address) {
    QList<int> positions;
    for (const auto &arguments : spy) {
        if (arguments.at(0).value<VexoAddress>() == address)
            positions << arguments.at(1).toInt();
    }
    return positions;
}

} // namespace

// Registers Motor with the meta-type system so that noEstimate_data can use it as a data column.
Q_DECLARE_METATYPE(Motor)

class TestMotorManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void estimateFollowsTheClock_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("runningTime");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<int>("estimate");

        // 60 % in 6 s: 100 ms per percent.
        QTest::newRow("at the report") << 20 << 80 << 6000 << 0 << 20;
        // Positions round half up: rising, 20 + 0.5 = 20.5 gives 21; falling on the row below, 80
        // - 0.5 = 79.5 gives 80, not 79.
        QTest::newRow("half a step rounds up") << 20 << 80 << 6000 << 50 << 21;
        // 949 ms is 9.49 percent, giving 29.49, which rounds down to 29.
        QTest::newRow("just under ten steps") << 20 << 80 << 6000 << 949 << 29;
        QTest::newRow("one second") << 20 << 80 << 6000 << 1000 << 30;
        QTest::newRow("at the target") << 20 << 80 << 6000 << 6000 << 80;
        // The estimate is not clamped at the target: 7000 ms is 70 percent, and 20 + 70 gives 90.
        QTest::newRow("past the target") << 20 << 80 << 6000 << 7000 << 90;
        QTest::newRow("falling, half a step") << 80 << 20 << 6000 << 50 << 80;
        QTest::newRow("falling, one second") << 80 << 20 << 6000 << 1000 << 70;
        // 5000 ms over 30 %: 166.67 ms per percent, counted as 166.
        QTest::newRow("fraction dropped") << 60 << 30 << 5000 << 1745 << 49;
        // Landing exactly on 100 or 0 is still published; only values beyond that range end the
        // estimate silently.
        QTest::newRow("reaches 100") << 99 << 100 << 300 << 300 << 100;
        QTest::newRow("reaches 0") << 1 << 0 << 300 << 300 << 0;
    }

    void estimateFollowsTheClock() {
        QFETCH(int, position);
        QFETCH(int, target);
        QFETCH(int, runningTime);
        QFETCH(int, elapsed);
        QFETCH(int, estimate);
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);

        // lastUpdated lies elapsed ms before the clock's reading, and with step 0 the clock never
        // moves, so every tick computes the same estimate.
        manager.attach(shutter, running(position, target, runningTime, clock.now - elapsed));
        QVERIFY(manager.isEstimating(shutter));
        // wait() runs the event loop until positionUpdated is emitted, which lets the manager's
        // ticks run.
        QVERIFY(spy.wait(1000));
        QCOMPARE(positionsOf(spy, shutter).first(), estimate);
        // latest() holds the newest published update, address and position together.
        QCOMPARE(manager.latest(), std::optional(MotorPositionUpdate{shutter, estimate}));
    }

    // 100 % in 10 s: one percent per tick down to 0; the tick after (-1) ends it.
    void fallsOnePercentPerTickAndEnds() {
        FakeClock clock;
        const Motor motor = running(100, 0, 10000, clock.now);
        // Each clock reading moves time on by 100 ms, which is one percent at 100 ms per percent.
        clock.step = 100;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);

        manager.attach(shutter, motor);
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isEstimating(shutter), 5000);
        QList<int> expected;
        for (int p = 99; p >= 0; --p)
            expected << p;
        QCOMPARE(positionsOf(spy, shutter), expected);
        // 10100 ms is 101 readings of 100 ms: one for each of the 100 positions published, and one
        // for the -1 that ends the estimate.
        QCOMPARE(clock.now - motor.lastUpdated, qint64(10100));
        QCOMPARE(manager.latest(), std::optional(MotorPositionUpdate{shutter, 0}));

        // After the end no more ticks publish, so the count stays at the 100 positions.
        QTest::qWait(20);
        QCOMPARE(spy.count(), 100);
    }

    void outOfRangeEndsWithoutPublishing_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("target");

        QTest::newRow("above 100") << 90 << 100;
        QTest::newRow("below 0") << 10 << 0;
    }

    void outOfRangeEndsWithoutPublishing() {
        QFETCH(int, position);
        QFETCH(int, target);
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        // Reported 20 s ago with 100 ms per percent: 200 % away.
        manager.attach(shutter, running(position, target, 1000, clock.now - 20000));
        // The first estimate is 90 + 200 = 290 or 10 - 200 = -190, outside 0..100, so the manager
        // stops without emitting and latest() stays empty.
        QTRY_VERIFY_WITH_TIMEOUT(!manager.isEstimating(shutter), 1000);
        QCOMPARE(spy.count(), 0);
        QVERIFY(!manager.latest());
    }

    void noEstimate_data() {
        QTest::addColumn<Motor>("motor");

        // Each row lacks one condition for an estimate: a RUNNING state, at least 1 ms per
        // percent, a distance left to go, a running time, or known position and target.
        Motor idle = running(20, 80, 6000, 0);
        idle.state = MotorState::IDLE;
        QTest::newRow("standing still") << idle;
        // 50 ms over 60 %: less than a millisecond per percent.
        QTest::newRow("under 1 ms per percent") << running(20, 80, 50, 0);
        QTest::newRow("at its target") << running(40, 40, 6000, 0);
        QTest::newRow("no running time") << running(20, 80, 0, 0);
        Motor noPositions = running(0, 0, 6000, 0);
        noPositions.position.reset();
        noPositions.target.reset();
        QTest::newRow("no positions") << noPositions;
    }

    void noEstimate() {
        QFETCH(Motor, motor);
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        manager.attach(shutter, motor);
        // The decision comes at attach: isEstimating is false at once, and the wait shows that no
        // timer publishes later.
        QVERIFY(!manager.isEstimating(shutter));
        QTest::qWait(20);
        QCOMPARE(spy.count(), 0);
    }

    void nextReportReplacesTheEstimate() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);

        // The clock stands still: the first estimate publishes 30 on every tick.
        manager.attach(shutter, running(20, 80, 6000, clock.now - 1000));
        QVERIFY(spy.wait(1000));
        // The motor reports again, now falling: only the new estimate runs.
        manager.attach(shutter, running(80, 20, 6000, clock.now - 1000));
        spy.clear();
        QTest::qWait(30);
        QVERIFY(!spy.isEmpty());
        const QList<int> positions = positionsOf(spy, shutter);
        // Every position since the clear is 70, the falling estimate 80 - 10. A leftover 30 from
        // the first estimate would make the two counts differ.
        QCOMPARE(positions.count(70), positions.size());

        // It stopped: nothing more.
        Motor stopped = running(80, 50, 6000, clock.now);
        stopped.state = MotorState::IDLE;
        // An IDLE report ends the estimate even though its position is not at its target.
        manager.attach(shutter, stopped);
        QVERIFY(!manager.isEstimating(shutter));
        spy.clear();
        QTest::qWait(30);
        QCOMPARE(spy.count(), 0);
    }

    void addressesAreEstimatedApart() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        manager.attach(shutter, running(20, 80, 6000, clock.now - 1000));
        // The gate was reported 2000 ms ago falling from 80, so it moved 20 percent to 60; the
        // shutter rose from 20 for 1000 ms to 30.
        manager.attach(gate, running(80, 20, 6000, clock.now - 2000));
        QTRY_VERIFY(!positionsOf(spy, shutter).isEmpty() && !positionsOf(spy, gate).isEmpty());

        Motor stopped = running(30, 30, 0, clock.now);
        stopped.state = MotorState::IDLE;
        manager.attach(gate, stopped);
        QVERIFY(!manager.isEstimating(gate));
        QVERIFY(manager.isEstimating(shutter));
        spy.clear();
        QTest::qWait(30);
        QVERIFY(positionsOf(spy, gate).isEmpty());
        QVERIFY(!positionsOf(spy, shutter).isEmpty());
        // The clock stands still, so the shutter keeps publishing the same 30.
        QVERIFY(positionsOf(spy, shutter).count(30) == positionsOf(spy, shutter).size());
    }

    void lateListenerGetsTheNewestUpdateForItsAddress() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        manager.attach(shutter, running(20, 80, 6000, clock.now - 1000));
        QVERIFY(spy.wait(1000));

        QObject context;
        QList<int> forShutter, forGate;
        // listen() hands a new listener the latest position for its own address at once, if there
        // is one; the gate has none yet.
        manager.listen(shutter, &context, [&](int p) { forShutter << p; });
        manager.listen(gate, &context, [&](int p) { forGate << p; });
        QCOMPARE(forShutter, QList<int>{30});
        QVERIFY(forGate.isEmpty());

        manager.attach(gate, running(80, 20, 6000, clock.now - 2000));
        QTRY_VERIFY(!forGate.isEmpty());
        // 60 is 80 falling 20 percent in 2000 ms at 100 ms per percent.
        QCOMPARE(forGate.first(), 60);
        QVERIFY(forShutter.count(30) == forShutter.size());
    }

    void listenerEndsWithItsContext() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        int calls = 0;
        auto context = std::make_unique<QObject>();
        manager.listen(shutter, context.get(), [&](int) { ++calls; });
        manager.attach(shutter, running(20, 80, 6000, clock.now - 1000));
        QTRY_VERIFY(calls > 0);
        // Destroying the context stops the calls, although the estimate goes on ticking.
        context.reset();
        const int before = calls;
        QTest::qWait(20);
        QCOMPARE(calls, before);
    }

    void throwingListenerDoesNotEndTheEstimate() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        QObject context;
        int calls = 0;
        manager.listen(shutter, &context, [&](int) {
            ++calls;
            throw std::runtime_error("listener failed");
        });
        // Each exception is caught and logged as a warning that matches this pattern;
        // ignoreMessage tells the test to expect that warning rather than report it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("motor position listener")));
        manager.attach(shutter, running(20, 80, 6000, clock.now - 1000));
        // Three calls show that ticks went on after the first throw.
        QTRY_VERIFY(calls >= 3);
        QVERIFY(manager.isEstimating(shutter));
    }

    // The report path: what the central unit sends starts an estimate, the
    // client's own estimated copies never do.
    void reportsFromTheUnitAttach() {
        FakeClock clock;
        MotorManager manager(clock.clock(), fastTicks);
        // The unit's report body, parsed by MotorReport::read below.
        const QByteArray body = testsupport::hex("02 FF 00 1E 3C 01 F4");
        ByteReader reader(body);
        // clock.now - 1000 is passed as the report's time, so with the still clock the estimate
        // starts 1000 ms in.
        const auto report = MotorReport::read(shutter, 0, reader, clock.now - 1000);

        Motor stopped = report->motor();
        stopped.state = MotorState::IDLE;
        // A copy made with copyWith is not taken as a report from the unit. Attaching it starts no
        // estimate here, and at the later attach it does not end the running one.
        manager.attach(*report->copyWith(stopped));
        QVERIFY(!manager.isEstimating(shutter));

        manager.attach(*report);
        QVERIFY(manager.isEstimating(shutter));
        // 5000 ms over 30 %: 166 ms per percent, falling from 60.
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        QVERIFY(spy.wait(1000));
        // 1000 ms at 166 ms per percent is 6.02 percent, and 60 - 6.02 = 53.98 rounds to 54.
        QCOMPARE(spy.first().at(1).toInt(), 54);

        manager.attach(*report->copyWith(stopped));
        QVERIFY(manager.isEstimating(shutter));
    }

    // With the real clock and the real tick pace.
    void realTime() {
        // A default-constructed manager uses the real monotonic clock and the real tick pace.
        MotorManager manager;
        QSignalSpy spy(&manager, &MotorManager::positionUpdated);
        QElapsedTimer sinceReport;
        sinceReport.start();
        manager.attach(shutter, running(20, 80, 6000, monotonicNowMs()));

        qint64 reached30 = -1;
        QList<int> positions;
        connect(&manager, &MotorManager::positionUpdated, this, [&](const VexoAddress &, int p) {
            positions << p;
            if (p >= 30 && reached30 < 0)
                reached30 = sinceReport.elapsed();
        });
        QTRY_VERIFY_WITH_TIMEOUT(reached30 >= 0, 3000);
        // 29.5 % is 950 ms after the report at the earliest.
        QVERIFY2(reached30 >= 950, qPrintable(QString::number(reached30)));
        // The lower bound proves the estimate is not ahead of time; the upper bound only catches
        // an estimate that lags far behind.
        QVERIFY2(reached30 < 2000, qPrintable(QString::number(reached30)));
        QVERIFY(positions.first() >= 21);
        // The motor rises, so the published positions never go down.
        QVERIFY(std::is_sorted(positions.cbegin(), positions.cend()));
    }
};

QTEST_GUILESS_MAIN(TestMotorManager)
#include "tst_motor_manager.moc"
