// The dashboard's state holder on the real store, AppBloc and ConnectionBloc,
// with the sheet bridge answering the installation PIN sheet as the test
// says: the favourites' order after a drag (and in the store after a
// reopen), the picker's entries, and the installation code on a pick and at
// the start, which never opens a protected location without its code.

#include "sheet_bridge.h"

#include "data/demo_installation.h"
#include "modules/app/app_bloc.h"
#include "modules/main/dashboard/dashboard_bloc.h"
#include "modules/main/main_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/status_messages_repository.h"
#include "services/pin_code_rules.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/recording_navigator.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using testsupport::waitForTask;

namespace {

const QString RefusingHost = QStringLiteral("127.0.0.104"); // nothing listens
const QString Code = QStringLiteral("2468");

// All four are relays in the same room; only the load differs, which keeps their addresses, and so
// their ids, apart.
VexoFunction function(const QString &name, int load) {
    VexoFunction f;
    f.name = name;
    f.room = QStringLiteral("Hall");
    f.vexoFunctionCategory = FunctionCategory::LIGHTS;
    f.vexoFunctionType = FunctionType::RELAY;
    f.address = VexoAddress{1, functionTypeNumber(FunctionType::RELAY), load};
    return f;
}

// Location `id`, added `daysAgo` days ago; protected by group "5" when asked.
Location location(qint64 id, const QString &name, int daysAgo, bool isProtected,
                  bool withGroup = true) {
    Location l;
    l.id = id;
    l.name = name;
    // dateAdded orders the picker entries, oldest first.
    l.dateAdded = QDateTime::currentDateTimeUtc().addDays(-daysAgo);
    // lastUsed is id seconds ago: location 1 is 1 s ago and location 2 is 2 s ago, so the lowest
    // id is the most recently used. The tests expect that one to be active at start.
    l.lastUsed = QDateTime::currentDateTimeUtc().addSecs(-id);
    l.tarnelXmlConfigParsed = l.dateAdded;
    // The local link points at a host where nothing listens, so no connection ever succeeds.
    l.localConnectionOptions =
        LocalConnectionOptions{RefusingHost, l.dateAdded, QStringLiteral("1")};
    l.functions = {function(QStringLiteral("A"), 1), function(QStringLiteral("B"), 2),
                   function(QStringLiteral("C"), 3), function(QStringLiteral("D"), 4)};
    // Every function starts as a favourite, in function order A, B, C, D.
    l.favorites = {l.functions[0].id(), l.functions[1].id(), l.functions[2].id(),
                   l.functions[3].id()};
    // The group's first field matches the protection value 5 set below, and its hash is of Code,
    // so Code is the only accepted entry.
    if (withGroup)
        l.groups = {Group{QStringLiteral("5"), QStringLiteral("House"), calculateHash(Code)}};
    l.passwordProtection = isProtected ? 5 : 0;
    return l;
}

QStringList names(const QList<VexoFunction> &functions) {
    QStringList out;
    for (const VexoFunction &f : functions)
        out.append(f.name);
    return out;
}

} // namespace

class TestDashboardBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reorder_data();
    void reorder();
    void dragIsStoredAcrossAReopen();
    void statusDot_data();
    void statusDot();
    void pickerEntries();
    void unlistedActiveLocationIsAnEntry();
    void protectedPick_data();
    void protectedPick();
    void rememberedCodeAsksNothing();
    void protectedStart_data();
    void protectedStart();

private:
    void start(const QList<Location> &locations);
    void stop();
    // What the installation sheet answers: a list of typed codes, then the close button.
    void answerSheets(QStringList codes, bool remember = false);

    // Opened in init and closed in cleanup, around every test function and data row.
    testsupport::AppStore m_store;
    TranslationService m_translations;
    testsupport::RecordingNavigator m_navigator;
    std::unique_ptr<StatusMessagesRepository> m_feed;
    std::unique_ptr<ToastService> m_toasts;
    std::unique_ptr<ConnectionBloc> m_connection;
    std::unique_ptr<AppBloc> m_app;
    std::unique_ptr<MainBloc> m_main;
    std::unique_ptr<SheetBridge> m_sheets;
    std::unique_ptr<DashboardBloc> m_dashboard;
    QList<qint64> m_asked; // the locations whose code was asked, in order
};

// Runs before each test: a fresh store and empty records of routes and asked locations.
void TestDashboardBloc::init() {
    QVERIFY2(m_store.open(), qPrintable(m_store.errorString()));
    m_navigator.routes.clear();
    m_asked.clear();
}

