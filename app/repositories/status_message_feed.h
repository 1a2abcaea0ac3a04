#pragma once

// The maker's status-message feed: one JSON document on a static HTTPS host,
// {"messages": [{"id", "version", "lower", "higher", "message", "icon"}, ...]}.

#include "models/status_message.h"
#include "protocol/src/api/http_client.h"
#include "utils/printable_error.h"

#include <QList>
#include <QSslCertificate>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>

class QNetworkAccessManager;

// The feed answered with a status other than 200.
class StatusMessageFeedException : public PrintableError {
public:
    StatusMessageFeedException()
        : PrintableError(QStringLiteral("Failed to load status messages")) {}
};

class StatusMessageFeed {
public:
    // The feed has no time limit of its own; these keep a stuck host from
    // holding the request for ever.
    static constexpr std::chrono::milliseconds kConnectTimeout{30000};
    static constexpr std::chrono::milliseconds kInactivityLimit{60000};
    // The document holds a handful of short notices.
    static constexpr qint64 kAnswerLimit = 1024 * 1024;

    // The compiled-in feed address.
    static QUrl defaultUrl();

    // `extraCaCertificates` are trusted in addition to the system's. Without
    // `network`, every feed with the same trust shares one manager.
    explicit StatusMessageFeed(QUrl url = defaultUrl(),
                               QList<QSslCertificate> extraCaCertificates = {},
                               QNetworkAccessManager *network = nullptr,
                               HttpLimits limits = {kConnectTimeout, kInactivityLimit});

    // GETs the document. Throws StatusMessageFeedException for any status
    // other than 200, HttpException when no answer came or it was larger
    // than the limit.
    QCoro::Task<HttpResponse> fetch() const;

    // The messages of a 200 answer, in document order, each seen when its id
    // is among `seenIds`. The body is decoded with the charset of its
    // Content-Type; a JSON type without one is UTF-8, anything else without
    // a known charset Latin-1. Throws JsonTypeError for a body that is not
    // JSON or not of the document's shape.
    static QList<StatusMessage> parse(const HttpResponse &response, const QStringList &seenIds);

    const QUrl &url() const noexcept { return m_url; }

private:
    QUrl m_url;
    QList<QSslCertificate> m_extraCaCertificates;
    HttpClient m_http;
};
