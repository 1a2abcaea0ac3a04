/*
 * Runs the fake camera peer as a child process whose log of seen requests lives as JSON lines in a
 * temporary directory this object owns, and reads that log back on each call. start puts host and
 * log path ahead of the caller's options; the destructor kills the process.
 */
#include "support/fake_camera.h"
#include "support/test_support.h"

#include <QFile>
#include <QJsonDocument>

namespace testsupport {

FakeCamera::~FakeCamera() {
    stop();
}

bool FakeCamera::start(const QString &host, const QStringList &options) {
    // Without the temporary directory there is no place for the log, so the peer is not started.
    if (!m_dir.isValid())
        return false;
    m_host = host;
    m_port = startPortPeer(m_process, QStringLiteral(FENWA_PEERS_DIR "/fake_camera.py"),
                           QStringList{QStringLiteral("--host"), host, QStringLiteral("--log"),
                                       m_dir.filePath(QStringLiteral("requests.jsonl"))} +
                               options);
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
    // A log that cannot be opened gives an empty list.
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Blank lines are skipped; a line that is not a JSON object yields an empty object.
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

} // namespace testsupport
