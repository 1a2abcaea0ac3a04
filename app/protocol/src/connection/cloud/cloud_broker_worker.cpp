/*
 * Runs one AMQP-over-TLS client session with rabbitmq-c inside the worker's own thread and turns
 * blocking library calls into Qt signals. run() first opens the connection, retrying as settings
 * allow, then opens channel 1, checks the exchanges, declares and binds the queue, starts
 * consuming and publishes the handshake. Only after all of that does it mark itself ready and
 * attach a socket notifier and an optional heartbeat timer, both of which call drain(). publish()
 * and bindAllMessages() act only while the worker is ready. Every ending goes through finish(),
 * which acts once, emits closed() and quits the thread.
 */
#include "protocol/src/connection/cloud/cloud_broker_worker.h"

#include "utils/guarded.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <amqp.h>
#include <amqp_ssl_socket.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/time.h>

namespace {

// Every channel-level call uses this one channel; connection-level methods such as close-ok go on
// channel 0.
constexpr amqp_channel_t channelNumber = 1;

timeval toTimeval(std::chrono::milliseconds limit) {
    // Clamped to at least 1 ms, so a zero or negative limit never becomes the zero timeval that
    // drain uses to poll without waiting. For example, 1500 ms gives 1 s and 500000 µs.
    const auto ms = std::max<qint64>(limit.count(), 1);
    timeval tv{};
    tv.tv_sec = time_t(ms / 1000);
    tv.tv_usec = suseconds_t((ms % 1000) * 1000);
    return tv;
}

timeval remainingOf(const QDeadlineTimer &deadline) {
    // An expired deadline still yields 1 ms rather than zero or a negative time.
    return toTimeval(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1)));
}

// rabbitmq-c takes byte ranges that must outlive the call; the QByteArrays
// here live until the end of the statement that uses them.
amqp_bytes_t bytesOf(const QByteArray &bytes) {
    return amqp_bytes_t{size_t(bytes.size()), const_cast<char *>(bytes.constData())};
}

QString textOf(amqp_bytes_t bytes) {
    return QString::fromUtf8(static_cast<const char *>(bytes.bytes), qsizetype(bytes.len));
}

QString libraryErrorText(int status) {
    return QString::fromUtf8(amqp_error_string2(status));
}

// Failures of the transport that another attempt may not meet again. A
// certificate that does not verify will not verify next time either.
bool worthRetrying(int status) {
    switch (status) {
    case AMQP_STATUS_SSL_PEER_VERIFY_FAILED:
    case AMQP_STATUS_SSL_HOSTNAME_VERIFY_FAILED:
    case AMQP_STATUS_NO_MEMORY:
    case AMQP_STATUS_INVALID_PARAMETER:
        // Every other status, timeouts and refused connections included, is retried while attempts
        // remain.
        return false;
    default:
        return true;
    }
}

// A close sent by the broker. `connection` tells a connection close from a channel close, which
// decides whether the whole link is gone.
struct ServerClose {
    bool connection = false;
    int code = 0;
    QString text;
};

// The broker's close in a reply, if it is one.
std::optional<ServerClose> serverCloseOf(const amqp_rpc_reply_t &reply) {
    if (reply.reply_type != AMQP_RESPONSE_SERVER_EXCEPTION)
        return std::nullopt;
    if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
        const auto *close = static_cast<const amqp_connection_close_t *>(reply.reply.decoded);
        return ServerClose{true, close->reply_code, textOf(close->reply_text)};
    }
    if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
        const auto *close = static_cast<const amqp_channel_close_t *>(reply.reply.decoded);
        return ServerClose{false, close->reply_code, textOf(close->reply_text)};
    }
    // Any other server method is reported as a channel-level close with code 0, so it never counts
    // as access refused.
    return ServerClose{false, 0, QStringLiteral("unexpected method %1").arg(reply.reply.id)};
}

QString describe(const ServerClose &close) {
    return QStringLiteral("%1 closed by the broker: %2 %3")
        .arg(close.connection ? QStringLiteral("connection") : QStringLiteral("channel"))
        .arg(close.code)
        .arg(close.text);
}

} // namespace

CloudBrokerWorker::CloudBrokerWorker(CloudBrokerTarget target)
    : m_target(std::move(target)) {}

CloudBrokerWorker::~CloudBrokerWorker() {
    // The owner deletes the worker once its thread has ended; a worker that
    // never ran has nothing open.
    if (m_connection)
        amqp_destroy_connection(m_connection);
}

