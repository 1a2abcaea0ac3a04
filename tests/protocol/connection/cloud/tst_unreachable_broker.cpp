// A cloud broker whose port refuses every connection at once, for the cloud
// connection on its own and through ConnectionBloc: exactly one error per
// session, none from a session that was closed or replaced first, and no
// crash when a close or a new connect meets the failure half way. Attempt
// pauses are shortened; no broker is needed.

#include "protocol/connection/connection_events.h"

#include "protocol/src/connection/cloud/cloud_connection.h"
#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/connection/connection_tester.h"
#include "support/wait_for_task.h"
#include "utils/guarded.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

using connectiontest::errorTypeName;
using connectiontest::EventRecorder;
using namespace std::chrono_literals;

namespace {

const QString refusingHost = QStringLiteral("127.0.0.213");
constexpr auto attemptPause = 60ms;
// For a close or connect that must come between two attempts.
constexpr auto longAttemptPause = 600ms;

// A port on the refusing host that nothing listens on: taken and given back.
quint16 closedPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress(refusingHost)))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    QTcpSocket probe;
    probe.connectToHost(refusingHost, port);
    if (probe.waitForConnected(1000))
        return 0;
    return probe.error() == QAbstractSocket::ConnectionRefusedError ? port : 0;
}

CloudBrokerSettings refusingSettings(quint16 port, std::chrono::milliseconds pause = attemptPause) {
    CloudBrokerSettings s;
    s.host = refusingHost;
    s.port = port;
    s.attemptInterval = pause;
    s.closeTimeLimit = 500ms;
    return s;
}

// Runs a task to its end in the background and remembers how it ended.
template<typename T>
struct Running {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    bool done = false;
};

template<typename T>
std::shared_ptr<Running<T>> runInBackground(QCoro::Task<T> task) {
    auto running = std::make_shared<Running<T>>();
    auto body = [](QCoro::Task<T> task, std::shared_ptr<Running<T>> into) -> QCoro::Task<> {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            into->result = co_await task;
        into->done = true;
    };
    guarded::start("background task", body(std::move(task), running));
    return running;
}

// What a connection's user does the moment the failure is reported.
enum class OnFailure {
    nothing,
    closeAtOnce,     // close() from inside the report
    closeNextTurn,   // close() in the next turn, as ConnectionBloc's error handler does
    connectAtOnce,   // a new connect from inside the report
    connectNextTurn, // a new connect in the next turn
    closeAndConnect, // both, in the next turn, the way a retry does
};

// A cloud connection as ConnectionBloc holds it, with a sink that can react
// to the first error the way a user of the connection might.
struct UnreachableClient {
    UnreachableClient(quint16 port, OnFailure onFailure,
                      std::chrono::milliseconds pause = attemptPause)
        : onFailure(onFailure)
        , tester(recorder.sink())
        , connection(tester, sink(), refusingSettings(port, pause)) {
        tester.setConnectionType(ConnectionType::cloud);
    }

    ConnectionEventSink sink() {
        return [this](ConnectionEvent event) {
            const bool firstError =
                std::holds_alternative<ConnectionError>(event) && recorder.errors().isEmpty();
            recorder.events.append(std::move(event));
            if (firstError)
                react();
        };
    }

    void react() {
        switch (onFailure) {
        case OnFailure::nothing:
            break;
        case OnFailure::closeAtOnce:
            closing = runInBackground(connection.close());
            break;
        case OnFailure::connectAtOnce:
            second = runInBackground(connectOnce());
            break;
        case OnFailure::closeNextTurn:
        case OnFailure::connectNextTurn:
        case OnFailure::closeAndConnect:
            QMetaObject::invokeMethod(
                &connection,
                [this] {
                    if (onFailure != OnFailure::connectNextTurn)
                        closing = runInBackground(connection.close());
                    if (onFailure != OnFailure::closeNextTurn)
                        second = runInBackground(connectOnce());
                },
                Qt::QueuedConnection);
            break;
        }
    }

    QCoro::Task<bool> connectOnce() {
        return connection.connect(QStringLiteral("user@example.invalid"), 1234,
                                  QStringLiteral("device-secret"), QStringLiteral("ui_40731_abc"));
    }

