// Checks the test broker and its peers themselves, so that a failing cloud-connection test
// points at the client and not at its environment.

#include "support/broker_peer.h"
#include "support/test_support.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>

using testsupport::BrokerControl;
using testsupport::BrokerInfo;
using testsupport::DeviceProbe;
using testsupport::FakeInstallation;

namespace {

// Checks the test environment itself: three TLS listeners of the broker, the vhost and exchanges
// it loaded, and the handshake and relay flow between a FakeInstallation and a DeviceProbe. It
// also checks that malformed handshakes and refused set-ups fail as expected, and that exchanges
// can be declared and deleted. initTestCase loads BrokerInfo once into `info`, and every later
// test derives host, ports, names and the installation id from it. Each test then builds its own
// FakeInstallation, DeviceProbe or BrokerControl and drops them at the end of its scope.
enum class Listener { Trusted, Untrusted, Misnamed };

// The AMQP 0-9-1 protocol header; a broker answers it with a Connection.Start method frame.
const QByteArray amqpHeader("AMQP\x00\x00\x09\x01", 8);

} // namespace

// Registers Listener with the meta-type system, which addColumn and QFETCH need to carry it as a
// data column.
Q_DECLARE_METATYPE(Listener)

class TestBrokerPeer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tlsListeners_data();
    void tlsListeners();
    void definitionsAreLoaded();
    void fakeInstallationAnswersTheClientFlow();
    void malformedHandshakesAreNotAnswered_data();
    void malformedHandshakesAreNotAnswered();
    void refusedSetUps_data();
    void refusedSetUps();
    void exchangesCanBeAddedAndRemoved();

private:
    // Filled only by initTestCase; every test function reads it and none writes it.
    BrokerInfo info;
    // The device's queue name, e.g. deviceUser "dev" gives "Q.dev"; it is also the last part of
    // the routing keys built below.
    QString deviceQueue() const { return QStringLiteral("Q.") + info.deviceUser; }
    // The installation id as text, used as the prefix of exchange names and routing keys.
    QString id() const { return QString::number(info.installationId); }
};

// If BrokerInfo cannot be loaded, the failed QVERIFY2 here stops the whole test case, since every
// test needs `info`.
void TestBrokerPeer::initTestCase() {
    QString error;
    const auto loaded = BrokerInfo::load(&error);
    QVERIFY2(loaded, qPrintable(error));
    info = *loaded;
}

void TestBrokerPeer::tlsListeners_data() {
    QTest::addColumn<Listener>("listener");
    QTest::addColumn<bool>("trustOwnCa");
    // QSslError::SslError values stored as ints; an empty list means the handshake must succeed.
    QTest::addColumn<QList<int>>("errors");

    QTest::newRow("trusted") << Listener::Trusted << false << QList<int>{};
    QTest::newRow("untrusted") << Listener::Untrusted << false
                               << QList<int>{QSslError::UnableToGetLocalIssuerCertificate,
                                             QSslError::UnableToVerifyFirstCertificate};
    // With its own CA the same certificate passes: trust is its only fault.
    QTest::newRow("untrusted, own CA") << Listener::Untrusted << true << QList<int>{};
    // Verified against the trusted CA, so the host name mismatch is the only error this row
    // allows.
    QTest::newRow("misnamed") << Listener::Misnamed << false
                              << QList<int>{QSslError::HostNameMismatch};
}

