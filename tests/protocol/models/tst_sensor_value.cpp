/*
 * Checks getSensorValue, which turns a sensor's raw bus reading into display text according to its
 * SensorType, and sensorvalue::fixed, which rounds numbers into text. Each sensorTexts row
 * supplies a type, the raw value, the report's own text, an optional SensorConfig, a pulse count
 * read only by pulse rows, and the expected text. A null expected text means getSensorValue must
 * return no value. The helpers analog and pulse build the configs. The error constants are raw
 * codes that, depending on type and config, become "data?", "sens?" or "loop?" text, are scaled
 * like any reading, or are ignored.
 */
#include "protocol/src/models/sensor_value.h"

#include <QTest>

// These declarations let SensorType and the optional config serve as QTest column types and be
// read back with QFETCH.
Q_DECLARE_METATYPE(SensorType)
Q_DECLARE_METATYPE(std::optional<SensorConfig>)

namespace {

// Bus error codes a sensor sends in place of a value.
constexpr int dataError = 0x7FFF;   // "data?"
// 0x7FFE is the code that comes out as "sens?".
constexpr int sensorError = 0x7FFE; // "sens?"
// 0x7FFA is the code that comes out as "loop?".
constexpr int loopError = 0x7FFA;   // "loop?"

// Builds an ANALOG config. The wind rows and typesWithoutText reuse it, since only the fields
// matter there.
std::optional<SensorConfig> analog(int sign, double min, double max, int dec,
                                   bool showRealTime = false) {
    SensorConfig config;
    config.type = SensorType::ANALOG;
    config.sign = sign;
    config.min = min;
    config.max = max;
    config.dec = dec;
    config.showRealTime = showRealTime;
    return config;
}

// Builds a pulse-counter config typed POWER, the type every pulse row uses.
std::optional<SensorConfig> pulse(bool showRealTime, int rtunitsperunit, int timebase,
                                  int pulsperunit, int dec) {
    SensorConfig config;
    config.type = SensorType::POWER;
    config.showRealTime = showRealTime;
    config.rtunitsperunit = rtunitsperunit;
    config.timebase = timebase;
    config.pulsperunit = pulsperunit;
    config.dec = dec;
    return config;
}

// A null expected text stands for "no text".
const QString none;

} // namespace

class TestSensorValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sensorTexts_data();
    void sensorTexts();
    void typesWithoutText_data();
    void typesWithoutText();
    void fixedRounding_data();
    void fixedRounding();
};

