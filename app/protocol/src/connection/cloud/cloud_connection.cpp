#include "protocol/src/connection/cloud/cloud_connection.h"

#include "protocol/src/connection/cloud/cloud_broker_worker.h"
#include "protocol/src/connection/connection_options.h"
#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/incoming/vexo_reader.h"
#include "protocol/src/connection/utils/kmr_message_converter.h"
#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>
#include <QTimer>

CloudConnection::CloudConnection(ConnectionTester &tester, ConnectionEventSink sink,
                                 CloudBrokerSettings settings, QObject *parent,
                                 MotorManager *motors)
    : QObject(parent)
    , m_tester(tester)
    , m_sink(std::move(sink))
    , m_settings(std::move(settings))
    , m_motors(motors) {
    renewReader();
}

CloudConnection::~CloudConnection() {
    endSession();
    // Give the workers a moment to say goodbye to the broker; one stuck in a
    // blocking call is left to finish on its own.
    const QDeadlineTimer deadline(m_settings.closeTimeLimit);
    for (const WorkerThread &running : std::as_const(m_threads)) {
        if (!running.thread)
            continue;
        if (running.worker) {
            running.worker->requestStop();
            QMetaObject::invokeMethod(running.worker.data(), &CloudBrokerWorker::shutdown,
                                      Qt::QueuedConnection);
        }
        if (running.thread->wait(deadline)) {
            delete running.worker.data();
            delete running.thread.data();
        }
    }
}

QString CloudConnection::exchangeOutName(qint64 installationId) {
    return QStringLiteral("X.%1.OUT").arg(installationId);
}

QString CloudConnection::exchangeInName(qint64 installationId) {
    return QStringLiteral("X.%1.IN").arg(installationId);
}

QString CloudConnection::queueName(const QString &amqpUsername) {
    return QStringLiteral("Q.") + amqpUsername;
}

QString CloudConnection::firstBindingKey(qint64 installationId, const QString &amqpUsername) {
    return QStringLiteral("%1.%2").arg(installationId).arg(queueName(amqpUsername));
}

QString CloudConnection::handshakeRoutingKey(qint64 installationId) {
    return QStringLiteral("%1.handshake.fenwa").arg(installationId);
}

QByteArray CloudConnection::handshakeMessage(qint64 installationId, const QString &amqpUsername,
                                             const QString &clientInfo, const QString &email) {
    return QStringLiteral("%1;KMR%2;%3;%4")
        .arg(firstBindingKey(installationId, amqpUsername))
        .arg(vexoKmrNumber)
        .arg(clientInfo, email)
        .toUtf8();
}

QString CloudConnection::routingKey(qint64 installationId, const VexoAddress &address,
                                    const QString &amqpUsername) {
    return QStringLiteral("%1.%2.%3.%4.%5")
        .arg(installationId)
        .arg(address.centralUnit)
        .arg(address.vexoFunctionType)
        .arg(address.load)
        .arg(amqpUsername);
}

QCoro::Task<bool> CloudConnection::connect(QString email, qint64 installationId,
                                           QString devicePassword, QString amqpUsername) {
    qCInfo(lcCloud).noquote() << "connecting to cloud broker";
    endSession();
    // Every session reads with a fresh reader, also when it replaces one
    // without a close or starts while a close still waits for its worker.
    renewReader();
    const quint64 session = ++m_lastSession;
    m_session = session;
    m_failed = false;
    const Completion<bool> setUp(this);
    m_setUp = setUp;
    startWorker(session, email, installationId, devicePassword, amqpUsername);

    if (!co_await setUp)
        co_return false;
    // Closed or replaced meanwhile: not open, whatever the worker said.
    co_return m_session == session;
}

