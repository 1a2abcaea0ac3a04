// The fake central unit checked from the outside: raw bytes on a socket and
// raw HTTP requests, with frames written out by hand.

#include "support/fake_central_unit.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::FakeCentralUnit;
using testsupport::hex;

namespace {

// Drives the fake central unit from outside, as a client would: it writes frames byte by byte to
// the unit's frame port and plain HTTP GET requests to its HTTP port, then compares what comes
// back with frames spelled out in hex. The unit is started once in initTestCase, serving a
// temporary directory of configuration files. It is reset through init before every test and every
// data row, so one case's configuration, recorded frames and request paths never reach the next.
// Reads are stamped with FakeCentralUnit::nowMs, so tests can check the spacing of the unit's
// output as well as its bytes.
const QString FakeUnitHost = QStringLiteral("127.0.0.20");
// The unit answers the test frame with the same four bytes: payload 0b, length 03, checksum
// 02+03+0b = 0x10.
const QByteArray TestRequest = hex("02 03 0b 10");
const QByteArray TestReply = hex("02 03 0b 10");
const QByteArray Secret = "top secret";

// Short frame of a payload; anchored by the hand-written frames below.
QByteArray shortFrame(const QByteArray &payload) {
    // The frame is marker 0x02, a length byte equal to the payload size plus two, the payload, and
    // a checksum byte. The checksum is the sum of every earlier byte modulo 256. For TestRequest
    // the payload is 0b, giving length 3 and checksum 0x10. Only short payloads go through here;
    // the tests build long frames by hand with a different header.
    QByteArray frame;
    frame.append(char(0x02));
    frame.append(char(payload.size() + 2));
    frame += payload;
    // quint8 wraps at 256, which gives the modulo. For example, the relay request 02 08 03 01 01
    // 00 05 ff sums to 0x113 and keeps 0x13.
    quint8 sum = 0;
    for (char c : frame)
        sum += quint8(c);
    frame.append(char(sum));
    return frame;
}

// One readAll result with the time it was taken, so tests can measure how the unit spaced its
// output.
struct Chunk {
    QByteArray bytes;
    double atMs;
};

// What arrives within timeoutMs, one entry per read; stops once `enough` bytes are in.
QList<Chunk> collect(QTcpSocket &socket, qsizetype enough, int timeoutMs) {
    // The loop ends at the deadline, once enough bytes are in, or when the peer disconnects.
    QList<Chunk> chunks;
    qsizetype total = 0;
    const QDeadlineTimer deadline(timeoutMs);
    // An enough of zero or less turns off the byte count, so the loop runs to the deadline.
    // answersTestsAndSubscriptions relies on this to show that nothing arrives for an unknown
    // address.
    while (!deadline.hasExpired() && (enough <= 0 || total < enough)) {
        // The loop waits only when nothing is buffered, and for at least 1 ms. A failed wait ends
        // the loop only if the socket is no longer connected; otherwise it is retried until the
        // deadline.
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        const QByteArray bytes = socket.readAll();
        // The stamp is taken after the read returns, so atMs is when the test saw the bytes, not
        // when the unit wrote them.
        chunks.append({bytes, FakeCentralUnit::nowMs()});
        // total can overshoot enough when one read brings more bytes. The extra bytes stay in the
        // result, so a comparison still catches them.
        total += bytes.size();
    }
    return chunks;
}

// Joins the chunks and drops how they were split. Tests compare content with this and look at the
// split through the chunks themselves.
QByteArray joined(const QList<Chunk> &chunks) {
    QByteArray all;
    for (const Chunk &c : chunks)
        all += c.bytes;
    return all;
}

std::unique_ptr<QTcpSocket> connectToUnit() {
    auto socket = std::make_unique<QTcpSocket>();
    // 55956 is the frame port that initTestCase checks unit_.port() against.
    socket->connectToHost(FakeUnitHost, 55956);
    // Returns null if the connection is not made within 3 s; every caller checks the result with
    // QVERIFY before using it.
    if (!socket->waitForConnected(3000))
        return nullptr;
    return socket;
}

// -1 is the default value, returned when no connection is made in time; httpModes expects it for
// the off mode. 0 comes from a connection that delivered no bytes, as with stall.
struct FakeHttpAnswer {
    int status = -1; // -1: refused, 0: no answer
    QByteArray body;
};

FakeHttpAnswer fakeHttpGet(const QByteArray &target, int timeoutMs = 3000) {
    QTcpSocket socket;
    // 55959 is the HTTP port that initTestCase checks against unit_.httpPort().
    socket.connectToHost(FakeUnitHost, 55959);
    if (!socket.waitForConnected(2000))
        return {};
    // Connection: close lets the loop below end as soon as the unit closes after its answer,
    // instead of running to the deadline.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: " + FakeUnitHost.toLatin1() +
                 "\r\nConnection: close\r\n\r\n");
    QByteArray data;
    const QDeadlineTimer deadline(timeoutMs);
    // Reads until the unit closes or the deadline passes. The readAll after the loop picks up
    // bytes that came in together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        if (socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            data += socket.readAll();
    }
    data += socket.readAll();
    if (data.isEmpty())
        return {0, {}};
    // In a status line such as HTTP/1.1 200 OK the code sits at bytes 9 to 11. The body starts
    // after the first blank line, so headers are left out.
    return {data.mid(9, 3).toInt(), data.mid(data.indexOf("\r\n\r\n") + 4)};
}

} // namespace

