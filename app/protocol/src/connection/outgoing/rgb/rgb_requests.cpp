/*
 * Writes a colour as byte 231 and then one byte each for red, green and blue; requests match on
 * function and colour.
 */
#include "protocol/src/connection/outgoing/rgb/rgb_requests.h"

void SetRgbColor::writeCommand(ByteWriter &writer) const {
    writer.u8(231).u8(m_rgb.red).u8(m_rgb.green).u8(m_rgb.blue);
}

bool SetRgbColor::sameFields(const VexoRequest &other) const {
    return VexoFunctionRequest::sameFields(other) &&
           m_rgb == static_cast<const SetRgbColor &>(other).m_rgb;
}
