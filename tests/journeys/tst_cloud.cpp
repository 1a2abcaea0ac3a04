// A first start that sets up a cloud installation: signed in against the
// cloud's REST API, the installation picked from the account's two, its
// configuration downloaded and the device registered, setup completed;
// then the dashboard connected through the message broker, where the fake
// installation answers, and a thermostat's set point raised from its sheet,
// which the installation receives. Then the broker restarts: the program
// reconnects by itself, its cards show what the installation reports from
// then on, and a second change of the set point reaches the installation.
#include "journey.h"

#include "support/broker_peer.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/test_certificates.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using journey::Node;
using testsupport::BrokerControl;
using testsupport::BrokerInfo;
using testsupport::FakeCloudApi;
using testsupport::FakeInstallation;
using namespace Qt::StringLiterals;

namespace {

const QString CloudHost = u"127.0.0.203"_s;
const QString BrokerHost = u"127.0.0.204"_s;
// Nothing listens there: the demonstration unit and the status feed.
const QString Nowhere = u"127.0.0.209"_s;
constexpr int XDisplay = 83;

const QString Email = u"anna@example.org"_s;
// The device the cloud registers for this computer, and so the program's
// user on the broker.
constexpr int DeviceId = 17;
const QString DeviceUser = u"ui_40731_17"_s;
// The broker's installation is the one of the account's two that is picked.
// Its id is the one that the broker is set up with (broker.sh), checked once
// the broker has started.
constexpr qint64 InstallationId = 1234;
const QString InstallationName = u"Brelvo house"_s;
// What the fake installation reads from: a queue that outlives it, so that
// what the program publishes while no installation listens is kept.
const QString InstallationQueue = u"installation-inbox"_s;

// The Living room's thermostat of the demonstration house, at 1/20/1, its
// set point at 2950 (tenths of a kelvin above -273 °C: 22.0 °C).
const QString Thermostat = u"Living room thermostat"_s;
const QJsonArray ThermostatAddress{1, 20, 1};

QByteArray json(const QJsonValue &value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

bool writeFile(const QString &file, const QByteArray &bytes) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// The demonstration house's states with the thermostat's set point at
// `target`.
bool writeStateWithTarget(const QString &file, int target) {
    QFile in(QStringLiteral(FENWA_FIXTURES_DIR "/demo_house.json"));
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QJsonObject state = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray functions = state.value(u"functions"_s).toArray();
    for (QJsonValueRef entry : functions) {
        QJsonObject function = entry.toObject();
        if (function.value(u"address"_s).toArray() == ThermostatAddress) {
            function[u"target"_s] = target;
            entry = function;
        }
    }
    state[u"functions"_s] = functions;
    return writeFile(file, QJsonDocument(state).toJson());
}

// The commands the installation received for the thermostat, as payload
// hex and the broker user the routing key names.
QList<std::pair<QString, QString>> thermostatCommands(const QJsonArray &messages) {
    QList<std::pair<QString, QString>> commands;
    for (const QJsonValue &value : messages) {
        const QJsonObject message = value.toObject();
        if (message.value(u"kind"_s).toString() == u"command"_s &&
            message.value(u"address"_s).toArray() == ThermostatAddress)
            commands.append(
                {message.value(u"payload"_s).toString(), message.value(u"sender"_s).toString()});
    }
    return commands;
}

// Whether the installation accepted a handshake of the program's user.
bool acceptedHandshake(const QJsonArray &messages) {
    for (const QJsonValue &value : messages) {
        const QJsonObject message = value.toObject();
        if (message.value(u"kind"_s).toString() == u"handshake"_s &&
            message.value(u"accepted"_s).toBool() &&
            message.value(u"reply_key"_s).toString() ==
                u"%1.Q.%2"_s.arg(InstallationId).arg(DeviceUser))
            return true;
    }
    return false;
}

} // namespace

class TestCloudJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cloudSetUpAndABrokerRestart();

private:
    bool brokerStarted();
    bool admitDevice(const QString &password, QString *error);
    bool startInstallation(const QString &stateFile);
    bool restartBroker();
    bool typeInto(const Node &field, const QString &text);
    bool openThermostatSheet();

    journey::Desktop m_desktop{XDisplay};
    testsupport::TestCertificates m_certificates;
    FakeCloudApi m_cloud;
    QProcess m_brokerStart;
    std::optional<BrokerInfo> m_broker;
    std::unique_ptr<FakeInstallation> m_installation;
    QTemporaryDir m_dir;
    journey::Client m_client;
};

