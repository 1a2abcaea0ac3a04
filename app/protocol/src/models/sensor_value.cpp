/*
 * Turns raw sensor values into card text: error codes first, then a formula per sensor kind, then
 * fixed-point formatting that ignores the locale. fixed rounds halves away from zero by finding an
 * exact half in a long exact expansion and nudging the value one step outward before std::to_chars
 * rounds.
 */
#include "protocol/src/models/sensor_value.h"

#include "protocol/src/models/reports/report_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sensorvalue {

namespace {

// Enough fractional digits to write any double of sensible magnitude exactly,
// which is what telling a true half from a near one needs.
constexpr int exactDigits = 80;

std::optional<QString> toChars(double value, int decimals) {
    char buffer[512];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return std::nullopt;
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// The value lies exactly halfway between two texts with `decimals` decimals.
bool isHalfway(double value, int decimals) {
    // Example: 0.125 with 2 decimals is exact in binary, so the digit after the second decimal is
    // 5 and every later digit 0, a true half; 2.5 with 0 decimals likewise.
    const std::optional<QString> exact = toChars(value, decimals + exactDigits);
    if (!exact)
        return false;
    const qsizetype dot = exact->indexOf(u'.');
    const qsizetype half = dot + decimals + 1;
    if (dot < 0 || half >= exact->size() || exact->at(half) != u'5')
        return false;
    return std::all_of(exact->cbegin() + half + 1, exact->cend(),
                       [](QChar c) { return c == u'0'; });
}

} // namespace

QString fixed(double value, int decimals) {
    // Negative counts clamp to 0, so the default dec of -1 shows no decimals.
    decimals = std::clamp(decimals, 0, 20);
    // to_chars rounds a true half to even; a reader expects it to go up.
    if (std::isfinite(value) && isHalfway(value, decimals))
        value = std::nextafter(value, value < 0 ? -INFINITY : INFINITY);
    // After the nudge, 2.5 lies just above the half and gives "3"; -2.5 moves down and gives "-3".
    return toChars(value, decimals).value_or(QString::number(value, 'f', decimals));
}

} // namespace sensorvalue

namespace {

std::optional<QString> shown(double value, int decimals) {
    if (!std::isfinite(value))
        return std::nullopt;
    return sensorvalue::fixed(value, decimals);
}

// parseError decides which raw values are error codes; for those the error's text replaces the
// value.
std::optional<QString> errorText(int raw) {
    if (const std::optional<SensorError> error = parseError(raw))
        return error->text;
    return std::nullopt;
}

std::optional<QString> temperatureText(int raw, const QString &text) {
    return errorText(raw).value_or(text);
}

std::optional<QString> humidityText(int raw) {
    return errorText(raw).value_or(QString::number(raw) + u'%');
}

std::optional<QString> luxText(int raw) {
    if (std::optional<QString> error = errorText(raw))
        return error;
    // Example: raw 0 gives 0 with two decimals ("0.00"), raw 40 gives 9 with one ("9.0"), raw 80
    // gives 99 with none ("99").
    const double v = std::pow(10.0, raw / 40.0) - 1;
    return shown(v, v <= 1 ? 2 : v <= 10 ? 1 : 0);
}

std::optional<QString> analogText(int raw, const SensorConfig &config) {
    // Error codes are recognised only in real-time mode; otherwise every raw value goes through
    // the scale.
    if (config.showRealTime) {
        if (std::optional<QString> error = errorText(raw))
            return error;
    }
    const double span = config.max - config.min;
    double v = 0;
    // Scales raw onto min..max: with sign 0, min 0 and max 100, raw 1023 gives 100. Any other sign
    // leaves 0.
    switch (config.sign) {
    case 0:
    case 1:
        v = span / 1023 * raw + config.min;
        break;
    case 2:
        v = span / 880 * raw + config.min;
        break;
    case 3:
        v = span / 704 * (raw - 176) + config.min;
        break;
    default:
        break;
    }
    return shown(v, config.dec);
}

double secondsPerTimebase(int timebase) {
    switch (timebase) {
    case 2:
        return 60;
    case 3:
        return 3600;
    case 4:
    case 5:
        return 86400;
    default:
        return 1;
    }
}

std::optional<QString> pulseText(int raw, const SensorConfig &config, int second) {
    // Without pulses per unit there is no value to show, rather than an
    // infinity or a NaN.
    if (config.pulsperunit == 0)
        return std::nullopt;
    if (!config.showRealTime)
        return shown(double(second) / config.pulsperunit, config.dec);
    if (std::optional<QString> error = errorText(raw))
        return error;
    // Example: raw 100, rtunitsperunit 1000, timebase 3 and 1000 pulses per unit give 100 * 1000 *
    // 3600 / (1000 * 3600) = 100.
    const double v = double(raw) * config.rtunitsperunit * secondsPerTimebase(config.timebase) /
                     (double(config.pulsperunit) * 3600);
    return shown(v, config.dec);
}

} // namespace

std::optional<QString> getSensorValue(SensorType type, int raw, const QString &text,
                                      const std::optional<SensorConfig> &config, int second) {
    switch (type) {
    case SensorType::TEMPERATURE:
        return temperatureText(raw, text);
    case SensorType::HUMIDITY:
        return humidityText(raw);
    case SensorType::DARK:
    case SensorType::DIM:
    case SensorType::SUN:
    case SensorType::SUN_ANALOG:
        return luxText(raw);
    case SensorType::ANALOG:
    case SensorType::WIND:
        if (!config)
            return std::nullopt;
        return analogText(raw, *config);
    case SensorType::POWER:
        if (!config)
            return std::nullopt;
        return pulseText(raw, *config, second);
    case SensorType::NONE:
    case SensorType::AIR:
    case SensorType::PULSE:
    case SensorType::IP_SENSOR:
    case SensorType::TEMPERATURE_FAHRENHEIT:
    case SensorType::MOD_BUS:
    case SensorType::UNDER_FLOOR:
    case SensorType::IR_COOKIE:
        break;
    }
    return std::nullopt;
}
