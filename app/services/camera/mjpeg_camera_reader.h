#pragma once

// Reads a camera's MJPEG stream over HTTP, frame by frame as they arrive.
// One GET per connection, signed once after probing the camera; an answer
// that does not begin within kAnswerLimit, a status outside 200 to 299, a
// stream that stalls for kInactivityLimit, ends or breaks counts as an
// error, after which the reader probes again kRetryDelay later.

#include "services/camera/camera_reader.h"
#include "services/camera/mjpeg_stream_parser.h"
#include "services/camera_service.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

class MjpegCameraReader : public CameraReader {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kAnswerLimit{10000};
    static constexpr std::chrono::milliseconds kRetryDelay{7000};
    static constexpr std::chrono::milliseconds kInactivityLimit{30000};

    MjpegCameraReader(QNetworkAccessManager &network, CameraService service, Inputs inputs,
                      QObject *parent = nullptr);
    ~MjpegCameraReader() override;

    void start() override;

private:
    QCoro::Task<> authenticate();
    void open(const QByteArray &authorization);
    void headersArrived();
    void bytesArrived();
    void failed(const QString &why);
    void closeReply();

    QPointer<QNetworkAccessManager> m_network;
    CameraService m_service;
    QUrl m_connectUri;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<MjpegStreamParser> m_parser;
    QTimer m_answerTimer;
    QTimer m_inactivityTimer;
    QTimer m_retryTimer;
    int m_generation = 0;
};
