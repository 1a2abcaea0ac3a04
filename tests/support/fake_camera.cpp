#include "support/fake_camera.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>

namespace testsupport {

FakeCamera::~FakeCamera() {
    stop();
}

bool FakeCamera::start(const QString &host, const QStringList &options) {
    // The system interpreter first: it starts much faster than a version-manager shim.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() || !m_dir.isValid())
        return false;
    m_host = host;
    QStringList arguments{QStringLiteral(FENWA_PEERS_DIR "/fake_camera.py"),
                          QStringLiteral("--host"), host, QStringLiteral("--log"),
                          m_dir.filePath(QStringLiteral("requests.jsonl"))};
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

void FakeCamera::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QUrl FakeCamera::url(const QString &pathAndQuery) const {
    return QUrl(QStringLiteral("http://%1:%2%3").arg(m_host).arg(m_port).arg(pathAndQuery));
}

QList<QJsonObject> FakeCamera::requests() const {
    QList<QJsonObject> result;
    QFile file(m_dir.filePath(QStringLiteral("requests.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

} // namespace testsupport
