// LocationsBloc against the real store, the real AppBloc and ConnectionBloc
// (their central units refuse, so nothing connects), and the HTTPS fake of
// the cloud REST API for a cloud location's installation channel.

#include "modules/locations/locations_bloc.h"

#include "data/demo_installation.h"
#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/card_icon_repository.h"
#include "services/pin_code_rules.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/black_hole.h"
#include "support/fake_cloud_api.h"
#include "support/test_certificates.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using testsupport::FakeCloudApi;
using testsupport::waitForTask;
using namespace std::chrono_literals;

namespace {

const QString RefusingHost = QStringLiteral("127.0.0.81"); // nothing listens
// The fake cloud API listens here with a certificate made for it in initTestCase. startApp builds
// the cloud base URL on this host unless told otherwise.
const QString CloudHost = QStringLiteral("127.0.0.82");
// A certificate is made for this host too, but no server is started on it. A request sent here
// fails at connecting.
const QString DownHost = QStringLiteral("127.0.0.83"); // a cloud that is not there
// The BlackHole is opened here on port 5671 in initTestCase, and init points each ConnectionBloc's
// broker at it.
const QString BrokerHost = QStringLiteral("127.0.0.107");
// Fixed clock handed to AppBloc through options.now. All location dates are offsets from it, so
// sorting by them gives the same order in every run.
const QDateTime Now(QDate(2024, 6, 1), QTime(9, 30), Qt::UTC);

// Saved to the store only by the tests that need a signed-in account. Its AMQP username and device
// password fill the cloud location's options, and its basicAuth value is expected on the channel
// DELETE.
const CloudAccount Account{QStringLiteral("anna@example.org"),
                           QStringLiteral("Anna"),
                           QStringLiteral("de Vries"),
                           true,
                           17,
                           QStringLiteral("Xr4kq9Lm2Wp7Zt1B")};

// The code "1234" guards group 4 of the protected locations.
const QString GuardHash = calculateHash(QStringLiteral("1234"));

// Two functions built with the same type and number share one address and therefore one id();
// cardIconsOfASharedFunctionStay relies on this.
VexoFunction function(int type, int number, const QString &name) {
    VexoFunction made;
    made.name = name;
    made.room = QStringLiteral("Hall");
    made.address = {1, type, number};
    made.vexoFunctionType = FunctionType::RELAY;
    made.vexoFunctionCategory = FunctionCategory::LIGHTS;
    return made;
}

// lastUsed is Now minus `daysAgo`, so a smaller `daysAgo` means more recently used. dateAdded is
// 100 days further back: daysAgo 1 gives Now-101 and daysAgo 5 gives Now-105, so the location with
// daysAgo 5 was added first.
Location local(qint64 id, int daysAgo, QList<VexoFunction> functions = {}) {
    Location location;
    location.id = id;
    location.name = QStringLiteral("Location %1").arg(id);
    location.configName = QStringLiteral("config %1").arg(id);
    location.lastUsed = Now.addDays(-daysAgo);
    location.dateAdded = Now.addDays(-100 - daysAgo);
    location.tarnelXmlConfigParsed = Now.addDays(-200);
    // With no functions given, each location gets one light at address {1, 1, id}, so different
    // ids never share a function.
    location.functions =
        functions.isEmpty() ? QList<VexoFunction>{function(1, int(id), "Light")} : functions;
    // Every local location points at RefusingHost, so a connection attempt to it is refused.
    location.localConnectionOptions =
        LocalConnectionOptions{RefusingHost, Now.addDays(-300), QStringLiteral("1")};
    return location;
}

// Starts from local(), then drops the local options so the location is cloud-only. `channel`
// becomes the installation channel id; the deletion test routes the fake on 901.
Location cloud(qint64 id, int daysAgo, std::optional<int> channel) {
    Location location = local(id, daysAgo);
    location.localConnectionOptions.reset();
    location.cloudConnectionOptions = CloudConnectionOptions{
        Account.amqpUsername(), Account.devicePassword, Account.email, 4242, channel,
        Now.addDays(-300),      QStringLiteral("1")};
    return location;
}

// Group "4" carries the hash of "1234", and passwordProtection 4 makes the location need that
// group's code. Such a location makes LocationsBloc show the installation sheet.
Location withCode(Location location) {
    location.groups = {{QStringLiteral("4"), QStringLiteral("House"), GuardHash}};
    location.passwordProtection = 4;
    return location;
}

// Keeps the list order, so QCOMPARE on ids checks order as well as membership.
QList<qint64> ids(const QList<Location> &locations) {
    QList<qint64> result;
    for (const Location &location : locations)
        result.append(location.id);
    return result;
}

// Returns "(none)" for an absent id, so a failing comparison prints that text instead of
// dereferencing nothing.
QString nameOf(const QList<Location> &locations, qint64 id) {
    for (const Location &location : locations) {
        if (location.id == id)
            return location.getName();
    }
    return QStringLiteral("(none)");
}

// Stores each route instead of navigating: push as "push <route>" and pushAndRemoveAll as "reset
// <route>". Both report success.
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

// Answers every installation sheet with `answer` and counts them.
class ScriptedSheets : public PincodeSheetPresenter {
public:
    // Empty by default, which stands for a sheet that could not be shown.
    std::optional<bool> answer;
    QList<qint64> asked; // location ids

