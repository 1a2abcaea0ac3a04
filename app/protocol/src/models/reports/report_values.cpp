/*
 * Gives the report value types their behaviour: the fan speeds offered per speed count, motor
 * position arithmetic and status text, sensor temperatures and error codes, and number text that
 * ignores the process locale. Motor display goes through currentPosition, so a running motor shows
 * its moving position and an idle one its target.
 */
#include "protocol/src/models/reports/report_values.h"

#include <QLatin1String>

#include <charconv>
#include <cmath>
#include <cstdlib>

// Example: count 2 keeps OFF (1), MEDIUM (2) and MAXIMUM (1) in that order; count 0 or less gives
// an empty list, and count 4 or more gives all five.
QList<std::pair<FanSpeed, int>> getSpeedmodesMapForMode(int count) {
    static constexpr std::pair<FanSpeed, int> table[] = {
        {FanSpeed::OFF, 1},  {FanSpeed::LOW, 3},     {FanSpeed::MEDIUM, 2},
        {FanSpeed::HIGH, 4}, {FanSpeed::MAXIMUM, 1},
    };
    QList<std::pair<FanSpeed, int>> speeds;
    for (const auto &entry : table) {
        if (entry.second <= count)
            speeds.append(entry);
    }
    return speeds;
}

// Only the fields given are replaced; valueA and valueB always stay.
TunableWhite TunableWhite::copyWith(std::optional<int> newBrightness,
                                    std::optional<int> newTemperature) const {
    TunableWhite copy = *this;
    if (newBrightness)
        copy.brightness = *newBrightness;
    if (newTemperature)
        copy.temperature = *newTemperature;
    return copy;
}

std::optional<int> Motor::currentPosition() const {
    return state == MotorState::RUNNING ? position : target;
}

double Motor::timePerPercent() const {
    // A missing position or target counts as 0. Example: position 20, target 70 and runningTime
    // 5000 give 5000 / 50 = 100 ms per percent.
    const int distance = std::abs(position.value_or(0) - target.value_or(0));
    return distance == 0 ? 0.0 : double(runningTime) / distance;
}

bool Motor::isMinOrMax() const {
    const auto v = currentPosition();
    // Only exactly 0 or 100 count; a configured end position such as 10 does not.
    return v && (*v == 0 || *v == 100);
}

Motor Motor::copyWith(std::optional<int> newPosition, qint64 now) const {
    Motor copy = *this;
    // Assigned even when empty, so passing no position clears it; every other field is kept.
    copy.position = newPosition;
    copy.lastUpdated = now;
    return copy;
}

QString Motor::getDisplayValue(const ReportTexts &texts,
                               const std::optional<MotorConfig> &config) const {
    const auto v = currentPosition();
    if (!v)
        return QString();
    // A configuration without end positions (-1) shows every position in
    // between as its percentage, like no configuration at all.
    const int up = config && config->up >= 0 ? config->up : maxPositionUp;
    const int down = config && config->down >= 0 ? config->down : minPositionDown;
    // Example without configuration: up is 0 and down is 100, so 0 shows the up text, 100 the down
    // text and 40 shows "40%". With up set to 10, a position of 5 also shows the configuration's
    // zeroText, or the up text when it has none.
    if (*v <= 0 || *v <= up) {
        if (config && config->zeroText)
            return *config->zeroText;
        return texts.text(ReportText::motorPositionUp);
    }
    if (*v >= 100 || *v >= down) {
        if (config && config->hundredText)
            return *config->hundredText;
        return texts.text(ReportText::motorPositionDown);
    }
    return QString::number(*v) + u'%';
}

QString Motor::getDisplayValueBasedOnLevelIndication(const std::optional<MotorConfig> &config,
                                                     const ReportTexts &texts) const {
    if (!config)
        return QStringLiteral(" ");
    switch (config->levelIndication) {
    case LevelIndication::ALL:
        return getDisplayValue(texts, config);
    case LevelIndication::ONLY_0_AND_100:
        // Positions between the ends give an empty string here, while a missing configuration or
        // NONE gives a single space.
        return isMinOrMax() ? getDisplayValue(texts, config) : QString();
    case LevelIndication::NONE:
        break;
    }
    return QStringLiteral(" ");
}

namespace {

double celsius(int raw) {
    // Raw values are tenths of a kelvin and 273 is subtracted: 2955 gives 295.5 - 273 = 22.5.
    return reportformat::roundedToOneDecimal(raw / 10.0 - 273);
}

} // namespace

double Sensor::measuredTemperature() const {
    return celsius(measured);
}

double Sensor::targetTemperature() const {
    return celsius(target);
}

std::optional<SensorError> parseError(int raw) {
    static constexpr std::pair<const char *, const char *> errors[] = {
        {"7F00", "error?"}, {"7FFF", "data?"},  {"7FFE", "sens?"},
        {"7FFD", "fault?"}, {"7FFC", "power?"}, {"7FFB", "wait?"},
        {"7FFA", "loop?"},  {"7FF9", "slave?"}, {"7FF0", "vers?"},
    };
    // The raw value becomes at least four upper-case hex digits, zero-padded on the left, so raw
    // 0x7FFE gives "7FFE". Codes with no entry in the table count as measurements.
    const QString code = QString::number(raw, 16).toUpper().rightJustified(4, u'0');
    for (const auto &[hex, text] : errors) {
        if (code == QLatin1String(hex))
            return SensorError{QString::fromLatin1(text)};
    }
    return std::nullopt;
}

namespace reportformat {

// std::to_chars and from_chars: exact like printf, but independent of the
// process locale (which may use a decimal comma).
double roundedToOneDecimal(double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    // If formatting fails, the value comes back unrounded.
    if (written.ec != std::errc())
        return value;
    double parsed = value;
    // Reading the one-decimal text back yields the double nearest to it, e.g. 22.46 becomes 22.5.
    std::from_chars(buffer, written.ptr, parsed);
    return parsed;
}

QString oneDecimal(double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    if (written.ec != std::errc())
        return QString::number(value);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

QString realNumber(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    // Plain digits up to 1e21, where a real number's text turns to exponents.
    char buffer[64];
    const auto written =
        std::fabs(value) < 1e21
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
            : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (written.ec != std::errc())
        return QString::number(value);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    // Fixed notation without a precision writes the shortest digits that read back exactly, so
    // 21.0 comes out as "21" and gets ".0" added. Exponent forms such as "1e+21" are left as they
    // are.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QLatin1String(".0");
    return text;
}

} // namespace reportformat
