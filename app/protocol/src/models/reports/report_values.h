#pragma once

// The typed values that reports carry. All are plain values: copied freely,
// equal when all their fields are.

#include "protocol/src/models/motor_config.h"
#include "protocol/src/models/reports/report_enums.h"
#include "protocol/src/utils/monotonic_clock.h"
#include "protocol/src/utils/report_texts.h"

#include <QString>

#include <optional>

struct Dimmer {
    int level = 0;

    friend bool operator==(const Dimmer &, const Dimmer &) = default;
};

struct Ventilation {
    int level = 0;

    friend bool operator==(const Ventilation &, const Ventilation &) = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

struct TunableWhite {
    int temperature = 0; // kelvin
    int brightness = 0;
    int valueA = 0; // the lowest colour temperature offered, kelvin
    int valueB = 0; // the highest colour temperature offered, kelvin

    TunableWhite copyWith(std::optional<int> brightness = std::nullopt,
                          std::optional<int> temperature = std::nullopt) const;

    friend bool operator==(const TunableWhite &, const TunableWhite &) = default;
};

struct Motor {
    static constexpr int maxPositionUp = 0;
    static constexpr int minPositionDown = 100;

    MotorDirection direction = MotorDirection::UP;
    MotorState state = MotorState::IDLE;
    AutoProtection autoProtection = AutoProtection::NOT_CONFIGURED;
    WindProtection windProtection = WindProtection::NOT_CONFIGURED;
    std::optional<int> target;
    std::optional<int> position;
    int runningTime = 0; // milliseconds for the whole travel from position to target
    // When this value was made, in ms of monotonicNowMs(): the estimate of a
    // moving motor counts from here.
    qint64 lastUpdated = 0;

    // `position` while running, else `target`.
    std::optional<int> currentPosition() const;
    // Milliseconds per percent of travel; 0 when position equals target.
    double timePerPercent() const;
    bool isMinOrMax() const;

    // A copy at a new position, made now.
    Motor copyWith(std::optional<int> position, qint64 now = monotonicNowMs()) const;

    // The card's status text. Without a configuration, 0 shows "Up" and 100
    // "Down"; a configuration brings its own end positions and texts.
    QString getDisplayValue(const ReportTexts &texts,
                            const std::optional<MotorConfig> &config = std::nullopt) const;
    // As the configuration's level indication asks: every position, only the
    // end positions, or nothing (a single space).
    QString getDisplayValueBasedOnLevelIndication(const std::optional<MotorConfig> &config,
                                                  const ReportTexts &texts) const;

    friend bool operator==(const Motor &, const Motor &) = default;
};

struct Sensor {
    int measured = 0; // raw; 0.1 K for thermostats
    int target = 0;   // raw; 0.1 K for thermostats
    int value3 = 0;
    int value4 = 0;
    int extraValue = 0; // 0 when the body has none
    int value5 = 0;
    Preset preset = Preset::MANUAL;
    SensorMode mode = SensorMode::NONE;
    SpeedMode speedMode = SpeedMode::NONE;
    bool isOn = false;
    int flags = 0;
    qint32 pulseValue = 0; // 0 when the body has none

    // Degrees Celsius, rounded to one decimal.
    double measuredTemperature() const;
    double targetTemperature() const;

    friend bool operator==(const Sensor &, const Sensor &) = default;
};

struct Audio {
    int state = 0;
    int volume = 0;
    int extra = 0;
    int titleLength = 0;
    QString title;
    int lineOneLength = 0;
    QString trackLineOne;
    int lineTwoLength = 0;
    QString trackLineTwo;

    friend bool operator==(const Audio &, const Audio &) = default;
};

struct SensorError {
    QString text;

    friend bool operator==(const SensorError &, const SensorError &) = default;
};

// The error a sensor reports in place of a measured value ("7FFF" is
// "data?"), or nothing when `raw` is a value.
std::optional<SensorError> parseError(int raw);

namespace reportformat {

// `value` rounded to one decimal the way "%.1f" rounds it.
double roundedToOneDecimal(double value);
// "21.5", "21.0": always exactly one decimal.
QString oneDecimal(double value);
// The shortest text that reads back as `value`, with at least one decimal:
// 21 gives "21.0", 21.55 stays "21.55".
QString realNumber(double value);

} // namespace reportformat