    // Answers function sheets too but does not record them in `asked`.
    QCoro::Task<std::optional<bool>> showFunctionSheet(QString) override { co_return answer; }
    QCoro::Task<std::optional<bool>> showInstallationSheet(QString, qint64 locationId,
                                                           QString) override {
        asked.append(locationId);
        co_return answer;
    }
};

} // namespace

// Each test seeds the store, calls startApp, then makeBloc. init gives every test a fresh store,
// cleared fake-cloud state, sheets, navigator and ConnectionBloc. cleanup destroys AppBloc before
// the ConnectionBloc it holds a reference to.
class TestLocationsBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheApplicationsList();
    void rename_data();
    void rename();
    void renameKeepsAConfigurationReloadedMeanwhile();
    void renameWhileTheDemoIsActiveKeepsTheDemo();

    void deletingAnotherLocationKeepsTheActiveOne();
    void deletingTheLastVisibleLocationLeavesNoneActive();
    void deletingTheActiveLocationAsksTheNextOnesCode_data();
    void deletingTheActiveLocationAsksTheNextOnesCode();
    void cardIconsOfASharedFunctionStay();
    void cloudDeletionDeletesTheChannelOnce_data();
    void cloudDeletionDeletesTheChannelOnce();

private:
    void seed(const QList<Location> &locations);
    void startApp(const QString &cloudHost = CloudHost);
    std::unique_ptr<LocationsBloc> makeBloc();
    QList<testsupport::RecordedRequest> channelDeletions();

    testsupport::AppStore store_;
    testsupport::TestCertificates certificates_;
    FakeCloudApi cloud_;
    testsupport::BlackHole broker_;
    TranslationService translations_;
    ToastService toasts_;
    // Filled by the single connection made in initTestCase and cleared in init, so it holds one
    // test's toasts.
    QList<ToastMessage> shownToasts_;
    // Created in init. app_ is created later, in startApp, and keeps a reference to it.
    std::unique_ptr<ConnectionBloc> connection_;
    std::unique_ptr<AppBloc> app_;
    ScriptedSheets sheets_;
    RecordingNavigator navigator_;
};

// Starts the servers once for all tests. The certificates cover CloudHost and DownHost, and
// certificates_.ca() is what startApp trusts.
void TestLocationsBloc::initTestCase() {
    QString error;
    QVERIFY2(certificates_.make({CloudHost, DownHost}, &error), qPrintable(error));
    QVERIFY2(cloud_.start(CloudHost, certificates_.certificateFile(), certificates_.keyFile()),
             qPrintable(cloud_.error()));
    QVERIFY2(broker_.open(BrokerHost, 5671), qPrintable(broker_.errorString()));
    connect(&toasts_, &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { shownToasts_.append(message); });
}