void TestCloudJourney::initTestCase() {
    QString error;
    QVERIFY2(m_certificates.make({CloudHost}, &error), qPrintable(error));
    // The broker's node takes a while to boot: it starts now and is waited
    // for only when the device's account is made on it. Its certificate
    // comes from the CA that the program trusts for the cloud's API too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"FENWA_BROKER_CA_CERT"_s, m_certificates.caFile());
    environment.insert(u"FENWA_BROKER_CA_KEY"_s, m_certificates.caKeyFile());
    m_brokerStart.setProcessEnvironment(environment);
    m_brokerStart.setProcessChannelMode(QProcess::MergedChannels);
    m_brokerStart.start(u"bash"_s, {QStringLiteral(FENWA_BROKER_SCRIPT), u"start"_s,
                                    QStringLiteral(FENWA_JOURNEY_BROKER_DIR), BrokerHost});
    QVERIFY2(m_brokerStart.waitForStarted(10000), qPrintable(m_brokerStart.errorString()));

    QVERIFY2(m_desktop.start(), qPrintable(m_desktop.error()));
    QVERIFY2(m_cloud.start(CloudHost, m_certificates.certificateFile(), m_certificates.keyFile()),
             qPrintable(m_cloud.error()));
}

void TestCloudJourney::cleanupTestCase() {
    m_client.stop();
    m_installation.reset();
    // A start still under way is cut short; the stop finds what it started.
    m_brokerStart.kill();
    m_brokerStart.waitForFinished(5000);
    QProcess::execute(u"bash"_s, {QStringLiteral(FENWA_BROKER_SCRIPT), u"stop"_s,
                                  QStringLiteral(FENWA_JOURNEY_BROKER_DIR)});
}

bool TestCloudJourney::brokerStarted() {
    if (m_broker)
        return true;
    // The boot takes about 15 s on a loaded machine of two cores.
    (void)QTest::qWaitFor([&] { return m_brokerStart.state() == QProcess::NotRunning; }, 90000);
    const QByteArray output = m_brokerStart.readAll();
    std::fputs(output.constData(), stderr);
    if (m_brokerStart.state() != QProcess::NotRunning || m_brokerStart.exitCode() != 0)
        return false;
    QString error;
    m_broker =
        BrokerInfo::fromFile(QStringLiteral(FENWA_JOURNEY_BROKER_DIR "/broker.json"), &error);
    if (!m_broker)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return m_broker.has_value();
}

// What the cloud does when it registers a device: it gives the device an
// account on the broker, with the password that the program drew, which may
// use its own queue and the installations' exchanges.
bool TestCloudJourney::admitDevice(const QString &password, QString *error) {
    const BrokerControl control(*m_broker);
    const QString queue = QRegularExpression::escape(u"Q."_s + DeviceUser);
    return control.run({u"-q"_s, u"add_user"_s, DeviceUser, password}, error) &&
           control.run({u"-q"_s, u"set_permissions"_s, u"-p"_s, m_broker->vhost, DeviceUser,
                        u"^%1$"_s.arg(queue), u"^(%1|X\\.[0-9]+\\.IN)$"_s.arg(queue),
                        u"^(%1|X\\.[0-9]+\\.OUT)$"_s.arg(queue)},
                       error);
}

bool TestCloudJourney::startInstallation(const QString &stateFile) {
    m_installation = std::make_unique<FakeInstallation>(*m_broker);
    if (m_installation->start({u"--state"_s, stateFile, u"--queue"_s, InstallationQueue}))
        return true;
    std::fprintf(stderr, "fake installation: %s\n", qPrintable(m_installation->error()));
    return false;
}

bool TestCloudJourney::restartBroker() {
    QProcess restart;
    restart.setProcessChannelMode(QProcess::ForwardedChannels);
    restart.start(u"bash"_s, {QStringLiteral(FENWA_BROKER_SCRIPT), u"restart"_s,
                              QStringLiteral(FENWA_JOURNEY_BROKER_DIR)});
    if (!restart.waitForStarted(10000) ||
        !QTest::qWaitFor([&] { return restart.state() == QProcess::NotRunning; }, 90000)) {
        restart.kill();
        restart.waitForFinished(5000);
        return false;
    }
    return restart.exitStatus() == QProcess::NormalExit && restart.exitCode() == 0;
}

bool TestCloudJourney::typeInto(const Node &field, const QString &text) {
    return m_desktop.click(field.centre()) && m_desktop.key(u"ctrl+a"_s) && m_desktop.type(text);
}

