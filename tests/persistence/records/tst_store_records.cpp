// The application's records as the store file holds them: type bytes, field
// numbers, order and kinds, the defaults of absent fields, the conversions to
// and from the models, and a full location through a real box.

#include "persistence/records/address_entity.h"
#include "persistence/records/cloud_account_entity.h"
#include "persistence/records/connection_options_entities.h"
#include "persistence/records/function_config_entities.h"
#include "persistence/records/function_entity.h"
#include "persistence/records/location_entity.h"
#include "persistence/records/preferences_entity.h"
#include "persistence/records/record_adapters.h"
#include "persistence/records/record_conversion_error.h"
#include "persistence/records/simple_entities.h"
#include "persistence/store.h"
#include "persistence/typed_value_codec.h"
#include "support/sample_locations.h"
#include "support/test_support.h"
#include "support/wait_for_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using testsupport::describe;
using testsupport::hex;

namespace {

// Checks how every store record looks as bytes, and how records convert to and from the
// application's models. Records are encoded and decoded through typedvalue, using the registry of
// one process-wide Store that has the record adapters registered. payload writes records by hand
// from RecordFields, so tests can feed absent, null or wrongly typed fields that fromModel would
// never produce. read decodes such a payload straight into a record type, and fieldsOf splits an
// encoded record into its numbered fields for comparison. The last tests write locations to a real
// box file and read them back.
const TypeRegistry &registry() {
    static Store store;
    // The comma expression runs registerRecordAdapters once, on the first call, under C++
    // static-initialization rules. Every later call returns the same registry.
    static const bool registered = (registerRecordAdapters(store), true);
    Q_UNUSED(registered);
    return store.registry();
}

QByteArray encode(const TypedValue &value) {
    QByteArray out;
    // Writes the value's type byte and body in the store format, the same bytes a box holds for a
    // record.
    typedvalue::append(out, value, registry());
    return out;
}

TypedValue decode(const QByteArray &bytes) {
    ByteReader in(bytes);
    TypedValue value = typedvalue::read(in, registry());
    // qFatal ends the whole run: leftover bytes mean the writer and the reader disagree about
    // length, so later checks on those bytes would mean nothing.
    if (!in.atEnd())
        qFatal("bytes left after the value");
    return value;
}

// One field of an encoded record: its number, the type byte its value starts with (its kind in
// recordLayout), and all of the value's bytes.
struct Field {
    int number;
    int typeByte;
    QByteArray bytes; // the field's TypedValue as written
};

// The fields of an encoded record, in the order written.
QList<Field> fieldsOf(const QByteArray &encoded) {
    ByteReader in(encoded);
    // Byte 0 is the record's type byte, which recordLayout checks separately. Byte 1 is the field
    // count, so a record holds at most 255 fields.
    in.u8();
    const int count = in.u8();
    QList<Field> fields;
    for (int i = 0; i < count; ++i) {
        const int number = in.u8();
        const qsizetype start = in.position();
        // Decoding the value only moves the reader forward. The bytes from start to the new
        // position are the field as written.
        typedvalue::read(in, registry());
        fields.append(
            {number, std::uint8_t(encoded[start]), encoded.mid(start, in.position() - start)});
    }
    return fields;
}

// Returns empty when no field has that number, so any comparison with a written value then fails.
QByteArray fieldBytes(const QByteArray &encoded, int number) {
    for (const Field &field : fieldsOf(encoded)) {
        if (field.number == number)
            return field.bytes;
    }
    return {};
}

// A record payload as some other writer may have left it.
QByteArray payload(int typeByte, const RecordFields &fields) {
    // Uses the layout fieldsOf reads: type byte, field count, then a number and a value per field,
    // in the order the RecordFields holds them. Nothing is checked, so missing required fields,
    // nulls and wrong kinds all reach the reader.
    QByteArray out;
    out.append(char(typeByte));
    out.append(char(fields.pairs().size()));
    for (const auto &[number, value] : fields.pairs()) {
        out.append(char(number));
        typedvalue::append(out, value, registry());
    }
    return out;
}

template<class R>
std::shared_ptr<R> read(int typeByte, const RecordFields &fields) {
    // Decodes the hand-made payload and views it as record type R. Callers pass the type byte that
    // belongs to R.
    return decode(payload(typeByte, fields)).toRecord<R>();
}

// Gives 1, 2, 5 in fields 0 to 2, the same address recordLayout writes from the model {1, 2, 5}.
RecordFields addressFields() {
    return RecordFields().add(0, 1).add(1, 2).add(2, 5);
}

// The fields a function record needs in order to be read: two texts, icon number 1, type number 2,
// two false flags, and a nested AddressEntity (type 37) in field 6. Tests add to this to override
// a single field.
RecordFields functionFields() {
    return RecordFields()
        .add(0, "Ceiling")
        .add(1, "Kitchen")
        .add(2, 1)
        .add(3, 2)
        .add(4, false)
        .add(5, false)
        .add(6, TypedValue(read<AddressEntity>(37, addressFields())));
}

// Fields 8 to 11 and 13 to 17 are left out, so locationDefaults sees their defaults. Field 1 is
// the lastUsed time in milliseconds since the epoch.
RecordFields locationFields() {
    return RecordFields()
        .add(0, 1700000)
        .add(1, qint64(1700000300123))
        .add(2, false)
        .add(3, "Home")
        .add(12, "home")
        .add(4, TypedList())
        .add(5, QList<qint64>{})
        .add(7, qint64(1690000000000));
}

VexoFunction plainFunction() {
    return testsupport::sampleFunctions().first();
}

} // namespace

class TestStoreRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordLayout_data();
    void recordLayout();
    void preferencesFrame();
    void favoritesAreAnIntegerList();

    void locationDefaults();
    void sensorMinimumAndMaximum_data();
    void sensorMinimumAndMaximum();
    void sensorDefaults();
    void motorDefaults();
    void levelIndication_data();
    void levelIndication();
    void functionProtection_data();
    void functionProtection();
    void functionRoomSectionDefault();
    void audioZoneDefault();
    void untypedListsRead();

    void requiredFields_data();
    void requiredFields();
    void conversionFailures_data();
    void conversionFailures();

    void effectiveCategory_data();
    void effectiveCategory();
    void modelConversions();
    void audioSourcesOfEachFunction();
    void locationRoundTripThroughBox();
};

// Every record type: its type byte, and the numbers and kinds of its fields
// in the order they are written.
void TestStoreRecords::recordLayout_data() {
    // kinds are the type bytes the field values start with. In these rows 0 is a null, 1 an
    // integer, 2 a double, 3 a bool, 4 a string, 6 the integer list of favorites, and 37 to 39
    // nested records.
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<int>("typeByte");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("writtenAgainAlike"); // no absent field takes a changing default

    const Location cloud = testsupport::sampleCloudLocation();
    const Location local = testsupport::sampleLocalLocation();
    // bare drops the optional location parts and nulls dateAdded. Reading puts the current time
    // there (see locationDefaults), so its bytes are not written again alike.
    Location bare = local;
    bare.alias.reset();
    bare.idInTarnel.reset();
    bare.dateAdded = QDateTime();
    VexoFunction function = plainFunction();
    function.categoryNumber.reset();
    function.picture.reset();
    function.audioSourceConfig.reset();

    QTest::newRow("AddressEntity") << encode(AddressEntity::fromModel({1, 2, 5})) << 37
                                   << QList<int>{0, 1, 2} << QList<int>{1, 1, 1} << true;
    QTest::newRow("CloudAccountEntity")
        << encode(CloudAccountEntity::fromModel({"a@example.com", "Ann", "Lee", true, 17, "pw"}))
        << 32 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{4, 3, 1, 4, 4, 4} << true;
    QTest::newRow("CloudConnectionOptionsEntity")
        << encode(CloudConnectionOptionsEntity::fromModel(*cloud.cloudConnectionOptions)) << 38
        << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{4, 4, 4, 1, 1, 4, 1} << true;
    // Fields are written in a fixed order that does not follow the numbers: 13 sits between 5 and
    // 6. Optional fields that are absent are still written, as nulls of kind 0.
    QTest::newRow("FunctionEntity, bare")
        << encode(FunctionEntity::fromModel(function)) << 33
        << QList<int>{0, 1, 2, 3, 4, 5, 13, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}
        << QList<int>{4, 4, 1, 1, 3, 3, 1, 37, 0, 0, 0, 0, 0, 0, 4, 1, 0} << true;
    // With settings, fields 10 and 16 carry values (kinds 10 and 4) where the bare function had
    // nulls.
    QTest::newRow("FunctionEntity, with settings")
        << encode(FunctionEntity::fromModel(cloud.functions[0])) << 33
        << QList<int>{0, 1, 2, 3, 4, 5, 13, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}
        << QList<int>{4, 4, 1, 1, 3, 3, 1, 37, 0, 0, 10, 0, 0, 0, 4, 1, 4} << true;
    QTest::newRow("LocalConnectionOptionsEntity")
        << encode(LocalConnectionOptionsEntity::fromModel(*local.localConnectionOptions)) << 39
        << QList<int>{0, 1, 2} << QList<int>{4, 1, 4} << true;
    // Field 12 comes between 3 and 4. The cloud location fills field 8 with its connection options
    // (38) and leaves 9 null; the bare local one does the reverse, with 39 in field 9.
    QTest::newRow("LocationEntity, cloud")
        << encode(LocationEntity::fromModel(cloud)) << 34
        << QList<int>{0, 1, 2, 3, 12, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}
        << QList<int>{1, 1, 3, 4, 4, 10, 6, 1, 38, 0, 1, 4, 10, 1, 10, 18, 3} << true;
    QTest::newRow("LocationEntity, bare local")
        << encode(LocationEntity::fromModel(bare)) << 34
        << QList<int>{0, 1, 2, 3, 12, 4, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17}
        << QList<int>{1, 1, 3, 4, 4, 10, 6, 1, 0, 39, 0, 0, 10, 1, 10, 0, 3} << false;
    QTest::newRow("MotorConfigEntity")
        << encode(MotorConfigEntity::fromModel(*cloud.functions[1].motorConfig)) << 35
        << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{4, 4, 1, 1, 4, 1, 1} << true;
    QTest::newRow("SensorConfigEntity")
        << encode(SensorConfigEntity::fromModel(*cloud.functions[2].sensorConfig)) << 36
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
        << QList<int>{1, 1, 3, 3, 1, 4, 4, 1, 3, 1, 1, 1, 1, 1, 2, 2} << true;
    QTest::newRow("AudioSourceConfigEntity")
        << encode(AudioSourceConfigEntity::fromModel(cloud.functions[0].audioSourceConfig->first()))
        << 43 << QList<int>{0, 1} << QList<int>{9, 1} << true;
    QTest::newRow("AudioZoneConfigEntity")
        << encode(AudioZoneConfigEntity::fromModel(*cloud.functions[3].audioZoneConfig)) << 44
        << QList<int>{0, 1, 2} << QList<int>{9, 9, 3} << true;
    QTest::newRow("CameraConfigEntity")
        << encode(CameraConfigEntity::fromModel(*cloud.functions[4].cameraConfig)) << 45
        << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{1, 4, 4, 4, 4, 1, 1} << true;
    // The build number record is filled directly rather than from a model.
    auto buildNo = std::make_shared<BuildNoEntity>();
    buildNo->buildNo = 116;
    QTest::newRow("BuildNoEntity")
        << encode(buildNo) << 42 << QList<int>{0} << QList<int>{1} << true;
    QTest::newRow("PreferencesEntity") << encode(PreferencesEntity::fromModel(Preferences())) << 40
                                       << QList<int>{0, 1, 2} << QList<int>{4, 4, 4} << true;
    QTest::newRow("VentilatorConfigEntity")
        << encode(VentilatorConfigEntity::fromModel(*cloud.functions[5].ventilatorConfig)) << 46
        << QList<int>{0, 1} << QList<int>{4, 1} << true;
    QTest::newRow("GroupEntity") << encode(GroupEntity::fromModel(cloud.groups[0])) << 47
                                 << QList<int>{0, 1, 2} << QList<int>{4, 4, 4} << true;
    QTest::newRow("SectionEntity") << encode(SectionEntity::fromModel(cloud.roomSections[0])) << 48
                                   << QList<int>{0, 1, 2} << QList<int>{4, 4, 4} << true;
    QTest::newRow("SavedPincodeEntiy") << encode(SavedPincodeEntiy::create("hash", "1700000")) << 49
                                       << QList<int>{0, 1} << QList<int>{4, 4} << true;
    QTest::newRow("StatusMessageEntity") << encode(StatusMessageEntity::create("m1")) << 50
                                         << QList<int>{0} << QList<int>{4} << true;
    QTest::newRow("CardIconEntity") << encode(CardIconEntity::create(123, "2-Lights/bulb")) << 51
                                    << QList<int>{0, 1} << QList<int>{1, 4} << true;
}

