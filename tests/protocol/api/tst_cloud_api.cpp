// The cloud REST API client against a local HTTPS fake whose CA is trusted
// only through the client's constructor, and its strict answer decoding.

#include "protocol/src/api/cloud_api.h"
#include "protocol/src/api/configuration_file.h"
#include "protocol/src/api/strict_json.h"

#include "support/black_hole.h"
#include "support/fake_cloud_api.h"
#include "support/gui_file.h"
#include "support/log_capture.h"
#include "support/test_certificates.h"
#include "support/wait_for_task.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>
#include <vector>

using testsupport::failureOf;
using testsupport::FakeCloudApi;
using testsupport::RecordedRequest;
using testsupport::waitForTask;
using namespace std::chrono_literals;

namespace {

// Three loopback addresses, so that each server is a different origin. The test certificate covers
// the first two; DeadHost only ever hosts the silent and black-hole listeners.
const QString CloudHost = QStringLiteral("127.0.0.53");
const QString OtherHost = QStringLiteral("127.0.0.54");
const QString DeadHost = QStringLiteral("127.0.0.55");

// Account credentials as the callers build them: "Basic " + base64("user:password").
const QString Auth = QStringLiteral("Basic ") +
                     QString::fromLatin1(QByteArray("anna@example.org:p4ss word").toBase64());

// userID is 2^53 + 1, which a double cannot hold exactly, so any step through a double would show
// in the result. "avatar" is not part of the account DTO, and the expected result in requests
// drops it.
const QByteArray AccountAnswer = R"({"userID": 9007199254740993, "firstName": "Anna",
    "surName": "de Vries", "email": "anna@example.org", "language": "nl", "avatar": "x.png"})";
// The expected channel results leave out installation.owner and created, so the decoded DTO drops
// both.
const QByteArray ChannelAnswer = R"({"installationChannelID": 77,
    "installation": {"installationID": 4242, "owner": 1}, "device": {"deviceID": 9001},
    "enabled": true, "created": 1700000000000})";

// One value for each CloudApi call; run maps each value to its call with fixed arguments.
enum class Operation {
    AccountLogin,
    GetInstallations,
    GetConfigurations,
    GetParsedXMLConfiguration,
    CheckInstallationChannel,
    OpenInstallationChannel,
    DeleteInstallationchannel,
    CreateDevice,
    DeleteDevice,
};

// Picks the DTO that decode parses an answer text into.
enum class Answer { Account, Installations, Configurations, Channel, Device };

// Anything that is not an array becomes an object, so invalid text gives an empty object.
QJsonValue json(const QByteArray &text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isArray())
        return document.array();
    return document.object();
}

// Reading and writing again removes white space and sorts keys, because QJsonObject keeps its keys
// sorted; two texts with the same content then compare equal.
QByteArray compact(const QByteArray &text) {
    return QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact);
}

// The operation's result in JSON form (the configuration's name for a ".gui").
QCoro::Task<QJsonValue> run(CloudApi api, Operation operation) {
    switch (operation) {
    case Operation::AccountLogin:
        co_return (co_await api.accountLogin(Auth)).toJson();
    case Operation::GetInstallations:
        co_return (co_await api.getInstallations(Auth)).toJson();
    case Operation::GetConfigurations:
        co_return (co_await api.getConfigurations(Auth, Q_INT64_C(9007199254740993))).toJson();
    case Operation::GetParsedXMLConfiguration:
        co_return (co_await api.getParsedXMLConfiguration(Auth, 31)).configName;
    case Operation::CheckInstallationChannel:
        co_return (co_await api.checkInstallationChannel(Auth, 4242)).toJson();
    case Operation::OpenInstallationChannel:
        // The first number goes into the body as device.deviceID and the second as
        // installation.installationID, as the openInstallationChannel row shows.
        co_return (co_await api.openInstallationChannel(Auth, Q_INT64_C(9223372036854775807),
                                                        Q_INT64_C(9007199254740993)))
            .toJson();
    case Operation::DeleteInstallationchannel:
        co_return (co_await api.deleteInstallationchannel(Auth, 77)).toJson();
    case Operation::CreateDevice:
        co_return (co_await api.createDevice(Auth, QStringLiteral("Desk PC \"2\""),
                                             QStringLiteral("anna@example.org"),
                                             QStringLiteral("s3cr3t-device")))
            .toJson();
    case Operation::DeleteDevice:
        co_await api.deleteDevice(Auth, 9001);
        co_return QJsonValue();
    }
    // Reached only for a value outside the enum; it gives the coroutine a return on every path.
    co_return QJsonValue();
}

