// The main shell in a window of the product's size, on the real core: the
// test fixture's house on a fake central unit, two cameras on a fake camera.
// Goes through the tabs, the drawer, the filter list, the location picker,
// search, a room and the cameras as a user would, checks what each shows,
// and keeps a picture of every step in BrelvoLight and BrelvoDark under
// the build directory (screenshots/), to be looked at.

#include "app_context.h"
#include "app_navigator.h"
#include "main_bloc_adaptor.h"
#include "video/camera_reader_types.h"

#include "data/changelog.h"
#include "modules/app/app_bloc.h"
#include "modules/main/cameras/cameras_bloc.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/camera/camera_readers.h"
#include "services/toast_service.h"
#include "theme/app_palette.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/black_hole.h"
#include "support/fake_camera.h"
#include "support/fake_central_unit.h"
#include "support/gui_file.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using testsupport::waitForTask;

namespace {

// The unit's address also becomes the stored location's local host, so the core connects to the
// fake unit there.
const QString MainScreensUnitHost = QStringLiteral("127.0.0.105");
const QString MainScreensCameraHost = QStringLiteral("127.0.0.106");

// Depth-first search that returns the first visible item with the name, or null for a null root. A
// hidden item is skipped, but its children are still searched. Because hidden items are skipped,
// the tests use a null result from item() to mean "not shown", as with the closed drawer.
QQuickItem *findItem(QQuickItem *root, const QString &name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// Collects every visible match in depth-first order, parent before children. at(0), at(1) and
// first() in the tests rely on this order.
QList<QQuickItem *> findItems(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == name && root->isVisible())
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(findItems(child, name));
    return found;
}

// Makes a camera at central unit 1, in room "Outside" and section "3". The two cameras added in
// start use loads 1 and 2 and keys 1 and 2, so their addresses and keys stay distinct.
VexoFunction camera(const QString &name, int load, int key, const QUrl &url) {
    VexoFunction function;
    function.name = name;
    function.room = QStringLiteral("Outside");
    function.vexoFunctionCategory = FunctionCategory::CAMERA;
    function.vexoFunctionType = FunctionType::CAMERA;
    function.roomsection = QStringLiteral("3");
    function.address = VexoAddress{1, functionTypeNumber(FunctionType::CAMERA), load};
    CameraConfig config;
    config.key = key;
    config.url = url.toString();
    config.name = name;
    config.videocodec = 0;
    // The fake camera's own digest credentials.
    config.username = QStringLiteral("u");
    config.password = QStringLiteral("p");
    function.cameraConfig = config;
    return function;
}

} // namespace

class TestMainScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void walkThrough_data();
    void walkThrough();
    void statusDotFollowsTheConnection_data();
    void statusDotFollowsTheConnection();
    void draggedFavouriteIsStored();
    void roomTabGivesItsFunctionsPriority();

