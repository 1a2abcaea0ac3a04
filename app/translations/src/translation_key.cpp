/*
 * Maps translation keys to and from their spelled names. The name table is expanded from the same
 * key list as the enum, so entry i names the enumerator whose value is i.
 */
#include "translations/src/translation_key.h"

#include <QHash>

#include <array>

namespace {

constexpr std::array<const char *, translationKeyCount> keyNames = {
#define FENWA_TRANSLATION_KEY_NAME(name) #name,
    FENWA_TRANSLATION_KEYS(FENWA_TRANSLATION_KEY_NAME)
#undef FENWA_TRANSLATION_KEY_NAME
};

} // namespace

const char *translationKeyName(TranslationKey key) {
    return keyNames[translationKeyIndex(key)];
}

QString translationKeyToString(TranslationKey key) {
    return QLatin1String("TranslationKey.") + QLatin1String(translationKeyName(key));
}

// The reverse map is built once, on first use, from the same table. Lookup is exact and
// case-sensitive, and an unknown or empty name gives nullopt.
std::optional<TranslationKey> translationKeyFromName(QStringView name) {
    static const QHash<QString, TranslationKey> byName = [] {
        QHash<QString, TranslationKey> map;
        map.reserve(qsizetype(translationKeyCount));
        for (std::size_t i = 0; i < translationKeyCount; ++i)
            map.insert(QLatin1String(keyNames[i]), static_cast<TranslationKey>(i));
        return map;
    }();
    const auto it = byName.constFind(name.toString());
    if (it == byName.constEnd())
        return std::nullopt;
    return *it;
}
