// AppBloc against the real store in a temporary directory, the real
// ConnectionBloc talking to a fake central unit (Vexo and its configuration
// web server), and an HTTPS fake of the cloud REST API.

#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"

#include "persistence/records/simple_entities.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/black_hole.h"
#include "support/fake_central_unit.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/log_capture.h"
#include "support/test_certificates.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using testsupport::FakeCentralUnit;
using testsupport::FakeCloudApi;
using testsupport::waitForTask;
using namespace std::chrono_literals;

namespace {

// Each fake listens on its own loopback address; a location pointing at RefusingHost ends with
// ConnectionStatus::error, which several tests use as a failed connection.
const QString UnitHost = QStringLiteral("127.0.0.74");
const QString RefusingHost = QStringLiteral("127.0.0.75"); // nothing listens
const QString CloudHost = QStringLiteral("127.0.0.76");
// A broker that never answers: cloud connections stay pending for the
// whole of a test.
const QString BrokerHost = QStringLiteral("127.0.0.77");

// The paths the bloc asks the unit's web server for; serveHouse writes files of these names into
// guiDir_, which the fake unit serves.
const QString ListPath = QStringLiteral("/gui_files/Fenwa_V2.txt");
const QString HousePath = QStringLiteral("/gui_files/House.gui");
// The list id under which the list file and the cloud list name the house; every stored location
// carries it, and a listing with another id is treated as not listed (see the "not listed" rows of
// updateCheck).
const int HouseIdInTarnel = 5;
// Used to build the cloud route paths; connectToStoredLocation spells the installation id out in
// its expected path.
const int CloudInstallationId = 4242;
const int CloudConfigurationId = 31;

// When the stored configurations were parsed, and "now" for the bloc.
const QDateTime ParsedAt(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);
// The bloc's clock is pinned to this moment in startBloc, so the expected lastUsed, dateAdded and
// parse times of updated locations can be compared exactly with Now.
const QDateTime Now(QDate(2024, 6, 1), QTime(9, 30), Qt::UTC);

// The 17 reappears in the device path that logout deletes and at the end of the cloud user name
// checked in connectToStoredLocation.
const CloudAccount Account{QStringLiteral("anna@example.org"),
                           QStringLiteral("Anna"),
                           QStringLiteral("de Vries"),
                           true,
                           17,
                           QStringLiteral("Xr4kq9Lm2Wp7Zt1B")};

// The house fixture supplies the functions the tests look up by name (Shutter, Dishwasher,
// Kitchen, Curtains) and at least one camera, which getFunctionsWithoutCameras removes.
ParsedXML houseConfiguration() {
    return parseDecodedXML(testsupport::fixtureText(QStringLiteral("house.xml")));
}

// A configuration different from the house: two lights in one hall.
ParsedXML cottageConfiguration() {
    // Stored locations default to this small configuration, so an applied update is visible as the
    // functions changing to the house's.
    return parseDecodedXML(QStringLiteral(
        R"(<GUI name="Cottage" centrales="1" password="0" dag="2" maand="1" jaar="2023">)"
        R"(<PAGES><PAGE naam="Hall"><ITEMS>)"
        R"(<ITEM name="Hall light" cen="1" fnc="1" ld="1" icon="1"/>)"
        R"(<ITEM name="Porch light" cen="1" fnc="1" ld="3" icon="1"/>)"
        R"(</ITEMS></PAGE></PAGES></GUI>)"));
}

// A linear search by name; qFatal aborts the whole run instead of failing one test, so names used
// here must exist in the fixture.
int functionId(const ParsedXML &configuration, const QString &name) {
    for (const VexoFunction &function : configuration.functions) {
        if (function.name == name)
            return function.id();
    }
    qFatal("no function %s", qPrintable(name));
}

// Reduces functions to their ids so favourite lists and subscribe queues can be compared with
// plain integer lists.
QList<int> ids(const QList<VexoFunction> &functions) {
    QList<int> result;
    for (const VexoFunction &function : functions)
        result.append(function.id());
    return result;
}

QList<qint64> locationIds(const QList<Location> &locations) {
    QList<qint64> result;
    for (const Location &location : locations)
        result.append(location.id);
    return result;
}

// A stored location as the set-up makes it; tarnelversion is not stored, so
// it is left out here to compare with what the store gives back.
Location makeLocation(qint64 id, const ParsedXML &configuration, const QDateTime &lastUsed) {
    // dateAdded is put 30 days before lastUsed, and the parse time is ParsedAt, the point the
    // update check compares listed timestamps against.
    Location location;
    location.id = id;
    location.name = QStringLiteral("Location %1").arg(id);
    location.lastUsed = lastUsed;
    location.configName = configuration.configName;
    location.functions = configuration.functions;
    location.idInTarnel = HouseIdInTarnel;
    location.tarnelXmlConfigParsed = ParsedAt;
    location.groups = configuration.groups;
    location.roomSections = configuration.roomSections;
    location.passwordProtection = configuration.passwordProtection;
    location.dateAdded = lastUsed.addDays(-30);
    location.showError = configuration.showError;
    return location;
}

Location localLocation(qint64 id, const QString &ipAddress, const QDateTime &lastUsed,
                       const ParsedXML &configuration = cottageConfiguration()) {
    Location location = makeLocation(id, configuration, lastUsed);
    // The local options take the configuration's creation date and central units, so they follow
    // whichever configuration the location was built from.
    location.localConnectionOptions =
        LocalConnectionOptions{ipAddress, configuration.creationDate, configuration.centrales};
    return location;
}

Location cloudLocation(qint64 id, const QDateTime &lastUsed,
                       const ParsedXML &configuration = cottageConfiguration()) {
    Location location = makeLocation(id, configuration, lastUsed);
    location.cloudConnectionOptions = CloudConnectionOptions{
        Account.amqpUsername(),     Account.devicePassword, Account.email, CloudInstallationId, 77,
        configuration.creationDate, configuration.centrales};
    return location;
}

// The demo installation: createdLocationBecomesActiveWithoutConnecting expects it to become active
// while staying out of the location list and the store.
Location demoLocation() {
    return localLocation(99999, UnitHost, Now.addDays(-1));
}

// Records each navigation as "push" or "reset" plus the route, in call order, and reports every
// navigation as successful.
class RecordingNavigator : public Navigator {
public:
    QStringList routes; // "push <route>" or "reset <route>"

    bool push(const QString &route, const QVariant &) override {
        routes.append(QStringLiteral("push ") + route);
        return true;
    }
    bool pushAndRemoveAll(const QString &route, const QVariant &) override {
        routes.append(QStringLiteral("reset ") + route);
        return true;
    }
};

// A one-entry cloud configuration list; the timestamp decides whether the listed configuration is
// newer than the stored parse, and idInTarnel must equal the location's list id for the entry to
// count.
QByteArray cloudConfigurationList(qint64 timestamp, int idInTarnel) {
    const QJsonArray list{QJsonObject{{"configurationID", CloudConfigurationId},
                                      {"name", "House"},
                                      {"kmrNumber", 40730},
                                      {"tarnelTimestamp", timestamp},
                                      {"idInTarnel", idInTarnel}}};
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

} // namespace

// Needed so roomSorting_data can put RoomSortingOptions in a QTest data column.
Q_DECLARE_METATYPE(RoomSortingOptions)

class TestAppBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithoutLocationsAndConnectsNothing();
    void startsWithTheLastUsedLocation();

    void updateCheck_data();
    void updateCheck();
    void failedUpdateCheckEndsSilently_data();
    void failedUpdateCheckEndsSilently();
    void downloadedConfigurationIsDroppedWhenItsLocationIsNoLongerActive();
    void downloadedConfigurationKeepsFavouritesChangedMeanwhile();
    void largeConfigurationLeavesTheEventLoopTurning();

