#include "protocol/src/connection/cloud/cloud_connection.h"

#include "protocol/src/connection/connection_tester.h"
#include "protocol/src/connection/incoming/vexo_reader.h"

#include <QThread>

CloudConnection::CloudConnection(ConnectionTester &tester, ConnectionEventSink sink,
                                 CloudBrokerSettings settings, QObject *parent,
                                 MotorManager *motors)
    : QObject(parent)
    , m_tester(tester)
    , m_sink(std::move(sink))
    , m_settings(std::move(settings))
    , m_motors(motors) {
    renewReader();
}

CloudConnection::~CloudConnection() = default;

QCoro::Task<bool> CloudConnection::connect(QString email, qint64 installationId,
                                           QString devicePassword, QString amqpUsername) {
    co_return false;
}

void CloudConnection::send(const VexoAddress &address, qint64 installationId,
                           QByteArrayView payload, const QString &amqpUsername) {}

QCoro::Task<> CloudConnection::bindQueueToAllMessages() {
    co_return;
}

QCoro::Task<> CloudConnection::close() {
    co_return;
}

void CloudConnection::renewReader() {
    if (m_reader)
        m_reader->dispose();
    m_reader = std::make_unique<VexoReader>(m_sink, m_motors);
}

void CloudConnection::detachWorker() {}
void CloudConnection::onSetUpFailed(quint64, int, const QString &) {}
void CloudConnection::onClientError(quint64, const QString &) {}
