// What a function card shows for a state of its FunctionBloc: the status
// line and the value beside the icon for each kind of function, the error
// badge's code, and the flags the card takes from the function.

#include "modules/function/function_card_feed.h"

#include "protocol/src/models/reports/reports.h"
#include "support/test_metatypes.h"
#include "translations/src/translation_service.h"

#include <QTest>

// Registering FunctionState as a metatype lets texts_data use it as a QTest column; the optional
// columns rely on the metatypes from support/test_metatypes.h.
Q_DECLARE_METATYPE(FunctionState)

namespace {

// Every function gets the name "Function" and the room "Hall", which flagsFromTheFunction checks.
// Its address carries functionTypeNumber(type) in the middle, and each report below is built on
// function.address, so report and function share one address.
VexoFunction function(FunctionType type, FunctionCategory category,
                      std::optional<SensorConfig> sensorConfig = std::nullopt) {
    VexoFunction function;
    function.name = QStringLiteral("Function");
    function.room = QStringLiteral("Hall");
    function.vexoFunctionType = type;
    function.vexoFunctionCategory = category;
    function.address = VexoAddress{1, functionTypeNumber(type), 1};
    function.sensorConfig = std::move(sensorConfig);
    return function;
}

// Builds a sensor configuration of the given type. Its other fields keep their defaults unless a
// row changes them, as the analog and energy rows do.
SensorConfig sensorConfig(SensorType type, bool controlled = false) {
    SensorConfig config;
    config.type = type;
    config.iscontrolled = controlled;
    return config;
}

// The state as the bloc leaves it after mapping `report` with these texts.
FunctionState mapped(const VexoFunction &function, std::shared_ptr<const Report> report,
                     const QString &statusText, std::optional<QString> iconText = std::nullopt) {
    // With a null report the state stays exactly as FunctionState::initial leaves it, loading
    // included, so the "without report" rows test the card of a function that has not answered
    // yet. With a report, loading is cleared and active comes from report->active().
    FunctionState state = FunctionState::initial(function);
    if (!report)
        return state;
    return state.copyWith({.loading = false,
                           .active = report->active(),
                           .statusText = statusText,
                           .iconText = std::move(iconText),
                           .report = std::move(report)});
}

// By the expectations below, the default target 2950 shows as 22.0° and a target of 2965 as 23.5°.
// Power is 1 in every sensor report.
std::shared_ptr<const Report> sensorReport(const VexoFunction &function, int measured,
                                           int target = 2950) {
    SensorBody body;
    body.measuredValue = measured;
    body.targetValue = target;
    body.power = 1;
    return std::make_shared<const SensorReport>(function.address, 0, body);
}

// Target and position are the same, so the motor is at rest at `position`.
std::shared_ptr<const Report> cardFeedMotorReport(const VexoFunction &function, int position) {
    MotorBody body;
    body.direction = 1;
    body.target = position;
    body.position = position;
    return std::make_shared<const MotorReport>(function.address, 0, body);
}

// Level is the only input; texts_data walks it from 0 to 5.
std::shared_ptr<const Report> ventilationReport(const VexoFunction &function, int level) {
    return std::make_shared<const VentilationReport>(function.address, 0, Ventilation{level});
}

} // namespace

// Each slot builds a FunctionState and checks the FunctionCardInputs that functionCardInputs
// derives from it.
class TestFunctionCardFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void errorCode_data();
    void errorCode();
    void flagsFromTheFunction();
    void cameraIsAlwaysShownActive();
    void rgbColour();

private:
    // One translation service serves every row and is passed to each functionCardInputs call.
    TranslationService translations_;
};

