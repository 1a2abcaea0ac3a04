// The main shell's state holder on the real store, toast service, AppBloc
// and ConnectionBloc: the release notes after an update, the status messages
// served by an HTTPS fake, the tab resets, the configuration tool's version
// warning, and a refused connection turned into a toast whose retry
// reconnects.

#include "modules/app/app_bloc.h"
#include "modules/main/main_bloc.h"
#include "persistence/records/simple_entities.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/status_messages_repository.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"
#include "utils/semantic_version.h"

#include "support/app_store.h"
#include "support/fake_central_unit.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/recording_navigator.h"
#include "support/test_certificates.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using testsupport::waitForTask;

namespace {

// Default local address of refusedLocation(); refusedConnectionToastRetries points its location at
// RefusingUnitHost instead.
const QString RefusingHost = QStringLiteral("127.0.0.102"); // nothing listens
// The test certificates are made for this host in initTestCase, and makeFeed builds the feed URL
// from it, so the name in the URL matches the certificate the fake presents.
const QString FeedHost = QStringLiteral("127.0.0.103");
// Every test routes GET on this path. Tests about other things answer 404 so that no status
// message gets in their way.
const QString FeedPath = QStringLiteral("/status.json");
// A unit whose configuration server answers while its Vexo port refuses.
const QString RefusingUnitHost = QStringLiteral("127.0.0.109");
// Written as the house's id into the unit's Fenwa_V2.txt list and set as the location's
// idInTarnel, so the list and the stored location name the same house.
constexpr int HouseIdInTarnel = 7;
// One fixed UTC instant used for every stored date, and in milliseconds for the unit's list; the
// retry test checks that the location's dateAdded still equals it afterwards.
const QDateTime Added = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);

// Builds location 1, reachable only by a local connection. lastUsed is the current time, while
// every other date is Added.
Location refusedLocation() {
    Location location;
    location.id = 1;
    location.name = QStringLiteral("House");
    location.lastUsed = QDateTime::currentDateTimeUtc();
    location.dateAdded = Added;
    location.tarnelXmlConfigParsed = Added;
    // The address is RefusingHost, where nothing listens, so connecting to this location fails
    // unless a test changes the address.
    location.localConnectionOptions =
        LocalConnectionOptions{RefusingHost, Added, QStringLiteral("1")};
    return location;
}

// Reduces a changelog dialog to its version strings, in the dialog's order, so changelog() can
// compare it with a QStringList row.
QStringList versionsOf(const QList<VersionInfo> &infos) {
    QStringList versions;
    for (const VersionInfo &info : infos)
        versions.append(info.version);
    return versions;
}

} // namespace

class TestMainBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once per run: a failure here stops every test, since nothing works without the
    // certificates and the HTTPS fake.
    void initTestCase();
    // Runs before each test and builds fresh per-test objects; start() still has to be called to
    // create the blocs.
    void init();
    // Destroys the blocs before the services and the store they hold references to, then closes
    // the store.
    void cleanup();

    void semanticVersions_data();
    void semanticVersions();
    void changelog_data();
    void changelog();
    void statusMessages_data();
    void statusMessages();
    void statusMessagesAreShownOnce();
    void statusMessagesWaitForTheShell();
    void tabsAndResets();
    void filterQueries();
    void configurationToolWarning_data();
    void configurationToolWarning();
    void refusedConnectionToastRetries();

