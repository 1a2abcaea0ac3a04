// The store's data-file parser: frame finding and typed-value decoding.
// The first input byte chooses the form of the rest: odd, a data file as it
// stands; even, one frame body that gets a valid length and checksum (so
// the value decoder is reached), followed by the rest again as raw bytes.
// Every value that decodes must encode to bytes that decode to the same bytes.

#include "persistence/box_frame.h"
#include "persistence/typed_value_codec.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct FuzzRecord : StoreRecord {
    RecordFields fields;
};

class FuzzAdapter : public RecordAdapter<FuzzRecord> {
public:
    explicit FuzzAdapter(int id)
        : m_id(id) {}
    int typeId() const override { return m_id; }

protected:
    RecordFields writeRecord(const FuzzRecord &record) const override { return record.fields; }
    std::shared_ptr<FuzzRecord> readRecord(const RecordFields &fields) const override {
        // Some record types have a required field, as the application's do.
        if (m_id % 2 == 0)
            fields.required(0, TypedValue::Kind::Text, QLatin1StringView("name"));
        auto record = std::make_shared<FuzzRecord>();
        record->fields = fields;
        return record;
    }

private:
    int m_id;
};

const TypeRegistry &registry() {
    static const TypeRegistry registry = [] {
        TypeRegistry r;
        for (int id = 0; id < 20; ++id)
            r.registerAdapter(std::make_shared<FuzzAdapter>(id));
        return r;
    }();
    return registry;
}

QByteArray encode(const TypedValue &value) {
    QByteArray out;
    typedvalue::append(out, value, registry());
    return out;
}

void checkRoundTrip(const TypedValue &value) {
    QByteArray first;
    try {
        first = encode(value);
    } catch (const StoreError &) {
        return; // e.g. a date-time outside what QDateTime holds
    }
    ByteReader in(first);
    const TypedValue again = typedvalue::read(in, registry());
    if (!in.atEnd() || encode(again) != first)
        std::abort();
}

QByteArray framed(QByteArrayView body) {
    QByteArray frame;
    const auto length = std::uint32_t(body.size() + 8);
    for (int i = 0; i < 4; ++i)
        frame.append(char(length >> (8 * i)));
    frame.append(body);
    const std::uint32_t crc = boxframe::crc32(frame);
    for (int i = 0; i < 4; ++i)
        frame.append(char(crc >> (8 * i)));
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArrayView rest(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const QByteArray file = data[0] & 1 ? rest.toByteArray() : framed(rest) + rest.toByteArray();
    try {
        const qint64 end = boxframe::parse(file, registry(), [](BoxFrame &&frame) {
            if (frame.value)
                checkRoundTrip(*frame.value);
        });
        if (end < 0 || end > file.size())
            std::abort();
    } catch (const StoreError &) {
    } catch (const StoreTypeError &) {
    }
    return 0;
}