void TestBrokerPeer::tlsListeners() {
    QFETCH(Listener, listener);
    QFETCH(bool, trustOwnCa);
    QFETCH(QList<int>, errors);

    // Trusted and Misnamed both use caFile unless trustOwnCa is set; only the port tells them
    // apart.
    const quint16 port = listener == Listener::Trusted     ? info.port
                         : listener == Listener::Untrusted ? info.untrustedPort
                                                           : info.misnamedPort;
    const QString caFile = trustOwnCa ? info.untrustedCaFile : info.caFile;
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(caFile);
    // The CA file must hold exactly one certificate; its subject is compared with the peer's
    // issuer further down.
    QCOMPARE(ca.size(), 1);

    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Replacing the CA list means only this one certificate can anchor the chain, so system roots
    // cannot make an untrusted listener pass.
    config.setCaCertificates(ca);
    socket.setSslConfiguration(config);
    QList<int> seen;
    // Captures `seen` by reference; this is valid because the socket is destroyed before `seen` at
    // the end of this scope and every wait below is synchronous.
    connect(&socket, &QSslSocket::sslErrors, this, [&](const QList<QSslError> &list) {
        for (const QSslError &e : list)
            seen.append(e.error());
    });
    socket.connectToHostEncrypted(info.host, port);

    // The sslErrors are never ignored, so an error row must end with the encryption wait returning
    // false.
    if (!errors.isEmpty()) {
        QVERIFY(!socket.waitForEncrypted(10000));
        // Any one of the listed errors shows the fault; nothing else may be wrong.
        QVERIFY2(!seen.isEmpty(), qPrintable(socket.errorString()));
        // Each error reported must be one of the listed ones; the failure message gives the
        // error's text.
        for (int e : seen)
            QVERIFY2(errors.contains(e),
                     qPrintable(QSslError(QSslError::SslError(e)).errorString()));
        return;
    }
    // From here on, the row expects a clean handshake with no sslErrors at all.
    QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
    QVERIFY(seen.isEmpty());
    const QSslCertificate peer = socket.peerCertificate();
    // Comparing common names shows that the listener's certificate was issued by the CA that was
    // loaded.
    QCOMPARE(peer.issuerInfo(QSslCertificate::CommonName),
             ca.first().subjectInfo(QSslCertificate::CommonName));
    QVERIFY(peer.subjectAlternativeNames().values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    QVERIFY(peer.subjectAlternativeNames().values(QSsl::DnsEntry).contains("localhost"));

    // Behind the TLS layer is the broker itself.
    socket.write(amqpHeader);
    // Only the first byte of the answer is checked; in AMQP 0-9-1, frame type 1 opens a method
    // frame.
    QVERIFY(socket.waitForReadyRead(10000));
    const QByteArray start = socket.read(1);
    QCOMPARE(start, QByteArray(1, '\x01'));
}

void TestBrokerPeer::definitionsAreLoaded() {
    const BrokerControl broker(info);
    QString error;
    // The output of list_vhosts is read as one name per line; the loaded vhost must be one of
    // them.
    const auto vhosts = broker.run({"-q", "list_vhosts", "name"}, &error);
    QVERIFY2(vhosts, qPrintable(error));
    QVERIFY(QString::fromUtf8(*vhosts).split('\n').contains(info.vhost));
    // The definitions must define the vhost under exactly this name.
    QCOMPARE(info.vhost, QStringLiteral("root"));

    // Each row is a JSON object with the requested name and type fields; only exchanges of type
    // topic are kept.
    const auto exchanges = broker.list("exchanges", {"name", "type"}, &error);
    QVERIFY2(exchanges, qPrintable(error));
    QStringList topics;
    for (const QJsonValue &row : *exchanges) {
        if (row["type"].toString() == "topic")
            topics.append(row["name"].toString());
    }
    // Both topic exchanges of the installation, e.g. "X.1234.OUT" and "X.1234.IN" for id 1234,
    // must exist before any peer runs.
    QVERIFY(topics.contains("X." + id() + ".OUT"));
    QVERIFY(topics.contains("X." + id() + ".IN"));
}

void TestBrokerPeer::fakeInstallationAnswersTheClientFlow() {
    FakeInstallation installation(info);
    QVERIFY2(installation.start(), qPrintable(installation.error()));
    // The public_ip set here has to come back inside the device's handshake reply checked below.
    QVERIFY2(installation.config({{"public_ip", "127.0.0.99"}}), qPrintable(installation.error()));

    DeviceProbe device(info);
    // The probe sends its handshake as soon as it starts, carrying the e-mail given here as its
    // last field.
    QVERIFY2(device.start({"--email", "user@example.invalid"}), qPrintable(device.error()));

    // The handshake and its reply, unframed, through the queue's own binding.
    QVERIFY2(installation.waitForMessages(1, "handshake"), qPrintable(installation.error()));
    const QJsonObject handshake = installation.messages().first().toObject();
    QCOMPARE(handshake["routing_key"].toString(), id() + ".handshake.fenwa");
    // The four ';'-separated fields are the installation-prefixed queue, the mark, the client name
    // and the e-mail.
    QCOMPARE(handshake["text"].toString(),
             id() + "." + deviceQueue() + ";KMR40731;probe;user@example.invalid");
    QVERIFY(handshake["accepted"].toBool());

    QVERIFY2(device.waitForMessages(1), qPrintable(device.error()));
    QJsonObject reply = device.messages().first().toObject();
    QCOMPARE(reply["routing_key"].toString(), id() + "." + deviceQueue());
    // Expected reply: three leading bytes, then the 10-character IP padded with 16 - 10 = 6 zero
    // bytes to 16, then 7 further zero bytes, 26 bytes in all.
    QByteArray expected = testsupport::hex("01 00 00") + QByteArray("127.0.0.99");
    expected += QByteArray(16 - 10, '\0') + QByteArray(7, '\0');
    QCOMPARE(QByteArray::fromHex(reply["hex"].toString().toLatin1()), expected);

    const BrokerControl broker(info);
    QString error;
    auto bindings = broker.bindings(&error);
    QVERIFY2(bindings, qPrintable(error));
    // The device queue is bound to the OUT exchange with its own routing key only; it has no "#"
    // binding yet.
    const testsupport::BrokerBinding own{"X." + id() + ".OUT", deviceQueue(),
                                         id() + "." + deviceQueue()};
    const testsupport::BrokerBinding all{"X." + id() + ".OUT", deviceQueue(), "#"};
    QVERIFY(bindings->contains(own));
    QVERIFY(!bindings->contains(all));

    // After the "#" binding: a test request and a relay command, each answered with a frame.
    QVERIFY2(device.command({{"cmd", "bind"}, {"key", "#"}}), qPrintable(device.error()));
    // The routing key ends with "." and the device user, and the installation reports that user as
    // the sender.
    const QString sender = "." + info.deviceUser;
    QVERIFY(device.command(
        {{"cmd", "publish"}, {"routing_key", id() + ".0.0.0" + sender}, {"hex", "020403111a"}}));
    QVERIFY(device.command({{"cmd", "publish"},
                            {"routing_key", id() + ".1.1.5" + sender},
                            {"hex", "02080701010005ff17"}}));
    // Three messages in all: the handshake reply and the two answers; the answers are read from
    // messages(1), after the reply.
    QVERIFY2(device.waitForMessages(3), qPrintable(device.error()));
    const QJsonArray answers = device.messages(1);
    QCOMPARE(answers[0]["routing_key"].toString(), id() + ".0.0.0");
    // The test request comes back unchanged, while the relay command is answered with a different
    // frame.
    QCOMPARE(answers[0]["hex"].toString(), "020403111a");
    QCOMPARE(answers[1]["routing_key"].toString(), id() + ".1.1.5");
    QCOMPARE(answers[1]["hex"].toString(), "0209100101000500ff21");

    // messages(1) on the installation leaves out the handshake and keeps the two published
    // messages.
    const QJsonArray received = installation.messages(1);
    QCOMPARE(received.size(), 2);
    QCOMPARE(received[0]["kind"].toString(), "test");
    QCOMPARE(received[1]["kind"].toString(), "command");
    QCOMPARE(received[1]["sender"].toString(), info.deviceUser);

    bindings = broker.bindings(&error);
    QVERIFY2(bindings, qPrintable(error));
    // The bind command must leave a real "#" binding on the broker, not just a change inside the
    // probe.
    QVERIFY(bindings->contains(all));
}

void TestBrokerPeer::malformedHandshakesAreNotAnswered_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    // Same prefix as a good handshake ("<id>.Q.<user>"), so each row differs from a valid text in
    // one field only.
    const QString queue = id() + ".Q." + info.deviceUser;
    QTest::newRow("three fields") << queue + ";KMR40731;probe"
                                  << "3 fields";
    QTest::newRow("wrong mark") << queue + ";KMR40730;probe;a@example.invalid"
                                << "second field";
    // The installation id in the first field is 4321 instead of the configured one.
    QTest::newRow("other installation")
        << "4321.Q." + info.deviceUser + ";KMR40731;probe;a@example.invalid"
        << "first field";
    QTest::newRow("no user") << id() + ".Q.;KMR40731;probe;a@example.invalid"
                             << "first field";
}

