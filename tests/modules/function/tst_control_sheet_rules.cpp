// What the climate, colour, white, audio and ventilation sheets derive from
// a report and a configuration, and how their pickers answer gestures: the
// fan speed a thermostat's flags show, the bars' items, the set point's
// rounding, the RGB picker's kept hue, the kelvin ring's range and
// rounding, the audio bars' entries and selection, and the fan speeds a
// speed mode offers.

#include "modules/function/sheets/audio_sheet_rules.h"
#include "modules/function/sheets/climate_control_rules.h"
#include "modules/function/sheets/rgb_picker.h"
#include "modules/function/sheets/tunable_white_picker.h"
#include "modules/function/sheets/ventilation_rules.h"

#include "protocol/src/models/reports/reports.h"
#include "support/test_metatypes.h"
#include "utils/colour_models.h"

#include <QTest>

// QTest::addColumn and QFETCH carry row values through QVariant, so the speed enum, the list of it
// and the colour struct need metatype declarations before the data-driven slots below can use them
// as columns.
Q_DECLARE_METATYPE(SpeedMode)
Q_DECLARE_METATYPE(QList<SpeedMode>)
Q_DECLARE_METATYPE(Rgb)

namespace {

// One address shared by every sensor and relay report in the climate tests, so each report stands
// for the same thermostat.
const VexoAddress thermostatAddress{1, 20, 1};

// Wraps a body into an immutable shared report; callers pass `.get()` straight into the rules, so
// the temporary keeps the report alive only until the end of that full expression.
std::shared_ptr<const Report> sensor(SensorBody body) {
    return std::make_shared<const SensorReport>(thermostatAddress, 0, body);
}

// A report at `target` tenths of a kelvin, on, heating, no fan speed.
SensorBody thermostatBody(int target = 2950, int flags = 0) {
    // Measured and target values are tenths of a kelvin: 2935 is 293.5 K, that is 20.35 °C, which
    // the half-degree rounding shows as 20.5°C in climateViewOfAReport.
    SensorBody body;
    body.measuredValue = 2935;
    body.targetValue = target;
    body.presetCode = 26; // DAY
    body.modeCode = 95;   // HEAT
    body.speedCode = 97;  // LOW
    body.power = 1;
    // Flags default to 0, so no speed field is set; a test passes the bits for the fan speed it
    // wants.
    body.flags = flags;
    return body;
}

// The speed count decides both the speed section and the status row's fan speed; measurement false
// blanks the measured line whatever the report says.
SensorConfig thermostatConfig(int speedcount, bool measurement = true) {
    SensorConfig config;
    config.type = SensorType::TEMPERATURE;
    config.iscontrolled = true;
    config.speedcount = speedcount;
    config.measurement = measurement;
    return config;
}

// Colours are compared as "r,g,b" text so a failing check prints the three channels readably.
QString text(const Rgb &rgb) {
    return QStringLiteral("%1,%2,%3").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

// An audio zone with these inputs, source numbers and sources.
VexoFunction audioZone(const QStringList &inputs, const QStringList &sourceNumbers,
                       std::optional<QList<AudioSourceConfig>> sources, bool volumeSet = true) {
    VexoFunction function;
    function.vexoFunctionType = FunctionType::AUDIO_ZONE;
    function.address = VexoAddress{1, 31, 1};
    AudioZoneConfig zone;
    // Inputs and source numbers fill the zone slot by slot from index 0; slots past the given
    // lists keep their defaults, which is how a zone with three inputs but two numbers leaves the
    // third input without a source number.
    for (int i = 0; i < inputs.size(); ++i)
        zone.inputs[i] = inputs[i];
    for (int i = 0; i < sourceNumbers.size(); ++i)
        zone.sources[i] = sourceNumbers[i];
    zone.volumeSet = volumeSet;
    function.audioZoneConfig = zone;
    // std::nullopt here is the case with no source configurations at all.
    function.audioSourceConfig = std::move(sources);
    return function;
}

AudioSourceConfig source(int number, const QStringList &presets) {
    AudioSourceConfig config;
    config.number = number;
    // Each preset goes to the slot of its list index, and that index becomes the entry's position.
    for (int i = 0; i < presets.size(); ++i)
        config.presets[i] = presets[i];
    return config;
}

// Renders each entry as text@position, so one comparison checks both which names survive and which
// slot each one points at.
QStringList texts(const QList<audiosheet::Entry> &entries) {
    QStringList all;
    for (const audiosheet::Entry &entry : entries)
        all.append(entry.text + u'@' + QString::number(entry.position));
    return all;
}

std::shared_ptr<const Report> audio(int state, int volume, const QString &title = {}) {
    Audio value;
    value.state = state;
    value.volume = volume;
    value.title = title;
    // The line is padded with spaces on both sides so volumeSliderAndBar can check that the view
    // trims it.
    value.trackLineOne = QStringLiteral("  Morning show ");
    return std::make_shared<const AudioReport>(VexoAddress{1, 31, 1}, 0, value);
}

} // namespace

// Each `_data` slot adds named rows, and the slot of the same name runs once per row, reading it
// back with QFETCH.
class TestControlSheetRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shownFanSpeed_data();
    void shownFanSpeed();
    void speedModeItems_data();
    void speedModeItems();
    void halfDegreeRounding_data();
    void halfDegreeRounding();
    void climateViewOfAReport();
    void climateViewWithoutASensorValue();
    void speedSection_data();
    void speedSection();
    void presetStates();

