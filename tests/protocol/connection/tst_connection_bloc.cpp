// ConnectionBloc against the fake central unit: connecting, subscribing in
// priority order and pace, reports, commands, the connection test, retries,
// reset and competing requests. Durations are shortened unless a test says
// it runs in real time.

#include "connection_events.h"

#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/models/reports/report_factory.h"
#include "support/black_hole.h"
#include "support/fake_central_unit.h"
#include "support/test_support.h"

#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

using connectiontest::addressText;
using connectiontest::errorTypeName;
using connectiontest::typeName;
using testsupport::FakeCentralUnit;
using testsupport::hex;
using namespace std::chrono_literals;

namespace {

const QString blocUnitHost = QStringLiteral("127.0.0.24");
const QString blocBlackHoleHost = QStringLiteral("127.0.0.25");
const QString blocRefusingHost = QStringLiteral("127.0.0.26");

QString statusName(ConnectionStatus status) {
    switch (status) {
    case ConnectionStatus::idle:
        return QStringLiteral("idle");
    case ConnectionStatus::pending:
        return QStringLiteral("pending");
    case ConnectionStatus::error:
        return QStringLiteral("error");
    case ConnectionStatus::established:
        return QStringLiteral("established");
    case ConnectionStatus::retrying:
        return QStringLiteral("retrying");
    }
    return QStringLiteral("?");
}

// "retrying/local/2", "error/local/3/socketConnectOS"
QString describe(const ConnectionState &state) {
    QString text = QStringLiteral("%1/%2/%3")
                       .arg(statusName(state.status), typeName(state.type))
                       .arg(state.retryCount);
    if (state.error)
        text += u'/' + errorTypeName(state.error->type);
    return text;
}

VexoFunction blocFunction(int cu, int type, int load, const QString &room,
                          FunctionCategory category = FunctionCategory::DEVICES) {
    VexoFunction f;
    f.name = QStringLiteral("f %1.%2.%3").arg(cu).arg(type).arg(load);
    f.room = room;
    f.vexoFunctionCategory = category;
    f.address = {cu, type, load};
    f.vexoFunctionType = functionTypeFromNumber(type).value_or(FunctionType::UNKNOWN);
    return f;
}

// The functions of the fake unit's default house.
QList<VexoFunction> blocHouse() {
    return {blocFunction(1, 1, 5, "Kitchen"),  blocFunction(1, 1, 6, "Garden"),
            blocFunction(1, 2, 1, "Living"),   blocFunction(1, 6, 1, "Living"),
            blocFunction(1, 10, 1, "Living"),  blocFunction(1, 19, 1, "Bath"),
            blocFunction(1, 20, 1, "Living"),  blocFunction(1, 31, 1, "Kitchen"),
            blocFunction(1, 217, 1, "Living"), blocFunction(1, 220, 1, "Office"),
            blocFunction(2, 1, 300, "Garage")};
}

QStringList addressesOf(const QList<VexoFunction> &functions) {
    QStringList out;
    for (const VexoFunction &f : functions)
        out.append(addressText(f.address));
    return out;
}

// The address of every subscription the unit received, in arrival order.
QStringList subscribed(const QList<testsupport::ReceivedFrame> &frames) {
    QStringList out;
    for (const auto &frame : frames) {
        if (frame.command() != 3 || frame.payload.size() < 5)
            continue;
        const QByteArray &p = frame.payload;
        out.append(addressText({quint8(p[1]), quint8(p[2]), (quint8(p[3]) << 8) | quint8(p[4])}));
    }
    return out;
}

ConnectionLocalRequested localRequest(const QString &host, QList<VexoFunction> functions,
                                      QList<ConnectionSubscribeSortOption> sortOptions = {}) {
    VexoLocalConnectionOptions options;
    options.ipAddress = host;
    options.functions = std::move(functions);
    return {options, sortOptions};
}

std::shared_ptr<const Report> blocRelayReport(int load, int state) {
    const QByteArray body(1, char(state));
    ByteReader reader(body);
    return ReportFactory::read(VexoAddress{1, 1, load}, 0, reader);
}

ConnectionBlocTiming blocFastTiming() {
    ConnectionBlocTiming timing;
    timing.tester = {200ms, 150ms, 300ms};
    timing.local = {300ms};
    timing.subscribe = SubscribeQueue::Timing{10ms, 20ms, 300ms};
    return timing;
}

// A bloc with every published state written down, consecutive repeats of one
// description folded.
struct BlocFixture {
    explicit BlocFixture(ConnectionBlocTiming timing = blocFastTiming())
        : bloc(CloudBrokerSettings{}, nullptr, timing) {
        QObject::connect(&bloc, &BlocBase::stateChanged, [this] {
            ++published;
            const QString text = describe(bloc.state());
            if (log.isEmpty() || log.last() != text)
                log.append(text);
        });
    }

