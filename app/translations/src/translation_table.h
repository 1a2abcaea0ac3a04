#pragma once

#include "translations/src/translation_key.h"
#include "translations/src/translation_locale.h"

#include <array>
#include <span>
#include <string_view>

// One text of a table. The texts are UTF-16 literals so that a lookup can hand
// them to QString without converting or allocating.
struct TranslationEntry {
    TranslationKey key;
    std::u16string_view text;
};

// A locale's table: its entries in key order.
using TranslationTable = std::span<const TranslationEntry>;

// One table per locale, by locale index; Default's is empty.
using TranslationTables = std::array<TranslationTable, translationLocaleCount>;

// The entry for key, or nullptr. A complete table holds each key at the key's
// own index, so this is a single step; a partial table is searched.
const TranslationEntry *findTranslation(TranslationTable table, TranslationKey key);

// The tables compiled into the application.
const TranslationTables &shippedTranslationTables();

// True when the table holds every key once, in key order: the shape every
// shipped table must have (checked at compile time beside each table).
constexpr bool isCompleteTranslationTable(TranslationTable table) {
    if (table.size() != translationKeyCount)
        return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (translationKeyIndex(table[i].key) != i)
            return false;
    }
    return true;
}

// The shipped tables, one per language.
TranslationTable enUsTranslations();
TranslationTable zhCnTranslations();
TranslationTable frFrTranslations();
TranslationTable nlNlTranslations();
TranslationTable deDeTranslations();
TranslationTable elGrTranslations();
TranslationTable huHuTranslations();
TranslationTable itItTranslations();
TranslationTable plPlTranslations();
TranslationTable ruRuTranslations();
TranslationTable skSkTranslations();
