/*
 * Tests the report classes that ReportFactory builds from a VexoAddress, a status and a body read
 * through a ByteReader: how each class parses its bytes, which text getDisplayValue gives with the
 * words of EnglishReportTexts, and what active and actionValue return. Bodies come from hex
 * strings or from the sensorBody and audioText builders, and are read either through the factory
 * by type number or straight through a class's own read. Motors, sensors and audio each get
 * data-driven pairs for parsing, rejection and display, and the last tests cover withStatus and
 * equality. initTestCase forces the reports' debug category on, because several tests expect its
 * lines through QTest::ignoreMessage.
 */
#include "english_report_texts.h"
#include "protocol/src/models/reports/report_factory.h"
#include "protocol/src/models/reports/reports.h"
#include "support/test_metatypes.h"
#include "support/test_support.h"

#include <QLoggingCategory>
#include <QTest>

#include <cmath>

using testsupport::hex;

namespace {

// Every direct read uses this address whatever the class, so only the factory path picks a class
// by the type number.
const VexoAddress someAddress{1, 6, 3};

std::shared_ptr<const Report> readReport(int type, const QByteArray &body) {
    ByteReader reader(body);
    // Load 3 here is what lets a RelayReport built at 1.1.3 compare equal in the equality test.
    return ReportFactory::read(VexoAddress{1, type, 3}, 0, reader);
}

template<typename R>
std::shared_ptr<const R> readAs(const QByteArray &body) {
    ByteReader reader(body);
    // Calls the class's own read, past the factory's type lookup.
    return R::read(someAddress, 0, reader);
}

// A 16-byte sensor body: measured, target, value3, value4, value5, preset,
// mode, speed, power, (skipped), flags, (skipped).
QByteArray sensorBody(int measured, int target, int mode, int power, int flags) {
    // The fixed bytes give value3 0x0102, value4 0x0304, value5 5, preset 26 (DAY) and speed 97
    // (LOW), as sensorBodyLength and sensorCodes expect.
    QByteArray body = hex("0000 0000 0102 0304 05 1A 00 61 00 EE 00 EE");
    // Measured and target are written big-endian; values above 65535 would lose their high bits
    // through the char casts.
    body[0] = char(measured >> 8);
    body[1] = char(measured);
    body[2] = char(target >> 8);
    body[3] = char(target);
    body[10] = char(mode);
    body[12] = char(power);
    body[14] = char(flags);
    return body;
}

// One "length, bytes" text of an audio body.
QByteArray audioText(const QByteArray &utf8) {
    // The length is one byte, so a text longer than 255 bytes would wrap; the texts used here stay
    // far below that.
    return char(utf8.size()) + utf8;
}

MotorConfig motorConfig(int up, int down, std::optional<QString> zeroText = std::nullopt,
                        std::optional<QString> hundredText = std::nullopt,
                        LevelIndication indication = LevelIndication::ALL) {
    // Fields not set here keep the defaults of MotorConfig.
    MotorConfig config;
    config.up = up;
    config.down = down;
    config.zeroText = std::move(zeroText);
    config.hundredText = std::move(hundredText);
    config.levelIndication = indication;
    return config;
}

Motor motorAt(MotorState state, std::optional<int> position, std::optional<int> target) {
    // Only state, position and target are set; the display and end checks below depend on nothing
    // else.
    Motor motor;
    motor.state = state;
    motor.position = position;
    motor.target = target;
    return motor;
}

} // namespace

// Registered so that these types can serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(std::optional<MotorConfig>)
Q_DECLARE_METATYPE(MotorBody)
Q_DECLARE_METATYPE(Motor)
Q_DECLARE_METATYPE(Audio)

class TestReports : public QObject {
    Q_OBJECT

    static inline QLoggingCategory::CategoryFilter previousFilter = nullptr;

    // One instance serves every display check.
    EnglishReportTexts texts;

private Q_SLOTS:
    void initTestCase() {
        // The reports' diagnostic lines are part of what some tests check,
        // whatever the logging rules of the environment say.
        previousFilter = QLoggingCategory::installFilter([](QLoggingCategory *category) {
            // The filter is a plain function pointer, so the lambda has no captures and reaches
            // the earlier filter through the static member; that filter runs first, so its
            // settings still hold for every other category.
            if (previousFilter)
                previousFilter(category);
            // categoryName returns a C string, hence qstrcmp; only debug output of the reports
            // category is switched on.
            if (qstrcmp(category->categoryName(), "fenwa.reports") == 0)
                category->setEnabled(QtDebugMsg, true);
        });
    }

    void statusLineActiveAndActionValue_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("actionValue"); // null: none