// Each slot that has a _data partner runs once per row, and init resets the shared unit before
// every row.
class TestFakeCentralUnit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void answersTestsAndSubscriptions_data();
    void answersTestsAndSubscriptions();
    void recordsFramesAsReceived();
    void appliesCommandsAndReportsToEveryConnection_data();
    void appliesCommandsAndReportsToEveryConnection();
    void runsAndStopsMotors();
    void pushesReports_data();
    void pushesReports();
    void shapesOutgoingFrames_data();
    void shapesOutgoingFrames();
    void closesAndStopsListening();

    void servesConfigurationFiles_data();
    void servesConfigurationFiles();
    void listsConfigurations();
    void httpModes_data();
    void httpModes();

private:
    // dir_ outlives every test, and its gui subdirectory is what the unit serves. unit_ is the
    // single fake unit that all tests share.
    QTemporaryDir dir_;
    FakeCentralUnit unit_;
};

void TestFakeCentralUnit::initTestCase() {
    QVERIFY(dir_.isValid());
    QDir root(dir_.path());
    QVERIFY(root.mkdir("gui"));
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // secret.txt lies in the parent of the served gui directory, so the HTTP tests can show that
    // no file outside that directory is handed out.
    QVERIFY(write(root.filePath("secret.txt"), Secret));
    // This name has a space, a non-ASCII letter, '#' and '%', to exercise percent decoding. Its
    // bytes include 00 and ff, to show the body is served as binary.
    QVERIFY(write(root.filePath(QStringLiteral("gui/Huis Zoë #1%.gui")), hex("00 01 3c 3e ff")));
    QVERIFY(write(root.filePath("gui/plain.gui"), "P"));
    // A link inside gui that points at secret.txt. The unit must refuse it with 403 and leave it
    // out of the generated list.
    QVERIFY(QFile::link(root.filePath("secret.txt"), root.filePath("gui/link.gui")));

    // If start fails, the whole case stops with the unit's errorString.
    QVERIFY2(unit_.start(FakeUnitHost, {"--gui-dir", root.filePath("gui")}),
             qPrintable(unit_.errorString()));
    // The ports are fixed because the helpers above connect to these numbers directly.
    QCOMPARE(unit_.port(), quint16(55956));
    QCOMPARE(unit_.httpPort(), quint16(55959));
}

void TestFakeCentralUnit::init() {
    // Runs before each test and each data row, clearing what configure, setState, earlier frames
    // and earlier HTTP requests left behind.
    QVERIFY(unit_.reset());
}