    void selectingALocation_data();
    void selectingALocation();
    void selectingAnUnknownLocationChangesNothing();
    void createdLocationBecomesActiveWithoutConnecting_data();
    void createdLocationBecomesActiveWithoutConnecting();
    void locationsUpdated_data();
    void locationsUpdated();
    void connectToStoredLocation();

    void favouriteStarTogglesAndKeepsTheUsersOrder();
    void favouritesOrderChanged();
    void eventsOnTheActiveLocationNeedOne();

    void cloudAccountCreated();
    void logout_data();
    void logout();
    void resetForgetsAllButCodesAndCardIcons();

    void resumedApplicationRetriesOnlyAFailedConnection_data();
    void resumedApplicationRetriesOnlyAFailedConnection();
    void subscribePriorityFollowsTheScreen_data();
    void subscribePriorityFollowsTheScreen();
    void roomSorting_data();
    void roomSorting();
    void cardIconChanged();
    void roomSectionFilter();

private:
    // Bundles the store's repositories in the order AppRepositories declares them.
    AppRepositories repositories();
    void startBloc(AppBlocOptions options = {});
    void stopBloc();
    void seed(const QList<Location> &locations);
    void serveHouse(qint64 timestamp, int idInTarnel = HouseIdInTarnel);
    void routeCloudHouse(qint64 timestamp, int idInTarnel = HouseIdInTarnel);
    int unitRequests(const QString &path);
    int cloudRequests(const QString &path);
    bool writeGuiFile(const QString &name, const QByteArray &bytes);
    QList<TranslationKey> toastKeys() const;

    // Opened in init and closed in cleanup, so each test starts from its own store; reopen reads
    // back what a stopped bloc wrote.
    testsupport::AppStore store_;
    // Holds the files the fake unit serves; init empties it before each test.
    QTemporaryDir guiDir_;
    FakeCentralUnit unit_;
    testsupport::TestCertificates certificates_;
    FakeCloudApi cloud_;
    testsupport::BlackHole broker_;
    TranslationService translations_;
    std::unique_ptr<ToastService> toastService_;
    // Every toast the service emits during the current test, in order; cleared in init.
    QList<ToastMessage> toasts_;
    // Created in init and destroyed in cleanup after bloc_, the object the bloc was given.
    std::unique_ptr<ConnectionBloc> connection_;
    // Built only by startBloc, so a test can seed the store before the bloc reads it.
    std::unique_ptr<AppBloc> bloc_;
};

// The fakes start once for the whole run; the cloud fake serves HTTPS with a certificate made for
// CloudHost, whose CA startBloc hands to the bloc.
void TestAppBloc::initTestCase() {
    QVERIFY(guiDir_.isValid());
    QVERIFY2(unit_.start(UnitHost, {QStringLiteral("--gui-dir"), guiDir_.path()}),
             qPrintable(unit_.errorString()));
    QString error;
    QVERIFY2(certificates_.make({CloudHost}, &error), qPrintable(error));
    QVERIFY2(cloud_.start(CloudHost, certificates_.certificateFile(), certificates_.keyFile()),
             qPrintable(cloud_.error()));
    QVERIFY2(broker_.open(BrokerHost, 5671), qPrintable(broker_.errorString()));
}

void TestAppBloc::init() {
    // Both fakes forget routes and recorded requests, and the served files are deleted, so one
    // test's list or configuration file cannot answer another's.
    QVERIFY(unit_.reset());
    QVERIFY(cloud_.reset());
    for (const QString &name : QDir(guiDir_.path()).entryList(QDir::Files))
        QVERIFY(QFile::remove(guiDir_.path() + u'/' + name));
    // eventsOnTheActiveLocationNeedOne expects the location box to hold nothing when a test
    // starts.
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));

    toasts_.clear();
    // A fresh service per test; its toasts are gathered in toasts_ for toastKeys and the icon
    // checks.
    toastService_ = std::make_unique<ToastService>();
    connect(toastService_.get(), &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { toasts_.append(message); });

    // One connection attempt with a 60 s limit against the silent broker keeps a cloud connection
    // pending for the whole test, and a 50 ms close limit bounds how long closing it may take.
    CloudBrokerSettings broker;
    broker.host = BrokerHost;
    broker.connectionAttempts = 1;
    broker.attemptTimeLimit = 60s;
    broker.closeTimeLimit = 50ms;
    ConnectionBlocTiming timing;
    // The first test answer is the first frame of a local connection, which
    // starts the subscriptions.
    timing.tester.periodicInterval = 200ms;
    // One subscription and then a long pause, so that the order of what is
    // still queued can be looked at.
    timing.subscribe.localDelay = 10min;
    // With these 10-minute delays and response time, nothing beyond the first subscription goes
    // out or times out within a test, so the queue order stays observable.
    timing.subscribe.cloudDelay = 10min;
    timing.subscribe.maxResponseTime = 10min;
    connection_ = std::make_unique<ConnectionBloc>(broker, nullptr, timing);
}

void TestAppBloc::cleanup() {
    stopBloc();
    connection_.reset();
    toastService_.reset();
    store_.close();
}

AppRepositories TestAppBloc::repositories() {
    // The argument order must match the declaration of AppRepositories.
    return {store_.preferences(),    store_.location(), store_.cloudAccount(), store_.buildNo(),
            store_.statusMessages(), store_.pincodes(), store_.cardIcon()};
}

// Creates the bloc on the stored data and waits until it has read them.
void TestAppBloc::startBloc(AppBlocOptions options) {
    // The cloud API points at the HTTPS fake and trusts its CA; now always returns Now so dates
    // written by the bloc are predictable.
    options.cloudApi = CloudApi(QUrl(cloud_.baseUrl()), certificates_.ca());
    options.now = [] { return Now; };
    bloc_ = std::make_unique<AppBloc>(repositories(), *connection_, CardIconCatalogue(),
                                      *toastService_, translations_, std::move(options));
    // The spy is made after the constructor returns, so this relies on the first state being
    // published later from the event loop.
    QSignalSpy started(bloc_.get(), &BlocBase::stateChanged);
    // The stored preferences differ from the initial ones, so AppInit always publishes.
    QVERIFY(started.wait(5000));
}

void TestAppBloc::stopBloc() {
    // Tests stop the bloc before reopening the store, so what the store reads back is whatever the
    // bloc wrote.
    bloc_.reset();
}

void TestAppBloc::seed(const QList<Location> &locations) {
    // Blocks until the save has finished, so the bloc reads the seeded locations on start.
    waitForTask(store_.location().saveAll(locations));
}

