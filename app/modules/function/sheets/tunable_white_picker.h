#pragma once

// The white picker of a tunable-white light: a kelvin ring between the
// light's lowest and highest colour temperature, and a brightness slider.
// The owner gives the reported value on every redraw; the picker follows it
// only when it differs from the last one given, so a repeated report leaves
// what the user chose in place.

#include "protocol/src/models/reports/report_values.h"

#include <optional>

namespace tunablewhite {

constexpr int defaultLowest = 2000;
constexpr int defaultHighest = 8000;

struct KelvinRange {
    int lowest = defaultLowest;
    int highest = defaultHighest;

    friend bool operator==(const KelvinRange &, const KelvinRange &) = default;
};

// The ring's range from a report's bounds. Bounds that leave no range (a
// device that fills neither reports 0 and 0) give 2000 to 8000 K.
KelvinRange rangeOf(int lowest, int highest);

// A ring value as sent and shown: the nearest 100 K, halves away from zero.
int roundedKelvin(double kelvin);

} // namespace tunablewhite

class TunableWhitePicker {
public:
    explicit TunableWhitePicker(const TunableWhite &given)
        : m_current(given)
        , m_lastGiven(given) {}

    const TunableWhite &current() const noexcept { return m_current; }
    tunablewhite::KelvinRange range() const;
    // Where the ring's handle stands: the current temperature, inside the range.
    int ringTemperature() const;

    // True when the picker took the owner's value.
    bool give(const TunableWhite &value);
    // The ring let go at `kelvin` (already rounded): the value to send.
    TunableWhite temperatureChosen(int kelvin);
    // The brightness slider let go at `brightness` (0 to 100): the value to send.
    TunableWhite brightnessChosen(double brightness);

private:
    TunableWhite m_current;
    TunableWhite m_lastGiven;
};