void CloudConnection::startWorker(quint64 session, const QString &email, qint64 installationId,
                                  const QString &devicePassword, const QString &amqpUsername) {
    CloudBrokerTarget target;
    target.settings = m_settings;
    target.user = amqpUsername;
    target.password = devicePassword;
    target.exchangeOut = exchangeOutName(installationId);
    target.exchangeIn = exchangeInName(installationId);
    target.queue = queueName(amqpUsername);
    target.firstBindingKey = firstBindingKey(installationId, amqpUsername);
    target.handshakeRoutingKey = handshakeRoutingKey(installationId);
    target.handshake =
        handshakeMessage(installationId, amqpUsername, m_settings.handshakeClientInfo, email);

    auto *thread = new QThread;
    auto *worker = new CloudBrokerWorker(std::move(target));
    worker->moveToThread(thread);

    // Everything the worker says arrives here queued, tagged with its session;
    // what belongs to an ended session is dropped.
    QObject::connect(worker, &CloudBrokerWorker::setUpFinished, this,
                     [this, session](CloudSetUpFailure failure, const QString &error) {
                         guarded::run("cloud broker set-up result",
                                      [&] { onSetUpFinished(session, int(failure), error); });
                     });
    QObject::connect(worker, &CloudBrokerWorker::messageReceived, this,
                     [this, session](const QByteArray &body) {
                         guarded::run("cloud broker message", [&] {
                             if (session == m_session && !m_failed)
                                 m_reader->handleCloudMessage(body);
                         });
                     });
    QObject::connect(worker, &CloudBrokerWorker::clientError, this,
                     [this, session](const QString &error) {
                         guarded::run("cloud broker error", [&] { onClientError(session, error); });
                     });
    QObject::connect(worker, &CloudBrokerWorker::published, this, [this, session](quint64 ticket) {
        guarded::run("cloud broker published", [&] { onPublished(session, ticket); });
    });
    QObject::connect(worker, &CloudBrokerWorker::allMessagesBound, this, [this, session](bool ok) {
        guarded::run("cloud broker binding result", [&] {
            // One answer per request, in order.
            if (session != m_session || m_binds.empty())
                return;
            const Completion<bool> bound = m_binds.front();
            m_binds.pop_front();
            bound.complete(ok);
        });
    });
    QObject::connect(worker, &CloudBrokerWorker::closed, this, [this, session] {
        guarded::run("cloud broker closed", [&] {
            // A worker that stopped without a close request has already said
            // why (set-up failure or client error); wake whoever still waits.
            for (WorkerThread &running : m_threads) {
                if (running.session != session)
                    continue;
                running.closed = true;
                for (const Completion<bool> &waiter : std::exchange(running.closeWaiters, {}))
                    waiter.complete(true);
            }
            if (session == m_session)
                failBinds();
        });
    });

    // The thread object lives here; once the thread has ended nothing runs in
    // it any more and both can go, whether or not this connection still exists.
    QObject::connect(thread, &QThread::finished, thread, [thread, worker] {
        delete worker;
        thread->deleteLater();
    });

    m_worker = worker;
    m_threads.removeIf([](const WorkerThread &w) { return w.thread.isNull(); });
    m_threads.append({session, thread, worker, false, {}});
    thread->start();
    QMetaObject::invokeMethod(worker, &CloudBrokerWorker::run, Qt::QueuedConnection);
}

void CloudConnection::onSetUpFinished(quint64 session, int failure, const QString &error) {
    if (session != m_session)
        return;
    // The sink below may already start the next session.
    const std::optional<Completion<bool>> setUp = std::exchange(m_setUp, std::nullopt);
    const auto kind = CloudSetUpFailure(failure);
    if (kind == CloudSetUpFailure::none) {
        m_open = true;
        // An installation that never answers the handshake must not look
        // connected for ever: its reply is the first test's answer.
        m_tester.expectResponse();
        if (setUp)
            setUp->complete(true);
        return;
    }
    m_failed = true;
    ConnectionErrorType type = ConnectionErrorType::amqpConnect;
    if (kind == CloudSetUpFailure::accessRefused)
        type = ConnectionErrorType::accessRefusedError;
    else if (kind == CloudSetUpFailure::queue)
        type = ConnectionErrorType::amqpQueue;
    qCWarning(lcCloud).noquote() << "cloud broker connection failed:" << error;
    m_sink(ConnectionError{type, error});
    if (setUp)
        setUp->complete(false);
}

