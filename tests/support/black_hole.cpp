/*
 * Fills the queue of a listener that does not accept, using loopback connects, until one connect
 * no longer completes within 300 ms. open reports that stall as success. If all eight connects
 * complete, open fails with an error. The completed connects are kept in m_fillers so that they
 * keep taking up the queue.
 */
#include "support/black_hole.h"

#include <QHostAddress>

namespace testsupport {

bool BlackHole::open(const QString &host, quint16 port) {
    m_server.setListenBacklogSize(0);
    if (!m_server.listen(QHostAddress(host), port)) {
        m_error = m_server.errorString();
        return false;
    }
    // Accepting would make room in the queue again.
    m_server.pauseAccepting();
    for (int i = 0; i < 8; ++i) {
        auto probe = std::make_unique<QTcpSocket>();
        probe->connectToHost(QHostAddress(host), port);
        if (!probe->waitForConnected(300)) {
            probe->abort();
            // This stalled connect is aborted; the ones that completed stay queued.
            return true;
        }
        m_fillers.push_back(std::move(probe));
    }
    m_error = QStringLiteral("connects to a full accept queue still succeed");
    return false;
}

} // namespace testsupport