// Runs the same strict parser as the client and then the DTO's fromJson. The DTO's own JSON form
// comes back, so a test compares what was kept rather than the raw answer. Both steps report
// failures as JsonTypeError.
QJsonValue decode(Answer kind, const QByteArray &text) {
    const QJsonValue value = parseStrictJson(text);
    switch (kind) {
    case Answer::Account:
        return CloudAccountLoginDTO::fromJson(value).toJson();
    case Answer::Installations:
        return CloudInstallationsDTO::fromJson(value).toJson();
    case Answer::Configurations:
        return CloudConfigurationsDTO::fromJson(value).toJson();
    case Answer::Channel:
        return CloudInstallationChannelDTO::fromJson(value).toJson();
    case Answer::Device:
        return CloudDeviceDTO::fromJson(value).toJson();
    }
    return {};
}

// Accepts TCP connections and never says a word: a TLS handshake to it stalls.
class SilentServer {
public:
    // Accepted sockets are kept open and never read or written, so a client's TLS hello gets no
    // answer. Each call to listen adds another connection to newConnection, so it is called once
    // per server.
    bool listen(const QString &host) {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection())
                sockets_.emplace_back(socket);
        });
        return server_.listen(QHostAddress(host));
    }
    quint16 port() const { return server_.serverPort(); }
    size_t accepted() const { return sockets_.size(); }

private:
    // Declared before sockets_ so it is destroyed after them. The accepted sockets are children of
    // the server, and destroying the server first would delete them under the unique_ptrs.
    QTcpServer server_;
    std::vector<std::unique_ptr<QTcpSocket>> sockets_;
};

} // namespace

// QFETCH of the enum columns needs them registered as metatypes.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Answer)

class TestCloudApi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void requests_data();
    void requests();

    void decoding_data();
    void decoding();
    void decodingFailures_data();
    void decodingFailures();
    void printedFormIsTheCompactJson();
    void wrongShapeFailsTheOperation();
    void badConfigurationFailsAsDecodeOrParseError();
    void answersOverTheirLimitFail_data();
    void answersOverTheirLimitFail();

    void statusOutsideTheSuccessRangeFails_data();
    void statusOutsideTheSuccessRangeFails();
    void redirectToAnotherOriginIsNotFollowed();
    void redirectWithinTheOriginIsFollowed();
    void untrustedCertificateFails_data();
    void untrustedCertificateFails();
    void plainHttpBaseAddressSendsNothing();

    void connectLimit_data();
    void connectLimit();
    void stalledAnswerFailsAfterTheInactivityLimit();
    void slowAnswerWithinTheInactivityLimitArrives();

private:
    // Builds a new client for each call. It trusts only the test CA, with the given connect and
    // inactivity limits; by default it uses CloudApi's own limits.
    CloudApi api(HttpLimits limits = {CloudApi::kConnectTimeout, CloudApi::kInactivityLimit}) {
        return CloudApi(QUrl(cloud_.baseUrl()), certificates_.ca(), nullptr, limits);
    }

    // Made once in initTestCase; one certificate and key serve both fake servers.
    testsupport::TestCertificates certificates_;
    FakeCloudApi cloud_;
    FakeCloudApi other_;
};

void TestCloudApi::initTestCase() {
    QString error;
    // The certificate lists both hosts, so each fake passes the client's host check.
    QVERIFY2(certificates_.make({CloudHost, OtherHost}, &error), qPrintable(error));
    QVERIFY2(cloud_.start(CloudHost, certificates_.certificateFile(), certificates_.keyFile()),
             qPrintable(cloud_.error()));
    QVERIFY2(other_.start(OtherHost, certificates_.certificateFile(), certificates_.keyFile()),
             qPrintable(other_.error()));
}

// Clears each fake before every test, since tests count the requests they recorded.
void TestCloudApi::init() {
    QVERIFY(cloud_.reset());
    QVERIFY(other_.reset());
}

