// The cloud connection against the real test broker (tests/peers/broker) with the fake
// installation on the other side: what reaches the broker, what comes back as events, and
// how every failure is reported.

#include "protocol/src/connection/cloud/cloud_connection.h"
#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/incoming/vexo_reader.h"
#include "protocol/src/connection/outgoing/protocol/protocol_requests.h"
#include "protocol/src/connection/utils/kmr_message_converter.h"

#include "protocol/connection/connection_events.h"
#include "support/broker_peer.h"
#include "support/log_capture.h"
#include "support/test_support.h"
#include "support/wait_for_task.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

using connectiontest::EventRecorder;
using testsupport::BrokerControl;
using testsupport::BrokerInfo;
using testsupport::FakeInstallation;
using namespace std::chrono_literals;

namespace {

// A client as ConnectionBloc holds it: the tester and the connection share one sink, and
// every broker message answers the test in flight.
struct CloudClient {
    // The members are built in the order recorder, tester, connection, so the tester exists before
    // the connection takes it. Both sinks capture this, so a CloudClient must stay where it was
    // built, which is why one test holds it in a unique_ptr.
    explicit CloudClient(CloudBrokerSettings settings, ConnectionTesterTiming timing = {})
        : tester(sink(), timing)
        , connection(tester, sink(), std::move(settings)) {
        // The tests wait for "Accepted(cloud)" events, so the tester is set to the cloud type
        // before any connect.
        tester.setConnectionType(ConnectionType::cloud);
    }

    ConnectionEventSink sink() {
        // Every broker message is reported to the tester before it is recorded. This ends the
        // tester's wait for an answer, which setsUpTheQueueAndAnnouncesItself checks through
        // isWaiting().
        return [this](ConnectionEvent event) {
            if (std::holds_alternative<ConnectionCloudMessageReceived>(event))
                tester.receivedMessageFromCU();
            recorder.events.append(std::move(event));
        };
    }

    EventRecorder recorder;
    ConnectionTester tester;
    CloudConnection connection;
};

// Accepts TCP connections, counts them, and then either drops them at once or keeps them
// open in silence.
class CountingServer : public QObject {
public:
    // When silent is set, accepted sockets are kept in m_open and never read or closed, so the
    // client waits. Otherwise each one is aborted at once. Either way accepted counts it.
    explicit CountingServer(bool silent)
        : m_silent(silent) {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the loop
            // drains them all.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++accepted;
                if (m_silent)
                    m_open.append(socket);
                else
                    socket->abort();
            }
        });
    }
    bool listen(const QString &host) { return m_server.listen(QHostAddress(host)); }
    quint16 port() const { return m_server.serverPort(); }

    int accepted = 0;

private:
    QTcpServer m_server;
    bool m_silent;
    QList<QTcpSocket *> m_open;
};

// A TCP relay whose links can go dead: once frozen, the links made so far forward nothing in
// either direction and keep both ends open, as a link does whose far end vanished without a
// word. Links made afterwards work.
class FreezableRelay : public QObject {
public:
    // Listens on host and opens an upstream link to targetPort on the same host for every client.
    FreezableRelay(QString host, quint16 targetPort)
        : m_host(std::move(host))
        , m_targetPort(targetPort) {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    bool listen() { return m_server.listen(QHostAddress(m_host)); }
    quint16 port() const { return m_server.serverPort(); }
    // Links are numbered from 0 in accept order. Freezing sets the bound to the current count, so
    // after two links the bound is 2: links 0 and 1 go dead and link 2 onward works.
    void freeze() { m_frozenBelow = m_links; }

private:
    void accept() {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            // Each handler captures the number of its own link, so a later freeze() reaches links
            // that already exist.
            const int link = m_links++;
            auto *upstream = new QTcpSocket(this);
            client->setParent(this);
            QObject::connect(client, &QTcpSocket::readyRead, this, [this, link, client, upstream] {
                // Bytes the client sends before the upstream link is up stay unread in the client
                // socket. The connected handler below forwards them.
                if (!frozen(link) && upstream->state() == QAbstractSocket::ConnectedState)
                    upstream->write(client->readAll());
            });
            QObject::connect(upstream, &QTcpSocket::connected, this,
                             [this, link, client, upstream] {
                                 // Flushes whatever the client wrote while the upstream connection
                                 // was being made.
                                 if (!frozen(link))
                                     upstream->write(client->readAll());
                             });
            QObject::connect(upstream, &QTcpSocket::readyRead, this,
                             [this, link, client, upstream] {
                                 if (!frozen(link))
                                     client->write(upstream->readAll());
                             });
            // Only a client hang-up is passed on, and only for a live link. A frozen link keeps
            // its upstream end open, as a link whose far end vanished.
            QObject::connect(client, &QTcpSocket::disconnected, this, [this, link, upstream] {
                if (!frozen(link))
                    upstream->disconnectFromHost();
            });
            upstream->connectToHost(m_host, m_targetPort);
        }
    }

