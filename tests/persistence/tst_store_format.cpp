/*
 * Pins the store's on-disk bytes: frames written by boxframe::append and read by boxframe::parse,
 * the typed-value codec with one tag byte per kind, the order and limits of BoxKey, and how
 * TypeRegistry picks adapters. A frame is a 4-byte little-endian length that counts itself and the
 * 4-byte trailer, then the key, then the value (none for a delete), then a CRC-32 over everything
 * before it. frameOf builds such frames by hand so the parse tests can damage single bytes. Golden
 * rows compare exact bytes in both directions, and readOnlyForms holds encodings the reader
 * accepts but the writer never emits. Parsing stops quietly at the first frame with a bad length
 * or checksum, but a frame whose checksum holds and whose content cannot be decoded throws.
 */
#include "persistence/box_frame.h"
#include "persistence/typed_value_codec.h"
#include "store_test_records.h"
#include "support/test_metatypes.h"
#include "support/test_support.h"

#include <QTest>

#include <zlib.h>

#include <cmath>

using testsupport::hex;

// QTest calls this free overload when a QCOMPARE on TypedValue fails, so the failure message names
// the value's type rather than printing nothing.
char *toString(const TypedValue &value) {
    return QTest::toString(value.typeName());
}

namespace {

// A frame around `body` (key and value bytes) with its length and CRC-32.
QByteArray frameOf(const QByteArray &body) {
    QByteArray frame;
    // The 8 extra bytes are the length field and the CRC: a 6-byte body gives length 14, written
    // low byte first.
    const quint32 length = quint32(body.size() + 8);
    for (int i = 0; i < 4; ++i)
        frame.append(char(length >> (8 * i)));
    frame.append(body);
    // The CRC covers the length field as well as the body, so a damaged length also fails the
    // checksum.
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef *>(frame.constData()), uInt(frame.size())));
    for (int i = 0; i < 4; ++i)
        frame.append(char(crc >> (8 * i)));
    return frame;
}

// Integer key 0 as a body begins; hand-built bodies below put their value bytes after it.
const QByteArray intKey0 = hex("00 00000000");

QByteArray encoded(const TypedValue &value, const TypeRegistry &registry) {
    QByteArray out;
    typedvalue::append(out, value, registry);
    return out;
}

// Leftover bytes only produce a warning, so a row with trailing bytes still compares its value
// rather than failing on the leftovers.
TypedValue decoded(const QByteArray &bytes, const TypeRegistry &registry) {
    ByteReader in(bytes);
    TypedValue value = typedvalue::read(in, registry);
    if (!in.atEnd())
        qWarning() << "bytes left after the value:" << in.remaining();
    return value;
}

// parse hands each valid frame to the callback in file order and returns the offset where the
// valid frames end; that offset goes to *end, which must not be null.
QList<BoxFrame> parseAll(const QByteArray &data, const TypeRegistry &registry, qint64 *end) {
    QList<BoxFrame> frames;
    *end = boxframe::parse(data, registry, [&](BoxFrame &&f) { frames.append(std::move(f)); });
    return frames;
}

std::shared_ptr<FieldsRecord> preferences(const char *sorting, const char *locale,
                                          const char *palette) {
    // A FieldsRecord with text fields 0, 1 and 2, used both as a stored value and nested inside
    // another record.
    return recordOf(RecordFields().add(0, sorting).add(1, locale).add(2, palette));
}

// Wraps a null value in depth lists: depth 0 is the null value itself, and depth 2 is a list
// holding a list holding null.
TypedValue deepList(int depth) {
    TypedValue value;
    for (int i = 0; i < depth; ++i)
        value = TypedList{value};
    return value;
}

} // namespace

