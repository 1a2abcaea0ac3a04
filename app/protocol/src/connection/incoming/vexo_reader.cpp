#include "protocol/src/connection/incoming/vexo_reader.h"

#include "utils/guarded.h"
#include "utils/log_categories.h"

#include <QDebug>

VexoReader::VexoReader(ConnectionEventSink sink, MotorManager *motors, MonotonicClock clock,
                       QObject *parent)
    : QObject(parent)
    , m_sink(std::move(sink))
    , m_cutter([this](const VexoByteBuffer &frame) { onLocalFrame(frame); }) {
    m_adapters.registerAdapter(std::make_unique<HandshakeAdapter>());
    m_adapters.registerAdapter(std::make_unique<FunctionGetReportAdapter>(std::move(clock)));
    m_handlers.push_back(
        std::make_unique<HandshakeHandler>(m_sink, [this] { m_handshakeReceived = true; }));
    m_handlers.push_back(std::make_unique<FunctionGetReportHandler>(m_sink, motors));
}

VexoReader::~VexoReader() = default;

void VexoReader::handleLocalMessage(QByteArrayView bytes) {
    if (m_disposed)
        return;
    m_sink(ConnectionLocalMessageReceived{});
    m_cutter.feed(bytes);
}

void VexoReader::handleCloudMessage(QByteArrayView bytes) {
    if (m_disposed)
        return;
    m_sink(ConnectionCloudMessageReceived{});
    if (m_handshakeReceived) {
        onVexoMessageReceived(VexoByteBuffer(bytes.toByteArray(), true));
    } else {
        QByteArray reply;
        reply.reserve(bytes.size() + 1);
        reply.append(char(HandshakeAdapter::commandNumber));
        reply.append(bytes);
        onVexoMessageReceived(VexoByteBuffer(std::move(reply), false));
    }
}

void VexoReader::onVexoMessageReceived(const VexoByteBuffer &buffer) {
    // One bad message must not stop the frames behind it, nor leave the
    // caller (a socket or broker callback) with an exception.
    const VexoTypeAdapterBase *adapter = m_adapters.findAdapterForTypeId(buffer.command());
    if (adapter) {
        try {
            ByteReader reader(buffer.data());
            publish(adapter->readObject(reader));
        } catch (const std::exception &e) {
            qCWarning(lcConnection).noquote() << "Dropped an unreadable message:" << e.what();
        }
    }
}

void VexoReader::onLocalFrame(const VexoByteBuffer &frame) {
    // The handshake reply comes from the broker only; on a TCP link that
    // command means nothing and must not pass for a cloud connection.
    if (frame.command() != HandshakeAdapter::commandNumber)
        onVexoMessageReceived(frame);
    // Any complete frame proves the peer speaks Vexo, whatever its command.
    if (!m_firstFrameSeen) {
        m_firstFrameSeen = true;
        m_sink(ConnectionAccepted{ConnectionType::local});
    }
}

void VexoReader::dispose() {
    m_disposed = true;
    m_cutter.reset();
    m_undelivered.clear();
}

void VexoReader::publish(VexoObjectPtr object) {
    m_undelivered.append(std::move(object));
    if (m_deliveryScheduled)
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { guarded::run("vexo reader delivery", [this] { deliver(); }); },
        Qt::QueuedConnection);
}

void VexoReader::deliver() {
    m_deliveryScheduled = false;
    // Handlers may not publish, but take the batch first all the same.
    const QList<VexoObjectPtr> batch = std::exchange(m_undelivered, {});
    for (const auto &object : batch) {
        if (m_disposed)
            return;
        for (const auto &handler : m_handlers)
            handler->handle(*object);
    }
}
