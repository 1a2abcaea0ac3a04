/*
 * Polls a camera for single JPEG snapshots from one coroutine that runs for the reader's whole
 * life. start hands poll to guarded::start; poll first calls authenticate, which probes the camera
 * through CameraService and keeps a CameraSigner and an address without user info. It then loops:
 * it signs and sends one GET through get, shows the decoded body and pauses before the next round.
 * Because the reader can be destroyed while a request is in flight, every coroutine holds a
 * QPointer to it and checks it, together with m_running, after each await.
 */
#include "services/camera/jpeg_camera_reader.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QPointer>
#include <qcoro/qcorotimer.h>

#include <optional>

namespace {

constexpr const char *kJpegReaderName = "VideoCardJpeg";

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

JpegCameraReader::JpegCameraReader(QNetworkAccessManager &network, CameraService service,
                                   Inputs inputs, QObject *parent)
    : CameraReader(VideoType::Jpeg, std::move(inputs), parent)
    , m_http(QString::fromLatin1(kJpegReaderName), {kRequestLimit, kRequestLimit}, &network)
    , m_service(std::move(service)) {}

JpegCameraReader::~JpegCameraReader() {
    // A fetch under way completes and is dropped.
    m_running = false;
}

void JpegCameraReader::start() {
    guarded::start(kJpegReaderName, poll());
}

QCoro::Task<> JpegCameraReader::authenticate() {
    QPointer<JpegCameraReader> self(this);
    const Inputs current = inputs();
    // A local copy, so the probe works on the coroutine's own value rather than on a member of a
    // reader that may be gone.
    const CameraService service = m_service;
    CameraChallenge challenge =
        co_await service.probe(current.username, current.password, current.uri);
    if (!self)
        co_return;
    // Credentials go in the header only, whatever the configured address holds.
    m_connectUri = current.uri.adjusted(QUrl::RemoveUserInfo);
    m_signer = CameraSigner(std::move(challenge), current.username, current.password);
}

QCoro::Task<HttpResponse> JpegCameraReader::get(QByteArray authorization) {
    QNetworkRequest request(m_connectUri);
    if (!authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // A copy: the reader may be gone when the answer comes.
    const HttpClient http = m_http;
    std::optional<HttpResponse> answer;
    try {
        answer = co_await http.send("GET", request);
    } catch (const HttpException &error) {
        // A failure that carries no response is rethrown to poll. An HTTP error status still
        // counts as an answer, so poll can see a 401.
        if (!error.response())
            throw;
        answer = error.response();
    }
    co_return std::move(*answer);
}

QCoro::Task<> JpegCameraReader::poll() {
    QPointer<JpegCameraReader> self(this);
    co_await authenticate();
    if (!self || !m_running)
        co_return;
    // Checked only after authenticate, because m_connectUri is first set there. With no host the
    // coroutine ends and nothing restarts it.
    if (m_connectUri.host().isEmpty()) {
        qCWarning(lcCamera).noquote() << kJpegReaderName << "the camera address has no host";
        co_return;
    }

    while (self && m_running) {
        const qint64 t0 = nowMs();
        std::optional<HttpResponse> answer;
        try {
            // authorizationFor throws for a challenge it cannot answer, and the catch below turns
            // that into a retry after kRetryPause.
            HttpResponse first = co_await get(m_signer.authorizationFor(m_connectUri));
            if (!self || !m_running)
                co_return;
            // A 401 means the camera's nonce or scheme changed, so the reader probes once more and
            // retries once in the same round. The second answer is used whatever its status.
            if (first.statusCode == 401) {
                co_await authenticate();
                if (!self || !m_running)
                    co_return;
                answer = co_await get(m_signer.authorizationFor(m_connectUri));
            } else {
                answer = std::move(first);
            }
        } catch (const std::exception &error) {
            // Unreachable, timed out, or a challenge this client cannot answer.
            qCDebug(lcCamera).noquote() << kJpegReaderName << error.what();
        }
        if (!self || !m_running)
            co_return;
        if (!answer) {
            co_await QCoro::sleepFor(kRetryPause);
            continue;
        }

        // Taken before decoding, so the time spent decoding does not count toward the fetch time.
        const qint64 t1 = nowMs();
        showPicture(QImage::fromData(answer->body));
        // A fetch of 250 ms exceeds kFastFetch (100), so the next request goes out at once. A
        // fetch of 60 ms is followed by a 100 ms pause.
        co_await QCoro::sleepFor(t1 - t0 > kFastFetch.count() ? std::chrono::milliseconds(0)
                                                              : kPollPause);
    }
}
