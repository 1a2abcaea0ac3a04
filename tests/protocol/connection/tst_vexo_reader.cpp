// The incoming reader: bytes as the central unit or the broker deliver them,
// and the events that reach the bloc.

#include "connection_events.h"

#include "protocol/src/connection/incoming/vexo_adapters.h"
#include "protocol/src/connection/incoming/vexo_reader.h"
#include "protocol/src/models/reports/reports.h"
#include "protocol/src/services/motor_manager.h"
#include "support/test_support.h"

#include <QTest>

using connectiontest::EventRecorder;
using testsupport::hex;

namespace {

// A short frame around a payload, written out here rather than by the codec.
QByteArray frame(const QByteArray &payload) {
    // Builds the start byte 0x02, a length byte, the payload and a checksum byte, in that order.
    QByteArray bytes;
    bytes.append(char(0x02));
    // The length byte counts the payload plus two, so an empty payload gives 2 and the seven-byte
    // relay payloads give 9, making frames of ten bytes.
    bytes.append(char(payload.size() + 2));
    bytes += payload;
    // The checksum is the sum of the start, length and payload bytes, wrapping modulo 256 in the
    // quint8; an empty payload gives 0x02 + 0x02 = 0x04, which is why "02 02 04" below is a
    // complete frame.
    quint8 sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    bytes.append(char(sum));
    return bytes;
}

// Relay 1.1.5 reports on (status 0).
const QByteArray relayOn = frame(hex("10 01 01 00 05 00 ff"));
// Its report reads as 1.1.6 in the expectations, so in one read the two frames can be told apart
// by their address.
const QByteArray relayOff = frame(hex("10 01 01 00 06 00 00"));

void settle() {
    // Handlers run in a later turn of the event loop.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Each test feeds bytes to a fresh VexoReader whose events go to an EventRecorder, settles the
// event loop and then compares the recorded event texts in arrival order.
class TestVexoReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localReads_data();
    void localReads();
    void cloudMessages_data();
    void cloudMessages();
    void statusFromBehindTheBody_data();
    void statusFromBehindTheBody();
    void handshakeFields_data();
    void handshakeFields();
    void disposeDropsWhatIsUndelivered();
    void motorReportsReachTheEstimator();
};

// The lists show one LocalMessage per read and a single Accepted(local) per reader, which comes
// with its first complete frame; reports come last, because settle delivers them only after every
// read.
void TestVexoReader::localReads_data() {
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("events");

    QTest::newRow("two frames in one read")
        << QList<QByteArray>{relayOn + relayOff}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)",
                       "Report(1.1.6 status 0)"};
    QTest::newRow("unknown command still accepts")
        << QList<QByteArray>{frame(hex("63 01 02"))}
        << QStringList{"LocalMessage", "Accepted(local)"};
    QTest::newRow("accepted once per reader")
        << QList<QByteArray>{relayOn, relayOff}
        << QStringList{"LocalMessage", "Accepted(local)", "LocalMessage", "Report(1.1.5 status 0)",
                       "Report(1.1.6 status 0)"};
    // relayOn.left(3) stops inside the payload, so the first read completes no frame and Accepted
    // waits for the second read.
    QTest::newRow("frame across reads")
        << QList<QByteArray>{relayOn.left(3), relayOn.mid(3)}
        << QStringList{"LocalMessage", "LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)"};
    // Bytes that never form a frame give the LocalMessage alone and do not accept the connection.
    QTest::newRow("read without a frame")
        << QList<QByteArray>{hex("aa bb")} << QStringList{"LocalMessage"};
    // Leading bytes that are not a frame are passed over, and the frame after them still reads.
    QTest::newRow("noise before a frame")
        << QList<QByteArray>{hex("aa bb") + relayOn}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)"};
    // A type without reports, like an unreadable body in the next row, still gives a Report event
    // for its address; that event carries "none" in place of a report.
    QTest::newRow("type without reports")
        << QList<QByteArray>{frame(hex("10 01 0e 00 01 00 05"))}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.14.1 none)"};
    QTest::newRow("unreadable body")
        << QList<QByteArray>{frame(hex("10 01 06 00 01 00 01"))}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.6.1 none)"};
    // An unknown type number cannot even name the function: the frame is
    // dropped, and the reader goes on with the next one.
    QTest::newRow("unknown type number, then a report")
        << QList<QByteArray>{frame(hex("10 01 63 00 01 00 ff")) + relayOn}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)"};
    // A frame too short to hold an address is dropped like the unknown type above, and the relay
    // frame behind it in the same read still reads.
    QTest::newRow("address cut short, then a report")
        << QList<QByteArray>{frame(hex("10 01 01")) + relayOn}
        << QStringList{"LocalMessage", "Accepted(local)", "Report(1.1.5 status 0)"};
    // Over the local link the handshake command counts only as an unknown command: the connection
    // is accepted, but no PublicIp event follows.
    QTest::newRow("handshake command is no handshake here")
        << QList<QByteArray>{frame(hex("c8 01 00 00 31 2e 32 2e 33 2e 34"))}
        << QStringList{"LocalMessage", "Accepted(local)"};
    QTest::newRow("empty frame") << QList<QByteArray>{hex("02 02 04")}
                                 << QStringList{"LocalMessage", "Accepted(local)"};
}