    bool frozen(int link) const { return link < m_frozenBelow; }

    QTcpServer m_server;
    QString m_host;
    quint16 m_targetPort;
    int m_links = 0;
    int m_frozenBelow = 0;
};

// Counts recorded event texts that start with prefix. This matters for events that carry details:
// "Report(1.1.6 " matches only reports for that address.
int countOf(const EventRecorder &recorder, const QString &prefix) {
    int n = 0;
    for (const QString &text : recorder.texts())
        n += text.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

// QFETCH needs these types registered as metatypes.
Q_DECLARE_METATYPE(VexoAddress)
Q_DECLARE_METATYPE(ConnectionErrorType)

class TestCloudConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void setsUpTheQueueAndAnnouncesItself();
    void sendPublishesFramesWithTheTargetsKey_data();
    void sendPublishesFramesWithTheTargetsKey();
    void sendOutsideAnOpenConnectionPublishesNothing();
    void unansweredHandshakeEndsInTheTestTimeout();
    void setUpFailures_data();
    void setUpFailures();
    void unreachableBrokerIsTriedThreeTimes();
    void silentPeerRunsIntoTheAttemptTimeLimit();
    void brokerDroppingTheConnectionIsOneClientError();
    void failedBindIsAClientError();
    void bindMetByAnotherCall_data();
    void bindMetByAnotherCall();
    void queueThatCannotBeConsumedIsAQueueError();
    void closeDoesNotWaitForAStuckAttempt();
    void nothingOfAClosedSessionArrives();
    void nothingOfAReplacedSessionArrives();
    void deadEarlierConnectionStopsTakingDeliveries();
    void closeStillWaitingLeavesTheNextSessionAlone();

private:
    CloudBrokerSettings settings(quint16 port = 0) const;
    bool connectClient(CloudClient &client, const QString &password = {},
                       qint64 installationId = 0);
    bool waitForAccepted(CloudClient &client);
    QString queue() const { return CloudConnection::queueName(info.deviceUser); }
    QString id() const { return QString::number(info.installationId); }

    // Loaded once in initTestCase. The same broker and installation serve every test.
    BrokerInfo info;
    std::unique_ptr<FakeInstallation> installation;
    const QString email = QStringLiteral("user@example.invalid");
};

void TestCloudConnection::initTestCase() {
    QString error;
    const auto loaded = BrokerInfo::load(&error);
    QVERIFY2(loaded, qPrintable(error));
    info = *loaded;
    installation = std::make_unique<FakeInstallation>(info);
    QVERIFY2(installation->start(), qPrintable(installation->error()));
}

void TestCloudConnection::init() {
    // Clears the messages the fake installation recorded and restores its default behaviour, which
    // some tests change by turning off handshake answers.
    QVERIFY(installation->command({{"cmd", "clear"}}));
    QVERIFY(installation->config({{"answer_handshakes", true}, {"silent", false}}));
}

void TestCloudConnection::cleanupTestCase() {
    if (installation)
        installation->stop();
}

// A port of 0 selects the broker's regular port. The 100 ms attempt interval keeps retries short.
// unreachableBrokerIsTriedThreeTimes puts the default interval back.
CloudBrokerSettings TestCloudConnection::settings(quint16 port) const {
    CloudBrokerSettings s;
    s.host = info.host;
    s.port = port ? port : info.port;
    s.extraCaFile = info.caFile;
    s.attemptInterval = 100ms;
    return s;
}

// An empty password or an installation id of 0 means the broker info's own values. The result is
// the bool returned by connect.
bool TestCloudConnection::connectClient(CloudClient &client, const QString &password,
                                        qint64 installationId) {
    return testsupport::waitForTask(client.connection.connect(
        email, installationId ? installationId : info.installationId,
        password.isEmpty() ? info.devicePassword : password, info.deviceUser));
}

bool TestCloudConnection::waitForAccepted(CloudClient &client) {
    // Turns the event loop for up to 10 s until the tester reports the cloud connection as
    // accepted.
    return QTest::qWaitFor([&] { return client.recorder.count("Accepted(cloud)") > 0; }, 10000);
}