bool TestAppBloc::writeGuiFile(const QString &name, const QByteArray &bytes) {
    QFile file(guiDir_.path() + u'/' + name);
    // Fails on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The unit lists the house under `idInTarnel`, written at `timestamp`.
void TestAppBloc::serveHouse(qint64 timestamp, int idInTarnel) {
    QVERIFY(writeGuiFile(QStringLiteral("House.gui"),
                         testsupport::guiFileOfFixture(QStringLiteral("house.xml"))));
    QVERIFY(writeGuiFile(
        QStringLiteral("Fenwa_V2.txt"),
        QStringLiteral("KV\nHouse;%1;%2\nKV\n").arg(timestamp).arg(idInTarnel).toUtf8()));
}

// Routes both calls of a cloud check: the installation's configuration list, then the
// configuration's data, which is the house fixture.
void TestAppBloc::routeCloudHouse(qint64 timestamp, int idInTarnel) {
    QVERIFY(
        cloud_.route(QStringLiteral("GET"),
                     QStringLiteral("/api/installation/%1/configuration/").arg(CloudInstallationId),
                     200, cloudConfigurationList(timestamp, idInTarnel)));
    QVERIFY(cloud_.route(QStringLiteral("GET"),
                         QStringLiteral("/api/configuration/%1/data/").arg(CloudConfigurationId),
                         200, testsupport::guiFileOfFixture(QStringLiteral("house.xml"))));
}

int TestAppBloc::unitRequests(const QString &path) {
    // Counts requests made to exactly this path since the last reset of the unit.
    return int(unit_.httpRequestPaths().count(path));
}

// Counts cloud requests to the given path, whatever their method.
int TestAppBloc::cloudRequests(const QString &path) {
    int count = 0;
    for (const testsupport::RecordedRequest &request : cloud_.requests())
        count += request.path == path ? 1 : 0;
    return count;
}

QList<TranslationKey> TestAppBloc::toastKeys() const {
    QList<TranslationKey> keys;
    for (const ToastMessage &message : toasts_)
        keys.append(message.key);
    return keys;
}

// ---------------------------------------------------------------- start-up

void TestAppBloc::startsWithoutLocationsAndConnectsNothing() {
    // The bloc publishes its state as soon as it has read the empty store.
    startBloc();
    QCOMPARE(bloc_->state().locations, QList<Location>());
    QVERIFY(!bloc_->state().activeLocation);
    QVERIFY(!bloc_->state().activeAccount);
    QCOMPARE(bloc_->state().preferences, Preferences()); // the stored defaults
    // The pause gives the bloc time to start anything, so the checks after it show that no
    // connection and no unit request was made.
    QTest::qWait(200);
    QCOMPARE(connection_->state(), ConnectionState::initial());
    QCOMPARE(unit_.httpRequestPaths(), QStringList());
}

void TestAppBloc::startsWithTheLastUsedLocation() {
    const ParsedXML house = houseConfiguration();
    Location recent = localLocation(2, UnitHost, Now.addDays(-1), house);
    recent.favorites = {functionId(house, "Shutter"), functionId(house, "Dishwasher")};
    const Location older = localLocation(1, RefusingHost, Now.addDays(-3));
    const Location hidden = [] {
        Location location = cloudLocation(3, Now);
        location.hidden = true;
        return location;
    }();
    // Seeded in no particular order; the bloc lists the remaining locations newest-used first and
    // leaves out the hidden one, even though its lastUsed is the most recent.
    seed({older, hidden, recent});
    const Preferences preferences{RoomSortingOptions::alphabetical, TranslationLocale::nl_NL,
                                  AppPaletteVariant::BrelvoLight};
    waitForTask(store_.preferences().save(preferences));
    waitForTask(store_.cloudAccount().save(Account));

    startBloc();
    const AppState &state = bloc_->state();
    QCOMPARE(locationIds(state.locations), QList<qint64>({2, 1}));
    QCOMPARE(state.activeLocation, std::make_optional(recent));
    QCOMPARE(state.activeAccount, std::make_optional(Account));
    QCOMPARE(state.preferences, preferences);

    // Connects to it, the camera left out, the favourites subscribed first.
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    // The local options come from the active location: its address, its functions minus cameras,
    // and its configuration's central units.
    const std::optional<VexoLocalConnectionOptions> &options =
        connection_->state().localConnectionOptions;
    QVERIFY(options);
    QCOMPARE(options->ipAddress, UnitHost);
    QCOMPARE(options->functions, recent.getFunctionsWithoutCameras());
    QVERIFY(options->functions.size() < recent.functions.size());
    QCOMPARE(options->kmrNumber, 40731);
    QCOMPARE(options->xmlCentrales, house.centrales);
    // Only the first subscription goes out because init set a 10-minute pause before the next.
    const QList<testsupport::ReceivedFrame> subscriptions = unit_.waitForFrames(1, 0x03);
    QCOMPARE(subscriptions.size(), 1);
    QCOMPARE(subscriptions.first().payload.mid(1, 4), QByteArray::fromHex("01060001")); // Shutter
    // Shutter, the first favourite, has been subscribed, so Dishwasher, the second, now heads the
    // queue.
    QCOMPARE(connection_->subscribeQueue().queue().first().id(), recent.favorites.at(1));

    // ... and checks its configuration.
    QTRY_COMPARE(unitRequests(ListPath), 1);
}

// ------------------------------------------------------------ update check

void TestAppBloc::updateCheck_data() {
    QTest::addColumn<bool>("cloud");
    // Positive ages mean the listed configuration is newer than ParsedAt, the stored parse time.
    QTest::addColumn<qint64>("ageMs"); // of the source's configuration, from the stored one's parse
    QTest::addColumn<int>("listedId");
    QTest::addColumn<bool>("showUpdate"); // a refresh after start-up
    QTest::addColumn<bool>("applied");

    // A list id that differs from the stored location's, so the listed configuration is not its
    // own.
    const int other = HouseIdInTarnel + 1;
    // The rows show the rule: a local listing is applied only when strictly newer, a cloud one
    // when newer by even 1 ms, and either one when shown on request, but never when listed under
    // another id.
    QTest::newRow("local: newer") << false << qint64(60000) << HouseIdInTarnel << false << true;
    QTest::newRow("local: as old") << false << qint64(0) << HouseIdInTarnel << false << false;
    QTest::newRow("local: older") << false << qint64(-60000) << HouseIdInTarnel << false << false;
    QTest::newRow("local: as old, shown on request")
        << false << qint64(0) << HouseIdInTarnel << true << true;
    QTest::newRow("local: not listed, even on request")
        << false << qint64(60000) << other << true << false;
    QTest::newRow("cloud: newer") << true << qint64(1) << HouseIdInTarnel << false << true;
    QTest::newRow("cloud: older") << true << qint64(-60000) << HouseIdInTarnel << false << false;
    QTest::newRow("cloud: older, shown on request")
        << true << qint64(-60000) << HouseIdInTarnel << true << true;
    QTest::newRow("cloud: not listed") << true << qint64(60000) << other << false << false;
}

void TestAppBloc::updateCheck() {
    QFETCH(bool, cloud);
    QFETCH(qint64, ageMs);
    QFETCH(int, listedId);
    QFETCH(bool, showUpdate);
    QFETCH(bool, applied);

    // For example, an ageMs of 60000 puts the listed configuration one minute after the stored
    // parse.
    const qint64 timestamp = ParsedAt.toMSecsSinceEpoch() + ageMs;
    const QString listPath =
        cloud ? QStringLiteral("/api/installation/%1/configuration/").arg(CloudInstallationId)
              : ListPath;
    const QString filePath =
        cloud ? QStringLiteral("/api/configuration/%1/data/").arg(CloudConfigurationId) : HousePath;
    // Counts requests on the side the location uses: the fake unit for local, the cloud fake for
    // cloud.
    auto requests = [&](const QString &path) {
        return cloud ? cloudRequests(path) : unitRequests(path);
    };
    if (cloud)
        routeCloudHouse(timestamp, listedId);
    else
        serveHouse(timestamp, listedId);

    const ParsedXML cottage = cottageConfiguration();
    // The alias and favourite are set so the expected location below can show they survive an
    // applied update.
    Location stored =
        cloud ? cloudLocation(7, Now.addDays(-2)) : localLocation(7, UnitHost, Now.addDays(-2));
    stored.alias = QStringLiteral("Weekend");
    stored.favorites = {functionId(cottage, "Porch light")};
    seed({stored});
    waitForTask(store_.cloudAccount().save(Account));

    startBloc();
    // The check run at start-up reads the list exactly once.
    QTRY_COMPARE(requests(listPath), 1);
    // A refresh with showUpdate set makes a second, separate check, which can apply a listing the
    // start-up check ignored.
    if (showUpdate) {
        // Once the start-up check is over.
        QTest::qWait(200);
        bloc_->add(LocationRefreshRequested{*bloc_->state().activeLocation, true});
        QTRY_COMPARE(requests(listPath), 2);
    }

    // A skipped update downloads no configuration file, shows no toast and leaves the location as
    // stored.
    if (!applied) {
        QTest::qWait(300);
        QCOMPARE(requests(filePath), 0);
        QCOMPARE(toasts_.size(), 0);
        QCOMPARE(bloc_->state().activeLocation, std::make_optional(stored));
        return;
    }

    const ParsedXML house = houseConfiguration();
    // The functions change from the cottage's to the house's once the update is applied.
    QTRY_VERIFY(bloc_->state().activeLocation->functions != stored.functions);
    QCOMPARE(requests(filePath), 1);
    QCOMPARE(toastKeys(),
             QList<TranslationKey>{TranslationKey::vexoTarnelConfigurationHasBeenEdited});
    QCOMPARE(toasts_.first().icon, ToastIcon::info);

    // The alias, favourites, id and connection options are kept from the stored location; the
    // configuration fields come from the house, and the dates written by the bloc are Now.
    Location expected = stored.copyWith({.configName = house.configName,
                                         .dateAdded = Now,
                                         .functions = house.functions,
                                         .groups = house.groups,
                                         .lastUsed = Now,
                                         .passwordProtection = house.passwordProtection,
                                         .tarnelXmlConfigParsed = Now,
                                         .tarnelversion = house.tarnelversion,
                                         .roomSections = house.roomSections,
                                         .showError = house.showError});
    QCOMPARE(bloc_->state().activeLocation, std::make_optional(expected));
    QCOMPARE(bloc_->state().locations, QList<Location>{expected});
    // Each cloud call, list and data alike, carries the account's basic authorisation.
    if (cloud) {
        for (const testsupport::RecordedRequest &request : cloud_.requests())
            QCOMPARE(request.headerValues(QStringLiteral("Authorization")),
                     QStringList{Account.basicAuth()});
    }

    // Reconnected with the new functions.
    const auto connectedFunctions = [&]() -> QList<VexoFunction> {
        const ConnectionState &state = connection_->state();
        if (cloud)
            return state.cloudConnectionOptions ? state.cloudConnectionOptions->functions
                                                : QList<VexoFunction>();
        return state.localConnectionOptions ? state.localConnectionOptions->functions
                                            : QList<VexoFunction>();
    };
    // After the update the connection is remade with the new functions, cameras left out.
    QTRY_COMPARE(connectedFunctions(), expected.getFunctionsWithoutCameras());

    // Stored, without the version text, which is never stored.
    stopBloc();
    QVERIFY2(store_.reopen(), qPrintable(store_.errorString()));
    // The version text is known only in memory, so the stored copy is compared without it.
    expected.tarnelversion.reset();
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(), QList<Location>{expected});
}

