#pragma once

// After a connection is accepted, asks the unit for the state of each
// configured function, the ones on screen first, spaced out by a fixed gap
// so that thousands of requests never arrive in one burst. Functions asked
// for but still silent are remembered until the answer time is over, then
// dropped from the pending set.
//
// The delay runs from the moment a subscription has actually left, which the
// bloc reports with subscriptionSent(): the request itself goes out in a later
// turn of the event loop than the step that asks for it, so pacing the steps
// alone would let a busy moment squeeze two subscriptions together. A late
// step makes the whole run longer; it never makes a gap shorter.
//
// The queue keeps positions in the function list rather than copies of the
// functions: a function is a large value, and a connection to a large
// installation sorts thousands of them on the event loop's thread.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/subscribe_sort_option.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

struct SubscribeQueueTiming {
    std::chrono::milliseconds localDelay{10};
    std::chrono::milliseconds cloudDelay{20};
    // How long the central unit has to answer after the last subscription.
    std::chrono::milliseconds maxResponseTime{5000};
};

class SubscribeQueue : public QObject {
    Q_OBJECT
public:
    using Timing = SubscribeQueueTiming;

    explicit SubscribeQueue(ConnectionEventSink sink, Timing timing = {},
                            QObject *parent = nullptr);
    ~SubscribeQueue() override;

    // Takes the functions and sort options of a connection request and fills
    // the queue; starts nothing.
    void setup(QList<VexoFunction> functions, bool cloud,
               QList<ConnectionSubscribeSortOption> sortOptions);
    // Cancels every timer, forgets what is pending and refills the queue, so
    // that the next connection subscribes everything again.
    void reset();
    // One step: subscribes the next function, or starts the response limit
    // once the queue is empty. Runs again by itself one delay after each
    // subscription has gone out.
    void processQueue();
    // The subscription of `address` asked for by the last step has left (or
    // was not sent, the connection not being open): the next step is due one
    // delay from now. Anything else is ignored.
    void subscriptionSent(const VexoAddress &address);
    // The function(s) at `address` have answered, with or without a report.
    void handleReportReceived(const VexoAddress &address);
    // Re-orders what is still queued; what was subscribed stays subscribed.
    void changePriority(const ConnectionSubscribeSortOption &option);

    // Only the last option counts; without options the order stays.
    static QList<VexoFunction>
    sortFunctions(QList<VexoFunction> functions,
                  const QList<ConnectionSubscribeSortOption> &sortOptions);

    // What is still to be subscribed, in order (put together when asked for).
    const QList<VexoFunction> &queue() const;
    const QList<VexoFunction> &pending() const noexcept { return m_pending; }
    std::chrono::milliseconds subscribeDelay() const noexcept { return m_subscribeDelay; }
    // Pacing and response-limit timers not yet fired or cancelled.
    qsizetype runningTimers() const noexcept {
        return (m_pacing.isActive() ? 1 : 0) + (m_responseLimit.isActive() ? 1 : 0);
    }

private:
    void handleMaxResponseTimeElapsed();
    void cancelTimers();
    void refill();
    void setQueue(QList<qsizetype> positions);

    ConnectionEventSink m_sink;
    Timing m_timing;
    QList<VexoFunction> m_allFunctions;
    // Beside m_allFunctions: each function's id and its address's id.
    QList<int> m_functionIds;
    QList<int> m_addressIds;
    QList<ConnectionSubscribeSortOption> m_sortOptions;
    bool m_isSetup = false;
    QList<qsizetype> m_queue; // positions in m_allFunctions
    mutable std::optional<QList<VexoFunction>> m_queueView;
    QList<VexoFunction> m_pending;
    // The address of the last step's subscription until it has gone out.
    std::optional<VexoAddress> m_awaitingSent;
    QTimer m_pacing;
    QTimer m_responseLimit;
    std::chrono::milliseconds m_subscribeDelay;
};
