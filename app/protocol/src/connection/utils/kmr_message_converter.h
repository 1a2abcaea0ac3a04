#pragma once

// Frame writer for outgoing Vexo payloads.
//
// short (payload n <= 249): 02, n + 2, payload, checksum of every byte before it
// long  (payload n >= 250): 02, FF, n + 4 (16-bit big-endian), payload,
//                           checksum of 02 and the payload only

#include "utils/printable_error.h"

#include <QByteArray>
#include <QByteArrayView>

class FrameTooLongError : public PrintableError {
public:
    explicit FrameTooLongError(qsizetype payloadSize)
        : PrintableError(
              QStringLiteral("FrameTooLongError: a payload of %1 bytes does not fit a frame")
                  .arg(payloadSize)) {}
};

namespace KmrMessageConverter {
// Largest payload whose length field (n + 4) still fits 16 bits.
inline constexpr qsizetype maxPayloadSize = 0xFFFF - 4;
// Payloads shorter than this go in a short frame.
inline constexpr qsizetype longPayloadSize = 250;
} // namespace KmrMessageConverter

// The frame for one payload, built in one allocation of the exact size.
// Throws FrameTooLongError for a payload longer than maxPayloadSize, whose
// length could not be written.
QByteArray wrapMessage(QByteArrayView payload);
