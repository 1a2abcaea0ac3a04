#pragma once

// The application's one holder of the cameras: it follows the active
// location for its cameras (one per camera key) and the connection for the
// public address that reaches them on a cloud link. It lives as long as the
// root view; the cameras tab, its full screen and the camera sheets read it.

#include "modules/main/cameras/cameras_event.h"
#include "modules/main/cameras/cameras_state.h"
#include "utils/bloc.h"

#include <QMetaObject>
#include <QString>

class AppBloc;
class ConnectionBloc;

class CamerasBloc : public Bloc<CamerasState, CamerasEvent> {
    Q_OBJECT

public:
    // Both outlive the bloc. Adds CamerasInit.
    CamerasBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, QObject *parent = nullptr);
    ~CamerasBloc() override;

    // Stops following both; every event after this is dropped.
    void close();
    bool isClosed() const noexcept { return m_closed; }

protected:
    QCoro::Task<> onEvent(CamerasEvent event) override;

private:
    QCoro::Task<> handle(CamerasInit event);
    QCoro::Task<> handle(CamerasAppStateUpdated event);
    QCoro::Task<> handle(PublicIpProvided event);

    void followConnection();

    AppBloc &m_appBloc;
    ConnectionBloc &m_connectionBloc;
    QMetaObject::Connection m_appBlocSub;
    QMetaObject::Connection m_connectionBlocSub;
    QString m_announcedIp; // the public address of the last PublicIpProvided
    bool m_closed = false;
};