void CloudBrokerWorker::run() {
    guarded::run("cloud broker set-up", [this] {
        StepError error;
        if (!setUp(error)) {
            const bool stopped = m_stopRequested.load();
            // A failure caused by requestStop is reported as "closed" instead of the step's text,
            // while the failure kind is kept.
            Q_EMIT setUpFinished(error.failure, stopped ? QStringLiteral("closed") : error.text);
            // Closes politely only when a connection exists, the broker has not dropped it and no
            // stop was requested.
            finish(!m_brokerGone && m_connection && !stopped);
            return;
        }
        // Set before the first drain, because drain, publish and bindAllMessages all do nothing
        // while m_ready is false.
        m_ready = true;
        Q_EMIT setUpFinished(CloudSetUpFailure::none, {});

        // The notifier and the tick are children of the worker, so they live in its thread; finish
        // deletes them before the connection goes.
        m_notifier =
            new QSocketNotifier(amqp_get_sockfd(m_connection), QSocketNotifier::Read, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this,
                         [this] { guarded::run("cloud broker read", [this] { drain(); }); });
        if (m_target.settings.heartbeat.count() > 0) {
            // rabbitmq-c sends its heartbeats from inside its reads; this
            // tick reads when nothing arrives.
            m_heartbeatTick = new QTimer(this);
            m_heartbeatTick->setInterval(
                std::max<qint64>(250, m_target.settings.heartbeat.count() * 1000 / 4));
            QObject::connect(m_heartbeatTick, &QTimer::timeout, this, [this] {
                guarded::run("cloud broker heartbeat", [this] { drain(); });
            });
            m_heartbeatTick->start();
        }
        // Frames that arrived while the set-up waited for its replies are
        // already buffered and will not wake the notifier.
        drain();
    });
}

bool CloudBrokerWorker::setUp(StepError &error) {
    if (!openConnection(error))
        return false;

    // Each later step waits at most this long for the broker's reply.
    const timeval rpcLimit = toTimeval(m_target.settings.rpcTimeLimit);
    amqp_set_rpc_timeout(m_connection, &rpcLimit);

    const QByteArray exchangeOut = m_target.exchangeOut.toUtf8();
    const QByteArray exchangeIn = m_target.exchangeIn.toUtf8();
    const QByteArray queue = m_target.queue.toUtf8();
    const QByteArray firstKey = m_target.firstBindingKey.toUtf8();
    const QByteArray topic("topic");

    // Each step checks for a stop before its call, so a stop takes effect between broker round
    // trips; it then reads that call's reply through checkReply.
    const auto step = [&](const QString &what, auto call) {
        if (m_stopRequested)
            return false;
        call();
        return checkReply(what, error);
    };

    if (!step(QStringLiteral("opening the channel"),
              [&] { amqp_channel_open(m_connection, channelNumber); }))
        return false;
    // Recorded as soon as the open succeeds, so finish knows that channel 1 needs closing.
    m_channelOpen = true;
    if (!step(QStringLiteral("declaring exchange ") + m_target.exchangeOut, [&] {
            // Passive: the exchange must already exist and is only checked, so a missing exchange
            // fails this step.
            amqp_exchange_declare(m_connection, channelNumber, bytesOf(exchangeOut), bytesOf(topic),
                                  /*passive*/ 1, 0, 0, 0, amqp_empty_table);
        }))
        return false;
    if (!step(QStringLiteral("declaring queue ") + m_target.queue, [&] {
            // A non-durable, auto-deleted queue, which the broker removes once its last consumer
            // is gone.
            amqp_queue_declare(m_connection, channelNumber, bytesOf(queue), /*passive*/ 0,
                               /*durable*/ 0, /*exclusive*/ 0, /*auto_delete*/ 1, amqp_empty_table);
        }))
        return false;
    if (!step(QStringLiteral("binding queue %1 to %2 with %3")
                  .arg(m_target.queue, m_target.exchangeOut, m_target.firstBindingKey),
              [&] {
                  amqp_queue_bind(m_connection, channelNumber, bytesOf(queue), bytesOf(exchangeOut),
                                  bytesOf(firstKey), amqp_empty_table);
              }))
        return false;
    if (!step(QStringLiteral("declaring exchange ") + m_target.exchangeIn, [&] {
            amqp_exchange_declare(m_connection, channelNumber, bytesOf(exchangeIn), bytesOf(topic),
                                  /*passive*/ 1, 0, 0, 0, amqp_empty_table);
        }))
        return false;
    if (!step(QStringLiteral("consuming queue ") + m_target.queue, [&] {
            // With no_ack the broker counts each delivery as acknowledged when it is sent, so
            // drain never acknowledges anything.
            amqp_basic_consume(m_connection, channelNumber, bytesOf(queue), amqp_empty_bytes,
                               /*no_local*/ 0, /*no_ack*/ 1, /*exclusive*/ 0, amqp_empty_table);
        })) {
        // Overrides whatever checkReply chose, accessRefused included, so any consume failure
        // reads as a queue failure.
        error.failure = CloudSetUpFailure::queue;
        return false;
    }
    if (m_stopRequested)
        return false;
    const QByteArray handshakeKey = m_target.handshakeRoutingKey.toUtf8();
    // The publish has no broker reply, so only a failure to write locally shows up here.
    const int status =
        amqp_basic_publish(m_connection, channelNumber, bytesOf(exchangeIn), bytesOf(handshakeKey),
                           0, 0, nullptr, bytesOf(m_target.handshake));
    if (status != AMQP_STATUS_OK) {
        error = {CloudSetUpFailure::connect,
                 QStringLiteral("publishing the handshake: ") + libraryErrorText(status)};
        return false;
    }
    return true;
}