void TestFakeCentralUnit::answersTestsAndSubscriptions_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    // Each request payload is 03, four address bytes and ff. This is the same form
    // appliesCommandsAndReportsToEveryConnection builds for a later subscription. Replies start
    // with 10 and the same address.
    QTest::newRow("local test") << TestRequest << TestReply;
    QTest::newRow("cloud test") << hex("02 04 03 11 1a") << TestReply;
    QTest::newRow("relay") << hex("02 08 03 01 01 00 05 ff 13")
                           << hex("02 09 10 01 01 00 05 00 00 22");
    // Address bytes 01 2c give load 300, high byte first, so a load number wider than one byte
    // must survive the round trip.
    QTest::newRow("load above 255")
        << hex("02 08 03 02 01 01 2c ff 3c") << hex("02 09 10 02 01 01 2c 00 00 4b");
    QTest::newRow("rgb") << hex("02 08 03 01 d9 00 01 ff e7")
                         << hex("02 0b 10 01 d9 00 01 00 f4 43 36 65");
    QTest::newRow("thermostat")
        << hex("02 08 03 01 14 00 01 ff 22")
        << hex("02 18 10 01 14 00 01 00 0b 81 0b 86 00 00 00 00 00 1a 5f 59 01 00 08 00 38");
    // An empty expected reply makes collect wait 500 ms with no byte count, so any answer at all
    // fails the row.
    QTest::newRow("unknown address") << hex("02 08 03 09 01 00 01 ff 17") << QByteArray();
}

void TestFakeCentralUnit::answersTestsAndSubscriptions() {
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    auto socket = connectToUnit();
    QVERIFY(socket);
    socket->write(request);
    QCOMPARE(joined(collect(*socket, reply.size(), reply.isEmpty() ? 500 : 3000)), reply);
    // Checks the row itself: each hand-written request must equal shortFrame of its payload. This
    // ties shortFrame's layout to literal bytes.
    QCOMPARE(shortFrame(request.mid(2, request.size() - 3)), request);
}

void TestFakeCentralUnit::recordsFramesAsReceived() {
    auto socket = connectToUnit();
    QVERIFY(socket);
    // i * 7 spreads the byte values and puts a marker value 0x02 inside the payload, at index 110
    // (770 mod 256 = 2). So the unit cannot find frames just by searching for the marker.
    QByteArray longPayload(260, '\0');
    for (int i = 0; i < longPayload.size(); ++i)
        longPayload[i] = char(i * 7);
    quint8 sum = 0x02; // the long checksum leaves out the marker and the length
    for (char c : longPayload)
        sum += quint8(c);
    // The bytes 01 08 give 264, four more than the 260-byte payload; the checksum byte comes after
    // the payload.
    const QByteArray longFrame = hex("02 ff 01 08") + longPayload + char(sum);

    const double before = FakeCentralUnit::nowMs();
    // ff 00 is junk before the first frame and must not become a frame of its own. 02 03 0b 00 is
    // a short frame with a wrong checksum, since 0x10 would be right. Only the first 100 bytes of
    // the long frame are sent now.
    socket->write(hex("ff 00") + hex("02 03 0b 00") + longFrame.left(100));
    QVERIFY(socket->waitForBytesWritten(1000));
    // The 100 ms pause makes the long frame reach the unit in two pieces. The unit must join them
    // and stamp the frame when it is complete, which the 50 ms margin below checks.
    QTest::qWait(100);
    socket->write(longFrame.mid(100));
    // Two frames and not three: the junk bytes are dropped.
    const auto frames = unit_.waitForFrames(2);
    const double after = FakeCentralUnit::nowMs();

    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].bytes, hex("02 03 0b 00"));
    QCOMPARE(frames[0].command(), 11);
    // A frame with a bad checksum is still recorded, only flagged.
    QVERIFY(!frames[0].checksumOk);
    QCOMPARE(frames[1].bytes, longFrame);
    QCOMPARE(frames[1].payload, longPayload);
    QVERIFY(frames[1].checksumOk);
    QCOMPARE(frames[1].connection, frames[0].connection);
    // Arrival times are on the test's own clock.
    QVERIFY(before <= frames[0].timeMs);
    QVERIFY(frames[0].timeMs + 50 <= frames[1].timeMs);
    QVERIFY(frames[1].timeMs <= after);
}