void TestLocationsBloc::init() {
    // Resets the fake cloud between tests; channelDeletions then counts only what the current test
    // sent.
    QVERIFY(cloud_.reset());
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));
    shownToasts_.clear();
    // Clears both `answer` and `asked`.
    sheets_ = ScriptedSheets();
    navigator_.routes.clear();
    CloudBrokerSettings broker;
    broker.host = BrokerHost;
    // One connection attempt only, with a 50 ms close limit, so a broker connection that never
    // succeeds ends quickly.
    broker.connectionAttempts = 1;
    broker.attemptTimeLimit = 60s;
    broker.closeTimeLimit = 50ms;
    connection_ = std::make_unique<ConnectionBloc>(broker);
}

// app_ goes first because it refers to connection_; the store closes last.
void TestLocationsBloc::cleanup() {
    app_.reset();
    connection_.reset();
    store_.close();
}

void TestLocationsBloc::seed(const QList<Location> &locations) {
    // Blocks until the locations are stored, so AppBloc reads them when it starts.
    waitForTask(store_.location().saveAll(locations));
}

// Keeps the fake's port and path but swaps the host. With DownHost the same URL then points at a
// host where nothing answers.
void TestLocationsBloc::startApp(const QString &cloudHost) {
    AppBlocOptions options;
    QUrl base(cloud_.baseUrl());
    base.setHost(cloudHost);
    options.cloudApi = CloudApi(base, certificates_.ca());
    options.now = [] { return Now; };
    options.resetWait = 10ms;
    app_ = std::make_unique<AppBloc>(
        AppRepositories{store_.preferences(), store_.location(), store_.cloudAccount(),
                        store_.buildNo(), store_.statusMessages(), store_.pincodes(),
                        store_.cardIcon()},
        *connection_, CardIconCatalogue(), toasts_, translations_, std::move(options));
    // AppBloc starts without a test event; the test waits up to 5 s for its first state change,
    // when it has read the store.
    QSignalSpy started(app_.get(), &BlocBase::stateChanged);
    QVERIFY(started.wait(5000));
}

// With stored locations it waits up to 2 s for the bloc's first state and ignores a timeout; with
// none it returns at once.
std::unique_ptr<LocationsBloc> TestLocationsBloc::makeBloc() {
    auto bloc = std::make_unique<LocationsBloc>(*app_, &sheets_);
    if (!app_->state().locations.isEmpty()) {
        QSignalSpy ready(bloc.get(), &BlocBase::stateChanged);
        ready.wait(2000);
    }
    return bloc;
}

QList<testsupport::RecordedRequest> TestLocationsBloc::channelDeletions() {
    QList<testsupport::RecordedRequest> found;
    // Only DELETE requests on /api/installation_channel/ paths count; other calls to the fake are
    // ignored.
    for (const testsupport::RecordedRequest &request : cloud_.requests()) {
        if (request.method == QLatin1String("DELETE") &&
            request.path.startsWith(QLatin1String("/api/installation_channel/")))
            found.append(request);
    }
    return found;
}

void TestLocationsBloc::startsWithTheApplicationsList() {
    // The cloud location is used most recently but is hidden, so it is left out. The rest sort by
    // lastUsed: 2 (1 day ago) before 1 (3 days ago).
    seed({local(1, 3), local(2, 1), [] {
              Location hidden = cloud(3, 0, 9);
              hidden.hidden = true;
              return hidden;
          }()});
    startApp();
    const auto bloc = makeBloc();
    QCOMPARE(ids(bloc->state().locations), (QList<qint64>{2, 1}));
}

// An empty alias makes getName() fall back to the name, "Location 1".
void TestLocationsBloc::rename_data() {
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an alias") << "Holiday home"
                              << "Holiday home";
    QTest::newRow("cleared: the name again") << ""
                                             << "Location 1";
}