bool CloudBrokerWorker::openConnection(StepError &error) {
    const CloudBrokerSettings &settings = m_target.settings;
    const QByteArray host = settings.host.toUtf8();
    const QByteArray vhost = settings.vhost.toUtf8();
    const QByteArray user = m_target.user.toUtf8();
    const QString where = QStringLiteral("%1:%2").arg(settings.host).arg(settings.port);
    // A zero or negative attempt count still makes one attempt.
    const int attempts = std::max(settings.connectionAttempts, 1);

    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // The pause between attempts ends early on a stop.
        if (attempt > 1 && !waitBeforeNextAttempt())
            return false;
        if (m_stopRequested)
            return false;
        // A connection left over from a failed attempt is freed before a new one is made, and the
        // flags describing it are reset.
        if (m_connection) {
            amqp_destroy_connection(m_connection);
            m_connection = nullptr;
        }
        m_brokerGone = false;
        m_channelOpen = false;
        m_connection = amqp_new_connection();
        amqp_socket_t *socket = m_connection ? amqp_ssl_socket_new(m_connection) : nullptr;
        if (!socket) {
            error = {CloudSetUpFailure::connect, QStringLiteral("no TLS socket could be made")};
            return false;
        }
        // TLS set-up failures are never retried.
        if (!configureTls(socket, error))
            return false;

        // One time limit for the whole attempt: TCP, TLS and login.
        const QDeadlineTimer deadline(settings.attemptTimeLimit);
        timeval limit = remainingOf(deadline);
        const int opened =
            amqp_socket_open_noblock(socket, host.constData(), int(settings.port), &limit);
        if (opened != AMQP_STATUS_OK) {
            error = {CloudSetUpFailure::connect,
                     QStringLiteral("connecting to %1: %2").arg(where, libraryErrorText(opened)),
                     worthRetrying(opened)};
            // A retryable failure moves on to the next attempt and keeps this error; after the
            // last attempt the loop ends and this error is returned.
            if (error.retry)
                continue;
            return false;
        }
        if (m_stopRequested)
            return false;

        limit = remainingOf(deadline);
        // The login handshake gets whatever remains of this attempt's deadline after TCP and TLS.
        amqp_set_handshake_timeout(m_connection, &limit);

        // Announcing the capability makes the broker report a refused login
        // as connection.close 403 rather than just dropping the socket.
        amqp_table_entry_t capabilities[] = {
            {amqp_cstring_bytes("authentication_failure_close"),
             {AMQP_FIELD_KIND_BOOLEAN, {.boolean = 1}}},
        };
        amqp_table_t capabilityTable{int(std::size(capabilities)), capabilities};
        const QByteArray product = QByteArray(BuildSettings::productName);
        const QByteArray version = QByteArray(BuildSettings::productVersion);
        // The client properties point into these local arrays and QByteArrays, which stay alive
        // until amqp_login_with_properties returns.
        amqp_table_entry_t properties[3];
        properties[0].key = amqp_cstring_bytes("product");
        properties[0].value.kind = AMQP_FIELD_KIND_UTF8;
        properties[0].value.value.bytes = bytesOf(product);
        properties[1].key = amqp_cstring_bytes("version");
        properties[1].value.kind = AMQP_FIELD_KIND_UTF8;
        properties[1].value.value.bytes = bytesOf(version);
        properties[2].key = amqp_cstring_bytes("capabilities");
        properties[2].value.kind = AMQP_FIELD_KIND_TABLE;
        properties[2].value.value.table = capabilityTable;
        const amqp_table_t propertyTable{int(std::size(properties)), properties};

        QByteArray password = m_target.password.toUtf8();
        const amqp_rpc_reply_t login = amqp_login_with_properties(
            m_connection, vhost.constData(), settings.channelMax, settings.frameMax,
            int(settings.heartbeat.count()), &propertyTable, AMQP_SASL_METHOD_PLAIN,
            user.constData(), password.constData());
        // The UTF-8 copy of the password is overwritten as soon as the login has used it.
        password.fill('\0');

        if (login.reply_type == AMQP_RESPONSE_NORMAL)
            return true;
        if (const auto close = serverCloseOf(login)) {
            // Only a connection close means the broker dropped the link. A close with reply code
            // 403 becomes accessRefused, and no broker close is retried.
            m_brokerGone = close->connection;
            error = {close->code == AMQP_ACCESS_REFUSED ? CloudSetUpFailure::accessRefused
                                                        : CloudSetUpFailure::connect,
                     QStringLiteral("logging in to %1: %2").arg(where, describe(*close))};
            return false;
        }
        // Without a close from the broker, the socket is treated as lost; retry stays true, so
        // another attempt follows if any remain.
        m_brokerGone = true;
        error = {
            CloudSetUpFailure::connect,
            QStringLiteral("logging in to %1: %2")
                .arg(where, libraryErrorText(login.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION
                                                 ? login.library_error
                                                 : AMQP_STATUS_UNEXPECTED_STATE)),
            true};
    }
    return false;
}