private:
    // Stores the fixture's house (its cameras replaced by two of the fake
    // camera, five favourites and `buildNo` as the last build seen), gives
    // the unit its functions' states, starts the core on it and shows "/main".
    void start(const AppPalette &palette, std::optional<qint64> buildNo = currentBuildNo(),
               std::chrono::milliseconds subscribePause = 1ms);
    void giveTheUnitTheHouse();
    void stop();
    // Searches the whole window, so it finds visible items of any page, popup or dialog.
    QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }
    // A tap as a user makes it: once the page transition in progress, if
    // any, is over (a busy stack takes no input).
    void click(QQuickItem *target) {
        QVERIFY(target);
        // Waits only when a navigatorStack is found; without one the tap is sent at once.
        if (QQuickItem *stack = item(QStringLiteral("navigatorStack")))
            QTRY_VERIFY(!stack->property("busy").toBool());
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString &text) {
        // One key click per character, using its Latin-1 code.
        for (const QChar c : text)
            QTest::keyClick(m_window.get(), c.toLatin1());
    }
    void shoot(const QString &name) {
        // Gives the last change time to be drawn before the window is grabbed. The picture goes to
        // <shots>/<palette>-<name>.png, for example screenshots/BrelvoDark-drawer.png.
        QTest::qWait(300);
        const QImage picture = m_window->grabWindow();
        QDir().mkpath(m_shots);
        QVERIFY(
            picture.save(m_shots + u'/' + m_paletteName + u'-' + name + QStringLiteral(".png")));
    }
    // Reads the colour drawn at the item's centre, not a property. Each call grabs the window
    // anew, so a QTRY around it sees the colour change.
    QColor pixel(QQuickItem *target) {
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        return m_window->grabWindow().pixelColor(centre.toPoint());
    }

    testsupport::FakeCentralUnit m_unit;
    testsupport::FakeCamera m_camera;
    QString m_shots;
    QString m_paletteName;
    testsupport::AppStore m_store;
    // Set back to defaults in init. A test may change it before start, which copies it.
    ConnectionBlocTiming m_timing;
    TranslationService m_translations;
    std::unique_ptr<ToastService> m_toasts;
    std::unique_ptr<ConnectionBloc> m_connection;
    std::unique_ptr<AppBloc> m_app;
    std::unique_ptr<CamerasBloc> m_cameras;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<CameraReaders> m_readers;
    std::unique_ptr<AppNavigator> m_navigator;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    // Parsed once in initTestCase, with its own cameras removed, and copied into the stored
    // location at every start.
    ParsedXML m_house;
};

void TestMainScreens::initTestCase() {
    // Set before any window exists, which setGraphicsApi requires, so every window here renders in
    // software.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY2(m_unit.start(MainScreensUnitHost), qPrintable(m_unit.errorString()));
    QVERIFY(m_camera.start(MainScreensCameraHost));
    m_house = parseDecodedXML(testsupport::fixtureText(QStringLiteral("house.xml")));
    // Its own cameras point at hosts that are not there.
    m_house.functions.removeIf([](const VexoFunction &function) {
        return function.category() == FunctionCategory::CAMERA;
    });
    // Checks that the house still has more than 40 functions once its cameras are removed.
    QVERIFY(m_house.functions.size() > 40);
    m_shots = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
}

void TestMainScreens::init() {
    // statusDotFollowsTheConnection stops the unit, so the next test restarts it here before
    // resetting it.
    if (!m_unit.isRunning())
        QVERIFY2(m_unit.start(MainScreensUnitHost), qPrintable(m_unit.errorString()));
    QVERIFY(m_unit.reset());
    giveTheUnitTheHouse();
    QVERIFY2(m_store.open(), qPrintable(m_store.errorString()));
    // Resets what the previous test changed. The 200 ms periodic interval applies unless a test
    // overrides it before start.
    m_timing = ConnectionBlocTiming{};
    m_timing.tester.periodicInterval = 200ms;
}

// Every function of the house at the unit, some lights on, a dimmer half
// up, a blind closed, a warm living room.
void TestMainScreens::giveTheUnitTheHouse() {
    // Keyed by function name. A function not listed gets an empty object from value(), and
    // functions sharing a name get the same state.
    const QHash<QString, QJsonObject> states{
        {QStringLiteral("Ceiling light"), {{"state", 255}}},
        {QStringLiteral("Reading lamp"), {{"level", 60}}},
        {QStringLiteral("Shutter"), {{"direction", 2}, {"target", 100}, {"position", 100}}},
        {QStringLiteral("Living room thermostat"),
         {{"measured", 2946}, {"target", 2941}, {"preset", 26}, {"mode", 95}, {"power", 1}}},
        {QStringLiteral("Colour strip"), {{"red", 255}, {"green", 140}, {"blue", 0}}},
        {QStringLiteral("Worktop lights"), {{"level", 80}}},
        {QStringLiteral("Hall light"), {{"state", 255}}},
    };
    for (const VexoFunction &function : std::as_const(m_house.functions)) {
        const VexoAddress &address = function.address;
        // Uses the same argument order as the calls in tst_function_sheets: central unit, function
        // type, load.
        QVERIFY(m_unit.setState(address.centralUnit, address.vexoFunctionType, address.load,
                                states.value(function.name), false));
    }
}