void TestStoreRecords::recordLayout() {
    QFETCH(QByteArray, encoded);
    QFETCH(int, typeByte);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, kinds);
    QFETCH(bool, writtenAgainAlike);

    // Casting through std::uint8_t first makes type bytes above 127 compare as positive ints.
    QCOMPARE(int(std::uint8_t(encoded[0])), typeByte);
    // The count byte must match the number of fields listed, nulls included.
    QCOMPARE(int(std::uint8_t(encoded[1])), numbers.size());
    QList<int> writtenNumbers;
    QList<int> writtenKinds;
    for (const Field &field : fieldsOf(encoded)) {
        writtenNumbers << field.number;
        writtenKinds << field.typeByte;
    }
    QCOMPARE(writtenNumbers, numbers);
    QCOMPARE(writtenKinds, kinds);
    // What was written reads back and writes the same bytes again.
    if (writtenAgainAlike)
        QCOMPARE(encode(decode(encoded)), encoded);
}

// The preferences record (asc, en_US, System) at key 0 of its box.
void TestStoreRecords::preferencesFrame() {
    QTemporaryDir dir;
    Store store;
    store.init(dir.path());
    registerRecordAdapters(store);
    auto box = store.openBox(QStringLiteral("preferences"));
    testsupport::waitForTask(box->put(0, PreferencesEntity::fromModel(Preferences())));
    // close is awaited so the file is complete before it is read back.
    testsupport::waitForTask(box->close());

    QFile file(dir.filePath(QStringLiteral("preferences.box")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The record starts at 28 03: type byte 40 and three fields, the PreferencesEntity layout
    // recordLayout checks. Each string field then carries kind 04 and a four-byte little-endian
    // length before its text.
    QCOMPARE(file.readAll(), hex("2F 00 00 00 00 00 00 00 00 28 03"
                                 " 00 04 03 00 00 00 61 73 63"
                                 " 01 04 05 00 00 00 65 6E 5F 55 53"
                                 " 02 04 06 00 00 00 53 79 73 74 65 6D"
                                 " 58 FE 4A C1"));
}

void TestStoreRecords::favoritesAreAnIntegerList() {
    Location location = testsupport::sampleLocalLocation();
    location.favorites = {3, 1};
    // Field 5 is kind 06, then a four-byte little-endian count of 2. Each element follows as an
    // 8-byte little-endian IEEE double in model order: 3.0 (ending 08 40) and 1.0 (ending F0 3F).
    QCOMPARE(fieldBytes(encode(LocationEntity::fromModel(location)), 5),
             hex("06 02 00 00 00 00 00 00 00 00 00 08 40 00 00 00 00 00 00 F0 3F"));
}

void TestStoreRecords::locationDefaults() {
    // before and after bracket the decode, because an absent date-added field defaults to the time
    // of reading.
    const QDateTime before = QDateTime::currentDateTime();
    const auto entity = read<LocationEntity>(34, locationFields());
    const QDateTime after = QDateTime::currentDateTime();
    const Location location = entity->toModel();

    QVERIFY(location.groups.isEmpty());
    QVERIFY(location.roomSections.isEmpty());
    QCOMPARE(location.passwordProtection, -1);
    QVERIFY(location.dateAdded >= before && location.dateAdded <= after);
    QCOMPARE(location.showError, std::optional<bool>(false));
    QVERIFY(!location.cloudConnectionOptions && !location.localConnectionOptions);
    QVERIFY(!location.alias && !location.idInTarnel && !location.tarnelversion);
    QCOMPARE(location.configName, std::optional<QString>(QStringLiteral("home")));
    QCOMPARE(location.lastUsed.toMSecsSinceEpoch(), 1700000300123);
    // lastUsed is read as local time, not UTC.
    QCOMPARE(location.lastUsed.timeSpec(), Qt::LocalTime);

    // Nulls read like absent fields.
    RecordFields nulls = locationFields();
    // This time fields 13 to 17 carry explicit nulls instead of being left out; the results must
    // match the absent case.
    for (int n : {13, 14, 15, 16, 17})
        nulls.add(std::uint8_t(n), TypedValue());
    const Location fromNulls = read<LocationEntity>(34, nulls)->toModel();
    QCOMPARE(fromNulls.passwordProtection, -1);
    QCOMPARE(fromNulls.showError, std::optional<bool>(false));
    QVERIFY(fromNulls.groups.isEmpty() && fromNulls.roomSections.isEmpty());
}

void TestStoreRecords::sensorMinimumAndMaximum_data() {
    QTest::addColumn<TypedValue>("min");
    QTest::addColumn<TypedValue>("max");
    QTest::addColumn<TypedValue>("minDouble");
    QTest::addColumn<TypedValue>("maxDouble");
    QTest::addColumn<double>("expectedMin");
    QTest::addColumn<double>("expectedMax");

    const TypedValue null;
    // The doubles in fields 14 and 15 win over the whole parts in 11 and 12. With no double the
    // whole part is used, and with neither the value is 0.
    QTest::newRow("doubles win") << TypedValue(-12) << TypedValue(40) << TypedValue(-12.5)
                                 << TypedValue(40.75) << -12.5 << 40.75;
    QTest::newRow("whole parts without doubles")
        << TypedValue(-12) << TypedValue(40) << null << null << -12.0 << 40.0;
    QTest::newRow("neither") << null << null << null << null << 0.0 << 0.0;
    // min and max are chosen separately: here min comes from its double and max from its whole
    // part.
    QTest::newRow("one of each") << null << TypedValue(40) << TypedValue(1.5) << null << 1.5
                                 << 40.0;
}

void TestStoreRecords::sensorMinimumAndMaximum() {
    QFETCH(TypedValue, min);
    QFETCH(TypedValue, max);
    QFETCH(TypedValue, minDouble);
    QFETCH(TypedValue, maxDouble);
    QFETCH(double, expectedMin);
    QFETCH(double, expectedMax);

    // Field 0 is the sensor type. 1 is a valid SensorType number, while 10 is not (see
    // conversionFailures).
    RecordFields fields = RecordFields().add(0, 1);
    if (!min.isNull())
        fields.add(11, min);
    if (!max.isNull())
        fields.add(12, max);
    if (!minDouble.isNull())
        fields.add(14, minDouble);
    if (!maxDouble.isNull())
        fields.add(15, maxDouble);
    const SensorConfig config = read<SensorConfigEntity>(36, fields)->toModel();
    QCOMPARE(config.min, expectedMin);
    QCOMPARE(config.max, expectedMax);
}

void TestStoreRecords::sensorDefaults() {
    // An empty record reads with every field at its default.
    const SensorConfig config = read<SensorConfigEntity>(36, RecordFields())->toModel();
    QCOMPARE(config.type, SensorType::NONE);
    QCOMPARE(config.speedcount, 1);
    QCOMPARE(config.iscontrolled, false);
    QCOMPARE(config.measurement, false);
    QCOMPARE(config.min, 0.0);
    QCOMPARE(config.max, 0.0);

    // The whole parts are written truncated toward zero.
    SensorConfig negative;
    negative.min = -7.9;
    negative.max = 7.9;
    // -7.9 is written as -7 and 7.9 as 7, not -8 as flooring would give. The exact value still
    // goes into field 14.
    const QByteArray encoded = encode(SensorConfigEntity::fromModel(negative));
    QCOMPARE(fieldBytes(encoded, 11), encode(TypedValue(-7)));
    QCOMPARE(fieldBytes(encoded, 12), encode(TypedValue(7)));
    QCOMPARE(fieldBytes(encoded, 14), encode(TypedValue(-7.9)));
}

void TestStoreRecords::motorDefaults() {
    // Only the texts and icon fields 0 to 3 are given; level indication, positions and arrows come
    // from defaults.
    const auto entity = read<MotorConfigEntity>(
        35, RecordFields().add(0, "Open").add(1, "Closed").add(2, 1).add(3, 2));
    const MotorConfig config = entity->toModel();
    QCOMPARE(config.levelIndication, LevelIndication::ALL);
    QCOMPARE(config.up, 0);
    QCOMPARE(config.down, 100);
    QCOMPARE(config.zeroArrow, MotorIcon::UP);
    QCOMPARE(config.hundredArrow, MotorIcon::DOWN);
    QCOMPARE(config.zeroText, std::optional<QString>(QStringLiteral("Open")));
}

void TestStoreRecords::levelIndication_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<LevelIndication>("expected");
    // Only the name with the LevelIndication. prefix is understood. A bare name or an unknown one
    // falls back to ALL.
    QTest::newRow("printed form") << "LevelIndication.ONLY_0_AND_100"
                                  << LevelIndication::ONLY_0_AND_100;
    QTest::newRow("none") << "LevelIndication.NONE" << LevelIndication::NONE;
    QTest::newRow("bare name") << "NONE" << LevelIndication::ALL;
    QTest::newRow("unknown") << "LevelIndication.SOMETIMES" << LevelIndication::ALL;
}

void TestStoreRecords::levelIndication() {
    QFETCH(QString, stored);
    QFETCH(LevelIndication, expected);
    QCOMPARE(read<MotorConfigEntity>(35, RecordFields().add(4, stored))->toModel().levelIndication,
             expected);
    // Written as "LevelIndication." and the name.
    MotorConfig config;
    config.levelIndication = expected;
    // Checks the other direction too: the model's value is written as its printedForm.
    QCOMPARE(fieldBytes(encode(MotorConfigEntity::fromModel(config)), 4),
             encode(TypedValue(printedForm(expected))));
}

void TestStoreRecords::functionProtection_data() {
    QTest::addColumn<bool>("flag");
    QTest::addColumn<TypedValue>("number");
    QTest::addColumn<int>("expectedNumber");
    QTest::addColumn<bool>("expectedProtected");

    // Field 5 is the protected flag and field 13 the group number. A stored -1 is kept as it is.
    QTest::newRow("group 3") << true << TypedValue(3) << 3 << true;
    QTest::newRow("0, unprotected") << false << TypedValue(0) << 0 << false;
    QTest::newRow("absent in the configuration") << false << TypedValue(-1) << -1 << false;
    // With no field 13 and a false flag, the number reads as 0.
    QTest::newRow("no number, unprotected") << false << TypedValue() << 0 << false;
    // Written before the number was kept: the flag alone says protected.
    QTest::newRow("no number, protected")
        << true << TypedValue() << FunctionEntity::kUnknownProtectionGroup << true;
}

void TestStoreRecords::functionProtection() {
    QFETCH(bool, flag);
    QFETCH(TypedValue, number);
    QFETCH(int, expectedNumber);
    QFETCH(bool, expectedProtected);

    RecordFields fields = functionFields();
    fields.add(5, flag);
    if (!number.isNull())
        fields.add(13, number);
    VexoFunction function = read<FunctionEntity>(33, fields)->toModel();
    QCOMPARE(function.passWordProtectedInt, expectedNumber);
    QCOMPARE(function.passWordProtected(), expectedProtected);

    // And it stays so when it is written again.
    const QByteArray again = encode(FunctionEntity::fromModel(function));
    QCOMPARE(decode(again).toRecord<FunctionEntity>()->toModel().passWordProtectedInt,
             expectedNumber);
    QCOMPARE(fieldBytes(again, 5), encode(TypedValue(expectedProtected)));
}

void TestStoreRecords::functionRoomSectionDefault() {
    // An absent or null field 14 reads as "0". An empty string stays empty, so only a missing
    // value takes the default.
    QCOMPARE(read<FunctionEntity>(33, functionFields())->toModel().roomsection,
             QStringLiteral("0"));
    QCOMPARE(
        read<FunctionEntity>(33, functionFields().add(14, TypedValue()))->toModel().roomsection,
        QStringLiteral("0"));
    QCOMPARE(read<FunctionEntity>(33, functionFields().add(14, ""))->toModel().roomsection,
             QString());
}

void TestStoreRecords::audioZoneDefault() {
    // Two lists of eight names each. volumeSet is absent from the record and defaults to false.
    const QStringList names{"a", "b", "", "", "", "", "", ""};
    const auto zone =
        read<AudioZoneConfigEntity>(44, RecordFields().add(0, names).add(1, names))->toModel();
    QCOMPARE(zone.volumeSet, false);
    QCOMPARE(zone.sources, names);
}

// A list written as a list of any values still reads as a typed list.
void TestStoreRecords::untypedListsRead() {
    RecordFields fields = locationFields();
    // A generic TypedList of integers, in place of the integer-list kind, still reads as
    // favorites.
    fields.add(5, TypedList{TypedValue(3), TypedValue(1)});
    QCOMPARE(read<LocationEntity>(34, fields)->toModel().favorites, (QList<int>{3, 1}));

    // A generic list of strings reads as presets. A list mixing a string with an integer throws
    // StoreError while decoding, before any toModel.
    const auto source = read<AudioSourceConfigEntity>(
        43, RecordFields().add(0, TypedList{TypedValue("x"), TypedValue("y")}).add(1, 4));
    QCOMPARE(source->presets, (QStringList{"x", "y"}));
    // A list holding something else is refused.
    QVERIFY_THROWS_EXCEPTION(
        StoreError,
        read<AudioSourceConfigEntity>(
            43, RecordFields().add(0, TypedList{TypedValue("x"), TypedValue(1)}).add(1, 4)));
}

void TestStoreRecords::requiredFields_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // Messages are matched as substrings. Some rows stop at "is" so that only the field and its
    // name are checked.
    QTest::newRow("address without load") << payload(37, RecordFields().add(0, 1).add(1, 2))
                                          << QStringLiteral("Required field 2 (load) is missing.");
    // A null counts as missing for a required field.
    QTest::newRow("address with a null load")
        << payload(37, addressFields().add(2, TypedValue()))
        << QStringLiteral("Required field 2 (load) is missing.");
    // Field 2 must be an integer, and the string "17" is refused.
    QTest::newRow("account with a text device id")
        << payload(32, RecordFields()
                           .add(0, "a@example.com")
                           .add(1, true)
                           .add(2, "17")
                           .add(3, "pw")
                           .add(4, "Ann")
                           .add(5, "Lee"))
        << QStringLiteral("Required field 2 (deviceId) is");
    QTest::newRow("function without an address")
        << payload(33, functionFields().add(6, TypedValue()))
        << QStringLiteral("Required field 6 (address) is missing.");
    // A nested record of another type in field 6 is refused, and the message names AddressEntity.
    QTest::newRow("function whose address is another record")
        << payload(33, functionFields().add(6, StatusMessageEntity::create("x")))
        << QStringLiteral("AddressEntity");
    QTest::newRow("location without functions")
        << payload(34, locationFields().add(4, TypedValue()))
        << QStringLiteral("Required field 4 (functions) is missing.");
    QTest::newRow("location with a double id")
        << payload(34, locationFields().add(0, 1.5)) << QStringLiteral("Required field 0 (id) is");
    // Field 11 is optional ("Field", not "Required field"), yet a present value of the wrong kind
    // still fails.
    QTest::newRow("location with a text alias")
        << payload(34, locationFields().add(11, 5)) << QStringLiteral("Field 11 (alias) is");
    QTest::newRow("camera without password")
        << payload(
               45,
               RecordFields().add(0, 1).add(1, "u").add(2, "n").add(3, "user").add(5, 0).add(6, 0))
        << QStringLiteral("Required field 4 (password) is missing.");
    QTest::newRow("preferences with a number")
        << payload(40, RecordFields().add(0, "asc").add(1, 3).add(2, "System"))
        << QStringLiteral("Required field 1 (locale) is");
    QTest::newRow("card icon without function")
        << payload(51, RecordFields().add(1, "x"))
        << QStringLiteral("Required field 0 (functionId) is missing.");
    QTest::newRow("status message without id")
        << payload(50, RecordFields()) << QStringLiteral("Required field 0 (id) is missing.");
}