void TestFakeCentralUnit::appliesCommandsAndReportsToEveryConnection_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("report");

    const QByteArray thermostat = hex("10 01 14 00 01 00");
    const QByteArray audio = hex("10 01 1f 00 01 00");
    const QByteArray audioTexts =
        hex("05") + "Radio" + hex("0c") + "Morning show" + hex("04") + "News";

    // Each command payload is 07, four address bytes, then an action byte and any arguments. Each
    // report is 10, the address, status byte 00 and the new state.
    QTest::newRow("relay on") << hex("07 01 01 00 05 ff") << hex("10 01 01 00 05 00 ff");
    // Relay 6 is on after a reset (pushesReports reads ff for it), so a toggle turns it off.
    QTest::newRow("relay toggle") << hex("07 01 01 00 06 67") << hex("10 01 01 00 06 00 00");
    QTest::newRow("mood on") << hex("07 01 0a 00 01 ff") << hex("10 01 0a 00 01 00 ff");
    QTest::newRow("dim to 55") << hex("07 01 02 00 01 37") << hex("10 01 02 00 01 00 37");
    QTest::newRow("dimmer toggle off") << hex("07 01 02 00 01 67") << hex("10 01 02 00 01 00 00");
    QTest::newRow("rgb") << hex("07 01 d9 00 01 e7 01 02 03") << hex("10 01 d9 00 01 00 01 02 03");
    QTest::newRow("tunable white")
        << hex("07 01 dc 00 01 e6 0b b8 32") << hex("10 01 dc 00 01 00 0a 8c 19 64 0b b8 32");
    QTest::newRow("tunable white toggle")
        << hex("07 01 dc 00 01 03 fe fe fe") << hex("10 01 dc 00 01 00 0a 8c 19 64 0f a0 00");
    QTest::newRow("ventilation level")
        << hex("07 01 13 00 01 0d 04") << hex("10 01 13 00 01 00 04");
    QTest::newRow("ventilation toggle") << hex("07 01 13 00 01 03") << hex("10 01 13 00 01 00 00");
    QTest::newRow("thermostat 21.5")
        << hex("07 01 14 00 01 57 0b 81")
        << thermostat + hex("0b 81 0b 81 00 00 00 00 00 1a 5f 59 01 00 08 00");
    QTest::newRow("thermostat up")
        << hex("07 01 14 00 01 15")
        << thermostat + hex("0b 81 0b 8b 00 00 00 00 00 1a 5f 59 01 00 08 00");
    QTest::newRow("thermostat night")
        << hex("07 01 14 00 01 19")
        << thermostat + hex("0b 81 0b 86 00 00 00 00 00 19 5f 59 01 00 08 00");
    QTest::newRow("thermostat next mode")
        << hex("07 01 14 00 01 1e")
        << thermostat + hex("0b 81 0b 86 00 00 00 00 00 1a 60 59 01 00 08 00");
    QTest::newRow("thermostat speed high")
        << hex("07 01 14 00 01 63")
        << thermostat + hex("0b 81 0b 86 00 00 00 00 00 1a 5f 63 01 00 08 00");
    QTest::newRow("thermostat power")
        << hex("07 01 14 00 01 68")
        << thermostat + hex("0b 81 0b 86 00 00 00 00 00 1a 5f 59 00 00 08 00");
    QTest::newRow("audio volume 50")
        << hex("07 01 1f 00 01 3b 32") << audio + hex("28 32 00") + audioTexts;
    QTest::newRow("audio source 3")
        << hex("07 01 1f 00 01 5d") << audio + hex("29 1e 00") + audioTexts;
    QTest::newRow("audio off") << hex("07 01 1f 00 01 25") << audio + hex("25 1e 00") + audioTexts;
    QTest::newRow("motor auto protection on")
        << hex("07 01 06 00 01 0f ff") << hex("10 01 06 00 01 00 01 00 10 00 00 00 00 00 00");
    // Address 02 01 01 2c is on unit number 2 with load 300; state is kept per address.
    QTest::newRow("second central unit") << hex("07 02 01 01 2c ff") << hex("10 02 01 01 2c 00 ff");
}

