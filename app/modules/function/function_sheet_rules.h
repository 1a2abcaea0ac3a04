#pragma once

// What the relay, dimmer and motor sheets show for a report: whether the
// switch is on, the dimmer slider's level (which a repeated report does not
// move), and the motor bar's glyphs, enabled parts and centre text.

#include "protocol/src/models/motor_config.h"
#include "protocol/src/models/reports/report.h"
#include "protocol/src/models/reports/report_values.h"

#include <QString>

#include <optional>

class ReportTexts;

namespace functionsheet {

// On for a relay or mood report of state 255; off for anything else or none.
bool relayOn(const Report *report);

// The level of a dimmer report; 0 for any other report or none.
int dimmerLevel(const Report *report);

// A slider's value as a whole level: halves away from zero.
int roundedLevel(double value);

// The dimmer sheet's slider: it follows the reported level only when that
// level changes, so that the same report again (after every reconnection)
// leaves the slider where the user let it go.
class DimmerLevel {
public:
    explicit DimmerLevel(int reported = 0)
        : m_displayed(reported)
        , m_reported(reported) {}

    int displayed() const noexcept { return m_displayed; }
    // True when the slider moved.
    bool follow(int reported);
    // The user let go at `value`: the level shown and sent.
    int release(double value);

private:
    int m_displayed;
    int m_reported;
};

// Glyphs of the icon font.
constexpr int kRunningGlyph = 0xE81C;
constexpr int kWindGlyph = 0xE826;
constexpr int kAutoProtectionGlyph = 0xE837;
// The glyph of a configured arrow; 0 for none.
int motorIconGlyph(MotorIcon icon);

struct MotorBarParts {
    int leftGlyph = 0; // 0: no glyph
    int rightGlyph = 0;
    bool leftEnabled = false;
    bool rightEnabled = false;
    bool centreEnabled = false;
    QString centreText;

    friend bool operator==(const MotorBarParts &, const MotorBarParts &) = default;
};

// The bar's three parts for `motor`: left moves down (towards 100), right
// up (towards 0). Without a configuration the outer parts show the plain
// down and up arrows. `enabled` false disables all three. The centre reads
// the position as the configuration's level indication asks, else the
// start or stop text.
MotorBarParts motorBar(const Motor &motor, const std::optional<MotorConfig> &config, bool enabled,
                       const ReportTexts &texts, const QString &startText, const QString &stopText);

} // namespace functionsheet
