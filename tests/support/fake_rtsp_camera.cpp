#include "support/fake_rtsp_camera.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace testsupport {

FakeRtspCamera::~FakeRtspCamera() {
    stop();
}

bool FakeRtspCamera::start(const QString &host, const QStringList &options) {
    // The system interpreter: it has the GObject bindings.
    const QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        return false;
    m_host = host;
    QStringList arguments{QStringLiteral(FENWA_PEERS_DIR "/fake_rtsp_camera.py"),
                          QStringLiteral("--host"), host};
    arguments += options;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(python, arguments);
    if (!m_process.waitForStarted(10000))
        return false;

    const QDeadlineTimer deadline(15000);
    QByteArray output;
    while (!output.contains('\n') && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        output += m_process.readAllStandardOutput();
    }
    const QList<QByteArray> words = output.trimmed().split(' ');
    if (words.size() != 2 || words[0] != "READY")
        return false;
    m_port = quint16(words[1].toUInt());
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
