/*
 * Writes the level command as byte 13 then the level byte; requests match only when function and
 * level are equal.
 */
#include "protocol/src/connection/outgoing/ventilation/ventilation_requests.h"

void SetLevel::writeCommand(ByteWriter &writer) const {
    writer.u8(13).u8(m_level);
}

bool SetLevel::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_level == static_cast<const SetLevel &>(other).m_level;
}
