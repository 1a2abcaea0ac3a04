#pragma once

// The payloads the connection frames (wrapMessage) and sends.

#include "protocol/src/connection/outgoing/vexo_request.h"

#include <QByteArray>

namespace VexoPayload {
// The first byte of every command for a function.
inline constexpr int functionCommand = 7;
} // namespace VexoPayload

// A command for a function: 7, then the request's bytes.
QByteArray functionRequestPayload(const VexoRequest &request);

// A subscription or a connection test: the request's bytes alone.
QByteArray protocolRequestPayload(const VexoRequest &request);