// Each row gives a mapped state and the expected iconText, statusText and tapStatusText. The
// expected values show where the feed keeps the state's texts and where it recomputes them from
// the report and the sensor settings.
void TestFunctionCardFeed::texts_data() {
    QTest::addColumn<FunctionState>("state");
    QTest::addColumn<std::optional<QString>>("iconText");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("tapStatusText");

    // `none` (nullopt) means no text beside the icon, which differs from the empty string expected
    // in "thermostat without report".
    const std::optional<QString> none;
    const auto text = [](const char *value) { return std::optional<QString>(value); };

    const VexoFunction relay = function(FunctionType::RELAY, FunctionCategory::LIGHTS);
    // A relay keeps the state's status text unchanged and shows nothing beside the icon.
    QTest::newRow("relay") << mapped(relay,
                                     std::make_shared<const RelayReport>(relay.address, 0, 255),
                                     "ON")
                           << none << "ON"
                           << "ON";

    // Thermostats: the measured value beside the icon, or the target
    // temperature when the zone measures nothing.
    const VexoFunction thermostat = function(FunctionType::SENSOR, FunctionCategory::THERMOSTAT,
                                             sensorConfig(SensorType::TEMPERATURE, true));
    QTest::newRow("thermostat") << mapped(thermostat, sensorReport(thermostat, 2945),
                                          "Heating 22.0°", text("21.5°"))
                                << text("21.5°") << "Heating 22.0°"
                                << "Heating 22.0°";
    // The state carries "-" beside the icon, but for the measured value 0x7FFF the card shows
    // "data?" instead.
    QTest::newRow("thermostat, measurement error")
        << mapped(thermostat, sensorReport(thermostat, 0x7FFF), "Heating 22.0°", text("-"))
        << text("data?") << "Heating 22.0°"
        << "Heating 22.0°";
    // With measurement turned off, the icon shows the target (2965, shown as 23.5°) instead of the
    // state's 21.5°.
    SensorConfig unmeasured = sensorConfig(SensorType::AIR, true);
    unmeasured.measurement = false;
    const VexoFunction air =
        function(FunctionType::SENSOR, FunctionCategory::THERMOSTAT, unmeasured);
    QTest::newRow("thermostat without measurement")
        << mapped(air, sensorReport(air, 2945, 2965), "Heating 23.5°", text("21.5°"))
        << text("23.5°") << "Heating 23.5°"
        << "Heating 23.5°";
    const VexoFunction bare = function(FunctionType::SENSOR, FunctionCategory::THERMOSTAT);
    // Without sensor settings the icon text comes from the report's target (2950, shown as 22.0°).
    // The tap status then puts that text in front of "OFF", giving "22.0°OFF".
    QTest::newRow("thermostat category without sensor settings")
        << mapped(bare, sensorReport(bare, 2945), "OFF", text("21.5°")) << text("22.0°") << "OFF"
        << "22.0°OFF";
    // Without a report the icon text is an empty string, not nullopt, and both status lines are
    // empty.
    QTest::newRow("thermostat without report")
        << mapped(thermostat, nullptr, QString()) << text("") << ""
        << "";

    // Sensors: the value beside the icon, the unit as the status line.
    const VexoFunction humidity = function(FunctionType::SENSOR, FunctionCategory::SENSORS,
                                           sensorConfig(SensorType::HUMIDITY));
    // The feed recomputes the icon text from the measured 55, ignoring the state's "-21.8°" and
    // "OFF". The status line is empty, and the tap status is the icon text followed by the status.
    QTest::newRow("humidity") << mapped(humidity, sensorReport(humidity, 55), "OFF", text("-21.8°"))
                              << text("55%") << ""
                              << "55%";
    // With no report the value reads as 0, so "0%".
    QTest::newRow("humidity without report")
        << mapped(humidity, nullptr, QString()) << text("0%") << ""
        << "0%";
    const VexoFunction dark =
        function(FunctionType::SENSOR, FunctionCategory::SENSORS, sensorConfig(SensorType::DARK));
    // The measured 80 is shown as "99", and "Lux" is the status line, so the tap status is
    // "99Lux".
    QTest::newRow("light level") << mapped(dark, sensorReport(dark, 80), "OFF", text("x"))
                                 << text("99") << "Lux"
                                 << "99Lux";
    // With min 0, max 10 and one decimal, the measured 1023 is expected as "10.0", followed by the
    // configured unit "bar".
    SensorConfig analogConfig = sensorConfig(SensorType::ANALOG);
    analogConfig.unit = QStringLiteral("bar");
    analogConfig.min = 0;
    analogConfig.max = 10;
    analogConfig.sign = 0;
    analogConfig.dec = 1;
    const VexoFunction analog =
        function(FunctionType::SENSOR, FunctionCategory::SENSORS, analogConfig);
    QTest::newRow("analog") << mapped(analog, sensorReport(analog, 1023), "OFF", text("x"))
                            << text("10.0") << "bar"
                            << "10.0bar";
    // With pulsperunit 0 the card shows no value beside the icon, and the status line is the total
    // unit.
    SensorConfig power = sensorConfig(SensorType::POWER);
    power.unit = QStringLiteral("kWh");
    power.rtunit = QStringLiteral("W");
    power.pulsperunit = 0; // no value to compute
    const VexoFunction meter = function(FunctionType::SENSOR, FunctionCategory::ENERGY, power);
    QTest::newRow("energy meter, total")
        << mapped(meter, sensorReport(meter, 10), "ON", text("x")) << none << "kWh"
        << "kWh";
    // The same meter with showRealTime set shows the real-time unit "W" in place of "kWh".
    power.showRealTime = true;
    const VexoFunction realTime = function(FunctionType::SENSOR, FunctionCategory::ENERGY, power);
    QTest::newRow("energy meter, real time")
        << mapped(realTime, sensorReport(realTime, 10), "ON", text("x")) << none << "W"
        << "W";

    // Motors: the level indication of the motor's settings decides.
    VexoFunction motor = function(FunctionType::MOTOR, FunctionCategory::MOTORS);
    // A motor with no motorConfig shows a single space, not the report's "40%".
    QTest::newRow("motor without settings")
        << mapped(motor, cardFeedMotorReport(motor, 40), "40%") << none << " "
        << " ";
    // With ONLY_0_AND_100, a position between the ends (40) gives an empty status line.
    motor.motorConfig = MotorConfig{};
    motor.motorConfig->levelIndication = LevelIndication::ONLY_0_AND_100;
    QTest::newRow("motor, end positions only, between")
        << mapped(motor, cardFeedMotorReport(motor, 40), "40%") << none << ""
        << "";
    // A motor group ignores level indication and keeps the state's "40%".
    VexoFunction group = function(FunctionType::MOTOR_GROUP, FunctionCategory::MOTORS);
    QTest::newRow("motor group keeps the report's text")
        << mapped(group, cardFeedMotorReport(group, 40), "40%") << none << "40%"
        << "40%";

    // Ventilators: the level by name.
    const VexoFunction fan = function(FunctionType::FAN_VENTILATOR, FunctionCategory::DEVICES);
    // Level 5 maps to an empty name, so the last row expects empty texts.
    const char *levels[] = {"OFF", "Low", "Med", "High", "Max", ""};
    for (int level = 0; level <= 5; ++level) {
        QTest::addRow("ventilator level %d", level)
            << mapped(fan, ventilationReport(fan, level), "ON") << none << levels[level]
            << levels[level];
    }
    // A ventilator without a report still reads "OFF".
    QTest::newRow("ventilator without report") << mapped(fan, nullptr, QString()) << none << "OFF"
                                               << "OFF";
}

