#pragma once

#include "translations/src/translation_key.h"
#include "translations/src/translation_locale.h"
#include "utils/printable_error.h"

// A table holds a blank text for a key: a fault in the table, reported to the
// screen that asked rather than shown as an empty label.
class TranslationEmptyException : public PrintableError {
public:
    TranslationEmptyException(TranslationLocale locale, TranslationKey key)
        : PrintableError(QLatin1String("TranslationEmptyException{locale: ") +
                         translationLocaleToString(locale) + QLatin1String(", key: ") +
                         translationKeyToString(key) + QLatin1Char('}'))
        , m_locale(locale)
        , m_key(key) {}

    TranslationLocale locale() const { return m_locale; }
    TranslationKey key() const { return m_key; }

private:
    TranslationLocale m_locale;
    TranslationKey m_key;
};
