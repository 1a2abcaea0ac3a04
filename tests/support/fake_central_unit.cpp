/*
 * Drives the fake central unit, a python3 script run as a child process, over JSON lines on its
 * stdin and stdout. start launches it and waits for its ready event, which carries the ports. Each
 * later call goes through command, which tags the request with a fresh id, writes it as one
 * compact line and reads lines until the answer with that id arrives. The helpers build command
 * objects and unpack answers into frames, connections and paths. Failures come back as an object
 * with ok false and an error text, so accessors on a failed answer see empty values.
 */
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

// Bytes travel as hex text in the peer's JSON; a missing field becomes zero, false or an empty
// array.
ReceivedFrame frameFromJson(const QJsonObject &o) {
    ReceivedFrame f;
    f.seq = o[QStringLiteral("seq")].toInt();
    f.timeMs = o[QStringLiteral("t")].toDouble();
    f.connection = o[QStringLiteral("conn")].toInt();
    f.bytes = QByteArray::fromHex(o[QStringLiteral("hex")].toString().toLatin1());
    f.payload = QByteArray::fromHex(o[QStringLiteral("payload")].toString().toLatin1());
    f.checksumOk = o[QStringLiteral("checksum_ok")].toBool();
    return f;
}

// Same shape as the peer's own failed answer, so callers check one "ok" field whatever failed.
QJsonObject failure(const QString &why) {
    return QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), why}};
}

} // namespace

FakeCentralUnit::FakeCentralUnit() = default;

FakeCentralUnit::~FakeCentralUnit() {
    stop();
}

bool FakeCentralUnit::start(const QString &host, const QStringList &options, int timeoutMs) {
    // Starting again first stops any earlier peer, so one object runs at most one process.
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
    // -u keeps python's stdout unbuffered, so each answer line arrives as soon as the peer writes
    // it.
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
    // Id 0 takes the first line carrying an event; an error event, an exit or the time limit fails
    // the start.
    const QJsonObject ready = readReply(0, timeoutMs);
    if (ready[QStringLiteral("event")].toString() != QLatin1String("ready")) {
        error_ = ready[QStringLiteral("error")].toString();
        if (error_.isEmpty())
            error_ = QStringLiteral("the fake central unit did not become ready");
        stop();
        return false;
    }
    host_ = host;
    // A missing port field in the ready event gives port 0.
    port_ = quint16(ready[QStringLiteral("port")].toInt());
    httpPort_ = quint16(ready[QStringLiteral("http_port")].toInt());
    return true;
}

void FakeCentralUnit::stop() {
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        // The peer is asked to quit and its stdin is closed; it is killed only if it has not ended
        // after 3 s.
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

// Alternates between draining complete lines and blocking in a local event loop that wakes on new
// output, process exit or the deadline. Part of a line stays in QProcess until its newline
// arrives. The nested loop lets other objects on this thread keep handling events while the test
// waits.
QJsonObject FakeCentralUnit::readReply(int id, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (process_->canReadLine()) {
            const QByteArray line = process_->readLine().trimmed();
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            // id 0 waits for the start-up line; stale answers of commands that
            // timed out earlier are skipped.
            if (id == 0 ? reply.contains(QStringLiteral("event"))
                        : reply[QStringLiteral("id")].toInt() == id)
                return reply;
        }
        // Buffered lines are read before this check, so an answer written just before the peer
        // exited still counts.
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
    // A new id per command keeps a late answer to an earlier, timed-out command from being taken
    // as this one's.
    const int id = nextId_++;
    command[QStringLiteral("id")] = id;
    process_->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    const QJsonObject reply = readReply(id, timeoutMs);
    // A failed answer is logged with the command name but still returned, leaving the decision to
    // the caller.
    if (!reply[QStringLiteral("ok")].toBool())
        qWarning().noquote() << "fake central unit:" << command[QStringLiteral("cmd")].toString()
                             << reply[QStringLiteral("error")].toString();
    return reply;
}

// A load is addressed by the triple [central unit, type, load], the form every addressed command
// sends.
QJsonArray FakeCentralUnit::address(int centralUnit, int type, int load) {
    return QJsonArray{centralUnit, type, load};
}

bool FakeCentralUnit::configure(const QJsonObject &settings) {
    QJsonObject c = settings;
    c[QStringLiteral("cmd")] = QStringLiteral("config");
    return ok(c);
}

bool FakeCentralUnit::pushState(int centralUnit, int type, int load) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("push")},
               {QStringLiteral("address"), address(centralUnit, type, load)}});
}

