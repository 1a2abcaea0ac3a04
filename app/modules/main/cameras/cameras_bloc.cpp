#include "modules/main/cameras/cameras_bloc.h"

#include "modules/app/app_bloc.h"
#include "protocol/src/connection/connection_bloc.h"

namespace {

constexpr const char *camerasBlocHandler = "CamerasBloc handler";

} // namespace

CamerasBloc::CamerasBloc(AppBloc &appBloc, ConnectionBloc &connectionBloc, QObject *parent)
    : Bloc(CamerasState::initial(), parent)
    , m_appBloc(appBloc)
    , m_connectionBloc(connectionBloc) {
    setDiagnosticName(camerasBlocHandler);
    add(CamerasInit{});
}

CamerasBloc::~CamerasBloc() {
    close();
}

void CamerasBloc::close() {
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_appBlocSub);
    disconnect(m_connectionBlocSub);
}

QCoro::Task<> CamerasBloc::onEvent(CamerasEvent event) {
    if (m_closed)
        return []() -> QCoro::Task<> { co_return; }();
    return std::visit([this](auto &&typed) { return handle(std::move(typed)); }, std::move(event));
}

QCoro::Task<> CamerasBloc::handle(CamerasInit) {
    add(CamerasAppStateUpdated{deduplicateCameras(cameraFunctionsOf(m_appBloc.state()))});
    m_appBlocSub = connect(&m_appBloc, &BlocBase::stateChanged, this,
                           guarded::slot(camerasBlocHandler, [this] {
                               add(CamerasAppStateUpdated{cameraFunctionsOf(m_appBloc.state())});
                           }));
    m_connectionBlocSub =
        connect(&m_connectionBloc, &BlocBase::stateChanged, this,
                guarded::slot(camerasBlocHandler, [this] { followConnection(); }));
    // A handshake that came before this bloc must not be missed.
    followConnection();
    co_return;
}

// Compared with the last address announced rather than with the state,
// which lags behind while announcements wait in the queue: an address that
// came and went again before its event was handled is not left standing.
void CamerasBloc::followConnection() {
    const QString ip = m_connectionBloc.state().publicIp.value_or(QString());
    if (ip == m_announcedIp)
        return;
    m_announcedIp = ip;
    add(PublicIpProvided{ip});
}

QCoro::Task<> CamerasBloc::handle(CamerasAppStateUpdated event) {
    QList<Camera> cameras;
    for (const VexoFunction &function : deduplicateCameras(event.functions))
        cameras.append(Camera{function.name, *function.cameraConfig});
    CamerasState next = state();
    next.cameras = std::move(cameras);
    emitState(std::move(next));
    co_return;
}

QCoro::Task<> CamerasBloc::handle(PublicIpProvided event) {
    CamerasState next = state();
    next.publicIp = std::move(event.publicIp);
    emitState(std::move(next));
    co_return;
}