    ConnectionBloc bloc;
    QStringList log;
    int published = 0;
};

} // namespace

class TestConnectionBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void connectsSubscribesAndStoresReports();
    void subscriptionOrder_data();
    void subscriptionOrder();
    void priorityChangeReordersWhatIsLeft();
    void subscriptionsStayApartWhileTheLoopIsBusy();
    void unansweredSubscriptionsAreGivenUp();
    void realSubscriptionTimeLimit();
    void commandsReachTheUnitByteExact();
    void periodicTestsKeepTheConnection();
    void anyDataAnswersTheTest();
    void nothingIsSentWhileNotEstablished();
    void reconnectionSubscribesEverythingAgain();
    void finalErrorNamesTheLastReconnection();
    void fourTestTimeoutsWithoutAConnection();
    void retryRequestStartsOver();
    void resetClosesEverything();
    void secondRequestWinsOverTheFirst();
    void blocDestroyedWhileAConnectWaits_data();
    void blocDestroyedWhileAConnectWaits();
    void reportsOfAClosedConnectionAreIgnored();
    void reportEvents();
    void publicAddress();

private:
    FakeCentralUnit m_unit;
    testsupport::BlackHole m_blackHole;
};

void TestConnectionBloc::initTestCase() {
    QVERIFY2(m_unit.start(blocUnitHost), qPrintable(m_unit.errorString()));
    QVERIFY2(m_blackHole.open(blocBlackHoleHost, LocalConnection::port),
             qPrintable(m_blackHole.errorString()));
}

void TestConnectionBloc::init() {
    QVERIFY(m_unit.reset());
}

void TestConnectionBloc::connectsSubscribesAndStoresReports() {
    BlocFixture f;
    const QList<VexoFunction> functions = blocHouse();
    f.bloc.add(localRequest(blocUnitHost, functions));
    QTRY_COMPARE(f.log, (QStringList{"pending/local/0", "established/local/0"}));
    QCOMPARE(f.bloc.state().localConnectionOptions->ipAddress, blocUnitHost);

    // The first test answer is the first frame: subscribing starts.
    const auto frames = m_unit.waitForFrames(int(functions.size()), 3, 5000);
    QCOMPARE(subscribed(frames), addressesOf(functions));
    // Arrival times carry the peer's read jitter: check the median gap and the span.
    // Each gap is the delay plus however late the loop is to send the next one,
    // which a loaded machine stretches (never shortens).
    QList<double> gaps;
    for (qsizetype i = 1; i < frames.size(); ++i)
        gaps.append(frames[i].timeMs - frames[i - 1].timeMs);
    std::sort(gaps.begin(), gaps.end());
    const double median = gaps[gaps.size() / 2];
    QVERIFY2(median >= 9 && median < 30, qPrintable(QString::number(median)));
    const double span = frames.last().timeMs - frames.first().timeMs;
    QVERIFY2(span >= 97 && span < 400, qPrintable(QString::number(span)));

    QTRY_COMPARE(f.bloc.state().reports.size(), functions.size());
    for (const VexoFunction &fn : functions) {
        const auto report = f.bloc.state().reports.value(fn.address.id());
        QVERIFY2(report, qPrintable(addressText(fn.address)));
        QCOMPARE(report->address(), fn.address);
    }
    QCOMPARE(f.bloc.state().reports.value(VexoAddress{1, 1, 6}.id())->active(), true);
    QTRY_VERIFY(f.bloc.subscribeQueue().pending().isEmpty());
    QTest::qWait(100);
    QCOMPARE(subscribed(m_unit.frames()).size(), functions.size());
    QCOMPARE(f.log.last(), QString("established/local/0"));
}

