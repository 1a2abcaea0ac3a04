/*
 * Holds the value the picker shows, both as the owner reports it and as the user changes it. give
 * replaces the current and the last given value only when a report differs from the last one
 * given, while the ring and slider handlers change only the current value and return it for
 * sending. The ring's range comes from the current value's valueA and valueB, and the handle is
 * clamped into that range.
 */
#include "modules/function/sheets/tunable_white_picker.h"

#include <algorithm>
#include <cmath>

namespace tunablewhite {

KelvinRange rangeOf(int lowest, int highest) {
    // Equal or inverted bounds give the default 2000 to 8000 K, so the range always has lowest
    // below highest, which std::clamp in ringTemperature requires.
    if (lowest >= highest)
        return {};
    return {lowest, highest};
}

int roundedKelvin(double kelvin) {
    // Worked example: 2650 becomes 26.5, which rounds to 27 and gives 2700; 2649 becomes 26.49,
    // which rounds to 26 and gives 2600.
    return int(std::round(kelvin / 100.0)) * 100;
}

} // namespace tunablewhite

tunablewhite::KelvinRange TunableWhitePicker::range() const {
    return tunablewhite::rangeOf(m_current.valueA, m_current.valueB);
}

int TunableWhitePicker::ringTemperature() const {
    const tunablewhite::KelvinRange r = range();
    return std::clamp(m_current.temperature, r.lowest, r.highest);
}

bool TunableWhitePicker::give(const TunableWhite &value) {
    // The report is compared with m_lastGiven, not with m_current, so a user's choice survives a
    // repeated report.
    if (value == m_lastGiven)
        return false;
    m_lastGiven = value;
    m_current = value;
    return true;
}

TunableWhite TunableWhitePicker::temperatureChosen(int kelvin) {
    // m_lastGiven is left as it was, so the owner's next report of the old value is still ignored.
    m_current = m_current.copyWith(std::nullopt, kelvin);
    return m_current;
}

TunableWhite TunableWhitePicker::brightnessChosen(double brightness) {
    // The slider's value is rounded to a whole number, for example 42.5 to 43.
    m_current = m_current.copyWith(int(std::round(brightness)));
    return m_current;
}
