/*
 * Maps function categories to overview glyphs and turns category and room names into section
 * titles through capitalizeFirst.
 */
#include "modules/main/rooms/group_tabs.h"

#include "models/function_category_translate.h"
#include "utils/text_helpers.h"

namespace grouptabs {

char16_t categoryGlyph(FunctionCategory category) {
    switch (category) {
    case FunctionCategory::LIGHTS:
        return u'\xE80C';
    case FunctionCategory::DEVICES:
        return u'\xE868';
    case FunctionCategory::MOODS:
        return u'\xE80B';
    case FunctionCategory::MOTORS:
        return u'\xE812';
    case FunctionCategory::SENSORS:
        return u'\xE83A';
    case FunctionCategory::AUDIO:
        return u'\xE862';
    case FunctionCategory::CAMERA:
        return u'\xE860';
    case FunctionCategory::CONTROL:
        return u'\xE86A';
    case FunctionCategory::CLOCK:
        return u'\xE85D';
    case FunctionCategory::THERMOSTAT:
        return u'\xE80E';
    // Every category not listed above gets the same fallback glyph.
    default:
        return u'\xE849';
    }
}

QString categorySectionTitle(FunctionCategory category, const TranslationService &translations) {
    // The category is translated first, so the capitalisation applies to the translated name.
    return capitalizeFirst(translate(category, translations));
}

QString roomSectionTitle(const QString &room) {
    return capitalizeFirst(room);
}

} // namespace grouptabs
