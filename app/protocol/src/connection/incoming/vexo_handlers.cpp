/*
 * Turns decoded objects into connection events: a report goes to the sink with its address, and a
 * motor report goes to the motor manager first when there is one. A handshake reply announces a
 * cloud connection, forwards the public IP only if it parses, then marks the handshake received.
 */
#include "protocol/src/connection/incoming/vexo_handlers.h"

#include "protocol/src/models/reports/reports.h"
#include "protocol/src/services/motor_manager.h"

#include <QHostAddress>

void FunctionGetReportHandler::onEvent(const AdapterFunctionReport &object) {
    if (m_motors && object.report && object.report->kind() == ReportKind::Motor)
        m_motors->attach(static_cast<const MotorReport &>(*object.report));
    m_sink(ConnectionReportReceived{object.report, object.address});
}

void HandshakeHandler::onEvent(const AdapterHandshake &object) {
    m_sink(ConnectionAccepted{ConnectionType::cloud});
    // The address is shown to the user and handed to the cameras: take it
    // only when it is one.
    if (const auto publicIp = cleanPublicIp(object.publicIp))
        m_sink(ConnectionPublicIpProvided{*publicIp});
    m_onHandled();
}

std::optional<QString> HandshakeHandler::cleanPublicIp(const QString &publicIp) {
    qsizetype end = publicIp.size();
    while (end > 0 && (publicIp[end - 1] == QChar(0) || publicIp[end - 1].isSpace()))
        --end;
    const QString cleaned = publicIp.left(end);
    QHostAddress address;
    if (cleaned.isEmpty() || !address.setAddress(cleaned))
        return std::nullopt;
    return cleaned;
}
