/*
 * Maps each function category to its translation key, then looks that key up in the current
 * language.
 */
#include "models/function_category_translate.h"

#include "translations/src/translation_service.h"

TranslationKey translationKeyOf(FunctionCategory category) {
    // The switch has no default, so compilers can warn when an enumerator is left out.
    switch (category) {
    case FunctionCategory::ALL:
        return TranslationKey::vexoFunctionCategoryAll;
    case FunctionCategory::LIGHTS:
        return TranslationKey::vexoFunctionCategoryLights;
    case FunctionCategory::DEVICES:
        return TranslationKey::vexoFunctionCategoryDevices;
    case FunctionCategory::MOODS:
        return TranslationKey::vexoFunctionCategoryMoods;
    case FunctionCategory::MOTORS:
        return TranslationKey::vexoFunctionCategoryMotors;
    case FunctionCategory::SENSORS:
        return TranslationKey::vexoFunctionCategorySensors;
    case FunctionCategory::AUDIO:
        return TranslationKey::vexoFunctionCategoryAudio;
    case FunctionCategory::CAMERA:
        return TranslationKey::vexoFunctionCategoryCamera;
    case FunctionCategory::CONTROL:
        return TranslationKey::vexoFunctionCategoryControl;
    case FunctionCategory::CLOCK:
        return TranslationKey::vexoFunctionCategoryClock;
    case FunctionCategory::THERMOSTAT:
        return TranslationKey::vexoFunctionCategoryThermostat;
    case FunctionCategory::ENERGY:
        return TranslationKey::vexoFunctionCategoryEnergy;
    // UNKNOWN, and any out-of-range value cast to the enum, falls through to the generic key
    // below.
    case FunctionCategory::UNKNOWN:
        break;
    }
    return TranslationKey::vexoFunctionCategoryUnknown;
}

QString translate(FunctionCategory category, const TranslationService &translationService) {
    return translationService.translate(translationKeyOf(category));
}
