// SetupCloudBloc against an HTTPS fake of the cloud REST API, with the real
// AppBloc, ConnectionBloc and store, and the state holders of the sign-in
// screen and of the two pickers.

#include "modules/setup/setup_cloud_bloc.h"

#include "modules/app/app_bloc.h"
#include "modules/setup/link_launcher.h"
#include "modules/setup/setup_cloud_installation_picker_bloc.h"
#include "modules/setup/setup_cloud_sign_in_model.h"
#include "modules/setup/setup_configuration_picker_bloc.h"
#include "modules/setup/setup_local_bloc.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/connection/connection_bloc.h"
#include "services/toast_service.h"
#include "translations/src/translation_service.h"

#include "support/app_store.h"
#include "support/black_hole.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/log_capture.h"
#include "support/recording_navigator.h"
#include "support/test_certificates.h"
#include "support/test_metatypes.h"
#include "support/wait_for_task.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using testsupport::FakeCloudApi;
using testsupport::RecordedRequest;
using testsupport::RecordingNavigator;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The HTTPS fake listens on this loopback address. initTestCase makes the test certificates for
// this host, so the blocs' TLS check against the test CA passes.
const QString CloudHost = QStringLiteral("127.0.0.192");
// A broker that never answers: cloud connections stay pending.
const QString BrokerHost = QStringLiteral("127.0.0.84");

const QString Email = QStringLiteral("anna@example.org");
const QString Password = QStringLiteral("correct horse");
// This is the HTTP Basic value the typed email and password give: "Basic " followed by base64 of
// email:password. The expected request lines use it for every call made before the device exists.
const QString UserAuth =
    QStringLiteral("Basic ") +
    QString::fromLatin1(QByteArray("anna@example.org:correct horse").toBase64());
// DeviceService returns this fixed name, so the body of POST /device/ can be compared exactly.
const QString DeviceName = QStringLiteral("kitchen-pc.home.example");
// What the injected random source makes of the values 0, 1, 2, ...
const QString DevicePassword = QStringLiteral("ABCDEFGHIJKLMNOP");
// Equals the deviceID in device() and in channel(), so the registration answer and the channels
// all name this device.
const int DeviceId = 17;
// This is the Basic value expected after registration. Its user part carries the 40731 that
// device() gives as kmrNumber and this DeviceId, 17.
const QString DeviceAuth =
    QStringLiteral("Basic ") +
    QString::fromLatin1(QByteArray("ui_40731_17:ABCDEFGHIJKLMNOP").toBase64());

// These ids build the routes and expected paths: 4242 in the configuration-list and channel-check
// paths, 31 in the data path, and 77 in the channel the fake opens.
const int InstallationId = 4242;
const int ConfigurationId = 31;
const int ChannelId = 77;

// This is the start of the injected clock. The n-th reading, counting from 0, is CloudStart plus n
// seconds.
const QDateTime CloudStart(QDate(2024, 6, 1), QTime(9, 30, 0, 250));

// Serialises an array or an object as compact JSON for a route's body. Any other value becomes an
// empty object.
QByteArray json(const QJsonValue &value) {
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Body of GET /user/ for the signed-in account. Its names and email reappear in storedAccount().
QJsonObject user() {
    return {{u"userID"_s, 9},
            {u"firstName"_s, u"Anna"_s},
            {u"surName"_s, u"de Vries"_s},
            {u"email"_s, Email},
            {u"language"_s, u"nl"_s}};
}

// One entry of the GET /installation/ list, with a single central unit.
QJsonObject installation(int id, const QString &name) {
    return {{u"installationID"_s, id},
            {u"name"_s, name},
            {u"centralUnits"_s, QJsonArray{QJsonObject{{u"centralUnitID"_s, 1}}}}};
}

// One entry of a configuration list. idInTarnel ends up in the created location, as the pickers
// test checks with 6.
QJsonObject configuration(int id, const QString &name, int idInTarnel) {
    return {{u"configurationID"_s, id},
            {u"name"_s, name},
            {u"kmrNumber"_s, 40730},
            {u"tarnelTimestamp"_s, qint64(1718000000000)},
            {u"idInTarnel"_s, idInTarnel}};
}

// A channel answer linking channelId to the given installation and to DeviceId, enabled.
QJsonObject channel(int channelId, int installationId) {
    return {{u"installationChannelID"_s, channelId},
            {u"installation"_s, QJsonObject{{u"installationID"_s, installationId}}},
            {u"device"_s, QJsonObject{{u"deviceID"_s, DeviceId}}},
            {u"enabled"_s, true}};
}

// Answer to POST /device/: the registered device with DeviceId and kmrNumber 40731.
QJsonObject device() {
    return {{u"deviceID"_s, DeviceId}, {u"name"_s, DeviceName},
            {u"user"_s, user()},       {u"installations"_s, QJsonArray()},
            {u"kmrNumber"_s, 40731},   {u"created"_s, QJsonValue::Null}};
}

// "METHOD /path?query Authorization" of each request, and its JSON body.
QStringList lines(const QList<RecordedRequest> &requests) {
    QStringList result;
    for (const RecordedRequest &request : requests) {
        QString line = request.method + u' ' + request.path;
        // The query is added only when there is one, so expected lines without a query carry no
        // '?'.
        if (!request.query.isEmpty())
            line += u'?' + request.query;
        const QStringList authorization = request.headerValues(QStringLiteral("Authorization"));
        // A request without Authorization shows "-", and several values are joined by commas. A
        // missing or doubled header therefore fails the comparison.
        line += u' ' + (authorization.isEmpty() ? QStringLiteral("-") : authorization.join(u','));
        result.append(line);
    }
    return result;
}

// Builds one expected line in the same form that lines() produces, from "METHOD /path" and the
// header expected.
QString line(const char *methodAndPath, const QString &authorization) {
    return QString::fromUtf8(methodAndPath) + u' ' + authorization;
}

// Parses the request body as a JSON object. A body that is not one gives an empty object, which
// fails against any expected body.
QJsonObject bodyOf(const RecordedRequest &request) {
    return QJsonDocument::fromJson(request.body).object();
}

// The device account the bloc is expected to store and activate: DeviceId and the password drawn
// from the injected random values, never the typed one.
CloudAccount storedAccount() {
    return {Email,    QStringLiteral("Anna"), QStringLiteral("de Vries"), true,
            DeviceId, DevicePassword};
}

// A cloud location as an earlier setup stored it, hidden by a logout.
Location storedCloudLocation(qint64 id, int installationId, const QDateTime &lastUsed) {
    // Its contents come from the house.xml fixture. The username and password belong to another
    // device, so relinking must replace both.
    const ParsedXML parsed = parseDecodedXML(testsupport::fixtureText(QStringLiteral("house.xml")));
    Location location;
    location.id = id;
    location.name = QStringLiteral("Installation %1").arg(installationId);
    location.lastUsed = lastUsed;
    // Hidden as a logout leaves it. A relinked location must come back with hidden set to false.
    location.hidden = true;
    location.configName = parsed.configName;
    location.functions = parsed.functions;
    location.idInTarnel = 5;
    location.tarnelXmlConfigParsed = lastUsed;
    // No channel id is stored, so relinking has to find or open one. The rest is the fixture's
    // creation date and central units.
    location.cloudConnectionOptions = CloudConnectionOptions{QStringLiteral("ui_40731_3"),
                                                             QStringLiteral("old device password"),
                                                             Email,
                                                             installationId,
                                                             std::nullopt,
                                                             parsed.creationDate,
                                                             parsed.centrales};
    location.groups = parsed.groups;
    location.roomSections = parsed.roomSections;
    location.passwordProtection = parsed.passwordProtection;
    location.dateAdded = lastUsed;
    location.showError = parsed.showError;
    return location;
}

// Records every URL before answering, so the URL can be checked even when the launch is refused or
// throws.
class FakeLinkLauncher : public LinkLauncher {
public:
    enum class Answer { opens, refuses, throws };
    Answer answer = Answer::opens;
    QList<QUrl> launched;

    // The throw happens inside the coroutine, so it reaches whoever awaits the task rather than
    // the caller of launch.
    QCoro::Task<bool> launch(QUrl url) override {
        launched.append(url);
        if (answer == Answer::throws)
            throw std::runtime_error("no browser");
        co_return answer == Answer::opens;
    }
};

} // namespace

