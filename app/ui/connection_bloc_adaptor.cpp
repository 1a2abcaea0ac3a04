/*
 * Exposes ConnectionBloc's state to QML and turns the two invokables into bloc events.
 */
#include "connection_bloc_adaptor.h"

ConnectionBlocAdaptor::ConnectionBlocAdaptor(ConnectionBloc &bloc, QObject *parent)
    : QObject(parent)
    , m_bloc(bloc) {
    // Re-emits the bloc's stateChanged as the adaptor's notify signal.
    connect(&bloc, &BlocBase::stateChanged, this, &ConnectionBlocAdaptor::stateChanged);
}

void ConnectionBlocAdaptor::retryRequested() {
    m_bloc.add(ConnectionRetryRequested{});
}

void ConnectionBlocAdaptor::resetPublicIp() {
    m_bloc.add(ConnectionResetPublicIp{});
}
