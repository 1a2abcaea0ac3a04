// The real host program on a private X display against the fake central
// unit and the test broker, clicked as a user clicks.
//
// With a stored local location whose relay is a favourite it opens on the
// dashboard with the relay's card, the card turns on when the unit reports
// the relay on, and a click on the card's icon makes the unit receive the
// relay's toggle frame.
//
// Then the whole shell: the rooms tab, a room opened from its overview, a
// function in it operated, back to the dashboard, and a switch to a cloud
// location on the broker, whose favourite shows what the installation
// behind the broker reports.

#include "models/location.h"
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/location_repository.h"
#include "support/broker_peer.h"
#include "support/fake_central_unit.h"
#include "support/wait_for_task.h"
#include "theme/app_palette.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString UnitHost = QStringLiteral("127.0.0.143");
const QString XDisplay = QStringLiteral(":87");

// Where the shell draws in its 1040 x 786 window at the screen's corner.
// The icon circle of the first favourite: below the dashboard's 56 px top
// bar and its 16 px gap the cell starts at (1, 72); the icon is 12 px in,
// centred in the card's 92 px height.
const QPoint FirstFavoriteIcon(1 + 12 + 24, 56 + 16 + 46);
// The navigation bar's items, 208 px wide each, in the bar's last 60 px.
QPoint navigationItem(int tab) {
    return {208 * tab + 104, 786 - 30};
}
// The second row of a rooms overview: under the 56 px tab bar, the page's
// 16 px padding, the table's title (19 px) and its 12 px gap, one 48 px row
// and its separator.
const QPoint SecondOverviewRow(520, 56 + 16 + 19 + 12 + 49 + 24);
// The icon of a room page's first card: under the tab bar, the padding, a
// section title and its gap; the page is 3 px in.
const QPoint FirstRoomCardIcon(3 + 4 + 8 + 24, 56 + 16 + 19 + 12 + 46);
// The location picker in the middle of the top bar, and the second entry of
// its menu (the menu opens 20 px above the bar's bottom; 8 px padding,
// 48 px entries).
const QPoint LocationPicker(520, 28);
const QPoint SecondMenuEntry(520, 36 + 8 + 48 + 24);
// Below the glyph, inside an icon's circle.
const QPoint InsideCircle(0, 18);

VexoFunction relay(const QString &name, const QString &room, int load) {
    VexoFunction function;
    function.name = name;
    function.room = room;
    function.vexoFunctionCategory = FunctionCategory::LIGHTS;
    function.vexoFunctionType = FunctionType::RELAY;
    function.address = VexoAddress{1, 1, load};
    return function;
}

Location localHouse() {
    Location location;
    location.id = 1;
    location.name = QStringLiteral("Test house");
    location.lastUsed = QDateTime::currentDateTimeUtc();
    location.dateAdded = location.lastUsed.addDays(-10);
    location.tarnelXmlConfigParsed = location.lastUsed;
    location.functions = {relay(QStringLiteral("Kitchen"), QStringLiteral("Hall"), 5)};
    location.favorites = {location.functions.first().id()};
    location.localConnectionOptions =
        LocalConnectionOptions{UnitHost, QDateTime::currentDateTimeUtc(), QStringLiteral("1")};
    return location;
}

bool storeLocations(const QString &home, const QList<Location> &locations) {
    const QString directory = home + QStringLiteral("/data/Korvane/fenwa_3");
    if (!QDir().mkpath(directory))
        return false;
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    LocationRepository repository(boxes.location);
    testsupport::waitForTask(repository.saveAll(locations));
    return repository.getAllAndSortViaLastUsed().size() == locations.size();
}

} // namespace

class TestHostCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void relayCardFollowsTheUnitAndItsIconToggles();
    void shellOverTheUnitAndTheBroker();

