/*
 * Pure functions that turn a report, a motor and its configuration into what the relay, dimmer and
 * motor sheets draw. DimmerLevel is the only part that keeps state, holding the last reported
 * level and the level shown. relayOn and dimmerLevel check the report's kind before casting, so a
 * null report or one of another kind reads as off or 0. motorBar feeds each configured arrow
 * through motorIconGlyph, then swaps in the running glyph on the side the motor moves towards.
 */
#include "modules/function/function_sheet_rules.h"

#include "protocol/src/models/reports/reports.h"

#include <cmath>

namespace functionsheet {

bool relayOn(const Report *report) {
    // The kind check guards the static_cast below; a mood report is read as the same StateReport
    // as a relay.
    if (!report || (report->kind() != ReportKind::Relay && report->kind() != ReportKind::Mood))
        return false;
    // Only exactly 255 is on; any other state, for example 128, is off.
    return static_cast<const StateReport *>(report)->state() == 255;
}

int dimmerLevel(const Report *report) {
    if (!report || report->kind() != ReportKind::Dimmer)
        return 0;
    return static_cast<const DimmerReport *>(report)->dimmer().level;
}

int roundedLevel(double value) {
    return int(std::round(value));
}

// Compares against the last reported level, not the shown one. If 30 was reported and
// release(40.6) shows 41, then follow(30) returns false and the slider stays at 41; only
// follow(35) moves it.
bool DimmerLevel::follow(int reported) {
    if (reported == m_reported)
        return false;
    m_reported = reported;
    m_displayed = reported;
    return true;
}

// m_reported stays as it was, so a repeat of the old report still counts as unchanged.
int DimmerLevel::release(double value) {
    m_displayed = roundedLevel(value);
    return m_displayed;
}

int motorIconGlyph(MotorIcon icon) {
    switch (icon) {
    case MotorIcon::NONE:
        return 0;
    // Up and plus share one glyph, as do down and minus.
    case MotorIcon::UP:
    case MotorIcon::PLUS:
        return 0xE82F;
    case MotorIcon::DOWN:
    case MotorIcon::MIN:
        return 0xE833;
    case MotorIcon::LEFT:
        return 0xE834;
    case MotorIcon::RIGHT:
        return 0xE830;
    case MotorIcon::OPEN_HORIZONTAL:
        return 0xE831;
    case MotorIcon::CLOSE_HORIZONTAL:
        return 0xE832;
    case MotorIcon::OPEN_VERTICAL:
        return 0xE82D;
    case MotorIcon::CLOSE_VERTICAL:
        return 0xE82E;
    case MotorIcon::ROTATE_CLOCKWISE:
        return 0xE836;
    case MotorIcon::ROTATE_COUNTER_CLOCKWISE:
        return 0xE835;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

MotorBarParts motorBar(const Motor &motor, const std::optional<MotorConfig> &config, bool enabled,
                       const ReportTexts &texts, const QString &startText,
                       const QString &stopText) {
    MotorBarParts parts;
    // The hundred arrow drives the left part and the zero arrow the right; an arrow set to NONE
    // gives that side no glyph and disables it.
    const MotorIcon down = config ? config->hundredArrow : MotorIcon::DOWN;
    const MotorIcon up = config ? config->zeroArrow : MotorIcon::UP;
    const bool downPossible = down != MotorIcon::NONE;
    const bool upPossible = up != MotorIcon::NONE;
    const bool running = motor.state == MotorState::RUNNING;
    // The running glyph replaces the arrow only on the side the motor is moving towards; a stopped
    // motor keeps both arrows.
    parts.leftGlyph = downPossible && running && motor.direction == MotorDirection::DOWN
                          ? kRunningGlyph
                          : motorIconGlyph(down);
    parts.rightGlyph = upPossible && running && motor.direction == MotorDirection::UP
                           ? kRunningGlyph
                           : motorIconGlyph(up);
    parts.leftEnabled = enabled && downPossible;
    parts.rightEnabled = enabled && upPossible;
    parts.centreEnabled = enabled;
    parts.centreText = motor.getDisplayValueBasedOnLevelIndication(config, texts);
    // A text of only spaces counts as empty, so the centre then offers stop while the motor runs
    // and start otherwise.
    if (parts.centreText.trimmed().isEmpty())
        parts.centreText = running ? stopText : startText;
    return parts;
}

} // namespace functionsheet