void TestMainScreens::cleanup() {
    stop();
    // The store is closed after stop, once the blocs reading its repositories are gone.
    m_store.close();
}

// Saves two locations. The second has lastUsed one day earlier, so sorting by last use puts
// "Jansen residence" first; draggedFavouriteIsStored reads that entry back.
void TestMainScreens::start(const AppPalette &palette, std::optional<qint64> buildNo,
                            std::chrono::milliseconds subscribePause) {
    Location location;
    location.id = 1;
    location.name = QStringLiteral("Jansen residence");
    location.lastUsed = QDateTime::currentDateTimeUtc();
    location.dateAdded = location.lastUsed;
    location.functions = m_house.functions;
    location.functions.append(
        camera(QStringLiteral("Front door"), 1, 1, m_camera.url(QStringLiteral("/front.jpg"))));
    location.functions.append(
        camera(QStringLiteral("Garden"), 2, 2, m_camera.url(QStringLiteral("/garden.jpg"))));
    // Configurations list the section "0" that stands for every room.
    location.roomSections = m_house.roomSections;
    // Being first, this section is row 0 of the filter list, so row 1 is the house's first
    // section, which walkThrough expects to be "1".
    location.roomSections.prepend(
        RoomSection{QStringLiteral("0"), QStringLiteral("All rooms"), QStringLiteral("0")});
    location.groups = m_house.groups;
    location.passwordProtection = m_house.passwordProtection;
    location.tarnelversion = m_house.tarnelversion;
    location.tarnelXmlConfigParsed = location.lastUsed;
    // Favourites follow this list's order, and every function with a matching name is appended.
    // The check for exactly 5 fails when a name is missing or repeated in the house.
    for (const QString &name : {QStringLiteral("Ceiling light"), QStringLiteral("Reading lamp"),
                                QStringLiteral("Shutter"), QStringLiteral("Living room thermostat"),
                                QStringLiteral("Colour strip")}) {
        for (const VexoFunction &function : std::as_const(location.functions)) {
            if (function.name == name)
                location.favorites.append(function.id());
        }
    }
    QCOMPARE(location.favorites.size(), 5);
    location.localConnectionOptions =
        LocalConnectionOptions{MainScreensUnitHost, m_house.creationDate, m_house.centrales};
    Location second = location;
    second.id = 2;
    second.name = QStringLiteral("Holiday flat");
    second.lastUsed = location.lastUsed.addDays(-1);
    second.dateAdded = location.dateAdded.addDays(1);
    waitForTask(m_store.location().saveAll({location, second}));
    // Nothing is saved for nullopt; walkThrough passes 110 so that the release notes since build
    // 110 are shown.
    if (buildNo)
        waitForTask(m_store.buildNo().save(*buildNo));

    // A copy, so subscribePause applies only to this start and m_timing keeps the test's own
    // settings.
    ConnectionBlocTiming timing = m_timing;
    timing.subscribe.localDelay = subscribePause;
    m_connection = std::make_unique<ConnectionBloc>(CloudBrokerSettings{}, nullptr, timing);
    m_toasts = std::make_unique<ToastService>();
    AppRepositories repositories{
        m_store.preferences(),    m_store.location(), m_store.cloudAccount(), m_store.buildNo(),
        m_store.statusMessages(), m_store.pincodes(), m_store.cardIcon()};
    m_app = std::make_unique<AppBloc>(repositories, *m_connection, CardIconCatalogue(), *m_toasts,
                                      m_translations);
    // The active location has to be chosen from the store before the cameras bloc and the QML that
    // depend on it are made.
    QVERIFY(QTest::qWaitFor([this] { return m_app->state().activeLocation.has_value(); }, 5000));
    m_cameras = std::make_unique<CamerasBloc>(*m_app, *m_connection);
    m_network = std::make_unique<QNetworkAccessManager>();
    m_readers = std::make_unique<CameraReaders>(*m_network);
    m_navigator = std::make_unique<AppNavigator>();
    m_navigator->push(QStringLiteral("/main"));
    m_context = std::make_unique<AppContext>(nullptr);
    // Every service is set on the context before AppContext::bind, so the QML created below finds
    // them.
    m_context->setNavigator(m_navigator.get());
    m_context->setTranslationService(&m_translations);
    m_context->setToastService(m_toasts.get());
    m_context->setConnectionBloc(m_connection.get());
    m_context->setAppBloc(m_app.get());
    m_context->setCamerasBloc(m_cameras.get());
    m_context->setPalette(QVariant::fromValue(palette));
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    AppContext::bind(m_engine.get(), m_context.get());
    CameraReadersForeign::bind(m_engine.get(), m_readers.get());

    m_window = std::make_unique<QQuickWindow>();
    // The same size as the Main item below, so the pictures show the whole shell.
    m_window->resize(1040, 786);
    QQmlComponent component(m_engine.get());
    // The URL only gives the inline document a base and a name for errors.
    component.setData("import QtQuick\nimport Fenwa\nMain { width: 1040; height: 786 }",
                      QUrl(QStringLiteral("qrc:/test/Shell.qml")));
    QObject *created = component.create();
    QVERIFY2(created, qPrintable(component.errorString()));
    m_root.reset(qobject_cast<QQuickItem *>(created));
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
    // Cameras read only while the application is in the foreground.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestMainScreens::stop() {
    m_root.reset();
    // Runs the deferred deletions of the destroyed QML items now, before the window, engine and
    // blocs they refer to are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Order is the reverse of start: the window and engine before the context, the context before
    // the blocs it points at, and the connection after the blocs built on it. Safe to run when
    // start never ran, since each reset of an empty pointer does nothing.
    m_window.reset();
    m_engine.reset();
    m_context.reset();
    m_navigator.reset();
    m_readers.reset();
    m_network.reset();
    m_cameras.reset();
    m_app.reset();
    m_connection.reset();
    m_toasts.reset();
}

