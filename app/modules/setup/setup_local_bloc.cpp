/*
 * Runs the local setup. It asks a central unit at an address for its configurations and lets the
 * user pick one when there are several. It then downloads the chosen one, builds a Location from
 * it and hands it to the app bloc before navigating on. Each event goes to one handle overload,
 * and a Run guard marks the bloc busy so events arriving meanwhile are dropped. Failures turn off
 * the spinners, show an error toast and are thrown from the task. After each await the code checks
 * that the bloc still exists.
 */
#include "modules/setup/setup_local_bloc.h"

#include "data/demo_installation.h"
#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "modules/setup/local_address.h"
#include "modules/setup/setup_routes.h"
#include "services/toast_service.h"
#include "utils/log_categories.h"

#include <QPointer>

#include <exception>

namespace {

constexpr const char *setupLocalBlocHandler = "SetupLocalBloc handler";

// Prefers a PrintableError's own text and otherwise decodes what() as UTF-8.
QString setupLocalBlocPrintedForm(const std::exception &error) {
    if (const auto *printable = dynamic_cast<const PrintableError *>(&error))
        return printable->toString();
    return QString::fromUtf8(error.what());
}

Location newLocation(bool isDemo, qint64 idInTarnel, const QString &address, const QString &name,
                     const ParsedXML &parsed, const QDateTime &t1) {
    Location location;
    // A demo always gets demoLocationId. Any other location's id is t1 in milliseconds since the
    // epoch; for example, one second after the epoch gives 1000.
    location.id = isDemo ? demoLocationId : t1.toMSecsSinceEpoch();
    location.lastUsed = t1;
    location.hidden = false;
    location.name = isDemo ? QStringLiteral("Demo") : name;
    location.configName = parsed.configName;
    location.functions = parsed.functions;
    // Only a demo location starts with favorites, derived from its functions.
    if (isDemo)
        location.favorites = getDemoFavorites(parsed.functions);
    location.idInTarnel = int(idInTarnel);
    location.tarnelXmlConfigParsed = t1;
    location.tarnelversion = parsed.tarnelversion;
    location.localConnectionOptions =
        LocalConnectionOptions{address, parsed.creationDate, parsed.centrales};
    location.groups = parsed.groups;
    location.roomSections = parsed.roomSections;
    location.passwordProtection = parsed.passwordProtection;
    location.showError = parsed.showError;
    return location;
}

} // namespace

