#pragma once

// The state holder of the locations list: the visible stored locations, the
// renaming and the deletion of one of them. It writes to the store itself and
// then hands AppBloc the list as it now stands. It lives as long as the list
// screen.

#include "models/location.h"
#include "protocol/src/api/cloud_api.h"
#include "utils/bloc.h"

#include <QList>
#include <QString>

#include <variant>

class AppBloc;
class Navigator;
class PincodeSheetPresenter;

struct LocationsState {
    QList<Location> locations;

    static LocationsState initial() { return {}; }
    LocationsState copyWith(QList<Location> next) const { return {std::move(next)}; }

    // Location compares by id alone; a renamed location is a new list all the same.
    friend bool operator==(const LocationsState &a, const LocationsState &b) {
        if (a.locations.size() != b.locations.size())
            return false;
        for (qsizetype i = 0; i < a.locations.size(); ++i) {
            const Location &left = a.locations.at(i);
            const Location &right = b.locations.at(i);
            if (left.id != right.id || left.getName() != right.getName())
                return false;
        }
        return true;
    }
};

// Sent by the bloc to itself when it is made.
struct LocationsInit {};

struct LocationsAppStateUpdated {
    QList<Location> locations;
};

// The editor's save: the new alias (empty: show the name again).
struct LocationNameUpdated {
    QString alias;
    Location location;
};

// The editor's confirmed deletion. `navigator` outlives the handling.
struct LocationDeleted {
    Location location;
    Navigator *navigator = nullptr;
};

using LocationsEvent =
    std::variant<LocationsInit, LocationsAppStateUpdated, LocationNameUpdated, LocationDeleted>;

class LocationsBloc : public Bloc<LocationsState, LocationsEvent> {
    Q_OBJECT

public:
    // `appBloc` outlives the bloc. The installation code of the location
    // that takes over from a deleted active one is asked through `pincodes`;
    // none refuses it. Adds LocationsInit.
    explicit LocationsBloc(AppBloc &appBloc, PincodeSheetPresenter *pincodes = nullptr,
                           QObject *parent = nullptr);
    ~LocationsBloc() override;

    // The functions whose card icons go with a deleted location: its own,
    // less those another stored location also has (ids are not per location).
    static QList<int> cardIconsToForget(const Location &deleted, const QList<Location> &others);

protected:
    QCoro::Task<> onEvent(LocationsEvent event) override;

private:
    QCoro::Task<> handle(LocationsInit event);
    QCoro::Task<> handle(LocationsAppStateUpdated event);
    QCoro::Task<> handle(LocationNameUpdated event);
    QCoro::Task<> handle(LocationDeleted event);

    void forgetChannel(const Location &location);

    AppBloc &m_appBloc;
    PincodeSheetPresenter *m_pincodes;
};
