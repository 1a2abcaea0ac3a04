/*
 * Drives local and cloud connections from queued events: each event is dispatched to a handle
 * overload that updates the ConnectionState and calls the tester, the two connections or the
 * subscribe queue. A generation counter ties work together: every connect, retry and reset takes a
 * new generation, and each coroutine checks after every await whether it is still current, so a
 * newer request quietly supersedes older ones. Errors raised by a part during its own connect
 * attempt go into m_attempt and are read by settleAttempt. Other events are queued, and a failed
 * attempt goes through applyRetryRule, which retries up to three times before reporting the error
 * state.
 */
#include "protocol/src/connection/connection_bloc.h"

#include "protocol/src/connection/outgoing/protocol/protocol_requests.h"
#include "protocol/src/connection/outgoing/vexo_payload.h"
#include "protocol/src/services/motor_manager.h"
#include "utils/log_categories.h"

#include <QDebug>

namespace {
// Serves as the bloc's diagnostic name and as the label for every handler started from a part's
// event.
constexpr const char *handlerName = "ConnectionBloc handler";
}

// Without a MotorManager the bloc creates and owns one, so m_motors is never null. The tester and
// the subscribe queue get sinks tagged unset, so their errors never match a pending attempt; those
// go through the queue.
ConnectionBloc::ConnectionBloc(CloudBrokerSettings cloudSettings, MotorManager *motors,
                               ConnectionBlocTiming timing, QObject *parent)
    : Bloc(ConnectionState::initial(), parent)
    , m_ownMotors(motors ? nullptr : std::make_unique<MotorManager>())
    , m_motors(motors ? motors : m_ownMotors.get())
    , m_connectionTester(
          std::make_unique<ConnectionTester>(partSink(ConnectionType::unset), timing.tester))
    , m_localConnection(std::make_unique<LocalConnection>(
          *m_connectionTester, partSink(ConnectionType::local), m_motors, timing.local))
    , m_cloudConnection(
          std::make_unique<CloudConnection>(*m_connectionTester, partSink(ConnectionType::cloud),
                                            std::move(cloudSettings), nullptr, m_motors))
    , m_subscribeQueue(
          std::make_unique<SubscribeQueue>(partSink(ConnectionType::unset), timing.subscribe)) {
    setDiagnosticName(handlerName);
}

// Advancing the generation makes every queued part event and every suspended handler find itself
// stale.
ConnectionBloc::~ConnectionBloc() {
    // Nothing the parts raise while going down is handled any more.
    m_generation.next();
}

// Every event from a part goes through addFromPart, tagged with the connection it came from.
ConnectionEventSink ConnectionBloc::partSink(ConnectionType connection) {
    return [this, connection](ConnectionEvent event) { addFromPart(std::move(event), connection); };
}

void ConnectionBloc::addFromPart(ConnectionEvent event, ConnectionType connection) {
    const std::uint64_t generation = m_generation.current();
    // An error counts as the attempt's own failure only if the attempt belongs to the current
    // generation and the error comes from the part being connected. For example, a cloud error
    // during a local connect goes to the queue instead.
    if (const auto *error = std::get_if<ConnectionError>(&event);
        error && m_attempt && m_attempt->generation == generation &&
        m_attempt->connection == connection) {
        m_attempt->failure = *error; // the awaiting handler takes it up
        return;
    }
    // Queued like add(), so the order with the application's events holds.
    QMetaObject::invokeMethod(
        this,
        [this, generation, event = std::move(event)]() mutable {
            // The generation is captured when the event is raised, so an event raised before a
            // newer request is dropped rather than handled.
            if (m_generation.isCurrent(generation))
                guarded::start(handlerName, onEvent(std::move(event)));
        },
        Qt::QueuedConnection);
}

// Checks the QPointer first, because a coroutine can resume after the bloc has been destroyed.
bool ConnectionBloc::isCurrent(const QPointer<ConnectionBloc> &self, std::uint64_t generation) {
    return self && self->m_generation.isCurrent(generation);
}

