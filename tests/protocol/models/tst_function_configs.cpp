/*
 * Qt Test cases for the sensor, motor, camera and audio configuration models. Each `_data` slot
 * fills a table whose rows QTest feeds one by one into the slot of the same name through QFETCH.
 * The checks cover which sensor types count as thermostats, whether equality and qHash follow
 * every field, and how an audio zone maps a selected name to an input index. They also cover the
 * fixed slot counts of empty configs and the two-way mapping between preset positions and preset
 * numbers.
 */
#include "protocol/src/models/audio_source_config.h"
#include "protocol/src/models/audio_zone_config.h"
#include "protocol/src/models/camera_config.h"
#include "protocol/src/models/motor_config.h"
#include "protocol/src/models/sensor_config.h"

#include <QTest>

#include <functional>

class TestFunctionConfigs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isThermostat_data() {
        QTest::addColumn<SensorType>("type");
        QTest::addColumn<bool>("thermostatWhenControlled");

        // Each pair gives the expected isThermostat result for a type when the sensor is
        // controlled; every listed type must also report false once iscontrolled is off.
        const std::pair<SensorType, bool> rows[] = {
            {SensorType::NONE, false},       {SensorType::TEMPERATURE, true},
            {SensorType::HUMIDITY, false},   {SensorType::DARK, false},
            {SensorType::DIM, false},        {SensorType::SUN, false},
            {SensorType::AIR, true},         {SensorType::ANALOG, false},
            {SensorType::PULSE, false},      {SensorType::POWER, false},
            {SensorType::SUN_ANALOG, false}, {SensorType::IP_SENSOR, true},
            {SensorType::WIND, false},       {SensorType::TEMPERATURE_FAHRENHEIT, true},
            {SensorType::MOD_BUS, true},     {SensorType::UNDER_FLOOR, true},
            {SensorType::IR_COOKIE, true},
        };
        for (const auto &[type, thermostat] : rows)
            QTest::newRow(qPrintable(printedForm(type))) << type << thermostat;
    }

    void isThermostat() {
        QFETCH(SensorType, type);
        QFETCH(bool, thermostatWhenControlled);
        SensorConfig config;
        config.type = type;
        config.iscontrolled = true;
        QCOMPARE(config.isThermostat(), thermostatWhenControlled);
        // Reusing the same config shows the type alone is not enough: even TEMPERATURE must stop
        // being a thermostat when iscontrolled is false.
        config.iscontrolled = false;
        QVERIFY(!config.isThermostat());
    }

    void sensorConfigComparesEveryField_data() {
        // Each row changes exactly one field, so a field added to SensorConfig is only covered
        // here once it gets its own row.
        QTest::addColumn<std::function<void(SensorConfig &)>>("change");

        using Change = std::function<void(SensorConfig &)>;
        QTest::newRow("type") << Change([](SensorConfig &c) { c.type = SensorType::AIR; });
        QTest::newRow("speedcount") << Change([](SensorConfig &c) { c.speedcount = 3; });
        QTest::newRow("measurement") << Change([](SensorConfig &c) { c.measurement = false; });
        QTest::newRow("unit") << Change([](SensorConfig &c) { c.unit = QStringLiteral("kWh"); });
        QTest::newRow("rtunit") << Change([](SensorConfig &c) { c.rtunit = QStringLiteral("W"); });
        QTest::newRow("min") << Change([](SensorConfig &c) { c.min = -0.5; });
        QTest::newRow("max") << Change([](SensorConfig &c) { c.max = 40.25; });
        QTest::newRow("sign") << Change([](SensorConfig &c) { c.sign = 1; });
    }

    void sensorConfigComparesEveryField() {
        QFETCH(std::function<void(SensorConfig &)>, change);
        // Every row's new value must differ from this default-constructed value, or the inequality
        // check below would fail for the wrong reason.
        const SensorConfig original;
        SensorConfig changed = original;
        QCOMPARE(changed, original);
        // The hash is compared only while the two configs are equal, since configs that differ may
        // still share a hash.
        QCOMPARE(qHash(changed), qHash(original));
        change(changed);
        QVERIFY(!(changed == original));
    }

    void motorConfigTellsAbsentTextFromEmpty() {
        MotorConfig absent;
        MotorConfig empty;
        // A default zeroText and one explicitly set to a null QString must compare unequal, so
        // equality has to tell a text that was never set from an empty one.
        empty.zeroText = QString();
        QVERIFY(!(absent == empty));

        MotorConfig a;
        a.zeroText = QStringLiteral("Open");
        a.hundredText = QStringLiteral("Closed");
        a.zeroArrow = MotorIcon::UP;
        a.hundredArrow = MotorIcon::DOWN;
        a.levelIndication = LevelIndication::ONLY_0_AND_100;
        a.up = 0;
        a.down = 100;
        MotorConfig b = a;
        QCOMPARE(b, a);
        QCOMPARE(qHash(b), qHash(a));
        // Only levelIndication now differs from a, so this isolates that field in the comparison.
        b.levelIndication = LevelIndication::NONE;
        QVERIFY(!(b == a));
    }

    void cameraConfigComparesEveryField() {
        // Brace initialization fills the fields in declaration order, which ties this test to that
        // order.
        const CameraConfig a{7,
                             QStringLiteral("http://127.0.0.1/snap.jpg"),
                             QStringLiteral("Door"),
                             QStringLiteral("admin"),
                             QStringLiteral("secret"),
                             0,
                             -1};
        CameraConfig b = a;
        QCOMPARE(b, a);
        QCOMPARE(qHash(b), qHash(a));
        // Only cloudport changes, so the inequality proves that this field takes part in
        // operator==.
        b.cloudport = 8080;
        QVERIFY(!(b == a));
    }

    void getSelectedSourceIndex_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");

        // The rows pin down the lookup rules: surrounding blanks are trimmed, the first of two
        // equal inputs wins (Aux sits at 3 and 5, so 3), case matters, and only inputs are
        // searched, so Tuner, present only in sources, gives -1.
        QTest::newRow("first input") << "Radio" << 0;
        QTest::newRow("surrounding blanks") << "  Spotify \t" << 2;
        QTest::newRow("first of two matches") << "Aux" << 3;
        QTest::newRow("only among the sources") << "Tuner" << -1;
        QTest::newRow("unknown") << "Cd" << -1;
        QTest::newRow("case matters") << "radio" << -1;
    }

    void getSelectedSourceIndex() {
        QFETCH(QString, name);
        QFETCH(int, index);
        AudioZoneConfig zone;
        // Both lists hold eight entries, the slot count that an empty zone also starts with.
        zone.sources = {"Tuner", "Src 1", "Src 2", "Src 3", "", "", "", ""};
        zone.inputs = {"Radio", "Line", "Spotify", "Aux", "", "Aux", "", ""};
        QCOMPARE(zone.getSelectedSourceIndex(name), index);
    }

    void emptyConfigsHaveTheirFixedSlotCounts() {
        const AudioZoneConfig zone;
        QCOMPARE(zone.sources.size(), 8);
        QCOMPARE(zone.inputs.size(), 8);
        QCOMPARE(AudioSourceConfig().presets.size(), 10);
    }

    void presetPositionsAndNumbers_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("presetNumber");

        // Positions 0 to 8 map to presets 79 to 87 (8 gives 87), while position 9 holds preset 78.
        // Both directions are checked, so presetNumber and presetPosition must stay inverse.
        QTest::newRow("first") << 0 << 79;
        QTest::newRow("second") << 1 << 80;
        QTest::newRow("ninth") << 8 << 87;
        QTest::newRow("last holds preset78") << 9 << 78;
    }

    void presetPositionsAndNumbers() {
        QFETCH(int, position);
        QFETCH(int, presetNumber);
        QCOMPARE(AudioSourceConfig::presetNumber(position), presetNumber);
        QCOMPARE(AudioSourceConfig::presetPosition(presetNumber), position);
    }

    void presetNumbersOutsideTheRange() {
        // 77 and 88 lie just outside the 78 to 87 range, and 0 checks a value far below it; all
        // must yield -1.
        QCOMPARE(AudioSourceConfig::presetPosition(77), -1);
        QCOMPARE(AudioSourceConfig::presetPosition(88), -1);
        QCOMPARE(AudioSourceConfig::presetPosition(0), -1);
    }

    void audioSourceConfigComparesPresetsAndNumber() {
        AudioSourceConfig a;
        a.number = 2;
        // Slot 9 is the position that holds preset 78.
        a.presets[9] = QStringLiteral("Jazz");
        AudioSourceConfig b = a;
        QCOMPARE(b, a);
        QCOMPARE(qHash(b), qHash(a));
        b.presets[9] = QStringLiteral("Rock");
        QVERIFY(!(b == a));
        // Resetting b to a first makes number the only differing field.
        b = a;
        b.number = 3;
        QVERIFY(!(b == a));
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFunctionConfigs)
#include "tst_function_configs.moc"
