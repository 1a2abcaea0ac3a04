#pragma once

// The one HTTP helper of the client: time limits, failure mapping and
// redaction for every request the configuration sources (and later the
// status feed and the cameras) make over QNetworkAccessManager.

#include "utils/printable_error.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QNetworkAccessManager;

// An answer as it arrived.
struct HttpResponse {
    int statusCode = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // The first header of that name (case-insensitive); empty when missing.
    QByteArray header(QByteArrayView name) const;
};

// A request that failed: no usable answer (refused, timed out, broken off, a
// TLS failure), or an answer whose status is outside 200 to 299. Only the
// latter carries the response. The printed form names the method and the
// address without user info or query; it never holds header values or the
// body.
class HttpException : public PrintableError {
public:
    enum class Reason {
        Status,            // answered, with a status outside 200..299
        ConnectionRefused, // nothing listens there
        ConnectTimeout,    // not connected (request not sent) within the connect limit
        InactivityTimeout, // connected, but nothing moved for the inactivity limit
        Tls,               // handshake failed, e.g. an untrusted certificate
        InvalidUrl,        // the address cannot be used; nothing was sent
        Network,           // any other transport failure (host not found, reset, ...)
        TooLarge,          // the answer's body grew past the request's limit; none of it kept
    };

    HttpException(Reason reason, QByteArray method, const QUrl &url, QString detail,
                  std::optional<HttpResponse> response = std::nullopt);

    Reason reason() const noexcept { return m_reason; }
    const QByteArray &method() const noexcept { return m_method; }
    const QUrl &url() const noexcept { return m_url; } // already redacted
    const std::optional<HttpResponse> &response() const noexcept { return m_response; }
    // The answer's status; 0 when there was no answer.
    int statusCode() const noexcept { return m_response ? m_response->statusCode : 0; }

private:
    Reason m_reason;
    QByteArray m_method;
    QUrl m_url;
    std::optional<HttpResponse> m_response;
};

// The largest answer body a client reads unless its requests say otherwise.
inline constexpr qint64 kDefaultHttpAnswerLimit = 16 * 1024 * 1024;

struct HttpLimits {
    // From the start of the request (or of each connect attempt) until the
    // request has been sent: host lookup, TCP connect and TLS handshake.
    std::chrono::milliseconds connect;
    // Once sent: the longest pause in which nothing of the answer arrives.
    std::chrono::milliseconds inactivity;
    // The largest answer body, in bytes. Checked while the answer arrives:
    // one that grows past it is broken off and fails as TooLarge.
    qint64 answerBytes = kDefaultHttpAnswerLimit;
};

// A URL fit for a diagnostic line or an error text.
QUrl redactedUrl(const QUrl &url);

// One source's HTTP client: a QNetworkAccessManager and the limits. Cheap to
// copy; a copy uses the same manager. Every request runs on the manager's
// thread.
class HttpClient {
public:
    // Without `network`, the client uses a manager made on first use and
    // shared by every client with the same `name` and `shareKey` for the life
    // of the process (owned by the application object). Clients whose TLS
    // settings differ need different keys: a manager reuses open connections
    // whatever the settings of the request. `name` also starts diagnostic
    // lines.
    HttpClient(QString name, HttpLimits limits, QNetworkAccessManager *network = nullptr,
               QString shareKey = {});

    // Sends one request ("GET", "POST", "DELETE", "HEAD" or any other verb)
    // and returns the answer when its status is 200..299; throws HttpException
    // otherwise. Cookies are neither stored nor sent. `answerLimit` replaces
    // the client's limit of the answer body for this request.
    QCoro::Task<HttpResponse> send(QByteArray method, QNetworkRequest request, QByteArray body = {},
                                   std::optional<qint64> answerLimit = std::nullopt) const;

    const QString &name() const noexcept { return m_name; }
    const HttpLimits &limits() const noexcept { return m_limits; }

private:
    QNetworkAccessManager *network() const;

    QString m_name;
    QString m_shareKey;
    HttpLimits m_limits;
    QPointer<QNetworkAccessManager> m_network;
    bool m_shared;
};

// TLS for a client that trusts `extraCaCertificates` besides the system's
// roots: the peer is always verified. Requests get `httpsTrusting`, and the
// client is made with `trustShareKey` as its share key, so that clients
// trusting other CAs never reuse each other's connections.
void httpsTrusting(QNetworkRequest &request, const QList<QSslCertificate> &extraCaCertificates);
QString trustShareKey(const QList<QSslCertificate> &extraCaCertificates);
