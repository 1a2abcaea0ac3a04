#pragma once

#include "protocol/src/connection/utils/vexo_byte_buffer.h"

#include <QByteArrayView>

#include <functional>

// Cuts frames out of the Vexo byte stream of a TCP connection. Bytes outside a
// frame are skipped up to the next start byte 0x02; a frame ends when as many
// bytes as its length field says have followed the start byte. The length is
// trusted: neither it nor the checksum is verified, so a frame whose length
// field is too small is handed on early and its remaining bytes are skipped
// like noise. A partial frame is kept between feed() calls.
class VexoFrameCutter {
public:
    // Receives every complete frame. The buffer is only valid during the call.
    using Sink = std::function<void(const VexoByteBuffer &frame)>;

    explicit VexoFrameCutter(Sink sink);

    // Processes one read. Complete frames reach the sink in stream order,
    // each at the moment its last byte is processed. When the sink throws,
    // the cutter is already past that frame (ready for the next start byte)
    // and the rest of this read is not processed; the sink must not call
    // feed() itself.
    void feed(QByteArrayView bytes);

    // Drops a partial frame.
    void reset();

    bool inFrame() const noexcept { return m_inFrame; }
    const VexoByteBuffer &buffer() const noexcept { return m_buffer; }

private:
    const char *fill(const char *p, const char *end);
    void deliver();

    Sink m_sink;
    VexoByteBuffer m_buffer{true};
    bool m_inFrame = false;
};