void TestCloudConnection::setsUpTheQueueAndAnnouncesItself() {
    CloudClient client(settings());
    QVERIFY(connectClient(client));
    QVERIFY(client.connection.isOpen());
    // The handshake reply is the first answer the connection waits for; the
    // fake installation may already have given it by the time connect() ends.
    QVERIFY(client.tester.isWaiting() || client.recorder.count("Accepted(cloud)") > 0);

    QVERIFY2(installation->waitForMessages(1, "handshake"), qPrintable(installation->error()));
    const QJsonObject handshake = installation->messages().first().toObject();
    // The handshake goes to the installation's IN exchange. Its text joins the id with the queue
    // name, then KMR40731, the product version and the e-mail address, separated by semicolons.
    QCOMPARE(handshake["exchange"].toString(), "X." + id() + ".IN");
    QCOMPARE(handshake["routing_key"].toString(), id() + ".handshake.fenwa");
    QCOMPARE(handshake["text"].toString(), id() + "." + queue() + ";KMR40731;" +
                                               QString::fromUtf8(BuildSettings::productVersion) +
                                               ";" + email);
    QVERIFY(handshake["accepted"].toBool());
    QVERIFY(handshake["properties"].toObject().isEmpty());

    // The reply comes back through the queue's own binding and is read as the handshake.
    QVERIFY(waitForAccepted(client));
    // PublicIp follows the handshake reply. The first recorded event is that reply as a
    // CloudMessage.
    QTRY_VERIFY(client.recorder.count("PublicIp(127.0.0.1)") == 1);
    QCOMPARE(client.recorder.texts().first(), "CloudMessage");
    QVERIFY(!client.tester.isWaiting());
    QVERIFY(client.connection.reader().handshakeReceived());

    const BrokerControl broker(info);
    QString error;
    const auto queues =
        broker.list("queues", {"name", "durable", "auto_delete", "exclusive"}, &error);
    QVERIFY2(queues, qPrintable(error));
    QJsonObject declared;
    for (const QJsonValue &row : *queues) {
        if (row["name"].toString() == queue())
            declared = row.toObject();
    }
    // The toBool defaults are the opposite of the expected values. If the queue were missing from
    // the list, declared would be empty and every comparison would fail.
    QCOMPARE(declared["durable"].toBool(true), false);
    QCOMPARE(declared["auto_delete"].toBool(false), true);
    QCOMPARE(declared["exclusive"].toBool(true), false);

    // The tuning and the capability that makes a refused login a 403.
    const auto connections = broker.run({"-q", "list_connections", "user", "frame_max", "timeout",
                                         "client_properties", "--formatter", "json"},
                                        &error);
    QVERIFY2(connections, qPrintable(error));
    QJsonObject connection;
    for (const QJsonValue &row : QJsonDocument::fromJson(*connections).array()) {
        if (row["user"].toString() == info.deviceUser)
            connection = row.toObject();
    }
    // The frame size the connection negotiates is 4096 bytes, and the heartbeat timeout is 10 s.
    QCOMPARE(connection["frame_max"].toInt(), 4096);
    QCOMPARE(connection["timeout"].toInt(), 10);
    QJsonArray capabilities;
    // Each client property row is a [name, type, value] triple, so the capabilities table is the
    // third element of the row named "capabilities".
    for (const QJsonValue &property : connection["client_properties"].toArray()) {
        if (property[0].toString() == "capabilities")
            capabilities = property[2].toArray();
    }
    QVERIFY(capabilities.contains(QJsonArray{"authentication_failure_close", "bool", true}));

    // The own binding routes only keys of the form "<id>.<queue>" from the OUT exchange. The "#"
    // binding takes every key and must not exist before bindQueueToAllMessages.
    const testsupport::BrokerBinding own{"X." + id() + ".OUT", queue(), id() + "." + queue()};
    const testsupport::BrokerBinding all{"X." + id() + ".OUT", queue(), "#"};
    auto bindings = broker.bindings(&error);
    QVERIFY2(bindings, qPrintable(error));
    QVERIFY(bindings->contains(own));
    QVERIFY(!bindings->contains(all));

    // Reports of the installation arrive only once the queue takes everything.
    QVERIFY(installation->command({{"cmd", "push"}, {"address", QJsonArray{1, 1, 5}}}));
    // The report pushed for 1.1.5 has no binding to reach the queue, so none arrives in half a
    // second.
    QTest::qWait(500);
    QCOMPARE(countOf(client.recorder, "Report("), 0);

    QVERIFY(!client.tester.isTesting());
    // Binding the queue to everything also starts the periodic tests, as isTesting shows.
    testsupport::waitForTask(client.connection.bindQueueToAllMessages());
    QVERIFY(client.tester.isTesting());
    bindings = broker.bindings(&error);
    QVERIFY2(bindings, qPrintable(error));
    QVERIFY(bindings->contains(own));
    QVERIFY(bindings->contains(all));

    QVERIFY(installation->command({{"cmd", "push"}, {"address", QJsonArray{1, 1, 6}}}));
    QTRY_COMPARE(countOf(client.recorder, "Report("), 1);
    // The one report that arrives is the one pushed after the bind, for 1.1.6.
    QCOMPARE(countOf(client.recorder, "Report(1.1.6 "), 1);

    // Close stops the periodic tests and clears the reader's handshake flag, so a new session
    // starts fresh.
    testsupport::waitForTask(client.connection.close());
    QVERIFY(!client.connection.isOpen());
    QVERIFY(!client.tester.isTesting());
    QVERIFY(!client.connection.reader().handshakeReceived());
}