void TestFakeCentralUnit::appliesCommandsAndReportsToEveryConnection() {
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, report);
    auto sender = connectToUnit();
    auto other = connectToUnit();
    QVERIFY(sender && other);
    // Waits until the unit has accepted both sockets; otherwise the report could go out before the
    // second socket is known and never reach it.
    QVERIFY(unit_.waitForConnections(2));
    sender->write(shortFrame(command));
    const QByteArray expected = shortFrame(report);
    QCOMPARE(joined(collect(*sender, expected.size(), 3000)), expected);
    // The connection that did not send the command gets the same report.
    QCOMPARE(joined(collect(*other, expected.size(), 3000)), expected);

    // A later subscription reports the state the command left.
    sender->write(shortFrame(hex("03") + command.mid(1, 4) + hex("ff")));
    // The answer to the subscription (03, the command's address, ff) must equal the report the
    // command produced.
    QCOMPARE(joined(collect(*sender, expected.size(), 3000)), expected);
}

void TestFakeCentralUnit::runsAndStopsMotors() {
    auto socket = connectToUnit();
    QVERIFY(socket);
    // travel_ms shortens a full run to 400 ms. Everything else about address 01 06 00 01 keeps its
    // reset values.
    QVERIFY(unit_.setState(1, 6, 1, {{"travel_ms", 400}}));
    const QByteArray address = hex("01 06 00 01");

    // Down from 0: RUNNING towards 100 for 400 ms (40 x 10 ms), then IDLE at 100.
    socket->write(shortFrame(hex("07") + address + hex("08")));
    const QByteArray running =
        shortFrame(hex("10") + address + hex("00 02 ff 00 64 00 00 28 00 00"));
    const QByteArray arrived =
        shortFrame(hex("10") + address + hex("00 02 00 00 64 64 00 00 00 00"));
    // 5 s is well beyond the 400 ms travel plus delivery for both frames.
    const auto chunks = collect(*socket, running.size() + arrived.size(), 5000);
    QCOMPARE(joined(chunks), running + arrived);
    // Checking for 300 rather than 400 ms leaves slack for timer resolution at either end.
    QVERIFY(chunks.last().atMs - chunks.first().atMs >= 300);

    // Up, then a toggle half way stops it where it is: IDLE with position = target.
    socket->write(shortFrame(hex("07") + address + hex("07")));
    // The running report going up mirrors the one going down: direction 01, target 00, and
    // position 64 (100) as the start.
    QCOMPARE(joined(collect(*socket, running.size(), 3000)),
             shortFrame(hex("10") + address + hex("00 01 ff 00 00 64 00 28 00 00")));
    // 200 ms is half of the 400 ms travel, so the stop comes while the motor is between 0 and 100.
    QTest::qWait(200);
    socket->write(shortFrame(hex("07") + address + hex("06")));
    // The stop report has the same length as the running one.
    const QByteArray stopped = joined(collect(*socket, running.size(), 3000));
    QCOMPARE(stopped.size(), running.size());
    // status, direction UP, IDLE, protection, then target and position
    QCOMPARE(stopped.mid(2, 9), hex("10") + address + hex("00 01 00 00"));
    // Index 11 is the target. Before it come two header bytes, the 10 byte, four address bytes,
    // then status, direction, run state and protection at 7 to 10.
    const int where = quint8(stopped[11]);
    QVERIFY2(where > 0 && where < 100, qPrintable(QString::number(where)));
    QCOMPARE(quint8(stopped[12]), quint8(where));
    // The stop cancelled the arrival report.
    QCOMPARE(joined(collect(*socket, 1, 700)), QByteArray());
}

