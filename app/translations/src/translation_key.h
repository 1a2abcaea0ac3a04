/*
 * Declares every translation key once, as an X-macro list, and expands that list into the enum,
 * the key count and, in the source file, the name table. Every expansion walks the same list in
 * the same order, so an enumerator's value equals its position in the list. translationKeyIndex
 * relies on this to index arrays that hold one entry per key. Adding a key means adding one X(...)
 * line. Where that line goes sets the key's value and shifts every key after it, so anything
 * indexed by position must follow the list order. Inserting a key in the middle therefore
 * renumbers the rest.
 */
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

// Every key of the translation tables, in table order. The list exists once so
// that the enum and the key names cannot drift apart.
#define FENWA_TRANSLATION_KEYS(X)                                                                  \
    X(setupWelcomeTitle)                                                                           \
    X(setupWelcomeText)                                                                            \
    X(setupWelcomeDemoButton)                                                                      \
    X(setupNextButton)                                                                             \
    X(setupLocalCloudTitle)                                                                        \
    X(setupLocalCloudText)                                                                         \
    X(setupLocalCloudLocalButton)                                                                  \
    X(setupLocalCloudCloudButton)                                                                  \
    X(setupLocalSignInTitle)                                                                       \
    X(setupLocalSignInIpAddressLabel)                                                              \
    X(setupLocalSignInIpAddressRequiredError)                                                      \
    X(setupLocalSignInConnectButton)                                                               \
    X(setupLocalConfigurationsFetchException)                                                      \
    X(setupLocalConfigurationFetchException)                                                       \
    X(setupLocalConfigurationsEmptyException)                                                      \
    X(connectionLocalException)                                                                    \
    X(setupConfigurationsPickerTitle)                                                              \
    X(setupCompleteTitle)                                                                          \
    X(setupCompleteText)                                                                           \
    X(setupCompleteAddAnotherButton)                                                               \
    X(setupCompleteNextButton)                                                                     \
    X(setupCloudSignInTitle)                                                                       \
    X(setupCloudSignInEmailHint)                                                                   \
    X(setupCloudSignInPasswordHint)                                                                \
    X(setupCloudSignInTermsConditionsPrefix)                                                       \
    X(setupCloudSignInTermsConditions)                                                             \
    X(setupCloudSignInEmailRequiredError)                                                          \
    X(setupCloudSignInPasswordRequiredError)                                                       \
    X(setupCloudSignInButton)                                                                      \
    X(setupCloudSignInInvalidCredentials)                                                          \
    X(setupCloudSignInInvalidTos)                                                                  \
    X(setupCloudSignInConnectionError)                                                             \
    X(setupCloudSignInInstallationsEmptyToast)                                                     \
    X(setupCloudSignInConfigurationsEmptyToast)                                                    \
    X(setupCloudInstallationPickerTitle)                                                           \
    X(setupCloudInstallationPickerSearchHint)                                                      \
    X(setupCloudSignInTermsConditionsLaunchException)                                              \
    X(vexoSocketConnectOS)                                                                         \
    X(vexoAmqpError)                                                                               \
    X(vexoConnect)                                                                                 \
    X(vexoFunctionCategoryUnknown)                                                                 \
    X(vexoFunctionCategoryEnergy)                                                                  \
    X(vexoFunctionCategoryCamera)                                                                  \
    X(vexoFunctionCategoryAll)                                                                     \
    X(vexoFunctionCategoryControl)                                                                 \
    X(vexoFunctionCategorySensors)                                                                 \
    X(vexoFunctionCategoryMotors)                                                                  \
    X(vexoFunctionCategoryDevices)                                                                 \
    X(vexoFunctionCategoryAudio)                                                                   \
    X(vexoFunctionCategoryMoods)                                                                   \
    X(vexoFunctionCategoryLights)                                                                  \
    X(mainSearchStartText)                                                                         \
    X(mainSearchNoResultsText)                                                                     \
    X(mainDashboardNoFavoritesText)                                                                \
    X(mainChangelogTitle)                                                                          \
    X(vexoTarnelConfigurationHasBeenEdited)                                                        \
    X(functionOn)                                                                                  \
    X(functionOff)                                                                                 \
    X(motorPositionUp)                                                                             \
    X(motorPositionDown)                                                                           \
    X(sensorHeatUpToTargetTemp)                                                                    \
    X(sensorCoolDownToTargetTemp)                                                                  \
    X(sensorVentilate)                                                                             \
    X(sensorDrying)                                                                                \
    X(reportErrorDialogTitle)                                                                      \
    X(setupCloudCreateAccount)                                                                     \
    X(setupCloudLaunchBrowserLinkException)                                                        \
    X(setupCloudForgotPassword)                                                                    \
    X(reportErrorText)                                                                             \
    X(mainRoomsTitle)                                                                              \
    X(mainCategoriesTitle)                                                                         \
    X(vexoConnectionRetrying)                                                                      \
    X(vexoFunctionCategoryThermostat)                                                              \
    X(iosLocalNetworkPermissionsDialogTitle)                                                       \
    X(iosLocalNetworkPermissionsText)                                                              \
    X(setupCloudInstallationPickerNoMoreInstallations)                                             \
    X(settingsTitle)                                                                               \
    X(sortingTitle)                                                                                \
    X(roomSorting)                                                                                 \
    X(aboutTitle)                                                                                  \
    X(generalTitle)                                                                                \
    X(themeTitle)                                                                                  \
    X(languageTitle)                                                                               \
    X(languageSubTitle)                                                                            \
    X(languageButtonTitle)                                                                         \
    X(locationsTitle)                                                                              \
    X(editlocationstitle)                                                                          \
    X(reloadButtonText)                                                                            \
    X(saveButtonText)                                                                              \
    X(deleteButtontext)                                                                            \
    X(addCloudButtonText)                                                                          \
    X(addLocalButtonText)                                                                          \
    X(retryButtonText)                                                                             \
    X(closeButtonText)                                                                             \
    X(appVersionTitle)                                                                             \
    X(deleteLocationPopupTitle)                                                                    \
    X(confirmButtonText)                                                                           \
    X(cancelButtonText)                                                                            \
    X(deleteLocationConfirmationMessage)                                                           \
    X(logoutPopupTitle)                                                                            \
    X(logoutConfirmationMessage)                                                                   \
    X(locationDrawerTitle)                                                                         \
    X(appSettingsDrawerTitle)                                                                      \
    X(aboutDrawerTitle)                                                                            \
    X(connectionLogRetryVideoCardButton)                                                           \
    X(pincodeHelpText)                                                                             \
    X(pincodeHelpTextInstallation)                                                                 \
    X(pincodeHelpTextFailure)                                                                      \
    X(rememberPincode)                                                                             \
    X(aircoSpeed)                                                                                  \
    X(aircoMode)                                                                                   \
    X(aboutMarkDownText)                                                                           \
    X(vexoTarnelConfigurationInvalid)                                                              \
    X(vexoFunctionCategoryClock)                                                                   \
    X(functionStart)                                                                               \
    X(functionStop)                                                                                \
    X(tarnelVersionTooLow)                                                                         \
    X(searchHint)                                                                                  \
    X(cardSettingsTitle)                                                                           \
    X(cardIconSelectionTitle)                                                                      \
    X(settingsChangeIcon)                                                                          \
    X(settingsAddToScene)

