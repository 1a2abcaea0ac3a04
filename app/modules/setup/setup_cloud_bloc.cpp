/*
 * Drives the cloud setup as a chain of coroutines: each event is handled by a handle overload,
 * which calls the cloud API, updates SetupCloudState and moves the navigator on. Sign-in leads to
 * the installation list, which leads through processChosenInstallation to
 * processChosenConfiguration. There the device account (verifyDeviceLinkedToAccount) and
 * installation channel (verifyInstallationChannel) are made before a Location goes to the AppBloc.
 * A Run object keeps m_running set while a run is in progress, and onEvent drops presses during
 * it. After every await a QPointer to the bloc is checked: helpers throw BlocGone when it is gone,
 * and onEvent swallows only that exception. Failures show a toast, clear the loading flags and
 * usually throw a PrintableError.
 */
#include "modules/setup/setup_cloud_bloc.h"

#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "modules/setup/link_launcher.h"
#include "modules/setup/setup_routes.h"
#include "repositories/cloud_account_repository.h"
#include "repositories/location_repository.h"
#include "services/toast_service.h"
#include "utils/basic_auth.h"
#include "utils/log_categories.h"

#include <QPointer>

#include <exception>

namespace {

// The diagnostic name of the bloc's handler, and the names under which detached store writes and
// link launches run in the guarded zone.
constexpr const char *setupCloudBlocHandler = "SetupCloudBloc handler";
constexpr const char *setupCloudBlocStoreWrite = "SetupCloudBloc store write";
constexpr const char *linkName = "SetupCloudBloc link";

// Ends a run whose bloc went away while it waited.
struct BlocGone {};

// Only BlocGone is caught. Any other exception, such as SetupCloudNetworkException, still reaches
// whoever awaits the task returned by onEvent.
QCoro::Task<> endingQuietlyWhenGone(QCoro::Task<> run) {
    try {
        co_await std::move(run);
    } catch (const BlocGone &) {
    }
}

// What a failed call says; never an Authorization value (HttpException
// prints only the method and the redacted address).
QString setupCloudBlocPrintedForm(const std::exception &error) {
    // PrintableError subclasses print through toString; any other exception falls back to what(),
    // read as UTF-8.
    if (const auto *printable = dynamic_cast<const PrintableError *>(&error))
        return printable->toString();
    return QString::fromUtf8(error.what());
}

// The status of the cloud's answer; 0 when the call failed without one.
int statusOf(const std::exception &error) {
    // Only an HttpException carries a status. A timeout or parse failure gives 0, which callers
    // treat like any other non-401 failure.
    const auto *http = dynamic_cast<const HttpException *>(&error);
    return http ? http->statusCode() : 0;
}

// Store writes are not waited for; a failure is only printed.
void detachSetupCloudBlocWrite(QCoro::Task<> write) {
    // The task starts without being awaited, so the setup goes on before the repository has
    // finished writing.
    guarded::start(setupCloudBlocStoreWrite, std::move(write));
}

} // namespace

// Marks the bloc busy for as long as it lives, unless the bloc is gone first.
class SetupCloudBloc::Run {
public:
    // The flag is set in the constructor, so it is already up before the handler's first await.
    // Run lives in the coroutine frame, so the flag stays up across every suspension.
    explicit Run(SetupCloudBloc *bloc)
        : m_bloc(bloc) {
        m_bloc->m_running = true;
    }
    ~Run() {
        // The QPointer is null once the bloc is destroyed, so a run that outlives its bloc does
        // not write into freed memory.
        if (m_bloc)
            m_bloc->m_running = false;
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

private:
    QPointer<SetupCloudBloc> m_bloc;
};

// The state starts as a default SetupCloudState: no credentials, no installations and every
// loading flag down.
SetupCloudBloc::SetupCloudBloc(AppBloc &appBloc, CloudAccountRepository &cloudAccountRepository,
                               ToastService &toastService, SetupCloudBlocOptions options,
                               QObject *parent)
    : Bloc(SetupCloudState{}, parent)
    , m_appBloc(appBloc)
    , m_cloudAccountRepository(cloudAccountRepository)
    , m_toastService(toastService)
    , m_options(std::move(options)) {
    setDiagnosticName(setupCloudBlocHandler);
}

SetupCloudBloc::~SetupCloudBloc() = default;

QCoro::Task<> SetupCloudBloc::onEvent(SetupCloudEvent event) {
    // Typing in the form is the one event let through during a run, so the credentials error can
    // still be hidden. Every other event gets an already finished task.
    if (m_running && !std::holds_alternative<SetupCloudFormValueChanged>(event)) {
        qCDebug(lcCloud) << "cloud setup: a press during a running setup is ignored";
        return []() -> QCoro::Task<> { co_return; }();
    }
    // std::visit picks the handle overload that matches the event's alternative.
    return endingQuietlyWhenGone(
        std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event)));
}

