#pragma once

// ConnectionBloc as QML sees it: what the screens show of its state (status,
// type, last error, retries, public address) as a gadget, and the two events
// a screen may send. The reports reach the screens through each card's
// FunctionBloc, never through QML.

#include "protocol/src/connection/connection_bloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ConnectionBlocAdaptor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ConnectionBloc belongs to the application: use AppContext.connectionBloc")
    Q_PROPERTY(ConnectionState state READ state NOTIFY stateChanged)

public:
    // `bloc` outlives the adaptor.
    explicit ConnectionBlocAdaptor(ConnectionBloc &bloc, QObject *parent = nullptr);

    ConnectionBloc &bloc() const noexcept { return m_bloc; }
    const ConnectionState &state() const noexcept { return m_bloc.state(); }

    Q_INVOKABLE void retryRequested();
    Q_INVOKABLE void resetPublicIp();

Q_SIGNALS:
    void stateChanged();

private:
    ConnectionBloc &m_bloc;
};
