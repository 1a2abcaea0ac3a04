#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// User-interface languages, in their fixed index order. Every value but
// Default has a table; Default answers in English.
enum class TranslationLocale {
    en_US,
    zh_CN,
    fr_FR,
    nl_NL,
    de_DE,
    el_GR,
    hu_HU,
    it_IT,
    pl_PL,
    ru_RU,
    sk_SK,
    Default,
};

inline constexpr std::array<TranslationLocale, 12> allTranslationLocales = {
    TranslationLocale::en_US, TranslationLocale::zh_CN, TranslationLocale::fr_FR,
    TranslationLocale::nl_NL, TranslationLocale::de_DE, TranslationLocale::el_GR,
    TranslationLocale::hu_HU, TranslationLocale::it_IT, TranslationLocale::pl_PL,
    TranslationLocale::ru_RU, TranslationLocale::sk_SK, TranslationLocale::Default,
};

inline constexpr std::size_t translationLocaleCount = allTranslationLocales.size();

constexpr std::size_t translationLocaleIndex(TranslationLocale locale) {
    return static_cast<std::size_t>(locale);
}

// The value's name, as the store keeps it: "en_US", ..., "Default".
QString translationLocaleName(TranslationLocale locale);

// The printed form: "TranslationLocale." + name.
QString translationLocaleToString(TranslationLocale locale);

std::optional<TranslationLocale> translationLocaleFromName(QStringView name);
