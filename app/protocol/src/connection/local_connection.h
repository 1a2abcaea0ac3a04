#pragma once

// Direct TCP connection to a unit on the LAN. Bytes read go to the reader,
// payloads are framed and written, socket errors surface as ConnectionError
// events, and the tester probes the link while it is up. One object is
// reused across any number of connect/close cycles.
//
// Every connect() starts a new session with a fresh reader: a socket of an
// older session is gone for good, and nothing it still delivers reaches the
// reader or the event sink.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/incoming/vexo_reader.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>

class ConnectionTester;
class MotorManager;
class QTcpSocket;

struct LocalConnectionTiming {
    std::chrono::milliseconds connectTimeout{5000};
};

class LocalConnection : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 port = 55956;
    static constexpr std::chrono::milliseconds _connectTimeout{5000};

    LocalConnection(ConnectionTester &tester, ConnectionEventSink sink,
                    MotorManager *motors = nullptr, LocalConnectionTiming timing = {},
                    QObject *parent = nullptr);
    ~LocalConnection() override;

    // Opens the connection to `ipAddress` (an IPv4 address or a host name).
    // True once open; false when it failed, the failure then having been
    // reported as a ConnectionError, or when close() or another connect()
    // came first, which reports nothing.
    QCoro::Task<bool> connect(QString ipAddress);
    // Frames the payload and hands it to the operating system before it
    // returns; nothing while not open.
    void send(QByteArrayView payload);
    // Ends the session: drops the reader (and any half frame), stops the
    // periodic tests and closes the socket.
    QCoro::Task<> close();

    bool isOpen() const;
    const VexoReader &reader() const noexcept { return *m_reader; }

private:
    void endSession();
    void onReadyRead(std::uint64_t session);
    void onSocketError(std::uint64_t session);

    ConnectionTester &m_tester;
    ConnectionEventSink m_sink;
    MotorManager *m_motors;
    LocalConnectionTiming m_timing;
    std::unique_ptr<VexoReader> m_reader;
    QPointer<QTcpSocket> m_socket;
    bool m_subscribed = false; // the socket's data goes to the reader
    std::uint64_t m_session = 0;
};
