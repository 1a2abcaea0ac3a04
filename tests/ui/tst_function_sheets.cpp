// What the relay, dimmer and motor sheets show and send, on the real core
// and a fake central unit: each command as the exact bytes the unit
// receives, the switch following the report, the dimmer slider that only a
// new level moves, and the motor bar's arrows, wind lock and automatic
// protection.

#include "ui/app_stage.h"

#include "function_bloc_adaptor.h"
#include "function_sheet_state.h"

#include "protocol/src/models/reports/reports.h"
#include "protocol/src/utils/monotonic_clock.h"
#include "support/fake_central_unit.h"

#include <QJsonObject>
#include <QTest>

// Registers the optional motor configuration as a metatype, which QTest needs in order to keep it
// as a column of motorBar's data table.
Q_DECLARE_METATYPE(std::optional<MotorConfig>)

using functiontest::commandsReceived;
using functiontest::makeFunction;

namespace {

// The fake central unit is started once on this loopback address for the whole test case, and each
// test then resets it in start.
const QString FunctionSheetsUnitHost = QStringLiteral("127.0.0.142");

VexoFunction functionSheetsKitchen() {
    return makeFunction(QStringLiteral("Kitchen"), FunctionType::RELAY, 5);
}
VexoFunction functionSheetsLivingRoom() {
    return makeFunction(QStringLiteral("Living room"), FunctionType::DIMMER, 1);
}
// Each call builds a new value. The motor tests call it twice with the same config, once for the
// stage's list and once for the sheet to find. start finds the sheet by shown.id(), so both calls
// must give the same id.
VexoFunction shutter(std::optional<MotorConfig> config = std::nullopt) {
    VexoFunction function =
        makeFunction(QStringLiteral("Shutter"), FunctionType::MOTOR, 1, FunctionCategory::MOTORS);
    function.motorConfig = std::move(config);
    return function;
}
VexoFunction mood() {
    return makeFunction(QStringLiteral("Evening mood"), FunctionType::GENERAL_MOOD, 1,
                        FunctionCategory::MOODS);
}

// Builds one FunctionBlocAdaptor and one FunctionSheetState per function, both keyed by its id.
// For id 7 this gives card7 with functionId 7, and a sheet named "sheet7" bound to card7, which
// start later finds by that name. Two functions with the same id would give duplicate QML ids, and
// the load would fail.
QByteArray sheetsFor(const QList<VexoFunction> &functions) {
    QByteArray qml = "import QtQuick\nimport Fenwa\nItem {\n";
    for (const VexoFunction &function : functions) {
        const QByteArray id = QByteArray::number(function.id());
        qml += "    FunctionBlocAdaptor { id: card" + id + "; functionId: " + id + " }\n";
        qml += "    FunctionSheetState { objectName: \"sheet" + id + "\"; card: card" + id + " }\n";
    }
    return qml + "}\n";
}

} // namespace

class TestFunctionSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void relaySwitchSendsAndFollows();
    void moodIsOnOnlyAt255();
    void dimmerSliderMovesOnlyForANewLevel();
    void motorBar_data();
    void motorBar();
    void windLockAndAutoProtection();
    void motorCentreFollowsTheEstimate();

private:
    FunctionSheetState *start(const QList<VexoFunction> &functions, const VexoFunction &shown);

    testsupport::FakeCentralUnit unit_;
    std::unique_ptr<uitest::AppStage> stage_;
};

void TestFunctionSheets::initTestCase() {
    QVERIFY2(unit_.start(FunctionSheetsUnitHost), qPrintable(unit_.errorString()));
}

// stage_ is null when start failed before creating it. Stopping and then dropping the stage lets
// the next test's start build a fresh one.
void TestFunctionSheets::cleanup() {
    if (stage_)
        stage_->stop();
    stage_.reset();
}

// Returns null on any failure, so the caller's QVERIFY(sheet) fails. Otherwise it waits up to 5 s
// for the shown card to hold a report, so every test begins from the unit's report rather than an
// empty state.
FunctionSheetState *TestFunctionSheets::start(const QList<VexoFunction> &functions,
                                              const VexoFunction &shown) {
    if (!unit_.reset())
        return nullptr;
    stage_ = std::make_unique<uitest::AppStage>();
    if (!stage_->start(unit_, functions, int(functions.size())))
        return nullptr;
    QObject *root = stage_->load(sheetsFor(functions));
    if (!root) {
        qWarning().noquote() << stage_->error;
        return nullptr;
    }
    auto *sheet = root->findChild<FunctionSheetState *>(QStringLiteral("sheet") +
                                                        QString::number(shown.id()));
    if (!sheet || !QTest::qWaitFor([&] { return sheet->card()->state().hasReport(); }, 5000))
        return nullptr;
    // Drops the frames sent while connecting and subscribing, so commandsReceived sees only what
    // the test itself sends.
    unit_.clearFrames();
    return sheet;
}

