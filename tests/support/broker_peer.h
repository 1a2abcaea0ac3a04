#pragma once

// Access to the test broker (tests/peers/broker): its connection data, rabbitmqctl, and the
// peers that sit on it (the fake installation and a minimal device client), for tests that
// require the "broker" CTest fixture (fenwa_require_broker in tests/peers/broker/broker.cmake).
//
// Every wait spins the calling thread's event loop, so a client under test on that thread
// keeps running while the test waits.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace testsupport {

// What the broker's start script wrote to broker.json.
struct BrokerInfo {
    QString host;
    quint16 port = 0;          // AMQP over TLS, certificate from caFile
    quint16 untrustedPort = 0; // AMQP over TLS, certificate from a CA that clients do not trust
    quint16 misnamedPort = 0;  // AMQP over TLS, trusted CA, certificate for another host name
    quint16 plainPort = 0;     // plain AMQP (the peers' side)
    QString vhost;
    QString caFile;
    QString untrustedCaFile;
    qint64 installationId = 0; // its exchanges X.<id>.OUT and X.<id>.IN exist from the start
    QString deviceUser;
    QString devicePassword;
    QString rabbitmqctl;
    QString python;
    QString fakeInstallation;
    QString deviceProbe;
    QString logDir;
    QString infoFile;

    // From $FENWA_BROKER_INFO, else the build's own broker.json. Nothing when the broker is
    // not running (the file is removed when it stops); *error says why.
    static std::optional<BrokerInfo> load(QString *error = nullptr);
    // From the broker.json at `path` (a broker that a test started itself).
    static std::optional<BrokerInfo> fromFile(const QString &path, QString *error = nullptr);
};

struct BrokerBinding {
    QString source;
    QString destination;
    QString routingKey;
    bool operator==(const BrokerBinding &) const = default;
};

// rabbitmqctl of the test broker; each call takes about a second (the tool boots Erlang).
class BrokerControl {
public:
    explicit BrokerControl(BrokerInfo info);

    // The tool's standard output, or nothing when it failed or ran out of time (*error).
    std::optional<QByteArray> run(const QStringList &args, QString *error = nullptr,
                                  int timeoutMs = 30000) const;
    // `rabbitmqctl list_<what> -p <vhost> <columns> --formatter json`.
    std::optional<QJsonArray> list(const QString &what, const QStringList &columns,
                                   QString *error = nullptr) const;

    std::optional<QList<BrokerBinding>> bindings(QString *error = nullptr) const;
    std::optional<QStringList> exchanges(QString *error = nullptr) const;
    std::optional<QStringList> queues(QString *error = nullptr) const;
    // Users of the open AMQP connections, one entry per connection.
    std::optional<QStringList> connectionUsers(QString *error = nullptr) const;
    // The broker closes every connection of the user, as when it drops a client.
    bool closeUserConnections(const QString &user, QString *error = nullptr) const;

private:
    BrokerInfo m_info;
};

// A peer process with the JSON-lines control channel of tests/peers/broker/amqp_peer.py.
class BrokerPeerProcess {
public:
    BrokerPeerProcess();
    BrokerPeerProcess(const BrokerPeerProcess &) = delete;
    BrokerPeerProcess &operator=(const BrokerPeerProcess &) = delete;
    virtual ~BrokerPeerProcess();

    // Starts `python script args` and waits for its first line: true for "ready", false
    // for "error", an early exit or the time limit (error() says which).
    bool start(const QString &python, const QString &script, const QStringList &args,
               int timeoutMs = 20000);
    // Sends one command and waits for its answer. Nothing when the peer answered "ok":
    // false, exited or ran out of time (error()).
    std::optional<QJsonObject> command(QJsonObject command, int timeoutMs = 10000);
    // Asks the peer to quit and waits a little, then kills it.
    void stop();

    bool isRunning() const;
    QJsonObject readyEvent() const { return m_ready; }
    QString error() const { return m_error; }

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    std::deque<QJsonObject> m_lines;
    QJsonObject m_ready;
    QString m_error;
    int m_nextId = 1;
};

// tests/peers/broker/fake_installation.py; see there for the commands and records.
class FakeInstallation : public BrokerPeerProcess {
public:
    explicit FakeInstallation(BrokerInfo info);

    // Extra options, e.g. {"--silent"} or {"--installation-id", "77", "--create-exchanges"}.
    bool start(const QStringList &options = {});
    // Changes behaviour keys ("silent", "public_ip", "answer_key", ...).
    bool config(const QJsonObject &changes);
    // The recorded messages from position `since` on.
    QJsonArray messages(int since = 0);
    // Waits until at least `count` messages (of `kind`, when given) were received.
    bool waitForMessages(int count, const QString &kind = {}, int timeoutMs = 10000);

private:
    BrokerInfo m_info;
};

// tests/peers/broker/device_probe.py: a client device doing the handshake flow with pika.
class DeviceProbe : public BrokerPeerProcess {
public:
    explicit DeviceProbe(BrokerInfo info);

    bool start(const QStringList &options = {});
    QJsonArray messages(int since = 0);
    bool waitForMessages(int count, int timeoutMs = 10000);

private:
    BrokerInfo m_info;
};

} // namespace testsupport