void TestStoreRecords::requiredFields() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // decode must throw; reaching QFAIL means it accepted the record.
    try {
        decode(bytes);
        QFAIL("the record was read");
    } catch (const PrintableError &error) {
        // Any PrintableError is accepted; the row's text tells which problem it was.
        QVERIFY2(error.toString().contains(message), qPrintable(error.toString()));
    }
}

void TestStoreRecords::conversionFailures_data() {
    QTest::addColumn<std::function<void()>>("convert");
    QTest::addColumn<QString>("message");

    // These records decode without error. Each failure comes only from toModel, as a
    // RecordConversionError, when a stored number or name matches no enum value.
    QTest::newRow("function icon number") << std::function<void()>([] {
        read<FunctionEntity>(33, functionFields().add(2, 99))->toModel();
    }) << QStringLiteral("No FunctionCategory with the icon number 99.");
    QTest::newRow("function type number") << std::function<void()>([] {
        read<FunctionEntity>(33, functionFields().add(3, 999))->toModel();
    }) << QStringLiteral("No FunctionType with the number 999.");
    QTest::newRow("sensor type") << std::function<void()>([] {
        read<SensorConfigEntity>(36, RecordFields().add(0, 10))->toModel();
    }) << QStringLiteral("No SensorType with the number 10.");
    QTest::newRow("motor arrow") << std::function<void()>([] {
        read<MotorConfigEntity>(35, RecordFields().add(3, 13))->toModel();
    }) << QStringLiteral("No MotorIcon with the value 13.");
    QTest::newRow("preference name") << std::function<void()>([] {
        read<PreferencesEntity>(40, RecordFields().add(0, "asc").add(1, "xx_XX").add(2, "System"))
            ->toModel();
    }) << QStringLiteral("No TranslationLocale named \"xx_XX\".");
    QTest::newRow("palette name") << std::function<void()>([] {
        read<PreferencesEntity>(40, RecordFields().add(0, "asc").add(1, "en_US").add(2, "Pink"))
            ->toModel();
    }) << QStringLiteral("No AppPaletteVariant named \"Pink\".");
    // A null inside the group or section list (fields 13 and 15) fails conversion, whereas a null
    // in place of the whole list reads as empty.
    QTest::newRow("null group") << std::function<void()>([] {
        read<LocationEntity>(34, locationFields().add(13, TypedList{TypedValue()}))->toModel();
    }) << QStringLiteral("group list holds null");
    QTest::newRow("null section") << std::function<void()>([] {
        read<LocationEntity>(34, locationFields().add(15, TypedList{TypedValue()}))->toModel();
    }) << QStringLiteral("room section list holds null");
    // The function has type number 4. The error surfaces through the location's toModel and
    // carries the function's message.
    QTest::newRow("function of a bad type inside a location") << std::function<void()>([] {
        const TypedValue bad = read<FunctionEntity>(33, functionFields().add(3, 4));
        read<LocationEntity>(34, locationFields().add(4, TypedList{bad}))->toModel();
    }) << QStringLiteral("No FunctionType with the number 4.");
}

