#pragma once

// Bounds-checked big-endian reader over bytes from outside (the ...le reads
// are the little-endian forms, for the store files). Every read checks
// what is left first; a read past the end throws ShortReadError and moves
// nothing. The reader never owns the bytes: keep them alive while reading.

#include "utils/printable_error.h"

#include <QByteArray>
#include <QByteArrayView>

#include <bit>
#include <cstdint>

class ShortReadError : public PrintableError {
public:
    ShortReadError(qsizetype wanted, qsizetype left)
        : PrintableError(
              QStringLiteral("ShortReadError: %1 bytes wanted, %2 left").arg(wanted).arg(left)) {}
};

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) noexcept
        : m_bytes(bytes) {}
    // A temporary array would be gone before the first read.
    ByteReader(const QByteArray &&) = delete;

    qsizetype remaining() const noexcept { return m_bytes.size() - m_pos; }
    qsizetype position() const noexcept { return m_pos; }
    bool atEnd() const noexcept { return m_pos >= m_bytes.size(); }

    std::uint8_t u8() { return std::uint8_t(take(1)[0]); }

    std::uint16_t u16() {
        const auto b = take(2);
        return std::uint16_t((std::uint8_t(b[0]) << 8) | std::uint8_t(b[1]));
    }

    std::uint32_t u32() {
        const auto b = take(4);
        return (std::uint32_t(std::uint8_t(b[0])) << 24) |
               (std::uint32_t(std::uint8_t(b[1])) << 16) |
               (std::uint32_t(std::uint8_t(b[2])) << 8) | std::uint32_t(std::uint8_t(b[3]));
    }

    std::int32_t i32() { return std::int32_t(u32()); }

    std::uint16_t u16le() {
        const auto b = take(2);
        return std::uint16_t(std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8));
    }

    std::uint32_t u32le() { return std::uint32_t(uintLe(take(4))); }
    std::uint64_t u64le() { return uintLe(take(8)); }
    double f64le() { return std::bit_cast<double>(u64le()); }

    // The next n bytes, as a view into the reader's bytes.
    QByteArrayView bytes(qsizetype n) { return take(n); }

    void skip(qsizetype n) { take(n); }

private:
    static std::uint64_t uintLe(QByteArrayView b) noexcept {
        std::uint64_t value = 0;
        for (qsizetype i = b.size(); i-- > 0;)
            value = (value << 8) | std::uint8_t(b[i]);
        return value;
    }

    QByteArrayView take(qsizetype n) {
        if (n < 0 || n > remaining())
            throw ShortReadError(n, remaining());
        const auto view = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return view;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};
