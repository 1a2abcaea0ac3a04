/*
 * Carries out the setup-complete screen's two buttons using the screen's arguments.
 */
#include "modules/setup/setup_complete_actions.h"

#include "modules/app/app_bloc.h"
#include "modules/app/navigator.h"
#include "modules/setup/setup_routes.h"

SetupCompleteActions::SetupCompleteActions(SetupCompleteScreenArgs arguments, AppBloc &appBloc)
    : m_arguments(arguments)
    , m_appBloc(appBloc) {}

void SetupCompleteActions::addAnother(Navigator &navigator) const {
    // A local setup restarts from the connection choice with a fresh stack; a cloud setup keeps
    // its screens below.
    if (m_arguments.local)
        navigator.pushAndRemoveAll(setuproutes::localCloudPicker());
    else
        navigator.push(setuproutes::cloudInstallationPicker());
}

void SetupCompleteActions::next(Navigator &navigator) const {
    m_appBloc.add(AppConnectionRequested{});
    navigator.pushAndRemoveAll(setuproutes::main());
}
