/*
 * Defines the Italian strings: an About page in markdown, produced at compile time from literal
 * fragments and the shared websiteHost, privacyStatementPath and termsOfUsePath constants, plus a
 * constant array mapping each TranslationKey to its UTF-16 text. The About object comes first
 * because the array's aboutMarkDownText entry is built from it with aboutlinks::view.
 * isCompleteTranslationTable vets the array in a static_assert, and itItTranslations is the only
 * function other code can call to obtain it.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto itItAboutText = aboutlinks::join(
    u"**Informativa sulla privacy**\n\n"
    u"Scopri come trattiamo i tuoi dati nella nostra [informativa sulla privacy](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Condizioni d'uso**\n\n"
    u"Utilizzando questa app accetti le nostre [condizioni d'uso](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**Informazioni sull'app**\n\n"
    u"Con l'app KORVANE BRELVO controlli il tuo impianto KORVANE a casa, in ufficio o "
    u"nell'edificio: luci, tapparelle, clima, audio, videocamere ed energia, in locale o tramite "
    u"il KORVANE Cloud.\n\n"
    u"**In fase di sviluppo**\n\n"
    u"- Grafici di temperatura ed energia (versione futura)\n"
    u"- Informazioni del contatore di energia digitale, a seconda del paese (già supportato per BE "
    u"e NL)\n\n"
    u"**Funzionalità principali**\n\n"
    u"- Un'unica app per tutto\n"
    u"- Funziona contemporaneamente su dispositivi mobili Android e iOS\n"
    u"- Più temi di colore\n"
    u"- Gli utenti creano i propri preferiti e li fissano sulla dashboard\n"
    u"- L'utente può riordinare i propri preferiti\n"
    u"- Passaggio semplice tra più impianti (posizioni)\n"
    u"- Gestione dell'energia (dati energetici, fotovoltaico, ricarica elettrica...; richiede "
    u"hardware opzionale)\n\n"
    u"**Risorse e licenze**\n\n"
    u"- Icone e illustrazioni: realizzate per questa app, secondo le [condizioni d'uso](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, con licenza [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, con [licenza MIT](https://opensource.org/licenses/MIT)\n");

// Every entry ties a key to its Italian text, and split pieces are joined by the compiler, so
// their trailing spaces are part of the text. The word 'impianto' stands for an installation
// throughout the setup, picker and settings strings, and 'posizione' for a location in the
// locations and drawer strings. New strings should reuse the same nouns so the screens match.
// 'system integrator' is left in English in the three messages that mention it. Apostrophes, as in
// un'altra, need no escaping in double-quoted literals.
constexpr TranslationEntry itItEntries[] = {
    {setupWelcomeTitle, u"Benvenuto!"},
    {setupWelcomeText, u"Benvenuto nell'app KORVANE BRELVO. Dal tuo dispositivo mobile puoi "
                       u"controllare il tuo impianto KORVANE a casa, in ufficio o nell'edificio. "
                       u"Prova la versione demo se non hai ancora un impianto o un account."},
    {setupWelcomeDemoButton, u"Prova la versione demo"},
    {setupNextButton, u"Avanti"},
    {setupLocalCloudTitle, u"Hai un account KORVANE Cloud attivo?"},
    {setupLocalCloudText, u"Il KORVANE Cloud garantisce una configurazione semplice e veloce della "
                          u"connessione tra i tuoi dispositivi mobili e il tuo impianto KORVANE."},
    {setupLocalCloudLocalButton, u"Ho un impianto locale."},
    {setupLocalCloudCloudButton, u"Accedi con KORVANE Cloud"},
    {setupLocalSignInTitle, u"Connettiti al tuo impianto KORVANE locale"},
    {setupLocalSignInIpAddressLabel, u"Indirizzo IP:"},
    {setupLocalSignInIpAddressRequiredError, u"Inserisci l'indirizzo IP."},
    {setupLocalSignInConnectButton, u"Connetti"},
    {setupLocalConfigurationsFetchException, u"Impossibile connettersi all'unità centrale."},
    {setupLocalConfigurationFetchException,
     u"Impossibile recuperare la configurazione dall'unità centrale locale."},
    {setupLocalConfigurationsEmptyException, u"Nessuna configurazione disponibile."},
    {connectionLocalException, u"Impossibile stabilire una connessione locale."},
    {setupConfigurationsPickerTitle, u"Seleziona la tua configurazione."},
    {setupCompleteTitle, u"Fatto!"},
    {setupCompleteText, u"La tua configurazione è stata salvata."},
    {setupCompleteAddAnotherButton, u"Aggiungine un'altra"},
    {setupCompleteNextButton, u"Completa"},
    {setupCloudSignInTitle, u"Accesso a KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"email"},
    {setupCloudSignInPasswordHint, u"password"},
    {setupCloudSignInTermsConditionsPrefix, u"Ho letto e accetto i "},
    {setupCloudSignInTermsConditions, u"termini e condizioni"},
    {setupCloudSignInEmailRequiredError, u"È richiesto un indirizzo email valido"},
    {setupCloudSignInPasswordRequiredError, u"La password è obbligatoria"},
    {setupCloudSignInButton, u"Accedi"},
    {setupCloudSignInInvalidCredentials, u"Email o password non validi"},
    {setupCloudSignInInvalidTos, u"È necessario accettare i termini e condizioni"},
    {setupCloudSignInConnectionError, u"Errore di connessione"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Nessun impianto trovato per il tuo account. Contatta il tuo system integrator."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Nessuna configurazione trovata per l'impianto indicato. Contatta il tuo system integrator."},
    {setupCloudInstallationPickerTitle, u"Scegli il tuo impianto"},
    {setupCloudInstallationPickerSearchHint, u"Cerca"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Impossibile aprire i termini e condizioni nel browser."},
    {vexoSocketConnectOS,
     u"Impossibile stabilire la connessione a causa di un errore del sistema operativo."},
    {vexoAmqpError, u"Impossibile connettersi ai server KORVANE, controlla la tua connessione."},
    {vexoConnect,
     u"Impossibile stabilire la connessione. Controlla le impostazioni di connessione."},
    {vexoFunctionCategoryUnknown, u"Sconosciuto"},
    {vexoFunctionCategoryEnergy, u"Energia"},
    {vexoFunctionCategoryCamera, u"Videocamera"},
    {vexoFunctionCategoryAll, u"Tutti"},
    {vexoFunctionCategoryControl, u"Controllo"},
    {vexoFunctionCategorySensors, u"Sensori"},
    {vexoFunctionCategoryMotors, u"Motori"},
    {vexoFunctionCategoryDevices, u"Dispositivi"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Scenari"},
    {vexoFunctionCategoryLights, u"Luci"},
    {mainSearchStartText, u"Cerca per nome."},
    {mainSearchNoResultsText, u"Nessun risultato."},
    {mainDashboardNoFavoritesText, u"I tuoi preferiti verranno visualizzati qui."},
    {mainChangelogTitle, u"Note di rilascio"},
    {vexoTarnelConfigurationHasBeenEdited,
     u"La configurazione esistente è stata modificata in TARNEL. Recupero e caricamento della "
     u"nuova configurazione..."},
    {functionOn, u"ACCESO"},
    {functionOff, u"SPENTO"},
    {motorPositionUp, u"Su"},
    {motorPositionDown, u"Giù"},
    {sensorHeatUpToTargetTemp, u"Riscaldamento"},
    {sensorCoolDownToTargetTemp, u"Raffrescamento"},
    {sensorVentilate, u"Ventilazione"},
    {sensorDrying, u"Deumidificazione"},
    {reportErrorDialogTitle, u"Possibile errore"},
    {setupCloudCreateAccount, u"Fai clic qui per creare un account."},
    {setupCloudLaunchBrowserLinkException,
     u"Impossibile aprire il link esterno nel browser di questo dispositivo."},
    {setupCloudForgotPassword, u"Password dimenticata?"},
    {reportErrorText,
     u"Si è verificato un problema con il dispositivo. Contatta il tuo system integrator."},
    {mainRoomsTitle, u"Stanze"},
    {mainCategoriesTitle, u"Categorie"},
    {vexoConnectionRetrying, u"Connessione persa. Nuovo tentativo..."},
    {vexoFunctionCategoryThermostat, u"Termostati"},
    {iosLocalNetworkPermissionsDialogTitle, u"Autorizzazioni di rete"},
    {iosLocalNetworkPermissionsText, u"Assicurati di aver concesso a questa app l'accesso alla "
                                     u"rete locale. Consulta le istruzioni qui sotto."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Nessun altro impianto da aggiungere"},
    {settingsTitle, u"Impostazioni app"},
    {sortingTitle, u"Ordinamento"},
    {roomSorting, u"Ordinamento alfabetico delle stanze"},
    {aboutTitle, u"Informazioni"},
    {generalTitle, u"Generale"},
    {themeTitle, u"Tema"},
    {languageTitle, u"Lingua"},
    {languageSubTitle, u"Scegli la tua lingua"},
    {languageButtonTitle, u"Scegli"},
    {locationsTitle, u"Posizioni"},
    {editlocationstitle, u"Modifica posizioni"},
    {reloadButtonText, u"Ricarica"},
    {saveButtonText, u"Salva"},
    {deleteButtontext, u"Elimina"},
    {addCloudButtonText, u"Aggiungi un impianto cloud"},
    {addLocalButtonText, u"Aggiungi un impianto locale"},
    {retryButtonText, u"Riprova"},
    {closeButtonText, u"Chiudi"},
    {appVersionTitle, u"Versione app"},
    {deleteLocationPopupTitle, u"Eliminare la posizione?"},
    {confirmButtonText, u"Conferma"},
    {cancelButtonText, u"Annulla"},
    {deleteLocationConfirmationMessage, u"Vuoi davvero eliminare la posizione"},
    {logoutPopupTitle, u"Esci"},
    {logoutConfirmationMessage, u"Vuoi davvero uscire?"},
    {locationDrawerTitle, u"Posizioni"},
    {appSettingsDrawerTitle, u"Impostazioni app"},
    {aboutDrawerTitle, u"Informazioni"},
    {connectionLogRetryVideoCardButton, u"Connessione persa: riprova"},
    {pincodeHelpText, u"Inserisci il tuo codice PIN"},
    {pincodeHelpTextInstallation, u"Inserisci il tuo codice PIN per:"},
    {pincodeHelpTextFailure, u"Codice PIN errato"},
    {rememberPincode, u"Ricorda il codice PIN"},
    {aircoSpeed, u"Velocità"},
    {aircoMode, u"Modalità"},
    {aboutMarkDownText, aboutlinks::view(itItAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Configurazione non valida, rimuovi la configurazione da TARNEL e creane una nuova."},
    {vexoFunctionCategoryClock, u"Orologio"},
    {functionStart, u"AVVIA"},
    {functionStop, u"ARRESTA"},
    {tarnelVersionTooLow,
     u"Aggiorna il tuo impianto a TARNEL versione 4.0.1.16 o successiva; BRELVO non funzionerà "
     u"correttamente con la tua versione attuale di TARNEL."},
    {searchHint, u"Cerca"},
    {cardSettingsTitle, u"Impostazioni scheda"},
    {cardIconSelectionTitle, u"Scegli un'icona"},
    {settingsChangeIcon, u"Cambia icona"},
    {settingsAddToScene, u"Aggiungi allo scenario"},
};

// Compilation fails at this assertion when isCompleteTranslationTable rejects itItEntries. Because
// the array is constexpr, the compiler runs the predicate, so an Italian table that fails it is
// stopped before a build exists, independently of the other language files.
static_assert(isCompleteTranslationTable(itItEntries));

} // namespace

// This is the only externally linked name in the file. It hands out the Italian table while the
// array and About object stay internal to this translation unit, and it has no ordering
// requirement because the data is constant-initialised.
TranslationTable itItTranslations() {
    // Returning itItEntries converts the array to TranslationTable. The array and itItAboutText
    // have static storage, so the table's data, including the About view, remains valid for as
    // long as the program runs.
    return itItEntries;
}