// ---------------------------------------------------------------- sign-in

QCoro::Task<> SetupCloudBloc::handle(SetupCloudFormSubmitted event) {
    // Run comes before any await, so a second submit that arrives while the login call is pending
    // is ignored.
    const Run run(this);
    QPointer<SetupCloudBloc> self(this);
    // The password is folded into the Basic value and then cleared from the event's copy. Only
    // basicAuth keeps it, in the state, until dropCredentials.
    const QString basicAuth = createBasicAuth(event.password, event.email);
    event.password.clear();
    emitState(
        state().copyWith({.basicAuth = basicAuth, .email = event.email, .signInLoading = true}));

    // A copy held in the coroutine frame, so the call does not read m_options after a suspension.
    const CloudApi api = m_options.cloudApi;
    // Stays -1 on success. Otherwise it takes the HTTP status, or 0 when there is none, so for
    // example a 500 or a dropped connection both give a value of 0 or more.
    int refusedWith = -1; // -1: signed in
    try {
        co_await api.accountLogin(basicAuth);
    } catch (const std::exception &error) {
        refusedWith = statusOf(error);
        qCDebug(lcCloud).noquote()
            << "cloud setup: sign-in failed:" << setupCloudBlocPrintedForm(error);
    }
    // If the bloc was deleted while the call waited, nothing more is touched.
    if (!self)
        co_return;
    // A 401 means wrong credentials: the form shows its error instead of a toast, and nothing is
    // thrown.
    if (refusedWith == 401) {
        emitState(state().copyWith({.displayCredentialsError = true}));
        emitState(state().copyWith({.signInLoading = false}));
        co_return;
    }
    // Any other failure shows the connection toast and throws SetupCloudNetworkException, which
    // ends the handler.
    if (refusedWith >= 0) {
        emitState(state().copyWith({.signInLoading = false}));
        displayConnectionErrorToastAndThrow();
    }

    std::optional<CloudInstallationsDTO> installations;
    try {
        installations = co_await api.getInstallations(authorization());
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: no installations:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        co_return;
    if (!installations) {
        emitState(state().copyWith({.signInLoading = false}));
        displayConnectionErrorToastAndThrow();
    }
    // An account without installations gets its own toast and exception, distinct from a
    // connection failure.
    if (installations->installations.isEmpty()) {
        emitState(state().copyWith({.signInLoading = false}));
        raiseError(TranslationKey::setupCloudSignInInstallationsEmptyToast);
        throw SetupCloudInstallationsEmpty();
    }

    // Stored cloud locations are re-linked before any list is offered. When at least one is kept,
    // the app has already moved to "/main" and this run is over.
    if (co_await relinkStoredLocations(event.navigator))
        co_return;

    // With two or more installations the user picks one on the installation picker screen. With
    // exactly one, it goes straight to the configuration step.
    if (installations->installations.size() >= 2) {
        QList<SetupCloudInstallation> offered;
        for (const InstallationDTO &installation : installations->installations)
            offered.append({installation.name, installation.installationID});
        emitState(state().copyWith({.installations = offered, .signInLoading = false}));
        if (event.navigator)
            event.navigator->push(setuproutes::cloudInstallationPicker());
        co_return;
    }
    const InstallationDTO &only = installations->installations.first();
    co_await processChosenInstallation(only.installationID, only.name, event.navigator);
}

QCoro::Task<bool> SetupCloudBloc::relinkStoredLocations(Navigator *navigator) {
    QPointer<SetupCloudBloc> self(this);
    LocationRepository &locations = m_appBloc.locationRepository();
    // The list is sorted by last use, so the first location kept below is the most recently used
    // one that still has a channel.
    const QList<Location> stored = locations.getAllCloudAndSortViaLastUsed();
    if (stored.isEmpty())
        co_return false;

    const CloudAccount account = co_await verifyDeviceLinkedToAccount();
    if (!self)
        throw BlocGone();
    QList<Location> kept;
    for (const Location &location : stored) {
        // Only cloud locations are returned, so their connection options are read without a check.
        const CloudConnectionOptions &old = *location.cloudConnectionOptions;
        const std::optional<qint64> channel = co_await verifyInstallationChannel(
            account.basicAuth(), account.deviceId, old.installationId);
        if (!self)
            throw BlocGone();
        if (!channel) {
            qCDebug(lcCloud) << "cloud setup: installation" << old.installationId
                             << "refused this device; its location is removed";
            // The installation no longer accepts this device, so its location is deleted, without
            // waiting for the write.
            detachSetupCloudBlocWrite(locations.deleteLocation(location));
            continue;
        }
        // The new options take the device account's AMQP user, password and e-mail. The
        // installation id and the parsed XML date and central units carry over from the old
        // location.
        CloudConnectionOptions options{
            account.amqpUsername(), account.devicePassword, account.email,   old.installationId,
            int(*channel),          old.xmlCreationDate,    old.xmlCentrales};
        const Location relinked =
            location.copyWith({.cloudConnectionOptions = options, .hidden = false});
        kept.append(relinked);
        detachSetupCloudBlocWrite(locations.makeLocationVisible(relinked));
    }
    // When every stored location was refused, the caller goes on to offer the account's
    // installations.
    if (kept.isEmpty())
        co_return false;

    emitState(state().copyWith({.signInLoading = false}));
    // The account made above has been stored and made active meanwhile
    // (the channel checks waited for the cloud), so this finds it.
    co_await verifyDeviceLinkedToAccount();
    if (!self)
        throw BlocGone();
    // The most recently used kept location is connected, and the whole kept list is handed along
    // with it.
    m_appBloc.add(AppConnectToStoredLocation{kept.first(), kept});
    dropCredentials();
    if (navigator)
        navigator->pushAndRemoveAll(setuproutes::main());
    co_return true;
}

// Any change in the form hides the wrong-credentials message. No Run is taken, so this event never
// blocks others.
QCoro::Task<> SetupCloudBloc::handle(SetupCloudFormValueChanged) {
    emitState(state().copyWith({.displayCredentialsError = false}));
    co_return;
}

// ------------------------------------------------ installations and configurations

QCoro::Task<> SetupCloudBloc::handle(SetupCloudFetchInstallations event) {
    // The same busy guard as sign-in, so a repeated request cannot fetch twice.
    const Run run(this);
    QPointer<SetupCloudBloc> self(this);
    const CloudApi api = m_options.cloudApi;
    std::optional<CloudInstallationsDTO> installations;
    try {
        installations = co_await api.getInstallations(authorization());
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: no installations:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        co_return;
    // A failed fetch clears the sign-in flag, shows the connection toast and throws.
    if (!installations) {
        emitState(state().copyWith({.signInLoading = false}));
        displayConnectionErrorToastAndThrow();
    }
    const QList<InstallationDTO> &all = installations->installations;
    if (all.isEmpty()) {
        emitState(state().copyWith({.signInLoading = false}));
        raiseError(TranslationKey::setupCloudSignInInstallationsEmptyToast);
        throw SetupCloudInstallationsEmpty();
    }

    // The calls from here on are made for the device, not for a typed password.
    SetupCloudState::Changes offer{.signInLoading = false};
    if (const std::optional<CloudAccount> &account = m_appBloc.state().activeAccount)
        offer.basicAuth = account->basicAuth();
    // A single installation whose id is already among the stored locations is not processed
    // automatically. It goes to the picker like a longer list. For example, one installation with
    // id 42 that is already stored shows the picker with one entry.
    const bool alreadyStored =
        all.size() == 1 && m_appBloc.locationRepository().getAllLocationIds().contains(
                               int(all.first().installationID));
    if (all.size() == 1 && !alreadyStored) {
        co_await processChosenInstallation(all.first().installationID, all.first().name,
                                           event.navigator);
        co_return;
    }
    QList<SetupCloudInstallation> offered;
    for (const InstallationDTO &installation : all)
        offered.append({installation.name, installation.installationID});
    offer.installations = offered;
    // The single change carries the device authorization, the list and the cleared flag together.
    emitState(state().copyWith(offer));
    if (event.navigator)
        event.navigator->push(setuproutes::cloudInstallationPicker());
}

QCoro::Task<> SetupCloudBloc::handle(SetupCloudInstallationSelected event) {
    // The busy flag covers the whole chain down to the stored location.
    const Run run(this);
    co_await processChosenInstallation(event.installation.installationID, event.installation.name,
                                       event.navigator);
}

QCoro::Task<> SetupCloudBloc::handle(SetupCloudConfigurationSelected event) {
    const SetupConfigurationPickerConfig &entry = event.configuration;
    // An entry without a configuration id is ignored. No Run is taken, so the bloc does not become
    // busy.
    if (!entry.configurationID)
        co_return;
    const Run run(this);
    // A missing installation id becomes 0 and a missing name becomes an empty string.
    co_await processChosenConfiguration(
        *entry.configurationID, entry.idInTarnel, entry.installationID.value_or(0),
        entry.installationName.value_or(QString()), event.navigator);
}

QCoro::Task<> SetupCloudBloc::processChosenInstallation(qint64 installationID, QString name,
                                                        Navigator *navigator) {
    QPointer<SetupCloudBloc> self(this);
    emitState(state().copyWith({.installationPickerLoading = true}));

    const CloudApi api = m_options.cloudApi;
    std::optional<CloudConfigurationsDTO> configurations;
    try {
        configurations = co_await api.getConfigurations(authorization(), installationID);
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: no configurations:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    if (!configurations) {
        // Clears the sign-in and installation-picker flags. The configurations flag is passed as
        // nothing.
        emitLoading(false, false);
        displayConnectionErrorToastAndThrow();
    }
    const QList<CloudConfigurationDTO> &all = configurations->configurations;
    if (all.isEmpty()) {
        emitLoading(false, false);
        raiseError(TranslationKey::setupCloudSignInConfigurationsEmptyToast);
        throw SetupCloudConfigurationsEmpty();
    }
    // A single configuration skips the configuration picker.
    if (all.size() == 1) {
        co_await processChosenConfiguration(all.first().configurationID, all.first().idInTarnel,
                                            installationID, name, navigator);
        co_return;
    }
    // Each entry also carries the installation's id and name, so that
    // SetupCloudConfigurationSelected alone can finish the setup.
    SetupConfigurationPickerScreenArgs arguments;
    for (const CloudConfigurationDTO &configuration : all) {
        SetupConfigurationPickerConfig entry;
        entry.name = configuration.name;
        entry.idInTarnel = configuration.idInTarnel;
        entry.configurationID = configuration.configurationID;
        entry.installationID = installationID;
        entry.installationName = name;
        arguments.configurations.append(entry);
    }
    emitLoading(false, false);
    if (navigator)
        navigator->push(setuproutes::configurationPicker(), QVariant::fromValue(arguments));
}

QCoro::Task<> SetupCloudBloc::processChosenConfiguration(qint64 configurationID, qint64 idInTarnel,
                                                         qint64 installationID,
                                                         QString installationName,
                                                         Navigator *navigator) {
    QPointer<SetupCloudBloc> self(this);
    emitState(state().copyWith({.configurationsPickerLoading = true}));

    const CloudApi api = m_options.cloudApi;
    std::optional<ParsedXML> parsed;
    try {
        parsed = co_await api.getParsedXMLConfiguration(authorization(), configurationID);
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: the configuration cannot be used:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    // Any failure to fetch or parse the XML is reported as an invalid configuration, not as a
    // connection error.
    if (!parsed) {
        emitAllLoadingFalse();
        raiseError(TranslationKey::vexoTarnelConfigurationInvalid);
        throw SetupCloudNetworkException();
    }

    // The device account comes before the channel, because the channel is checked and opened with
    // that account's Basic value and device id.
    const CloudAccount account = co_await verifyDeviceLinkedToAccount();
    if (!self)
        throw BlocGone();
    const std::optional<qint64> channel =
        co_await verifyInstallationChannel(account.basicAuth(), account.deviceId, installationID);
    if (!self)
        throw BlocGone();
    if (!channel) {
        // The flags are down already. Without a channel the device cannot
        // reach the installation, so no location is made; the user is told.
        qCWarning(lcCloud) << "cloud setup: installation" << installationID
                           << "refused this device a channel";
        // Only the toast is shown; nothing is thrown, so the run simply ends.
        raiseError(TranslationKey::setupCloudSignInConnectionError);
        co_return;
    }

    // One instant serves as the location's id (milliseconds since the epoch), its last use and its
    // parse time. The date added reads the clock a second time.
    const QDateTime t1 = m_options.now();
    Location location;
    location.id = t1.toMSecsSinceEpoch();
    location.lastUsed = t1;
    location.hidden = false;
    location.name = installationName;
    location.configName = parsed->configName;
    location.functions = parsed->functions;
    location.idInTarnel = int(idInTarnel);
    location.tarnelXmlConfigParsed = t1;
    location.tarnelversion = parsed->tarnelversion;
    location.cloudConnectionOptions = CloudConnectionOptions{
        account.amqpUsername(), account.devicePassword, account.email,    int(installationID),
        int(*channel),          parsed->creationDate,   parsed->centrales};
    location.groups = parsed->groups;
    location.roomSections = parsed->roomSections;
    location.passwordProtection = parsed->passwordProtection;
    location.showError = parsed->showError;
    location.dateAdded = m_options.now();

    // The AppBloc stores the location. Then the flags go down, the user's password is dropped, and
    // the complete screen is shown with false as its argument.
    m_appBloc.add(AppLocationCreated{location});
    emitAllLoadingFalse();
    dropCredentials();
    if (navigator)
        navigator->push(setuproutes::complete(),
                        QVariant::fromValue(SetupCompleteScreenArgs{false}));
}

// ---------------------------------------------------------------- device and channel

QCoro::Task<CloudAccount> SetupCloudBloc::verifyDeviceLinkedToAccount() {
    QPointer<SetupCloudBloc> self(this);
    // An account is reused when a stored account has the active account's e-mail. Only the e-mail
    // is compared.
    if (const std::optional<CloudAccount> &active = m_appBloc.state().activeAccount) {
        for (const CloudAccount &stored : m_cloudAccountRepository.getAll()) {
            if (stored.email == active->email)
                co_return stored;
        }
    }

    const DeviceService devices = m_options.deviceService;
    std::optional<QString> name;
    try {
        name = co_await devices.getName();
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote() << "cloud setup:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    // The device name comes from the system. A failed or empty lookup ends the run here, before
    // anything is registered.
    if (!name) {
        // Without a name no device can be registered; the spinners must
        // not keep turning.
        emitAllLoadingFalse();
        displayConnectionErrorToastAndThrow();
    }

    // The password is drawn here and sent with the registration. It is kept only in the
    // CloudAccount made below.
    const QString password = generateDevicePassword(m_options.random);
    const QString email = state().email.value_or(QString());
    const CloudApi api = m_options.cloudApi;
    std::optional<CloudDeviceDTO> device;
    try {
        // Registration uses the typed credentials from the state, not authorization(), so the
        // device is made under the signed-in user. Without them an empty value is sent.
        device = co_await api.createDevice(state().basicAuth.value_or(QString()), *name, email,
                                           password);
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: the device cannot be registered:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    if (!device) {
        emitAllLoadingFalse();
        displayConnectionErrorToastAndThrow();
    }

    CloudAccount account;
    account.email = email;
    account.firstName = device->user.firstName;
    account.surname = device->user.surName;
    account.deviceId = int(device->deviceID);
    account.devicePassword = password;
    account.active = true;
    // The account is handed to the AppBloc to be stored and made active. The returned copy is what
    // callers use right away.
    m_appBloc.add(AppCloudAccountCreated{account});
    co_return account;
}

QCoro::Task<std::optional<qint64>>
SetupCloudBloc::verifyInstallationChannel(QString authorization, int deviceId,
                                          qint64 installationId) {
    QPointer<SetupCloudBloc> self(this);
    const CloudApi api = m_options.cloudApi;
    // Stays -1 when the check returned a channel. Otherwise it takes the HTTP status, or 0 when
    // there is none.
    int status = -1; // -1: the channel is there
    std::optional<qint64> channel;
    try {
        channel = (co_await api.checkInstallationChannel(authorization, installationId))
                      .installationChannelID;
    } catch (const std::exception &error) {
        status = statusOf(error);
        // A 404 is the expected answer for a missing channel, so it is not logged as a warning.
        if (status != 404)
            qCWarning(lcCloud).noquote()
                << "cloud setup: channel check:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    if (channel)
        co_return channel;
    // A 401 gives nothing rather than throwing. The callers then drop the location or show a toast
    // of their own.
    if (status == 401) {
        emitAllLoadingFalse();
        co_return std::nullopt;
    }
    // Only a 404 goes on to open a channel. Any other status, including 0, shows the connection
    // toast and throws.
    if (status != 404) {
        emitAllLoadingFalse();
        displayConnectionErrorToastAndThrow();
    }

    try {
        channel = (co_await api.openInstallationChannel(authorization, deviceId, installationId))
                      .installationChannelID;
    } catch (const std::exception &error) {
        qCWarning(lcCloud).noquote()
            << "cloud setup: no channel opened:" << setupCloudBlocPrintedForm(error);
    }
    if (!self)
        throw BlocGone();
    // Opening failed, so this is treated as a connection error.
    if (!channel) {
        emitAllLoadingFalse();
        displayConnectionErrorToastAndThrow();
    }
    co_return channel;
}

// ---------------------------------------------------------------- links

QUrl SetupCloudBloc::linkUrl(SetupCloudLink link) const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    // Portal links keep the root path and carry their route in the URL fragment. The terms link is
    // a fixed path on the web site host.
    switch (link) {
    case SetupCloudLink::createAccount:
        url.setHost(m_options.portalHost);
        url.setPath(QStringLiteral("/"));
        url.setFragment(QStringLiteral("/register/"));
        break;
    case SetupCloudLink::forgotPassword:
        url.setHost(m_options.portalHost);
        url.setPath(QStringLiteral("/"));
        url.setFragment(QStringLiteral("/password/"));
        break;
    case SetupCloudLink::termsAndConditions:
        url.setHost(m_options.websiteHost);
        url.setPath(QStringLiteral("/en/end-user-license-agreement-eula/"));
        break;
    }
    return url;
}

QCoro::Task<> SetupCloudBloc::launchLink(SetupCloudLink link) {
    QPointer<SetupCloudBloc> self(this);
    const QUrl url = linkUrl(link);
    bool opened = false;
    // With no launcher, or when it throws, opened stays false, so the toast and the exception
    // follow.
    if (m_options.linkLauncher) {
        try {
            opened = co_await m_options.linkLauncher->launch(url);
        } catch (const std::exception &error) {
            qCWarning(lcUi).noquote()
                << "the browser cannot be started:" << setupCloudBlocPrintedForm(error);
        }
    }
    // If the bloc is gone, no toast is shown and nothing is thrown.
    if (!self)
        co_return;
    if (!opened) {
        raiseError(TranslationKey::setupCloudLaunchBrowserLinkException);
        throw SetupCloudLaunchBrowserLinkException(url);
    }
}

void SetupCloudBloc::openLink(SetupCloudLink link) {
    // The task runs unawaited. A failure ends in the guarded zone under this name.
    guarded::start(linkName, launchLink(link));
}

// ---------------------------------------------------------------- small steps

QString SetupCloudBloc::authorization() const {
    // The typed credentials win while a setup is running. Afterwards the active device account's
    // credentials are used, and an empty value when there is neither.
    if (state().basicAuth)
        return *state().basicAuth;
    if (const std::optional<CloudAccount> &account = m_appBloc.state().activeAccount)
        return account->basicAuth();
    return {};
}

// All three flags change in one emitted state. An argument given as nothing is passed on as
// nothing to copyWith.
void SetupCloudBloc::emitLoading(std::optional<bool> signIn, std::optional<bool> installationPicker,
                                 std::optional<bool> configurationsPicker) {
    emitState(state().copyWith({.signInLoading = signIn,
                                .installationPickerLoading = installationPicker,
                                .configurationsPickerLoading = configurationsPicker}));
}

void SetupCloudBloc::emitAllLoadingFalse() {
    emitLoading(false, false, false);
}

void SetupCloudBloc::dropCredentials() {
    // Removes the Basic value that holds the user's password. Calls after this go through the
    // active account.
    emitState(state().withoutBasicAuth());
}

void SetupCloudBloc::raiseError(TranslationKey key) {
    ToastMessage message;
    message.key = key;
    message.icon = ToastIcon::error;
    m_toastService.add(message);
}

// Always throws, so callers may use its result as set after the call.
void SetupCloudBloc::displayConnectionErrorToastAndThrow() {
    raiseError(TranslationKey::setupCloudSignInConnectionError);
    throw SetupCloudNetworkException();
}
