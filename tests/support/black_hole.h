#pragma once

// Loopback stand-ins for hosts that never answer a connect, so that connect
// time limits can be tested without leaving the machine.

#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <vector>

namespace testsupport {

// A listening socket with a backlog of 0 that never accepts, its queue
// filled: the kernel drops further SYNs, so a connect to it hangs in
// SYN-SENT as if the host were gone.
class BlackHole {
public:
    // False (see errorString) when connects still got through. Port 0 picks
    // a free one.
    bool open(const QString &host, quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_error; }

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    QString m_error;
};

} // namespace testsupport
