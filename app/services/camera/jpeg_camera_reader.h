#pragma once

// Reads a camera by polling JPEG snapshots over HTTP. One request at a time;
// a fetch that took at most kFastFetch is followed by a pause of kPollPause,
// a slower one at once, a failed one after kRetryPause. Keeps one signer for
// all requests until a 401 answer makes it probe the camera again.

#include "protocol/src/api/http_client.h"
#include "services/camera/camera_reader.h"
#include "services/camera/camera_signer.h"
#include "services/camera_service.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>

class QNetworkAccessManager;

class JpegCameraReader : public CameraReader {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFastFetch{100};
    static constexpr std::chrono::milliseconds kPollPause{100};
    static constexpr std::chrono::milliseconds kRetryPause{100};
    // No time limit is given for a snapshot: a generous one, so that a silent
    // camera does not hold the reader for ever.
    static constexpr std::chrono::milliseconds kRequestLimit{15000};

    JpegCameraReader(QNetworkAccessManager &network, CameraService service, Inputs inputs,
                     QObject *parent = nullptr);
    ~JpegCameraReader() override;

    void start() override;

private:
    QCoro::Task<> poll();
    QCoro::Task<> authenticate();
    // One GET; an answer of any status comes back, a failure to get one throws.
    QCoro::Task<HttpResponse> get(QByteArray authorization);

    HttpClient m_http;
    CameraService m_service;
    QUrl m_connectUri;
    CameraSigner m_signer;
    bool m_running = true;
};
