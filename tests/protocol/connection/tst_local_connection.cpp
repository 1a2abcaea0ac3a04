// The local TCP connection against the fake central unit: connect and its
// failures, bytes on the wire, sessions, and the silent unit's test time-out.

#include "connection_events.h"

#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/local_connection.h"
#include "support/black_hole.h"
#include "support/fake_central_unit.h"
#include "support/test_support.h"
#include "utils/guarded.h"

#include <QElapsedTimer>
#include <QTest>

#include <optional>

using connectiontest::EventRecorder;
using testsupport::FakeCentralUnit;
using testsupport::hex;
using namespace std::chrono_literals;

namespace {

// The fake unit listens on the first address and the black hole is opened on the second in
// initTestCase; nothing is opened on the third, where the tests expect a connect to be refused.
const QString localUnitHost = QStringLiteral("127.0.0.21");
const QString localBlackHoleHost = QStringLiteral("127.0.0.22");
const QString localRefusingHost = QStringLiteral("127.0.0.23");

// Runs a connect to completion while the event loop keeps going.
std::optional<bool> connectNow(LocalConnection &connection, const QString &host,
                               int timeoutMs = 15000) {
    std::optional<bool> result;
    // The coroutine lambda takes its inputs as parameters, not captures: parameters live in the
    // coroutine frame, while captures live in the closure, a temporary gone at the end of this
    // full expression. host is copied; connection and out must stay valid while the coroutine
    // runs.
    guarded::start("test connect",
                   [](LocalConnection &c, QString h, std::optional<bool> &out) -> QCoro::Task<> {
                       out = co_await c.connect(h);
                   }(connection, host, result));
    (void)QTest::qWaitFor([&] { return result.has_value(); }, timeoutMs);
    return result;
}

// Same pattern for close; QVERIFY fails if close has not finished within qWaitFor's default time.
void closeNow(LocalConnection &connection) {
    bool done = false;
    guarded::start("test close", [](LocalConnection &c, bool &out) -> QCoro::Task<> {
        co_await c.close();
        out = true;
    }(connection, done));
    QVERIFY(QTest::qWaitFor([&] { return done; }));
}

// A connection with its own tester, both reporting to one recorder.
struct LocalFixture {
    // Fields are built in declaration order: recorder first, so both sinks can use it, then
    // tester, which connection takes by reference. Reordering them would hand out references to
    // objects not yet built.
    explicit LocalFixture(LocalConnectionTiming timing = {},
                          ConnectionTesterTiming testerTiming = {})
        : tester(recorder.sink(), testerTiming)
        , connection(tester, recorder.sink(), nullptr, timing) {
        tester.setConnectionType(ConnectionType::local);
    }

    EventRecorder recorder;
    ConnectionTester tester;
    LocalConnection connection;
};

} // namespace

// One fake unit and one black hole serve every test; each test builds its own fixture.
class TestLocalConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void connectsAndExchangesFrames();
    void connectFailures_data();
    void connectFailures();
    void realConnectTimeLimit();
    void sendWhileNotOpenWritesNothing();
    void halfFrameDoesNotSurviveClose();
    void closeDuringConnectReportsNothing();
    void newConnectReplacesTheOldSocket();
    void peerClosingIsNotAnError_data();
    void peerClosingIsNotAnError();
    void silentUnitTimesOutAfterTheFirstTest();

private:
    FakeCentralUnit m_unit;
    testsupport::BlackHole m_blackHole;
};

void TestLocalConnection::initTestCase() {
    QVERIFY2(m_unit.start(localUnitHost), qPrintable(m_unit.errorString()));
    QVERIFY2(m_blackHole.open(localBlackHoleHost, LocalConnection::port),
             qPrintable(m_blackHole.errorString()));
}

// Runs before each test and each data row, so frames and connections from earlier tests are not
// counted.
void TestLocalConnection::init() {
    QVERIFY(m_unit.reset());
}

