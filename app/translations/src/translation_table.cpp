/*
 * Finds entries in locale tables and builds the shipped set of tables once.
 */
#include "translations/src/translation_table.h"

#include <algorithm>

const TranslationEntry *findTranslation(TranslationTable table, TranslationKey key) {
    const std::size_t index = translationKeyIndex(key);
    // Fast path: a complete table holds key i at index i. Otherwise the linear scan returns the
    // first entry that matches.
    if (index < table.size() && table[index].key == key)
        return &table[index];
    const auto it = std::find_if(table.begin(), table.end(),
                                 [key](const TranslationEntry &entry) { return entry.key == key; });
    return it == table.end() ? nullptr : &*it;
}

const TranslationTables &shippedTranslationTables() {
    // Built on the first call. The empty span at Default's index makes every Default lookup miss.
    static const TranslationTables tables = {
        enUsTranslations(), zhCnTranslations(), frFrTranslations(), nlNlTranslations(),
        deDeTranslations(), elGrTranslations(), huHuTranslations(), itItTranslations(),
        plPlTranslations(), ruRuTranslations(), skSkTranslations(), TranslationTable{},
    };
    return tables;
}
