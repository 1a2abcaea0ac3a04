/*
 * Holds the Greek table, built the same way as the other shipped languages. It is a constexpr
 * array with one TranslationEntry per TranslationKey, exposed through elGrTranslations as a span
 * over static storage. The About Markdown is assembled from literal pieces and link parts at
 * compile time, then stored as an ordinary entry via aboutlinks::view. The completeness check at
 * the end ties this file to the TranslationKey enum. Adding, removing or reordering a key there
 * breaks the build until this table follows.
 */
#include "translations/src/about_links.h"
#include "translations/src/translation_table.h"

namespace {

using enum TranslationKey;
using aboutlinks::privacyStatementPath;
using aboutlinks::termsOfUsePath;
using BuildSettings::websiteHost;

// Markdown for the About screen: ** marks headings, [label](...) forms links, and lines starting
// with "- " make lists. Each link target is cut into three parts. The scheme closes the literal
// before websiteHost, a path constant follows, and the next literal begins with the closing
// parenthesis. In the first two sections the Greek sentence continues after that parenthesis, so
// the words following ")" belong to the sentence, not to the link. The terms path is used twice.
// Adjacent u"" literals merge before the call, and constexpr makes the result a compile-time
// value.
constexpr auto elGrAboutText = aboutlinks::join(
    u"**Δήλωση απορρήτου**\n\n"
    u"Διαβάστε πώς χειριζόμαστε τα δεδομένα σας στη [δήλωση απορρήτου](https://",
    websiteHost, privacyStatementPath,
    u") μας.\n\n"
    u"**Όροι χρήσης**\n\n"
    u"Χρησιμοποιώντας αυτή την εφαρμογή αποδέχεστε τους [όρους χρήσης](https://",
    websiteHost, termsOfUsePath,
    u") μας.\n\n"
    u"**Σχετικά με την εφαρμογή**\n\n"
    u"Με την εφαρμογή KORVANE BRELVO ελέγχετε την εγκατάσταση KORVANE στο σπίτι, στο γραφείο ή στο "
    u"κτίριο: φωτισμό, ρολά, κλιματισμό, ήχο, κάμερες και ενέργεια, τοπικά ή μέσω του KORVANE "
    u"Cloud.\n\n"
    u"**Υπό ανάπτυξη**\n\n"
    u"- Γραφήματα θερμοκρασίας και ενέργειας (μελλοντική έκδοση)\n"
    u"- Πληροφορίες ψηφιακού μετρητή ενέργειας, ανάλογα με τη χώρα σας (υποστηρίζεται ήδη για BE "
    u"και NL)\n\n"
    u"**Βασικά χαρακτηριστικά**\n\n"
    u"- Μία εφαρμογή για όλα\n"
    u"- Λειτουργεί ταυτόχρονα σε κινητές συσκευές Android και iOS\n"
    u"- Πολλά χρωματικά θέματα\n"
    u"- Οι χρήστες δημιουργούν τα δικά τους αγαπημένα και τα καρφιτσώνουν στον πίνακα ελέγχου\n"
    u"- Ο χρήστης μπορεί να αναδιατάξει τα αγαπημένα του\n"
    u"- Εύκολη εναλλαγή μεταξύ πολλών εγκαταστάσεων (τοποθεσιών)\n"
    u"- Διαχείριση ενέργειας (πληροφορίες ενέργειας, φωτοβολταϊκά, φόρτιση ηλεκτρικών οχημάτων...· "
    u"απαιτείται προαιρετικός εξοπλισμός)\n\n"
    u"**Πόροι και άδειες**\n\n"
    u"- Εικονίδια και εικονογραφήσεις: δημιουργήθηκαν για αυτή την εφαρμογή, σύμφωνα με τους "
    u"[όρους χρήσης](https://",
    websiteHost, termsOfUsePath,
    u")\n"
    u"- Qt, με την άδεια [GNU LGPL v3](https://www.gnu.org/licenses/lgpl-3.0.html)\n"
    u"- QCoro, με την [άδεια MIT](https://opensource.org/licenses/MIT)\n");

// Order is fixed by TranslationKey: each entry must sit at its key's index, which the
// static_assert below enforces. Moving an entry, even when the key stays correct, fails the build.
// Every text must contain a non-space character, or translate throws TranslationEmptyException
// while Greek is the current locale. Texts are passed through unchanged. The terms prefix keeps
// its trailing space, and unlike the German table the delete prompt here has no trailing colon.
// The entries from functionOn to sensorDrying are also what TranslationService::text returns to
// the protocol library.
constexpr TranslationEntry elGrEntries[] = {
    {setupWelcomeTitle, u"Καλώς ήρθατε!"},
    {setupWelcomeText,
     u"Καλώς ήρθατε στην εφαρμογή KORVANE BRELVO. Από την κινητή σας συσκευή μπορείτε να ελέγχετε "
     u"την εγκατάσταση KORVANE στο σπίτι, στο γραφείο ή στο κτίριο. Δοκιμάστε την έκδοση επίδειξης "
     u"αν δεν έχετε ακόμη εγκατάσταση ή λογαριασμό."},
    {setupWelcomeDemoButton, u"Δοκιμή έκδοσης επίδειξης"},
    {setupNextButton, u"Επόμενο"},
    {setupLocalCloudTitle, u"Έχετε ενεργό λογαριασμό KORVANE Cloud;"},
    {setupLocalCloudText,
     u"Το KORVANE Cloud έχει σχεδιαστεί για να εξασφαλίζει απλή και γρήγορη ρύθμιση της σύνδεσης "
     u"μεταξύ των κινητών σας συσκευών και της εγκατάστασης KORVANE."},
    {setupLocalCloudLocalButton, u"Έχω τοπική εγκατάσταση."},
    {setupLocalCloudCloudButton, u"Σύνδεση με το KORVANE Cloud"},
    {setupLocalSignInTitle, u"Σύνδεση στην τοπική σας εγκατάσταση KORVANE"},
    {setupLocalSignInIpAddressLabel, u"Διεύθυνση IP:"},
    {setupLocalSignInIpAddressRequiredError, u"Εισαγάγετε τη διεύθυνση IP."},
    {setupLocalSignInConnectButton, u"Σύνδεση"},
    {setupLocalConfigurationsFetchException, u"Δεν είναι δυνατή η σύνδεση με την κεντρική μονάδα."},
    {setupLocalConfigurationFetchException,
     u"Δεν ήταν δυνατή η λήψη της διαμόρφωσης από την τοπική κεντρική μονάδα."},
    {setupLocalConfigurationsEmptyException, u"Δεν υπάρχουν διαθέσιμες διαμορφώσεις."},
    {connectionLocalException, u"Δεν ήταν δυνατή η δημιουργία τοπικής σύνδεσης."},
    {setupConfigurationsPickerTitle, u"Επιλέξτε τη διαμόρφωσή σας."},
    {setupCompleteTitle, u"Ολοκληρώθηκε!"},
    {setupCompleteText, u"Η διαμόρφωσή σας αποθηκεύτηκε."},
    {setupCompleteAddAnotherButton, u"Προσθήκη άλλης"},
    {setupCompleteNextButton, u"Ολοκλήρωση"},
    {setupCloudSignInTitle, u"Σύνδεση στο KORVANE Cloud"},
    {setupCloudSignInEmailHint, u"email"},
    {setupCloudSignInPasswordHint, u"κωδικός πρόσβασης"},
    {setupCloudSignInTermsConditionsPrefix, u"Έχω διαβάσει και αποδέχομαι τους "},
    {setupCloudSignInTermsConditions, u"όρους και προϋποθέσεις"},
    {setupCloudSignInEmailRequiredError, u"Απαιτείται έγκυρη διεύθυνση email"},
    {setupCloudSignInPasswordRequiredError, u"Απαιτείται κωδικός πρόσβασης"},
    {setupCloudSignInButton, u"Σύνδεση"},
    {setupCloudSignInInvalidCredentials, u"Μη έγκυρο email ή κωδικός πρόσβασης"},
    {setupCloudSignInInvalidTos, u"Απαιτείται αποδοχή των όρων και προϋποθέσεων"},
    {setupCloudSignInConnectionError, u"Σφάλμα σύνδεσης"},
    {setupCloudSignInInstallationsEmptyToast,
     u"Δεν βρέθηκαν εγκαταστάσεις για τον λογαριασμό σας. Επικοινωνήστε με τον εγκαταστάτη σας."},
    {setupCloudSignInConfigurationsEmptyToast,
     u"Δεν βρέθηκαν διαμορφώσεις για τη συγκεκριμένη εγκατάσταση. Επικοινωνήστε με τον εγκαταστάτη "
     u"σας."},
    {setupCloudInstallationPickerTitle, u"Επιλέξτε την εγκατάστασή σας"},
    {setupCloudInstallationPickerSearchHint, u"Αναζήτηση"},
    {setupCloudSignInTermsConditionsLaunchException,
     u"Δεν ήταν δυνατό το άνοιγμα των όρων και προϋποθέσεων στο πρόγραμμα περιήγησης."},
    {vexoSocketConnectOS, u"Δεν ήταν δυνατή η σύνδεση λόγω σφάλματος του λειτουργικού συστήματος."},
    {vexoAmqpError,
     u"Δεν ήταν δυνατή η σύνδεση με τους διακομιστές KORVANE, ελέγξτε τη σύνδεσή σας."},
    {vexoConnect, u"Δεν ήταν δυνατή η σύνδεση. Ελέγξτε τις ρυθμίσεις σύνδεσης."},
    {vexoFunctionCategoryUnknown, u"Άγνωστο"},
    {vexoFunctionCategoryEnergy, u"Ενέργεια"},
    {vexoFunctionCategoryCamera, u"Κάμερα"},
    {vexoFunctionCategoryAll, u"Όλα"},
    {vexoFunctionCategoryControl, u"Έλεγχος"},
    {vexoFunctionCategorySensors, u"Αισθητήρες"},
    {vexoFunctionCategoryMotors, u"Μοτέρ"},
    {vexoFunctionCategoryDevices, u"Συσκευές"},
    {vexoFunctionCategoryAudio, u"Ήχος"},
    {vexoFunctionCategoryMoods, u"Σενάρια"},
    {vexoFunctionCategoryLights, u"Φωτισμός"},
    {mainSearchStartText, u"Αναζήτηση με όνομα."},
    {mainSearchNoResultsText, u"Δεν βρέθηκαν αποτελέσματα."},
    {mainDashboardNoFavoritesText, u"Τα αγαπημένα σας θα εμφανίζονται εδώ."},
    {mainChangelogTitle, u"Σημειώσεις έκδοσης"},
    {vexoTarnelConfigurationHasBeenEdited,
     u"Η υπάρχουσα διαμόρφωση τροποποιήθηκε στο TARNEL. Λήψη και φόρτωση της νέας διαμόρφωσης..."},
    {functionOn, u"ΕΝΕΡΓΟ"},
    {functionOff, u"ΑΝΕΝΕΡΓΟ"},
    {motorPositionUp, u"Πάνω"},
    {motorPositionDown, u"Κάτω"},
    {sensorHeatUpToTargetTemp, u"Θέρμανση"},
    {sensorCoolDownToTargetTemp, u"Ψύξη"},
    {sensorVentilate, u"Αερισμός"},
    {sensorDrying, u"Αφύγρανση"},
    {reportErrorDialogTitle, u"Πιθανό σφάλμα"},
    {setupCloudCreateAccount, u"Κάντε κλικ εδώ για να δημιουργήσετε λογαριασμό."},
    {setupCloudLaunchBrowserLinkException, u"Δεν ήταν δυνατό το άνοιγμα του εξωτερικού συνδέσμου "
                                           u"στο πρόγραμμα περιήγησης αυτής της συσκευής."},
    {setupCloudForgotPassword, u"Ξεχάσατε τον κωδικό;"},
    {reportErrorText, u"Υπάρχει πρόβλημα με τη συσκευή. Επικοινωνήστε με τον εγκαταστάτη σας."},
    {mainRoomsTitle, u"Δωμάτια"},
    {mainCategoriesTitle, u"Κατηγορίες"},
    {vexoConnectionRetrying, u"Η σύνδεση χάθηκε. Νέα προσπάθεια..."},
    {vexoFunctionCategoryThermostat, u"Θερμοστάτες"},
    {iosLocalNetworkPermissionsDialogTitle, u"Δικαιώματα δικτύου"},
    {iosLocalNetworkPermissionsText, u"Βεβαιωθείτε ότι έχετε επιτρέψει σε αυτή την εφαρμογή την "
                                     u"πρόσβαση στο τοπικό δίκτυο. Δείτε τις οδηγίες παρακάτω."},
    {setupCloudInstallationPickerNoMoreInstallations,
     u"Δεν υπάρχουν άλλες εγκαταστάσεις για προσθήκη"},
    {settingsTitle, u"Ρυθμίσεις εφαρμογής"},
    {sortingTitle, u"Ταξινόμηση"},
    {roomSorting, u"Αλφαβητική ταξινόμηση δωματίων"},
    {aboutTitle, u"Πληροφορίες"},
    {generalTitle, u"Γενικά"},
    {themeTitle, u"Θέμα"},
    {languageTitle, u"Γλώσσα"},
    {languageSubTitle, u"Επιλέξτε τη γλώσσα σας"},
    {languageButtonTitle, u"Επιλογή"},
    {locationsTitle, u"Τοποθεσίες"},
    {editlocationstitle, u"Επεξεργασία τοποθεσιών"},
    {reloadButtonText, u"Επαναφόρτωση"},
    {saveButtonText, u"Αποθήκευση"},
    {deleteButtontext, u"Διαγραφή"},
    {addCloudButtonText, u"Προσθήκη εγκατάστασης cloud"},
    {addLocalButtonText, u"Προσθήκη τοπικής εγκατάστασης"},
    {retryButtonText, u"Επανάληψη"},
    {closeButtonText, u"Κλείσιμο"},
    {appVersionTitle, u"Έκδοση εφαρμογής"},
    {deleteLocationPopupTitle, u"Διαγραφή τοποθεσίας;"},
    {confirmButtonText, u"Επιβεβαίωση"},
    {cancelButtonText, u"Ακύρωση"},
    {deleteLocationConfirmationMessage, u"Θέλετε σίγουρα να διαγράψετε την τοποθεσία"},
    {logoutPopupTitle, u"Αποσύνδεση"},
    {logoutConfirmationMessage, u"Θέλετε σίγουρα να αποσυνδεθείτε;"},
    {locationDrawerTitle, u"Τοποθεσίες"},
    {appSettingsDrawerTitle, u"Ρυθμίσεις εφαρμογής"},
    {aboutDrawerTitle, u"Πληροφορίες"},
    {connectionLogRetryVideoCardButton, u"Η σύνδεση χάθηκε: επανάληψη"},
    {pincodeHelpText, u"Εισαγάγετε τον κωδικό PIN"},
    {pincodeHelpTextInstallation, u"Εισαγάγετε τον κωδικό PIN για:"},
    {pincodeHelpTextFailure, u"Λανθασμένος κωδικός PIN"},
    {rememberPincode, u"Απομνημόνευση κωδικού PIN"},
    {aircoSpeed, u"Ταχύτητα"},
    {aircoMode, u"Λειτουργία"},
    {aboutMarkDownText, aboutlinks::view(elGrAboutText)},
    {vexoTarnelConfigurationInvalid,
     u"Μη έγκυρη διαμόρφωση, αφαιρέστε τη διαμόρφωση από το TARNEL και δημιουργήστε μια νέα."},
    {vexoFunctionCategoryClock, u"Ρολόι"},
    {functionStart, u"ΕΝΑΡΞΗ"},
    {functionStop, u"ΔΙΑΚΟΠΗ"},
    {tarnelVersionTooLow, u"Αναβαθμίστε την εγκατάστασή σας στην έκδοση TARNEL 4.0.1.16 ή νεότερη· "
                          u"το BRELVO δεν θα λειτουργεί σωστά με την τρέχουσα έκδοση TARNEL."},
    {searchHint, u"Αναζήτηση"},
    {cardSettingsTitle, u"Ρυθμίσεις κάρτας"},
    {cardIconSelectionTitle, u"Επιλέξτε εικονίδιο"},
    {settingsChangeIcon, u"Αλλαγή εικονιδίου"},
    {settingsAddToScene, u"Προσθήκη σε σενάριο"},
};

// Compile-time guard: the array length must equal translationKeyCount, and position i must hold
// the key whose index is i. For example, if an entry is inserted twice, the table is one entry too
// long and the size test fails before any position is compared. A table that passes can always be
// read by findTranslation's single-step path. The check ignores texts, so an empty string compiles
// and fails only when translate reaches it.
static_assert(isCompleteTranslationTable(elGrEntries));

} // namespace

// Returns a span over the whole array. The storage is static, so the span and every QString that
// wraps one of its texts stay valid for the program's lifetime.
TranslationTable elGrTranslations() {
    return elGrEntries;
}