bool CloudBrokerWorker::configureTls(void *socketPointer, StepError &error) {
    auto *socket = static_cast<amqp_socket_t *>(socketPointer);
    const CloudBrokerSettings &settings = m_target.settings;

    // Each file adds to the trusted roots.
    if (!settings.systemCaFile.isEmpty() && QFileInfo::exists(settings.systemCaFile))
        amqp_ssl_socket_set_cacert(socket, QFile::encodeName(settings.systemCaFile).constData());
    // The system CA file is skipped when it does not exist, and the result of loading it is
    // ignored; the extra file, when one is named, must load or set-up stops.
    if (!settings.extraCaFile.isEmpty() &&
        amqp_ssl_socket_set_cacert(socket, QFile::encodeName(settings.extraCaFile).constData()) !=
            AMQP_STATUS_OK) {
        error = {
            CloudSetUpFailure::connect,
            QStringLiteral("the trusted CA file %1 could not be read").arg(settings.extraCaFile)};
        return false;
    }
    // Peer verification is on for every host, whether it is a name or an address.
    amqp_ssl_socket_set_verify_peer(socket, 1);

    // OpenSSL checks the name (or address) during chain verification, which
    // the peer check above enforces. rabbitmq-c's own check knows only DNS
    // names, so it stays on for those and off for address literals.
    auto *context = static_cast<SSL_CTX *>(amqp_ssl_socket_get_context(socket));
    X509_VERIFY_PARAM *param = context ? SSL_CTX_get0_param(context) : nullptr;
    const QByteArray host = settings.host.toUtf8();
    // A host that parses as an IP address is checked as an address; anything else is checked as a
    // DNS name.
    const bool isAddress = !QHostAddress(settings.host).isNull();
    const bool nameSet =
        param &&
        (isAddress ? X509_VERIFY_PARAM_set1_ip_asc(param, host.constData())
                   : X509_VERIFY_PARAM_set1_host(param, host.constData(), size_t(host.size())));
    // When no name or address can be set for checking, set-up stops instead of connecting without
    // that check.
    if (!nameSet) {
        error = {CloudSetUpFailure::connect,
                 QStringLiteral("the host name %1 cannot be checked").arg(settings.host)};
        return false;
    }
    amqp_ssl_socket_set_verify_hostname(socket, isAddress ? 0 : 1);
    return true;
}

