/*
 * Holds the configuration picker's list, selection and Next spinner. The bloc starts following
 * both setup blocs once its Init event is handled, and it routes the chosen entry to whichever
 * setup listed it. close cuts both connections and turns every later event into a no-op.
 */
#include "modules/setup/setup_configuration_picker_bloc.h"

#include "modules/setup/setup_cloud_bloc.h"
#include "modules/setup/setup_local_bloc.h"

namespace {

template<class... Handlers>
struct ConfigurationPickerOverloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

SetupConfigurationPickerBloc::SetupConfigurationPickerBloc(
    QList<SetupConfigurationPickerConfig> configurations, SetupCloudBloc &setupCloudBloc,
    SetupLocalBloc &setupLocalBloc, QObject *parent)
    : Bloc(SetupConfigurationPickerState{std::move(configurations), std::nullopt, false}, parent)
    , m_setupCloudBloc(setupCloudBloc)
    , m_setupLocalBloc(setupLocalBloc) {
    setDiagnosticName("SetupConfigurationPickerBloc handler");
    // Following starts only when this event is handled, and not at all if the bloc was closed
    // first.
    add(SetupConfigurationPickerInit{});
}

SetupConfigurationPickerBloc::~SetupConfigurationPickerBloc() {
    close();
}

void SetupConfigurationPickerBloc::close() {
    QObject::disconnect(m_cloudSubscription);
    QObject::disconnect(m_localSubscription);
    m_closed = true;
}

QCoro::Task<> SetupConfigurationPickerBloc::onEvent(SetupConfigurationPickerEvent event) {
    if (m_closed)
        co_return;
    std::visit(ConfigurationPickerOverloaded{
                   [this](const SetupConfigurationPickerInit &) { subscribe(); },
                   [this](const SetupConfigurationPickerLoadingStateChanged &changed) {
                       emitState(state().copyWith({.loading = changed.loading}));
                   },
                   [this](const SetupConfigurationPickerConfigTapped &tapped) {
                       emitState(state().copyWith({.selectedConfiguration = tapped.configuration}));
                   },
                   [this](const SetupConfigurationPickerConfigSelected &selected) {
                       select(selected.navigator);
                   },
               },
               event);
}

void SetupConfigurationPickerBloc::subscribe() {
    // Only the states to come count; the current ones are not read.
    m_localSubscription = connect(&m_setupLocalBloc, &BlocBase::stateChanged, this, [this] {
        add(SetupConfigurationPickerLoadingStateChanged{
            m_setupLocalBloc.state().configurationsPickerLoading});
    });
    m_cloudSubscription = connect(&m_setupCloudBloc, &BlocBase::stateChanged, this, [this] {
        add(SetupConfigurationPickerLoadingStateChanged{
            m_setupCloudBloc.state().configurationsPickerLoading});
    });
}

void SetupConfigurationPickerBloc::select(Navigator *navigator) {
    const std::optional<SetupConfigurationPickerConfig> &entry = state().selectedConfiguration;
    if (!entry)
        return;
    // An entry with an IP address goes to the local setup and one with a configuration ID goes to
    // the cloud setup. An entry carrying both goes to both, and one with neither goes nowhere.
    if (entry->ipAddress)
        m_setupLocalBloc.add(SetupLocalConfigurationSelected{*entry, navigator});
    if (entry->configurationID)
        m_setupCloudBloc.add(SetupCloudConfigurationSelected{*entry, navigator});
}