void TestFakeCentralUnit::pushesReports_data() {
    QTest::addColumn<QJsonObject>("push");
    QTest::addColumn<QByteArray>("frame");

    // push sends one report for an address. It carries the current state, or a given hex body and
    // status byte. Relay 6 is on after a reset.
    QTest::newRow("current state") << QJsonObject{{"cmd", "push"}, {"address", QJsonArray{1, 1, 6}}}
                                   << hex("02 09 10 01 01 00 06 00 ff 22");
    QTest::newRow("body and status") << QJsonObject{{"cmd", "push"},
                                                    {"address", QJsonArray{1, 1, 5}},
                                                    {"body", "ff"},
                                                    {"status", 3}}
                                     << hex("02 09 10 01 01 00 05 03 ff 24");
    // Function 0e is not one the unit keeps state for, yet a push with a body still goes out.
    QTest::newRow("unknown function with a body")
        << QJsonObject{{"cmd", "push"}, {"address", QJsonArray{1, 14, 9}}, {"body", "01"}}
        << hex("02 09 10 01 0e 00 09 00 01 34");

    // count 4 over two addresses and two bodies gives 5/ff, 6/ff, 5/00, 6/00. The address advances
    // with every frame, the body after each pass over the addresses.
    QTest::newRow("a stream: the functions in turn, each body in turn")
        << QJsonObject{{"cmd", "stream"},
                       {"addresses", QJsonArray{QJsonArray{1, 1, 5}, QJsonArray{1, 1, 6}}},
                       {"bodies", QJsonArray{"ff", "00"}},
                       {"count", 4},
                       {"per_second", 1000}}
        << hex("02 09 10 01 01 00 05 00 ff 21 02 09 10 01 01 00 06 00 ff 22 "
               "02 09 10 01 01 00 05 00 00 22 02 09 10 01 01 00 06 00 00 23");

    // A 300-byte body forces the long form. The payload is 306 bytes and the length bytes 01 36
    // give 310, four more than the payload, as in recordsFramesAsReceived. The checksum again
    // starts at 0x02 and adds only the payload.
    QByteArray body(300, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i);
    const QByteArray payload = hex("10 01 14 00 01 00") + body;
    quint8 sum = 0x02;
    for (char c : payload)
        sum += quint8(c);
    QTest::newRow("long frame") << QJsonObject{{"cmd", "push"},
                                               {"address", QJsonArray{1, 20, 1}},
                                               {"body", QString(body.toHex())}}
                                << hex("02 ff 01 36") + payload + char(sum);
}

void TestFakeCentralUnit::pushesReports() {
    QFETCH(QJsonObject, push);
    QFETCH(QByteArray, frame);
    auto socket = connectToUnit();
    QVERIFY(socket);
    QVERIFY(unit_.waitForConnections(1));
    // Every row, the four-frame stream included, expects sent to be 1.
    QCOMPARE(unit_.command(push)["sent"].toInt(), 1);
    QCOMPARE(joined(collect(*socket, frame.size(), 3000)), frame);
}

void TestFakeCentralUnit::shapesOutgoingFrames_data() {
    QTest::addColumn<QJsonObject>("config");
    QTest::addColumn<QByteArray>("firstRead");
    QTest::addColumn<QByteArray>("everything");
    QTest::addColumn<int>("minFirstMs"); // after the request
    QTest::addColumn<int>("minGapMs");   // between the first and the last read

    // Each row changes how the unit writes its answer to TestRequest. The minimum times are below
    // the configured ones to allow for scheduling delays.
    QTest::newRow("garbage before frames")
        << QJsonObject{{"garbage", "aa55"}} << hex("aa 55 02 03 0b 10") << hex("aa 55 02 03 0b 10")
        << 0 << 0;
    // split_ms holds back the rest of a frame. Without split_at the first read is the first two
    // bytes.
    QTest::newRow("half frames") << QJsonObject{{"split_ms", 600}} << hex("02 03") << TestReply << 0
                                 << 400;
    QTest::newRow("split after one byte")
        << QJsonObject{{"split_ms", 600}, {"split_at", 1}} << hex("02") << TestReply << 0 << 400;
    QTest::newRow("delayed answer")
        << QJsonObject{{"delay_ms", 600}} << TestReply << TestReply << 400 << 0;
    // Both silent and answer_tests false leave the socket quiet, and collect waits that out for 1
    // s.
    QTest::newRow("silent") << QJsonObject{{"silent", true}} << QByteArray() << QByteArray() << 0
                            << 0;
    QTest::newRow("tests unanswered")
        << QJsonObject{{"answer_tests", false}} << QByteArray() << QByteArray() << 0 << 0;
}