class TestStoreFormat : public QObject {
    Q_OBJECT

private:
    // Filled once in initTestCase and shared by all the slots; the tests that need other ids build
    // a fresh TypeRegistry instead.
    TypeRegistry registry;

private Q_SLOTS:
    void initTestCase() {
        // Id 8 makes FieldsRecord's type byte 0x28, that is 32 + 8, the byte the record rows start
        // with; adapterChoice shows that rule.
        registry.registerAdapter(std::make_shared<FieldsAdapter<FieldsRecord>>(8));
        registry.registerAdapter(std::make_shared<RequiredTextAdapter>());
    }

    void goldenFrames_data() {
        QTest::addColumn<BoxKey>("key");
        QTest::addColumn<bool>("isDelete");
        QTest::addColumn<TypedValue>("value");
        QTest::addColumn<QByteArray>("frame");

        QTest::newRow("integer 116 at key 0")
            << BoxKey(0) << false << TypedValue(116)
            << hex("16 00 00 00 / 00 / 00 00 00 00 / 01 00 00 00 00 00 00 5D 40 / 1A 59 76 29");
        QTest::newRow("delete key 0") << BoxKey(0) << true << TypedValue()
                                      << hex("0D 00 00 00 / 00 / 00 00 00 00 / F9 F3 46 17");
        QTest::newRow("preferences record at key 0")
            << BoxKey(0) << false << TypedValue(preferences("asc", "en_US", "System"))
            << hex("2F 00 00 00 / 00 / 00 00 00 00 / 28 03 / 00 04 03 00 00 00 61 73 63 / 01 04 "
                   "05 00 00 00 65 6E 5F 55 53 / 02 04 06 00 00 00 53 79 73 74 65 6D / 58 FE 4A "
                   "C1");
    }