// Each row sends one bad handshake; the installation must reject it with a reason naming the field
// at fault and must send it no reply.
void TestBrokerPeer::malformedHandshakesAreNotAnswered() {
    QFETCH(QString, text);
    QFETCH(QString, reason);

    FakeInstallation installation(info);
    QVERIFY2(installation.start(), qPrintable(installation.error()));
    DeviceProbe device(info);
    // --no-handshake keeps the probe from sending its own handshake, so only the two published
    // below arrive.
    QVERIFY2(device.start({"--no-handshake"}), qPrintable(device.error()));

    // A good handshake after the bad one: its reply, when it comes, is the only message.
    const QString key = id() + ".handshake.fenwa";
    const QString good = id() + "." + deviceQueue() + ";KMR40731;probe;a@example.invalid";
    // The bad text goes first and the good one second; each is sent as hex of its UTF-8 bytes.
    for (const QString &body : {text, good}) {
        QVERIFY(device.command({{"cmd", "publish"},
                                {"routing_key", key},
                                {"hex", QString::fromLatin1(body.toUtf8().toHex())}}));
    }
    QVERIFY2(device.waitForMessages(1), qPrintable(device.error()));
    // Exactly one reply shows that the rejected handshake was never answered.
    QCOMPARE(device.messages().size(), 1);

    const QJsonArray received = installation.messages();
    // The installation logs both attempts in the order sent: the rejected one, then the accepted
    // one.
    QCOMPARE(received.size(), 2);
    QVERIFY(!received[0]["accepted"].toBool());
    QVERIFY2(received[0]["reason"].toString().contains(reason),
             qPrintable(received[0]["reason"].toString()));
    QVERIFY(received[1]["accepted"].toBool());
}

