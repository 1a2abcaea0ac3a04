/*
 * Keeps one TCP link to a unit at a time, on a fixed port. connect() ends any earlier session,
 * starts a socket and suspends on a ConnectWait until the socket connects, fails or times out;
 * only then are readyRead and errorOccurred wired to the current reader and the tester started.
 * Each session has a number that every deferred callback carries. endSession() bumps it, swaps in
 * a fresh reader and aborts the socket, so work left over from an older socket or an older
 * connect() sees a different number and does nothing.
 */
#include "protocol/src/connection/local_connection.h"

#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "utils/guarded.h"

#include <QDebug>
#include <QTcpSocket>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace {

enum class ConnectOutcome { connected, failed, timedOut };

// Waits until a connecting socket is connected, has failed (also by being
// aborted or destroyed) or has run out of time. The coroutine resumes in a
// later turn of the event loop, never inside the socket's own signal.
class ConnectWait {
public:
    ConnectWait(QTcpSocket *socket, std::chrono::milliseconds limit)
        : m_state(std::make_shared<State>()) {
        m_state->socket = socket;
        m_state->limit = limit;
    }

    // Settles without suspending when connectToHost() has already finished: a socket that is gone
    // or back to unconnected counts as failed, and a connected one as connected. Any other state
    // suspends.
    bool await_ready() {
        const QPointer<QTcpSocket> &socket = m_state->socket;
        if (!socket || socket->state() == QAbstractSocket::UnconnectedState)
            m_state->outcome = ConnectOutcome::failed;
        else if (socket->state() == QAbstractSocket::ConnectedState)
            m_state->outcome = ConnectOutcome::connected;
        else
            return false;
        return true;
    }

    // Every slot captures the raw State pointer and is bound to `state->context`, so the slots are
    // cut when the State is destroyed along with the wait.
    void await_suspend(std::coroutine_handle<> awaiting) {
        State *state = m_state.get();
        state->awaiting = awaiting;
        state->timer.setSingleShot(true);
        state->timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&state->timer, &QTimer::timeout, &state->context,
                         [state] { state->finish(ConnectOutcome::timedOut); });
        QObject::connect(state->socket, &QAbstractSocket::connected, &state->context,
                         [state] { state->finish(ConnectOutcome::connected); });
        // A change back to unconnected covers both a failed connect attempt and an abort() from
        // endSession() while waiting.
        QObject::connect(state->socket, &QAbstractSocket::stateChanged, &state->context,
                         [state](QAbstractSocket::SocketState socketState) {
                             if (socketState == QAbstractSocket::UnconnectedState)
                                 state->finish(ConnectOutcome::failed);
                         });
        QObject::connect(state->socket, &QObject::destroyed, &state->context,
                         [state] { state->finish(ConnectOutcome::failed); });
        state->timer.start(state->limit);
    }

    ConnectOutcome await_resume() const noexcept { return m_state->outcome; }

private:
    struct State {
        // Only the first of timeout, connect, failure or destruction counts: later calls see
        // `finished` and return, so the coroutine is resumed exactly once.
        void finish(ConnectOutcome result) {
            if (finished)
                return;
            finished = true;
            outcome = result;
            timer.stop();
            QObject::disconnect(socket, nullptr, &context, nullptr);
            QTimer::singleShot(0, [handle = awaiting] { handle.resume(); });
        }

        QPointer<QTcpSocket> socket;
        std::chrono::milliseconds limit{};
        QObject context; // ends the connections above with the wait
        QTimer timer;
        std::coroutine_handle<> awaiting;
        ConnectOutcome outcome = ConnectOutcome::failed;
        bool finished = false;
    };

    std::shared_ptr<State> m_state;
};

// Errors the operating system reports for a connect.
bool isOperatingSystemError(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketAccessError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::AddressInUseError:
    case QAbstractSocket::SocketAddressNotAvailableError:
        return true;
    default:
        return false;
    }
}

} // namespace

LocalConnection::LocalConnection(ConnectionTester &tester, ConnectionEventSink sink,
                                 MotorManager *motors, LocalConnectionTiming timing,
                                 QObject *parent)
    : QObject(parent)
    , m_tester(tester)
    , m_sink(std::move(sink))
    , m_motors(motors)
    , m_timing(timing)
    , m_reader(std::make_unique<VexoReader>(m_sink, m_motors)) {}