void TestLocalConnection::connectsAndExchangesFrames() {
    LocalFixture f;
    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    QVERIFY(f.connection.isOpen());
    QVERIFY(f.tester.isTesting());
    QVERIFY(f.recorder.events.isEmpty());

    f.connection.send(hex("0b"));
    f.connection.send(hex("03 01 01 00 05 ff"));
    const auto frames = m_unit.waitForFrames(2);
    QCOMPARE(frames.size(), 2);
    // Checksums: 2 + 3 + 0x0B = 0x10; 2 + 8 + 3 + 1 + 1 + 0 + 5 + 0xFF = 0x113, kept as 0x13.
    QCOMPARE(frames[0].bytes, hex("02 03 0b 10"));
    QCOMPARE(frames[1].bytes, hex("02 08 03 01 01 00 05 ff 13"));
    QTRY_COMPARE(f.recorder.count("Report(1.1.5 status 0)"), 1);
    QCOMPARE(f.recorder.count("Accepted(local)"), 1);
    QCOMPARE(f.recorder.texts().first(), QString("LocalMessage"));
}

void TestLocalConnection::connectFailures_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("error");

    QTest::newRow("refused") << localRefusingHost << "Error(socketConnectOS)";
    QTest::newRow("no answer") << localBlackHoleHost << "Error(socketConnectTimeout)";
}

void TestLocalConnection::connectFailures() {
    QFETCH(QString, host);
    QFETCH(QString, error);

    LocalFixture f({300ms});
    QCOMPARE(connectNow(f.connection, host), std::optional<bool>(false));
    QVERIFY(!f.connection.isOpen());
    QVERIFY(!f.tester.isTesting());
    // Waits so any second event arrives before the list is compared to exactly one error.
    QTest::qWait(100);
    QCOMPARE(f.recorder.texts(), QStringList{error});
    QVERIFY(std::get<ConnectionError>(f.recorder.events[0]).error.has_value());
}

void TestLocalConnection::realConnectTimeLimit() {
    LocalFixture f;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(connectNow(f.connection, localBlackHoleHost), std::optional<bool>(false));
    const qint64 took = clock.elapsed();
    // Default timing, real time: the connect to the black hole fails after 5 s and under 5.8 s.
    QVERIFY2(took >= 5000 && took < 5800, qPrintable(QString::number(took)));
    QCOMPARE(f.recorder.texts(), QStringList{"Error(socketConnectTimeout)"});
}

void TestLocalConnection::sendWhileNotOpenWritesNothing() {
    LocalFixture f;
    // Sends before connect and after close; the 200 ms wait gives any stray bytes time to reach
    // the unit.
    f.connection.send(hex("0b"));
    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    closeNow(f.connection);
    f.connection.send(hex("0b"));
    QTest::qWait(200);
    QCOMPARE(m_unit.frames().size(), 0);
    QVERIFY(f.recorder.events.isEmpty());
}

void TestLocalConnection::halfFrameDoesNotSurviveClose() {
    LocalFixture f;
    // A ten-byte frame of which only the first five are sent before the close.
    const QByteArray relay = hex("02 09 10 01 01 00 05 00 ff 21");
    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    QVERIFY(m_unit.sendRaw(relay.left(5)));
    QTRY_VERIFY(f.connection.reader().inFrame());
    closeNow(f.connection);

    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    // The new connection starts with an empty reader, so close dropped the partial frame.
    QVERIFY(!f.connection.reader().inFrame());
    QVERIFY(m_unit.waitForConnections(2));
    // The rest of the old frame is noise on the new connection.
    const int second = m_unit.connections().last().id;
    // Sends raw bytes down the second connection only, chosen by its id.
    const auto raw = [&](const QByteArray &bytes) {
        return m_unit.ok({{"cmd", "raw"}, {"hex", QString(bytes.toHex())}, {"conn", second}});
    };
    // These five bytes hold no 02 and are dropped; the next frame then reports 1.1.6, and 1.1.5
    // from the old frame never appears.
    QVERIFY(raw(relay.mid(5)));
    QVERIFY(raw(hex("02 09 10 01 01 00 06 00 00 23")));
    QTRY_COMPARE(f.recorder.count("Report(1.1.6 status 0)"), 1);
    QCOMPARE(f.recorder.count("Report(1.1.5 status 0)"), 0);
    QCOMPARE(f.recorder.count("Accepted(local)"), 1);
}