void TestCloudApi::requests_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QByteArray>("body"); // JSON expected in the request; empty: none
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QJsonValue>("result");

    // The account result that several rows expect: the answer minus its avatar.
    const QJsonObject account{{"userID", Q_INT64_C(9007199254740993)},
                              {"firstName", "Anna"},
                              {"surName", "de Vries"},
                              {"email", "anna@example.org"},
                              {"language", "nl"}};
    const QJsonObject channel{{"installationChannelID", 77},
                              {"installation", QJsonObject{{"installationID", 4242}}},
                              {"device", QJsonObject{{"deviceID", 9001}}},
                              {"enabled", true}};

    QTest::newRow("accountLogin") << Operation::AccountLogin << "GET"
                                  << "/api/user/"
                                  << "" << QByteArray() << AccountAnswer << QJsonValue(account);
    // country and a central unit's kind are dropped; the 64-bit maximum installationID comes back
    // exactly.
    QTest::newRow("getInstallations")
        << Operation::GetInstallations << "GET"
        << "/api/installation/"
        << "" << QByteArray()
        << QByteArray(R"([{"installationID": 4242, "name": "Home", "country": "NL",
                           "centralUnits": [{"centralUnitID": 1, "kind": "x"}, {"centralUnitID": 2}]},
                          {"installationID": 9223372036854775807, "name": "Barn", "centralUnits": []}])")
        << QJsonValue(QJsonObject{
               {"installations",
                QJsonArray{
                    QJsonObject{{"installationID", 4242},
                                {"name", "Home"},
                                {"centralUnits", QJsonArray{QJsonObject{{"centralUnitID", 1}},
                                                            QJsonObject{{"centralUnitID", 2}}}}},
                    QJsonObject{{"installationID", Q_INT64_C(9223372036854775807)},
                                {"name", "Barn"},
                                {"centralUnits", QJsonArray{}}}}}});
    // The query kmrNumber=40730 is not an argument of run, so the client adds it itself. The
    // configuration's size is not kept in the result.
    QTest::newRow("getConfigurations")
        << Operation::GetConfigurations << "GET"
        << "/api/installation/9007199254740993/configuration/"
        << "kmrNumber=40730" << QByteArray()
        << QByteArray(R"([{"configurationID": 31, "name": "Main", "kmrNumber": 40730,
                           "tarnelTimestamp": 1700000000123, "idInTarnel": 5, "size": 1024}])")
        << QJsonValue(
               QJsonObject{{"configurations",
                            QJsonArray{QJsonObject{{"configurationID", 31},
                                                   {"name", "Main"},
                                                   {"kmrNumber", 40730},
                                                   {"tarnelTimestamp", Q_INT64_C(1700000000123)},
                                                   {"idInTarnel", 5}}}}});
    // The result is the name parsed from the fixture's ".gui" file, not JSON.
    QTest::newRow("getParsedXMLConfiguration")
        << Operation::GetParsedXMLConfiguration << "GET"
        << "/api/configuration/31/data/"
        << "" << QByteArray() << testsupport::guiFileOfFixture(QStringLiteral("house.xml"))
        << QJsonValue(QStringLiteral("Jansen residence"));
    QTest::newRow("checkInstallationChannel")
        << Operation::CheckInstallationChannel << "GET"
        << "/api/installation_channel/4242/"
        << "" << QByteArray() << ChannelAnswer << QJsonValue(channel);
    // Both ids must go out as JSON integer literals; a double would round 9007199254740993.
    QTest::newRow("openInstallationChannel")
        << Operation::OpenInstallationChannel << "POST"
        << "/api/installation_channel/"
        << "" << QByteArray(R"({"device": {"deviceID": 9223372036854775807},
                          "installation": {"installationID": 9007199254740993}})")
        << ChannelAnswer << QJsonValue(channel);
    QTest::newRow("deleteInstallationchannel")
        << Operation::DeleteInstallationchannel << "DELETE"
        << "/api/installation_channel/77/"
        << "" << QByteArray() << ChannelAnswer << QJsonValue(channel);
    // The quotes in the device name are escaped in the body. kmrNumber 40731 is not passed by run,
    // so the client adds it. The answer's user is decoded as a full account.
    QTest::newRow("createDevice")
        << Operation::CreateDevice << "POST"
        << "/api/device/"
        << ""
        << QByteArray("{\"name\": \"Desk PC \\\"2\\\"\", "
                      R"("user": {"email": "anna@example.org"},
                          "kmrNumber": 40731, "password": "s3cr3t-device"})")
        << QByteArray(R"({"deviceID": 9001, "name": "Desk PC", "kmrNumber": 40731,
                          "user": )" +
                      AccountAnswer + R"(, "installations": [4242, 17],
                          "created": 1700000000000})")
        << QJsonValue(QJsonObject{{"deviceID", 9001},
                                  {"name", "Desk PC"},
                                  {"user", account},
                                  {"installations", QJsonArray{4242, 17}},
                                  {"kmrNumber", 40731},
                                  {"created", Q_INT64_C(1700000000000)}});
    // The answer body is not JSON and is never read: only the status counts.
    QTest::newRow("deleteDevice") << Operation::DeleteDevice << "DELETE"
                                  << "/api/device/9001/"
                                  << "" << QByteArray() << QByteArray("not even JSON")
                                  << QJsonValue();
}

void TestCloudApi::requests() {
    QFETCH(Operation, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, answer);
    QFETCH(QJsonValue, result);

    // Each row sends exactly one request, so a retry or a second call would break the count checks
    // below.
    QVERIFY(cloud_.route(method, path, 200, answer));
    QCOMPARE(waitForTask(run(api(), operation)), result);

    const QList<RecordedRequest> requests = cloud_.requests();
    QCOMPARE(requests.size(), 1);
    const RecordedRequest &request = requests[0];
    QCOMPARE(request.method, method);
    QCOMPARE(request.path, path);
    QCOMPARE(request.query, query);
    // Exactly one Authorization header is sent, and it carries Auth unchanged.
    QCOMPARE(request.headerValues("Authorization"), QStringList{Auth});
    if (body.isEmpty()) {
        QCOMPARE(request.body, QByteArray());
    } else {
        QCOMPARE(request.headerValues("Content-Type"), QStringList{"application/json"});
        // Compared after a round through Qt's parser, which keeps 64-bit integer
        // literals exact and would show a number sent as text or as a double.
        QCOMPARE(compact(request.body), compact(body));
    }
}