void TestAppBloc::failedUpdateCheckEndsSilently_data() {
    QTest::addColumn<bool>("cloud");
    QTest::addColumn<QByteArray>("listAnswer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed");
    // The toast appears once the listing is judged newer, which is why only rows that fail while
    // reading the configuration file expect it.
    QTest::addColumn<bool>("toasted");                 // the toast comes before the download
    QTest::addColumn<QByteArray>("configurationFile"); // the local unit's Broken.gui

    // One byte that cannot be decoded as a configuration file.
    const QByteArray broken("\x01", 1);
    // The timestamp lies far after the stored parse, so the bloc judges the listing newer and
    // downloads Broken.gui.
    const QByteArray listingBroken("KV\nBroken;99999999999999;5\nKV\n");
    QTest::newRow("local: bad list file")
        << false << QByteArray("KV\nHouse;12a;5\nKV\n") << 200
        << "CheckLocalConfigUpdateException {error: LocalConfigurationsParseException: Invalid "
           "configuration line}"
        << false << broken;
    // Appending kListFileLimit newlines after the entry makes the answer larger than the limit, so
    // the read stops with an HttpException.
    QTest::newRow("local: list file over its limit")
        << false
        << QByteArray("KV\nBroken;99999999999999;5\n") +
               QByteArray(LocalApi::kListFileLimit, '\n') + QByteArray("KV\n")
        << 200
        << QStringLiteral("CheckLocalConfigUpdateException {error: HttpException: answer larger "
                          "than %1 bytes (GET http://%2:55959/gui_files/Fenwa_V2.txt)}")
               .arg(LocalApi::kListFileLimit)
               .arg(UnitHost)
        << false << broken;
    QTest::newRow("local: bad configuration file")
        << false << listingBroken << 200
        << "CheckLocalConfigUpdateException {error: XMLDecodeException}" << true << broken;
    // One byte more than kConfigurationFileLimit is the smallest answer that exceeds the limit.
    QTest::newRow("local: configuration file over its limit")
        << false << listingBroken << 200
        << QStringLiteral("CheckLocalConfigUpdateException {error: HttpException: answer larger "
                          "than %1 bytes (GET http://%2:55959/gui_files/Broken.gui)}")
               .arg(kConfigurationFileLimit)
               .arg(UnitHost)
        << true << QByteArray(kConfigurationFileLimit + 1, '\xff');
    // The cloud rows fail on the list, so no download starts and no toast is expected; only a
    // prefix of the message is matched.
    QTest::newRow("cloud: server error")
        << true << QByteArray("oops") << 500
        << "CheckCloudConfigUpdateException{error: HttpException: " << false << broken;
    QTest::newRow("cloud: answer of the wrong shape")
        << true << QByteArray(R"({"configurations": 3})") << 200
        << "CheckCloudConfigUpdateException{error: JsonTypeError: " << false << broken;
}

void TestAppBloc::failedUpdateCheckEndsSilently() {
    QFETCH(bool, cloud);
    QFETCH(QByteArray, listAnswer);
    QFETCH(int, status);
    QFETCH(QString, printed);
    QFETCH(bool, toasted);
    QFETCH(QByteArray, configurationFile);

    if (cloud) {
        QVERIFY(cloud_.route(
            QStringLiteral("GET"),
            QStringLiteral("/api/installation/%1/configuration/").arg(CloudInstallationId), status,
            listAnswer));
    } else {
        // The list file is written as given, without serveHouse, so broken listings reach the bloc
        // unchanged.
        QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), listAnswer));
        QVERIFY(writeGuiFile(QStringLiteral("Broken.gui"), configurationFile));
    }
    // lastUsed is Now, so a location left untouched compares equal to what was seeded.
    const Location stored = cloud ? cloudLocation(7, Now) : localLocation(7, UnitHost, Now);
    seed({stored});
    waitForTask(store_.cloudAccount().save(Account));

    // Captures log messages, so the test can wait for the printed error and show them all if it
    // never appears.
    testsupport::LogCapture log;
    startBloc();
    QTRY_VERIFY2(log.contains(printed), qPrintable(log.messages().join(u'\n')));
    // Gives a late toast time to arrive before the toasts are counted.
    QTest::qWait(100);
    QCOMPARE(toastKeys(),
             toasted ? QList<TranslationKey>{TranslationKey::vexoTarnelConfigurationHasBeenEdited}
                     : QList<TranslationKey>());
    // A failed check leaves the location unchanged both in the state and in the store.
    QCOMPARE(bloc_->state().activeLocation, std::make_optional(stored));
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(), QList<Location>{stored});
    // The connection asked for before the check stays.
    QVERIFY(cloud ? bool(connection_->state().cloudConnectionOptions)
                  : bool(connection_->state().localConnectionOptions));
}

void TestAppBloc::downloadedConfigurationIsDroppedWhenItsLocationIsNoLongerActive() {
    // Now's timestamp is newer than ParsedAt, so the start-up check downloads the house.
    serveHouse(Now.toMSecsSinceEpoch());
    const Location checked = localLocation(1, UnitHost, Now.addDays(-1));
    const Location other = localLocation(2, RefusingHost, Now.addDays(-2));
    seed({checked, other});

    startBloc();
    // The check of the first location is under way when the user picks the other.
    bloc_->add(AppLocationSelected{other.id});
    // The download finishes after the selection; the pause lets the bloc handle its result.
    QTRY_COMPARE(unitRequests(HousePath), 1);
    QTest::qWait(300);

    // Selecting sets lastUsed to Now and moves the location to the end of the state list; the
    // store, sorted by last use, puts it first, and the checked location keeps its old
    // configuration.
    const Location selected = other.copyWith({.lastUsed = Now});
    QCOMPARE(bloc_->state().activeLocation, std::make_optional(selected));
    QCOMPARE(bloc_->state().locations, QList<Location>({checked, selected}));
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(), QList<Location>({selected, checked}));
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, RefusingHost);
}