    void goldenFrames() {
        QFETCH(BoxKey, key);
        QFETCH(bool, isDelete);
        QFETCH(TypedValue, value);
        QFETCH(QByteArray, frame);

        QByteArray out;
        // A null value pointer writes a delete frame; the returned length must match the bytes
        // appended.
        const quint32 length = boxframe::append(out, key, isDelete ? nullptr : &value, registry);
        QCOMPARE(out.toHex(' '), frame.toHex(' '));
        QCOMPARE(length, quint32(frame.size()));

        qint64 end = -1;
        const QList<BoxFrame> frames = parseAll(frame, registry, &end);
        // parse's return is the end offset of the valid frames, here the whole input; the single
        // frame starts at offset 0.
        QCOMPARE(end, frame.size());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].key, key);
        QCOMPARE(frames[0].offset, 0);
        QCOMPARE(frames[0].length, quint32(frame.size()));
        QCOMPARE(frames[0].value.has_value(), !isDelete);
        if (!isDelete)
            QCOMPARE(*frames[0].value, value);
    }

    void textKeyFrame() {
        QByteArray out;
        const TypedValue value(true);
        boxframe::append(out, BoxKey::text(QStringLiteral("né")), &value, registry);
        // mid(4, size - 8) drops the length and the CRC. The key's length byte counts UTF-8 bytes:
        // "né" is two characters but 3 bytes, because é takes two.
        QCOMPARE(out.mid(4, out.size() - 8), hex("01 03 6E C3 A9 03 01"));
        qint64 end = 0;
        const auto frames = parseAll(out, registry, &end);
        QCOMPARE(frames.size(), 1);
        QCOMPARE(frames[0].key, BoxKey::text(QStringLiteral("né")));
    }

    void typedValues_data() {
        QTest::addColumn<TypedValue>("value");
        QTest::addColumn<QByteArray>("bytes");

        // The two times are the same instant and differ only in the final flag byte; typedValues
        // compares their timeSpec on its own.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC);
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(1000, Qt::LocalTime);
        QTest::newRow("null") << TypedValue() << hex("00");
        QTest::newRow("integer 3") << TypedValue(3) << hex("01 00 00 00 00 00 00 08 40");
        QTest::newRow("integer -1") << TypedValue(-1) << hex("01 00 00 00 00 00 00 F0 BF");
        // 2^53 is the largest row here; integers beyond it are not expected to round-trip through
        // this form.
        QTest::newRow("integer 2^53")
            << TypedValue(qint64(1) << 53) << hex("01 00 00 00 00 00 00 40 43");
        QTest::newRow("double") << TypedValue(0.5) << hex("02 00 00 00 00 00 00 E0 3F");
        QTest::newRow("true") << TypedValue(true) << hex("03 01");
        QTest::newRow("false") << TypedValue(false) << hex("03 00");
        QTest::newRow("text") << TypedValue(QStringLiteral("é")) << hex("04 02000000 C3 A9");
        QTest::newRow("empty text") << TypedValue(QString()) << hex("04 00000000");
        QTest::newRow("byte list") << TypedValue::bytes(hex("01 FF")) << hex("05 02000000 01 FF");
        QTest::newRow("integer list") << TypedValue(QList<qint64>{3, 1})
                                      << hex("06 02000000 0000000000000840 000000000000F03F");
        QTest::newRow("double list")
            << TypedValue(QList<double>{0.5}) << hex("07 01000000 000000000000E03F");
        QTest::newRow("boolean list")
            << TypedValue(QList<bool>{true, false}) << hex("08 02000000 01 00");
        QTest::newRow("text list") << TypedValue(QStringList{QStringLiteral("a"), QString()})
                                   << hex("09 02000000 01000000 61 00000000");
        QTest::newRow("list with a null")
            << TypedValue(TypedList{TypedValue(), 3}) << hex("0A 02000000 00 01 0000000000000840");
        // Map keys are typed values too, so a text key and an integer key sit in the same map.
        QTest::newRow("map") << TypedValue::map({{"k", true}, {1, TypedValue()}})
                             << hex("0B 02000000 04 01000000 6B 03 01 01 000000000000F03F 00");
        QTest::newRow("references")
            << TypedValue(BoxReferences{QStringLiteral("loc"), {1, BoxKey::text("x")}})
            << hex("0C 02000000 03 6C6F63 00 01000000 01 01 78");
        QTest::newRow("UTC date-time") << TypedValue(utc) << hex("12 0000000000408F40 01");
        QTest::newRow("local date-time") << TypedValue(local) << hex("12 0000000000408F40 00");
        QTest::newRow("big integer")
            << TypedValue(BigInteger(QStringLiteral("-12"))) << hex("11 03 2D 31 32");
        QTest::newRow("record with a nested record")
            << TypedValue(
                   recordOf(RecordFields().add(5, TypedValue()).add(1, preferences("a", "b", "c"))))
            << hex("28 02 05 00 01 28 03 00 04 01000000 61 01 04 01000000 62 02 04 01000000 63");
    }

    void typedValues() {
        QFETCH(TypedValue, value);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encoded(value, registry).toHex(' '), bytes.toHex(' '));
        const TypedValue back = decoded(bytes, registry);
        QCOMPARE(back, value);
        // The date-time rows also need the time spec back, because UTC and local rows of the same
        // instant must decode differently.
        if (value.kind() == TypedValue::Kind::DateTime)
            QCOMPARE(back.toDateTime().timeSpec(), value.toDateTime().timeSpec());
    }

    void readOnlyForms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TypedValue>("value");

        // The reader takes any non-zero byte as true, but the writer only ever writes 01.
        QTest::newRow("any non-zero byte is true") << hex("03 02") << TypedValue(true);
        QTest::newRow("boolean list element 0x80")
            << hex("08 01000000 80") << TypedValue(QList<bool>{true});
        // An integer is read from a stored double and cut toward zero, so 3.7 gives 3 and -3.7
        // gives -3; NaN and 1e300 throw instead (see undecodableFrames).
        QTest::newRow("integer 3.7 truncates") << hex("01 9A99999999990D40") << TypedValue(3);
        QTest::newRow("integer -3.7 truncates") << hex("01 9A99999999990DC0") << TypedValue(-3);
        QTest::newRow("zoneless date-time is local")
            << hex("10 0000000000408F40")
            << TypedValue(QDateTime::fromMSecsSinceEpoch(1000, Qt::LocalTime));
        // A repeated field number is accepted and the later value wins; readOnlyForms checks that
        // field 0 holds "b".
        QTest::newRow("a later field number wins")
            << hex("28 02 00 04 01000000 61 00 04 01000000 62")
            << TypedValue(recordOf(RecordFields().add(0, "a").add(0, "b")));
        // A byte-order mark at the start of text is not stripped; it decodes to U+FEFF.
        QTest::newRow("text keeps a leading BOM")
            << hex("04 03000000 EF BB BF") << TypedValue(QString(QChar(0xFEFF)));
    }

    void readOnlyForms() {
        QFETCH(QByteArray, bytes);
        QFETCH(TypedValue, value);
        const TypedValue back = decoded(bytes, registry);
        QCOMPARE(back, value);
        if (value.kind() == TypedValue::Kind::DateTime)
            QCOMPARE(back.toDateTime().timeSpec(), Qt::LocalTime);
        if (value.kind() == TypedValue::Kind::Record)
            QCOMPARE(back.toRecord<FieldsRecord>()->fields.value(0), TypedValue("b"));
    }

    void keyOrder_data() {
        QTest::addColumn<BoxKey>("lower");
        QTest::addColumn<BoxKey>("higher");
        QTest::newRow("integers ascending") << BoxKey(2) << BoxKey(10);
        // Integer keys, up to the 32-bit maximum, sort before every text key, the empty one
        // included.
        QTest::newRow("largest integer before any text")
            << BoxKey(4294967295u) << BoxKey::text(QString());
        // Text keys compare code unit by code unit, so "B" (U+0042) comes before "a" (U+0061).
        QTest::newRow("upper case before lower case") << BoxKey::text("B") << BoxKey::text("a");
        // By UTF-16 code units, not by code points: U+FFFF sorts after U+1F600.
        QTest::newRow("UTF-16 code units")
            << BoxKey::text(QStringLiteral("\U0001F600")) << BoxKey::text(QStringLiteral("\uFFFF"));
        QTest::newRow("prefix first") << BoxKey::text("ab") << BoxKey::text("abc");
    }

    void keyOrder() {
        QFETCH(BoxKey, lower);
        QFETCH(BoxKey, higher);
        QVERIFY(lower < higher);
        QVERIFY(!(higher < lower));
        QVERIFY(lower != higher);
    }

    void keysOutsideTheLimits() {
        // Integer keys must fit in 32 bits without sign: -1 and 2^32 both throw.
        QVERIFY_THROWS_EXCEPTION(StoreError, BoxKey(-1));
        QVERIFY_THROWS_EXCEPTION(StoreError, BoxKey(qint64(1) << 32));
        // Text keys are limited by UTF-8 bytes, not characters: 128 é's are 256 bytes and throw,
        // while 255 ASCII characters fit.
        QVERIFY_THROWS_EXCEPTION(StoreError, BoxKey::text(QString(128, QChar(0xE9))));
        QCOMPARE(BoxKey::text(QString(255, u'x')).text().size(), 255);
    }

    void registryRejectsBadIds_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");
        // Allowed ids run from 0 to 223; 8 is rejected here because FieldsRecord already holds it
        // in this registry.
        QTest::newRow("negative") << -1 << "TypeId -1 not allowed.";
        QTest::newRow("224") << 224 << "TypeId 224 not allowed.";
        QTest::newRow("taken") << 8 << "There is already a TypeAdapter for typeId 8.";
    }

    void registryRejectsBadIds() {
        QFETCH(int, id);
        QFETCH(QString, message);
        TypeRegistry fresh;
        fresh.registerAdapter(std::make_shared<FieldsAdapter<FieldsRecord>>(8));
        try {
            fresh.registerAdapter(std::make_shared<FieldsAdapter<DerivedRecord>>(id));
            QFAIL("registered");
        } catch (const StoreError &e) {
            QCOMPARE(e.toString(), message);
        }
        // Both ends of the range register. Id 223 writes type byte 0xFF, which is 32 + 223, so no
        // id can push the byte past 255.
        fresh.registerAdapter(std::make_shared<FieldsAdapter<DerivedRecord>>(0));
        fresh.registerAdapter(std::make_shared<FieldsAdapter<MoreDerivedRecord>>(223));
        QCOMPARE(encoded(recordOf<MoreDerivedRecord>({}), fresh), hex("FF 00"));
    }

    // Exact type first, in registration order; else the first adapter whose
    // type the record is an instance of.
    void adapterChoice_data() {
        QTest::addColumn<TypedValue>("value");
        QTest::addColumn<int>("typeByte");
        // 33 is 32 + 1, the id given to the FieldsRecord adapter below.
        QTest::newRow("exact base") << TypedValue(recordOf<FieldsRecord>({})) << 32 + 1;
        QTest::newRow("exact derived, registered later")
            << TypedValue(recordOf<DerivedRecord>({})) << 32 + 2;
        // With no adapter for its exact type, the record takes the first registered adapter whose
        // type it is an instance of, here FieldsRecord's id 1.
        QTest::newRow("no exact match: first instance-of")
            << TypedValue(recordOf<MoreDerivedRecord>({})) << 32 + 1;
    }

    void adapterChoice() {
        QFETCH(TypedValue, value);
        QFETCH(int, typeByte);
        TypeRegistry fresh;
        fresh.registerAdapter(std::make_shared<FieldsAdapter<FieldsRecord>>(1));
        fresh.registerAdapter(std::make_shared<FieldsAdapter<DerivedRecord>>(2));
        QCOMPARE(int(quint8(encoded(value, fresh).at(0))), typeByte);
    }

    // The unknown record comes after a list element that can be written; the failure must still
    // leave the buffer exactly as it was before the call.
    void unknownTypeFailsTheWrite() {
        QByteArray out = "kept";
        const TypedValue value(TypedList{1, std::make_shared<UnregisteredRecord>()});
        try {
            boxframe::append(out, BoxKey(1), &value, registry);
            QFAIL("written");
        } catch (const StoreError &e) {
            // The message names the record's class.
            QCOMPARE(e.toString(), "Cannot write, unknown type: UnregisteredRecord. Did you forget "
                                   "to register an adapter?");
        }
        QCOMPARE(out, "kept");
    }

    void valuesTypedAsAnotherKind() {
        const TypedValue text("x");
        // The accessors never convert between kinds: text is not an integer, and an integer is not
        // a double.
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, text.toInteger());
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, TypedValue(3).toDouble());
        const TypedValue record(recordOf<FieldsRecord>({}));
        // toRecord checks the record's dynamic type: a plain FieldsRecord cannot be read as
        // DerivedRecord, but it can be read as its own type.
        QVERIFY_THROWS_EXCEPTION(StoreTypeError, record.toRecord<DerivedRecord>());
        QVERIFY(record.toRecord<FieldsRecord>());
    }

    // Where the valid frames end: cut-off, wrong checksums and short lengths
    // stop the parse; everything before stays.
    void parsingStops_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<int>("frames");

        const QByteArray a = frameOf(intKey0 + hex("03 01"));
        const QByteArray b = frameOf(hex("00 01000000 03 00"));
        QByteArray badCrc = b;
        badCrc[badCrc.size() - 1] = char(badCrc.at(badCrc.size() - 1) ^ 1);
        QByteArray flipped = b;
        // Index 6 falls inside b's key, after the 4-byte length and the key-kind byte. The CRC
        // then fails, so this row stops the parse like a bad checksum.
        flipped[6] = char(flipped.at(6) ^ 0x40);

        QTest::newRow("empty") << QByteArray() << qint64(0) << 0;
        QTest::newRow("all valid") << a + b << qint64(a.size() + b.size()) << 2;
        QTest::newRow("three stray bytes") << a + hex("01 02 03") << qint64(a.size()) << 1;
        QTest::newRow("last frame cut short") << a + b.left(b.size() - 1) << qint64(a.size()) << 1;
        // A length of 7 is below 8, the smallest possible frame (length plus CRC); the parse stops
        // there even though a valid b follows.
        QTest::newRow("length below 8") << a + hex("07000000 000000") + b << qint64(a.size()) << 1;
        // A length far past the end of the data also stops the parse, and no frame is read from
        // the one byte that follows it.
        QTest::newRow("length past the end") << a + hex("FFFFFF7F 00") << qint64(a.size()) << 1;
        QTest::newRow("wrong checksum in the middle drops the rest")
            << a + badCrc + a << qint64(a.size()) << 1;
        QTest::newRow("damaged key byte") << a + flipped + a << qint64(a.size()) << 1;
        // Zeros read as a length of 0, below the minimum, so the parse stops at the first zero
        // byte.
        QTest::newRow("zero-filled tail") << a + QByteArray(20, '\0') << qint64(a.size()) << 1;
        // Nothing before a bad first frame is valid, so the end offset is 0.
        QTest::newRow("first frame damaged") << badCrc + a << qint64(0) << 0;
    }

    void parsingStops() {
        QFETCH(QByteArray, data);
        QFETCH(qint64, end);
        QFETCH(int, frames);
        qint64 got = -1;
        QCOMPARE(parseAll(data, registry, &got).size(), frames);
        QCOMPARE(got, end);
    }

    // A frame whose checksum is right but whose content cannot be decoded
    // fails with the decoding error.
    void undecodableFrames_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");

        // Oversized counts and lengths all fail with this same short-read message, whatever the
        // kind of value.
        const QString shortRead = QStringLiteral("Not enough bytes available.");
        QTest::newRow("key kind 2")
            << hex("02 00000000 00") << "Unsupported key type. Frame might be corrupted.";
        QTest::newRow("no key at all") << QByteArray() << shortRead;
        QTest::newRow("integer key cut") << hex("00 0000") << shortRead;
        QTest::newRow("text key longer than the frame") << hex("01 05 61 62") << shortRead;
        QTest::newRow("double cut") << intKey0 + hex("02 0000") << shortRead;
        QTest::newRow("text length past the frame")
            << intKey0 + hex("04 05000000 6162") << shortRead;
        QTest::newRow("huge list count") << intKey0 + hex("0A FFFFFFFF 00") << shortRead;
        QTest::newRow("huge integer list count") << intKey0 + hex("06 00000020") << shortRead;
        QTest::newRow("huge map count") << intKey0 + hex("0B FFFFFFFF") << shortRead;
        QTest::newRow("huge text list count") << intKey0 + hex("09 FFFFFF0F 00000000") << shortRead;
        QTest::newRow("references count past the frame")
            << intKey0 + hex("0C 05000000 00 00 00000000") << shortRead;
        QTest::newRow("record field count past the frame")
            << intKey0 + hex("28 09 00 00") << shortRead;
        // 13 is not a tag for any kind, and no adapter answers for it.
        QTest::newRow("type byte 13") << intKey0 + hex("0D")
                                      << "Cannot read, unknown typeId: 13. Did you forget to "
                                         "register an adapter?";
        // The message gives the raw type byte, 41 (0x29), rather than that byte minus 32.
        QTest::newRow("unregistered record type")
            << intKey0 + hex("0A 01000000 29 00")
            << "Cannot read, unknown typeId: 41. Did you forget to register an adapter?";
        QTest::newRow("malformed UTF-8 text")
            << intKey0 + hex("04 02000000 C3 28") << "Malformed UTF-8 text.";
        QTest::newRow("truncated UTF-8 sequence")
            << intKey0 + hex("04 01000000 E2") << "Malformed UTF-8 text.";
        QTest::newRow("encoded surrogate")
            << intKey0 + hex("04 03000000 ED A0 80") << "Malformed UTF-8 text.";
        QTest::newRow("malformed UTF-8 key") << hex("01 01 FF 00") << "Malformed UTF-8 text.";
        // A stored integer must decode to a finite value inside the 64-bit range; NaN and 1e300
        // are rejected with their printed value in the message.
        QTest::newRow("integer NaN")
            << intKey0 + hex("01 000000000000F87F") << "Stored integer nan is out of range.";
        QTest::newRow("integer 1e300")
            << intKey0 + hex("01 9C7500883CE4377E") << "Stored integer 1e+300 is out of range.";
        QTest::newRow("big integer that is no number")
            << intKey0 + hex("11 02 31 78") << "Not a decimal integer: \"1x\".";
        // RequiredTextAdapter's field 0 must be present and must be text; the message names the
        // field by number and name.
        QTest::newRow("required record field missing")
            << intKey0 + hex("23 01 01 04 00000000") << "Required field 0 (name) is missing.";
        QTest::newRow("required record field of another kind")
            << intKey0 + hex("23 01 00 03 01") << "Required field 0 (name) is boolean.";
        QByteArray deep = intKey0;
        // Forty list headers, each with a count of 1, then a null; the reader throws at
        // typedvalue::maxDepth instead of recursing all the way down.
        for (int i = 0; i < 40; ++i)
            deep += hex("0A 01000000");
        QTest::newRow("lists nested 40 deep")
            << deep + hex("00") << "Values are nested too deeply.";
    }

    void undecodableFrames() {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // A valid frame goes first, so the error shows that the second frame's decoding throws
        // rather than the parse stopping quietly.
        const QByteArray good = frameOf(intKey0 + hex("00"));
        try {
            qint64 end = 0;
            parseAll(good + frameOf(body), registry, &end);
            QFAIL("parsed");
        } catch (const StoreError &e) {
            QCOMPARE(e.toString(), message);
        }
    }

    void bytesAfterTheValueAreIgnored() {
        // The CRC covers the three extra bytes, so the frame stays valid: the value is read, the
        // rest of the body is skipped, and the end offset covers the whole frame.
        const QByteArray data = frameOf(intKey0 + hex("03 01 FF FF FF"));
        qint64 end = 0;
        const auto frames = parseAll(data, registry, &end);
        QCOMPARE(end, data.size());
        QCOMPARE(frames.size(), 1);
        QCOMPARE(*frames[0].value, TypedValue(true));
    }

    void nestingLimitOnWrite() {
        // Exactly maxDepth levels round-trip; one more level makes the writer throw.
        QCOMPARE(decoded(encoded(deepList(typedvalue::maxDepth), registry), registry),
                 deepList(typedvalue::maxDepth));
        QVERIFY_THROWS_EXCEPTION(StoreError, encoded(deepList(typedvalue::maxDepth + 1), registry));
        // A record that holds itself cannot be written (and does not recurse for ever).
        auto loop = recordOf(RecordFields());
        loop->fields.add(0, loop);
        QVERIFY_THROWS_EXCEPTION(StoreError, encoded(loop, registry));
        // Clearing the fields breaks the shared_ptr cycle, so the record can be freed once loop
        // goes out of scope.
        loop->fields = RecordFields();
    }

    void littleEndianReads() {
        const QByteArray data = hex("0102 01020304 000000000000F03F 01");
        ByteReader in(data);
        // Each read takes its bytes low byte first and moves on: 2, 4 and 8 bytes leave 1 of the
        // 15.
        QCOMPARE(in.u16le(), 0x0201);
        QCOMPARE(in.u32le(), 0x04030201u);
        QCOMPARE(in.f64le(), 1.0);
        // A read that finds too few bytes throws ShortReadError and leaves the position where it
        // was, so one byte is still remaining.
        QVERIFY_THROWS_EXCEPTION(ShortReadError, in.u32le());
        QCOMPARE(in.remaining(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStoreFormat)
#include "tst_store_format.moc"
