/*
 * Reads each report class's body from a ByteReader and gives each class its display text, copy and
 * body comparison. Every read does its field reads inside parseBody. A body that ends early, a
 * code outside an enum table or invalid UTF-8 therefore reaches the caller as one
 * ReportParseException carrying the class's message. read returns a const shared report, and clone
 * gives a mutable copy. sameBody compares only the body, treating the other report as the same
 * class.
 */
#include "protocol/src/models/reports/reports.h"

#include "protocol/src/utils/enum_decode.h"
#include "protocol/src/utils/strict_utf8.h"
#include "utils/log_categories.h"

namespace {

// Bytes that are not valid UTF-8 where a body holds a text.
struct InvalidText {};

// Runs a body reader; a body that ends early or holds a value outside its
// table becomes the class's ReportParseException.
template<typename Read>
auto parseBody(const char *message, Read &&read) {
    // Returns whatever the body reader returns; any exception other than the three caught below
    // passes through unchanged.
    try {
        return read();
    } catch (const ShortReadError &) {
    } catch (const EnumDecodeException &) {
    } catch (const InvalidText &) {
    }
    // Only reached from a caught exception: the original error is dropped and replaced by this
    // message.
    throw ReportParseException(QString::fromLatin1(message));
}

template<typename Derived>
const Derived &same(const Report &other) {
    // A static_cast, so `other` must really be a Derived; sameBody relies on being given a report
    // of its own class.
    return static_cast<const Derived &>(other);
}

} // namespace

// --- StateReport, RelayReport, MoodReport

QString StateReport::getDisplayValue(const ReportTexts &texts) const {
    return texts.text(active() ? ReportText::functionOn : ReportText::functionOff);
}

int StateReport::readState(ByteReader &reader, const char *message) {
    // Relay and mood bodies are a single unsigned byte holding the state.
    return parseBody(message, [&] { return int(reader.u8()); });
}

bool StateReport::sameBody(const Report &other) const {
    // Only the state byte is compared here.
    return m_state == same<StateReport>(other).m_state;
}

std::shared_ptr<const RelayReport> RelayReport::read(const VexoAddress &address, int status,
                                                     ByteReader &reader) {
    return std::make_shared<const RelayReport>(address, status,
                                               readState(reader, "Unable to parse relay report."));
}

std::shared_ptr<Report> RelayReport::clone() const {
    return std::make_shared<RelayReport>(*this);
}

std::shared_ptr<const MoodReport> MoodReport::read(const VexoAddress &address, int status,
                                                   ByteReader &reader) {
    return std::make_shared<const MoodReport>(address, status,
                                              readState(reader, "Unable to parse mood report."));
}

std::shared_ptr<Report> MoodReport::clone() const {
    return std::make_shared<MoodReport>(*this);
}

// --- DimmerReport

std::shared_ptr<const DimmerReport> DimmerReport::read(const VexoAddress &address, int status,
                                                       ByteReader &reader) {
    const int level = parseBody("Unable to parse dimmer report.", [&] { return int(reader.u8()); });
    return std::make_shared<const DimmerReport>(address, status, Dimmer{level});
}

QString DimmerReport::getDisplayValue(const ReportTexts &) const {
    // The level byte is shown unscaled with a percent sign, e.g. 75 gives "75%".
    return QString::number(m_dimmer.level) + u'%';
}

std::shared_ptr<Report> DimmerReport::clone() const {
    return std::make_shared<DimmerReport>(*this);
}

bool DimmerReport::sameBody(const Report &other) const {
    return m_dimmer == same<DimmerReport>(other).m_dimmer;
}

// --- VentilationReport

std::shared_ptr<const VentilationReport> VentilationReport::read(const VexoAddress &address,
                                                                 int status, ByteReader &reader) {
    const int level =
        parseBody("Unable to parse ventilation report.", [&] { return int(reader.u8()); });
    return std::make_shared<const VentilationReport>(address, status, Ventilation{level});
}

QString VentilationReport::getDisplayValue(const ReportTexts &) const {
    // Shows only on or off from active(), never the level.
    return active() ? QStringLiteral("ON") : QStringLiteral("OFF");
}

std::shared_ptr<Report> VentilationReport::clone() const {
    return std::make_shared<VentilationReport>(*this);
}

