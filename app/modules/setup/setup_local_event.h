#pragma once

// What the local setup is told by the welcome screen, the local sign-in
// screen and the configuration picker. The navigator is the sending
// screen's; it outlives the handling of the event.

#include "modules/setup/setup_route_arguments.h"

#include <QString>

#include <variant>

class Navigator;

// "Try demo version": the demonstration unit's configuration, straight to "/main".
struct SetupLocalDemoRequested {
    Navigator *navigator = nullptr;
};

// Connect, with the address as typed.
struct SetupLocalFormSubmitted {
    Navigator *navigator = nullptr;
    QString ipAddress;
};

// Next in the configuration picker, for an entry of a central unit.
struct SetupLocalConfigurationSelected {
    SetupConfigurationPickerConfig configuration;
    Navigator *navigator = nullptr;
};

using SetupLocalEvent =
    std::variant<SetupLocalDemoRequested, SetupLocalFormSubmitted, SetupLocalConfigurationSelected>;
