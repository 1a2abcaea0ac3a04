// ConnectionBloc over the cloud, on the test broker with the fake installation
// on the other side: the handshake, paced subscriptions and routing keys, the
// cloud's response limit and a refused login.

#include "protocol/src/connection/connection_bloc.h"
#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "support/broker_peer.h"

#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

using testsupport::BrokerInfo;
using testsupport::FakeInstallation;
using namespace std::chrono_literals;

namespace {

VexoFunction cloudBlocFunction(int cu, int type, int load) {
    VexoFunction f;
    f.name = QStringLiteral("f %1.%2.%3").arg(cu).arg(type).arg(load);
    f.room = QStringLiteral("Living");
    f.address = {cu, type, load};
    f.vexoFunctionType = functionTypeFromNumber(type).value_or(FunctionType::UNKNOWN);
    return f;
}

// Functions of the fake installation's default house.
QList<VexoFunction> cloudBlocHouse() {
    return {cloudBlocFunction(1, 1, 5),  cloudBlocFunction(1, 1, 6),  cloudBlocFunction(1, 2, 1),
            cloudBlocFunction(1, 6, 1),  cloudBlocFunction(1, 10, 1), cloudBlocFunction(1, 31, 1),
            cloudBlocFunction(2, 1, 300)};
}

QString statusText(const ConnectionState &state) {
    static const char *const names[] = {"idle", "pending", "error", "established", "retrying"};
    QString text = QStringLiteral("%1/%2").arg(names[int(state.status)]).arg(state.retryCount);
    if (state.error)
        text += QStringLiteral("/%1").arg(int(state.error->type));
    return text;
}

ConnectionBlocTiming cloudBlocFastTiming() {
    ConnectionBlocTiming timing;
    // The local limit is far off, so only the cloud's can end a test.
    timing.tester = {300ms, 60000ms, 600ms};
    timing.subscribe = SubscribeQueue::Timing{10ms, 20ms, 1000ms};
    return timing;
}

struct CloudBlocFixture {
    CloudBlocFixture(const BrokerInfo &info, ConnectionBlocTiming timing = cloudBlocFastTiming())
        : bloc(settings(info), nullptr, timing) {
        QObject::connect(&bloc, &BlocBase::stateChanged, [this] {
            const QString text = statusText(bloc.state());
            if (log.isEmpty() || log.last() != text)
                log.append(text);
        });
    }

    static CloudBrokerSettings settings(const BrokerInfo &info) {
        CloudBrokerSettings s;
        s.host = info.host;
        s.port = info.port;
        s.extraCaFile = info.caFile;
        s.attemptInterval = 100ms;
        return s;
    }

    ConnectionBloc bloc;
    QStringList log;
};

} // namespace

class TestConnectionBlocCloud : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void subscribesThroughTheBroker();
    void subscriptionsStayApartWhileTheLoopIsBusy();
    void commandsAndTestsAreRouted();
    void unansweredHandshakeTimesOut();
    void refusedLoginEndsInError();

private:
    ConnectionCloudRequested request(const QString &password = {}) const {
        VexoCloudConnectionOptions options;
        options.amqpUsername = m_info.deviceUser;
        options.devicePassword = password.isEmpty() ? m_info.devicePassword : password;
        options.email = QStringLiteral("user@example.com");
        options.installationId = int(m_info.installationId);
        options.functions = cloudBlocHouse();
        return {options, {}};
    }
    QString key(const VexoAddress &a) const {
        return QStringLiteral("%1.%2.%3.%4.%5")
            .arg(m_info.installationId)
            .arg(a.centralUnit)
            .arg(a.vexoFunctionType)
            .arg(a.load)
            .arg(m_info.deviceUser);
    }
    QJsonArray messagesOfKind(const QString &kind) {
        QJsonArray out;
        for (const QJsonValue &m : m_installation->messages())
            if (m.toObject()["kind"].toString() == kind)
                out.append(m);
        return out;
    }

    BrokerInfo m_info;
    std::unique_ptr<FakeInstallation> m_installation;
};