bool FakeCentralUnit::push(int centralUnit, int type, int load, const QByteArray &body,
                           int status) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("push")},
               {QStringLiteral("address"), address(centralUnit, type, load)},
               {QStringLiteral("body"), QString::fromLatin1(body.toHex())},
               {QStringLiteral("status"), status}});
}

bool FakeCentralUnit::sendFrame(const QByteArray &payload) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("frame")},
               {QStringLiteral("payload"), QString::fromLatin1(payload.toHex())}});
}

bool FakeCentralUnit::sendRaw(const QByteArray &bytes) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("raw")},
               {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}});
}

bool FakeCentralUnit::closeConnections(bool reset) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("close")}, {QStringLiteral("reset"), reset}});
}

bool FakeCentralUnit::reset() {
    return ok({{QStringLiteral("cmd"), QStringLiteral("reset")}});
}

bool FakeCentralUnit::setState(int centralUnit, int type, int load, const QJsonObject &fields,
                               bool report) {
    return ok({{QStringLiteral("cmd"), QStringLiteral("set")},
               {QStringLiteral("address"), address(centralUnit, type, load)},
               {QStringLiteral("state"), fields},
               {QStringLiteral("report"), report}});
}

// A failed answer has no "state" field, so the result is then an empty object.
QJsonObject FakeCentralUnit::state(int centralUnit, int type, int load) {
    return command({{QStringLiteral("cmd"), QStringLiteral("state")},
                    {QStringLiteral("address"),
                     address(centralUnit, type, load)}})[QStringLiteral("state")]
        .toObject();
}

QList<ReceivedFrame> FakeCentralUnit::frames(int since) {
    QList<ReceivedFrame> out;
    const QJsonArray list = command({{QStringLiteral("cmd"), QStringLiteral("frames")},
                                     {QStringLiteral("since"), since}})[QStringLiteral("frames")]
                                .toArray();
    for (const QJsonValue &v : list)
        out.append(frameFromJson(v.toObject()));
    return out;
}

// The peer does the waiting for up to timeoutMs; the channel allows 5 s more so its answer is
// still read. The wait's answer is ignored: frames are fetched afterwards and filtered here by
// command byte, with a negative commandByte meaning no filter. After a timed-out wait the list can
// hold fewer than count frames.
QList<ReceivedFrame> FakeCentralUnit::waitForFrames(int count, int commandByte, int timeoutMs) {
    QJsonObject wait{{QStringLiteral("cmd"), QStringLiteral("wait")},
                     {QStringLiteral("frames"), count},
                     {QStringLiteral("timeout_ms"), timeoutMs}};
    if (commandByte >= 0)
        wait[QStringLiteral("command")] = commandByte;
    command(wait, timeoutMs + 5000);
    QList<ReceivedFrame> out = frames();
    if (commandByte >= 0)
        out.removeIf([commandByte](const ReceivedFrame &f) { return f.command() != commandByte; });
    return out;
}

// The peer's "reached" flag; a failed or timed-out answer lacks it and gives false.
bool FakeCentralUnit::waitForConnections(int count, int timeoutMs) {
    return command({{QStringLiteral("cmd"), QStringLiteral("wait")},
                    {QStringLiteral("connections"), count},
                    {QStringLiteral("timeout_ms"), timeoutMs}},
                   timeoutMs + 5000)[QStringLiteral("reached")]
        .toBool();
}

QList<AcceptedConnection> FakeCentralUnit::connections() {
    QList<AcceptedConnection> out;
    const QJsonArray list =
        command(
            {{QStringLiteral("cmd"), QStringLiteral("connections")}})[QStringLiteral("connections")]
            .toArray();
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        // A null closed time becomes -1.0; opened and closed are copied as the peer reports them.
        out.append(
            {o[QStringLiteral("id")].toInt(), o[QStringLiteral("opened")].toDouble(),
             o[QStringLiteral("closed")].isNull() ? -1.0 : o[QStringLiteral("closed")].toDouble()});
    }
    return out;
}

bool FakeCentralUnit::clearFrames() {
    return ok({{QStringLiteral("cmd"), QStringLiteral("clear")}});
}

QStringList FakeCentralUnit::httpRequestPaths() {
    QStringList out;
    const QJsonArray list = command({{QStringLiteral("cmd"),
                                      QStringLiteral("http_requests")}})[QStringLiteral("requests")]
                                .toArray();
    // Only the path of each recorded HTTP request is kept, in the order the peer lists them.
    for (const QJsonValue &v : list)
        out.append(v.toObject()[QStringLiteral("path")].toString());
    return out;
}

// Milliseconds on the steady clock, whose epoch is arbitrary, so only the difference between two
// calls has meaning.
double FakeCentralUnit::nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace testsupport