void TestSensorValue::sensorTexts_data() {
    QTest::addColumn<SensorType>("type");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<SensorConfig>>("config");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("expected");

    // An empty optional, used for types that need no config and for the missing-config rows.
    const std::optional<SensorConfig> noConfig;
    const QString temperature = QStringLiteral("21.5");

    // Temperature: the report's own text, unless the value is an error code.
    QTest::newRow("temperature text")
        << SensorType::TEMPERATURE << 215 << temperature << noConfig << 0 << temperature;
    // An error code replaces the report's text even when that text is present.
    QTest::newRow("temperature error")
        << SensorType::TEMPERATURE << sensorError << temperature << noConfig << 0 << "sens?";

    // Humidity ignores the report's text and prints the raw value followed by a percent sign.
    QTest::newRow("humidity") << SensorType::HUMIDITY << 45 << temperature << noConfig << 0
                              << "45%";
    QTest::newRow("humidity error")
        << SensorType::HUMIDITY << dataError << QString() << noConfig << 0 << "data?";

    // Lux: 10^(raw/40) - 1; two decimals up to 1, one up to 10, none above.
    QTest::newRow("lux 0") << SensorType::DARK << 0 << QString() << noConfig << 0 << "0.00";
    // 10^(12/40) - 1 = 0.995. That is at most 1, so two decimals apply, and it rounds to "1.00".
    QTest::newRow("lux just under 1")
        << SensorType::DIM << 12 << QString() << noConfig << 0 << "1.00"; // 0.995
    // 10^(13/40) - 1 = 1.11. That is above 1, so one decimal applies.
    QTest::newRow("lux just over 1")
        << SensorType::SUN << 13 << QString() << noConfig << 0 << "1.1"; // 1.11
    // 10^(40/40) - 1 = 9, printed with one decimal.
    QTest::newRow("lux 9") << SensorType::DIM << 40 << QString() << noConfig << 0 << "9.0";
    // 10^(42/40) - 1 = 10.22. That is above 10, so no decimals are shown.
    QTest::newRow("lux just over 10")
        << SensorType::SUN_ANALOG << 42 << QString() << noConfig << 0 << "10"; // 10.22
    // 10^(80/40) - 1 = 99.
    QTest::newRow("lux 99") << SensorType::SUN << 80 << QString() << noConfig << 0 << "99";
    QTest::newRow("lux error") << SensorType::DARK << loopError << QString() << noConfig << 0
                               << "loop?";

    // Analog and wind: scaled by the sign mode between min and max.
    QTest::newRow("analog sign 0")
        << SensorType::ANALOG << 512 << QString() << analog(0, 0, 1023, 0) << 0 << "512";
    // The full-scale raw value 1023 lands on max, 10.
    QTest::newRow("analog sign 1 with offset")
        << SensorType::ANALOG << 1023 << QString() << analog(1, -10, 10, 2) << 0 << "10.00";
    QTest::newRow("analog sign 2")
        << SensorType::ANALOG << 440 << QString() << analog(2, 0, 880, 1) << 0 << "440.0";
    // Raw 176 is sign 3's zero point and maps to min.
    QTest::newRow("analog sign 3 at its zero")
        << SensorType::ANALOG << 176 << QString() << analog(3, 0, 704, 1) << 0 << "0.0";
    // (528 - 176) / 704 × (714 - 10) + 10 = 362.
    QTest::newRow("analog sign 3")
        << SensorType::ANALOG << 528 << QString() << analog(3, 10, 714, 1) << 0 << "362.0";
    // Sign 4 has no mode, and the result is 0.
    QTest::newRow("analog unknown sign")
        << SensorType::ANALOG << 500 << QString() << analog(4, 0, 1023, 1) << 0 << "0.0";
    // The same raw 440 with sign 2 gives 440.0 for max 880 and 44.00 for max 88, so the result
    // scales with max - min.
    QTest::newRow("wind as analog")
        << SensorType::WIND << 440 << QString() << analog(2, 0, 88, 2) << 0 << "44.00";
    // Without showRealTime, the error code is scaled like a reading: 32767 over 0..1023 at sign 0
    // gives 32767.
    QTest::newRow("analog error code as a number")
        << SensorType::ANALOG << dataError << QString() << analog(0, 0, 1023, 0) << 0 << "32767";
    // With showRealTime, the same code turns into its error text.
    QTest::newRow("analog error code in real time") << SensorType::ANALOG << dataError << QString()
                                                    << analog(0, 0, 1023, 0, true) << 0 << "data?";
    QTest::newRow("analog value in real time")
        << SensorType::ANALOG << 440 << QString() << analog(2, 0, 880, 1, true) << 0 << "440.0";
    // dec -1 prints no decimals.
    QTest::newRow("analog without decimals configured")
        << SensorType::ANALOG << 100 << QString() << analog(0, 0, 1023, -1) << 0 << "100";
    // ANALOG needs a config; without one there is no text.
    QTest::newRow("analog without config")
        << SensorType::ANALOG << 100 << QString() << noConfig << 0 << none;

    // Pulse counters: real-time rate scaled by the time base, else the count.
    QTest::newRow("pulse hourly rate")
        << SensorType::POWER << 10 << QString() << pulse(true, 1, 3, 1, 2) << 0 << "10.00";
    // Time base 1 scales to seconds: 3600 / 3600 = 1.
    QTest::newRow("pulse per second")
        << SensorType::POWER << 3600 << QString() << pulse(true, 1, 1, 1, 0) << 0 << "1";
    // Time base 2 scales to minutes: 60 / 60 = 1.
    QTest::newRow("pulse per minute")
        << SensorType::POWER << 60 << QString() << pulse(true, 1, 2, 1, 0) << 0 << "1";
    // Time bases 4 and 5 both scale to days: 1 × 24 / 24 pulses per unit = 1.
    QTest::newRow("pulse per day, base 4")
        << SensorType::POWER << 1 << QString() << pulse(true, 1, 4, 24, 0) << 0 << "1";
    QTest::newRow("pulse per day, base 5")
        << SensorType::POWER << 1 << QString() << pulse(true, 1, 5, 24, 0) << 0 << "1";
    // Base 9 gives the same result as base 1: 7200 / 3600 / 2 = 1.
    QTest::newRow("pulse unknown base")
        << SensorType::POWER << 7200 << QString() << pulse(true, 1, 9, 2, 0) << 0 << "1";
    // 3 × 1000 units per unit / 4 pulses per unit = 750.0.
    QTest::newRow("pulse units per unit")
        << SensorType::POWER << 3 << QString() << pulse(true, 1000, 3, 4, 1) << 0 << "750.0";
    // Without showRealTime, the count in second is used and raw is ignored: 1234 / 1 = 1234.00.
    QTest::newRow("pulse count") << SensorType::POWER << 10 << QString() << pulse(false, 1, 3, 1, 2)
                                 << 1234 << "1234.00";
    // 250 pulses / 100 per unit = 2.5.
    QTest::newRow("pulse count per unit")
        << SensorType::POWER << 0 << QString() << pulse(false, 1, 3, 100, 1) << 250 << "2.5";
    // In count mode, the error code in raw has no effect.
    QTest::newRow("pulse count ignores error code") << SensorType::POWER << dataError << QString()
                                                    << pulse(false, 1, 3, 100, 1) << 250 << "2.5";
    // In real-time mode, raw is read, so its error code shows as text.
    QTest::newRow("pulse error in real time")
        << SensorType::POWER << dataError << QString() << pulse(true, 1, 3, 1, 2) << 250 << "data?";
    // Zero pulses per unit gives no text, both in count mode and in rate mode.
    QTest::newRow("pulse without pulses per unit")
        << SensorType::POWER << 10 << QString() << pulse(false, 1, 3, 0, 2) << 250 << none;
    QTest::newRow("pulse rate without pulses per unit")
        << SensorType::POWER << 10 << QString() << pulse(true, 1, 3, 0, 2) << 250 << none;
    QTest::newRow("pulse without config")
        << SensorType::POWER << 10 << QString() << noConfig << 250 << none;
}

