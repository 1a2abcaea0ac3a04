/*
 * Holds the US English strings: a markdown About page built at compile time from literal fragments
 * plus the shared websiteHost and link-path constants, and a constant array that pairs each
 * TranslationKey used here with its UTF-16 text. The About object has to be defined ahead of the
 * array because one array entry is a view of it. A static_assert feeds the array to
 * isCompleteTranslationTable while compiling. enUsTranslations is the single function that hands
 * the array to the rest of the program; everything else sits in an anonymous namespace with
 * internal linkage.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto enUsAboutText = aboutlinks::join(
    u"**Privacy statement**\n\n"
    u"Read how we handle your data in our [privacy statement](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Terms of use**\n\n"
    u"Using this app means that you accept our [terms of use](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**About the app**\n\n"
    u"With the KORVANE BRELVO app you control your KORVANE installation at home, in the office or "
    u"in your building: lights, shutters, climate, audio, cameras and energy, locally or through "
    u"the KORVANE Cloud.\n\n"
    u"**Under development**\n\n"
    u"- Temperature and energy graphs (future release)\n"
    u"- Digital energy meter information, depending on your country (already supported for BE and "
    u"NL)\n\n"
    u"**Key features**\n\n"
    u"- One app for all\n"
    u"- It can work simultaneously on both Android and iOS mobile devices\n"
    u"- Multiple colour themes\n"
    u"- Users can make their own favourites and pin them on the dashboard screen\n"
    u"- The user can re-organise his favourites\n"
    u"- Easy switching between multiple installations(locations)\n"
    u"- Energy management (energy info, photovoltaic, E-charge...; needs optional hardware)\n\n"
    u"**Resources and licences**\n\n"
    u"- Icons and illustrations: made for this app, under the [terms of use](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, under the [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, under the [MIT licence](https://opensource.org/licenses/MIT)\n");

// Every entry is a {key, text} pair, and the keys resolve unqualified because of the using enum
// declaration. Long texts are split into adjacent literals that the compiler glues together, so
// the space at the end of a split piece belongs to the sentence and must stay; for example
// 'control your KORVANE ' is followed by 'installation'. aboutMarkDownText is the only entry not
// given a literal. It stores aboutlinks::view(enUsAboutText), which works because that object has
// static storage and outlives the array. The TARNEL version figure in tarnelVersionTooLow is plain
// text repeated in each language's table, so changing it means editing every one of them.
constexpr TranslationEntry enUsEntries[] = {
    {setupWelcomeTitle, u"Welcome!"},
    {setupWelcomeText, u"Welcome to the KORVANE BRELVO app. You can control your KORVANE "
                       u"installation at home, office or building from your mobile device. Try the "
                       u"demo version if you don't have an installation or an account yet."},
    {setupWelcomeDemoButton, u"Try demo version"},
    {setupNextButton, u"Next"},
    {setupLocalCloudTitle, u"Do you have an active KORVANE Cloud account?"},
    {setupLocalCloudText, u"The KORVANE Cloud is made to guarantee a simple and fast setup of the "
                          u"connection between your mobile devices and your KORVANE installation."},
    {setupLocalCloudLocalButton, u"I have a local installation."},
    {setupLocalCloudCloudButton, u"Sign in with KORVANE cloud"},
    {setupLocalSignInTitle, u"Connect to your local KORVANE installation"},
    {setupLocalSignInIpAddressLabel, u"IP address:"},
    {setupLocalSignInIpAddressRequiredError, u"Please enter the IP address."},
    {setupLocalSignInConnectButton, u"Connect"},
    {setupLocalConfigurationsFetchException, u"Unable to connect to the central unit."},
    {setupLocalConfigurationFetchException,
     u"Could not retrieve the configuration from the local central unit."},
    {setupLocalConfigurationsEmptyException, u"No configurations available."},
    {connectionLocalException, u"Could not establish a local connection."},
    {setupConfigurationsPickerTitle, u"Select your configuration."},
    {setupCompleteTitle, u"Done!"},
    {setupCompleteText, u"Your configuration has been saved."},
    {setupCompleteAddAnotherButton, u"Add another"},
    {setupCompleteNextButton, u"Complete"},
    {setupCloudSignInTitle, u"KORVANE Cloud sign in"},
    {setupCloudSignInEmailHint, u"email"},
    {setupCloudSignInPasswordHint, u"password"},
    {setupCloudSignInTermsConditionsPrefix, u"I have read and agree to the "},
    {setupCloudSignInTermsConditions, u"terms and conditions"},
    {setupCloudSignInEmailRequiredError, u"A valid email address is required"},
    {setupCloudSignInPasswordRequiredError, u"Password is required"},
    {setupCloudSignInButton, u"Sign in"},
    {setupCloudSignInInvalidCredentials, u"Invalid email or password"},
    {setupCloudSignInInvalidTos, u"Terms and conditions agreement required"},
    {setupCloudSignInConnectionError, u"Connection error"},
    {setupCloudSignInInstallationsEmptyToast,
     u"No installations found for your account. Contact your system integrator."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"No configurations found for the given installation. Please contact your system integrator."},
    {setupCloudInstallationPickerTitle, u"Choose your installation"},
    {setupCloudInstallationPickerSearchHint, u"Search"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Failed to launch browser URL with the terms and conditions."},
    {vexoSocketConnectOS, u"Connection could not be established due to an operating system error."},
    {vexoAmqpError, u"Could not connect to KORVANE servers, please check your connection."},
    {vexoConnect, u"Connection could not be established. Please check your connection settings."},
    {vexoFunctionCategoryUnknown, u"Unknown"},
    {vexoFunctionCategoryEnergy, u"Energy"},
    {vexoFunctionCategoryCamera, u"Camera"},
    {vexoFunctionCategoryAll, u"All"},
    {vexoFunctionCategoryControl, u"Control"},
    {vexoFunctionCategorySensors, u"Sensors"},
    {vexoFunctionCategoryMotors, u"Motors"},
    {vexoFunctionCategoryDevices, u"Devices"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Moods"},
    {vexoFunctionCategoryLights, u"Lights"},
    {mainSearchStartText, u"Search by name."},
    {mainSearchNoResultsText, u"No results."},
    {mainDashboardNoFavoritesText, u"Your favourites will be displayed here."},
    {mainChangelogTitle, u"Release notes"},
    {vexoTarnelConfigurationHasBeenEdited, u"The existing configuration has been edited in TARNEL. "
                                           u"Fetching and loading new configuration..."},
    {functionOn, u"ON"},
    {functionOff, u"OFF"},
    {motorPositionUp, u"Up"},
    {motorPositionDown, u"Down"},
    {sensorHeatUpToTargetTemp, u"Heating"},
    {sensorCoolDownToTargetTemp, u"Cooling"},
    {sensorVentilate, u"Ventilate"},
    {sensorDrying, u"Drying"},
    {reportErrorDialogTitle, u"Possible error"},
    {setupCloudCreateAccount, u"Click here to create an account."},
    {setupCloudLaunchBrowserLinkException,
     u"Failed to launch external link on this device's browser."},
    {setupCloudForgotPassword, u"Forgot password?"},
    {reportErrorText,
     u"Something is wrong with the device. Please contact your system integrator."},
    {mainRoomsTitle, u"Rooms"},
    {mainCategoriesTitle, u"Categories"},
    {vexoConnectionRetrying, u"Connection lost. Retrying..."},
    {vexoFunctionCategoryThermostat, u"Thermostats"},
    {iosLocalNetworkPermissionsDialogTitle, u"Network permissions"},
    {iosLocalNetworkPermissionsText, u"Please make sure that you have granted this app access to "
                                     u"the local network. See instructions below."},
    {setupCloudInstallationPickerNoMoreInstallations, u"No more installations to add"},
    {settingsTitle, u"App Settings"},
    {sortingTitle, u"Sorting"},
    {roomSorting, u"Alphabetical room sorting"},
    {aboutTitle, u"About"},
    {generalTitle, u"General"},
    {themeTitle, u"Theme"},
    {languageTitle, u"Language"},
    {languageSubTitle, u"Choose your language"},
    {languageButtonTitle, u"Choose"},
    {locationsTitle, u"Locations"},
    {editlocationstitle, u"Edit locations"},
    {reloadButtonText, u"Reload"},
    {saveButtonText, u"Save"},
    {deleteButtontext, u"Delete"},
    {addCloudButtonText, u"Add a cloud installation"},
    {addLocalButtonText, u"Add a local installation"},
    {retryButtonText, u"Retry"},
    {closeButtonText, u"Close"},
    {appVersionTitle, u"App version"},
    {deleteLocationPopupTitle, u"Delete location?"},
    {confirmButtonText, u"Confirm"},
    {cancelButtonText, u"Cancel"},
    {deleteLocationConfirmationMessage, u"Are you sure you want to delete"},
    {logoutPopupTitle, u"Log out"},
    {logoutConfirmationMessage, u"Are you sure you want to log out?"},
    {locationDrawerTitle, u"Locations"},
    {appSettingsDrawerTitle, u"App settings"},
    {aboutDrawerTitle, u"About"},
    {connectionLogRetryVideoCardButton, u"Connection lost: retry"},
    {pincodeHelpText, u"Enter your pincode"},
    {pincodeHelpTextInstallation, u"Enter your pincode for:"},
    {pincodeHelpTextFailure, u"Incorrect pincode"},
    {rememberPincode, u"Remember pincode"},
    {aircoSpeed, u"Speed"},
    {aircoMode, u"Mode"},
    {aboutMarkDownText, aboutlinks::view(enUsAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Configuration invalid, please remove config from TARNEL and create a new one."},
    {vexoFunctionCategoryClock, u"Clock"},
    {functionStart, u"START"},
    {functionStop, u"STOP"},
    {tarnelVersionTooLow, u"Please upgrade your installation to TARNEL version 4.0.1.16 or higher; "
                          u"BRELVO will not function properly with your current TARNEL version."},
    {searchHint, u"Search"},
    {cardSettingsTitle, u"Card Settings"},
    {cardIconSelectionTitle, u"Choose an Icon"},
    {settingsChangeIcon, u"Change icon"},
    {settingsAddToScene, u"Add to scene"},
};

// The build fails at this line whenever isCompleteTranslationTable returns false for enUsEntries,
// so an edited or reordered table that does not pass that predicate is caught at compile time
// instead of at runtime. The predicate can be evaluated here only because the array and every
// entry in it are constexpr.
static_assert(isCompleteTranslationTable(enUsEntries));

} // namespace

// This is the only symbol in this file with external linkage, so callers get the US English table
// through it without seeing the anonymous-namespace objects. No setup call is needed before it,
// because all of the data is constant-initialised.
TranslationTable enUsTranslations() {
    // enUsEntries converts to TranslationTable on return. The array is a namespace-scope constant
    // with static storage, so whatever the returned table refers to stays alive for the whole run,
    // and every call yields the same contents.
    return enUsEntries;
}
