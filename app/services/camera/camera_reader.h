#pragma once

// The common base of the three camera readers (polled JPEG snapshots, an
// MJPEG stream, an RTSP stream). A reader is no item: it reads its camera and
// keeps the newest picture, and whatever paints pictures follows it. It
// starts reading with start() and stops when it is destroyed; a request
// already under way then lands and is dropped.

#include "services/camera/camera_address.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

class CameraReader : public QObject {
    Q_OBJECT
    // True until the first picture arrives, and again whenever the reader is
    // waiting for its camera.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    // The last answer was not a picture.
    Q_PROPERTY(bool brokenPicture READ isBrokenPicture NOTIFY brokenPictureChanged)
    // The size of the newest picture (empty without one).
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY pictureChanged)

public:
    // What a reader reads: the camera's address and its credentials.
    struct Inputs {
        QUrl uri;
        QString username;
        QString password;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    CameraReader(VideoType type, Inputs inputs, QObject *parent = nullptr);

    VideoType type() const noexcept { return m_type; }

    // Starts reading; called once.
    virtual void start() = 0;

    // New inputs do not interrupt the reading: the reader takes them at its
    // next authentication step (or, for RTSP, at its next attempt).
    const Inputs &inputs() const noexcept { return m_inputs; }
    void setInputs(Inputs inputs) { m_inputs = std::move(inputs); }

    bool isLoading() const noexcept { return m_loading; }
    bool isBrokenPicture() const noexcept { return m_broken; }
    QSize pictureSize() const { return m_picture.size(); }
    // The newest decoded picture; null before the first and after a broken one.
    const QImage &picture() const noexcept { return m_picture; }

Q_SIGNALS:
    void loadingChanged();
    void brokenPictureChanged();
    void pictureChanged();

protected:
    // Shows a decoded picture; a null one shows as a picture that failed to decode.
    void showPicture(QImage picture);
    void setLoading(bool loading);

private:
    VideoType m_type;
    Inputs m_inputs;
    QImage m_picture;
    bool m_loading = true;
    bool m_broken = false;
};
