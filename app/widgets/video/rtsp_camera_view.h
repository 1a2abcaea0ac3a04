#pragma once

// Plays a camera's RTSP stream (QtMultimedia, GStreamer backend) and paints
// its frames. `loading` is true while the player is not playing, and stays
// true for kHoldLoader after playing starts, so that the first frames do not
// flash. After a player error the stream is opened again kRetryDelay later.

#include "widgets/video/camera_picture_item.h"

#include <QMediaPlayer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

#include <chrono>

class RtspCameraView : public CameraPictureItem {
    Q_OBJECT
    QML_ELEMENT
    // The player is opening, buffering or stopped.
    Q_PROPERTY(bool playerLoading READ isPlayerLoading NOTIFY playerLoadingChanged)

public:
    static constexpr std::chrono::milliseconds kHoldLoader{2000};
    static constexpr std::chrono::milliseconds kRetryDelay{7000};

    // The address handed to the player: user information only when both the
    // user name and the password are given.
    static QUrl playerAddress(const QUrl &uri, const QString &username, const QString &password);

    explicit RtspCameraView(QQuickItem *parent = nullptr);
    ~RtspCameraView() override;

    bool isPlayerLoading() const noexcept { return m_playerLoading; }

Q_SIGNALS:
    void playerLoadingChanged();

protected:
    void componentComplete() override;

private:
    void start();
    void playerChanged();
    void updateLoading();
    void frameArrived(const QVideoFrame &frame);
    QString scrubbed(QString text) const;

    QUrl m_address;
    QMediaPlayer *m_player = nullptr;
    QVideoSink m_sink;
    QTimer m_holdTimer;
    QTimer m_retryTimer;
    bool m_playerLoading = true;
};
