#pragma once

// The installation picker's state holder: the installations offered, the
// ones the search leaves in view and the one tapped last, which Next hands
// to the cloud setup.

#include "modules/setup/setup_cloud_state.h"
#include "utils/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

class LocationRepository;
class Navigator;
class SetupCloudBloc;

// Replacements for SetupCloudInstallationPickerState::copyWith; an absent
// value keeps the old one.
struct SetupCloudInstallationPickerStateChanges {
    std::optional<QList<SetupCloudInstallation>> filtered{};
    std::optional<SetupCloudInstallation> selected{};
};

struct SetupCloudInstallationPickerState {
    QList<SetupCloudInstallation> installations; // the list offered; never changes
    QList<SetupCloudInstallation> filtered;      // shown
    std::optional<SetupCloudInstallation> selected;

    using Changes = SetupCloudInstallationPickerStateChanges;

    SetupCloudInstallationPickerState copyWith(const Changes &changes) const {
        SetupCloudInstallationPickerState next = *this;
        if (changes.filtered)
            next.filtered = *changes.filtered;
        if (changes.selected)
            next.selected = changes.selected;
        return next;
    }

    friend bool operator==(const SetupCloudInstallationPickerState &,
                           const SetupCloudInstallationPickerState &) = default;
};

struct SetupCloudInstallationPickerInstallationTapped {
    SetupCloudInstallation installation;
};

struct SetupCloudInstallationPickerSearchInputChanged {
    QString text;
};

// Next; the navigator outlives the handling.
struct SetupCloudInstallationPickerInstallationSelected {
    Navigator *navigator = nullptr;
};

using SetupCloudInstallationPickerEvent =
    std::variant<SetupCloudInstallationPickerInstallationTapped,
                 SetupCloudInstallationPickerSearchInputChanged,
                 SetupCloudInstallationPickerInstallationSelected>;

// What the picker offers when it opens: the installations of the cloud
// setup's state without those of the visible stored locations, in order.
QList<SetupCloudInstallation> installationsToOffer(const SetupCloudState &state,
                                                   const LocationRepository &locations);

class SetupCloudInstallationPickerBloc
    : public Bloc<SetupCloudInstallationPickerState, SetupCloudInstallationPickerEvent> {
    Q_OBJECT

public:
    // `setupCloudBloc` outlives this bloc.
    SetupCloudInstallationPickerBloc(QList<SetupCloudInstallation> installations,
                                     SetupCloudBloc &setupCloudBloc, QObject *parent = nullptr);

protected:
    QCoro::Task<> onEvent(SetupCloudInstallationPickerEvent event) override;

private:
    SetupCloudBloc &m_setupCloudBloc;
};