void TestCloudConnection::sendPublishesFramesWithTheTargetsKey_data() {
    QTest::addColumn<VexoAddress>("address");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("kind");

    QTest::newRow("relay command")
        << VexoAddress{1, 1, 5} << testsupport::hex("07 01 01 00 05 ff") << "command";
    // kind names the class under which the fake installation records the message. The test waits
    // for a message of that class.
    QTest::newRow("cloud test") << VexoAddress{0, 0, 0} << CloudTestRequest::instance()->toRequest()
                                << "test";
    // Longer than the frame size the connection negotiates: the broker message is sent in
    // several body frames and must still arrive as one.
    QTest::newRow("long frame") << VexoAddress{2, 1, 300} << QByteArray(6000, '\x5a') << "other";
}

void TestCloudConnection::sendPublishesFramesWithTheTargetsKey() {
    QFETCH(VexoAddress, address);
    QFETCH(QByteArray, payload);
    QFETCH(QString, kind);

    CloudClient client(settings());
    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));
    testsupport::waitForTask(client.connection.bindQueueToAllMessages());

    // The count is taken before sending so that the reply to a cloud test can be told apart from
    // earlier messages.
    const int messagesBefore = client.recorder.count("CloudMessage");
    client.connection.send(address, info.installationId, payload, info.deviceUser);
    QVERIFY2(installation->waitForMessages(1, kind), qPrintable(installation->error()));
    const QJsonArray received = installation->messages(1);
    QCOMPARE(received.size(), 1);
    const QJsonObject message = received.first().toObject();
    QCOMPARE(message["exchange"].toString(), "X." + id() + ".IN");
    // Routing key: installation id, central unit, function type, load and device user. For address
    // {1,1,5} it reads "<id>.1.1.5.<device user>".
    QCOMPARE(message["routing_key"].toString(), QStringLiteral("%1.%2.%3.%4.%5")
                                                    .arg(id())
                                                    .arg(address.centralUnit)
                                                    .arg(address.vexoFunctionType)
                                                    .arg(address.load)
                                                    .arg(info.deviceUser));
    // The payload is published wrapped by wrapMessage, and the installation reports what arrived
    // as hex.
    QCOMPARE(QByteArray::fromHex(message["hex"].toString().toLatin1()), wrapMessage(payload));
    QVERIFY(message["properties"].toObject().isEmpty());

    if (kind == "test") {
        // The installation's answer is one more broker message, read as a frame.
        QTRY_COMPARE(client.recorder.count("CloudMessage"), messagesBefore + 1);
    }
}

void TestCloudConnection::sendOutsideAnOpenConnectionPublishesNothing() {
    CloudClient client(settings());
    const QByteArray probe = testsupport::hex("07 01 01 00 05 00");
    // Sent before any connect, and sent again after close. Neither may be published. The marker in
    // between proves that sending works while the connection is open.
    client.connection.send({1, 1, 5}, info.installationId, probe, info.deviceUser);

    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));
    const QByteArray marker = testsupport::hex("07 01 01 00 06 ff");
    client.connection.send({1, 1, 6}, info.installationId, marker, info.deviceUser);
    QVERIFY(installation->waitForMessages(1, "command"));

    testsupport::waitForTask(client.connection.close());
    client.connection.send({1, 1, 5}, info.installationId, probe, info.deviceUser);
    QTest::qWait(300);

    const QJsonArray received = installation->messages();
    QCOMPARE(received.size(), 2); // the handshake and the marker
    QCOMPARE(received[1]["hex"].toString(), QString::fromLatin1(wrapMessage(marker).toHex()));
}

