#pragma once

// Reads a camera's MJPEG stream over HTTP and paints each frame as it
// arrives. One GET per connection, signed once after probing the camera; an
// answer that does not begin within kAnswerLimit, a status outside 200 to
// 299, a stream that stalls for kInactivityLimit, ends or breaks counts as an
// error, after which the card probes again kRetryDelay later.

#include "widgets/video/camera_picture_item.h"
#include "widgets/video/mjpeg_stream_parser.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class QNetworkReply;

class MjpegCameraView : public CameraPictureItem {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr std::chrono::milliseconds kAnswerLimit{10000};
    static constexpr std::chrono::milliseconds kRetryDelay{7000};
    static constexpr std::chrono::milliseconds kInactivityLimit{30000};

    explicit MjpegCameraView(QQuickItem *parent = nullptr);
    ~MjpegCameraView() override;

protected:
    void componentComplete() override;

private:
    QCoro::Task<> authenticate();
    void open(const QByteArray &authorization);
    void headersArrived();
    void bytesArrived();
    void failed(const QString &why);
    void closeReply();

    QUrl m_connectUri;
    QNetworkAccessManager m_network;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<MjpegStreamParser> m_parser;
    QTimer m_answerTimer;
    QTimer m_inactivityTimer;
    QTimer m_retryTimer;
    int m_generation = 0;
};
