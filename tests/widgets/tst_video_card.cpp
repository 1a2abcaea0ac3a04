// Video cards as the user and the camera see them: an offscreen window with
// one VideoCard, against the fake camera (JPEG, MJPEG, digest and basic) and
// the RTSP test camera on loopback. Pictures are checked by sampling pixels
// of the grabbed window; what reached the camera by its request log.

#include "services/camera/camera_reader.h"
#include "support/fake_camera.h"
#include "support/fake_rtsp_camera.h"
#include "support/log_capture.h"
#include "theme/app_palette.h"
#include "video/camera_picture_item.h"
#include "video/video_card_state.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

using testsupport::FakeCamera;
using testsupport::FakeRtspCamera;

namespace {

// Every card gets these unless a test overrides them; cleanup checks that no logged line contains
// them.
const QString kUser = QStringLiteral("cam-user");
const QString kPassword = QStringLiteral("pw-S3cret");

// The camera is started with the same credentials the card uses by default, so it accepts the
// card's requests.
QStringList cameraOptions(QStringList extra = {}) {
    return QStringList{"--username", kUser, "--password", kPassword} + extra;
}

// Each request the fake logs is a JSON record; the tests read method, path, authorization,
// authorized, nc and time from it.
QList<QJsonObject> requestsOf(const FakeCamera &camera, const QString &method) {
    QList<QJsonObject> found;
    for (const QJsonObject &request : camera.requests()) {
        if (request.value("method").toString() == method)
            found.append(request);
    }
    return found;
}

// Wide thresholds tolerate JPEG compression: one channel above 190 and the other two below 70.
bool isRed(QColor c) {
    return c.red() > 190 && c.green() < 70 && c.blue() < 70;
}
bool isBlue(QColor c) {
    return c.blue() > 190 && c.red() < 70 && c.green() < 70;
}
bool isGreen(QColor c) {
    return c.green() > 190 && c.red() < 70 && c.blue() < 70;
}

// A port on host where nothing listens (for now).
quint16 freePort(const QString &host) {
    // Starts a fake camera on the host to learn a port, then stops it; the port is only known to
    // be free at that moment.
    FakeCamera camera;
    if (!camera.start(host))
        return 0;
    const quint16 port = camera.port();
    camera.stop();
    return port;
}

} // namespace

class TestVideoCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void jpegPollingAnswersTheDigestChallenge();
    void answersTheChallengeTheCameraGives_data();
    void answersTheChallengeTheCameraGives();
    void wrongPasswordShowsTheSecondAnswer();
    void unreachableCameraShowsTheLoaderUntilItAnswers_data();
    void unreachableCameraShowsTheLoaderUntilItAnswers();
    void mjpegFramesReplaceEachOther();
    void mjpegProbesAgainSevenSecondsAfterAnError();
    void mjpegGivesUpOnASilentCamera();
    void stopsReadingWhileNotVisible_data();
    void stopsReadingWhileNotVisible();
    void stopsReadingWhileTheApplicationIsInactive_data();
    void stopsReadingWhileTheApplicationIsInactive();
    void readsThroughThePublicAddress_data();
    void readsThroughThePublicAddress();
    void jpegPollingPace_data();
    void jpegPollingPace();
    void wayOfReading_data();
    void wayOfReading();
    void rtspStreamPlays_data();
    void rtspStreamPlays();
    void imageLoaderTurnsInTheMiddle();
    void carrouselButton();

private:
    QQuickItem *createItem(const QByteArray &qml, const QVariantMap &properties);
    QQuickItem *createCard(const QVariantMap &properties);
    CameraPictureItem *picture() const;
    CameraReader *reader() const;
    QQuickItem *named(const char *name) const;
    bool loaderShown() const;
    QColor centreColour() const;
    void keepScreenshot(const QString &name) const;

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_box;
    // The card is not a QObject child of m_box, so cleanup deletes it explicitly, before the box.
    QQuickItem *m_card = nullptr;
    // Captures every Qt message for the test, so cleanup can search the output for credentials.
    std::unique_ptr<testsupport::LogCapture> m_log;
};

