// What the two gestures on a function card do for every function type: the
// request bytes the central unit receives for a tap on the card's icon and
// the sheet a tap on the card opens. One connection to a fake central unit
// serves every case; each case has a function of its own.

#include "modules/function/function_action.h"
#include "modules/function/function_bloc.h"

#include "function_fixture.h"
#include "support/log_capture.h"
#include "support/test_metatypes.h"

#include <QJsonObject>
#include <QTest>

using namespace functiontest;
using testsupport::FakeCentralUnit;

Q_DECLARE_METATYPE(FunctionType)
Q_DECLARE_METATYPE(std::optional<FunctionSheetRequest>)

namespace {

const QString ActionsUnitHost = QStringLiteral("127.0.0.79");

// The functions of the test location and the state the unit gives them
// beyond its defaults (its own table already has 1-1-5, 1-2-1, 1-10-1,
// 1-19-1, 1-20-1, 1-31-1, 1-217-1 and 1-220-1).
enum class Unit { knows, adds, doesNotKnow };
// One function of the location and what the fake unit is told about it. unitState is only sent for
// Unit::adds. An entry left at Unit::doesNotKnow gets no report at all, which the rows "without
// report" rely on.
struct Entry {
    VexoFunction function;
    QJsonObject unitState{}; // what the unit is given for an added function
    Unit unit{Unit::doesNotKnow};
};

// A temperature sensor marked as controlled. Its gestures on the main screen open the
// climate-control sheet, scroll-controlled.
VexoFunction actionsThermostat(int load) {
    VexoFunction function = makeFunction(QStringLiteral("Thermostat"), FunctionType::SENSOR, load,
                                         FunctionCategory::THERMOSTAT);
    SensorConfig config;
    config.type = SensorType::TEMPERATURE;
    config.iscontrolled = true;
    function.sensorConfig = config;
    return function;
}

// A humidity sensor that controls nothing. The unit is given a measured value for it, and its
// gestures open the read-only sheet.
VexoFunction humiditySensor(int load) {
    VexoFunction function = makeFunction(QStringLiteral("Humidity"), FunctionType::SENSOR, load,
                                         FunctionCategory::SENSORS);
    SensorConfig config;
    config.type = SensorType::HUMIDITY;
    function.sensorConfig = config;
    return function;
}

// Its address is set here, with -1 in the unit's place, instead of the one makeFunction gives.
VexoFunction camera() {
    VexoFunction function = makeFunction(QStringLiteral("Door camera"), FunctionType::CAMERA, 1,
                                         FunctionCategory::CAMERA);
    function.address = VexoAddress{-1, functionTypeNumber(FunctionType::CAMERA), 1};
    return function;
}

// initTestCase counts the entries marked knows or adds as the functions the unit answers, and
// hands all of them to the fixture.
QList<Entry> entries() {
    const auto known = [](const QString &name, FunctionType type, int load) {
        return Entry{makeFunction(name, type, load), {}, Unit::knows};
    };
    // Added functions default to the LIGHTS category, and typeNumber stays -1 unless a row gives
    // one.
    const auto added = [](const QString &name, FunctionType type, int load, QJsonObject state,
                          int typeNumber = -1) {
        return Entry{makeFunction(name, type, load, FunctionCategory::LIGHTS, typeNumber),
                     std::move(state), Unit::adds};
    };
    // The shared state for every type whose row only needs a state field.
    const QJsonObject off{{"state", 0}};
    // A load of 9 belongs to no function the unit knows, so those three cards never get a report.
    // The "unknown type" entry carries type number 99, which shows as 63 in its request bytes.
    return {
        known("relay", FunctionType::RELAY, 5),
        added("process", FunctionType::PROCESS, 1, off),
        added("timed", FunctionType::TIMED, 1, off),
        added("fan toilet", FunctionType::FAN_TOILET, 1, off),
        added("local mood", FunctionType::LOCAL_MOOD, 1, off),
        added("timed mood", FunctionType::TIMED_MOOD, 1, off),
        known("general mood", FunctionType::GENERAL_MOOD, 1),
        added("flag", FunctionType::FLAG, 1, off),
        added("constant light", FunctionType::CONSTANT_LIGHT_CONTROL, 1, off),
        added("step", FunctionType::STEP, 1, off),
        known("dimmer", FunctionType::DIMMER, 1),
        added("dimmable mood", FunctionType::DIMMABLE_LOCAL_MOOD, 1, {{"level", 0}}),
        added("motor", FunctionType::MOTOR, 2, {{"position", 0}}),
        added("motor group", FunctionType::MOTOR_GROUP, 1, {{"position", 0}}),
        added("bus motor", FunctionType::BUS_MOTOR, 1, {{"position", 0}}),
        known("tunable white", FunctionType::TUNABLE_WHITE, 1),
        added("tunable white group", FunctionType::TUNABLE_WHITE_GROUP, 1, {{"brightness", 50}}),
        known("ventilator", FunctionType::FAN_VENTILATOR, 1),
        {makeFunction("ventilator without report", FunctionType::FAN_VENTILATOR, 9)},
        added("condition", FunctionType::CONDITION, 1, off),
        known("rgb on", FunctionType::RGB, 1),
        added("rgb group black", FunctionType::RGB_GROUP, 1, {{"red", 0}}),
        {makeFunction("rgb without report", FunctionType::RGB, 9)},
        added("rgb kept", FunctionType::RGB, 3, {{"red", 10}, {"green", 20}, {"blue", 30}}),
        known("audio on", FunctionType::AUDIO_ZONE, 1),
        added("audio off", FunctionType::AUDIO_ZONE, 2, {{"state", 37}}),
        {makeFunction("audio without report", FunctionType::AUDIO_ZONE, 9)},
        {makeFunction("unknown type", FunctionType::UNKNOWN, 1, FunctionCategory::UNKNOWN, 99)},
        {actionsThermostat(1), {}, Unit::knows},
        {humiditySensor(2), {{"measured", 55}}, Unit::adds},
        {makeFunction("regime", FunctionType::REGIME, 1)},
        {makeFunction("fan coil", FunctionType::HVAC_FAN_COIL, 1)},
        {makeFunction("key press", FunctionType::KEY_PRESS, 1)},
        {makeFunction("service", FunctionType::SERVICE, 1)},
        {makeFunction("message alarm", FunctionType::MESSAGE_ALARM, 1)},
        {camera()}, // never subscribed
    };
}

// Every expected sheet request starts here with only its kind and scrollControlled. Rows that need
// statusText or draggable options set them on the copy.
FunctionSheetRequest sheet(FunctionSheet kind, bool scrollControlled = false) {
    return FunctionSheetRequest{.sheet = kind, .scrollControlled = scrollControlled};
}

} // namespace