void TestCloudConnection::unansweredHandshakeEndsInTheTestTimeout() {
    QVERIFY(installation->config({{"answer_handshakes", false}}));
    // The cloud response limit, shortened (8 s in the application).
    ConnectionTesterTiming timing;
    timing.maxCloudResponseTime = 400ms;
    CloudClient client(settings(), timing);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(connectClient(client));
    // Without a handshake reply the tester reports exactly one connectionTestTimeout after the
    // shortened 400 ms limit.
    QTRY_COMPARE_WITH_TIMEOUT(client.recorder.count("Error(connectionTestTimeout)"), 1, 5000);
    QVERIFY(clock.elapsed() >= 400);
    QCOMPARE(client.recorder.count("Accepted(cloud)"), 0);
}

void TestCloudConnection::setUpFailures_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<qint64>("installationId");
    QTest::addColumn<int>("port"); // 0: trusted, 1: untrusted certificate, 2: wrong host name
    QTest::addColumn<ConnectionErrorType>("type");
    QTest::addColumn<QString>("errorPart");

    // A wrong password is reported as 403 access refused, thanks to the
    // authentication_failure_close capability checked in setsUpTheQueueAndAnnouncesItself.
    QTest::newRow("wrong password")
        << "wrong-password" << qint64(0) << 0 << ConnectionErrorType::accessRefusedError << "403";
    // Installation 77 has no exchanges, so setting up fails and the error text names X.77.OUT.
    QTest::newRow("missing exchange")
        << QString() << qint64(77) << 0 << ConnectionErrorType::amqpConnect << "X.77.OUT";
    QTest::newRow("untrusted certificate")
        << QString() << qint64(0) << 1 << ConnectionErrorType::amqpConnect << "verif";
    QTest::newRow("wrong host name")
        << QString() << qint64(0) << 2 << ConnectionErrorType::amqpConnect << "verif";
}

void TestCloudConnection::setUpFailures() {
    QFETCH(QString, password);
    QFETCH(qint64, installationId);
    QFETCH(int, port);
    QFETCH(ConnectionErrorType, type);
    QFETCH(QString, errorPart);

    // The row's port column indexes this array.
    const quint16 ports[] = {info.port, info.untrustedPort, info.misnamedPort};
    CloudClient client(settings(ports[port]));
    testsupport::LogCapture lines;
    QVERIFY(!connectClient(client, password, installationId));
    QVERIFY(!client.connection.isOpen());

    const QList<ConnectionError> errors = client.recorder.errors();
    QCOMPARE(errors.size(), 1);
    // The error is the only event: no Accepted, CloudMessage or PublicIp event comes before it.
    QCOMPARE(client.recorder.events.size(), 1);
    QCOMPARE(errors.first().type, type);
    QVERIFY2(errors.first().error && errors.first().error->contains(errorPart),
             qPrintable(errors.first().error.value_or("(none)")));
    // The secret appears nowhere, whichever password was tried.
    QVERIFY(!errors.first().error->contains(info.devicePassword));
    QVERIFY(!errors.first().error->contains("wrong-password"));
    // The attempt is logged, but neither password appears in any log line.
    QVERIFY(lines.contains("connecting to cloud broker"));
    QVERIFY(!lines.contains(info.devicePassword));
    QVERIFY(!lines.contains("wrong-password"));

    // Nothing was sent to the installation.
    QTest::qWait(100);
    QCOMPARE(installation->messages().size(), 0);
}

void TestCloudConnection::unreachableBrokerIsTriedThreeTimes() {
    // A peer that drops every connection at once; the attempts keep their real pace.
    CountingServer refusing(false);
    QVERIFY(refusing.listen(info.host));
    CloudBrokerSettings s = settings(refusing.port());
    // The default interval is put back, and the time check below assumes it is at least 1500 ms:
    // three attempts leave two gaps, so at least 3000 ms pass.
    s.attemptInterval = CloudBrokerSettings{}.attemptInterval;
    CloudClient client(s);

    QElapsedTimer clock;
    clock.start();
    // All three attempts fail, yet only one amqpConnect error is reported.
    QVERIFY(!connectClient(client));
    QCOMPARE(refusing.accepted, 3);
    QVERIFY(clock.elapsed() >= 2 * 1500);
    const QList<ConnectionError> errors = client.recorder.errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().type, ConnectionErrorType::amqpConnect);
}