// The blocs are destroyed before the store they read from is closed.
void TestDashboardBloc::cleanup() {
    stop();
    m_store.close();
}

void TestDashboardBloc::start(const QList<Location> &locations) {
    // Saved before AppBloc exists, so it loads these locations when it starts.
    waitForTask(m_store.location().saveAll(locations));
    // The status feed points at the refusing host, so nothing is ever fetched.
    m_feed = std::make_unique<StatusMessagesRepository>(
        m_store.boxes().statusMessages,
        StatusMessageFeed(QUrl(QStringLiteral("https://%1/status.json").arg(RefusingHost))));
    m_toasts = std::make_unique<ToastService>();
    m_connection = std::make_unique<ConnectionBloc>(CloudBrokerSettings{});
    AppRepositories repositories{
        m_store.preferences(),    m_store.location(), m_store.cloudAccount(), m_store.buildNo(),
        m_store.statusMessages(), m_store.pincodes(), m_store.cardIcon()};
    m_app = std::make_unique<AppBloc>(repositories, *m_connection, CardIconCatalogue(), *m_toasts,
                                      m_translations);
    // MainBloc and the dashboard are built only once AppBloc has chosen an active location, so
    // every test needs at least one location.
    QVERIFY(QTest::qWaitFor([this] { return m_app->state().activeLocation.has_value(); }, 5000));
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection, [this] { return &m_navigator; }, *m_feed,
        *m_toasts);
    m_sheets = std::make_unique<SheetBridge>();
    m_sheets->setPincodes(&m_store.pincodes());
    // Built last, since it takes the app, connection, main bloc and sheet bridge.
    m_dashboard = std::make_unique<DashboardBloc>(*m_app, *m_connection, *m_main, *m_sheets,
                                                  [this] { return &m_navigator; });
    // The dashboard's state lags the app's; tests may read it right after start returns.
    QVERIFY(
        QTest::qWaitFor([this] { return m_dashboard->state().activeLocation.has_value(); }, 5000));
}

// Reverse order of creation, so each bloc goes before those it holds references to.
void TestDashboardBloc::stop() {
    m_dashboard.reset();
    m_sheets.reset();
    m_main.reset();
    m_app.reset();
    m_connection.reset();
    m_toasts.reset();
    m_feed.reset();
}

// The connection is tied to the current SheetBridge, which stop destroys, so it never outlives one
// start.
void TestDashboardBloc::answerSheets(QStringList codes, bool remember) {
    connect(m_sheets.get(), &SheetBridge::pincodeRequested, this,
            [this, codes, remember](PincodeRequest *request) {
                m_asked.append(request->locationId());
                // Every code sheet in these tests must be one the user cannot dismiss.
                QVERIFY(!request->isDismissable());
                // Answered from the event loop, as a sheet would be.
                QTimer::singleShot(10, request, [request, codes, remember] {
                    // Codes are tried in order until enter accepts one. With {"1111", Code} the
                    // first is refused and the second accepted, so close is not reached; with no
                    // codes the sheet is closed at once.
                    for (const QString &code : codes) {
                        if (request->enter(code, remember))
                            return;
                    }
                    request->close();
                });
            });
}

void TestDashboardBloc::reorder_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expected");

    // A is taken from index 0 and placed at index 2: B, C, A, D.
    QTest::newRow("first to third") << 0 << 2 << QStringList{"B", "C", "A", "D"};
    QTest::newRow("last to first") << 3 << 0 << QStringList{"D", "A", "B", "C"};
    QTest::newRow("in place") << 1 << 1 << QStringList{"A", "B", "C", "D"};
    // Any out-of-range index leaves the list as it was.
    QTest::newRow("from out of range") << 4 << 0 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("to out of range") << 0 << -1 << QStringList{"A", "B", "C", "D"};
}

void TestDashboardBloc::reorder() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expected);
    const Location l = location(1, QStringLiteral("L"), 1, false);
    // reorderedFavorites is a free function, tested here without any bloc.
    QCOMPARE(names(reorderedFavorites(l.functions, from, to)), expected);
}

