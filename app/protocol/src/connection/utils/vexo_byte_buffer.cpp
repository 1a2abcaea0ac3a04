#include "protocol/src/connection/utils/vexo_byte_buffer.h"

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