void TestCloudApi::decoding_data() {
    QTest::addColumn<Answer>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected"); // the DTO's JSON form

    // Keys the DTO does not list are dropped wherever they appear, including nested ones.
    QTest::newRow("account, unlisted keys ignored")
        << Answer::Account
        << QByteArray(R"({"userID": 1, "firstName": "", "surName": "S", "email": "e",
                          "language": "de", "extra": {"deep": [1.5, null]}})")
        << QByteArray(R"({"userID":1,"firstName":"","surName":"S","email":"e","language":"de"})");
    QTest::newRow("64-bit extremes are exact")
        << Answer::Account
        << QByteArray(R"({"userID": -9223372036854775808, "firstName": "a", "surName": "b",
                          "email": "c", "language": "d"})")
        << QByteArray(R"({"userID":-9223372036854775808,"firstName":"a","surName":"b",
                          "email":"c","language":"d"})");
    QTest::newRow("just above 2^53 is exact")
        << Answer::Configurations
        << QByteArray(R"([{"configurationID": 9007199254740993, "name": "n", "kmrNumber": 40730,
                           "tarnelTimestamp": 9223372036854775807, "idInTarnel": 0}])")
        << QByteArray(R"({"configurations":[{"configurationID":9007199254740993,"name":"n",
                          "kmrNumber":40730,"tarnelTimestamp":9223372036854775807,"idInTarnel":0}]})");
    // Below 2^53 a whole number may be written with a fraction or an exponent, since the double
    // holds it exactly: 7.0 gives 7 and 1e3 gives 1000.
    QTest::newRow("whole number with a fraction below 2^53")
        << Answer::Channel
        << QByteArray(R"({"installationChannelID": 7.0, "installation": {"installationID": 1e3},
                          "device": {"deviceID": 2}, "enabled": false})")
        << QByteArray(R"({"installationChannelID":7,"installation":{"installationID":1000},
                          "device":{"deviceID":2},"enabled":false})");
    QTest::newRow("empty installation list")
        << Answer::Installations << QByteArray("[]") << QByteArray(R"({"installations":[]})");
    // An absent "created" and a null one both decode to null, and the JSON form always writes the
    // key.
    QTest::newRow("device created null")
        << Answer::Device
        << QByteArray(R"({"deviceID": 3, "name": "PC", "kmrNumber": 40731, "installations": [],
                          "created": null, "user": {"userID": 1, "firstName": "a", "surName": "b",
                          "email": "c", "language": "d"}})")
        << QByteArray(R"({"deviceID":3,"name":"PC","kmrNumber":40731,"installations":[],
                          "created":null,"user":{"userID":1,"firstName":"a","surName":"b",
                          "email":"c","language":"d"}})");
    QTest::newRow("device created missing")
        << Answer::Device
        << QByteArray(R"({"deviceID": 3, "name": "PC", "kmrNumber": 40731, "installations": [5],
                          "user": {"userID": 1, "firstName": "a", "surName": "b",
                          "email": "c", "language": "d"}})")
        << QByteArray(R"({"deviceID":3,"name":"PC","kmrNumber":40731,"installations":[5],
                          "created":null,"user":{"userID":1,"firstName":"a","surName":"b",
                          "email":"c","language":"d"}})");
}

void TestCloudApi::decoding() {
    QFETCH(Answer, kind);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    QCOMPARE(decode(kind, answer), json(expected));
}

