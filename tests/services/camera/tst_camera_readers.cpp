// The camera readers without any view, against the fake camera: a released
// reader stops its requests, every request goes through the network manager
// the readers were given, and new inputs reach a running reader at its next
// authentication step.

#include "services/camera/camera_readers.h"
#include "support/camera_reader_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using testsupport::CameraReaderFixture;
using testsupport::requestsOf;
using testsupport::requestsStopped;
using testsupport::waitForRequests;

Q_DECLARE_METATYPE(VideoType)

namespace {

const QString kUser = QStringLiteral("cam-user");
const QString kPassword = QStringLiteral("pw-S3cret");

QStringList digestCamera(QStringList extra = {}) {
    return QStringList{u"--auth"_s, u"digest"_s,     u"--username"_s,
                       kUser,       u"--password"_s, kPassword} +
           extra;
}

} // namespace

class TestCameraReaders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void releasedReaderStopsItsRequests_data();
    void releasedReaderStopsItsRequests();
    void everyRequestGoesThroughTheGivenManager();
    void newInputsTakeEffectAtTheNextAuthentication();
};

void TestCameraReaders::releasedReaderStopsItsRequests_data() {
    QTest::addColumn<VideoType>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("jpeg") << VideoType::Jpeg << u"/snap.jpg"_s << digestCamera();
    // A stream that ends at once: left alone, the reader would probe again.
    QTest::newRow("mjpeg") << VideoType::Other << u"/mjpeg"_s
                           << digestCamera(
                                  {u"--mjpeg-frames"_s, u"2"_s, u"--mjpeg-interval"_s, u"50"_s});
}

void TestCameraReaders::releasedReaderStopsItsRequests() {
    QFETCH(VideoType, type);
    QFETCH(QString, path);
    QFETCH(QStringList, options);
    CameraReaderFixture fixture;
    QVERIFY(fixture.start(QStringLiteral("127.0.0.187"), options));
    CameraReader &reader = fixture.open(type, path, kUser, kPassword);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isLoading(), 10000);
    QVERIFY(!reader.picture().isNull());
    QVERIFY(waitForRequests(fixture.camera(), 1, QStringLiteral("GET")));

    fixture.release();
    QVERIFY(requestsStopped(fixture.camera()));
}

void TestCameraReaders::everyRequestGoesThroughTheGivenManager() {
    CameraReaderFixture fixture;
    QVERIFY(fixture.start(QStringLiteral("127.0.0.188"), digestCamera()));
    QSignalSpy answered(&fixture.network(), &QNetworkAccessManager::finished);
    fixture.open(VideoType::Jpeg, QStringLiteral("/snap.jpg"), kUser, kPassword);
    // A second reader of the same maker, beside the fixture's.
    std::unique_ptr<CameraReader> second = fixture.readers().open(
        VideoType::Jpeg,
        {fixture.camera().url(QStringLiteral("/snap.jpg?ch=2")), kUser, kPassword});
    QVERIFY(waitForRequests(fixture.camera(), 8, QStringLiteral("GET")));
    fixture.release();
    second.reset();
    QVERIFY(requestsStopped(fixture.camera()));

    // Both probes and every snapshot of both readers were answered through it.
    const qsizetype requests = fixture.camera().requests().size();
    QCOMPARE(requestsOf(fixture.camera(), QStringLiteral("HEAD")).size(), 2);
    QCOMPARE(answered.size(), requests);
}

void TestCameraReaders::newInputsTakeEffectAtTheNextAuthentication() {
    CameraReaderFixture fixture;
    QVERIFY(fixture.start(QStringLiteral("127.0.0.189"), digestCamera()));
    CameraReader &reader =
        fixture.open(VideoType::Jpeg, QStringLiteral("/snap.jpg"), kUser, QStringLiteral("wrong"));
    // Every fetch is refused (401), probes the camera again and shows the answer.
    QTRY_VERIFY_WITH_TIMEOUT(reader.isBrokenPicture(), 10000);

    CameraReader::Inputs corrected = reader.inputs();
    corrected.password = kPassword;
    reader.setInputs(corrected);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.isBrokenPicture() && !reader.picture().isNull(), 5000);
    // The same reader: its later snapshots are signed with the new password.
    QVERIFY(waitForRequests(fixture.camera(), 3, QStringLiteral("GET")));
    QTRY_VERIFY(requestsOf(fixture.camera(), QStringLiteral("GET"))
                    .last()
                    .value(QLatin1String("authorized"))
                    .toBool());
}

QTEST_MAIN(TestCameraReaders)
#include "tst_camera_readers.moc"