private:
    // Starts AppBloc on the stored data, then the shell's bloc.
    void start(MainBlocOptions options = {});
    // Valid only between makeFeed() and the reset in cleanup() or in changelog's restart.
    StatusMessagesRepository &feed() { return *m_feed; }
    void makeFeed() {
        m_feed = std::make_unique<StatusMessagesRepository>(
            m_store.boxes().statusMessages, StatusMessageFeed(QUrl(QStringLiteral("https://%1:%2%3")
                                                                       .arg(FeedHost)
                                                                       .arg(m_fake.port())
                                                                       .arg(FeedPath)),
                                                              m_certificates.ca()));
    }
    // Filters the recorded toasts by key, keeping arrival order; tests compare the count before
    // and after an action to detect a new toast.
    QList<ToastMessage> toastsWith(TranslationKey key) const {
        QList<ToastMessage> found;
        for (const ToastMessage &toast : m_toasts) {
            if (toast.key == key)
                found.append(toast);
        }
        return found;
    }

    // Its certificate and key serve the fake, and its CA goes to the feed.
    testsupport::TestCertificates m_certificates;
    // One HTTPS server for the whole run; init() resets it before each test, and the tests count
    // requests from that reset.
    testsupport::FakeCloudApi m_fake;
    // Holds the list and .gui files that refusedConnectionToastRetries serves through the fake
    // unit.
    QTemporaryDir m_guiDir;
    testsupport::FakeCentralUnit m_unit;
    testsupport::AppStore m_store;
    TranslationService m_translations;
    // Records routes; MainBloc reaches it only through the lambda given in start().
    testsupport::RecordingNavigator m_navigator;
    // These five are rebuilt for each test and released in cleanup() in reverse order of
    // dependence.
    std::unique_ptr<StatusMessagesRepository> m_feed;
    std::unique_ptr<ToastService> m_toastService;
    std::unique_ptr<ConnectionBloc> m_connection;
    std::unique_ptr<AppBloc> m_app;
    std::unique_ptr<MainBloc> m_main;
    // Every toast the service emitted since init(), including those raised while start() runs,
    // because the connection is made before any bloc exists.
    QList<ToastMessage> m_toasts;
};

void TestMainBloc::initTestCase() {
    QString error;
    QVERIFY2(m_certificates.make({FeedHost}, &error), qPrintable(error));
    QVERIFY2(m_fake.start(FeedHost, m_certificates.certificateFile(), m_certificates.keyFile()),
             qPrintable(m_fake.error()));
}

// Without this reset the request counts that statusMessages tests compare (1, 2, 3) would carry
// over from earlier tests.
void TestMainBloc::init() {
    QVERIFY(m_fake.reset());
    QVERIFY2(m_store.open(), qPrintable(m_store.errorString()));
    makeFeed();
    m_toasts.clear();
    m_navigator.routes.clear();
    m_toastService = std::make_unique<ToastService>();
    // Connected before any bloc exists, so toasts raised during start() are already recorded.
    connect(m_toastService.get(), &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { m_toasts.append(message); });
    ConnectionBlocTiming timing;
    // Shortens the connection tester's period to 200 ms so the connection tests fail and retry
    // within the tests' timeouts.
    timing.tester.periodicInterval = 200ms;
    // Default broker settings: these tests connect only locally.
    m_connection = std::make_unique<ConnectionBloc>(CloudBrokerSettings{}, nullptr, timing);
}

void TestMainBloc::cleanup() {
    m_main.reset();
    m_app.reset();
    m_connection.reset();
    m_toastService.reset();
    m_feed.reset();
    m_store.close();
}

// Creates AppBloc, waits up to 5 s for its first state change, and only then builds MainBloc, so
// MainBloc starts on the data AppBloc loaded from the store.
void TestMainBloc::start(MainBlocOptions options) {
    AppRepositories repositories{
        m_store.preferences(),    m_store.location(), m_store.cloudAccount(), m_store.buildNo(),
        m_store.statusMessages(), m_store.pincodes(), m_store.cardIcon()};
    m_app = std::make_unique<AppBloc>(repositories, *m_connection, CardIconCatalogue(),
                                      *m_toastService, m_translations);
    // The spy is attached after construction; this works only because the first state change
    // arrives later from the event loop.
    QSignalSpy started(m_app.get(), &BlocBase::stateChanged);
    QVERIFY(started.wait(5000));
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection, [this] { return &m_navigator; }, feed(),
        *m_toastService, std::move(options));
}