void TestCloudApi::decodingFailures_data() {
    QTest::addColumn<Answer>("kind");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("printed");

    const QByteArray user = R"("user": {"userID": 1, "firstName": "a", "surName": "b",
                               "email": "c", "language": "d"})";
    // The messages name the failing key by its path from the answer's root, using dots for objects
    // and [i] for list elements.
    QTest::newRow("account without language")
        << Answer::Account
        << QByteArray(R"({"userID": 1, "firstName": "a", "surName": "b", "email": "c"})")
        << "JsonTypeError: language is missing";
    QTest::newRow("text where an int belongs")
        << Answer::Account
        << QByteArray(R"({"userID": "1", "firstName": "a", "surName": "b", "email": "c",
                          "language": "d"})")
        << "JsonTypeError: userID must be an int";
    QTest::newRow("int where text belongs")
        << Answer::Account
        << QByteArray(R"({"userID": 1, "firstName": 5, "surName": "b", "email": "c",
                          "language": "d"})")
        << "JsonTypeError: firstName must be text";
    QTest::newRow("null required text")
        << Answer::Account
        << QByteArray(R"({"userID": 1, "firstName": "a", "surName": null, "email": "c",
                          "language": "d"})")
        << "JsonTypeError: surName must be text";
    QTest::newRow("fraction") << Answer::Account
                              << QByteArray(R"({"userID": 1.5, "firstName": "a", "surName": "b",
                                                "email": "c", "language": "d"})")
                              << "JsonTypeError: userID must be an int";
    QTest::newRow("beyond 64 bits")
        << Answer::Account
        << QByteArray(R"({"userID": 9223372036854775808, "firstName": "a", "surName": "b",
                          "email": "c", "language": "d"})")
        << "JsonTypeError: userID must be an int";
    // From 2^53 on, a value written with a fraction or an exponent has passed through a double and
    // may be off by one. 9007199254740993.0 is rejected even though it is whole, and so is 1.7e17,
    // which is far above 2^53.
    QTest::newRow("whole number with a fraction from 2^53 on")
        << Answer::Account
        << QByteArray(R"({"userID": 9007199254740993.0, "firstName": "a", "surName": "b",
                          "email": "c", "language": "d"})")
        << "JsonTypeError: a whole number from 2^53 on is not written as an integer";
    QTest::newRow("exponent from 2^53 on")
        << Answer::Configurations
        << QByteArray(R"([{"configurationID": 1, "name": "n", "kmrNumber": 1,
                           "tarnelTimestamp": 1.7e17, "idInTarnel": 0}])")
        << "JsonTypeError: a whole number from 2^53 on is not written as an integer";
    QTest::newRow("bool as text") << Answer::Channel << QByteArray(R"({"installationChannelID": 1,
                                     "installation": {"installationID": 2},
                                     "device": {"deviceID": 3}, "enabled": "true"})")
                                  << "JsonTypeError: enabled must be true or false";
    QTest::newRow("nested key missing")
        << Answer::Channel << QByteArray(R"({"installationChannelID": 1, "installation": {"id": 2},
                          "device": {"deviceID": 3}, "enabled": true})")
        << "JsonTypeError: installation.installationID is missing";
    QTest::newRow("nested object is an int")
        << Answer::Channel << QByteArray(R"({"installationChannelID": 1, "installation": 2,
                          "device": {"deviceID": 3}, "enabled": true})")
        << "JsonTypeError: installation must be an object";
    QTest::newRow("device installations hold a non-integer")
        << Answer::Device
        << QByteArray(R"({"deviceID": 3, "name": "PC", "kmrNumber": 40731,
                          "installations": [4, "5"], )" +
                      user + "}")
        << "JsonTypeError: installations[1] must be an int";
    QTest::newRow("device created is text")
        << Answer::Device
        << QByteArray(R"({"deviceID": 3, "name": "PC", "kmrNumber": 40731, "installations": [],
                          "created": "2024", )" +
                      user + "}")
        << "JsonTypeError: created must be an int";
    QTest::newRow("device user without email")
        << Answer::Device
        << QByteArray(R"({"deviceID": 3, "name": "PC", "kmrNumber": 40731, "installations": [],
                          "user": {"userID": 1, "firstName": "a", "surName": "b",
                          "language": "d"}})")
        << "JsonTypeError: user.email is missing";
    QTest::newRow("central unit without its id")
        << Answer::Installations
        << QByteArray(R"([{"installationID": 1, "name": "a", "centralUnits": [{}]}])")
        << "JsonTypeError: installations[0].centralUnits[0].centralUnitID is missing";
    // List answers must be top-level arrays; the DTO's "installations" wrapper exists only in its
    // JSON form.
    QTest::newRow("list answer is an object")
        << Answer::Installations << QByteArray(R"({"installations": []})")
        << "JsonTypeError: the answer must be an array";
    QTest::newRow("object answer is an array")
        << Answer::Account << QByteArray("[]") << "JsonTypeError: the answer must be an object";
    QTest::newRow("list element is not an object")
        << Answer::Configurations << QByteArray("[1]")
        << "JsonTypeError: configurations[0] must be an object";
    QTest::newRow("not JSON") << Answer::Account << QByteArray("<html>oops</html>")
                              << "JsonTypeError: the answer is not JSON (illegal value)";
    // An empty body fails the same way as text that is not JSON.
    QTest::newRow("empty body") << Answer::Channel << QByteArray()
                                << "JsonTypeError: the answer is not JSON (illegal value)";
}

void TestCloudApi::decodingFailures() {
    QFETCH(Answer, kind);
    QFETCH(QByteArray, answer);
    QFETCH(QString, printed);
    try {
        decode(kind, answer);
        QFAIL("decoded");
    } catch (const JsonTypeError &e) {
        QCOMPARE(e.toString(), printed);
    }
}

