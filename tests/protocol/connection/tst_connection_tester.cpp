// The connection tester on its own: the rhythm of its tests, its response
// limits, and what ends a wait. Short injected durations, plus the real 4 s
// limit once.

#include "connection_events.h"

#include "protocol/src/connection/connection_tester.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using connectiontest::EventRecorder;
using namespace std::chrono_literals;

namespace {

// Each recorded event with the time it arrived, in ms since the start.
class TimedRecorder {
public:
    // The clock starts at construction, so every recorded time is in milliseconds since the
    // recorder was made.
    TimedRecorder() { m_clock.start(); }

    // The returned lambda captures this, so the recorder must outlive any tester holding the sink.
    // texts and times grow together, so an index means the same event in both lists.
    ConnectionEventSink sink() {
        return [this](ConnectionEvent event) {
            texts.append(connectiontest::describe(event));
            times.append(m_clock.elapsed());
        };
    }

    // Returns the arrival times of events whose text matches exactly, in the order they arrived.
    QList<qint64> timesOf(const QString &text) const {
        QList<qint64> out;
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (texts[i] == text)
                out.append(times[i]);
        return out;
    }

    qint64 elapsed() const { return m_clock.elapsed(); }

    QStringList texts;
    QList<qint64> times;

private:
    QElapsedTimer m_clock;
};

// Periodic interval 200 ms, local limit 80 ms, cloud limit 160 ms, in the field order that
// defaults checks.
const ConnectionTesterTiming testerFast{200ms, 80ms, 160ms};

} // namespace

class TestConnectionTester : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void responseLimitByType_data();
    void responseLimitByType();
    void answeredTestsRaiseNothing();
    void periodicTestsFollowOneRhythm();
    void stopLeavesTheResponseTimer();
    void resetEndsEverything();
    void laterTestRestartsTheLimit();
    void realLocalLimitIsFourSeconds();
};

void TestConnectionTester::defaults() {
    const ConnectionTesterTiming timing;
    QCOMPARE(timing.periodicInterval, 10s);
    QCOMPARE(timing.maxLocalResponseTime, 4s);
    QCOMPARE(timing.maxCloudResponseTime, 8s);
}

void TestConnectionTester::responseLimitByType_data() {
    QTest::addColumn<ConnectionType>("type");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("limitMs");

    QTest::newRow("local") << ConnectionType::local << "LocalTest" << 80;
    QTest::newRow("cloud") << ConnectionType::cloud << "CloudTest" << 160;
    // With the type unset no test request goes out, but the wait still ends at the cloud limit of
    // 160 ms.
    QTest::newRow("unset: no request, cloud limit") << ConnectionType::unset << "" << 160;
}

void TestConnectionTester::responseLimitByType() {
    QFETCH(ConnectionType, type);
    QFETCH(QString, request);
    QFETCH(int, limitMs);

    TimedRecorder recorder;
    ConnectionTester tester(recorder.sink(), testerFast);
    tester.setConnectionType(type);
    tester.test();
    QCOMPARE(recorder.texts, request.isEmpty() ? QStringList{} : QStringList{request});
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timesOf("Error(connectionTestTimeout)").size(), 1, 2000);
    const qint64 at = recorder.timesOf("Error(connectionTestTimeout)").first();
    // Allows up to 400 ms of timer lateness past the limit. Once the timeout is raised, the tester
    // is no longer waiting.
    QVERIFY2(at >= limitMs && at < limitMs + 400, qPrintable(QString::number(at)));
    QVERIFY(!tester.isWaiting());
}

void TestConnectionTester::answeredTestsRaiseNothing() {
    TimedRecorder recorder;
    ConnectionTester tester(
        [&](ConnectionEvent event) {
            recorder.sink()(event);
            // The central unit answers every test at once.
            if (std::holds_alternative<ConnectionLocalSendTestRequestRequested>(event))
                QMetaObject::invokeMethod(
                    &tester, [&] { tester.receivedMessageFromCU(); }, Qt::QueuedConnection);
        },
        ConnectionTesterTiming{200ms, 300ms, 300ms});
    tester.setConnectionType(ConnectionType::local);
    tester.startPeriodicIntervalTests();
    QTest::qWait(1100);
    QVERIFY(recorder.timesOf("LocalTest").size() >= 3);
    QCOMPARE(recorder.timesOf("Error(connectionTestTimeout)").size(), 0);
}

