#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

constexpr auto frFrAboutText = aboutlinks::join(
    u"**Déclaration de confidentialité**\n\n"
    u"Découvrez comment nous traitons vos données dans notre [déclaration de "
    u"confidentialité](https://",
    websiteHost, privacyStatementPath,
    u").\n\n"
    u"**Conditions d'utilisation**\n\n"
    u"En utilisant cette application, vous acceptez nos [conditions d'utilisation](https://",
    websiteHost, termsOfUsePath,
    u").\n\n"
    u"**À propos de l'application**\n\n"
    u"Avec l'application KORVANE BRELVO, vous pilotez votre installation KORVANE à la maison, au "
    u"bureau ou dans votre bâtiment\u00A0: éclairage, volets, climat, audio, caméras et énergie, "
    u"en local ou via le KORVANE Cloud.\n\n"
    u"**En cours de développement**\n\n"
    u"- Graphiques de température et d'énergie (prochaine version)\n"
    u"- Informations du compteur d'énergie numérique, selon votre pays (déjà disponible pour BE et "
    u"NL)\n\n"
    u"**Fonctionnalités principales**\n\n"
    u"- Une seule application pour tout\n"
    u"- Fonctionne simultanément sur les appareils mobiles Android et iOS\n"
    u"- Plusieurs thèmes de couleurs\n"
    u"- Chaque utilisateur crée ses propres favoris et les épingle sur le tableau de bord\n"
    u"- L'utilisateur peut réorganiser ses favoris\n"
    u"- Passage facile d'une installation (lieu) à l'autre\n"
    u"- Gestion de l'énergie (informations énergétiques, photovoltaïque, recharge "
    u"électrique...\u00A0; matériel optionnel requis)\n\n"
    u"**Ressources et licences**\n\n"
    u"- Icônes et illustrations\u00A0: créées pour cette application, selon les [conditions "
    u"d'utilisation](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, sous [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, sous [licence MIT](https://opensource.org/licenses/MIT)\n");

