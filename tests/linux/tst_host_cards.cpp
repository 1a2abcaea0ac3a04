// The real host program on a private X display against the fake central
// unit: with a stored local location it opens on the function cards, a
// relay's card turns on when the unit reports the relay on, and a click on
// the card's icon makes the unit receive the relay's toggle frame.

#include "models/location.h"
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/location_repository.h"
#include "support/fake_central_unit.h"
#include "support/wait_for_task.h"
#include "theme/app_palette.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString UnitHost = QStringLiteral("127.0.0.143");
const QString XDisplay = QStringLiteral(":87");

VexoFunction kitchen() {
    VexoFunction function;
    function.name = QStringLiteral("Kitchen");
    function.room = QStringLiteral("Hall");
    function.vexoFunctionCategory = FunctionCategory::LIGHTS;
    function.vexoFunctionType = FunctionType::RELAY;
    function.address = VexoAddress{1, 1, 5};
    return function;
}

bool storeLocation(const QString &home) {
    const QString directory = home + QStringLiteral("/data/Korvane/fenwa_3");
    if (!QDir().mkpath(directory))
        return false;
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    LocationRepository locations(boxes.location);
    Location location;
    location.id = 1;
    location.name = QStringLiteral("Test house");
    location.lastUsed = QDateTime::currentDateTimeUtc();
    location.dateAdded = QDateTime::currentDateTimeUtc();
    location.functions = {kitchen()};
    location.localConnectionOptions =
        LocalConnectionOptions{UnitHost, QDateTime::currentDateTimeUtc(), QStringLiteral("1")};
    testsupport::waitForTask(locations.saveAll({location}));
    return locations.getAllAndSortViaLastUsed().size() == 1;
}

} // namespace

class TestHostCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void relayCardFollowsTheUnitAndItsIconToggles();

private:
    QImage picture();
    bool run(const QString &program, const QStringList &arguments);

    testsupport::FakeCentralUnit unit_;
    QProcess display_;
    QProcess host_;
    QTemporaryDir home_;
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

void TestHostCards::cleanupTestCase() {
    if (host_.state() != QProcess::NotRunning) {
        host_.terminate();
        if (!host_.waitForFinished(5000))
            host_.kill();
        host_.waitForFinished();
    }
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

// The whole screen; the window sits at its top-left corner.
QImage TestHostCards::picture() {
    const QString file = home_.filePath(QStringLiteral("screen.png"));
    QFile::remove(file);
    if (!run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}))
        return {};
    return QImage(file);
}

void TestHostCards::relayCardFollowsTheUnitAndItsIconToggles() {
    QVERIFY(storeLocation(home_.path()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), XDisplay);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    host_.setProcessEnvironment(environment);
    host_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host_.start(FENWA_HOST_PROGRAM, {QStringLiteral("--demo-host"), QStringLiteral("127.0.0.66")});
    QVERIFY(host_.waitForStarted());
    QVERIFY(unit_.waitForConnections(1, 20000));

    // Find the window and put it at the screen's corner.
    QVERIFY(run(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("for i in $(seq 50); do w=$(xdotool search --onlyvisible --name "
                                "'.' | head -1); [ -n \"$w\" ] && xdotool windowmove $w 0 0 && "
                                "exit 0; sleep 0.2; done; exit 1")}));

    // The icon circle of the first card: cell at (1, 8), icon 12 px in.
    const QPoint icon(1 + 12 + 24, 8 + 46);
    const QPoint circle = icon + QPoint(0, 18); // below the glyph, inside the circle
    const AppPalette palette = AppPalette::fromVariant(AppPaletteVariant::BrelvoLight);
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 0}}, true));
    QTRY_VERIFY_WITH_TIMEOUT(picture().pixelColor(circle) == palette.colour(22), 10000);

    // The unit reports it on: the card turns on.
    QVERIFY(unit_.setState(1, 1, 5, {{QStringLiteral("state"), 255}}, true));
    QTRY_VERIFY_WITH_TIMEOUT(picture().pixelColor(circle) == palette.colour(29), 10000);

    // A click on the icon sends the toggle.
    QVERIFY(unit_.clearFrames());
    QVERIFY(run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(icon.x()), QString::number(icon.y()),
                 QStringLiteral("click"), QStringLiteral("1")}));
    const QList<testsupport::ReceivedFrame> frames = unit_.waitForFrames(1, 0x07, 5000);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().payload.toHex(' '), QByteArray("07 01 01 00 05 67"));
    QTRY_VERIFY_WITH_TIMEOUT(picture().pixelColor(circle) == palette.colour(22), 10000);
}

QTEST_GUILESS_MAIN(TestHostCards)
#include "tst_host_cards.moc"