bool VentilationReport::sameBody(const Report &other) const {
    return m_ventilation == same<VentilationReport>(other).m_ventilation;
}

// --- RgbReport

std::shared_ptr<const RgbReport> RgbReport::read(const VexoAddress &address, int status,
                                                 ByteReader &reader) {
    const Rgb rgb = parseBody("Unable to parse rgb report.", [&] {
        Rgb value;
        value.red = reader.u8();
        value.green = reader.u8();
        value.blue = reader.u8();
        return value;
    });
    return std::make_shared<const RgbReport>(address, status, rgb);
}

QString RgbReport::getDisplayValue(const ReportTexts &) const {
    // Rgb reports have no status text.
    return QString();
}

std::shared_ptr<Report> RgbReport::clone() const {
    return std::make_shared<RgbReport>(*this);
}

bool RgbReport::sameBody(const Report &other) const {
    return m_rgb == same<RgbReport>(other).m_rgb;
}

// --- TunableWhiteReport

std::shared_ptr<const TunableWhiteReport> TunableWhiteReport::read(const VexoAddress &address,
                                                                   int status, ByteReader &reader) {
    // Body layout: the lowest offered temperature, the highest offered temperature and the current
    // temperature as 16-bit values, then one brightness byte; 7 bytes in all.
    const TunableWhite value = parseBody("Unable to parse tunable white report.", [&] {
        TunableWhite white;
        white.valueA = reader.u16();
        white.valueB = reader.u16();
        white.temperature = reader.u16();
        white.brightness = reader.u8();
        return white;
    });
    return std::make_shared<const TunableWhiteReport>(address, status, value);
}

QString TunableWhiteReport::getDisplayValue(const ReportTexts &) const {
    // Shows the colour temperature in kelvin, e.g. 2700 gives "2700K"; brightness is not shown.
    return QString::number(m_tunableWhite.temperature) + u'K';
}

std::shared_ptr<Report> TunableWhiteReport::clone() const {
    return std::make_shared<TunableWhiteReport>(*this);
}

bool TunableWhiteReport::sameBody(const Report &other) const {
    return m_tunableWhite == same<TunableWhiteReport>(other).m_tunableWhite;
}

// --- MotorReport

namespace {

constexpr const char *motorMessage = "Unable to parse motor report.";

Motor decodeMotor(const MotorBody &body, qint64 madeAt) {
    return parseBody(motorMessage, [&] {
        Motor motor;
        // Unlike the sensor's decodes, these have no fallback, so a direction, state or protection
        // code outside its table makes the whole motor report fail to parse.
        motor.direction = enumDecode(motorDirectionWireValues, body.direction);
        motor.state = enumDecode(motorStateWireValues, body.state);
        // The protection byte holds two codes: 0x41 gives auto protection 4 (OFF) from the high
        // four bits and wind protection 1 (ON) from the low four.
        motor.autoProtection = enumDecode(autoProtectionWireValues, body.protection >> 4);
        motor.windProtection = enumDecode(windProtectionWireValues, body.protection & 0x0F);
        motor.target = body.target;
        motor.position = body.position;
        // The body counts running time in tens of milliseconds: 250 gives 2500 ms, and a body
        // without the field gives 0.
        motor.runningTime = body.runningTime.value_or(0) * 10;
        motor.lastUpdated = madeAt;
        return motor;
    });
}

} // namespace

// Decoding happens in the constructor, so building a MotorReport from a bad MotorBody also throws
// ReportParseException. The raw body is kept beside the decoded Motor.
MotorReport::MotorReport(const VexoAddress &address, int status, const MotorBody &body,
                         qint64 madeAt)
    : Report(ReportKind::Motor, address, status)
    , m_body(body)
    , m_motor(decodeMotor(body, madeAt)) {}