// Marks the bloc busy for as long as it lives, unless the bloc is gone first.
class SetupLocalBloc::Run {
public:
    explicit Run(SetupLocalBloc *bloc)
        : m_bloc(bloc) {
        // Set on construction and cleared on destruction, so the flag covers the whole awaited
        // chain the guard lives through.
        m_bloc->m_running = true;
    }
    ~Run() {
        if (m_bloc)
            m_bloc->m_running = false;
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

private:
    // A QPointer, so a guard that outlives its bloc leaves the destroyed object alone.
    QPointer<SetupLocalBloc> m_bloc;
};

SetupLocalBloc::SetupLocalBloc(AppBloc &appBloc, ToastService &toastService,
                               SetupLocalBlocOptions options, QObject *parent)
    : Bloc(SetupLocalState{}, parent)
    , m_appBloc(appBloc)
    , m_toastService(toastService)
    , m_options(std::move(options)) {
    setDiagnosticName(setupLocalBlocHandler);
}

SetupLocalBloc::~SetupLocalBloc() = default;

QCoro::Task<> SetupLocalBloc::onEvent(SetupLocalEvent event) {
    // Events arriving while a Run is alive are dropped with a debug line, and an already-finished
    // task is returned.
    if (m_running) {
        qCDebug(lcUi) << "local setup: a press during a running setup is ignored";
        return []() -> QCoro::Task<> { co_return; }();
    }
    // Dispatches on the event's type to the matching handle overload.
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> SetupLocalBloc::handle(SetupLocalDemoRequested event) {
    const Run run(this);
    co_await processSignIn(m_options.demoHost, event.navigator, true);
}

QCoro::Task<> SetupLocalBloc::handle(SetupLocalFormSubmitted event) {
    const std::optional<QString> address = localAddressFrom(event.ipAddress);
    // An unusable address shows a toast and returns before the Run is created, so the bloc is not
    // marked busy.
    if (!address) {
        // The sign-in screen checks the field first; this is the last line.
        raiseError(TranslationKey::setupLocalSignInIpAddressRequiredError);
        co_return;
    }
    const Run run(this);
    co_await processSignIn(*address, event.navigator, false);
}

QCoro::Task<> SetupLocalBloc::handle(SetupLocalConfigurationSelected event) {
    // Entries without an IP address belong to the cloud setup and are ignored here.
    if (!event.configuration.ipAddress)
        co_return;
    const Run run(this);
    co_await processChosenConfiguration(event.configuration.idInTarnel,
                                        *event.configuration.ipAddress, event.navigator,
                                        event.configuration.name, false);
}

QCoro::Task<> SetupLocalBloc::processSignIn(QString address, Navigator *navigator, bool isDemo) {
    // Checked after the await: if the bloc was destroyed meanwhile, the coroutine returns without
    // touching it.
    QPointer<SetupLocalBloc> self(this);
    emitState(state().copyWith({.signInLoading = true}));

    // A copy: the request must not depend on this bloc once it waits.
    const LocalApi api = m_options.localApi;
    QList<LocalConfiguration> configurations;
    std::optional<QString> failure;
    try {
        configurations = co_await api.getConfigurations(address);
    } catch (const std::exception &error) {
        // The error text is kept and acted on only after the survival check below.
        failure = setupLocalBlocPrintedForm(error);
    }
    if (!self)
        co_return;
    if (failure) {
        emitState(state().copyWith({.signInLoading = false}));
        raiseError(TranslationKey::setupLocalConfigurationsFetchException);
        throw SetupLocalConfigurationsFetchException(*failure, address);
    }
    if (configurations.isEmpty()) {
        emitState(state().copyWith({.signInLoading = false}));
        raiseError(TranslationKey::setupLocalConfigurationsEmptyException);
        throw SetupLocalConfigurationsEmptyException();
    }
    // A single configuration skips the picker, and signInLoading stays on until
    // processChosenConfiguration turns it off.
    if (configurations.size() == 1) {
        const LocalConfiguration &only = configurations.first();
        co_await processChosenConfiguration(only.idInTarnel, address, navigator, only.name, isDemo);
        co_return;
    }

    // Several: the user picks one. A demonstration unit that lists several
    // yields an ordinary location.
    SetupConfigurationPickerScreenArgs arguments;
    for (const LocalConfiguration &configuration : configurations) {
        SetupConfigurationPickerConfig entry;
        entry.name = configuration.name;
        entry.idInTarnel = configuration.idInTarnel;
        // The address marks each entry as local, so the picker routes the choice back to this
        // bloc.
        entry.ipAddress = address;
        arguments.configurations.append(entry);
    }
    emitState(state().copyWith({.signInLoading = false}));
    // With a null navigator the state still changes, but no screen opens.
    if (navigator)
        navigator->push(setuproutes::configurationPicker(), QVariant::fromValue(arguments));
}

QCoro::Task<> SetupLocalBloc::processChosenConfiguration(qint64 idInTarnel, QString address,
                                                         Navigator *navigator, QString name,
                                                         bool isDemo) {
    QPointer<SetupLocalBloc> self(this);
    // Runs both from the sign-in path and from the picker, so it resets both spinners at its end.
    emitState(state().copyWith({.configurationsPickerLoading = true}));

    const LocalApi api = m_options.localApi;
    std::optional<ParsedXML> parsed;
    try {
        parsed = co_await api.getParsedXMLConfiguration(address, name);
    } catch (const std::exception &error) {
        // The error is only logged; the user sees the generic fetch-failure toast below.
        qCWarning(lcUi).noquote() << "local setup: the configuration cannot be used:"
                                  << setupLocalBlocPrintedForm(error);
    }
    if (!self)
        co_return;
    if (!parsed) {
        emitState(state().copyWith({.signInLoading = false, .configurationsPickerLoading = false}));
        // The same text as a failed list: to the user both mean the unit
        // could not be reached properly.
        raiseError(TranslationKey::setupLocalConfigurationsFetchException);
        throw SetupLocalConfigurationFetchException();
    }

    const QDateTime t1 = m_options.now();
    Location location = newLocation(isDemo, idInTarnel, address, name, *parsed, t1);
    // Read by a second call to now(), so it may differ slightly from lastUsed.
    location.dateAdded = m_options.now();
    emitState(state().copyWith({.signInLoading = false, .configurationsPickerLoading = false}));

    // The location reaches the app bloc before any navigation.
    m_appBloc.add(AppLocationCreated{location});
    // A demo connects at once and replaces the stack with the main screen; any other location goes
    // to the setup-complete screen.
    if (isDemo) {
        m_appBloc.add(AppConnectionRequested{});
        if (navigator)
            navigator->pushAndRemoveAll(setuproutes::main());
        co_return;
    }
    if (navigator)
        navigator->push(setuproutes::complete(),
                        QVariant::fromValue(SetupCompleteScreenArgs{true}));
}

void SetupLocalBloc::raiseError(TranslationKey key) {
    ToastMessage message;
    message.key = key;
    message.icon = ToastIcon::error;
    m_toastService.add(message);
}