    void hsvToRgbRoundsHalvesAwayFromZero();
    void ringReleaseFromOff();
    void ringReleaseKeepsBrightness();
    void innerTapKeepsTheHueForOneColour();
    void repeatedColourLeavesADraggedSlider();
    void darkRingColourHasHueZero();
    void lightOrDark_data();
    void lightOrDark();

    void kelvinRange_data();
    void kelvinRange();
    void kelvinRounding_data();
    void kelvinRounding();
    void whitePickerFollowsOnlyANewValue();

    void sourceEntries();
    void presetEntries_data();
    void presetEntries();
    void duplicateNamesSelectTheFirst();
    void initialScrollOffset_data();
    void initialScrollOffset();
    void volumeSliderAndBar_data();
    void volumeSliderAndBar();
    void volumeIsSentOnlyWhenTheZoneTakesIt();

    void fanSpeedItems_data();
    void fanSpeedItems();
    void ventilationLevelAndSpeedCount();
};

// Read from the rows: bits 0 to 2 form the first field (low, medium, high), bit 3 selects that
// field, bits 4 to 6 form the second field, and bit 7 (cooling) is ignored; the highest set bit of
// the selected field wins.
void TestControlSheetRules::shownFanSpeed_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<SpeedMode>("shown");
    QTest::addColumn<bool>("speedSet");
    QTest::newRow("bits 3 and 1: the first field, medium") << 0x0A << SpeedMode::MEDIUM << true;
    QTest::newRow("second field medium") << 0x20 << SpeedMode::MEDIUM << true;
    QTest::newRow("cooling bit plays no part") << 0xA0 << SpeedMode::MEDIUM << true;
    // 0x08 selects the first field, but none of bits 0 to 2 is set, so nothing is shown and
    // neither field counts as set.
    QTest::newRow("bit 3 alone: nothing") << 0x08 << SpeedMode::NONE << false;
    QTest::newRow("highest of the first field wins") << 0x0F << SpeedMode::HIGH << true;
    QTest::newRow("highest of the second field wins") << 0x30 << SpeedMode::MEDIUM << true;
    // 0x48: bit 6 sets the second field, so speedSet is true, yet bit 3 makes the first field the
    // one read, and it is empty.
    QTest::newRow("second field ignored with bit 3") << 0x48 << SpeedMode::NONE << true;
    // 0x14: bit 2 would mean high in the first field, but without bit 3 the second field is read
    // and its bit 4 gives LOW.
    QTest::newRow("first field ignored without bit 3") << 0x14 << SpeedMode::LOW << true;
    QTest::newRow("no flags") << 0x00 << SpeedMode::NONE << false;
}

void TestControlSheetRules::shownFanSpeed() {
    QFETCH(int, flags);
    QFETCH(SpeedMode, shown);
    QFETCH(bool, speedSet);
    QCOMPARE(climate::shownFanSpeed(flags), shown);
    // Whether a speed is set looks at both fields regardless of bit 3, unlike the shown speed; the
    // row with 0x48 is where the two disagree.
    QCOMPARE(climate::firstSpeedFieldSet(flags) || climate::secondSpeedFieldSet(flags), speedSet);
    // Without a speed the mode glyph is see-through; with one, in the mode's colour.
    QCOMPARE(climate::modeGlyphColour(SensorMode::HEAT, flags), speedSet ? 32 : 30);
}

