/*
 * Holds the German table, a compile-time array of TranslationEntry values with one entry per
 * TranslationKey, which deDeTranslations hands out as a span. The About screen's Markdown is
 * assembled separately and placed in the table through aboutlinks::view. TranslationService wraps
 * each text into a QString without copying it, so the texts must stay in static storage, as these
 * namespace-scope constexpr objects do. A static_assert keeps the table complete and in key order,
 * which lets findTranslation answer every German lookup in one indexed step instead of a scan.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

// Markdown for the About screen: ** marks the headings, [label](...) makes links, and lines
// starting with "- " form lists. Each link target is split across pieces. The literal ends with
// the scheme, websiteHost and a path constant follow, and the next literal opens with the closing
// parenthesis. Keep that order when editing, or the Markdown link no longer closes. The terms path
// is linked twice, once in the terms section and once in the resources list. Adjacent u"" literals
// merge into one piece before the call, and constexpr makes the whole text a compile-time value.
constexpr auto deDeAboutText = aboutlinks::join(
    u"**Datenschutzerklärung**\n\n"
    u"Wie wir mit Ihren Daten umgehen, lesen Sie in unserer [Datenschutzerklärung](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Nutzungsbedingungen**\n\n"
    u"Mit der Nutzung dieser App akzeptieren Sie unsere [Nutzungsbedingungen](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**Über die App**\n\n"
    u"Mit der KORVANE BRELVO App steuern Sie Ihre KORVANE Installation zu Hause, im Büro oder im "
    u"Gebäude: Licht, Beschattung, Klima, Audio, Kameras und Energie, lokal oder über die KORVANE "
    u"Cloud.\n\n"
    u"**In Entwicklung**\n\n"
    u"- Temperatur- und Energiediagramme (künftige Version)\n"
    u"- Daten des digitalen Energiezählers, je nach Land (bereits für BE und NL unterstützt)\n\n"
    u"**Hauptfunktionen**\n\n"
    u"- Eine App für alles\n"
    u"- Funktioniert gleichzeitig auf Android- und iOS-Mobilgeräten\n"
    u"- Mehrere Farbthemen\n"
    u"- Eigene Favoriten anlegen und auf dem Dashboard anheften\n"
    u"- Favoriten frei anordnen\n"
    u"- Einfacher Wechsel zwischen mehreren Installationen (Standorten)\n"
    u"- Energiemanagement (Energiedaten, Photovoltaik, E-Laden...; erfordert optionale "
    u"Hardware)\n\n"
    u"**Ressourcen und Lizenzen**\n\n"
    u"- Symbole und Illustrationen: für diese App erstellt, gemäß den "
    u"[Nutzungsbedingungen](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, unter der [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, unter der [MIT-Lizenz](https://opensource.org/licenses/MIT)\n");

// Entries must appear exactly in TranslationKey order, because the check below compares each
// position with its key's index. A new key therefore needs its entry at the same place here and in
// every other shipped table. No text may be empty or whitespace only, because translate then
// throws TranslationEmptyException for the German locale. Texts are returned verbatim, with no
// trimming, so the trailing space of the terms prefix and the trailing colons of the PIN and
// delete prompts reach the screen as written. The entries from functionOn to sensorDrying also
// serve the protocol library through TranslationService::text.
constexpr TranslationEntry deDeEntries[] = {
    {setupWelcomeTitle, u"Willkommen!"},
    {setupWelcomeText,
     u"Willkommen in der KORVANE BRELVO App. Mit Ihrem Mobilgerät steuern Sie Ihre KORVANE "
     u"Installation zu Hause, im Büro oder im Gebäude. Probieren Sie die Demoversion aus, wenn Sie "
     u"noch keine Installation oder kein Konto haben."},
    {setupWelcomeDemoButton, u"Demoversion ausprobieren"},
    {setupNextButton, u"Weiter"},
    {setupLocalCloudTitle, u"Haben Sie ein aktives KORVANE Cloud-Konto?"},
    {setupLocalCloudText,
     u"Die KORVANE Cloud sorgt für eine einfache und schnelle Einrichtung der Verbindung zwischen "
     u"Ihren Mobilgeräten und Ihrer KORVANE Installation."},
    {setupLocalCloudLocalButton, u"Ich habe eine lokale Installation."},
    {setupLocalCloudCloudButton, u"Mit KORVANE Cloud anmelden"},
    {setupLocalSignInTitle, u"Mit Ihrer lokalen KORVANE Installation verbinden"},
    {setupLocalSignInIpAddressLabel, u"IP-Adresse:"},
    {setupLocalSignInIpAddressRequiredError, u"Bitte geben Sie die IP-Adresse ein."},
    {setupLocalSignInConnectButton, u"Verbinden"},
    {setupLocalConfigurationsFetchException, u"Verbindung zur Zentrale nicht möglich."},
    {setupLocalConfigurationFetchException,
     u"Die Konfiguration konnte nicht von der lokalen Zentrale abgerufen werden."},
    {setupLocalConfigurationsEmptyException, u"Keine Konfigurationen verfügbar."},
    {connectionLocalException, u"Es konnte keine lokale Verbindung hergestellt werden."},
    {setupConfigurationsPickerTitle, u"Wählen Sie Ihre Konfiguration."},
    {setupCompleteTitle, u"Fertig!"},
    {setupCompleteText, u"Ihre Konfiguration wurde gespeichert."},
    {setupCompleteAddAnotherButton, u"Weitere hinzufügen"},
    {setupCompleteNextButton, u"Abschließen"},
    {setupCloudSignInTitle, u"Anmeldung bei KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"E-Mail"},
    {setupCloudSignInPasswordHint, u"Passwort"},
    {setupCloudSignInTermsConditionsPrefix, u"Ich habe gelesen und akzeptiere die "},
    {setupCloudSignInTermsConditions, u"Nutzungsbedingungen"},
    {setupCloudSignInEmailRequiredError, u"Eine gültige E-Mail-Adresse ist erforderlich"},
    {setupCloudSignInPasswordRequiredError, u"Passwort ist erforderlich"},
    {setupCloudSignInButton, u"Anmelden"},
    {setupCloudSignInInvalidCredentials, u"Ungültige E-Mail-Adresse oder ungültiges Passwort"},
    {setupCloudSignInInvalidTos, u"Zustimmung zu den Nutzungsbedingungen erforderlich"},
    {setupCloudSignInConnectionError, u"Verbindungsfehler"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Für Ihr Konto wurden keine Installationen gefunden. Wenden Sie sich an Ihren "
     u"Systemintegrator."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Für diese Installation wurden keine Konfigurationen gefunden. Bitte wenden Sie sich an "
     u"Ihren Systemintegrator."},
    {setupCloudInstallationPickerTitle, u"Wählen Sie Ihre Installation"},
    {setupCloudInstallationPickerSearchHint, u"Suchen"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Die Nutzungsbedingungen konnten nicht im Browser geöffnet werden."},
    {vexoSocketConnectOS,
     u"Die Verbindung konnte aufgrund eines Betriebssystemfehlers nicht hergestellt werden."},
    {vexoAmqpError,
     u"Verbindung zu den KORVANE Servern nicht möglich, bitte überprüfen Sie Ihre Verbindung."},
    {vexoConnect, u"Die Verbindung konnte nicht hergestellt werden. Bitte überprüfen Sie Ihre "
                  u"Verbindungseinstellungen."},
    {vexoFunctionCategoryUnknown, u"Unbekannt"},
    {vexoFunctionCategoryEnergy, u"Energie"},
    {vexoFunctionCategoryCamera, u"Kamera"},
    {vexoFunctionCategoryAll, u"Alle"},
    {vexoFunctionCategoryControl, u"Steuerung"},
    {vexoFunctionCategorySensors, u"Sensoren"},
    {vexoFunctionCategoryMotors, u"Motoren"},
    {vexoFunctionCategoryDevices, u"Geräte"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Stimmungen"},
    {vexoFunctionCategoryLights, u"Beleuchtung"},
    {mainSearchStartText, u"Nach Namen suchen."},
    {mainSearchNoResultsText, u"Keine Ergebnisse."},
    {mainDashboardNoFavoritesText, u"Ihre Favoriten werden hier angezeigt."},
    {mainChangelogTitle, u"Versionshinweise"},
    {vexoTarnelConfigurationHasBeenEdited,
     u"Die bestehende Konfiguration wurde in TARNEL bearbeitet. Neue Konfiguration wird abgerufen "
     u"und geladen..."},
    {functionOn, u"EIN"},
    {functionOff, u"AUS"},
    {motorPositionUp, u"Auf"},
    {motorPositionDown, u"Ab"},
    {sensorHeatUpToTargetTemp, u"Heizen"},
    {sensorCoolDownToTargetTemp, u"Kühlen"},
    {sensorVentilate, u"Lüften"},
    {sensorDrying, u"Trocknen"},
    {reportErrorDialogTitle, u"Möglicher Fehler"},
    {setupCloudCreateAccount, u"Klicken Sie hier, um ein Konto zu erstellen."},
    {setupCloudLaunchBrowserLinkException,
     u"Der externe Link konnte im Browser dieses Geräts nicht geöffnet werden."},
    {setupCloudForgotPassword, u"Passwort vergessen?"},
    {reportErrorText,
     u"Mit dem Gerät stimmt etwas nicht. Bitte wenden Sie sich an Ihren Systemintegrator."},
    {mainRoomsTitle, u"Räume"},
    {mainCategoriesTitle, u"Kategorien"},
    {vexoConnectionRetrying, u"Verbindung unterbrochen. Neuer Versuch..."},
    {vexoFunctionCategoryThermostat, u"Thermostate"},
    {iosLocalNetworkPermissionsDialogTitle, u"Netzwerkberechtigungen"},
    {iosLocalNetworkPermissionsText,
     u"Bitte stellen Sie sicher, dass Sie dieser App den Zugriff auf das lokale Netzwerk erlaubt "
     u"haben. Siehe Anleitung unten."},
    {setupCloudInstallationPickerNoMoreInstallations,
     u"Keine weiteren Installationen zum Hinzufügen"},
    {settingsTitle, u"App-Einstellungen"},
    {sortingTitle, u"Sortierung"},
    {roomSorting, u"Räume alphabetisch sortieren"},
    {aboutTitle, u"Info"},
    {generalTitle, u"Allgemein"},
    {themeTitle, u"Design"},
    {languageTitle, u"Sprache"},
    {languageSubTitle, u"Wählen Sie Ihre Sprache"},
    {languageButtonTitle, u"Auswählen"},
    {locationsTitle, u"Standorte"},
    {editlocationstitle, u"Standorte bearbeiten"},
    {reloadButtonText, u"Neu laden"},
    {saveButtonText, u"Speichern"},
    {deleteButtontext, u"Löschen"},
    {addCloudButtonText, u"Cloud-Installation hinzufügen"},
    {addLocalButtonText, u"Lokale Installation hinzufügen"},
    {retryButtonText, u"Erneut versuchen"},
    {closeButtonText, u"Schließen"},
    {appVersionTitle, u"App-Version"},
    {deleteLocationPopupTitle, u"Standort löschen?"},
    {confirmButtonText, u"Bestätigen"},
    {cancelButtonText, u"Abbrechen"},
    {deleteLocationConfirmationMessage, u"Möchten Sie wirklich folgenden Standort löschen:"},
    {logoutPopupTitle, u"Abmelden"},
    {logoutConfirmationMessage, u"Möchten Sie sich wirklich abmelden?"},
    {locationDrawerTitle, u"Standorte"},
    {appSettingsDrawerTitle, u"App-Einstellungen"},
    {aboutDrawerTitle, u"Info"},
    {connectionLogRetryVideoCardButton, u"Verbindung unterbrochen: erneut versuchen"},
    {pincodeHelpText, u"Geben Sie Ihren PIN-Code ein"},
    {pincodeHelpTextInstallation, u"Geben Sie Ihren PIN-Code ein für:"},
    {pincodeHelpTextFailure, u"Falscher PIN-Code"},
    {rememberPincode, u"PIN-Code merken"},
    {aircoSpeed, u"Geschwindigkeit"},
    {aircoMode, u"Modus"},
    {aboutMarkDownText, aboutlinks::view(deDeAboutText)},
    {vexoTarnelConfigurationInvalid, u"Ungültige Konfiguration, bitte entfernen Sie die "
                                     u"Konfiguration aus TARNEL und erstellen Sie eine neue."},
    {vexoFunctionCategoryClock, u"Uhr"},
    {functionStart, u"START"},
    {functionStop, u"STOPP"},
    {tarnelVersionTooLow,
     u"Bitte aktualisieren Sie Ihre Installation auf TARNEL Version 4.0.1.16 oder höher; BRELVO "
     u"funktioniert mit Ihrer aktuellen TARNEL Version nicht richtig."},
    {searchHint, u"Suchen"},
    {cardSettingsTitle, u"Karteneinstellungen"},
    {cardIconSelectionTitle, u"Symbol auswählen"},
    {settingsChangeIcon, u"Symbol ändern"},
    {settingsAddToScene, u"Zur Szene hinzufügen"},
};

// Fails the build if the array has the wrong length or any entry sits away from its key's index.
// For example, a missing entry shifts every later one down by one place, so the first shifted
// position fails the check. Only keys and positions are checked, never texts. A blank text still
// compiles and only shows up at run time, when translate throws on it. Duplicate keys are caught
// as well, because a duplicate must occupy some other key's position.
static_assert(isCompleteTranslationTable(deDeEntries));

} // namespace

// The array converts to a span covering all its entries. Because the span points at static
// storage, it stays valid for the whole program, which the non-copying QString wrapping in
// TranslationService depends on.
TranslationTable deDeTranslations() {
    return deDeEntries;
}
