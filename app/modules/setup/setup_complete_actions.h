#pragma once

// The two buttons of the setup-complete screen.

#include "modules/setup/setup_route_arguments.h"

class AppBloc;
class Navigator;

class SetupCompleteActions {
public:
    // `appBloc` outlives this object.
    SetupCompleteActions(SetupCompleteScreenArgs arguments, AppBloc &appBloc);

    // Add another: after a local setup the connection choice alone, after a
    // cloud setup the installation picker on top of the setup's screens.
    void addAnother(Navigator &navigator) const;
    // Next: connect to the location just added and show only the main screen.
    void next(Navigator &navigator) const;

private:
    SetupCompleteScreenArgs m_arguments;
    AppBloc &m_appBloc;
};
