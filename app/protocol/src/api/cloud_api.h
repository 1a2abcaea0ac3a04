#pragma once

// The client of the cloud REST API: sign-in, installations, this computer as
// a device, installation channels and configurations.

#include "protocol/src/api/cloud_dtos.h"
#include "protocol/src/api/http_client.h"
#include "protocol/src/models/parsed_xml.h"

#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>

class QNetworkAccessManager;

// Every operation sends `authorization` unchanged as the "Authorization"
// header and never prints it. Failures: HttpException (an answer outside
// 200..299 carries its response and status; a refused connection, a time-out,
// a TLS failure or an answer over its size limit carries none), JsonTypeError
// for an answer of the wrong shape, XMLDecodeException or XMLParseException
// for a bad ".gui" file, which is decoded and parsed off the calling thread.
//
// Redirects are followed only within the base address's origin, so the
// authorization never reaches another host. TLS certificates are always
// verified.
class CloudApi {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{30000};
    // The answer itself has no time limit, but one that stops coming fails.
    static constexpr std::chrono::milliseconds kInactivityLimit{60000};
    // The largest JSON answer: the lists of an account's installations and
    // of an installation's configurations take some kB. A configuration
    // file may take up to kConfigurationFileLimit.
    static constexpr qint64 kAnswerLimit = 2 * 1024 * 1024;
    // Sent with every configuration list request.
    static constexpr int kConfigurationKmrNumber = 40730;
    // The product number this client registers its devices with.
    static constexpr int kDeviceKmrNumber = 40731;

    // The compiled-in base address.
    static QUrl defaultBaseUrl();

    // `baseUrl` is the https address whose path ends in "/api"; every
    // operation's path is appended to it. `extraCaCertificates` are trusted in
    // addition to the system's. Without `network`, every CloudApi shares one
    // manager made on first use.
    explicit CloudApi(QUrl baseUrl = defaultBaseUrl(),
                      QList<QSslCertificate> extraCaCertificates = {},
                      QNetworkAccessManager *network = nullptr,
                      HttpLimits limits = {kConnectTimeout, kInactivityLimit});

    QCoro::Task<CloudAccountLoginDTO> accountLogin(QString authorization) const;
    QCoro::Task<CloudInstallationsDTO> getInstallations(QString authorization) const;
    QCoro::Task<CloudConfigurationsDTO> getConfigurations(QString authorization,
                                                          qint64 installationId) const;
    QCoro::Task<ParsedXML> getParsedXMLConfiguration(QString authorization,
                                                     qint64 configurationId) const;
    QCoro::Task<CloudInstallationChannelDTO> checkInstallationChannel(QString authorization,
                                                                      qint64 installationId) const;
    QCoro::Task<CloudInstallationChannelDTO>
    openInstallationChannel(QString authorization, qint64 deviceId, qint64 installationId) const;
    QCoro::Task<CloudInstallationChannelDTO>
    deleteInstallationchannel(QString authorization, qint64 installationChannelId) const;
    QCoro::Task<CloudDeviceDTO> createDevice(QString authorization, QString name, QString email,
                                             QString password) const;
    // The answer's body is not read.
    QCoro::Task<> deleteDevice(QString authorization, qint64 deviceId) const;

private:
    // Builds the request at once (nothing of this object is used once the
    // task waits) and sends it. The answer may take up to `answerLimit`
    // bytes.
    QCoro::Task<HttpResponse> send(QByteArray method, const QString &path,
                                   const QString &authorization, const QJsonObject *body = nullptr,
                                   const QString &query = {},
                                   qint64 answerLimit = kAnswerLimit) const;

    QUrl m_baseUrl;
    QList<QSslCertificate> m_extraCaCertificates;
    HttpClient m_http;
};