void TestFunctionCardFeed::texts() {
    QFETCH(FunctionState, state);
    QFETCH(std::optional<QString>, iconText);
    QFETCH(QString, statusText);
    QFETCH(QString, tapStatusText);

    // The second argument is false here; flagsFromTheFunction shows that this empties the room.
    const FunctionCardInputs card = functionCardInputs(state, false, std::nullopt, translations_);
    QCOMPARE(card.iconText, iconText);
    QCOMPARE(card.statusText, statusText);
    QCOMPARE(card.tapStatusText, tapStatusText);
}

void TestFunctionCardFeed::errorCode_data() {
    QTest::addColumn<bool>("hasReport");
    QTest::addColumn<std::optional<bool>>("showError");
    QTest::addColumn<std::optional<int>>("errorCode");

    // Every relay report below is built with 7 as its second argument, which is the code the card
    // shows. A showError of false gives 0 even without a report, while an unset showError with no
    // report gives no code at all.
    QTest::newRow("shown by default") << true << std::optional<bool>() << std::optional(7);
    QTest::newRow("shown") << true << std::optional(true) << std::optional(7);
    QTest::newRow("hidden") << true << std::optional(false) << std::optional(0);
    QTest::newRow("no report") << false << std::optional<bool>() << std::optional<int>();
    QTest::newRow("no report, hidden") << false << std::optional(false) << std::optional(0);
}