void TestCloudConnection::silentPeerRunsIntoTheAttemptTimeLimit() {
    CountingServer silent(true);
    QVERIFY(silent.listen(info.host));
    CloudBrokerSettings s = settings(silent.port());
    // Two attempts, each cut off after 400 ms against a peer that never speaks: at least 800 ms,
    // and well under 5 s.
    s.connectionAttempts = 2;
    s.attemptTimeLimit = 400ms;
    CloudClient client(s);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!connectClient(client));
    QCOMPARE(silent.accepted, 2);
    QVERIFY(clock.elapsed() >= 2 * 400);
    QVERIFY(clock.elapsed() < 5000);
    const QList<ConnectionError> errors = client.recorder.errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().type, ConnectionErrorType::amqpConnect);
}

void TestCloudConnection::brokerDroppingTheConnectionIsOneClientError() {
    CloudClient client(settings());
    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));

    const BrokerControl broker(info);
    QString error;
    // The broker closes the connection from its side. Exactly one amqpClient error follows, and no
    // second one comes within 300 ms.
    QVERIFY2(broker.closeUserConnections(info.deviceUser, &error), qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(client.recorder.count("Error(amqpClient)"), 1, 10000);
    QVERIFY(!client.connection.isOpen());
    QTest::qWait(300);
    QCOMPARE(client.recorder.errors().size(), 1);
}

void TestCloudConnection::failedBindIsAClientError() {
    // An installation whose exchanges go away while the client waits for its reply.
    const qint64 vanishing = 4321;
    // Exchanges are declared for 4321 so that connect succeeds. They are deleted before the bind,
    // which then fails with 404.
    QVERIFY(installation->command({{"cmd", "declare_exchanges"}, {"installation_id", vanishing}}));
    CloudClient client(settings());
    QVERIFY(connectClient(client, {}, vanishing));
    QVERIFY(installation->command({{"cmd", "delete_exchanges"}, {"installation_id", vanishing}}));

    testsupport::waitForTask(client.connection.bindQueueToAllMessages());
    // A failed bind does not start the periodic tests and closes the connection.
    QVERIFY(!client.tester.isTesting());
    QTRY_COMPARE(client.recorder.count("Error(amqpClient)"), 1);
    const QList<ConnectionError> errors = client.recorder.errors();
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().error->contains("404"));
    QVERIFY(!client.connection.isOpen());
}

void TestCloudConnection::bindMetByAnotherCall_data() {
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("testing"); // the periodic tests run afterwards

    QTest::newRow("close") << "close" << false;
    QTest::newRow("new connect") << "connect" << false;
    QTest::newRow("second bind") << "bind" << true;
}

void TestCloudConnection::bindMetByAnotherCall() {
    QFETCH(QString, other);
    QFETCH(bool, testing);

    CloudClient client(settings());
    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));

    // The bind is started but not awaited. The other call below is made while its answer is still
    // queued.
    auto binding = client.connection.bindQueueToAllMessages();
    // Without turning the event loop the worker binds and answers; the answer waits in the
    // queue of this thread when the other call comes.
    QThread::msleep(500);
    std::optional<QCoro::Task<>> closing;
    std::optional<QCoro::Task<bool>> connecting;
    std::optional<QCoro::Task<>> rebinding;
    if (other == "close")
        closing.emplace(client.connection.close());
    else if (other == "connect")
        connecting.emplace(client.connection.connect(email, info.installationId,
                                                     info.devicePassword, info.deviceUser));
    else
        rebinding.emplace(client.connection.bindQueueToAllMessages());

    testsupport::waitForTask(std::move(binding));
    if (closing)
        testsupport::waitForTask(std::move(*closing));
    if (connecting)
        QVERIFY(testsupport::waitForTask(std::move(*connecting)));
    if (rebinding)
        testsupport::waitForTask(std::move(*rebinding));
    QTest::qWait(300);
    // Close and a new connect leave the periodic tests off. A second bind leaves them running.
    QCOMPARE(client.tester.isTesting(), testing);
    QCOMPARE(client.recorder.errors().size(), 0);

    if (connecting) {
        // The new session binds on its own.
        QTRY_COMPARE_WITH_TIMEOUT(client.recorder.count("Accepted(cloud)"), 2, 10000);
        testsupport::waitForTask(client.connection.bindQueueToAllMessages());
        QVERIFY(client.tester.isTesting());
    }
    testsupport::waitForTask(client.connection.close());
}