void TestDashboardBloc::dragIsStoredAcrossAReopen() {
    start({location(1, QStringLiteral("L"), 1, false)});
    QCOMPARE(names(m_dashboard->state().favorites), (QStringList{"A", "B", "C", "D"}));
    // The drag must reach the app state first, then come back into the dashboard's favourites.
    m_dashboard->add(DashboardFavoriteDragged{0, 2});
    QTRY_COMPARE(names(m_app->state().getFavorites()), (QStringList{"B", "C", "A", "D"}));
    QTRY_COMPARE(names(m_dashboard->state().favorites), (QStringList{"B", "C", "A", "D"}));
    // A drag out of range changes nothing.
    m_dashboard->add(DashboardFavoriteDragged{7, 0});
    // Lets an out-of-range drag be processed before checking nothing changed.
    QTest::qWait(50);
    QCOMPARE(names(m_app->state().getFavorites()), (QStringList{"B", "C", "A", "D"}));

    // Blocs are stopped and the store reopened, so the favourites are read from storage, not
    // memory.
    stop();
    m_store.close();
    QVERIFY(m_store.reopen());
    const Location stored = m_store.location().getAllAndSortViaLastUsed().first();
    // Stored as ids in the dragged order: B, C, A, D.
    QCOMPARE(stored.favorites, (QList<int>{stored.functions[1].id(), stored.functions[2].id(),
                                           stored.functions[0].id(), stored.functions[3].id()}));
}

void TestDashboardBloc::statusDot_data() {
    QTest::addColumn<ConnectionStatus>("status");
    QTest::addColumn<int>("position");
    // Established and error each get their own position; retrying, pending and idle share one.
    QTest::newRow("established") << ConnectionStatus::established << 33;
    QTest::newRow("error") << ConnectionStatus::error << 32;
    QTest::newRow("retrying") << ConnectionStatus::retrying << 34;
    QTest::newRow("pending") << ConnectionStatus::pending << 34;
    QTest::newRow("idle") << ConnectionStatus::idle << 34;
}

void TestDashboardBloc::statusDot() {
    QFETCH(ConnectionStatus, status);
    QFETCH(int, position);
    QCOMPARE(statusDotColourPosition(status), position);
}

// Oldest first, the active one marked; a new alias of the active location
// shows in its entry and resets the public address but not the tabs.
void TestDashboardBloc::pickerEntries() {
    start({location(1, QStringLiteral("New"), 1, false),
           location(2, QStringLiteral("Old"), 5, false)});
    const QList<LocationPickerLocation> &entries = m_dashboard->state().locations;
    QCOMPARE(entries.size(), 2);
    // Old was added 5 days ago and New 1 day ago, so Old is listed first.
    QCOMPARE(entries[0].name, QStringLiteral("Old"));
    QCOMPARE(entries[1].name, QStringLiteral("New"));
    // New is active because it was used most recently, not because it is newest.
    QCOMPARE(m_dashboard->state().activeLocation->id, qint64(1));

    QStringList resets;
    // The room reset stands in for every tab's reset.
    m_main->resetRoom().listen(this, [&resets](bool) { resets.append("room"); });
    // A favourite toggled elsewhere: no reset.
    m_app->add(AppFunctionFavoriteTapped{m_app->state().activeLocation->functions[0].id()});
    QTRY_COMPARE(m_dashboard->state().favorites.size(), 3);
    QTest::qWait(50);
    QVERIFY(resets.isEmpty());

    // Picking an unprotected location opens it and resets every tab.
    m_dashboard->add(DashboardLocationSelected{2});
    QTRY_COMPARE(m_app->state().activeLocation->id, qint64(2));
    QTRY_COMPARE(resets, QStringList{"room"});
    QTRY_COMPARE(m_dashboard->state().activeLocation->name, QStringLiteral("Old"));
}

// The demo installation is active but never listed: the picker lists it
// after the stored ones, so that its menu is not empty.
void TestDashboardBloc::unlistedActiveLocationIsAnEntry() {
    start({location(1, QStringLiteral("Stored"), 3, false)});
    // Added as the demo location; the app keeps it out of its stored list, which stays at one
    // location.
    Location demo = location(demoLocationId, QStringLiteral("Demo"), 0, false);
    m_app->add(AppLocationCreated{demo});
    QTRY_COMPARE(m_dashboard->state().activeLocation->id, demoLocationId);
    QCOMPARE(m_app->state().locations.size(), 1);
    const QList<LocationPickerLocation> &entries = m_dashboard->state().locations;
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].name, QStringLiteral("Stored"));
    QVERIFY(!entries[0].isActive);
    QCOMPARE(entries[1].name, QStringLiteral("Demo"));
    QVERIFY(entries[1].isActive);
}