void TestStoreRecords::conversionFailures() {
    QFETCH(std::function<void()>, convert);
    QFETCH(QString, message);
    try {
        convert();
        QFAIL("converted");
    } catch (const RecordConversionError &error) {
        // Only RecordConversionError is caught; any other exception escapes and fails the test.
        QVERIFY2(error.toString().contains(message), qPrintable(error.toString()));
    }
}

// The effective category survives; the category attribute becomes its number.
void TestStoreRecords::effectiveCategory_data() {
    QTest::addColumn<FunctionCategory>("iconCategory");
    QTest::addColumn<std::optional<int>>("categoryNumber");
    QTest::addColumn<int>("storedIconNumber");
    QTest::addColumn<int>("storedCategoryNumber");
    QTest::addColumn<FunctionCategory>("effective");

    // Both stored numbers follow the effective category. An icon of LIGHTS alone stores 1 and 2.
    // Attribute 6 makes it MOTORS, stored as 4 and 6. An attribute that names no category stores
    // -1 twice and reads as UNKNOWN.
    QTest::newRow("icon only") << FunctionCategory::LIGHTS << std::optional<int>() << 1 << 2
                               << FunctionCategory::LIGHTS;
    QTest::newRow("attribute wins")
        << FunctionCategory::LIGHTS << std::optional<int>(6) << 4 << 6 << FunctionCategory::MOTORS;
    QTest::newRow("attribute names nothing") << FunctionCategory::LIGHTS << std::optional<int>(99)
                                             << -1 << -1 << FunctionCategory::UNKNOWN;
    QTest::newRow("unknown icon") << FunctionCategory::UNKNOWN << std::optional<int>() << -1 << -1
                                  << FunctionCategory::UNKNOWN;
    QTest::newRow("energy") << FunctionCategory::SENSORS << std::optional<int>(16) << 11 << 16
                            << FunctionCategory::ENERGY;
}

