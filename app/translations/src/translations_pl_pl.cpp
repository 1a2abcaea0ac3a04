/*
 * Supplies the Polish user-interface strings as a TranslationTable. The markdown about text is
 * assembled at compile time by aboutlinks::join, which interleaves literal fragments with
 * websiteHost and the privacy and terms paths. That text enters the table as aboutMarkDownText via
 * aboutlinks::view. The remaining keys map directly to UTF-16 literals in plPlEntries, which a
 * compile-time assertion runs through isCompleteTranslationTable. Only plPlTranslations has
 * external linkage; the data and the using-declarations stay private to this file inside the
 * anonymous namespace.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto plPlAboutText = aboutlinks::join(
    u"**Oświadczenie o prywatności**\n\n"
    u"Dowiedz się, jak przetwarzamy Twoje dane, z naszego [oświadczenia o prywatności](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Warunki korzystania**\n\n"
    u"Korzystając z tej aplikacji, akceptujesz nasze [warunki korzystania](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**O aplikacji**\n\n"
    u"Aplikacja KORVANE BRELVO pozwala sterować instalacją KORVANE w domu, biurze lub budynku: "
    u"oświetleniem, roletami, klimatem, audio, kamerami i energią, lokalnie lub przez KORVANE "
    u"Cloud.\n\n"
    u"**W przygotowaniu**\n\n"
    u"- Wykresy temperatury i energii (w przyszłej wersji)\n"
    u"- Dane z cyfrowego licznika energii, zależnie od kraju (już obsługiwane dla BE i NL)\n\n"
    u"**Najważniejsze funkcje**\n\n"
    u"- Jedna aplikacja do wszystkiego\n"
    u"- Działa jednocześnie na urządzeniach mobilnych z Androidem i iOS\n"
    u"- Wiele motywów kolorystycznych\n"
    u"- Użytkownicy tworzą własne ulubione i przypinają je do pulpitu\n"
    u"- Użytkownik może zmieniać kolejność ulubionych\n"
    u"- Łatwe przełączanie między wieloma instalacjami (lokalizacjami)\n"
    u"- Zarządzanie energią (informacje o energii, fotowoltaika, ładowanie pojazdów...; wymaga "
    u"opcjonalnego sprzętu)\n\n"
    u"**Zasoby i licencje**\n\n"
    u"- Ikony i ilustracje: wykonane dla tej aplikacji, zgodnie z [warunkami korzystania](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, na licencji [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, na [licencji MIT](https://opensource.org/licenses/MIT)\n");

// Maps each TranslationKey to its Polish wording, using the same key sequence as the Dutch and
// Russian tables. Long texts are split across adjacent u"" literals that the compiler fuses into
// one. Trailing spaces such as the one in "Skontaktuj się z integratorem " must be kept when
// editing, or words run together. The prefix for setupCloudSignInTermsConditionsPrefix also ends
// in a space that is part of the stored text. Being constexpr lets the static_assert below examine
// the array. Static storage keeps it alive after plPlTranslations returns.
constexpr TranslationEntry plPlEntries[] = {
    {setupWelcomeTitle, u"Witamy!"},
    {setupWelcomeText, u"Witamy w aplikacji KORVANE BRELVO. Za pomocą urządzenia mobilnego możesz "
                       u"sterować instalacją KORVANE w domu, biurze lub budynku. Wypróbuj wersję "
                       u"demonstracyjną, jeśli nie masz jeszcze instalacji ani konta."},
    {setupWelcomeDemoButton, u"Wypróbuj wersję demo"},
    {setupNextButton, u"Dalej"},
    {setupLocalCloudTitle, u"Czy masz aktywne konto KORVANE Cloud?"},
    {setupLocalCloudText, u"KORVANE Cloud zapewnia prostą i szybką konfigurację połączenia między "
                          u"Twoimi urządzeniami mobilnymi a instalacją KORVANE."},
    {setupLocalCloudLocalButton, u"Mam instalację lokalną."},
    {setupLocalCloudCloudButton, u"Zaloguj się przez KORVANE Cloud"},
    {setupLocalSignInTitle, u"Połącz się z lokalną instalacją KORVANE"},
    {setupLocalSignInIpAddressLabel, u"Adres IP:"},
    {setupLocalSignInIpAddressRequiredError, u"Wprowadź adres IP."},
    {setupLocalSignInConnectButton, u"Połącz"},
    {setupLocalConfigurationsFetchException, u"Nie można połączyć się z centralą."},
    {setupLocalConfigurationFetchException,
     u"Nie udało się pobrać konfiguracji z lokalnej centrali."},
    {setupLocalConfigurationsEmptyException, u"Brak dostępnych konfiguracji."},
    {connectionLocalException, u"Nie udało się nawiązać połączenia lokalnego."},
    {setupConfigurationsPickerTitle, u"Wybierz konfigurację."},
    {setupCompleteTitle, u"Gotowe!"},
    {setupCompleteText, u"Konfiguracja została zapisana."},
    {setupCompleteAddAnotherButton, u"Dodaj kolejną"},
    {setupCompleteNextButton, u"Zakończ"},
    {setupCloudSignInTitle, u"Logowanie do KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"e-mail"},
    {setupCloudSignInPasswordHint, u"hasło"},
    {setupCloudSignInTermsConditionsPrefix, u"Przeczytałem(-am) i akceptuję "},
    {setupCloudSignInTermsConditions, u"warunki korzystania"},
    {setupCloudSignInEmailRequiredError, u"Wymagany jest prawidłowy adres e-mail"},
    {setupCloudSignInPasswordRequiredError, u"Hasło jest wymagane"},
    {setupCloudSignInButton, u"Zaloguj się"},
    {setupCloudSignInInvalidCredentials, u"Nieprawidłowy e-mail lub hasło"},
    {setupCloudSignInInvalidTos, u"Wymagana jest akceptacja warunków korzystania"},
    {setupCloudSignInConnectionError, u"Błąd połączenia"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Nie znaleziono instalacji dla Twojego konta. Skontaktuj się z integratorem systemu."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Nie znaleziono konfiguracji dla wybranej instalacji. Skontaktuj się z integratorem "
     u"systemu."},
    {setupCloudInstallationPickerTitle, u"Wybierz instalację"},
    {setupCloudInstallationPickerSearchHint, u"Szukaj"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Nie udało się otworzyć warunków korzystania w przeglądarce."},
    {vexoSocketConnectOS,
     u"Nie udało się nawiązać połączenia z powodu błędu systemu operacyjnego."},
    {vexoAmqpError, u"Nie można połączyć się z serwerami KORVANE, sprawdź połączenie."},
    {vexoConnect, u"Nie udało się nawiązać połączenia. Sprawdź ustawienia połączenia."},
    {vexoFunctionCategoryUnknown, u"Nieznane"},
    {vexoFunctionCategoryEnergy, u"Energia"},
    {vexoFunctionCategoryCamera, u"Kamera"},
    {vexoFunctionCategoryAll, u"Wszystko"},
    {vexoFunctionCategoryControl, u"Sterowanie"},
    {vexoFunctionCategorySensors, u"Czujniki"},
    {vexoFunctionCategoryMotors, u"Silniki"},
    {vexoFunctionCategoryDevices, u"Urządzenia"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Nastroje"},
    {vexoFunctionCategoryLights, u"Oświetlenie"},
    {mainSearchStartText, u"Szukaj po nazwie."},
    {mainSearchNoResultsText, u"Brak wyników."},
    {mainDashboardNoFavoritesText, u"Tutaj będą wyświetlane Twoje ulubione."},
    {mainChangelogTitle, u"Informacje o wersji"},
    {vexoTarnelConfigurationHasBeenEdited, u"Istniejąca konfiguracja została zmieniona w TARNEL. "
                                           u"Pobieranie i wczytywanie nowej konfiguracji..."},
    {functionOn, u"WŁ."},
    {functionOff, u"WYŁ."},
    {motorPositionUp, u"Góra"},
    {motorPositionDown, u"Dół"},
    {sensorHeatUpToTargetTemp, u"Grzanie"},
    {sensorCoolDownToTargetTemp, u"Chłodzenie"},
    {sensorVentilate, u"Wentylacja"},
    {sensorDrying, u"Osuszanie"},
    {reportErrorDialogTitle, u"Możliwy błąd"},
    {setupCloudCreateAccount, u"Kliknij tutaj, aby utworzyć konto."},
    {setupCloudLaunchBrowserLinkException,
     u"Nie udało się otworzyć linku zewnętrznego w przeglądarce tego urządzenia."},
    {setupCloudForgotPassword, u"Nie pamiętasz hasła?"},
    {reportErrorText, u"Coś jest nie tak z urządzeniem. Skontaktuj się z integratorem systemu."},
    {mainRoomsTitle, u"Pomieszczenia"},
    {mainCategoriesTitle, u"Kategorie"},
    {vexoConnectionRetrying, u"Utracono połączenie. Ponawianie..."},
    {vexoFunctionCategoryThermostat, u"Termostaty"},
    {iosLocalNetworkPermissionsDialogTitle, u"Uprawnienia sieciowe"},
    {iosLocalNetworkPermissionsText,
     u"Upewnij się, że ta aplikacja ma dostęp do sieci lokalnej. Zobacz instrukcje poniżej."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Brak kolejnych instalacji do dodania"},
    {settingsTitle, u"Ustawienia aplikacji"},
    {sortingTitle, u"Sortowanie"},
    {roomSorting, u"Alfabetyczne sortowanie pomieszczeń"},
    {aboutTitle, u"Informacje"},
    {generalTitle, u"Ogólne"},
    {themeTitle, u"Motyw"},
    {languageTitle, u"Język"},
    {languageSubTitle, u"Wybierz język"},
    {languageButtonTitle, u"Wybierz"},
    {locationsTitle, u"Lokalizacje"},
    {editlocationstitle, u"Edytuj lokalizacje"},
    {reloadButtonText, u"Odśwież"},
    {saveButtonText, u"Zapisz"},
    {deleteButtontext, u"Usuń"},
    {addCloudButtonText, u"Dodaj instalację w chmurze"},
    {addLocalButtonText, u"Dodaj instalację lokalną"},
    {retryButtonText, u"Ponów"},
    {closeButtonText, u"Zamknij"},
    {appVersionTitle, u"Wersja aplikacji"},
    {deleteLocationPopupTitle, u"Usunąć lokalizację?"},
    {confirmButtonText, u"Potwierdź"},
    {cancelButtonText, u"Anuluj"},
    {deleteLocationConfirmationMessage, u"Czy na pewno chcesz usunąć lokalizację"},
    {logoutPopupTitle, u"Wyloguj się"},
    {logoutConfirmationMessage, u"Czy na pewno chcesz się wylogować?"},
    {locationDrawerTitle, u"Lokalizacje"},
    {appSettingsDrawerTitle, u"Ustawienia aplikacji"},
    {aboutDrawerTitle, u"Informacje"},
    {connectionLogRetryVideoCardButton, u"Utracono połączenie: ponów"},
    {pincodeHelpText, u"Wprowadź kod PIN"},
    {pincodeHelpTextInstallation, u"Wprowadź kod PIN dla:"},
    {pincodeHelpTextFailure, u"Nieprawidłowy kod PIN"},
    {rememberPincode, u"Zapamiętaj kod PIN"},
    {aircoSpeed, u"Prędkość"},
    {aircoMode, u"Tryb"},
    {aboutMarkDownText, aboutlinks::view(plPlAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Nieprawidłowa konfiguracja, usuń konfigurację z TARNEL i utwórz nową."},
    {vexoFunctionCategoryClock, u"Zegar"},
    {functionStart, u"START"},
    {functionStop, u"STOP"},
    {tarnelVersionTooLow, u"Zaktualizuj instalację do TARNEL w wersji 4.0.1.16 lub nowszej; BRELVO "
                          u"nie będzie działać prawidłowo z obecną wersją TARNEL."},
    {searchHint, u"Szukaj"},
    {cardSettingsTitle, u"Ustawienia karty"},
    {cardIconSelectionTitle, u"Wybierz ikonę"},
    {settingsChangeIcon, u"Zmień ikonę"},
    {settingsAddToScene, u"Dodaj do sceny"},
};

// The build fails at this point whenever isCompleteTranslationTable rejects plPlEntries. Problems
// it detects therefore surface when this file compiles, not when a Polish user opens a screen.
static_assert(isCompleteTranslationTable(plPlEntries));

} // namespace

// Sole external entry point of the file; callers obtain the Polish strings only by calling it.
TranslationTable plPlTranslations() {
    // Returns the array through its conversion to TranslationTable. The array lives for the whole
    // program, so every call refers to the same data.
    return plPlEntries;
}
