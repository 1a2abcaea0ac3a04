// The main shell's state holders on cloud links of the test broker. One it
// refuses (a device password it does not know): the refusal logs out and
// opens the cloud sign-in, with the navigator the shell was given; without
// one, it raises a toast with a retry instead. One it accepts, with the
// installation's public address: a new name for the active location keeps
// the address (a rename does not reconnect), another location drops it.

#include "modules/app/app_bloc.h"
#include "modules/main/dashboard/dashboard_bloc.h"
#include "modules/main/main_bloc.h"
#include "protocol/src/connection/connection_bloc.h"
#include "repositories/status_messages_repository.h"
#include "services/pin_code_rules.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/broker_peer.h"
#include "support/recording_navigator.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using testsupport::BrokerInfo;
using testsupport::waitForTask;

namespace {

const QString NowhereHost = QStringLiteral("127.0.0.193"); // nothing listens
const QString PublicHost = QStringLiteral("127.0.0.108");

// No location here is protected: a sheet is never asked for.
class NoSheets : public PincodeSheetPresenter {
public:
    QCoro::Task<std::optional<bool>> showFunctionSheet(QString) override { co_return false; }
    QCoro::Task<std::optional<bool>> showInstallationSheet(QString, qint64, QString) override {
        co_return false;
    }
};

} // namespace

class TestMainBlocCloud : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void refusedDevice_data();
    void refusedDevice();
    void renameKeepsThePublicAddress();

private:
    // Stores `locations`, then starts AppBloc and MainBloc on the broker.
    void start(const QList<Location> &locations, bool withNavigator);
    Location cloudLocation(qint64 id, const QString &password) const;

    BrokerInfo m_info;
    std::unique_ptr<testsupport::FakeInstallation> m_installation;
    QList<ToastMessage> m_toastsSeen;
    testsupport::AppStore m_store;
    TranslationService m_translations;
    testsupport::RecordingNavigator m_navigator;
    std::unique_ptr<StatusMessagesRepository> m_feed;
    std::unique_ptr<ToastService> m_toasts;
    std::unique_ptr<ConnectionBloc> m_connection;
    std::unique_ptr<AppBloc> m_app;
    std::unique_ptr<MainBloc> m_main;
};

void TestMainBlocCloud::initTestCase() {
    QString error;
    const std::optional<BrokerInfo> info = BrokerInfo::load(&error);
    QVERIFY2(info, qPrintable(error));
    m_info = *info;
    m_installation = std::make_unique<testsupport::FakeInstallation>(m_info);
    QVERIFY2(m_installation->start({QStringLiteral("--public-ip"), PublicHost}),
             qPrintable(m_installation->error()));
}

void TestMainBlocCloud::init() {
    QVERIFY2(m_store.open(), qPrintable(m_store.errorString()));
    m_navigator.routes.clear();
}

void TestMainBlocCloud::cleanup() {
    m_main.reset();
    m_app.reset();
    m_connection.reset();
    m_toasts.reset();
    m_feed.reset();
    m_store.close();
}

void TestMainBlocCloud::refusedDevice_data() {
    QTest::addColumn<bool>("withNavigator");
    QTest::newRow("logout to the cloud sign-in") << true;
    QTest::newRow("no navigator yet: a toast") << false;
}

Location TestMainBlocCloud::cloudLocation(qint64 id, const QString &password) const {
    Location location;
    location.id = id;
    location.name = QStringLiteral("Cloud house %1").arg(id);
    location.lastUsed = QDateTime::currentDateTimeUtc().addSecs(-id);
    location.dateAdded = location.lastUsed;
    location.tarnelXmlConfigParsed = location.lastUsed;
    CloudConnectionOptions cloud;
    cloud.username = m_info.deviceUser;
    cloud.password = password;
    cloud.email = QStringLiteral("user@example.com");
    cloud.installationId = int(m_info.installationId);
    cloud.xmlCreationDate = location.lastUsed;
    location.cloudConnectionOptions = cloud;
    return location;
}

