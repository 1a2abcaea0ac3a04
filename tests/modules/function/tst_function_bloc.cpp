// FunctionBloc against the real store, AppBloc and ConnectionBloc talking to
// a fake central unit: the card's state as reports arrive, the PIN-code gate
// and the unlock period, the read-only rule, the motor estimate of a moving
// motor and the card icon, and a closed card that is left alone.

#include "modules/function/function_bloc.h"
#include "modules/function/function_motor_estimates.h"

#include "protocol/src/connection/outgoing/relay/relay_requests.h"
#include "protocol/src/models/reports/reports.h"
#include "protocol/src/utils/monotonic_clock.h"

#include "function_fixture.h"
#include "support/test_metatypes.h"

#include <QTest>

#include <algorithm>

using namespace functiontest;
using testsupport::FakeCentralUnit;

namespace {

// A loopback host of its own. initTestCase starts the unit once, and init resets it for every
// case.
const QString BlocUnitHost = QStringLiteral("127.0.0.78");

VexoFunction kitchen() {
    return makeFunction(QStringLiteral("Kitchen"), FunctionType::RELAY, 5);
}

VexoFunction gardenSocket() {
    return makeFunction(QStringLiteral("Garden socket"), FunctionType::RELAY, 6);
}

// Unit 2, load 300 and protection group 3, whose code is GarageCode. The load 300 is 01 2c in hex,
// so its request reads 02 01 01 2c.
VexoFunction garageDoor() {
    VexoFunction function = makeFunction(QStringLiteral("Garage door"), FunctionType::RELAY, 300,
                                         FunctionCategory::DEVICES);
    function.address.centralUnit = 2;
    function.passWordProtectedInt = 3;
    return function;
}

// Group 7 is not in the location's configuration.
VexoFunction cellarDoor() {
    // A copy of the kitchen, so it shares the address 1-1-5 and the reports kept for it.
    VexoFunction function = kitchen();
    function.name = QStringLiteral("Cellar door");
    function.room = QStringLiteral("Cellar");
    function.passWordProtectedInt = 7;
    return function;
}

// A configuration without the protection attribute.
VexoFunction porchLight() {
    // Also at the kitchen's address. With -1 it passes both gestures like the unprotected kitchen,
    // without a PIN sheet.
    VexoFunction function = kitchen();
    function.name = QStringLiteral("Porch light");
    function.room = QStringLiteral("Porch");
    function.passWordProtectedInt = -1;
    return function;
}

VexoFunction readOnlyGarage() {
    // Shares the garage door's address and group 3. Only the readOnly flag tells the two cards
    // apart.
    VexoFunction function = garageDoor();
    function.name = QStringLiteral("Garage door state");
    function.room = QStringLiteral("Office");
    function.readOnly = true;
    return function;
}

// The unit's own table answers 1-6-1, so this motor gets real reports and moves when tapped.
VexoFunction shutter() {
    return makeFunction(QStringLiteral("Shutter"), FunctionType::MOTOR, 1,
                        FunctionCategory::MOTORS);
}

// A motor the unit does not know: its reports come from the test.
VexoFunction awning() {
    return makeFunction(QStringLiteral("Awning"), FunctionType::MOTOR, 5, FunctionCategory::MOTORS);
}

// A relay the unit does not know.
VexoFunction lamp() {
    return makeFunction(QStringLiteral("Lamp"), FunctionType::RELAY, 20);
}

VexoFunction blocThermostat() {
    VexoFunction function = makeFunction(QStringLiteral("Thermostat"), FunctionType::SENSOR, 1,
                                         FunctionCategory::THERMOSTAT);
    SensorConfig config;
    config.type = SensorType::TEMPERATURE;
    config.iscontrolled = true;
    function.sensorConfig = config;
    return function;
}

// Ten functions over five answered addresses. The cellar door and the porch light share the
// kitchen's, and the read-only garage shares the garage door's. The awning and the lamp get no
// answer.
QList<VexoFunction> locationFunctions() {
    return {kitchen(),        gardenSocket(), garageDoor(), cellarDoor(), porchLight(),
            readOnlyGarage(), shutter(),      awning(),     lamp(),       blocThermostat()};
}
// The addresses the unit answers: 1-1-5, 1-1-6, 2-1-300, 1-6-1 and 1-20-1
// (reports are kept by address, and some functions share one).
constexpr int answeredFunctions = 5;

// direction is 2 when the target lies above the position and 1 otherwise, and state is 255 running
// and 0 standing. runningTime is kept in tens of ms, so 6000 ms becomes 600. madeAt is the
// report's time; the tests pass the fixture's clock so that estimates count from it.
std::shared_ptr<const MotorReport> blocMotorReport(const VexoAddress &address, bool running,
                                                   int position, int target, int runningTimeMs,
                                                   qint64 madeAt) {
    MotorBody body;
    body.direction = target > position ? 2 : 1;
    body.state = running ? 255 : 0;
    body.target = target;
    body.position = position;
    body.runningTime = runningTimeMs / 10;
    return std::make_shared<const MotorReport>(address, 0, body, madeAt);
}

// Null when the state has no report or one of another kind, so callers test it before reading the
// motor.
const MotorReport *motorOf(const FunctionState &state) {
    if (!state.report || state.report->kind() != ReportKind::Motor)
        return nullptr;
    return static_cast<const MotorReport *>(state.report.get());
}

// The shown position, or nullopt when no motor report is shown or the report carries no position.
std::optional<int> shownPosition(const FunctionBloc &bloc) {
    const MotorReport *motor = motorOf(bloc.state());
    return motor ? motor->motor().position : std::nullopt;
}

// True only for an estimated motor report at exactly this position. A real report at the same
// place does not count.
bool showsEstimate(const FunctionBloc &bloc, int position) {
    const MotorReport *motor = motorOf(bloc.state());
    return motor && motor->estimated() && motor->motor().position == position;
}

// Every state a bloc publishes from now on.
class StateLog : public QObject {
public:
    // The log is the connection's context object, so the connection ends when the log is
    // destroyed. States published before construction are not recorded.
    explicit StateLog(FunctionBloc &bloc) {
        connect(&bloc, &BlocBase::stateChanged, this,
                [this, &bloc] { states.append(bloc.state()); });
    }
    QList<FunctionState> states;
};

} // namespace

class TestFunctionBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void initialGlyphByCategory_data();
    void initialGlyphByCategory();
    void cardFollowsTheReports();
    void withoutReportTheCardLoadsAndTapsStillWork();
    void requestShowsLoadingUntilTheNextReport();
    void iconTapShowsLoadingExceptForClimateControl();
    void everyConnectionStateReappliesTheReport();

    void pinGate_data();
    void pinGate();
    void correctCodeUnlocksForAWhile();
    void everyUnlockStartsAFullPeriod();
    void readOnlyCardOpensTheReadOnlySheetWithoutACode();

    void motorEstimateWhileMoving();
    void motorEstimateEndsOutsideTheTravel();
    void latestCardOfAMotorRunsItsEstimate();
    void standingMotorEndsTheEstimate_data();
    void standingMotorEndsTheEstimate();
    void newConnectionStateShowsTheReportedPositionAgain();
    void motorMovedFromTheCardIsEstimated();
    void motorGlyphAndIconFollowThePosition();

    void cardIcon_data();
    void cardIcon();
    void chosenCardIconReachesOnlyItsFunction();

    void closedCardReceivesNothing();

private:
    void injectReport(const std::shared_ptr<const Report> &report);

    FakeCentralUnit unit_;
    Fixture fixture_;
};

// One fake unit for the whole run.
void TestFunctionBloc::initTestCase() {
    QVERIFY2(unit_.start(BlocUnitHost), qPrintable(unit_.errorString()));
}

void TestFunctionBloc::init() {
    // Each case starts from the unit's own table and a fresh fixture, so cards, PIN answers and
    // stored icons do not carry over. cleanup stops the fixture.
    QVERIFY(unit_.reset());
    const QString testName = QString::fromLatin1(QTest::currentTestFunction());
    QList<CardIcon> icons;
    // Only the motor-glyph case needs a stored card icon. It is given to fixture_.start with the
    // rest of the location.
    if (testName == QLatin1String("motorGlyphAndIconFollowThePosition"))
        icons.append(CardIcon{awning().id(), QStringLiteral("6-Motors/shutter")});
    QVERIFY(fixture_.start(unit_, locationFunctions(), answeredFunctions, std::nullopt, icons));
    // Frames from the fixture's start are dropped, so commandsReceived sees only the case's own
    // requests.
    QVERIFY(unit_.clearFrames());
}

void TestFunctionBloc::cleanup() {
    fixture_.stop();
}

// A report as if the unit had sent it.
void TestFunctionBloc::injectReport(const std::shared_ptr<const Report> &report) {
    // The report goes into the ConnectionBloc under its own address, the way a received one would.
    fixture_.connection->add(ConnectionReportReceived{report, report->address()});
}

// ------------------------------------------------------------- the state

void TestFunctionBloc::initialGlyphByCategory_data() {
    // The glyph each category number gives a card before any report. ALL, ENERGY and UNKNOWN share
    // one.
    QTest::addColumn<FunctionCategory>("category");
    QTest::addColumn<int>("glyph");

    QTest::newRow("LIGHTS") << FunctionCategory::LIGHTS << 59404;
    QTest::newRow("DEVICES") << FunctionCategory::DEVICES << 59496;
    QTest::newRow("MOODS") << FunctionCategory::MOODS << 59403;
    QTest::newRow("MOTORS") << FunctionCategory::MOTORS << 59410;
    QTest::newRow("SENSORS") << FunctionCategory::SENSORS << 59450;
    QTest::newRow("AUDIO") << FunctionCategory::AUDIO << 59490;
    QTest::newRow("CAMERA") << FunctionCategory::CAMERA << 59488;
    QTest::newRow("CONTROL") << FunctionCategory::CONTROL << 59498;
    QTest::newRow("CLOCK") << FunctionCategory::CLOCK << 59485;
    QTest::newRow("THERMOSTAT") << FunctionCategory::THERMOSTAT << 59406;
    QTest::newRow("ALL") << FunctionCategory::ALL << 59465;
    QTest::newRow("ENERGY") << FunctionCategory::ENERGY << 59465;
    QTest::newRow("UNKNOWN") << FunctionCategory::UNKNOWN << 59465;
}