// std::visit picks the handle overload that matches the variant's alternative, passing the event
// by move.
QCoro::Task<> ConnectionBloc::onEvent(ConnectionEvent event) {
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> ConnectionBloc::handle(ConnectionLocalRequested event) {
    const std::uint64_t generation = m_generation.next();
    QPointer<ConnectionBloc> self(this);
    m_connectionTester->setConnectionType(ConnectionType::local);
    emitState(ConnectionState::initial().copyWith({.type = ConnectionType::local,
                                                   .status = ConnectionStatus::pending,
                                                   .localConnectionOptions = event.options}));
    // False means a newer request took over while closing; that request then owns the connection
    // state.
    if (!co_await closeConnection(generation))
        co_return;
    m_subscribeQueue->setup(event.options.functions, false, event.sortOptions);
    const Attempt attempt = co_await connectLocal(event.options.ipAddress, generation);
    // afterAttempt starts the retry rule only if this attempt failed and its generation is still
    // current.
    if (self)
        co_await afterAttempt(attempt, generation);
}

QCoro::Task<> ConnectionBloc::handle(ConnectionCloudRequested event) {
    const std::uint64_t generation = m_generation.next();
    QPointer<ConnectionBloc> self(this);
    m_connectionTester->setConnectionType(ConnectionType::cloud);
    qCDebug(lcConnection) << "connecting to cloud installation";
    emitState(ConnectionState::initial().copyWith({.type = ConnectionType::cloud,
                                                   .status = ConnectionStatus::pending,
                                                   .cloudConnectionOptions = event.options}));
    if (!co_await closeConnection(generation))
        co_return;
    m_subscribeQueue->setup(event.options.functions, true, event.sortOptions);
    const Attempt attempt = co_await connectCloud(event.options, generation);
    if (self)
        co_await afterAttempt(attempt, generation);
}

QCoro::Task<> ConnectionBloc::handle(ConnectionSubscribeToFunctionRequested event) {
    const VexoAddress address = event.function.address;
    // The queue paces from the moment the subscription has left.
    sendBytes(protocolRequestPayload(SubscribeRequest(event.function)), address,
              [queue = QPointer<SubscribeQueue>(m_subscribeQueue.get()), address] {
                  // The queue may be gone by the time the cloud link reports the publish; a local
                  // send or an unsent message runs this callback at once.
                  if (queue)
                      queue->subscriptionSent(address);
              });
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionSubscribeSortPriorityChanged event) {
    m_subscribeQueue->changePriority(event.option);
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionResetRequested) {
    // A second reset is ignored only while the first one's generation is still current. Once
    // anything newer starts, a reset is accepted again.
    if (m_resetBusy && m_generation.isCurrent(*m_resetBusy))
        co_return; // a reset is under way
    const std::uint64_t generation = m_generation.next();
    QPointer<ConnectionBloc> self(this);
    m_resetBusy = generation;
    qCDebug(lcConnection) << "ConnectionResetRequested";
    emitState(ConnectionState::initial());
    co_await closeConnection(generation);
    // The flag is cleared only if it still holds this reset's generation, so a later reset's flag
    // survives.
    if (self && m_resetBusy == generation)
        m_resetBusy.reset();
}

QCoro::Task<> ConnectionBloc::handle(ConnectionError event) {
    // While applyRetryRule is running a retry, errors arriving through the queue are ignored,
    // because the retry's own failure comes back in its Attempt.
    if (m_errorBusy && m_generation.isCurrent(*m_errorBusy))
        co_return; // the running handler deals with the connection
    co_await applyRetryRule(std::move(event));
}

QCoro::Task<> ConnectionBloc::applyRetryRule(ConnectionError error) {
    QPointer<ConnectionBloc> self(this);
    for (;;) {
        const std::uint64_t generation = m_generation.next();
        // retry increments retryCount before each attempt, so starting from 0 the attempts run at
        // counts 1, 2 and 3. The fourth failure finds 3 > 2 and ends in the error state, with the
        // reports cleared.
        if (state().retryCount > 2) {
            emitState(
                state().copyWith({.status = ConnectionStatus::error,
                                  .error = Nullable(ConnectionErrorState{error.type, error.error}),
                                  .reports = ConnectionReports()}));
            // Nothing is retried any more: stop the tests and whatever is left open.
            co_await closeConnection(generation);
            co_return;
        }
        // Each loop pass marks itself busy under its own new generation, which the guard in
        // handle(ConnectionError) compares against.
        m_errorBusy = generation;
        const Attempt attempt = co_await retry(generation);
        // A newer request has replaced this one; the busy flag now belongs to someone else or is
        // stale, so it is left alone.
        if (!isCurrent(self, generation))
            co_return;
        m_errorBusy.reset();
        // A connected outcome, or none (no stored options for the type), ends the loop; only
        // failed loops again with the new error.
        if (attempt.outcome != Outcome::failed)
            co_return;
        error = attempt.failure;
    }
}

QCoro::Task<> ConnectionBloc::afterAttempt(Attempt attempt, std::uint64_t generation) {
    if (attempt.outcome == Outcome::failed && m_generation.isCurrent(generation))
        co_await applyRetryRule(std::move(attempt.failure));
}

QCoro::Task<> ConnectionBloc::handle(ConnectionSendVexoRequest event) {
    m_connectionTester->test();
    // The tester is told on every request, even one with no function request to send.
    if (event.request)
        sendBytes(functionRequestPayload(*event.request), event.address);
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionReportReceived event) {
    m_subscribeQueue->handleReportReceived(event.address);
    if (event.report) {
        ConnectionReports reports = state().reports;
        reports.insert(event.report->id(), event.report);
        emitState(state().copyWith({.reports = std::move(reports)}));
    }
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionAccepted event) {
    // An acceptance is ignored unless it matches the established connection's type, so a late
    // acceptance from the other link changes nothing.
    if (state().status != ConnectionStatus::established || event.type != state().type)
        co_return;
    // The bind runs detached, so the queue starts processing without waiting for the broker to
    // confirm the binding.
    if (event.type == ConnectionType::cloud)
        guarded::start("cloud binding", m_cloudConnection->bindQueueToAllMessages());
    m_subscribeQueue->processQueue();
}

QCoro::Task<> ConnectionBloc::handle(ConnectionPublicIpProvided event) {
    emitState(state().copyWith({.publicIp = Nullable<QString>(event.publicIp)}));
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionLocalSendTestRequestRequested) {
    sendBytes(protocolRequestPayload(*LocalTestRequest::instance()), std::nullopt);
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionCloudSendTestRequestRequested) {
    // With no address, the local test cannot go over a cloud link. The cloud test always goes to
    // address 0.0.0.
    sendBytes(protocolRequestPayload(*CloudTestRequest::instance()), VexoAddress{0, 0, 0});
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionRetryRequested) {
    const std::uint64_t generation = m_generation.next();
    QPointer<ConnectionBloc> self(this);
    // Clearing retryCount to 0 gives a user retry a fresh set of three attempts; retry raises it
    // to 1 at once.
    emitState(state().copyWith({.status = ConnectionStatus::pending,
                                .error = Nullable<ConnectionErrorState>(),
                                .retryCount = 0}));
    const Attempt attempt = co_await retry(generation);
    if (self)
        co_await afterAttempt(attempt, generation);
}

QCoro::Task<> ConnectionBloc::handle(ConnectionLocalMessageReceived) {
    if (state().type == ConnectionType::local)
        m_connectionTester->receivedMessageFromCU();
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionCloudMessageReceived) {
    if (state().type == ConnectionType::cloud)
        m_connectionTester->receivedMessageFromCU();
    co_return;
}

QCoro::Task<> ConnectionBloc::handle(ConnectionResetPublicIp) {
    emitState(state().copyWith({.publicIp = Nullable<QString>()}));
    co_return;
}

QCoro::Task<ConnectionBloc::Attempt> ConnectionBloc::connectLocal(QString ipAddress,
                                                                  std::uint64_t generation) {
    QPointer<ConnectionBloc> self(this);
    // The owner records which generation last started this part's connect; settleAttempt closes a
    // superseded connection only if it still owns it.
    m_localOwner = generation;
    // From here until settleAttempt, a ConnectionError from the local part is stored here instead
    // of being queued.
    m_attempt = PendingAttempt{generation, ConnectionType::local, std::nullopt};
    const bool connected = co_await m_localConnection->connect(std::move(ipAddress));
    // The bloc was destroyed during the connect, so nothing more may touch its members.
    if (!self)
        co_return {Outcome::stale, {}};
    co_return co_await settleAttempt(connected, generation, ConnectionType::local);
}

QCoro::Task<ConnectionBloc::Attempt>
ConnectionBloc::connectCloud(VexoCloudConnectionOptions options, std::uint64_t generation) {
    QPointer<ConnectionBloc> self(this);
    m_cloudOwner = generation;
    m_attempt = PendingAttempt{generation, ConnectionType::cloud, std::nullopt};
    const bool connected = co_await m_cloudConnection->connect(
        options.email, options.installationId, options.devicePassword, options.amqpUsername);
    if (!self)
        co_return {Outcome::stale, {}};
    co_return co_await settleAttempt(connected, generation, ConnectionType::cloud);
}

QCoro::Task<ConnectionBloc::Attempt>
ConnectionBloc::settleAttempt(bool connected, std::uint64_t generation, ConnectionType type) {
    const bool local = type == ConnectionType::local;
    std::optional<ConnectionError> failure;
    // The failure is taken only from this attempt's own record; a newer attempt's record is left
    // for that attempt.
    if (m_attempt && m_attempt->generation == generation) {
        failure = std::move(m_attempt->failure);
        m_attempt.reset();
    }
    if (!m_generation.isCurrent(generation)) {
        // A newer request took over: close only what this attempt opened.
        if (connected && (local ? m_localOwner : m_cloudOwner) == generation) {
            if (local)
                co_await m_localConnection->close();
            else
                co_await m_cloudConnection->close();
        }
        co_return {Outcome::stale, {}};
    }
    if (!connected) {
        const auto fallback =
            local ? ConnectionErrorType::socketConnect : ConnectionErrorType::amqpConnect;
        // A failed connect that raised no error of its own still gets a failure: socketConnect for
        // local and amqpConnect for cloud, with no message.
        co_return {Outcome::failed, failure.value_or(ConnectionError{fallback, std::nullopt})};
    }
    // A successful connect clears the error and the retry count, so later failures start counting
    // from zero again.
    emitState(state().copyWith({.type = type,
                                .status = ConnectionStatus::established,
                                .error = Nullable<ConnectionErrorState>(),
                                .retryCount = 0}));
    co_return {Outcome::connected, {}};
}

QCoro::Task<ConnectionBloc::Attempt> ConnectionBloc::retry(std::uint64_t generation) {
    emitState(state().copyWith({.status = ConnectionStatus::retrying,
                                .error = Nullable<ConnectionErrorState>(),
                                .retryCount = state().retryCount + 1}));
    // The state is read after the retrying state has been emitted, so current already holds the
    // new count and the stored options.
    const ConnectionState current = state();
    if (current.type == ConnectionType::local && current.localConnectionOptions) {
        if (!co_await closeConnection(generation))
            co_return {Outcome::stale, {}};
        co_return co_await connectLocal(current.localConnectionOptions->ipAddress, generation);
    }
    if (current.type == ConnectionType::cloud && current.cloudConnectionOptions) {
        if (!co_await closeConnection(generation))
            co_return {Outcome::stale, {}};
        co_return co_await connectCloud(*current.cloudConnectionOptions, generation);
    }
    // With no stored options for the type, nothing is attempted, but the retrying state has
    // already been emitted.
    co_return {Outcome::none, {}};
}

QCoro::Task<bool> ConnectionBloc::closeConnection(std::uint64_t generation) {
    QPointer<ConnectionBloc> self(this);
    qCDebug(lcConnection) << "Closing connection";
    m_connectionTester->reset();
    co_await m_localConnection->close();
    // Checked after each close, because a newer request may have taken a new generation while this
    // one was waiting.
    if (!isCurrent(self, generation))
        co_return false;
    co_await m_cloudConnection->close();
    if (!isCurrent(self, generation))
        co_return false;
    // The subscribe queue is reset only after both connections have closed, and only if this
    // generation is still current.
    m_subscribeQueue->reset();
    co_return true;
}

void ConnectionBloc::sendBytes(const QByteArray &payload, const std::optional<VexoAddress> &address,
                               std::function<void()> sent) {
    const ConnectionState &current = state();
    // A local send ignores the address, while a cloud send needs both an address and stored cloud
    // options.
    if (current.status == ConnectionStatus::established && current.type == ConnectionType::local) {
        m_localConnection->send(payload);
    } else if (current.status == ConnectionStatus::established &&
               current.type == ConnectionType::cloud && address && current.cloudConnectionOptions) {
        m_cloudConnection->send(*address, current.cloudConnectionOptions->installationId, payload,
                                current.cloudConnectionOptions->amqpUsername, std::move(sent));
        // The cloud link runs `sent` itself after publishing, or at once if nothing is published,
        // so it must not run a second time below.
        return; // the broker link reports when it has published
    }
    // In every other case, including when nothing was sent, the callback runs at once so the
    // subscribe queue never stalls.
    if (sent)
        sent();
}