        const QString none;
        // A relay counts as on only at 255; 254 reads as off.
        QTest::newRow("relay on") << 1 << hex("FF") << "ON" << true << none;
        QTest::newRow("relay off") << 1 << hex("00") << "OFF" << false << none;
        QTest::newRow("relay 254 is off") << 1 << hex("FE") << "OFF" << false << none;
        QTest::newRow("mood on") << 8 << hex("FF") << "ON" << true << none;
        QTest::newRow("mood off") << 10 << hex("01") << "OFF" << false << none;
        // A dimmer shows its byte as a percentage, 0x28 giving "40%", and is active when that byte
        // is non-zero.
        QTest::newRow("dimmer 40") << 2 << hex("28") << "40%" << true << none;
        QTest::newRow("dimmer 0") << 2 << hex("00") << "0%" << false << none;
        QTest::newRow("ventilation on") << 19 << hex("03") << "ON" << true << none;
        QTest::newRow("ventilation off") << 19 << hex("00") << "OFF" << false << none;
        // RGB shows no text and is active when any channel is non-zero.
        QTest::newRow("rgb blue") << 217 << hex("00 00 01") << "" << true << none;
        QTest::newRow("rgb black") << 41 << hex("00 00 00") << "" << false << none;
        // Tunable white shows its temperature, 0x0BB8 giving "3000K", and its last byte, the
        // brightness, decides whether it is active.
        QTest::newRow("tunable white")
            << 220 << hex("0A8C 1964 0BB8 64") << "3000K" << true << none;
        QTest::newRow("tunable white dark")
            << 42 << hex("0A8C 1964 0BB8 00") << "3000K" << false << none;
        // Running, the motor shows its position 0x3C = 60; idle at target 0 it shows "Up", idle at
        // target 100 "Down", and a three-byte body without positions shows nothing.
        QTest::newRow("motor running") << 6 << hex("02 FF 12 1E 3C 01 F4") << "60%" << true << none;
        QTest::newRow("motor idle up") << 40 << hex("01 00 00 00 00") << "Up" << false << none;
        QTest::newRow("motor idle down") << 103 << hex("02 00 00 64 64") << "Down" << false << none;
        QTest::newRow("motor without positions") << 6 << hex("01 00 00") << "" << false << none;
        // The status line shows the target, 2950 giving 22.0°, while actionValue gives the
        // measured 2945, 21.5°, even with the power off.
        QTest::newRow("sensor heating")
            << 20 << sensorBody(2945, 2950, 95, 1, 0x08) << "Heating 22.0°" << true << "21.5°";
        QTest::newRow("sensor off")
            << 20 << sensorBody(2945, 2950, 95, 0, 0x08) << "OFF" << false << "21.5°";
        // An audio zone shows its title trimmed; state 37 shows "OFF".
        QTest::newRow("audio playing")
            << 31 << hex("28 32 00") + audioText("  Radio ") + audioText("Song") << "Radio" << true
            << none;
        QTest::newRow("audio state 37")
            << 31 << hex("25 32 00") + audioText("Radio") + audioText("") << "OFF" << false << none;
    }

    void statusLineActiveAndActionValue() {
        QFETCH(int, type);
        QFETCH(QByteArray, body);
        QFETCH(QString, display);
        QFETCH(bool, active);
        QFETCH(QString, actionValue);

        // No audio body here has a third text, so reading it logs this line; ignoreMessage also
        // fails the test if the line never comes.
        if (type == 31)
            QTest::ignoreMessage(QtDebugMsg, "No track line two, no more bytes to read");
        // Every motor row logs this line while its body is read.
        if (type == 6 || type == 40 || type == 103)
            QTest::ignoreMessage(QtDebugMsg, "Centrale generated report for motor");
        const auto report = readReport(type, body);
        QCOMPARE(report->getDisplayValue(texts), display);
        QCOMPARE(report->active(), active);
        // A null actionValue string in the data stands for no action value at all.
        QCOMPARE(report->actionValue().has_value(), !actionValue.isNull());
        if (!actionValue.isNull())
            QCOMPARE(*report->actionValue(), actionValue);
    }

    void simpleValueModels() {
        QCOMPARE(readAs<DimmerReport>(hex("28"))->dimmer(), Dimmer{40});
        QCOMPARE(readAs<VentilationReport>(hex("02"))->ventilation(), Ventilation{2});
        QCOMPARE(readAs<RgbReport>(hex("FF 80 01"))->rgb(), (Rgb{255, 128, 1}));
        QCOMPARE(readAs<RelayReport>(hex("FF"))->state(), 255);

        // The four fields read as valueA 0x0A8C = 2700, valueB 0x1964 = 6500, temperature 0x0BB8 =
        // 3000 and brightness 0x64 = 100.
        const TunableWhite white =
            readAs<TunableWhiteReport>(hex("0A8C 1964 0BB8 64"))->tunableWhite();
        QCOMPARE(white.valueA, 2700);
        QCOMPARE(white.valueB, 6500);
        QCOMPARE(white.temperature, 3000);
        QCOMPARE(white.brightness, 100);
        // copyWith's first argument replaces the brightness and its second the temperature; an
        // absent argument keeps the current value.
        QCOMPARE(white.copyWith(50), (TunableWhite{3000, 50, 2700, 6500}));
        QCOMPARE(white.copyWith(std::nullopt, 4000), (TunableWhite{4000, 100, 2700, 6500}));
        QCOMPARE(white.copyWith(), white);
    }

    // Every class reads only its own body; what follows is left for the reader.
    void readsOnlyItsBody_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("left");

        // Relay reads one byte, RGB three, tunable white seven and the sensor 16 even when given
        // 19; the audio body has empty title and line one and line two "A", and stops before the
        // last byte 09.
        QTest::newRow("relay") << 1 << hex("FF 03 09") << 2;
        QTest::newRow("rgb") << 41 << hex("01 02 03 04") << 1;
        QTest::newRow("tunable white") << 220 << hex("0A8C 1964 0BB8 64 07") << 1;
        QTest::newRow("sensor, 19 bytes") << 20 << sensorBody(0, 0, 0, 0, 0) + hex("01 02 03") << 3;
        QTest::newRow("audio") << 31 << hex("28 32 00 00 00 01 41 09") << 1;
    }

    void readsOnlyItsBody() {
        QFETCH(int, type);
        QFETCH(QByteArray, body);
        QFETCH(int, left);
        ByteReader reader(body);
        QVERIFY(ReportFactory::read(VexoAddress{1, type, 3}, 0, reader));
        QCOMPARE(reader.remaining(), left);
    }

    // --- motors

    void motorBody_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<MotorBody>("raw");
        QTest::addColumn<Motor>("motor");

        // The time passed to read, so lastUpdated is 0 in every row.
        const qint64 t = 0;
        // The bytes are direction, state, a protections byte, target, position and a two-byte
        // running time; 0x01F4 = 500 gives runningTime 5000, ten times the field, and 0x12 gives
        // auto protection ON and wind protection OFF.
        QTest::newRow("running down")
            << hex("02 FF 12 1E 3C 01 F4")
            << MotorBody{2, 255, 0x12, 30, 60, 500, std::nullopt, std::nullopt}
            << Motor{MotorDirection::DOWN,
                     MotorState::RUNNING,
                     AutoProtection::ON,
                     WindProtection::OFF,
                     30,
                     60,
                     5000,
                     t};
        // Three bytes are enough: target and position stay absent, and a protections byte of 0
        // reads as NOT_CONFIGURED for both.
        QTest::newRow("three bytes") << hex("01 00 00") << MotorBody{1, 0, 0}
                                     << Motor{MotorDirection::UP,
                                              MotorState::IDLE,
                                              AutoProtection::NOT_CONFIGURED,
                                              WindProtection::NOT_CONFIGURED,
                                              {},
                                              {},
                                              0,
                                              t};
        // Five bytes: the missing running time counts as 0, and 0x41 gives auto protection OFF and
        // wind protection ON.
        QTest::newRow("no running time")
            << hex("01 00 41 64 00") << MotorBody{1, 0, 0x41, 100, 0} << Motor{MotorDirection::UP,
                                                                               MotorState::IDLE,
                                                                               AutoProtection::OFF,
                                                                               WindProtection::ON,
                                                                               100,
                                                                               0,
                                                                               0,
                                                                               t};
        // Nine bytes: 0xFFFF becomes 655350, and the two trailing bytes are kept in the raw body
        // as 5 and 6 without changing the Motor.
        QTest::newRow("with corrections")
            << hex("01 FF 00 00 64 FF FF 05 06") << MotorBody{1, 255, 0, 0, 100, 0xFFFF, 5, 6}
            << Motor{MotorDirection::UP,
                     MotorState::RUNNING,
                     AutoProtection::NOT_CONFIGURED,
                     WindProtection::NOT_CONFIGURED,
                     0,
                     100,
                     655350,
                     t};
    }

    // The time argument 0 matches t in the data rows.
    void motorBody() {
        QFETCH(QByteArray, body);
        QFETCH(MotorBody, raw);
        QFETCH(Motor, motor);
        QTest::ignoreMessage(QtDebugMsg, "Centrale generated report for motor");
        ByteReader reader(body);
        const auto report = MotorReport::read(someAddress, 0, reader, 0);
        QVERIFY(report->body() == raw);
        QVERIFY(report->motor() == motor);
        QVERIFY(!report->estimated());
        // atEnd shows that each row is read to its last byte, up to the nine-byte form.
        QVERIFY(reader.atEnd());
    }

    void motorBodyRejected_data() {
        QTest::addColumn<QByteArray>("body");

        // Fewer than three bytes fail.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("two bytes") << hex("01 00");
        // Directions 0 and 3 and state 1 fail, while the rows above accept directions 1 and 2 and
        // states 0 and 255.
        QTest::newRow("direction 0") << hex("00 FF 00 1E 3C");
        QTest::newRow("direction 3") << hex("03 FF 00 1E 3C");
        QTest::newRow("state 1") << hex("01 01 00 1E 3C");
        // As the row names show, the high four bits of the protections byte hold auto protection
        // and the low four wind protection: 0x14 fails on wind value 4, while 0x21 and 0xF0 fail
        // on auto values 2 and 15.
        QTest::newRow("wind protection 4") << hex("02 FF 14 1E 3C 01 F4");
        QTest::newRow("auto protection 2") << hex("02 FF 21 1E 3C 01 F4");
        QTest::newRow("auto protection 15") << hex("02 FF F0");
    }

    // Every rejected motor body gives the same motor parse message.
    void motorBodyRejected() {
        QFETCH(QByteArray, body);
        ByteReader reader(body);
        try {
            MotorReport::read(someAddress, 0, reader);
            QFAIL("read a bad motor body");
        } catch (const ReportParseException &e) {
            QCOMPARE(e.toString(),
                     QStringLiteral("ReportParseException: Unable to parse motor report."));
        }
    }

    void motorDerivedValues() {
        QTest::ignoreMessage(QtDebugMsg, "Centrale generated report for motor");
        const QByteArray body = hex("02 FF 12 1E 3C 01 F4");
        ByteReader reader(body);
        const auto report = MotorReport::read(someAddress, 0, reader);
        const Motor &motor = report->motor();
        // Running, currentPosition is the position 60; timePerPercent divides the running time of
        // 5000 by 30.
        QCOMPARE(motor.currentPosition(), std::optional<int>(60));
        QCOMPARE(motor.timePerPercent(), 5000.0 / 30);
        QVERIFY(!report->positionUp());
        QVERIFY(!motor.isMinOrMax());

        // Standing, the position shown is the target.
        const Motor idle = motorAt(MotorState::IDLE, 60, 30);
        QCOMPARE(idle.currentPosition(), std::optional<int>(30));
        QCOMPARE(motorAt(MotorState::IDLE, 0, 0).timePerPercent(), 0.0);
        // isMinOrMax judges the value shown: idle at target 0 and running at position 100 both
        // count, and a missing shown value does not.
        QCOMPARE(motorAt(MotorState::IDLE, 10, 0).isMinOrMax(), true);
        QCOMPARE(motorAt(MotorState::IDLE, 0, std::nullopt).isMinOrMax(), false);
        QCOMPARE(motorAt(MotorState::RUNNING, 100, 0).isMinOrMax(), true);
        QCOMPARE(motorAt(MotorState::RUNNING, std::nullopt, 0).isMinOrMax(), false);

        // copyWith(position, time) replaces the position and lastUpdated and keeps the rest of the
        // motor.
        const Motor moved = motor.copyWith(45, 1234);
        QCOMPARE(moved.position, std::optional<int>(45));
        QCOMPARE(moved.lastUpdated, qint64(1234));
        QCOMPARE(moved.target, motor.target);
        QCOMPARE(moved.runningTime, motor.runningTime);
    }

    void motorPositionUp_data() {
        QTest::addColumn<std::optional<int>>("target");
        QTest::addColumn<bool>("up");

        // A target of 50 or less counts as up, and an absent target counts as 0.
        QTest::newRow("absent counts as 0") << std::optional<int>() << true;
        QTest::newRow("50") << std::optional<int>(50) << true;
        QTest::newRow("51") << std::optional<int>(51) << false;
    }

    void motorPositionUp() {
        QFETCH(std::optional<int>, target);
        QFETCH(bool, up);
        MotorBody body{1, 0, 0, target, std::nullopt};
        QCOMPARE(MotorReport(someAddress, 0, body).positionUp(), up);
    }

    void motorCopyIsNewAndEstimated() {
        QTest::ignoreMessage(QtDebugMsg, "Centrale generated report for motor");
        const QByteArray body = hex("02 FF 12 1E 3C 01 F4");
        ByteReader reader(body);
        const auto report = MotorReport::read(someAddress, 5, reader, 100);
        // The motor moves to position 50 at time 200; the report's copyWith wraps it in a new
        // report marked estimated.
        const Motor moved = report->motor().copyWith(50, 200);
        const auto copy = report->copyWith(moved);

        QVERIFY(copy->estimated());
        QVERIFY(copy->motor() == moved);
        QVERIFY(copy->body() == report->body());
        QCOMPARE(copy->status(), 5);
        QVERIFY(copy->address() == someAddress);
        // The copy is still running, so it shows its new position.
        QCOMPARE(copy->getDisplayValue(texts), QStringLiteral("50%"));
        // The report it was made from is shared and stays as it was read.
        QCOMPARE(report->motor().position, std::optional<int>(60));
        QVERIFY(!report->estimated());
        // Status, address and body are the same, so the motor or the estimated mark is what makes
        // the two unequal.
        QVERIFY(!(*copy == *report));
    }

    void motorStatusLine_data() {
        QTest::addColumn<std::optional<int>>("position");
        QTest::addColumn<std::optional<MotorConfig>>("config");
        QTest::addColumn<QString>("display");

        const std::optional<MotorConfig> none;
        const auto at = [](int v) { return std::optional<int>(v); };
        // No position shows nothing; 0 or below gives the up text, 100 or above the down text, and
        // anything between shows its percentage.
        QTest::newRow("no position") << std::optional<int>() << none << "";
        QTest::newRow("0") << at(0) << none << "Up";
        QTest::newRow("below 0") << at(-3) << none << "Up";
        QTest::newRow("1") << at(1) << none << "1%";
        QTest::newRow("35") << at(35) << none << "35%";
        QTest::newRow("99") << at(99) << none << "99%";
        QTest::newRow("100") << at(100) << none << "Down";
        QTest::newRow("above 100") << at(130) << none << "Down";

        // Ends of 10 and 90 take the place of 0 and 100, and the configured texts replace Up and
        // Down; 100 lies past the down end, so it shows "Closed".
        const std::optional<MotorConfig> ends = motorConfig(10, 90, "Open", "Closed");
        QTest::newRow("configured up") << at(10) << ends << "Open";
        QTest::newRow("below configured up") << at(4) << ends << "Open";
        QTest::newRow("between configured ends") << at(11) << ends << "11%";
        QTest::newRow("configured down") << at(90) << ends << "Closed";
        QTest::newRow("configured texts at 0 and 100") << at(100) << ends << "Closed";

        // Without texts, reaching a configured end still gives Up or Down.
        const std::optional<MotorConfig> noTexts = motorConfig(10, 90);
        QTest::newRow("configured up, no text") << at(10) << noTexts << "Up";
        QTest::newRow("configured down, no text") << at(95) << noTexts << "Down";

        // A motor without end positions (-1) shows its percentage.
        const std::optional<MotorConfig> noEnds = motorConfig(-1, -1, "Open", "Closed");
        // With -1 ends, 0 and 100 become the ends again, but the texts still apply.
        QTest::newRow("no end positions, 35") << at(35) << noEnds << "35%";
        QTest::newRow("no end positions, 0") << at(0) << noEnds << "Open";
        QTest::newRow("no end positions, 100") << at(100) << noEnds << "Closed";
    }

    void motorStatusLine() {
        QFETCH(std::optional<int>, position);
        QFETCH(std::optional<MotorConfig>, config);
        QFETCH(QString, display);
        // RUNNING, so the value shown is the position; the target 50 plays no part.
        const Motor motor = motorAt(MotorState::RUNNING, position, 50);
        QCOMPARE(motor.getDisplayValue(texts, config), display);
    }

    void motorStatusLineByLevelIndication_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<std::optional<MotorConfig>>("config");
        QTest::addColumn<QString>("display");

        // Only the down text is set, so the up end falls back to "Up".
        const auto with = [](LevelIndication indication) {
            return std::optional<MotorConfig>(
                motorConfig(-1, -1, std::nullopt, "Closed", indication));
        };
        QTest::newRow("all, 35") << 35 << with(LevelIndication::ALL) << "35%";
        QTest::newRow("all, 100") << 100 << with(LevelIndication::ALL) << "Closed";
        // ONLY_0_AND_100 shows nothing between the ends.
        QTest::newRow("ends only, 35") << 35 << with(LevelIndication::ONLY_0_AND_100) << "";
        QTest::newRow("ends only, 0") << 0 << with(LevelIndication::ONLY_0_AND_100) << "Up";
        QTest::newRow("ends only, 100") << 100 << with(LevelIndication::ONLY_0_AND_100) << "Closed";
        // NONE and a missing configuration both give a single blank, not an empty string.
        QTest::newRow("none") << 100 << with(LevelIndication::NONE) << " ";
        QTest::newRow("no configuration") << 35 << std::optional<MotorConfig>() << " ";
    }

    void motorStatusLineByLevelIndication() {
        QFETCH(int, position);
        QFETCH(std::optional<MotorConfig>, config);
        QFETCH(QString, display);
        // Idle, so the data's position column goes in as the target, which is the value shown;
        // this method takes the configuration before the texts.
        const Motor motor = motorAt(MotorState::IDLE, 0, position);
        QCOMPARE(motor.getDisplayValueBasedOnLevelIndication(config, texts), display);
    }

    // --- sensors

    void sensorBodyLength_data() {
        QTest::addColumn<QByteArray>("tail"); // after the 16 required bytes
        QTest::addColumn<int>("extraValue");
        QTest::addColumn<int>("pulseValue");

        // The rows expect the extra value, big-endian, only from an 18-byte body, and the pulse
        // value only from 21 or 22 bytes, where the first four tail bytes form a signed big-endian
        // number, so FF FF FF FE gives -2; 17 and 20 bytes give neither.
        QTest::newRow("16 bytes") << QByteArray() << 0 << 0;
        QTest::newRow("17 bytes") << hex("01") << 0 << 0;
        QTest::newRow("18 bytes: extra value") << hex("12 34") << 0x1234 << 0;
        QTest::newRow("20 bytes") << hex("01 02 03 04") << 0 << 0;
        QTest::newRow("21 bytes: pulse value") << hex("FF FF FF FE 09") << 0 << -2;
        QTest::newRow("22 bytes: pulse value") << hex("00 01 00 00 09 09") << 0 << 0x10000;
    }

    void sensorBodyLength() {
        QFETCH(QByteArray, tail);
        QFETCH(int, extraValue);
        QFETCH(int, pulseValue);
        // Mode 95 is HEAT, power 2 turns the unit on, and the flags 0x88 are kept as read.
        const auto report = readAs<SensorReport>(sensorBody(2945, 2950, 95, 2, 0x88) + tail);
        const Sensor &sensor = report->sensor();
        QCOMPARE(sensor.extraValue, extraValue);
        QCOMPARE(sensor.pulseValue, pulseValue);
        QCOMPARE(sensor.measured, 2945);
        QCOMPARE(report->measuredValue(), 2945);
        QCOMPARE(sensor.target, 2950);
        QCOMPARE(sensor.value3, 0x0102);
        QCOMPARE(sensor.value4, 0x0304);
        QCOMPARE(sensor.value5, 5);
        QCOMPARE(sensor.preset, Preset::DAY);
        QCOMPARE(sensor.mode, SensorMode::HEAT);
        QCOMPARE(sensor.speedMode, SpeedMode::LOW);
        QCOMPARE(sensor.isOn, true);
        QCOMPARE(sensor.flags, 0x88);
        // The raw body keeps power 2, while the model reduces it to isOn.
        QCOMPARE(report->body().power, 2);
    }

    void sensorBodyTooShort() {
        // One byte short of the 16 required.
        const QByteArray fifteen = sensorBody(2945, 2950, 95, 1, 0).left(15);
        try {
            readAs<SensorReport>(fifteen);
            QFAIL("read a 15-byte sensor body");
        } catch (const ReportParseException &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to parse sensor report."));
        }
    }

    void sensorCodes_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("decoded"); // index in the enum

        // Each row overwrites one byte of a sensorBody with zero values: offset 9 holds the
        // preset, 10 the mode, 11 the speed; a code not listed falls back to MANUAL or NONE.
        const auto row = [](const char *name, int offset, int code, auto value) {
            QTest::newRow(name) << offset << code << int(value);
        };
        row("preset 0", 9, 0, Preset::MANUAL);
        row("preset 26", 9, 26, Preset::DAY);
        row("preset 93", 9, 93, Preset::ECO);
        row("preset 25", 9, 25, Preset::NIGHT);
        row("preset unknown", 9, 27, Preset::MANUAL);
        row("mode 0", 10, 0, SensorMode::NONE);
        row("mode 94", 10, 94, SensorMode::AUTO);
        row("mode 95", 10, 95, SensorMode::HEAT);
        row("mode 96", 10, 96, SensorMode::COOL);
        row("mode 105", 10, 105, SensorMode::VENT);
        row("mode 106", 10, 106, SensorMode::STOP);
        row("mode 107", 10, 107, SensorMode::HEATP);
        row("mode 108", 10, 108, SensorMode::DRY);
        row("mode unknown", 10, 97, SensorMode::NONE);
        row("speed 0", 11, 0, SpeedMode::NONE);
        row("speed 97", 11, 97, SpeedMode::LOW);
        row("speed 98", 11, 98, SpeedMode::MEDIUM);
        row("speed 99", 11, 99, SpeedMode::HIGH);
        row("speed 89", 11, 89, SpeedMode::AUTO);
        row("speed unknown", 11, 255, SpeedMode::NONE);
    }

    void sensorCodes() {
        QFETCH(int, offset);
        QFETCH(int, code);
        QFETCH(int, decoded);
        QByteArray body = sensorBody(0, 0, 0, 0, 0);
        body[offset] = char(code);
        const Sensor sensor = readAs<SensorReport>(body)->sensor();
        // The decoded value is compared as the enum's index.
        const int actual = offset == 9    ? int(sensor.preset)
                           : offset == 10 ? int(sensor.mode)
                                          : int(sensor.speedMode);
        QCOMPARE(actual, decoded);
    }

    void sensorTemperatures_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QString>("actionValue");

        // Celsius is raw / 10 - 273, rounded to one decimal: 2945 gives 294.5 - 273 = 21.5, 0
        // gives -273.0 and 65535 gives 6280.5.
        QTest::newRow("2945") << 2945 << 21.5 << "21.5°";
        // 295.1 - 273 is 22.100000000000023 in binary; the rounding removes that.
        QTest::newRow("2951") << 2951 << 22.1 << "22.1°";
        QTest::newRow("2733") << 2733 << 0.3 << "0.3°";
        QTest::newRow("2730") << 2730 << 0.0 << "0.0°";
        QTest::newRow("2729") << 2729 << -0.1 << "-0.1°";
        QTest::newRow("0") << 0 << -273.0 << "-273.0°";
        QTest::newRow("65535") << 65535 << 6280.5 << "6280.5°";
    }

    void sensorTemperatures() {
        QFETCH(int, raw);
        QFETCH(double, celsius);
        QFETCH(QString, actionValue);
        // Measured and target get the same raw value, and power 1 turns the unit on.
        const auto report = readAs<SensorReport>(sensorBody(raw, raw, 0, 1, 0));
        // Exactly, not within a tolerance: the value was rounded to one decimal.
        QVERIFY2(report->sensor().measuredTemperature() == celsius,
                 qPrintable(QString::number(report->sensor().measuredTemperature(), 'g', 17)));
        QVERIFY(report->sensor().targetTemperature() == celsius);
        QCOMPARE(report->actionValue(), std::optional<QString>(actionValue));
    }

    void sensorStatusLine_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("display");

        // NONE, STOP, HEATP and unknown modes show nothing.
        QTest::newRow("none") << 0 << 0x08 << 2945 << "";
        QTest::newRow("stop") << 106 << 0x08 << 2945 << "";
        QTest::newRow("heat pump") << 107 << 0x80 << 2945 << "";
        QTest::newRow("unknown mode") << 200 << 0x08 << 2945 << "";
        // In AUTO, HEAT and COOL the flags choose the word: 0x08 means heating and 0x80 cooling,
        // heating wins when both are set, and with neither, AUTO and HEAT say heating while COOL
        // says cooling; the number is the target temperature.
        QTest::newRow("auto, no flag") << 94 << 0 << 2945 << "Heating 21.5°";
        QTest::newRow("auto, cooling flag") << 94 << 0x80 << 2945 << "Cooling 21.5°";
        QTest::newRow("auto, both flags") << 94 << 0x88 << 2945 << "Heating 21.5°";
        // 0x77 sets neither 0x08 nor 0x80, so HEAT keeps its own word.
        QTest::newRow("heat, other bits") << 95 << 0x77 << 2940 << "Heating 21.0°";
        QTest::newRow("heat, cooling flag") << 95 << 0x80 << 2940 << "Cooling 21.0°";
        QTest::newRow("cool, no flag") << 96 << 0 << 2731 << "Cooling 0.1°";
        QTest::newRow("cool, heating flag") << 96 << 0x08 << 2731 << "Heating 0.1°";
        QTest::newRow("cool, both flags") << 96 << 0x88 << 2729 << "Heating -0.1°";
        // Ventilate and dry show their word whatever the flags.
        QTest::newRow("ventilate") << 105 << 0x08 << 2945 << "Ventilate";
        QTest::newRow("dry") << 108 << 0x80 << 2945 << "Drying";
    }

    void sensorStatusLine() {
        QFETCH(int, mode);
        QFETCH(int, flags);
        QFETCH(int, target);
        QFETCH(QString, display);
        const auto on = readAs<SensorReport>(sensorBody(2945, target, mode, 1, flags));
        QCOMPARE(on->getDisplayValue(texts), display);
        QVERIFY(on->active());
        // Whatever the mode, a unit that is off says so.
        const auto off = readAs<SensorReport>(sensorBody(2945, target, mode, 0, flags));
        QCOMPARE(off->getDisplayValue(texts), QStringLiteral("OFF"));
        QVERIFY(!off->active());
    }

    void realNumberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");

        // realNumber keeps at least one decimal, a second one when the value has it, and no digit
        // grouping.
        QTest::newRow("whole") << 21.0 << "21.0";
        QTest::newRow("one decimal") << 21.5 << "21.5";
        QTest::newRow("two decimals") << 21.55 << "21.55";
        QTest::newRow("negative") << -0.1 << "-0.1";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("thousands") << 6000.0 << "6000.0";
    }

    void realNumberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(reportformat::realNumber(value), text);
    }

    void sensorErrors_data() {
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("error"); // null: no error

        // Only these codes name an error, each with its own text.
        QTest::newRow("7F00") << 0x7F00 << "error?";
        QTest::newRow("7FFF") << 0x7FFF << "data?";
        QTest::newRow("7FFE") << 0x7FFE << "sens?";
        QTest::newRow("7FFD") << 0x7FFD << "fault?";
        QTest::newRow("7FFC") << 0x7FFC << "power?";
        QTest::newRow("7FFB") << 0x7FFB << "wait?";
        QTest::newRow("7FFA") << 0x7FFA << "loop?";
        QTest::newRow("7FF9") << 0x7FF9 << "slave?";
        QTest::newRow("7FF0") << 0x7FF0 << "vers?";
        // 0x7FF8 and 0x7F01 lie among the error codes without being one, and 0x17FFF shows that
        // the whole int is matched, not only its low 16 bits.
        QTest::newRow("7FF8") << 0x7FF8 << QString();
        QTest::newRow("7F01") << 0x7F01 << QString();
        QTest::newRow("2945") << 2945 << QString();
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("17FFF") << 0x17FFF << QString();
    }

    void sensorErrors() {
        QFETCH(int, raw);
        QFETCH(QString, error);
        // parseError returns an optional holding the error text.
        const auto parsed = parseError(raw);
        QCOMPARE(parsed.has_value(), !error.isNull());
        if (parsed)
            QCOMPARE(parsed->text, error);
    }

    void speedModesForCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("speeds"); // FanSpeed indices

        const int off = int(FanSpeed::OFF), low = int(FanSpeed::LOW),
                  medium = int(FanSpeed::MEDIUM), high = int(FanSpeed::HIGH),
                  maximum = int(FanSpeed::MAXIMUM);
        // Counts of 0 or less give no entries; OFF and MAXIMUM come from 1, MEDIUM from 2, LOW
        // from 3, HIGH from 4, and counts above 4 still give five speeds.
        QTest::newRow("-1") << -1 << QList<int>{};
        QTest::newRow("0") << 0 << QList<int>{};
        QTest::newRow("1") << 1 << QList<int>{off, maximum};
        QTest::newRow("2") << 2 << QList<int>{off, medium, maximum};
        QTest::newRow("3") << 3 << QList<int>{off, low, medium, maximum};
        QTest::newRow("4") << 4 << QList<int>{off, low, medium, high, maximum};
        QTest::newRow("9") << 9 << QList<int>{off, low, medium, high, maximum};
    }

    void speedModesForCount() {
        QFETCH(int, count);
        QFETCH(QList<int>, speeds);
        // The number expected for each entry, looked up by that entry's FanSpeed index, whatever
        // the count.
        static const int numbers[] = {1, 3, 2, 4, 1};
        const auto entries = getSpeedmodesMapForMode(count);
        QList<int> actual;
        for (const auto &[speed, number] : entries) {
            actual << int(speed);
            QCOMPARE(number, numbers[int(speed)]);
        }
        QCOMPARE(actual, speeds);
    }

    // --- audio

    void audioBody_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Audio>("audio");
        QTest::addColumn<QString>("message"); // the diagnostic line expected, if any

        // The body is a state, two more bytes, the length-prefixed title and track line one, and
        // optionally line two; the title keeps its blanks here, unlike the status line.
        QTest::newRow("no line two") << hex("28 32 07") + audioText("  Radio  ") + audioText("Song")
                                     << Audio{40, 50, 7, 9, "  Radio  ", 4, "Song", 0, ""}
                                     << "No track line two, no more bytes to read";
        QTest::newRow("line two") << hex("29 00 00") + audioText("Radio") + audioText("Song") +
                                         audioText("Artist")
                                  << Audio{41, 0, 0, 5, "Radio", 4, "Song", 6, "Artist"} << "";
        QTest::newRow("line two empty")
            << hex("29 00 00") + audioText("") + audioText("") + audioText("")
            << Audio{41, 0, 0, 0, "", 0, "", 0, ""} << "";
        // A line two shorter than its length byte is only logged: the length 5 is kept, the text
        // stays empty and the report still reads.
        QTest::newRow("line two cut short")
            << hex("29 00 00") + audioText("Radio") + audioText("") + hex("05 41 42")
            << Audio{41, 0, 0, 5, "Radio", 0, "", 5, ""}
            << "No track line two lenght too short: 5 expected - 2 found";
        // Lengths count UTF-8 bytes: "Café" is 5, "Ελληνικά" 16 and "🎵" 4.
        QTest::newRow("UTF-8 texts")
            << hex("47 10 00") + audioText("Café") + audioText("Ελληνικά") + audioText("🎵")
            << Audio{71, 16, 0, 5, "Café", 16, "Ελληνικά", 4, "🎵"} << "";
    }

    void audioBody() {
        QFETCH(QByteArray, body);
        QFETCH(Audio, audio);
        QFETCH(QString, message);
        // Rows with an empty message expect no diagnostic line.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
        const auto report = readAs<AudioReport>(body);
        QCOMPARE(report->audio().state, audio.state);
        QCOMPARE(report->audio().title, audio.title);
        QCOMPARE(report->audio().trackLineOne, audio.trackLineOne);
        QCOMPARE(report->audio().trackLineTwo, audio.trackLineTwo);
        QVERIFY(report->audio() == audio);
    }

    void audioBodyRejected_data() {
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("empty") << QByteArray();
        // Unlike line two, the title and line one must be present in full.
        QTest::newRow("no title length") << hex("28 32 00");
        QTest::newRow("title longer than the body") << hex("28 32 00 05 41 42");
        QTest::newRow("no line one") << hex("28 32 00") + audioText("Radio");
        QTest::newRow("line one longer than the body") << hex("28 32 00 00 03 41");
        // Decoding is strict in every text: invalid bytes, a cut-off sequence, an encoded
        // surrogate and an overlong form all fail.
        QTest::newRow("invalid byte in the title") << hex("28 32 00 02 C3 28") + audioText("Song");
        QTest::newRow("cut-off sequence in the title")
            << hex("28 32 00 02 41 C3") + audioText("Song");
        QTest::newRow("encoded surrogate") << hex("28 32 00 03 ED A0 80") + audioText("");
        QTest::newRow("overlong slash") << hex("28 32 00 02 C0 AF") + audioText("");
        QTest::newRow("invalid byte in line one") << hex("28 32 00 00 01 FF");
        // Here line two's length is met, but its bytes are an incomplete sequence, so the body
        // fails instead of being logged as short.
        QTest::newRow("invalid byte in line two") << hex("28 32 00 00 00 02 E2 82");
    }

    void audioBodyRejected() {
        QFETCH(QByteArray, body);
        ByteReader reader(body);
        try {
            AudioReport::read(someAddress, 0, reader);
            QFAIL("read a bad audio body");
        } catch (const ReportParseException &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to parse audio report."));
        }
    }

    void audioPlayingSource_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("source");

        // States 38 to 42 give sources 0 to 4 and states 71 to 73 give 5 to 7; every other state
        // in the rows, 43 and 70 among them, gives -1.
        QTest::newRow("37") << 37 << -1;
        QTest::newRow("38") << 38 << 0;
        QTest::newRow("39") << 39 << 1;
        QTest::newRow("40") << 40 << 2;
        QTest::newRow("41") << 41 << 3;
        QTest::newRow("42") << 42 << 4;
        QTest::newRow("43") << 43 << -1;
        QTest::newRow("70") << 70 << -1;
        QTest::newRow("71") << 71 << 5;
        QTest::newRow("72") << 72 << 6;
        QTest::newRow("73") << 73 << 7;
        QTest::newRow("74") << 74 << -1;
        QTest::newRow("0") << 0 << -1;
    }

    void audioPlayingSource() {
        QFETCH(int, state);
        QFETCH(int, source);
        // Audio{state} leaves every other field at its default.
        QCOMPARE(AudioReport(someAddress, 0, Audio{state}).getPlayingSource(), source);
    }

    // --- shared reports

    void copyWithAnotherStatus() {
        // withStatus returns a new report of the same class, while the original keeps status 0.
        const auto report = readReport(2, hex("28"));
        const auto changed = report->withStatus(3);
        QCOMPARE(changed->status(), 3);
        QCOMPARE(report->status(), 0);
        QCOMPARE(changed->kind(), ReportKind::Dimmer);
        QCOMPARE(std::dynamic_pointer_cast<const DimmerReport>(changed)->dimmer(), Dimmer{40});
        QVERIFY(!(*changed == *report));
        // Setting the status back makes the two equal again, so the status was their only
        // difference.
        QVERIFY(*changed->withStatus(0) == *report);
    }

    void equalByKindAddressStatusAndBody() {
        const auto relay = readReport(1, hex("FF"));
        QVERIFY(*relay == *readReport(1, hex("FF")));
        QVERIFY(!(*relay == *readReport(1, hex("00"))));
        // A mood with the same byte is another kind of report.
        QVERIFY(!(*relay == *readReport(8, hex("FF"))));
        // A different load in the address is enough to make the reports differ.
        QVERIFY(!(*relay == RelayReport(VexoAddress{1, 1, 4}, 0, 255)));
        // A report built directly equals one read from the same byte at the same address.
        QVERIFY(*relay == RelayReport(VexoAddress{1, 1, 3}, 0, 255));
        QVERIFY(*readReport(20, sensorBody(1, 2, 94, 1, 0)) ==
                *readReport(20, sensorBody(1, 2, 94, 1, 0)));
        // One flag byte apart is enough for two sensor reports to differ.
        QVERIFY(!(*readReport(20, sensorBody(1, 2, 94, 1, 0)) ==
                  *readReport(20, sensorBody(1, 2, 94, 1, 0x08))));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestReports)
#include "tst_reports.moc"