void TestConnectionBlocCloud::initTestCase() {
    QString error;
    const auto loaded = BrokerInfo::load(&error);
    QVERIFY2(loaded, qPrintable(error));
    m_info = *loaded;
    m_installation = std::make_unique<FakeInstallation>(m_info);
    QVERIFY2(m_installation->start(), qPrintable(m_installation->error()));
}

void TestConnectionBlocCloud::init() {
    QVERIFY(m_installation->command({{"cmd", "clear"}}));
    QVERIFY(m_installation->config({{"answer_handshakes", true}, {"silent", false}}));
}

void TestConnectionBlocCloud::cleanupTestCase() {
    if (m_installation)
        m_installation->stop();
}

void TestConnectionBlocCloud::subscribesThroughTheBroker() {
    CloudBlocFixture f(m_info);
    f.bloc.add(request());
    QTRY_COMPARE_WITH_TIMEOUT(f.log, (QStringList{"pending/0", "established/0"}), 15000);
    QCOMPARE(f.bloc.connectionTester().connectionType(), ConnectionType::cloud);
    QTRY_COMPARE_WITH_TIMEOUT(f.bloc.state().publicIp, std::optional<QString>("127.0.0.1"), 10000);

    QVERIFY(m_installation->waitForMessages(int(cloudBlocHouse().size()), "subscribe"));
    const QJsonArray subscriptions = messagesOfKind("subscribe");
    QCOMPARE(subscriptions.size(), cloudBlocHouse().size());
    for (qsizetype i = 0; i < subscriptions.size(); ++i) {
        const QJsonObject m = subscriptions[i].toObject();
        QCOMPARE(m["routing_key"].toString(), key(cloudBlocHouse()[i].address));
        QCOMPARE(m["exchange"].toString(), QStringLiteral("X.%1.IN").arg(m_info.installationId));
    }
    // 20 ms apart; the broker's delivery may bunch two of them a little.
    const double span = subscriptions.last().toObject()["t"].toDouble() -
                        subscriptions.first().toObject()["t"].toDouble();
    const double floor = 20.0 * double(subscriptions.size() - 1);
    QVERIFY2(span >= floor - 8 && span < floor + 300, qPrintable(QString::number(span)));
    QTRY_COMPARE_WITH_TIMEOUT(f.bloc.state().reports.size(), cloudBlocHouse().size(), 5000);
    QTRY_VERIFY(f.bloc.subscribeQueue().pending().isEmpty());
    QCOMPARE(f.log.last(), QString("established/0"));
}

