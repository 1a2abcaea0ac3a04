/*
 * Drives CameraService against a FakeCamera started on a separate loopback address per test. probe
 * sends a HEAD and classifies the camera's answer as Digest, Basic, None or Unreachable; a Digest
 * result carries an object whose getAuthString signs later GETs, which the fake camera checks.
 * Each test then reads the camera's request log, where methods turns a record marked as a
 * connection into "connection" and any other into its method, to prove exactly which requests went
 * out and with which headers. QCoro::waitFor runs each coroutine to its end before the next step,
 * so every test runs strictly in sequence.
 */
#include "services/camera_service.h"
#include "support/fake_camera.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <qcoro/qcoronetworkreply.h>

using Kind = CameraChallenge::Kind;
using testsupport::FakeCamera;

namespace {

// One GET with the given "Authorization" value; gives the status code.
int getWith(QNetworkAccessManager &network, const QUrl &url, const QByteArray &authorization) {
    QNetworkRequest request(url);
    // An empty value sends no Authorization header at all, not an empty one.
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    // The unique_ptr deletes the reply once the status is read; a reply without an HTTP status
    // gives 0 from toInt.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    QCoro::waitFor(qCoro(reply.get()).waitForFinished());
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// One label per log record lets a whole request sequence be checked with one QCOMPARE.
QStringList methods(const QList<QJsonObject> &requests) {
    QStringList result;
    for (const QJsonObject &request : requests)
        result.append(request.value(QLatin1String("connection")).toBool()
                          ? QStringLiteral("connection")
                          : request.value(QLatin1String("method")).toString());
    return result;
}

} // namespace

// The timeout cases pass a short limit to the service and bound the elapsed time, so they finish
// quickly even when the camera never answers.
class TestCameraService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void digestChallengeSignsAcceptedRequests_data();
    void digestChallengeSignsAcceptedRequests();
    void basicChallenge();
    void noChallenge();
    void unreachableAfterTwoAttempts_data();
    void unreachableAfterTwoAttempts();
    void secondAttemptAnswered();
    void emptyCredentialsMakeNoRequest_data();
    void emptyCredentialsMakeNoRequest();
    void credentialsNeverInTheAddress();
};

// The camera checks every signed GET with its own digest code.
void TestCameraService::digestChallengeSignsAcceptedRequests_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("auth") << "127.0.0.31" << QStringList{};
    QTest::newRow("auth, MD5") << "127.0.0.32" << QStringList{"--algorithm", "MD5"};
    QTest::newRow("auth, MD5-sess") << "127.0.0.33" << QStringList{"--algorithm", "MD5-sess"};
    QTest::newRow("auth-int") << "127.0.0.34" << QStringList{"--qop", "auth-int"};
    QTest::newRow("qop list") << "127.0.0.35" << QStringList{"--qop", "auth,auth-int"};
    QTest::newRow("no qop") << "127.0.0.36" << QStringList{"--qop", "none"};
    // The last two rows also offer Basic: the probe must still pick Digest, with the challenges in
    // two headers or, Basic first, in one.
    QTest::newRow("beside basic, two headers")
        << "127.0.0.37" << QStringList{"--auth", "digest,basic"};
    QTest::newRow("after basic, one header")
        << "127.0.0.38" << QStringList{"--auth", "basic,digest", "--joined"};
}

void TestCameraService::digestChallengeSignsAcceptedRequests() {
    QFETCH(QString, host);
    QFETCH(QStringList, options);
    FakeCamera camera;
    QVERIFY(
        camera.start(host, options + QStringList{"--username", "viewer", "--password", "s3cret"}));

    QNetworkAccessManager network;
    CameraService service(&network);
    const QUrl snapshot = camera.url(QStringLiteral("/cgi-bin/snap.jpg?channel=1"));
    CameraChallenge challenge =
        QCoro::waitFor(service.probe(QStringLiteral("viewer"), QStringLiteral("s3cret"), snapshot));

    // nc() is 0 after the probe because nothing has been signed yet.
    QCOMPARE(challenge.kind, Kind::Digest);
    QVERIFY(challenge.digest);
    QCOMPARE(challenge.digest->realm(),
             std::optional<QString>(QStringLiteral("testrealm@host.com")));
    QCOMPARE(challenge.digest->nc(), 0);

    // Each getAuthString call counts up the nonce count, so the second GET carries nc 00000002 and
    // must be accepted like the first.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(getWith(network, snapshot, challenge.digest->getAuthString(snapshot).toLatin1()),
                 200);

    const QList<QJsonObject> requests = camera.requests();
    // The probe made only the unsigned HEAD and no GET.
    QCOMPARE(methods(requests), (QStringList{"HEAD", "GET", "GET"}));
    QVERIFY(requests[0].value("authorization").isNull());
    QCOMPARE(requests[1].value("authorized").toBool(), true);
    QCOMPARE(requests[2].value("authorized").toBool(), true);
    QCOMPARE(requests[2].value("nc").toString(), QStringLiteral("00000002"));
}

void TestCameraService::basicChallenge() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.41"), {"--auth", "basic"}));
    QNetworkAccessManager network;
    CameraService service(&network);
    const QUrl snapshot = camera.url(QStringLiteral("/snap.jpg"));
    const QString user = QStringLiteral("u"), password = QStringLiteral("p");

    const CameraChallenge challenge = QCoro::waitFor(service.probe(user, password, snapshot));
    QCOMPARE(challenge.kind, Kind::Basic);
    QVERIFY(!challenge.digest);
    // With a Basic challenge there is no digest, so both digest getters give nothing or an empty
    // string.
    QVERIFY(!QCoro::waitFor(service.getDigestAuth(user, password, snapshot)));
    QCOMPARE(QCoro::waitFor(service.getDigestAuthString(user, password, snapshot)), QString());

    // The basic answer travels in the header and the camera takes it.
    QCOMPARE(getWith(network, snapshot, CameraService::basicAuthString(user, password)), 200);
    QCOMPARE(camera.requests().constLast().value("authorized").toBool(), true);
}

