// CamerasBloc on a cloud link: AppBloc connects a cloud location through the
// test broker, the fake installation answers the handshake with a public
// address, and the camera, whose own address is on the installation's
// network, is reached through that address and its cloud port.

#include "services/camera/camera_address.h"
#include "services/camera/camera_readers.h"

#include "cameras_fixture.h"
#include "support/broker_peer.h"
#include "support/camera_reader_fixture.h"
#include "support/fake_camera.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace camerastest;
using namespace std::chrono_literals;
using testsupport::BrokerInfo;
using testsupport::FakeCamera;
using testsupport::FakeInstallation;

namespace {

// Where the cloud says the installation can be reached from outside.
const QString PublicHost = QStringLiteral("127.0.0.89");
const QString RefusingHost = QStringLiteral("127.0.0.90"); // nothing listens

} // namespace

class TestCamerasCloud : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void camerasAreReachedThroughThePublicAddress();

private:
    BrokerInfo info_;
    std::unique_ptr<FakeInstallation> installation_;
    Fixture fixture_;
};

void TestCamerasCloud::initTestCase() {
    QString error;
    const auto loaded = BrokerInfo::load(&error);
    QVERIFY2(loaded, qPrintable(error));
    info_ = *loaded;
    installation_ = std::make_unique<FakeInstallation>(info_);
    QVERIFY2(installation_->start({QStringLiteral("--public-ip"), PublicHost}),
             qPrintable(installation_->error()));
}

void TestCamerasCloud::cleanupTestCase() {
    if (installation_)
        installation_->stop();
}

void TestCamerasCloud::cleanup() {
    fixture_.stop();
}

void TestCamerasCloud::camerasAreReachedThroughThePublicAddress() {
    FakeCamera camera;
    QVERIFY(camera.start(PublicHost, {u"--auth"_s, u"digest"_s, u"--username"_s, u"cam-user"_s,
                                      u"--password"_s, u"pw-S3cret"_s}));

    // A light the installation reports on, and the camera on its own network.
    const QList<VexoFunction> functions{
        lightFunction(QStringLiteral("Kitchen"), 5),
        cameraFunction(QStringLiteral("Front door"), 1, 1,
                       QStringLiteral("http://192.0.2.10/cgi/snap.jpg?res=hi"), 0, camera.port())};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Location cloud = localLocation(1, QString(), functions, now);
    cloud.localConnectionOptions.reset();
    cloud.cloudConnectionOptions = CloudConnectionOptions{
        info_.deviceUser,          info_.devicePassword, QStringLiteral("user@example.com"),
        int(info_.installationId), std::nullopt,         now,
        QStringLiteral("1")};
    const Location local = localLocation(2, RefusingHost, functions, now.addDays(-1));

    CloudBrokerSettings broker;
    broker.host = info_.host;
    broker.port = info_.port;
    broker.extraCaFile = info_.caFile;
    broker.attemptInterval = 100ms;
    QVERIFY(fixture_.start({cloud, local}, broker));
    QCOMPARE(fixture_.app->state().activeLocation->id, 1);

    QSignalSpy states(fixture_.cameras.get(), &BlocBase::stateChanged);
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.cameras->state().publicIp, PublicHost, 15000);
    QCOMPARE(fixture_.cameraNames(), QStringList{u"Front door"_s});
    // The reports that follow keep the address: no new state for them.
    const qsizetype statesWithAddress = states.size();
    QTRY_VERIFY_WITH_TIMEOUT(!fixture_.connection->state().reports.isEmpty(), 10000);
    QTest::qWait(200);
    QCOMPARE(states.size(), statesWithAddress);

    // The camera's address for a video card on this link, and a reader on it.
    const CamerasState &state = fixture_.cameras->state();
    const CameraConfig &config = state.cameras.first().cameraConfig;
    const QUrl uri = buildCameraUri(config.url, config.cloudport, state.publicIp);
    QCOMPARE(uri, camera.url(QStringLiteral("/cgi/snap.jpg?res=hi")));
    QNetworkAccessManager network;
    CameraReaders readers(network);
    std::unique_ptr<CameraReader> reader =
        readers.open(videoTypeOf(config.videocodec, uri), {uri, config.username, config.password});
    QTRY_VERIFY_WITH_TIMEOUT(!reader->isLoading() && !reader->picture().isNull(), 10000);
    const QList<QJsonObject> gets = testsupport::requestsOf(camera, QStringLiteral("GET"));
    QVERIFY(!gets.isEmpty());
    QCOMPARE(gets.first().value(QLatin1String("path")).toString(),
             QStringLiteral("/cgi/snap.jpg?res=hi"));
    QVERIFY(gets.first().value(QLatin1String("authorized")).toBool());
    reader.reset();

    // On the local link there is no public address.
    fixture_.app->add(AppLocationSelected{2});
    QTRY_COMPARE_WITH_TIMEOUT(fixture_.cameras->state().publicIp, QString(), 10000);
}

QTEST_MAIN(TestCamerasCloud)
#include "tst_cameras_cloud.moc"