void TestFunctionBloc::initialGlyphByCategory() {
    QFETCH(FunctionCategory, category);
    QFETCH(int, glyph);

    // The configuration's category number overrides the icon's category.
    VexoFunction function = lamp();
    function.vexoFunctionCategory = FunctionCategory::AUDIO;
    function.categoryNumber = functionCategoryNumber(category);
    FunctionBloc &bloc = fixture_.card(function);
    // Before any report the card is loading, inactive and locked, with no texts, report or custom
    // icon.
    const FunctionState &state = bloc.state();
    QCOMPARE(state.category, category);
    QCOMPARE(state.icon, glyph);
    QCOMPARE(state.name, QStringLiteral("Lamp"));
    QVERIFY(state.loading);
    QVERIFY(!state.active);
    QVERIFY(!state.unlocked);
    QCOMPARE(state.statusText, QString());
    QVERIFY(!state.iconText);
    QVERIFY(!state.report);
    QVERIFY(!state.customIconPath);
}

void TestFunctionBloc::cardFollowsTheReports() {
    // In the unit's table, load 5 starts off and load 6 starts on.
    FunctionBloc &off = fixture_.card(kitchen());
    FunctionBloc &on = fixture_.card(gardenSocket());
    QVERIFY(Fixture::waitForReport(off));
    QVERIFY(Fixture::waitForReport(on));
    QCOMPARE(off.state().statusText, QStringLiteral("OFF"));
    QVERIFY(!off.state().active);
    QCOMPARE(on.state().statusText, QStringLiteral("ON"));
    QVERIFY(on.state().active);
    QCOMPARE(on.state().report->kind(), ReportKind::Relay);
    QCOMPARE(on.state().icon, 59404); // a relay keeps its category's glyph
    QVERIFY(!on.state().iconText);

    // Switched at the installation.
    QVERIFY(unit_.setState(1, 1, 5, {{"state", 255}}, true));
    // The card follows the unit's report with no request from the app, and stops loading.
    QTRY_VERIFY(off.state().active);
    QCOMPARE(off.state().statusText, QStringLiteral("ON"));
    QVERIFY(!off.state().loading);

    // A sensor brings the value beside its icon.
    FunctionBloc &sensor = fixture_.card(blocThermostat());
    // The thermostat at 1-20-1 is in the unit's table. Its report is a sensor report, it shows as
    // active, and its value text sits beside the icon.
    QVERIFY(Fixture::waitForReport(sensor));
    QCOMPARE(sensor.state().report->kind(), ReportKind::Sensor);
    QVERIFY(sensor.state().iconText);
    QVERIFY(sensor.state().iconText->endsWith(QChar(0x00B0)));
    QVERIFY(sensor.state().active);
}

void TestFunctionBloc::withoutReportTheCardLoadsAndTapsStillWork() {
    // The lamp at 1-1-20 gets no report, so after 300 ms it still loads. Both gestures act anyway:
    // the icon's request reads 01 01 00 14, since 20 is 14 in hex.
    FunctionBloc &bloc = fixture_.card(lamp());
    QTest::qWait(300);
    QVERIFY(bloc.state().loading);
    QVERIFY(!bloc.state().report);

    bloc.add(FunctionCardTapped{onMain(), QString()});
    QTRY_COMPARE(fixture_.sheets.shown.size(), 1);
    QCOMPARE(fixture_.sheets.shown.first().request.sheet, FunctionSheet::relay);
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 01 00 14 67"});
}

void TestFunctionBloc::requestShowsLoadingUntilTheNextReport() {
    FunctionBloc &bloc = fixture_.card(kitchen());
    QVERIFY(Fixture::waitForReport(bloc));
    StateLog log(bloc);

    // RelayOn goes in as a request event, not a gesture. Its last byte ff differs from the 67 an
    // icon tap sends.
    bloc.add(FunctionSendVexoRequest{std::make_shared<const RelayOn>(kitchen())});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 01 00 05 ff"});
    QTRY_VERIFY(bloc.state().active);
    QVERIFY(!bloc.state().loading);
    // Loading from the request until the unit's report was mapped.
    QVERIFY(log.states.size() >= 2);
    QVERIFY(log.states.first().loading);
    QVERIFY(!log.states.first().active);
    QVERIFY(!log.states.last().loading);
}