// One fake unit and one fixture serve every case. functions_ keeps the entries in order so that
// function() can look them up by name.
class TestFunctionActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void actionOfEveryType_data();
    void actionOfEveryType();
    void iconTap_data();
    void iconTap();
    void cardTap_data();
    void cardTap();
    void rgbIconComesBackToTheLastColourSeenOn();
    void unimplementedGesturesSendAndShowNothing_data();
    void unimplementedGesturesSendAndShowNothing();

private:
    VexoFunction function(const QString &name) const;

    FakeCentralUnit unit_;
    Fixture fixture_;
    QList<VexoFunction> functions_;
};

// The unit is given the added states before the fixture connects.
void TestFunctionActions::initTestCase() {
    QVERIFY2(unit_.start(ActionsUnitHost), qPrintable(unit_.errorString()));
    // answered counts the entries marked knows or adds, and is passed to fixture_.start with the
    // full list.
    int answered = 0;
    for (const Entry &entry : entries()) {
        functions_.append(entry.function);
        if (entry.unit == Unit::adds) {
            const VexoAddress &a = entry.function.address;
            QVERIFY(unit_.setState(a.centralUnit, a.vexoFunctionType, a.load, entry.unitState));
        }
        answered += entry.unit == Unit::doesNotKnow ? 0 : 1;
    }
    QVERIFY(fixture_.start(unit_, functions_, answered));
}

void TestFunctionActions::cleanupTestCase() {
    fixture_.stop();
}

// Cards stay open between cases, so each case starts with no shown sheets and no frames recorded
// by the unit. commandsReceived then counts only what this case sent.
void TestFunctionActions::init() {
    fixture_.sheets.shown.clear();
    QVERIFY(unit_.clearFrames());
}

// A linear search by name. An unknown name ends the run through qFatal rather than testing some
// other function.
VexoFunction TestFunctionActions::function(const QString &name) const {
    for (const VexoFunction &function : functions_) {
        if (function.name == name)
            return function;
    }
    qFatal("no function %s", qPrintable(name));
}

