#pragma once

// What the local setup shows while it runs: the spinner of the sign-in (the
// Connect button and the welcome screen's demo button) and the one of the
// configuration picker's Next button.

#include <optional>

// Replacements for SetupLocalState::copyWith; an absent value keeps the old one.
struct SetupLocalStateChanges {
    std::optional<bool> signInLoading{};
    std::optional<bool> configurationsPickerLoading{};
};

struct SetupLocalState {
    bool signInLoading = false;               // the configuration list is being fetched
    bool configurationsPickerLoading = false; // a configuration file is fetched and parsed

    using Changes = SetupLocalStateChanges;

    SetupLocalState copyWith(const Changes &changes) const {
        return {changes.signInLoading.value_or(signInLoading),
                changes.configurationsPickerLoading.value_or(configurationsPickerLoading)};
    }

    friend bool operator==(const SetupLocalState &, const SetupLocalState &) = default;
};
