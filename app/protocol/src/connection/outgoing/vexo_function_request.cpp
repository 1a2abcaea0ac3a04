/*
 * Appends a function request to the writer, address first and then the subclass's writeCommand
 * bytes. Any byte the caller wrote earlier stays in front; equality compares only the function.
 */
#include "protocol/src/connection/outgoing/vexo_function_request.h"

void writeAddress(ByteWriter &writer, const VexoAddress &address) {
    writer.u8(address.centralUnit).u8(address.vexoFunctionType).u16(address.load);
}

QByteArray VexoFunctionRequest::toRequest(ByteWriter &writer) const {
    writeAddress(writer, m_function.address);
    writeCommand(writer);
    return writer.written();
}

bool VexoFunctionRequest::sameFields(const VexoRequest &other) const {
    return m_function == static_cast<const VexoFunctionRequest &>(other).m_function;
}
