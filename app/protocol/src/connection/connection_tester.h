#pragma once

// Dead-peer detection. A silent unit is invisible to the socket and to the
// broker alike, so a tiny probe request goes out every 10 s and ahead of each
// command; if not a single byte comes back before the response limit, a
// ConnectionError(connectionTestTimeout) is raised. Whatever arrives counts
// as the reply, not just the probe's answer.

#include "protocol/src/connection/connection_enums.h"
#include "protocol/src/connection/connection_event_sink.h"

#include <QObject>
#include <QTimer>

#include <chrono>

struct ConnectionTesterTiming {
    std::chrono::milliseconds periodicInterval{10000};
    std::chrono::milliseconds maxLocalResponseTime{4000};
    std::chrono::milliseconds maxCloudResponseTime{8000};
};

class ConnectionTester : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds _periodicInterval{10000};
    static constexpr std::chrono::milliseconds _maxLocalResponseTime{4000};
    static constexpr std::chrono::milliseconds _maxCloudResponseTime{8000};

    explicit ConnectionTester(ConnectionEventSink sink, ConnectionTesterTiming timing = {},
                              QObject *parent = nullptr);

    // Set when a connection is requested, before anything else uses the tester.
    void setConnectionType(ConnectionType type) { m_connectionType = type; }
    ConnectionType connectionType() const noexcept { return m_connectionType; }

    // Every tick of the shared periodic clock runs test(). The clock starts
    // with the first call and keeps its rhythm for the tester's whole life,
    // so a new start joins the running rhythm.
    void startPeriodicIntervalTests();
    // Ends the periodic tests; a running response timer is left alone.
    void stopConnectionTests();

    // One test: (re)starts the response timer and asks for a test request.
    void test();
    // Starts the response timer without asking for a test request: for a
    // link whose peer must answer on its own (the cloud handshake reply).
    void expectResponse();
    // Data arrived: the test in flight is answered.
    void receivedMessageFromCU();
    // Cancels the response timer, then stops the periodic tests.
    void reset();

    bool isTesting() const noexcept { return m_testing; }
    bool isWaiting() const { return m_responseTimer.isActive(); }

private:
    std::chrono::milliseconds responseLimit() const;
    void onPeriodicTick();
    void onResponseTimeElapsed();

    ConnectionEventSink m_sink;
    ConnectionTesterTiming m_timing;
    ConnectionType m_connectionType = ConnectionType::unset;
    QTimer m_periodicClock;
    QTimer m_responseTimer;
    bool m_testing = false;
};
