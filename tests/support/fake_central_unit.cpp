#include "support/fake_central_unit.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>

namespace testsupport {

namespace {

ReceivedFrame frameFromJson(const QJsonObject &o) {
    ReceivedFrame f;
    f.seq = o["seq"].toInt();
    f.timeMs = o["t"].toDouble();
    f.connection = o["conn"].toInt();
    f.bytes = QByteArray::fromHex(o["hex"].toString().toLatin1());
    f.payload = QByteArray::fromHex(o["payload"].toString().toLatin1());
    f.checksumOk = o["checksum_ok"].toBool();
    return f;
}

QJsonObject failure(const QString &why) {
    return QJsonObject{{"ok", false}, {"error", why}};
}

} // namespace

FakeCentralUnit::FakeCentralUnit() = default;

FakeCentralUnit::~FakeCentralUnit() {
    stop();
}

bool FakeCentralUnit::start(const QString &host, const QStringList &options, int timeoutMs) {
    stop();
    error_.clear();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        error_ = QStringLiteral("python3 is not on PATH");
        return false;
    }
    process_ = std::make_unique<QProcess>();
    // The peer's diagnostics belong in the test's own output.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setReadChannel(QProcess::StandardOutput);
    QStringList arguments{QStringLiteral("-u"),
                          QStringLiteral(FENWA_PEERS_DIR "/fake_central_unit.py"),
                          QStringLiteral("--host"), host};
    arguments += options;
    process_->start(python, arguments);
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("cannot start python3: ") + process_->errorString();
        process_.reset();
        return false;
    }
    const QJsonObject ready = readReply(0, timeoutMs);
    if (ready["event"].toString() != QLatin1String("ready")) {
        error_ = ready["error"].toString();
        if (error_.isEmpty())
            error_ = QStringLiteral("the fake central unit did not become ready");
        stop();
        return false;
    }
    host_ = host;
    port_ = quint16(ready["port"].toInt());
    httpPort_ = quint16(ready["http_port"].toInt());
    return true;
}

void FakeCentralUnit::stop() {
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->write("{\"cmd\":\"quit\"}\n");
        process_->closeWriteChannel();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
    }
    process_.reset();
}

bool FakeCentralUnit::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

QJsonObject FakeCentralUnit::readReply(int id, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (process_->canReadLine()) {
            const QByteArray line = process_->readLine().trimmed();
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            // id 0 waits for the start-up line; stale answers of commands that
            // timed out earlier are skipped.
            if (id == 0 ? reply.contains("event") : reply["id"].toInt() == id)
                return reply;
        }
        if (process_->state() != QProcess::Running)
            return failure(QStringLiteral("the fake central unit exited"));
        if (deadline.hasExpired())
            return failure(QStringLiteral("no answer from the fake central unit"));
        QEventLoop loop;
        QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, &loop,
                         &QEventLoop::quit);
        QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

QJsonObject FakeCentralUnit::command(QJsonObject command, int timeoutMs) {
    if (!isRunning())
        return failure(QStringLiteral("the fake central unit is not running"));
    const int id = nextId_++;
    command["id"] = id;
    process_->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    const QJsonObject reply = readReply(id, timeoutMs);
    if (!reply["ok"].toBool())
        qWarning().noquote() << "fake central unit:" << command["cmd"].toString()
                             << reply["error"].toString();
    return reply;
}

QJsonArray FakeCentralUnit::address(int centralUnit, int type, int load) {
    return QJsonArray{centralUnit, type, load};
}

bool FakeCentralUnit::configure(const QJsonObject &settings) {
    QJsonObject c = settings;
    c["cmd"] = "config";
    return ok(c);
}

bool FakeCentralUnit::pushState(int centralUnit, int type, int load) {
    return ok({{"cmd", "push"}, {"address", address(centralUnit, type, load)}});
}

bool FakeCentralUnit::push(int centralUnit, int type, int load, const QByteArray &body,
                           int status) {
    return ok({{"cmd", "push"},
               {"address", address(centralUnit, type, load)},
               {"body", QString::fromLatin1(body.toHex())},
               {"status", status}});
}

bool FakeCentralUnit::sendFrame(const QByteArray &payload) {
    return ok({{"cmd", "frame"}, {"payload", QString::fromLatin1(payload.toHex())}});
}

bool FakeCentralUnit::sendRaw(const QByteArray &bytes) {
    return ok({{"cmd", "raw"}, {"hex", QString::fromLatin1(bytes.toHex())}});
}

bool FakeCentralUnit::closeConnections(bool reset) {
    return ok({{"cmd", "close"}, {"reset", reset}});
}

bool FakeCentralUnit::reset() {
    return ok({{"cmd", "reset"}});
}

bool FakeCentralUnit::setState(int centralUnit, int type, int load, const QJsonObject &fields,
                               bool report) {
    return ok({{"cmd", "set"},
               {"address", address(centralUnit, type, load)},
               {"state", fields},
               {"report", report}});
}

QJsonObject FakeCentralUnit::state(int centralUnit, int type, int load) {
    return command({{"cmd", "state"}, {"address", address(centralUnit, type, load)}})["state"]
        .toObject();
}

QList<ReceivedFrame> FakeCentralUnit::frames(int since) {
    QList<ReceivedFrame> out;
    const QJsonArray list = command({{"cmd", "frames"}, {"since", since}})["frames"].toArray();
    for (const QJsonValue &v : list)
        out.append(frameFromJson(v.toObject()));
    return out;
}

QList<ReceivedFrame> FakeCentralUnit::waitForFrames(int count, int commandByte, int timeoutMs) {
    QJsonObject wait{{"cmd", "wait"}, {"frames", count}, {"timeout_ms", timeoutMs}};
    if (commandByte >= 0)
        wait["command"] = commandByte;
    command(wait, timeoutMs + 5000);
    QList<ReceivedFrame> out = frames();
    if (commandByte >= 0)
        out.removeIf([commandByte](const ReceivedFrame &f) { return f.command() != commandByte; });
    return out;
}

bool FakeCentralUnit::waitForConnections(int count, int timeoutMs) {
    return command({{"cmd", "wait"}, {"connections", count}, {"timeout_ms", timeoutMs}},
                   timeoutMs + 5000)["reached"]
        .toBool();
}

QList<AcceptedConnection> FakeCentralUnit::connections() {
    QList<AcceptedConnection> out;
    const QJsonArray list = command({{"cmd", "connections"}})["connections"].toArray();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        out.append({o["id"].toInt(), o["opened"].toDouble(),
                    o["closed"].isNull() ? -1.0 : o["closed"].toDouble()});
    }
    return out;
}

bool FakeCentralUnit::clearFrames() {
    return ok({{"cmd", "clear"}});
}

QStringList FakeCentralUnit::httpRequestPaths() {
    QStringList out;
    const QJsonArray list = command({{"cmd", "http_requests"}})["requests"].toArray();
    for (const QJsonValue &v : list)
        out.append(v.toObject()["path"].toString());
    return out;
}

double FakeCentralUnit::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace testsupport