void TestControlSheetRules::speedModeItems_data() {
    QTest::addColumn<int>("speedCount");
    QTest::addColumn<QList<SpeedMode>>("items");
    // With exactly two speeds MEDIUM is left out; from three speeds upwards the list no longer
    // grows, so five gives the same four items as three.
    const QList<SpeedMode> two{SpeedMode::LOW, SpeedMode::HIGH, SpeedMode::AUTO};
    const QList<SpeedMode> more{SpeedMode::LOW, SpeedMode::MEDIUM, SpeedMode::HIGH,
                                SpeedMode::AUTO};
    QTest::newRow("2") << 2 << two;
    QTest::newRow("3") << 3 << more;
    QTest::newRow("5") << 5 << more;
}

void TestControlSheetRules::speedModeItems() {
    QFETCH(int, speedCount);
    QFETCH(QList<SpeedMode>, items);
    QCOMPARE(climate::speedModeItems(speedCount), items);
}

void TestControlSheetRules::halfDegreeRounding_data() {
    QTest::addColumn<double>("celsius");
    QTest::addColumn<double>("rounded");
    // Rounds to the nearest half degree with ties upwards: 21.25 lies midway between 21.0 and 21.5
    // and goes up, while 21.24 falls to 21.0.
    QTest::newRow("21.24") << 21.24 << 21.0;
    QTest::newRow("21.25") << 21.25 << 21.5;
    QTest::newRow("20.74") << 20.74 << 20.5;
    QTest::newRow("20.75") << 20.75 << 21.0;
    QTest::newRow("30") << 30.0 << 30.0;
}

void TestControlSheetRules::halfDegreeRounding() {
    QFETCH(double, celsius);
    QFETCH(double, rounded);
    QCOMPARE(climate::roundedToHalfDegree(celsius), rounded);
}

void TestControlSheetRules::climateViewOfAReport() {
    // 33.2 °C: beyond the arc, the handle stops at 30 while the text reads 33.0.
    const climate::ClimateView view =
        climate::climateView(sensor(thermostatBody(3062, 0x09)).get(), thermostatConfig(3));
    QVERIFY(view.hasSensor && view.on);
    QCOMPARE(view.sliderValue(), 30.0);
    QCOMPARE(view.setPointText(), QStringLiteral("33.0°C"));
    QCOMPARE(view.measuredText(), QStringLiteral("20.5°C"));
    QVERIFY(!view.measuredIsError());
    QCOMPARE(view.preset, std::optional<Preset>(Preset::DAY));
    QCOMPARE(view.mode, std::optional<SensorMode>(SensorMode::HEAT));
    QCOMPARE(view.shownFanSpeed(), SpeedMode::LOW);
    QVERIFY(view.fanSpeedShown());

    // A sensor error in place of the measured value.
    SensorBody broken = thermostatBody(2945);
    broken.measuredValue = 0x7FFF;
    const climate::ClimateView failing =
        climate::climateView(sensor(broken).get(), thermostatConfig(1));
    QCOMPARE(failing.measuredText(), QStringLiteral("data?"));
    QVERIFY(failing.measuredIsError());
    QCOMPARE(failing.setPointText(), QStringLiteral("21.5°C"));
    QVERIFY(!failing.fanSpeedShown());
    // Without the measurement flag the line is empty, error or not.
    QCOMPARE(climate::climateView(sensor(broken).get(), thermostatConfig(1, false)).measuredText(),
             QString());

    // Off: no status row, but the set point is still shown.
    SensorBody off = thermostatBody(2955, 0x11);
    // Power 0 turns the view off; 2955 is 22.35 °C, still shown as 22.5°C.
    off.power = 0;
    const climate::ClimateView offView =
        climate::climateView(sensor(off).get(), thermostatConfig(3));
    QVERIFY(!offView.on && !offView.fanSpeedShown());
    QCOMPARE(offView.setPointText(), QStringLiteral("22.5°C"));
}

