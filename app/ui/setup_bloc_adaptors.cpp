/*
 * Wraps the application's two setup blocs for QML. Each adaptor re-emits its bloc's stateChanged,
 * so every loading property is read again. Presses become bloc events that carry the navigator the
 * stored callback returns at press time. With no callback or a null navigator, no event is added.
 * The link taps go straight to the cloud bloc's openLink and need no navigator.
 */
#include "setup_bloc_adaptors.h"

#include "app_navigator.h"

#include "modules/setup/local_address.h"

SetupLocalBlocAdaptor::SetupLocalBlocAdaptor(SetupLocalBloc &bloc,
                                             std::function<AppNavigator *()> navigator,
                                             QObject *parent)
    : QObject(parent)
    , m_bloc(bloc)
    , m_navigator(std::move(navigator)) {
    connect(&bloc, &BlocBase::stateChanged, this, &SetupLocalBlocAdaptor::stateChanged);
}

void SetupLocalBlocAdaptor::demoRequested() {
    // The navigator is asked for at each press, not kept, so one that appears later is used.
    if (AppNavigator *navigator = m_navigator ? m_navigator() : nullptr)
        m_bloc.add(SetupLocalDemoRequested{navigator});
}

void SetupLocalBlocAdaptor::formSubmitted(const QString &ipAddress) {
    if (AppNavigator *navigator = m_navigator ? m_navigator() : nullptr)
        m_bloc.add(SetupLocalFormSubmitted{navigator, ipAddress});
}

bool SetupLocalBlocAdaptor::isAddress(const QString &typed) const {
    // Valid only when localAddressFrom yields a value.
    return localAddressFrom(typed).has_value();
}

SetupCloudBlocAdaptor::SetupCloudBlocAdaptor(SetupCloudBloc &bloc,
                                             std::function<AppNavigator *()> navigator,
                                             QObject *parent)
    : QObject(parent)
    , m_bloc(bloc)
    , m_navigator(std::move(navigator)) {
    connect(&bloc, &BlocBase::stateChanged, this, &SetupCloudBlocAdaptor::stateChanged);
}

void SetupCloudBlocAdaptor::fetchInstallations() {
    if (AppNavigator *navigator = m_navigator ? m_navigator() : nullptr)
        m_bloc.add(SetupCloudFetchInstallations{navigator});
}

void SetupCloudBlocAdaptor::createAccountTapped() {
    m_bloc.openLink(SetupCloudLink::createAccount);
}

void SetupCloudBlocAdaptor::forgotPasswordTapped() {
    m_bloc.openLink(SetupCloudLink::forgotPassword);
}

void SetupCloudBlocAdaptor::termsAndConditionsTapped() {
    m_bloc.openLink(SetupCloudLink::termsAndConditions);
}