private:
    // Starts the host on what `home_` holds and puts its window at the
    // screen's corner, once it has connected to the unit.
    void startHost(const QStringList &arguments);
    void stopHost();
    QImage picture();
    QColor pixel(QPoint at) { return picture().pixelColor(at); }
    bool click(QPoint at);
    bool run(const QString &program, const QStringList &arguments);

    testsupport::FakeCentralUnit unit_;
    QProcess display_;
    QProcess host_;
    std::unique_ptr<QTemporaryDir> home_;
    const AppPalette palette_ = AppPalette::fromVariant(AppPaletteVariant::BrelvoLight);
};

void TestHostCards::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
        QFAIL("Xvfb, xdotool and ImageMagick's import are needed (scripts/packages.txt)");
    QVERIFY2(unit_.start(UnitHost), qPrintable(unit_.errorString()));
    display_.start(QStringLiteral("Xvfb"), {XDisplay, QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x900x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(display_.waitForStarted());
    QVERIFY(
        QTest::qWaitFor([] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X87")); }, 10000));
}

void TestHostCards::init() {
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
    QVERIFY(unit_.reset());
}

void TestHostCards::cleanup() {
    stopHost();
    home_.reset();
}

void TestHostCards::stopHost() {
    if (host_.state() == QProcess::NotRunning)
        return;
    host_.terminate();
    if (!host_.waitForFinished(5000))
        host_.kill();
    host_.waitForFinished();
}

void TestHostCards::cleanupTestCase() {
    display_.terminate();
    display_.waitForFinished();
}

bool TestHostCards::run(const QString &program, const QStringList &arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), XDisplay);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool TestHostCards::click(QPoint at) {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

// The whole screen; the window sits at its top-left corner.
QImage TestHostCards::picture() {
    const QString file = home_->filePath(QStringLiteral("screen.png"));
    QFile::remove(file);
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
        return {};
    return QImage(file);
}

void TestHostCards::startHost(const QStringList &arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), XDisplay);
    environment.insert(QStringLiteral("HOME"), home_->path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_->path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_->path());
    host_.setProcessEnvironment(environment);
    host_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host_.start(FENWA_HOST_PROGRAM,
                QStringList{QStringLiteral("--demo-host"), QStringLiteral("127.0.0.66")} +
                    arguments);
    QVERIFY(host_.waitForStarted());
    QVERIFY(unit_.waitForConnections(1, 20000));

    QVERIFY(run(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("for i in $(seq 50); do w=$(xdotool search --onlyvisible --name "
                                "'.' | head -1); [ -n \"$w\" ] && xdotool windowmove $w 0 0 && "
                                "exit 0; sleep 0.2; done; exit 1")}));
}

void TestHostCards::relayCardFollowsTheUnitAndItsIconToggles() {
    QVERIFY(storeLocations(home_->path(), {localHouse()}));
    startHost({});
    if (QTest::currentTestFailed())
        return;

    const QPoint icon = FirstFavoriteIcon;
    const QPoint circle = icon + InsideCircle;
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 0}}, true));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(circle) == palette_.colour(22), 10000);

    // The unit reports it on: the card turns on.
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 255}}, true));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(circle) == palette_.colour(29), 10000);

    // A click on the icon sends the toggle.
    QVERIFY(unit_.clearFrames());
    QVERIFY(click(icon));
    const QList<testsupport::ReceivedFrame> frames = unit_.waitForFrames(1, 0x07, 5000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().payload.toHex(' '), QByteArray("07 01 01 00 05 67"));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(circle) == palette_.colour(22), 10000);
}

