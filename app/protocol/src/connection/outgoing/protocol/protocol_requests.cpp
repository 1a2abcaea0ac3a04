/*
 * Builds the protocol's own messages. protocolRequestPayload passes them a fresh writer, so the
 * bytes stand alone: a subscription is 3, the function's address, then 255; the local test is the
 * single byte 11; the cloud test is 3 then 17.
 */
#include "protocol/src/connection/outgoing/protocol/protocol_requests.h"

#include "protocol/src/connection/outgoing/vexo_function_request.h"

QByteArray SubscribeRequest::toRequest(ByteWriter &writer) const {
    writer.u8(3);
    writeAddress(writer, m_function.address);
    writer.u8(255);
    return writer.written();
}

bool SubscribeRequest::sameFields(const VexoRequest &other) const {
    return m_function == static_cast<const SubscribeRequest &>(other).m_function;
}

const std::shared_ptr<const LocalTestRequest> &LocalTestRequest::instance() {
    // A function-local static, so it is built once on the first call and every caller shares the
    // same object.
    static const std::shared_ptr<const LocalTestRequest> request(new LocalTestRequest);
    return request;
}

QByteArray LocalTestRequest::toRequest(ByteWriter &writer) const {
    writer.u8(11);
    return writer.written();
}

const std::shared_ptr<const CloudTestRequest> &CloudTestRequest::instance() {
    static const std::shared_ptr<const CloudTestRequest> request(new CloudTestRequest);
    return request;
}

QByteArray CloudTestRequest::toRequest(ByteWriter &writer) const {
    writer.u8(3).u8(17);
    return writer.written();
}
