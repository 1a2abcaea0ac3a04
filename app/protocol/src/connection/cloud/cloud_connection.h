#pragma once

// Remote access through the cloud's message broker (AMQP 0-9-1, TLS). The
// installation writes to exchange X.<id>.OUT, which feeds this user's queue
// Q.<user>; outgoing framed payloads go to X.<id>.IN, routed by a key that
// identifies the addressed function.
//
// The broker library blocks, so every connection runs in a worker thread of
// its own (CloudBrokerWorker); this object, the reader, the tester and the
// events stay on the caller's thread and meet the worker through queued
// signals only. Every connect starts a new session: once it is closed or
// replaced, nothing its worker still sends reaches the reader or the sink.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/utils/completion.h"

#include "build_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CloudBrokerWorker;
class ConnectionTester;
class MotorManager;
class QThread;
class VexoReader;

struct CloudBrokerSettings {
    QString host = QString::fromUtf8(BuildSettings::brokerHost);
    quint16 port = 5671;
    QString vhost = QStringLiteral("root");
    // The platform's trusted roots; the broker's certificate must chain to one
    // of them or to the extra CA. A missing bundle is skipped.
    QString systemCaFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    // One more trusted CA (PEM), for a local simulator or the tests.
    QString extraCaFile;

    int connectionAttempts = 3;
    std::chrono::milliseconds attemptInterval{1500};
    // Time limit of one attempt: TCP connect, TLS handshake and login.
    std::chrono::milliseconds attemptTimeLimit{10000};
    // Time limit of every later broker round trip (declare, bind, close).
    std::chrono::milliseconds rpcTimeLimit{10000};
    // How long close() waits for the broker to confirm; afterwards the
    // worker finishes on its own.
    std::chrono::milliseconds closeTimeLimit{2000};

    int channelMax = 0; // no limit
    int frameMax = 4096;
    // Without heartbeats the broker keeps the connection of a link that died
    // without a word, and its consumer goes on taking every other message of
    // the device's queue from the next connection; with them the broker drops
    // it after two silent periods.
    std::chrono::seconds heartbeat{10};

    // The third field of the handshake: what the client announces itself as.
    QString handshakeClientInfo = QString::fromUtf8(BuildSettings::productVersion);
};

class CloudConnection : public QObject {
    Q_OBJECT
public:
    // `motors`, when given, receives the motor reports of every reader.
    CloudConnection(ConnectionTester &tester, ConnectionEventSink sink,
                    CloudBrokerSettings settings = {}, QObject *parent = nullptr,
                    MotorManager *motors = nullptr);
    ~CloudConnection() override;

    // Opens the broker connection, sets up the queue and sends the handshake.
    // True when the connection is open; false when it failed, the failure
    // having been added to the sink as a ConnectionError, or when it was
    // closed or replaced meanwhile (nothing added then).
    QCoro::Task<bool> connect(QString email, qint64 installationId, QString devicePassword,
                              QString amqpUsername);
    // Frames the payload and publishes it to X.<installationId>.IN with the
    // key <installationId>.<cu>.<type>.<load>.<amqpUsername>. Does nothing
    // while the connection is not open; publish errors are ignored.
    // `published`, when given, runs on this object's thread once the worker
    // has handed the message to the broker connection, or at once when
    // nothing is sent; never once the session has ended.
    void send(const VexoAddress &address, qint64 installationId, QByteArrayView payload,
              const QString &amqpUsername, std::function<void()> published = {});
    // Binds the queue to X.<id>.OUT with "#" once the handshake was answered,
    // waits for the broker's confirmation, then starts the periodic tests.
    QCoro::Task<> bindQueueToAllMessages();
    // Stops the periodic tests, closes the channel and the connection and
    // replaces the reader. Never fails.
    QCoro::Task<> close();

    // Whether the current session's connection is open.
    bool isOpen() const noexcept { return m_open; }
    const VexoReader &reader() const { return *m_reader; }

    static QString exchangeOutName(qint64 installationId);
    static QString exchangeInName(qint64 installationId);
    static QString queueName(const QString &amqpUsername);
    static QString firstBindingKey(qint64 installationId, const QString &amqpUsername);
    static QString handshakeRoutingKey(qint64 installationId);
    static QByteArray handshakeMessage(qint64 installationId, const QString &amqpUsername,
                                       const QString &clientInfo, const QString &email);
    static QString routingKey(qint64 installationId, const VexoAddress &address,
                              const QString &amqpUsername);

private:
    struct WorkerThread {
        quint64 session = 0;
        QPointer<QThread> thread;
        QPointer<CloudBrokerWorker> worker;
        bool closed = false; // its connection is gone
        // The closes waiting for it: true once it has closed.
        std::vector<Completion<bool>> closeWaiters;
    };

    void startWorker(quint64 session, const QString &email, qint64 installationId,
                     const QString &devicePassword, const QString &amqpUsername);
    // Ends the current session: nothing its worker still sends is used, and
    // the worker is asked to close. Returns the session ended (0: none).
    quint64 endSession();
    void renewReader();
    void onSetUpFinished(quint64 session, int failure, const QString &error);
    void onClientError(quint64 session, const QString &error);
    void onPublished(quint64 session, quint64 ticket);
    // Completes every bind the current session waits for with false.
    void failBinds();
    // The record of the session's worker while its connection is not closed.
    WorkerThread *runningWorker(quint64 session);

    ConnectionTester &m_tester;
    ConnectionEventSink m_sink;
    CloudBrokerSettings m_settings;
    MotorManager *m_motors;
    std::unique_ptr<VexoReader> m_reader;

    quint64 m_session = 0; // the current session; 0 while closed
    quint64 m_lastSession = 0;
    bool m_open = false;   // set up: exchange in and the queue exist
    bool m_failed = false; // the session has reported its error
    // What the current session's connect and binds wait for. Each is
    // completed once: by the worker's answer, or with false when the
    // session ends first.
    std::optional<Completion<bool>> m_setUp;
    std::deque<Completion<bool>> m_binds; // in the order the worker answers
    // What runs once the worker has published the message of that ticket.
    std::deque<std::pair<quint64, std::function<void()>>> m_publishWaiters;
    quint64 m_lastTicket = 0;
    QPointer<CloudBrokerWorker> m_worker;
    // Every worker thread still running, also those of ended sessions.
    QList<WorkerThread> m_threads;
};
