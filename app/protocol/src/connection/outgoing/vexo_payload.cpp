/*
 * Builds both payload kinds: a function request goes behind the leading 7 in the same writer, a
 * protocol request stands alone.
 */
#include "protocol/src/connection/outgoing/vexo_payload.h"

QByteArray functionRequestPayload(const VexoRequest &request) {
    ByteWriter writer;
    writer.u8(VexoPayload::functionCommand);
    return request.toRequest(writer);
}

QByteArray protocolRequestPayload(const VexoRequest &request) {
    return request.toRequest();
}