void TestLocationsBloc::rename() {
    QFETCH(QString, alias);
    QFETCH(QString, shown);
    Location first = local(1, 0);
    first.alias = QStringLiteral("Old alias");
    seed({first, local(2, 1)});
    startApp();
    const auto bloc = makeBloc();

    bloc->add(LocationNameUpdated{alias, first});
    // Location 1 is still first because its lastUsed (daysAgo 0) is unchanged by the rename.
    QTRY_COMPARE(bloc->state().locations.first().getName(), shown);
    QCOMPARE(ids(bloc->state().locations), (QList<qint64>{1, 2}));
    // Stored, and the application's state (its active location too) follows.
    QCOMPARE(store_.location().getLastUsed()->getName(), shown);
    QCOMPARE(store_.location().getLastUsed()->alias, std::make_optional(alias));
    QTRY_COMPARE(app_->state().activeLocation->getName(), shown);
    QCOMPARE(nameOf(app_->state().locations, 1), shown);
    // Reopening reads from the database itself, showing that the alias was written and not only
    // cached.
    QVERIFY(store_.reopen());
    QCOMPARE(store_.location().getLastUsed()->getName(), shown);
}

// The rename event carries `opened`, a copy older than what is stored. The stored config name and
// function list must win; only the name changes.
void TestLocationsBloc::renameKeepsAConfigurationReloadedMeanwhile() {
    const Location opened = local(1, 0);
    seed({opened});
    startApp();
    const auto bloc = makeBloc();

    // A reload stored a new configuration after the editor was opened with `opened`.
    Location reloaded =
        opened.copyWith({.configName = QStringLiteral("reloaded"),
                         .functions = QList<VexoFunction>{function(1, 40, "New light")}});
    waitForTask(store_.location().saveAll({reloaded}));

    bloc->add(LocationNameUpdated{QStringLiteral("Home"), opened});
    QTRY_COMPARE(bloc->state().locations.first().getName(), QStringLiteral("Home"));
    const Location stored = *store_.location().getLastUsed();
    QCOMPARE(stored.configName, std::make_optional(QStringLiteral("reloaded")));
    QCOMPARE(stored.functions.size(), 1);
    QCOMPARE(stored.functions.first().name, QStringLiteral("New light"));
    QTRY_COMPARE(app_->state().activeLocation->configName,
                 std::make_optional(QStringLiteral("reloaded")));
}

void TestLocationsBloc::renameWhileTheDemoIsActiveKeepsTheDemo() {
    const Location stored = local(1, 0);
    seed({stored});
    startApp();
    // AppLocationCreated with demoLocationId makes the demo active without it being one of the
    // stored locations.
    Location demo = local(demoLocationId, 0);
    demo.name = QStringLiteral("Demo");
    app_->add(AppLocationCreated{demo});
    QTRY_COMPARE(app_->state().activeLocation->id, demoLocationId);
    const auto bloc = makeBloc();

    bloc->add(LocationNameUpdated{QStringLiteral("Home"), stored});
    QTRY_COMPARE(nameOf(app_->state().locations, 1), QStringLiteral("Home"));
    // Waiting 50 ms after the list updates leaves time for a wrong switch of the active location
    // to show up.
    QTest::qWait(50);
    QCOMPARE(app_->state().activeLocation->id, demoLocationId);
}

// Deleting a location that is not active must not navigate or ask for a code.
void TestLocationsBloc::deletingAnotherLocationKeepsTheActiveOne() {
    const Location active = local(1, 0);
    const Location other = local(2, 1);
    seed({active, other});
    startApp();
    const auto bloc = makeBloc();

    bloc->add(LocationDeleted{other, &navigator_});
    QTRY_COMPARE(ids(bloc->state().locations), QList<qint64>{1});
    QTRY_COMPARE(ids(app_->state().locations), QList<qint64>{1});
    QCOMPARE(app_->state().activeLocation->id, 1);
    QCOMPARE(ids(store_.location().getAllAndSortViaLastUsed(true)), QList<qint64>{1});
    QCOMPARE(navigator_.routes, QStringList());
    QVERIFY(sheets_.asked.isEmpty());
}

