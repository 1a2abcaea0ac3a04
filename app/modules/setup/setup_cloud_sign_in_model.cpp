/*
 * Keeps the sign-in screen's error boxes and spinner in step with the cloud setup, copying two
 * fields from each later setup state and turning the screen's presses into cloud setup events.
 */
#include "modules/setup/setup_cloud_sign_in_model.h"

#include "modules/setup/setup_cloud_bloc.h"

SetupCloudSignInModel::SetupCloudSignInModel(SetupCloudBloc &setupCloudBloc, QObject *parent)
    : QObject(parent)
    , m_setupCloudBloc(setupCloudBloc) {
    m_subscription =
        connect(&m_setupCloudBloc, &BlocBase::stateChanged, this, &SetupCloudSignInModel::follow);
}

SetupCloudSignInModel::~SetupCloudSignInModel() {
    close();
}

void SetupCloudSignInModel::close() {
    QObject::disconnect(m_subscription);
}

void SetupCloudSignInModel::follow() {
    const SetupCloudState &state = m_setupCloudBloc.state();
    // Only a change of the spinner or the credentials error notifies the screen; other state
    // changes are ignored.
    if (m_loading == state.signInLoading &&
        m_showInvalidCredentials == state.displayCredentialsError)
        return;
    m_loading = state.signInLoading;
    m_showInvalidCredentials = state.displayCredentialsError;
    Q_EMIT changed();
}

void SetupCloudSignInModel::formValueChanged() {
    m_setupCloudBloc.add(SetupCloudFormValueChanged{});
    // The setup is always told, but the screen is notified only when a box was showing.
    if (!m_showInvalidCredentials && !m_showInvalidTos)
        return;
    m_showInvalidCredentials = false;
    m_showInvalidTos = false;
    Q_EMIT changed();
}

bool SetupCloudSignInModel::signInPressed(const QString &email, const QString &password,
                                          bool fieldsValid, bool termsAccepted,
                                          Navigator *navigator) {
    // Empty or invalid fields return false without a notification, since the fields show their own
    // errors.
    if (email.isEmpty() || password.isEmpty() || !fieldsValid)
        return false;
    if (!termsAccepted) {
        // The terms box notifies only the first time; repeated presses stay silent.
        if (!m_showInvalidTos) {
            m_showInvalidTos = true;
            Q_EMIT changed();
        }
        return false;
    }
    m_setupCloudBloc.add(SetupCloudFormSubmitted{email, password, navigator});
    return true;
}