void TestCloudConnection::queueThatCannotBeConsumedIsAQueueError() {
    // Another connection holds the device's queue with an exclusive consumer.
    const char *holder = R"(
import json, sys
sys.path.insert(0, sys.argv[1])
sys.dont_write_bytecode = True
from amqp_peer import connect, load_info
info = load_info(sys.argv[2])
connection = connect(info, info["installation_user"], info["installation_password"])
channel = connection.channel()
channel.queue_declare("Q." + info["device_user"], durable=False, exclusive=False, auto_delete=True)
channel.basic_consume("Q." + info["device_user"], lambda *a: None, auto_ack=True, exclusive=True)
print("ready", flush=True)
sys.stdin.read()
)";
    // The Python holder declares the device's queue with the same flags, consumes it exclusively,
    // prints "ready" and then waits on its standard input.
    QProcess process;
    // The first argument is the folder that holds the amqp_peer module. The second is the broker
    // info file.
    process.start(info.python,
                  {"-c", holder, QStringLiteral(FENWA_PEERS_DIR) + "/broker", info.infoFile});
    // Up to 15 s for the holder to connect and take the queue before the client tries.
    QVERIFY(process.waitForReadyRead(15000));
    QCOMPARE(process.readLine().trimmed(), QByteArray("ready"));

    CloudClient client(settings());
    testsupport::LogCapture lines;
    QVERIFY(!connectClient(client));
    const QList<ConnectionError> errors = client.recorder.errors();
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().type, ConnectionErrorType::amqpQueue);
    // The queue error text also appears in the log.
    QVERIFY(lines.contains(*errors.first().error));
    // No handshake goes out on a connection that cannot read its answer.
    QTest::qWait(100);
    QCOMPARE(installation->messages().size(), 0);

    // Closing standard input ends sys.stdin.read(), so the holder exits and releases the queue.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(10000));
}

void TestCloudConnection::closeDoesNotWaitForAStuckAttempt() {
    CountingServer silent(true);
    QVERIFY(silent.listen(info.host));
    CloudBrokerSettings s = settings(silent.port());
    // The attempt limit (5 s) is far longer than the close limit (300 ms), so a close that waited
    // for the attempt would exceed the 2 s check.
    s.attemptTimeLimit = 5000ms;
    s.closeTimeLimit = 300ms;
    CloudClient client(s);

    auto connecting =
        client.connection.connect(email, info.installationId, info.devicePassword, info.deviceUser);
    QTRY_COMPARE(silent.accepted, 1);
    QElapsedTimer clock;
    clock.start();
    testsupport::waitForTask(client.connection.close());
    QVERIFY(clock.elapsed() < 2000);
    // The interrupted connect returns false and reports no event at all.
    QVERIFY(!testsupport::waitForTask(std::move(connecting)));
    QCOMPARE(client.recorder.texts(), QStringList());
}

void TestCloudConnection::nothingOfAClosedSessionArrives() {
    CloudClient client(settings());
    auto connecting =
        client.connection.connect(email, info.installationId, info.devicePassword, info.deviceUser);
    // Without turning the event loop, the worker sets up, sends the handshake and receives
    // the reply; all of it waits in the queue of this thread when the session is closed.
    QThread::msleep(1500);
    auto closing = client.connection.close();
    QVERIFY(!testsupport::waitForTask(std::move(connecting)));
    testsupport::waitForTask(std::move(closing));
    // Only the handshake reached the installation. Its reply, already received by the worker, is
    // dropped with the closed session.
    QCOMPARE(installation->messages().size(), 1); // the handshake did go out
    QTest::qWait(300);
    QCOMPARE(client.recorder.texts(), QStringList());

    // A refused login closed before its answer reports nothing either.
    auto refused =
        client.connection.connect(email, info.installationId, "wrong-password", info.deviceUser);
    QThread::msleep(1000);
    testsupport::waitForTask(client.connection.close());
    QVERIFY(!testsupport::waitForTask(std::move(refused)));
    QTest::qWait(300);
    QCOMPARE(client.recorder.texts(), QStringList());

    // The connection opens again as new.
    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));
    QTest::qWait(300);
    QCOMPARE(client.recorder.count("Accepted(cloud)"), 1);
}

void TestCloudConnection::nothingOfAReplacedSessionArrives() {
    CloudClient client(settings());
    auto first =
        client.connection.connect(email, info.installationId, info.devicePassword, info.deviceUser);
    // The first connect's worker runs for 1.5 s with the event loop stopped. The second connect
    // replaces it: the first returns false, and only the second session's Accepted and PublicIp
    // events are recorded.
    QThread::msleep(1500);
    QVERIFY(connectClient(client));
    QVERIFY(!testsupport::waitForTask(std::move(first)));
    QVERIFY(waitForAccepted(client));
    QTest::qWait(500);
    QCOMPARE(client.recorder.count("Accepted(cloud)"), 1);
    QCOMPARE(client.recorder.count("PublicIp(127.0.0.1)"), 1);
    QCOMPARE(client.recorder.errors().size(), 0);
}

