#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// One incoming Vexo message: a frame (start byte, length, payload, checksum)
// or, for the cloud handshake reply only, an unframed message whose first byte
// is the command. Neither the length field nor the checksum is checked here;
// the accessors only promise never to read outside the bytes held.
class VexoByteBuffer {
public:
    static constexpr char startByte = 0x02;
    // A second byte of 0xFF marks a long frame (a short length is at most 251).
    static constexpr char longMarker = char(0xFF);
    // command() when the bytes hold no command byte.
    static constexpr int noCommand = -1;

    explicit VexoByteBuffer(bool framed = true) noexcept
        : m_framed(framed) {}
    VexoByteBuffer(QByteArray bytes, bool framed)
        : m_bytes(std::move(bytes))
        , m_framed(framed) {}

    void add(std::uint8_t byte) { m_bytes.append(char(byte)); }
    void addAll(QByteArrayView bytes);
    // Drops the bytes but keeps the storage: the cutter refills it frame after frame.
    void clear() { m_bytes.resize(0); }

    bool framed() const noexcept { return m_framed; }
    const QByteArray &bytes() const noexcept { return m_bytes; }
    qsizetype size() const noexcept { return m_bytes.size(); }

    bool isLongMessage() const noexcept { return m_bytes.size() > 1 && m_bytes[1] == longMarker; }
    bool hasReceivedHeader() const noexcept {
        return m_bytes.size() > 1 && (!isLongMessage() || m_bytes.size() > 3);
    }

    // The first payload byte (byte 0 of an unframed message), or noCommand when
    // there is none: a frame whose bytes end at or before the byte after its
    // header has no payload, and that byte would be its checksum.
    int command() const noexcept;

    // Unframed: all bytes. Framed: the payload behind the command byte, without
    // the trailing checksum; empty when the frame is too short to hold any.
    // The view points into this buffer: valid until it is changed or destroyed.
    QByteArrayView data() const noexcept;

private:
    // Offset of the command byte in a frame.
    qsizetype headerSize() const noexcept { return isLongMessage() ? 4 : 2; }

    QByteArray m_bytes;
    bool m_framed = true;
};