void TestConnectionBloc::subscriptionOrder_data() {
    QTest::addColumn<QList<ConnectionSubscribeSortOption>>("sortOptions");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("as listed") << QList<ConnectionSubscribeSortOption>{}
                               << QStringList{"1.20.1", "1.1.6", "1.1.5",
                                              "1.2.1",  "1.6.1", "2.1.300"};
    QTest::newRow("room: by category rank")
        << QList<ConnectionSubscribeSortOption>{ConnectionSubscribeSortViaRoom{"Kitchen"}}
        << QStringList{"1.1.5", "1.6.1", "1.20.1", "1.1.6", "1.2.1", "2.1.300"};
    QTest::newRow("category: grouped by room")
        << QList<ConnectionSubscribeSortOption>{ConnectionSubscribeSortViaCategory{
               FunctionCategory::LIGHTS}}
        << QStringList{"1.1.5", "1.2.1", "1.20.1", "1.1.6", "1.6.1", "2.1.300"};
    QTest::newRow("favourites, the last option counts")
        << QList<ConnectionSubscribeSortOption>{ConnectionSubscribeSortViaRoom{"Kitchen"},
                                                ConnectionSubscribeSortViaFavorites{
                                                    {blocFunction(2, 1, 300, "Garage").id(),
                                                     blocFunction(1, 2, 1, "Living").id()}}}
        << QStringList{"2.1.300", "1.2.1", "1.20.1", "1.1.6", "1.1.5", "1.6.1"};
}

void TestConnectionBloc::subscriptionOrder() {
    QFETCH(QList<ConnectionSubscribeSortOption>, sortOptions);
    QFETCH(QStringList, order);

    // 1.1.5 is listed in two rooms: it is still one subscription.
    const QList<VexoFunction> functions{
        blocFunction(1, 20, 1, "Kitchen", FunctionCategory::SENSORS),
        blocFunction(1, 1, 6, "Garden", FunctionCategory::DEVICES),
        blocFunction(1, 1, 5, "Kitchen", FunctionCategory::LIGHTS),
        blocFunction(1, 2, 1, "Living", FunctionCategory::LIGHTS),
        blocFunction(1, 6, 1, "Kitchen", FunctionCategory::MOTORS),
        blocFunction(2, 1, 300, "Garage", FunctionCategory::DEVICES),
        blocFunction(1, 1, 5, "Hall", FunctionCategory::LIGHTS)};
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, functions, sortOptions));
    const QStringList sent = subscribed(m_unit.waitForFrames(int(order.size()), 3, 5000));
    QCOMPARE(sent, order);
    QTRY_VERIFY(f.bloc.subscribeQueue().pending().isEmpty());
    QCOMPARE(subscribed(m_unit.frames()), order);
}

void TestConnectionBloc::priorityChangeReordersWhatIsLeft() {
    // Forty functions the unit does not know, ten of them in the Attic.
    QList<VexoFunction> functions;
    for (int load = 1; load <= 40; ++load)
        functions.append(blocFunction(3, 1, load, load % 4 == 0 ? "Attic" : "Cellar"));
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, functions));
    QCOMPARE(m_unit.waitForFrames(5, 3, 5000).size(), 5);
    f.bloc.add(ConnectionSubscribeSortPriorityChanged{ConnectionSubscribeSortViaRoom{"Attic"}});
    const QStringList order = subscribed(m_unit.waitForFrames(40, 3, 5000));
    QCOMPARE(order.size(), 40);
    QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 40);
    // The first k went out in the given order; once the change is in, the
    // Attic functions not yet sent come first, then the rest as before.
    const auto isAttic = [](int load) { return load % 4 == 0; };
    bool matched = false;
    for (int k = 5; k <= 15 && !matched; ++k) {
        QStringList expected;
        for (int load = 1; load <= k; ++load)
            expected.append(QStringLiteral("3.1.%1").arg(load));
        for (int load = k + 1; load <= 40; ++load)
            if (isAttic(load))
                expected.append(QStringLiteral("3.1.%1").arg(load));
        for (int load = k + 1; load <= 40; ++load)
            if (!isAttic(load))
                expected.append(QStringLiteral("3.1.%1").arg(load));
        matched = order == expected;
    }
    QVERIFY2(matched, qPrintable(order.join(u' ')));
}