void TestFunctionBloc::iconTapShowsLoadingExceptForClimateControl() {
    FunctionBloc &relay = fixture_.card(gardenSocket());
    FunctionBloc &climate = fixture_.card(blocThermostat());
    QVERIFY(Fixture::waitForReport(relay));
    QVERIFY(Fixture::waitForReport(climate));
    // Neither sends anything from a sheet's header when the unit ignores it.
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    StateLog relayLog(relay);
    StateLog climateLog(climate);

    // An empty gesture context stands for a sheet's header. The relay still sends for load 6 and
    // shows loading, while the thermostat sends nothing and publishes no state at all.
    relay.add(FunctionIconTapped{FunctionGestureContext{}});
    climate.add(FunctionIconTapped{FunctionGestureContext{}});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 01 00 06 67"});
    QTest::qWait(100);
    QVERIFY(relay.state().loading);
    QCOMPARE(climateLog.states.size(), 0);
    QVERIFY(!climate.state().loading);
}

void TestFunctionBloc::everyConnectionStateReappliesTheReport() {
    FunctionBloc &bloc = fixture_.card(kitchen());
    QVERIFY(Fixture::waitForReport(bloc));
    const FunctionState shown = bloc.state();
    StateLog log(bloc);
    // otherReport sets the lamp's report directly and waits until the connection holds it with the
    // matching active flag. It then gives the cards 50 ms to map the new state.
    auto otherReport = [&](int state) {
        injectReport(std::make_shared<const RelayReport>(lamp().address, 0, state));
        QTRY_VERIFY(fixture_.connection->state().reports.value(lamp().reportId()) &&
                    fixture_.connection->state().reports.value(lamp().reportId())->active() ==
                        (state == 255));
        QTest::qWait(50);
    };
    // Another function's report brings nothing new for this card.
    otherReport(255);
    QCOMPARE(log.states.size(), 0);

    // The unit ignores the tap: the card loads until the next connection
    // state, whatever it brings, maps its report again.
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 01 00 05 67"});
    QTRY_VERIFY(bloc.state().loading);
    otherReport(0);
    QTRY_VERIFY(!bloc.state().loading);
    // Equal to the state from before the tap, so the loading look was the only change.
    QCOMPARE(bloc.state(), shown);

    // A new language reaches the card's texts with the next connection state.
    fixture_.translations.setLocale(TranslationLocale::de_DE);
    otherReport(255);
    // The German text is taken while de_DE is set. Switching back alone does not change the card,
    // which still shows the text mapped on the last connection state.
    const QString german = bloc.state().report->getDisplayValue(fixture_.translations);
    fixture_.translations.setLocale(TranslationLocale::en_US);
    QVERIFY(german != shown.statusText);
    QCOMPARE(bloc.state().statusText, german);
}

// ------------------------------------------------------------- PIN gate

void TestFunctionBloc::pinGate_data() {
    // answer is what the scripted PIN sheet returns: true for the right code, false for the close
    // button and nullopt for a dismissed sheet.
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("iconTap");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<QStringList>("asked"); // hashes the PIN sheet was shown with
    QTest::addColumn<bool>("goesThrough");
    QTest::addColumn<bool>("unlocked");

    const QStringList none;
    // The hash the sheet is shown with for the garage door's group 3.
    const QStringList garage{calculateHash(GarageCode)};
    const std::optional<bool> dismissed;
    // Each case runs once for a card tap and once for an icon tap, with the gesture as the row
    // name's prefix.
    for (const bool icon : {false, true}) {
        const QByteArray gesture = icon ? "icon: " : "card: ";
        QTest::newRow(gesture + "not protected")
            << "Kitchen" << icon << dismissed << none << true << false;
        QTest::newRow(gesture + "no protection attribute")
            << "Porch light" << icon << dismissed << none << true << false;
        QTest::newRow(gesture + "correct code")
            << "Garage door" << icon << std::optional(true) << garage << true << true;
        QTest::newRow(gesture + "close button")
            << "Garage door" << icon << std::optional(false) << garage << false << false;
        QTest::newRow(gesture + "dismissed")
            << "Garage door" << icon << dismissed << garage << false << false;
        // No code matches an empty hash; only closing the sheet ends it.
        QTest::newRow(gesture + "group not in the configuration")
            << "Cellar door" << icon << std::optional(false) << QStringList{QString()} << false
            << false;
    }
}

