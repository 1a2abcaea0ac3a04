#pragma once

// What the cloud setup holds while it runs: the authorization of its calls,
// the e-mail and installations of the last sign-in, the spinners of its
// three screens and whether the cloud refused the credentials.
//
// `basicAuth` carries the user's password: it is never printed, and the
// setup drops it when it ends.

#include <QList>
#include <QString>

#include <optional>

// One installation the installation picker offers.
struct SetupCloudInstallation {
    QString name;
    qint64 installationID = 0;

    friend bool operator==(const SetupCloudInstallation &,
                           const SetupCloudInstallation &) = default;
};

// The fields SetupCloudState::copyWith may replace; an unset member leaves
// the field unchanged, which also means copyWith never clears one.
struct SetupCloudStateChanges {
    std::optional<QString> basicAuth{};
    std::optional<QString> email{};
    std::optional<QList<SetupCloudInstallation>> installations{};
    std::optional<bool> signInLoading{};
    std::optional<bool> installationPickerLoading{};
    std::optional<bool> configurationsPickerLoading{};
    std::optional<bool> displayCredentialsError{};
};

struct SetupCloudState {
    std::optional<QString> basicAuth; // the Authorization value of the running setup's calls
    std::optional<QString> email;     // typed at the last sign-in
    std::optional<QList<SetupCloudInstallation>> installations; // offered by the picker
    bool signInLoading = false;
    bool installationPickerLoading = false;
    bool configurationsPickerLoading = false;
    bool displayCredentialsError = false; // the sign-in was refused with 401

    using Changes = SetupCloudStateChanges;

    SetupCloudState copyWith(const Changes &changes) const {
        SetupCloudState next = *this;
        if (changes.basicAuth)
            next.basicAuth = changes.basicAuth;
        if (changes.email)
            next.email = changes.email;
        if (changes.installations)
            next.installations = changes.installations;
        next.signInLoading = changes.signInLoading.value_or(signInLoading);
        next.installationPickerLoading =
            changes.installationPickerLoading.value_or(installationPickerLoading);
        next.configurationsPickerLoading =
            changes.configurationsPickerLoading.value_or(configurationsPickerLoading);
        next.displayCredentialsError =
            changes.displayCredentialsError.value_or(displayCredentialsError);
        return next;
    }

    // The same state without the authorization value.
    SetupCloudState withoutBasicAuth() const {
        SetupCloudState next = *this;
        next.basicAuth.reset();
        return next;
    }

    friend bool operator==(const SetupCloudState &, const SetupCloudState &) = default;
};