void TestVideoCard::initTestCase() {
    // Pixels are sampled exactly as drawn: in software.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestVideoCard::init() {
    // Created first, so messages from building the engine and window are captured too.
    m_log = std::make_unique<testsupport::LogCapture>();
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(640, 480);
    // A white background: imageLoaderTurnsInTheMiddle counts every pixel that is not white as
    // drawn.
    m_window->setColor(Qt::white);
    // The card's clipping parent: moving the card out of it hides the card.
    m_box = std::make_unique<QQuickItem>();
    m_box->setObjectName(QStringLiteral("box"));
    m_box->setSize({320, 240});
    // Clipping is what hides a card moved outside the 320 by 240 box.
    m_box->setClip(true);
    m_box->setParentItem(m_window->contentItem());
    m_window->show();
    // Requests activation, so the card starts out in the foreground state.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestVideoCard::cleanup() {
    // The card goes before the box and window, so its reader stops while the scene still exists.
    delete m_card;
    m_card = nullptr;
    m_box.reset();
    m_window.reset();
    m_engine.reset();
    // Nothing printed, at any level, carries the camera's credentials.
    const QStringList lines = m_log->messages();
    m_log.reset();
    // On failure the whole log is printed to help diagnose it.
    if (QTest::currentTestFailed()) {
        for (const QString &line : lines)
            fprintf(stderr, "  log: %s\n", qPrintable(line));
    }
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(kPassword), qPrintable(line));
        // Username followed by a colon is the user:password form.
        QVERIFY2(!line.contains(kUser + u':'), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("Authorization:"), Qt::CaseInsensitive),
                 qPrintable(line));
        // A Digest header's response field, which would reveal the signed answer.
        QVERIFY2(!line.contains(QLatin1String("response=\"")), qPrintable(line));
    }
}

// Builds any QML snippet under the box and makes it the current m_card; the previous m_card is not
// deleted here, so callers delete it first.
QQuickItem *TestVideoCard::createItem(const QByteArray &qml, const QVariantMap &properties) {
    QQmlComponent component(m_engine.get());
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Item.qml")));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
    if (!item)
        qWarning().noquote() << component.errorString();
    else
        item->setParentItem(m_box.get());
    // Set even when creation failed, so helpers such as named() then see null.
    m_card = item;
    return item;
}

QQuickItem *TestVideoCard::createCard(const QVariantMap &properties) {
    QQmlComponent component(m_engine.get());
    component.setData("import Fenwa\nVideoCard {}\n", QUrl(QStringLiteral("qrc:/test/Card.qml")));
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // Defaults first; insert replaces keys already present, so a test's {"password", "wrong"}
    // overrides the default.
    QVariantMap all{{"username", kUser}, {"password", kPassword}};
    all.insert(properties);
    QObject *created = component.createWithInitialProperties(all);
    if (!created)
        qWarning().noquote() << component.errorString();
    auto *card = qobject_cast<QQuickItem *>(created);
    if (card) {
        // The card fills the box, so its centre is the box's centre.
        card->setSize({320, 240});
        card->setParentItem(m_box.get());
    }
    m_card = card;
    return card;
}

QQuickItem *TestVideoCard::named(const char *name) const {
    return m_card ? m_card->findChild<QQuickItem *>(QLatin1String(name)) : nullptr;
}

CameraPictureItem *TestVideoCard::picture() const {
    return qobject_cast<CameraPictureItem *>(named("videoCardPicture"));
}

// The card's reader while it reads.
CameraReader *TestVideoCard::reader() const {
    // The state may be nested anywhere under the card; reader() is null whenever the card is not
    // reading, for example while hidden.
    const auto *state = m_card ? m_card->findChild<VideoCardState *>() : nullptr;
    return state ? state->reader() : nullptr;
}

