#include "support/fake_cloud_api.h"

#include <QJsonArray>
#include <QStandardPaths>

namespace testsupport {

QStringList RecordedRequest::headerValues(const QString &name) const {
    QStringList values;
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            values.append(header.second);
    }
    return values;
}

bool FakeCloudApi::start(const QString &host, const QString &certificateFile,
                         const QString &keyFile, quint16 port) {
    m_host = host;
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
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
    return command({{"cmd", "route"},
                    {"method", method},
                    {"path", path},
                    {"status", status},
                    {"body_base64", QString::fromLatin1(body.toBase64())},
                    {"headers", headers},
                    {"delay_ms", delayMs}})
        .has_value();
}

bool FakeCloudApi::stall(const QString &method, const QString &path) {
    return command({{"cmd", "route"}, {"method", method}, {"path", path}, {"stall", true}})
        .has_value();
}

QList<RecordedRequest> FakeCloudApi::requests() {
    QList<RecordedRequest> requests;
    const auto answer = command({{"cmd", "requests"}});
    if (!answer)
        return requests;
    for (const QJsonValue &value : answer->value("requests").toArray()) {
        const QJsonObject o = value.toObject();
        RecordedRequest r;
        r.method = o["method"].toString();
        r.path = o["path"].toString();
        r.query = o["query"].toString();
        for (const QJsonValue &h : o["headers"].toArray())
            r.headers.append({h[0].toString(), h[1].toString()});
        r.body = o["body"].toString().toUtf8();
        requests.append(r);
    }
    return requests;
}

bool FakeCloudApi::reset() {
    return command({{"cmd", "reset"}}).has_value();
}

} // namespace testsupport