void TestStoreRecords::effectiveCategory() {
    QFETCH(FunctionCategory, iconCategory);
    QFETCH(std::optional<int>, categoryNumber);
    QFETCH(int, storedIconNumber);
    QFETCH(int, storedCategoryNumber);
    QFETCH(FunctionCategory, effective);

    VexoFunction function = plainFunction();
    function.vexoFunctionCategory = iconCategory;
    function.categoryNumber = categoryNumber;
    const QByteArray encoded = encode(FunctionEntity::fromModel(function));
    QCOMPARE(fieldBytes(encoded, 2), encode(TypedValue(storedIconNumber)));
    QCOMPARE(fieldBytes(encoded, 15), encode(TypedValue(storedCategoryNumber)));

    // After reading, vexoFunctionCategory holds the effective category, and in every row
    // categoryNumber is set, -1 included.
    const VexoFunction read = decode(encoded).toRecord<FunctionEntity>()->toModel();
    QCOMPARE(read.category(), effective);
    QCOMPARE(read.vexoFunctionCategory, effective);
    QCOMPARE(read.categoryNumber, std::optional<int>(storedCategoryNumber));
}

void TestStoreRecords::modelConversions() {
    const CloudAccount account{"a@example.com", "Ann", "Lee", true, 17, "pw"};
    // The account survives a full encode and decode unchanged.
    const CloudAccount readAccount = decode(encode(CloudAccountEntity::fromModel(account)))
                                         .toRecord<CloudAccountEntity>()
                                         ->toModel();
    QCOMPARE(readAccount, account);

    // Both the default preferences and a non-default set come back unchanged.
    for (const Preferences &preferences :
         {Preferences(), Preferences{RoomSortingOptions::alphabetical, TranslationLocale::Default,
                                     AppPaletteVariant::FenwaClassic}}) {
        QCOMPARE(decode(encode(PreferencesEntity::fromModel(preferences)))
                     .toRecord<PreferencesEntity>()
                     ->toModel(),
                 preferences);
    }
    // A negative function id survives the round trip.
    QCOMPARE(decode(encode(CardIconEntity::create(-5, "x"))).toRecord<CardIconEntity>()->toModel(),
             (CardIcon{-5, "x"}));
    QCOMPARE(decode(encode(SavedPincodeEntiy::create("h", "12")))
                 .toRecord<SavedPincodeEntiy>()
                 ->toModel(),
             (SavedPincode{"h", "12"}));
    // A configuration's defaults survive too.
    const VexoFunction bare = decode(encode(FunctionEntity::fromModel(VexoFunction())))
                                  .toRecord<FunctionEntity>()
                                  ->toModel();
    // A default function comes back equal except that categoryNumber is now -1, the number written
    // when no category number applies.
    VexoFunction expected;
    expected.categoryNumber = -1;
    QCOMPARE(describe(bare), describe(expected));
    const SensorConfig sensor = decode(encode(SensorConfigEntity::fromModel(SensorConfig())))
                                    .toRecord<SensorConfigEntity>()
                                    ->toModel();
    QCOMPARE(sensor, SensorConfig());
    const MotorConfig motor = decode(encode(MotorConfigEntity::fromModel(MotorConfig())))
                                  .toRecord<MotorConfigEntity>()
                                  ->toModel();
    QCOMPARE(motor, MotorConfig());
}

