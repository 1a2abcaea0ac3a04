/*
 * Defines the Dutch user-interface strings and hands them out as one TranslationTable. A markdown
 * about-page text is built at compile time by aboutlinks::join from literal pieces plus the
 * website host and two document paths, and becomes the aboutMarkDownText entry through
 * aboutlinks::view. Every other entry pairs a TranslationKey with one UTF-16 literal in the
 * nlNlEntries array. A static_assert passes that array to isCompleteTranslationTable before
 * nlNlTranslations returns it. Everything except nlNlTranslations sits in an anonymous namespace,
 * so other files reach these strings only through that function.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto nlNlAboutText =
    aboutlinks::join(u"**Privacyverklaring**\n\n"
                     u"Lees in onze [privacyverklaring](https://",
                     websiteHost, privacyStatementPath,
                     u") hoe wij met uw gegevens omgaan.\n\n"
                     u"**Gebruiksvoorwaarden**\n\n"
                     u"Door deze app te gebruiken, aanvaardt u onze [gebruiksvoorwaarden](https://",
                     websiteHost, termsOfUsePath,
                     u").\n\n"
                     u"**Over de app**\n\n"
                     u"Met de KORVANE BRELVO-app bedient u uw KORVANE-installatie thuis, op "
                     u"kantoor of in uw gebouw: verlichting, zonwering, klimaat, audio, camera's "
                     u"en energie, lokaal of via de KORVANE Cloud.\n\n"
                     u"**In ontwikkeling**\n\n"
                     u"- Temperatuur- en energiegrafieken (toekomstige versie)\n"
                     u"- Gegevens van de digitale energiemeter, afhankelijk van uw land (al "
                     u"ondersteund voor BE en NL)\n\n"
                     u"**Belangrijkste functies**\n\n"
                     u"- Eén app voor alles\n"
                     u"- Werkt tegelijk op mobiele apparaten met Android en iOS\n"
                     u"- Meerdere kleurthema's\n"
                     u"- Gebruikers maken hun eigen favorieten en zetten die op het dashboard\n"
                     u"- De gebruiker kan zijn favorieten herschikken\n"
                     u"- Eenvoudig wisselen tussen meerdere installaties (locaties)\n"
                     u"- Energiebeheer (energie-informatie, zonnepanelen, laadpalen...; optionele "
                     u"hardware nodig)\n\n"
                     u"**Bronnen en licenties**\n\n"
                     u"- Pictogrammen en illustraties: gemaakt voor deze app, volgens de "
                     u"[gebruiksvoorwaarden](https://",
                     websiteHost, termsOfUsePath,
                     u")\n"
                     u"- Qt, onder de [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
                     u"- QCoro, onder de [MIT-licentie](https://opensource.org/licenses/MIT)\n");

// Each element pairs one TranslationKey enumerator, named unqualified through using enum, with its
// Dutch text. An entry split over several source lines is still one literal, because adjacent u""
// literals concatenate. A space at the end of a piece, as in "Neem contact op met uw ", is
// therefore the only thing separating those words. The entries follow the same key sequence as the
// Polish and Russian tables. The array is constexpr so the static_assert below can inspect it, and
// it has static storage duration, so anything the returned table refers to lives for the whole
// program.
constexpr TranslationEntry nlNlEntries[] = {
    {setupWelcomeTitle, u"Welkom!"},
    {setupWelcomeText, u"Welkom bij de KORVANE BRELVO-app. Met uw mobiele apparaat bedient u uw "
                       u"KORVANE-installatie thuis, op kantoor of in uw gebouw. Probeer de "
                       u"demoversie als u nog geen installatie of account hebt."},
    {setupWelcomeDemoButton, u"Demoversie proberen"},
    {setupNextButton, u"Volgende"},
    {setupLocalCloudTitle, u"Hebt u een actief KORVANE Cloud-account?"},
    {setupLocalCloudText, u"De KORVANE Cloud zorgt voor een eenvoudige en snelle configuratie van "
                          u"de verbinding tussen uw mobiele apparaten en uw KORVANE-installatie."},
    {setupLocalCloudLocalButton, u"Ik heb een lokale installatie."},
    {setupLocalCloudCloudButton, u"Aanmelden met KORVANE Cloud"},
    {setupLocalSignInTitle, u"Verbinden met uw lokale KORVANE-installatie"},
    {setupLocalSignInIpAddressLabel, u"IP-adres:"},
    {setupLocalSignInIpAddressRequiredError, u"Voer het IP-adres in."},
    {setupLocalSignInConnectButton, u"Verbinden"},
    {setupLocalConfigurationsFetchException, u"Kan geen verbinding maken met de centrale eenheid."},
    {setupLocalConfigurationFetchException,
     u"Kan de configuratie niet ophalen van de lokale centrale eenheid."},
    {setupLocalConfigurationsEmptyException, u"Geen configuraties beschikbaar."},
    {connectionLocalException, u"Kan geen lokale verbinding tot stand brengen."},
    {setupConfigurationsPickerTitle, u"Selecteer uw configuratie."},
    {setupCompleteTitle, u"Klaar!"},
    {setupCompleteText, u"Uw configuratie is opgeslagen."},
    {setupCompleteAddAnotherButton, u"Nog een toevoegen"},
    {setupCompleteNextButton, u"Voltooien"},
    {setupCloudSignInTitle, u"Aanmelden bij KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"e-mail"},
    {setupCloudSignInPasswordHint, u"wachtwoord"},
    {setupCloudSignInTermsConditionsPrefix, u"Ik heb gelezen en ga akkoord met de "},
    {setupCloudSignInTermsConditions, u"algemene voorwaarden"},
    {setupCloudSignInEmailRequiredError, u"Een geldig e-mailadres is vereist"},
    {setupCloudSignInPasswordRequiredError, u"Wachtwoord is vereist"},
    {setupCloudSignInButton, u"Aanmelden"},
    {setupCloudSignInInvalidCredentials, u"Ongeldig e-mailadres of wachtwoord"},
    {setupCloudSignInInvalidTos, u"Akkoord met de algemene voorwaarden is vereist"},
    {setupCloudSignInConnectionError, u"Verbindingsfout"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Geen installaties gevonden voor uw account. Neem contact op met uw systeemintegrator."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Geen configuraties gevonden voor deze installatie. Neem contact op met uw "
     u"systeemintegrator."},
    {setupCloudInstallationPickerTitle, u"Kies uw installatie"},
    {setupCloudInstallationPickerSearchHint, u"Zoeken"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Kan de algemene voorwaarden niet openen in de browser."},
    {vexoSocketConnectOS,
     u"Er kon geen verbinding tot stand worden gebracht door een fout in het besturingssysteem."},
    {vexoAmqpError, u"Kan geen verbinding maken met de KORVANE-servers, controleer uw verbinding."},
    {vexoConnect,
     u"Er kon geen verbinding tot stand worden gebracht. Controleer uw verbindingsinstellingen."},
    {vexoFunctionCategoryUnknown, u"Onbekend"},
    {vexoFunctionCategoryEnergy, u"Energie"},
    {vexoFunctionCategoryCamera, u"Camera"},
    {vexoFunctionCategoryAll, u"Alle"},
    {vexoFunctionCategoryControl, u"Bediening"},
    {vexoFunctionCategorySensors, u"Sensoren"},
    {vexoFunctionCategoryMotors, u"Motoren"},
    {vexoFunctionCategoryDevices, u"Apparaten"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Sferen"},
    {vexoFunctionCategoryLights, u"Verlichting"},
    {mainSearchStartText, u"Zoek op naam."},
    {mainSearchNoResultsText, u"Geen resultaten."},
    {mainDashboardNoFavoritesText, u"Uw favorieten worden hier weergegeven."},
    {mainChangelogTitle, u"Releaseopmerkingen"},
    {vexoTarnelConfigurationHasBeenEdited, u"De bestaande configuratie is gewijzigd in TARNEL. "
                                           u"Nieuwe configuratie wordt opgehaald en geladen..."},
    {functionOn, u"AAN"},
    {functionOff, u"UIT"},
    {motorPositionUp, u"Omhoog"},
    {motorPositionDown, u"Omlaag"},
    {sensorHeatUpToTargetTemp, u"Verwarmen"},
    {sensorCoolDownToTargetTemp, u"Koelen"},
    {sensorVentilate, u"Ventileren"},
    {sensorDrying, u"Drogen"},
    {reportErrorDialogTitle, u"Mogelijke fout"},
    {setupCloudCreateAccount, u"Klik hier om een account aan te maken."},
    {setupCloudLaunchBrowserLinkException,
     u"Kan de externe link niet openen in de browser van dit apparaat."},
    {setupCloudForgotPassword, u"Wachtwoord vergeten?"},
    {reportErrorText,
     u"Er is iets mis met het apparaat. Neem contact op met uw systeemintegrator."},
    {mainRoomsTitle, u"Ruimtes"},
    {mainCategoriesTitle, u"Categorieën"},
    {vexoConnectionRetrying, u"Verbinding verbroken. Opnieuw proberen..."},
    {vexoFunctionCategoryThermostat, u"Thermostaten"},
    {iosLocalNetworkPermissionsDialogTitle, u"Netwerkmachtigingen"},
    {iosLocalNetworkPermissionsText, u"Zorg ervoor dat u deze app toegang hebt gegeven tot het "
                                     u"lokale netwerk. Zie de instructies hieronder."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Geen installaties meer om toe te voegen"},
    {settingsTitle, u"App-instellingen"},
    {sortingTitle, u"Sortering"},
    {roomSorting, u"Ruimtes alfabetisch sorteren"},
    {aboutTitle, u"Over"},
    {generalTitle, u"Algemeen"},
    {themeTitle, u"Thema"},
    {languageTitle, u"Taal"},
    {languageSubTitle, u"Kies uw taal"},
    {languageButtonTitle, u"Kiezen"},
    {locationsTitle, u"Locaties"},
    {editlocationstitle, u"Locaties bewerken"},
    {reloadButtonText, u"Opnieuw laden"},
    {saveButtonText, u"Opslaan"},
    {deleteButtontext, u"Verwijderen"},
    {addCloudButtonText, u"Een cloudinstallatie toevoegen"},
    {addLocalButtonText, u"Een lokale installatie toevoegen"},
    {retryButtonText, u"Opnieuw proberen"},
    {closeButtonText, u"Sluiten"},
    {appVersionTitle, u"App-versie"},
    {deleteLocationPopupTitle, u"Locatie verwijderen?"},
    {confirmButtonText, u"Bevestigen"},
    {cancelButtonText, u"Annuleren"},
    {deleteLocationConfirmationMessage, u"Weet u zeker dat u deze locatie wilt verwijderen:"},
    {logoutPopupTitle, u"Afmelden"},
    {logoutConfirmationMessage, u"Weet u zeker dat u zich wilt afmelden?"},
    {locationDrawerTitle, u"Locaties"},
    {appSettingsDrawerTitle, u"App-instellingen"},
    {aboutDrawerTitle, u"Over"},
    {connectionLogRetryVideoCardButton, u"Verbinding verbroken: opnieuw proberen"},
    {pincodeHelpText, u"Voer uw pincode in"},
    {pincodeHelpTextInstallation, u"Voer uw pincode in voor:"},
    {pincodeHelpTextFailure, u"Onjuiste pincode"},
    {rememberPincode, u"Pincode onthouden"},
    {aircoSpeed, u"Snelheid"},
    {aircoMode, u"Modus"},
    {aboutMarkDownText, aboutlinks::view(nlNlAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Ongeldige configuratie, verwijder de configuratie uit TARNEL en maak een nieuwe aan."},
    {vexoFunctionCategoryClock, u"Klok"},
    {functionStart, u"START"},
    {functionStop, u"STOP"},
    {tarnelVersionTooLow, u"Werk uw installatie bij naar TARNEL-versie 4.0.1.16 of hoger; BRELVO "
                          u"werkt niet goed met uw huidige TARNEL-versie."},
    {searchHint, u"Zoeken"},
    {cardSettingsTitle, u"Kaartinstellingen"},
    {cardIconSelectionTitle, u"Kies een pictogram"},
    {settingsChangeIcon, u"Pictogram wijzigen"},
    {settingsAddToScene, u"Toevoegen aan scène"},
};

// The check is evaluated on the whole array during compilation. If isCompleteTranslationTable
// returns false for nlNlEntries, the build stops here instead of failing at runtime. Any edit to
// keys or entries that the predicate rejects is caught the moment this file is compiled.
static_assert(isCompleteTranslationTable(nlNlEntries));

} // namespace

// This is the file's only symbol with external linkage, so the Dutch table is reachable from
// elsewhere only through this call.
TranslationTable nlNlTranslations() {
    // The array converts to TranslationTable on return. Since nlNlEntries has static storage
    // duration, repeated calls all see the same compile-time data.
    return nlNlEntries;
}
