// The real host program, started offscreen the way a user starts it: it
// loads the library beside it, whatever the working directory holds, takes
// the settings overrides and draws the first route.
#include "persistence/store.h"
#include "repositories/boxes.h"
#include "repositories/location_repository.h"
#include "repositories/preferences_repository.h"
#include "support/wait_for_task.h"
#include "theme/app_palette.h"
#include "theme/system_theme_source.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Where the welcome screen's text lies in the 1040 x 786 window.
const QRect kWelcomeText(300, 440, 440, 100);

struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Runs fenwa_3 in `workingDirectory` with a home of its own.
Run runHost(const QStringList &arguments, const QString &workingDirectory, const QString &home) {
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("XDG_RUNTIME_DIR", home);
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(workingDirectory);
    host.start(FENWA_HOST_PROGRAM, arguments);
    Run run;
    if (!host.waitForFinished(60000)) {
        host.kill();
        host.waitForFinished();
        run.errors = "did not end";
        return run;
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    run.output = QString::fromUtf8(host.readAllStandardOutput());
    run.errors = QString::fromUtf8(host.readAllStandardError());
    return run;
}

// Dark pixels in an area of the picture.
int darkPixels(const QImage &image, const QRect &area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// Stores the palette choice in the store the program opens for `home`, as a
// user's earlier choice would have.
bool storePalette(const QString &home, AppPaletteVariant variant) {
    const QString directory = home + "/data/Korvane/fenwa_3";
    if (!QDir().mkpath(directory))
        return false;
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    PreferencesRepository preferences(boxes.preferences);
    testsupport::waitForTask(preferences.savePalette(variant));
    return preferences.getPaletteVariant() == variant;
}

// Stores a local location at `host` with two favourites, as a user's
// earlier setup would have, so that the program starts on "/main".
bool storeLocation(const QString &home, const QString &host) {
    const QString directory = home + QStringLiteral("/data/Korvane/fenwa_3");
    if (!QDir().mkpath(directory))
        return false;
    Store store;
    store.init(directory);
    const Boxes boxes = openBoxes(store);
    LocationRepository locations(boxes.location);
    Location location;
    location.id = 1;
    location.name = QStringLiteral("Stored house");
    location.lastUsed = QDateTime::currentDateTimeUtc();
    location.dateAdded = location.lastUsed;
    location.tarnelXmlConfigParsed = location.lastUsed;
    location.localConnectionOptions =
        LocalConnectionOptions{host, location.lastUsed, QStringLiteral("1")};
    for (int load : {1, 2}) {
        VexoFunction function;
        function.name = QStringLiteral("Light %1").arg(load);
        function.room = QStringLiteral("Hall");
        function.vexoFunctionCategory = FunctionCategory::LIGHTS;
        function.vexoFunctionType = FunctionType::RELAY;
        function.address = VexoAddress{1, functionTypeNumber(FunctionType::RELAY), load};
        location.functions.append(function);
        location.favorites.append(function.id());
    }
    testsupport::waitForTask(locations.saveAll({location}));
    return !locations.getAllAndSortViaLastUsed().isEmpty();
}

} // namespace

class TestHostProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void drawsTheWelcomeRouteInItsWindow();
    void drawsTheWelcomeRouteWithTheStoredPalette_data();
    void drawsTheWelcomeRouteWithTheStoredPalette();
    void drawsTheMainRouteOnAStoredLocation();
    void reportsTheFirstFrameAndEnds();
    void reportsStallsAfterTheFirstFrame();
    void endsInOrderWhenAskedFromOutside_data();
    void endsInOrderWhenAskedFromOutside();
    void refusesHostOptionsThatCannotBeMet_data();
    void refusesHostOptionsThatCannotBeMet();

private:
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_workingDirectory;
};

void TestHostProgram::init() {
    m_home = std::make_unique<QTemporaryDir>();
    m_workingDirectory = std::make_unique<QTemporaryDir>();
    // A library of the same name in the working directory must not be taken.
    QFile decoy(m_workingDirectory->filePath("libapp.so"));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.write("not a library");
}

