/*
 * Provides the Slovak text for every TranslationKey as one constant table built by the compiler.
 * The about page is first assembled by aboutlinks::join from markdown pieces and the site host and
 * paths. It is then stored under aboutMarkDownText like any other entry. A static_assert checks
 * the table with isCompleteTranslationTable before skSkTranslations hands it out, so nothing here
 * does work at run time beyond returning the table.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto skSkAboutText = aboutlinks::join(
    u"**Vyhlásenie o ochrane súkromia**\n\n"
    u"Ako spracúvame vaše údaje, si prečítajte v našom [vyhlásení o ochrane súkromia](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Podmienky používania**\n\n"
    u"Používaním tejto aplikácie súhlasíte s našimi [podmienkami používania](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**O aplikácii**\n\n"
    u"S aplikáciou KORVANE BRELVO ovládate svoju inštaláciu KORVANE doma, v kancelárii alebo v "
    u"budove: osvetlenie, tienenie, klímu, audio, kamery a energiu, lokálne alebo cez KORVANE "
    u"Cloud.\n\n"
    u"**Vo vývoji**\n\n"
    u"- Grafy teploty a energie (budúca verzia)\n"
    u"- Údaje z digitálneho elektromera, podľa vašej krajiny (už podporované pre BE a NL)\n\n"
    u"**Hlavné funkcie**\n\n"
    u"- Jedna aplikácia na všetko\n"
    u"- Funguje súčasne na mobilných zariadeniach s Androidom aj iOS\n"
    u"- Viacero farebných motívov\n"
    u"- Používatelia si vytvárajú vlastné obľúbené položky a pripínajú ich na nástenku\n"
    u"- Používateľ môže meniť poradie svojich obľúbených položiek\n"
    u"- Jednoduché prepínanie medzi viacerými inštaláciami (miestami)\n"
    u"- Správa energie (informácie o energii, fotovoltika, nabíjanie elektromobilov...; vyžaduje "
    u"voliteľný hardvér)\n\n"
    u"**Zdroje a licencie**\n\n"
    u"- Ikony a ilustrácie: vytvorené pre túto aplikáciu, podľa [podmienok používania](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, pod licenciou [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, pod [licenciou MIT](https://opensource.org/licenses/MIT)\n");

// Pairs each TranslationKey with its Slovak string; the keys are named unqualified through the
// using enum above. The about text enters through aboutlinks::view of skSkAboutText. That object
// has static storage, so the view it yields stays valid for the whole run. Some strings end in a
// space or a colon, such as the terms prefix and the PIN prompt for an installation, and those
// characters are part of the stored text. Version numbers and country codes are written out
// literally in each language's table, so changing one means editing every table.
constexpr TranslationEntry skSkEntries[] = {
    {setupWelcomeTitle, u"Vitajte!"},
    {setupWelcomeText, u"Vitajte v aplikácii KORVANE BRELVO. Zo svojho mobilného zariadenia môžete "
                       u"ovládať svoju inštaláciu KORVANE doma, v kancelárii alebo v budove. Ak "
                       u"ešte nemáte inštaláciu ani účet, vyskúšajte demo verziu."},
    {setupWelcomeDemoButton, u"Vyskúšať demo verziu"},
    {setupNextButton, u"Ďalej"},
    {setupLocalCloudTitle, u"Máte aktívny účet KORVANE Cloud?"},
    {setupLocalCloudText, u"KORVANE Cloud zaručuje jednoduché a rýchle nastavenie pripojenia medzi "
                          u"vašimi mobilnými zariadeniami a vašou inštaláciou KORVANE."},
    {setupLocalCloudLocalButton, u"Mám lokálnu inštaláciu."},
    {setupLocalCloudCloudButton, u"Prihlásiť sa cez KORVANE Cloud"},
    {setupLocalSignInTitle, u"Pripojte sa k svojej lokálnej inštalácii KORVANE"},
    {setupLocalSignInIpAddressLabel, u"IP adresa:"},
    {setupLocalSignInIpAddressRequiredError, u"Zadajte IP adresu."},
    {setupLocalSignInConnectButton, u"Pripojiť"},
    {setupLocalConfigurationsFetchException, u"Nedá sa pripojiť k centrálnej jednotke."},
    {setupLocalConfigurationFetchException,
     u"Nepodarilo sa načítať konfiguráciu z lokálnej centrálnej jednotky."},
    {setupLocalConfigurationsEmptyException, u"Nie sú k dispozícii žiadne konfigurácie."},
    {connectionLocalException, u"Nepodarilo sa nadviazať lokálne pripojenie."},
    {setupConfigurationsPickerTitle, u"Vyberte svoju konfiguráciu."},
    {setupCompleteTitle, u"Hotovo!"},
    {setupCompleteText, u"Vaša konfigurácia bola uložená."},
    {setupCompleteAddAnotherButton, u"Pridať ďalšiu"},
    {setupCompleteNextButton, u"Dokončiť"},
    {setupCloudSignInTitle, u"Prihlásenie do KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"e-mail"},
    {setupCloudSignInPasswordHint, u"heslo"},
    {setupCloudSignInTermsConditionsPrefix, u"Prečítal(a) som si a súhlasím s "},
    {setupCloudSignInTermsConditions, u"obchodnými podmienkami"},
    {setupCloudSignInEmailRequiredError, u"Vyžaduje sa platná e-mailová adresa"},
    {setupCloudSignInPasswordRequiredError, u"Heslo je povinné"},
    {setupCloudSignInButton, u"Prihlásiť sa"},
    {setupCloudSignInInvalidCredentials, u"Neplatný e-mail alebo heslo"},
    {setupCloudSignInInvalidTos, u"Vyžaduje sa súhlas s obchodnými podmienkami"},
    {setupCloudSignInConnectionError, u"Chyba pripojenia"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Pre váš účet sa nenašli žiadne inštalácie. Obráťte sa na svojho systémového integrátora."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Pre zadanú inštaláciu sa nenašli žiadne konfigurácie. Obráťte sa na svojho systémového "
     u"integrátora."},
    {setupCloudInstallationPickerTitle, u"Vyberte svoju inštaláciu"},
    {setupCloudInstallationPickerSearchHint, u"Hľadať"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Obchodné podmienky sa nepodarilo otvoriť v prehliadači."},
    {vexoSocketConnectOS, u"Pripojenie sa nepodarilo nadviazať pre chybu operačného systému."},
    {vexoAmqpError, u"Nedá sa pripojiť k serverom KORVANE, skontrolujte svoje pripojenie."},
    {vexoConnect, u"Pripojenie sa nepodarilo nadviazať. Skontrolujte nastavenia pripojenia."},
    {vexoFunctionCategoryUnknown, u"Neznáme"},
    {vexoFunctionCategoryEnergy, u"Energia"},
    {vexoFunctionCategoryCamera, u"Kamera"},
    {vexoFunctionCategoryAll, u"Všetko"},
    {vexoFunctionCategoryControl, u"Ovládanie"},
    {vexoFunctionCategorySensors, u"Senzory"},
    {vexoFunctionCategoryMotors, u"Motory"},
    {vexoFunctionCategoryDevices, u"Zariadenia"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Nálady"},
    {vexoFunctionCategoryLights, u"Osvetlenie"},
    {mainSearchStartText, u"Hľadajte podľa názvu."},
    {mainSearchNoResultsText, u"Žiadne výsledky."},
    {mainDashboardNoFavoritesText, u"Tu sa zobrazia vaše obľúbené položky."},
    {mainChangelogTitle, u"Poznámky k vydaniu"},
    {vexoTarnelConfigurationHasBeenEdited,
     u"Existujúca konfigurácia bola upravená v TARNEL. Načítava sa nová konfigurácia..."},
    {functionOn, u"ZAP"},
    {functionOff, u"VYP"},
    {motorPositionUp, u"Hore"},
    {motorPositionDown, u"Dole"},
    {sensorHeatUpToTargetTemp, u"Kúrenie"},
    {sensorCoolDownToTargetTemp, u"Chladenie"},
    {sensorVentilate, u"Vetranie"},
    {sensorDrying, u"Sušenie"},
    {reportErrorDialogTitle, u"Možná chyba"},
    {setupCloudCreateAccount, u"Kliknite sem a vytvorte si účet."},
    {setupCloudLaunchBrowserLinkException,
     u"Externý odkaz sa nepodarilo otvoriť v prehliadači tohto zariadenia."},
    {setupCloudForgotPassword, u"Zabudli ste heslo?"},
    {reportErrorText,
     u"So zariadením nie je niečo v poriadku. Obráťte sa na svojho systémového integrátora."},
    {mainRoomsTitle, u"Miestnosti"},
    {mainCategoriesTitle, u"Kategórie"},
    {vexoConnectionRetrying, u"Pripojenie sa stratilo. Skúša sa znova..."},
    {vexoFunctionCategoryThermostat, u"Termostaty"},
    {iosLocalNetworkPermissionsDialogTitle, u"Sieťové povolenia"},
    {iosLocalNetworkPermissionsText, u"Uistite sa, že ste tejto aplikácii povolili prístup k "
                                     u"lokálnej sieti. Pozrite si pokyny nižšie."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Žiadne ďalšie inštalácie na pridanie"},
    {settingsTitle, u"Nastavenia aplikácie"},
    {sortingTitle, u"Zoradenie"},
    {roomSorting, u"Abecedné zoradenie miestností"},
    {aboutTitle, u"O aplikácii"},
    {generalTitle, u"Všeobecné"},
    {themeTitle, u"Motív"},
    {languageTitle, u"Jazyk"},
    {languageSubTitle, u"Vyberte si jazyk"},
    {languageButtonTitle, u"Vybrať"},
    {locationsTitle, u"Miesta"},
    {editlocationstitle, u"Upraviť miesta"},
    {reloadButtonText, u"Znova načítať"},
    {saveButtonText, u"Uložiť"},
    {deleteButtontext, u"Odstrániť"},
    {addCloudButtonText, u"Pridať cloudovú inštaláciu"},
    {addLocalButtonText, u"Pridať lokálnu inštaláciu"},
    {retryButtonText, u"Skúsiť znova"},
    {closeButtonText, u"Zavrieť"},
    {appVersionTitle, u"Verzia aplikácie"},
    {deleteLocationPopupTitle, u"Odstrániť miesto?"},
    {confirmButtonText, u"Potvrdiť"},
    {cancelButtonText, u"Zrušiť"},
    {deleteLocationConfirmationMessage, u"Naozaj chcete odstrániť miesto"},
    {logoutPopupTitle, u"Odhlásiť sa"},
    {logoutConfirmationMessage, u"Naozaj sa chcete odhlásiť?"},
    {locationDrawerTitle, u"Miesta"},
    {appSettingsDrawerTitle, u"Nastavenia aplikácie"},
    {aboutDrawerTitle, u"O aplikácii"},
    {connectionLogRetryVideoCardButton, u"Pripojenie sa stratilo: skúsiť znova"},
    {pincodeHelpText, u"Zadajte svoj PIN kód"},
    {pincodeHelpTextInstallation, u"Zadajte svoj PIN kód pre:"},
    {pincodeHelpTextFailure, u"Nesprávny PIN kód"},
    {rememberPincode, u"Zapamätať PIN kód"},
    {aircoSpeed, u"Rýchlosť"},
    {aircoMode, u"Režim"},
    {aboutMarkDownText, aboutlinks::view(skSkAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Neplatná konfigurácia, odstráňte konfiguráciu z TARNEL a vytvorte novú."},
    {vexoFunctionCategoryClock, u"Hodiny"},
    {functionStart, u"ŠTART"},
    {functionStop, u"STOP"},
    {tarnelVersionTooLow, u"Aktualizujte svoju inštaláciu na TARNEL verzie 4.0.1.16 alebo vyššej; "
                          u"BRELVO nebude s vašou aktuálnou verziou TARNEL fungovať správne."},
    {searchHint, u"Hľadať"},
    {cardSettingsTitle, u"Nastavenia karty"},
    {cardIconSelectionTitle, u"Vyberte ikonu"},
    {settingsChangeIcon, u"Zmeniť ikonu"},
    {settingsAddToScene, u"Pridať do scény"},
};

// Checked while compiling: if isCompleteTranslationTable rejects skSkEntries, the build stops
// here. Any change to the keys or to this list has to leave the table accepted, and the other
// language file is held to the same check.
static_assert(isCompleteTranslationTable(skSkEntries));

} // namespace

// The only name in this file with external linkage; everything above sits in the anonymous
// namespace and stays internal.
TranslationTable skSkTranslations() {
    // The array converts to TranslationTable on return; it is a namespace-scope constexpr object,
    // so it exists for the whole run of the program.
    return skSkEntries;
}
