#pragma once

// The user-visible name of a function category.

#include "protocol/src/models/function_category.h"
#include "translations/src/translation_key.h"

#include <QString>

class TranslationService;

TranslationKey translationKeyOf(FunctionCategory category);

// The category's name in the service's current language.
QString translate(FunctionCategory category, const TranslationService &translationService);
