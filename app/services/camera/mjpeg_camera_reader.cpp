/*
 * Streams MJPEG from a camera over one long-lived QNetworkReply, driven by Qt signals and three
 * single-shot timers. start runs authenticate, which drops any open reply, probes the camera,
 * signs the request once and calls open. open wires the reply's metadata, data and finished
 * signals to headersArrived, bytesArrived and failed. headersArrived checks the status and the
 * boundary and creates the parser, and bytesArrived feeds the parser and shows the newest frame
 * that decodes. Every error path ends in failed, which closes the reply and arms the retry timer
 * that runs authenticate again. m_generation lets a newer authenticate, or the destructor,
 * invalidate a probe that is still in flight.
 */
#include "services/camera/mjpeg_camera_reader.h"

#include "protocol/src/api/http_client.h"
#include "services/camera/camera_signer.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr const char *kMjpegReaderName = "VideoCardOther";

} // namespace

MjpegCameraReader::MjpegCameraReader(QNetworkAccessManager &network, CameraService service,
                                     Inputs inputs, QObject *parent)
    : CameraReader(VideoType::Other, std::move(inputs), parent)
    , m_network(&network)
    , m_service(std::move(service)) {
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(kAnswerLimit);
    m_answerTimer.setTimerType(Qt::PreciseTimer);
    m_inactivityTimer.setSingleShot(true);
    m_inactivityTimer.setInterval(kInactivityLimit);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryDelay);
    m_retryTimer.setTimerType(Qt::PreciseTimer);
    // Fires when no status has arrived within kAnswerLimit of open. headersArrived stops it once a
    // status is known.
    connect(&m_answerTimer, &QTimer::timeout, this,
            guarded::slot(kMjpegReaderName, [this](auto &&...) {
                failed(QStringLiteral("no answer within %1 ms").arg(kAnswerLimit.count()));
            }));
    // Restarted by each chunk of data, so this fires only after kInactivityLimit without any
    // bytes.
    connect(&m_inactivityTimer, &QTimer::timeout, this,
            guarded::slot(kMjpegReaderName,
                          [this](auto &&...) { failed(QStringLiteral("the stream stalled")); }));
    // The retry probes again instead of reopening with the old signature, so a changed challenge
    // is picked up.
    connect(&m_retryTimer, &QTimer::timeout, this,
            guarded::slot(kMjpegReaderName, [this](auto &&...) {
                guarded::start(kMjpegReaderName, authenticate());
            }));
}

MjpegCameraReader::~MjpegCameraReader() {
    // Makes any authenticate suspended in its probe stop at its generation check.
    ++m_generation;
    closeReply();
}

void MjpegCameraReader::start() {
    guarded::start(kMjpegReaderName, authenticate());
}

QCoro::Task<> MjpegCameraReader::authenticate() {
    QPointer<MjpegCameraReader> self(this);
    // If a later authenticate starts, or the object is destroyed, before this probe returns, this
    // call's result is discarded.
    const int generation = ++m_generation;
    const Inputs current = inputs();
    // The old reply is closed before the probe so that its late signals and timers cannot call
    // failed during the wait.
    closeReply();
    setLoading(true);

    const CameraService service = m_service;
    CameraChallenge challenge =
        co_await service.probe(current.username, current.password, current.uri);
    if (!self || generation != m_generation)
        co_return;
    // Credentials go in the header only, whatever the configured address holds.
    m_connectUri = current.uri.adjusted(QUrl::RemoveUserInfo);
    // Returns without arming the retry timer, so the reader stays loading until start runs again.
    if (m_connectUri.host().isEmpty()) {
        qCWarning(lcCamera).noquote() << kMjpegReaderName << "the camera address has no host";
        co_return;
    }
    // A fresh signer is built on every attempt, and its single header serves the whole connection.
    CameraSigner signer(std::move(challenge), current.username, current.password);
    QByteArray authorization;
    try {
        // An unsupported challenge throws here; failed then schedules another probe after
        // kRetryDelay.
        authorization = signer.authorizationFor(m_connectUri);
    } catch (const std::exception &error) {
        failed(QString::fromUtf8(error.what()));
        co_return;
    }
    open(authorization);
}

