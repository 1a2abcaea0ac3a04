// How a video card reaches its camera: the address through the public
// address of a cloud connection, the way of reading it, and the address
// handed to the RTSP player.

#include "services/camera/camera_address.h"
#include "services/camera/rtsp_camera_reader.h"

#include <QTest>

// Table-driven checks of buildCameraUri, videoTypeOf and RtspCameraReader::playerAddress; each
// slot pair is a _data function filling rows and a body that fetches the columns by name, so names
// and types must match between the two.
class TestCameraAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cameraUri_data();
    void cameraUri();
    void videoType_data();
    void videoType();
    void rtspPlayerAddress_data();
    void rtspPlayerAddress();
};

void TestCameraAddress::cameraUri_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("cloudport");
    QTest::addColumn<QString>("publicIp");
    QTest::addColumn<QString>("expected");

    // An empty publicIp means no cloud connection: the url comes back unchanged and the cloud port
    // 8081 is ignored.
    QTest::newRow("local: the url as it is")
        << "http://192.168.1.10:8080/snap.jpg?res=2" << 8081 << ""
        << "http://192.168.1.10:8080/snap.jpg?res=2";
    QTest::newRow("cloud: public host, cloud port, path and query kept")
        << "http://192.168.1.10/cgi-bin/snap.jpg?res=2&ch=1" << 8081 << "203.0.113.7"
        << "http://203.0.113.7:8081/cgi-bin/snap.jpg?res=2&ch=1";
    // A cloud port of -1 swaps only the host, so the url's own port, or no port at all, survives;
    // 0, unlike -1, is written out as :0.
    QTest::newRow("cloud port -1 keeps the scheme's default")
        << "http://192.168.1.10/snap.jpg" << -1 << "203.0.113.7"
        << "http://203.0.113.7/snap.jpg";
    QTest::newRow("cloud port -1 keeps the url's own port")
        << "http://192.168.1.10:8080/snap.jpg" << -1 << "203.0.113.7"
        << "http://203.0.113.7:8080/snap.jpg";
    QTest::newRow("cloud port 0 is a port") << "http://192.168.1.10:8080/a" << 0 << "203.0.113.7"
                                            << "http://203.0.113.7:0/a";
    QTest::newRow("rtsp through the cloud")
        << "rtsp://192.168.1.20:554/live/ch0" << 10554 << "203.0.113.7"
        << "rtsp://203.0.113.7:10554/live/ch0";
    // The explicit lengths 13 and 16 keep the NUL characters inside the QString, since a plain
    // literal would end at the first one; the expected hosts show the NULs removed rather than
    // encoded.
    QTest::newRow("NUL characters leave the host")
        << "http://192.168.1.10/snap.jpg" << 81 << QString::fromUtf16(u"203.0.113.7\0\0", 13)
        << "http://203.0.113.7:81/snap.jpg";
    QTest::newRow("NUL in the middle of the host")
        << "http://192.168.1.10/snap.jpg" << 81 << QString::fromUtf16(u"cam\0.example.net", 16)
        << "http://cam.example.net:81/snap.jpg";
}

void TestCameraAddress::cameraUri() {
    QFETCH(QString, url);
    QFETCH(int, cloudport);
    QFETCH(QString, publicIp);
    QFETCH(QString, expected);
    const QUrl uri = buildCameraUri(url, cloudport, publicIp);
    // QVERIFY2 prints QUrl's own error text when a row yields an invalid url.
    QVERIFY2(uri.isValid(), qPrintable(uri.errorString()));
    QCOMPARE(uri.toString(), expected);
    // Checks separately that no NUL is left in the fully encoded host as %00.
    QVERIFY(!uri.host(QUrl::FullyEncoded).contains(QLatin1String("%00")));
}

void TestCameraAddress::videoType_data() {
    QTest::addColumn<int>("videocodec");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("expected");
    // Codec 0 gives JPEG even for an rtsp url; codec 1 gives Rtsp only for an rtsp scheme and
    // Other for http and https; for codec 7 the scheme matches without regard to case.
    QTest::newRow("codec 0: JPEG snapshots") << 0 << "http://h/snap.jpg" << int(VideoType::Jpeg);
    QTest::newRow("codec 0 with an rtsp address still polls JPEG")
        << 0 << "rtsp://h/live" << int(VideoType::Jpeg);
    QTest::newRow("codec 1, http: MJPEG") << 1 << "http://h/video.mjpg" << int(VideoType::Other);
    QTest::newRow("codec 1, https: MJPEG") << 1 << "https://h/video" << int(VideoType::Other);
    QTest::newRow("codec 1, rtsp: player") << 1 << "rtsp://h/live" << int(VideoType::Rtsp);
    QTest::newRow("any other codec, RTSP in capitals")
        << 7 << "RTSP://h/live" << int(VideoType::Rtsp);
}

void TestCameraAddress::videoType() {
    QFETCH(int, videocodec);
    QFETCH(QString, url);
    QFETCH(int, expected);
    // Comparing as int keeps the columns plain int, so VideoType needs no metatype declaration in
    // this file.
    QCOMPARE(int(videoTypeOf(videocodec, QUrl(url))), expected);
}

void TestCameraAddress::rtspPlayerAddress_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    // User information is added only when both username and password are non-empty, and any user
    // information already in the configured url is dropped, as the last row shows with both inputs
    // empty.
    QTest::newRow("both given") << "rtsp://h:554/live"
                                << "admin"
                                << "pw"
                                << "rtsp://admin:pw@h:554/live";
    QTest::newRow("user without password: no user information") << "rtsp://h:554/live"
                                                                << "admin"
                                                                << ""
                                                                << "rtsp://h:554/live";
    QTest::newRow("password without user: no user information") << "rtsp://h:554/live"
                                                                << ""
                                                                << "pw"
                                                                << "rtsp://h:554/live";
    QTest::newRow("user information of the configured address is dropped")
        << "rtsp://old:secret@h/live"
        << ""
        << ""
        << "rtsp://h/live";
}

void TestCameraAddress::rtspPlayerAddress() {
    QFETCH(QString, url);
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    QCOMPARE(RtspCameraReader::playerAddress(QUrl(url), username, password).toString(), expected);
}

// Under the shared test runner this registers the class under the name camera_address instead of
// defining main, with a QCoreApplication created before the class.
QTEST_GUILESS_MAIN(TestCameraAddress)
#include "tst_camera_address.moc"