void TestCameraService::noChallenge() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.42"), {"--auth", "none"}));
    QNetworkAccessManager network;
    CameraService service(&network);
    const CameraChallenge challenge = QCoro::waitFor(service.probe(
        QStringLiteral("u"), QStringLiteral("p"), camera.url(QStringLiteral("/a.jpg"))));
    QCOMPARE(challenge.kind, Kind::None);
    QVERIFY(!challenge.digest);
    // With no challenge the probe stops after its HEAD.
    QCOMPARE(methods(camera.requests()), QStringList{"HEAD"});
}

void TestCameraService::unreachableAfterTwoAttempts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("connections dropped") << "127.0.0.43" << QStringList{"--reset", "1000"};
    // Accepts and never answers: the inactivity limit ends each attempt.
    QTest::newRow("silent") << "127.0.0.44" << QStringList{"--silent", "1000"};
}

void TestCameraService::unreachableAfterTwoAttempts() {
    QFETCH(QString, host);
    QFETCH(QStringList, options);
    FakeCamera camera;
    QVERIFY(camera.start(host, options));
    QNetworkAccessManager network;
    // The 300 ms passed here keeps each attempt short, so both attempts finish well inside the 10
    // s allowed below.
    CameraService service(&network, {}, std::chrono::milliseconds(300));
    const QUrl snapshot = camera.url(QStringLiteral("/snap.jpg"));

    QElapsedTimer elapsed;
    elapsed.start();
    const CameraChallenge challenge =
        QCoro::waitFor(service.probe(QStringLiteral("u"), QStringLiteral("p"), snapshot));
    QCOMPARE(challenge.kind, Kind::Unreachable);
    QVERIFY(!challenge.digest);
    QVERIFY2(elapsed.elapsed() < 10000, "the probe must not hang");
    // At least two logged requests show the probe tried again before giving up.
    QVERIFY(camera.requests().size() >= 2);

    // The string getter also yields an empty string for an unreachable camera.
    QCOMPARE(QCoro::waitFor(
                 service.getDigestAuthString(QStringLiteral("u"), QStringLiteral("p"), snapshot)),
             QString());
}

// The first attempt runs into the inactivity limit; the second one is answered.
void TestCameraService::secondAttemptAnswered() {
    FakeCamera camera;
    // The expected log shows the first connection left unanswered, then a HEAD that gets the
    // digest challenge.
    QVERIFY(camera.start(QStringLiteral("127.0.0.47"), {"--silent", "1"}));
    QNetworkAccessManager network;
    CameraService service(&network, {}, std::chrono::milliseconds(300));
    const QUrl snapshot = camera.url(QStringLiteral("/snap.jpg"));

    const QString header = QCoro::waitFor(
        service.getDigestAuthString(QStringLiteral("u"), QStringLiteral("p"), snapshot));
    // The header starts with the user and the camera's realm, and a GET signed with it is then
    // accepted.
    QVERIFY2(header.startsWith(QLatin1String(R"(Digest username="u", realm="testrealm@host.com")")),
             qPrintable(header));
    QCOMPARE(methods(camera.requests()), (QStringList{"connection", "HEAD"}));
    QCOMPARE(getWith(network, snapshot, header.toLatin1()), 200);
}

void TestCameraService::emptyCredentialsMakeNoRequest_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // Either field empty is enough to skip the probe.
    QTest::newRow("no user name") << ""
                                  << "p";
    QTest::newRow("no password") << "u"
                                 << "";
}

void TestCameraService::emptyCredentialsMakeNoRequest() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.45")));
    QNetworkAccessManager network;
    CameraService service(&network);
    const QUrl snapshot = camera.url(QStringLiteral("/snap.jpg"));

    // The probe reports None without contacting the camera; the empty request log below proves no
    // HEAD was sent.
    QCOMPARE(QCoro::waitFor(service.probe(user, password, snapshot)).kind, Kind::None);
    QVERIFY(!QCoro::waitFor(service.getDigestAuth(user, password, snapshot)));
    QCOMPARE(QCoro::waitFor(service.getDigestAuthString(user, password, snapshot)), QString());
    QVERIFY(camera.requests().isEmpty());
}

// An address with credentials in it must not make the network layer answer
// the camera's challenge with them.
void TestCameraService::credentialsNeverInTheAddress() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.46"), {"--auth", "basic"}));
    QNetworkAccessManager network;
    CameraService service(&network);
    QUrl snapshot = camera.url(QStringLiteral("/snap.jpg"));
    // The url carries u:p as user information while the camera asks for Basic.
    snapshot.setUserInfo(QStringLiteral("u:p"));

    const CameraChallenge challenge =
        QCoro::waitFor(service.probe(QStringLiteral("u"), QStringLiteral("p"), snapshot));
    QCOMPARE(challenge.kind, Kind::Basic);
    const QList<QJsonObject> requests = camera.requests();
    QCOMPARE(methods(requests), QStringList{"HEAD"});
    // A single HEAD without authorization shows no authenticated retry followed the challenge.
    QVERIFY(requests[0].value("authorization").isNull());
}

// Registers the class under the name camera_service with a QCoreApplication, in place of its own
// main.
QTEST_GUILESS_MAIN(TestCameraService)
#include "tst_camera_service.moc"
