/*
 * Encodes keys and typed values as a type byte followed by a little-endian payload, and decodes
 * them again. Writer walks a value recursively. Records go to the adapter that the registry picks,
 * which turns them into numbered fields. Reader dispatches on the type byte and sends every byte
 * it does not recognise to the registry as a record type byte. Both sides count nesting depth from
 * 0 and refuse to open a list, map or record at maxDepth. The reader checks each element count
 * against the bytes left before reserving space, so a corrupt count fails fast instead of
 * allocating.
 */
#include "persistence/typed_value_codec.h"

#include "protocol/src/utils/strict_utf8.h"

#include <QStringEncoder>

#include <bit>
#include <cmath>
#include <limits>

namespace typedvalue {

namespace {

// The bytes on the wire; record values use 32 and above (typeId + 32), so 13–15 and 19–31 are
// decoded as unknown record types.
enum TypeByte : std::uint8_t {
    NullType = 0,
    IntegerType = 1,
    DoubleType = 2,
    BooleanType = 3,
    TextType = 4,
    ByteListType = 5,
    IntegerListType = 6,
    DoubleListType = 7,
    BooleanListType = 8,
    TextListType = 9,
    ListType = 10,
    MapType = 11,
    ReferencesType = 12,
    LocalDateTimeType = 16,
    BigIntegerType = 17,
    DateTimeType = 18,
};

// The first byte of an encoded BoxKey: an integer key is followed by a u32, a text key by a
// one-byte length and UTF-8.
constexpr std::uint8_t integerKeyKind = 0;
constexpr std::uint8_t textKeyKind = 1;

[[noreturn]] void notEnoughBytes() {
    throw StoreError(QStringLiteral("Not enough bytes available."));
}

[[noreturn]] void tooDeep() {
    throw StoreError(QStringLiteral("Values are nested too deeply."));
}

// ---- writing

void putU8(QByteArray &out, std::uint8_t value) {
    out.append(char(value));
}

void putU32(QByteArray &out, std::uint32_t value) {
    // The value is split into bytes with the least significant first: 0x01020304 is written as 04
    // 03 02 01.
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    out.append(bytes, 4);
}

void putF64(QByteArray &out, double value) {
    // The IEEE-754 bit pattern is written least significant byte first.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = char(bits >> (8 * i));
    out.append(bytes, 8);
}

void putCount(QByteArray &out, qsizetype count) {
    // Counts are stored as u32. A negative qsizetype converts to a huge quint64 and is refused
    // here as well.
    if (quint64(count) > std::numeric_limits<std::uint32_t>::max())
        throw StoreError(QStringLiteral("Cannot write a value of %1 elements.").arg(count));
    putU32(out, std::uint32_t(count));
}

void putText(QByteArray &out, const QString &text) {
    // Encoded straight into the output, behind room for its byte count.
    const qsizetype start = out.size();
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    out.resize(start + 4 + encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(out.data() + start + 4, text);
    const qsizetype size = end - (out.constData() + start + 4);
    out.resize(start + 4 + size);
    if (quint64(size) > std::numeric_limits<std::uint32_t>::max())
        throw StoreError(QStringLiteral("Cannot write a text of %1 bytes.").arg(size));
    for (int i = 0; i < 4; ++i)
        out[start + i] = char(std::uint32_t(size) >> (8 * i));
}

void putDateTime(QByteArray &out, const QDateTime &dateTime) {
    if (!dateTime.isValid())
        throw StoreError(QStringLiteral("Cannot write an invalid date-time."));
    putU8(out, DateTimeType);
    // Only the instant in milliseconds and a UTC flag are kept; any time spec other than Qt::UTC
    // reads back as local time.
    putF64(out, double(dateTime.toMSecsSinceEpoch()));
    putU8(out, dateTime.timeSpec() == Qt::UTC ? 1 : 0);
}

void putReferences(QByteArray &out, const BoxReferences &references) {
    const QString &name = references.boxName;
    // The name is written as a one-byte length plus one byte per character, which is why it must
    // have at most 255 characters, each no higher than U+00FF. The reader decodes it as Latin-1.
    if (name.size() > 255)
        throw StoreError(QStringLiteral("Box names are limited to 255 characters."));
    putU8(out, ReferencesType);
    // The byte order is the type byte, the key count, the name length, the name bytes and then
    // each key; readReferences reads them back in this order.
    putCount(out, references.keys.size());
    putU8(out, std::uint8_t(name.size()));
    for (QChar c : name) {
        if (c.unicode() > 0xff)
            throw StoreError(QStringLiteral("Box name \"%1\" cannot be written.").arg(name));
        putU8(out, std::uint8_t(c.unicode()));
    }
    for (const BoxKey &key : references.keys)
        appendKey(out, key);
}

class Writer {
public:
    Writer(QByteArray &out, const TypeRegistry &registry)
        : m_out(out)
        , m_registry(registry) {}

    // depth is the number of lists, maps and records enclosing value; scalars and flat lists never
    // check it.
    void write(const TypedValue &value, int depth) {
        using Kind = TypedValue::Kind;
        switch (value.kind()) {
        case Kind::Null:
            return putU8(m_out, NullType);
        case Kind::Integer:
            putU8(m_out, IntegerType);
            // Integers travel as doubles under their own type byte, so the reader can turn them
            // back into qint64 through integerFromDouble.
            return putF64(m_out, double(value.toInteger()));
        case Kind::Double:
            putU8(m_out, DoubleType);
            return putF64(m_out, value.toDouble());
        case Kind::Boolean:
            putU8(m_out, BooleanType);
            return putU8(m_out, value.toBool() ? 1 : 0);
        case Kind::Text:
            putU8(m_out, TextType);
            return putText(m_out, value.toText());
        case Kind::Bytes:
            putU8(m_out, ByteListType);
            putCount(m_out, value.toBytes().size());
            m_out.append(value.toBytes());
            return;
        case Kind::IntegerList:
            putU8(m_out, IntegerListType);
            putCount(m_out, value.toIntegerList().size());
            for (qint64 element : value.toIntegerList())
                putF64(m_out, double(element));
            return;
        case Kind::DoubleList:
            putU8(m_out, DoubleListType);
            putCount(m_out, value.toDoubleList().size());
            for (double element : value.toDoubleList())
                putF64(m_out, element);
            return;
        case Kind::BooleanList:
            putU8(m_out, BooleanListType);
            putCount(m_out, value.toBooleanList().size());
            for (bool element : value.toBooleanList())
                putU8(m_out, element ? 1 : 0);
            return;
        case Kind::TextList:
            putU8(m_out, TextListType);
            putCount(m_out, value.toTextList().size());
            for (const QString &element : value.toTextList())
                putText(m_out, element);
            return;
        case Kind::List:
            // With maxDepth 32, a list at depth 31 is written and one at depth 32 throws; the
            // elements are written at depth + 1.
            checkDepth(depth);
            putU8(m_out, ListType);
            putCount(m_out, value.toList().size());
            for (const TypedValue &element : value.toList())
                write(element, depth + 1);
            return;
        case Kind::Map:
            checkDepth(depth);
            putU8(m_out, MapType);
            putCount(m_out, value.toMap().size());
            for (const auto &[key, element] : value.toMap()) {
                write(key, depth + 1);
                write(element, depth + 1);
            }
            return;
        case Kind::References:
            return putReferences(m_out, value.toReferences());
        case Kind::DateTime:
            return putDateTime(m_out, value.toDateTime());
        case Kind::BigInteger: {
            // The decimal text holds only digits and "-", so Latin-1 gives one byte per character;
            // the 255 limit counts the sign too.
            const QByteArray digits = value.toBigInteger().decimal().toLatin1();
            if (digits.size() > 255)
                throw StoreError(QStringLiteral("Big integers are limited to 255 digits."));
            putU8(m_out, BigIntegerType);
            putU8(m_out, std::uint8_t(digits.size()));
            m_out.append(digits);
            return;
        }
        case Kind::Record:
            return writeRecord(*value.toRecord(), depth);
        }
    }

private:
    static void checkDepth(int depth) {
        if (depth >= maxDepth)
            tooDeep();
    }

    void writeRecord(const StoreRecord &record, int depth) {
        checkDepth(depth);
        // Throws when no adapter fits the record. The fields come from the adapter, and the type
        // byte comes from its typeId.
        const TypeAdapter &adapter = m_registry.adapterFor(record);
        const RecordFields fields = adapter.write(record);
        // Both the field count and each field number occupy one byte.
        if (fields.pairs().size() > 255)
            throw StoreError(QStringLiteral("A record has at most 255 fields."));
        putU8(m_out, std::uint8_t(adapter.typeId() + TypeRegistry::recordTypeByteOffset));
        putU8(m_out, std::uint8_t(fields.pairs().size()));
        for (const auto &[number, field] : fields.pairs()) {
            putU8(m_out, number);
            write(field, depth + 1);
        }
    }

    QByteArray &m_out;
    const TypeRegistry &m_registry;
};

// ---- reading

// Throws unless `count` elements of at least `minSize` bytes each fit in what is left.
qsizetype checkedCount(ByteReader &in, std::uint32_t count, std::uint64_t minSize) {
    // The multiplication is done in 64 bits, so a count near 2^32 times 8 cannot overflow. For
    // example, count 1000 with minSize 8 needs 8000 bytes left.
    if (std::uint64_t(count) * minSize > std::uint64_t(in.remaining()))
        notEnoughBytes();
    return qsizetype(count);
}

qint64 integerFromDouble(double value) {
    // Also false for NaN.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        throw StoreError(QStringLiteral("Stored integer %1 is out of range.").arg(value));
    return qint64(value);
}

QString readText(ByteReader &in) {
    const std::uint32_t size = in.u32le();
    // Every byte of the text must still be present; decodeUtf8 then rejects malformed UTF-8.
    return decodeUtf8(in.bytes(checkedCount(in, size, 1)));
}

class Reader {
public:
    Reader(ByteReader &in, const TypeRegistry &registry)
        : m_in(in)
        , m_registry(registry) {}

    TypedValue read(int depth) {
        const std::uint8_t type = m_in.u8();
        switch (type) {
        case NullType:
            return {};
        case IntegerType:
            return integerFromDouble(m_in.f64le());
        case DoubleType:
            return m_in.f64le();
        case BooleanType:
            return m_in.u8() != 0;
        case TextType:
            return readText(m_in);
        case ByteListType: {
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 1);
            return TypedValue::bytes(m_in.bytes(count).toByteArray());
        }
        case IntegerListType: {
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 8);
            QList<qint64> list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(integerFromDouble(m_in.f64le()));
            return list;
        }
        case DoubleListType: {
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 8);
            QList<double> list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(m_in.f64le());
            return list;
        }
        case BooleanListType: {
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 1);
            QList<bool> list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(m_in.u8() != 0);
            return list;
        }
        case TextListType: {
            // Each text needs at least its four-byte size, hence minSize 4.
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 4);
            QStringList list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(readText(m_in));
            return list;
        }
        case ListType: {
            checkDepth(depth);
            // Every element has at least a type byte, so minSize is 1; for a map, the key and the
            // value each need one, so minSize is 2.
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 1);
            TypedList list;
            list.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                list.append(read(depth + 1));
            return list;
        }
        case MapType: {
            checkDepth(depth);
            const qsizetype count = checkedCount(m_in, m_in.u32le(), 2);
            TypedMap map;
            map.reserve(count);
            for (qsizetype i = 0; i < count; ++i) {
                // The key is read into its own variable first, because the evaluation order of
                // emplaceBack's arguments is unspecified; this keeps the key's bytes ahead of the
                // value's.
                TypedValue key = read(depth + 1);
                map.emplaceBack(std::move(key), read(depth + 1));
            }
            return TypedValue::map(std::move(map));
        }
        case ReferencesType:
            return readReferences();
        case LocalDateTimeType:
            // Type 16 holds only milliseconds and always comes back as local time.
            return QDateTime::fromMSecsSinceEpoch(integerFromDouble(m_in.f64le()), Qt::LocalTime);
        case BigIntegerType: {
            // The length byte caps the digits at 255. The BigInteger constructor throws StoreError
            // when the text is not an optional "-" followed by digits.
            const QByteArrayView digits = m_in.bytes(m_in.u8());
            return BigInteger(QString::fromLatin1(digits));
        }
        case DateTimeType: {
            const qint64 ms = integerFromDouble(m_in.f64le());
            const bool utc = m_in.u8() != 0;
            return QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime);
        }
        default:
            return readRecord(type, depth);
        }
    }

