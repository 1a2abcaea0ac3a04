// The fake central unit in demo mode, checked from the outside: the
// demonstration house it serves, the report it greets every client with, and
// the report frames it answers commands with, written out by hand.

#include "data/demo_installation.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/api/local_api.h"

#include "support/fake_central_unit.h"
#include "support/gui_file.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QSet>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using testsupport::FakeCentralUnit;
using testsupport::hex;
using namespace Qt::StringLiterals;

namespace {

// Checks the demo fake central unit from outside, over HTTP and over its framed TCP port on one
// host. initTestCase starts the unit once in demo mode with a 150 ms motor report interval, and
// init() resets it before each test. The HTTP side serves the configuration list and the house's
// GUI file, and the result is compared with a fixture and with the unit's own state. On the TCP
// side, frameOf() wraps each command, payloads() reads the replies back, and connectToUnit()
// consumes each connection's greeting first.
const QString DemoUnitHost = QStringLiteral("127.0.0.150");

// Builds 0x02, a length byte of payload size + 2, the payload and a checksum byte that is the sum
// of all earlier bytes mod 256. E.g. a 6-byte payload 07 01 01 00 07 ff gives length 0x08 and the
// sum 2+8+7+1+1+0+7+255 = 281, so its checksum is 0x19, in a 9-byte frame.
QByteArray frameOf(const QByteArray &payload) {
    QByteArray frame;
    frame.append(char(0x02));
    frame.append(char(payload.size() + 2));
    frame += payload;
    quint8 sum = 0;
    for (char c : frame)
        sum += quint8(c);
    frame.append(char(sum));
    return frame;
}

// The payloads of the short frames that arrive within `timeoutMs`, until
// `enough` of them are in or the connection ends.
QList<QByteArray> payloads(QTcpSocket &socket, int enough, int timeoutMs) {
    QList<QByteArray> result;
    QByteArray pending;
    const QDeadlineTimer deadline(timeoutMs);
    // Stops early only when the connection ends; a wait that times out while still connected just
    // loops until the deadline is reached.
    while (result.size() < enough && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        pending += socket.readAll();
        // The length byte plus one is the whole frame, so a frame is cut only once that many bytes
        // are buffered; a partial frame stays in `pending`.
        while (pending.size() >= 2 && pending.size() >= quint8(pending.at(1)) + 1) {
            const int size = quint8(pending.at(1)) + 1;
            const QByteArray frame = pending.left(size);
            pending.remove(0, size);
            // A frame is kept only if rebuilding it from its payload gives the same bytes; frames
            // with a bad checksum are dropped without notice.
            if (frameOf(frame.mid(2, size - 3)) == frame)
                result.append(frame.mid(2, size - 3));
        }
    }
    return result;
}

struct DemoHttpAnswer {
    int status = -1;
    QByteArray body;
};

DemoHttpAnswer demoHttpGet(const QByteArray &target) {
    QTcpSocket socket;
    // Connection: close makes the unit end the connection after its answer, so reading until the
    // socket leaves ConnectedState (or 5 s pass) collects the whole response.
    socket.connectToHost(DemoUnitHost, 55959);
    if (!socket.waitForConnected(2000))
        return {};
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + DemoUnitHost.toLatin1() +
                 "\r\nConnection: close\r\n\r\n");
    QByteArray data;
    const QDeadlineTimer deadline(5000);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            data += socket.readAll();
    }
    data += socket.readAll();
    // The status is read from bytes 9 to 11, e.g. "200" in "HTTP/1.1 200 OK", and the body starts
    // after the first blank line. A failed connect returns the default status of -1.
    return {data.mid(9, 3).toInt(), data.mid(data.indexOf("\r\n\r\n") + 4)};
}

} // namespace

class TestDemoCentralUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void servesTheDemonstrationHouse();
    void greetsEveryClientWithAReportAtOnce();
    void answersCommandsAsAUnitWould_data();
    void answersCommandsAsAUnitWould();
    void aMotorReportsItsWay();

private:
    std::unique_ptr<QTcpSocket> connectToUnit();

    // One unit shared by all tests; init() resets it, so each test starts from the same state.
    FakeCentralUnit unit_;
};

