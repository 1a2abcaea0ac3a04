/*
 * Writes byte 230, then the temperature as a 16-bit value, then the brightness byte; requests
 * match only if function, temperature and brightness all match.
 */
#include "protocol/src/connection/outgoing/tunable_white/tunable_white_requests.h"

void SetTunableWhite::writeCommand(ByteWriter &writer) const {
    writer.u8(230).u16(m_temperature).u8(m_brightness);
}

bool SetTunableWhite::sameFields(const VexoRequest &other) const {
    const auto &o = static_cast<const SetTunableWhite &>(other);
    return VexoFunctionRequest::sameFields(other) && m_temperature == o.m_temperature &&
           m_brightness == o.m_brightness;
}