void TestLocationsBloc::deletingTheLastVisibleLocationLeavesNoneActive() {
    Location hidden = cloud(2, 0, 9);
    hidden.hidden = true;
    const Location only = local(1, 1);
    seed({only, hidden});
    // The account is saved so a cloud location exists in a signed-in state; the only visible
    // location is still the local one.
    waitForTask(store_.cloudAccount().save(Account));
    startApp();
    // Waits until the connection has taken the local options, so the later return to
    // ConnectionState::initial() shows a real reset.
    QTRY_VERIFY(connection_->state().localConnectionOptions);
    const auto bloc = makeBloc();

    bloc->add(LocationDeleted{only, &navigator_});
    // The hidden cloud location does not count: the welcome screen alone.
    QTRY_COMPARE(navigator_.routes, QStringList{QStringLiteral("reset /welcome")});
    QCOMPARE(bloc->state().locations, QList<Location>());
    QTRY_VERIFY(!app_->state().activeLocation);
    QCOMPARE(app_->state().locations, QList<Location>());
    QTRY_COMPARE(connection_->state(), ConnectionState::initial());
    // The hidden cloud location stays stored; getAllAndSortViaLastUsed(true) includes hidden
    // locations.
    QCOMPARE(ids(store_.location().getAllAndSortViaLastUsed(true)), QList<qint64>{2});
}

// The sheet is asked only when the next location is protected. Only a true answer lets it take
// over; false and an empty answer both leave no active location.
void TestLocationsBloc::deletingTheActiveLocationAsksTheNextOnesCode_data() {
    QTest::addColumn<bool>("protectedNext");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<bool>("takesOver");
    QTest::newRow("not protected: no sheet") << false << std::optional<bool>() << true;
    QTest::newRow("the right code") << true << std::make_optional(true) << true;
    QTest::newRow("the sheet closed") << true << std::make_optional(false) << false;
    QTest::newRow("no sheet could be shown") << true << std::optional<bool>() << false;
}

void TestLocationsBloc::deletingTheActiveLocationAsksTheNextOnesCode() {
    QFETCH(bool, protectedNext);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, takesOver);
    const Location active = local(1, 0);
    const Location next = protectedNext ? withCode(local(2, 1)) : local(2, 1);
    const Location oldest = local(3, 5);
    // After deleting 1, the next by lastUsed is 2 (1 day ago) over 3 (5 days ago), so 2 is the one
    // whose code is asked.
    seed({active, next, oldest});
    startApp();
    QTRY_VERIFY(connection_->state().localConnectionOptions);
    sheets_.answer = answer;
    const auto bloc = makeBloc();

    bloc->add(LocationDeleted{active, &navigator_});
    QTRY_COMPARE(ids(bloc->state().locations), (QList<qint64>{2, 3}));
    // The application lists them by the date they were added.
    QTRY_COMPARE(ids(app_->state().locations), (QList<qint64>{3, 2}));
    QCOMPARE(sheets_.asked, protectedNext ? QList<qint64>{2} : QList<qint64>{});
    if (takesOver) {
        QTRY_COMPARE(app_->state().activeLocation->id, 2);
        QCOMPARE(navigator_.routes, QStringList());
        return;
    }
    // When the code is refused or no sheet can be shown, no location is active, the connection is
    // reset and the navigator goes to /welcome.
    QTRY_VERIFY(!app_->state().activeLocation);
    QTRY_COMPARE(connection_->state(), ConnectionState::initial());
    QCOMPARE(navigator_.routes, QStringList{QStringLiteral("reset /welcome")});
}