std::shared_ptr<const MotorReport> MotorReport::read(const VexoAddress &address, int status,
                                                     ByteReader &reader, qint64 madeAt) {
    const MotorBody body = parseBody(motorMessage, [&] {
        MotorBody b;
        b.direction = reader.u8();
        b.state = reader.u8();
        b.protection = reader.u8();
        // Older units send shorter bodies: each further field only when it fits.
        if (reader.remaining() >= 1)
            b.target = reader.u8();
        if (reader.remaining() >= 1)
            b.position = reader.u8();
        // Example: a six-byte body reads target and position, then finds one byte left here. It
        // skips runningTime and reads that byte as correctionUp.
        if (reader.remaining() >= 2)
            b.runningTime = reader.u16();
        if (reader.remaining() >= 1)
            b.correctionUp = reader.u8();
        if (reader.remaining() >= 1)
            b.correctionDown = reader.u8();
        return b;
    });
    auto report = std::make_shared<const MotorReport>(address, status, body, madeAt);
    qCDebug(lcReports) << "Centrale generated report for motor";
    return report;
}

bool MotorReport::positionUp() const {
    // A missing position counts as 0 and so reads as up; 50 is still up, and 51 is not.
    return m_motor.currentPosition().value_or(0) <= 50;
}

std::shared_ptr<const MotorReport> MotorReport::copyWith(const Motor &motor) const {
    auto copy = std::make_shared<MotorReport>(*this);
    copy->m_motor = motor;
    // The copy keeps the received body. Marking it estimated makes sameBody treat it as different
    // from the received report even when the motors match.
    copy->m_estimated = true;
    return copy;
}

QString MotorReport::getDisplayValue(const ReportTexts &texts) const {
    return m_motor.getDisplayValue(texts);
}

std::shared_ptr<Report> MotorReport::clone() const {
    return std::make_shared<MotorReport>(*this);
}

bool MotorReport::sameBody(const Report &other) const {
    const auto &o = same<MotorReport>(other);
    return m_body == o.m_body && m_motor == o.m_motor && m_estimated == o.m_estimated;
}

// --- SensorReport

SensorReport::SensorReport(const VexoAddress &address, int status, const SensorBody &body)
    : Report(ReportKind::Sensor, address, status)
    , m_body(body) {
    m_sensor.measured = body.measuredValue;
    m_sensor.target = body.targetValue;
    m_sensor.value3 = body.value3;
    m_sensor.value4 = body.value4;
    m_sensor.extraValue = body.extraValue;
    m_sensor.value5 = body.value5;
    // These three decodes run outside parseBody and are given fallback values (MANUAL, NONE, NONE)
    // for codes outside their tables.
    m_sensor.preset = enumDecode(presetWireValues, body.presetCode, Preset::MANUAL);
    m_sensor.mode = enumDecode(sensorModeWireValues, body.modeCode, SensorMode::NONE);
    m_sensor.speedMode = enumDecode(speedModeWireValues, body.speedCode, SpeedMode::NONE);
    m_sensor.isOn = body.power != 0;
    m_sensor.flags = body.flags;
    m_sensor.pulseValue = body.pulseValue;
}

std::shared_ptr<const SensorReport> SensorReport::read(const VexoAddress &address, int status,
                                                       ByteReader &reader) {
    const SensorBody body = parseBody("Unable to parse sensor report.", [&] {
        SensorBody b;
        b.measuredValue = reader.u16();
        b.targetValue = reader.u16();
        b.value3 = reader.u16();
        b.value4 = reader.u16();
        b.value5 = reader.u8();
        b.presetCode = reader.u8();
        b.modeCode = reader.u8();
        b.speedCode = reader.u8();
        b.power = reader.u8();
        // One skipped byte sits between power and flags and another after flags, making the fixed
        // part 16 bytes.
        reader.skip(1);
        b.flags = reader.u8();
        reader.skip(1);
        // The two optional tails are told apart by what is left.
        if (reader.remaining() == 2)
            b.extraValue = reader.u16();
        // After the 16 fixed bytes, exactly 2 left is an extra value, and more than 4 left starts
        // with a 32-bit pulse value; 0, 1, 3 or 4 left read neither.
        if (reader.remaining() > 4)
            b.pulseValue = reader.i32();
        return b;
    });
    return std::make_shared<const SensorReport>(address, status, body);
}

