#pragma once

// Everything CamerasBloc is told: by itself and by its two listeners.

#include "protocol/src/models/vexo_function.h"

#include <QList>
#include <QString>

#include <variant>

// Sent once, by the constructor.
struct CamerasInit {};

// The camera functions of a new application state.
struct CamerasAppStateUpdated {
    QList<VexoFunction> functions;
};

// The connection has another public address ("" when it has none).
struct PublicIpProvided {
    QString publicIp;
};

using CamerasEvent = std::variant<CamerasInit, CamerasAppStateUpdated, PublicIpProvided>;
