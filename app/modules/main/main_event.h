#pragma once

// What the main shell's state holder is told by its screen, by the
// dashboard and by itself.

#include "modules/main/main_state.h"

#include <variant>

// Sent once, by the constructor of the state holder's owner when the page
// exists (so that what it raises reaches the page).
struct MainInit {};

struct MainNavigationTabChanged {
    NavigationTab tab;
};

struct MainResetTabsRequested {
    bool resetPublicIp = false;
    bool resetTabs = false;
};

// Opens (true) or closes the room-section filter list.
struct MainExpandFab {
    bool expand = false;
};

struct MainRemoveAllToasts {};

using MainEvent = std::variant<MainInit, MainNavigationTabChanged, MainResetTabsRequested,
                               MainExpandFab, MainRemoveAllToasts>;
