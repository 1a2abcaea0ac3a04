#pragma once

// Subscribes every configured function once a connection is accepted, one
// subscription per delay so that a large installation does not flood the
// central unit or the broker, and what the user is looking at first. Keeps the
// functions that were subscribed but have not reported yet, and gives them up
// once the central unit has had enough time to answer.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/subscribe_sort_option.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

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
    // once the queue is empty. Runs again by itself after each subscription.
    void processQueue();
    // The function(s) at `address` have answered, with or without a report.
    void handleReportReceived(const VexoAddress &address);
    // Re-orders what is still queued; what was subscribed stays subscribed.
    void changePriority(const ConnectionSubscribeSortOption &option);

    // Only the last option counts; without options the order stays.
    static QList<VexoFunction>
    sortFunctions(QList<VexoFunction> functions,
                  const QList<ConnectionSubscribeSortOption> &sortOptions);

    const QList<VexoFunction> &queue() const noexcept { return m_queue; }
    const QList<VexoFunction> &pending() const noexcept { return m_pending; }
    std::chrono::milliseconds subscribeDelay() const noexcept { return m_subscribeDelay; }
    // Pacing and response-limit timers not yet fired or cancelled.
    qsizetype runningTimers() const noexcept { return m_timers.size(); }

private:
    using Clock = std::chrono::steady_clock;

    void step(Clock::time_point due);
    void handleMaxResponseTimeElapsed();
    void startTimer(Clock::time_point due, std::function<void()> callback);
    void cancelTimers();

    ConnectionEventSink m_sink;
    Timing m_timing;
    QList<VexoFunction> m_allFunctions;
    QList<ConnectionSubscribeSortOption> m_sortOptions;
    bool m_isSetup = false;
    QList<VexoFunction> m_queue;
    QList<VexoFunction> m_pending;
    QList<QTimer *> m_timers;
    std::chrono::milliseconds m_subscribeDelay;
};