// Functions of one location that carry equal audio sources share their
// records; each still reads back with its own.
void TestStoreRecords::audioSourcesOfEachFunction() {
    AudioSourceConfig radio;
    radio.number = 1;
    radio.presets[0] = QStringLiteral("Radio 1");
    AudioSourceConfig tuner;
    tuner.number = 2;
    // x is used by functions 0, 1 and 4. y's source equals radio except for preset 9, so it must
    // not be read back as radio.
    const QList<AudioSourceConfig> x{radio, tuner};
    AudioSourceConfig other = radio;
    other.presets[9] = QStringLiteral("Jazz");
    const QList<AudioSourceConfig> y{other};
    const QList<std::optional<QList<AudioSourceConfig>>> perFunction{x, x,   y, std::nullopt,
                                                                     x, {{}}};

    Location location = testsupport::sampleLocalLocation();
    location.functions.clear();
    for (qsizetype i = 0; i < perFunction.size(); ++i) {
        VexoFunction function = plainFunction();
        // Distinct loads keep the functions apart.
        function.address.load = int(i);
        function.audioSourceConfig = perFunction[i];
        location.functions.append(function);
    }
    const Location read =
        decode(encode(LocationEntity::fromModel(location))).toRecord<LocationEntity>()->toModel();
    QCOMPARE(read.functions.size(), perFunction.size());
    for (qsizetype i = 0; i < perFunction.size(); ++i)
        QCOMPARE(read.functions[i].audioSourceConfig, perFunction[i]);
}