bool CloudBrokerWorker::checkReply(const QString &step, StepError &error) {
    // Reads the reply of the last synchronous call made on the connection.
    const amqp_rpc_reply_t reply = amqp_get_rpc_reply(m_connection);
    if (reply.reply_type == AMQP_RESPONSE_NORMAL)
        return true;
    if (const auto close = serverCloseOf(reply)) {
        // The broker's close is confirmed with close-ok, and the flags then keep finish from
        // closing again what is already closed.
        if (close->connection) {
            m_brokerGone = true;
            amqp_connection_close_ok_t ok{};
            amqp_send_method(m_connection, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
        } else {
            m_channelOpen = false;
            amqp_channel_close_ok_t ok{};
            amqp_send_method(m_connection, channelNumber, AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
        }
        error = {close->code == AMQP_ACCESS_REFUSED ? CloudSetUpFailure::accessRefused
                                                    : CloudSetUpFailure::connect,
                 step + QStringLiteral(": ") + describe(*close)};
        return false;
    }
    // A library failure such as a timeout or a lost socket leaves the link unusable, so finish
    // makes no polite close.
    m_brokerGone = true;
    error = {CloudSetUpFailure::connect,
             step + QStringLiteral(": ") +
                 libraryErrorText(reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION
                                      ? reply.library_error
                                      : AMQP_STATUS_UNEXPECTED_STATE)};
    return false;
}

bool CloudBrokerWorker::waitBeforeNextAttempt() {
    const QDeadlineTimer pause(m_target.settings.attemptInterval);
    while (!pause.hasExpired()) {
        if (m_stopRequested)
            return false;
        // Sleeps in slices of at most 50 ms, and at least 1 ms, so a stop is noticed within about
        // 50 ms.
        QThread::msleep(std::min<qint64>(50, std::max<qint64>(pause.remainingTime(), 1)));
    }
    return !m_stopRequested;
}

void CloudBrokerWorker::publish(const QString &routingKey, const QByteArray &body, quint64 ticket) {
    guarded::run("cloud broker publish", [&] {
        // Before set-up has finished, or after finish, the message is dropped and no ticket is
        // answered.
        if (!m_ready || m_finished)
            return;
        const QByteArray exchange = m_target.exchangeIn.toUtf8();
        const QByteArray key = routingKey.toUtf8();
        // A failed publish is not reported: a dead link shows in the next
        // read and in the connection test.
        amqp_basic_publish(m_connection, channelNumber, bytesOf(exchange), bytesOf(key), 0, 0,
                           nullptr, bytesOf(body));
        // The ticket is answered once amqp_basic_publish returns, whatever status it gave.
        if (ticket != 0)
            Q_EMIT published(ticket);
    });
}

void CloudBrokerWorker::bindAllMessages() {
    guarded::run("cloud broker bind", [this] {
        if (!m_ready || m_finished) {
            // Always answers, with false when the connection is not ready.
            Q_EMIT allMessagesBound(false);
            return;
        }
        const QByteArray queue = m_target.queue.toUtf8();
        const QByteArray exchange = m_target.exchangeOut.toUtf8();
        const QByteArray key("#");
        amqp_queue_bind(m_connection, channelNumber, bytesOf(queue), bytesOf(exchange),
                        bytesOf(key), amqp_empty_table);
        StepError error;
        const bool bound = checkReply(QStringLiteral("binding queue %1 to %2 with #")
                                          .arg(m_target.queue, m_target.exchangeOut),
                                      error);
        Q_EMIT allMessagesBound(bound);
        // A failed bind ends the connection through fail, after the false answer has been sent.
        if (!bound) {
            fail(error.text);
            return;
        }
        // Waiting for the bind reply may have buffered deliveries that the notifier will not
        // report.
        drain();
    });
}

void CloudBrokerWorker::drain() {
    if (!m_ready || m_finished)
        return;
    // With a zero timeval, each read returns at once with AMQP_STATUS_TIMEOUT when nothing is
    // buffered or readable.
    timeval immediately{0, 0};
    for (;;) {
        amqp_maybe_release_buffers(m_connection);
        amqp_envelope_t envelope;
        const amqp_rpc_reply_t reply =
            amqp_consume_message(m_connection, &envelope, &immediately, 0);
        if (reply.reply_type == AMQP_RESPONSE_NORMAL) {
            // The body is copied into a QByteArray before the envelope is destroyed, so receivers
            // never hold library memory.
            Q_EMIT messageReceived(
                QByteArray(static_cast<const char *>(envelope.message.body.bytes),
                           qsizetype(envelope.message.body.len)));
            amqp_destroy_envelope(&envelope);
            continue;
        }
        if (reply.reply_type != AMQP_RESPONSE_LIBRARY_EXCEPTION) {
            fail(QStringLiteral("reading the queue: unexpected reply"));
            return;
        }
        if (reply.library_error == AMQP_STATUS_TIMEOUT)
            return; // nothing more for now
        // UNEXPECTED_STATE means the next frame is not a delivery; any other error means the
        // socket or the protocol failed.
        if (reply.library_error != AMQP_STATUS_UNEXPECTED_STATE) {
            m_brokerGone = true;
            fail(QStringLiteral("reading the queue: ") + libraryErrorText(reply.library_error));
            return;
        }
        // Something other than a delivery: see what the broker wants.
        amqp_frame_t frame;
        const int status = amqp_simple_wait_frame_noblock(m_connection, &frame, &immediately);
        if (status == AMQP_STATUS_TIMEOUT)
            return;
        if (status != AMQP_STATUS_OK) {
            m_brokerGone = true;
            fail(QStringLiteral("reading the queue: ") + libraryErrorText(status));
            return;
        }
        // Non-method frames are skipped, and the loop goes on reading.
        if (frame.frame_type != AMQP_FRAME_METHOD)
            continue;
        switch (frame.payload.method.id) {
        case AMQP_CHANNEL_CLOSE_METHOD: {
            const auto *close =
                static_cast<const amqp_channel_close_t *>(frame.payload.method.decoded);
            const ServerClose info{false, close->reply_code, textOf(close->reply_text)};
            // Only the channel closed: it is confirmed, and the connection stays up, so finish
            // still closes that connection politely.
            m_channelOpen = false;
            amqp_channel_close_ok_t ok{};
            amqp_send_method(m_connection, channelNumber, AMQP_CHANNEL_CLOSE_OK_METHOD, &ok);
            fail(describe(info));
            return;
        }
        case AMQP_CONNECTION_CLOSE_METHOD: {
            const auto *close =
                static_cast<const amqp_connection_close_t *>(frame.payload.method.decoded);
            const ServerClose info{true, close->reply_code, textOf(close->reply_text)};
            amqp_connection_close_ok_t ok{};
            amqp_send_method(m_connection, 0, AMQP_CONNECTION_CLOSE_OK_METHOD, &ok);
            m_brokerGone = true;
            fail(describe(info));
            return;
        }
        default:
            continue; // flow notices and the like: nothing to do
        }
    }
}

void CloudBrokerWorker::fail(const QString &error) {
    // Once the worker has finished, later failures are silent, so clientError is emitted at most
    // once.
    if (m_finished)
        return;
    Q_EMIT clientError(error);
    finish(!m_brokerGone);
}

void CloudBrokerWorker::shutdown() {
    guarded::run("cloud broker close", [this] {
        m_stopRequested = true;
        // Closes politely whenever a connection is open and the broker has not dropped it.
        finish(m_connection && !m_brokerGone);
    });
}

void CloudBrokerWorker::finish(bool graceful) {
    // Shutdown, fail and a failed set-up may each reach here; only the first call acts.
    if (m_finished)
        return;
    m_finished = true;
    m_ready = false;
    // The notifier and the tick go first, so no drain runs on a connection that is being torn
    // down.
    delete m_notifier;
    m_notifier = nullptr;
    delete m_heartbeatTick;
    m_heartbeatTick = nullptr;
    if (m_connection) {
        if (graceful) {
            // Each close step waits at most the close time limit for the broker's answer.
            const timeval limit = toTimeval(m_target.settings.closeTimeLimit);
            amqp_set_rpc_timeout(m_connection, &limit);
            // A channel the broker has already closed is not closed again.
            if (m_channelOpen)
                amqp_channel_close(m_connection, channelNumber, AMQP_REPLY_SUCCESS);
            amqp_connection_close(m_connection, AMQP_REPLY_SUCCESS);
        }
        amqp_destroy_connection(m_connection);
        m_connection = nullptr;
    }
    // closed() is emitted on every finish, polite or not, and then the thread's event loop is told
    // to quit.
    Q_EMIT closed();
    thread()->quit();
}
