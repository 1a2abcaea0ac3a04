#include "protocol/src/connection/utils/vexo_frame_cutter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// A frame's size is its length field plus the start byte, but short frames
// take at least 3 bytes and long ones at least 6, whatever the field says.
constexpr qsizetype minShortFrame = 3;
constexpr qsizetype minLongFrame = 6;
constexpr qsizetype longHeader = 4;
constexpr qsizetype largestFrame = 0xFFFF + 1;

// The size at which the frame starting at `bytes` is complete, or 0 while its
// header (start byte, length byte, and for a long frame the 16-bit length) is
// not all there. Once the header is complete the length is fixed, so testing
// for completeness after every byte would end the frame exactly here.
qsizetype frameSize(const char *bytes, qsizetype available) noexcept {
    if (available < 2)
        return 0;
    if (bytes[1] != VexoByteBuffer::longMarker)
        return std::max(minShortFrame, qsizetype(std::uint8_t(bytes[1])) + 1);
    if (available < longHeader)
        return 0;
    const qsizetype length = (qsizetype(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
    return std::max(minLongFrame, length + 1);
}
} // namespace

VexoFrameCutter::VexoFrameCutter(Sink sink)
    : m_sink(std::move(sink)) {}

void VexoFrameCutter::reset() {
    m_buffer.clear();
    m_inFrame = false;
}

void VexoFrameCutter::deliver() {
    // A sink that throws still leaves the cutter past this frame.
    try {
        if (m_sink)
            m_sink(m_buffer);
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

// Takes bytes from p towards end until the buffered frame is complete or the
// read ends; returns where it stopped.
const char *VexoFrameCutter::fill(const char *p, const char *end) {
    while (p < end) {
        const qsizetype size = m_buffer.size();
        const qsizetype complete = frameSize(m_buffer.bytes().constData(), size);
        // While the header is incomplete its bytes decide what follows: take
        // the length byte alone, then a long frame's two length bytes together.
        const qsizetype target = complete ? complete : size < 2 ? 2 : longHeader;
        Q_ASSERT(target > size && target <= largestFrame);
        const qsizetype take = std::min(target - size, qsizetype(end - p));
        m_buffer.addAll(QByteArrayView(p, take));
        p += take;
        if (m_buffer.size() == complete) {
            deliver();
            break;
        }
    }
    return p;
}

void VexoFrameCutter::feed(QByteArrayView bytes) {
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        if (m_inFrame) {
            p = fill(p, end);
            continue;
        }
        const auto *start =
            static_cast<const char *>(std::memchr(p, VexoByteBuffer::startByte, size_t(end - p)));
        if (!start)
            return;
        m_inFrame = true;
        // Usually the whole header is in this read: take the frame, or as much
        // of it as there is, in one piece.
        const qsizetype available = end - start;
        if (const qsizetype size = frameSize(start, available)) {
            const qsizetype take = std::min(size, available);
            m_buffer.addAll(QByteArrayView(start, take));
            p = start + take;
            if (take == size)
                deliver();
        } else {
            m_buffer.add(std::uint8_t(VexoByteBuffer::startByte));
            p = start + 1;
        }
    }
}