void TestFunctionCardFeed::errorCode() {
    QFETCH(bool, hasReport);
    QFETCH(std::optional<bool>, showError);
    QFETCH(std::optional<int>, errorCode);

    const VexoFunction relay = function(FunctionType::RELAY, FunctionCategory::LIGHTS);
    const FunctionState state = mapped(
        relay, hasReport ? std::make_shared<const RelayReport>(relay.address, 7, 0) : nullptr,
        "OFF");
    QCOMPARE(functionCardInputs(state, false, showError, translations_).errorCode, errorCode);
}

void TestFunctionCardFeed::flagsFromTheFunction() {
    // readOnly and a PIN group of 3 should come through as readOnly and passwordProtected.
    VexoFunction relay = function(FunctionType::RELAY, FunctionCategory::LIGHTS);
    relay.readOnly = true;
    relay.passWordProtectedInt = 3;
    FunctionState state =
        mapped(relay, std::make_shared<const RelayReport>(relay.address, 0, 255), "ON");
    // unlocked and customIconPath come from the state, not from the function.
    state = state.copyWith(
        {.unlocked = true, .customIconPath = QStringLiteral("2-Lights/bulb-on.svg")});

    const FunctionCardInputs card = functionCardInputs(state, true, std::nullopt, translations_);
    QCOMPARE(card.name, QStringLiteral("Function"));
    QCOMPARE(card.room, QStringLiteral("Hall"));
    QCOMPARE(card.category, FunctionCategory::LIGHTS);
    QCOMPARE(card.functionType, FunctionType::RELAY);
    // This is the icon code the feed chooses for a relay in the lights category.
    QCOMPARE(card.icon, 59404);
    QCOMPARE(card.customIconPath, std::optional<QString>("2-Lights/bulb-on.svg"));
    QVERIFY(card.unlocked);
    QVERIFY(card.readOnly);
    QVERIFY(card.passwordProtected);
    QVERIFY(!card.loading);
    QVERIFY(card.active);
    QVERIFY(!card.rgb);
    // With the second argument false, the room is empty, while every other field stays as checked
    // above.
    QCOMPARE(functionCardInputs(state, false, std::nullopt, translations_).room, QString());

    // Neither 0 nor a missing attribute (-1) names a PIN group.
    for (const int unprotected : {0, -1}) {
        // The initial state is enough here, because protection depends only on the function's
        // passWordProtectedInt.
        relay.passWordProtectedInt = unprotected;
        QVERIFY(
            !functionCardInputs(FunctionState::initial(relay), true, std::nullopt, translations_)
                 .passwordProtected);
    }
}

void TestFunctionCardFeed::cameraIsAlwaysShownActive() {
    // A fresh state is still loading, yet the card shows a camera as loaded and active without any
    // report.
    const FunctionState state =
        FunctionState::initial(function(FunctionType::CAMERA, FunctionCategory::CAMERA));
    QVERIFY(state.loading);
    const FunctionCardInputs card = functionCardInputs(state, false, std::nullopt, translations_);
    QVERIFY(!card.loading);
    QVERIFY(card.active);
}

void TestFunctionCardFeed::rgbColour() {
    const VexoFunction strip = function(FunctionType::RGB, FunctionCategory::LIGHTS);
    // The colour of an RGB report is passed to the card unchanged; a relay card has no rgb, as
    // flagsFromTheFunction checks.
    const FunctionState state =
        mapped(strip, std::make_shared<const RgbReport>(strip.address, 0, Rgb{10, 20, 30}), "");
    QCOMPARE(functionCardInputs(state, false, std::nullopt, translations_).rgb,
             std::optional(Rgb{10, 20, 30}));
}

// QTEST_MAIN sets up a Qt application object before running the slots.
QTEST_MAIN(TestFunctionCardFeed)
#include "tst_function_card_feed.moc"
