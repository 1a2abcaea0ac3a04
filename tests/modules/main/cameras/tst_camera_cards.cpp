// Video cards over the cameras list, as the cameras screens will show them:
// one card per row of the list model of the real CamerasBloc (store,
// AppBloc, ConnectionBloc), each reading a JPEG fake camera through readers
// bound to the engine. The list rebuilt with the same cameras restarts no
// reader; a card that is hidden or gone stops its requests.

#include "modules/main/cameras/cameras_model.h"
#include "services/camera/camera_readers.h"
#include "video/camera_reader_types.h"
#include "video/video_card_state.h"

#include "cameras_fixture.h"
#include "support/camera_reader_fixture.h"
#include "support/fake_camera.h"

#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace camerastest;
using testsupport::FakeCamera;
using testsupport::requestsStopped;

namespace {

const QString UnitHost = QStringLiteral("127.0.0.86"); // nothing listens
const QString FrontHost = QStringLiteral("127.0.0.87");
const QString YardHost = QStringLiteral("127.0.0.88");

QStringList cameraOptions() {
    return {u"--auth"_s,   u"digest"_s,     u"--username"_s,
            u"cam-user"_s, u"--password"_s, u"pw-S3cret"_s};
}

// A grid of cells, one per camera, each with its video card; every cell
// fits in the window.
const QByteArray GridQml = R"(
import QtQuick
import Fenwa
Grid {
    id: grid
    required property var cameras
    columns: 3
    Repeater {
        model: grid.cameras
        Item {
            id: cell
            required property int key
            required property string url
            required property int cloudport
            required property int videocodec
            required property string username
            required property string password
            objectName: "cell " + key
            width: 200
            height: 150
            VideoCard {
                anchors.fill: parent
                url: cell.url
                cloudport: cell.cloudport
                videocodec: cell.videocodec
                username: cell.username
                password: cell.password
                publicIp: grid.cameras.publicIp
            }
        }
    }
}
)";

// How often `camera` was probed for `path`: once for each reader started.
qsizetype probes(const FakeCamera &camera, const QString &path) {
    qsizetype count = 0;
    for (const QJsonObject &request : testsupport::requestsOf(camera, QStringLiteral("HEAD"))) {
        if (request.value(QLatin1String("path")).toString() == path)
            ++count;
    }
    return count;
}

} // namespace

class TestCameraCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rebuiltListRestartsNoReader();
    void hiddenOrGoneCardsStopTheirRequests();

private:
    VexoFunction front() const {
        return cameraFunction(QStringLiteral("Front door"), 1, 1,
                              frontCamera_->url(QStringLiteral("/front.jpg")).toString());
    }
    VexoFunction yard() const {
        return cameraFunction(QStringLiteral("Yard"), 2, 2,
                              yardCamera_->url(QStringLiteral("/yard.jpg")).toString());
    }
    VexoFunction gate() const {
        return cameraFunction(QStringLiteral("Gate"), 3, 3,
                              yardCamera_->url(QStringLiteral("/gate.jpg")).toString());
    }
    bool showGrid();
    QQuickItem *cell(int key) const;
    CameraReader *readerOf(int key) const;
    void updateActiveLocation(const QList<VexoFunction> &functions);

    // New for each test: a camera's request log lives as long as it does.
    std::unique_ptr<FakeCamera> frontCamera_;
    std::unique_ptr<FakeCamera> yardCamera_;
    Fixture fixture_;
    std::unique_ptr<CamerasModel> model_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<CameraReaders> readers_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> grid_;
};

void TestCameraCards::initTestCase() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void TestCameraCards::init() {
    frontCamera_ = std::make_unique<FakeCamera>();
    yardCamera_ = std::make_unique<FakeCamera>();
    QVERIFY(frontCamera_->start(FrontHost, cameraOptions()));
    QVERIFY(yardCamera_->start(YardHost, cameraOptions()));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(fixture_.start(
        {localLocation(1, UnitHost, {lightFunction(QStringLiteral("Lamp"), 1), front(), yard()},
                       now),
         localLocation(2, UnitHost, {lightFunction(QStringLiteral("Lamp"), 1)}, now.addDays(-1))}));
    QTRY_COMPARE(fixture_.cameraNames(), (QStringList{u"Front door"_s, u"Yard"_s}));
    model_ = std::make_unique<CamerasModel>(*fixture_.cameras);

    network_ = std::make_unique<QNetworkAccessManager>();
    readers_ = std::make_unique<CameraReaders>(*network_);
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/qt/qml"));
    CameraReadersForeign::bind(engine_.get(), readers_.get());
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(640, 480);
    window_->show();
    // Cards read only while the application is in the foreground.
    window_->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QVERIFY(showGrid());
}

void TestCameraCards::cleanup() {
    grid_.reset();
    window_.reset();
    engine_.reset();
    readers_.reset();
    network_.reset();
    model_.reset();
    fixture_.stop();
    frontCamera_.reset();
    yardCamera_.reset();
}