private:
    static void checkDepth(int depth) {
        if (depth >= maxDepth)
            tooDeep();
    }

    TypedValue readReferences() {
        // The count comes before the name on the wire but can only be checked against what remains
        // after the name, so it is kept raw until then. Each key takes at least two bytes.
        const std::uint32_t rawCount = m_in.u32le();
        BoxReferences references;
        references.boxName = QString::fromLatin1(m_in.bytes(m_in.u8()));
        const qsizetype count = checkedCount(m_in, rawCount, 2);
        references.keys.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            references.keys.append(readKey(m_in));
        return references;
    }

    TypedValue readRecord(std::uint8_t type, int depth) {
        // The adapter is looked up before anything else is consumed, so an unregistered type fails
        // with its type byte in the message.
        const TypeAdapter *adapter = m_registry.adapterForTypeByte(type);
        if (!adapter) {
            throw StoreError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to "
                                            "register an adapter?")
                                 .arg(type));
        }
        checkDepth(depth);
        // A field needs its number byte plus at least a type byte, hence minSize 2 against the
        // one-byte count.
        const qsizetype count = checkedCount(m_in, m_in.u8(), 2);
        QList<RecordFields::Pair> pairs;
        pairs.reserve(count);
        for (qsizetype i = 0; i < count; ++i) {
            const std::uint8_t number = m_in.u8();
            pairs.emplaceBack(number, read(depth + 1));
        }
        return TypedValue(adapter->read(RecordFields(std::move(pairs))));
    }

    ByteReader &m_in;
    const TypeRegistry &m_registry;
};

} // namespace