QString SensorReport::getDisplayValue(const ReportTexts &texts) const {
    // The raw power byte decides: any nonzero value counts as on.
    if (m_body.power == 0)
        return QStringLiteral("OFF");
    const auto towardsTarget = [&](ReportText key) {
        return texts.text(key) + u' ' + reportformat::realNumber(m_sensor.targetTemperature()) +
               u'°';
    };
    // Example: mode AUTO with flags 0x80 and target 2955 shows the cool-down text followed by "
    // 22.5°". With 0x08 also set, it shows the heat-up text.
    const bool heatingFlag = m_body.flags & 0x08;
    const bool coolingFlag = m_body.flags & 0x80;
    switch (m_sensor.mode) {
    case SensorMode::NONE:
    case SensorMode::STOP:
    case SensorMode::HEATP:
        return QString();
    case SensorMode::AUTO:
    case SensorMode::HEAT:
        return towardsTarget(!heatingFlag && coolingFlag ? ReportText::sensorCoolDownToTargetTemp
                                                         : ReportText::sensorHeatUpToTargetTemp);
    case SensorMode::COOL:
        return towardsTarget(heatingFlag ? ReportText::sensorHeatUpToTargetTemp
                                         : ReportText::sensorCoolDownToTargetTemp);
    case SensorMode::VENT:
        return texts.text(ReportText::sensorVentilate);
    case SensorMode::DRY:
        return texts.text(ReportText::sensorDrying);
    }
    return QString();
}

std::optional<QString> SensorReport::actionValue() const {
    // Always has a value, even when the sensor is off. measuredTemperature is rounded first, then
    // printed with one decimal, so 2950 gives "22.0°".
    return reportformat::oneDecimal(m_sensor.measuredTemperature()) + u'°';
}

std::shared_ptr<Report> SensorReport::clone() const {
    return std::make_shared<SensorReport>(*this);
}

bool SensorReport::sameBody(const Report &other) const {
    // Compares the raw body; the decoded Sensor is derived from it alone.
    return m_body == same<SensorReport>(other).m_body;
}

// --- AudioReport

namespace {

// Strict: a garbled body gives no report rather than a wrong title.
QString trackText(QByteArrayView bytes) {
    // Throwing InvalidText lets parseBody turn one undecodable line into a failed report.
    std::optional<QString> text = strictUtf8(bytes);
    if (!text)
        throw InvalidText{};
    return std::move(*text);
}

} // namespace

std::shared_ptr<const AudioReport> AudioReport::read(const VexoAddress &address, int status,
                                                     ByteReader &reader) {
    const Audio audio = parseBody("Unable to parse audio report.", [&] {
        Audio a;
        a.state = reader.u8();
        a.volume = reader.u8();
        a.extra = reader.u8();
        a.titleLength = reader.u8();
        // Each text is a length byte followed by that many bytes; the title and line one must both
        // be present.
        a.title = trackText(reader.bytes(a.titleLength));
        a.lineOneLength = reader.u8();
        a.trackLineOne = trackText(reader.bytes(a.lineOneLength));
        // Line two is optional: a body ending after line one gives an empty line two with length
        // 0.
        if (reader.atEnd()) {
            qCDebug(lcReports) << "No track line two, no more bytes to read";
            return a;
        }
        a.lineTwoLength = reader.u8();
        // A length longer than what remains stays in lineTwoLength while trackLineTwo stays empty,
        // and the report still succeeds.
        if (a.lineTwoLength > reader.remaining()) {
            qCDebug(lcReports).noquote()
                << QStringLiteral("No track line two lenght too short: %1 expected - %2 found")
                       .arg(a.lineTwoLength)
                       .arg(reader.remaining());
            return a;
        }
        a.trackLineTwo = trackText(reader.bytes(a.lineTwoLength));
        return a;
    });
    return std::make_shared<const AudioReport>(address, status, audio);
}

int AudioReport::getPlayingSource() const {
    // State codes 38 to 42 give sources 0 to 4, and 71 to 73 give 5 to 7; any other state gives
    // -1.
    switch (m_audio.state) {
    case 38:
        return 0;
    case 39:
        return 1;
    case 40:
        return 2;
    case 41:
        return 3;
    case 42:
        return 4;
    case 71:
        return 5;
    case 72:
        return 6;
    case 73:
        return 7;
    default:
        return -1;
    }
}

QString AudioReport::getDisplayValue(const ReportTexts &) const {
    return active() ? m_audio.title.trimmed() : QStringLiteral("OFF");
}

std::shared_ptr<Report> AudioReport::clone() const {
    return std::make_shared<AudioReport>(*this);
}

bool AudioReport::sameBody(const Report &other) const {
    return m_audio == same<AudioReport>(other).m_audio;
}
