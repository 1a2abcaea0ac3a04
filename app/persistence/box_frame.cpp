/*
 * Builds and reads the frames of a data file. append reserves a four-byte length slot, writes the
 * key and the optional value through typedvalue, patches the length into that slot, then appends a
 * CRC-32 over everything from the length field through the value. parse walks a buffer frame by
 * frame and checks each frame's length and checksum before decoding it. It stops at the first
 * frame that fails either check and returns that frame's offset, so the caller learns where the
 * valid prefix ends.
 */
#include "persistence/box_frame.h"

#include "persistence/typed_value_codec.h"
#include "protocol/src/utils/byte_reader.h"

#include <zlib.h>

#include <limits>

namespace boxframe {

namespace {

// Writes little-endian: byte i holds bits 8i to 8i+7, so 0x0000010C is written as 0C 01 00 00.
void writeU32(char *p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = char(value >> (8 * i));
}

// The body excludes the length field and the checksum; a ShortReadError means the key or value
// claims more bytes than the body holds.
BoxFrame decode(QByteArrayView body, const TypeRegistry &registry) {
    try {
        ByteReader in(body);
        BoxFrame frame{typedvalue::readKey(in), std::nullopt};
        // A body that holds only the key is a delete frame and keeps value empty.
        if (!in.atEnd())
            frame.value = typedvalue::read(in, registry);
        return frame; // bytes after the value are ignored
    } catch (const ShortReadError &) {
        throw StoreError(QStringLiteral("Not enough bytes available."));
    }
}

} // namespace

std::uint32_t crc32(QByteArrayView bytes) {
    return std::uint32_t(
        ::crc32_z(0, reinterpret_cast<const Bytef *>(bytes.data()), z_size_t(bytes.size())));
}

std::uint32_t append(QByteArray &out, const BoxKey &key, const TypedValue *value,
                     const TypeRegistry &registry) {
    const qsizetype start = out.size();
    try {
        out.append(4, '\0');
        typedvalue::appendKey(out, key);
        if (value)
            typedvalue::append(out, *value, registry);
    } catch (...) {
        // Removes the reserved slot and any partly written key or value, so out is left exactly as
        // it was before the call.
        out.truncate(start);
        throw;
    }
    // The +4 counts the checksum that is not yet appended; for example, 20 bytes of key and value
    // give 4 + 20 + 4 = 28.
    const qsizetype length = out.size() - start + 4;
    if (quint64(length) > std::numeric_limits<std::uint32_t>::max()) {
        out.truncate(start);
        throw StoreError(
            QStringLiteral("The value of key %1 is too large to store.").arg(key.toString()));
    }
    writeU32(out.data() + start, std::uint32_t(length));
    const std::uint32_t crc = crc32(QByteArrayView(out).sliced(start));
    char checksum[4];
    writeU32(checksum, crc);
    out.append(checksum, 4);
    return std::uint32_t(length);
}

qint64 parse(QByteArrayView data, const TypeRegistry &registry,
             const std::function<void(BoxFrame &&)> &onFrame) {
    qint64 p = 0;
    const qint64 size = data.size();
    while (p < size) {
        if (size - p < 4)
            return p;
        const std::uint32_t length = ByteReader(data.sliced(p, 4)).u32le();
        // A length below minLength cannot cover its own field and checksum, and one beyond the
        // remaining bytes means the frame is cut short.
        if (length < minLength || qint64(length) > size - p)
            return p;
        // Since length is at least 8, this slice of length - 4 bytes holds at least the length
        // field, and it is exactly what append checksummed.
        const QByteArrayView checked = data.sliced(p, length - 4);
        if (crc32(checked) != ByteReader(data.sliced(p + length - 4, 4)).u32le())
            return p;
        BoxFrame frame = decode(checked.sliced(4), registry);
        frame.offset = p;
        frame.length = length;
        onFrame(std::move(frame));
        p += length;
    }
    return p;
}

} // namespace boxframe
