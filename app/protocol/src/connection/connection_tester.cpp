/*
 * Runs the tester on two precise timers: a repeating clock whose ticks call test() only while
 * m_testing is set, and a single-shot response timer. test() and expectResponse() arm the response
 * timer, and receivedMessageFromCU() and reset() disarm it. When it runs out, a
 * connectionTestTimeout error without text goes to the sink. Both timer handlers run inside
 * guarded::run under a label.
 */
#include "protocol/src/connection/connection_tester.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDebug>

ConnectionTester::ConnectionTester(ConnectionEventSink sink, ConnectionTesterTiming timing,
                                   QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_timing(timing) {
    // Coarse timers may be 5 % late; the limits are part of the protocol.
    m_periodicClock.setTimerType(Qt::PreciseTimer);
    // Nothing in the tester stops this clock once it has started; stopConnectionTests only clears
    // m_testing.
    m_periodicClock.setInterval(m_timing.periodicInterval);
    connect(&m_periodicClock, &QTimer::timeout, this,
            [this] { guarded::run("connection test tick", [this] { onPeriodicTick(); }); });

    m_responseTimer.setTimerType(Qt::PreciseTimer);
    m_responseTimer.setSingleShot(true);
    connect(&m_responseTimer, &QTimer::timeout, this, [this] {
        guarded::run("connection test response limit", [this] { onResponseTimeElapsed(); });
    });
}

void ConnectionTester::startPeriodicIntervalTests() {
    m_testing = true;
    if (!m_periodicClock.isActive())
        m_periodicClock.start();
}

void ConnectionTester::stopConnectionTests() {
    m_testing = false;
}

void ConnectionTester::test() {
    // The timer is armed before the request is asked for, even when the type is unset and no
    // request goes out.
    expectResponse();
    switch (m_connectionType) {
    case ConnectionType::local:
        m_sink(ConnectionLocalSendTestRequestRequested{});
        break;
    case ConnectionType::cloud:
        m_sink(ConnectionCloudSendTestRequestRequested{});
        break;
    case ConnectionType::unset:
        break;
    }
}

void ConnectionTester::expectResponse() {
    m_responseTimer.stop();
    // Each call restarts the full limit, so a second test during a wait moves the deadline later.
    m_responseTimer.start(responseLimit());
}

void ConnectionTester::receivedMessageFromCU() {
    m_responseTimer.stop();
}

void ConnectionTester::reset() {
    m_responseTimer.stop();
    stopConnectionTests();
}

std::chrono::milliseconds ConnectionTester::responseLimit() const {
    // Unset counts as cloud: with the default timing that is 8000 ms, against 4000 ms for local.
    return m_connectionType == ConnectionType::local ? m_timing.maxLocalResponseTime
                                                     : m_timing.maxCloudResponseTime;
}

void ConnectionTester::onPeriodicTick() {
    // Ticks while no connection is tested are lost.
    if (m_testing)
        test();
}

void ConnectionTester::onResponseTimeElapsed() {
    qCDebug(lcConnection) << "Max test response time elapsed";
    m_sink(ConnectionError{ConnectionErrorType::connectionTestTimeout, std::nullopt});
}