// At the real cloud delay, subscriptions go through the broker one delay
// apart while the event loop is held up, briefly and often, and once for a
// quarter of a second in the middle of the run. The installation stamps a
// message when it takes it from the broker, which adds a jitter of some
// milliseconds to each gap: the gaps' median is what shows the pacing here.
void TestConnectionBlocCloud::subscriptionsStayApartWhileTheLoopIsBusy() {
    ConnectionBlocTiming timing = cloudBlocFastTiming();
    timing.subscribe.cloudDelay = SubscribeQueue::Timing{}.cloudDelay;
    ConnectionCloudRequested cloud = request();
    for (int load = 1; load <= 25; ++load)
        cloud.options.functions.append(cloudBlocFunction(4, 1, load));
    CloudBlocFixture f(m_info, timing);
    f.bloc.add(cloud);
    QTRY_COMPARE_WITH_TIMEOUT(f.bloc.state().status, ConnectionStatus::established, 15000);

    QTimer busy;
    busy.setTimerType(Qt::PreciseTimer);
    QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(7); });
    busy.start(23);
    const QString subscribe = QStringLiteral("subscribe");
    QVERIFY(m_installation->waitForMessages(8, subscribe));
    QThread::msleep(250);
    const int count = int(cloud.options.functions.size());
    QVERIFY(m_installation->waitForMessages(count, subscribe));
    busy.stop();

    const QJsonArray subscriptions = messagesOfKind(subscribe);
    QCOMPARE(subscriptions.size(), count);
    QList<double> gaps;
    const QString t = QStringLiteral("t");
    for (qsizetype i = 1; i < subscriptions.size(); ++i)
        gaps.append(subscriptions[i].toObject()[t].toDouble() -
                    subscriptions[i - 1].toObject()[t].toDouble());
    std::sort(gaps.begin(), gaps.end());
    qInfo("gaps between subscriptions: min %.2f, median %.2f, max %.2f ms", gaps.first(),
          gaps[gaps.size() / 2], gaps.last());
    QVERIFY2(gaps[gaps.size() / 2] >= 20, qPrintable(QString::number(gaps[gaps.size() / 2])));
    QVERIFY2(gaps.last() >= 250, qPrintable(QString::number(gaps.last()))); // the hold was mid-run
    // Nothing makes up for the hold afterwards: from the first to the last,
    // the run lasts the hold and a delay for every other gap. Only the jitter
    // of the two ends weighs on that.
    const double span = subscriptions.last().toObject()[t].toDouble() -
                        subscriptions.first().toObject()[t].toDouble();
    const double floor = 20.0 * double(count - 2) + 250;
    QVERIFY2(span >= floor - 10, qPrintable(QStringLiteral("%1 < %2").arg(span).arg(floor)));
}

void TestConnectionBlocCloud::commandsAndTestsAreRouted() {
    CloudBlocFixture f(m_info);
    f.bloc.add(request());
    QTRY_COMPARE_WITH_TIMEOUT(f.bloc.state().reports.size(), cloudBlocHouse().size(), 15000);
    QVERIFY(m_installation->command({{"cmd", "clear"}}));

    const VexoFunction kitchen = cloudBlocHouse()[0];
    f.bloc.add(ConnectionSendVexoRequest{std::make_shared<RelayOn>(kitchen), kitchen.address});
    QVERIFY(m_installation->waitForMessages(1, "command"));
    QVERIFY(m_installation->waitForMessages(1, "test"));
    const QJsonObject command = messagesOfKind("command").first().toObject();
    QCOMPARE(command["routing_key"].toString(), key(kitchen.address));
    QCOMPARE(command["payload"].toString(), QString("0701010005ff"));
    const QJsonObject test = messagesOfKind("test").first().toObject();
    QCOMPARE(test["routing_key"].toString(), key(VexoAddress{0, 0, 0}));
    QCOMPARE(test["payload"].toString(), QString("0311"));
    QTRY_VERIFY(f.bloc.state().reports.value(kitchen.address.id())->active());
}

// The broker opens, the installation never answers: the cloud's response
// limit ends the wait and the bloc reconnects.
void TestConnectionBlocCloud::unansweredHandshakeTimesOut() {
    QVERIFY(m_installation->config({{"silent", true}}));
    CloudBlocFixture f(m_info);
    f.bloc.add(request());
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 3, 15000);
    QCOMPARE(f.log, (QStringList{"pending/0", "established/0", "retrying/1"}));
    QVERIFY(!f.bloc.state().publicIp);
    QVERIFY(messagesOfKind("subscribe").isEmpty());
}

// A refused login counts like every other failed reconnection, and the last
// one names the error.
void TestConnectionBlocCloud::refusedLoginEndsInError() {
    CloudBlocFixture f(m_info);
    f.bloc.add(request(QStringLiteral("not the password")));
    QTRY_COMPARE_WITH_TIMEOUT(f.log.size(), 5, 30000);
    const QString refused = QString::number(int(ConnectionErrorType::accessRefusedError));
    QCOMPARE(f.log, (QStringList{"pending/0", "retrying/1", "retrying/2", "retrying/3",
                                 "error/3/" + refused}));
}

QTEST_GUILESS_MAIN(TestConnectionBlocCloud)
#include "tst_connection_bloc_cloud.moc"