void TestAppBloc::downloadedConfigurationKeepsFavouritesChangedMeanwhile() {
    // The listing is newer, so the house is downloaded and applied after the tap below.
    serveHouse(Now.toMSecsSinceEpoch());
    const ParsedXML house = houseConfiguration();
    const Location stored = localLocation(1, UnitHost, Now.addDays(-1), house);
    seed({stored});

    startBloc();
    const int favourite = functionId(house, "Dishwasher");
    // Tapped before the update is applied; the update must merge with this change, not overwrite
    // it with the favourites as stored at start.
    bloc_->add(AppFunctionFavoriteTapped{favourite});
    // The parse time turning to Now marks the update as applied.
    QTRY_COMPARE(bloc_->state().activeLocation->tarnelXmlConfigParsed, Now);
    QCOMPARE(bloc_->state().activeLocation->favorites, QList<int>{favourite});
    QCOMPARE(store_.location().getLastUsed()->favorites, QList<int>{favourite});
}

// A configuration of 2,000 functions is downloaded, parsed, stored and
// applied while a timer on the event loop keeps firing. The bound is only a
// functional one: the real figures are the benchmark's.
void TestAppBloc::largeConfigurationLeavesTheEventLoopTurning() {
    // Builds 80 rooms of 25 lights: every 25th item closes the previous page, except before the
    // first, and opens the next; i = 25 closes room 0 and opens "Room 1". Items cycle over central
    // units 1 to 4.
    QString items;
    for (int i = 0; i < 2000; ++i) {
        if (i % 25 == 0)
            items += QStringLiteral(R"(%1<PAGE naam="Room %2"><ITEMS>)")
                         .arg(i == 0 ? QString() : QStringLiteral("</ITEMS></PAGE>"))
                         .arg(i / 25);
        items += QStringLiteral(R"(<ITEM name="Light %1" cen="%2" fnc="1" ld="%1" icon="1"/>)")
                     .arg(i)
                     .arg(i % 4 + 1);
    }
    const QString xml = QStringLiteral(R"(<GUI name="Large" centrales="1,2,3,4"><PAGES>)") + items +
                        QStringLiteral("</ITEMS></PAGE></PAGES></GUI>");
    // guiFileBytes wraps the XML in the form the unit serves.
    QVERIFY(writeGuiFile(QStringLiteral("Large.gui"), testsupport::guiFileBytes(xml)));
    QVERIFY(writeGuiFile(QStringLiteral("Fenwa_V2.txt"), QStringLiteral("KV\nLarge;%1;%2\nKV\n")
                                                             .arg(Now.toMSecsSinceEpoch())
                                                             .arg(HouseIdInTarnel)
                                                             .toUtf8()));
    seed({localLocation(1, UnitHost, Now.addDays(-1))});

    // The timer records the longest gap between two of its ticks while the configuration is
    // handled; a stalled event loop shows up as a long gap.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    connect(&tick, &QTimer::timeout, this, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    tick.start(5);
    startBloc();
    // Up to 30 s are allowed for downloading, parsing and applying the 2,000 functions.
    QTRY_COMPARE_WITH_TIMEOUT(bloc_->state().activeLocation->functions.size(), 2000, 30000);
    // The stored copy is checked as well, since storing is part of the work measured.
    QTRY_COMPARE(store_.location().getLastUsed()->functions.size(), 2000);
    tick.stop();
    qInfo("longest pause of a 5 ms timer: %lld ms", longest);
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
}

// --------------------------------------------------------------- locations

void TestAppBloc::selectingALocation_data() {
    QTest::addColumn<std::optional<QString>>("version");
    QTest::addColumn<bool>("warned");

    QTest::newRow("no version known") << std::optional<QString>() << false;
    QTest::newRow("recent version")
        << std::make_optional(QStringLiteral("TARNEL SUITE V4.0.1.6")) << false;
    QTest::newRow("too old a version")
        << std::make_optional(QStringLiteral("TARNEL SUITE V4.0.1.5")) << true;
}

void TestAppBloc::selectingALocation() {
    QFETCH(std::optional<QString>, version);
    QFETCH(bool, warned);

    const Location first = localLocation(1, RefusingHost, Now.addDays(-1));
    const Location second = localLocation(2, UnitHost, Now.addDays(-2));
    const Location third = localLocation(3, RefusingHost, Now.addDays(-3));
    seed({first, second, third});
    startBloc();
    // Stored locations carry no version, so one is put on the second location through a locations
    // update before it is selected.
    if (version) {
        // The version is known only for a configuration parsed since the start.
        Location withVersion = bloc_->state().locations.at(1);
        withVersion.tarnelversion = version;
        bloc_->add(
            AppLocationsUpdated{*bloc_->state().activeLocation, {first, withVersion, third}});
        QTRY_COMPARE(bloc_->state().locations.at(1).tarnelversion, version);
    }

    bloc_->add(AppLocationSelected{second.id});
    // Selecting sets lastUsed to Now and keeps the version; the selected location moves to the end
    // of the state list.
    Location selected = second.copyWith({.lastUsed = Now});
    selected.tarnelversion = version;
    QTRY_COMPARE(bloc_->state().activeLocation, std::make_optional(selected));
    QCOMPARE(bloc_->state().locations, QList<Location>({first, third, selected}));
    // The store keeps no version and sorts by last use, so the selected one comes first there.
    selected.tarnelversion.reset();
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(),
             QList<Location>({selected, first, third}));
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, UnitHost);

    // Gives a warning toast time to arrive before the toasts are counted.
    QTest::qWait(100);
    QCOMPARE(toastKeys(), warned ? QList<TranslationKey>{TranslationKey::tarnelVersionTooLow}
                                 : QList<TranslationKey>());
    if (warned)
        QCOMPARE(toasts_.first().icon, ToastIcon::warning);
}

// An id that no stored location has.
void TestAppBloc::selectingAnUnknownLocationChangesNothing() {
    seed({localLocation(1, RefusingHost, Now)});
    startBloc();
    const AppState before = bloc_->state();
    QSignalSpy changes(bloc_.get(), &BlocBase::stateChanged);
    // The spy and the comparison below show that an unknown id neither publishes a state nor
    // changes it.
    bloc_->add(AppLocationSelected{42});
    QTest::qWait(100);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(bloc_->state(), before);
}

void TestAppBloc::createdLocationBecomesActiveWithoutConnecting_data() {
    QTest::addColumn<bool>("demo");
    QTest::newRow("a new location") << false;
    QTest::newRow("the demo installation") << true;
}

void TestAppBloc::createdLocationBecomesActiveWithoutConnecting() {
    QFETCH(bool, demo);
    const Location existing = cloudLocation(1, Now.addDays(-1));
    seed({existing});
    startBloc();
    // Forget the start-up connection to the existing location.
    connection_->add(ConnectionResetRequested{});
    QTRY_COMPARE(connection_->state(), ConnectionState::initial());

    const Location created = demo ? demoLocation() : localLocation(2, UnitHost, Now);
    bloc_->add(AppLocationCreated{created});
    QTRY_COMPARE(bloc_->state().activeLocation, std::make_optional(created));
    // The demo installation becomes active but is neither listed nor stored; a new location is
    // listed and stored, ahead of the older one in the store.
    const QList<Location> listed =
        demo ? QList<Location>{existing} : QList<Location>{existing, created};
    QCOMPARE(bloc_->state().locations, listed);
    QCOMPARE(locationIds(store_.location().getAllAndSortViaLastUsed()),
             demo ? QList<qint64>{1} : QList<qint64>({2, 1}));
    // The pause shows that creating a location leaves the connection untouched.
    QTest::qWait(100);
    QCOMPARE(connection_->state(), ConnectionState::initial());

    // The set-up asks for the connection when it is done.
    bloc_->add(AppConnectionRequested{});
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, UnitHost);
}

