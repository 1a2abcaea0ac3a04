/*
 * Turns raw message bytes into adapter objects and keeps the registry that maps a command number
 * to the adapter that reads it. The report adapter reads an address and status header, leaves the
 * body to ReportFactory and may take the real status from a later byte. The handshake adapter
 * reads three bytes, a UTF-8 address text and an optional tail. Both equals overrides first
 * require the same dynamic type, so objects of different kinds never match.
 */
#include "protocol/src/connection/incoming/vexo_adapters.h"

#include "protocol/src/models/reports/report_factory.h"

#include <QStringDecoder>

bool AdapterFunctionReport::equals(const VexoObject &other) const {
    const auto *o = dynamic_cast<const AdapterFunctionReport *>(&other);
    if (!o || !(address == o->address))
        return false;
    return report && o->report ? *report == *o->report : !report && !o->report;
}

bool AdapterHandshake::equals(const VexoObject &other) const {
    const auto *o = dynamic_cast<const AdapterHandshake *>(&other);
    return o && byte1 == o->byte1 && byte2 == o->byte2 && byte3 == o->byte3 &&
           publicIp == o->publicIp && tail == o->tail;
}

std::shared_ptr<const AdapterFunctionReport>
FunctionGetReportAdapter::read(ByteReader &reader) const {
    VexoAddress address;
    address.centralUnit = reader.u8();
    address.vexoFunctionType = reader.u8();
    address.load = reader.u16();
    const int status = reader.u8();

    std::shared_ptr<const Report> report;
    try {
        report = ReportFactory::read(address, status, reader, m_clock());
    } catch (const ReportParseException &) {
    } catch (const ReportHandlerNotImplementedException &) {
    }

    // A small status announces that the real status follows the body, as the
    // `status`-th byte from the end of what the body left unread.
    if (report && report->status() >= 1 && report->status() <= 99 && !reader.atEnd()) {
        const qsizetype keep = report->status();
        // Example: status 3 with 10 bytes left skips 7 and reads the third byte from the end. With
        // only 2 bytes left, nothing is skipped and the next byte is read.
        if (reader.remaining() > keep)
            reader.skip(reader.remaining() - keep);
        report = report->withStatus(reader.u8());
    }
    return std::make_shared<const AdapterFunctionReport>(address, std::move(report));
}

std::shared_ptr<const AdapterHandshake> HandshakeAdapter::read(ByteReader &reader) const {
    reader.skip(1); // the marker the reader put in front
    // Counted after the marker: exactly 4 bytes give the three single bytes and a one-byte text.
    if (reader.remaining() < 4)
        throw HandshakeParseException(QStringLiteral("reply too short"));

    auto handshake = std::make_shared<AdapterHandshake>();
    handshake->byte1 = reader.u8();
    handshake->byte2 = reader.u8();
    handshake->byte3 = reader.u8();

    // Example: with 20 bytes left, 16 go to the text and the seven tail entries get 4 bytes and 3
    // empty ones. With 16 or fewer left, all of them go to the text and the tail stays empty.
    const bool shortReply = reader.remaining() < 17;
    const QByteArrayView text = reader.bytes(shortReply ? reader.remaining() : 16);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    handshake->publicIp = decoder.decode(text);
    // Invalid UTF-8 rejects the whole reply instead of keeping a damaged address.
    if (decoder.hasError())
        throw HandshakeParseException(QStringLiteral("address is not UTF-8"));

    if (!shortReply) {
        for (int i = 0; i < 7; ++i)
            handshake->tail.append(reader.atEnd() ? std::nullopt : std::optional<int>(reader.u8()));
    }
    return handshake;
}

void VexoTypeAdapterFactory::registerAdapter(std::unique_ptr<VexoTypeAdapterBase> adapter) {
    const int command = adapter->command();
    m_adapters.insert(command, std::shared_ptr<const VexoTypeAdapterBase>(std::move(adapter)));
}

const VexoTypeAdapterBase *VexoTypeAdapterFactory::findAdapterForTypeId(int command) const {
    const auto it = m_adapters.constFind(command);
    // Unknown commands give nullptr; the adapter stays owned by the factory.
    return it == m_adapters.constEnd() ? nullptr : it->get();
}