// Each family names the types that map to one action. The rows come from functionTypeRows, each
// named by the table's name for the type.
void TestFunctionActions::actionOfEveryType_data() {
    QTest::addColumn<FunctionType>("type");
    QTest::addColumn<QString>("name");

    const QStringList relay{"RELAY",        "PROCESS",    "TIMED",
                            "FAN_TOILET",   "LOCAL_MOOD", "TIMED_MOOD",
                            "GENERAL_MOOD", "FLAG",       "CONSTANT_LIGHT_CONTROL",
                            "STEP"};
    const QList<std::pair<QStringList, QString>> families{
        {relay, "relay"},
        {{"DIMMER", "DIMMABLE_LOCAL_MOOD"}, "dimmer"},
        {{"MOTOR", "MOTOR_GROUP", "BUS_MOTOR"}, "motor"},
        {{"REGIME", "HVAC_FAN_COIL", "KEY_PRESS", "SERVICE", "MESSAGE_ALARM"}, "unimplemented"},
        {{"FAN_VENTILATOR", "CONDITION"}, "ventilationControl"},
        {{"SENSOR"}, "climateControl"},
        {{"RGB_GROUP", "RGB"}, "rgb"},
        {{"TUNABLE_WHITE_GROUP", "TUNABLE_WHITE"}, "tw"},
        {{"CAMERA"}, "cameraControl"},
        {{"AUDIO_ZONE", "UNKNOWN"}, "audioControl"},
    };
    // listed goes up once per match. A type that no family names leaves it short of the table's
    // size and fails the check below.
    int listed = 0;
    for (const auto &[types, name] : families) {
        for (const QString &type : types) {
            for (const FunctionTypeRow &row : functionTypeRows) {
                if (QLatin1String(row.name) == type) {
                    QTest::newRow(row.name) << row.value << name;
                    ++listed;
                }
            }
        }
    }
    // Every type has its family.
    QCOMPARE(listed, int(functionTypeRows.size()));
}

void TestFunctionActions::actionOfEveryType() {
    QFETCH(FunctionType, type);
    QFETCH(QString, name);
    // getAction hands back a unique_ptr. The pointer comparison checks that a second call gives an
    // object of its own.
    const std::unique_ptr<FunctionAction> action = getAction(type);
    QCOMPARE(action->name(), name);
    // A new action per call.
    QVERIFY(getAction(type).get() != action.get());
}

// Each row gives the function by name, whether a report must arrive before the tap, the route the
// gesture carries, the commands and the sheet expected. The first four bytes of a command are the
// function's address: unit, type and a two-byte load. The relay at 1-1-5 thus reads 01 01 00 05.
void TestFunctionActions::iconTap_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("hasReport");
    QTest::addColumn<QString>("route");
    // The function commands the unit receives, without the command byte 07.
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<std::optional<FunctionSheetRequest>>("opened");

    const QString main = mainRouteName;
    const std::optional<FunctionSheetRequest> none;
    // sends adds a row on the main route that opens no sheet and expects exactly this one command.
    const auto sends = [&](const char *function, const char *bytes, bool hasReport = true) {
        QTest::newRow(function) << function << hasReport << main << QStringList{bytes} << none;
    };
    sends("relay", "01 01 00 05 67");
    sends("process", "01 03 00 01 67");
    sends("timed", "01 05 00 01 67");
    sends("fan toilet", "01 07 00 01 67");
    sends("local mood", "01 08 00 01 67");
    sends("timed mood", "01 09 00 01 67");
    sends("general mood", "01 0a 00 01 67");
    sends("flag", "01 0f 00 01 67");
    sends("constant light", "01 19 00 01 67");
    sends("step", "01 76 00 01 67");
    sends("dimmer", "01 02 00 01 67");
    sends("dimmable mood", "01 0d 00 01 67");
    sends("motor", "01 06 00 02 06");
    sends("motor group", "01 28 00 01 06");
    sends("bus motor", "01 67 00 01 06");
    sends("tunable white", "01 dc 00 01 03 fe fe fe");
    sends("tunable white group", "01 2a 00 01 03 fe fe fe");
    sends("ventilator", "01 13 00 01 03");
    // Without a report the ventilator still sends the same bytes as the one with a report; only
    // its load differs.
    sends("ventilator without report", "01 13 00 09 03", false);
    // A condition reports as a relay: not a ventilator's report, nothing to toggle.
    QTest::newRow("condition") << "condition" << true << main << QStringList() << none;
    // A strip reported on sends zero colour bytes. One given red 0 and one with no report both
    // send the same three other bytes.
    sends("rgb on", "01 d9 00 01 e7 00 00 00");
    sends("rgb group black", "01 29 00 01 e7 f4 43 36");
    sends("rgb without report", "01 d9 00 09 e7 f4 43 36", false);
    // The zone the unit knows sends 25 last. The one given state 37 and the one with no report
    // both send 24.
    sends("audio on", "01 1f 00 01 25");
    sends("audio off", "01 1f 00 02 24");
    sends("audio without report", "01 1f 00 09 24", false);
    // Type byte 63 is the type number 99 in hex. The tap is handled like an audio zone without a
    // report.
    sends("unknown type", "01 63 00 01 24", false);

    // An empty route stands for a sheet's header. There the sensors open nothing, while the camera
    // opens its sheet from either place.
    QTest::newRow("thermostat on the main screen")
        << "Thermostat" << true << main << QStringList()
        << std::optional(sheet(FunctionSheet::climateControl, true));
    QTest::newRow("thermostat in a sheet header")
        << "Thermostat" << true << QString() << QStringList() << none;
    QTest::newRow("sensor on the main screen") << "Humidity" << true << main << QStringList()
                                               << std::optional(sheet(FunctionSheet::readOnly));
    QTest::newRow("sensor in a sheet header")
        << "Humidity" << true << QString() << QStringList() << none;
    QTest::newRow("camera") << "Door camera" << false << main << QStringList()
                            << std::optional(sheet(FunctionSheet::camera, true));
    QTest::newRow("camera in a sheet header")
        << "Door camera" << false << QString() << QStringList()
        << std::optional(sheet(FunctionSheet::camera, true));
}