// Both types are used as columns in links_data, which needs them declared as Qt meta-types.
Q_DECLARE_METATYPE(SetupCloudLink)
Q_DECLARE_METATYPE(FakeLinkLauncher::Answer)

class TestSetupCloudBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstSignIn();
    void wrongCredentialsShowTheBoxUntilTheFormChanges();
    void signInPress_data();
    void signInPress();
    void storedLocationsAreLinkedAgain_data();
    void storedLocationsAreLinkedAgain();
    void installationAndConfigurationPickers();
    void fetchInstallationsWithTheActiveAccount_data();
    void fetchInstallationsWithTheActiveAccount();
    void failures_data();
    void failures();
    void aSecondSignInPressDuringARunIsIgnored();
    void links_data();
    void links();

private:
    void startBlocs();
    void routeOneOfEach();
    bool route(const char *method, const QString &path, int status, const QByteArray &body);
    QList<TranslationKey> toastKeys() const;
    void verifyNoSecretPrinted(const testsupport::LogCapture &log) const;

    // Opened by init and closed by cleanup around each test. Tests seed it before startBlocs so
    // that AppBloc reads the seeded data.
    testsupport::AppStore store_;
    // Made once for CloudHost. The fake serves this certificate and key, and both CloudApi
    // instances trust its CA.
    testsupport::TestCertificates certificates_;
    FakeCloudApi cloud_;
    testsupport::BlackHole broker_;
    TranslationService translations_;
    std::unique_ptr<ToastService> toastService_;
    // Every toast emitted, in order. A successful run must leave this empty.
    QList<ToastMessage> toasts_;
    std::unique_ptr<ConnectionBloc> connection_;
    std::unique_ptr<AppBloc> appBloc_;
    // The bloc gets a pointer to it, so it must outlive bloc_. It is declared before bloc_ and is
    // destroyed after it, and init replaces it with a fresh one.
    FakeLinkLauncher launcher_;
    std::unique_ptr<SetupCloudBloc> bloc_;
    std::unique_ptr<SetupLocalBloc> localBloc_; // for the picker; never asked here
    // Counts the readings of the injected clock. Each call of now() adds one, and init sets it
    // back to zero.
    int clockReadings_ = 0;
    RecordingNavigator navigator_;
};

// Runs once before all tests: the certificates, the HTTPS fake and the silent broker last the
// whole run. A failed check here stops every test.
void TestSetupCloudBloc::initTestCase() {
    QString error;
    QVERIFY2(certificates_.make({CloudHost}, &error), qPrintable(error));
    QVERIFY2(cloud_.start(CloudHost, certificates_.certificateFile(), certificates_.keyFile()),
             qPrintable(cloud_.error()));
    // 5671 is the usual port for AMQP over TLS. The broker accepts connections there and never
    // answers.
    QVERIFY2(broker_.open(BrokerHost, 5671), qPrintable(broker_.errorString()));
}

// Runs before each test. It resets the fake cloud, reopens the store, and clears the toasts, the
// clock count, the navigator's routes and the launcher, so no test sees another's results.
void TestSetupCloudBloc::init() {
    QVERIFY(cloud_.reset());
    QVERIFY2(store_.open(), qPrintable(store_.errorString()));
    toasts_.clear();
    clockReadings_ = 0;
    navigator_ = RecordingNavigator();
    launcher_ = FakeLinkLauncher();
}

// The blocs are destroyed before the objects they hold references to. SetupCloudBloc and
// SetupLocalBloc hold AppBloc, and AppBloc holds the ConnectionBloc and the ToastService. The
// store they read is closed last.
void TestSetupCloudBloc::cleanup() {
    bloc_.reset();
    localBloc_.reset();
    appBloc_.reset();
    connection_.reset();
    toastService_.reset();
    store_.close();
}