void TestMainBlocCloud::start(const QList<Location> &locations, bool withNavigator) {
    waitForTask(m_store.location().saveAll(locations));
    m_feed = std::make_unique<StatusMessagesRepository>(
        m_store.boxes().statusMessages,
        StatusMessageFeed(QUrl(QStringLiteral("https://%1/status.json").arg(NowhereHost))));
    m_toasts = std::make_unique<ToastService>();
    m_toastsSeen.clear();
    connect(m_toasts.get(), &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { m_toastsSeen.append(message); });
    CloudBrokerSettings broker;
    broker.host = m_info.host;
    broker.port = m_info.port;
    broker.extraCaFile = m_info.caFile;
    broker.attemptInterval = 100ms;
    // The broker may be slow to answer on a busy machine.
    broker.attemptTimeLimit = 30s;
    m_connection = std::make_unique<ConnectionBloc>(broker);
    AppBlocOptions options;
    options.cloudApi = CloudApi(QUrl(QStringLiteral("https://%1/api/").arg(NowhereHost)));
    AppRepositories repositories{m_store.preferences(),
                                 m_store.location(),
                                 m_store.cloudAccount(),
                                 m_store.buildNo(),
                                 *m_feed,
                                 m_store.pincodes(),
                                 m_store.cardIcon()};
    m_app = std::make_unique<AppBloc>(repositories, *m_connection, CardIconCatalogue(), *m_toasts,
                                      m_translations, std::move(options));
    m_main = std::make_unique<MainBloc>(
        *m_app, m_store.buildNo(), *m_connection,
        [this, withNavigator]() -> Navigator * { return withNavigator ? &m_navigator : nullptr; },
        *m_feed, *m_toasts);
    QVERIFY(QTest::qWaitFor([this] { return m_app->state().activeLocation.has_value(); }, 5000));
}

void TestMainBlocCloud::refusedDevice() {
    QFETCH(bool, withNavigator);
    start({cloudLocation(1, QStringLiteral("not the device password"))}, withNavigator);
    const QList<ToastMessage> &toasts = m_toastsSeen;

    // The logout resets the connection at once, so with a navigator the
    // refusal itself may never be seen here: the sign-in page shows it.
    if (withNavigator) {
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator.routes, QStringList{"reset /setupCloudSignIn"},
                                  150000);
        QVERIFY(!m_app->state().activeAccount);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(toasts.cbegin(), toasts.cend(),
                                             [](const ToastMessage &toast) {
                                                 return toast.key == TranslationKey::vexoConnect &&
                                                        toast.icon == ToastIcon::error &&
                                                        toast.hasAction();
                                             }),
                                 150000);
        QVERIFY(m_navigator.routes.isEmpty());
    }
}

void TestMainBlocCloud::renameKeepsThePublicAddress() {
    start({cloudLocation(1, m_info.devicePassword), cloudLocation(2, m_info.devicePassword)}, true);
    QCOMPARE(m_app->state().activeLocation->id, qint64(1));
    NoSheets sheets;
    DashboardBloc dashboard(*m_app, *m_connection, *m_main, sheets, [] { return nullptr; });
    QTRY_COMPARE_WITH_TIMEOUT(m_connection->state().publicIp, std::optional<QString>(PublicHost),
                              20000);

    // The locations screen gives the active location a new name.
    QList<Location> renamed = m_app->state().locations;
    for (Location &location : renamed) {
        if (location.id == 1)
            location.alias = QStringLiteral("Our house");
    }
    m_app->add(LocationsUpdated{renamed});
    QTRY_COMPARE(dashboard.state().activeLocation->getName(), QStringLiteral("Our house"));
    QTest::qWait(300);
    QCOMPARE(m_connection->state().publicIp, std::optional<QString>(PublicHost));
}

QTEST_GUILESS_MAIN(TestMainBlocCloud)
#include "tst_main_bloc_cloud.moc"
