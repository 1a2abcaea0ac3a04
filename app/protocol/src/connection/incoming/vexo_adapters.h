#pragma once

// The typed objects that incoming messages become, and the adapters that read
// them from a message's data, one adapter per command byte.

#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/vexo_address.h"
#include "protocol/src/utils/byte_reader.h"
#include "protocol/src/utils/monotonic_clock.h"
#include "utils/printable_error.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Base of everything an adapter produces; equal by value.
class VexoObject {
public:
    virtual ~VexoObject() = default;

    friend bool operator==(const VexoObject &a, const VexoObject &b) { return a.equals(b); }

protected:
    virtual bool equals(const VexoObject &other) const = 0;
};

using VexoObjectPtr = std::shared_ptr<const VexoObject>;

class AdapterEvent : public VexoObject {};

// A function's report; `report` is absent when the body could not be read.
class AdapterFunctionReport final : public AdapterEvent {
public:
    AdapterFunctionReport(VexoAddress address, std::shared_ptr<const Report> report)
        : address(address)
        , report(std::move(report)) {}

    VexoAddress address;
    std::shared_ptr<const Report> report;

protected:
    bool equals(const VexoObject &other) const override;
};

// The cloud handshake reply.
class AdapterHandshake final : public AdapterEvent {
public:
    int byte1 = 0;
    int byte2 = 0;
    int byte3 = 0;
    QString publicIp;               // as sent, up to 16 bytes of UTF-8
    QList<std::optional<int>> tail; // empty for a short reply, else seven entries

protected:
    bool equals(const VexoObject &other) const override;
};

// A handshake reply that is too short or whose text is not UTF-8.
class HandshakeParseException : public PrintableError {
public:
    explicit HandshakeParseException(const QString &why)
        : PrintableError(QStringLiteral("HandshakeParseException: ") + why) {}
};

class VexoTypeAdapterBase {
public:
    virtual ~VexoTypeAdapterBase() = default;
    virtual int command() const = 0;
    // `reader` is over the message's data (behind the command byte).
    virtual VexoObjectPtr readObject(ByteReader &reader) const = 0;
};

template<class T>
class VexoTypeAdapter : public VexoTypeAdapterBase {
public:
    virtual std::shared_ptr<const T> read(ByteReader &reader) const = 0;
    VexoObjectPtr readObject(ByteReader &reader) const final { return read(reader); }
};

class FunctionGetReportAdapter final : public VexoTypeAdapter<AdapterFunctionReport> {
public:
    static constexpr int commandNumber = 16;

    explicit FunctionGetReportAdapter(MonotonicClock clock = monotonicNowMs)
        : m_clock(std::move(clock)) {}

    int command() const override { return commandNumber; }
    // Throws ShortReadError when the address or status is cut short and
    // ReportVexoTypeParseException for a type number no function type has.
    std::shared_ptr<const AdapterFunctionReport> read(ByteReader &reader) const override;

private:
    MonotonicClock m_clock;
};

class HandshakeAdapter final : public VexoTypeAdapter<AdapterHandshake> {
public:
    static constexpr int commandNumber = 200;

    int command() const override { return commandNumber; }
    // Throws HandshakeParseException for a reply that cannot be read.
    std::shared_ptr<const AdapterHandshake> read(ByteReader &reader) const override;
};

class VexoTypeAdapterFactory {
public:
    void registerAdapter(std::unique_ptr<VexoTypeAdapterBase> adapter);
    const VexoTypeAdapterBase *findAdapterForTypeId(int command) const;

private:
    QHash<int, std::shared_ptr<const VexoTypeAdapterBase>> m_adapters;
};
