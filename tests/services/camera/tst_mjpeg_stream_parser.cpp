// The MJPEG stream reader's splitting of a multipart body: parts with and
// without a length, bytes arriving in any pieces, and the bounds that end a
// stream that cannot be read.

#include "services/camera/mjpeg_stream_parser.h"

#include <QTest>

// Checks MjpegStreamParser's static boundary lookup, its feed method that returns the parts each
// chunk completes, and the error state that ends a stream.
class TestMjpegStreamParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boundary_data();
    void boundary();
    void parts_data();
    void parts();
    void bounds_data();
    void bounds();
};

void TestMjpegStreamParser::boundary_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("expected"); // empty: none
    QTest::newRow("plain") << QByteArray("multipart/x-mixed-replace; boundary=frame")
                           << QByteArray("frame");
    QTest::newRow("quoted") << QByteArray("multipart/x-mixed-replace;boundary=\"my frame\"")
                            << QByteArray("my frame");
    // The parameter name matches without regard to case and other parameters may come first; the
    // value's leading dashes are stripped, so --myboundary gives myboundary.
    QTest::newRow("with dashes, other parameter first")
        << QByteArray("multipart/x-mixed-replace; charset=x; Boundary=--myboundary")
        << QByteArray("myboundary");
    QTest::newRow("none") << QByteArray("image/jpeg") << QByteArray();
    // An empty boundary value gives the same empty result as no boundary parameter, both turned
    // into an empty QByteArray by value_or.
    QTest::newRow("empty") << QByteArray("multipart/x-mixed-replace; boundary=") << QByteArray();
}

void TestMjpegStreamParser::boundary() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, expected);
    QCOMPARE(MjpegStreamParser::boundaryOf(contentType).value_or(QByteArray()), expected);
}

void TestMjpegStreamParser::parts_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<QByteArray>>("expected");

    // With Content-Length 5, the CR LF inside the first body is kept as data, so no delimiter is
    // searched for within the counted bytes.
    QTest::newRow("with lengths")
        << QByteArray("--frame\r\nContent-Type: image/jpeg\r\nContent-Length: 5\r\n\r\nAB\r\nC\r\n"
                      "--frame\r\nContent-Length: 3\r\n\r\nxyz\r\n--frame\r\n")
        << QList<QByteArray>{"AB\r\nC", "xyz"};
    // Without a length, a part ends at the line end before the next delimiter, and any text before
    // the first delimiter is skipped.
    QTest::newRow("without lengths: up to the next delimiter")
        << QByteArray("preamble\r\n--frame\r\nContent-Type: image/jpeg\r\n\r\nfirst\r\n--frame\r\n"
                      "Content-Type: image/jpeg\r\n\r\nsecond\r\n--frame\r\n")
        << QList<QByteArray>{"first", "second"};
    QTest::newRow("bare line ends")
        << QByteArray("--frame\nContent-Length: 2\n\nok\n--frame\n") << QList<QByteArray>{"ok"};
    QTest::newRow("a part without headers")
        << QByteArray("--frame\r\n\r\nbody\r\n--frame\r\n") << QList<QByteArray>{"body"};
}

void TestMjpegStreamParser::parts() {
    QFETCH(QByteArray, body);
    QFETCH(QList<QByteArray>, expected);

    // All at once, and one byte at a time.
    MjpegStreamParser whole("frame");
    QCOMPARE(whole.feed(body), expected);
    QVERIFY(whole.error().isEmpty());

    MjpegStreamParser bytewise("frame");
    // Single bytes split every delimiter and header across calls, so the parser has to carry
    // partial input between feeds; the collected parts must equal the whole-body result.
    QList<QByteArray> parts;
    for (char byte : body)
        parts += bytewise.feed(QByteArray(1, byte));
    QCOMPARE(parts, expected);
    QVERIFY(bytewise.error().isEmpty());
}

void TestMjpegStreamParser::bounds_data() {
    QTest::addColumn<QByteArray>("body");
    // big is 100 bytes over kMaxPartSize, so a part with no length outgrows the limit before any
    // delimiter arrives.
    const QByteArray big(MjpegStreamParser::kMaxPartSize + 100, 'x');
    QTest::newRow("length beyond the part limit")
        << QByteArray("--frame\r\nContent-Length: 99999999999\r\n\r\n");
    QTest::newRow("negative length") << QByteArray("--frame\r\nContent-Length: -4\r\n\r\n");
    QTest::newRow("part without length beyond the limit") << QByteArray("--frame\r\n\r\n") + big;
    // Headers longer than kMaxHeaderSize with no blank line to end them.
    QTest::newRow("endless headers")
        << QByteArray("--frame\r\n") + QByteArray(MjpegStreamParser::kMaxHeaderSize + 10, 'h');
    // The closing delimiter ends the stream through the same error state as the faulty rows.
    QTest::newRow("closing delimiter") << QByteArray("--frame--\r\n");
}

void TestMjpegStreamParser::bounds() {
    QFETCH(QByteArray, body);
    MjpegStreamParser parser("frame");
    // Every row must yield no part and set an error within a single feed.
    QCOMPARE(parser.feed(body), QList<QByteArray>());
    QVERIFY(!parser.error().isEmpty());
    // Nothing more comes out of it.
    QCOMPARE(parser.feed("--frame\r\nContent-Length: 1\r\n\r\nx\r\n--frame\r\n"),
             QList<QByteArray>());
}

// Registers the class under the name mjpeg_stream_parser with a QCoreApplication, in place of its
// own main.
QTEST_GUILESS_MAIN(TestMjpegStreamParser)
#include "tst_mjpeg_stream_parser.moc"