// Made after the test has seeded the store, which AppBloc reads at start.
void TestSetupCloudBloc::startBlocs() {
    toastService_ = std::make_unique<ToastService>();
    connect(toastService_.get(), &ToastService::toastMessage, this,
            [this](const ToastMessage &message) { toasts_.append(message); });
    // One connection attempt with a 60 s limit against the silent broker stays pending for as long
    // as any test runs. The close limit is 50 ms.
    CloudBrokerSettings broker;
    broker.host = BrokerHost;
    broker.connectionAttempts = 1;
    broker.attemptTimeLimit = 60s;
    broker.closeTimeLimit = 50ms;
    connection_ = std::make_unique<ConnectionBloc>(broker);
    AppBlocOptions appOptions;
    appOptions.cloudApi = CloudApi(QUrl(cloud_.baseUrl()), certificates_.ca());
    appBloc_ = std::make_unique<AppBloc>(
        AppRepositories{store_.preferences(), store_.location(), store_.cloudAccount(),
                        store_.buildNo(), store_.statusMessages(), store_.pincodes(),
                        store_.cardIcon()},
        *connection_, CardIconCatalogue(), *toastService_, translations_, std::move(appOptions));
    // Waits up to 5 s for AppBloc's first state change. Only then are the seeded account and
    // locations known when SetupCloudBloc is made from it.
    QSignalSpy started(appBloc_.get(), &BlocBase::stateChanged);
    QVERIFY(started.wait(5000));

    SetupCloudBlocOptions options;
    options.cloudApi = CloudApi(QUrl(cloud_.baseUrl()), certificates_.ca());
    // Fixed name, so the registration body is predictable.
    options.deviceService = DeviceService([] { return DeviceName; });
    options.linkLauncher = &launcher_;
    options.portalHost = QStringLiteral("portal.test.example");
    options.websiteHost = QStringLiteral("www.test.example");
    // The counter is held through a shared_ptr, so copies of this function keep drawing the next
    // value instead of starting again at 0.
    options.random = [next = std::make_shared<quint32>(0)] { return (*next)++; };
    // In firstSignIn the location's id, lastUsed and parse time all match the first reading,
    // CloudStart, and dateAdded matches the second, CloudStart plus one second.
    options.now = [this] { return CloudStart.addSecs(clockReadings_++); };
    bloc_ = std::make_unique<SetupCloudBloc>(*appBloc_, store_.cloudAccount(), *toastService_,
                                             std::move(options));
    // Made only because the configuration picker bloc takes both setup blocs.
    localBloc_ =
        std::make_unique<SetupLocalBloc>(*appBloc_, *toastService_, SetupLocalBlocOptions{});
}

// Every route is registered under /api, the prefix every expected request line carries.
bool TestSetupCloudBloc::route(const char *method, const QString &path, int status,
                               const QByteArray &body) {
    return cloud_.route(QString::fromLatin1(method), QStringLiteral("/api") + path, status, body);
}

// An account with one installation with one configuration; no channel yet.
void TestSetupCloudBloc::routeOneOfEach() {
    QVERIFY(route("GET", QStringLiteral("/user/"), 200, json(user())));
    QVERIFY(
        route("GET", QStringLiteral("/installation/"), 200,
              json(QJsonArray{installation(InstallationId, QStringLiteral("Jansen residence"))})));
    // The bloc asks for this list with ?kmrNumber=40730, as firstSignIn's expected line shows. The
    // route is registered without a query and still answers.
    QVERIFY(route("GET", QStringLiteral("/installation/%1/configuration/").arg(InstallationId), 200,
                  json(QJsonArray{configuration(ConfigurationId, QStringLiteral("House"), 5)})));
    // The configuration data is served in .gui form made from the house.xml fixture. firstSignIn
    // parses that fixture again to build its expected location.
    QVERIFY(route("GET", QStringLiteral("/configuration/%1/data/").arg(ConfigurationId), 200,
                  testsupport::guiFileOfFixture(QStringLiteral("house.xml"))));
    QVERIFY(route("POST", QStringLiteral("/device/"), 201, json(device())));
    // GET /installation_channel/4242/ has no route: the fake answers 404.
    QVERIFY(route("POST", QStringLiteral("/installation_channel/"), 201,
                  json(channel(ChannelId, InstallationId))));
}

// Just the keys of the toasts, in order, for tests that check which toast appeared.
QList<TranslationKey> TestSetupCloudBloc::toastKeys() const {
    QList<TranslationKey> keys;
    for (const ToastMessage &message : toasts_)
        keys.append(message.key);
    return keys;
}

// Checks every captured log message for both passwords and for both Basic values.
void TestSetupCloudBloc::verifyNoSecretPrinted(const testsupport::LogCapture &log) const {
    // mid(6) drops "Basic ", so the base64 part is found even if it is printed without the prefix.
    const QString userBase64 = UserAuth.mid(6);
    const QString deviceBase64 = DeviceAuth.mid(6);
    for (const QString &printed : log.messages()) {
        QVERIFY2(!printed.contains(Password), qPrintable(printed));
        QVERIFY2(!printed.contains(DevicePassword), qPrintable(printed));
        QVERIFY2(!printed.contains(userBase64), qPrintable(printed));
        QVERIFY2(!printed.contains(deviceBase64), qPrintable(printed));
    }
}

// ------------------------------------------------------------------- sign-in