void TestControlSheetRules::climateViewWithoutASensorValue() {
    // A relay report at the thermostat's address gives the same defaults as no report at all: no
    // sensor, off, and 5.0 for the slider and both texts.
    const auto relay = std::make_shared<const RelayReport>(thermostatAddress, 0, 255);
    const QList<const Report *> reports{nullptr, relay.get()};
    for (const Report *report : reports) {
        const climate::ClimateView view = climate::climateView(report, thermostatConfig(4));
        QVERIFY(!view.hasSensor && !view.on);
        QCOMPARE(view.sliderValue(), 5.0);
        QCOMPARE(view.setPointText(), QStringLiteral("5.0°C"));
        QCOMPARE(view.measuredText(), QStringLiteral("5.0°C"));
        QVERIFY(!view.preset && !view.mode);
        QCOMPARE(view.shownFanSpeed(), SpeedMode::NONE);
        QVERIFY(!view.speedSectionShown());
    }
}

// Read from the rows: the section needs more than one speed and a nonzero speed code; a count of
// -1 hides it even when a speed is reported.
void TestControlSheetRules::speedSection_data() {
    QTest::addColumn<int>("speedCount");
    QTest::addColumn<int>("speedCode");
    QTest::addColumn<bool>("shown");
    QTest::newRow("one speed, speed reported") << 1 << 97 << false;
    QTest::newRow("two speeds") << 2 << 97 << true;
    QTest::newRow("four speeds, none reported") << 4 << 0 << false;
    QTest::newRow("no speed count configured") << -1 << 98 << false;
}

void TestControlSheetRules::speedSection() {
    QFETCH(int, speedCount);
    QFETCH(int, speedCode);
    QFETCH(bool, shown);
    // Flags 0x02 set bit 1 without bit 3, so the first field is not the one read; the status row
    // still depends only on the speed count.
    SensorBody body = thermostatBody(2950, 0x02);
    body.speedCode = speedCode;
    const climate::ClimateView view =
        climate::climateView(sensor(body).get(), thermostatConfig(speedCount));
    QCOMPARE(view.speedSectionShown(), shown);
    // The status row's fan speed follows the speed count alone.
    QCOMPARE(view.fanSpeedShown(), speedCount > 1);
}

void TestControlSheetRules::presetStates() {
    using climate::ItemState;
    // MANUAL is offered but drawn disabled unless it is the current preset; the last check shows
    // ECO inactive when no preset is known.
    QCOMPARE(climate::presetItems(),
             (QList<Preset>{Preset::DAY, Preset::NIGHT, Preset::ECO, Preset::MANUAL}));
    QCOMPARE(climate::presetItemState(Preset::DAY, Preset::DAY), ItemState::active);
    QCOMPARE(climate::presetItemState(Preset::NIGHT, Preset::DAY), ItemState::inactive);
    QCOMPARE(climate::presetItemState(Preset::MANUAL, Preset::DAY), ItemState::disabled);
    QCOMPARE(climate::presetItemState(Preset::MANUAL, Preset::MANUAL), ItemState::active);
    QCOMPARE(climate::presetItemState(Preset::ECO, std::nullopt), ItemState::inactive);
}

void TestControlSheetRules::hsvToRgbRoundsHalvesAwayFromZero() {
    // 0.5 of 255 is 127.5.
    QCOMPARE(text(colourmodel::hsvToRgb(Hsv{0, 0, 0.5})), QStringLiteral("128,128,128"));
    QCOMPARE(text(colourmodel::hsvToRgb(Hsv{240, 1, 1})), QStringLiteral("0,0,255"));
    // Hue 30 puts green at 30/60 of 255, that is 127.5, which rounds up to 128.
    QCOMPARE(text(colourmodel::hsvToRgb(Hsv{30, 1, 1})), QStringLiteral("255,128,0"));
    // And back: a grey has hue 0.
    QCOMPARE(colourmodel::rgbToHsv(Rgb{128, 128, 128}).hue, 0.0);
    QCOMPARE(colourmodel::rgbToHsv(Rgb{0, 255, 0}).hue, 120.0);
    // Red 255 with blue 128 lies between magenta and red, so the hue is 360 minus 128/255 of a
    // 60-degree sector.
    QCOMPARE(colourmodel::rgbToHsv(Rgb{255, 0, 128}).hue, 360.0 - 128.0 / 255.0 * 60.0);
}