void TestFunctionActions::iconTap() {
    QFETCH(QString, function);
    QFETCH(bool, hasReport);
    QFETCH(QString, route);
    QFETCH(QStringList, received);
    QFETCH(std::optional<FunctionSheetRequest>, opened);

    // fixture_.card opens a new card on each call. The report wait guards the rows whose bytes
    // depend on the reported state.
    FunctionBloc &bloc = fixture_.card(this->function(function));
    if (hasReport)
        QVERIFY(Fixture::waitForReport(bloc));
    else
        QVERIFY(!bloc.state().report);
    // The route travels in the gesture context and comes back as the routeName of any sheet that
    // opens.
    bloc.add(FunctionIconTapped{FunctionGestureContext{nullptr, route}});

    // With nothing expected, one command is awaited with a short timeout and the list must stay
    // empty. Otherwise the exact count is awaited and compared in order.
    if (received.isEmpty()) {
        QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
    } else {
        QCOMPARE(commandsReceived(unit_, int(received.size())), received);
    }
    if (opened) {
        QCOMPARE(fixture_.sheets.shown.size(), 1);
        QCOMPARE(fixture_.sheets.shown.first().routeName, route);
        QCOMPARE(fixture_.sheets.shown.first().request, *opened);
    } else {
        QCOMPARE(fixture_.sheets.shown.size(), 0);
    }
}

// Each row maps a card tap to the sheet it opens. Of the card text that cardTap passes, only the
// read-only sheet keeps it, as its statusText.
void TestFunctionActions::cardTap_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<FunctionSheetRequest>("opened");

    QTest::newRow("relay") << "relay" << sheet(FunctionSheet::relay);
    QTest::newRow("mood") << "general mood" << sheet(FunctionSheet::relay);
    QTest::newRow("dimmer") << "dimmer" << sheet(FunctionSheet::dimmer);
    QTest::newRow("motor") << "bus motor" << sheet(FunctionSheet::motor);
    QTest::newRow("rgb") << "rgb on" << sheet(FunctionSheet::rgb, true);
    QTest::newRow("tunable white") << "tunable white" << sheet(FunctionSheet::tunableWhite, true);
    QTest::newRow("ventilator") << "ventilator" << sheet(FunctionSheet::ventilationControl, true);
    QTest::newRow("condition") << "condition" << sheet(FunctionSheet::ventilationControl, true);
    QTest::newRow("camera") << "Door camera" << sheet(FunctionSheet::camera, true);
    QTest::newRow("thermostat") << "Thermostat" << sheet(FunctionSheet::climateControl, true);
    // A sensor that regulates nothing shows its value on the read-only sheet.
    FunctionSheetRequest readOnly = sheet(FunctionSheet::readOnly);
    readOnly.statusText = QStringLiteral("card text");
    QTest::newRow("sensor") << "Humidity" << readOnly;
    FunctionSheetRequest audio = sheet(FunctionSheet::audio, true);
    // The audio sheet also carries draggable options naming the main route. The unknown type must
    // open the very same request.
    audio.draggable = DraggableSheetOptions{0.85, 0, 0.85, true, false, 0.01, mainRouteName};
    QTest::newRow("audio") << "audio on" << audio;
    QTest::newRow("unknown type: audio") << "unknown type" << audio;
}