// All reads go in before one settle, so the reports that were queued appear after every read event
// in the recorded list.
void TestVexoReader::localReads() {
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, events);

    EventRecorder recorder;
    VexoReader reader(recorder.sink());
    for (const QByteArray &read : reads)
        reader.handleLocalMessage(read);
    settle();
    QCOMPARE(recorder.texts(), events);
}

void TestVexoReader::cloudMessages_data() {
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<QStringList>("events");

    // Three leading bytes and then the address text, the layout that HandshakeAdapter reads in
    // handshakeFields.
    const QByteArray handshake = hex("01 00 00") + "81.82.83.84";
    const QByteArray relayMessage = frame(hex("10 01 01 00 05 00 ff"));

    QTest::newRow("handshake, then a frame")
        << QList<QByteArray>{handshake, relayMessage}
        << QStringList{"CloudMessage", "Accepted(cloud)", "PublicIp(81.82.83.84)", "CloudMessage",
                       "Report(1.1.5 status 0)"};
    QTest::newRow("address padded to 16 bytes")
        << QList<QByteArray>{hex("01 00 00") + QByteArray("10.0.0.7") + QByteArray(8, '\0') +
                             hex("01 02 03 04 05 06 07")}
        << QStringList{"CloudMessage", "Accepted(cloud)", "PublicIp(10.0.0.7)"};
    // The blanks are trimmed by the reader, since handshakeFields shows that the adapter keeps
    // them.
    QTest::newRow("address with blanks")
        << QList<QByteArray>{hex("01 00 00") + QByteArray("192.168.1.2   ")}
        << QStringList{"CloudMessage", "Accepted(cloud)", "PublicIp(192.168.1.2)"};
    // Text that is not an address is left out, so Accepted comes without any PublicIp event.
    QTest::newRow("not an address: accepted without it")
        << QList<QByteArray>{hex("01 00 00") + QByteArray("<script>")}
        << QStringList{"CloudMessage", "Accepted(cloud)"};
    // A reply with nothing after the leading bytes is not accepted, and the next message is again
    // read as the reply.
    QTest::newRow("too short, then read as handshake again")
        << QList<QByteArray>{hex("01 00 00"), handshake}
        << QStringList{"CloudMessage", "CloudMessage", "Accepted(cloud)", "PublicIp(81.82.83.84)"};
    // An address that is not valid UTF-8 is handled the same way as a reply that is too short.
    QTest::newRow("not UTF-8, then read as handshake again")
        << QList<QByteArray>{hex("01 00 00 c3 28"), handshake}
        << QStringList{"CloudMessage", "CloudMessage", "Accepted(cloud)", "PublicIp(81.82.83.84)"};
    // Until the reply has been handled, every message counts as one.
    QTest::newRow("a frame before the reply is read as a reply")
        << QList<QByteArray>{relayMessage, handshake}
        << QStringList{"CloudMessage", "CloudMessage", "Accepted(cloud)", "PublicIp(81.82.83.84)"};
    // Once the reply has been handled, a frame of an unknown command gives only its CloudMessage.
    QTest::newRow("frame of an unknown command after the reply")
        << QList<QByteArray>{handshake, frame(hex("63 00"))}
        << QStringList{"CloudMessage", "Accepted(cloud)", "PublicIp(81.82.83.84)", "CloudMessage"};
}

void TestVexoReader::cloudMessages() {
    QFETCH(QList<QByteArray>, messages);
    QFETCH(QStringList, events);

    EventRecorder recorder;
    VexoReader reader(recorder.sink());
    for (const QByteArray &message : messages) {
        reader.handleCloudMessage(message);
        settle(); // the broker delivers one message at a time
    }
    QCOMPARE(recorder.texts(), events);
}

void TestVexoReader::statusFromBehindTheBody_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("status");

    // A relay body is one byte; what follows it is the tail.
    QTest::newRow("status 3, five bytes left: third-last")
        << hex("10 01 01 00 05 03 ff 0a 0b 0c 0d 0e") << 0x0c;
    QTest::newRow("status 1, two left: the last") << hex("10 01 01 00 05 01 ff 0a 0b") << 0x0b;
    // When the tail is shorter than the status, the first tail byte is taken: status 3 over 0a 0b
    // gives 0x0a, and status 99 over one byte gives 7.
    QTest::newRow("status 3, two left: the next one") << hex("10 01 01 00 05 03 ff 0a 0b") << 0x0a;
    QTest::newRow("status 3, nothing left: stays") << hex("10 01 01 00 05 03 ff") << 3;
    QTest::newRow("status 99 counts") << hex("10 01 01 00 05 63 ff 07") << 7;
    // 100 and 0 are kept, whatever follows the body.
    QTest::newRow("status 100 is final") << hex("10 01 01 00 05 64 ff 07") << 100;
    QTest::newRow("status 0 is final") << hex("10 01 01 00 05 00 ff 07") << 0;
}

