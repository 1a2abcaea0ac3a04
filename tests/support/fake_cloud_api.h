#pragma once

// Drives tests/peers/fake_cloud_api.py: an HTTPS server on one loopback
// address that answers what the test routes and records every request.

#include "support/broker_peer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace testsupport {

// One request as the fake received it.
struct RecordedRequest {
    QString method;
    QString path;                           // without the query, as sent (percent-encoding kept)
    QString query;                          // as sent
    QList<QPair<QString, QString>> headers; // in arrival order
    QByteArray body;

    // Every value of the header `name` (case-insensitive), in arrival order.
    QStringList headerValues(const QString &name) const;
};

class FakeCloudApi : public BrokerPeerProcess {
public:
    // Listens on host (any free port unless given) with the certificate and
    // key of the given files.
    bool start(const QString &host, const QString &certificateFile, const QString &keyFile,
               quint16 port = 0);
    quint16 port() const { return quint16(readyEvent().value(QStringLiteral("port")).toInt()); }
    // "https://host:port/api"
    QString baseUrl() const;

    // What `method path` answers from now on, `delayMs` after the request
    // arrived; `body` is sent as it stands.
    bool route(const QString &method, const QString &path, int status, const QByteArray &body,
               const QJsonObject &headers = {}, int delayMs = 0);
    // `method path` reads the request and never answers.
    bool stall(const QString &method, const QString &path);
    // What `method path` answers from now on, each answer held back until
    // release(): a test can act on the request before the client hears back.
    bool hold(const QString &method, const QString &path, int status, const QByteArray &body);
    // Sends the held answers of `method path`, and those of later requests.
    bool release(const QString &method, const QString &path);
    QList<RecordedRequest> requests();
    bool reset();

private:
    QString m_host;
};

} // namespace testsupport