void TestDashboardBloc::protectedPick_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<bool>("opened");

    QTest::newRow("wrong code, then closed") << QStringList{"1111"} << true << false;
    QTest::newRow("wrong, then right") << QStringList{"1111", Code} << true << true;
    QTest::newRow("closed at once") << QStringList{} << true << false;
    // A protection number whose group is missing: no code opens it.
    QTest::newRow("group missing") << QStringList{Code, ""} << false << false;
}

void TestDashboardBloc::protectedPick() {
    QFETCH(QStringList, codes);
    QFETCH(bool, withGroup);
    QFETCH(bool, opened);
    start({location(1, QStringLiteral("Free"), 1, false),
           location(2, QStringLiteral("Locked"), 2, true, withGroup)});
    answerSheets(codes);

    // The task finishes only after the sheet has been answered; the code is asked once, for
    // location 2.
    waitForTask(m_dashboard->pickLocation(2));
    QCOMPARE(m_asked, QList<qint64>{2});
    // Gives a late switch time to show before checking which location is active.
    QTest::qWait(100);
    QCOMPARE(m_app->state().activeLocation->id, opened ? qint64(2) : qint64(1));
}

void TestDashboardBloc::rememberedCodeAsksNothing() {
    start({location(1, QStringLiteral("Free"), 1, false),
           location(2, QStringLiteral("Locked"), 2, true)});
    // Remembering the code stores it in the pincodes repository, so the second pick of location 2
    // asks nothing.
    answerSheets({Code}, true);
    waitForTask(m_dashboard->pickLocation(2));
    QTRY_COMPARE(m_app->state().activeLocation->id, qint64(2));
    QCOMPARE(m_asked.size(), 1);

    m_dashboard->add(DashboardLocationSelected{1});
    QTRY_COMPARE(m_app->state().activeLocation->id, qint64(1));
    waitForTask(m_dashboard->pickLocation(2));
    QTRY_COMPARE(m_app->state().activeLocation->id, qint64(2));
    // Still one ask: the remembered code opened location 2 the second time.
    QCOMPARE(m_asked.size(), 1);
}

void TestDashboardBloc::protectedStart_data() {
    QTest::addColumn<QList<bool>>("others"); // protection of the other locations, oldest first
    QTest::addColumn<QStringList>("codes");  // what each sheet is answered
    QTest::addColumn<qint64>("active");      // 0: the welcome page
    QTest::addColumn<QList<qint64>>("asked");

    QTest::newRow("right code stays")
        << QList<bool>{false} << QStringList{Code} << qint64(1) << QList<qint64>{1};
    QTest::newRow("closed: the other location")
        << QList<bool>{false} << QStringList{} << qint64(2) << QList<qint64>{1};
    QTest::newRow("closed, alone: welcome")
        << QList<bool>{} << QStringList{} << qint64(0) << QList<qint64>{1};
    // The fallback is protected as well: its code is asked too, and
    // without it the welcome page follows.
    QTest::newRow("fallback protected too")
        << QList<bool>{true} << QStringList{} << qint64(0) << QList<qint64>{1, 2};
}

void TestDashboardBloc::protectedStart() {
    QFETCH(QList<bool>, others);
    QFETCH(QStringList, codes);
    QFETCH(qint64, active);
    QFETCH(QList<qint64>, asked);
    // Location 1 is protected and most recently used, so it is the active one; the others get ids
    // 2 and up, each one day older.
    QList<Location> locations{location(1, QStringLiteral("Active"), 1, true)};
    for (int i = 0; i < others.size(); ++i)
        locations.append(location(2 + i, QStringLiteral("Other %1").arg(i), 2 + i, others[i]));
    start(locations);
    QCOMPARE(m_app->state().activeLocation->id, qint64(1));
    answerSheets(codes);

    // The task asks for the active location's code and falls back as the rows describe.
    waitForTask(m_dashboard->verifyActiveLocation());
    QCOMPARE(m_asked, asked);
    // 0 means no location opened: the navigator must have recorded a reset to the welcome page.
    if (active == 0) {
        QCOMPARE(m_navigator.routes, QStringList{"reset /welcome"});
    } else {
        QTRY_COMPARE(m_app->state().activeLocation->id, active);
        QVERIFY(m_navigator.routes.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestDashboardBloc)
#include "tst_dashboard_bloc.moc"
