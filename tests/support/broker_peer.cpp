/*
 * Supports tests against a running message broker. BrokerInfo reads connection data from a JSON
 * file, named by an environment variable or a build-time default. BrokerControl runs the
 * rabbitmqctl program named there and parses its JSON output. BrokerPeerProcess drives a helper
 * script over stdin and stdout, one JSON object per line. The first line from a peer must be a
 * ready event; each later command carries an increasing id and waits for the answer with that id.
 * FakeInstallation and DeviceProbe are two such peers, both started with the info file's path, and
 * every wait goes through spinUntil.
 */
#include "support/broker_peer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace testsupport {

namespace {

// A missing key or a value that is not a string gives an empty string.
QString stringField(const QJsonObject &o, const char *key) {
    return o.value(QLatin1String(key)).toString();
}

// A missing or non-numeric value gives 0, which fromFile takes to mean no port was given.
quint16 portField(const QJsonObject &o, const char *key) {
    return static_cast<quint16>(o.value(QLatin1String(key)).toInt());
}

// Spins the event loop until `done` or the time limit. Unlike QTest's waits
// it never sleeps with events pending, so that the client's timers and
// signals keep their times meanwhile.
template<typename Done>
bool spinUntil(Done done, int timeoutMs) {
    // done is checked before the deadline, so a condition that already holds returns true even
    // with a limit of 0.
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        // Each pass runs the loop for at most 5 ms and then checks done again. With 12 ms left,
        // the loop wakes after 5 ms, 5 ms and then 2 ms.
        QTimer::singleShot(std::min<qint64>(deadline.remainingTime(), 5), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

std::optional<BrokerInfo> BrokerInfo::load(QString *error) {
    // The environment variable takes precedence over the file named at build time.
    QString path = qEnvironmentVariable("FENWA_BROKER_INFO");
#ifdef FENWA_BROKER_INFO_FILE
    if (path.isEmpty())
        path = QStringLiteral(FENWA_BROKER_INFO_FILE);
#endif
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("no broker connection data configured");
        return std::nullopt;
    }
    return fromFile(path, error);
}

std::optional<BrokerInfo> BrokerInfo::fromFile(const QString &path, QString *error) {
    auto fail = [&](const QString &why) -> std::optional<BrokerInfo> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("%1: %2 (is the broker running?)").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Both a parse error and a top-level value that is not an object fail here.
    if (!doc.isObject())
        return fail(QStringLiteral("%1: %2").arg(path, parseError.errorString()));
    const QJsonObject o = doc.object();

    BrokerInfo info;
    info.host = stringField(o, "host");
    info.port = portField(o, "port");
    info.untrustedPort = portField(o, "untrusted_port");
    info.misnamedPort = portField(o, "misnamed_port");
    info.plainPort = portField(o, "plain_port");
    info.vhost = stringField(o, "vhost");
    info.caFile = stringField(o, "ca_file");
    info.untrustedCaFile = stringField(o, "untrusted_ca_file");
    // toInteger keeps the full 64-bit id, which toInt would not.
    info.installationId = o.value(QStringLiteral("installation_id")).toInteger();
    info.deviceUser = stringField(o, "device_user");
    info.devicePassword = stringField(o, "device_password");
    info.rabbitmqctl = stringField(o, "rabbitmqctl");
    info.python = stringField(o, "python");
    info.fakeInstallation = stringField(o, "fake_installation");
    info.deviceProbe = stringField(o, "device_probe");
    info.logDir = stringField(o, "log_dir");
    info.infoFile = path;
    // Only host, port and rabbitmqctl are required; every other field may be empty.
    if (info.host.isEmpty() || info.port == 0 || info.rabbitmqctl.isEmpty())
        return fail(QStringLiteral("%1: incomplete connection data").arg(path));
    return info;
}

BrokerControl::BrokerControl(BrokerInfo info)
    : m_info(std::move(info)) {}

std::optional<QByteArray> BrokerControl::run(const QStringList &args, QString *error,
                                             int timeoutMs) const {
    QProcess process;
    process.setProgram(m_info.rabbitmqctl);
    process.setArguments(args);
    process.start();
    const bool finished =
        spinUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs);
    const QString what = QStringLiteral("rabbitmqctl ") + args.join(QLatin1Char(' '));
    if (!finished) {
        // After a timeout the process is killed and reaped, waiting at most 2 s, so no child
        // outlives the call.
        process.kill();
        process.waitForFinished(2000);
        if (error)
            *error = what + QStringLiteral(": no answer within %1 ms").arg(timeoutMs);
        return std::nullopt;
    }
    // A crash and a non-zero exit code both count as failure, and the error carries the exit code
    // and the trimmed stderr.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = what + QStringLiteral(": %1 %2")
                                .arg(process.exitCode())
                                .arg(QString::fromUtf8(process.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

std::optional<QJsonArray> BrokerControl::list(const QString &what, const QStringList &columns,
                                              QString *error) const {
    // -q keeps informational lines off stdout so that only the JSON remains; -p selects the vhost.
    QStringList args{QStringLiteral("-q"), QStringLiteral("list_") + what, QStringLiteral("-p"),
                     m_info.vhost};
    args += columns;
    args += {QStringLiteral("--formatter"), QStringLiteral("json")};
    const auto out = run(args, error);
    if (!out)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(*out, &parseError);
    // Output that parses but is not an array fails, with the parser's message.
    if (!doc.isArray()) {
        if (error)
            *error =
                QStringLiteral("list_%1: not a JSON array: %2").arg(what, parseError.errorString());
        return std::nullopt;
    }
    return doc.array();
}

std::optional<QList<BrokerBinding>> BrokerControl::bindings(QString *error) const {
    const auto rows = list(QStringLiteral("bindings"),
                           {QStringLiteral("source_name"), QStringLiteral("destination_name"),
                            QStringLiteral("routing_key")},
                           error);
    if (!rows)
        return std::nullopt;
    QList<BrokerBinding> result;
    for (const QJsonValue &row : *rows) {
        const QJsonObject o = row.toObject();
        result.append({stringField(o, "source_name"), stringField(o, "destination_name"),
                       stringField(o, "routing_key")});
    }
    return result;
}

namespace {

// An earlier failure passes through as nullopt, its error already set; rows without the key give
// empty strings.
std::optional<QStringList> column(const std::optional<QJsonArray> &rows, const char *key) {
    if (!rows)
        return std::nullopt;
    QStringList result;
    for (const QJsonValue &row : *rows)
        result.append(row.toObject().value(QLatin1String(key)).toString());
    return result;
}

} // namespace

std::optional<QStringList> BrokerControl::exchanges(QString *error) const {
    return column(list(QStringLiteral("exchanges"), {QStringLiteral("name")}, error), "name");
}

std::optional<QStringList> BrokerControl::queues(QString *error) const {
    return column(list(QStringLiteral("queues"), {QStringLiteral("name")}, error), "name");
}

std::optional<QStringList> BrokerControl::connectionUsers(QString *error) const {
    // Connections are node-wide: list_connections takes no vhost.
    const auto out =
        run({QStringLiteral("-q"), QStringLiteral("list_connections"), QStringLiteral("user"),
             QStringLiteral("--formatter"), QStringLiteral("json")},
            error);
    if (!out)
        return std::nullopt;
    // Output that is not a JSON array gives an empty list here rather than an error.
    return column(QJsonDocument::fromJson(*out).array(), "user");
}

bool BrokerControl::closeUserConnections(const QString &user, QString *error) const {
    return run({QStringLiteral("-q"), QStringLiteral("close_all_user_connections"), user,
                QStringLiteral("closed by the test")},
               error)
        .has_value();
}

BrokerPeerProcess::BrokerPeerProcess() {
    // The peers' diagnostics go straight to the test's output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output is buffered as it arrives, including between commands, so lines are not lost while no
    // command is waiting.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readLines(); });
}

BrokerPeerProcess::~BrokerPeerProcess() {
    // Destroying a peer ends its process, first politely and then by force.
    stop();
}

bool BrokerPeerProcess::start(const QString &python, const QString &script, const QStringList &args,
                              int timeoutMs) {
    m_error.clear();
    // Clears state from an earlier run so that a restart never reads old lines or an old ready
    // event.
    m_ready = {};
    m_lines.clear();
    m_pending.clear();
    m_process.start(python, QStringList{script} + args);
    const bool answered = spinUntil(
        [&] { return !m_lines.empty() || m_process.state() == QProcess::NotRunning; }, timeoutMs);
    // Reads once more to pick up output that came together with the exit.
    readLines();
    if (m_lines.empty()) {
        // answered with no line means the process ended; otherwise the time limit ran out.
        m_error = answered
                      ? QStringLiteral("%1 exited (%2) before it was ready")
                            .arg(script, m_process.errorString())
                      : QStringLiteral("%1 was not ready within %2 ms").arg(script).arg(timeoutMs);
        stop();
        return false;
    }
    // The first line is the ready event and is kept apart, so the line queue holds only later
    // output.
    m_ready = m_lines.front();
    m_lines.pop_front();
    // A first line that is not a ready event fails start, with its error field as the reason.
    if (m_ready.value(QStringLiteral("event")).toString() != QLatin1String("ready")) {
        m_error = script + QStringLiteral(": ") + m_ready.value(QStringLiteral("error")).toString();
        stop();
        return false;
    }
    return true;
}

void BrokerPeerProcess::readLines() {
    // A partial line stays in m_pending until its newline arrives. For example, {"a":1} followed
    // by a newline and {"b" queues one object and keeps {"b" for the next read.
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // Blank lines are dropped silently; other lines that are not objects only cause a warning.
        if (doc.isObject())
            m_lines.push_back(doc.object());
        else if (!line.trimmed().isEmpty())
            qWarning() << "broker peer printed a line that is not a JSON object:" << line;
    }
}

std::optional<QJsonObject> BrokerPeerProcess::command(QJsonObject command, int timeoutMs) {
    m_error.clear();
    if (!isRunning()) {
        m_error = QStringLiteral("the peer is not running");
        return std::nullopt;
    }
    // Each command takes a fresh id, so a late answer to an earlier command cannot be mistaken for
    // this one.
    const int id = m_nextId++;
    command.insert(QStringLiteral("id"), id);
    // Compact JSON keeps the command on the single line the peer reads.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');

    std::optional<QJsonObject> answer;
    auto take = [&] {
        readLines();
        while (!answer && !m_lines.empty()) {
            // Answers come in order; one without our id belongs to a command that timed out.
            if (m_lines.front().value(QStringLiteral("id")).toInt() == id)
                answer = m_lines.front();
            m_lines.pop_front();
        }
        // Waiting stops when the answer is found or the peer has exited.
        return answer.has_value() || m_process.state() == QProcess::NotRunning;
    };
    spinUntil(take, timeoutMs);
    // One last pass after the wait ends catches an answer that arrived right at the deadline.
    take();
    if (!answer) {
        // The error tells a slow peer apart from one that has exited.
        m_error = isRunning() ? QStringLiteral("no answer to %1 within %2 ms")
                                    .arg(command.value(QStringLiteral("cmd")).toString())
                                    .arg(timeoutMs)
                              : QStringLiteral("the peer exited");
        return std::nullopt;
    }
    // An answer that came with ok set to false counts as a failure, with the peer's error as the
    // reason.
    if (!answer->value(QStringLiteral("ok")).toBool()) {
        m_error = answer->value(QStringLiteral("error")).toString();
        return std::nullopt;
    }
    return answer;
}

void BrokerPeerProcess::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Only a running peer gets the quit command; one still starting is killed directly.
    if (m_process.state() == QProcess::Running) {
        m_process.write(QByteArrayLiteral("{\"cmd\":\"quit\"}\n"));
        // Closing stdin after quit also gives the peer end of input, for a peer that reads until
        // then.
        m_process.closeWriteChannel();
        if (m_process.waitForFinished(3000))
            return;
    }
    // A peer that has not exited within 3 s is killed.
    m_process.kill();
    m_process.waitForFinished(3000);
}

bool BrokerPeerProcess::isRunning() const {
    return m_process.state() == QProcess::Running;
}

FakeInstallation::FakeInstallation(BrokerInfo info)
    : m_info(std::move(info)) {}

bool FakeInstallation::start(const QStringList &options) {
    // The peer receives --info with the info file's path, followed by the caller's options.
    return BrokerPeerProcess::start(m_info.python, m_info.fakeInstallation,
                                    QStringList{QStringLiteral("--info"), m_info.infoFile} +
                                        options);
}

bool FakeInstallation::config(const QJsonObject &changes) {
    // The caller's changes are sent with cmd set to config; the result says only whether the peer
    // answered ok.
    QJsonObject cmd = changes;
    cmd.insert(QStringLiteral("cmd"), QStringLiteral("config"));
    return command(cmd).has_value();
}

namespace {

QJsonArray messagesOf(BrokerPeerProcess &peer, int since) {
    const auto answer = peer.command(
        {{QStringLiteral("cmd"), QStringLiteral("messages")}, {QStringLiteral("since"), since}});
    // A failed command gives an empty array, with the reason left in m_error.
    return answer ? answer->value(QStringLiteral("messages")).toArray() : QJsonArray();
}

} // namespace

QJsonArray FakeInstallation::messages(int since) {
    return messagesOf(*this, since);
}

bool FakeInstallation::waitForMessages(int count, const QString &kind, int timeoutMs) {
    QJsonObject cmd{{QStringLiteral("cmd"), QStringLiteral("wait")},
                    {QStringLiteral("messages"), count},
                    {QStringLiteral("timeout_ms"), timeoutMs}};
    if (!kind.isEmpty())
        cmd.insert(QStringLiteral("kind"), kind);
    // The peer waits up to timeout_ms itself; the extra 5 s lets its answer, even one saying the
    // count was not reached, arrive before this side gives up.
    const auto answer = command(cmd, timeoutMs + 5000);
    // True only if the peer answered and reported that the count was reached.
    return answer && answer->value(QStringLiteral("reached")).toBool();
}

DeviceProbe::DeviceProbe(BrokerInfo info)
    : m_info(std::move(info)) {}

bool DeviceProbe::start(const QStringList &options) {
    return BrokerPeerProcess::start(m_info.python, m_info.deviceProbe,
                                    QStringList{QStringLiteral("--info"), m_info.infoFile} +
                                        options);
}

QJsonArray DeviceProbe::messages(int since) {
    return messagesOf(*this, since);
}

bool DeviceProbe::waitForMessages(int count, int timeoutMs) {
    // Same wait as FakeInstallation's, without a kind filter.
    const auto answer = command({{QStringLiteral("cmd"), QStringLiteral("wait")},
                                 {QStringLiteral("messages"), count},
                                 {QStringLiteral("timeout_ms"), timeoutMs}},
                                timeoutMs + 5000);
    return answer && answer->value(QStringLiteral("reached")).toBool();
}

} // namespace testsupport