void TestMainScreens::walkThrough_data() {
    QTest::addColumn<AppPaletteVariant>("variant");
    QTest::newRow("BrelvoLight") << AppPaletteVariant::BrelvoLight;
    QTest::newRow("BrelvoDark") << AppPaletteVariant::BrelvoDark;
}

void TestMainScreens::walkThrough() {
    QFETCH(AppPaletteVariant, variant);
    // The row's tag names the palette in every picture file of this run.
    m_paletteName = QString::fromUtf8(QTest::currentDataTag());
    const AppPalette palette = AppPalette::fromVariant(variant);
    start(palette, 110);
    auto *shell = m_root->property("shell").value<MainBlocAdaptor *>();
    QVERIFY(shell);

    // The release notes since build 110.
    QTRY_VERIFY_WITH_TIMEOUT(
        item(QStringLiteral("changelogDialog")) ||
            findItem(m_window->contentItem(), QStringLiteral("changelogContent")),
        3000);
    shoot(QStringLiteral("changelog"));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTest::qWait(300);

    // The dashboard: five live favourites and a green dot.
    QTRY_COMPARE_WITH_TIMEOUT(
        findItems(m_window->contentItem(), QStringLiteral("functionCard")).size(), 5, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_connection->state().status == ConnectionStatus::established, 10000);
    QQuickItem *dot = item(QStringLiteral("locationInfoDot"));
    QVERIFY(dot);
    // Colour 33 of the palette is the dot's colour while the connection is established.
    QTRY_COMPARE(pixel(dot), palette.colour(33));
    QCOMPARE(item(QStringLiteral("locationInfoName"))->property("text").toString(),
             QStringLiteral("Jansen residence"));
    // The filter button belongs to the rooms tab and is absent on the dashboard.
    QVERIFY(!item(QStringLiteral("mainFilterButton")));
    shoot(QStringLiteral("dashboard"));

    // The location picker's menu.
    click(item(QStringLiteral("dashboardLocationPicker")));
    // One entry per stored location.
    QTRY_COMPARE(
        findItems(m_window->contentItem(), QStringLiteral("dashboardLocationEntry")).size(), 2);
    shoot(QStringLiteral("location-picker"));
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTest::qWait(200);

    // The drawer, and the logout confirmation from its account row.
    click(item(QStringLiteral("dashboardDrawerButton")));
    QTRY_VERIFY(item(QStringLiteral("drawerLocations")));
    shoot(QStringLiteral("drawer"));
    click(item(QStringLiteral("drawerSettings")));
    QTRY_COMPARE(m_navigator->currentRoute(), QStringLiteral("/settings"));
    // Returns to "/main" without waiting for the settings page to be used.
    m_navigator->pop();
    // The drawer closed on the way; until it is gone it takes the taps.
    QTRY_VERIFY(!item(QStringLiteral("drawerLocations")));

    // A final connection error, as its toast shows it.
    m_toasts->add(ToastMessage{TranslationKey::vexoConnect, ToastIcon::error, [] {}});
    QTRY_VERIFY(item(QStringLiteral("toastCard")));
    shoot(QStringLiteral("toast"));
    m_toasts->removeAll();

    // Rooms: the overview lists every room; the filter button is there.
    click(item(QStringLiteral("mainTab2")));
    QTRY_COMPARE(shell->activeTab(), 2);
    QTRY_VERIFY(item(QStringLiteral("roomsOverview")));
    const int allRooms =
        int(findItems(m_window->contentItem(), QStringLiteral("groupedTableRow")).size());
    // Records the unfiltered room count, which the filtered list must later fall below.
    QVERIFY(allRooms >= 4);
    QVERIFY(item(QStringLiteral("mainFilterButton")));
    shoot(QStringLiteral("rooms"));

    // The filter list; picking a section narrows the rooms and resets the tab.
    click(item(QStringLiteral("mainFilterButton")));
    QTRY_VERIFY(shell->isExpanded());
    QTRY_COMPARE(findItems(m_window->contentItem(), QStringLiteral("mainFilterRow")).size(),
                 int(m_app->state().activeLocation->getRoomsSections().size()));
    shoot(QStringLiteral("filter-list"));
    // Row 1 is the house's first section, so the filter becomes "1".
    click(findItems(m_window->contentItem(), QStringLiteral("mainFilterRow")).at(1));
    QTRY_VERIFY(!shell->isExpanded());
    QTRY_COMPARE(m_app->state().roomSectionfilter, std::optional<QString>(QStringLiteral("1")));
    QVERIFY(m_root->property("shell").value<MainBlocAdaptor *>()->filterGlyph() ==
            QStringLiteral("\ue865"));
    QTRY_VERIFY(findItems(m_window->contentItem(), QStringLiteral("groupedTableRow")).size() <
                allRooms);
    QVERIFY(shell->hasFilterEnabled());

    // A room: its functions by category.
    shoot(QStringLiteral("rooms-filtered"));
    // The first room left after filtering.
    click(findItems(m_window->contentItem(), QStringLiteral("groupedTableRow")).first());
    QTRY_VERIFY(item(QStringLiteral("roomPage")));
    QTRY_VERIFY(
        !findItems(m_window->contentItem(), QStringLiteral("functionSectionTitle")).isEmpty());
    shoot(QStringLiteral("room"));
    // A second tap on the tab returns to the overview.
    click(item(QStringLiteral("mainTab2")));
    QTRY_VERIFY(item(QStringLiteral("roomsOverview")));
    // Back to every section through the list's first row.
    click(item(QStringLiteral("mainFilterButton")));
    QTRY_VERIFY(shell->isExpanded());
    QTest::qWait(200);
    // Row 0 is the prepended "0" section, which means every room and turns the filter off.
    click(findItems(m_window->contentItem(), QStringLiteral("mainFilterRow")).at(0));
    QTRY_COMPARE(m_app->state().roomSectionfilter, std::optional<QString>(QStringLiteral("0")));
    QVERIFY(!shell->hasFilterEnabled());

    // Categories.
    click(item(QStringLiteral("mainTab3")));
    QTRY_VERIFY(item(QStringLiteral("categoriesOverview")));
    shoot(QStringLiteral("categories"));
    click(findItems(m_window->contentItem(), QStringLiteral("groupedTableRow")).first());
    QTRY_VERIFY(item(QStringLiteral("categoryPage")));
    shoot(QStringLiteral("category"));

    // Search: the start picture, matches, no match, the clear button.
    click(item(QStringLiteral("mainTab1")));
    QTRY_VERIFY(item(QStringLiteral("searchStart")));
    shoot(QStringLiteral("search-start"));
    QQuickItem *field = item(QStringLiteral("searchField"));
    click(field);
    type(QStringLiteral("LIVING light"));
    QTRY_VERIFY(item(QStringLiteral("searchResults")));
    QVERIFY(!findItems(m_window->contentItem(), QStringLiteral("functionCard")).isEmpty());
    shoot(QStringLiteral("search-results"));
    // Appended to the earlier query, giving one that matches nothing.
    type(QStringLiteral("zzz"));
    QTRY_VERIFY(item(QStringLiteral("searchNoResults")));
    shoot(QStringLiteral("search-no-results"));
    click(item(QStringLiteral("searchClear")));
    QTRY_VERIFY(item(QStringLiteral("searchStart")));
    // Clearing both empties the field and hides the clear button itself.
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(!item(QStringLiteral("searchClear")));

    // Cameras: one page per camera; the full screen opens at the one shown.
    click(item(QStringLiteral("mainTab4")));
    QTRY_VERIFY(item(QStringLiteral("cameraPage")));
    // Gives the fake camera time to serve images before the picture is taken.
    QTest::qWait(800);
    shoot(QStringLiteral("cameras"));
    click(item(QStringLiteral("cameraFullScreenButton")));
    QTRY_COMPARE(m_navigator->currentRoute(), QStringLiteral("/cameraFullscreen"));
    // Index 0 is the first camera, the one shown when the button was tapped.
    QCOMPARE(m_navigator->arguments().toMap().value(QStringLiteral("index")).toInt(), 0);
    QQmlComponent full(m_engine.get());
    full.setData("import QtQuick\nimport Fenwa\nCameraFullScreen { width: 1040; height: 786 }",
                 QUrl(QStringLiteral("qrc:/test/Full.qml")));
    // CameraFullScreen is created here and laid over the shell; it is destroyed once the route is
    // back at "/main".
    std::unique_ptr<QQuickItem> fullScreen(qobject_cast<QQuickItem *>(full.create()));
    QVERIFY2(fullScreen, qPrintable(full.errorString()));
    fullScreen->setParentItem(m_window->contentItem());
    QTest::qWait(800);
    shoot(QStringLiteral("camera-full-screen"));
    click(findItem(fullScreen.get(), QStringLiteral("cameraFullScreenNext")));
    QTRY_COMPARE(findItem(fullScreen.get(), QStringLiteral("cameraFullScreenPages"))
                     ->property("currentIndex")
                     .toInt(),
                 1);
    // With two cameras, index 1 is the last page, so a further Next leaves it there.
    click(findItem(fullScreen.get(), QStringLiteral("cameraFullScreenNext")));
    QTest::qWait(100);
    QCOMPARE(findItem(fullScreen.get(), QStringLiteral("cameraFullScreenPages"))
                 ->property("currentIndex")
                 .toInt(),
             1);
    click(findItem(fullScreen.get(), QStringLiteral("cameraFullScreenClose")));
    QTRY_COMPARE(m_navigator->currentRoute(), QStringLiteral("/main"));
    fullScreen.reset();

    // Back to the dashboard through the bar: the cameras stop reading.
    QVERIFY(!m_camera.requests().isEmpty());
    click(item(QStringLiteral("mainTab0")));
    QTRY_COMPARE(shell->activeTab(), 0);
    QTest::qWait(400);
    // Counted after a 400 ms wait, so requests already in flight are included; over the next 600
    // ms the count must not grow.
    const qsizetype requests = m_camera.requests().size();
    QTest::qWait(600);
    QCOMPARE(m_camera.requests().size(), requests);
}

