/*
 * Polls a camera for JPEG snapshots in one coroutine, started when the QML component completes. It
 * first probes the camera to get a signer, then loops: a signed GET, one re-probe and second GET
 * on a 401, decoding and showing the body, and a pause that depends on how long the round took.
 * The item can be destroyed while a probe, request or sleep is pending, so a QPointer to it and
 * m_running are checked after each suspension. All requests share one static HttpClient.
 */
#include "widgets/video/jpeg_camera_view.h"

#include "protocol/src/api/http_client.h"
#include "utils/guarded.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkRequest>
#include <QPointer>
#include <qcoro/qcorotimer.h>

#include <optional>

namespace {

const HttpClient &snapshotClient() {
    static const HttpClient client(QStringLiteral("VideoCardJpeg"),
                                   {JpegCameraView::kRequestLimit, JpegCameraView::kRequestLimit});
    return client;
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// One GET; an answer of any status comes back, a failure to get one throws.
QCoro::Task<HttpResponse> get(QUrl uri, QByteArray authorization) {
    QNetworkRequest request(uri);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    // Redirects are not followed, so a 3xx comes back as the answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    const HttpClient http = snapshotClient();
    std::optional<HttpResponse> answer;
    try {
        answer = co_await http.send("GET", request);
    } catch (const HttpException &error) {
        // A thrown error that carries a response becomes the answer; one with none, such as a
        // network failure, propagates to the caller.
        if (!error.response())
            throw;
        answer = error.response();
    }
    co_return std::move(*answer);
}

} // namespace

JpegCameraView::JpegCameraView(QQuickItem *parent)
    : CameraPictureItem(parent) {}

JpegCameraView::~JpegCameraView() {
    // A fetch under way completes and is dropped.
    m_running = false;
}

void JpegCameraView::componentComplete() {
    CameraPictureItem::componentComplete();
    guarded::start("VideoCardJpeg", poll());
}

QCoro::Task<> JpegCameraView::authenticate() {
    QPointer<JpegCameraView> self(this);
    // The inputs are copied before the probe, so it works on the values as they stood when it
    // began.
    const QUrl uri = m_uri;
    const QString username = m_username;
    const QString password = m_password;
    const CameraService service(nullptr);
    CameraChallenge challenge = co_await service.probe(username, password, uri);
    // Members are written only if the item survived the probe.
    if (!self)
        co_return;
    // Credentials go in the header only, whatever the configured address holds.
    m_connectUri = uri.adjusted(QUrl::RemoveUserInfo);
    m_signer = CameraSigner(std::move(challenge), username, password);
}

QCoro::Task<> JpegCameraView::poll() {
    QPointer<JpegCameraView> self(this);
    co_await authenticate();
    if (!self || !m_running)
        co_return;
    // With no host the coroutine ends for good; nothing retries.
    if (m_connectUri.host().isEmpty()) {
        qWarning().noquote() << "VideoCardJpeg: the camera address has no host";
        co_return;
    }

    while (self && m_running) {
        const qint64 t0 = nowMs();
        std::optional<HttpResponse> answer;
        try {
            HttpResponse first =
                co_await get(m_connectUri, m_signer.authorizationFor(m_connectUri));
            if (!self || !m_running)
                co_return;
            // One re-probe per round; a second answer is taken whatever its status.
            if (first.statusCode == 401) {
                co_await authenticate();
                if (!self || !m_running)
                    co_return;
                answer = co_await get(m_connectUri, m_signer.authorizationFor(m_connectUri));
            } else {
                answer = std::move(first);
            }
        } catch (const std::exception &error) {
            // Unreachable, timed out, or a challenge this client cannot answer.
            qDebug().noquote() << "VideoCardJpeg:" << error.what();
        }
        if (!self || !m_running)
            co_return;
        if (!answer) {
            // A failed round waits kRetryPause and tries again with the same signer.
            co_await QCoro::sleepFor(kRetryPause);
            continue;
        }

        const qint64 t1 = nowMs();
        showPicture(QImage::fromData(answer->body));
        // t1 is taken before decoding and t0 before any re-probe. A 150 ms round loops at once; a
        // 40 ms round waits kPollPause.
        co_await QCoro::sleepFor(t1 - t0 > kFastFetch.count() ? std::chrono::milliseconds(0)
                                                              : kPollPause);
    }
}