// Each row is a pair where `lower` must compare below `higher`.
void TestMainBloc::semanticVersions_data() {
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("higher");

    QTest::newRow("patch") << "1.0.96"
                           << "1.0.97";
    QTest::newRow("minor beats patch") << "1.0.99"
                                       << "1.1.0";
    // Numeric order, not text order: 9 < 10 here, although "1.0.10" sorts before "1.0.9" as text.
    QTest::newRow("numbers, not text") << "1.0.9"
                                       << "1.0.10";
    QTest::newRow("pre-release below its release") << "1.1.0-beta"
                                                   << "1.1.0";
    // rc.2 < rc.10 because numeric pre-release identifiers compare as numbers.
    QTest::newRow("numeric identifiers as numbers") << "1.0.0-rc.2"
                                                    << "1.0.0-rc.10";
    // A numeric identifier ranks below an alphanumeric one, so "1" < "alpha".
    QTest::newRow("numbers below words") << "1.0.0-1"
                                         << "1.0.0-alpha";
    // With equal leading identifiers, the longer pre-release set is higher.
    QTest::newRow("longer pre-release set") << "1.0.0-alpha"
                                            << "1.0.0-alpha.1";
    // "1" parses as 1.0.0, which is below 1.0.1.
    QTest::newRow("missing parts are 0") << "1"
                                         << "1.0.1";
}

// Checks <, > and == on each row so the three operators agree, then repeats the fixed cases below
// for every row.
void TestMainBloc::semanticVersions() {
    QFETCH(QString, lower);
    QFETCH(QString, higher);
    const auto a = SemanticVersion::parse(lower);
    const auto b = SemanticVersion::parse(higher);
    QVERIFY(a && b);
    QVERIFY(*a < *b);
    QVERIFY(*b > *a);
    QVERIFY(!(*a == *b));

    // Equal whatever the build metadata or missing zeros say.
    QCOMPARE(*SemanticVersion::parse(QStringLiteral("1.0.96+116")),
             *SemanticVersion::parse(QStringLiteral("1.0.96")));
    QCOMPARE(*SemanticVersion::parse(QStringLiteral("2")),
             *SemanticVersion::parse(QStringLiteral("2.0.0")));
    // Each string must fail to parse: empty, words, a non-number part, four parts, an empty
    // pre-release or build suffix, a leading dash and an empty part. The string doubles as the
    // failure message.
    for (const char *junk : {"", "abc", "1.x", "1.2.3.4", "1.0-", "1..2", "-1.0", "1.0+"})
        QVERIFY2(!SemanticVersion::parse(QString::fromUtf8(junk)), junk);
}

// `stored` is the build number saved before start; `shown` is the expected dialog, newest version
// first. The fixed rows depend on currentBuildNo() and the versioning() table.
void TestMainBloc::changelog_data() {
    QTest::addColumn<std::optional<qint64>>("stored");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("after an update from 110")
        << std::optional<qint64>(110)
        << QStringList{"1.0.96", "1.0.95", "1.0.94", "1.0.93", "1.0.92", "1.0.91"};
    // With no stored build there is nothing to compare, so no dialog is shown.
    QTest::newRow("first start") << std::optional<qint64>() << QStringList{};
    QTest::newRow("same build") << std::optional<qint64>(116) << QStringList{};
    // A stored build above the current one shows nothing, yet the store is still set to the
    // current build below.
    QTest::newRow("downgrade") << std::optional<qint64>(200) << QStringList{};
    // Builds without notes are skipped.
    QStringList since37;
    // Keeps only builds after 37. Prepending turns the iteration order round to match the dialog's
    // newest-first order.
    for (auto it = versioning().cbegin(); it != versioning().cend(); ++it) {
        if (it.key() > 37)
            since37.prepend(it->version);
    }
    QTest::newRow("after an update from 37") << std::optional<qint64>(37) << since37;
}