void TestCloudConnection::deadEarlierConnectionStopsTakingDeliveries() {
    // A link that dies without a word leaves its connection, and with it a consumer of the
    // device's queue, on the broker. The broker would hand every other message to that
    // consumer (the handshake reply of the next connection too) until heartbeats tell it
    // the link is dead. The heartbeat is shortened here (10 s in the application).
    FreezableRelay relay(info.host, info.port);
    QVERIFY(relay.listen());
    CloudBrokerSettings viaRelay = settings(relay.port());
    // The shortened heartbeat lets the broker notice the frozen link within seconds.
    viaRelay.heartbeat = 2s;
    viaRelay.closeTimeLimit = 300ms;
    auto earlier = std::make_unique<CloudClient>(viaRelay);
    QVERIFY(connectClient(*earlier));
    QVERIFY(waitForAccepted(*earlier));

    // The freeze comes before the close, so the close cannot reach the broker. The 300 ms close
    // limit keeps that wait short, and the reset frees the client.
    relay.freeze();
    testsupport::waitForTask(earlier->connection.close());
    earlier.reset();

    CloudBrokerSettings direct = settings();
    direct.heartbeat = 2s;
    CloudClient client(direct);
    QVERIFY(connectClient(client));
    testsupport::waitForTask(client.connection.bindQueueToAllMessages());

    const BrokerControl broker(info);
    QString error;
    bool alone = false;
    // Takes at most eight listings and stops as soon as the device user has only one connection
    // left.
    for (int check = 0; check < 8 && !alone; ++check) {
        const auto users = broker.connectionUsers(&error);
        QVERIFY2(users, qPrintable(error));
        alone = users->count(info.deviceUser) == 1;
    }
    QVERIFY2(alone, "the broker kept the dead connection");

    // Every message now reaches the live connection.
    const int before = client.recorder.count("CloudMessage");
    // All ten pushes must arrive. A consumer left on the dead connection would take part of them.
    for (int n = 0; n < 10; ++n)
        QVERIFY(installation->command({{"cmd", "push"}, {"address", QJsonArray{1, 1, 5}}}));
    QTRY_COMPARE(client.recorder.count("CloudMessage"), before + 10);
}

void TestCloudConnection::closeStillWaitingLeavesTheNextSessionAlone() {
    // A close waits a while for a worker whose link died; a connect made meanwhile reads
    // with a reader of its own, which the end of that wait does not replace.
    FreezableRelay relay(info.host, info.port);
    QVERIFY(relay.listen());
    CloudBrokerSettings viaRelay = settings(relay.port());
    // The close limit of 3 s is longer than the 2 s given to the next session's Accepted event
    // below, so that session is accepted while the close is still waiting.
    viaRelay.closeTimeLimit = 3000ms;
    CloudClient client(viaRelay);
    QVERIFY(connectClient(client));
    QVERIFY(waitForAccepted(client));

    relay.freeze();
    // The broker forgets the dead link, so that only the next connection consumes the queue.
    const BrokerControl broker(info);
    QString error;
    QVERIFY2(broker.closeUserConnections(info.deviceUser, &error), qPrintable(error));
    // The close is started but not awaited. It waits for the worker whose link is frozen.
    auto closing = client.connection.close();

    QVERIFY(connectClient(client));
    QTRY_COMPARE_WITH_TIMEOUT(client.recorder.count("Accepted(cloud)"), 2, 2000);
    QVERIFY(client.connection.reader().handshakeReceived());
    testsupport::waitForTask(std::move(closing));
    // The close has ended, but it did not replace the new session's reader, which still has its
    // handshake.
    QVERIFY(client.connection.reader().handshakeReceived());

    // The next message of the installation is a report, not another handshake reply.
    testsupport::waitForTask(client.connection.bindQueueToAllMessages());
    QVERIFY(installation->command({{"cmd", "push"}, {"address", QJsonArray{1, 1, 5}}}));
    // The pushed message is read as a report for 1.1.5, and no third Accepted event appears.
    QTRY_COMPARE(countOf(client.recorder, "Report(1.1.5 "), 1);
    QCOMPARE(client.recorder.count("Accepted(cloud)"), 2);
    QCOMPARE(client.recorder.errors().size(), 0);
}

QTEST_GUILESS_MAIN(TestCloudConnection)
#include "tst_cloud_connection.moc"
