#pragma once

// Plays a camera's RTSP stream (QtMultimedia, GStreamer backend) into a video
// sink and keeps its newest frame. `loading` is true while the player is not
// playing, and stays true for kHoldLoader after playing starts, so that the
// first frames do not flash. After a player error the stream is opened again
// kRetryDelay later.

#include "services/camera/camera_reader.h"

#include <QMediaPlayer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>

#include <chrono>

class RtspCameraReader : public CameraReader {
    Q_OBJECT
    // The player is opening, buffering or stopped.
    Q_PROPERTY(bool playerLoading READ isPlayerLoading NOTIFY playerLoadingChanged)

public:
    static constexpr std::chrono::milliseconds kHoldLoader{2000};
    static constexpr std::chrono::milliseconds kRetryDelay{7000};

    // The address handed to the player: user information only when both the
    // user name and the password are given.
    static QUrl playerAddress(const QUrl &uri, const QString &username, const QString &password);

    explicit RtspCameraReader(Inputs inputs, QObject *parent = nullptr);
    ~RtspCameraReader() override;

    void start() override;

    bool isPlayerLoading() const noexcept { return m_playerLoading; }

Q_SIGNALS:
    void playerLoadingChanged();

private:
    void openPlayer();
    void playerChanged();
    void updateLoading();
    void frameArrived(const QVideoFrame &frame);
    QString scrubbed(QString text) const;

    QUrl m_address;
    QString m_password; // the player's, kept out of diagnostics
    QMediaPlayer *m_player = nullptr;
    QVideoSink m_sink;
    QTimer m_holdTimer;
    QTimer m_retryTimer;
    bool m_playerLoading = true;
};