void TestFunctionBloc::pinGate() {
    QFETCH(QString, function);
    QFETCH(bool, iconTap);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, goesThrough);
    QFETCH(bool, unlocked);

    // Found by name among the location's functions, where every row's name is listed.
    VexoFunction tapped;
    for (const VexoFunction &candidate : locationFunctions()) {
        if (candidate.name == function)
            tapped = candidate;
    }
    FunctionBloc &bloc = fixture_.card(tapped);
    QVERIFY(Fixture::waitForReport(bloc));
    ScriptedPincodeSheets &pins = fixture_.pins(bloc);
    pins.answer = answer;

    // The expected address bytes: unit and type as two hex digits each and the load as four,
    // spaced by toHex. So 2-1-300 gives 02 01 01 2c, and the kitchen gives 01 01 00 05.
    const QString address = QString::fromLatin1(
        QByteArray::fromHex(
            QByteArray::number(tapped.address.centralUnit, 16).rightJustified(2, '0') +
            QByteArray::number(tapped.address.vexoFunctionType, 16).rightJustified(2, '0') +
            QByteArray::number(tapped.address.load, 16).rightJustified(4, '0'))
            .toHex(' '));
    if (iconTap)
        bloc.add(FunctionIconTapped{onMain()});
    else
        bloc.add(FunctionCardTapped{onMain(), QStringLiteral("OFF")});

    // A passing icon tap sends the quick action and a passing card tap opens the relay sheet. A
    // refused gesture does neither.
    if (goesThrough && iconTap) {
        QCOMPARE(commandsReceived(unit_, 1), QStringList{address + QStringLiteral(" 67")});
    } else if (goesThrough) {
        QTRY_COMPARE(fixture_.sheets.shown.size(), 1);
        QCOMPARE(fixture_.sheets.shown.first().request.sheet, FunctionSheet::relay);
    } else {
        QCOMPARE(commandsReceived(unit_, 1, 300), QStringList());
        QCOMPARE(fixture_.sheets.shown.size(), 0);
        // After a refused icon tap the loading look stays until the next
        // connection state.
        QCOMPARE(bloc.state().loading, iconTap);
    }
    QCOMPARE(pins.askedHashes, asked);
    QTRY_COMPARE(bloc.state().unlocked, unlocked);
}

void TestFunctionBloc::correctCodeUnlocksForAWhile() {
    // A short unlock period keeps the relock within the test's wait.
    FunctionBloc &bloc = fixture_.card(garageDoor(), FunctionBlocOptions{.unlockDuration = 700ms});
    QVERIFY(Fixture::waitForReport(bloc));
    ScriptedPincodeSheets &pins = fixture_.pins(bloc);

    bloc.add(FunctionCardTapped{onMain(), QString()});
    QTRY_VERIFY(bloc.state().unlocked);
    QCOMPARE(pins.askedHashes.size(), 1);
    QTRY_COMPARE(fixture_.sheets.shown.size(), 1);

    // While unlocked, no code is asked.
    pins.answer = false;
    // Had the sheet been shown, the false answer would refuse. The command going out shows it was
    // skipped.
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"02 01 01 2c 67"});
    QCOMPARE(pins.askedHashes.size(), 1);

    // Then it locks again by itself, and the code is asked again.
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.state().unlocked, 5000);
    // The answer is still false, so this tap is refused. The sheet opened by the first tap stays
    // the only one.
    bloc.add(FunctionCardTapped{onMain(), QString()});
    QTRY_COMPARE(pins.askedHashes.size(), 2);
    QTest::qWait(50);
    QCOMPARE(fixture_.sheets.shown.size(), 1);
}

// Two correct codes in a row: the function stays unlocked a full period
// after the second.
void TestFunctionBloc::everyUnlockStartsAFullPeriod() {
    FunctionBloc &bloc = fixture_.card(garageDoor(), FunctionBlocOptions{.unlockDuration = 800ms});
    // FunctionUnlocked goes in directly, with no PIN sheet.
    bloc.add(FunctionUnlocked{true});
    QTRY_VERIFY(bloc.state().unlocked);
    QTest::qWait(500);
    // This second unlock at about 500 ms runs to about 1300 ms. At about 1000 ms, past the first
    // period's 800, the card is still unlocked.
    bloc.add(FunctionUnlocked{true});
    QTest::qWait(500); // past the end of the first period
    QVERIFY(bloc.state().unlocked);
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.state().unlocked, 5000);
}

void TestFunctionBloc::readOnlyCardOpensTheReadOnlySheetWithoutACode() {
    FunctionBloc &bloc = fixture_.card(readOnlyGarage());
    QVERIFY(Fixture::waitForReport(bloc));
    ScriptedPincodeSheets &pins = fixture_.pins(bloc);

    bloc.add(FunctionCardTapped{onMain(), QStringLiteral("OFF")});
    QTRY_COMPARE(fixture_.sheets.shown.size(), 1);
    // The card text given by the tap comes back as the sheet's statusText.
    FunctionSheetRequest readOnly{.sheet = FunctionSheet::readOnly,
                                  .statusText = QStringLiteral("OFF")};
    QCOMPARE(fixture_.sheets.shown.first().request, readOnly);
    QCOMPARE(pins.askedHashes, QStringList());

    // The read-only rule is the card's; the icon's quick action still asks the code.
    pins.answer = true;
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"02 01 01 2c 67"});
    QCOMPARE(pins.askedHashes, QStringList{calculateHash(GarageCode)});
}

// ---------------------------------------------------------- motor estimate