void TestFakeCentralUnit::shapesOutgoingFrames() {
    QFETCH(QJsonObject, config);
    QFETCH(QByteArray, firstRead);
    QFETCH(QByteArray, everything);
    QFETCH(int, minFirstMs);
    QFETCH(int, minGapMs);
    QVERIFY(unit_.configure(config));
    auto socket = connectToUnit();
    QVERIFY(socket);

    // sent is taken just before the write, so minFirstMs covers the whole round trip.
    const double sent = FakeCentralUnit::nowMs();
    socket->write(TestRequest);
    const auto chunks = collect(*socket, everything.size(), everything.isEmpty() ? 1000 : 4000);
    QCOMPARE(joined(chunks), everything);
    if (everything.isEmpty()) {
        QCOMPARE(unit_.waitForFrames(1).size(), 1); // still recorded
        return;
    }
    // If the split were missing, the halves would arrive in one read and this comparison would
    // fail.
    QCOMPARE(chunks.first().bytes, firstRead);
    QVERIFY(chunks.first().atMs - sent >= minFirstMs);
    QVERIFY(chunks.last().atMs - chunks.first().atMs >= minGapMs);
}

void TestFakeCentralUnit::closesAndStopsListening() {
    // The first round closes without reset, the second with it. Closed connections stay listed, so
    // the expected count grows from 1 to 2.
    for (bool reset : {false, true}) {
        auto socket = connectToUnit();
        QVERIFY(socket);
        QVERIFY(unit_.waitForConnections(reset ? 2 : 1));
        QVERIFY(unit_.closeConnections(reset));
        // The socket may already have seen the close by now; the state check comes first because
        // waitForDisconnected would then just time out.
        QVERIFY(socket->state() == QAbstractSocket::UnconnectedState ||
                socket->waitForDisconnected(3000));
    }
    const auto connections = unit_.connections();
    QCOMPARE(connections.size(), 2);
    QVERIFY(connections[0].closedMs >= connections[0].openedMs);
    QVERIFY(connections[1].closedMs >= connections[1].openedMs);

    // With listen false the unit must refuse the connection, not ignore it: the error must be
    // ConnectionRefusedError rather than a timeout.
    QVERIFY(unit_.configure({{"listen", false}}));
    QTcpSocket refused;
    refused.connectToHost(FakeUnitHost, 55956);
    QVERIFY(!refused.waitForConnected(3000));
    QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);
    QVERIFY(unit_.configure({{"listen", true}}));
    // After listening again, the unit accepts new connections.
    QVERIFY(connectToUnit());
}

