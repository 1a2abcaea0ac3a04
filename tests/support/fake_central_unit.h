#pragma once

// Drives tests/peers/fake_central_unit.py from a test: starts it on one loopback
// address, sends control commands, reads back the frames it received, and
// kills it when the object goes away. Every wait is bounded and keeps the
// event loop running, so the client under test keeps working meanwhile.
//
// The ports are fixed (55956 Vexo, 55959 web server), so every test program
// listens on its own 127.0.0.N. Add a row when you take one; never reuse an N.
//
//   N    test program
//   20   peers.fake_central_unit
//   21   protocol.connection.local_connection (the fake unit)
//   22   protocol.connection.local_connection (a black hole on port 55956)
//   23   protocol.connection.local_connection (nothing listens: refused)
//   24   protocol.connection.connection_bloc (the fake unit)
//   25   protocol.connection.connection_bloc (a black hole on port 55956)
//   26   protocol.connection.connection_bloc (nothing listens: refused)
//   27   bench_connection (the fake unit)
//   28   bench_configuration_stall (the fake unit)
//   29   bench_subscription_pacing (the fake unit)
//   50   protocol.api.local_api (the fake unit)
//   51   protocol.api.local_api (nothing listens: refused)
//   52   protocol.api.local_api (a black hole on port 55959)
//   53   protocol.api.cloud_api (the fake cloud REST API)
//   54   protocol.api.cloud_api (another origin, for redirects)
//   55   protocol.api.cloud_api (a black hole and a server that never speaks)
//   70   repositories.status_message_feed (the fake feed host)
//   74   modules.app.app_bloc (the fake unit)
//   75   modules.app.app_bloc (nothing listens: refused)
//   76   modules.app.app_bloc (the fake cloud REST API)
//   77   modules.app.app_bloc (a black hole on the broker port)
//   78   modules.function.function_bloc (the fake unit)
//   79   modules.function.function_actions (the fake unit)
//   80   modules.setup.setup_local_bloc (the fake unit)
//   81   modules.setup.setup_local_bloc (nothing listens: refused)
//   82   modules.setup.setup_local_bloc (the fake unit in demo mode)
//   ::1  modules.setup.setup_local_bloc (the fake unit on IPv6)
//   83   modules.setup.setup_cloud_bloc (the fake cloud REST API)
//   84   modules.setup.setup_cloud_bloc (a black hole on the broker port)
//   100  ui.state_holders_in_qml (the fake unit)
//   101  ui.function_cards (the fake unit)
//   102  linux.setup_flows (the fake unit in demo mode)
//   103  linux.setup_flows (the fake unit with one configuration)
//   104  linux.setup_flows (the fake unit with two configurations)
//   105  linux.setup_flows (the fake cloud REST API)
//   106  linux.setup_flows (nothing listens: the broker)
//   144  ui.control_sheets (the fake unit; its fake camera on 145)
//   150  peers.demo_central_unit
//   200-209  the journeys (tests/journeys/tests.cmake has their rows)
//
// Suggested ranges: 21-49 protocol connection tests, 50-69 configuration
// sources, 70-99 application services, 100-149 screens, 150+ anything else.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace testsupport {

// One frame as the fake unit received it.
struct ReceivedFrame {
    int seq = 0;
    double timeMs = 0;  // arrival, CLOCK_MONOTONIC ms (see FakeCentralUnit::nowMs)
    int connection = 0; // 1 for the first accepted connection, then 2, ...
    QByteArray bytes;   // the whole frame as sent
    QByteArray payload; // without start byte, length and checksum
    bool checksumOk = false;

    int command() const { return payload.isEmpty() ? -1 : quint8(payload.at(0)); }
};

// One Vexo connection the fake unit accepted.
struct AcceptedConnection {
    int id = 0;
    double openedMs = 0;
    double closedMs = -1; // -1 while open
};

class FakeCentralUnit {
public:
    FakeCentralUnit();
    ~FakeCentralUnit(); // stops the peer
    FakeCentralUnit(const FakeCentralUnit &) = delete;
    FakeCentralUnit &operator=(const FakeCentralUnit &) = delete;

    // Starts the peer on `host` with extra command-line options (for example
    // {"--gui-dir", dir, "--silent"}) and waits for it to listen.
    bool start(const QString &host, const QStringList &options = {}, int timeoutMs = 15000);
    void stop();
    bool isRunning() const;
    QString errorString() const { return error_; }
    QString host() const { return host_; }
    quint16 port() const { return port_; }
    quint16 httpPort() const { return httpPort_; }

    // Sends one control command and returns its answer; on a time-out or a dead
    // peer the answer is {"ok": false, "error": ...}.
    QJsonObject command(QJsonObject command, int timeoutMs = 5000);
    bool ok(const QJsonObject &command) {
        return this->command(command)[QStringLiteral("ok")].toBool();
    }

    // Changes behaviours: silent, answer_tests, answer_subscriptions,
    // apply_commands, delay_ms, split_ms, split_at, garbage, test_reply, http,
    // listen (see the peer's description).
    bool configure(const QJsonObject &settings);

    // Report frames to every open connection: the function's current state, or
    // the given body and status.
    bool pushState(int centralUnit, int type, int load);
    bool push(int centralUnit, int type, int load, const QByteArray &body, int status = 0);
    bool sendFrame(const QByteArray &payload); // any payload, framed
    bool sendRaw(const QByteArray &bytes);     // bytes as they are
    bool closeConnections(bool reset = false);
    // Back to the state table and behaviours of the start, connections closed,
    // records forgotten: lets the cases of one test program share one peer.
    bool reset();

    // Changes (or adds) a function's state fields; `report` also pushes it.
    bool setState(int centralUnit, int type, int load, const QJsonObject &fields,
                  bool report = false);
    QJsonObject state(int centralUnit, int type, int load);

    QList<ReceivedFrame> frames(int since = 0);
    // Waits until `count` frames (with command byte `commandByte`, unless -1)
    // have arrived since the start or the last clearFrames, and returns those
    // frames; fewer when the time ran out.
    QList<ReceivedFrame> waitForFrames(int count, int commandByte = -1, int timeoutMs = 5000);
    bool waitForConnections(int count, int timeoutMs = 5000);
    QList<AcceptedConnection> connections();
    bool clearFrames();
    // Request targets of the web server, exactly as the client sent them.
    QStringList httpRequestPaths();

    // Now on the clock of ReceivedFrame::timeMs.
    static double nowMs();

private:
    QJsonObject readReply(int id, int timeoutMs);
    static QJsonArray address(int centralUnit, int type, int load);

    std::unique_ptr<QProcess> process_;
    QString error_;
    QString host_;
    quint16 port_ = 0;
    quint16 httpPort_ = 0;
    int nextId_ = 1;
};

} // namespace testsupport
