/*
 * Plays an RTSP stream through a QMediaPlayer whose output is a QVideoSink held by the reader, and
 * turns each frame from the sink into a picture. openPlayer, called from start and from the retry
 * timer, replaces any current player with a new one and connects its state signals to
 * playerChanged. Its error signal logs a scrubbed message and arms the retry. playerChanged
 * derives m_playerLoading from the playback state and the media status, and updateLoading combines
 * it with the hold timer into the reader's loading flag. m_address and m_password are kept so that
 * scrubbed can strip the credentials from any player text.
 */
#include "services/camera/rtsp_camera_reader.h"

#include "protocol/src/api/http_client.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QVideoFrame>

namespace {

constexpr const char *kRtspReaderName = "VideoCardRtsp";

} // namespace

QUrl RtspCameraReader::playerAddress(const QUrl &uri, const QString &username,
                                     const QString &password) {
    QUrl address = uri.adjusted(QUrl::RemoveUserInfo);
    if (!username.isEmpty() && !password.isEmpty()) {
        // The player (GStreamer's rtspsrc) takes RTSP credentials only in the
        // address; that address is never printed (see scrubbed()).
        address.setUserName(username);
        address.setPassword(password);
    }
    return address;
}

RtspCameraReader::RtspCameraReader(Inputs inputs, QObject *parent)
    : CameraReader(VideoType::Rtsp, std::move(inputs), parent) {
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldLoader);
    m_holdTimer.setTimerType(Qt::PreciseTimer);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryDelay);
    m_retryTimer.setTimerType(Qt::PreciseTimer);
    // When the hold ends, updateLoading clears the loader if the player is still playing.
    connect(&m_holdTimer, &QTimer::timeout, this,
            guarded::slot(kRtspReaderName, [this](auto &&...) { updateLoading(); }));
    connect(&m_retryTimer, &QTimer::timeout, this,
            guarded::slot(kRtspReaderName, [this](auto &&...) { openPlayer(); }));
    connect(
        &m_sink, &QVideoSink::videoFrameChanged, this,
        guarded::slot(kRtspReaderName, [this](const QVideoFrame &frame) { frameArrived(frame); }));
}

RtspCameraReader::~RtspCameraReader() {
    // Stop first, then release the player.
    if (m_player) {
        // Disconnected first, so the state changes that stop emits do not reach playerChanged
        // during destruction.
        m_player->disconnect(this);
        m_player->stop();
        delete m_player;
    }
}

void RtspCameraReader::start() {
    guarded::run(kRtspReaderName, [this] { openPlayer(); });
}

void RtspCameraReader::openPlayer() {
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
        // The old player is released later through the event loop, while the new one is created at
        // once.
        m_player->deleteLater();
    }
    m_address = playerAddress(inputs().uri, inputs().username, inputs().password);
    // Kept alongside the address so that scrubbed can remove the password even where it appears
    // outside a URL.
    m_password = inputs().password;
    m_player = new QMediaPlayer(this);
    m_player->setVideoOutput(&m_sink);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this,
            guarded::slot(kRtspReaderName, [this](auto &&...) { playerChanged(); }));
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            guarded::slot(kRtspReaderName, [this](auto &&...) { playerChanged(); }));
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            guarded::slot(kRtspReaderName, [this](QMediaPlayer::Error, const QString &text) {
                qCWarning(lcCamera).noquote()
                    << kRtspReaderName << redactedUrl(m_address).toDisplayString()
                    << scrubbed(text);
                // Each error restarts the timer, so a burst of errors leads to one reopen,
                // kRetryDelay after the last of them.
                m_retryTimer.start();
            }));
    m_player->setSource(m_address);
    m_player->play();
}

void RtspCameraReader::playerChanged() {
    const bool playing = m_player->playbackState() == QMediaPlayer::PlayingState &&
                         (m_player->mediaStatus() == QMediaPlayer::BufferedMedia ||
                          m_player->mediaStatus() == QMediaPlayer::LoadedMedia);
    // Playing with the media buffered or loaded counts as not loading, and so does end of media.
    // Every other combination, such as playing while still buffering, counts as loading.
    const bool loading = !playing && m_player->mediaStatus() != QMediaPlayer::EndOfMedia;
    if (loading == m_playerLoading)
        return;
    m_playerLoading = loading;
    Q_EMIT playerLoadingChanged();
    // Starting the hold only on the change to not loading keeps loading true for kHoldLoader after
    // playback begins.
    if (!loading)
        m_holdTimer.start();
    updateLoading();
}

void RtspCameraReader::updateLoading() {
    setLoading(m_playerLoading || m_holdTimer.isActive());
}

void RtspCameraReader::frameArrived(const QVideoFrame &frame) {
    QImage picture = frame.toImage();
    if (picture.isNull())
        return;
    // Read before showPicture, so updateLoading runs only when a picture arrives while the reader
    // is still marked loading.
    const bool wasLoading = isLoading();
    showPicture(std::move(picture));
    // A picture does not end the loader: only the player's state does.
    if (wasLoading)
        updateLoading();
}

// The player's texts may quote its address: never with the credentials.
QString RtspCameraReader::scrubbed(QString text) const {
    // Both the plain and the fully encoded forms of the address are replaced, since the player's
    // text may quote either one.
    text.replace(m_address.toString(), redactedUrl(m_address).toString());
    text.replace(m_address.toString(QUrl::FullyEncoded),
                 redactedUrl(m_address).toString(QUrl::FullyEncoded));
    if (!m_password.isEmpty()) {
        text.replace(m_password, QStringLiteral("***"));
        // A password such as p@ss is also masked in its percent-encoded form, p%40ss.
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(m_password)),
                     QStringLiteral("***"));
    }
    return text;
}