void TestMainBloc::changelog() {
    QFETCH(std::optional<qint64>, stored);
    QFETCH(QStringList, shown);
    // A 404 feed keeps status messages from firing during the check.
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    // Saved before start() so the blocs see it as the previous run's build.
    if (stored)
        waitForTask(m_store.buildNo().save(*stored));
    start();

    QList<QList<VersionInfo>> dialogs;
    m_main->displayChangelog().listen(
        this, [&dialogs](const QList<VersionInfo> &versions) { dialogs.append(versions); });
    // Gives a dialog 100 ms to arrive; when it does, exactly one is expected.
    QTest::qWait(100);
    if (shown.isEmpty()) {
        QVERIFY(dialogs.isEmpty());
    } else {
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(versionsOf(dialogs.first()), shown);
    }
    // Whatever the row, start() leaves the current build stored, including on first start and
    // after a downgrade.
    QCOMPARE(m_store.buildNo().get(), std::optional<qint64>(currentBuildNo()));

    // What is stored survives a restart, which then shows nothing.
    m_main.reset();
    m_app.reset();
    m_feed.reset();
    m_store.close();
    // The lock of the closed store may take a moment to go.
    QVERIFY(QTest::qWaitFor([this] { return m_store.reopen(); }, 5000));
    QCOMPARE(m_store.buildNo().get(), std::optional<qint64>(currentBuildNo()));
    // The old feed pointed into the closed store, so a new one is built on the reopened store.
    makeFeed();
    start();
    dialogs.clear();
    m_main->displayChangelog().listen(
        this, [&dialogs](const QList<VersionInfo> &versions) { dialogs.append(versions); });
    QTest::qWait(100);
    // The stored build now equals the current one, so the second start shows no changelog.
    QVERIFY(dialogs.isEmpty());
}

// `message` is spliced into a JSON message object, `appVersion` goes to MainBloc, and `shown` says
// whether the message is both displayed and stored. Equal versions show. "lower" lets apps below
// the message's version see it: for example a 1.0.97 message with lower shows to app 1.0.96.
// "higher" lets apps above it see the message.
void TestMainBloc::statusMessages_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<bool>("shown");

    QTest::newRow("equal") << QByteArray(R"("version": "1.0.96")") << "1.0.96" << true;
    QTest::newRow("equal with build metadata")
        << QByteArray(R"("version": "1.0.96+5")") << "1.0.96+116" << true;
    QTest::newRow("higher message, lower set")
        << QByteArray(R"("version": "1.0.97", "lower": true)") << "1.0.96" << true;
    QTest::newRow("higher message, only higher set")
        << QByteArray(R"("version": "1.0.97", "higher": true)") << "1.0.96" << false;
    QTest::newRow("lower message, higher set")
        << QByteArray(R"("version": "1.0.95", "higher": true)") << "1.0.96" << true;
    QTest::newRow("lower message, only lower set")
        << QByteArray(R"("version": "1.0.95", "lower": true)") << "1.0.96" << false;
    QTest::newRow("neither flag, other version")
        << QByteArray(R"("version": "1.0.95")") << "1.0.96" << false;
    // A message without a version is compared as 1.1.1, so it shows only to app 1.1.1.
    QTest::newRow("no version means 1.1.1") << QByteArray(R"("lower": false)") << "1.1.1" << true;
    QTest::newRow("no version, other application")
        << QByteArray(R"("lower": false)") << "1.0.96" << false;
    // 1.0.96-beta is below 1.0.96, so app 1.0.96 counts as higher and "higher" shows it.
    QTest::newRow("pre-release is below its release")
        << QByteArray(R"("version": "1.0.96-beta", "higher": true)") << "1.0.96" << true;
    QTest::newRow("missing parts count as 0")
        << QByteArray(R"("version": "1.1")") << "1.1.0" << true;
    // An unparsable version never shows, even with a flag set.
    QTest::newRow("junk version") << QByteArray(R"("version": "soon", "lower": true)") << "1.0.96"
                                  << false;
}

void TestMainBloc::statusMessages() {
    QFETCH(QByteArray, message);
    QFETCH(QString, appVersion);
    QFETCH(bool, shown);
    // The body becomes {"messages": [{"id": "m1", "message": "Hello", <row fields>}]}.
    QVERIFY(m_fake.route("GET", FeedPath, 200,
                         R"({"messages": [{"id": "m1", "message": "Hello", )" + message + "}]}"));
    MainBlocOptions options;
    options.appVersion = appVersion;
    start(options);

    QList<StatusMessage> dialogs;
    m_main->displayStatusMessage().listen(
        this, [&dialogs](const StatusMessage &message) { dialogs.append(message); });
    // Waits for the single fetch, then 200 ms more for a dialog that may follow it.
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.requests().size(), 1, 5000);
    QTest::qWait(200);
    QCOMPARE(dialogs.size(), shown ? 1 : 0);
    // A shown message is stored by its id; a skipped one leaves the repository empty.
    QCOMPARE(feed().getAllIds(), shown ? QStringList{"m1"} : QStringList{});
    if (shown)
        QCOMPARE(dialogs.first().message, std::optional<QString>(QStringLiteral("Hello")));
}