// toString writes compact JSON with its keys sorted, so "created" comes first. An unset created
// prints as null, and quotes in the name are escaped.
void TestCloudApi::printedFormIsTheCompactJson() {
    CloudDeviceDTO device;
    device.deviceID = Q_INT64_C(9007199254740993);
    device.name = QStringLiteral("PC \"1\"");
    device.user = {1, "Anna", "de Vries", "anna@example.org", "nl"};
    device.installations = {4, 5};
    device.kmrNumber = 40731;
    QCOMPARE(
        device.toString(),
        QStringLiteral(R"({"created":null,"deviceID":9007199254740993,"installations":[4,5],)"
                       R"("kmrNumber":40731,"name":)"
                       "\"PC \\\"1\\\"\""
                       R"(,"user":{"email":"anna@example.org",)"
                       R"("firstName":"Anna","language":"nl","surName":"de Vries","userID":1}})"));
    // Setting created replaces the null, which the start of the printed text shows.
    device.created = 17;
    QVERIFY(device.toString().startsWith(QStringLiteral(R"({"created":17,)")));
    // What is printed reads back as the same value.
    QCOMPARE(CloudDeviceDTO::fromJson(parseStrictJson(device.toString().toUtf8())), device);
}

// A decoding failure reaches the caller of the operation as the same JsonTypeError that decode
// throws directly.
void TestCloudApi::wrongShapeFailsTheOperation() {
    QVERIFY(cloud_.route("GET", "/api/user/", 200,
                         R"({"userID": 1, "firstName": "a", "surName": "b", "email": "c"})"));
    const auto failure = failureOf<JsonTypeError>(api().accountLogin(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->toString(), QStringLiteral("JsonTypeError: language is missing"));
}

// Two ways a configuration fails: bytes that do not decode as a file give XMLDecodeException, and
// a decodable file whose text is not a valid configuration gives XMLParseException.
void TestCloudApi::badConfigurationFailsAsDecodeOrParseError() {
    QVERIFY(cloud_.route("GET", "/api/configuration/1/data/", 200, QByteArray("\xFF\x00", 2)));
    QVERIFY(cloud_.route("GET", "/api/configuration/2/data/", 200,
                         testsupport::guiFileBytes(QStringLiteral("<GUI>"))));
    QVERIFY(failureOf<XMLDecodeException>(api().getParsedXMLConfiguration(Auth, 1)));
    QVERIFY(failureOf<XMLParseException>(api().getParsedXMLConfiguration(Auth, 2)));
}

void TestCloudApi::answersOverTheirLimitFail_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("limit"); // 0: the answer fits

    // Valid answers of the given size: white space pads them.
    const auto emptyList = [](qint64 size) {
        return QByteArray("[") + QByteArray(size - 2, ' ') + QByteArray("]");
    };
    // The overhead is counted in bytes, and each space in the text adds 2 UTF-16 bytes, so the
    // padding is half the bytes left. An odd remainder rounds down and leaves the file one byte
    // short of size. The configuration's name "Big" becomes the result.
    const auto configuration = [](qint64 size) {
        const QString head = QStringLiteral(R"(<GUI name="Big" centrales="1"><!--)");
        const QString tail = QStringLiteral("--></GUI>");
        const qint64 bytes = 2 + 2 * (head.size() + tail.size()) + 3; // mark, UTF-16, trailer
        return testsupport::guiFileBytes(head + QString((size - bytes) / 2, u' ') + tail);
    };
    QTest::newRow("JSON answer at its limit") << Operation::GetInstallations << "/api/installation/"
                                              << emptyList(CloudApi::kAnswerLimit) << qint64(0);
    QTest::newRow("JSON answer one byte over")
        << Operation::GetInstallations << "/api/installation/"
        << emptyList(CloudApi::kAnswerLimit + 1) << CloudApi::kAnswerLimit;
    // The configuration answer has its own limit, larger than the JSON one, so 3 MiB still parses.
    QTest::newRow("configuration file over the JSON limit")
        << Operation::GetParsedXMLConfiguration << "/api/configuration/31/data/"
        << configuration(3 * 1024 * 1024) << qint64(0);
    QTest::newRow("configuration file over its limit")
        << Operation::GetParsedXMLConfiguration << "/api/configuration/31/data/"
        << QByteArray(kConfigurationFileLimit + 1, '\xff') << kConfigurationFileLimit;
}

void TestCloudApi::answersOverTheirLimitFail() {
    QFETCH(Operation, operation);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(qint64, limit);

    QVERIFY(cloud_.route(QStringLiteral("GET"), path, 200, body));
    // A limit of 0 marks a row that must succeed: the result is either the configuration's name or
    // an empty installation list.
    if (limit == 0) {
        const QJsonValue result = waitForTask(run(api(), operation));
        QVERIFY(result.isString()
                    ? result.toString() == QStringLiteral("Big")
                    : result ==
                          QJsonValue(QJsonObject{{QStringLiteral("installations"), QJsonArray()}}));
        return;
    }
    const testsupport::LogCapture log;
    const auto failure = failureOf<HttpException>(run(api(), operation));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::TooLarge);
    // Answers that are too large come with no response object. baseUrl already ends in /api, so
    // mid(4) keeps the rest of the path, for example "/installation/".
    QVERIFY(!failure->response());
    QCOMPARE(failure->toString(),
             QStringLiteral("HttpException: answer larger than %1 bytes (GET %2%3)")
                 .arg(limit)
                 .arg(cloud_.baseUrl(), path.mid(4)));
    // Auth.mid(6) is the base64 part after "Basic ", which must not appear in the log on its own
    // either.
    QVERIFY(!log.contains(Auth.mid(6)));
}

