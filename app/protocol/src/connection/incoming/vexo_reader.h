#pragma once

// Everything the central unit sends reaches the client through one reader per
// connection. The reader cuts TCP bytes into frames (or takes one broker
// message as one frame), lets the adapter of the message's command turn it
// into a typed object and publishes that object to its handlers, which report
// to ConnectionBloc through the event sink. Delivery to the handlers is
// asynchronous but in arrival order; dispose() drops what is still undelivered.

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
