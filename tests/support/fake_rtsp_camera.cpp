/*
 * Runs the RTSP peer as a child process for one test and kills it in stop() or in the destructor.
 */
#include "support/fake_rtsp_camera.h"
#include "support/test_support.h"

namespace testsupport {

FakeRtspCamera::~FakeRtspCamera() {
    stop();
}

bool FakeRtspCamera::start(const QString &host, const QStringList &options) {
    m_host = host;
    m_port = startPortPeer(m_process, QStringLiteral(FENWA_PEERS_DIR "/fake_rtsp_camera.py"),
                           QStringList{QStringLiteral("--host"), host} + options);
    // A port of 0 counts as a failed start; url() would then carry port 0.
    return m_port != 0;
}

void FakeRtspCamera::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QUrl FakeRtspCamera::url() const {
    return QUrl(QStringLiteral("rtsp://%1:%2/stream").arg(m_host).arg(m_port));
}

} // namespace testsupport