void TestConnectionTester::periodicTestsFollowOneRhythm() {
    TimedRecorder recorder;
    // The 60 s limits keep any timeout from appearing during this test.
    ConnectionTester tester(recorder.sink(), {400ms, 60000ms, 60000ms});
    tester.setConnectionType(ConnectionType::local);
    tester.startPeriodicIntervalTests();
    QTest::qWait(1000); // ticks at 400 and 800
    tester.stopConnectionTests();
    QTest::qWait(800); // ticks at 1200 and 1600 are lost
    QCOMPARE(recorder.timesOf("LocalTest").size(), 2);
    // A new start joins the running rhythm: the next test comes at 2000, not
    // a whole period after the start.
    const qint64 restartedAt = recorder.elapsed();
    tester.startPeriodicIntervalTests();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timesOf("LocalTest").size(), 3, 2000);
    const qint64 wait = recorder.timesOf("LocalTest")[2] - restartedAt;
    // The restart happens at about 1800 ms, so the next tick at 2000 ms comes about 200 ms later.
    // The 330 ms bound stays under the 400 ms period, so waiting a full period after the restart
    // would fail.
    QVERIFY2(wait < 330, qPrintable(QString::number(wait)));
}

void TestConnectionTester::stopLeavesTheResponseTimer() {
    TimedRecorder recorder;
    ConnectionTester tester(recorder.sink(), testerFast);
    tester.setConnectionType(ConnectionType::local);
    tester.startPeriodicIntervalTests();
    tester.test();
    // Stopping ends periodic tests but keeps the pending response timer, so the 80 ms limit still
    // fires once. The wait that follows shows that no periodic test comes at 200 ms.
    tester.stopConnectionTests();
    QVERIFY(!tester.isTesting());
    QVERIFY(tester.isWaiting());
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timesOf("Error(connectionTestTimeout)").size(), 1, 1000);
    QTest::qWait(300);
    QCOMPARE(recorder.texts, (QStringList{"LocalTest", "Error(connectionTestTimeout)"}));
}

void TestConnectionTester::resetEndsEverything() {
    TimedRecorder recorder;
    ConnectionTester tester(recorder.sink(), testerFast);
    tester.setConnectionType(ConnectionType::local);
    tester.startPeriodicIntervalTests();
    tester.test();
    // Reset clears both the periodic test and the pending wait, so neither the 80 ms timeout nor a
    // 200 ms tick appears within 500 ms.
    tester.reset();
    QVERIFY(!tester.isTesting());
    QVERIFY(!tester.isWaiting());
    QTest::qWait(500);
    QCOMPARE(recorder.texts, QStringList{"LocalTest"});
}

// A command just before a periodic test starts a test of its own; the
// periodic one then restarts the limit, and any data ends it.
void TestConnectionTester::laterTestRestartsTheLimit() {
    TimedRecorder recorder;
    ConnectionTester tester(recorder.sink(), {60000ms, 400ms, 60000ms});
    tester.setConnectionType(ConnectionType::local);
    tester.test();
    QTest::qWait(100);
    // The second test at 100 ms restarts the 400 ms limit, so the timeout comes at 500 ms or
    // later, not at 400 ms.
    tester.test();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timesOf("Error(connectionTestTimeout)").size(), 1, 2000);
    const qint64 at = recorder.timesOf("Error(connectionTestTimeout)").first();
    QVERIFY2(at >= 500, qPrintable(QString::number(at)));

    tester.test();
    QTest::qWait(100);
    // A message from the central unit 100 ms into a new wait ends it, so no second timeout appears
    // in the following 600 ms, which is longer than the 400 ms limit.
    tester.receivedMessageFromCU();
    QTest::qWait(600);
    QCOMPARE(recorder.timesOf("Error(connectionTestTimeout)").size(), 1);
}

void TestConnectionTester::realLocalLimitIsFourSeconds() {
    TimedRecorder recorder;
    // Default timing is used, so the local limit is the 4 s that defaults checks. No timeout may
    // appear by 3900 ms, and one must appear between 4000 and 4500 ms.
    ConnectionTester tester(recorder.sink());
    tester.setConnectionType(ConnectionType::local);
    tester.test();
    QTest::qWait(3900);
    QCOMPARE(recorder.timesOf("Error(connectionTestTimeout)").size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.timesOf("Error(connectionTestTimeout)").size(), 1, 2000);
    const qint64 at = recorder.timesOf("Error(connectionTestTimeout)").first();
    QVERIFY2(at >= 4000 && at < 4500, qPrintable(QString::number(at)));
}

QTEST_GUILESS_MAIN(TestConnectionTester)
#include "tst_connection_tester.moc"