void TestDemoCentralUnit::initTestCase() {
    QVERIFY2(
        unit_.start(DemoUnitHost, {QStringLiteral("--demo"), QStringLiteral("--motor-report-ms"),
                                   QStringLiteral("150")}),
        qPrintable(unit_.errorString()));
}

void TestDemoCentralUnit::init() {
    QVERIFY(unit_.reset());
}

// A connection whose greeting has been read.
std::unique_ptr<QTcpSocket> TestDemoCentralUnit::connectToUnit() {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(DemoUnitHost, 55956);
    if (!socket->waitForConnected(3000) || payloads(*socket, 1, 3000).size() != 1)
        return nullptr;
    return socket;
}

void TestDemoCentralUnit::servesTheDemonstrationHouse() {
    // The space in "Demo house" is sent as %20 in the second request.
    const DemoHttpAnswer list = demoHttpGet("/gui_files/Fenwa_V2.txt");
    QCOMPARE(list.status, 200);
    const QList<LocalConfiguration> listed =
        parseLocalConfigurationsFile(QString::fromUtf8(list.body));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().name, QStringLiteral("Demo house"));

    const DemoHttpAnswer file = demoHttpGet("/gui_files/Demo%20house.gui");
    QCOMPARE(file.status, 200);
    QCOMPARE(file.body, testsupport::guiFileOfFixture(QStringLiteral("demo_house.xml")));
    const ParsedXML house = parseDecodedXML(decodeXMLBytes(file.body));

    // The dashboard of the demo is full.
    QCOMPARE(getDemoFavorites(house.functions).size(), qsizetype(demoFavoriteAddresses.size()));
    // Every function of the house has a state on the unit, so every
    // subscription is answered, and the unit knows nothing the house lacks.
    QSet<QString> configured;
    for (const VexoFunction &function : house.functions) {
        const VexoAddress &a = function.address;
        QVERIFY2(!unit_.state(a.centralUnit, a.vexoFunctionType, a.load).isEmpty(),
                 qPrintable(function.name));
        configured.insert(
            QStringLiteral("%1-%2-%3").arg(a.centralUnit).arg(a.vexoFunctionType).arg(a.load));
    }
    const QJsonArray known =
        unit_.command({{u"cmd"_s, u"state"_s}})[u"state"_s].toObject()[u"functions"_s].toArray();
    // Every configured function has a state on the unit, and equal counts then mean the unit
    // reports no function the house lacks.
    QCOMPARE(known.size(), configured.size());
}

void TestDemoCentralUnit::greetsEveryClientWithAReportAtOnce() {
    // The first function of the house, the ceiling light, in its current state.
    QVERIFY(unit_.setState(1, 1, 1, {{u"state"_s, 0}}));
    // Two clients in turn, to show that the greeting is sent to each new connection and not just
    // to the first.
    for (int client = 0; client < 2; ++client) {
        QTcpSocket socket;
        socket.connectToHost(DemoUnitHost, 55956);
        QVERIFY(socket.waitForConnected(3000));
        // Without a word from the client, well before its first connection test.
        QCOMPARE(payloads(socket, 1, 1000), QList<QByteArray>{hex("10 01 01 00 01 00 00")});
        // Within a further 300 ms there must be no second frame.
        QCOMPARE(payloads(socket, 1, 300), QList<QByteArray>());
    }
}

