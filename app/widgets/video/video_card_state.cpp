#include "widgets/video/video_card_state.h"

#include "utils/guarded.h"

VideoCardState::VideoCardState(QObject *parent)
    : QObject(parent) {
    connect(&m_listener, &AppLifecycleStateListener::lifecycleChanged, this,
            guarded::slot("VideoCard",
                          [this](Qt::ApplicationState state) { lifecycleChanged(state); }));
}

void VideoCardState::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT inputsChanged();
    recompute();
}

void VideoCardState::setCloudport(int cloudport) {
    if (cloudport == m_cloudport)
        return;
    m_cloudport = cloudport;
    Q_EMIT inputsChanged();
    recompute();
}

void VideoCardState::setVideocodec(int videocodec) {
    if (videocodec == m_videocodec)
        return;
    m_videocodec = videocodec;
    Q_EMIT inputsChanged();
    recompute();
}

void VideoCardState::setPublicIp(const QString &publicIp) {
    if (publicIp == m_publicIp)
        return;
    m_publicIp = publicIp;
    Q_EMIT inputsChanged();
    recompute();
}

void VideoCardState::recompute() {
    const QUrl uri = buildCameraUri(m_url, m_cloudport, m_publicIp);
    Type type = Type::Other;
    switch (videoTypeOf(m_videocodec, uri)) {
    case VideoType::Jpeg:
        type = Type::Jpeg;
        break;
    case VideoType::Rtsp:
        type = Type::Rtsp;
        break;
    case VideoType::Other:
        type = Type::Other;
        break;
    }
    if (uri == m_cameraUri && type == m_type)
        return;
    m_cameraUri = uri;
    m_type = type;
    Q_EMIT cameraChanged();
}

void VideoCardState::lifecycleChanged(Qt::ApplicationState state) {
    const bool wasResumed = isResumed();
    m_lifecycle = state;
    if (wasResumed != isResumed())
        Q_EMIT resumedChanged();
}
