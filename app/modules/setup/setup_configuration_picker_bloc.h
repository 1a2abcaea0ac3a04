#pragma once

// The configuration picker's state holder: the configurations offered, the
// one tapped last and the spinner of Next, which follows whichever setup
// changed its configuration download last. Next hands the choice to the
// setup that listed it: the local setup for a central unit's entry, the cloud
// setup for a cloud installation's entry.

#include "modules/setup/setup_route_arguments.h"
#include "utils/bloc.h"

#include <QList>
#include <QMetaObject>

#include <optional>
#include <variant>

class Navigator;
class SetupCloudBloc;
class SetupLocalBloc;

// Replacements for SetupConfigurationPickerState::copyWith; an absent value
// keeps the old one, so a selection cannot be cleared.
struct SetupConfigurationPickerStateChanges {
    std::optional<bool> loading{};
    std::optional<SetupConfigurationPickerConfig> selectedConfiguration{};
};

struct SetupConfigurationPickerState {
    QList<SetupConfigurationPickerConfig> configurations; // never changes
    std::optional<SetupConfigurationPickerConfig> selectedConfiguration;
    bool loading = false;

    using Changes = SetupConfigurationPickerStateChanges;

    SetupConfigurationPickerState copyWith(const Changes &changes) const {
        SetupConfigurationPickerState next = *this;
        next.loading = changes.loading.value_or(loading);
        if (changes.selectedConfiguration)
            next.selectedConfiguration = changes.selectedConfiguration;
        return next;
    }

    friend bool operator==(const SetupConfigurationPickerState &,
                           const SetupConfigurationPickerState &) = default;
};

// Sent by the constructor: start following the two setups.
struct SetupConfigurationPickerInit {};

struct SetupConfigurationPickerLoadingStateChanged {
    bool loading = false;
};

struct SetupConfigurationPickerConfigTapped {
    SetupConfigurationPickerConfig configuration;
};

// Next; the navigator outlives the handling.
struct SetupConfigurationPickerConfigSelected {
    Navigator *navigator = nullptr;
};

using SetupConfigurationPickerEvent =
    std::variant<SetupConfigurationPickerInit, SetupConfigurationPickerLoadingStateChanged,
                 SetupConfigurationPickerConfigTapped, SetupConfigurationPickerConfigSelected>;

class SetupConfigurationPickerBloc
    : public Bloc<SetupConfigurationPickerState, SetupConfigurationPickerEvent> {
    Q_OBJECT

public:
    // Both setups outlive this bloc. Adds SetupConfigurationPickerInit.
    SetupConfigurationPickerBloc(QList<SetupConfigurationPickerConfig> configurations,
                                 SetupCloudBloc &setupCloudBloc, SetupLocalBloc &setupLocalBloc,
                                 QObject *parent = nullptr);
    ~SetupConfigurationPickerBloc() override;

    // Stops following the cloud setup, then the local one; later events change nothing.
    void close();

protected:
    QCoro::Task<> onEvent(SetupConfigurationPickerEvent event) override;

private:
    void subscribe();
    void select(Navigator *navigator);

    SetupCloudBloc &m_setupCloudBloc;
    SetupLocalBloc &m_setupLocalBloc;
    QMetaObject::Connection m_cloudSubscription;
    QMetaObject::Connection m_localSubscription;
    bool m_closed = false;
};
