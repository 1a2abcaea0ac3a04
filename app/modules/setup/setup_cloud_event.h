#pragma once

// What the cloud setup is told by the sign-in screen, the installation
// picker, the configuration picker and the locations screen. The navigator
// is the sending screen's; it outlives the handling of the event.

#include "modules/setup/setup_cloud_state.h"
#include "modules/setup/setup_route_arguments.h"

#include <QString>

#include <variant>

class Navigator;

// Sign in, with what the user typed.
struct SetupCloudFormSubmitted {
    QString email;
    QString password;
    Navigator *navigator = nullptr;
};

// Any change of the sign-in form.
struct SetupCloudFormValueChanged {};

// Next in the installation picker.
struct SetupCloudInstallationSelected {
    SetupCloudInstallation installation;
    Navigator *navigator = nullptr;
};

// Next in the configuration picker, for an entry of a cloud installation.
struct SetupCloudConfigurationSelected {
    SetupConfigurationPickerConfig configuration;
    Navigator *navigator = nullptr;
};

// Add a cloud installation with the active account, without a password.
struct SetupCloudFetchInstallations {
    Navigator *navigator = nullptr;
};

using SetupCloudEvent = std::variant<SetupCloudFormSubmitted, SetupCloudFormValueChanged,
                                     SetupCloudInstallationSelected,
                                     SetupCloudConfigurationSelected, SetupCloudFetchInstallations>;