void TestFunctionSheets::relaySwitchSendsAndFollows() {
    FunctionSheetState *sheet = start({functionSheetsKitchen()}, functionSheetsKitchen());
    QVERIFY(sheet);
    QVERIFY(!sheet->relayOn());
    sheet->switchRelay(true);
    // commandsReceived returns every command since the frames were cleared, which is why the later
    // check lists this first command again.
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 01 00 05 ff")});
    // QTRY, because the switch turns on once the unit's report follows the command, not when
    // switchRelay is called.
    QTRY_VERIFY(sheet->relayOn());
    // Off is sent whatever the switch shows.
    sheet->switchRelay(false);
    // Sent while the switch already shows off. The test expects two identical frames, so
    // switchRelay does not drop repeats.
    sheet->switchRelay(false);
    QCOMPARE(commandsReceived(unit_, 3),
             (QStringList{QStringLiteral("01 01 00 05 ff"), QStringLiteral("01 01 00 05 00"),
                          QStringLiteral("01 01 00 05 00")}));
    QTRY_VERIFY(!sheet->relayOn());
}

void TestFunctionSheets::moodIsOnOnlyAt255() {
    FunctionSheetState *sheet = start({mood()}, mood());
    QVERIFY(sheet);
    QVERIFY(!sheet->relayOn());
    // The arguments are central unit 1, function type 10 and load 1, the same order
    // giveTheUnitTheHouse uses with a function's address.
    QVERIFY(unit_.setState(1, 10, 1, {{QStringLiteral("state"), 254}}, true));
    // A plain wait, not QTRY, because the check is that nothing changes; a QTRY would pass before
    // the report arrived.
    QTest::qWait(200);
    QVERIFY(!sheet->relayOn());
    QVERIFY(unit_.setState(1, 10, 1, {{QStringLiteral("state"), 255}}, true));
    QTRY_VERIFY(sheet->relayOn());
}

void TestFunctionSheets::dimmerSliderMovesOnlyForANewLevel() {
    FunctionSheetState *sheet = start({functionSheetsLivingRoom()}, functionSheetsLivingRoom());
    QVERIFY(sheet);
    QCOMPARE(sheet->dimmerLevel(), 40);

    // Released at 49.5: 50 is shown and sent.
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    // 49.5 becomes 50, both on the sheet and in the frame, whose last byte 0x32 is 50.
    sheet->dimmerReleased(49.5);
    QCOMPARE(sheet->dimmerLevel(), 50);
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 02 00 01 32")});
    // The unit reports its old level again: the slider stays.
    QVERIFY(unit_.pushState(1, 2, 1));
    // A fixed 300 ms, because the check is that the slider does not move.
    QTest::qWait(300);
    QCOMPARE(sheet->dimmerLevel(), 50);
    // A new level moves it.
    QVERIFY(unit_.setState(1, 2, 1, {{QStringLiteral("level"), 70}}, true));
    QTRY_COMPARE(sheet->dimmerLevel(), 70);
}

// Each row gives the configuration, the state pushed to the unit, the expected down and up glyph
// codes (0 where none is shown), whether up is enabled, and the centre text.
void TestFunctionSheets::motorBar_data() {
    QTest::addColumn<std::optional<MotorConfig>>("config");
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("downGlyph");
    QTest::addColumn<int>("upGlyph");
    QTest::addColumn<bool>("upEnabled");
    QTest::addColumn<QString>("centre");

    // With no arrow at zero the up part is disabled and its glyph is 0, as the "no up arrow" row
    // expects.
    MotorConfig noUp;
    noUp.zeroArrow = MotorIcon::NONE;
    noUp.hundredArrow = MotorIcon::CLOSE_VERTICAL;
    noUp.levelIndication = LevelIndication::NONE;
    MotorConfig arrows;
    arrows.zeroArrow = MotorIcon::OPEN_HORIZONTAL;
    arrows.hundredArrow = MotorIcon::CLOSE_HORIZONTAL;
    arrows.levelIndication = LevelIndication::NONE;
    const QJsonObject idle{{"state", 0}, {"direction", 1}, {"position", 0}, {"target", 0}};
    const QJsonObject goingDown{{"state", 255},
                                {"direction", 2},
                                {"position", 10},
                                {"target", 100},
                                {"running_time_ms", 60000}};
    const QJsonObject goingUp{{"state", 255},
                              {"direction", 1},
                              {"position", 90},
                              {"target", 0},
                              {"running_time_ms", 60000}};

    // No configuration: the plain arrows; the centre reads START while idle.
    QTest::newRow("no configuration") << std::optional<MotorConfig>() << idle << 0xE833 << 0xE82F
                                      << true << QStringLiteral("START");
    QTest::newRow("no up arrow") << std::optional<MotorConfig>(noUp) << idle << 0xE82E << 0 << false
                                 << QStringLiteral("START");
    QTest::newRow("running down") << std::optional<MotorConfig>(arrows) << goingDown << 0xE81C
                                  << 0xE831 << true << QStringLiteral("STOP");
    QTest::newRow("running up") << std::optional<MotorConfig>(arrows) << goingUp << 0xE832 << 0xE81C
                                << true << QStringLiteral("STOP");
}