void TestControlSheetRules::ringReleaseFromOff() {
    // Off (black): the ring at the blue position gives blue, full and bright.
    RgbPicker picker;
    // give returns true when the colour is new to the picker; black counts as new on a fresh
    // picker.
    QVERIFY(picker.give(Rgb{0, 0, 0}));
    // Ring position 120 pairs with hue 240 here, and ringValue reports the same position back.
    QCOMPARE(text(picker.ringReleased(120)), QStringLiteral("0,0,255"));
    QCOMPARE(picker.current(), (Hsv{240, 1, 1}));
    QCOMPARE(picker.ringValue(), 120.0);
}

void TestControlSheetRules::ringReleaseKeepsBrightness() {
    // A grey at half brightness: the ring keeps the brightness, saturates fully.
    RgbPicker picker;
    // Grey 128 has no hue; releasing the brightness at 0.5 and then ring 240 gives full saturation
    // at value 0.5, so green becomes 127.5 and rounds to 128.
    picker.give(Rgb{128, 128, 128});
    picker.brightnessReleased(0.5);
    QCOMPARE(text(picker.ringReleased(240)), QStringLiteral("0,128,0"));
    QCOMPARE(picker.current().saturation, 1.0);
    QCOMPARE(picker.current().value, 0.5);
    // A coloured light keeps its saturation.
    picker.saturationReleased(0.5);
    QCOMPARE(text(picker.ringReleased(0)), QStringLiteral("128,64,64"));
}

void TestControlSheetRules::innerTapKeepsTheHueForOneColour() {
    RgbPicker picker;
    picker.give(Rgb{0, 0, 255});
    // A tap inside the ring keeps the current hue, 240, for the next black colour only.
    picker.innerTapped();
    QCOMPARE(picker.keptHue(), 240.0);
    // Switched off: both sliders go to 0, the ring stays at blue.
    QVERIFY(picker.give(Rgb{0, 0, 0}));
    QCOMPARE(picker.current(), (Hsv{240, 0, 0}));
    QCOMPARE(picker.ringValue(), 120.0);
    QCOMPARE(picker.keptHue(), RgbPicker::noKeptHue);
    // The kept hue is used once: green shows as green.
    QVERIFY(picker.give(Rgb{0, 255, 0}));
    QCOMPARE(picker.current(), (Hsv{120, 1, 1}));
    // Black again, with no tap before it: hue 0.
    picker.give(Rgb{0, 0, 0});
    QCOMPARE(picker.current().hue, 0.0);
}

void TestControlSheetRules::repeatedColourLeavesADraggedSlider() {
    RgbPicker picker;
    picker.give(Rgb{255, 0, 0});
    // Moved changes the current value without a release; the same colour given again returns false
    // and leaves both dragged values in place.
    picker.saturationMoved(0.3);
    picker.brightnessMoved(0.6);
    QVERIFY(!picker.give(Rgb{255, 0, 0}));
    QCOMPARE(picker.current(), (Hsv{0, 0.3, 0.6}));
    // Another colour takes over.
    QVERIFY(picker.give(Rgb{255, 255, 0}));
    QCOMPARE(picker.current(), (Hsv{60, 1, 1}));
}

void TestControlSheetRules::darkRingColourHasHueZero() {
    // So dark that any hue is black in 8 bits: the ring gives hue 0 wherever it is.
    RgbPicker picker;
    picker.give(Rgb{255, 0, 0});
    // Value 0.001 is 0.255 of 255, which rounds to 0 in every channel, so the ring colour is black
    // and its hue reads back as 0.
    picker.brightnessReleased(0.001);
    QCOMPARE(text(picker.ringReleased(120)), QStringLiteral("0,0,0"));
    QCOMPARE(picker.current().hue, 0.0);
}

void TestControlSheetRules::lightOrDark_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("light");
    // Yellow counts as light while fully saturated red and blue count as dark, so a single full
    // channel does not make a colour light.
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("yellow") << QColor(255, 255, 0) << true;
    QTest::newRow("red") << QColor(255, 0, 0) << false;
    QTest::newRow("blue") << QColor(0, 0, 255) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

void TestControlSheetRules::lightOrDark() {
    QFETCH(QColor, colour);
    QFETCH(bool, light);
    QCOMPARE(colourmodel::isLight(colour), light);
}

void TestControlSheetRules::kelvinRange_data() {
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Arguments are temperature 9000, brightness 80 and the lower and upper bounds; zero or
    // reversed bounds fall back to 2000–8000.
    QTest::newRow("the report's bounds") << 2700 << 6500 << 2700 << 6500;
    QTest::newRow("neither bound filled") << 0 << 0 << 2000 << 8000;
    QTest::newRow("bounds the wrong way round") << 6500 << 2700 << 2000 << 8000;
}

