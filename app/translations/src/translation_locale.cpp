/*
 * Converts TranslationLocale values to and from their stored names through one name table, which
 * is indexed by the enum's underlying value.
 */
#include "translations/src/translation_locale.h"

namespace {

// The order of these names must match the enum. For example, el_GR has index 5 and so maps to the
// sixth name.
constexpr std::array<const char *, translationLocaleCount> localeNames = {
    "en_US", "zh_CN", "fr_FR", "nl_NL", "de_DE", "el_GR",
    "hu_HU", "it_IT", "pl_PL", "ru_RU", "sk_SK", "Default",
};

} // namespace

QString translationLocaleName(TranslationLocale locale) {
    return QLatin1String(localeNames[translationLocaleIndex(locale)]);
}

QString translationLocaleToString(TranslationLocale locale) {
    return QLatin1String("TranslationLocale.") + translationLocaleName(locale);
}

// A name with different case, or an unknown name, gives nullopt.
std::optional<TranslationLocale> translationLocaleFromName(QStringView name) {
    for (const TranslationLocale locale : allTranslationLocales) {
        if (name == QLatin1String(localeNames[translationLocaleIndex(locale)]))
            return locale;
    }
    return std::nullopt;
}
