#pragma once

// What the settings screens offer: the languages and palettes with the fixed
// labels they are listed under, in list order, and how the "Default"
// language is turned into one with a table when it is saved.

#include "theme/app_palette_variant.h"
#include "translations/src/translation_locale.h"

#include <QString>
#include <QStringList>

namespace settingschoices {

// "English (USA)", ..., "Default": the same in every language.
QString languageLabel(TranslationLocale locale);
// "System", "Light", "Dark", ...
QString paletteLabel(AppPaletteVariant variant);

// Every label in list order (the enums' index order).
QStringList languageLabels();
QStringList paletteLabels();

// The language for a system whose language tag is `tag` ("nl-BE", "de",
// "en-US"): nl_NL for Flemish, else the first language whose name holds the
// tag with "_" for "-", else Default.
TranslationLocale localeForSystemTag(const QString &tag);

// What is stored when `chosen` is saved on a system with that tag.
TranslationLocale localeToSave(TranslationLocale chosen, const QString &systemTag);

} // namespace settingschoices
