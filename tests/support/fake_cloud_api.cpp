/*
 * Turns a test's calls into JSON control commands for the fake cloud REST peer process, and turns
 * its request log back into RecordedRequest values. Every method here except headerValues and
 * baseUrl goes through the inherited command(), whose result is an optional. Each bool these
 * methods return is true when an answer came back; none of them reads the answer's own fields.
 * start must run first, because baseUrl uses the host it stores and port() reads the peer's ready
 * event.
 */
#include "support/fake_cloud_api.h"

#include <QJsonArray>
#include <QStandardPaths>

namespace testsupport {

QStringList RecordedRequest::headerValues(const QString &name) const {
    QStringList values;
    for (const auto &header : headers) {
        // Names match regardless of case and every match is kept, so a header sent once as
        // "Accept" and once as "accept" yields both values in arrival order.
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return values;
}

bool FakeCloudApi::start(const QString &host, const QString &certificateFile,
                         const QString &keyFile, quint16 port) {
    m_host = host;
    // findExecutable searches PATH and returns an empty string when no python3 is found.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // A port of 0 reaches the peer as "--port 0"; the port actually bound is read back later from
    // the ready event by port().
    return BrokerPeerProcess::start(python, QStringLiteral(FENWA_PEERS_DIR "/fake_cloud_api.py"),
                                    {QStringLiteral("--host"), host, QStringLiteral("--port"),
                                     QString::number(port), QStringLiteral("--cert"),
                                     certificateFile, QStringLiteral("--key"), keyFile});
}

QString FakeCloudApi::baseUrl() const {
    return QStringLiteral("https://%1:%2/api").arg(m_host).arg(port());
}

bool FakeCloudApi::route(const QString &method, const QString &path, int status,
                         const QByteArray &body, const QJsonObject &headers, int delayMs) {
    // The body travels base64-encoded inside the JSON command, so any bytes reach the peer
    // unchanged, including ones that are not valid UTF-8.
    return command({{QStringLiteral("cmd"), QStringLiteral("route")},
                    {QStringLiteral("method"), method},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("status"), status},
                    {QStringLiteral("body_base64"), QString::fromLatin1(body.toBase64())},
                    {QStringLiteral("headers"), headers},
                    {QStringLiteral("delay_ms"), delayMs}})
        .has_value();
}

bool FakeCloudApi::stall(const QString &method, const QString &path) {
    // Only "stall" is sent with the route, with no status or body.
    return command({{QStringLiteral("cmd"), QStringLiteral("route")},
                    {QStringLiteral("method"), method},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("stall"), true}})
        .has_value();
}

bool FakeCloudApi::hold(const QString &method, const QString &path, int status,
                        const QByteArray &body) {
    // These are the same fields as route but without headers or delay, plus "hold". The answer
    // waits until release() is called with the same method and path.
    return command({{QStringLiteral("cmd"), QStringLiteral("route")},
                    {QStringLiteral("method"), method},
                    {QStringLiteral("path"), path},
                    {QStringLiteral("status"), status},
                    {QStringLiteral("body_base64"), QString::fromLatin1(body.toBase64())},
                    {QStringLiteral("hold"), true}})
        .has_value();
}

bool FakeCloudApi::release(const QString &method, const QString &path) {
    return command({{QStringLiteral("cmd"), QStringLiteral("release")},
                    {QStringLiteral("method"), method},
                    {QStringLiteral("path"), path}})
        .has_value();
}

QList<RecordedRequest> FakeCloudApi::requests() {
    QList<RecordedRequest> requests;
    const auto answer = command({{QStringLiteral("cmd"), QStringLiteral("requests")}});
    // With no answer the result is an empty list, the same as when nothing was recorded.
    if (!answer)
        return requests;
    for (const QJsonValue &value : answer->value(QStringLiteral("requests")).toArray()) {
        const QJsonObject o = value.toObject();
        RecordedRequest r;
        r.method = o[QStringLiteral("method")].toString();
        r.path = o[QStringLiteral("path")].toString();
        r.query = o[QStringLiteral("query")].toString();
        for (const QJsonValue &h : o[QStringLiteral("headers")].toArray())
            r.headers.append({h[0].toString(), h[1].toString()});
        // The body arrives as JSON text and is kept as its UTF-8 bytes.
        r.body = o[QStringLiteral("body")].toString().toUtf8();
        requests.append(r);
    }
    return requests;
}

bool FakeCloudApi::reset() {
    return command({{QStringLiteral("cmd"), QStringLiteral("reset")}}).has_value();
}

} // namespace testsupport
