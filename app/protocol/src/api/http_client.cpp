#include "protocol/src/api/http_client.h"

#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QHash>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QScopedPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

#include <algorithm>
#include <memory>

namespace {

QString printedForm(const QByteArray &method, const QUrl &url, const QString &detail) {
    return QStringLiteral("HttpException: ") + detail + QStringLiteral(" (") +
           QString::fromLatin1(method) + u' ' + url.toDisplayString() + u')';
}

// Main thread only, like every client of these managers.
QHash<QString, QPointer<QNetworkAccessManager>> &sharedManagers() {
    static QHash<QString, QPointer<QNetworkAccessManager>> managers;
    return managers;
}

// Gone at the very start of the application object's destruction, while
// the network stack still has everything it needs to close connections.
void deleteSharedManagers() {
    for (const QPointer<QNetworkAccessManager> &manager : std::as_const(sharedManagers()))
        delete manager.data();
    sharedManagers().clear();
}

QNetworkAccessManager *sharedManager(const QString &name) {
    QPointer<QNetworkAccessManager> &manager = sharedManagers()[name];
    if (!manager) {
        if (sharedManagers().size() == 1)
            qAddPostRoutine(deleteSharedManagers);
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return manager;
}

QNetworkReply *start(QNetworkAccessManager &network, const QByteArray &method,
                     const QNetworkRequest &request, const QByteArray &body) {
    if (method == "GET")
        return network.get(request);
    if (method == "HEAD")
        return network.head(request);
    if (method == "DELETE")
        return network.deleteResource(request);
    if (method == "POST")
        return network.post(request, body);
    if (method == "PUT")
        return network.put(request, body);
    return network.sendCustomRequest(request, method, body);
}

QString errorName(QNetworkReply::NetworkError error) {
    const char *key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

// How far Qt's network thread reads ahead of the answer taken out so far.
constexpr qint64 readAhead = 256 * 1024;

QString msText(std::chrono::milliseconds limit) {
    return QString::number(limit.count()) + QStringLiteral(" ms");
}

QCoro::Task<HttpResponse> perform(QString name, HttpLimits limits, qint64 answerLimit,
                                  QPointer<QNetworkAccessManager> network, QByteArray method,
                                  QNetworkRequest request, QByteArray body) {
    const QUrl url = request.url();
    auto fail = [&](HttpException::Reason reason, const QString &detail,
                    std::optional<HttpResponse> response = std::nullopt) {
        HttpException error(reason, method, url, detail, std::move(response));
        qCDebug(lcConnection).noquote() << name + u':' << error.toString();
        return error;
    };

    if (!url.isValid() || url.host().isEmpty())
        throw fail(HttpException::Reason::InvalidUrl, QStringLiteral("invalid address"));
    if (!network)
        throw fail(HttpException::Reason::Network, QStringLiteral("no network access"));

    // Sessions are not ours to keep: one source's cookies must not ride along
    // with requests made under other credentials.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // The limits below replace Qt's own transfer timeout. They end the connect
    // phase on the request-sent signal, which is what HTTP/1.1 gives.
    request.setTransferTimeout(0);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    std::unique_ptr<QNetworkReply, QScopedPointerDeleteLater> reply(
        start(*network, method, request, body));

    enum class Phase { Connecting, Sent };
    Phase phase = Phase::Connecting;
    std::optional<Phase> timedOutIn;
    bool tooLarge = false;
    QStringList sslErrors;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);

    auto connecting = [&] {
        phase = Phase::Connecting;
        timer.start(limits.connect);
    };
    auto moving = [&] {
        phase = Phase::Sent;
        timer.start(limits.inactivity);
    };
    QNetworkReply *r = reply.get();
    const QPointer<QNetworkReply> guard(r);
    // The body is taken out of the reply as it comes, and Qt's network thread
    // reads no further ahead than one buffer: unthrottled it reads as fast as
    // a peer sends and queues every chunk for this thread, so an answer
    // without end would bury the abort below, and every other request's
    // signals, under chunks that are only thrown away.
    QByteArray answer;
    r->setReadBufferSize(readAhead);
    // Every chunk is looked at as it comes in: an answer that grows past
    // the limit is broken off then, with no more than that chunk over it.
    auto checkSize = [&](qint64 announced) {
        if (tooLarge ||
            (announced <= answerLimit && answer.size() + r->bytesAvailable() <= answerLimit))
            return;
        tooLarge = true;
        timer.stop();
        // Queued, like the time limits' abort below.
        QMetaObject::invokeMethod(guard, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(r, &QNetworkReply::socketStartedConnecting, &timer, connecting);
    QObject::connect(r, &QNetworkReply::requestSent, &timer, moving);
    QObject::connect(r, &QNetworkReply::metaDataChanged, &timer, [&] {
        // A body announced over the limit is not waited for. (The answer to
        // a HEAD announces a body it does not carry.)
        if (method != "HEAD")
            checkSize(r->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        if (!tooLarge)
            moving();
    });
    QObject::connect(r, &QNetworkReply::readyRead, &timer, [&] {
        checkSize(0);
        if (tooLarge)
            return;
        answer += r->readAll();
        moving();
    });
    // (0, 0) also comes when the reply gives up: only bytes count as progress.
    QObject::connect(r, &QNetworkReply::downloadProgress, &timer, [&](qint64 received, qint64) {
        checkSize(received);
        if (received > 0 && !tooLarge)
            moving();
    });
    QObject::connect(r, &QNetworkReply::uploadProgress, &timer, [&](qint64 sent, qint64) {
        if (sent > 0)
            moving();
    });
    QObject::connect(r, &QNetworkReply::sslErrors, &timer, [&](const QList<QSslError> &errors) {
        for (const QSslError &e : errors)
            sslErrors.append(e.errorString());
    });
    // Queued: the reply finishes (and this coroutine resumes) from the event
    // loop, not from inside the timer's own signal.
    // Guarded: a manager that is deleted takes its replies with it.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        timedOutIn = phase;
        if (guard)
            QMetaObject::invokeMethod(guard, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    timer.start(limits.connect);

    if (!r->isFinished())
        co_await r;
    timer.stop();

    // Nothing of an answer over the limit is kept, whatever its status.
    if (!tooLarge)
        answer += r->readAll();
    if (tooLarge || answer.size() > answerLimit)
        throw fail(HttpException::Reason::TooLarge,
                   QStringLiteral("answer larger than %1 bytes").arg(answerLimit));

    // An answer that completed just before the abort ran still counts.
    if (timedOutIn && r->error() == QNetworkReply::OperationCanceledError) {
        if (*timedOutIn == Phase::Connecting)
            throw fail(HttpException::Reason::ConnectTimeout,
                       QStringLiteral("not connected within ") + msText(limits.connect));
        throw fail(HttpException::Reason::InactivityTimeout,
                   QStringLiteral("no progress for ") + msText(limits.inactivity));
    }

    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        HttpResponse response{status.toInt(), std::move(answer), r->rawHeaderPairs()};
        if (response.statusCode < 200 || response.statusCode > 299)
            throw fail(HttpException::Reason::Status,
                       QStringLiteral("status ") + QString::number(response.statusCode),
                       std::move(response));
        if (r->error() == QNetworkReply::NoError)
            co_return response;
        // A 2xx answer broken off: its body is incomplete.
    }

    switch (r->error()) {
    case QNetworkReply::ConnectionRefusedError:
        throw fail(HttpException::Reason::ConnectionRefused, QStringLiteral("connection refused"));
    case QNetworkReply::SslHandshakeFailedError:
        throw fail(HttpException::Reason::Tls,
                   QStringLiteral("TLS handshake failed") +
                       (sslErrors.isEmpty()
                            ? QString()
                            : QStringLiteral(": ") + sslErrors.join(QStringLiteral("; "))));
    default:
        throw fail(HttpException::Reason::Network,
                   QStringLiteral("network error ") + errorName(r->error()));
    }
}

} // namespace

QByteArray HttpResponse::header(QByteArrayView name) const {
    for (const QNetworkReply::RawHeaderPair &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return {};
}

HttpException::HttpException(Reason reason, QByteArray method, const QUrl &url, QString detail,
                             std::optional<HttpResponse> response)
    : PrintableError(printedForm(method, redactedUrl(url), detail))
    , m_reason(reason)
    , m_method(std::move(method))
    , m_url(redactedUrl(url))
    , m_response(std::move(response)) {}

QUrl redactedUrl(const QUrl &url) {
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

HttpClient::HttpClient(QString name, HttpLimits limits, QNetworkAccessManager *network,
                       QString shareKey)
    : m_name(std::move(name))
    , m_shareKey(std::move(shareKey))
    , m_limits(limits)
    , m_network(network)
    , m_shared(network == nullptr) {}

QNetworkAccessManager *HttpClient::network() const {
    return m_shared ? sharedManager(m_name + u'#' + m_shareKey) : m_network.data();
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QNetworkRequest request,
                                           QByteArray body,
                                           std::optional<qint64> answerLimit) const {
    return perform(m_name, m_limits,
                   std::max<qint64>(0, answerLimit.value_or(m_limits.answerBytes)), network(),
                   std::move(method), std::move(request), std::move(body));
}

void httpsTrusting(QNetworkRequest &request, const QList<QSslCertificate> &extraCaCertificates) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCaCertificates.isEmpty())
        tls.addCaCertificates(extraCaCertificates);
    request.setSslConfiguration(tls);
}

QString trustShareKey(const QList<QSslCertificate> &extraCaCertificates) {
    if (extraCaCertificates.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QSslCertificate &certificate : extraCaCertificates)
        hash.addData(certificate.digest(QCryptographicHash::Sha256));
    return QString::fromLatin1(hash.result().toHex());
}