void TestFunctionSheets::motorBar() {
    QFETCH(std::optional<MotorConfig>, config);
    QFETCH(QJsonObject, state);
    QFETCH(int, downGlyph);
    QFETCH(int, upGlyph);
    QFETCH(bool, upEnabled);
    QFETCH(QString, centre);
    FunctionSheetState *sheet = start({shutter(config)}, shutter(config));
    QVERIFY(sheet);
    // In this file every motor state and command is addressed to unit 1, function type 6, load 1.
    QVERIFY(unit_.setState(1, 6, 1, state, true));
    // Waits on the centre text, which changes with the pushed state; the other values are then
    // compared once.
    QTRY_COMPARE(sheet->centreText(), centre);
    QVERIFY(sheet->hasMotor());
    QCOMPARE(sheet->downGlyph(), downGlyph);
    QCOMPARE(sheet->upGlyph(), upGlyph);
    QVERIFY(sheet->downEnabled());
    QCOMPARE(sheet->upEnabled(), upEnabled);
    QCOMPARE(sheet->centreText(), centre);

    // A disabled part sends nothing; the others their command.
    QVERIFY(unit_.configure({{"apply_commands", false}}));
    // Up is tapped before down, so when up is enabled its command comes first in the expected
    // list, which has 2 entries, or 1 without it.
    sheet->motorUp();
    sheet->motorDown();
    QStringList expected;
    if (upEnabled)
        expected << QStringLiteral("01 06 00 01 07");
    expected << QStringLiteral("01 06 00 01 08");
    QCOMPARE(commandsReceived(unit_, int(expected.size())), expected);
}

void TestFunctionSheets::windLockAndAutoProtection() {
    // Wind protection on, automatic protection on.
    FunctionSheetState *sheet = start({shutter()}, shutter());
    QVERIFY(sheet);
    QVERIFY(!sheet->autoProtectionShown());
    QVERIFY(unit_.setState(1, 6, 1, {{"protection", 0x11}}, true));
    QTRY_VERIFY(sheet->windProtection());
    QVERIFY(!sheet->downEnabled() && !sheet->upEnabled() && !sheet->centreEnabled());
    QVERIFY(sheet->autoProtectionShown() && sheet->autoProtectionOn());
    QCOMPARE(sheet->autoProtectionText(), QStringLiteral("ON"));
    // Cleared so that the three taps on the locked bar must add nothing; the protection command
    // has to be the first frame seen.
    unit_.clearFrames();
    sheet->motorDown();
    sheet->motorUp();
    sheet->motorCentre(nullptr);
    // The protection switch still works: on, so it is switched off.
    sheet->toggleAutoProtection();
    QCOMPARE(commandsReceived(unit_, 1), QStringList{QStringLiteral("01 06 00 01 0f 00")});
    QTRY_VERIFY(!sheet->autoProtectionOn());
    QCOMPARE(sheet->autoProtectionText(), QStringLiteral("OFF"));
    // The report has switched protection off by now, so this toggle sends the on command.
    sheet->toggleAutoProtection();
    QCOMPARE(commandsReceived(unit_, 2), (QStringList{QStringLiteral("01 06 00 01 0f 00"),
                                                      QStringLiteral("01 06 00 01 0f ff")}));
}

void TestFunctionSheets::motorCentreFollowsTheEstimate() {
    MotorConfig percent;
    // ALL makes the centre show the position, so its text carries the percentage that the estimate
    // moves.
    percent.levelIndication = LevelIndication::ALL;
    FunctionSheetState *sheet = start({shutter(percent)}, shutter(percent));
    QVERIFY(sheet);
    // The estimates' clock from now on is the one the reports are stamped with.
    stage_->fixture.clockNow = monotonicNowMs();
    // 10 to 100 in 9 s: one percent every 100 ms.
    QVERIFY(unit_.setState(1, 6, 1,
                           {{"state", 255},
                            {"direction", 2},
                            {"position", 10},
                            {"target", 100},
                            {"running_time_ms", 9000}},
                           true));
    // Waits for the centre to show the reported start position, 10.
    QTRY_VERIFY(sheet->centreText().contains(QStringLiteral("10")));
    // Kept as a template: the text expected later is the same with 10 replaced by 30.
    const QString atTen = sheet->centreText();
    // The stored report, compared after the clock moves to show that the estimate is never written
    // back into it.
    const auto reported = stage_->fixture.connection->state().reports.value(shutter().reportId());

    // 2000 ms at 100 ms a percent takes the estimate from 10 to 30.
    stage_->fixture.clockNow += 2000;
    QTRY_COMPARE(sheet->centreText(),
                 QString(atTen).replace(QStringLiteral("10"), QStringLiteral("30")));
    // Shown, not reported: the unit's report stays as it came.
    QCOMPARE(stage_->fixture.connection->state().reports.value(shutter().reportId()), reported);
    // The stored report still says position 10, although the centre shows 30.
    QCOMPARE(static_cast<const MotorReport &>(*reported).motor().position, std::optional<int>(10));
}

QTEST_MAIN(TestFunctionSheets)
#include "tst_function_sheets.moc"