bool TestCameraCards::showGrid() {
    QQmlComponent component(engine_.get());
    component.setData(GridQml, QUrl(QStringLiteral("qrc:/test/Grid.qml")));
    QObject *created =
        component.createWithInitialProperties({{u"cameras"_s, QVariant::fromValue(model_.get())}});
    grid_.reset(qobject_cast<QQuickItem *>(created));
    if (!grid_) {
        qWarning().noquote() << component.errorString();
        delete created;
        return false;
    }
    grid_->setParentItem(window_->contentItem());
    return true;
}

// The Repeater's cells are the grid's child items, not its child objects.
QQuickItem *TestCameraCards::cell(int key) const {
    const QString name = QStringLiteral("cell %1").arg(key);
    const QList<QQuickItem *> cells = grid_->childItems();
    const auto found = std::find_if(cells.cbegin(), cells.cend(), [&](const QQuickItem *item) {
        return item->objectName() == name;
    });
    return found == cells.cend() ? nullptr : *found;
}

CameraReader *TestCameraCards::readerOf(int key) const {
    QQuickItem *item = cell(key);
    const auto *state = item ? item->findChild<VideoCardState *>() : nullptr;
    return state ? state->reader() : nullptr;
}

void TestCameraCards::updateActiveLocation(const QList<VexoFunction> &functions) {
    Location location = *fixture_.app->state().activeLocation;
    location.functions = functions;
    // Functions compare by address and room only; an applied update is parsed anew.
    location.tarnelXmlConfigParsed = location.tarnelXmlConfigParsed.addSecs(60);
    fixture_.app->add(AppLocationsUpdated{location, {location}});
}

void TestCameraCards::rebuiltListRestartsNoReader() {
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(1) && !readerOf(1)->isLoading(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(2) && !readerOf(2)->isLoading(), 10000);
    const QPointer<CameraReader> frontReader = readerOf(1);
    const QPointer<CameraReader> yardReader = readerOf(2);
    QCOMPARE(probes(*frontCamera_, QStringLiteral("/front.jpg")), 1);
    QCOMPARE(probes(*yardCamera_, QStringLiteral("/yard.jpg")), 1);

    QSignalSpy appStates(fixture_.app.get(), &BlocBase::stateChanged);
    // New application states with the same cameras: a favourite, another
    // light in the configuration, a camera renamed, a new camera first.
    fixture_.app->add(AppFunctionFavoriteTapped{front().id()});
    updateActiveLocation({lightFunction(QStringLiteral("Lamp"), 1),
                          lightFunction(QStringLiteral("Porch"), 4), front(), yard()});
    VexoFunction renamed = yard();
    renamed.name = QStringLiteral("Back yard");
    updateActiveLocation({gate(), front(), renamed});
    QTRY_COMPARE(appStates.size(), 3);
    QTRY_COMPARE(fixture_.cameraNames(), (QStringList{u"Gate"_s, u"Front door"_s, u"Back yard"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(3) && !readerOf(3)->isLoading(), 10000);

    // The cards of the cameras that stayed read on with the readers they had.
    QCOMPARE(readerOf(1), frontReader.data());
    QCOMPARE(readerOf(2), yardReader.data());
    QVERIFY(frontReader && yardReader);
    QTest::qWait(300);
    QCOMPARE(probes(*frontCamera_, QStringLiteral("/front.jpg")), 1);
    QCOMPARE(probes(*yardCamera_, QStringLiteral("/yard.jpg")), 1);
    QCOMPARE(probes(*yardCamera_, QStringLiteral("/gate.jpg")), 1);
    QCOMPARE(grid_->childItems().size(), 4); // the cells and the Repeater
}

void TestCameraCards::hiddenOrGoneCardsStopTheirRequests() {
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(1) && !readerOf(1)->isLoading(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(2) && !readerOf(2)->isLoading(), 10000);

    // The front door's card is hidden: its reader goes and its camera hears
    // nothing more, while the yard's card reads on.
    cell(1)->setVisible(false);
    QTRY_VERIFY(!readerOf(1));
    QVERIFY(requestsStopped(*frontCamera_));
    const qsizetype yardSeen = yardCamera_->requests().size();
    QTRY_VERIFY(yardCamera_->requests().size() > yardSeen + 2);

    // Shown again: a new reader.
    cell(1)->setVisible(true);
    QTRY_VERIFY_WITH_TIMEOUT(readerOf(1) && !readerOf(1)->isLoading(), 10000);
    QCOMPARE(probes(*frontCamera_, QStringLiteral("/front.jpg")), 2);

    // A location without cameras: the cards are gone, and so are the requests.
    fixture_.app->add(AppLocationSelected{2});
    QTRY_COMPARE(model_->rowCount(), 0);
    QTRY_VERIFY(!cell(1) && !cell(2));
    QVERIFY(requestsStopped(*frontCamera_));
    QVERIFY(requestsStopped(*yardCamera_));
}

QTEST_MAIN(TestCameraCards)
#include "tst_camera_cards.moc"