void TestFunctionActions::cardTap() {
    QFETCH(QString, function);
    QFETCH(FunctionSheetRequest, opened);

    FunctionBloc &bloc = fixture_.card(this->function(function));
    bloc.add(FunctionCardTapped{onMain(), QStringLiteral("card text")});
    // QTRY waits for the sheet. The checks below then wait again to be sure no command and no
    // second sheet follow.
    QTRY_COMPARE(fixture_.sheets.shown.size(), 1);
    QCOMPARE(fixture_.sheets.shown.first().request, opened);
    // A card tap opens; it sends nothing.
    QCOMPARE(commandsReceived(unit_, 1, 200), QStringList());
    QCOMPARE(fixture_.sheets.shown.size(), 1);
}

// The unit gives this strip red 10, green 20 and blue 30, so it starts on. The first tap turns it
// black, and the second sends the kept colour: 0a 14 1e is 10, 20 and 30 in hex.
void TestFunctionActions::rgbIconComesBackToTheLastColourSeenOn() {
    FunctionBloc &bloc = fixture_.card(function(QStringLiteral("rgb kept")));
    QVERIFY(Fixture::waitForReport(bloc));

    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 d9 00 03 e7 00 00 00"});
    // The unit applies it: the strip reports black.
    QTRY_VERIFY(!bloc.state().loading && !bloc.state().active);

    bloc.add(FunctionIconTapped{onMain()});
    // Frames are not cleared between the taps, so both commands come back in the order sent.
    QCOMPARE(commandsReceived(unit_, 2),
             QStringList({"01 d9 00 03 e7 00 00 00", "01 d9 00 03 e7 0a 14 1e"}));
    QTRY_VERIFY(!bloc.state().loading && bloc.state().active);

    // A second card of the same strip has a kept colour of its own: the default.
    FunctionBloc &other = fixture_.card(function(QStringLiteral("rgb kept")));
    QVERIFY(Fixture::waitForReport(other));
    QVERIFY(unit_.setState(1, 217, 3, {{"red", 0}, {"green", 0}, {"blue", 0}}, true));
    QTRY_VERIFY(!other.state().active);
    // Clearing here leaves only this tap's command to count.
    QVERIFY(unit_.clearFrames());
    other.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 d9 00 03 e7 f4 43 36"});
}

// Each type mapped to the unimplemented action, with the type name its exception prints.
void TestFunctionActions::unimplementedGesturesSendAndShowNothing_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("typeName");

    QTest::newRow("REGIME") << "regime"
                            << "REGIME";
    QTest::newRow("HVAC_FAN_COIL") << "fan coil"
                                   << "HVAC_FAN_COIL";
    QTest::newRow("KEY_PRESS") << "key press"
                               << "KEY_PRESS";
    QTest::newRow("SERVICE") << "service"
                             << "SERVICE";
    QTest::newRow("MESSAGE_ALARM") << "message alarm"
                                   << "MESSAGE_ALARM";
}

void TestFunctionActions::unimplementedGesturesSendAndShowNothing() {
    QFETCH(QString, function);
    QFETCH(QString, typeName);

    // LogCapture collects what is printed while it lives. Each of the two gestures prints the
    // exception line once, hence the count of 2 below.
    testsupport::LogCapture log;
    FunctionBloc &bloc = fixture_.card(this->function(function));
    bloc.add(FunctionCardTapped{onMain(), QStringLiteral("text")});
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
    QCOMPARE(fixture_.sheets.shown.size(), 0);
    const QString printed =
        QStringLiteral("UnimplementedActionException{functionType: ") + typeName + u'}';
    QCOMPARE(log.messages().filter(printed).size(), 2);
    // The card goes on working: its state still follows the connection.
    QVERIFY(bloc.state().loading);
}

QTEST_MAIN(TestFunctionActions)
#include "tst_function_actions.moc"
