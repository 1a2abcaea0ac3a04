/*
 * Maps each language and palette value to its label through fixed tables and lists the labels in
 * table order for the pickers. It also turns the Default language into a concrete one taken from
 * the system's language tag, which is what gets saved.
 */
#include "modules/settings/settings_choices.h"

#include "protocol/src/models/enum_table.h"

#include <array>

namespace settingschoices {

namespace {

struct LanguageRow {
    TranslationLocale value;
    const char *label;
};

// Default is the last row, so it is also the last entry of languageLabels().
constexpr std::array<LanguageRow, 12> languageRows{{
    {TranslationLocale::en_US, "English (USA)"},
    {TranslationLocale::zh_CN, "Chinese (CN)"},
    {TranslationLocale::fr_FR, "French (FR)"},
    {TranslationLocale::nl_NL, "Dutch (NL)"},
    {TranslationLocale::de_DE, "German (DE)"},
    {TranslationLocale::el_GR, "Greek (GR)"},
    {TranslationLocale::hu_HU, "Hungarian (HU)"},
    {TranslationLocale::it_IT, "Italian (IT)"},
    {TranslationLocale::pl_PL, "Polish (PL)"},
    {TranslationLocale::ru_RU, "Russian (RU)"},
    {TranslationLocale::sk_SK, "Slovak (SK)"},
    {TranslationLocale::Default, "Default"},
}};
// Compilation stops when enumtable::inDeclarationOrder rejects this row order; the palette table
// below is checked the same way.
static_assert(enumtable::inDeclarationOrder(languageRows));

struct PaletteRow {
    AppPaletteVariant value;
    const char *label;
};

constexpr std::array<PaletteRow, 9> paletteRows{{
    {AppPaletteVariant::System, "System"},
    {AppPaletteVariant::BrelvoLight, "Light"},
    {AppPaletteVariant::BrelvoDark, "Dark"},
    {AppPaletteVariant::TavorBlackDark, "Grey"},
    {AppPaletteVariant::VimoDark, "Green"},
    {AppPaletteVariant::TavorWhite, "Pink"},
    {AppPaletteVariant::TavorGold, "Yellow"},
    {AppPaletteVariant::TavorGrey, "Purple"},
    {AppPaletteVariant::FenwaClassic, "Brown"},
}};
static_assert(enumtable::inDeclarationOrder(paletteRows));

} // namespace

QString languageLabel(TranslationLocale locale) {
    // The label comes from the table row that enumtable::rowOf finds for the locale.
    return QLatin1String(enumtable::rowOf(languageRows, locale).label);
}

QString paletteLabel(AppPaletteVariant variant) {
    return QLatin1String(enumtable::rowOf(paletteRows, variant).label);
}

QStringList languageLabels() {
    // The labels keep the table's row order.
    QStringList labels;
    for (const LanguageRow &row : languageRows)
        labels.append(QLatin1String(row.label));
    return labels;
}

QStringList paletteLabels() {
    QStringList labels;
    for (const PaletteRow &row : paletteRows)
        labels.append(QLatin1String(row.label));
    return labels;
}

TranslationLocale localeForSystemTag(const QString &tag) {
    // The tag is trimmed and its hyphens become underscores, so " fr-FR " is searched as "fr_FR".
    QString wanted = tag.trimmed();
    wanted.replace(u'-', u'_');
    // Belgian Dutch is mapped to the Dutch locale before any search.
    if (wanted == QLatin1String("nl_BE"))
        return TranslationLocale::nl_NL;
    // An empty tag would be part of every name. Only the name itself is
    // searched, not its "TranslationLocale." prefix, so that a tag such as
    // "ca" or "la" is not taken for English.
    if (wanted.isEmpty())
        return TranslationLocale::Default;
    // The first locale in allTranslationLocales whose name contains the tag wins, so a bare
    // language part such as "fr" matches too. Default is never found by the search and comes back
    // only as the fallback.
    for (TranslationLocale locale : allTranslationLocales) {
        if (locale != TranslationLocale::Default && translationLocaleName(locale).contains(wanted))
            return locale;
    }
    return TranslationLocale::Default;
}

TranslationLocale localeToSave(TranslationLocale chosen, const QString &systemTag) {
    // Only Default is resolved through the system tag; a language the user chose is saved
    // unchanged.
    return chosen == TranslationLocale::Default ? localeForSystemTag(systemTag) : chosen;
}

} // namespace settingschoices
