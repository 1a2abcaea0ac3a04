#pragma once

#include "persistence/type_registry.h"
#include "protocol/src/utils/byte_reader.h"

#include <QByteArray>

// The byte encoding of keys and typed values inside a frame (all integers
// little-endian). Both directions throw StoreError; the reader's
// ShortReadError means a field ran past the frame.
namespace typedvalue {

// Lists, maps and records nest at most this deep.
inline constexpr int maxDepth = 32;

void appendKey(QByteArray &out, const BoxKey &key);
void append(QByteArray &out, const TypedValue &value, const TypeRegistry &registry);

BoxKey readKey(ByteReader &in);
TypedValue read(ByteReader &in, const TypeRegistry &registry);

// Strict UTF-8: malformed input throws StoreError; a leading BOM is kept.
QString decodeUtf8(QByteArrayView bytes);

} // namespace typedvalue