void TestLocalConnection::closeDuringConnectReportsNothing() {
    // The black hole never completes the connect; closing after 100 ms must end it with false
    // within a second and report no event.
    LocalFixture f({3000ms});
    std::optional<bool> result;
    guarded::start("test connect",
                   [](LocalConnection &c, std::optional<bool> &out) -> QCoro::Task<> {
                       out = co_await c.connect(localBlackHoleHost);
                   }(f.connection, result));
    QTest::qWait(100);
    closeNow(f.connection);
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 1000);
    QCOMPARE(*result, false);
    QTest::qWait(100);
    QVERIFY(f.recorder.events.isEmpty());
}

void TestLocalConnection::newConnectReplacesTheOldSocket() {
    LocalFixture f({3000ms});
    std::optional<bool> first;
    guarded::start("test connect",
                   [](LocalConnection &c, std::optional<bool> &out) -> QCoro::Task<> {
                       out = co_await c.connect(localUnitHost);
                   }(f.connection, first));
    // Starts while the first connect is pending; the first then returns false and only the second
    // counts.
    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    QCOMPARE(first, std::optional<bool>(false));
    // The first socket may have reached the unit; it is closed, and only the
    // second one is read.
    QTRY_COMPARE(m_unit.ok({{"cmd", "wait"}, {"connections", 1}}), true);
    QVERIFY(m_unit.pushState(1, 1, 5));
    QTRY_COMPARE(f.recorder.count("Report(1.1.5 status 0)"), 1);
    QTest::qWait(100);
    QCOMPARE(f.recorder.texts(),
             (QStringList{"LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)"}));
    // Counts unit-side connections not yet closed, with closedMs below zero; exactly one may
    // remain.
    int open = 0;
    for (const auto &c : m_unit.connections())
        open += c.closedMs < 0;
    QCOMPARE(open, 1);
}

void TestLocalConnection::peerClosingIsNotAnError_data() {
    QTest::addColumn<bool>("reset");
    QTest::newRow("orderly") << false;
    QTest::newRow("reset") << true;
}

void TestLocalConnection::peerClosingIsNotAnError() {
    QFETCH(bool, reset);
    LocalFixture f;
    QCOMPARE(connectNow(f.connection, localUnitHost), std::optional<bool>(true));
    // Rows cover both an orderly close and a reset from the unit side.
    QVERIFY(m_unit.closeConnections(reset));
    QTRY_VERIFY(!f.connection.isOpen());
    QTest::qWait(100);
    QVERIFY(f.recorder.events.isEmpty());
}

// The unit accepts and never answers: the first test goes out within the
// 10 s rhythm, and 4 s later the test times out. Real time.
void TestLocalConnection::silentUnitTimesOutAfterTheFirstTest() {
    QVERIFY(m_unit.configure({{"silent", true}}));
    EventRecorder recorder;
    LocalConnection *connection = nullptr;
    QElapsedTimer clock;
    qint64 errorAt = -1;
    // The sink answers test requests by sending 0x0B, notes when the error arrives and forwards
    // every event to the recorder. It reaches the connection through a pointer set later, because
    // LocalConnection needs the tester first.
    ConnectionTester tester([&](ConnectionEvent event) {
        if (std::holds_alternative<ConnectionLocalSendTestRequestRequested>(event))
            connection->send(hex("0b"));
        if (std::holds_alternative<ConnectionError>(event))
            errorAt = clock.elapsed();
        recorder.sink()(std::move(event));
    });
    tester.setConnectionType(ConnectionType::local);
    LocalConnection local(tester, recorder.sink());
    connection = &local;

    clock.start();
    QCOMPARE(connectNow(local, localUnitHost), std::optional<bool>(true));
    const double connectedAt = FakeCentralUnit::nowMs();
    const auto tests = m_unit.waitForFrames(1, 0x0b, 11000);
    QCOMPARE(tests.size(), 1);
    // The 10 s rhythm plus 300 ms of slack.
    QVERIFY(tests[0].timeMs - connectedAt <= 10300);
    QTRY_VERIFY_WITH_TIMEOUT(errorAt >= 0, 5000);
    // Measured when the wait notices the error, so the upper bound leaves room for the polling
    // delay.
    const double limit = FakeCentralUnit::nowMs() - tests[0].timeMs;
    QVERIFY2(limit >= 3950 && limit < 4600, qPrintable(QString::number(limit)));
    QCOMPARE(recorder.texts(), (QStringList{"LocalTest", "Error(connectionTestTimeout)"}));
}

QTEST_GUILESS_MAIN(TestLocalConnection)
#include "tst_local_connection.moc"