// At the real delay, consecutive subscriptions reach the unit at least 10 ms
// apart while the event loop is held up: briefly and often throughout, and
// once for a quarter of a second in the middle of the run.
//
// The unit stamps what it reads with the kernel's receive time. When the
// unit itself falls behind, the kernel merges what waits into one read whose
// stamp is the arrival of its last frame; so for every read, its stamp and
// the previous read's lie at least one delay apart per frame it holds.
void TestConnectionBloc::subscriptionsStayApartWhileTheLoopIsBusy() {
    ConnectionBlocTiming timing = blocFastTiming();
    timing.subscribe.localDelay = SubscribeQueue::Timing{}.localDelay;
    // No connection tests in between: a frame the unit pushes opens the way.
    timing.tester = {60000ms, 60000ms, 60000ms};
    BlocFixture f(timing);
    QList<VexoFunction> functions;
    for (int load = 1; load <= 60; ++load)
        functions.append(blocFunction(4, 1, load, QStringLiteral("Cellar")));
    f.bloc.add(localRequest(blocUnitHost, functions));
    QTRY_COMPARE(f.bloc.state().status, ConnectionStatus::established);

    QTimer busy;
    busy.setTimerType(Qt::PreciseTimer);
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(7); });
    busy.start(23);
    QVERIFY(m_unit.waitForConnections(1));
    QVERIFY(m_unit.pushState(1, 1, 5));
    QCOMPARE(m_unit.waitForFrames(10, 3, 5000).size(), 10);
    QThread::msleep(250);
    m_unit.waitForFrames(int(functions.size()), 3, 10000);
    busy.stop();
    const QList<testsupport::ReceivedFrame> frames = m_unit.frames();
    QCOMPARE(subscribed(frames), addressesOf(functions));

    const double delayMs = 10;
    QList<std::pair<double, int>> reads; // stamp, subscriptions in it
    for (const auto &frame : frames) {
        if (frame.command() != 3)
            continue;
        if (!reads.isEmpty() && reads.last().first == frame.timeMs)
            ++reads.last().second;
        else
            reads.append({frame.timeMs, 1});
    }
    QList<double> gaps; // between single-frame reads, for a look
    double longest = 0;
    for (qsizetype i = 1; i < reads.size(); ++i) {
        const double apart = reads[i].first - reads[i - 1].first;
        const int count = reads[i].second;
        // Loopback adds some microseconds of its own to each arrival.
        QVERIFY2(apart >= count * delayMs - 0.3,
                 qPrintable(QStringLiteral("%1 subscriptions within %2 ms").arg(count).arg(apart)));
        if (count == 1)
            gaps.append(apart);
        longest = std::max(longest, apart);
    }
    std::sort(gaps.begin(), gaps.end());
    qInfo("%lld reads; gaps between subscriptions read one by one: min %.2f, median %.2f, "
          "max %.2f ms",
          qlonglong(reads.size()), gaps.value(0), gaps.value(gaps.size() / 2),
          gaps.value(gaps.size() - 1));
    QVERIFY2(longest >= 250, qPrintable(QString::number(longest))); // the long hold was mid-run
}

void TestConnectionBloc::unansweredSubscriptionsAreGivenUp() {
    QVERIFY(m_unit.configure({{"answer_subscriptions", false}}));
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, blocHouse()));
    const auto frames = m_unit.waitForFrames(int(blocHouse().size()), 3, 5000);
    QCOMPARE(frames.size(), blocHouse().size());
    QVERIFY(!f.bloc.subscribeQueue().pending().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(f.bloc.subscribeQueue().pending().isEmpty(), 2000);
    const double after = FakeCentralUnit::nowMs() - frames.last().timeMs;
    QVERIFY2(after >= 295, qPrintable(QString::number(after)));
    QVERIFY(f.bloc.state().reports.isEmpty());
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0"}));
}

