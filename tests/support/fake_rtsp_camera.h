#pragma once

// Runs tests/peers/fake_rtsp_camera.py (GStreamer's RTSP server) on a loopback
// address for one test.

#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace testsupport {

class FakeRtspCamera {
public:
    FakeRtspCamera() = default;
    ~FakeRtspCamera();
    FakeRtspCamera(const FakeRtspCamera &) = delete;
    FakeRtspCamera &operator=(const FakeRtspCamera &) = delete;

    // Starts the server on host with the given options (see
    // fake_rtsp_camera.py --help); false when it cannot run here (no Python
    // GObject bindings or no RTSP server library).
    bool start(const QString &host, const QStringList &options = {});
    void stop();

    // rtsp://host:port/stream
    QUrl url() const;

private:
    QProcess m_process;
    QString m_host;
    quint16 m_port = 0;
};

} // namespace testsupport
