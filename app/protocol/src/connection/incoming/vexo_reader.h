#pragma once

// The single entry point for incoming traffic of one connection. TCP bytes
// are split into frames (a broker message already is one), each frame is
// decoded by the adapter registered for its command, and the resulting
// object is handed to the handlers, which feed ConnectionBloc via the event
// sink. Handlers run queued, in the order frames arrived; dispose() discards
// anything not yet handed out.

#include "protocol/src/connection/connection_event_sink.h"
#include "protocol/src/connection/incoming/vexo_adapters.h"
#include "protocol/src/connection/incoming/vexo_handlers.h"
#include "protocol/src/connection/utils/vexo_frame_cutter.h"
#include "protocol/src/utils/monotonic_clock.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class MotorManager;

class VexoReader : public QObject {
    Q_OBJECT
public:
    // `motors`, when given, receives every motor report read from a frame.
    explicit VexoReader(ConnectionEventSink sink, MotorManager *motors = nullptr,
                        MonotonicClock clock = monotonicNowMs, QObject *parent = nullptr);
    ~VexoReader() override;

    // One TCP read.
    void handleLocalMessage(QByteArrayView bytes);
    // One broker message body.
    void handleCloudMessage(QByteArrayView bytes);
    // Dispatch of one complete message.
    void onVexoMessageReceived(const VexoByteBuffer &buffer);
    // Ends the reader: the partial frame and every undelivered object are
    // dropped and nothing is reported any more. A disposed reader is not reused.
    void dispose();

    bool handshakeReceived() const noexcept { return m_handshakeReceived; }
    bool firstFrameSeen() const noexcept { return m_firstFrameSeen; }
    bool isDisposed() const noexcept { return m_disposed; }
    // Whether a frame is half received.
    bool inFrame() const noexcept { return m_cutter.inFrame(); }

private:
    void onLocalFrame(const VexoByteBuffer &frame);
    void publish(VexoObjectPtr object);
    void deliver();

    ConnectionEventSink m_sink;
    VexoFrameCutter m_cutter;
    VexoTypeAdapterFactory m_adapters;
    std::vector<std::unique_ptr<VexoHandlerBase>> m_handlers;
    QList<VexoObjectPtr> m_undelivered; // the subject's queue
    bool m_deliveryScheduled = false;
    bool m_handshakeReceived = false;
    bool m_firstFrameSeen = false;
    bool m_disposed = false;
};