// A click on the card beside its icon opens the sheet.
bool TestCloudJourney::openThermostatSheet() {
    const std::optional<Node> icon = m_desktop.waitFor(u"push button"_s, Thermostat);
    return icon && m_desktop.click(icon->centre() + QPoint(100, 0)) &&
           m_desktop.waitFor(u"push button"_s, u"Raise"_s);
}

void TestCloudJourney::cloudSetUpAndABrokerRestart() {
    // The account, its two installations, the one configuration of the
    // broker's installation; a device answer that waits until the broker
    // knows the device; the channel between the two.
    const QJsonObject user{{u"userID"_s, 9},
                           {u"firstName"_s, u"Anna"_s},
                           {u"surName"_s, u"de Vries"_s},
                           {u"email"_s, Email},
                           {u"language"_s, u"en"_s}};
    auto installation = [](qint64 id, const QString &name) {
        return QJsonObject{{u"installationID"_s, id},
                           {u"name"_s, name},
                           {u"centralUnits"_s, QJsonArray{QJsonObject{{u"centralUnitID"_s, 1}}}}};
    };
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/user/"_s, 200, json(user)));
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/installation/"_s, 200,
                          json(QJsonArray{installation(4444, u"Holiday home"_s),
                                          installation(InstallationId, InstallationName)})));
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/installation/%1/configuration/"_s.arg(InstallationId),
                          200,
                          json(QJsonArray{QJsonObject{{u"configurationID"_s, 51},
                                                      {u"name"_s, u"Demo house"_s},
                                                      {u"kmrNumber"_s, 40730},
                                                      {u"tarnelTimestamp"_s, qint64(1718000000000)},
                                                      {u"idInTarnel"_s, 5}}})));
    QVERIFY(m_cloud.route(u"GET"_s, u"/api/configuration/51/data/"_s, 200,
                          testsupport::guiFileOfFixture(u"demo_house.xml"_s)));
    QVERIFY(m_cloud.hold(u"POST"_s, u"/api/device/"_s, 201,
                         json(QJsonObject{{u"deviceID"_s, DeviceId},
                                          {u"name"_s, u"this computer"_s},
                                          {u"user"_s, user},
                                          {u"installations"_s, QJsonArray()},
                                          {u"kmrNumber"_s, 40731},
                                          {u"created"_s, QJsonValue::Null}})));
    QVERIFY(m_cloud.route(
        u"POST"_s, u"/api/installation_channel/"_s, 201,
        json(QJsonObject{{u"installationChannelID"_s, 78},
                         {u"installation"_s, QJsonObject{{u"installationID"_s, InstallationId}}},
                         {u"device"_s, QJsonObject{{u"deviceID"_s, DeviceId}}},
                         {u"enabled"_s, true}})));

    QStringList arguments = journey::hostArguments(Nowhere, Nowhere);
    arguments[arguments.indexOf(u"--cloud-api"_s) + 1] = m_cloud.baseUrl();
    arguments[arguments.indexOf(u"--broker-host"_s) + 1] = BrokerHost;
    arguments << u"--extra-ca"_s << m_certificates.caFile();
    QVERIFY2(m_client.start(m_desktop, arguments), qPrintable(m_client.error()));

    // Welcome, then the cloud's sign-in: e-mail, password, the terms.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Next"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Sign in with KORVANE cloud"_s));
    const std::optional<Node> email = m_desktop.waitFor(u"text"_s, QString());
    JOURNEY_VERIFY(email);
    QVERIFY(typeInto(*email, Email));
    const std::optional<Node> password = m_desktop.waitFor(u"password text"_s, QString());
    JOURNEY_VERIFY(password);
    QVERIFY(typeInto(*password, u"correct horse"_s));
    QVERIFY(m_desktop.click(u"check box"_s, u"terms and conditions"_s));
    JOURNEY_TRY(
        m_desktop.find(u"check box"_s, u"terms and conditions"_s).value(0).has(u"checked"_s),
        10000);
    QVERIFY(m_desktop.click(u"push button"_s, u"Sign in"_s));

    // The installation picker: the broker's installation, then Next; its one
    // configuration is downloaded without a picker.
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, u"Holiday home"_s, 30000));
    QVERIFY(m_desktop.click(u"push button"_s, InstallationName));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Next"_s));

    // The device's registration: the broker gets the device's account with
    // the password the program sent, before the cloud answers.
    QString devicePassword;
    const bool registering = QTest::qWaitFor(
        [&] {
            for (const testsupport::RecordedRequest &request : m_cloud.requests()) {
                if (request.method == u"POST"_s && request.path == u"/api/device/"_s)
                    devicePassword =
                        QJsonDocument::fromJson(request.body).object()[u"password"_s].toString();
            }
            return !devicePassword.isEmpty();
        },
        30000);
    JOURNEY_VERIFY(registering);
    QVERIFY2(brokerStarted(), "the broker did not start");
    QCOMPARE(m_broker->installationId, InstallationId);
    QString error;
    QVERIFY2(admitDevice(devicePassword, &error), qPrintable(error));
    QVERIFY(startInstallation(QStringLiteral(FENWA_FIXTURES_DIR "/demo_house.json")));
    QVERIFY(m_cloud.release(u"POST"_s, u"/api/device/"_s));

    // Setup complete, and on to the dashboard, connected through the broker.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Complete"_s, 30000));
    JOURNEY_TRY(acceptedHandshake(m_installation->messages()), 30000);
    JOURNEY_VERIFY(m_desktop.waitFor(u"push button"_s, u"Dashboard"_s));

    // The Living room's thermostat shows the set point the installation
    // reports.
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Rooms"_s));
    JOURNEY_VERIFY(m_desktop.click(u"push button"_s, u"Living room"_s));
    JOURNEY_TRY(m_desktop.cardStatus(Thermostat) == u"Heating 22.0°"_s, 30000);

    // Its sheet's Raise reaches the installation as the thermostat's
    // increase, sent as the program's broker user; the card shows the set
    // point the installation reports back.
    JOURNEY_VERIFY(openThermostatSheet());
    QVERIFY(m_desktop.click(u"push button"_s, u"Raise"_s));
    using Commands = QList<std::pair<QString, QString>>;
    QTRY_COMPARE_WITH_TIMEOUT(thermostatCommands(m_installation->messages()),
                              (Commands{{u"070114000115"_s, DeviceUser}}), 10000);
    QVERIFY(m_desktop.key(u"Escape"_s));
    JOURNEY_TRY(!m_desktop.showing(u"push button"_s, u"Raise"_s), 10000);
    JOURNEY_TRY(m_desktop.cardStatus(Thermostat) == u"Heating 22.5°"_s, 20000);

    // The broker restarts. The installation loses it as well and comes back
    // with its set point changed meanwhile, at 24.0 °C; the program
    // reconnects by itself and shows that, not the 22.5 of before.
    const QString changedState = m_dir.filePath(u"state.json"_s);
    QVERIFY(writeStateWithTarget(changedState, 2970));
    QElapsedTimer outage;
    outage.start();
    QVERIFY2(restartBroker(), "the broker did not restart");
    QVERIFY(startInstallation(changedState));
    JOURNEY_TRY(acceptedHandshake(m_installation->messages()), 60000);
    JOURNEY_TRY(m_desktop.cardStatus(Thermostat) == u"Heating 24.0°"_s, 30000);
    std::fprintf(stderr,
                 "journey: the card was live again %lld ms after the broker's restart began\n",
                 qint64(outage.elapsed()));

    // Live: a report the installation sends now shows on the card, and a
    // second change of the set point reaches the installation.
    QVERIFY2(m_installation->command({{u"cmd"_s, u"set"_s},
                                      {u"address"_s, ThermostatAddress},
                                      {u"state"_s, QJsonObject{{u"target"_s, 2980}}},
                                      {u"report"_s, true}}),
             qPrintable(m_installation->error()));
    JOURNEY_TRY(m_desktop.cardStatus(Thermostat) == u"Heating 25.0°"_s, 20000);
    JOURNEY_VERIFY(openThermostatSheet());
    QVERIFY(m_desktop.click(u"push button"_s, u"Lower"_s));
    QTRY_COMPARE_WITH_TIMEOUT(thermostatCommands(m_installation->messages()),
                              (Commands{{u"070114000116"_s, DeviceUser}}), 10000);
    QVERIFY(m_desktop.key(u"Escape"_s));
    JOURNEY_TRY(!m_desktop.showing(u"push button"_s, u"Lower"_s), 10000);
    JOURNEY_TRY(m_desktop.cardStatus(Thermostat) == u"Heating 24.5°"_s, 20000);
}

QTEST_GUILESS_MAIN(TestCloudJourney)
#include "tst_cloud.moc"