void TestSensorValue::sensorTexts() {
    QFETCH(SensorType, type);
    QFETCH(int, raw);
    QFETCH(QString, text);
    QFETCH(std::optional<SensorConfig>, config);
    QFETCH(int, second);
    QFETCH(QString, expected);

    // The report text and config are passed for every type, even those that ignore them.
    const std::optional<QString> value = getSensorValue(type, raw, text, config, second);
    // A null expected text must match an empty result.
    QCOMPARE(value.has_value(), !expected.isNull());
    if (value)
        QCOMPARE(*value, expected);
}

// Row names come from sensorTypeName, so each type needs a distinct name.
void TestSensorValue::typesWithoutText_data() {
    QTest::addColumn<SensorType>("type");
    for (SensorType type : {SensorType::NONE, SensorType::AIR, SensorType::PULSE,
                            SensorType::IP_SENSOR, SensorType::TEMPERATURE_FAHRENHEIT,
                            SensorType::MOD_BUS, SensorType::UNDER_FLOOR, SensorType::IR_COOKIE})
        QTest::newRow(qPrintable(sensorTypeName(type))) << type;
}

// These show no value even with a config and a plain reading or an error.
void TestSensorValue::typesWithoutText() {
    QFETCH(SensorType, type);
    // Neither a plain reading, an error code, a config nor a report text makes these types produce
    // a value.
    for (int raw : {0, 215, dataError}) {
        QCOMPARE(getSensorValue(type, raw, QStringLiteral("21.5"), analog(0, 0, 1023, 1), 5),
                 std::nullopt);
    }
}

void TestSensorValue::fixedRounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Exact halves go away from zero, not to the even neighbour.
    QTest::newRow("half up from even") << 2.5 << 0 << "3";
    QTest::newRow("half up from odd") << 3.5 << 0 << "4";
    QTest::newRow("negative half") << -2.5 << 0 << "-3";
    // 0.125 is exact in binary, so it is a true half and rounds up.
    QTest::newRow("exact binary half at 2 decimals") << 0.125 << 2 << "0.13";
    // 0.145 is stored just below the half, so it rounds down.
    QTest::newRow("near half below") << 0.145 << 2 << "0.14";
    QTest::newRow("plain") << 440.0 << 1 << "440.0";
    QTest::newRow("carry") << 9.96 << 1 << "10.0";
    QTest::newRow("many decimals") << 1.0 / 3 << 5 << "0.33333";
    // Negative decimals count as zero, and 12.5 rounds away from zero to 13.
    QTest::newRow("negative decimals read as none") << 12.5 << -1 << "13";
    // Large values print in plain positional form with the requested decimal, not in exponent
    // form.
    QTest::newRow("large") << 1e15 << 1 << "1000000000000000.0";
}

void TestSensorValue::fixedRounding() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(sensorvalue::fixed(value, decimals), expected);
}

QTEST_GUILESS_MAIN(TestSensorValue)
#include "tst_sensor_value.moc"
