#include "protocol/src/connection/utils/vexo_frame_cutter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// A frame's size is its length field plus the start byte; short frames are at
// least 3 bytes, long ones at least 6, whatever their length field says.
constexpr qsizetype minShortFrame = 3;
constexpr qsizetype minLongFrame = 6;
constexpr qsizetype longHeader = 4;
constexpr qsizetype largestFrame = 0xFFFF + 1;
} // namespace

VexoFrameCutter::VexoFrameCutter(Sink sink)
    : m_sink(std::move(sink)) {}

void VexoFrameCutter::reset() {
    m_buffer.clear();
    m_inFrame = false;
}

qsizetype VexoFrameCutter::lengthField() const noexcept {
    const QByteArray &bytes = m_buffer.bytes();
    if (!m_buffer.isLongMessage())
        return std::uint8_t(bytes[1]);
    return (qsizetype(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
}

bool VexoFrameCutter::isComplete() const noexcept {
    if (!m_buffer.hasReceivedHeader())
        return false;
    const qsizetype size = m_buffer.size();
    const qsizetype least = m_buffer.isLongMessage() ? minLongFrame : minShortFrame;
    return size >= least && size > lengthField();
}

qsizetype VexoFrameCutter::nextCheckSize() const noexcept {
    // Until the header is complete its bytes decide what comes next, so they
    // are taken one at a time (the two length bytes of a long frame together,
    // since the first alone completes nothing). Once it is complete
    // the length is fixed and the frame completes at one known size.
    const qsizetype size = m_buffer.size();
    if (size < 2)
        return 2;
    if (m_buffer.isLongMessage() && size < longHeader)
        return longHeader;
    const qsizetype least = m_buffer.isLongMessage() ? minLongFrame : minShortFrame;
    return std::max(least, lengthField() + 1);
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

void VexoFrameCutter::feed(QByteArrayView bytes) {
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    while (p < end) {
        if (!m_inFrame) {
            const void *start = std::memchr(p, VexoByteBuffer::startByte, size_t(end - p));
            if (!start)
                return;
            p = static_cast<const char *>(start) + 1;
            m_buffer.add(std::uint8_t(VexoByteBuffer::startByte));
            m_inFrame = true;
            continue;
        }
        // Appending in bulk up to the next size at which the frame may be
        // complete gives the same frames as testing after every byte.
        const qsizetype target = nextCheckSize();
        Q_ASSERT(target > m_buffer.size() && target <= largestFrame);
        const qsizetype take = std::min(target - m_buffer.size(), qsizetype(end - p));
        m_buffer.addAll(QByteArrayView(p, take));
        p += take;
        if (m_buffer.size() == target && isComplete())
            deliver();
    }
}
