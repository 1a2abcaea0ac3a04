#pragma once

// The face of the installation protocol client: connects to an installation
// locally or through the cloud, sends commands, subscribes every function and
// publishes the central unit's reports in its state.
//
// Connection lifecycle events (the local and cloud requests, reset, retry and
// errors) share one generation number. Every lifecycle handler takes a new
// one; a continuation that finds its generation stale closes what it opened
// and publishes nothing. Events of the connection's parts carry the
// generation they were raised in and are ignored once it has passed, so
// nothing a closed connection still delivers reaches the state.
//
// The failure of a connect attempt belongs to the handler that awaits it: it
// does not go through the event queue but is taken up when the attempt
// returns, as the next error of the retry rule. So a reconnection that fails
// while an error is being handled is counted, not dropped, and four errors in
// a row end in status error with the type of the last one.

#include "protocol/src/connection/cloud/cloud_connection.h"
#include "protocol/src/connection/connection_event.h"
#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/connection_state.h"
#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/local_connection.h"
#include "protocol/src/connection/subscribe_queue.h"
#include "utils/bloc.h"

#include <QByteArray>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class MotorManager;

struct ConnectionBlocTiming {
    ConnectionTesterTiming tester{};
    LocalConnectionTiming local{};
    SubscribeQueue::Timing subscribe{};
};

class ConnectionBloc : public Bloc<ConnectionState, ConnectionEvent> {
public:
    // Without `motors` the bloc makes a position estimator of its own.
    explicit ConnectionBloc(CloudBrokerSettings cloudSettings, MotorManager *motors = nullptr,
                            ConnectionBlocTiming timing = {}, QObject *parent = nullptr);
    ~ConnectionBloc() override;

    ConnectionTester &connectionTester() noexcept { return *m_connectionTester; }
    LocalConnection &localConnection() noexcept { return *m_localConnection; }
    CloudConnection &cloudConnection() noexcept { return *m_cloudConnection; }
    SubscribeQueue &subscribeQueue() noexcept { return *m_subscribeQueue; }
    MotorManager &motorManager() noexcept { return *m_motors; }

protected:
    QCoro::Task<> onEvent(ConnectionEvent event) override;

private:
    enum class Outcome { none, connected, failed, stale };
    struct Attempt {
        Outcome outcome = Outcome::none;
        ConnectionError failure; // when failed
    };

    // The sink handed to the parts: stamps each event with the generation.
    // `connection` names the connection a part belongs to (unset: neither).
    ConnectionEventSink partSink(ConnectionType connection);
    void addFromPart(ConnectionEvent event, ConnectionType connection);
    // Static: a continuation may ask after its bloc is gone, and must not
    // call a member of a destroyed object to find out.
    static bool isCurrent(const QPointer<ConnectionBloc> &self, std::uint64_t generation);

    QCoro::Task<> handle(ConnectionLocalRequested event);
    QCoro::Task<> handle(ConnectionCloudRequested event);
    QCoro::Task<> handle(ConnectionSubscribeToFunctionRequested event);
    QCoro::Task<> handle(ConnectionSubscribeSortPriorityChanged event);
    QCoro::Task<> handle(ConnectionResetRequested event);
    QCoro::Task<> handle(ConnectionError event);
    QCoro::Task<> handle(ConnectionSendVexoRequest event);
    QCoro::Task<> handle(ConnectionReportReceived event);
    QCoro::Task<> handle(ConnectionAccepted event);
    QCoro::Task<> handle(ConnectionPublicIpProvided event);
    QCoro::Task<> handle(ConnectionLocalSendTestRequestRequested event);
    QCoro::Task<> handle(ConnectionCloudSendTestRequestRequested event);
    QCoro::Task<> handle(ConnectionRetryRequested event);
    QCoro::Task<> handle(ConnectionLocalMessageReceived event);
    QCoro::Task<> handle(ConnectionCloudMessageReceived event);
    QCoro::Task<> handle(ConnectionResetPublicIp event);

    QCoro::Task<Attempt> connectLocal(QString ipAddress, std::uint64_t generation);
    QCoro::Task<Attempt> connectCloud(VexoCloudConnectionOptions options, std::uint64_t generation);
    // What a finished connect attempt means for the state, once the bloc is known alive.
    QCoro::Task<Attempt> settleAttempt(bool connected, std::uint64_t generation,
                                       ConnectionType type);
    QCoro::Task<Attempt> retry(std::uint64_t generation);
    // The retry rule for `error`, then for every failed reconnection in a row.
    QCoro::Task<> applyRetryRule(ConnectionError error);
    // Starts the retry rule when the attempt failed.
    QCoro::Task<> afterAttempt(Attempt attempt, std::uint64_t generation);
    // False when a newer generation took over while closing.
    QCoro::Task<bool> closeConnection(std::uint64_t generation);
    // `sent` runs once the payload has left, or at once when nothing is sent.
    void sendBytes(const QByteArray &payload, const std::optional<VexoAddress> &address,
                   std::function<void()> sent = {});

    std::unique_ptr<MotorManager> m_ownMotors;
    MotorManager *m_motors;
    std::unique_ptr<ConnectionTester> m_connectionTester;
    std::unique_ptr<LocalConnection> m_localConnection;
    std::unique_ptr<CloudConnection> m_cloudConnection;
    std::unique_ptr<SubscribeQueue> m_subscribeQueue;

    Generation m_generation;
    // The generation whose connect is in flight on each connection.
    std::uint64_t m_localOwner = 0;
    std::uint64_t m_cloudOwner = 0;
    // The connect attempt in flight and the failure its connection reported.
    struct PendingAttempt {
        std::uint64_t generation = 0;
        ConnectionType connection = ConnectionType::unset;
        std::optional<ConnectionError> failure;
    };
    std::optional<PendingAttempt> m_attempt;
    // The generation of the running reset and error handlers (droppable).
    std::optional<std::uint64_t> m_resetBusy;
    std::optional<std::uint64_t> m_errorBusy;
};