void TestControlSheetRules::kelvinRange() {
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, from);
    QFETCH(int, to);
    TunableWhitePicker picker(TunableWhite{9000, 80, lowest, highest});
    QCOMPARE(picker.range(), (tunablewhite::KelvinRange{from, to}));
    // A temperature outside the range puts the handle at its end.
    QCOMPARE(picker.ringTemperature(), to);
}

void TestControlSheetRules::kelvinRounding_data() {
    QTest::addColumn<double>("kelvin");
    QTest::addColumn<int>("rounded");
    // Rounds to whole hundreds with halves upwards: 4549 gives 4500, 4550 gives 4600, and 4450
    // gives 4500, not 4400.
    QTest::newRow("4549") << 4549.0 << 4500;
    QTest::newRow("4550") << 4550.0 << 4600;
    QTest::newRow("4450: halves up") << 4450.0 << 4500;
    QTest::newRow("2700") << 2700.0 << 2700;
}

void TestControlSheetRules::kelvinRounding() {
    QFETCH(double, kelvin);
    QFETCH(int, rounded);
    QCOMPARE(tunablewhite::roundedKelvin(kelvin), rounded);
}

void TestControlSheetRules::whitePickerFollowsOnlyANewValue() {
    TunableWhitePicker picker(TunableWhite{3000, 80, 2700, 6500});
    // Brightness 49.5 rounds to 50; each choice returns the whole value with the other fields
    // kept, and the temperature choice builds on the brightness already chosen.
    QCOMPARE(picker.brightnessChosen(49.5), (TunableWhite{3000, 50, 2700, 6500}));
    QCOMPARE(picker.temperatureChosen(4500), (TunableWhite{4500, 50, 2700, 6500}));
    // The same report again keeps the choice; a new one replaces it.
    QVERIFY(!picker.give(TunableWhite{3000, 80, 2700, 6500}));
    QCOMPARE(picker.current().temperature, 4500);
    QVERIFY(picker.give(TunableWhite{3000, 81, 2700, 6500}));
    QCOMPARE(picker.current(), (TunableWhite{3000, 81, 2700, 6500}));
}

void TestControlSheetRules::sourceEntries() {
    // Empty names are left out, a name of spaces stays; positions are kept.
    const VexoFunction zone =
        audioZone({QStringLiteral("Radio"), QString(), QStringLiteral("CD"), QStringLiteral(" ")},
                  {}, std::nullopt);
    // An entry's position is its index among the inputs; the empty name at index 1 is dropped,
    // while " " at index 3 stays.
    QCOMPARE(texts(audiosheet::sourceEntries(zone)), (QStringList{"Radio@0", "CD@2", " @3"}));
    // CD playing (position 2) is the second entry.
    const QList<audiosheet::Entry> entries = audiosheet::sourceEntries(zone);
    // indexOfPosition maps a source position to its index in the entry list: position 1 belonged
    // to the dropped name, and -1 (nothing playing) matches no entry.
    QCOMPARE(audiosheet::indexOfPosition(entries, 2), 1);
    QCOMPARE(audiosheet::indexOfPosition(entries, 1), -1);
    QCOMPARE(audiosheet::indexOfPosition(entries, -1), -1);
    // No zone configuration: no sources.
    QVERIFY(audiosheet::sourceEntries(VexoFunction{}).isEmpty());
}

