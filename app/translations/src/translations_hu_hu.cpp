/*
 * Supplies the Hungarian strings: a markdown About page assembled at compile time from literal
 * pieces and the shared host and path constants, followed by a constant array linking each
 * TranslationKey to its char16_t text. One of the array's entries is a view of that About page.
 * The array is checked by isCompleteTranslationTable in a static_assert, and huHuTranslations
 * alone exposes it outside the anonymous namespace. Hungarian word order differs from the English
 * About page, so the link pieces sit at different points in the sentences while keeping the same
 * splice pattern.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto huHuAboutText = aboutlinks::join(
    u"**Adatvédelmi nyilatkozat**\n\n"
    u"Az [adatvédelmi nyilatkozatunkban](https://",
    websiteHost, privacyStatementPath,
    u") olvashatja el, hogyan kezeljük adatait.\n\n"
    u"**Felhasználási feltételek**\n\n"
    u"Az alkalmazás használatával elfogadja [felhasználási feltételeinket](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**Az alkalmazásról**\n\n"
    u"A KORVANE BRELVO alkalmazással otthon, az irodában vagy az épületben vezérelheti KORVANE "
    u"rendszerét: világítás, árnyékolás, klíma, audió, kamerák és energia, helyben vagy a KORVANE "
    u"Cloudon keresztül.\n\n"
    u"**Fejlesztés alatt**\n\n"
    u"- Hőmérséklet- és energiagrafikonok (későbbi kiadás)\n"
    u"- Digitális energiamérő adatai, országtól függően (BE és NL esetén már támogatott)\n\n"
    u"**Fő funkciók**\n\n"
    u"- Egy alkalmazás mindenre\n"
    u"- Egyszerre működik Android és iOS mobileszközökön\n"
    u"- Több színtéma\n"
    u"- A felhasználók saját kedvenceket hozhatnak létre, és kitűzhetik őket az irányítópultra\n"
    u"- A felhasználó átrendezheti a kedvenceit\n"
    u"- Egyszerű váltás több rendszer (helyszín) között\n"
    u"- Energiagazdálkodás (energiaadatok, napelemek, e-töltés...; opcionális hardver "
    u"szükséges)\n\n"
    u"**Források és licencek**\n\n"
    u"- Ikonok és illusztrációk: ehhez az alkalmazáshoz készültek, a [felhasználási "
    u"feltételek](https://",
    websiteHost, termsOfUsePath,
    u") szerint\n"
    u"- Qt, [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html) licenc alatt\n"
    u"- QCoro, [MIT-licenc](https://opensource.org/licenses/MIT) alatt\n");

constexpr TranslationEntry huHuEntries[] = {
    {setupWelcomeTitle, u"Üdvözöljük!"},
    {setupWelcomeText, u"Üdvözöljük a KORVANE BRELVO alkalmazásban. Mobileszközéről vezérelheti "
                       u"otthoni, irodai vagy épületbeli KORVANE rendszerét. Próbálja ki a "
                       u"demóverziót, ha még nincs rendszere vagy fiókja."},
    {setupWelcomeDemoButton, u"Demóverzió kipróbálása"},
    {setupNextButton, u"Tovább"},
    {setupLocalCloudTitle, u"Van aktív KORVANE Cloud-fiókja?"},
    {setupLocalCloudText, u"A KORVANE Cloud egyszerű és gyors kapcsolatbeállítást biztosít "
                          u"mobileszközei és KORVANE rendszere között."},
    {setupLocalCloudLocalButton, u"Helyi rendszerem van."},
    {setupLocalCloudCloudButton, u"Bejelentkezés KORVANE Cloud-fiókkal"},
    {setupLocalSignInTitle, u"Csatlakozás a helyi KORVANE rendszeréhez"},
    {setupLocalSignInIpAddressLabel, u"IP-cím:"},
    {setupLocalSignInIpAddressRequiredError, u"Kérjük, adja meg az IP-címet."},
    {setupLocalSignInConnectButton, u"Csatlakozás"},
    {setupLocalConfigurationsFetchException, u"Nem sikerült csatlakozni a központi egységhez."},
    {setupLocalConfigurationFetchException,
     u"Nem sikerült lekérni a konfigurációt a helyi központi egységről."},
    {setupLocalConfigurationsEmptyException, u"Nincs elérhető konfiguráció."},
    {connectionLocalException, u"Nem sikerült helyi kapcsolatot létesíteni."},
    {setupConfigurationsPickerTitle, u"Válassza ki a konfigurációját."},
    {setupCompleteTitle, u"Kész!"},
    {setupCompleteText, u"A konfiguráció mentése megtörtént."},
    {setupCompleteAddAnotherButton, u"Újabb hozzáadása"},
    {setupCompleteNextButton, u"Befejezés"},
    {setupCloudSignInTitle, u"Bejelentkezés a KORVANE Cloudba"},
    {setupCloudSignInEmailHint, u"e-mail"},
    {setupCloudSignInPasswordHint, u"jelszó"},
    {setupCloudSignInTermsConditionsPrefix, u"Elolvastam és elfogadom az "},
    {setupCloudSignInTermsConditions, u"általános szerződési feltételeket"},
    {setupCloudSignInEmailRequiredError, u"Érvényes e-mail-cím megadása kötelező"},
    {setupCloudSignInPasswordRequiredError, u"A jelszó megadása kötelező"},
    {setupCloudSignInButton, u"Bejelentkezés"},
    {setupCloudSignInInvalidCredentials, u"Érvénytelen e-mail-cím vagy jelszó"},
    {setupCloudSignInInvalidTos, u"Az általános szerződési feltételek elfogadása kötelező"},
    {setupCloudSignInConnectionError, u"Kapcsolódási hiba"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Nem található rendszer a fiókjához. Forduljon a rendszerintegrátorához."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Nem található konfiguráció a megadott rendszerhez. Kérjük, forduljon a "
     u"rendszerintegrátorához."},
    {setupCloudInstallationPickerTitle, u"Válassza ki a rendszerét"},
    {setupCloudInstallationPickerSearchHint, u"Keresés"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Nem sikerült megnyitni az általános szerződési feltételeket a böngészőben."},
    {vexoSocketConnectOS, u"Operációs rendszer hiba miatt nem sikerült létrehozni a kapcsolatot."},
    {vexoAmqpError,
     u"Nem sikerült csatlakozni a KORVANE szerverekhez, kérjük, ellenőrizze a kapcsolatot."},
    {vexoConnect,
     u"Nem sikerült létrehozni a kapcsolatot. Kérjük, ellenőrizze a kapcsolati beállításokat."},
    {vexoFunctionCategoryUnknown, u"Ismeretlen"},
    {vexoFunctionCategoryEnergy, u"Energia"},
    {vexoFunctionCategoryCamera, u"Kamera"},
    {vexoFunctionCategoryAll, u"Összes"},
    {vexoFunctionCategoryControl, u"Vezérlés"},
    {vexoFunctionCategorySensors, u"Érzékelők"},
    {vexoFunctionCategoryMotors, u"Motorok"},
    {vexoFunctionCategoryDevices, u"Eszközök"},
    {vexoFunctionCategoryAudio, u"Audió"},
    {vexoFunctionCategoryMoods, u"Hangulatok"},
    {vexoFunctionCategoryLights, u"Világítás"},
    {mainSearchStartText, u"Keresés név szerint."},
    {mainSearchNoResultsText, u"Nincs találat."},
    {mainDashboardNoFavoritesText, u"A kedvencei itt fognak megjelenni."},
    {mainChangelogTitle, u"Kiadási megjegyzések"},
    {vexoTarnelConfigurationHasBeenEdited, u"A meglévő konfigurációt módosították a TARNEL-ben. Az "
                                           u"új konfiguráció lekérése és betöltése folyamatban..."},
    {functionOn, u"BE"},
    {functionOff, u"KI"},
    {motorPositionUp, u"Fel"},
    {motorPositionDown, u"Le"},
    {sensorHeatUpToTargetTemp, u"Fűtés"},
    {sensorCoolDownToTargetTemp, u"Hűtés"},
    {sensorVentilate, u"Szellőztetés"},
    {sensorDrying, u"Szárítás"},
    {reportErrorDialogTitle, u"Lehetséges hiba"},
    {setupCloudCreateAccount, u"Kattintson ide fiók létrehozásához."},
    {setupCloudLaunchBrowserLinkException,
     u"Nem sikerült megnyitni a külső hivatkozást az eszköz böngészőjében."},
    {setupCloudForgotPassword, u"Elfelejtette a jelszavát?"},
    {reportErrorText, u"Probléma van az eszközzel. Kérjük, forduljon a rendszerintegrátorához."},
    {mainRoomsTitle, u"Helyiségek"},
    {mainCategoriesTitle, u"Kategóriák"},
    {vexoConnectionRetrying, u"A kapcsolat megszakadt. Újrapróbálkozás..."},
    {vexoFunctionCategoryThermostat, u"Termosztátok"},
    {iosLocalNetworkPermissionsDialogTitle, u"Hálózati engedélyek"},
    {iosLocalNetworkPermissionsText,
     u"Győződjön meg arról, hogy engedélyezte az alkalmazás számára a helyi hálózat elérését. Lásd "
     u"az alábbi útmutatót."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Nincs több hozzáadható rendszer"},
    {settingsTitle, u"Alkalmazásbeállítások"},
    {sortingTitle, u"Rendezés"},
    {roomSorting, u"Helyiségek ábécérendbe rendezése"},
    {aboutTitle, u"Névjegy"},
    {generalTitle, u"Általános"},
    {themeTitle, u"Téma"},
    {languageTitle, u"Nyelv"},
    {languageSubTitle, u"Válassza ki a nyelvet"},
    {languageButtonTitle, u"Kiválasztás"},
    {locationsTitle, u"Helyszínek"},
    {editlocationstitle, u"Helyszínek szerkesztése"},
    {reloadButtonText, u"Újratöltés"},
    {saveButtonText, u"Mentés"},
    {deleteButtontext, u"Törlés"},
    {addCloudButtonText, u"Felhőalapú rendszer hozzáadása"},
    {addLocalButtonText, u"Helyi rendszer hozzáadása"},
    {retryButtonText, u"Újra"},
    {closeButtonText, u"Bezárás"},
    {appVersionTitle, u"Alkalmazás verziója"},
    {deleteLocationPopupTitle, u"Törli a helyszínt?"},
    {confirmButtonText, u"Megerősítés"},
    {cancelButtonText, u"Mégse"},
    {deleteLocationConfirmationMessage, u"Biztosan törölni szeretné a következő helyszínt:"},
    {logoutPopupTitle, u"Kijelentkezés"},
    {logoutConfirmationMessage, u"Biztosan ki szeretne jelentkezni?"},
    {locationDrawerTitle, u"Helyszínek"},
    {appSettingsDrawerTitle, u"Alkalmazásbeállítások"},
    {aboutDrawerTitle, u"Névjegy"},
    {connectionLogRetryVideoCardButton, u"A kapcsolat megszakadt: újra"},
    {pincodeHelpText, u"Adja meg a PIN-kódját"},
    {pincodeHelpTextInstallation, u"Adja meg a PIN-kódját ehhez:"},
    {pincodeHelpTextFailure, u"Hibás PIN-kód"},
    {rememberPincode, u"PIN-kód megjegyzése"},
    {aircoSpeed, u"Sebesség"},
    {aircoMode, u"Üzemmód"},
    {aboutMarkDownText, aboutlinks::view(huHuAboutText)},
    {vexoTarnelConfigurationInvalid, u"Érvénytelen konfiguráció, kérjük, távolítsa el a "
                                     u"konfigurációt a TARNEL-ből, és hozzon létre egy újat."},
    {vexoFunctionCategoryClock, u"Óra"},
    {functionStart, u"INDÍTÁS"},
    {functionStop, u"LEÁLLÍTÁS"},
    {tarnelVersionTooLow, u"Kérjük, frissítse rendszerét TARNEL 4.0.1.16 vagy újabb verzióra; a "
                          u"BRELVO nem fog megfelelően működni a jelenlegi TARNEL-verzióval."},
    {searchHint, u"Keresés"},
    {cardSettingsTitle, u"Kártyabeállítások"},
    {cardIconSelectionTitle, u"Válasszon ikont"},
    {settingsChangeIcon, u"Ikon módosítása"},
    {settingsAddToScene, u"Hozzáadás jelenethez"},
};

// The build stops here when isCompleteTranslationTable returns false for huHuEntries. Because the
// array is constexpr, the predicate runs entirely during compilation, and a Hungarian table that
// fails it never reaches a binary. Each language file carries its own assertion, so a failure
// points straight at the table that needs attention, and the About object referenced from inside
// the array is likewise constant data the compiler can see.
static_assert(isCompleteTranslationTable(huHuEntries));

} // namespace

// This is the only function in this file visible to other translation units. It gives access to
// the Hungarian table without exposing the internal-linkage objects, and it needs no prior call
// because all of the data is constant-initialised.
TranslationTable huHuTranslations() {
    // huHuEntries is converted to TranslationTable as it is returned. The array and huHuAboutText
    // live for the whole program, so anything the result refers to, the About view included, stays
    // valid.
    return huHuEntries;
}