// Some loading animation of the card is on screen.
bool TestVideoCard::loaderShown() const {
    if (!m_card)
        return false;
    // Any visible loader counts; isVisible is false when an ancestor is hidden.
    const auto loaders = m_card->findChildren<QQuickItem *>(QStringLiteral("imageLoader"));
    return std::any_of(loaders.cbegin(), loaders.cend(),
                       [](const QQuickItem *item) { return item->isVisible(); });
}

QColor TestVideoCard::centreColour() const {
    const QImage image = m_window->grabWindow();
    // Every call grabs the whole window again, so each QTRY poll sees a fresh frame.
    const QPointF centre = m_card->mapToScene(QPointF(m_card->width() / 2, m_card->height() / 2));
    return QColor(image.pixel(centre.toPoint()));
}

void TestVideoCard::keepScreenshot(const QString &name) const {
    // Screenshots are kept only when the variable names a directory; otherwise nothing is written.
    const QString dir = qEnvironmentVariable("FENWA_SCREENS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    m_window->grabWindow().save(QDir(dir).filePath(QStringLiteral("video_card_%1.png").arg(name)));
}

void TestVideoCard::jpegPollingAnswersTheDigestChallenge() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.61"), cameraOptions({"--auth", "digest"})));
    QVERIFY(createCard({{"url", camera.url("/snapshot.jpg?ch=1").toString()}, {"videocodec", 0}}));
    // The loader appears as soon as the card is created.
    QVERIFY(loaderShown());

    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    QVERIFY(!loaderShown());
    QTRY_VERIFY(isRed(centreColour()));
    keepScreenshot(QStringLiteral("jpeg"));

    QTRY_VERIFY_WITH_TIMEOUT(requestsOf(camera, "GET").size() >= 4, 5000);
    const QList<QJsonObject> all = camera.requests();
    // First the probe, unsigned; then every GET signed with one digest state.
    QCOMPARE(all.first().value("method").toString(), QStringLiteral("HEAD"));
    QVERIFY(all.first().value("authorization").isNull());
    QCOMPARE(requestsOf(camera, "HEAD").size(), 1);
    const QList<QJsonObject> gets = requestsOf(camera, "GET");
    for (qsizetype i = 0; i < gets.size(); ++i) {
        const QJsonObject &get = gets[i];
        QCOMPARE(get.value("path").toString(), QStringLiteral("/snapshot.jpg?ch=1"));
        QVERIFY(get.value("authorization").toString().startsWith(QLatin1String("Digest ")));
        QVERIFY(get.value("authorized").toBool());
        // The nonce count runs 00000001, 00000002 and so on, one per GET, so a single challenge is
        // answered and then reused for every later fetch.
        QCOMPARE(get.value("nc").toString(), QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')));
    }
}

void TestVideoCard::answersTheChallengeTheCameraGives_data() {
    QTest::addColumn<QStringList>("options");
    // Compared with the first word of each GET's Authorization header.
    QTest::addColumn<QString>("scheme"); // of every GET's Authorization; empty: none sent
    QTest::newRow("basic only when asked") << QStringList{"--auth", "basic"} << "Basic";
    // Both schemes are offered; the card must answer with Digest.
    QTest::newRow("digest wins over basic offered beside it")
        << QStringList{"--auth", "digest,basic", "--joined"} << "Digest";
    QTest::newRow("digest, MD5-sess")
        << QStringList{"--auth", "digest", "--algorithm", "MD5-sess"} << "Digest";
    QTest::newRow("no challenge: no credentials sent") << QStringList{"--auth", "none"} << "";
}

void TestVideoCard::answersTheChallengeTheCameraGives() {
    QFETCH(QStringList, options);
    QFETCH(QString, scheme);
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.62"), cameraOptions(options)));
    QVERIFY(createCard({{"url", camera.url("/snap.jpg").toString()}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    QTRY_VERIFY(isRed(centreColour()));
    // At least two GETs, so repeated fetches are checked as well as the first.
    QTRY_VERIFY(requestsOf(camera, "GET").size() >= 2);
    for (const QJsonObject &get : requestsOf(camera, "GET")) {
        QVERIFY(get.value("authorized").toBool());
        QCOMPARE(get.value("path").toString(), QStringLiteral("/snap.jpg"));
        if (scheme.isEmpty())
            QVERIFY(get.value("authorization").isNull());
        else
            QCOMPARE(get.value("authorization").toString().section(u' ', 0, 0), scheme);
    }
}

void TestVideoCard::wrongPasswordShowsTheSecondAnswer() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.63"), cameraOptions({"--auth", "digest"})));
    QVERIFY(createCard({{"url", camera.url("/snap.jpg").toString()}, {"password", "wrong"}}));

    // The camera's "unauthorized" text is no picture: the broken-picture sign.
    QTRY_VERIFY_WITH_TIMEOUT(reader() && reader()->isBrokenPicture(), 10000);
    QVERIFY(!loaderShown());
    QQuickItem *broken = named("videoCardBrokenPicture");
    QVERIFY(broken && broken->isVisible());
    keepScreenshot(QStringLiteral("wrong_password"));

    // Each fetch: GET (401), probe again, GET once more (401, shown).
    QTRY_VERIFY_WITH_TIMEOUT(camera.requests().size() >= 6, 5000);
    QStringList methods;
    for (const QJsonObject &request : camera.requests().mid(0, 6))
        methods << request.value("method").toString();
    // The first HEAD is the initial probe; the first fetch is GET, HEAD, GET, and the second
    // begins with GET, HEAD.
    QCOMPARE(methods, (QStringList{"HEAD", "GET", "HEAD", "GET", "GET", "HEAD"}));
    for (const QJsonObject &get : requestsOf(camera, "GET"))
        QVERIFY(!get.value("authorized").toBool());
}

void TestVideoCard::unreachableCameraShowsTheLoaderUntilItAnswers_data() {
    QTest::addColumn<int>("videocodec");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("recoveryMs");
    // JPEG retries every 100 ms; MJPEG probes again 7 s after each error.
    QTest::newRow("jpeg") << 0 << "/snap.jpg" << 3000;
    QTest::newRow("mjpeg") << 1 << "/mjpeg" << 11000;
}

void TestVideoCard::unreachableCameraShowsTheLoaderUntilItAnswers() {
    QFETCH(int, videocodec);
    QFETCH(QString, path);
    QFETCH(int, recoveryMs);
    const QString host = QStringLiteral("127.0.0.64");
    const quint16 port = freePort(host);
    QVERIFY(port != 0);
    QVERIFY(createCard({{"url", QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(path)},
                        {"videocodec", videocodec}}));
    // 1.5 s of failed attempts while the loader should stay up.
    QTest::qWait(1500);
    QVERIFY(loaderShown());
    // The reader may not exist yet, or exists and is still loading.
    QVERIFY(!reader() || reader()->isLoading());
    keepScreenshot(QStringLiteral("unreachable_%1").arg(QLatin1String(QTest::currentDataTag())));

    FakeCamera camera;
    QVERIFY(
        camera.start(host, cameraOptions({"--auth", "digest", "--port", QString::number(port)})));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), recoveryMs);
    // Either colour is accepted, because MJPEG frames alternate.
    QTRY_VERIFY(isRed(centreColour()) || isBlue(centreColour()));
}

void TestVideoCard::mjpegFramesReplaceEachOther() {
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.65"),
                         cameraOptions({"--auth", "digest", "--mjpeg-interval", "150"})));
    QVERIFY(createCard({{"url", camera.url("/mjpeg/video").toString()}, {"videocodec", 1}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);

    // The fake alternates red and blue frames.
    bool red = false;
    bool blue = false;
    // Each poll updates both flags from fresh grabs; both colours must be seen within 5 s, not
    // necessarily on the same poll.
    QTRY_VERIFY_WITH_TIMEOUT(((red = red || isRed(centreColour())),
                              (blue = blue || isBlue(centreColour())), red && blue),
                             5000);
    keepScreenshot(QStringLiteral("mjpeg"));

    // One connection, signed once after the probe.
    const QList<QJsonObject> gets = requestsOf(camera, "GET");
    // A single GET means all the frames came over one connection.
    QCOMPARE(gets.size(), 1);
    QCOMPARE(gets.first().value("path").toString(), QStringLiteral("/mjpeg/video"));
    QVERIFY(gets.first().value("authorization").toString().startsWith(QLatin1String("Digest ")));
    QVERIFY(gets.first().value("authorized").toBool());
}

void TestVideoCard::mjpegProbesAgainSevenSecondsAfterAnError() {
    FakeCamera camera;
    // The stream ends after two frames sent 50 ms apart.
    QVERIFY(camera.start(
        QStringLiteral("127.0.0.194"),
        cameraOptions({"--auth", "digest", "--mjpeg-frames", "2", "--mjpeg-interval", "50"})));
    QVERIFY(createCard({{"url", camera.url("/mjpeg").toString()}, {"videocodec", 1}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    // The stream ends: an error, the loader, and a new probe 7 s later.
    QTRY_VERIFY_WITH_TIMEOUT(loaderShown(), 3000);
    // Allows for the 7 s pause before the camera is tried again.
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf(camera, "GET").size() == 2, 12000);
    const QList<QJsonObject> heads = requestsOf(camera, "HEAD");
    const QList<QJsonObject> gets = requestsOf(camera, "GET");
    QCOMPARE(heads.size(), 2);
    // Times are in seconds: a first GET at 10.0 and a second HEAD at 17.1 give 7.1, inside the
    // accepted range of 6.9 up to 9.0.
    const double pause = heads[1].value("time").toDouble() - gets[0].value("time").toDouble();
    QVERIFY2(pause >= 6.9 && pause < 9.0, qPrintable(QString::number(pause)));
    QVERIFY(gets[1].value("authorized").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!reader()->isLoading(), 5000);
}

void TestVideoCard::mjpegGivesUpOnASilentCamera() {
    FakeCamera camera;
    // Without credentials there is no probe: the first connection is the GET.
    QVERIFY(camera.start(QStringLiteral("127.0.0.73"), {"--auth", "none", "--silent", "1"}));
    QVERIFY(createCard({{"url", camera.url("/mjpeg").toString()},
                        {"videocodec", 1},
                        {"username", QString()},
                        {"password", QString()}}));
    QElapsedTimer clock;
    clock.start();
    // 10 s for the answer to begin, then 7 s to the next attempt.
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 22000);
    // At least 16.5 s, that is 10 s plus 7 s less half a second, so loading did not end early.
    QVERIFY2(clock.elapsed() >= 16500, qPrintable(QString::number(clock.elapsed())));
    // Only one GET was sent during the whole wait.
    QCOMPARE(requestsOf(camera, "GET").size(), 1);
}

void TestVideoCard::stopsReadingWhileNotVisible_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("moved out of its clipping parent") << "moved";
    QTest::newRow("parent hidden") << "parent";
    QTest::newRow("window hidden") << "window";
}

void TestVideoCard::stopsReadingWhileNotVisible() {
    QFETCH(QString, how);
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.67"), cameraOptions({"--auth", "digest"})));
    QVERIFY(createCard({{"url", camera.url("/snap.jpg").toString()}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);

    // "moved" puts the card at x 330, wholly outside the 320 px clipping box; "parent" hides the
    // box; "window" hides the window.
    const auto hide = [&](bool hidden) {
        if (how == u"moved")
            m_card->setX(hidden ? 330 : 0);
        else if (how == u"parent")
            m_box->setVisible(!hidden);
        else
            m_window->setVisible(!hidden);
    };
    hide(true);
    // The reader is gone; only the loader is left (hidden with its parent).
    QTRY_VERIFY(!reader());
    // When the box is hidden the loader is hidden with it, so that case is exempt.
    QVERIFY(loaderShown() || how == u"parent");
    QTest::qWait(300); // a request in flight may still land
    const qsizetype seen = camera.requests().size();
    QTest::qWait(800);
    // No new request during 800 ms while hidden.
    QCOMPARE(camera.requests().size(), seen);

    hide(false);
    if (how == u"window")
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    // A new reader: it probes the camera again.
    QTRY_COMPARE(requestsOf(camera, "HEAD").size(), 2);
    QTRY_VERIFY(camera.requests().size() > seen + 2);
}

void TestVideoCard::stopsReadingWhileTheApplicationIsInactive_data() {
    QTest::addColumn<Qt::ApplicationState>("state");
    QTest::newRow("inactive") << Qt::ApplicationInactive;
    QTest::newRow("hidden") << Qt::ApplicationHidden;
    QTest::newRow("suspended") << Qt::ApplicationSuspended;
}

void TestVideoCard::stopsReadingWhileTheApplicationIsInactive() {
    QFETCH(Qt::ApplicationState, state);
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.68"), cameraOptions({"--auth", "basic"})));
    QVERIFY(createCard({{"url", camera.url("/snap.jpg").toString()}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);

    // What the platform reports when the application leaves the foreground;
    // the card's window stays shown.
    Q_EMIT qGuiApp->applicationStateChanged(state);
    // For each of the three non-active states the reader is dropped.
    QTRY_VERIFY(!reader());
    QVERIFY(loaderShown());
    QTest::qWait(300); // a request in flight may still land
    const qsizetype seen = camera.requests().size();
    QTest::qWait(800);
    QCOMPARE(camera.requests().size(), seen);
    keepScreenshot(QStringLiteral("inactive"));

    // Becoming active again creates a new reader, which fetches again.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    QTRY_VERIFY(camera.requests().size() > seen + 2);
}

void TestVideoCard::readsThroughThePublicAddress_data() {
    QTest::addColumn<QString>("publicIpSuffix");
    QTest::newRow("public address") << QString();
    // NUL characters after the public address; the card must still reach the camera at host.
    QTest::newRow("public address with NUL characters") << QString::fromUtf16(u"\0\0", 2);
}

void TestVideoCard::readsThroughThePublicAddress() {
    QFETCH(QString, publicIpSuffix);
    const QString host = QStringLiteral("127.0.0.69");
    FakeCamera camera;
    QVERIFY(camera.start(host, cameraOptions({"--auth", "digest"})));
    // The camera's own address is on the installation's network, out of reach.
    QVERIFY(createCard({{"url", QStringLiteral("http://192.0.2.10/cgi/snap.jpg?res=hi")},
                        {"cloudport", camera.port()},
                        {"publicIp", host + publicIpSuffix}}));
    QTRY_VERIFY_WITH_TIMEOUT(reader() && !reader()->isLoading(), 10000);
    QTRY_VERIFY(isRed(centreColour()));
    const QList<QJsonObject> gets = requestsOf(camera, "GET");
    QVERIFY(!gets.isEmpty());
    // The path and query come from the card's url; only the host and port are replaced by publicIp
    // and cloudport.
    QCOMPARE(gets.first().value("path").toString(), QStringLiteral("/cgi/snap.jpg?res=hi"));
    QVERIFY(gets.first().value("authorized").toBool());
}

void TestVideoCard::jpegPollingPace_data() {
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<double>("minGap");
    QTest::addColumn<double>("maxGap");
    // At most 100 ms: a 100 ms pause follows. Slower: the next fetch at once.
    QTest::newRow("20 ms answers: paused") << 20 << 0.115 << 0.2;
    QTest::newRow("150 ms answers: at once") << 150 << 0.145 << 0.215;
}

void TestVideoCard::jpegPollingPace() {
    QFETCH(int, delayMs);
    QFETCH(double, minGap);
    QFETCH(double, maxGap);
    FakeCamera camera;
    QVERIFY(camera.start(QStringLiteral("127.0.0.195"),
                         cameraOptions({"--auth", "basic", "--delay", QString::number(delayMs)})));
    QVERIFY(createCard({{"url", camera.url("/snap.jpg").toString()}}));
    QTRY_VERIFY_WITH_TIMEOUT(requestsOf(camera, "GET").size() >= 10, 10000);
    const QList<QJsonObject> gets = requestsOf(camera, "GET");
    QList<double> gaps;
    // Gaps start at i = 2, so the gap that includes the very first fetch is skipped; with at least
    // 10 GETs there are at least 8 gaps.
    for (qsizetype i = 2; i < gets.size(); ++i)
        gaps << gets[i].value("time").toDouble() - gets[i - 1].value("time").toDouble();
    std::sort(gaps.begin(), gaps.end());
    // Taking the median of the sorted gaps keeps single slow or fast gaps from deciding the
    // result.
    const double median = gaps[gaps.size() / 2];
    QVERIFY2(median >= minGap && median < maxGap, qPrintable(QString::number(median)));
}

void TestVideoCard::wayOfReading_data() {
    QTest::addColumn<int>("videocodec");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("reader");
    // Codec 0 reads JPEG even from an rtsp URL; with codec 1 the URL's scheme picks MJPEG or the
    // player. Nothing needs to answer at the address, because only the reader's class is checked.
    QTest::newRow("codec 0, rtsp address: JPEG") << 0 << "rtsp://127.0.0.71:9/live"
                                                 << "JpegCameraReader";
    QTest::newRow("codec 1, http: MJPEG") << 1 << "http://127.0.0.71:9/video"
                                          << "MjpegCameraReader";
    QTest::newRow("codec 1, rtsp: player") << 1 << "rtsp://127.0.0.71:9/live"
                                           << "RtspCameraReader";
}

void TestVideoCard::wayOfReading() {
    QFETCH(int, videocodec);
    QFETCH(QString, url);
    QFETCH(QString, reader);
    QVERIFY(createCard({{"url", url}, {"videocodec", videocodec}}));
    QTRY_VERIFY(this->reader() && picture());
    QCOMPARE(QString::fromLatin1(this->reader()->metaObject()->className()), reader);
    // The picture item shows the reader the state created.
    QCOMPARE(picture()->reader(), this->reader());
    QVERIFY(loaderShown());

    // Another way of reading: a new reader of that kind.
    m_card->setProperty("videocodec", videocodec == 0 ? 1 : 0);
    QTRY_VERIFY(this->reader() &&
                QString::fromLatin1(this->reader()->metaObject()->className()) != reader);
}

void TestVideoCard::rtspStreamPlays_data() {
    QTest::addColumn<bool>("cameraAsks");
    QTest::addColumn<QString>("cardPassword");
    QTest::addColumn<bool>("plays");
    QTest::newRow("open camera") << false << kPassword << true;
    QTest::newRow("camera asking for credentials") << true << kPassword << true;
    QTest::newRow("wrong password: the loader stays") << true << "wrong" << false;
}

void TestVideoCard::rtspStreamPlays() {
    QFETCH(bool, cameraAsks);
    QFETCH(QString, cardPassword);
    QFETCH(bool, plays);
    FakeRtspCamera camera;
    QStringList options{"--colour", "0x00ff00"};
    if (cameraAsks)
        options += {"--username", kUser, "--password", kPassword};
    // The test is skipped, not failed, where the RTSP camera cannot start.
    if (!camera.start(QStringLiteral("127.0.0.72"), options))
        QSKIP("the RTSP test camera cannot run here (python3-gi, gir1.2-gst-rtsp-server-1.0)");

    QVERIFY(createCard(
        {{"url", camera.url().toString()}, {"videocodec", 1}, {"password", cardPassword}}));
    QTRY_VERIFY(reader() && picture());
    QVERIFY(loaderShown());
    if (!plays) {
        // After 4 s with a wrong password the card is still loading and shows no green.
        QTest::qWait(4000);
        QVERIFY(reader()->isLoading());
        QVERIFY(loaderShown());
        QVERIFY(!isGreen(centreColour()));
        return;
    }
    // Once the player plays, the loader stays 2 s longer.
    QTRY_VERIFY_WITH_TIMEOUT(!reader()->property("playerLoading").toBool(), 20000);
    QElapsedTimer held;
    held.start();
    QVERIFY(reader()->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!reader()->isLoading(), 4000);
    // (the wait above notices the change up to one poll late)
    QVERIFY2(held.elapsed() >= 1800, qPrintable(QString::number(held.elapsed())));
    QVERIFY(!loaderShown());
    keepScreenshot(QStringLiteral("rtsp_%1").arg(cameraAsks ? "auth" : "open"));
    QTRY_VERIFY2(isGreen(centreColour()), qPrintable(centreColour().name()));
    // The player's view is 4:3 inside the card.
    QCOMPARE(picture()->size(), QSizeF(320, 240));
}

void TestVideoCard::imageLoaderTurnsInTheMiddle() {
    // Loaders come and go with the readers; the one shown still turns.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(createItem("import Fenwa\nImageLoader { width: 320; height: 240 }\n", {}));
        QTest::qWait(i * 40);
        delete m_card;
        m_card = nullptr;
    }
    QVERIFY(createItem("import Fenwa\nImageLoader { width: 320; height: 240 }\n", {}));
    QTest::qWait(300);
    QList<QImage> frames;
    for (int i = 0; i < 8; ++i) {
        frames << m_window->grabWindow();
        QTest::qWait(150);
    }
    keepScreenshot(QStringLiteral("image_loader"));
    // Each of the 8 grabs, taken 150 ms apart, must differ from the one before, which shows the
    // loader is turning.
    for (qsizetype i = 1; i < frames.size(); ++i)
        QVERIFY2(frames[i] != frames[i - 1], qPrintable(QString::number(i)));

    // Every pixel drawn lies on the ring: centred in the space, its radius
    // and stroke 28 % and 7 % of the 240 px side.
    int drawn = 0;
    for (const QImage &image : std::as_const(frames)) {
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (image.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                ++drawn;
                // Distance from pixel centres to (160, 120); a radius of 28 % of 240 is 67.2 and a
                // stroke of 7 % is 16.8, so the ring spans 58.8 to 75.6, and 54 to 80 leaves room
                // for antialiasing.
                const double distance = std::hypot(x + 0.5 - 160, y + 0.5 - 120);
                QVERIFY2(distance >= 54 && distance <= 80,
                         qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(distance)));
            }
        }
    }
    // More than 1000 drawn pixels over 8 frames, so the ring check did not pass on empty frames.
    QVERIFY(drawn > 1000);
}

void TestVideoCard::carrouselButton() {
    QVERIFY(createItem(R"(
import QtQuick
import Fenwa
VideoCarrouselButton {
    property int taps: 0
    x: 100
    y: 100
    icon: "\ue843"
    onTap: taps += 1
}
)",
                       {}));
    // The button is 30 by 30, so its centre is at 100 + 15 = 115 on both axes.
    QCOMPARE(m_card->size(), QSizeF(30, 30));
    QQuickItem *glyph = m_card->findChild<QQuickItem *>(QStringLiteral("videoCarrouselIcon"));
    QVERIFY(glyph);
    QCOMPARE(glyph->property("font").value<QFont>().pixelSize(), 25);
    // The glyph colour must equal position 21 of the palette held by the theme singleton.
    QCOMPARE(glyph->property("color").value<QColor>(),
             m_engine->singletonInstance<QObject *>(qmlTypeId("Fenwa", 1, 0, "Theme"))
                 ->property("palette")
                 .value<AppPalette>()
                 .colour(21));
    // Centred (to the pixel: a glyph of odd width sits half a pixel off).
    const QPointF centre = glyph->mapToScene(QPointF(glyph->width() / 2, glyph->height() / 2));
    QVERIFY2(qAbs(centre.x() - 115) <= 0.5 && qAbs(centre.y() - 115) <= 0.5,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(115, 115));
    // A click at the centre fires onTap once.
    QCOMPARE(m_card->property("taps").toInt(), 1);
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(140, 140));
    // 140, 140 lies outside the 100 to 130 square, so the count stays at one.
    QCOMPARE(m_card->property("taps").toInt(), 1);
}

QTEST_MAIN(TestVideoCard)
#include "tst_video_card.moc"