    OnFailure onFailure;
    EventRecorder recorder;
    ConnectionTester tester;
    CloudConnection connection;
    std::shared_ptr<Running<void>> closing;
    std::shared_ptr<Running<bool>> second;
};

QString statusName(ConnectionStatus status) {
    static const char *const names[] = {"idle", "pending", "error", "established", "retrying"};
    return QString::fromLatin1(names[int(status)]);
}

// "retrying/1", "error/3/amqpConnect"
QString describe(const ConnectionState &state) {
    QString text = QStringLiteral("%1/%2").arg(statusName(state.status)).arg(state.retryCount);
    if (state.error)
        text += u'/' + errorTypeName(state.error->type);
    return text;
}

// A bloc with every published state written down, repeats folded.
struct BlocFixture {
    explicit BlocFixture(quint16 port)
        : bloc(refusingSettings(port)) {
        QObject::connect(&bloc, &BlocBase::stateChanged, [this] {
            const QString text = describe(bloc.state());
            if (log.isEmpty() || log.last() != text)
                log.append(text);
        });
    }

    ConnectionBloc bloc;
    QStringList log;
};

ConnectionCloudRequested cloudRequest(qint64 installationId = 1234) {
    VexoCloudConnectionOptions options;
    options.amqpUsername = QStringLiteral("ui_40731_abc");
    options.devicePassword = QStringLiteral("device-secret");
    options.email = QStringLiteral("user@example.invalid");
    options.installationId = int(installationId);
    return {options, {}};
}

const QStringList retriedToTheEnd{"pending/0", "retrying/1", "retrying/2", "retrying/3",
                                  "error/3/amqpConnect"};

} // namespace

Q_DECLARE_METATYPE(OnFailure)

class TestUnreachableBroker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void failureMetByCloseOrConnect_data();
    void failureMetByCloseOrConnect();
    void closeDuringTheAttempts();
    void newConnectDuringTheAttempts();

    void blocRetriesThenReportsTheError();
    void blocRequestMeetsTheFailure_data();
    void blocRequestMeetsTheFailure();

private:
    quint16 m_port = 0;
};

void TestUnreachableBroker::initTestCase() {
    m_port = closedPort();
    QVERIFY2(m_port != 0, "no refusing port on the test address");
}

void TestUnreachableBroker::failureMetByCloseOrConnect_data() {
    QTest::addColumn<OnFailure>("onFailure");
    // Errors in the order they are reported: the first session's, then the
    // one of the connect started when it failed.
    QTest::addColumn<int>("errors");

    QTest::newRow("nothing") << OnFailure::nothing << 1;
    QTest::newRow("close at once") << OnFailure::closeAtOnce << 1;
    QTest::newRow("close in the next turn") << OnFailure::closeNextTurn << 1;
    QTest::newRow("connect at once") << OnFailure::connectAtOnce << 2;
    QTest::newRow("connect in the next turn") << OnFailure::connectNextTurn << 2;
    QTest::newRow("close and connect") << OnFailure::closeAndConnect << 2;
}

void TestUnreachableBroker::failureMetByCloseOrConnect() {
    QFETCH(OnFailure, onFailure);
    QFETCH(int, errors);

    UnreachableClient client(m_port, onFailure);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!testsupport::waitForTask(client.connectOnce(), 20000));
    // Three attempts, two pauses between them.
    QVERIFY(clock.elapsed() >= 2 * attemptPause.count());
    QVERIFY(!client.connection.isOpen());

    if (client.closing)
        QTRY_VERIFY(client.closing->done);
    if (client.second) {
        QTRY_VERIFY_WITH_TIMEOUT(client.second->done, 20000);
        QCOMPARE(client.second->result, std::optional<bool>(false));
    }
    // Late deliveries of either session would show up here.
    QTest::qWait(200);

    const QList<ConnectionError> reported = client.recorder.errors();
    QCOMPARE(client.recorder.events.size(), qsizetype(errors));
    QCOMPARE(reported.size(), qsizetype(errors));
    for (const ConnectionError &error : reported) {
        QCOMPARE(errorTypeName(error.type), QStringLiteral("amqpConnect"));
        QVERIFY2(error.error && error.error->contains(refusingHost),
                 qPrintable(error.error.value_or("(none)")));
        QVERIFY(!error.error->contains("device-secret"));
    }

    // The connection is still usable: a close and one more attempt behave alike.
    testsupport::waitForTask(client.connection.close());
    client.onFailure = OnFailure::nothing;
    QVERIFY(!testsupport::waitForTask(client.connectOnce(), 20000));
    QCOMPARE(client.recorder.errors().size(), qsizetype(errors + 1));
}

