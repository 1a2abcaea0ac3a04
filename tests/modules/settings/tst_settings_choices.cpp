// The labels of the settings lists and the language stored for "Default".
#include "modules/settings/settings_choices.h"

#include <QTest>

using namespace settingschoices;

// Qt Test runs each private slot as one case, and it runs systemTag once for every row that
// systemTag_data adds.
class TestSettingsChoices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelsInListOrder();
    void systemTag_data();
    void systemTag();
    void onlyDefaultIsWorkedOut();
};

void TestSettingsChoices::labelsInListOrder() {
    // Both lists are compared whole, in order, so adding, dropping or moving a label fails here.
    // Default comes last among the languages, but System comes first among the palettes.
    QCOMPARE(languageLabels(),
             (QStringList{"English (USA)", "Chinese (CN)", "French (FR)", "Dutch (NL)",
                          "German (DE)", "Greek (GR)", "Hungarian (HU)", "Italian (IT)",
                          "Polish (PL)", "Russian (RU)", "Slovak (SK)", "Default"}));
    QCOMPARE(paletteLabels(), (QStringList{"System", "Light", "Dark", "Grey", "Green", "Pink",
                                           "Yellow", "Purple", "Brown"}));
    // Each label belongs to its value, in the enums' order.
    QCOMPARE(languageLabel(TranslationLocale::Default), QStringLiteral("Default"));
    QCOMPARE(languageLabel(TranslationLocale::nl_NL), QStringLiteral("Dutch (NL)"));
    // Palette labels differ from the enum names, for example VimoDark reads Green. The check
    // therefore goes from the value to its label.
    QCOMPARE(paletteLabel(AppPaletteVariant::VimoDark), QStringLiteral("Green"));
    QCOMPARE(paletteLabel(AppPaletteVariant::FenwaClassic), QStringLiteral("Brown"));
}

void TestSettingsChoices::systemTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<TranslationLocale>("stored");
    // Only the Dutch tag crosses regions. fr-BE and en-GB stay Default even though French (FR) and
    // English (USA) have tables, while bare tags like de and sk do map to their locale.
    QTest::newRow("Flemish reads Dutch") << "nl-BE" << TranslationLocale::nl_NL;
    QTest::newRow("Dutch") << "nl-NL" << TranslationLocale::nl_NL;
    QTest::newRow("Belgian French has no table") << "fr-BE" << TranslationLocale::Default;
    QTest::newRow("English (USA)") << "en-US" << TranslationLocale::en_US;
    QTest::newRow("British English has no table") << "en-GB" << TranslationLocale::Default;
    QTest::newRow("a bare language") << "de" << TranslationLocale::de_DE;
    QTest::newRow("a bare language, last in the list") << "sk" << TranslationLocale::sk_SK;
    QTest::newRow("with underscores already") << "zh_CN" << TranslationLocale::zh_CN;
    // Parts of the enum's printed name ("TranslationLocale.") are no language.
    QTest::newRow("Catalan") << "ca" << TranslationLocale::Default;
    QTest::newRow("Slovenian") << "sl" << TranslationLocale::Default;
    // An empty tag gives Default rather than failing.
    QTest::newRow("no tag at all") << "" << TranslationLocale::Default;
}

void TestSettingsChoices::systemTag() {
    QFETCH(QString, tag);
    QFETCH(TranslationLocale, stored);
    // The two calls must agree. When Default is the choice, localeToSave works the tag out just as
    // localeForSystemTag does.
    QCOMPARE(localeForSystemTag(tag), stored);
    QCOMPARE(localeToSave(TranslationLocale::Default, tag), stored);
}

// Any choice other than Default is saved unchanged, even though nl-BE would otherwise be worked
// out as nl_NL.
void TestSettingsChoices::onlyDefaultIsWorkedOut() {
    for (TranslationLocale locale : allTranslationLocales) {
        if (locale != TranslationLocale::Default)
            QCOMPARE(localeToSave(locale, QStringLiteral("nl-BE")), locale);
    }
}

// The cases run without an application object.
QTEST_APPLESS_MAIN(TestSettingsChoices)
#include "support/test_metatypes.h"
#include "tst_settings_choices.moc"