void TestVexoReader::statusFromBehindTheBody() {
    QFETCH(QByteArray, payload);
    QFETCH(int, status);

    EventRecorder recorder;
    VexoReader reader(recorder.sink());
    reader.handleLocalMessage(frame(payload));
    settle();
    // The events are LocalMessage, Accepted(local) and the Report, so the report sits at index 2;
    // std::get throws if that entry holds another event type.
    QCOMPARE(recorder.events.size(), 3);
    const auto &report = std::get<ConnectionReportReceived>(recorder.events[2]);
    QVERIFY(report.report);
    QCOMPARE(report.report->status(), status);
    QCOMPARE(report.report->kind(), ReportKind::Relay);
    // active() holds in every row, including status 0 and the rows where the status came from the
    // tail.
    QVERIFY(report.report->active());
}

void TestVexoReader::handshakeFields_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<QString>("publicIp");
    QTest::addColumn<QList<std::optional<int>>>("tail");

    // The adapter keeps the first three bytes as byte1 to byte3 and the address text just as it
    // came, trailing blank and NULs included; when the reply ends within the 16 address bytes, the
    // tail is empty.
    QTest::newRow("short") << hex("01 02 03") + QByteArray("1.2.3.4") << QList<int>{1, 2, 3}
                           << "1.2.3.4" << QList<std::optional<int>>{};
    QTest::newRow("sixteen bytes, no tail")
        << hex("01 00 00") + QByteArray("255.255.255.255 ") << QList<int>{1, 0, 0}
        << "255.255.255.255 " << QList<std::optional<int>>{};
    // After the 16 address bytes the tail has seven entries: the two bytes present, 9 and 8, and
    // then nullopt for each byte that is missing.
    QTest::newRow("tail cut short")
        << hex("05 06 07") + QByteArray("1.2.3.4") + QByteArray(9, '\0') + hex("09 08")
        << QList<int>{5, 6, 7} << QString("1.2.3.4") + QString(9, QChar(0))
        << QList<std::optional<int>>{
               9, 8, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
}

void TestVexoReader::handshakeFields() {
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, bytes);
    QFETCH(QString, publicIp);
    QFETCH(QList<std::optional<int>>, tail);

    // The "short" row gives byte1 to byte3 as 1, 2, 3 from the reply itself, so the adapter reads
    // past this leading 200 byte.
    const QByteArray data = char(200) + reply;
    ByteReader reader(data);
    const auto handshake = HandshakeAdapter().read(reader);
    QCOMPARE((QList<int>{handshake->byte1, handshake->byte2, handshake->byte3}), bytes);
    QCOMPARE(handshake->publicIp, publicIp);
    QCOMPARE(handshake->tail, tail);
}

void TestVexoReader::disposeDropsWhatIsUndelivered() {
    EventRecorder recorder;
    VexoReader reader(recorder.sink());
    // One whole relay frame and the first four bytes of a second one leave the reader inside a
    // frame.
    reader.handleLocalMessage(relayOn + relayOn.left(4));
    QVERIFY(reader.inFrame());
    // The expected texts show that dispose drops the report of the completed frame, which was
    // still undelivered, and that the rest of the second frame, read afterwards, adds no event at
    // all.
    reader.dispose();
    QVERIFY(!reader.inFrame());
    reader.handleLocalMessage(relayOn.mid(4));
    settle();
    QCOMPARE(recorder.texts(), (QStringList{"LocalMessage", "Accepted(local)"}));
}

void TestVexoReader::motorReportsReachTheEstimator() {
    EventRecorder recorder;
    // now is captured by reference in both clock lambdas, so the manager and the reader read one
    // and the same time.
    qint64 now = 1000;
    MotorManager motors([&] { return now; });
    VexoReader reader(recorder.sink(), &motors, [&] { return now; });
    // Running up from 20 % to 80 % in 6 s.
    reader.handleLocalMessage(frame(hex("10 01 06 00 01 00 01 ff 00 50 14 17 70")));
    settle();
    QCOMPARE(recorder.texts().last(), QString("Report(1.6.1 status 0)"));
    // Once the report has been handled, the manager is estimating the motor at the frame's
    // address.
    QVERIFY(motors.isEstimating(VexoAddress{1, 6, 1}));
}

// QTEST_GUILESS_MAIN creates the QCoreApplication whose event loop settle drives.
QTEST_GUILESS_MAIN(TestVexoReader)
#include "tst_vexo_reader.moc"