void TestMainScreens::statusDotFollowsTheConnection_data() {
    walkThrough_data();
}

// The dot beside the location's name, as drawn: green while the unit
// answers; yellow once it is gone and the client tries again (its address
// now a host that never answers a connect); red when the client gives up,
// which also raises the final error's toast with its retry.
void TestMainScreens::statusDotFollowsTheConnection() {
    QFETCH(AppPaletteVariant, variant);
    m_paletteName = QString::fromUtf8(QTest::currentDataTag());
    const AppPalette palette = AppPalette::fromVariant(variant);
    // Each test restarts the limit: the period must be the longer.
    m_timing.tester.periodicInterval = 500ms;
    // The response limit is 300 ms, shorter than the 500 ms period, as the comment above requires.
    m_timing.tester.maxLocalResponseTime = 300ms;
    m_timing.local.connectTimeout = 1500ms;
    start(palette);
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("locationInfoDot")), 5000);
    QQuickItem *dot = item(QStringLiteral("locationInfoDot"));
    QTRY_COMPARE_WITH_TIMEOUT(pixel(dot), palette.colour(33), 10000);

    m_unit.stop();
    testsupport::BlackHole gone;
    // Takes the unit's host and port, so the client's attempts to reconnect reach a host that
    // never answers a connect.
    QVERIFY2(gone.open(MainScreensUnitHost, LocalConnection::port), qPrintable(gone.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(pixel(dot), palette.colour(34), 10000);
    QCOMPARE(m_connection->state().status, ConnectionStatus::retrying);
    // Longer timeout, because the client first goes through its retries, each allowed a 1500 ms
    // connect timeout.
    QTRY_COMPARE_WITH_TIMEOUT(pixel(dot), palette.colour(32), 20000);
    QCOMPARE(m_connection->state().status, ConnectionStatus::error);
    QTRY_VERIFY(item(QStringLiteral("toastCard")));
    shoot(QStringLiteral("final-error"));
}

// A favourite held and dragged on the dashboard lands where it is dropped,
// and the new order is the location's, in the store too.
void TestMainScreens::draggedFavouriteIsStored() {
    m_paletteName = QStringLiteral("drag");
    start(AppPalette::fromVariant(AppPaletteVariant::BrelvoLight));
    QTRY_COMPARE_WITH_TIMEOUT(
        findItems(m_window->contentItem(), QStringLiteral("functionCell")).size(), 5, 5000);
    const QList<int> before = m_app->state().activeLocation->favorites;
    const QList<QQuickItem *> cells =
        findItems(m_window->contentItem(), QStringLiteral("functionCell"));
    const auto centreOf = [](QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    const QPoint first = centreOf(cells.at(0));
    const QPoint third = centreOf(cells.at(2));
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, first);
    // The press is held until the first cell reports pickedAt 0 before any move.
    QTRY_COMPARE(cells.at(0)->property("pickedAt").toInt(), 0);
    // Eight moves with 30 ms between them, from the first cell's centre to the third's; step 4 is
    // halfway between them.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(m_window.get(), first + (third - first) * step / 8, 30);
    QTest::qWait(250);
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, third, 20);

    // The first favourite dropped on the third's place: [b0,b1,b2,b3,b4] becomes [b1,b2,b0,b3,b4].
    const QList<int> after{before[1], before[2], before[0], before[3], before[4]};
    QTRY_COMPARE(m_app->state().activeLocation->favorites, after);
    // Read back from the store, where this location sorts first by last use.
    QTRY_COMPARE(m_store.location().getAllAndSortViaLastUsed().first().favorites, after);
}

