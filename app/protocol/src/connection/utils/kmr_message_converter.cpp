/*
 * Frames one payload as laid out in the header, writing header, payload and checksum into a single
 * buffer. The checksum is the low 8 bits of an unsigned sum.
 */
#include "protocol/src/connection/utils/kmr_message_converter.h"

#include <cstdint>
#include <cstring>

QByteArray wrapMessage(QByteArrayView payload) {
    using namespace KmrMessageConverter;
    const qsizetype n = payload.size();
    if (n > maxPayloadSize)
        throw FrameTooLongError(n);

    // For example, a 3-byte payload gives 02, 05, the payload and a checksum. A 250-byte payload
    // gives 02, FF, 00, FE, the payload and a checksum.
    const bool isLong = n >= longPayloadSize;
    const qsizetype header = isLong ? 4 : 2;
    QByteArray frame(header + n + 1, Qt::Uninitialized);
    auto *out = reinterpret_cast<std::uint8_t *>(frame.data());

    out[0] = 0x02;
    unsigned sum = 0x02;
    if (isLong) {
        // The long frame's checksum leaves out the marker and the length.
        const auto length = unsigned(n + 4);
        out[1] = 0xFF;
        out[2] = std::uint8_t(length >> 8);
        out[3] = std::uint8_t(length);
    } else {
        out[1] = std::uint8_t(n + 2);
        sum += out[1];
    }

    const auto *in = reinterpret_cast<const std::uint8_t *>(payload.data());
    for (qsizetype i = 0; i < n; ++i)
        sum += in[i];
    // Skipped for an empty payload, whose data pointer may be null; the frame is then just the
    // header and the checksum.
    if (n > 0)
        std::memcpy(out + header, in, size_t(n));
    out[header + n] = std::uint8_t(sum);
    return frame;
}
