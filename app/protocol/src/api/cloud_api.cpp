/*
 * A client for the cloud REST service. Each call builds an https URL under the base URL, sends it
 * through the shared HTTP client with the caller's authorization header, and parses the answer as
 * strict JSON into a DTO. The configuration file is the exception: it is parsed away from the
 * calling thread. Every request goes through send, which trims the base path, refuses non-https
 * addresses, attaches the extra CA certificates and encodes any JSON body.
 */
#include "protocol/src/api/cloud_api.h"

#include "protocol/src/api/configuration_file.h"
#include "protocol/src/api/strict_json.h"
#include "protocol/src/utils/off_thread.h"

#include "build_settings.h"

#include <QJsonDocument>
#include <QNetworkRequest>

namespace {

QString idText(qint64 id) {
    return QString::number(id);
}

} // namespace

QUrl CloudApi::defaultBaseUrl() {
    // The base URL is fixed at build time.
    return QUrl(QString::fromUtf8(BuildSettings::cloudApiBaseUrl));
}

CloudApi::CloudApi(QUrl baseUrl, QList<QSslCertificate> extraCaCertificates,
                   QNetworkAccessManager *network, HttpLimits limits)
    : m_baseUrl(std::move(baseUrl))
    , m_extraCaCertificates(std::move(extraCaCertificates))
    , m_http(QStringLiteral("CloudApi"), limits, network, trustShareKey(m_extraCaCertificates)) {}

QCoro::Task<HttpResponse> CloudApi::send(QByteArray method, const QString &path,
                                         const QString &authorization, const QJsonObject *body,
                                         const QString &query, qint64 answerLimit) const {
    QUrl url = m_baseUrl;
    QString basePath = url.path();
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    url.setPath(basePath + path);
    if (!query.isEmpty())
        url.setQuery(query);
    // The authorization must not travel in the clear.
    if (url.scheme() != QStringLiteral("https"))
        throw HttpException(HttpException::Reason::InvalidUrl, method, url,
                            QStringLiteral("not an https address"));

    QNetworkRequest request(url);
    request.setRawHeader("Authorization", authorization.toUtf8());
    // Redirects are followed only to the same scheme, host and port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // Lets the request accept certificates signed by the extra CA certificates.
    httpsTrusting(request, m_extraCaCertificates);

    QByteArray bytes;
    // Without a body, the request goes out with empty bytes and no content type.
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        bytes = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }
    // answerLimit is passed through to cap the response size; the configuration download uses
    // kConfigurationFileLimit.
    return m_http.send(std::move(method), std::move(request), std::move(bytes), answerLimit);
}

QCoro::Task<CloudAccountLoginDTO> CloudApi::accountLogin(QString authorization) const {
    // Strict parsing turns a malformed body into an exception instead of an empty object.
    const HttpResponse response = co_await send("GET", QStringLiteral("/user/"), authorization);
    co_return CloudAccountLoginDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<CloudInstallationsDTO> CloudApi::getInstallations(QString authorization) const {
    const HttpResponse response =
        co_await send("GET", QStringLiteral("/installation/"), authorization);
    co_return CloudInstallationsDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<CloudConfigurationsDTO> CloudApi::getConfigurations(QString authorization,
                                                                qint64 installationId) const {
    // Only configurations matching kConfigurationKmrNumber are requested, through the query
    // string.
    const HttpResponse response =
        co_await send("GET",
                      QStringLiteral("/installation/") + idText(installationId) +
                          QStringLiteral("/configuration/"),
                      authorization, nullptr,
                      QStringLiteral("kmrNumber=") + QString::number(kConfigurationKmrNumber));
    co_return CloudConfigurationsDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<ParsedXML> CloudApi::getParsedXMLConfiguration(QString authorization,
                                                           qint64 configurationId) const {
    const HttpResponse response = co_await send(
        "GET",
        QStringLiteral("/configuration/") + idText(configurationId) + QStringLiteral("/data/"),
        authorization, nullptr, {}, kConfigurationFileLimit);
    // Named, not a temporary of the co_await: GCC 12 destroys such lambdas twice.
    auto parse = [body = response.body] { return parseConfigurationFile(body); };
    // Parsing runs through offThread and the result is awaited here.
    ParsedXML parsed = co_await offThread(std::move(parse));
    co_return parsed;
}

QCoro::Task<CloudInstallationChannelDTO>
CloudApi::checkInstallationChannel(QString authorization, qint64 installationId) const {
    const HttpResponse response = co_await send(
        "GET", QStringLiteral("/installation_channel/") + idText(installationId) + u'/',
        authorization);
    co_return CloudInstallationChannelDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<CloudInstallationChannelDTO>
CloudApi::openInstallationChannel(QString authorization, qint64 deviceId,
                                  qint64 installationId) const {
    // The body nests each id inside its own object:
    // {"device":{"deviceID":…},"installation":{"installationID":…}}.
    const QJsonObject body{
        {QStringLiteral("device"), QJsonObject{{QStringLiteral("deviceID"), deviceId}}},
        {QStringLiteral("installation"),
         QJsonObject{{QStringLiteral("installationID"), installationId}}}};
    const HttpResponse response =
        co_await send("POST", QStringLiteral("/installation_channel/"), authorization, &body);
    co_return CloudInstallationChannelDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<CloudInstallationChannelDTO>
CloudApi::deleteInstallationchannel(QString authorization, qint64 installationChannelId) const {
    // The answer to the delete is parsed like the other installation-channel calls.
    const HttpResponse response = co_await send(
        "DELETE", QStringLiteral("/installation_channel/") + idText(installationChannelId) + u'/',
        authorization);
    co_return CloudInstallationChannelDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<CloudDeviceDTO> CloudApi::createDevice(QString authorization, QString name,
                                                   QString email, QString password) const {
    // The email goes inside a nested "user" object, and the kmrNumber is the fixed
    // kDeviceKmrNumber.
    const QJsonObject body{{QStringLiteral("name"), name},
                           {QStringLiteral("user"), QJsonObject{{QStringLiteral("email"), email}}},
                           {QStringLiteral("kmrNumber"), kDeviceKmrNumber},
                           {QStringLiteral("password"), password}};
    const HttpResponse response =
        co_await send("POST", QStringLiteral("/device/"), authorization, &body);
    co_return CloudDeviceDTO::fromJson(parseStrictJson(response.body));
}

QCoro::Task<> CloudApi::deleteDevice(QString authorization, qint64 deviceId) const {
    // The response body is not read; the call completes once send does.
    co_await send("DELETE", QStringLiteral("/device/") + idText(deviceId) + u'/', authorization);
}
