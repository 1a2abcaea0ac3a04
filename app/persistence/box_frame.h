#pragma once

#include "persistence/type_registry.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

// One frame of a data file: a key and a value, or a key alone (a delete
// frame). Layout: uint32 LE total length, the key, the value, CRC-32 of all
// bytes before it.
struct BoxFrame {
    BoxKey key;
    std::optional<TypedValue> value; // none: delete frame
    qint64 offset = 0;
    std::uint32_t length = 0;
};

namespace boxframe {

inline constexpr std::uint32_t minLength = 8; // length field and checksum

// Appends the frame of `key` with `value` (a delete frame when null) to `out`;
// returns its length. Throws StoreError and leaves `out` as it was when the
// value cannot be written.
std::uint32_t append(QByteArray &out, const BoxKey &key, const TypedValue *value,
                     const TypeRegistry &registry);

// Hands every valid frame of `data`, from offset 0, to `onFrame` and returns
// where the valid frames end: data.size() when all of it is valid, else the
// offset of the first frame that is cut short or fails its checksum. A
// frame with a good checksum that cannot be decoded throws StoreError.
qint64 parse(QByteArrayView data, const TypeRegistry &registry,
             const std::function<void(BoxFrame &&)> &onFrame);

std::uint32_t crc32(QByteArrayView bytes);

} // namespace boxframe
