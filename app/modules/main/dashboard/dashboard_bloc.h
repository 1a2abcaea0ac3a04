#pragma once

// The dashboard's state holder: the active location's favourites in the
// user's order (a drag stores the new order), the connection's status, and
// the location picker. Picking a location whose installation is protected
// asks for its code first; so does opening the page on such a location,
// which falls back to another location (or to the welcome page) when the
// code is not given.

#include "modules/main/dashboard/dashboard_event.h"
#include "modules/main/dashboard/dashboard_state.h"
#include "utils/bloc.h"

#include <QMetaObject>

#include <functional>

class AppBloc;
class ConnectionBloc;
class MainBloc;
class Navigator;
class PincodeSheetPresenter;
struct Location;

class DashboardBloc : public Bloc<DashboardState, DashboardEvent> {
    Q_OBJECT

public:
    // Everything handed in outlives the bloc; `navigator` may answer null.
    // Adds DashboardInit.
    DashboardBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, MainBloc &mainBloc,
                  PincodeSheetPresenter &pincodeSheets, std::function<Navigator *()> navigator,
                  QObject *parent = nullptr);
    ~DashboardBloc() override;

    void close();

    // The picker's choice, also of the active entry. Completes when the
    // code sheet, if one was needed, has been answered.
    QCoro::Task<> pickLocation(qint64 locationId);
    // Asks for the active location's code when it is protected; without the
    // right code another location is opened (its own code asked as well),
    // or the welcome page when none can be. Completes when settled.
    QCoro::Task<> verifyActiveLocation();

    // A location's installation counts as protected when its protection
    // number names a group (any number above 0, whether or not the group
    // is in the configuration: without the group no code opens it).
    static bool isProtected(const Location &location);

protected:
    QCoro::Task<> onEvent(DashboardEvent event) override;

private:
    QCoro::Task<> handle(DashboardInit event);
    QCoro::Task<> handle(DashboardFavoritesChanged event);
    QCoro::Task<> handle(DashboardConnectionStatusChanged event);
    QCoro::Task<> handle(DashboardActiveLocationChanged event);
    QCoro::Task<> handle(DashboardLocationsChanged event);
    QCoro::Task<> handle(DashboardLocationSelected event);
    QCoro::Task<> handle(DashboardFavoriteDragged event);

    void followApp();
    void followConnection();
    void publish(DashboardState next);
    // True when the location may be opened: not protected, a remembered
    // code, or the right code typed now.
    QCoro::Task<bool> mayOpen(Location location);

    AppBloc &m_appBloc;
    ConnectionBloc &m_connectionBloc;
    MainBloc &m_mainBloc;
    PincodeSheetPresenter &m_pincodeSheets;
    std::function<Navigator *()> m_navigator;
    QMetaObject::Connection m_appBlocSub;
    QMetaObject::Connection m_connectionBlocSub;
    qint64 m_activeLocationId = 0; // of the last active entry handled
    bool m_closed = false;
};