void TestConnectionBloc::realSubscriptionTimeLimit() {
    QVERIFY(m_unit.configure({{"answer_subscriptions", false}}));
    ConnectionBlocTiming timing = blocFastTiming();
    timing.subscribe = {};
    BlocFixture f(timing);
    const QList<VexoFunction> functions = blocHouse().mid(0, 3);
    f.bloc.add(localRequest(blocUnitHost, functions));
    const auto frames = m_unit.waitForFrames(3, 3, 5000);
    QCOMPARE(frames.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(f.bloc.subscribeQueue().pending().isEmpty(), 6000);
    const double after = FakeCentralUnit::nowMs() - frames.last().timeMs;
    QVERIFY2(after >= 4990 && after < 5600, qPrintable(QString::number(after)));
}

void TestConnectionBloc::commandsReachTheUnitByteExact() {
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, blocHouse()));
    QTRY_VERIFY(f.bloc.state().reports.size() == blocHouse().size());
    QVERIFY(m_unit.clearFrames());

    const VexoFunction kitchen = blocHouse()[0];
    f.bloc.add(ConnectionSendVexoRequest{std::make_shared<RelayOn>(kitchen), kitchen.address});
    const auto frames = m_unit.waitForFrames(2);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].bytes, hex("02 08 07 01 01 00 05 ff 17"));
    QVERIFY(frames[0].checksumOk);
    // Every command is followed by a connection test of its own.
    QCOMPARE(frames[1].payload, hex("0b"));
    QTRY_VERIFY(f.bloc.state().reports.value(kitchen.address.id())->active());
}

void TestConnectionBloc::periodicTestsKeepTheConnection() {
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, {}));
    QTRY_COMPARE(f.bloc.state().status, ConnectionStatus::established);
    QVERIFY(m_unit.clearFrames());
    QTest::qWait(1100);
    QList<double> tests;
    for (const auto &frame : m_unit.frames())
        if (frame.payload == hex("0b"))
            tests.append(frame.timeMs);
    QVERIFY2(tests.size() >= 3, qPrintable(QString::number(tests.size())));
    QList<double> gaps;
    for (qsizetype i = 1; i < tests.size(); ++i)
        gaps.append(tests[i] - tests[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const double median = gaps[gaps.size() / 2];
    QVERIFY2(median >= 180 && median < 260, qPrintable(QString::number(median)));
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0"}));
}

// The unit does not answer the test, but anything it sends counts, even a
// frame the reader drops.
void TestConnectionBloc::anyDataAnswersTheTest() {
    ConnectionBlocTiming timing = blocFastTiming();
    timing.tester = {60000ms, 400ms, 400ms};
    BlocFixture f(timing);
    QVERIFY(m_unit.configure({{"silent", true}}));
    f.bloc.add(localRequest(blocUnitHost, {}));
    QTRY_COMPARE(f.bloc.state().status, ConnectionStatus::established);
    QVERIFY(m_unit.waitForConnections(1));
    const VexoFunction kitchen = blocHouse()[0];
    f.bloc.add(ConnectionSendVexoRequest{std::make_shared<RelayOn>(kitchen), kitchen.address});
    QTRY_VERIFY(f.bloc.connectionTester().isWaiting());
    QVERIFY(m_unit.sendFrame(hex("63 00")));
    QTRY_VERIFY(!f.bloc.connectionTester().isWaiting());
    QTest::qWait(500);
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0"}));
}

void TestConnectionBloc::nothingIsSentWhileNotEstablished() {
    // The connect hangs; the command's test still runs out and is retried,
    // and each failed reconnection counts as the next error.
    ConnectionBlocTiming timing = blocFastTiming();
    timing.local = {400ms};
    BlocFixture f(timing);
    const VexoFunction kitchen = blocHouse()[0];
    f.bloc.add(localRequest(blocBlackHoleHost, blocHouse()));
    QTRY_COMPARE(f.log, QStringList{"pending/local/0"});
    f.bloc.add(ConnectionSendVexoRequest{std::make_shared<RelayOn>(kitchen), kitchen.address});
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 5, 4000);
    QCOMPARE(f.log, (QStringList{"pending/local/0", "retrying/local/1", "retrying/local/2",
                                 "retrying/local/3", "error/local/3/socketConnectTimeout"}));
    QTest::qWait(600);
    QCOMPARE(f.log.size(), 5);
    QCOMPARE(m_unit.connections().size(), 0);
}