void TestBrokerPeer::refusedSetUps_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("replyCode");

    // Each row names the probe options and the AMQP reply code the set-up must fail with.
    QTest::newRow("wrong password") << QStringList{"--wrong-password"} << 403;
    // The device may not see a missing exchange as a permission problem.
    QTest::newRow("missing exchange") << QStringList{"--installation-id", "4321"} << 404;
}

void TestBrokerPeer::refusedSetUps() {
    QFETCH(QStringList, options);
    QFETCH(int, replyCode);

    DeviceProbe device(info);
    // start() must return false; readyEvent() then holds the error event and its reply code.
    QVERIFY(!device.start(options));
    QCOMPARE(device.readyEvent()["event"].toString(), "error");
    QCOMPARE(device.readyEvent()["reply_code"].toInt(), replyCode);
}

void TestBrokerPeer::exchangesCanBeAddedAndRemoved() {
    FakeInstallation installation(info);
    QVERIFY2(installation.start(), qPrintable(installation.error()));
    const BrokerControl broker(info);
    QString error;

    // The installation declares the pair of exchanges for 4321, which the definitions do not
    // contain.
    QVERIFY2(installation.command({{"cmd", "declare_exchanges"}, {"installation_id", 4321}}),
             qPrintable(installation.error()));
    auto exchanges = broker.exchanges(&error);
    QVERIFY2(exchanges, qPrintable(error));
    QVERIFY(exchanges->contains("X.4321.OUT"));
    QVERIFY(exchanges->contains("X.4321.IN"));

    QVERIFY2(installation.command({{"cmd", "delete_exchanges"}, {"installation_id", 4321}}),
             qPrintable(installation.error()));
    exchanges = broker.exchanges(&error);
    QVERIFY2(exchanges, qPrintable(error));
    QVERIFY(!exchanges->contains("X.4321.OUT"));
    QVERIFY(!exchanges->contains("X.4321.IN"));
    // Deleting the 4321 pair leaves the configured installation's exchanges in place.
    QVERIFY(exchanges->contains("X." + id() + ".OUT"));
}

QTEST_GUILESS_MAIN(TestBrokerPeer)
#include "tst_broker_peer.moc"