void TestFunctionBloc::motorEstimateWhileMoving() {
    FunctionBloc &bloc = fixture_.card(awning());
    const StateLog log(bloc);
    // 20 to 80 in 6 s: one percent every 100 ms.
    injectReport(blocMotorReport(awning().address, true, 20, 80, 6000, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(bloc), std::optional(20));
    // The first state with the motor shows the report itself; on a slow
    // machine the estimate's first tick (still 20, the clock stands) may
    // already have followed it.
    const auto first = std::find_if(log.states.cbegin(), log.states.cend(),
                                    [](const FunctionState &state) { return motorOf(state); });
    QVERIFY(first != log.states.cend());
    QVERIFY(!motorOf(*first)->estimated());
    QCOMPARE(motorOf(*first)->motor().position, std::optional(20));
    QVERIFY(!first->loading);

    // The fake clock drives the estimate. 1000 ms at 100 ms per percent moves it from 20 to 30.
    fixture_.clockNow += 1000;
    QTRY_VERIFY(showsEstimate(bloc, 30));
    QCOMPARE(bloc.state().icon, 59409); // up: 50 or less
    fixture_.clockNow += 4000;
    // 5000 ms in all gives 20 + 50 = 70, above 50, so the other glyph shows.
    QTRY_VERIFY(showsEstimate(bloc, 70));
    QCOMPARE(bloc.state().icon, 59410);
    // Halves away from zero: 5050 ms is 50.5 percent on from 20.
    fixture_.clockNow += 50;
    QTRY_VERIFY(showsEstimate(bloc, 71));
    // The estimate does not stop at the target.
    fixture_.clockNow += 1950;
    // 7000 ms gives 20 + 70 = 90, past the target of 80.
    QTRY_VERIFY(showsEstimate(bloc, 90));
}

void TestFunctionBloc::motorEstimateEndsOutsideTheTravel() {
    FunctionBloc &bloc = fixture_.card(awning());
    // 100 down to 0 in 10 s is again 100 ms per percent. After 10000 ms the estimate reaches 0 and
    // is still running.
    injectReport(blocMotorReport(awning().address, true, 100, 0, 10000, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(bloc), std::optional(100));
    fixture_.clockNow += 10000;
    QTRY_VERIFY(showsEstimate(bloc, 0));
    QVERIFY(fixture_.estimates->isEstimating(awning().address));

    fixture_.clockNow += 100; // -1: not applied, and the estimate ends
    // The card keeps 0, the last estimate inside the travel.
    QTRY_VERIFY(!fixture_.estimates->isEstimating(awning().address));
    QVERIFY(showsEstimate(bloc, 0));
}

void TestFunctionBloc::latestCardOfAMotorRunsItsEstimate() {
    // The same motor on the dashboard and in its room.
    FunctionBloc &dashboard = fixture_.card(awning());
    // A second bloc for the same function. Both map the injected report.
    FunctionBloc &room = fixture_.card(awning());
    injectReport(blocMotorReport(awning().address, true, 20, 80, 6000, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(dashboard), std::optional(20));
    QTRY_COMPARE(shownPosition(room), std::optional(20));

    fixture_.clockNow += 1000;
    QTRY_VERIFY(showsEstimate(room, 30));
    QTest::qWait(50);
    // The room card mapped the connection state last and took the estimate over.
    QCOMPARE(shownPosition(dashboard), std::optional(20));
    QVERIFY(!motorOf(dashboard.state())->estimated());

    // Once the room card is closed nobody estimates: the dashboard card does
    // not get it back until the next report.
    room.close();
    // Checked right after close(), with no wait for a tick.
    QVERIFY(!fixture_.estimates->isEstimating(awning().address));
}

void TestFunctionBloc::standingMotorEndsTheEstimate_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("runningTimeMs");

    // One row for each kind of report that leaves nothing to estimate. For the last row, 50 ms
    // becomes 5 in the report's tens of ms.
    QTest::newRow("idle") << false << 40 << 40 << 0;
    QTest::newRow("idle, still a distance to go") << false << 40 << 90 << 5000;
    QTest::newRow("running, at its target") << true << 40 << 40 << 5000;
    // 50 ms over 60 percent: less than one ms per percent.
    QTest::newRow("running, too fast to estimate") << true << 20 << 80 << 50;
}

void TestFunctionBloc::standingMotorEndsTheEstimate() {
    QFETCH(bool, running);
    QFETCH(int, position);
    QFETCH(int, target);
    QFETCH(int, runningTimeMs);

    FunctionBloc &bloc = fixture_.card(awning());
    // A running report and an estimate at 30 come first, so the standing report has an estimate to
    // end.
    injectReport(blocMotorReport(awning().address, true, 20, 80, 6000, fixture_.clockNow));
    fixture_.clockNow += 1000;
    QTRY_VERIFY(showsEstimate(bloc, 30));

    const auto standing = blocMotorReport(awning().address, running, position, target,
                                          runningTimeMs, fixture_.clockNow);
    injectReport(standing);
    // The card shows the standing report as it came. It stays unchanged even as the clock moves on
    // another second.
    QTRY_VERIFY(bloc.state().report && *bloc.state().report == *standing);
    QVERIFY(!fixture_.estimates->isEstimating(awning().address));
    fixture_.clockNow += 1000;
    QTest::qWait(50);
    QVERIFY(*bloc.state().report == *standing);
}

void TestFunctionBloc::newConnectionStateShowsTheReportedPositionAgain() {
    FunctionBloc &bloc = fixture_.card(awning());
    injectReport(blocMotorReport(awning().address, true, 20, 80, 6000, fixture_.clockNow));
    fixture_.clockNow += 1000;
    QTRY_VERIFY(showsEstimate(bloc, 30));

    StateLog log(bloc);
    // Any change of the connection state, here another function's report.
    QVERIFY(unit_.setState(1, 1, 5, {{"state", 255}}, true));
    // The log must hold the stored report shown again, at 20 and not estimated. Since the fake
    // clock has not moved, the estimate then comes back at 30.
    QTRY_VERIFY(!log.states.isEmpty() && showsEstimate(bloc, 30) &&
                std::any_of(log.states.cbegin(), log.states.cend(), [](const FunctionState &s) {
                    const MotorReport *motor = motorOf(s);
                    return motor && !motor->estimated() && motor->motor().position == 20;
                }));
}

void TestFunctionBloc::motorMovedFromTheCardIsEstimated() {
    FunctionBloc &bloc = fixture_.card(shutter());
    QVERIFY(Fixture::waitForReport(bloc));
    QCOMPARE(shownPosition(bloc), std::optional(0));

    // The unit's reports carry the real clock's time. Until the test sets the
    // estimates' clock from the report, keep that clock within the travel
    // ahead of it, so that an early tick does not end the estimate.
    fixture_.clockNow = monotonicNowMs() + 5000;
    bloc.add(FunctionIconTapped{onMain()});
    QCOMPARE(commandsReceived(unit_, 1), QStringList{"01 06 00 01 06"});
    // The unit starts it down: 0 to 100 in its 10 s of travel. The estimate
    // counts from the unit's report, which the connection keeps.
    QTRY_VERIFY(motorOf(bloc.state()) &&
                motorOf(bloc.state())->motor().state == MotorState::RUNNING);
    // Reports are kept by the address's id, so the connection's map gives back the report the unit
    // sent.
    const auto stored = fixture_.connection->state().reports.value(shutter().address.id());
    QVERIFY(stored && stored->kind() == ReportKind::Motor);
    const Motor moving = static_cast<const MotorReport &>(*stored).motor();
    QCOMPARE(moving.state, MotorState::RUNNING);
    QCOMPARE(moving.target, std::optional(100));
    // Counting from the report's lastUpdated, 2500 ms at 100 ms per percent gives 25. That is 50
    // or less, hence the glyph below.
    fixture_.clockNow = moving.lastUpdated + 2500;
    QTRY_VERIFY(showsEstimate(bloc, 25));
    QCOMPARE(bloc.state().icon, 59409);
}

void TestFunctionBloc::motorGlyphAndIconFollowThePosition() {
    // The awning has the card icon "6-Motors/shutter" stored.
    FunctionBloc &bloc = fixture_.card(awning());
    // Before any report the stored icon shows its closed picture.
    QCOMPARE(bloc.state().customIconPath, std::optional<QString>("6-Motors/shutter-closed.svg"));

    // Standing at 20, the card shows the open picture and the glyph for 50 or less.
    injectReport(blocMotorReport(awning().address, false, 20, 20, 0, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(bloc), std::optional(20));
    QCOMPARE(bloc.state().icon, 59409);
    QCOMPARE(bloc.state().customIconPath, std::optional<QString>("6-Motors/shutter-open.svg"));

    // At 51 both turn: the closed picture and the other glyph.
    injectReport(blocMotorReport(awning().address, false, 51, 51, 0, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(bloc), std::optional(51));
    QCOMPARE(bloc.state().icon, 59410);
    QCOMPARE(bloc.state().customIconPath, std::optional<QString>("6-Motors/shutter-closed.svg"));

    // A standing motor counts by its target, a running one by its position.
    injectReport(blocMotorReport(awning().address, true, 50, 90, 4000, fixture_.clockNow));
    // The position 50 decides, and it is 50 or less, so this glyph shows although the target, 90,
    // is above 50.
    QTRY_COMPARE(shownPosition(bloc), std::optional(50));
    QCOMPARE(bloc.state().icon, 59409);
}

// ---------------------------------------------------------------- card icon

void TestFunctionBloc::cardIcon_data() {
    // stored is a card icon saved for the lamp before its card opens, and picture is the
    // configuration's picture. before and after are the custom icon paths before and after the
    // first report.
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<std::optional<QString>>("picture");
    QTest::addColumn<bool>("active");
    QTest::addColumn<std::optional<QString>>("before"); // the first report
    QTest::addColumn<std::optional<QString>>("after");

    const std::optional<QString> none;
    const auto path = [](const char *text) { return std::optional<QString>(text); };
    // A chosen icon gets -off.svg or -on.svg by the report's state and shows off before any
    // report. "2-Lights/gone" gives no path before the report and falls back to the picture after
    // it, when there is one.
    QTest::newRow("chosen icon, on")
        << path("2-Lights/bulb") << none << true << path("2-Lights/bulb-off.svg")
        << path("2-Lights/bulb-on.svg");
    QTest::newRow("chosen icon, off")
        << path("2-Lights/bulb") << path("spot") << false << path("2-Lights/bulb-off.svg")
        << path("2-Lights/bulb-off.svg");
    QTest::newRow("chosen icon gone, picture")
        << path("2-Lights/gone") << path("spot") << true << none << path("2-Lights/spot-on.svg");
    QTest::newRow("chosen icon gone, no picture")
        << path("2-Lights/gone") << none << true << none << none;
    QTest::newRow("picture") << none << path("spot") << true << path("2-Lights/spot-off.svg")
                             << path("2-Lights/spot-on.svg");
    QTest::newRow("picture not in the catalogue") << none << path("fan") << true << none << none;
    QTest::newRow("nothing") << none << none << true << none << none;
}

void TestFunctionBloc::cardIcon() {
    QFETCH(std::optional<QString>, stored);
    QFETCH(std::optional<QString>, picture);
    QFETCH(bool, active);
    QFETCH(std::optional<QString>, before);
    QFETCH(std::optional<QString>, after);

    VexoFunction function = lamp();
    function.picture = picture;
    // The save is awaited, so the store holds the icon when the card opens.
    if (stored)
        testsupport::waitForTask(fixture_.store.cardIcon().save(CardIcon{function.id(), *stored}));
    FunctionBloc &bloc = fixture_.card(function);
    QCOMPARE(bloc.state().customIconPath, before);

    // A relay report at the lamp's address, on or off by the row.
    injectReport(std::make_shared<const RelayReport>(function.address, 0, active ? 255 : 0));
    QTRY_VERIFY(!bloc.state().loading);
    QCOMPARE(bloc.state().customIconPath, after);
}

void TestFunctionBloc::chosenCardIconReachesOnlyItsFunction() {
    FunctionBloc &chosen = fixture_.card(gardenSocket());
    FunctionBloc &other = fixture_.card(kitchen());
    QVERIFY(Fixture::waitForReport(chosen));
    QVERIFY(Fixture::waitForReport(other));

    // The change goes through the AppBloc. Only the card with the matching function id takes it,
    // and the store holds the new path.
    fixture_.app->add(
        CardIconChanged{CardIcon{gardenSocket().id(), QStringLiteral("2-Lights/spot")}});
    QTRY_COMPARE(chosen.state().customIconPath, std::optional<QString>("2-Lights/spot-on.svg"));
    QTest::qWait(50);
    QVERIFY(!other.state().customIconPath);
    QCOMPARE(fixture_.store.cardIcon().getCardIconStringByFunctionId(gardenSocket().id()),
             std::optional<QString>("2-Lights/spot"));

    // Switched off at the installation, the chosen icon follows.
    QVERIFY(unit_.setState(1, 1, 6, {{"state", 0}}, true));
    QTRY_COMPARE(chosen.state().customIconPath, std::optional<QString>("2-Lights/spot-off.svg"));
}

// ------------------------------------------------------------------- close

void TestFunctionBloc::closedCardReceivesNothing() {
    // A 300 ms unlock period, which ends during the 600 ms wait below, after the card is closed.
    FunctionBloc &bloc = fixture_.card(garageDoor(), FunctionBlocOptions{.unlockDuration = 300ms});
    FunctionBloc &motor = fixture_.card(awning());
    QVERIFY(Fixture::waitForReport(bloc));
    // This tap unlocks the card and opens its sheet, the only sheet the case expects.
    bloc.add(FunctionCardTapped{onMain(), QString()});
    QTRY_VERIFY(bloc.state().unlocked);
    injectReport(blocMotorReport(awning().address, true, 20, 80, 6000, fixture_.clockNow));
    QTRY_COMPARE(shownPosition(motor), std::optional(20));

    // Both cards are closed before the logs start, so any state they publish afterwards is
    // counted.
    bloc.close();
    motor.close();
    QVERIFY(bloc.isClosed());
    StateLog log(bloc);
    StateLog motorLog(motor);
    // The relock, a new report, a chosen icon, an estimate tick and gestures.
    QVERIFY(unit_.setState(2, 1, 300, {{"state", 255}}, true));
    fixture_.app->add(
        CardIconChanged{CardIcon{garageDoor().id(), QStringLiteral("2-Lights/bulb")}});
    fixture_.clockNow += 1000;
    bloc.add(FunctionIconTapped{onMain()});
    motor.add(FunctionCardTapped{onMain(), QString()});
    QTest::qWait(600);
    QCOMPARE(log.states.size(), 0);
    QCOMPARE(motorLog.states.size(), 0);
    // The relock never reached the closed card: it still shows unlocked after its 300 ms period.
    QVERIFY(bloc.state().unlocked);
    QCOMPARE(fixture_.sheets.shown.size(), 1); // the one opened before closing
    // The icon tap on the closed garage card sent nothing.
    QCOMPARE(commandsReceived(unit_, 1, 100), QStringList());
    // Closing the motor card also ended its estimate, though the clock moved on a second.
    QVERIFY(!fixture_.estimates->isEstimating(awning().address));
}

QTEST_MAIN(TestFunctionBloc)
#include "tst_function_bloc.moc"