void TestHostProgram::drawsTheWelcomeRouteInItsWindow() {
    const QString picture = m_home->filePath("welcome.png");
    const Run run = runHost(
        {"--screenshot", picture, "--demo-host", "127.0.0.66", "--extra-ca", "/nonexistent/ca.pem"},
        m_workingDirectory->path(), m_home->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // The overrides reached the application, which said what it refused.
    QVERIFY2(
        run.errors.contains("Command line: --extra-ca: unusable value \"/nonexistent/ca.pem\""),
        qPrintable(run.errors));
    QVERIFY2(!run.errors.contains("--demo-host"), qPrintable(run.errors));

    QImage image(picture);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1040, 786));
    // The welcome screen's text in the middle, nothing above its title.
    QVERIFY(darkPixels(image, kWelcomeText) > 100);
    QCOMPARE(darkPixels(image, QRect(0, 0, 1040, 60)), 0);

    // The store directory was made in the per-user data folder.
    QVERIFY(QDir(m_home->filePath("data/Korvane/fenwa_3")).exists());
}

void TestHostProgram::drawsTheWelcomeRouteWithTheStoredPalette_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    QTest::newRow("BrelvoLight") << AppPaletteVariant::BrelvoLight;
    QTest::newRow("TavorBlackDark") << AppPaletteVariant::TavorBlackDark;
}

void TestHostProgram::drawsTheWelcomeRouteWithTheStoredPalette() {
    QFETCH(AppPaletteVariant, variant);
    QVERIFY(storePalette(m_home->path(), variant));
    // FENWA_SCREENS_DIR keeps the pictures for a person to look at.
    const QString keep = qEnvironmentVariable("FENWA_SCREENS_DIR");
    const QString name = "welcome-" + appPaletteVariantName(variant) + ".png";
    const QString picture = keep.isEmpty() ? m_home->filePath(name) : QDir(keep).filePath(name);
    if (!keep.isEmpty())
        QVERIFY(QDir().mkpath(keep));
    QFile::remove(picture);
    const Run run = runHost({"--screenshot", picture, "--demo-host", "127.0.0.66", "--broker-host",
                             "127.0.0.66", "--cloud-api", "https://127.0.0.66:9/api",
                             "--status-feed", "https://127.0.0.66:9/brelvo.json"},
                            m_workingDirectory->path(), m_home->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QImage image(picture);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1040, 786));
    const AppPalette palette = AppPalette::fromVariant(variant, SystemThemeSource::platform());
    // The page is drawn in the palette's background, its text in the
    // colour meant for that background.
    QCOMPARE(QColor(image.pixel(20, 20)).rgb(), palette.background().rgb());
    QCOMPARE(QColor(image.pixel(1020, 766)).rgb(), palette.background().rgb());
    int textPixels = 0;
    for (int y = kWelcomeText.top(); y <= kWelcomeText.bottom(); ++y) {
        for (int x = kWelcomeText.left(); x <= kWelcomeText.right(); ++x)
            textPixels += QColor(image.pixel(x, y)).rgb() == palette.onBackground().rgb() ? 1 : 0;
    }
    QVERIFY2(textPixels > 20, qPrintable(QString::number(textPixels)));
}

// With a location stored the program opens the main shell: its navigation
// bar marks the first tab, and no QML file of the shell complains.
void TestHostProgram::drawsTheMainRouteOnAStoredLocation() {
    QVERIFY(storeLocation(m_home->path(), "127.0.0.66"));
    const QString keep = qEnvironmentVariable("FENWA_SCREENS_DIR");
    const QString picture =
        keep.isEmpty() ? m_home->filePath("main.png") : QDir(keep).filePath("main.png");
    if (!keep.isEmpty())
        QVERIFY(QDir().mkpath(keep));
    QFile::remove(picture);
    const Run run = runHost({"--screenshot", picture, "--demo-host", "127.0.0.66", "--broker-host",
                             "127.0.0.66", "--cloud-api", "https://127.0.0.66:9/api",
                             "--status-feed", "https://127.0.0.66:9/brelvo.json"},
                            m_workingDirectory->path(), m_home->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(!run.errors.contains("qrc:/qt/qml/Fenwa/"), qPrintable(run.errors));

    QImage image(picture);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1040, 786));
    const AppPalette palette =
        AppPalette::fromVariant(AppPaletteVariant::BrelvoLight, SystemThemeSource::platform());
    // The bar above the first tab's icon, 60 x 4 in the primary colour.
    QCOMPARE(QColor(image.pixel(104, 728)).rgb(), palette.primary().rgb());
    QCOMPARE(QColor(image.pixel(312, 728)).rgb(), palette.surface().rgb());
}