void TestAppBloc::locationsUpdated_data() {
    QTest::addColumn<bool>("activeDeleted");
    QTest::newRow("the active location renamed") << false;
    QTest::newRow("the active location deleted") << true;
}

void TestAppBloc::locationsUpdated() {
    QFETCH(bool, activeDeleted);

    // dateAdded of 5, 50 and 20 days ago give the picker order second, third, active, unlike the
    // last-use order.
    Location active = localLocation(1, RefusingHost, Now);
    active.dateAdded = Now.addDays(-5);
    Location second = localLocation(2, UnitHost, Now.addDays(-1));
    second.dateAdded = Now.addDays(-50);
    Location third = localLocation(3, RefusingHost, Now.addDays(-2));
    third.dateAdded = Now.addDays(-20);
    seed({active, second, third});
    startBloc();
    // The active location points at the refusing host, so its connection has ended in error before
    // the edit.
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::error);

    QList<LocationPickerLocation> picked;
    // The listener keeps only the latest list the picker is offered.
    bloc_->setLocations().listen(
        this, [&](const QList<LocationPickerLocation> &entries) { picked = entries; });

    // The locations screen has renamed or deleted the active one and stored the result.
    QList<Location> edited;
    // The store is changed first, as the locations screen does before sending LocationsUpdated.
    if (activeDeleted) {
        edited = {second, third};
        waitForTask(store_.location().deleteLocation(active));
    } else {
        active.alias = QStringLiteral("Home");
        edited = {active, second, third};
        waitForTask(store_.location().saveAliasForLocation(active, *active.alias));
    }
    bloc_->add(LocationsUpdated{edited});

    // Published and offered to the picker by the date they were added.
    const QList<Location> byDateAdded =
        activeDeleted ? QList<Location>{second, third} : QList<Location>{second, third, active};
    QTRY_COMPARE(bloc_->state().locations, byDateAdded);
    QTRY_COMPARE(picked.size(), byDateAdded.size());
    for (qsizetype i = 0; i < picked.size(); ++i) {
        QCOMPARE(picked.at(i).id, byDateAdded.at(i).id);
        // Only the active location is marked, and none when it was deleted.
        QCOMPARE(picked.at(i).isActive, !activeDeleted && byDateAdded.at(i).id == active.id);
    }
    // A renamed active location stays active under its alias, and the connection is not moved.
    if (!activeDeleted) {
        QCOMPARE(picked.last().getName(), QStringLiteral("Home"));
        QCOMPARE(bloc_->state().activeLocation, std::make_optional(active));
        QTest::qWait(100);
        QCOMPARE(connection_->state().localConnectionOptions->ipAddress, RefusingHost);
        return;
    }
    // The most recently used stored one takes over, and is connected.
    QCOMPARE(bloc_->state().activeLocation, std::make_optional(second));
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    QCOMPARE(connection_->state().localConnectionOptions->ipAddress, UnitHost);
}

void TestAppBloc::connectToStoredLocation() {
    const Location local = localLocation(1, RefusingHost, Now.addDays(-1));
    // A hidden location whose lastUsed is the newest of all.
    const Location hiddenLocal = [] {
        Location location = localLocation(2, RefusingHost, Now);
        location.hidden = true;
        return location;
    }();
    const Location reused = cloudLocation(3, Now.addDays(-2));
    seed({local, hiddenLocal, reused});
    startBloc();
    QVERIFY(!bloc_->state().activeAccount);
    // The cloud sign-in stored the account.
    waitForTask(store_.cloudAccount().save(Account));
    // A timestamp 1 ms before the stored parse makes the listing older, so the check finds nothing
    // to apply.
    routeCloudHouse(ParsedAt.toMSecsSinceEpoch() - 1);

    bloc_->add(AppConnectToStoredLocation{reused, {reused}});
    QTRY_COMPARE(bloc_->state().activeLocation, std::make_optional(reused));
    // The hidden local location stays out of the list, and the reused one comes before the local
    // one.
    QCOMPARE(bloc_->state().locations, QList<Location>({reused, local}));
    QCOMPARE(bloc_->state().activeAccount, std::make_optional(Account));
    QTRY_VERIFY(connection_->state().cloudConnectionOptions);
    const VexoCloudConnectionOptions &options = *connection_->state().cloudConnectionOptions;
    QCOMPARE(options.amqpUsername, QStringLiteral("ui_40731_17"));
    QCOMPARE(options.devicePassword, Account.devicePassword);
    QCOMPARE(options.email, Account.email);
    QCOMPARE(options.installationId, CloudInstallationId);
    QCOMPARE(options.kmrNumber, 40731);
    QCOMPARE(options.functions, reused.functions);
    // The account in use checks the cloud configuration.
    QTRY_COMPARE(cloudRequests(QStringLiteral("/api/installation/4242/configuration/")), 1);
}

// -------------------------------------------------------------- favourites

void TestAppBloc::favouriteStarTogglesAndKeepsTheUsersOrder() {
    const ParsedXML house = houseConfiguration();
    const int shutter = functionId(house, "Shutter");
    const int kitchen = functionId(house, "Kitchen");
    const int dishwasher = functionId(house, "Dishwasher");
    Location stored = localLocation(1, RefusingHost, Now, house);
    stored.favorites = {dishwasher, shutter};
    // A second location is stored so that moving the changed one to the end of the list can be
    // seen.
    seed({stored, localLocation(2, RefusingHost, Now.addDays(-1))});
    startBloc();

    // Each step taps one function and gives the favourites expected after it.
    struct Step {
        int tapped;
        QList<int> favourites;
    };
    // Tapping a favourite removes it; tapping another appends it at the end, keeping the order of
    // the rest: {dishwasher, shutter} becomes {dishwasher}, then {dishwasher, kitchen}, then
    // {dishwasher, kitchen, shutter}, then {kitchen, shutter}.
    const QList<Step> steps{{shutter, {dishwasher}},
                            {kitchen, {dishwasher, kitchen}},
                            {shutter, {dishwasher, kitchen, shutter}},
                            {dishwasher, {kitchen, shutter}}};
    for (const Step &step : steps) {
        bloc_->add(AppFunctionFavoriteTapped{step.tapped});
        QTRY_COMPARE(bloc_->state().activeLocation->favorites, step.favourites);
        QCOMPARE(bloc_->state().isFavorite(step.tapped), step.favourites.contains(step.tapped));
        QCOMPARE(ids(bloc_->state().getFavorites()), step.favourites);
        // The changed location moves to the end of the list.
        QCOMPARE(bloc_->state().locations.last(), *bloc_->state().activeLocation);
    }
    stopBloc();
    QVERIFY(store_.reopen());
    // The last order reached is what the store keeps.
    QCOMPARE(store_.location().getLastUsed()->favorites, QList<int>({kitchen, shutter}));
}

void TestAppBloc::favouritesOrderChanged() {
    const ParsedXML house = houseConfiguration();
    const QList<int> order{functionId(house, "Curtains"), functionId(house, "Dishwasher"),
                           functionId(house, "Shutter")};
    Location stored = localLocation(1, RefusingHost, Now, house);
    // Stored in another order, so the given order must replace it, not merely match it.
    stored.favorites = {order.at(2), order.at(0), order.at(1)};
    seed({stored});
    startBloc();

    bloc_->add(AppFavoritesOrderChanged{order});
    QTRY_COMPARE(bloc_->state().activeLocation->favorites, order);
    QCOMPARE(ids(bloc_->state().getFavorites()), order);
    QCOMPARE(store_.location().getLastUsed()->favorites, order);
}

