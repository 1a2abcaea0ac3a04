// The meta-type declarations that several test files of one folder need for
// their data columns. Declared once here: two declarations of one type in
// one translation unit (the folder's files share one in a unity build) are
// an error.
#pragma once

#include "persistence/typed_value.h"
#include "protocol/src/models/function_category.h"
#include "theme/app_palette_variant.h"
#include "translations/src/translation_key.h"
#include "translations/src/translation_locale.h"

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(AppPaletteVariant)
Q_DECLARE_METATYPE(FunctionCategory)
Q_DECLARE_METATYPE(TranslationKey)
Q_DECLARE_METATYPE(TranslationLocale)
Q_DECLARE_METATYPE(TypedValue)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)
