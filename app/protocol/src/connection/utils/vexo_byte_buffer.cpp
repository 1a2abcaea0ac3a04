#include "protocol/src/connection/utils/vexo_byte_buffer.h"

#include <cstring>

void VexoByteBuffer::addAll(QByteArrayView bytes) {
    // Grows in place through resize, which keeps spare capacity and is much
    // lighter per call than QByteArray's general insert.
    if (bytes.isEmpty())
        return;
    const char *own = m_bytes.constData();
    if (bytes.data() >= own && bytes.data() < own + m_bytes.size()) {
        // Our own bytes: resize could move them before they are copied.
        m_bytes.append(bytes);
        return;
    }
    const qsizetype old = m_bytes.size();
    m_bytes.resize(old + bytes.size());
    std::memcpy(m_bytes.data() + old, bytes.data(), size_t(bytes.size()));
}

int VexoByteBuffer::command() const noexcept {
    if (!m_framed)
        return m_bytes.isEmpty() ? noCommand : std::uint8_t(m_bytes[0]);
    const qsizetype at = headerSize();
    // The last byte is the checksum, so the command byte must come before it.
    if (m_bytes.size() <= at + 1)
        return noCommand;
    return std::uint8_t(m_bytes[at]);
}

QByteArrayView VexoByteBuffer::data() const noexcept {
    if (!m_framed)
        return m_bytes;
    const qsizetype from = headerSize() + 1;
    const qsizetype to = m_bytes.size() - 1;
    if (to <= from)
        return {};
    return QByteArrayView(m_bytes).sliced(from, to - from);
}