void TestAppBloc::eventsOnTheActiveLocationNeedOne() {
    // No location is stored, so there is no active location.
    startBloc();
    const AppState before = bloc_->state();
    QSignalSpy changes(bloc_.get(), &BlocBase::stateChanged);
    bloc_->add(AppFunctionFavoriteTapped{5});
    bloc_->add(AppFavoritesOrderChanged{{5, 6}});
    bloc_->add(AppConnectionRequested{});
    bloc_->add(AppNavigatedToDashboard{});
    // Without an active location none of these events publishes a state, connects or stores
    // anything.
    QTest::qWait(200);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(bloc_->state(), before);
    QVERIFY(!before.isFavorite(5));
    QCOMPARE(before.getFavorites(), QList<VexoFunction>());
    QCOMPARE(connection_->state(), ConnectionState::initial());
    QCOMPARE(store_.boxes().location->length(), 0);
}

// ------------------------------------------------------------ cloud account

void TestAppBloc::cloudAccountCreated() {
    startBloc();
    // The account becomes active and is stored, as the reopened store shows.
    bloc_->add(AppCloudAccountCreated{Account});
    QTRY_COMPARE(bloc_->state().activeAccount, std::make_optional(Account));
    stopBloc();
    QVERIFY(store_.reopen());
    QCOMPARE(store_.cloudAccount().getAll(), QList<CloudAccount>{Account});
}

void TestAppBloc::logout_data() {
    QTest::addColumn<bool>("withLocal");
    QTest::addColumn<bool>("withCloud");
    QTest::addColumn<int>("deviceAnswer");
    QTest::addColumn<QString>("route");

    // After logout the route is reset to cloud sign-in whenever any location was stored, and to
    // the welcome screen only when there was none; a failed device deletion does not change this.
    QTest::newRow("only cloud locations") << false << true << 200 << "/setupCloudSignIn";
    QTest::newRow("only cloud locations, device deletion fails")
        << false << true << 500 << "/setupCloudSignIn";
    QTest::newRow("a local location as well") << true << true << 200 << "/setupCloudSignIn";
    QTest::newRow("no location at all") << false << false << 200 << "/welcome";
}

void TestAppBloc::logout() {
    QFETCH(bool, withLocal);
    QFETCH(bool, withCloud);
    QFETCH(int, deviceAnswer);
    QFETCH(QString, route);

    const QString devicePath = QStringLiteral("/api/device/17/");
    // The device deletion answers with the row's status, 500 in the failing row.
    QVERIFY(cloud_.route(QStringLiteral("DELETE"), devicePath, deviceAnswer, QByteArray()));
    // An older listing, so the cloud check at start-up applies nothing.
    routeCloudHouse(ParsedAt.toMSecsSinceEpoch() - 1);
    QList<Location> stored;
    if (withCloud)
        stored += {cloudLocation(1, Now), cloudLocation(2, Now.addDays(-1))};
    if (withLocal)
        stored += {localLocation(3, UnitHost, Now.addDays(-5))};
    seed(stored);
    waitForTask(store_.cloudAccount().save(Account));
    startBloc();
    QCOMPARE(bloc_->state().activeAccount, std::make_optional(Account));
    // A filter is set so that the state before logout holds more than the account, and the checks
    // below can show what logout keeps.
    bloc_->add(AppFilterChanged{QStringLiteral("2")});
    QTRY_VERIFY(bloc_->state().roomSectionfilter);
    const AppState before = bloc_->state();

    RecordingNavigator navigator;
    bloc_->add(AppLogoutRequested{&navigator});
    // Exactly one navigation, a reset to the row's route.
    QTRY_COMPARE(navigator.routes, QStringList{QStringLiteral("reset ") + route});

    // The signed-out account is gone from the state, the store and the cloud.
    QTRY_VERIFY(!bloc_->state().activeAccount);
    QCOMPARE(store_.cloudAccount().getAll(), QList<CloudAccount>());
    QTRY_COMPARE(cloudRequests(devicePath), 1);
    for (const testsupport::RecordedRequest &request : cloud_.requests()) {
        if (request.path == devicePath) {
            QCOMPARE(request.method, QStringLiteral("DELETE"));
            QCOMPARE(request.headerValues(QStringLiteral("Authorization")),
                     QStringList{Account.basicAuth()});
        }
    }

    // Every cloud location is kept, hidden and without its channel.
    const QList<Location> all = store_.location().getAllAndSortViaLastUsed(true);
    QCOMPARE(all.size(), stored.size());
    for (const Location &location : all) {
        // Every cloud location is hidden and loses its channel id; local ones stay visible.
        QCOMPARE(location.hidden, bool(location.cloudConnectionOptions));
        if (location.cloudConnectionOptions)
            QVERIFY(!location.cloudConnectionOptions->installationChannelId);
    }

    if (withLocal) {
        const Location local = store_.location().getLastUsed().value();
        // A remaining local location becomes the active and only listed location, and is
        // connected.
        QCOMPARE(bloc_->state(), before.copyWithoutAccount(local, {local}));
        QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
        QCOMPARE(connection_->state().localConnectionOptions->ipAddress, UnitHost);
    } else {
        // With no local location only the account is cleared, and the connection goes back to its
        // initial state.
        AppState expected = before;
        expected.activeAccount.reset();
        QCOMPARE(bloc_->state(), expected);
        QTRY_COMPARE(connection_->state(), ConnectionState::initial());
    }
}

void TestAppBloc::resetForgetsAllButCodesAndCardIcons() {
    seed({localLocation(1, UnitHost, Now)});
    waitForTask(store_.preferences().save(Preferences{RoomSortingOptions::alphabetical,
                                                      TranslationLocale::de_DE,
                                                      AppPaletteVariant::BrelvoLight}));
    waitForTask(store_.cloudAccount().save(Account));
    waitForTask(store_.buildNo().save(116));
    waitForTask(store_.boxes().statusMessages->add(StatusMessageEntity::create("m-1")));
    waitForTask(store_.pincodes().save(SavedPincode{QStringLiteral("hash"), QStringLiteral("1")}));
    waitForTask(store_.cardIcon().save(CardIcon{5, QStringLiteral("2-Lights/bulb")}));
    // The seeded local location points at the working unit, so the connection is established
    // before the reset.
    startBloc(); // the default wait
    QTRY_COMPARE(connection_->state().status, ConnectionStatus::established);
    const AppState before = bloc_->state();

    QElapsedTimer elapsed;
    elapsed.start();
    bloc_->add(AppResetRequested{});
    // The connection is reset first while the bloc's state is still the old one; the state returns
    // to its initial value only afterwards, at least 190 ms after the reset was asked for.
    QTRY_COMPARE(connection_->state(), ConnectionState::initial());
    QCOMPARE(bloc_->state(), before);
    QTRY_COMPARE(bloc_->state(), AppState::initial());
    QVERIFY2(elapsed.elapsed() >= 190, qPrintable(QString::number(elapsed.elapsed())));

    // After reopening, every box is empty except the pincodes and card icons, which are kept.
    stopBloc();
    QVERIFY(store_.reopen());
    const Boxes &boxes = store_.boxes();
    QCOMPARE(boxes.preferences->length(), 0);
    QCOMPARE(boxes.cloudAccount->length(), 0);
    QCOMPARE(boxes.location->length(), 0);
    QCOMPARE(boxes.buildNo->length(), 0);
    QCOMPARE(boxes.statusMessages->length(), 0);
    QCOMPARE(store_.pincodes().get(1), std::make_optional(SavedPincode{"hash", "1"}));
    QCOMPARE(store_.cardIcon().getCardIconStringByFunctionId(5),
             std::make_optional(QStringLiteral("2-Lights/bulb")));
}

// ------------------------------------------------------ connection relays

