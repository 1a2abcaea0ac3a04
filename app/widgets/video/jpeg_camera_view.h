#pragma once

// Reads a camera by polling JPEG snapshots over HTTP and paints the newest.
// One request at a time; a fetch that took at most kFastFetch is followed by
// a pause of kPollPause, a slower one at once, a failed one after
// kRetryPause. Keeps one signer for all requests until a 401 answer makes it
// probe the camera again.

#include "widgets/video/camera_picture_item.h"
#include "widgets/video/camera_signer.h"

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>

class JpegCameraView : public CameraPictureItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr std::chrono::milliseconds kFastFetch{100};
    static constexpr std::chrono::milliseconds kPollPause{100};
    static constexpr std::chrono::milliseconds kRetryPause{100};
    // No time limit is given for a snapshot: a generous one, so that a silent
    // camera does not hold the card for ever.
    static constexpr std::chrono::milliseconds kRequestLimit{15000};

    explicit JpegCameraView(QQuickItem *parent = nullptr);
    ~JpegCameraView() override;

protected:
    void componentComplete() override;

private:
    QCoro::Task<> poll();
    QCoro::Task<> authenticate();

    QUrl m_connectUri;
    CameraSigner m_signer;
    bool m_running = true;
};