void TestCloudApi::statusOutsideTheSuccessRangeFails_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    QTest::newRow("wrong password") << Operation::AccountLogin << "GET"
                                    << "/api/user/" << 401;
    QTest::newRow("no channel yet") << Operation::CheckInstallationChannel << "GET"
                                    << "/api/installation_channel/4242/" << 404;
    QTest::newRow("server error") << Operation::CreateDevice << "POST"
                                  << "/api/device/" << 500;
    QTest::newRow("delete of a gone device") << Operation::DeleteDevice << "DELETE"
                                             << "/api/device/9001/" << 410;
    // Even a 304 is reported as a status failure; no body comes back with it.
    QTest::newRow("not modified is no success") << Operation::GetInstallations << "GET"
                                                << "/api/installation/" << 304;
}

void TestCloudApi::statusOutsideTheSuccessRangeFails() {
    QFETCH(Operation, operation);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(int, status);

    const QByteArray body = R"({"detail": "confidential-answer-body"})";
    QVERIFY(cloud_.route(method, path, status, body));
    const testsupport::LogCapture log;
    const auto failure = failureOf<HttpException>(run(api(), operation));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::Status);
    QCOMPARE(failure->statusCode(), status);
    // Unlike the too-large, TLS and timeout failures, a status failure carries the response, body
    // included.
    QVERIFY(failure->response());
    if (status != 304) // a 304 answer has no body by definition
        QCOMPARE(failure->response()->body, body);
    QCOMPARE(failure->toString(), QStringLiteral("HttpException: status %1 (%2 %3%4)")
                                      .arg(status)
                                      .arg(method, cloud_.baseUrl(), path.mid(4)));

    // One line says what failed; neither the credentials nor the body show.
    QVERIFY(log.contains(QStringLiteral("CloudApi: HttpException: status ")));
    // The device password is searched for in every row, including rows that never send it, so any
    // leak of a request body into the log would show.
    for (const QString &secret : {Auth, Auth.mid(6), QStringLiteral("confidential-answer-body"),
                                  QStringLiteral("s3cr3t-device")})
        QVERIFY2(!log.contains(secret), qPrintable(log.messages().join(u'\n')));
}

