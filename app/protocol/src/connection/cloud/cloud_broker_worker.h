#pragma once

// One broker connection, driven by blocking rabbitmq-c calls in a thread of
// its own. The worker is moved to that thread and reports only through its
// signals; its owner calls its slots through queued invocations, and deletes
// it once the thread has finished.

#include "protocol/src/connection/cloud/cloud_connection.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QSocketNotifier;
class QTimer;
struct amqp_connection_state_t_;

// What one connection needs to know. `password` is a secret: it goes to the
// login and nowhere else.
struct CloudBrokerTarget {
    CloudBrokerSettings settings;
    QString user;
    QString password;
    QString exchangeOut;
    QString exchangeIn;
    QString queue;
    QString firstBindingKey;
    QString handshakeRoutingKey;
    QByteArray handshake;
};

// Why a set-up failed.
enum class CloudSetUpFailure {
    none,
    accessRefused, // the broker answered a step with reply code 403
    connect,       // unreachable, TLS, a missing exchange, any other step
    queue,         // consuming the queue could not start
};

class CloudBrokerWorker : public QObject {
    Q_OBJECT
public:
    explicit CloudBrokerWorker(CloudBrokerTarget target);
    ~CloudBrokerWorker() override;

    // May be called from any thread: the set-up stops at its next step and
    // the connection is closed without waiting for the broker.
    void requestStop() noexcept { m_stopRequested = true; }

    // In the worker's thread. Connects, sets up the queue, sends the
    // handshake and starts consuming; setUpFinished tells how it went.
    Q_INVOKABLE void run();
    // Answers published(ticket) once the message is written, unless the
    // ticket is 0; nothing when the connection is not ready.
    Q_INVOKABLE void publish(const QString &routingKey, const QByteArray &body, quint64 ticket = 0);
    // Binds the queue to the OUT exchange with "#"; answers allMessagesBound.
    Q_INVOKABLE void bindAllMessages();
    // Closes the channel and the connection, waiting for the broker at most
    // the close time limit, then ends the thread.
    Q_INVOKABLE void shutdown();

Q_SIGNALS:
    void setUpFinished(CloudSetUpFailure failure, const QString &error);
    void messageReceived(const QByteArray &body);
    // The open connection failed; the worker has stopped.
    void clientError(const QString &error);
    void allMessagesBound(bool ok);
    void published(quint64 ticket);
    // The connection is gone and the thread is ending.
    void closed();

private:
    struct StepError {
        CloudSetUpFailure failure = CloudSetUpFailure::connect;
        QString text;
        bool retry = false; // worth another connection attempt
    };

    bool setUp(StepError &error);
    bool openConnection(StepError &error);
    bool configureTls(void *socket, StepError &error);
    bool checkReply(const QString &step, StepError &error);
    void drain();
    void fail(const QString &error);
    void finish(bool graceful);
    bool waitBeforeNextAttempt();

    CloudBrokerTarget m_target;
    amqp_connection_state_t_ *m_connection = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_heartbeatTick = nullptr;
    bool m_ready = false; // set up and consuming
    bool m_channelOpen = false;
    bool m_brokerGone = false; // the broker closed the connection
    bool m_finished = false;
    std::atomic<bool> m_stopRequested{false};
};