void TestConnectionBloc::reconnectionSubscribesEverythingAgain() {
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, blocHouse()));
    QTRY_VERIFY(f.bloc.state().reports.size() == blocHouse().size());
    const auto reportsBefore = f.bloc.state().reports;

    // The unit drops the connection; the test notices, and the retry gets in.
    QVERIFY(m_unit.closeConnections());
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 4, 2000);
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0", "retrying/local/1",
                                 "established/local/0"}));
    QVERIFY(m_unit.waitForConnections(2));
    QTRY_COMPARE(subscribed(m_unit.frames()).size(), 2 * blocHouse().size());
    const int reconnection = m_unit.connections().last().id;
    QStringList second;
    for (const auto &frame : m_unit.frames())
        if (frame.connection == reconnection)
            second += subscribed({frame});
    QCOMPARE(second, addressesOf(blocHouse()));
    // Reports stay across the reconnection.
    QVERIFY(f.bloc.state().reports.size() == blocHouse().size());
    QVERIFY(!reportsBefore.isEmpty());
}

// The connection dies and the unit refuses the three reconnections: the
// error state names what the last reconnection ran into.
void TestConnectionBloc::finalErrorNamesTheLastReconnection() {
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, blocHouse()));
    QTRY_VERIFY(f.bloc.state().reports.size() == blocHouse().size());
    QVERIFY(m_unit.configure({{"listen", false}}));
    QVERIFY(m_unit.closeConnections());

    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 6, 4000);
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0", "retrying/local/1",
                                 "retrying/local/2", "retrying/local/3",
                                 "error/local/3/socketConnectOS"}));
    QVERIFY(f.bloc.state().reports.isEmpty());
    QVERIFY(f.bloc.state().error->error.has_value());
    QTest::qWait(500);
    QCOMPARE(f.log.size(), 6);
    QVERIFY(!f.bloc.connectionTester().isTesting());
}

// Errors with nothing to reconnect to still count, up to the final error.
void TestConnectionBloc::fourTestTimeoutsWithoutAConnection() {
    BlocFixture f;
    for (int i = 0; i < 4; ++i) {
        f.bloc.add(ConnectionError{ConnectionErrorType::connectionTestTimeout, std::nullopt});
        QTRY_COMPARE(f.log.size(), i + 1);
    }
    QCOMPARE(f.log, (QStringList{"retrying/unset/1", "retrying/unset/2", "retrying/unset/3",
                                 "error/unset/3/connectionTestTimeout"}));
}

void TestConnectionBloc::retryRequestStartsOver() {
    BlocFixture f;
    f.bloc.add(localRequest(blocRefusingHost, blocHouse()));
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 5, 3000);
    QCOMPARE(f.log.last(), QString("error/local/3/socketConnectOS"));

    f.log.clear();
    f.bloc.add(ConnectionRetryRequested{});
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 5, 3000);
    QCOMPARE(f.log, (QStringList{"pending/local/0", "retrying/local/1", "retrying/local/2",
                                 "retrying/local/3", "error/local/3/socketConnectOS"}));
}

void TestConnectionBloc::resetClosesEverything() {
    BlocFixture f;
    f.bloc.add(localRequest(blocUnitHost, blocHouse()));
    QTRY_VERIFY(f.bloc.state().reports.size() == blocHouse().size());
    f.bloc.add(ConnectionResetRequested{});
    QTRY_VERIFY(f.bloc.state() == ConnectionState::initial());
    QTRY_VERIFY(m_unit.connections().value(0).closedMs >= 0);
    QVERIFY(m_unit.clearFrames());
    QTest::qWait(500); // more than two test periods
    QCOMPARE(m_unit.frames().size(), 0);
    QVERIFY(!f.bloc.connectionTester().isTesting());
    QVERIFY(!f.bloc.connectionTester().isWaiting());
    QVERIFY(f.bloc.subscribeQueue().pending().isEmpty());
    QCOMPARE(f.bloc.subscribeQueue().runningTimers(), 0);
}

// The connect in progress ends after its bloc is gone: its continuations
// must not touch the bloc (a sanitizer build shows any that do).
void TestConnectionBloc::blocDestroyedWhileAConnectWaits_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("destroyAfter"); // the last published state before destruction
    QTest::newRow("first connect, silent host") << blocBlackHoleHost << "pending/local/0";
    QTest::newRow("reconnection, silent host") << blocBlackHoleHost << "retrying/local/1";
    QTest::newRow("reconnection, refusing host") << blocRefusingHost << "retrying/local/2";
}