void TestFakeCentralUnit::servesConfigurationFiles_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    // %C3%AB is the UTF-8 form of ë, %23 is # and %25 is %, so the decoded name matches the file
    // made in initTestCase.
    QTest::newRow("percent-encoded name")
        << QByteArray("/gui_files/Huis%20Zo%C3%AB%20%231%25.gui") << 200 << hex("00 01 3c 3e ff");
    QTest::newRow("plain name") << QByteArray("/gui_files/plain.gui") << 200 << QByteArray("P");
    QTest::newRow("query ignored")
        << QByteArray("/gui_files/plain.gui?x=1") << 200 << QByteArray("P");
    // A name that is not there gets 404. So does a path outside /gui_files/, even though
    // secret.txt exists in the parent directory.
    QTest::newRow("missing") << QByteArray("/gui_files/nothing.gui") << 404 << QByteArray();
    QTest::newRow("outside the prefix") << QByteArray("/secret.txt") << 404 << QByteArray();
    // %FF cannot start a valid UTF-8 sequence, so decoding fails with 400.
    QTest::newRow("invalid UTF-8") << QByteArray("/gui_files/%FF.gui") << 400 << QByteArray();
    // Each escape tries to leave the directory: through dot segments, encoded slashes or
    // backslashes, the link to secret.txt, or an embedded NUL. All of them must get 403. The
    // target also serves as the row name.
    const char *escapes[] = {"/gui_files/../secret.txt",
                             "/gui_files/..%2Fsecret.txt",
                             "/gui_files/%2E%2E%2Fsecret.txt",
                             "/gui_files/..%5Csecret.txt",
                             "/gui_files/%2e%2e",
                             "/gui_files/link.gui",
                             "/gui_files/x%00.gui"};
    for (const char *escape : escapes)
        QTest::newRow(escape) << QByteArray(escape) << 403 << QByteArray();
}

void TestFakeCentralUnit::servesConfigurationFiles() {
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    const FakeHttpAnswer answer = fakeHttpGet(target);
    QCOMPARE(answer.status, status);
    if (status == 200)
        QCOMPARE(answer.body, body);
    // This holds for every status, so an error page may not quote the secret either.
    QVERIFY(!answer.body.contains(Secret));
    // Recorded exactly as sent, before any decoding.
    QCOMPARE(unit_.httpRequestPaths(), QStringList{QString::fromLatin1(target)});
}

void TestFakeCentralUnit::listsConfigurations() {
    // Without a list file the list is made from the *.gui files, by name;
    // the link that leads out of the directory is not one of them.
    const FakeHttpAnswer made = fakeHttpGet("/gui_files/Fenwa_V2.txt");
    // At this point there is no Fenwa_V2.txt in gui, so the list has to be generated.
    QCOMPARE(made.status, 200);
    // Names lose .gui and are sorted, with Huis before plain. Each line has a 13-digit number and
    // a running index from 1, and the lines sit between KV lines.
    const QRegularExpression shape(QStringLiteral("^KV\n"
                                                  "Huis Zoë #1%;\\d{13};1\n"
                                                  "plain;\\d{13};2\n"
                                                  "KV\n$"));
    QVERIFY2(shape.match(QString::fromUtf8(made.body)).hasMatch(), made.body.constData());

    // A list file in the directory is served as it is.
    const QByteArray list = "KV header\r\nplain;1700000000000;42\r\nKV\r\n";
    // The file is written into the served directory. Its CRLF line ends show it is passed through
    // unchanged.
    QFile file(QDir(dir_.path()).filePath("gui/Fenwa_V2.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    file.close();
    const FakeHttpAnswer served = fakeHttpGet("/gui_files/Fenwa_V2.txt");
    // The file is removed right after the request, so the directory is back to its starting files
    // for the tests that follow.
    QVERIFY(file.remove());
    QCOMPARE(served.status, 200);
    QCOMPARE(served.body, list);
}

void TestFakeCentralUnit::httpModes_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("status");

    // serve gives 200, 404 answers 404, stall gives no bytes (0 after the 1 s timeout), and off
    // makes no connection (-1).
    QTest::newRow("serve") << "serve" << 200;
    QTest::newRow("404") << "404" << 404;
    QTest::newRow("stall") << "stall" << 0;
    QTest::newRow("off") << "off" << -1;
}

void TestFakeCentralUnit::httpModes() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QVERIFY(unit_.configure({{"http", mode}}));
    // The 1 s timeout keeps the stall row short.
    QCOMPARE(fakeHttpGet("/gui_files/plain.gui", 1000).status, status);
}

QTEST_GUILESS_MAIN(TestFakeCentralUnit)
#include "tst_fake_central_unit.moc"