void appendKey(QByteArray &out, const BoxKey &key) {
    if (key.isInteger()) {
        putU8(out, integerKeyKind);
        // The key's integer is written through putU32, which keeps its low 32 bits.
        putU32(out, key.integer());
        return;
    }
    const QByteArray utf8 = key.text().toUtf8();
    putU8(out, textKeyKind);
    putU8(out, std::uint8_t(utf8.size())); // BoxKey keeps text keys within 255 bytes
    out.append(utf8);
}

void append(QByteArray &out, const TypedValue &value, const TypeRegistry &registry) {
    // Nesting starts at depth 0 for each top-level value.
    Writer(out, registry).write(value, 0);
}

BoxKey readKey(ByteReader &in) {
    switch (in.u8()) {
    case integerKeyKind:
        return BoxKey(in.u32le());
    case textKeyKind:
        return BoxKey::text(decodeUtf8(in.bytes(in.u8())));
    default:
        // Any kind byte other than 0 or 1 ends reading here.
        throw StoreError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    }
}

TypedValue read(ByteReader &in, const TypeRegistry &registry) {
    return Reader(in, registry).read(0);
}

QString decodeUtf8(QByteArrayView bytes) {
    // strictUtf8 returns no value for malformed input, and that is turned into StoreError.
    std::optional<QString> text = strictUtf8(bytes);
    if (!text)
        throw StoreError(QStringLiteral("Malformed UTF-8 text."));
    return std::move(*text);
}

} // namespace typedvalue