// abort() drops unsent data at once, rather than waiting for it to be written as close() would.
LocalConnection::~LocalConnection() {
    if (m_socket)
        m_socket->abort();
}

QCoro::Task<bool> LocalConnection::connect(QString ipAddress) {
    // Bumping the session first makes any earlier connect() that is still waiting return false
    // when it resumes.
    endSession();
    const std::uint64_t session = m_session;
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    // Frames are small and paced; Nagle's algorithm would bunch them up.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->connectToHost(ipAddress, port);

    QPointer<LocalConnection> self(this);
    ConnectWait wait(socket, m_timing.connectTimeout);
    const ConnectOutcome outcome = co_await wait;
    // `self` is checked first because m_session cannot be read once this object has been
    // destroyed.
    if (!self || session != m_session)
        co_return false; // closed or replaced meanwhile; endSession() dropped the socket

    if (outcome != ConnectOutcome::connected) {
        const QAbstractSocket::SocketError error = socket->error();
        ConnectionError event;
        // A timeout reported by the socket itself is treated like the wait's own timeout, so both
        // give socketConnectTimeout.
        if (outcome == ConnectOutcome::timedOut || error == QAbstractSocket::SocketTimeoutError) {
            event = {ConnectionErrorType::socketConnectTimeout,
                     QStringLiteral("Connection timed out")};
        } else {
            event = {isOperatingSystemError(error) ? ConnectionErrorType::socketConnectOS
                                                   : ConnectionErrorType::socketConnect,
                     socket->errorString()};
        }
        // The event is built before endSession(), which aborts and releases the socket whose error
        // it reads.
        endSession();
        m_sink(std::move(event));
        co_return false;
    }

    QObject::connect(socket, &QIODevice::readyRead, this, [this, session] {
        guarded::run("local connection read", [&] { onReadyRead(session); });
    });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, this, [this, session] {
        guarded::run("local connection error", [&] { onSocketError(session); });
    });
    m_subscribed = true;
    m_tester.startPeriodicIntervalTests();
    // Bytes that came with the handshake have not signalled readyRead to us.
    if (socket->bytesAvailable() > 0)
        onReadyRead(session);
    co_return true;
}

void LocalConnection::send(QByteArrayView payload) {
    // Payloads sent before connect() has finished, or after the socket has dropped, are discarded
    // without any event.
    if (!m_socket || !m_subscribed || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    m_socket->write(wrapMessage(payload));
    // Now rather than in a later turn of the event loop: the subscribe queue
    // paces from the moment a frame has left.
    m_socket->flush();
}

// Reports nothing to the sink; a connect() that is still waiting is resumed by the abort and
// returns false.
QCoro::Task<> LocalConnection::close() {
    endSession();
    m_tester.stopConnectionTests();
    co_return;
}

bool LocalConnection::isOpen() const {
    return m_socket && m_subscribed && m_socket->state() == QAbstractSocket::ConnectedState;
}

void LocalConnection::endSession() {
    // Incremented before anything else, so that a connect() resumed by the abort below already
    // sees a different session.
    ++m_session;
    // A fresh reader: no half frame or flag of this session survives.
    m_reader->dispose();
    m_reader = std::make_unique<VexoReader>(m_sink, m_motors);
    m_subscribed = false;
    if (QTcpSocket *socket = m_socket.data()) {
        m_socket = nullptr;
        // Disconnected before abort(), so that the errors and state changes it emits reach no slot
        // of this object.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}

void LocalConnection::onReadyRead(std::uint64_t session) {
    // Signals queued before endSession() carry an old session number and are dropped here.
    if (session != m_session || !m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (!bytes.isEmpty())
        m_reader->handleLocalMessage(bytes);
}

void LocalConnection::onSocketError(std::uint64_t session) {
    if (session != m_session || !m_socket)
        return;
    // The peer closing the socket is not an error here: the next connection
    // test notices the silence.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    // Any other error is reported but does not end the session: the socket stays until close() or
    // the next connect().
    m_sink(ConnectionError{ConnectionErrorType::socketSubscriptionError, m_socket->errorString()});
}
