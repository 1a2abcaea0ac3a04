/*
 * Holds the installation picker's list, search filter and selection, and passes the chosen
 * installation to the cloud setup's bloc when Next is pressed. installationsToOffer builds the
 * starting list from the setup's state, leaving out installations already stored as locations. The
 * bloc keeps that list fixed and derives the shown list from it on each search.
 */
#include "modules/setup/setup_cloud_installation_picker_bloc.h"

#include "modules/setup/setup_cloud_bloc.h"
#include "repositories/location_repository.h"

namespace {

template<class... Handlers>
struct InstallationPickerOverloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace

// Example: stored ids {nullopt, 7} and installations [A with id 7, B with id 9] give [B]. A state
// with no installations gives an empty list. The ID is narrowed to int before it is compared.
QList<SetupCloudInstallation> installationsToOffer(const SetupCloudState &state,
                                                   const LocationRepository &locations) {
    const QList<std::optional<int>> stored = locations.getAllLocationIds();
    QList<SetupCloudInstallation> offered;
    for (const SetupCloudInstallation &installation :
         state.installations.value_or(QList<SetupCloudInstallation>())) {
        if (!stored.contains(std::optional<int>(int(installation.installationID))))
            offered.append(installation);
    }
    return offered;
}

SetupCloudInstallationPickerBloc::SetupCloudInstallationPickerBloc(
    QList<SetupCloudInstallation> installations, SetupCloudBloc &setupCloudBloc, QObject *parent)
    : Bloc(SetupCloudInstallationPickerState{installations, installations, std::nullopt}, parent)
    , m_setupCloudBloc(setupCloudBloc) {
    setDiagnosticName("SetupCloudInstallationPickerBloc handler");
}

QCoro::Task<> SetupCloudInstallationPickerBloc::onEvent(SetupCloudInstallationPickerEvent event) {
    std::visit(InstallationPickerOverloaded{
                   [this](const SetupCloudInstallationPickerInstallationTapped &tapped) {
                       emitState(state().copyWith({.selected = tapped.installation}));
                   },
                   [this](const SetupCloudInstallationPickerSearchInputChanged &search) {
                       // The selection stays, even when the search hides it.
                       QList<SetupCloudInstallation> filtered;
                       // Filters the full list, not the shown one, so deleting characters brings
                       // entries back. The match is case-insensitive, and an empty text keeps
                       // every installation.
                       for (const SetupCloudInstallation &installation : state().installations) {
                           if (installation.name.toLower().contains(search.text.toLower()))
                               filtered.append(installation);
                       }
                       emitState(state().copyWith({.filtered = filtered}));
                   },
                   [this](const SetupCloudInstallationPickerInstallationSelected &selected) {
                       // Without a tapped installation, Next sends nothing.
                       if (state().selected)
                           m_setupCloudBloc.add(SetupCloudInstallationSelected{*state().selected,
                                                                               selected.navigator});
                   },
               },
               event);
    co_return;
}