// A shown message is stored at once and never shown again; a junk version
// ends the check but keeps what was shown before it; a 404 shows nothing.
void TestMainBloc::statusMessagesAreShownOnce() {
    // a matches 1.0.96. b is 2.0.0 with lower set, and the app is below it, so b shows. c cannot
    // be parsed and ends the check, so d is never reached even though it matches.
    QVERIFY(m_fake.route("GET", FeedPath, 200, R"({"messages": [
        {"id": "a", "version": "1.0.96"},
        {"id": "b", "version": "2.0.0", "lower": true},
        {"id": "c", "version": "not a version"},
        {"id": "d", "version": "1.0.96"}]})"));
    MainBlocOptions options;
    options.appVersion = QStringLiteral("1.0.96");
    start(options);
    QStringList shown;
    m_main->displayStatusMessage().listen(
        this, [&shown](const StatusMessage &message) { shown.append(message.id); });
    QTRY_COMPARE_WITH_TIMEOUT(shown, (QStringList{"a", "b"}), 5000);
    QTest::qWait(200);
    QCOMPARE(shown, (QStringList{"a", "b"}));
    QCOMPARE(feed().getAllIds(), (QStringList{"a", "b"}));

    // The next start skips a and b; c still ends the check.
    m_main.reset();
    shown.clear();
    // A new MainBloc on the same AppBloc and feed; options are copied, not moved, because they are
    // used again below.
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection, [this] { return &m_navigator; }, feed(),
        *m_toastService, options);
    m_main->displayStatusMessage().listen(
        this, [&shown](const StatusMessage &message) { shown.append(message.id); });
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.requests().size(), 2, 5000);
    QTest::qWait(200);
    // a and b are skipped as already stored, and c again stops the check before d.
    QVERIFY(shown.isEmpty());

    // A feed that is not there shows and stores nothing.
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    m_main.reset();
    // Clearing the stored ids first means an empty repository afterwards shows that the 404 stored
    // nothing.
    waitForTask(feed().clear());
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection, [this] { return &m_navigator; }, feed(),
        *m_toastService, options);
    m_main->displayStatusMessage().listen(
        this, [&shown](const StatusMessage &message) { shown.append(message.id); });
    QTRY_COMPARE_WITH_TIMEOUT(m_fake.requests().size(), 3, 5000);
    QTest::qWait(200);
    QVERIFY(shown.isEmpty());
    QVERIFY(feed().getAllIds().isEmpty());
}

// Two messages published before anybody listens both reach the shell.
void TestMainBloc::statusMessagesWaitForTheShell() {
    QVERIFY(m_fake.route("GET", FeedPath, 200,
                         R"({"messages": [{"id": "a", "version": "1.0.96"},
                                          {"id": "b", "version": "1.0.96"}]})"));
    MainBlocOptions options;
    options.appVersion = QStringLiteral("1.0.96");
    start(options);
    // Both messages are stored while nobody listens.
    QTRY_COMPARE_WITH_TIMEOUT(feed().getAllIds().size(), 2, 5000);
    // Both messages are queued on the event rather than dropped.
    QCOMPARE(m_main->displayStatusMessage().pendingCount(), 2);
    QStringList shown;
    m_main->displayStatusMessage().listen(
        this, [&shown](const StatusMessage &message) { shown.append(message.id); });
    // Attaching a listener delivers the queued messages in feed order.
    QTRY_COMPARE(shown, (QStringList{"a", "b"}));
}