void TestUnreachableBroker::closeDuringTheAttempts() {
    UnreachableClient client(m_port, OnFailure::nothing, longAttemptPause);
    auto connecting = runInBackground(client.connectOnce());
    // Between the first and the second attempt.
    QTest::qWait(int(longAttemptPause.count() / 4));
    testsupport::waitForTask(client.connection.close());
    QTRY_VERIFY(connecting->done);
    QCOMPARE(connecting->result, std::optional<bool>(false));
    QTest::qWait(int(3 * longAttemptPause.count()));
    QCOMPARE(client.recorder.texts(), QStringList());
}

void TestUnreachableBroker::newConnectDuringTheAttempts() {
    UnreachableClient client(m_port, OnFailure::nothing, longAttemptPause);
    auto first = runInBackground(client.connectOnce());
    QTest::qWait(int(longAttemptPause.count() / 4));
    auto second = runInBackground(client.connectOnce());
    QTRY_VERIFY(first->done);
    QCOMPARE(first->result, std::optional<bool>(false));
    QTRY_VERIFY_WITH_TIMEOUT(second->done, 20000);
    QCOMPARE(second->result, std::optional<bool>(false));
    QTest::qWait(int(3 * longAttemptPause.count()));
    // Only the session that is still current reports its failure.
    QCOMPARE(client.recorder.texts(), QStringList{"Error(amqpConnect)"});
}

void TestUnreachableBroker::blocRetriesThenReportsTheError() {
    BlocFixture f(m_port);
    f.bloc.add(cloudRequest());
    QTRY_COMPARE_WITH_TIMEOUT(f.log, retriedToTheEnd, 20000);
    QTest::qWait(int(4 * attemptPause.count()));
    QCOMPARE(f.log, retriedToTheEnd);
    QVERIFY(!f.bloc.cloudConnection().isOpen());
    QVERIFY(!f.bloc.connectionTester().isTesting());

    // A retry from the error starts over and ends the same way.
    f.log.clear();
    f.bloc.add(ConnectionRetryRequested{});
    QTRY_COMPARE_WITH_TIMEOUT(f.log, retriedToTheEnd, 20000);
}

void TestUnreachableBroker::blocRequestMeetsTheFailure_data() {
    QTest::addColumn<bool>("reset");  // else a request for another installation
    QTest::addColumn<bool>("heldUp"); // the failure waits in the queue when the event comes

    QTest::newRow("reset among the retries") << true << false;
    QTest::newRow("reset meets the failure") << true << true;
    QTest::newRow("request among the retries") << false << false;
    QTest::newRow("request meets the failure") << false << true;
}

void TestUnreachableBroker::blocRequestMeetsTheFailure() {
    QFETCH(bool, reset);
    QFETCH(bool, heldUp);

    BlocFixture f(m_port);
    f.bloc.add(cloudRequest());
    if (heldUp) {
        // The first connect is under way once the request was handled. Without turning the
        // event loop all its attempts fail; their result is queued before the next event.
        QTRY_COMPARE(f.log, QStringList{"pending/0"});
        QThread::msleep(20 * attemptPause.count());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(f.log.contains("retrying/1"), 20000);
    }
    f.log.clear();
    if (reset)
        f.bloc.add(ConnectionResetRequested{});
    else
        f.bloc.add(cloudRequest(4321));

    const QStringList expected = reset ? QStringList{"idle/0"} : retriedToTheEnd;
    QTRY_COMPARE_WITH_TIMEOUT(f.log, expected, 20000);
    // Nothing of the earlier connection comes after.
    QTest::qWait(int(8 * attemptPause.count()));
    QCOMPARE(f.log, expected);
    QVERIFY(!f.bloc.cloudConnection().isOpen());
    if (!reset)
        QCOMPARE(f.bloc.state().cloudConnectionOptions->installationId, 4321);
}

QTEST_GUILESS_MAIN(TestUnreachableBroker)
#include "tst_unreachable_broker.moc"