// The enumerators have no explicit values, so they count up from 0 in list order:
// setupWelcomeTitle is 0, setupWelcomeDemoButton 2, setupNextButton 3, and the last one,
// settingsAddToScene, is 121. Anything that keeps the number rather than the name depends on this
// order staying fixed.
enum class TranslationKey {
// Each X(name) expands to "name,", one enumerator per list entry. The helper macro is undefined
// straight after, so a later expansion of the list can define the same helper name differently.
#define FENWA_TRANSLATION_KEY_ENUMERATOR(name) name,
    FENWA_TRANSLATION_KEYS(FENWA_TRANSLATION_KEY_ENUMERATOR)
#undef FENWA_TRANSLATION_KEY_ENUMERATOR
};

// Each entry expands to "+1", so the expression reads 0 +1 +1 … and equals the number of keys: 122
// for the list above. That is one past the last enumerator's value. As a compile-time constant it
// can size arrays, as the name table in the source file does, and any valid key's index is below
// it.
inline constexpr std::size_t translationKeyCount = 0
#define FENWA_TRANSLATION_KEY_COUNT(name) +1
    FENWA_TRANSLATION_KEYS(FENWA_TRANSLATION_KEY_COUNT)
#undef FENWA_TRANSLATION_KEY_COUNT
    ;

// The key must be one of the listed enumerators; then the result lies in 0 to translationKeyCount
// − 1 and can index any array with one entry per key. The reverse is the static_cast from an index
// that translationKeyFromName's table uses.
constexpr std::size_t translationKeyIndex(TranslationKey key) {
    return static_cast<std::size_t>(key);
}

// The key's name as the tables and the store spell it, e.g. "setupNextButton".
const char *translationKeyName(TranslationKey key);

// The printed form: "TranslationKey." + name.
QString translationKeyToString(TranslationKey key);

// The inverse of translationKeyName: the name must match a listed spelling exactly, including
// case. "setupNextButton" gives that key, while "SetupNextButton" or an empty view give nullopt.
// Keys such as editlocationstitle and deleteButtontext are looked up only by those exact
// spellings.
std::optional<TranslationKey> translationKeyFromName(QStringView name);
