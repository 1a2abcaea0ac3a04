/*
 * Turns the card's inputs into a camera address and a way of reading it, and decides whether the
 * card reads: it must be shown and the application active, or have reported no state yet. Every
 * setter, lifecycle change and readers change ends in updateReader. That is the one place where
 * the reader is kept and fed new inputs, or replaced, or dropped. Nothing is opened before
 * componentComplete.
 */
#include "video/video_card_state.h"

#include "utils/guarded.h"

namespace {

constexpr const char *kName = "VideoCard";

} // namespace

VideoCardState::VideoCardState(QObject *parent)
    : QObject(parent) {
    // Until the listener first reports, m_lifecycle stays empty and the card counts as resumed.
    connect(&m_listener, &AppLifecycleStateListener::lifecycleChanged, this,
            guarded::slot(kName, [this](Qt::ApplicationState state) { lifecycleChanged(state); }));
}

void VideoCardState::setUrl(const QString &url) {
    if (url == m_url)
        return;
    m_url = url;
    inputChanged();
}

void VideoCardState::setCloudport(int cloudport) {
    if (cloudport == m_cloudport)
        return;
    m_cloudport = cloudport;
    inputChanged();
}

void VideoCardState::setVideocodec(int videocodec) {
    if (videocodec == m_videocodec)
        return;
    m_videocodec = videocodec;
    inputChanged();
}

void VideoCardState::setPublicIp(const QString &publicIp) {
    if (publicIp == m_publicIp)
        return;
    m_publicIp = publicIp;
    inputChanged();
}

void VideoCardState::setUsername(const QString &username) {
    if (username == m_username)
        return;
    m_username = username;
    inputChanged();
}

void VideoCardState::setPassword(const QString &password) {
    if (password == m_password)
        return;
    m_password = password;
    inputChanged();
}

void VideoCardState::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
    updateReader();
}

void VideoCardState::setReaders(CameraReaders *readers) {
    if (readers == m_readers)
        return;
    m_readers = readers;
    Q_EMIT readersChanged();
    // Readers from elsewhere: a new reader from there.
    if (m_reader) {
        // The old reader is destroyed at the end of this scope, after readerChanged; updateReader
        // then opens a fresh one from the new readers if the card reads.
        std::unique_ptr<CameraReader> old = std::move(m_reader);
        Q_EMIT readerChanged();
    }
    updateReader();
}

VideoCardState::Type VideoCardState::videoType() const noexcept {
    switch (m_type) {
    case VideoType::Jpeg:
        return Type::Jpeg;
    case VideoType::Rtsp:
        return Type::Rtsp;
    case VideoType::Other:
        break;
    }
    return Type::Other;
}

void VideoCardState::componentComplete() {
    m_complete = true;
    updateReader();
}

void VideoCardState::inputChanged() {
    Q_EMIT inputsChanged();
    recompute();
    updateReader();
}

void VideoCardState::recompute() {
    const QUrl uri = buildCameraUri(m_url, m_cloudport, m_publicIp);
    const VideoType type = videoTypeOf(m_videocodec, uri);
    // Only a real change of address or type emits cameraChanged. A new username emits
    // inputsChanged alone and reaches the running reader as new inputs.
    if (uri == m_cameraUri && type == m_type)
        return;
    m_cameraUri = uri;
    m_type = type;
    Q_EMIT cameraChanged();
}

void VideoCardState::lifecycleChanged(Qt::ApplicationState state) {
    const bool wasResumed = isResumed();
    m_lifecycle = state;
    // Only a change across the active boundary is announced: active to inactive emits, inactive to
    // hidden does not.
    if (wasResumed != isResumed())
        Q_EMIT resumedChanged();
    updateReader();
}

void VideoCardState::updateReader() {
    // The reading flag follows shown and lifecycle even before completion.
    if (isReading() != m_reading) {
        m_reading = isReading();
        Q_EMIT readingChanged();
    }
    // Until the card has all its inputs, nothing is read.
    if (!m_complete)
        return;
    CameraReader::Inputs inputs{m_cameraUri, m_username, m_password};
    const bool wanted = m_reading && m_readers;
    // Same type: the running reader is kept and given the current inputs, even if they are
    // unchanged.
    if (wanted && m_reader && m_reader->type() == m_type) {
        m_reader->setInputs(std::move(inputs));
        return;
    }
    // Not wanted and nothing open: no signal.
    if (!wanted && !m_reader)
        return;
    // The view of the old reader goes with the signal; the old reader after it.
    std::unique_ptr<CameraReader> old = std::move(m_reader);
    // wanted implies m_readers is set here. When the card is hidden, m_reader stays null,
    // readerChanged is sent, and the old reader is destroyed on return.
    if (wanted)
        m_reader = m_readers->open(m_type, std::move(inputs), this);
    Q_EMIT readerChanged();
}