void TestLocationsBloc::cardIconsOfASharedFunctionStay() {
    // Function ids are not per location: the same address in two locations
    // is one id, and its icon must stay while one of them is stored.
    const VexoFunction shared = function(1, 7, "Porch");
    const VexoFunction own = function(1, 8, "Cellar");
    const Location deleted = local(1, 1, {shared, own});
    const Location keeper = local(2, 0, {shared});
    seed({deleted, keeper});
    // Three icons: the shared function's, the deleted location's own one, and one for id 999 that
    // no location uses. Only the own one must go.
    waitForTask(store_.cardIcon().save(CardIcon{shared.id(), QStringLiteral("2-Lights/a.svg")}));
    waitForTask(store_.cardIcon().save(CardIcon{own.id(), QStringLiteral("2-Lights/b.svg")}));
    waitForTask(store_.cardIcon().save(CardIcon{999, QStringLiteral("2-Lights/c.svg")}));
    startApp();
    const auto bloc = makeBloc();

    bloc->add(LocationDeleted{deleted, &navigator_});
    QTRY_COMPARE(ids(bloc->state().locations), QList<qint64>{2});
    QTRY_VERIFY(!store_.cardIcon().getCardIconStringByFunctionId(own.id()));
    QCOMPARE(store_.cardIcon().getCardIconStringByFunctionId(shared.id()),
             std::make_optional(QStringLiteral("2-Lights/a.svg")));
    QCOMPARE(store_.cardIcon().getCardIconStringByFunctionId(999),
             std::make_optional(QStringLiteral("2-Lights/c.svg")));
}

// A 500 still counts as one request reaching the fake. DownHost and a missing account reach it
// zero times.
void TestLocationsBloc::cloudDeletionDeletesTheChannelOnce_data() {
    QTest::addColumn<QString>("cloudHost");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("deletions"); // that reach the fake
    QTest::newRow("deleted in the cloud") << CloudHost << 200 << true << 1;
    QTest::newRow("the cloud refuses") << CloudHost << 500 << true << 1;
    QTest::newRow("the cloud is down") << DownHost << 200 << true << 0;
    QTest::newRow("no account in use") << CloudHost << 200 << false << 0;
}

void TestLocationsBloc::cloudDeletionDeletesTheChannelOnce() {
    QFETCH(QString, cloudHost);
    QFETCH(int, status);
    QFETCH(bool, signedIn);
    QFETCH(int, deletions);
    const Location gone = cloud(1, 1, 901);
    const Location stays = local(2, 0);
    seed({gone, stays});
    if (signedIn)
        waitForTask(store_.cloudAccount().save(Account));
    // The route is registered before startApp, so it is in place for any deletion the bloc sends.
    QVERIFY(cloud_.route(QStringLiteral("DELETE"), QStringLiteral("/api/installation_channel/901/"),
                         status, R"({"id": 901})"));
    startApp(cloudHost);
    const auto bloc = makeBloc();

    bloc->add(LocationDeleted{gone, &navigator_});
    // Gone locally at once, whatever the cloud does.
    QTRY_COMPARE(ids(bloc->state().locations), QList<qint64>{2});
    QCOMPARE(ids(store_.location().getAllAndSortViaLastUsed(true)), QList<qint64>{2});
    QTRY_COMPARE(channelDeletions().size(), deletions);
    // Waiting 300 ms after the expected count is reached shows that no second DELETE follows.
    QTest::qWait(300);
    const QList<testsupport::RecordedRequest> sent = channelDeletions();
    QCOMPARE(sent.size(), deletions);
    if (deletions > 0) {
        // The request carries the stored account's basic-auth value.
        QCOMPARE(sent.first().headerValues(QStringLiteral("Authorization")),
                 QStringList{Account.basicAuth()});
    }
    // No row shows a toast, not even when the cloud fails or is unreachable.
    QCOMPARE(shownToasts_.size(), 0);
    QCOMPARE(navigator_.routes, QStringList());
}

QTEST_MAIN(TestLocationsBloc)
#include "tst_locations_bloc.moc"
