/*
 * Writes a dim command as one level byte after the address, and matches two dims on both function
 * and level.
 */
#include "protocol/src/connection/outgoing/dimmer/dimmer_requests.h"

#include <algorithm>

void DimTo::writeCommand(ByteWriter &writer) const {
    writer.u8(std::clamp(m_level, 0, 100));
}

bool DimTo::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_level == static_cast<const DimTo &>(other).m_level;
}