void CloudConnection::onClientError(quint64 session, const QString &error) {
    if (session != m_session || m_failed)
        return;
    m_failed = true;
    m_open = false;
    qCWarning(lcCloud).noquote() << "cloud broker client error:" << error;
    m_sink(ConnectionError{ConnectionErrorType::amqpClient, error});
}

void CloudConnection::send(const VexoAddress &address, qint64 installationId,
                           QByteArrayView payload, const QString &amqpUsername,
                           std::function<void()> published) {
    if (!m_open || !m_worker) {
        if (published)
            published();
        return;
    }
    const QString key = routingKey(installationId, address, amqpUsername);
    const QByteArray frame = wrapMessage(payload);
    quint64 ticket = 0;
    if (published) {
        ticket = ++m_lastTicket;
        m_publishWaiters.emplace_back(ticket, std::move(published));
    }
    QMetaObject::invokeMethod(
        m_worker.data(),
        [worker = m_worker.data(), key, frame, ticket] { worker->publish(key, frame, ticket); },
        Qt::QueuedConnection);
}

void CloudConnection::onPublished(quint64 session, quint64 ticket) {
    if (session != m_session)
        return;
    // The worker publishes in the order of the calls; an older ticket still
    // waiting was not published (the worker was not ready) and never will be.
    while (!m_publishWaiters.empty() && m_publishWaiters.front().first <= ticket) {
        auto [waiting, published] = std::move(m_publishWaiters.front());
        m_publishWaiters.pop_front();
        if (waiting == ticket)
            published();
    }
}

QCoro::Task<> CloudConnection::bindQueueToAllMessages() {
    if (!m_open || !m_worker)
        co_return;
    const quint64 session = m_session;
    const Completion<bool> bound(this);
    m_binds.push_back(bound);
    QMetaObject::invokeMethod(m_worker.data(), &CloudBrokerWorker::bindAllMessages,
                              Qt::QueuedConnection);
    const bool ok = co_await bound;
    if (ok && m_session == session)
        m_tester.startPeriodicIntervalTests();
}

QCoro::Task<> CloudConnection::close() {
    m_tester.stopConnectionTests();
    const quint64 lastSession = m_lastSession;
    const quint64 ended = endSession();
    if (WorkerThread *running = ended != 0 ? runningWorker(ended) : nullptr) {
        // Either the worker says it has closed or the time is up, whichever
        // comes first; the later one finds the wait completed.
        const Completion<bool> closed(this);
        running->closeWaiters.push_back(closed);
        QTimer::singleShot(m_settings.closeTimeLimit, this, [closed] { closed.complete(false); });
        co_await closed;
    }
    // A connect made meanwhile has a reader of its own.
    if (m_lastSession == lastSession)
        renewReader();
}

quint64 CloudConnection::endSession() {
    const quint64 ended = m_session;
    if (ended == 0)
        return 0;
    m_session = 0;
    m_open = false;
    if (m_worker) {
        m_worker->requestStop();
        QMetaObject::invokeMethod(m_worker.data(), &CloudBrokerWorker::shutdown,
                                  Qt::QueuedConnection);
    }
    m_worker = nullptr;
    m_publishWaiters.clear();
    // Wake a connect or a bind still waiting for this session.
    if (m_setUp)
        std::exchange(m_setUp, std::nullopt)->complete(false);
    failBinds();
    return ended;
}

void CloudConnection::failBinds() {
    for (const Completion<bool> &bound : std::exchange(m_binds, {}))
        bound.complete(false);
}

CloudConnection::WorkerThread *CloudConnection::runningWorker(quint64 session) {
    for (WorkerThread &running : m_threads) {
        if (running.session == session) {
            const bool alive = !running.closed && running.thread && !running.thread->isFinished();
            return alive ? &running : nullptr;
        }
    }
    return nullptr;
}

void CloudConnection::renewReader() {
    if (m_reader)
        m_reader->dispose();
    m_reader = std::make_unique<VexoReader>(m_sink, m_motors);
}