void MjpegCameraReader::open(const QByteArray &authorization) {
    // m_network is a QPointer, so it reads null once the access manager has been destroyed.
    if (!m_network) {
        failed(QStringLiteral("no network access"));
        return;
    }
    QNetworkRequest request(m_connectUri);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // Cookies are neither loaded from nor saved to the manager's cookie jar for this stream.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A value of 0 turns off Qt's own transfer timeout for this open-ended stream; the answer and
    // inactivity timers take its place.
    request.setTransferTimeout(0);

    // Cleared so that headersArrived builds a new parser for this reply's boundary.
    m_parser.reset();
    m_reply = m_network->get(request);
    // Each handler captures its own reply and compares it with m_reply, so signals from a replaced
    // reply are ignored.
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::metaDataChanged, this,
            guarded::slot(kMjpegReaderName, [this, reply] {
                if (reply == m_reply)
                    headersArrived();
            }));
    connect(reply, &QIODevice::readyRead, this, guarded::slot(kMjpegReaderName, [this, reply] {
                if (reply == m_reply)
                    bytesArrived();
            }));
    connect(
        reply, &QNetworkReply::finished, this, guarded::slot(kMjpegReaderName, [this, reply] {
            if (reply != m_reply)
                return;
            // Remaining bytes are drained first. That can itself call failed and clear m_reply,
            // hence the second check, which keeps failed from running twice.
            bytesArrived();
            if (reply == m_reply)
                failed(reply->error() == QNetworkReply::NoError
                           ? QStringLiteral("the stream ended")
                           : QStringLiteral("the connection failed (%1)").arg(int(reply->error())));
        }));
    m_answerTimer.start();
}

void MjpegCameraReader::headersArrived() {
    // Runs again with every chunk; an existing parser means the headers were already handled.
    if (m_parser)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 means none is known yet, so the decision waits for a later signal.
    if (status == 0)
        return;
    m_answerTimer.stop();
    // A 401, for example, goes to failed, and the retry then probes the camera again and signs
    // anew.
    if (status < 200 || status > 299) {
        failed(QStringLiteral("status %1").arg(status));
        return;
    }
    const auto boundary = MjpegStreamParser::boundaryOf(m_reply->rawHeader("Content-Type"));
    if (!boundary) {
        failed(QStringLiteral("the answer is no multipart stream"));
        return;
    }
    m_parser = std::make_unique<MjpegStreamParser>(*boundary);
    m_inactivityTimer.start();
}

void MjpegCameraReader::bytesArrived() {
    headersArrived();
    // m_reply is null here when headersArrived has just failed.
    if (!m_reply || !m_parser)
        return;
    m_inactivityTimer.start();
    const QList<QByteArray> parts = m_parser->feed(m_reply->readAll());
    if (!m_parser->error().isEmpty()) {
        failed(m_parser->error());
        return;
    }
    // Only the newest frame is worth decoding; one that does not decode is skipped.
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        QImage picture = QImage::fromData(*part);
        if (!picture.isNull()) {
            showPicture(std::move(picture));
            break;
        }
    }
}

// The single error path. QTimer::start restarts a retry that is already pending, so at most one
// retry is ever scheduled.
void MjpegCameraReader::failed(const QString &why) {
    qCWarning(lcCamera).noquote() << kMjpegReaderName << redactedUrl(m_connectUri).toDisplayString()
                                  << why;
    closeReply();
    setLoading(true);
    m_retryTimer.start();
}

void MjpegCameraReader::closeReply() {
    m_answerTimer.stop();
    m_inactivityTimer.stop();
    m_parser.reset();
    // m_reply is cleared first and the reply is disconnected before abort, so the finished signal
    // that abort may emit cannot reach failed. deleteLater is used because closeReply can run
    // inside one of that reply's own signal handlers.
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
