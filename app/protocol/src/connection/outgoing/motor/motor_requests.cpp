/*
 * Writes the auto-protection command as byte 15 then 255 or 0 for the flag; two requests match
 * only on the same function and flag.
 */
#include "protocol/src/connection/outgoing/motor/motor_requests.h"

void EnableAutoProtection::writeCommand(ByteWriter &writer) const {
    writer.u8(15).u8(m_enable ? 255 : 0);
}

bool EnableAutoProtection::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_enable == static_cast<const EnableAutoProtection &>(other).m_enable;
}