void TestControlSheetRules::presetEntries_data() {
    QTest::addColumn<VexoFunction>("function");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QStringList>("entries");
    const QList<AudioSourceConfig> sources{
        source(7, {QStringLiteral("P1"), QStringLiteral(" "), QStringLiteral("P3")}),
        source(9, {QStringLiteral("Jazz")})};
    const QStringList inputs{QStringLiteral("Radio"), QStringLiteral("CD"), QStringLiteral("Aux")};
    // " CD " is trimmed to match input CD at index 1, whose number "7" picks source 7; its blank
    // second preset is dropped, and P3 keeps position 2.
    QTest::newRow("blank presets left out")
        << audioZone(inputs, {"9", "7"}, sources) << QStringLiteral(" CD ")
        << QStringList{"P1@0", "P3@2"};
    // Radio is at index 0, whose number "9" picks source 9 with its single preset Jazz.
    QTest::newRow("the first input of the name")
        << audioZone(inputs, {"9", "7"}, sources) << QStringLiteral("Radio")
        << QStringList{"Jazz@0"};
    QTest::newRow("no such input")
        << audioZone(inputs, {"9", "7"}, sources) << QStringLiteral("TV") << QStringList();
    // Aux is at index 2, but only two source numbers were given.
    QTest::newRow("fewer source numbers than inputs")
        << audioZone(inputs, {"9", "7"}, sources) << QStringLiteral("Aux") << QStringList();
    // Number "3" names no configured source.
    QTest::newRow("number of no source")
        << audioZone(inputs, {"3", "7"}, sources) << QStringLiteral("Radio") << QStringList();
    QTest::newRow("no source configurations")
        << audioZone(inputs, {"9", "7"}, std::nullopt) << QStringLiteral("Radio") << QStringList();
    QTest::newRow("no zone configuration")
        << VexoFunction{} << QStringLiteral("Radio") << QStringList();
}

void TestControlSheetRules::presetEntries() {
    QFETCH(VexoFunction, function);
    QFETCH(QString, sourceName);
    QFETCH(QStringList, entries);
    QCOMPARE(texts(audiosheet::presetEntries(function, sourceName)), entries);
}

void TestControlSheetRules::duplicateNamesSelectTheFirst() {
    const QList<audiosheet::Entry> entries{
        {QStringLiteral("Radio"), 0}, {QStringLiteral("Radio"), 1}, {QStringLiteral("CD"), 2}};
    auto selected = [](const QList<audiosheet::BarItem> &items) {
        QList<bool> flags;
        for (const audiosheet::BarItem &item : items)
            flags.append(item.selected);
        return flags;
    };
    // The first Radio playing: both Radios are drawn selected.
    QCOMPARE(selected(audiosheet::barItems(entries, 0)), (QList<bool>{true, true, false}));
    // The second one playing: none is.
    const QList<audiosheet::BarItem> second = audiosheet::barItems(entries, 1);
    // Playing 1 selects nothing, because no item carries position 1.
    QCOMPARE(selected(second), (QList<bool>{false, false, false}));
    // A tap on either sends the first one's position.
    QCOMPARE(second[0].position, 0);
    QCOMPARE(second[1].position, 0);
    QCOMPARE(second[2].position, 2);
}

void TestControlSheetRules::initialScrollOffset_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("offset");
    // The fourth entry scrolls to 132, while the first, the second and -1 (none) all stay at 0.
    QTest::newRow("fourth entry") << 3 << 132.0;
    QTest::newRow("second entry stays at the start") << 1 << 0.0;
    QTest::newRow("first entry") << 0 << 0.0;
    QTest::newRow("none") << -1 << 0.0;
}

void TestControlSheetRules::initialScrollOffset() {
    QFETCH(int, selected);
    QFETCH(double, offset);
    QCOMPARE(audiosheet::initialScrollOffset(selected), offset);
}

void TestControlSheetRules::volumeSliderAndBar_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("volume");
    QTest::addColumn<bool>("sliderShown");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<bool>("barOn");
    // In these rows state 40 is active and 37 is off; while active the slider shows from 1 to 100,
    // the glyph changes at 50, and the bar is on above 0; the off row still shows the slider.
    QTest::newRow("0 while active") << 40 << 0 << false << 59418 << false;
    QTest::newRow("49") << 40 << 49 << true << 59418 << true;
    QTest::newRow("50") << 40 << 50 << true << 59419 << true;
    QTest::newRow("100") << 40 << 100 << true << 59419 << true;
    QTest::newRow("101") << 40 << 101 << false << 59419 << true;
    QTest::newRow("255") << 40 << 255 << false << 59419 << true;
    QTest::newRow("off") << 37 << 30 << true << 59418 << false;
}

void TestControlSheetRules::volumeSliderAndBar() {
    QFETCH(int, state);
    QFETCH(int, volume);
    QFETCH(bool, sliderShown);
    QFETCH(int, glyph);
    QFETCH(bool, barOn);
    const audiosheet::AudioView view = audiosheet::audioView(audio(state, volume).get());
    QCOMPARE(view.sliderShown(), sliderShown);
    QCOMPARE(view.volumeGlyph(), glyph);
    QCOMPARE(view.volumeBarOn(), barOn);
    QCOMPARE(view.trackLineOne, QStringLiteral("Morning show"));
    // The playing source comes from the report only in the active state, otherwise it is -1.
    QCOMPARE(view.playingSource, state == 40 ? 2 : -1);
}