void TestConnectionBloc::blocDestroyedWhileAConnectWaits() {
    QFETCH(QString, host);
    QFETCH(QString, destroyAfter);
    auto f = std::make_unique<BlocFixture>();
    // Gone in the turn after that state, while its attempt waits.
    QObject::connect(&f->bloc, &BlocBase::stateChanged, [&f, destroyAfter] {
        if (describe(f->bloc.state()) == destroyAfter)
            QTimer::singleShot(0, [&f] { f.reset(); });
    });
    f->bloc.add(localRequest(host, blocHouse()));
    QTRY_VERIFY_WITH_TIMEOUT(!f, 3000);
    QTest::qWait(800); // past the connect limit of the waiting attempt

    // A new bloc on the same unit still works.
    BlocFixture next;
    next.bloc.add(localRequest(blocUnitHost, blocHouse()));
    QTRY_VERIFY(next.bloc.state().reports.size() == blocHouse().size());
}

void TestConnectionBloc::secondRequestWinsOverTheFirst() {
    ConnectionBlocTiming timing = blocFastTiming();
    timing.local = {500ms};
    BlocFixture f(timing);
    f.bloc.add(localRequest(blocBlackHoleHost, blocHouse()));
    QTRY_COMPARE(f.log.size(), 1);
    f.bloc.add(localRequest(blocUnitHost, blocHouse().mid(0, 2)));
    QTRY_COMPARE(f.log.size(), 2);
    QTest::qWait(900); // past the first connect's time limit
    QCOMPARE(f.log, (QStringList{"pending/local/0", "established/local/0"}));
    QCOMPARE(f.bloc.state().localConnectionOptions->ipAddress, blocUnitHost);
    QCOMPARE(subscribed(m_unit.waitForFrames(2, 3)), addressesOf(blocHouse().mid(0, 2)));
}

// Reports that are still on their way when the connection is reset never
// reach the state: they belong to a closed connection.
void TestConnectionBloc::reportsOfAClosedConnectionAreIgnored() {
    BlocFixture f;
    for (int round = 0; round < 5; ++round) {
        f.bloc.add(localRequest(blocUnitHost, {}));
        QTRY_COMPARE(f.bloc.state().status, ConnectionStatus::established);
        QVERIFY(m_unit.waitForConnections(1));
        QVERIFY(m_unit.ok({{"cmd", "push"},
                           {"address", QJsonArray{1, 1, 5}},
                           {"count", 100000},
                           {"per_second", 4000}}));
        QTRY_VERIFY(!f.bloc.state().reports.isEmpty());
        f.bloc.add(ConnectionResetRequested{});
        QTRY_COMPARE(f.bloc.state().status, ConnectionStatus::idle);
        QTest::qWait(50);
        QVERIFY(f.bloc.state() == ConnectionState::initial());
        QVERIFY(m_unit.reset());
    }
}

void TestConnectionBloc::reportEvents() {
    BlocFixture f;
    // Without a report: nothing to publish.
    f.bloc.add(ConnectionReportReceived{nullptr, VexoAddress{1, 1, 5}});
    QTest::qWait(20);
    QCOMPARE(f.published, 0);

    // A report nobody subscribed to is kept; an equal one is still news.
    f.bloc.add(ConnectionReportReceived{blocRelayReport(9, 0), VexoAddress{1, 1, 9}});
    QTRY_COMPARE(f.published, 1);
    f.bloc.add(ConnectionReportReceived{blocRelayReport(9, 0), VexoAddress{1, 1, 9}});
    QTRY_COMPARE(f.published, 2);
    f.bloc.add(ConnectionReportReceived{blocRelayReport(9, 255), VexoAddress{1, 1, 9}});
    QTRY_COMPARE(f.published, 3);
    QCOMPARE(f.bloc.state().reports.size(), 1);
    QVERIFY(f.bloc.state().reports.value(VexoAddress{1, 1, 9}.id())->active());
}

void TestConnectionBloc::publicAddress() {
    BlocFixture f;
    f.bloc.add(ConnectionPublicIpProvided{"81.82.83.84"});
    QTRY_COMPARE(f.bloc.state().publicIp, std::optional<QString>("81.82.83.84"));
    f.bloc.add(ConnectionResetPublicIp{});
    QTRY_COMPARE(f.bloc.state().publicIp, std::nullopt);
}

QTEST_GUILESS_MAIN(TestConnectionBloc)
#include "tst_connection_bloc.moc"