constexpr TranslationEntry frFrEntries[] = {
    {setupWelcomeTitle, u"Bienvenue\u00A0!"},
    {setupWelcomeText,
     u"Bienvenue dans l'application KORVANE BRELVO. Depuis votre appareil mobile, vous pouvez "
     u"piloter votre installation KORVANE à la maison, au bureau ou dans votre bâtiment. Essayez "
     u"la version de démonstration si vous n'avez pas encore d'installation ni de compte."},
    {setupWelcomeDemoButton, u"Essayer la version démo"},
    {setupNextButton, u"Suivant"},
    {setupLocalCloudTitle, u"Avez-vous un compte KORVANE Cloud actif\u00A0?"},
    {setupLocalCloudText, u"Le KORVANE Cloud garantit une configuration simple et rapide de la "
                          u"connexion entre vos appareils mobiles et votre installation KORVANE."},
    {setupLocalCloudLocalButton, u"J'ai une installation locale."},
    {setupLocalCloudCloudButton, u"Se connecter avec KORVANE Cloud"},
    {setupLocalSignInTitle, u"Connectez-vous à votre installation KORVANE locale"},
    {setupLocalSignInIpAddressLabel, u"Adresse IP\u00A0:"},
    {setupLocalSignInIpAddressRequiredError, u"Veuillez saisir l'adresse IP."},
    {setupLocalSignInConnectButton, u"Connecter"},
    {setupLocalConfigurationsFetchException, u"Impossible de se connecter à l'unité centrale."},
    {setupLocalConfigurationFetchException,
     u"Impossible de récupérer la configuration depuis l'unité centrale locale."},
    {setupLocalConfigurationsEmptyException, u"Aucune configuration disponible."},
    {connectionLocalException, u"Impossible d'établir une connexion locale."},
    {setupConfigurationsPickerTitle, u"Sélectionnez votre configuration."},
    {setupCompleteTitle, u"Terminé\u00A0!"},
    {setupCompleteText, u"Votre configuration a été enregistrée."},
    {setupCompleteAddAnotherButton, u"En ajouter une autre"},
    {setupCompleteNextButton, u"Terminer"},
    {setupCloudSignInTitle, u"Connexion à KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"e-mail"},
    {setupCloudSignInPasswordHint, u"mot de passe"},
    {setupCloudSignInTermsConditionsPrefix, u"J'ai lu et j'accepte les "},
    {setupCloudSignInTermsConditions, u"conditions générales"},
    {setupCloudSignInEmailRequiredError, u"Une adresse e-mail valide est requise"},
    {setupCloudSignInPasswordRequiredError, u"Le mot de passe est requis"},
    {setupCloudSignInButton, u"Se connecter"},
    {setupCloudSignInInvalidCredentials, u"E-mail ou mot de passe incorrect"},
    {setupCloudSignInInvalidTos, u"Vous devez accepter les conditions générales"},
    {setupCloudSignInConnectionError, u"Erreur de connexion"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Aucune installation trouvée pour votre compte. Contactez votre intégrateur système."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Aucune configuration trouvée pour cette installation. Veuillez contacter votre intégrateur "
     u"système."},
    {setupCloudInstallationPickerTitle, u"Choisissez votre installation"},
    {setupCloudInstallationPickerSearchHint, u"Rechercher"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Impossible d'ouvrir les conditions générales dans le navigateur."},
    {vexoSocketConnectOS,
     u"La connexion n'a pas pu être établie en raison d'une erreur du système d'exploitation."},
    {vexoAmqpError,
     u"Impossible de se connecter aux serveurs KORVANE, veuillez vérifier votre connexion."},
    {vexoConnect,
     u"La connexion n'a pas pu être établie. Veuillez vérifier vos paramètres de connexion."},
    {vexoFunctionCategoryUnknown, u"Inconnu"},
    {vexoFunctionCategoryEnergy, u"Énergie"},
    {vexoFunctionCategoryCamera, u"Caméra"},
    {vexoFunctionCategoryAll, u"Tout"},
    {vexoFunctionCategoryControl, u"Commande"},
    {vexoFunctionCategorySensors, u"Capteurs"},
    {vexoFunctionCategoryMotors, u"Moteurs"},
    {vexoFunctionCategoryDevices, u"Appareils"},
    {vexoFunctionCategoryAudio, u"Audio"},
    {vexoFunctionCategoryMoods, u"Ambiances"},
    {vexoFunctionCategoryLights, u"Éclairage"},
    {mainSearchStartText, u"Recherchez par nom."},
    {mainSearchNoResultsText, u"Aucun résultat."},
    {mainDashboardNoFavoritesText, u"Vos favoris s'afficheront ici."},
    {mainChangelogTitle, u"Notes de version"},
    {vexoTarnelConfigurationHasBeenEdited,
     u"La configuration existante a été modifiée dans TARNEL. Récupération et chargement de la "
     u"nouvelle configuration..."},
    {functionOn, u"MARCHE"},
    {functionOff, u"ARRÊT"},
    {motorPositionUp, u"Haut"},
    {motorPositionDown, u"Bas"},
    {sensorHeatUpToTargetTemp, u"Chauffage"},
    {sensorCoolDownToTargetTemp, u"Refroidissement"},
    {sensorVentilate, u"Ventilation"},
    {sensorDrying, u"Déshumidification"},
    {reportErrorDialogTitle, u"Erreur possible"},
    {setupCloudCreateAccount, u"Cliquez ici pour créer un compte."},
    {setupCloudLaunchBrowserLinkException,
     u"Impossible d'ouvrir le lien externe dans le navigateur de cet appareil."},
    {setupCloudForgotPassword, u"Mot de passe oublié\u00A0?"},
    {reportErrorText,
     u"Un problème est survenu avec l'appareil. Veuillez contacter votre intégrateur système."},
    {mainRoomsTitle, u"Pièces"},
    {mainCategoriesTitle, u"Catégories"},
    {vexoConnectionRetrying, u"Connexion perdue. Nouvelle tentative..."},
    {vexoFunctionCategoryThermostat, u"Thermostats"},
    {iosLocalNetworkPermissionsDialogTitle, u"Autorisations réseau"},
    {iosLocalNetworkPermissionsText, u"Assurez-vous d'avoir autorisé cette application à accéder "
                                     u"au réseau local. Consultez les instructions ci-dessous."},
    {setupCloudInstallationPickerNoMoreInstallations, u"Plus aucune installation à ajouter"},
    {settingsTitle, u"Paramètres de l'application"},
    {sortingTitle, u"Tri"},
    {roomSorting, u"Tri alphabétique des pièces"},
    {aboutTitle, u"À propos"},
    {generalTitle, u"Général"},
    {themeTitle, u"Thème"},
    {languageTitle, u"Langue"},
    {languageSubTitle, u"Choisissez votre langue"},
    {languageButtonTitle, u"Choisir"},
    {locationsTitle, u"Lieux"},
    {editlocationstitle, u"Modifier les lieux"},
    {reloadButtonText, u"Recharger"},
    {saveButtonText, u"Enregistrer"},
    {deleteButtontext, u"Supprimer"},
    {addCloudButtonText, u"Ajouter une installation cloud"},
    {addLocalButtonText, u"Ajouter une installation locale"},
    {retryButtonText, u"Réessayer"},
    {closeButtonText, u"Fermer"},
    {appVersionTitle, u"Version de l'application"},
    {deleteLocationPopupTitle, u"Supprimer le lieu\u00A0?"},
    {confirmButtonText, u"Confirmer"},
    {cancelButtonText, u"Annuler"},
    {deleteLocationConfirmationMessage, u"Voulez-vous vraiment supprimer le lieu"},
    {logoutPopupTitle, u"Se déconnecter"},
    {logoutConfirmationMessage, u"Voulez-vous vraiment vous déconnecter\u00A0?"},
    {locationDrawerTitle, u"Lieux"},
    {appSettingsDrawerTitle, u"Paramètres de l'application"},
    {aboutDrawerTitle, u"À propos"},
    {connectionLogRetryVideoCardButton, u"Connexion perdue\u00A0: réessayer"},
    {pincodeHelpText, u"Saisissez votre code PIN"},
    {pincodeHelpTextInstallation, u"Saisissez votre code PIN pour\u00A0:"},
    {pincodeHelpTextFailure, u"Code PIN incorrect"},
    {rememberPincode, u"Mémoriser le code PIN"},
    {aircoSpeed, u"Vitesse"},
    {aircoMode, u"Mode"},
    {aboutMarkDownText, aboutlinks::view(frFrAboutText)},
    {vexoTarnelConfigurationInvalid, u"Configuration non valide, veuillez supprimer la "
                                     u"configuration dans TARNEL et en créer une nouvelle."},
    {vexoFunctionCategoryClock, u"Horloge"},
    {functionStart, u"DÉMARRER"},
    {functionStop, u"ARRÊTER"},
    {tarnelVersionTooLow,
     u"Veuillez mettre à jour votre installation vers TARNEL version 4.0.1.16 ou ultérieure\u00A0; "
     u"BRELVO ne fonctionnera pas correctement avec votre version actuelle de TARNEL."},
    {searchHint, u"Rechercher"},
    {cardSettingsTitle, u"Paramètres de la carte"},
    {cardIconSelectionTitle, u"Choisissez une icône"},
    {settingsChangeIcon, u"Changer d'icône"},
    {settingsAddToScene, u"Ajouter à la scène"},
};

// Compilation halts here if isCompleteTranslationTable rejects frFrEntries, so a French table that
// no longer passes the predicate after an edit is caught before the build finishes. The check
// inspects only constant data, which works because the array and the About object it points into
// are constexpr. Each language file carries its own assertion, so a failure here concerns the
// French table alone.
static_assert(isCompleteTranslationTable(frFrEntries));

} // namespace

// External entry point for the French table. The objects above have internal linkage through the
// anonymous namespace, so this function is how other code reaches them. It can be called at any
// point, because constant-initialised data involves no initialisation order.
TranslationTable frFrTranslations() {
    // Returning frFrEntries converts the array to TranslationTable. The array and frFrAboutText
    // both have static storage, so any data the table refers to, the About view included, stays
    // valid after the function returns.
    return frFrEntries;
}