void TestSetupCloudBloc::firstSignIn() {
    routeOneOfEach();
    startBlocs();
    testsupport::LogCapture log;
    // The password is typed only here. The navigator in the event receives the route the bloc ends
    // on.
    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    // QTRY_ keeps the event loop running until the asynchronous run pushes the completion screen.
    // With one installation and one configuration, no picker comes in between.
    QTRY_COMPARE(navigator_.routes, QStringList{QStringLiteral("push /setupComplete")});
    // The completion screen is told the setup was not a local one.
    QCOMPARE(navigator_.lastArguments<SetupCompleteScreenArgs>().local, false);
    QCOMPARE(toasts_, QList<ToastMessage>());

    // The account's credentials up to the device; the device's from then on.
    const QList<RecordedRequest> requests = cloud_.requests();
    // After the channel check meets no route, the fake answers 404 and the bloc opens a channel
    // with POST. Every step before it must succeed in this order.
    QCOMPARE(
        lines(requests),
        QStringList({line("GET /api/user/", UserAuth), line("GET /api/installation/", UserAuth),
                     line("GET /api/installation/4242/configuration/?kmrNumber=40730", UserAuth),
                     line("GET /api/configuration/31/data/", UserAuth),
                     line("POST /api/device/", UserAuth),
                     line("GET /api/installation_channel/4242/", DeviceAuth),
                     line("POST /api/installation_channel/", DeviceAuth)}));
    // The registration names the fixed device name, the account's email, kmrNumber 40731 and the
    // password drawn from the injected values, sent as JSON.
    QCOMPARE(bodyOf(requests.at(4)), (QJsonObject{{u"name"_s, DeviceName},
                                                  {u"user"_s, QJsonObject{{u"email"_s, Email}}},
                                                  {u"kmrNumber"_s, 40731},
                                                  {u"password"_s, DevicePassword}}));
    QCOMPARE(requests.at(4).headerValues(QStringLiteral("Content-Type")),
             QStringList{QStringLiteral("application/json")});
    // The channel request links DeviceId from the registration answer to the installation chosen
    // from the list.
    QCOMPARE(
        bodyOf(requests.at(6)),
        (QJsonObject{{u"device"_s, QJsonObject{{u"deviceID"_s, DeviceId}}},
                     {u"installation"_s, QJsonObject{{u"installationID"_s, InstallationId}}}}));

    // The device account, active and stored.
    QTRY_COMPARE(appBloc_->state().activeAccount, std::make_optional(storedAccount()));
    // Exactly one account is stored, and it is the device one.
    QCOMPARE(store_.cloudAccount().getAll(), QList<CloudAccount>{storedAccount()});

    // The cloud location, with the device's credentials and the channel.
    const ParsedXML parsed = parseDecodedXML(testsupport::fixtureText(QStringLiteral("house.xml")));
    Location expected;
    // id is the first clock reading in milliseconds since the epoch. lastUsed and
    // tarnelXmlConfigParsed hold that same reading, and dateAdded holds the next one.
    expected.id = CloudStart.toMSecsSinceEpoch();
    expected.lastUsed = CloudStart;
    expected.name = QStringLiteral("Jansen residence");
    expected.configName = parsed.configName;
    expected.functions = parsed.functions;
    expected.idInTarnel = 5;
    expected.tarnelXmlConfigParsed = CloudStart;
    expected.tarnelversion = parsed.tarnelversion;
    expected.cloudConnectionOptions = CloudConnectionOptions{
        QStringLiteral("ui_40731_17"), DevicePassword,  Email, InstallationId, ChannelId,
        parsed.creationDate,           parsed.centrales};
    expected.groups = parsed.groups;
    expected.roomSections = parsed.roomSections;
    expected.passwordProtection = parsed.passwordProtection;
    expected.showError = parsed.showError;
    expected.dateAdded = CloudStart.addSecs(1);
    // The whole location is compared, so any field not set above must keep its default.
    QTRY_COMPARE(appBloc_->state().activeLocation, std::make_optional(expected));
    const Location &created = *appBloc_->state().activeLocation;
    QCOMPARE(created.cloudConnectionOptions->installationChannelId, std::make_optional(ChannelId));
    QCOMPARE(created.cloudConnectionOptions->xmlCreationDate, parsed.creationDate);
    // A new cloud location has no favorites, no alias and no local connection options.
    QVERIFY(created.favorites.isEmpty() && !created.alias && !created.localConnectionOptions);
    QCOMPARE(store_.location().getAllAndSortViaLastUsed().size(), 1);

    // The setup is over: the spinners are off and the typed password is gone.
    const SetupCloudState &state = bloc_->state();
    QVERIFY(!state.basicAuth);
    // The email stays in the state after the setup, unlike the Basic credentials.
    QCOMPARE(state.email, std::make_optional(Email));
    QVERIFY(!state.signInLoading && !state.installationPickerLoading &&
            !state.configurationsPickerLoading && !state.displayCredentialsError);
    verifyNoSecretPrinted(log);
    // Nothing of it reached the store's files either.
    store_.close();
    QDirIterator files(store_.directory(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each file is searched for the typed password as UTF-8 and as raw UTF-16 (two bytes per
        // character, in the machine's byte order), and for the account's Basic value.
        for (const QByteArray &secret :
             {Password.toUtf8(), UserAuth.toUtf8(),
              QByteArray(reinterpret_cast<const char *>(Password.utf16()), Password.size() * 2)})
            QVERIFY2(!bytes.contains(secret), qPrintable(file.fileName()));
    }
}

// A 401 at sign-in must show the credentials box and nothing else: no toast, no route and no
// request after GET /user/.
void TestSetupCloudBloc::wrongCredentialsShowTheBoxUntilTheFormChanges() {
    QVERIFY(
        route("GET", QStringLiteral("/user/"), 401, R"({"detail": "Invalid username/password."})"));
    startBlocs();
    SetupCloudSignInModel screen(*bloc_);
    // The two trues are the fields' validity and the accepted terms. The returned true means the
    // form was sent.
    QVERIFY(screen.signInPressed(Email, Password, true, true, &navigator_));
    QTRY_VERIFY(screen.showInvalidCredentials());
    QVERIFY(!screen.loading());
    QVERIFY(bloc_->state().displayCredentialsError);
    QVERIFY(!bloc_->state().signInLoading);
    QCOMPARE(lines(cloud_.requests()), QStringList{line("GET /api/user/", UserAuth)});
    // Waits 100 ms so that a late toast or route would be caught.
    QTest::qWait(100);
    QCOMPARE(toasts_, QList<ToastMessage>());
    QCOMPARE(navigator_.routes, QStringList());

    // Typing in any field hides the box.
    screen.formValueChanged();
    // The screen hides the box at once. The bloc's state follows asynchronously, and the box must
    // not come back when it does.
    QVERIFY(!screen.showInvalidCredentials());
    QTRY_VERIFY(!bloc_->state().displayCredentialsError);
    QVERIFY(!screen.showInvalidCredentials());
}

void TestSetupCloudBloc::signInPress_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("fieldsValid");
    QTest::addColumn<bool>("termsAccepted");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("termsBox");

    QTest::newRow("everything in order") << Password << true << true << true << false;
    QTest::newRow("terms not accepted") << Password << true << false << false << true;
    // With a field in error, the terms box stays hidden even though the terms are not accepted.
    QTest::newRow("a field in error") << Password << false << false << false << false;
    // An empty password is not sent, even with valid fields and accepted terms.
    QTest::newRow("no password") << QString() << true << true << false << false;
}

void TestSetupCloudBloc::signInPress() {
    QFETCH(QString, password);
    QFETCH(bool, fieldsValid);
    QFETCH(bool, termsAccepted);
    QFETCH(bool, sent);
    QFETCH(bool, termsBox);

    // The 401 keeps a sent form from going further, so a sent press makes exactly one request.
    QVERIFY(route("GET", QStringLiteral("/user/"), 401, "{}"));
    startBlocs();
    SetupCloudSignInModel screen(*bloc_);
    QCOMPARE(screen.signInPressed(Email, password, fieldsValid, termsAccepted, &navigator_), sent);
    QCOMPARE(screen.showInvalidTos(), termsBox);
    // Waits 200 ms so that a request which should not go out has time to arrive.
    QTest::qWait(200);
    QCOMPARE(cloud_.requests().size(), sent ? 1 : 0);
    // Any change to the form hides the terms box again.
    screen.formValueChanged();
    QVERIFY(!screen.showInvalidTos());
}

// --------------------------------------------------------- stored locations

void TestSetupCloudBloc::storedLocationsAreLinkedAgain_data() {
    // Whether this computer's device account is already stored before the sign-in.
    QTest::addColumn<bool>("accountStored");
    QTest::newRow("with this computer's device account") << true;
    QTest::newRow("without one: a device is registered first") << false;
}

void TestSetupCloudBloc::storedLocationsAreLinkedAgain() {
    QFETCH(bool, accountStored);
    // Most recently used first: 1001 has its channel, 1002 gets a new one,
    // 1003 refuses this device.
    const Location withChannel = storedCloudLocation(1, 1001, CloudStart.addDays(-1));
    const Location withoutChannel = storedCloudLocation(2, 1002, CloudStart.addDays(-2));
    const Location refused = storedCloudLocation(3, 1003, CloudStart.addDays(-3));
    // The locations are saved oldest first, yet the channel checks below go newest first. The
    // order follows lastUsed, not the order of saving.
    testsupport::waitForTask(store_.location().saveAll({refused, withoutChannel, withChannel}));
    // With the account stored, no device is registered and the channel checks use its credentials
    // directly.
    if (accountStored)
        testsupport::waitForTask(store_.cloudAccount().save(storedAccount()));

    QVERIFY(route("GET", QStringLiteral("/user/"), 200, json(user())));
    // 1003 is not in the list, yet its stored location is still checked. Its refused check leaves
    // it out of the final lists.
    QVERIFY(route("GET", QStringLiteral("/installation/"), 200,
                  json(QJsonArray{installation(1001, QStringLiteral("Home")),
                                  installation(1002, QStringLiteral("Office"))})));
    // This route is used only in the row without a stored account.
    QVERIFY(route("POST", QStringLiteral("/device/"), 201, json(device())));
    QVERIFY(
        route("GET", QStringLiteral("/installation_channel/1001/"), 200, json(channel(501, 1001))));
    QVERIFY(route("POST", QStringLiteral("/installation_channel/"), 201, json(channel(502, 1002))));
    QVERIFY(route("GET", QStringLiteral("/installation_channel/1003/"), 401, "{}"));
    startBlocs();

    testsupport::LogCapture log;
    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    // With stored locations linked again, the navigator resets to /main and pushes no picker.
    QTRY_COMPARE(navigator_.routes, QStringList{QStringLiteral("reset /main")});

    QStringList expectedRequests{line("GET /api/user/", UserAuth),
                                 line("GET /api/installation/", UserAuth)};
    if (!accountStored)
        expectedRequests.append(line("POST /api/device/", UserAuth));
    // 1002's check meets no route and gets a 404, so a new channel is opened before 1003 is
    // checked.
    expectedRequests += {line("GET /api/installation_channel/1001/", DeviceAuth),
                         line("GET /api/installation_channel/1002/", DeviceAuth),
                         line("POST /api/installation_channel/", DeviceAuth),
                         line("GET /api/installation_channel/1003/", DeviceAuth)};
    // Without AppBloc's update check of the location it then connects to.
    QList<RecordedRequest> requests = cloud_.requests();
    requests.removeIf([](const RecordedRequest &request) {
        return request.path.endsWith(QLatin1String("/configuration/"));
    });
    QCOMPARE(lines(requests), expectedRequests);
    // The entry two from the end is the POST /installation_channel/, and its body must name
    // installation 1002.
    QCOMPARE(bodyOf(requests.at(expectedRequests.size() - 2)),
             (QJsonObject{{u"device"_s, QJsonObject{{u"deviceID"_s, DeviceId}}},
                          {u"installation"_s, QJsonObject{{u"installationID"_s, 1002}}}}));
    QCOMPARE(toasts_, QList<ToastMessage>());

    // Linked with this device's credentials and the channels, visible again.
    auto relinked = [](const Location &stored, int channelId) {
        // Starts from the stored options and changes only the username, the password and the
        // channel. copyWith also makes the location visible again.
        CloudConnectionOptions options = *stored.cloudConnectionOptions;
        options.username = QStringLiteral("ui_40731_17");
        options.password = DevicePassword;
        options.installationChannelId = channelId;
        return stored.copyWith({.cloudConnectionOptions = options, .hidden = false});
    };
    const Location first = relinked(withChannel, 501);
    const Location second = relinked(withoutChannel, 502);
    // 1001 was used most recently, so it becomes the active location.
    QTRY_COMPARE(appBloc_->state().activeLocation, std::make_optional(first));
    QCOMPARE(appBloc_->state().locations, QList<Location>({first, second}));
    QCOMPARE(appBloc_->state().activeAccount, std::make_optional(storedAccount()));
    // The store holds the same two locations, newest first. The refused 1003 is no longer in it.
    QTRY_COMPARE(store_.location().getAllAndSortViaLastUsed(true),
                 QList<Location>({first, second}));
    const QList<Location> stored = store_.location().getAllAndSortViaLastUsed(true);
    QCOMPARE(stored.at(0).cloudConnectionOptions->installationChannelId, std::make_optional(501));
    QCOMPARE(stored.at(1).cloudConnectionOptions->installationChannelId, std::make_optional(502));
    QCOMPARE(store_.cloudAccount().getAll(), QList<CloudAccount>{storedAccount()});

    // Connecting to the most recently used one through the broker.
    QTRY_VERIFY(connection_->state().cloudConnectionOptions);
    // ConnectionBloc receives the options of installation 1001, with the device's username as the
    // AMQP user.
    QCOMPARE(connection_->state().cloudConnectionOptions->installationId, 1001);
    QCOMPARE(connection_->state().cloudConnectionOptions->amqpUsername,
             QStringLiteral("ui_40731_17"));

    QVERIFY(!bloc_->state().signInLoading);
    QVERIFY(!bloc_->state().basicAuth);
    verifyNoSecretPrinted(log);
}

// ---------------------------------------------------------------- pickers

void TestSetupCloudBloc::installationAndConfigurationPickers() {
    QVERIFY(route("GET", QStringLiteral("/user/"), 200, json(user())));
    // Three installations lead to the installation picker instead of a setup that goes on by
    // itself.
    QVERIFY(route("GET", QStringLiteral("/installation/"), 200,
                  json(QJsonArray{installation(4242, QStringLiteral("Kitchen panel")),
                                  installation(4343, QStringLiteral("my kit")),
                                  installation(4444, QStringLiteral("Holiday home"))})));
    // Only 4343's configurations and configuration 32's data are routed. The test follows that
    // path through both pickers.
    QVERIFY(route("GET", QStringLiteral("/installation/4343/configuration/"), 200,
                  json(QJsonArray{configuration(31, QStringLiteral("House"), 5),
                                  configuration(32, QStringLiteral("Garden house"), 6)})));
    QVERIFY(route("GET", QStringLiteral("/configuration/32/data/"), 200,
                  testsupport::guiFileOfFixture(QStringLiteral("demo_house.xml"))));
    QVERIFY(route("POST", QStringLiteral("/device/"), 201, json(device())));
    QVERIFY(route("POST", QStringLiteral("/installation_channel/"), 201, json(channel(78, 4343))));
    startBlocs();

    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    QTRY_COMPARE(navigator_.routes,
                 QStringList{QStringLiteral("push /setupCloudInstallationPicker")});
    const QList<SetupCloudInstallation> all{{QStringLiteral("Kitchen panel"), 4242},
                                            {QStringLiteral("my kit"), 4343},
                                            {QStringLiteral("Holiday home"), 4444}};
    QCOMPARE(bloc_->state().installations, std::make_optional(all));
    QVERIFY(!bloc_->state().signInLoading);

    // An installation of a visible stored location is not offered again.
    Location holidayHome = storedCloudLocation(9, 4444, CloudStart);
    holidayHome.hidden = false;
    testsupport::waitForTask(store_.location().saveAll({holidayHome}));
    const QList<SetupCloudInstallation> offered =
        installationsToOffer(bloc_->state(), store_.location());
    // mid(0, 2) keeps the first two entries, leaving out 4444.
    QCOMPARE(offered, all.mid(0, 2));

    // The search ignores case and matches anywhere; the selection stays when
    // the search hides it.
    SetupCloudInstallationPickerBloc picker(offered, *bloc_);
    // Each search paired with the list it must leave. "home" matches none of the offered names,
    // and an empty search shows all of them again.
    const std::pair<QString, QList<SetupCloudInstallation>> searches[] = {
        {QStringLiteral("kit"), offered},
        {QStringLiteral("KIT"), offered},
        {QStringLiteral("my"), {offered.at(1)}},
        {QStringLiteral("home"), {}},
        {QString(), offered},
    };
    for (const auto &[text, found] : searches) {
        picker.add(SetupCloudInstallationPickerSearchInputChanged{text});
        // QTRY_ is needed because the picker bloc handles each event asynchronously.
        QTRY_COMPARE(picker.state().filtered, found);
    }
    // After "my kit" is selected, searching for "panel" hides it from the filtered list, but it
    // stays selected and the full list stays unchanged.
    picker.add(SetupCloudInstallationPickerInstallationTapped{offered.at(1)});
    picker.add(SetupCloudInstallationPickerSearchInputChanged{QStringLiteral("panel")});
    QTRY_COMPARE(picker.state().filtered, QList<SetupCloudInstallation>{offered.at(0)});
    QCOMPARE(picker.state().selected, std::make_optional(offered.at(1)));
    QCOMPARE(picker.state().installations, offered);

    QList<bool> installationPickerLoading;
    // Records installationPickerLoading at each state change. It must turn on once while the
    // configurations are fetched and then off.
    connect(bloc_.get(), &BlocBase::stateChanged, this,
            [&] { installationPickerLoading.append(bloc_->state().installationPickerLoading); });
    picker.add(SetupCloudInstallationPickerInstallationSelected{&navigator_});
    QTRY_COMPARE(navigator_.routes.size(), 2);
    QCOMPARE(navigator_.routes.last(), QStringLiteral("push /setupConfigurationPicker"));
    QCOMPARE(installationPickerLoading, QList<bool>({true, false}));
    // The configuration picker gets both configurations of 4343, each with the installation's id
    // and name and no IP address.
    const auto arguments = navigator_.lastArguments<SetupConfigurationPickerScreenArgs>();
    QCOMPARE(arguments.configurations.size(), 2);
    const SetupConfigurationPickerConfig second = arguments.configurations.at(1);
    QCOMPARE(second.name, QStringLiteral("Garden house"));
    QCOMPARE(second.idInTarnel, 6);
    QCOMPARE(second.configurationID, std::make_optional(qint64(32)));
    QCOMPARE(second.installationID, std::make_optional(qint64(4343)));
    QCOMPARE(second.installationName, std::make_optional(QStringLiteral("my kit")));
    QVERIFY(!second.ipAddress);

    // The configuration picker hands the cloud entry to the cloud setup.
    SetupConfigurationPickerBloc configurations(arguments.configurations, *bloc_, *localBloc_);
    // The Next spinner as it changes.
    QList<bool> nextSpinner{configurations.state().loading};
    connect(&configurations, &BlocBase::stateChanged, this, [&] {
        if (configurations.state().loading != nextSpinner.last())
            nextSpinner.append(configurations.state().loading);
    });
    // Tapping one entry and then another leaves the second selected, and Selected acts on that
    // one.
    configurations.add(SetupConfigurationPickerConfigTapped{arguments.configurations.at(0)});
    configurations.add(SetupConfigurationPickerConfigTapped{second});
    configurations.add(SetupConfigurationPickerConfigSelected{&navigator_});
    QTRY_COMPARE(navigator_.routes.size(), 3);
    QCOMPARE(navigator_.routes.last(), QStringLiteral("push /setupComplete"));
    QCOMPARE(nextSpinner, QList<bool>({false, true, false}));
    // The third request, after user and installations, is the configuration list of 4343.
    QCOMPARE(cloud_.requests().at(2).path, QStringLiteral("/api/installation/4343/configuration/"));
    QTRY_VERIFY(appBloc_->state().activeLocation);
    // The location takes the installation's name, the chosen configuration's idInTarnel 6, and
    // channel 78 from the POST answer.
    QCOMPARE(appBloc_->state().activeLocation->name, QStringLiteral("my kit"));
    QCOMPARE(appBloc_->state().activeLocation->idInTarnel, std::make_optional(6));
    QCOMPARE(appBloc_->state().activeLocation->cloudConnectionOptions->installationChannelId,
             std::make_optional(78));
}

// installations are the ids the cloud lists. offered is how many the picker offers, or -1 when the
// setup finishes without a picker. 4444 is stored in every row.
void TestSetupCloudBloc::fetchInstallationsWithTheActiveAccount_data() {
    QTest::addColumn<QList<int>>("installations");
    QTest::addColumn<QStringList>("routes");
    QTest::addColumn<int>("offered");

    QTest::newRow("two: the picker")
        << QList<int>{4242, 4444}
        << QStringList{QStringLiteral("push /setupCloudInstallationPicker")} << 1;
    // 4444 alone still opens the picker, with nothing to offer because it is already stored.
    QTest::newRow("one already stored: the picker, with nothing to offer")
        << QList<int>{4444} << QStringList{QStringLiteral("push /setupCloudInstallationPicker")}
        << 0;
    // A single installation that is not yet stored is set up at once, through routeOneOfEach's
    // routes for 4242.
    QTest::newRow("one new: straight to the end")
        << QList<int>{4242} << QStringList{QStringLiteral("push /setupComplete")} << -1;
}

void TestSetupCloudBloc::fetchInstallationsWithTheActiveAccount() {
    QFETCH(QList<int>, installations);
    QFETCH(QStringList, routes);
    QFETCH(int, offered);

    Location stored = storedCloudLocation(9, 4444, CloudStart);
    stored.hidden = false;
    testsupport::waitForTask(store_.location().saveAll({stored}));
    // A stored active account lets SetupCloudFetchInstallations run without any typed password.
    testsupport::waitForTask(store_.cloudAccount().save(storedAccount()));
    routeOneOfEach();
    QJsonArray listed;
    for (int id : installations)
        listed.append(installation(id, QStringLiteral("Installation %1").arg(id)));
    // Registered after routeOneOfEach's route for the same path, this list is the one the fake
    // answers with.
    QVERIFY(route("GET", QStringLiteral("/installation/"), 200, json(listed)));
    startBlocs();

    // Carries only the navigator. Credentials come from the active account.
    bloc_->add(SetupCloudFetchInstallations{&navigator_});
    QTRY_COMPARE(navigator_.routes, routes);
    // No password was typed: every call is made with the device's credentials.
    // (AppBloc's update check of the stored location is among them.)
    QVERIFY(lines(cloud_.requests()).contains(line("GET /api/installation/", DeviceAuth)));
    // Every request carries the device's Basic value and nothing else.
    for (const RecordedRequest &request : cloud_.requests())
        QCOMPARE(request.headerValues(QStringLiteral("Authorization")), QStringList{DeviceAuth});
    // -1 marks the row that goes straight to setupComplete. There the created location must be for
    // 4242.
    if (offered >= 0)
        QCOMPARE(installationsToOffer(bloc_->state(), store_.location()).size(), offered);
    else
        QTRY_COMPARE(appBloc_->state().activeLocation->cloudConnectionOptions->installationId,
                     InstallationId);
}

// ---------------------------------------------------------------- failures

void TestSetupCloudBloc::failures_data() {
    QTest::addColumn<QString>("path"); // the route that fails
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<TranslationKey>("toast");
    // The last request's method and path, without its query. Nothing may be sent after the failing
    // step.
    QTest::addColumn<QString>("lastRequest");

    const QString installationList = QStringLiteral("/installation/");
    const QString configurationList = QStringLiteral("/installation/4242/configuration/");
    const QString data = QStringLiteral("/configuration/31/data/");
    const QString checkChannel = QStringLiteral("/installation_channel/4242/");
    const TranslationKey connectionError = TranslationKey::setupCloudSignInConnectionError;

    QTest::newRow("sign-in fails otherwise")
        << QStringLiteral("/user/") << QStringLiteral("GET") << 500 << QByteArray("{}")
        << connectionError << QStringLiteral("GET /api/user/");
    // A 200 whose body is not a list counts as a connection error, just like a failed status.
    QTest::newRow("installations cannot be read")
        << installationList << QStringLiteral("GET") << 200 << QByteArray(R"({"not": "a list"})")
        << connectionError << QStringLiteral("GET /api/installation/");
    // An empty list has its own toast, not the connection error.
    QTest::newRow("no installation")
        << installationList << QStringLiteral("GET") << 200 << QByteArray("[]")
        << TranslationKey::setupCloudSignInInstallationsEmptyToast
        << QStringLiteral("GET /api/installation/");
    QTest::newRow("configurations cannot be fetched")
        << configurationList << QStringLiteral("GET") << 503 << QByteArray("{}") << connectionError
        << QStringLiteral("GET /api/installation/4242/configuration/");
    QTest::newRow("no configuration")
        << configurationList << QStringLiteral("GET") << 200 << QByteArray("[]")
        << TranslationKey::setupCloudSignInConfigurationsEmptyToast
        << QStringLiteral("GET /api/installation/4242/configuration/");
    // A data file that cannot be read gets the invalid-configuration toast.
    QTest::newRow("a garbage configuration file")
        << data << QStringLiteral("GET") << 200 << QByteArray("garbage, not a .gui file")
        << TranslationKey::vexoTarnelConfigurationInvalid
        << QStringLiteral("GET /api/configuration/31/data/");
    QTest::newRow("the device cannot be registered")
        << QStringLiteral("/device/") << QStringLiteral("POST") << 400 << QByteArray("{}")
        << connectionError << QStringLiteral("POST /api/device/");
    // A missing channel ends with a toast rather than silently.
    QTest::newRow("the cloud refuses the channel (401)")
        << checkChannel << QStringLiteral("GET") << 401 << QByteArray("{}") << connectionError
        << QStringLiteral("GET /api/installation_channel/4242/");
    QTest::newRow("the channel check fails otherwise")
        << checkChannel << QStringLiteral("GET") << 500 << QByteArray("{}") << connectionError
        << QStringLiteral("GET /api/installation_channel/4242/");
    QTest::newRow("no channel can be opened")
        << QStringLiteral("/installation_channel/") << QStringLiteral("POST") << 403
        << QByteArray("{}") << connectionError << QStringLiteral("POST /api/installation_channel/");
}

void TestSetupCloudBloc::failures() {
    QFETCH(QString, path);
    QFETCH(QString, method);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(TranslationKey, toast);
    QFETCH(QString, lastRequest);

    routeOneOfEach();
    // Registered after routeOneOfEach, this route answers in place of the one for the same method
    // and path.
    QVERIFY(route(method.toLatin1().constData(), path, status, body));
    startBlocs();
    testsupport::LogCapture log;
    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    // Exactly one toast, the expected one, with the error icon below.
    QTRY_COMPARE(toastKeys(), QList<TranslationKey>{toast});
    QCOMPARE(toasts_.first().icon, ToastIcon::error);
    // Waits 100 ms so that any request after the failure would be recorded.
    QTest::qWait(100);

    QStringList sent = lines(cloud_.requests());
    QVERIFY(!sent.isEmpty());
    // The first section drops the Authorization part and the second drops the query, leaving
    // "METHOD /path" to compare.
    QCOMPARE(sent.last().section(u' ', 0, 1).section(u'?', 0, 0), lastRequest);
    const SetupCloudState &state = bloc_->state();
    QVERIFY(!state.signInLoading && !state.installationPickerLoading &&
            !state.configurationsPickerLoading);
    // A failure navigates nowhere, activates and stores no location, and leaves the bloc no longer
    // running.
    QCOMPARE(navigator_.routes, QStringList());
    QTRY_VERIFY(!appBloc_->state().activeLocation);
    QCOMPARE(store_.location().getAllAndSortViaLastUsed(true), QList<Location>());
    QVERIFY(!bloc_->isRunning());
    verifyNoSecretPrinted(log);
}

// The second submission arrives while the first run is busy and must do nothing at all.
void TestSetupCloudBloc::aSecondSignInPressDuringARunIsIgnored() {
    routeOneOfEach();
    startBlocs();
    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    bloc_->add(SetupCloudFormSubmitted{Email, Password, &navigator_});
    QTRY_COMPARE(navigator_.routes.size(), 1);
    // Waits 300 ms so that a second run, if one started, would push a second route.
    QTest::qWait(300);
    QCOMPARE(navigator_.routes.size(), 1);
    int signIns = 0;
    int devices = 0;
    // Counts the sign-in and registration requests. One of each shows the second press never ran.
    for (const RecordedRequest &request : cloud_.requests()) {
        signIns += request.path == QLatin1String("/api/user/") ? 1 : 0;
        devices += request.path == QLatin1String("/api/device/") ? 1 : 0;
    }
    QCOMPARE(signIns, 1);
    QCOMPARE(devices, 1);
    QCOMPARE(store_.cloudAccount().getAll().size(), 1);
    QCOMPARE(store_.location().getAllAndSortViaLastUsed().size(), 1);
}

// ------------------------------------------------------------------- links

void TestSetupCloudBloc::links_data() {
    QTest::addColumn<SetupCloudLink>("link");
    QTest::addColumn<FakeLinkLauncher::Answer>("answer");
    QTest::addColumn<QString>("address");

    // These addresses are built from the injected portal and website hosts, and the launcher must
    // receive exactly them.
    const QString registration = QStringLiteral("https://portal.test.example/#/register/");
    const QString reset = QStringLiteral("https://portal.test.example/#/password/");
    const QString terms =
        QStringLiteral("https://www.test.example/en/end-user-license-agreement-eula/");
    using Answer = FakeLinkLauncher::Answer;
    QTest::newRow("create an account")
        << SetupCloudLink::createAccount << Answer::opens << registration;
    QTest::newRow("forgot password") << SetupCloudLink::forgotPassword << Answer::opens << reset;
    QTest::newRow("terms and conditions")
        << SetupCloudLink::termsAndConditions << Answer::opens << terms;
    // A refused launch and a thrown one both end in the same exception and the same toast.
    QTest::newRow("the browser refuses")
        << SetupCloudLink::termsAndConditions << Answer::refuses << terms;
    QTest::newRow("the launcher fails")
        << SetupCloudLink::createAccount << Answer::throws << registration;
}

void TestSetupCloudBloc::links() {
    QFETCH(SetupCloudLink, link);
    QFETCH(FakeLinkLauncher::Answer, answer);
    QFETCH(QString, address);

    startBlocs();
    launcher_.answer = answer;
    // failure is empty when launchLink ends without a SetupCloudLaunchBrowserLinkException.
    const auto failure =
        testsupport::failureOf<SetupCloudLaunchBrowserLinkException>(bloc_->launchLink(link));
    // The URL reaches the launcher whatever its answer.
    QCOMPARE(launcher_.launched, QList<QUrl>{QUrl(address)});
    if (answer == FakeLinkLauncher::Answer::opens) {
        QVERIFY(!failure);
        QCOMPARE(toasts_, QList<ToastMessage>());
        return;
    }
    QVERIFY(failure);
    QCOMPARE(failure->url(), QUrl(address));
    // toString shows the type name and the URL in braces.
    QCOMPARE(failure->toString(),
             QStringLiteral("SetupCloudLaunchBrowserLinkException{url: ") + address + u'}');
    // The same failure also shows one error toast.
    QTRY_COMPARE(toastKeys(),
                 QList<TranslationKey>{TranslationKey::setupCloudLaunchBrowserLinkException});
    QCOMPARE(toasts_.first().icon, ToastIcon::error);
}

QTEST_MAIN(TestSetupCloudBloc)
#include "tst_setup_cloud_bloc.moc"
