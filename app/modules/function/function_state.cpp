/*
 * Builds and copies the value a card shows. initial fills it from the function and its category.
 * copyWith and copyWithMandatoryCustomIconPath return changed copies and leave the original as it
 * was. operator== decides whether a new state differs from the old one.
 */
#include "modules/function/function_state.h"

int functionglyph::forCategory(FunctionCategory category) {
    switch (category) {
    case FunctionCategory::LIGHTS:
        return lights;
    case FunctionCategory::DEVICES:
        return devices;
    case FunctionCategory::MOODS:
        return moods;
    case FunctionCategory::MOTORS:
        // Motors start on the down glyph; functionglyph::forMotor gives the up glyph for a motor
        // whose position counts as up.
        return motorDown;
    case FunctionCategory::SENSORS:
        return sensors;
    case FunctionCategory::AUDIO:
        return audio;
    case FunctionCategory::CAMERA:
        return camera;
    case FunctionCategory::CONTROL:
        return control;
    case FunctionCategory::CLOCK:
        return clock;
    case FunctionCategory::THERMOSTAT:
        return thermostat;
    // These three fall through to the shared fallback glyph after the switch.
    case FunctionCategory::ALL:
    case FunctionCategory::ENERGY:
    case FunctionCategory::UNKNOWN:
        break;
    }
    return other;
}

FunctionState FunctionState::initial(const VexoFunction &function) {
    FunctionState state;
    state.function = function;
    state.name = function.name;
    state.category = function.category();
    state.icon = functionglyph::forCategory(state.category);
    return state;
}

// Every field is replaced only when its change is present. iconText and customIconPath are
// assigned as optionals, but only while engaged, so an absent change never clears them.
FunctionState FunctionState::copyWith(const Changes &changes) const {
    FunctionState next = *this;
    if (changes.loading)
        next.loading = *changes.loading;
    if (changes.active)
        next.active = *changes.active;
    if (changes.unlocked)
        next.unlocked = *changes.unlocked;
    if (changes.statusText)
        next.statusText = *changes.statusText;
    if (changes.iconText)
        next.iconText = changes.iconText;
    // A null report pointer keeps the previous report.
    if (changes.report)
        next.report = changes.report;
    if (changes.icon)
        next.icon = *changes.icon;
    if (changes.customIconPath)
        next.customIconPath = changes.customIconPath;
    return next;
}

// Unlike copyWith, a nullopt here does clear the card icon.
FunctionState FunctionState::copyWithMandatoryCustomIconPath(std::optional<QString> path) const {
    FunctionState next = *this;
    next.customIconPath = std::move(path);
    return next;
}

bool operator==(const FunctionState &a, const FunctionState &b) {
    // Two reports count as equal when they are the same object or compare equal by value; a report
    // on only one side makes the states differ.
    const bool sameReport = a.report && b.report ? a.report == b.report || *a.report == *b.report
                                                 : !a.report && !b.report;
    return sameReport && a.function == b.function && a.loading == b.loading &&
           a.active == b.active && a.name == b.name && a.category == b.category &&
           a.unlocked == b.unlocked && a.statusText == b.statusText && a.iconText == b.iconText &&
           a.icon == b.icon && a.customIconPath == b.customIconPath;
}