void TestHostCards::shellOverTheUnitAndTheBroker() {
    QString error;
    const std::optional<testsupport::BrokerInfo> info = testsupport::BrokerInfo::load(&error);
    QVERIFY2(info, qPrintable(error));
    testsupport::FakeInstallation installation(*info);
    QVERIFY2(installation.start(), qPrintable(installation.error()));

    // The local house with a second room, and a cloud flat added later
    // (second in the picker) whose favourite is the installation's socket.
    Location house = localHouse();
    house.functions.append(relay(QStringLiteral("Desk lamp"), QStringLiteral("Study"), 7));
    Location flat;
    flat.id = 2;
    flat.name = QStringLiteral("Cloud flat");
    flat.lastUsed = house.lastUsed.addDays(-1);
    flat.dateAdded = house.dateAdded.addDays(1);
    flat.tarnelXmlConfigParsed = flat.lastUsed;
    flat.functions = {relay(QStringLiteral("Garden socket"), QStringLiteral("Garden"), 6)};
    flat.favorites = {flat.functions.first().id()};
    CloudConnectionOptions cloud;
    cloud.username = info->deviceUser;
    cloud.password = info->devicePassword;
    cloud.email = QStringLiteral("user@example.com");
    cloud.installationId = int(info->installationId);
    cloud.xmlCreationDate = flat.lastUsed;
    flat.cloudConnectionOptions = cloud;
    QVERIFY(storeLocations(home_->path(), {house, flat}));
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 255}}, true));
    QVERIFY(unit_.setState(1, 1, 7, {{QStringLiteral("state"), 0}}, true));

    startHost({QStringLiteral("--broker-host"), info->host, QStringLiteral("--extra-ca"),
               info->caFile, QStringLiteral("--cloud-api"),
               QStringLiteral("https://127.0.0.66:9/api"), QStringLiteral("--status-feed"),
               QStringLiteral("https://127.0.0.66:9/brelvo.json")});
    if (QTest::currentTestFailed())
        return;
    // The favourite live on the dashboard.
    QTRY_VERIFY_WITH_TIMEOUT(pixel(FirstFavoriteIcon + InsideCircle) == palette_.colour(29), 10000);

    // The rooms tab: its bar item turns primary; Study is the overview's
    // second row; its room page shows the lamp, off.
    QVERIFY(click(navigationItem(2)));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(navigationItem(2) - QPoint(0, 28)) == palette_.primary(), 5000);
    QVERIFY(click(SecondOverviewRow));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(FirstRoomCardIcon + InsideCircle) == palette_.colour(22), 5000);

    // Operated from its card: the unit gets the toggle and the card turns on.
    QVERIFY(unit_.clearFrames());
    QVERIFY(click(FirstRoomCardIcon));
    const QList<testsupport::ReceivedFrame> frames = unit_.waitForFrames(1, 0x07, 5000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().payload.toHex(' '), QByteArray("07 01 01 00 07 67"));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(FirstRoomCardIcon + InsideCircle) == palette_.colour(29), 10000);

    // Back on the dashboard, the picker's menu switches to the cloud flat:
    // the installation gets its subscriptions over the broker, and the
    // flat's favourite shows the socket on as the installation reports it.
    QVERIFY(click(navigationItem(0)));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(navigationItem(0) - QPoint(0, 28)) == palette_.primary(), 5000);
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 0}}, true));
    QTRY_VERIFY_WITH_TIMEOUT(pixel(FirstFavoriteIcon + InsideCircle) == palette_.colour(22), 10000);
    QVERIFY(click(LocationPicker));
    QTest::qWait(400);
    QVERIFY(click(SecondMenuEntry));
    QVERIFY2(installation.waitForMessages(1, QStringLiteral("subscribe"), 60000),
             qPrintable(installation.error()));
    const QJsonArray messages = installation.messages();
    bool socketSubscribed = false;
    for (const QJsonValue &message : messages) {
        const QJsonObject record = message.toObject();
        if (record.value(QStringLiteral("kind")).toString() == QStringLiteral("subscribe") &&
            record.value(QStringLiteral("address")).toArray() == QJsonArray{1, 1, 6})
            socketSubscribed = true;
    }
    QVERIFY(socketSubscribed);
    QTRY_VERIFY_WITH_TIMEOUT(pixel(FirstFavoriteIcon + InsideCircle) == palette_.colour(29), 10000);

    // The next test on the broker finds none of this client's connections.
    stopHost();
    const testsupport::BrokerControl broker(*info);
    QTRY_VERIFY_WITH_TIMEOUT(!broker.connectionUsers()
                                  .value_or(QStringList{info->deviceUser})
                                  .contains(info->deviceUser),
                             20000);
}

QTEST_GUILESS_MAIN(TestHostCards)
#include "tst_host_cards.moc"