void TestMainBloc::tabsAndResets() {
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    start();
    QStringList resets;
    m_main->resetSearch().listen(this, [&resets](bool) { resets.append("search"); });
    m_main->resetRoom().listen(this, [&resets](bool) { resets.append("room"); });
    m_main->resetCategories().listen(this, [&resets](bool) { resets.append("categories"); });
    m_main->resetCameras().listen(this, [&resets](bool) { resets.append("cameras"); });
    QSignalSpy removals(m_toastService.get(), &ToastService::removeAllToastMessages);
    // Looks a tab up by its name in mainTabs().
    const auto tab = [](const QString &name) {
        return *std::find_if(mainTabs().cbegin(), mainTabs().cend(),
                             [&](const NavigationTab &t) { return t.name == name; });
    };

    // The filter list closes when the tab changes.
    m_main->add(MainExpandFab{true});
    QTRY_VERIFY(m_main->isExpanded());
    // Changing the tab also collapses the expanded filter list.
    m_main->add(MainNavigationTabChanged{tab(maintabs::rooms)});
    QTRY_COMPARE(m_main->state().activeTab, tab(maintabs::rooms));
    QVERIFY(!m_main->isExpanded());
    // The rooms tab shows the filter button.
    QVERIFY(m_main->showfilterFAB());

    // A second tap on Rooms resets the rooms tab; on Search only the toasts go.
    m_main->add(MainNavigationTabChanged{tab(maintabs::rooms)});
    // Tapping the active Rooms tab again emits resetRoom.
    QTRY_COMPARE(resets, QStringList{"room"});
    // The first Search tap switches tabs; the second, on the active tab, emits no reset. Cameras
    // works like Rooms.
    m_main->add(MainNavigationTabChanged{tab(maintabs::search)});
    m_main->add(MainNavigationTabChanged{tab(maintabs::search)});
    m_main->add(MainNavigationTabChanged{tab(maintabs::cameras)});
    m_main->add(MainNavigationTabChanged{tab(maintabs::cameras)});
    QTRY_COMPARE(resets, (QStringList{"room", "cameras"}));
    // The cameras tab has no filter button.
    QVERIFY(!m_main->showfilterFAB());
    // Six tab-change events were sent, and each one cleared all toasts, including the first switch
    // to Rooms.
    QTRY_COMPARE(removals.size(), 6);

    // Emits all four resets in the order search, room, categories, cameras.
    m_main->add(MainResetTabsRequested{false, true});
    QTRY_COMPARE(resets,
                 (QStringList{"room", "cameras", "search", "room", "categories", "cameras"}));
    // Dashboard is the first of mainTabs() and has no filter button.
    m_main->add(MainNavigationTabChanged{tab(maintabs::dashboard)});
    QTRY_COMPARE(m_main->state().activeTab, mainTabs().first());
    QVERIFY(!m_main->showfilterFAB());
}

// A filter value set on AppBloc reaches MainBloc: "2" turns hasFilterEnabled on and "0" turns it
// off.
void TestMainBloc::filterQueries() {
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    start();
    QVERIFY(!m_main->hasFilterEnabled());
    m_app->add(AppFilterChanged{QStringLiteral("2")});
    QTRY_VERIFY(m_main->hasFilterEnabled());
    m_app->add(AppFilterChanged{QStringLiteral("0")});
    QTRY_VERIFY(!m_main->hasFilterEnabled());
}

void TestMainBloc::configurationToolWarning_data() {
    QTest::addColumn<std::optional<QString>>("version");
    QTest::addColumn<bool>("warned");
    QTest::newRow("older than 4.0.1.6")
        << std::optional<QString>(u"TARNEL SUITE V4.0.1.5"_s) << true;
    QTest::newRow("4.0.1.6") << std::optional<QString>(u"TARNEL SUITE V4.0.1.6"_s) << false;
    QTest::newRow("newer") << std::optional<QString>(u"TARNEL SUITE V4.2.1.0"_s) << false;
    QTest::newRow("unknown") << std::optional<QString>() << false;
}

// A location whose configuration a too old configuration tool made: one
// warning when the shell opens on it.
void TestMainBloc::configurationToolWarning() {
    QFETCH(std::optional<QString>, version);
    QFETCH(bool, warned);
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    Location location = refusedLocation();
    location.tarnelversion = version;
    start();
    // Makes the location active; its connection will be refused, which this test ignores.
    m_app->add(AppLocationCreated{location});
    QTRY_VERIFY(m_app->state().activeLocation.has_value());
    // Rebuilds MainBloc with this location already active, so the check that runs when the shell
    // opens sees it. Clearing the toasts keeps only what the new bloc raises.
    m_main.reset();
    m_toasts.clear();
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection, [this] { return &m_navigator; }, feed(),
        *m_toastService);
    QTest::qWait(100);
    // Only tarnelVersionTooLow toasts count; refused-connection toasts may also be recorded.
    const QList<ToastMessage> warnings = toastsWith(TranslationKey::tarnelVersionTooLow);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned)
        QCOMPARE(warnings.first().icon, ToastIcon::warning);
}