// While the subscriptions are paced, opening a room tab makes the unit get
// that room's subscriptions next.
void TestMainScreens::roomTabGivesItsFunctionsPriority() {
    m_paletteName = QStringLiteral("priority");
    // Cleared before start, so the first subscription frame after connecting is the one counted.
    QVERIFY(m_unit.clearFrames());
    // Subscriptions are spaced 150 ms apart, slow enough for the room tab to reorder those still
    // waiting.
    start(AppPalette::fromVariant(AppPaletteVariant::BrelvoLight), currentBuildNo(), 150ms);
    auto *shell = m_root->property("shell").value<MainBlocAdaptor *>();
    // Command 0x03 marks the subscription frames counted below; waiting for one means the pacing
    // has begun.
    QCOMPARE(m_unit.waitForFrames(1, 0x03, 10000).size(), 1);

    // Calls the shell directly rather than tapping the tab.
    shell->tabChanged(2);
    QTRY_VERIFY(item(QStringLiteral("roomsOverview")));
    // The last room of the overview with functions to subscribe: they come
    // last in the configuration.
    const QList<QQuickItem *> rows =
        findItems(m_window->contentItem(), QStringLiteral("groupedTableRow"));
    QVERIFY(rows.size() >= 2);
    QQuickItem *row = nullptr;
    QList<VexoFunction> roomFunctions;
    // Walks from the last row upward and stops at the first room that has non-camera functions;
    // cameras are left out of the count.
    for (qsizetype i = rows.size() - 1; i >= 0 && roomFunctions.isEmpty(); --i) {
        row = rows.at(i);
        const QString room =
            findItem(row, QStringLiteral("groupedTableRowTitle"))->property("text").toString();
        for (const VexoFunction &function : m_app->state().activeLocation->functions) {
            if (function.room == room && function.category() != FunctionCategory::CAMERA)
                roomFunctions.append(function);
        }
    }
    QVERIFY(!roomFunctions.isEmpty());
    click(row);
    QTRY_VERIFY(item(QStringLiteral("roomPage")));
    const QList<testsupport::ReceivedFrame> before = m_unit.frames();
    // The sequence number of the last frame before the room opened; only later frames count.
    const int seen = before.isEmpty() ? 0 : before.last().seq;

    // The next subscriptions on the wire are that room's (the first may
    // have been on its way already).
    QList<testsupport::ReceivedFrame> after;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            after.clear();
            for (const testsupport::ReceivedFrame &frame : m_unit.frames(seen)) {
                if (frame.seq > seen && frame.command() == 0x03)
                    after.append(frame);
            }
            return after.size() >= roomFunctions.size();
        }(),
        20000);
    // Starts at 1, since the first frame may already have been on its way. Each payload must match
    // a room function by unit (byte 1), type (byte 2) and load (bytes 3 and 4). The load may be in
    // either byte order: bytes 00 05 give 5 one way and 1280 the other.
    for (qsizetype i = 1; i < roomFunctions.size(); ++i) {
        const QByteArray payload = after.at(i).payload;
        bool inRoom = false;
        for (const VexoFunction &function : roomFunctions) {
            const int load = (quint8(payload.at(3)) << 8) | quint8(payload.at(4));
            const int swapped = (quint8(payload.at(4)) << 8) | quint8(payload.at(3));
            if (quint8(payload.at(1)) == function.address.centralUnit &&
                quint8(payload.at(2)) == function.address.vexoFunctionType &&
                (load == function.address.load || swapped == function.address.load))
                inRoom = true;
        }
        // On failure, the payload is printed as spaced hex.
        QVERIFY2(inRoom, payload.toHex(' ').constData());
    }
}

QTEST_MAIN(TestMainScreens)
#include "tst_main_screens.moc"