void TestAppBloc::resumedApplicationRetriesOnlyAFailedConnection_data() {
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("lifecycle"); // Qt::ApplicationState
    QTest::addColumn<int>("retries");

    // Only resuming with a failed connection starts one retry; hiding, becoming inactive or
    // resuming with a working connection start none.
    QTest::newRow("failed, resumed") << true << int(Qt::ApplicationActive) << 1;
    QTest::newRow("failed, hidden") << true << int(Qt::ApplicationHidden) << 0;
    QTest::newRow("failed, inactive") << true << int(Qt::ApplicationInactive) << 0;
    QTest::newRow("working, resumed") << false << int(Qt::ApplicationActive) << 0;
}

void TestAppBloc::resumedApplicationRetriesOnlyAFailedConnection() {
    QFETCH(bool, failed);
    QFETCH(int, lifecycle);
    QFETCH(int, retries);

    seed({localLocation(1, failed ? RefusingHost : UnitHost, Now)});
    startBloc();
    QTRY_COMPARE(connection_->state().status,
                 failed ? ConnectionStatus::error : ConnectionStatus::established);
    // Waits for the unit to see the connection, so the count checked at the end starts from one.
    if (!failed)
        QVERIFY(unit_.waitForConnections(1));

    // A retry asked for from outside starts as pending; the bloc's own
    // reconnections go through retrying.
    int pending = 0;
    // The context object ties the lambda to this test: the connection is dropped when watching
    // goes out of scope.
    QObject watching;
    QObject::connect(connection_.get(), &BlocBase::stateChanged, &watching, [&] {
        pending += connection_->state().status == ConnectionStatus::pending ? 1 : 0;
    });
    // The data column holds the state as an int and is cast back here.
    bloc_->add(AppLifecycleChanged{Qt::ApplicationState(lifecycle)});
    QTest::qWait(300);
    QCOMPARE(pending, retries);
    // A retry against the refusing host ends in error again; a working connection is left alone,
    // with still only one connection at the unit.
    if (failed)
        QTRY_COMPARE(connection_->state().status, ConnectionStatus::error);
    else
        QCOMPARE(unit_.connections().size(), 1);
}

// Each row names what the user opens: the dashboard, a room by name, or the lights category.
void TestAppBloc::subscribePriorityFollowsTheScreen_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("dashboard") << "dashboard";
    QTest::newRow("room") << "Kitchen";
    QTest::newRow("category") << "lights";
}

void TestAppBloc::subscribePriorityFollowsTheScreen() {
    QFETCH(QString, screen);

    const ParsedXML house = houseConfiguration();
    Location stored = localLocation(1, UnitHost, Now, house);
    stored.favorites = {functionId(house, "Shutter")};
    seed({stored});
    startBloc();
    // The first favourite is subscribed; the rest waits in the queue.
    QCOMPARE(unit_.waitForFrames(1, 0x03).size(), 1);
    const SubscribeQueue &queue = connection_->subscribeQueue();

    std::function<bool(const VexoFunction &)> first;
    if (screen == QLatin1String("dashboard")) {
        const QList<int> favourites{functionId(house, "Dishwasher"), functionId(house, "Curtains")};
        bloc_->add(AppFavoritesOrderChanged{favourites});
        QTRY_COMPARE(bloc_->state().activeLocation->favorites, favourites);
        // The new order is not at the front of the queue yet, so the move made by the navigation
        // can be seen.
        QVERIFY(ids(queue.queue()).mid(0, 2) != favourites);
        bloc_->add(AppNavigatedToDashboard{});
        // Opening the dashboard moves the favourites, in their order, to the front of the queue.
        QTRY_COMPARE(ids(queue.queue()).mid(0, 2), favourites);
        return;
    }
    if (screen == QLatin1String("lights")) {
        first = [](const VexoFunction &function) {
            return function.category() == FunctionCategory::LIGHTS;
        };
        bloc_->add(AppCategoriesScreenChanged{FunctionCategory::LIGHTS});
    } else {
        first = [screen](const VexoFunction &function) { return function.room == screen; };
        bloc_->add(AppRoomScreenChanged{screen});
    }
    // Counts the queued functions that belong to the opened screen; those are the ones that must
    // come first.
    const qsizetype matching = std::count_if(queue.queue().cbegin(), queue.queue().cend(), first);
    QVERIFY(matching > 0);
    // Before the event is handled the matching functions are not all at the front, so the check
    // below shows a real change.
    QVERIFY(!std::all_of(queue.queue().cbegin(), queue.queue().cbegin() + matching, first));
    QTRY_VERIFY(std::all_of(queue.queue().cbegin(), queue.queue().cbegin() + matching, first));
}

void TestAppBloc::roomSorting_data() {
    QTest::addColumn<QList<bool>>("switched");
    QTest::addColumn<RoomSortingOptions>("stored");

    // Switching sorting on stores alphabetical and off stores asc, replacing the stored desc; with
    // several switches the last one wins.
    QTest::newRow("on") << QList<bool>{true} << RoomSortingOptions::alphabetical;
    QTest::newRow("off") << QList<bool>{false} << RoomSortingOptions::asc;
    QTest::newRow("on, then off") << QList<bool>{true, false} << RoomSortingOptions::asc;
}

void TestAppBloc::roomSorting() {
    QFETCH(QList<bool>, switched);
    QFETCH(RoomSortingOptions, stored);

    const Preferences preferences{RoomSortingOptions::desc, TranslationLocale::fr_FR,
                                  AppPaletteVariant::BrelvoLight};
    waitForTask(store_.preferences().save(preferences));
    startBloc();
    for (bool value : switched)
        bloc_->add(RoomsSortingChanged{value});
    QTRY_COMPARE(store_.preferences().get().roomSortingOptions, stored);
    QCOMPARE(store_.preferences().get(), preferences.copyWith({.roomSortingOptions = stored}));
    // The published preferences keep the values read at start; only the store changes.
    QCOMPARE(bloc_->state().preferences, preferences);

    // The rooms tab listens late and still gets every value, in order.
    QTest::qWait(50);
    QList<bool> received;
    bloc_->roomSort().listen(this, [&](bool value) { received.append(value); });
    QTRY_COMPARE(received, switched);
}

void TestAppBloc::cardIconChanged() {
    startBloc();
    QList<CardIcon> broadcast;
    QObject watching;
    QObject::connect(bloc_.get(), &AppBloc::cardIcon, &watching,
                     [&](const CardIcon &icon) { broadcast.append(icon); });
    const CardIcon first{11, QStringLiteral("2-Lights/bulb")};
    const CardIcon changed{11, QStringLiteral("2-Lights/spot")};
    const CardIcon other{12, QStringLiteral("6-Motors/shutter")};
    // first and changed share function id 11, so the store ends with two entries, 11 holding the
    // later icon, while every change is broadcast in order.
    for (const CardIcon &icon : {first, other, changed})
        bloc_->add(CardIconChanged{icon});
    QTRY_COMPARE(broadcast, QList<CardIcon>({first, other, changed}));
    QCOMPARE(store_.cardIcon().getCardIconStringByFunctionId(11),
             std::make_optional(changed.iconSelection));
    QCOMPARE(store_.boxes().cardIcon->length(), 2);
}

void TestAppBloc::roomSectionFilter() {
    startBloc();
    // A filter value of "0" is kept as a value like "2"; it does not clear the filter.
    bloc_->add(AppFilterChanged{QStringLiteral("2")});
    QTRY_COMPARE(bloc_->state().roomSectionfilter, std::make_optional(QStringLiteral("2")));
    bloc_->add(AppFilterChanged{QStringLiteral("0")});
    QTRY_COMPARE(bloc_->state().roomSectionfilter, std::make_optional(QStringLiteral("0")));
}

// QTEST_GUILESS_MAIN gives a QCoreApplication, whose event loop runs the timers, sockets and
// signals these tests wait on.
QTEST_GUILESS_MAIN(TestAppBloc)
#include "tst_app_bloc.moc"