// The cold-start benchmark's hook: one line per presented frame until the
// root view is there, then the program ends by itself. The option is the
// host's own: the application never sees it.
void TestHostProgram::reportsTheFirstFrameAndEnds() {
    const Run run = runHost({"--exit-after-first-frame", "--demo-host", "127.0.0.66"},
                            m_workingDirectory->path(), m_home->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY2(!run.errors.contains("Command line:"), qPrintable(run.errors));

    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), qPrintable(run.output));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u' ');
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields.at(0), QString("frame"));
        QCOMPARE(fields.at(1).toInt(), int(i + 1));
        QVERIFY(fields.at(2).toLongLong() > 0); // monotonic nanoseconds
        QVERIFY(fields.at(3).toLong() > 0);     // resident kB
        // Only the last line has the root view.
        QCOMPARE(fields.at(4), QString(i + 1 == lines.size() ? "root" : "empty"));
    }
}

// The stall benchmark's hook: the frame lines, then one line about the
// longest pause of the event loop once the given time is over.
void TestHostProgram::reportsStallsAfterTheFirstFrame() {
    const Run run = runHost({QStringLiteral("--report-stalls"), QStringLiteral("300"),
                             QStringLiteral("--demo-host"), QStringLiteral("127.0.0.66")},
                            m_workingDirectory->path(), m_home->path());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 2, qPrintable(run.output));
    QVERIFY(lines.first().startsWith(QLatin1String("frame 1 ")));
    const QStringList fields = lines.last().split(u' ');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.at(0), QStringLiteral("stalls"));
    QVERIFY(fields.at(1).toDouble() >= 0);  // the longest, ms
    QVERIFY(fields.at(2).toDouble() < 300); // when it began
    QVERIFY(fields.at(4).toLongLong() > 0); // ticks
    bool number = false;
    QVERIFY(fields.at(5).toDouble(&number) >= 0 && number); // the busiest gap's CPU time, ms
}

// A session that ends, a service manager or a terminal asks the program to
// end with a signal: it leaves its event loop and closes as when its window
// is closed, with a normal exit.
void TestHostProgram::endsInOrderWhenAskedFromOutside_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestHostProgram::endsInOrderWhenAskedFromOutside() {
    QFETCH(int, signal);
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), m_home->path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home->path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home->path());
    host.setProcessEnvironment(environment);
    host.setWorkingDirectory(m_workingDirectory->path());
    // The stall report keeps it running for a minute and says when its
    // first frame is out.
    host.start(QStringLiteral(FENWA_HOST_PROGRAM),
               {QStringLiteral("--report-stalls"), QStringLiteral("60000"),
                QStringLiteral("--demo-host"), QStringLiteral("127.0.0.66")});
    QVERIFY(host.waitForStarted());
    QByteArray output;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     output += host.readAllStandardOutput();
                     return output.contains(" root");
                 },
                 30000),
             output.constData());

    QCOMPARE(::kill(pid_t(host.processId()), signal), 0);
    const bool ended = host.waitForFinished(20000);
    if (!ended) {
        host.kill();
        host.waitForFinished();
    }
    QVERIFY2(ended, "still running");
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    // It ended there, not when the stall report was over.
    QVERIFY(!host.readAllStandardOutput().contains("stalls"));
}

void TestHostProgram::refusesHostOptionsThatCannotBeMet_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem");
    QTest::newRow("screenshot without file")
        << QStringList{"--screenshot"} << QString("--screenshot needs a file name");
    QTest::newRow("screenshot and first frame")
        << QStringList{"--screenshot", "x.png", "--exit-after-first-frame"}
        << QString("--screenshot and --exit-after-first-frame exclude each other");
    QTest::newRow("stalls without a time")
        << QStringList{QStringLiteral("--report-stalls"), QStringLiteral("soon")}
        << QStringLiteral("--report-stalls needs a number of milliseconds");
    QTest::newRow("stalls and first frame")
        << QStringList{QStringLiteral("--report-stalls"), QStringLiteral("500"),
                       QStringLiteral("--exit-after-first-frame")}
        << QStringLiteral("--report-stalls excludes --screenshot and --exit-after-first-frame");
}

void TestHostProgram::refusesHostOptionsThatCannotBeMet() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const Run run = runHost(arguments, m_workingDirectory->path(), m_home->path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(problem), qPrintable(run.errors));
    QVERIFY(run.output.isEmpty());
}

QTEST_GUILESS_MAIN(TestHostProgram)
#include "tst_host_program.moc"
