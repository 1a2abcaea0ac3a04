#pragma once

// Big-endian writer for outgoing payloads, the writing twin of ByteReader.
// Writes are unsigned: each value is cut to its width (its low bits), as the
// bus takes it.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class ByteWriter {
public:
    // Room for any request without growing.
    static constexpr qsizetype initialCapacity = 128;

    ByteWriter() { m_bytes.reserve(initialCapacity); }

    ByteWriter &u8(int value) {
        m_bytes.append(char(std::uint8_t(value)));
        return *this;
    }

    ByteWriter &u16(int value) {
        const auto v = std::uint16_t(value);
        m_bytes.append(char(std::uint8_t(v >> 8)));
        m_bytes.append(char(std::uint8_t(v)));
        return *this;
    }

    ByteWriter &bytes(QByteArrayView bytes) {
        m_bytes.append(bytes);
        return *this;
    }

    qsizetype size() const noexcept { return m_bytes.size(); }

    // Everything written so far.
    const QByteArray &written() const noexcept { return m_bytes; }

private:
    QByteArray m_bytes;
};