void TestControlSheetRules::volumeIsSentOnlyWhenTheZoneTakesIt() {
    const QStringList inputs{QStringLiteral("Radio")};
    // 62.5 rounds to 63; when the zone does not take volume, or there is no zone configuration,
    // nothing is sent.
    QCOMPARE(audiosheet::volumeToSend(audioZone(inputs, {}, std::nullopt, true), 62.5),
             std::optional<int>(63));
    QCOMPARE(audiosheet::volumeToSend(audioZone(inputs, {}, std::nullopt, false), 62.5),
             std::optional<int>());
    QCOMPARE(audiosheet::volumeToSend(VexoFunction{}, 62.5), std::optional<int>());
    // Without an audio report: off, no slider, no texts.
    const audiosheet::AudioView none = audiosheet::audioView(nullptr);
    QVERIFY(!none.active && !none.sliderShown() && !none.volumeBarOn());
    QCOMPARE(none.playingSource, -1);
}

void TestControlSheetRules::fanSpeedItems_data() {
    QTest::addColumn<int>("speedCount");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("items"); // level, glyph or text, * when lit
    QTest::newRow("0: none") << 0 << 0 << QStringList();
    QTest::newRow("-1: none") << -1 << 0 << QStringList();
    // One speed offers OFF and level 4; two speeds add level 2; three add levels 1 and 2 but not
    // 3, so a reported 3 lights nothing; four or more offer all five.
    QTest::newRow("1") << 1 << 0 << QStringList{"0 OFF *", "4 59471"};
    QTest::newRow("2, medium reported") << 2 << 2 << QStringList{"0 OFF", "2 59461 *", "4 59471"};
    QTest::newRow("3, high reported: none lit")
        << 3 << 3 << QStringList{"0 OFF", "1 59464", "2 59461", "4 59471"};
    QTest::newRow("4") << 4 << 4
                       << QStringList{"0 OFF", "1 59464", "2 59461", "3 59467", "4 59471 *"};
    QTest::newRow("more than 4") << 7 << 1
                                 << QStringList{"0 OFF", "1 59464 *", "2 59461", "3 59467",
                                                "4 59471"};
}

void TestControlSheetRules::fanSpeedItems() {
    QFETCH(int, speedCount);
    QFETCH(int, level);
    QFETCH(QStringList, items);
    QStringList shown;
    for (const ventilation::FanSpeedItem &item : ventilation::fanSpeedItems(speedCount, level)) {
        // A zero glyph means the item is drawn by its text, as OFF is.
        QString line = QString::number(item.level) + u' ' +
                       (item.glyph ? QString::number(item.glyph) : item.text);
        if (item.active)
            line += QStringLiteral(" *");
        shown.append(line);
    }
    QCOMPARE(shown, items);
}

void TestControlSheetRules::ventilationLevelAndSpeedCount() {
    VexoFunction unit;
    unit.vexoFunctionType = FunctionType::FAN_VENTILATOR;
    // Without a ventilator configuration the count is 1; a configured count is taken as it stands,
    // even -1.
    QCOMPARE(ventilation::speedCountOf(unit), 1);
    unit.ventilatorConfig = VentilatorConfig{QStringLiteral("Fan"), 3};
    QCOMPARE(ventilation::speedCountOf(unit), 3);
    unit.ventilatorConfig = VentilatorConfig{QStringLiteral("Fan"), -1};
    QCOMPARE(ventilation::speedCountOf(unit), -1);

    const VexoAddress address{1, 19, 1};
    const auto fan = std::make_shared<const VentilationReport>(address, 0, Ventilation{3});
    const auto relay = std::make_shared<const RelayReport>(address, 0, 255);
    // The level comes from the ventilation report; a relay report or no report at all gives 0.
    QCOMPARE(ventilation::levelOf(fan.get()), 3);
    // A CONDITION function reports as a relay: level 0.
    QCOMPARE(ventilation::levelOf(relay.get()), 0);
    QCOMPARE(ventilation::levelOf(nullptr), 0);
}

QTEST_GUILESS_MAIN(TestControlSheetRules)
#include "tst_control_sheet_rules.moc"