void TestCloudApi::redirectToAnotherOriginIsNotFollowed() {
    QVERIFY(other_.route("GET", "/api/user/", 200, AccountAnswer));
    const QString elsewhere = other_.baseUrl() + QStringLiteral("/user/");
    // The redirect points at the other fake, a different origin on another host.
    QVERIFY(cloud_.route("GET", "/api/user/", 302, {}, {{"Location", elsewhere}}));

    const auto failure = failureOf<HttpException>(api().accountLogin(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->statusCode(), 302);
    // The client stops and reports the 302 without following it, keeps the Location header, and
    // finds it by a lower-case name.
    QCOMPARE(failure->response()->header("location"), elsewhere.toUtf8());
    QCOMPARE(cloud_.requests().size(), 1);
    QCOMPARE(other_.requests().size(), 0); // the authorization never went there
}

void TestCloudApi::redirectWithinTheOriginIsFollowed() {
    // A relative Location stays on the same origin, so the client follows it and sends the
    // credentials again.
    QVERIFY(cloud_.route("GET", "/api/user/", 301, {}, {{"Location", "/api/v2/user/"}}));
    QVERIFY(cloud_.route("GET", "/api/v2/user/", 200, AccountAnswer));

    QCOMPARE(waitForTask(api().accountLogin(Auth)).userID, Q_INT64_C(9007199254740993));
    // Qt's HTTP stack now and then sends the first request a second time on
    // its connection before it follows the redirect; the redirected request
    // itself goes out once, last, with the credentials.
    const QList<RecordedRequest> requests = cloud_.requests();
    QStringList paths;
    for (const RecordedRequest &request : requests)
        paths.append(request.method + u' ' + request.path);
    // At least two requests: every one but the last goes to the old path, and exactly one, the
    // last, goes to the new path.
    QVERIFY2(paths.size() >= 2 && paths.count("GET /api/v2/user/") == 1 &&
                 paths.last() == "GET /api/v2/user/" &&
                 paths.count("GET /api/user/") == paths.size() - 1,
             qPrintable(paths.join(", ")));
    QCOMPARE(requests.last().headerValues("Authorization"), QStringList{Auth});
}

void TestCloudApi::untrustedCertificateFails_data() {
    QTest::addColumn<bool>("otherCa");
    QTest::newRow("system CAs only") << false;
    QTest::newRow("another CA handed in") << true;
}

// The untrusting client either trusts only the system CAs (an empty list) or trusts a CA that
// never signed the fake's certificate. Either way the handshake must fail before any request is
// sent.
void TestCloudApi::untrustedCertificateFails() {
    QFETCH(bool, otherCa);
    testsupport::TestCertificates other;
    QList<QSslCertificate> trusted;
    if (otherCa) {
        QString error;
        QVERIFY2(other.make({CloudHost}, &error), qPrintable(error));
        trusted = other.ca();
        QCOMPARE(trusted.size(), 1);
    }
    QVERIFY(cloud_.route("GET", "/api/user/", 200, AccountAnswer));
    // A trusting client leaves an open connection behind; the other must not
    // ride on it.
    QCOMPARE(waitForTask(api().accountLogin(Auth)).language, QStringLiteral("nl"));
    // reset drops the trusting client's recorded request, so an empty request list afterwards
    // proves that nothing arrived over TLS.
    QVERIFY(cloud_.reset());
    QVERIFY(cloud_.route("GET", "/api/user/", 200, AccountAnswer));

    const CloudApi untrusting(QUrl(cloud_.baseUrl()), trusted);
    const auto failure = failureOf<HttpException>(untrusting.accountLogin(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::Tls);
    QVERIFY(!failure->response());
    QVERIFY(cloud_.requests().isEmpty());
}

// A base address with plain http is rejected as InvalidUrl before any connection is made. The 50
// ms wait gives the event loop time to accept a connection if one had been opened.
void TestCloudApi::plainHttpBaseAddressSendsNothing() {
    SilentServer server;
    QVERIFY(server.listen(DeadHost));
    const CloudApi plain(QUrl(QStringLiteral("http://%1:%2/api").arg(DeadHost).arg(server.port())));
    const auto failure = failureOf<HttpException>(plain.accountLogin(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::InvalidUrl);
    QTest::qWait(50);
    QCOMPARE(server.accepted(), size_t(0));
}

void TestCloudApi::connectLimit_data() {
    QTest::addColumn<bool>("blackHole");
    QTest::newRow("TCP connect never completes") << true;
    QTest::newRow("TLS handshake never completes") << false;
}

// Both rows must end as ConnectTimeout: a black hole never completes the TCP connect, and the
// silent server accepts TCP but never answers the TLS hello, so the connect limit covers the
// handshake too. The test is skipped where no black hole can be opened on loopback.
void TestCloudApi::connectLimit() {
    QFETCH(bool, blackHole);
    testsupport::BlackHole hole;
    SilentServer silent;
    quint16 port = 0;
    if (blackHole) {
        if (!hole.open(DeadHost))
            QSKIP(qPrintable(QStringLiteral("no black hole on loopback: ") + hole.errorString()));
        port = hole.port();
    } else {
        QVERIFY(silent.listen(DeadHost));
        port = silent.port();
    }

    // A 300 ms connect limit and a 10 s inactivity limit, so an end between 300 ms and 5 s can
    // only come from the connect limit.
    const CloudApi api(QUrl(QStringLiteral("https://%1:%2/api").arg(DeadHost).arg(port)), {},
                       nullptr, {300ms, 10s});
    QElapsedTimer clock;
    clock.start();
    const auto failure = failureOf<HttpException>(api.getInstallations(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::ConnectTimeout);
    QVERIFY(!failure->response());
    QVERIFY2(clock.elapsed() >= 300 && clock.elapsed() < 5000,
             qPrintable(QString::number(clock.elapsed())));
}

void TestCloudApi::stalledAnswerFailsAfterTheInactivityLimit() {
    QVERIFY(cloud_.stall("GET", "/api/installation/"));
    // Here the limits are the other way round: a 10 s connect limit and 300 ms of inactivity. The
    // fake takes the request and never answers.
    const auto failure = failureOf<HttpException>(api({10s, 300ms}).getInstallations(Auth));
    QVERIFY(failure);
    QCOMPARE(failure->reason(), HttpException::Reason::InactivityTimeout);
    QCOMPARE(failure->toString(),
             QStringLiteral("HttpException: no progress for 300 ms (GET %1/installation/)")
                 .arg(cloud_.baseUrl()));
    // A timeout is not retried: the fake saw one request.
    QCOMPARE(cloud_.requests().size(), 1);
}

void TestCloudApi::slowAnswerWithinTheInactivityLimitArrives() {
    // The connect limit ends once the request is out; the answer may take longer.
    QVERIFY(cloud_.route("GET", "/api/user/", 200, AccountAnswer, {}, 800));
    // The answer is held for 800 ms, longer than the 300 ms connect limit but within the 5 s
    // inactivity limit, and it must still arrive.
    QCOMPARE(waitForTask(api({300ms, 5s}).accountLogin(Auth)).language, QStringLiteral("nl"));
}

QTEST_GUILESS_MAIN(TestCloudApi)
#include "tst_cloud_api.moc"