// Each row is one command payload and the single report payload the unit must answer it with.
void TestDemoCentralUnit::answersCommandsAsAUnitWould_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("report");

    QTest::newRow("a relay switched on reports on")
        << hex("07 01 01 00 07 ff") << hex("10 01 01 00 07 00 ff");
    QTest::newRow("a light that is on, toggled, reports off")
        << hex("07 01 01 00 01 67") << hex("10 01 01 00 01 00 00");
    QTest::newRow("the flag on central unit 0")
        << hex("07 00 0f 00 1d ff") << hex("10 00 0f 00 1d 00 ff");
    QTest::newRow("a dimmer set to 40 reports 40")
        << hex("07 01 02 00 04 28") << hex("10 01 02 00 04 00 28");
    QTest::newRow("an RGB light takes its colour")
        << hex("07 01 d9 00 01 e7 00 80 ff") << hex("10 01 d9 00 01 00 00 80 ff");
    QTest::newRow("tunable white: 4000 K at 100 %")
        << hex("07 01 dc 00 01 e6 0f a0 64") << hex("10 01 dc 00 01 00 0a 8c 19 64 0f a0 64");
    QTest::newRow("a thermostat set point is reported back")
        << hex("07 01 14 00 01 57 0b 81")
        << hex("10 01 14 00 01 00 0b 7f 0b 81 00 00 00 00 00 1a 5f 59 01 00 08 00");
    QTest::newRow("the audio zone's volume")
        << hex("07 01 1f 00 01 3b 32")
        << hex("10 01 1f 00 01 00 26 32 00") + hex("0a") + "Classic FM" + hex("0f") +
               "Morning concert" + hex("15") + "Piano Concerto No. 21";
    QTest::newRow("the ventilation's level")
        << hex("07 01 13 00 01 0d 03") << hex("10 01 13 00 01 00 03");
}

void TestDemoCentralUnit::answersCommandsAsAUnitWould() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, report);
    auto socket = connectToUnit();
    QVERIFY(socket);
    socket->write(frameOf(command));
    // Exactly one report in 3 s, then silence for 300 ms; a second frame would fail the test.
    QCOMPARE(payloads(*socket, 1, 3000), QList<QByteArray>{report});
    // Nothing more follows.
    QCOMPARE(payloads(*socket, 1, 300), QList<QByteArray>());
}

void TestDemoCentralUnit::aMotorReportsItsWay() {
    // The living room shutter, up; its full travel shortened to one second.
    QVERIFY(unit_.setState(1, 6, 1, {{u"travel_ms"_s, 1000}}));
    auto socket = connectToUnit();
    QVERIFY(socket);
    socket->write(frameOf(hex("07 01 06 00 01 08"))); // down

    const QByteArray address = hex("10 01 06 00 01 00");
    // Collects every report for 4 s; with a 1000 ms travel and 150 ms report interval, at least
    // the start, two reports on the way and the end are expected.
    const QList<QByteArray> reports = payloads(*socket, 100, 4000);
    QVERIFY2(reports.size() >= 4, qPrintable(QString::number(reports.size())));
    // Starts: down, running, target 100 from 0, 1000 ms to run.
    QCOMPARE(reports.first(), address + hex("02 ff 00 64 00 00 64 00 00"));
    // Ends: idle at 100, nothing left to run.
    QCOMPARE(reports.last(), address + hex("02 00 00 64 64 00 00 00 00"));
    // On the way: running, the position going down and the time left going
    // down with it.
    int lastPosition = 0;
    // Start values taken from the first report: its byte 10 is 0 and bytes 11–12, read big-endian,
    // are 0x0064 = 100.
    int lastLeft = 100;
    // Only the reports between the first and the last are checked, and each must carry the same
    // address and the same four leading bytes.
    for (qsizetype i = 1; i + 1 < reports.size(); ++i) {
        const QByteArray &report = reports.at(i);
        QCOMPARE(report.left(6), address);
        QCOMPARE(report.mid(6, 4), hex("02 ff 00 64"));
        const int position = quint8(report.at(10));
        // Bytes 11 and 12 form one big-endian value, e.g. 00 64 gives 100.
        const int left = (quint8(report.at(11)) << 8) | quint8(report.at(12));
        QVERIFY2(position > lastPosition && position < 100,
                 qPrintable(QString::fromLatin1(report.toHex(' '))));
        QVERIFY2(left < lastLeft, qPrintable(QString::fromLatin1(report.toHex(' '))));
        lastPosition = position;
        lastLeft = left;
    }
    // After the last report, the unit's own state must also place the shutter at 100.
    QCOMPARE(unit_.state(1, 6, 1)[u"position"_s].toInt(), 100);
}

QTEST_MAIN(TestDemoCentralUnit)
#include "tst_demo_central_unit.moc"