// A refused local connection raises a retry toast per error state; its
// action reconnects the same location and checks its configuration as any
// reconnect does, without forcing a download: the unit lists the same
// configuration, so no "configuration edited" message follows, and the
// location keeps its date.
void TestMainBloc::refusedConnectionToastRetries() {
    // Serves the unit's configuration list and one .gui file from a temporary directory.
    QVERIFY(m_fake.route("GET", FeedPath, 404, "{}"));
    QVERIFY(m_guiDir.isValid());
    QFile list(m_guiDir.filePath(u"Fenwa_V2.txt"_s));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The list names House with Added in milliseconds and HouseIdInTarnel, matching the stored
    // location, so the unit offers nothing newer.
    list.write(
        u"KV\nHouse;%1;%2\nKV\n"_s.arg(Added.toMSecsSinceEpoch()).arg(HouseIdInTarnel).toUtf8());
    list.close();
    QFile house(m_guiDir.filePath(u"House.gui"_s));
    QVERIFY(house.open(QIODevice::WriteOnly));
    house.write(testsupport::guiFileOfFixture(u"house.xml"_s));
    house.close();
    // The fake unit serves the directory at RefusingUnitHost.
    QVERIFY2(m_unit.start(RefusingUnitHost, {u"--gui-dir"_s, m_guiDir.path()}),
             qPrintable(m_unit.errorString()));
    // Stops its Vexo port from listening while its configuration server still answers.
    QVERIFY(m_unit.configure({{u"listen"_s, false}}));
    Location location = refusedLocation();
    location.localConnectionOptions->ipAddress = RefusingUnitHost;
    location.idInTarnel = HouseIdInTarnel;
    // Saved before start() so AppBloc opens this location and connects to the unit.
    waitForTask(m_store.location().saveAll({location}));
    start();
    // Up to 20 s for the connection's retries to fail and raise the toast.
    QTRY_VERIFY_WITH_TIMEOUT(!toastsWith(TranslationKey::vexoConnectionRetrying).isEmpty(), 20000);
    const ToastMessage toast = toastsWith(TranslationKey::vexoConnectionRetrying).first();
    QCOMPARE(toast.icon, ToastIcon::error);
    QVERIFY(toast.hasAction());
    // A refused local connection raises the retrying toast, not the vexoConnect one.
    QVERIFY(toastsWith(TranslationKey::vexoConnect).isEmpty());

    // Counts taken before the action, so the checks below can detect a new toast and new list
    // requests.
    const int before = int(toastsWith(TranslationKey::vexoConnectionRetrying).size());
    const int listRequests = int(m_unit.httpRequestPaths().size());
    // The connection gives up after its retries; only the action starts
    // it again, and its failure raises the next toast.
    toast.action();
    QTRY_VERIFY_WITH_TIMEOUT(toastsWith(TranslationKey::vexoConnectionRetrying).size() > before,
                             20000);
    // The retry's check asked for the list and found nothing newer.
    QTRY_VERIFY(m_unit.httpRequestPaths().size() > listRequests);
    // Leaves 300 ms for a "configuration edited" toast that must not come.
    QTest::qWait(300);
    QVERIFY(toastsWith(TranslationKey::vexoTarnelConfigurationHasBeenEdited).isEmpty());
    // The date is unchanged both in AppBloc's state and in the store, so the reconnect did not
    // download the configuration again.
    QCOMPARE(m_app->state().activeLocation->dateAdded, Added);
    QCOMPARE(m_store.location().getAllAndSortViaLastUsed().first().dateAdded, Added);
    // Stops the unit's process before cleanup() releases the blocs.
    m_unit.stop();
}

// Runs the tests under a QCoreApplication, whose event loop the blocs, timers and waits need.
QTEST_GUILESS_MAIN(TestMainBloc)
#include "tst_main_bloc.moc"