// Written to a box, closed, reopened: the same location but for the parts
// the record does not keep.
void TestStoreRecords::locationRoundTripThroughBox() {
    const QList<Location> locations{testsupport::sampleCloudLocation(),
                                    testsupport::sampleLocalLocation()};
    QTemporaryDir dir;
    {
        // The first Store lives in this block, so it is destroyed before the second one opens the
        // same directory.
        Store store;
        store.init(dir.path());
        registerRecordAdapters(store);
        auto box = store.openBox(QStringLiteral("location"));
        // Keys 0 and 1; each put is awaited before the next one starts.
        for (int i = 0; i < locations.size(); ++i)
            testsupport::waitForTask(box->put(i, LocationEntity::fromModel(locations[i])));
        testsupport::waitForTask(box->close());
    }
    Store store;
    store.init(dir.path());
    registerRecordAdapters(store);
    auto box = store.openBox(QStringLiteral("location"));
    // Both records must come back from the file after reopening.
    QCOMPARE(box->length(), locations.size());

    for (int i = 0; i < locations.size(); ++i) {
        // asStored drops what the record does not keep, so the comparison covers only the parts
        // that are kept.
        const Location expected = testsupport::asStored(locations[i]);
        const Location read = box->getAt(i).toRecord<LocationEntity>()->toModel();
        // describe is compared first to give a readable difference on failure; the second
        // comparison checks full equality.
        QCOMPARE(describe(read), describe(expected));
        QCOMPARE(read, expected);
    }
}

QTEST_GUILESS_MAIN(TestStoreRecords)
#include "tst_store_records.moc"
